/*
 * Builds the spreadsheet of the grid in memory and offers it as bytes with a file name. build()
 * copies each grid row into an export row that carries both the field values and the text on show,
 * then ProjectExcelExport picks the columns and writes the workbook. The grid is only read: text
 * still being typed is exported without being committed.
 */
#include "editor/EditorWorkbook.h"

#include "editor/PieceModel.h"
#include "editor/PieceRows.h"
#include "state/PubValue.h"
#include "workbook/ProjectExcelExport.h"

#include "localization/I18n.h"

using namespace Qt::StringLiterals;

EditorWorkbook::EditorWorkbook(QObject *parent)
    : QObject(parent)
{
}

bool EditorWorkbook::build()
{
    // Emptied first, so a build that stops for want of a model leaves no earlier workbook behind.
    m_data.clear();
    if (!m_pieces)
        return false;
    QList<ExportPieceRow> rows;
    const PieceRows *grid = m_pieces->rows();
    rows.reserve(grid->rowCount());
    for (int i = 0; i < grid->rowCount(); ++i) {
        // A row that no view has asked for is read from what it would be made of: a long project is not built
        // into row objects only to be written out.
        const GridRowItem *item = grid->madeAt(i);
        // Stays empty for a made row, whose values come from the item itself.
        const QVariantHash fields = item ? QVariantHash() : GridRowItem::pieceFields(grid->storedAt(i));
        const auto value = [&](const QString &field) { return item ? item->value(field) : fields.value(field); };
        // A cell being typed into exports what it reads now; a row not yet made shows its first text.
        const auto typed = [&](const QString &field) -> std::optional<QString> {
            if (!item)
                return GridRowItem::inputText(fields.value(field));
            // A cleared cell gives an empty string, while a field without any text entry gives
            // nullopt, so the two stay distinct.
            const QVariant text = item->texts()->value(field);
            return text.isValid() ? std::optional(text.toString()) : std::nullopt;
        };
        ExportPieceRow row;
        OrderDetailRow &piece = row.piece;
        piece.id = value(u"id"_s).toLongLong();
        piece.width = value(u"width"_s).toDouble();
        piece.height = value(u"height"_s).toDouble();
        piece.count = value(u"count"_s).toInt();
        piece.label = value(u"label"_s).toString();
        // Switched-off rows are passed on too, with this flag telling them apart.
        piece.isEnable = value(u"isEnable"_s).toInt();
        piece.productId = value(u"productId"_s).toLongLong();
        piece.typeRotate = value(u"typeRotate"_s).toInt();
        piece.edgeTop = value(u"edgeTop"_s).toInt();
        piece.edgeBottom = value(u"edgeBottom"_s).toInt();
        piece.edgeLeft = value(u"edgeLeft"_s).toInt();
        piece.edgeRight = value(u"edgeRight"_s).toInt();
        piece.edgeSize = value(u"edgeSize"_s).toInt();
        // Value and text can differ until a commit: with 600 in the field and "65" typed so far,
        // width is 600 and widthText "65".
        row.widthText = typed(u"width"_s);
        row.heightText = typed(u"height"_s);
        row.countText = typed(u"count"_s);
        row.labelText = typed(u"label"_s);
        rows.append(row);
    }
    try {
        const QList<ExportColumn> columns
            = ProjectExcelExport::columns(m_pieces->bars(), m_pieces->showLabel(), m_pieces->showRotation(),
                                          m_pieces->showEdgeBand(), m_pieces->unit());
        const bool rtl = I18n::isRTL();
        m_data = ProjectExcelExport::build(rows, columns, rtl);
        m_fileName = ProjectExcelExport::fileName(PubValue::PROJECT_NAME);
        // Emitted once bytes and name are both set, as the two properties share this signal.
        Q_EMIT built();
        return true;
    } catch (const std::exception &error) {
        // The caller learns of the failure from the false return; built is not emitted.
        qDebug() << "[NewProjectScreen] workbook not built:" << error.what();
        return false;
    }
}
