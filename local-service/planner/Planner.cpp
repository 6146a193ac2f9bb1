/*
 * Turns a JSON request into a JSON cutting plan with pages, totals and an invoice. plan() reads
 * the request, cutAll() groups the pieces by product and sends each group with its stock to the
 * bar or sheet packer, and pagesOf() has Writer describe each layout and merges equal pages.
 * Writing the pages also fills the Totals, so the summary can only be computed after it; invoice()
 * and unplaced() then add their parts from the same Cuttings. Layouts point into the request's
 * sheets and the Cuttings' items, so both must stay alive and unmoved until the end.
 */
#include "planner/Planner.h"

#include "planner/BarPacker.h"
#include "planner/Request.h"
#include "planner/SheetPacker.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace planner {
namespace {

// Beyond this the search rarely saves a sheet, and a workshop waits: about a second of search in all.
constexpr Budget Search{120'000'000, 1.8};

// The share of the progress that the packing takes; writing the pages takes the rest.
constexpr double Packed = 0.9;

// Sums of decimal lengths pick up binary noise; nine decimals keep every real size and drop the noise.
double neat(double value, double scale = 1e9)
{
    // For example, 0.1 + 0.2 comes out as 0.3 instead of 0.30000000000000004. Callers pass a
    // smaller scale for areas, lengths and percentages that need fewer decimals.
    const double result = std::round(value * scale) / scale;
    // Negative zero also equals zero, so it is replaced by plain zero here.
    return result == 0 ? 0 : result;
}

QJsonObject bandJson(const Band &band)
{
    return {{u"Id"_s, band.id}, {u"Name"_s, band.name}, {u"Value"_s, band.millimetres}};
}

QString colourOf(int line)
{
    static const char *const palette[] = {"#F6D8AE", "#BFE3C0", "#C9D7F8", "#F4C7C3", "#E2CFF4", "#FCE8A6",
                                          "#B9E6E6", "#F9D0E6", "#D7E8B0", "#D9D2C5", "#FFD9B3", "#C8E1F0"};
    return QString::fromLatin1(palette[line % std::size(palette)]);
}

// A layout of one material, ready to be written out.
struct Cutting
{
    // The product id, not a position in the list of materials.
    int material = 0;
    // Points into the request's sheets.
    const SheetLine *sheet = nullptr;
    Layout layout;
    // The list that the placements' item numbers refer to, owned by Cuttings.
    std::vector<Item> const *items = nullptr;
};

// Sums over all layouts, kept in the request's own units or their square. They are converted to
// square metres only when the summary is written.
struct Totals
{
    double stock = 0; // area or length of the stock used
    double parts = 0;
    double remnants = 0;
    int sheets = 0;
    int pieces = 0;
    int remnantCount = 0;
    int scrapCount = 0;
};

// Describes layouts in the terms of one request. It keeps a reference, so the request must outlive
// it.
class Writer
{
public:
    explicit Writer(const Request &request)
        : request_(request)
    {
    }

    // Square metres from the request's units: 2000 by 500 millimetres and 200 by 50 centimetres
    // both give 1. A height of 1 converts an area that is already multiplied out.
    double area(double width, double height) const { return width * height / (request_.millimetres ? 1e6 : 1e4); }
    double metres(double length) const { return length / (request_.millimetres ? 1000 : 100); }

    bool isRemnant(const Rect &r) const
    {
        // The first test refuses an empty rest even when the minimum is zero.
        if (request_.bars)
            return r.width > Tolerance && r.width >= request_.barRemnant - Tolerance;
        // The minimum length holds for the longer side and the minimum width for the shorter, however it lies.
        const double longer = std::max(r.width, r.height), shorter = std::min(r.width, r.height);
        // With minimums of 500 and 200, a rest of 250 by 600 is kept: 600 passes for the longer
        // side and 250 for the shorter.
        return shorter > Tolerance && longer >= request_.remnantWidth - Tolerance
            && shorter >= request_.remnantHeight - Tolerance;
    }

    // Builds the JSON of one cut sheet or bar and adds its figures to the totals, so it has to run
    // exactly once for each layout, repeated ones included.
    QJsonObject page(const Cutting &cutting, Totals &totals) const
    {
        const SheetLine &sheet = *cutting.sheet;
        const Layout &layout = cutting.layout;
        const double usableWidth = sheet.width - sheet.left - sheet.right;
        const double usableHeight = sheet.height - sheet.top - sheet.bottom;
        // The packers gather the pieces at the origin, so the leftovers lie to the right and
        // bottom. Mirroring an axis moves them to the requested corner; bars have only the
        // horizontal one.
        const bool mirrorX = request_.leftovers == Corner::TopLeft || request_.leftovers == Corner::BottomLeft;
        const bool mirrorY
            = !request_.bars && (request_.leftovers == Corner::TopLeft || request_.leftovers == Corner::TopRight);
        // From usable to whole-sheet coordinates. On a sheet of 1000 with trims of 10 at both
        // sides, 0 becomes 10, or 990 when mirrored.
        const auto x = [&](double v) { return neat(sheet.left + (mirrorX ? usableWidth - v : v)); };
        const auto y
            = [&](double v) { return request_.bars ? 0.0 : neat(sheet.top + (mirrorY ? usableHeight - v : v)); };
        // Mirroring swaps a rectangle's edges, so its corner is the smaller of the two converted
        // ones.
        const auto box = [&](const Rect &r) {
            const double left = std::min(x(r.x), x(r.x + r.width));
            const double top = std::min(y(r.y), y(r.y + r.height));
            return QJsonObject{{u"X"_s, left},
                               {u"Y"_s, top},
                               {u"Width"_s, neat(r.width)},
                               {u"Height"_s, request_.bars ? 0.0 : neat(r.height)}};
        };

        QJsonArray pieces;
        double partArea = 0;
        for (const Placement &placement : layout.pieces) {
            const Item &item = (*cutting.items)[placement.item];
            const PieceLine &line = request_.pieces[item.line];
            const Rect &r = placement.rect;
            const double left = std::min(x(r.x), x(r.x + r.width));
            const double top = std::min(y(r.y), y(r.y + r.height));
            // The corners come from the placed rectangle, which is packed at the cut size, while
            // Width and Height repeat the requested size, exchanged when the piece is turned. The
            // two may differ.
            QJsonObject piece{{u"IdProduct"_s, line.idProduct},
                              {u"Code"_s, line.code},
                              {u"TopX"_s, left},
                              {u"TopY"_s, top},
                              {u"BottomX"_s, neat(left + r.width)},
                              {u"BottomY"_s, request_.bars ? 0.0 : neat(top + r.height)},
                              {u"Width"_s, placement.rotated ? line.height : line.width},
                              {u"Height"_s, placement.rotated ? line.width : line.height},
                              {u"IsRotated"_s, placement.rotated},
                              {u"Color"_s, colourOf(item.line)}};
            if (!request_.bars) {
                // Turned a quarter clockwise, the left band comes to the top.
                const Band &topBand = placement.rotated ? line.left : line.top;
                const Band &rightBand = placement.rotated ? line.top : line.right;
                const Band &bottomBand = placement.rotated ? line.right : line.bottom;
                const Band &leftBand = placement.rotated ? line.bottom : line.left;
                piece.insert(u"BoundTop"_s, bandJson(topBand));
                piece.insert(u"BoundRight"_s, bandJson(rightBand));
                piece.insert(u"BoundBottom"_s, bandJson(bottomBand));
                piece.insert(u"BoundLeft"_s, bandJson(leftBand));
            }
            pieces.append(piece);
            // For bars this sum is a length, as are the remnants below.
            partArea += request_.bars ? r.width : r.width * r.height;
        }

        QJsonArray remnants, scraps, lines;
        double remnantArea = 0;
        int scrapCount = 0;
        // Collects the trim cuts and the layout's cuts in one list, in the order they are added.
        // The trims must therefore come first, since they free the usable area.
        const auto addCut = [&](double x1, double y1, double x2, double y2) {
            lines.append(
                QJsonObject{{u"X1"_s, neat(x1)}, {u"Y1"_s, neat(y1)}, {u"X2"_s, neat(x2)}, {u"Y2"_s, neat(y2)}});
        };
        const auto addScrap = [&](const QJsonObject &rect) {
            scraps.append(rect);
            ++scrapCount;
        };
        const double blade = request_.blade;
        if (request_.bars) {
            if (sheet.left > Tolerance) {
                // The blade runs inside the trim and ends at the usable edge: a trim of 10 with a
                // blade of 4 is cut at 8, so the saw takes 6 to 10. A trim narrower than the blade
                // is cut through its middle.
                const double at = sheet.left - std::min(blade, sheet.left) / 2;
                addCut(at, 0, at, 0);
                addScrap({{u"X"_s, 0}, {u"Y"_s, 0}, {u"Width"_s, sheet.left}, {u"Height"_s, 0}});
            }
            if (sheet.right > Tolerance) {
                // The same at the far end, with the blade just behind the usable part: on a bar of
                // 1000 with a trim of 10 and a blade of 4, the cut is at 992.
                const double at = sheet.width - sheet.right + std::min(blade, sheet.right) / 2;
                addCut(at, 0, at, 0);
                addScrap({{u"X"_s, neat(sheet.width - sheet.right)},
                          {u"Y"_s, 0},
                          {u"Width"_s, sheet.right},
                          {u"Height"_s, 0}});
            }
        } else {
            const double w = sheet.width, h = sheet.height;
            // Top and bottom strips are only this wide because the side trims take the corners; no
            // area is listed as scrap twice.
            const double innerWidth = neat(w - sheet.left - sheet.right);
            // The side trims are cut over the full height before the top and bottom ones.
            if (sheet.left > Tolerance) {
                const double at = sheet.left - std::min(blade, sheet.left) / 2;
                addCut(at, 0, at, h);
                addScrap({{u"X"_s, 0}, {u"Y"_s, 0}, {u"Width"_s, sheet.left}, {u"Height"_s, h}});
            }
            if (sheet.right > Tolerance) {
                const double at = w - sheet.right + std::min(blade, sheet.right) / 2;
                addCut(at, 0, at, h);
                addScrap({{u"X"_s, neat(w - sheet.right)}, {u"Y"_s, 0}, {u"Width"_s, sheet.right}, {u"Height"_s, h}});
            }
            if (sheet.top > Tolerance) {
                const double at = sheet.top - std::min(blade, sheet.top) / 2;
                // Runs only between the side trims, which are already off.
                addCut(sheet.left, at, w - sheet.right, at);
                addScrap({{u"X"_s, sheet.left}, {u"Y"_s, 0}, {u"Width"_s, innerWidth}, {u"Height"_s, sheet.top}});
            }
            if (sheet.bottom > Tolerance) {
                const double at = h - sheet.bottom + std::min(blade, sheet.bottom) / 2;
                addCut(sheet.left, at, w - sheet.right, at);
                addScrap({{u"X"_s, sheet.left},
                          {u"Y"_s, neat(h - sheet.bottom)},
                          {u"Width"_s, innerWidth},
                          {u"Height"_s, sheet.bottom}});
            }
        }
        // The packer's cuts use the same mapping as the pieces, so they follow them when the
        // layout is mirrored.
        for (const Cut &cut : layout.cuts)
            addCut(x(cut.x1), y(cut.y1), x(cut.x2), y(cut.y2));
        double cutLength = 0;
        for (const QJsonValue &value : lines) {
            const QJsonObject line = value.toObject();
            // One of the two differences is zero for a cut along an axis, so the sum is its
            // length. The trims count too, since they are in the list.
            cutLength += std::abs(line[u"X2"].toDouble() - line[u"X1"].toDouble())
                + std::abs(line[u"Y2"].toDouble() - line[u"Y1"].toDouble());
        }
        int remnantCount = 0;
        for (const Rect &leftover : layout.leftovers) {
            // A rest too small to keep joins the trims as scrap.
            if (isRemnant(leftover)) {
                remnants.append(box(leftover));
                remnantArea += request_.bars ? leftover.width : leftover.width * leftover.height;
                ++remnantCount;
            } else {
                addScrap(box(leftover));
            }
        }

        QJsonObject report;
        QJsonObject result{{u"IdProduct"_s, sheet.idProduct},
                           {u"Code"_s, sheet.code},
                           {u"Width"_s, sheet.width},
                           {u"Height"_s, sheet.height},
                           {u"Count"_s, 1}};
        const auto material = request_.materials.find(sheet.idProduct);
        // A sheet whose material is not listed in the request is shown under its own code.
        const QString name = material != request_.materials.end() ? material->second.name : sheet.code;
        result.insert(u"Name"_s, name);
        result.insert(u"MaterialName"_s, name);
        // Shares are of the whole sheet or bar, trims included, not of the usable part.
        const double percentParts = 100 * partArea / (request_.bars ? sheet.width : sheet.width * sheet.height);
        const double percentRemnants = 100 * remnantArea / (request_.bars ? sheet.width : sheet.width * sheet.height);
        if (request_.bars) {
            result.insert(u"IsOneDimensional"_s, true);
            result.insert(u"Length"_s, sheet.width);
            // Scrap is what remains after parts and remnants, so it also holds the trims and what
            // the blade consumes. A bar of 6000 with 5000 in parts and 800 in remnants reports
            // 200, even if the scrap rectangles add up to less.
            report = {{u"IsOneDimensional"_s, true},
                      {u"LengthSheet"_s, sheet.width},
                      {u"LengthParts"_s, neat(partArea, 1e6)},
                      {u"LengthWeasts"_s, neat(remnantArea, 1e6)},
                      {u"LengthScraps"_s, neat(sheet.width - partArea - remnantArea, 1e6)},
                      {u"CountWeasts"_s, remnantCount},
                      {u"CountScraps"_s, scrapCount},
                      {u"PercentParts"_s, neat(percentParts, 1e4)},
                      {u"PercentLengthParts"_s, neat(percentParts, 1e4)},
                      {u"PercentWeasts"_s, neat(percentRemnants, 1e4)},
                      {u"PercentScraps"_s, neat(100 - percentParts - percentRemnants, 1e4)}};
            totals.stock += sheet.width;
        } else {
            const double sheetArea = area(sheet.width, sheet.height);
            result.insert(u"IsOneDimensional"_s, false);
            // As for bars, the scrap area is the difference and not the sum of the scrap
            // rectangles, so the three areas add up to the sheet.
            report = {{u"AreaSheet"_s, neat(sheetArea, 1e6)},
                      {u"AreaParts"_s, neat(area(partArea, 1), 1e6)},
                      {u"PercentParts"_s, neat(percentParts, 1e4)},
                      {u"AreaWeasts"_s, neat(area(remnantArea, 1), 1e6)},
                      {u"PercentWeasts"_s, neat(percentRemnants, 1e4)},
                      {u"AreaScraps"_s, neat(sheetArea - area(partArea, 1) - area(remnantArea, 1), 1e6)},
                      {u"PercentScraps"_s, neat(100 - percentParts - percentRemnants, 1e4)},
                      {u"CountWeasts"_s, remnantCount},
                      {u"CountScraps"_s, scrapCount},
                      {u"LenCuts"_s, neat(cutLength, 1e6)}};
            // Stays in the request's square units, like the parts and remnants added below, so
            // that plan() can divide one by the other.
            totals.stock += sheet.width * sheet.height;
        }
        report.insert(u"CountParts"_s, static_cast<int>(layout.pieces.size()));
        // Includes the trim cuts.
        report.insert(u"CountCuts"_s, lines.size());
        result.insert(u"report"_s, report);
        result.insert(u"Pieces"_s, pieces);
        result.insert(u"WeastRects"_s, remnants);
        result.insert(u"ScrapRects"_s, scraps);
        result.insert(u"Lines"_s, lines);
        totals.parts += partArea;
        totals.remnants += remnantArea;
        totals.pieces += static_cast<int>(layout.pieces.size());
        totals.remnantCount += remnantCount;
        totals.scrapCount += scrapCount;
        totals.sheets += 1;
        return result;
    }

private:
    const Request &request_;
};

// The kinds' positions in the order they are to be used. An unrecognised priority gives an empty
// order, which leaves the choice to the packer.
std::vector<int> stockOrder(const Request &request, const std::vector<const SheetLine *> &kinds)
{
    std::vector<int> order(kinds.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Compares whole sizes before the trims: the length for bars, the area for sheets.
    const auto size = [&](int k) { return kinds[k]->width * (request.bars ? 1 : kinds[k]->height); };
    // Stable sorts here and below leave kinds of equal rank in the order of the request.
    if (request.sheetPriority == u"Manual")
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return kinds[a]->priority < kinds[b]->priority; });
    else if (request.sheetPriority == u"SmallToLarge")
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size(a) < size(b); });
    else if (request.sheetPriority == u"LargeToSmall")
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size(a) > size(b); });
    else
        order.clear();
    return order;
}

// Every material's pieces cut from its own stock, in the order that the pieces first name the materials.
struct Cuttings
{
    // Product ids without duplicates. The lists of items run parallel to this one.
    std::vector<int> materials;
    // The layouts point to these lists, so the outer vector must not be resized once the first
    // layout is stored.
    std::vector<std::vector<Item>> items; // per material
    std::vector<Cutting> layouts;
    std::map<int, int> unplacedByLine; // request piece → pieces left out
    // Pieces requested in all, placed or not.
    qsizetype total = 0;
};

// Groups pieces and sheets by product, packs one product after the other and collects the results
// in out, which is expected to be empty. A cancel leaves as an exception from the packer.
void cutAll(const Request &request, const Progress &progress, Cuttings &out)
{
    std::map<int, size_t> materialAt;
    std::vector<std::vector<int>> piecesOf;
    for (size_t line = 0; line < request.pieces.size(); ++line) {
        const PieceLine &piece = request.pieces[line];
        // The next free position is offered; if the product is known already, emplace changes
        // nothing and returns its existing one.
        const auto [at, added] = materialAt.emplace(piece.idProduct, out.materials.size());
        if (added) {
            out.materials.push_back(piece.idProduct);
            piecesOf.emplace_back();
        }
        piecesOf[at->second].push_back(static_cast<int>(line));
        out.total += piece.count;
    }
    std::vector<std::vector<const SheetLine *>> sheetsOf(out.materials.size());
    for (const SheetLine &sheet : request.sheets) {
        const double width = sheet.width - sheet.left - sheet.right;
        const double height = sheet.height - sheet.top - sheet.bottom;
        const auto at = materialAt.find(sheet.idProduct);
        // Passes over sheets that no piece asks for, that are out of stock, or whose trims leave
        // nothing usable.
        if (at != materialAt.end() && sheet.count > 0 && width > Tolerance && (request.bars || height > Tolerance))
            sheetsOf[at->second].push_back(&sheet);
    }
    // Sized once before packing, because the pointers stored with the layouts depend on it.
    out.items.resize(out.materials.size());
    // At least 1, so a request without pieces does not divide by zero.
    const double total = static_cast<double>(std::max<qsizetype>(out.total, 1));
    qsizetype done = 0;
    for (size_t m = 0; m < out.materials.size(); ++m) {
        std::vector<Item> &items = out.items[m];
        // A piece with a count of 5 becomes five items that all refer to the same request line.
        for (const int line : piecesOf[m]) {
            const PieceLine &piece = request.pieces[line];
            items.insert(items.end(), static_cast<size_t>(piece.count),
                         {line, piece.cutWidth, piece.cutHeight, piece.rotatable});
        }
        const std::vector<const SheetLine *> &lines = sheetsOf[m];
        Supply supply;
        // Kinds are added in the order of the sheet list, so a layout's stock number also finds
        // its sheet there.
        for (const SheetLine *sheet : lines) {
            supply.kinds.push_back({static_cast<int>(supply.kinds.size()), sheet->width - sheet->left - sheet->right,
                                    request.bars ? 0 : sheet->height - sheet->top - sheet->bottom, sheet->count});
        }
        supply.order = stockOrder(request, lines);
        // Sets both the material's stretch of the progress and its part of the search. With 30 of
        // 120 pieces the share is 0.25, which gives an effort of 30 million and 0.45 seconds;
        // lower limits keep small materials from getting almost no search.
        const double share = static_cast<double>(items.size()) / total;
        const double before = static_cast<double>(done) / total;
        // Maps the packer's own progress to the whole job: with 0.5 done before, a share of 0.25
        // and a part of 0.4, the result is 0.6, reported as 0.54 after scaling. Without a callback
        // the work is never cancelled.
        const Tick tick
            = [&](double part) { return !progress || progress(Packed * std::clamp(before + part * share, 0.0, 1.0)); };
        // The search is shared by the materials, by their number of pieces.
        const Budget budget{std::max(1'000'000LL, static_cast<long long>(static_cast<double>(Search.effort) * share)),
                            std::max(0.05, Search.seconds * share)};
        const Packing packing = request.bars
            ? packBars(items, supply, request.blade, request.shortestBarRest, tick, budget)
            : packSheets(items, supply, request.blade, tick, budget);
        done += static_cast<qsizetype>(items.size());
        // The layout is copied, but its items are only pointed to.
        for (const Layout &layout : packing.layouts)
            out.layouts.push_back({out.materials[m], lines[layout.stock], layout, &items});
        // Counts the left-out copies by request line, since the items themselves are not reported.
        for (const int item : packing.unplaced)
            ++out.unplacedByLine[items[item].line];
    }
}

// Equal layouts become one page cut Count times.
QJsonArray pagesOf(const Writer &writer, const Cuttings &cuttings, Totals &totals, const Progress &progress)
{
    const Tick tick = [&](double done) { return !progress || progress(done); };
    // Writing a piece, a leftover or a cut costs far more than trying a region, so beats come after fewer.
    Pulse pulse(tick, 256);
    // Reports the end of the packing at once and gives a chance to cancel before any page is
    // written.
    pulse.report(Packed);
    QJsonArray pages;
    // Finds a page by its compact JSON text, so two layouts merge only when everything written
    // about them is the same.
    std::map<QByteArray, qsizetype> pageOf;
    // Runs parallel to the pages.
    std::vector<int> counts;
    for (size_t i = 0; i < cuttings.layouts.size(); ++i) {
        const Cutting &cutting = cuttings.layouts[i];
        // Spreads the last tenth over the layouts: at the sixth of ten it stands at 0.95. It is
        // only noted here and told at the next beat.
        pulse.reach(Packed + (1 - Packed) * static_cast<double>(i) / static_cast<double>(cuttings.layouts.size()));
        pulse.step(static_cast<long long>(1 + cutting.layout.pieces.size() + cutting.layout.leftovers.size()
                                          + cutting.layout.cuts.size()));
        // Built even when the page turns out to be a repetition, because the totals need each
        // sheet.
        const QJsonObject page = writer.page(cutting, totals);
        const auto [known, added] = pageOf.emplace(QJsonDocument(page).toJson(QJsonDocument::Compact), pages.size());
        if (!added) {
            ++counts[known->second];
            continue;
        }
        pages.append(page);
        counts.push_back(1);
    }
    // Count stays 1 while pages are compared, since a real count would make equal pages differ.
    // The object read from the array is a copy and has to be stored back.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QJsonObject page = pages[i].toObject();
        page.insert(u"Count"_s, counts[i]);
        pages[i] = page;
    }
    return pages;
}

// One invoice row per material, which bills each placed piece at no less than the smallest invoiced area, and the
// metres of edge band by thickness. A row's net area is its share of the pieces' area, so the rows add up to it.
void invoice(const Request &request, const Writer &writer, const Cuttings &cuttings, QJsonObject &summary)
{
    // Sums for one material. For sheets, net and billed are in square metres; for bars, net is in
    // the request's units and billed stays unused. The stock is unconverted in both cases.
    struct Billing
    {
        double net = 0;
        double billed = 0;
        double stock = 0;
    };
    std::map<int, Billing> billing;
    // Metres by thickness class: bands of 4 millimetres or more count under 4, thinner ones under
    // 2.
    std::map<int, double> bandMetres;
    for (const Cutting &cutting : cuttings.layouts) {
        // The entry appears with the first layout of a material, so one with nothing placed has
        // none.
        Billing &bill = billing[cutting.material];
        bill.stock += request.bars ? cutting.sheet->width : cutting.sheet->width * cutting.sheet->height;
        for (const Placement &placement : cutting.layout.pieces) {
            const PieceLine &line = request.pieces[(*cutting.items)[placement.item].line];
            if (request.bars) {
                bill.net += line.width;
                continue;
            }
            // The board that the piece takes, as the pieces' area counts it: with the bands taken off the cut, the
            // band is billed by its metres, not again in the board's area.
            const double pieceArea = writer.area(line.cutWidth, line.cutHeight);
            bill.net += pieceArea;
            // With a minimum of 0.1, a piece of 0.06 square metres adds 0.06 to the net area but
            // 0.1 to the billed one. The minimum applies to each piece, not to the row.
            bill.billed += std::max(pieceArea, request.invoiceMinimum);
            // Top and bottom bands run along the width and the side bands along the height,
            // measured at the requested size. A piece 600 millimetres wide with a thin band on top
            // adds 0.6 metres to class 2.
            for (const Band *band : {&line.top, &line.bottom})
                if (band->millimetres > 0)
                    bandMetres[band->millimetres >= 4 ? 4 : 2] += writer.metres(line.width);
            for (const Band *band : {&line.left, &line.right})
                if (band->millimetres > 0)
                    bandMetres[band->millimetres >= 4 ? 4 : 2] += writer.metres(line.height);
        }
    }
    QJsonArray rows;
    double prices = 0;
    for (const int material : cuttings.materials) {
        // Looks the material up without creating an entry, so one with no placed pieces gets no
        // row.
        const auto found = billing.find(material);
        if (found == billing.end())
            continue;
        const auto info = request.materials.find(material);
        const QString name = info != request.materials.end() ? info->second.name : QString();
        // A material not listed in the request still gets its row, with an empty name and a price
        // of 0.
        const double unitPrice = info != request.materials.end() ? info->second.price : 0;
        const Billing &bill = found->second;
        QJsonObject row{{u"Name"_s, name}, {u"IdProduct"_s, material}, {u"UnitPrice"_s, unitPrice}};
        double price = 0;
        if (request.bars) {
            // Each row is rounded to a whole amount before it is added, so the printed rows sum
            // exactly to the total: 2.4 metres at 15.5 make 37.2 and are billed as 37.
            price = std::round(writer.metres(bill.net) * unitPrice);
            row.insert(u"NetLength"_s, neat(bill.net, 1e6));
            row.insert(u"Length"_s, neat(bill.stock, 1e6));
        } else {
            // Sheets are charged by the billed area, so the minimum per piece has its effect here.
            price = std::round(bill.billed * unitPrice);
            row.insert(u"NetArea"_s, neat(bill.net, 1e6));
            row.insert(u"Area"_s, neat(bill.billed, 1e6));
        }
        row.insert(u"Price"_s, price);
        prices += price;
        rows.append(row);
    }
    summary.insert(u"Rows"_s, rows);
    summary.insert(u"Prices"_s, prices);
    if (!request.bars) {
        QJsonArray bands;
        // The map is ordered, so class 2 comes before class 4, and a class without any band is
        // left out.
        for (const auto &[thickness, length] : bandMetres)
            bands.append(QJsonObject{
                {u"Value"_s, thickness}, {u"BoundId"_s, thickness}, {u"TotalLengthMeters"_s, neat(length, 1e4)}});
        summary.insert(u"BoundLengths"_s, bands);
    }
}

// The pieces left out, by material and by request piece.
void unplaced(const Request &request, const Cuttings &cuttings, QJsonObject &summary)
{
    // Filled in ascending line order, so each material lists its pieces as the request does.
    std::map<int, std::vector<std::pair<int, int>>> byMaterial;
    for (const auto &[line, left] : cuttings.unplacedByLine)
        byMaterial[request.pieces[line].idProduct].emplace_back(line, left);
    QJsonArray products;
    int total = 0;
    for (const int material : cuttings.materials) {
        QJsonArray pieces;
        int count = 0;
        for (const auto &[line, left] : byMaterial[material]) {
            const PieceLine &piece = request.pieces[line];
            pieces.append(QJsonObject{{u"Code"_s, piece.code},
                                      {u"Width"_s, piece.width},
                                      {u"Height"_s, piece.height},
                                      {u"UnplacedCount"_s, left}});
            count += left;
        }
        // Materials whose pieces were all placed are not listed.
        if (count == 0)
            continue;
        const auto info = request.materials.find(material);
        products.append(QJsonObject{{u"IdProduct"_s, material},
                                    {u"Name"_s, info != request.materials.end() ? info->second.name : QString()},
                                    {u"Count"_s, count},
                                    {u"Pieces"_s, pieces}});
        total += count;
    }
    summary.insert(u"UnplacedProducts"_s, products);
    summary.insert(u"CountUnplacedParts"_s, total);
    summary.insert(u"CountRequestedParts"_s, static_cast<qint64>(cuttings.total));
}

} // namespace

// Number of pieces requested, for judging the size of a job before planning it. It reads the whole
// request, with the same checks as plan().
qsizetype workload(const QJsonObject &request)
{
    try {
        qsizetype total = 0;
        for (const PieceLine &piece : readRequest(request).pieces)
            total += piece.count;
        return total;
    } catch (const InvalidRequest &) {
        return 0; // so that plan() is called at once and refuses it
    }
}

// Runs the whole job from request to finished document. An invalid request or a cancel leaves as
// an exception, so no partial plan is returned.
QJsonObject plan(const QJsonObject &document, const Progress &progress)
{
    QElapsedTimer timer;
    timer.start();
    // Must outlive the writer and the cuttings, which both refer into it.
    const Request request = readRequest(document);
    const Writer writer(request);
    Cuttings cuttings;
    cutAll(request, progress, cuttings);
    Totals totals;
    // Fills the totals as well, so it has to come before the shares and the summary.
    const QJsonArray pages = pagesOf(writer, cuttings, totals, progress);

    // Shares are of the whole stock used, trims included.
    const double stock = std::max(totals.stock, Tolerance);
    // Without any sheet the three shares are 0; otherwise the scrap, taken as the remainder, would
    // show 100 percent for an empty plan.
    const double percentParts = totals.sheets ? 100 * totals.parts / stock : 0;
    const double percentRemnants = totals.sheets ? 100 * totals.remnants / stock : 0;
    const double percentScraps = totals.sheets ? 100 - percentParts - percentRemnants : 0;
    QJsonObject summary{{u"IsOneDimensional"_s, request.bars},   {u"CountSheets"_s, totals.sheets},
                        {u"CountParts"_s, totals.pieces},        {u"PercentParts"_s, neat(percentParts, 1e4)},
                        {u"CountWeasts"_s, totals.remnantCount}, {u"PercentWeasts"_s, neat(percentRemnants, 1e4)},
                        {u"CountScraps"_s, totals.scrapCount},   {u"PercentScraps"_s, neat(percentScraps, 1e4)}};
    if (request.bars) {
        summary.insert(u"LengthSheets"_s, neat(totals.stock, 1e6));
        summary.insert(u"LengthParts"_s, neat(totals.parts, 1e6));
        summary.insert(u"LengthWeasts"_s, neat(totals.remnants, 1e6));
        // Includes trims and blade losses, as on the single pages, so parts, remnants and scrap
        // add up to the stock.
        summary.insert(u"LengthScraps"_s, neat(totals.stock - totals.parts - totals.remnants, 1e6));
    } else {
        summary.insert(u"AreaSheets"_s, neat(writer.area(totals.stock, 1), 1e6));
        summary.insert(u"AreaParts"_s, neat(writer.area(totals.parts, 1), 1e6));
        summary.insert(u"AreaWeasts"_s, neat(writer.area(totals.remnants, 1), 1e6));
        summary.insert(u"AreaScraps"_s, neat(writer.area(totals.stock - totals.parts - totals.remnants, 1), 1e6));
    }
    invoice(request, writer, cuttings, summary);
    unplaced(request, cuttings, summary);
    // Taken last so that it covers packing and writing. It is the one value here that may differ
    // between runs giving the same plan.
    summary.insert(u"ElapsedMS"_s, static_cast<qint64>(timer.elapsed()));
    return {{u"IsOneDimensional"_s, request.bars}, {u"Pages"_s, pages}, {u"Summery"_s, summary}};
}

} // namespace planner
