#pragma once

#include <QString>

// One column of an exported workbook.
struct ExportColumn
{
    // The piece value that it holds: "width", "height", "count", "label", "rotation" or "edgeLeft" and its siblings.
    QString field;
    // The heading of row 1.
    QString title;
    // Width, height and count are written as numbers.
    bool numeric = false;
};
