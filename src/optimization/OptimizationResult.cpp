/*
 * Turns the service's result document into typed pages and a summary, and groups the pages of bars
 * by material. OptimizationResult::parse checks the text and hands the object to the constructor,
 * which runs the read functions from the page down to its pieces, rectangles, cuts and report.
 * Reading is lenient: a missing or misshapen member becomes a default, NaN or an empty list, and
 * only text that is no JSON object is refused. Pages and summary keep their source object beside
 * the typed values, because grouping and efficiency go back to it.
 */
#include "optimization/OptimizationResult.h"

#include "core/Numbers.h"

#include <QHash>
#include <QJsonDocument>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace ResultReading;

namespace {

// A missing key reads as undefined and counts as absent, just like null. The values 0, false and
// "" count as present, so they stop a search for another name.
bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// The first of two names that is present, taken as it stands.
double directEither(const QJsonObject &json, QStringView first, QStringView second)
{
    // Presence decides, not usability: a garbled first value is not replaced by the second. With
    // neither present the second name is read, so a null first and a missing second give NaN, not
    // 0.
    return direct(json, present(json.value(first)) ? first : second);
}

// Anything but an array gives an empty list. An entry that is no object is read as an empty object
// rather than skipped, so the list has as many items as the array.
template <typename T, typename Read>
QList<T> list(const QJsonValue &value, Read read)
{
    QList<T> items;
    for (const QJsonValue &item : value.toArray())
        items.append(read(item.toObject()));
    return items;
}

// The band thickness of one side. A side that is no object, a missing Value, a boolean, a negative
// or a non-finite number all mean no band: a Value of 2 gives 2, a Value of -1 gives 0.
double band(const QJsonValue &side)
{
    const QJsonValue value = side.toObject().value(u"Value"_s);
    if (!present(value) || value.isBool())
        return 0;
    const double number = Numbers::fromJson(value);
    return std::isfinite(number) && number > 0 ? number : 0;
}

// The text is tried first because a double holds every whole number exactly only up to 2^53; a
// longer id would be rounded on its way through one. The numeric route is left for text that is no
// 64-bit whole number, such as "12.5".
qint64 id(const QJsonValue &value)
{
    bool ok = false;
    const qint64 whole = Numbers::jsonToText(value).toLongLong(&ok);
    return ok ? whole : qint64(Numbers::toInt(Numbers::fromJson(value)));
}

} // namespace

PlacedPiece PlacedPiece::read(const QJsonObject &json)
{
    PlacedPiece piece{
        .topX = direct(json, u"TopX"),
        .topY = direct(json, u"TopY"),
        .bottomX = direct(json, u"BottomX"),
        .bottomY = direct(json, u"BottomY"),
        .width = direct(json, u"Width"),
        .height = direct(json, u"Height"),
        .code = firstText(json, {u"Code"}, u""_s),
        .hasColor = present(json.value(u"Color"_s)),
    };
    // The bar fields follow the numeric rule with a fallback, while topX and bottomX above keep
    // what the document says, NaN included.
    piece.barStart = summaryNumber(json, {u"TopX", u"X1"}, 0);
    // With no end given, the end equals the start. The length is then 0, which leads to the
    // fallback on Width or Length below.
    const double end = summaryNumber(json, {u"BottomX", u"X2"}, piece.barStart);
    piece.barLength = std::abs(end - piece.barStart);
    // Written as a negation so that NaN would take this branch too. TopX 100 and BottomX 700 give
    // 600 and skip it; TopX 100 with only Width 600 has length 0 here and takes 600 from Width.
    if (!(piece.barLength > 0))
        piece.barLength = summaryNumber(json, {u"Width", u"Length"}, 0);
    if (piece.hasColor)
        piece.color = parseColorAny(json.value(u"Color"_s));
    piece.boundLeft = band(json.value(u"BoundLeft"_s));
    piece.boundTop = band(json.value(u"BoundTop"_s));
    piece.boundRight = band(json.value(u"BoundRight"_s));
    // The request names this side BoundBot, so both names are accepted. BoundBottom wins whenever
    // it is present, even if its band is 0.
    piece.boundBottom
        = band(present(json.value(u"BoundBottom"_s)) ? json.value(u"BoundBottom"_s) : json.value(u"BoundBot"_s));
    return piece;
}

ResultRect ResultRect::read(const QJsonObject &json)
{
    return {direct(json, u"X"), direct(json, u"Y"), direct(json, u"Width"), direct(json, u"Height")};
}

CutLine CutLine::read(const QJsonObject &json)
{
    return {
        .x1 = direct(json, u"X1"),
        .y1 = direct(json, u"Y1"),
        .x2 = direct(json, u"X2"),
        .y2 = direct(json, u"Y2"),
        .barPosition = summaryNumber(json, {u"X1", u"X2"}, 0),
        .reverseExecution = isTrue(json.value(u"ReverseExecution"_s)),
    };
}

// The number of lines stands in for a missing cut count: 12 lines and neither CountCuts nor
// CutCount give 12. The bar values fall back to NaN instead, so that "not reported" stays distinct
// from a reported 0.
PageReport PageReport::read(const QJsonObject &json, qsizetype lines)
{
    PageReport report{
        .present = !json.isEmpty(),
        .areaSheet = direct(json, u"AreaSheet"),
        .areaParts = direct(json, u"AreaParts"),
        .percentParts = direct(json, u"PercentParts"),
        .areaWeasts = direct(json, u"AreaWeasts"),
        .percentWeasts = direct(json, u"PercentWeasts"),
        .countCuts = summaryNumber(json, {u"CountCuts", u"CutCount"}, double(lines)),
        .lengthCuts = summaryNumber(json, {u"LenCuts", u"LengthCuts", u"CutLength", u"TotalCutLength"}, 0),
        .lengthSheet = summaryNumber(json, {u"LengthSheet"}, NAN),
        .lengthSheetOrProfile = summaryNumber(json, {u"LengthSheet", u"ProfileLength"}, NAN),
        .lengthParts = summaryNumber(json, {u"LengthParts"}, NAN),
        .lengthWeasts = summaryNumber(json, {u"LengthWeasts", u"LengthRemnants"}, NAN),
        .lengthScraps = summaryNumber(json, {u"LengthScraps", u"LengthWastes"}, NAN),
        .countWeasts = summaryNumber(json, {u"CountWeasts", u"CountRemnants", u"CountEdges"}, NAN),
        .countScraps = summaryNumber(json, {u"CountScraps", u"CountWastes"}, NAN),
        .percentLengthParts = summaryNumber(json, {u"PercentLengthParts", u"PercentParts"}, NAN),
    };
    // The leading :: is needed, since PageReport has a field called present that hides the
    // function. A null leaves countParts empty, where direct would have made it 0.
    if (::present(json.value(u"CountParts"_s)))
        report.countParts = direct(json, u"CountParts");
    return report;
}

ResultPage ResultPage::read(const QJsonObject &json)
{
    ResultPage page{
        .json = json,
        .width = direct(json, u"Width"),
        .height = direct(json, u"Height"),
        .borderWidth = directEither(json, u"width", u"Width"),
        .borderHeight = directEither(json, u"height", u"Height"),
        .count = summaryNumber(json, {u"Count"}, 1),
        .idProduct = id(json.value(u"IdProduct"_s)),
        .name = firstText(json, {u"Name", u"Code"}, u""_s),
        .materialName = firstText(json, {u"MaterialName", u"materialName", u"Name", u"name"}, u""_s),
        .code = firstText(json, {u"Code", u"code"}, u""_s),
        .isOneDimensional = isOneDimensionalPage(json),
        .length = oneDimensionalLength(json),
    };
    // A Count of 0 stays 0 in the badge but counts as one bar in the totals; a Count of 3 is 3 in
    // both.
    page.barCount = std::max(1.0, page.count);
    page.pieces = list<PlacedPiece>(json.value(u"Pieces"_s), &PlacedPiece::read);
    page.weastRects = list<ResultRect>(json.value(u"WeastRects"_s), &ResultRect::read);
    page.scrapRects = list<ResultRect>(json.value(u"ScrapRects"_s), &ResultRect::read);
    page.lines = list<CutLine>(json.value(u"Lines"_s), &CutLine::read);
    // This has to come after the lines, whose number the report uses as its cut count. The
    // multiplier is worked out from the raw report object, not from the typed one.
    const QJsonObject report = reportOf(json);
    page.report = PageReport::read(report, page.lines.size());
    page.reportMultiplier = oneDimensionalReportMultiplier(json, report);
    return page;
}

InvoiceRow InvoiceRow::read(const QJsonObject &json)
{
    return {
        .name = firstText(json, {u"Name"}, u""_s),
        .netArea = directEither(json, u"NetArea", u"AreaParts"),
        .area = directEither(json, u"Area", u"AreaSheet"),
        .netLength = summaryNumber(json, {u"NetLength", u"LengthParts", u"UsableLength"}, NAN),
        .length = summaryNumber(json, {u"Length", u"TotalLength", u"LengthSheet"}, NAN),
        .unitPrice = direct(json, u"UnitPrice"),
        .price = direct(json, u"Price"),
    };
}

// The same key can feed two fields under different rules: CountSheets is taken as it stands for
// countSheets, but by the numeric rule and with other names behind it for countBars. The
// one-dimensional flag accepts only a JSON true, not 1 or "true".
ResultSummary ResultSummary::read(const QJsonObject &json)
{
    ResultSummary summary{
        .json = json,
        .rows = list<InvoiceRow>(json.value(u"Rows"_s), &InvoiceRow::read),
        .countSheets = direct(json, u"CountSheets"),
        .areaSheets = direct(json, u"AreaSheets"),
        .countParts = direct(json, u"CountParts"),
        .areaParts = direct(json, u"AreaParts"),
        .percentParts = direct(json, u"PercentParts"),
        .prices = direct(json, u"Prices"),
        .countWeasts = summaryNumber(
            json, {u"CountWeasts", u"CountRemnants", u"CountUsefulWeasts", u"CountUsefulWastes", u"CountEdges"}, NAN),
        .areaWeasts = summaryNumber(
            json, {u"AreaWeasts", u"AreaRemnants", u"AreaUsefulWeasts", u"AreaUsefulWastes", u"AreaEdges"}, NAN),
        .percentWeasts = summaryNumber(
            json,
            {u"PercentWeasts", u"PercentRemnants", u"PercentUsefulWeasts", u"PercentUsefulWastes", u"PercentEdges"},
            NAN),
        .countScraps = summaryNumber(json, {u"CountScraps", u"CountWastes", u"WasteCount"}, NAN),
        .areaScraps = summaryNumber(json, {u"AreaScraps", u"AreaWastes"}, NAN),
        .percentScraps = summaryNumber(json, {u"PercentScraps", u"PercentWastes"}, NAN),
        .elapsedMs = summaryNumber(json, {u"ElapsedMS"}, NAN),
        .countUnplaced
        = summaryNumber(json, {u"CountUnplacedParts", u"CountUnplaced", u"UnplacedCount", u"CountNotPlaced"}, NAN),
        .countRequestedParts = summaryNumber(json, {u"CountRequestedParts"}, NAN),
        .countBars = summaryNumber(json, {u"CountSheets", u"CountProfiles", u"CountBranches"}, NAN),
        .lengthBars = summaryNumber(json, {u"LengthSheets", u"LengthSheet", u"TotalLength"}, NAN),
        .lengthParts = summaryNumber(json, {u"LengthParts", u"UsableLength"}, NAN),
        .isOneDimensional = json.value(u"IsOneDimensional"_s) == QJsonValue(true)
            || json.value(u"isOneDimensional"_s) == QJsonValue(true),
    };
    for (const QJsonValue &entry : json.value(u"BoundLengths"_s).toArray()) {
        const QJsonObject total = entry.toObject();
        const double bound = summaryNumber(total, {u"Value", u"BoundId"}, 0);
        // Totals for any other thickness are dropped: an entry with Value 3 adds nothing. Entries
        // are not merged, so two for the same thickness stay two.
        if (bound == 2 || bound == 4)
            summary.boundLengths.append({int(bound), summaryNumber(total, {u"TotalLengthMeters"}, 0)});
    }
    for (const QJsonValue &entry : json.value(u"UnplacedProducts"_s).toArray()) {
        const QJsonObject product = entry.toObject();
        UnplacedProduct unplaced{
            .idProduct = id(product.value(u"IdProduct"_s)),
            .name = firstText(product, {u"Name"}, u""_s),
            .count = summaryNumber(product, {u"Count"}, 0),
        };
        for (const QJsonValue &pieceValue : product.value(u"Pieces"_s).toArray()) {
            const QJsonObject piece = pieceValue.toObject();
            const double count = summaryNumber(piece, {u"UnplacedCount"}, 0);
            if (count > 0)
                unplaced.pieces.append(
                    {firstText(piece, {u"Code"}, u""_s), direct(piece, u"Width"), direct(piece, u"Height"), count});
        }
        // The product is kept even if no piece passed the filter above; its own count still tells
        // how many were left out.
        summary.unplacedProducts.append(unplaced);
    }
    return summary;
}

QList<BarMaterialGroup> groupOneDimensionalPages(const QList<ResultPage> &pages)
{
    QList<BarMaterialGroup> groups;
    QHash<QString, qsizetype> byKey;
    for (const ResultPage &page : pages) {
        if (!page.present)
            continue;
        // The key comes from the source object because page.idProduct is a plain number and cannot
        // show that the id was missing.
        const QJsonValue id = page.json.value(u"IdProduct"_s);
        const QJsonValue code = page.json.value(u"Code"_s);
        // A page without id and code takes the number of groups so far: after two groups its key
        // is "page-2". It then adds a group itself, so the next such page gets another number.
        const QString key = present(id) ? Numbers::jsonToText(id)
            : present(code)             ? Numbers::jsonToText(code)
                                        : u"page-"_s + QString::number(groups.size());
        auto group = byKey.constFind(key);
        if (group == byKey.cend()) {
            // The map stores an index, not a pointer, as appending may move the groups in memory.
            // The size is taken before the append, which makes it the index of the new group. The
            // name comes from the group's first page.
            group = byKey.insert(key, groups.size());
            groups.append({.idProduct = present(id) ? std::optional(page.idProduct) : std::nullopt,
                           .name = firstText(page.json, {u"Name", u"Code"}, u""_s)});
        }
        groups[*group].pages.append(page);
        groups[*group].count += page.barCount;
    }
    return groups;
}

OptimizationResult::OptimizationResult(QJsonObject document)
    : m_document(std::move(document))
{
    // An entry that is no object still becomes a page, marked as not present, so page positions
    // match those in the document. The mark is set after reading, as read leaves it true.
    for (const QJsonValue &page : m_document.value(u"Pages"_s).toArray()) {
        m_pages.append(ResultPage::read(page.toObject()));
        m_pages.last().present = page.isObject();
    }
    // The key is spelt "Summery" in the document. Without an object there, the summary stays empty
    // and efficiency() returns 0.
    if (const QJsonValue summary = m_document.value(u"Summery"_s); summary.isObject())
        m_summary = ResultSummary::read(summary.toObject());
}

std::optional<OptimizationResult> OptimizationResult::parse(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    OptimizationResult result(document.object());
    // Only parse sets the text. A result built straight from an object has none, and toJson then
    // serializes the document, which need not give the service's bytes back.
    result.m_text = text.trimmed();
    return result;
}

QByteArray OptimizationResult::toJson() const
{
    return m_text.isEmpty() ? QJsonDocument(m_document).toJson(QJsonDocument::Compact) : m_text;
}

bool OptimizationResult::isOneDimensional() const
{
    return isOneDimensionalJson(m_document);
}

double OptimizationResult::efficiency() const
{
    if (!m_summary)
        return 0;
    // Read again from the source object, because the typed percentParts may be NaN and this value
    // must be finite.
    return Numbers::finiteOr(Numbers::fromJson(m_summary->json.value(u"PercentParts"_s)));
}
