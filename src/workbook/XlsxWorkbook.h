#pragma once

#include "workbook/ExportColumn.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// Writes a one-sheet workbook: a SpreadsheetML package in a ZIP archive of stored entries.
class XlsxWorkbook
{
public:
    XlsxWorkbook() = delete;

    // Each row holds one value per column; a missing or null value is an empty cell, a finite number a number cell,
    // anything else its text. Throws Failure("Excel worksheet size exceeded") for no column, more than 16384
    // columns or more than 1048575 rows.
    static QByteArray write(const QList<ExportColumn> &columns, const QList<QVariantList> &rows, bool rtl);

    // 0 is A, 25 is Z, 26 is AA.
    static QByteArray columnName(int index);
};
