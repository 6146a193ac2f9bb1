#pragma once

#include <QList>
#include <QString>
#include <optional>

// The edge band of one side of a piece: Id 0 with an empty name and value 0 when the side has none. Millimetres.
struct PieceBound
{
    int id = 0;
    QString name;
    double value = 0;

    bool operator==(const PieceBound &) const = default;
};

// One of the two edge-band thicknesses that a piece side may carry.
struct EdgeBandOption
{
    int id = 0;
    QString name;
    double value = 0;
    // For pick lists only: the name behind a right-to-left mark.
    QString label;
};

struct PayloadPiece
{
    qint64 idProduct = 0;
    double width = 0;
    double height = 0;
    double count = 0;
    // The piece's short label; null when it has none.
    QString code;
    bool isRotate = false;
    PieceBound boundLeft, boundRight, boundTop, boundBot;
};

struct PayloadSheet
{
    qint64 idProduct = 0;
    double width = 0;
    double height = 0;
    QString code;
    double count = 0;
    int priority = 0;
    double trimLeft = 0, trimRight = 0, trimTop = 0, trimBottom = 0;
};

struct PayloadInfo
{
    QString name;
    qint64 idProduct = 0;
    bool isRotate = false;
    // A text without grouping commas: the service takes the price as it is written.
    QString price;
};

// Four trims, one for each side, in the unit of the settings.
struct PayloadGutter
{
    std::optional<double> left, right, top, bot;
};

struct PayloadSetting
{
    PayloadGutter manulGutter;
    PayloadGutter autoGutter;
    double minEdge = 0;
    double thickness = 0;
    double thicknessBranch = 0;
    double weastWidth = 0;
    double weastHeight = 0;
    double weastWidthBranch = 0;
    double minimumOneDimensionalRemnantLength = 0;
    QString unit;
    QString sheetPriority;
    QString piecePriority;
    double lessThan = 0;
    bool isRotateManual = false;
    bool isDecAutoBoundPiece = false;
    QString cuttingOrigin;
};

// The request of one optimization run. Its text is compared to tell whether the result on show still answers it, so
// the same document is always written as the same bytes: members in a fixed order, numbers in their shortest form.
struct OptimizationPayload
{
    QList<PayloadPiece> pieces;
    QList<PayloadSheet> sheets;
    QList<PayloadInfo> infos;
    PayloadSetting setting;

    QString toJson() const;
};
