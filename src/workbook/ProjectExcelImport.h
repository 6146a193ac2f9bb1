#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class DbTransaction;

// One piece read from a workbook, in the project's length unit.
struct ImportedPiece
{
    double width = 0;
    // 0 for a bar project.
    double height = 0;
    int count = 0;
    // The characters that the editor's label input takes, eight at most.
    QString label;
    // Absent without a rotation column, and always for a bar project; 1 when the piece may turn.
    std::optional<int> rotation;
    int edgeTop = 0, edgeBottom = 0, edgeLeft = 0, edgeRight = 0;
    // Millimetres; 2 when no side has a band.
    int edgeSize = 2;

    bool operator==(const ImportedPiece &) const = default;
};

// Turns a workbook's rows into pieces of the open project: a file is taken whole or not at all.
class ProjectExcelImport
{
public:
    ProjectExcelImport() = delete;

    // Finds the headings, converts units and checks every row before anything is stored. `unit` is "CM" or "MM".
    // Throws Failure with the text to show.
    static QList<ImportedPiece> read(const QByteArray &bytes, bool branch, const QString &unit);

    // Stores the pieces with the chosen material in one transaction. Throws Failure("Invalid import product") for
    // no pieces or a material that is missing or of the other kind, else the database's own failure.
    static void append(DbTransaction &db, const QList<ImportedPiece> &rows, qint64 productId, qint64 orderId,
                       bool branch);

    // The piece field that a heading names, in Persian or English, or the empty text.
    static QString headerField(const QString &text);
    // A cell's text as a number: Persian and Arabic digits and decimal separators allowed, no sign. Else NaN.
    static double number(const QString &text);
};
