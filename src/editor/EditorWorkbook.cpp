#include "editor/EditorWorkbook.h"

#include "editor/PieceModel.h"
#include "editor/PieceRows.h"
#include "files/ProjectExcelExport.h"
#include "state/PubValue.h"

#include "localization/I18n.h"

using namespace Qt::StringLiterals;

EditorWorkbook::EditorWorkbook(QObject *parent)
    : QObject(parent)
{
}

bool EditorWorkbook::build()
{
    m_data.clear();
    if (!m_pieces)
        return false;
    QList<ExportPieceRow> rows;
    PieceRows *grid = m_pieces->rows();
    for (int i = 0; i < grid->rowCount(); ++i) {
        const GridRowItem *item = grid->rowAt(i);
        ExportPieceRow row;
        OrderDetailRow &piece = row.piece;
        piece.id = item->value(u"id"_s).toLongLong();
        piece.width = item->value(u"width"_s).toDouble();
        piece.height = item->value(u"height"_s).toDouble();
        piece.count = item->value(u"count"_s).toInt();
        piece.label = item->value(u"label"_s).toString();
        piece.isEnable = item->value(u"isEnable"_s).toInt();
        piece.productId = item->value(u"productId"_s).toLongLong();
        piece.typeRotate = item->value(u"typeRotate"_s).toInt();
        piece.edgeTop = item->value(u"edgeTop"_s).toInt();
        piece.edgeBottom = item->value(u"edgeBottom"_s).toInt();
        piece.edgeLeft = item->value(u"edgeLeft"_s).toInt();
        piece.edgeRight = item->value(u"edgeRight"_s).toInt();
        piece.edgeSize = item->value(u"edgeSize"_s).toInt();
        // A cell being typed into exports what it reads now.
        const auto typed = [item](const QString &field) -> std::optional<QString> {
            const QVariant text = item->texts()->value(field);
            return text.isValid() ? std::optional(text.toString()) : std::nullopt;
        };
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
        Q_EMIT built();
        return true;
    } catch (const std::exception &error) {
        qDebug() << "[NewProjectScreen] workbook not built:" << error.what();
        return false;
    }
}
