#pragma once

#include "data/Rows.h"
#include "workbook/ExportColumn.h"

#include <QByteArray>
#include <QList>
#include <optional>

// What the export reads of one grid row: the stored piece, and the texts of its cells while they are being typed.
struct ExportPieceRow
{
    OrderDetailRow piece;
    std::optional<QString> widthText, heightText, countText, labelText;
};

// Writes the enabled pieces of the open project into a workbook that the import reads back with the same values.
class ProjectExcelExport
{
public:
    ProjectExcelExport() = delete;

    // The columns of the grid as shown, in their logical order; the sizes' headings name `unit` ("CM" or "MM").
    static QList<ExportColumn> columns(bool branch, bool label, bool rotation, bool edgeBands, const QString &unit);

    // Throws the writer's Failure for no column or a sheet past its limits.
    static QByteArray build(const QList<ExportPieceRow> &rows, const QList<ExportColumn> &columns, bool rtl);

    // A name that every file system takes, from the project's name.
    static QString fileName(const QString &projectName);
};
