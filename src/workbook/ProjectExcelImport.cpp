/*
 * Turns workbook bytes into checked pieces and stores them as order rows in two separate steps.
 * The reading step takes the first row that isn't blank as headings, maps each heading to a field
 * name, then checks and converts the rows below it. Field names such as "width" or "edgeTop" are
 * the link between the heading table, the column lookup and the cell readers. A fault in one row
 * throws and drops the pieces gathered so far, so the storing step gets a full list or none. That
 * step checks the material again before it writes.
 */
#include "workbook/ProjectExcelImport.h"

#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "ui/inputs/TextRules.h"
#include "workbook/XlsxReader.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

enum class Unit { Centimetres, Millimetres };

// The order is shared: the Persian names in headings() and the flags in read() are matched to
// these by index, so all three must change together.
const QString sides[] = {u"Top"_s, u"Bottom"_s, u"Left"_s, u"Right"_s};

// Keys must already have the form that headerField() produces: lower case, no blanks, hyphens or
// underscores, Persian yeh and kaf. A key in another form would never match.
QHash<QString, QString> headings()
{
    QHash<QString, QString> table{
        {u"طول"_s, u"width"_s},     {u"length"_s, u"width"_s},      {u"width"_s, u"width"_s},
        {u"عرض"_s, u"height"_s},    {u"height"_s, u"height"_s},     {u"تعداد"_s, u"count"_s},
        {u"count"_s, u"count"_s},   {u"quantity"_s, u"count"_s},    {u"qty"_s, u"count"_s},
        {u"لیبل"_s, u"label"_s},    {u"برچسب"_s, u"label"_s},       {u"label"_s, u"label"_s},
        {u"چرخش"_s, u"rotation"_s}, {u"rotation"_s, u"rotation"_s}, {u"rotate"_s, u"rotation"_s},
    };
    const QString persian[] = {u"بالا"_s, u"پایین"_s, u"چپ"_s, u"راست"_s};
    for (int i = 0; i < 4; ++i) {
        const QString field = u"edge"_s + sides[i];
        const QString english = sides[i].toLower();
        table.insert(u"نوارلبه"_s + persian[i], field);
        table.insert(english + u"edgeband"_s, field);
        table.insert(u"edge"_s + english, field);
    }
    return table;
}

// The unit that a heading names in parentheses, such as "Width (cm)", else none.
std::optional<Unit> unitOf(const QString &heading)
{
    static const QRegularExpression cm(u"\\(\\s*cm\\s*\\)"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mm(u"\\(\\s*mm\\s*\\)"_s, QRegularExpression::CaseInsensitiveOption);
    if (heading.contains(cm))
        return Unit::Centimetres;
    if (heading.contains(mm))
        return Unit::Millimetres;
    return std::nullopt;
}

// Dividing, not multiplying by 0.1, keeps 563 mm at exactly 56.3 cm.
double converted(double value, Unit from, Unit to)
{
    if (from == to)
        return value;
    return from == Unit::Centimetres ? value * 10 : value / 10;
}

// A row without cells counts as blank too, since the test holds for an empty list.
bool blank(const WorksheetRow &row)
{
    return std::all_of(row.values.begin(), row.values.end(),
                       [](const QString &value) { return value.trimmed().isEmpty(); });
}

struct Column
{
    // The key into WorksheetRow::values. A missing unit means the heading named none, and the
    // project's unit applies.
    int index = -1;
    std::optional<Unit> unit;
};

[[noreturn]] void fail(const char *key)
{
    throw Failure(I18n::t(QString::fromLatin1(key)));
}

} // namespace

QString ProjectExcelImport::headerField(const QString &text)
{
    static const QHash<QString, QString> table = headings();
    // Taken from the table, so a longer heading added there raises the limit by itself.
    static const qsizetype longest = [] {
        qsizetype size = 0;
        for (const QString &heading : table.keys())
            size = std::max(size, heading.size());
        return size;
    }();
    // One pass that keeps what stays, in the order of the rules: the bracketed parts go, yeh and kaf take their
    // Persian forms, blanks and marks go. A removal for each part would move the rest of the text every time.
    const QChar *const letters = text.constData();
    const qsizetype size = text.size();
    // A bracket opens a part to skip only if a closing one follows, which keeps the inner loop
    // within the text. "Top Edge-Band (mm)" becomes "topedgeband" and gives edgeTop, while "Width
    // (cm" keeps its bracket and matches nothing.
    const qsizetype lastClose = text.lastIndexOf(u')');
    QString normal;
    for (qsizetype i = 0; i < size; ++i) {
        char16_t u = letters[i].toLower().unicode();
        if (u == u'(' && i < lastClose) {
            while (letters[i] != u')')
                ++i;
            continue;
        }
        if (QChar::isSpace(u) || u == 0x200C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || u == u'_'
            || u == u'-')
            continue;
        if (u == 0x064A)
            u = 0x06CC;
        else if (u == 0x0643)
            u = 0x06A9;
        // The text only grows from here: past the longest heading, none can match.
        if (normal.size() == longest)
            return {};
        normal.append(QChar(u));
    }
    return table.value(normal);
}

double ProjectExcelImport::number(const QString &text)
{
    static const QRegularExpression form(u"^[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"_s);
    QString latin = text;
    // Digits are mapped by their offset in the block: U+06F5 minus U+06F0 is 5, so it becomes "5".
    // A comma is a decimal separator here, not a thousands separator: "12,5" reads as 12.5.
    for (QChar &c : latin) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B || u == u',')
            c = u'.';
    }
    // Empty text, a sign, a second separator or the reader's "#INVALID!" for a failed cell all end
    // here as NaN, which the callers' checks must turn down.
    if (!form.match(latin).hasMatch())
        return qQNaN();
    return latin.toDouble();
}

QList<ImportedPiece> ProjectExcelImport::read(const QByteArray &bytes, bool branch, const QString &unit)
{
    QList<WorksheetRow> rows;
    try {
        rows = XlsxReader(bytes).rows();
    } catch (const Failure &failure) {
        // The reader's messages are internal words; "limit" means too many rows, and every other
        // failure is shown as an invalid file.
        fail(failure.message() == u"limit" ? "excel.importLimit" : "excel.importInvalid");
    }
    const Unit projectUnit = unit == u"CM" ? Unit::Centimetres : Unit::Millimetres;

    const auto heading = std::find_if_not(rows.cbegin(), rows.cend(), blank);
    if (heading == rows.cend())
        fail("excel.importHeaders");
    QHash<QString, Column> columns;
    for (auto cell = heading->values.cbegin(); cell != heading->values.cend(); ++cell) {
        const QString field = headerField(cell.value());
        if (field.isEmpty())
            continue;
        // Two headings for one field, such as "Qty" and "Count", leave open which column is meant,
        // so the file is refused. Unknown headings are merely passed over.
        if (columns.contains(field))
            fail("excel.importHeaders");
        const bool length = field == u"width" || field == u"height";
        // The unit comes from the raw heading, because headerField() drops the bracketed part.
        columns.insert(field, {cell.key(), length ? unitOf(cell.value()) : std::nullopt});
    }
    const bool complete
        = columns.contains(u"width"_s) && columns.contains(u"count"_s) && (branch || columns.contains(u"height"_s));
    if (!complete)
        fail("excel.importHeaders");

    const bool rotation = !branch && columns.contains(u"rotation"_s);
    QList<ImportedPiece> pieces;
    for (auto row = heading + 1; row != rows.cend(); ++row) {
        if (blank(*row))
            continue;
        const auto at = [&](const QString &field) {
            const auto column = columns.constFind(field);
            // A missing column and a missing cell both give empty text.
            return column == columns.cend() ? QString() : row->values.value(column->index).trimmed();
        };
        // A number that the sheet shows as a date, a time, a percentage or a logical value is not the size, count or
        // band that the user sees: 60 % is stored as 0.6, TRUE as 1.
        const auto numberAt = [&](const QString &field) {
            const auto column = columns.constFind(field);
            return column != columns.cend() && row->shownAsOther.contains(column->index) ? qQNaN() : number(at(field));
        };
        const auto length = [&](const QString &field) {
            // The [] operator would insert a default column for an absent field, so this may be
            // called only for fields that the completeness check has found. With "Width (mm)" in a
            // CM project, 563 gives 56.3.
            return converted(numberAt(field), columns[field].unit.value_or(projectUnit), projectUnit);
        };

        ImportedPiece piece;
        piece.width = length(u"width"_s);
        piece.height = branch ? 0 : length(u"height"_s);
        const double count = numberAt(u"count"_s);
        piece.label = TextRules::pieceLabel(at(u"label"_s));
        // What the editor's inputs would take, had the piece been typed.
        bool valid = TextRules::isPieceSize(piece.width) && TextRules::isPieceCount(count)
            && (branch || TextRules::isPieceSize(piece.height));
        // Converted only after the checks, since a NaN or a value outside int's range has no
        // defined conversion.
        piece.count = valid ? int(count) : 0;
        if (rotation) {
            // Read with number() and not numberAt(), so a logical TRUE or FALSE, stored as 1 or 0,
            // is accepted here. An empty cell gives NaN and fails the row.
            const double turn = number(at(u"rotation"_s));
            valid = valid && (turn == 0 || turn == 1);
            piece.rotation = valid ? int(turn) : 0;
        }
        if (!branch) {
            int *flags[] = {&piece.edgeTop, &piece.edgeBottom, &piece.edgeLeft, &piece.edgeRight};
            double size = 0;
            for (int i = 0; i < 4; ++i) {
                const QString field = u"edge"_s + sides[i];
                if (!columns.contains(field))
                    continue;
                const QString text = at(field);
                const double band = text.isEmpty() ? 0 : numberAt(field);
                // NaN differs from all three values, so unreadable text also lands in this branch.
                // An empty cell was already taken as 0, no band.
                if (band != 0 && band != 2 && band != 4) {
                    valid = false;
                } else if (band > 0) {
                    // A piece holds one band size for all its sides: 2 at the top and 4 at the
                    // left fail the row, 2 and 0 pass.
                    valid = valid && (size == 0 || size == band);
                    size = band;
                    *flags[i] = 1;
                }
            }
            if (size > 0)
                piece.edgeSize = int(size);
        }
        // Names the sheet's own row number, so blank rows skipped above don't shift it.
        if (!valid)
            throw Failure(I18n::format(u"excel.importRowError"_s, {{u"row"_s, QString::number(row->number)}}));
        pieces.append(piece);
    }
    if (pieces.isEmpty())
        fail("excel.importEmpty");
    return pieces;
}

void ProjectExcelImport::append(DbTransaction &db, const QList<ImportedPiece> &rows, qint64 productId, qint64 orderId,
                                bool branch)
{
    // Id 0 would ask for every material, and a catalogue of one would pass for the chosen one.
    const QList<ProductRow> products = productId > 0 ? db.loadProducts(productId).rows() : QList<ProductRow>();
    const int type = int(branch ? ProductType::Profile : ProductType::Sheet);
    if (rows.isEmpty() || products.size() != 1 || products[0].type != type)
        throw Failure(u"Invalid import product"_s);
    const bool rotatable = ProductRow::rotates(products[0].isRotate);
    const int materialRotation = int(!branch && rotatable ? PieceRotation::Rotatable : PieceRotation::Fixed);

    db.transaction([&] {
        for (const ImportedPiece &piece : rows) {
            OrderDetailRow row;
            row.width = piece.width;
            row.height = branch ? 0 : piece.height;
            row.count = piece.count;
            row.label = piece.label;
            row.isEnable = 1;
            row.isSheet = 0;
            row.orderId = orderId;
            row.productId = productId;
            if (!branch) {
                // Tests whether a rotation was read, not whether it is 0. A value from the sheet
                // overrides the material's setting, in both directions; without the column the
                // material decides.
                row.typeRotate = !piece.rotation
                    ? materialRotation
                    : int(*piece.rotation ? PieceRotation::Rotatable : PieceRotation::Fixed);
                row.edgeTop = piece.edgeTop;
                row.edgeBottom = piece.edgeBottom;
                row.edgeLeft = piece.edgeLeft;
                row.edgeRight = piece.edgeRight;
                row.edgeSize = piece.edgeSize;
            }
            db.addOrderDetails(row);
        }
    });
}
