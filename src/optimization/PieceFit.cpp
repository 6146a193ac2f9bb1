/*
 * Checks pieces against the sheets or bars of their own material and words the outcome for the
 * user. Sheets are grouped and infos indexed by the material id as text, so each piece looks up
 * only its own material. The check yields at most one issue per piece, and message() turns an
 * issue into text from the sizes and the rotate flag stored in it, without seeing the input again.
 */
#include "optimization/PieceFit.h"

#include "core/Numbers.h"
#include "localization/I18n.h"

using namespace Qt::StringLiterals;

namespace {

// Only an absent member gives nullopt; a member that is present but null still yields a key.
std::optional<QString> member(const QJsonObject &record, const QString &key)
{
    const auto value = record.constFind(key);
    if (value == record.constEnd())
        return std::nullopt;
    return Numbers::jsonToText(*value);
}

// Must give the same text as the id built in validatePiecesAgainstSheets, or the lookups there
// find nothing.
std::optional<QString> material(qint64 id)
{
    return QString::number(id);
}

} // namespace

QHash<QString, QJsonObject> indexBy(const QJsonArray &records, const QString &key)
{
    // An entry that is no object becomes an empty one here, lacks the member and so drops out of
    // the index.
    QList<QJsonObject> objects;
    for (const QJsonValue &record : records)
        objects.append(record.toObject());
    return indexBy(objects, [&](const QJsonObject &record) { return member(record, key); });
}

QHash<QString, QJsonArray> groupBy(const QJsonArray &records, const QString &key)
{
    QHash<QString, QJsonArray> groups;
    for (const QJsonValue &record : records) {
        if (const std::optional<QString> value = member(record.toObject(), key))
            groups[*value].append(record);
    }
    return groups;
}

FitInput FitInput::of(const OptimizationPayload &payload)
{
    FitInput input;
    // A payload piece has no editor row, so issues from this input carry no pieceId.
    for (const PayloadPiece &piece : payload.pieces)
        input.pieces.append({piece.idProduct, piece.width, piece.height, piece.isRotate, std::nullopt});
    for (const PayloadSheet &sheet : payload.sheets)
        input.sheets.append({sheet.idProduct, sheet.width, sheet.height});
    for (const PayloadInfo &info : payload.infos)
        input.infos.append({info.idProduct, info.name, info.isRotate});
    return input;
}

QList<FitIssue> PieceFit::validatePiecesAgainstSheets(const FitInput &input, bool bars, bool rotationColumnShown)
{
    const auto sheetsByMaterial = groupBy(input.sheets, [](const FitSheet &s) { return material(s.idProduct); });
    const auto infos = indexBy(input.infos, [](const FitInfo &i) { return material(i.idProduct); });

    QList<FitIssue> issues;
    for (const FitPiece &piece : input.pieces) {
        const QString id = QString::number(piece.idProduct);
        const auto info = infos.constFind(id);
        const bool hasInfo = info != infos.cend();
        const QString name = hasInfo ? info->name : I18n::t(u"newProject.validation.productFallback"_s) + id;
        // Bars never turn. With the rotation column shown the piece decides; with it hidden the
        // material does, and a material without info counts as not turnable.
        const bool rotate = !bars && (rotationColumnShown ? piece.isRotate : hasInfo && info->isRotate);

        const QList<FitSheet> sheets = sheetsByMaterial.value(id);
        if (sheets.isEmpty()) {
            issues.append({.type = FitIssue::Type::NoSheet, .pieceId = piece.pieceId, .name = name});
            continue;
        }
        const auto fitsTurned = [&](const FitSheet &s) { return piece.width <= s.height && piece.height <= s.width; };
        const bool fits = std::any_of(sheets.cbegin(), sheets.cend(), [&](const FitSheet &s) {
            if (bars)
                return piece.width <= s.width;
            return (piece.width <= s.width && piece.height <= s.height) || (rotate && fitsTurned(s));
        });
        if (fits)
            continue;
        FitIssue issue{.type = FitIssue::Type::TooBig,
                       .pieceId = piece.pieceId,
                       .name = name,
                       .pw = piece.width,
                       .ph = piece.height,
                       .rotate = rotate};
        // Looked up even when turning is not allowed, so that message() can offer it. A 900 x 2000
        // piece fails upright on a 2500 x 1200 sheet but fits turned, as 900 <= 1200 and 2000 <=
        // 2500.
        if (const auto turned = std::find_if(sheets.cbegin(), sheets.cend(), fitsTurned); turned != sheets.cend()) {
            issue.sw = turned->width;
            issue.sh = turned->height;
        }
        issues.append(issue);
    }
    return issues;
}

QString PieceFit::message(const FitIssue &issue, bool bars, bool rightToLeft)
{
    const QString name = u'[' + issue.name + u']';
    if (issue.type == FitIssue::Type::NoSheet) {
        const QString prefix
            = bars ? u"newProject.validation.branchMissingPrefix"_s : u"newProject.validation.sheetMissingPrefix"_s;
        return I18n::t(prefix) + name + I18n::t(u"newProject.validation.sheetMissingSuffix"_s);
    }
    const QString size
        = bars ? Numbers::toText(issue.pw) : Numbers::toText(issue.pw) + QChar(0x00D7) + Numbers::toText(issue.ph);
    const QString prefix = I18n::t(u"newProject.validation.pieceTooLargePrefix"_s);
    const QString middle = I18n::t(bars ? u"newProject.validation.pieceTooLargeBranchMiddle"_s
                                        : u"newProject.validation.pieceTooLargeMiddle"_s);
    const QString suffix = I18n::t(u"newProject.validation.pieceTooLargeSuffix"_s);
    // The outer embedding runs right to left, the inner one keeps the size in left-to-right order,
    // and each needs its own closing U+202C.
    QString text = rightToLeft
        ? QChar(0x202B) + prefix + QChar(0x202A) + size + QChar(0x202C) + middle + name + suffix + QChar(0x202C)
        : prefix + size + middle + name + suffix;
    // The hint appears only when turning was forbidden and would have helped. With no such sheet
    // sw and sh are 0, which a piece of positive size cannot pass.
    if (!bars && !issue.rotate && issue.pw <= issue.sh && issue.ph <= issue.sw)
        text += u'\n' + I18n::t(u"newProject.validation.rotateHint"_s);
    return text;
}
