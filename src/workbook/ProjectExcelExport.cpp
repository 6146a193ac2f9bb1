/*
 * Turns the editor's rows into the bytes of an .xlsx workbook. columns() settles which fields are
 * written and in what order; build() skips disabled and blank rows, asks valueOf() for each
 * remaining cell and hands the table to XlsxWorkbook. For width, height, count and label, a text
 * held in the row goes before the stored value of the piece. fileName() makes a usable file name
 * from the project's name.
 */
#include "workbook/ProjectExcelExport.h"

#include "core/Numbers.h"
#include "localization/I18n.h"
#include "workbook/XlsxWorkbook.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A typed or stored size as a number cell when it reads as one, else as its own text.
QVariant numeric(const QString &text)
{
    static const QRegularExpression form(u"^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"_s);
    if (text.trimmed().isEmpty())
        return {};
    QString latin = text;
    // Persian and Arabic digits become Latin ones by their distance from zero (U+06F5 gives 5),
    // and the Arabic decimal sign and the comma become a point: "12,5" gives 12.5. "1,2,3" then
    // has two points, fails the form and stays as typed.
    for (QChar &c : latin) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B || u == u',')
            c = u'.';
    }
    // The form keeps out words such as "nan", and the finite check below catches "1e999", which
    // overflows; both return the original text.
    const double value = form.match(latin).hasMatch() ? latin.trimmed().toDouble() : qQNaN();
    return std::isfinite(value) ? QVariant(value) : QVariant(text);
}

QVariant valueOf(const ExportPieceRow &row, const ExportColumn &column)
{
    const OrderDetailRow &piece = row.piece;
    const QString &field = column.field;
    if (field == u"rotation")
        return piece.typeRotate != 0 ? 1 : 0;
    if (field.startsWith(u"edge")) {
        const int flag = field == u"edgeLeft" ? piece.edgeLeft
            : field == u"edgeRight"           ? piece.edgeRight
            : field == u"edgeTop"             ? piece.edgeTop
                                              : piece.edgeBottom;
        // An edge cell holds the band's size where the flag is 1, and 0 elsewhere.
        return flag == 1 ? numeric(QString::number(piece.edgeSize)) : QVariant(0);
    }
    if (field == u"width")
        return numeric(row.widthText.value_or(Numbers::toText(piece.width)));
    if (field == u"height")
        return numeric(row.heightText.value_or(Numbers::toText(piece.height)));
    if (field == u"count")
        return numeric(row.countText.value_or(QString::number(piece.count)));
    if (field == u"label")
        return row.labelText.value_or(piece.label.isNull() ? u""_s : piece.label);
    return {};
}

// The editor's last row, still without a size or a count, is no piece: written out, it would come back as an
// invalid row and stop the whole import.
bool awaitsTyping(const ExportPieceRow &row)
{
    for (const QString &field : {u"width"_s, u"height"_s, u"count"_s}) {
        const QVariant value = valueOf(row, {field, {}, true});
        // A blank counts as untyped, and so does 0; a text that is no number counts as typed. A
        // row with a blank width, height 0 and count 1 is therefore kept.
        if (value.isValid() && (value.typeId() == QMetaType::QString || value.toDouble() != 0))
            return false;
    }
    return true;
}

} // namespace

QList<ExportColumn> ProjectExcelExport::columns(bool branch, bool label, bool rotation, bool edgeBands,
                                                const QString &unit)
{
    const QString suffix = u" ("_s + (unit == u"CM" ? u"cm"_s : u"mm"_s) + u')';
    QList<ExportColumn> columns{{u"width"_s, I18n::t(u"newProject.column.width"_s) + suffix, true}};
    if (!branch)
        columns.append({u"height"_s, I18n::t(u"newProject.column.height"_s) + suffix, true});
    columns.append({u"count"_s, I18n::t(u"newProject.column.count"_s), true});
    if (label)
        columns.append({u"label"_s, I18n::t(u"newProject.column.label"_s)});
    if (!branch && rotation)
        columns.append({u"rotation"_s, I18n::t(u"newProject.column.rotation"_s)});
    if (!branch && edgeBands) {
        for (const QString &side : {u"left"_s, u"right"_s, u"top"_s, u"bottom"_s}) {
            const QString title
                = I18n::format(u"excel.edgeColumn"_s, {{u"side"_s, I18n::t(u"newProject.edgeBand."_s + side)}});
            // Builds the names that valueOf() compares: "left" gives "edgeLeft".
            columns.append({u"edge"_s + side.at(0).toUpper() + side.mid(1), title});
        }
    }
    return columns;
}

QByteArray ProjectExcelExport::build(const QList<ExportPieceRow> &rows, const QList<ExportColumn> &columns, bool rtl)
{
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const ExportPieceRow &row : rows) {
        if (row.piece.isEnable == 0 || awaitsTyping(row))
            continue;
        QVariantList cells;
        cells.reserve(columns.size());
        // Cells follow the order of the columns, which is what ties a value to its heading.
        for (const ExportColumn &column : columns)
            cells.append(valueOf(row, column));
        values.append(std::move(cells));
    }
    return XlsxWorkbook::write(columns, values, rtl);
}

QString ProjectExcelExport::fileName(const QString &projectName)
{
    QString name = projectName.trimmed();
    // Windows refuses these characters and a trailing point or space. "Shelf 3/4: A." becomes
    // "Shelf 3-4- A.xlsx"; a name of points alone is left empty and gets the fallback.
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'-';
    }
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    return (name.isEmpty() ? u"Tavrin"_s : name.left(120)) + u".xlsx"_s;
}
