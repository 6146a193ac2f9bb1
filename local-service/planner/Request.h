#pragma once

#include <QJsonObject>
#include <QString>
#include <map>
#include <vector>

// The optimization request, read and checked once, with the derived values that planning needs.
namespace planner {

struct Band
{
    int id = 0;
    QString name;
    double millimetres = 0;
};

struct PieceLine
{
    int idProduct = 0;
    double width = 0; // as finished; for bars the length
    double height = 0;
    int count = 0;
    QString code;
    bool rotatable = false; // by the piece or by its material, as the settings say
    Band left, right, top, bottom;
    double cutWidth = 0; // less the bands when they come off the cut
    double cutHeight = 0;
};

struct SheetLine
{
    int idProduct = 0;
    double width = 0; // untrimmed
    double height = 0;
    QString code;
    int count = 0;
    double priority = 0;
    double left = 0, right = 0, top = 0, bottom = 0; // insets from each edge: trims, margin
};

struct Material
{
    QString name;
    double price = 0;
};

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

struct Request
{
    bool bars = false;
    std::vector<PieceLine> pieces;
    std::vector<SheetLine> sheets;
    std::map<int, Material> materials;
    double blade = 0;
    double remnantWidth = 0; // a leftover with both sides at least these is a remnant
    double remnantHeight = 0;
    double barRemnant = 0; // a bar's rest at least this long is a remnant
    double shortestBarRest = 0; // no bar's rest may be shorter, unless nothing is left
    bool millimetres = false;
    QString sheetPriority;
    double invoiceMinimum = 0; // m²
    Corner leftovers = Corner::TopRight; // where the uncut rest gathers
};

// Throws InvalidRequest for a document that cannot be planned.
Request readRequest(const QJsonObject &document);

// Pieces in the request, counted one by one.
qsizetype pieceTotal(const QJsonObject &document);

} // namespace planner
