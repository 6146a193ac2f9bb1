/*
 * Turns the JSON request into a checked Request, or throws InvalidRequest with a message saying
 * what was refused. readRequest first runs pieceTotal to bound the counts, then reads the settings
 * and materials, decides between bars and boards, and last fills the piece and stock lines, which
 * depend on all of that. The small readers build on each other: size and amount add range checks
 * to number, and band uses size. Failed checks end in refuse, which throws, so no partly filled
 * Request is returned.
 */
#include "planner/Request.h"

#include "planner/Model.h"
#include "planner/Planner.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace planner {
namespace {

// Bounds the sum of the piece counts and, separately, the number of stock lines.
constexpr qsizetype MaximumPieces = 100'000;
// No workshop cuts a board a kilometre long; far larger sizes only overflow the sums.
constexpr double LargestSize = 1e6;

[[noreturn]] void refuse(const QString &why)
{
    throw InvalidRequest(why.toStdString());
}

// Absent and null are 0; numbers may come as numeric text, as stored rows hold them.
double number(const QJsonObject &object, const QString &key, const QString &owner)
{
    const QJsonValue value = object.value(key);
    double result = 0;
    if (value.isUndefined() || value.isNull())
        return 0;
    if (value.isDouble()) {
        result = value.toDouble();
    } else if (value.isString()) {
        // Grouping commas go before parsing, so "1,250.5" reads as 1250.5, and blank text as 0.
        const QString text = value.toString().trimmed().remove(u',');
        bool ok = text.isEmpty();
        if (!ok)
            result = text.toDouble(&ok);
        if (!ok)
            refuse(QStringLiteral("%1 of %2 is not a number").arg(key, owner));
    } else {
        refuse(QStringLiteral("%1 of %2 is not a number").arg(key, owner));
    }
    // Text such as "inf" or "nan" does parse as a number, so this check has to follow both
    // branches.
    if (!std::isfinite(result))
        refuse(QStringLiteral("%1 of %2 is not finite").arg(key, owner));
    return result;
}

// A size from 0 to LargestSize inclusive. An absent key gives 0, so a caller that needs a real
// size must check for that itself, as readRequest does for the pieces' sides.
double size(const QJsonObject &object, const QString &key, const QString &owner)
{
    const double result = number(object, key, owner);
    if (result < 0)
        refuse(QStringLiteral("%1 of %2 is negative").arg(key, owner));
    if (result > LargestSize)
        refuse(QStringLiteral("%1 of %2 is too large").arg(key, owner));
    return result;
}

// A count of things: whole, and at least `least`.
qint64 amount(const QJsonObject &object, const QString &key, const QString &owner, qint64 least)
{
    // An absent count reads as 0: refused where `least` is 1, as for pieces, and accepted where it
    // is 0, as for stock.
    const double result = number(object, key, owner);
    if (result != std::floor(result))
        refuse(QStringLiteral("%1 of %2 is not whole").arg(key, owner));
    if (result < static_cast<double>(least))
        refuse(QStringLiteral("%1 of %2 is below %3").arg(key, owner).arg(least));
    // The cap comes before the cast because a whole double such as 1e300 does not fit a qint64,
    // and converting it would be undefined. It also lets pieceTotal add a count before testing the
    // sum.
    return static_cast<qint64>(std::min(result, 1e12));
}

// Text is true only when it spells "true", in any case, so the text "1" is false while the number
// 1 is true. Null and absent values are false.
bool flag(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().compare(u"true", Qt::CaseInsensitive) == 0;
    return value.toBool() || (value.isDouble() && value.toDouble() != 0);
}

// Unlike an absent number, an absent list is refused; an empty one passes.
QJsonArray list(const QJsonObject &document, const QString &key)
{
    const QJsonValue value = document.value(key);
    if (!value.isArray())
        refuse(QStringLiteral("%1 is not a list").arg(key));
    return value.toArray();
}

QJsonObject record(const QJsonValue &value, const QString &owner)
{
    if (!value.isObject())
        refuse(QStringLiteral("%1 is not an object").arg(owner));
    return value.toObject();
}

// Names and codes may arrive as numbers, which become text; anything else that is not text gives
// an empty string.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return {};
}

// No band at all when the key holds no object or the thickness is 0, even if an id or name is
// given. The thickness is in millimetres whatever the request's unit.
Band band(const QJsonObject &piece, const QString &key, const QString &owner)
{
    const QJsonValue value = piece.value(key);
    if (!value.isObject())
        return {};
    const QJsonObject object = value.toObject();
    Band result;
    result.millimetres = size(object, QStringLiteral("Value"), owner);
    if (result.millimetres <= 0)
        return {};
    result.id = static_cast<int>(number(object, QStringLiteral("Id"), owner));
    result.name = text(object.value(u"Name"));
    return result;
}

// Names are matched with their exact case; an unknown or missing one means the top right.
Corner corner(const QString &name)
{
    if (name == u"TopLeft")
        return Corner::TopLeft;
    if (name == u"BottomLeft")
        return Corner::BottomLeft;
    if (name == u"BottomRight")
        return Corner::BottomRight;
    return Corner::TopRight;
}

} // namespace

// Each line counts for at least one piece, so the limit bounds the number of lines too. Testing
// inside the loop refuses at the first line that passes it: counts of 60,000, 40,000 and 1 fail at
// the third.
qsizetype pieceTotal(const QJsonObject &document)
{
    qint64 total = 0;
    const QJsonArray pieces = list(document, QStringLiteral("Pieces"));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString owner = QStringLiteral("piece %1").arg(i + 1);
        total += amount(record(pieces[i], owner), QStringLiteral("Count"), owner, 1);
        if (total > MaximumPieces)
            refuse(QStringLiteral("more than %1 pieces").arg(MaximumPieces));
    }
    return total;
}

Request readRequest(const QJsonObject &document)
{
    Request request;
    // Called for its checks. Afterwards each piece Count is known to be whole and from 1 to
    // 100,000, so its cast to int below cannot overflow.
    pieceTotal(document);
    const QString settings = QStringLiteral("Setting");
    const QJsonObject setting = record(document.value(settings), settings);

    // The unit is copied from the stored settings as it stands, so its case may vary.
    const QString unit = setting.value(u"Unit").toString().toUpper();
    if (unit != u"CM" && unit != u"MM")
        refuse(QStringLiteral("the unit is neither CM nor MM"));
    request.millimetres = unit == u"MM";
    request.sheetPriority = setting.value(u"SheetPriority").toString();
    request.invoiceMinimum = size(setting, QStringLiteral("LessThan"), settings);
    request.leftovers = corner(setting.value(u"cuttingOrigin").toString());
    const bool pieceRotation = flag(setting.value(u"IsRotateManual"));
    const bool bandsOffCut = flag(setting.value(u"IsDecAutoBoundPiece"));
    const double margin = size(setting, QStringLiteral("MinEdge"), settings);
    // A missing or malformed value becomes an empty object here, whose sides then read as 0.
    const QJsonObject gutter = setting.value(u"ManulGutter").toObject();
    const QString gutterName = QStringLiteral("ManulGutter");

    std::map<int, bool> materialRotation;
    for (const QJsonValue &value : list(document, QStringLiteral("Infos"))) {
        const QJsonObject info = record(value, QStringLiteral("an info"));
        const int id = static_cast<int>(number(info, QStringLiteral("IdProduct"), QStringLiteral("an info")));
        // The first info for a product wins.
        if (request.materials.contains(id))
            continue;
        QString price = text(info.value(u"Price"));
        // A price that does not parse, or a negative one, counts as 0 instead of refusing the
        // request.
        request.materials[id] = {text(info.value(u"Name")), std::max(0.0, price.remove(u',').toDouble())};
        materialRotation[id] = flag(info.value(u"IsRotate"));
    }

    const QJsonArray pieces = list(document, QStringLiteral("Pieces"));
    const QJsonArray sheets = list(document, QStringLiteral("Sheets"));
    if (sheets.size() > MaximumPieces)
        refuse(QStringLiteral("more than %1 kinds of stock").arg(MaximumPieces));
    // Bars have no height: a one-dimensional project may still send the heights that its rows hold, on one side.
    const auto flat = [](const QJsonArray &records, const QString &owner) {
        // An empty list is not flat, so a request without sheets is judged by its pieces alone.
        bool result = !records.isEmpty();
        for (qsizetype i = 0; i < records.size() && result; ++i)
            result = number(record(records[i], owner), QStringLiteral("Height"), owner) == 0;
        return result;
    };
    // Settled before any line is read: bars take 0 for their heights, skip bands and rotation, and
    // use other trims and another blade key.
    request.bars = flat(pieces, QStringLiteral("a piece")) || flat(sheets, QStringLiteral("a sheet"));

    // Band thicknesses per unit of the request. In CM, side bands of 2 and 1 take 3 / 10 = 0.3
    // off, so a width of 60 is cut at 59.7.
    const double bandUnit = request.millimetres ? 1 : 10;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString owner = QStringLiteral("piece %1").arg(i + 1);
        const QJsonObject object = record(pieces[i], owner);
        PieceLine piece;
        piece.idProduct = static_cast<int>(number(object, QStringLiteral("IdProduct"), owner));
        piece.width = size(object, QStringLiteral("Width"), owner);
        piece.height = request.bars ? 0 : size(object, QStringLiteral("Height"), owner);
        piece.count = static_cast<int>(amount(object, QStringLiteral("Count"), owner, 1));
        piece.code = text(object.value(u"Code"));
        if (piece.width <= Tolerance || (!request.bars && piece.height <= Tolerance))
            refuse(QStringLiteral("%1 has no size").arg(owner));
        piece.cutWidth = piece.width;
        piece.cutHeight = piece.height;
        if (!request.bars) {
            // When the pieces do not decide, the material does; a product without an info gets
            // false from operator[] and is not turned.
            piece.rotatable = pieceRotation ? flag(object.value(u"IsRotate")) : materialRotation[piece.idProduct];
            piece.left = band(object, QStringLiteral("BoundLeft"), owner);
            piece.right = band(object, QStringLiteral("BoundRight"), owner);
            piece.top = band(object, QStringLiteral("BoundTop"), owner);
            piece.bottom = band(object, QStringLiteral("BoundBot"), owner);
            if (bandsOffCut) {
                piece.cutWidth -= (piece.left.millimetres + piece.right.millimetres) / bandUnit;
                piece.cutHeight -= (piece.top.millimetres + piece.bottom.millimetres) / bandUnit;
                if (piece.cutWidth <= Tolerance || piece.cutHeight <= Tolerance)
                    refuse(QStringLiteral("%1 is no larger than its edge bands").arg(owner));
            }
        }
        request.pieces.push_back(piece);
    }

    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QString owner = QStringLiteral("sheet %1").arg(i + 1);
        const QJsonObject object = record(sheets[i], owner);
        SheetLine sheet;
        sheet.idProduct = static_cast<int>(number(object, QStringLiteral("IdProduct"), owner));
        sheet.width = size(object, QStringLiteral("Width"), owner);
        sheet.height = request.bars ? 0 : size(object, QStringLiteral("Height"), owner);
        sheet.code = text(object.value(u"Code"));
        // Stock of 0 is accepted, and the cap keeps the count within an int.
        sheet.count = static_cast<int>(std::min<qint64>(amount(object, QStringLiteral("Count"), owner, 0), 1'000'000));
        sheet.priority = number(object, QStringLiteral("Priority"), owner);
        double left = size(object, QStringLiteral("TrimLeft"), owner);
        double right = size(object, QStringLiteral("TrimRight"), owner);
        double top = size(object, QStringLiteral("TrimTop"), owner);
        double bottom = size(object, QStringLiteral("TrimBottom"), owner);
        const auto material = request.materials.find(sheet.idProduct);
        // Catalogue stock carries no trims of its own; the settings' fixed trims apply to it.
        const bool catalogue = sheet.priority == 0 && left == 0 && right == 0 && top == 0 && bottom == 0
            && material != request.materials.end() && material->second.name == sheet.code;
        // One trim or priority other than 0, or a code that differs from the material's name, is
        // enough to keep the line's own trims.
        if (catalogue) {
            left = size(gutter, QStringLiteral("Left"), gutterName);
            right = size(gutter, QStringLiteral("Right"), gutterName);
            top = size(gutter, QStringLiteral("Top"), gutterName);
            bottom = size(gutter, QStringLiteral("Bot"), gutterName);
        }
        if (request.bars) {
            sheet.left = left;
            sheet.right = right;
        } else {
            // The margin is a minimum, not an addition: a trim of 5 with a margin of 10 gives an
            // inset of 10, not 15. Bars take their trims alone.
            sheet.left = std::max(left, margin);
            sheet.right = std::max(right, margin);
            sheet.top = std::max(top, margin);
            sheet.bottom = std::max(bottom, margin);
        }
        request.sheets.push_back(sheet);
    }

    request.blade
        = size(setting, request.bars ? QStringLiteral("ThicknessBranch") : QStringLiteral("Thickness"), settings);
    request.remnantWidth = size(setting, QStringLiteral("WeastWidth"), settings);
    request.remnantHeight = size(setting, QStringLiteral("WeastHeight"), settings);
    request.barRemnant = size(setting, QStringLiteral("WeastWidthBranch"), settings);
    // For boards this key is not read, so a bad value in it does not refuse the request.
    request.shortestBarRest
        = request.bars ? size(setting, QStringLiteral("MinimumOneDimensionalRemnantLength"), settings) : 0;
    return request;
}

} // namespace planner
