#pragma once

#include "optimization/ResultReading.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <optional>

// The typed view of the service's result. Every value is read once here by its list of alternative names; "direct"
// values keep what the document says (NaN when absent, 0 for null), the others follow the numeric rule. The document
// itself is kept whole, so that the stored text holds the fields that this view does not name.

// A placed piece, a remnant or a waste rectangle, and a cut: sheet coordinates from the top-left corner; on a bar,
// positions along it.
struct PlacedPiece
{
    double topX = 0, topY = 0, bottomX = 0, bottomY = 0; // direct
    double width = 0, height = 0; // direct
    // Along a bar: start and length; a length of 0 or less means the piece is not drawn.
    double barStart = 0, barLength = 0;
    QString code;
    bool hasColor = false;
    // Under the colour rule; white without a colour.
    quint32 color = 0xFFFFFF;
    // Millimetres of band on each side, 0 for none; 4 or more is the thick band.
    double boundLeft = 0, boundTop = 0, boundRight = 0, boundBottom = 0;

    static PlacedPiece read(const QJsonObject &json);
};

struct ResultRect
{
    double x = 0, y = 0, width = 0, height = 0; // direct

    static ResultRect read(const QJsonObject &json);
};

struct CutLine
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // direct
    // Where the cut lies on a bar.
    double barPosition = 0;
    // The saw runs from the second point to the first.
    bool reverseExecution = false;

    static CutLine read(const QJsonObject &json);
};

struct PageReport
{
    bool present = false;
    // Sheets.
    double areaSheet = 0, areaParts = 0, percentParts = 0; // direct
    double areaWeasts = 0, percentWeasts = 0; // direct
    std::optional<double> countParts; // direct, when not null
    double countCuts = 0; // the number of cuts; else the number of lines
    double lengthCuts = 0;
    // Bars; NaN where the report says nothing.
    double lengthSheet = 0, lengthSheetOrProfile = 0, lengthParts = 0, lengthWeasts = 0, lengthScraps = 0;
    double countWeasts = 0, countScraps = 0, percentLengthParts = 0;

    static PageReport read(const QJsonObject &json, qsizetype lines);
};

struct ResultPage
{
    // False for an entry of the list that is no page at all.
    bool present = true;
    QJsonObject json;
    double width = 0, height = 0; // direct
    // The sheet border and the PDF read "width" before "Width".
    double borderWidth = 0, borderHeight = 0;
    // The tab badge: numeric rule, 1 when absent.
    double count = 1;
    // What totals count: max(1, count).
    double barCount = 1;
    qint64 idProduct = 0;
    // Name, then Code, then "".
    QString name;
    // MaterialName, materialName, Name, name; "" when none.
    QString materialName;
    // Code, then code, then "".
    QString code;
    bool isOneDimensional = false;
    // The bar length; 0 when unknown.
    double length = 0;
    PageReport report;
    // Report values stand for this many bars.
    double reportMultiplier = 1;
    QList<PlacedPiece> pieces;
    QList<ResultRect> weastRects;
    QList<ResultRect> scrapRects;
    QList<CutLine> lines;

    static ResultPage read(const QJsonObject &json);
};

struct InvoiceRow
{
    QString name;
    double netArea = 0, area = 0; // direct
    double netLength = 0, length = 0; // NaN when absent
    double unitPrice = 0, price = 0; // direct

    static InvoiceRow read(const QJsonObject &json);
};

struct BoundLengthTotal
{
    // 2 or 4 millimetres.
    int boundId = 0;
    double totalLengthMeters = 0;
};

struct UnplacedPiece
{
    QString code;
    double width = 0, height = 0;
    double unplacedCount = 0;
};

struct UnplacedProduct
{
    qint64 idProduct = 0;
    QString name;
    double count = 0;
    // Only sizes of which some pieces were left out.
    QList<UnplacedPiece> pieces;
};

struct ResultSummary
{
    QJsonObject json;
    QList<InvoiceRow> rows;
    double countSheets = 0, areaSheets = 0, countParts = 0, areaParts = 0, percentParts = 0, prices = 0; // direct
    // Numeric rule, NaN when none of the names holds a number.
    double countWeasts = 0, areaWeasts = 0, percentWeasts = 0;
    double countScraps = 0, areaScraps = 0, percentScraps = 0;
    double elapsedMs = 0;
    QList<BoundLengthTotal> boundLengths;
    QList<UnplacedProduct> unplacedProducts;
    double countUnplaced = 0, countRequestedParts = 0;
    // Bar totals.
    double countBars = 0, lengthBars = 0, lengthParts = 0;
    bool isOneDimensional = false;

    static ResultSummary read(const QJsonObject &json);
};

// The bars of one material, shown and printed together.
struct BarMaterialGroup
{
    std::optional<qint64> idProduct;
    QString name;
    QList<ResultPage> pages;
    // Bars cut: each page counts max(1, Count).
    double count = 0;
};

// Groups by IdProduct, else Code; a page with neither is a group of its own. Groups keep the order of first use.
QList<BarMaterialGroup> groupOneDimensionalPages(const QList<ResultPage> &pages);

class OptimizationResult
{
public:
    OptimizationResult() = default;
    explicit OptimizationResult(QJsonObject document);

    // None when the text is no JSON object.
    static std::optional<OptimizationResult> parse(const QByteArray &text);

    const QJsonObject &document() const { return m_document; }
    // The text as the service sent it, so that nothing is lost in storing; written anew for a built document.
    QByteArray toJson() const;

    // The job client takes only a result with at least one layout.
    bool hasLayouts() const { return !m_pages.isEmpty(); }
    const QList<ResultPage> &pages() const { return m_pages; }
    const std::optional<ResultSummary> &summary() const { return m_summary; }
    bool isOneDimensional() const;
    // The efficiency stored with the project: the summary's share used by pieces, 0 when unknown.
    double efficiency() const;

private:
    QJsonObject m_document;
    QByteArray m_text;
    QList<ResultPage> m_pages;
    std::optional<ResultSummary> m_summary;
};
