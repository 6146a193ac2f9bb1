/*
 * Runs planner::plan on sheet jobs and checks where pieces land, which stock is used, and what the
 * summary bills. Most tests describe a Job, turn it into a request, and patch in JSON what a Job
 * cannot express, such as bands, materials and minimum sizes. faultsOf then judges the layout
 * independently, while the direct checks compare figures worked out by hand. Pieces and stock are
 * mostly chosen so that just one layout or one sheet can give the expected numbers.
 */
#include "PlanChecks.h"
#include "planner/Planner.h"

#include <QJsonArray>
#include <array>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

QJsonArray pages(const QJsonObject &plan)
{
    return plan[u"Pages"].toArray();
}

// The plan must have a page with a piece on it, since index 0 is taken without a check. Callers
// that may get an empty plan look at the pages first.
QJsonObject firstPiece(const QJsonObject &plan)
{
    return pages(plan)[0].toObject()[u"Pieces"].toArray()[0].toObject();
}

// A job with one piece on one sheet, the request open for changes.
QJsonObject single(double pieceWidth, double pieceHeight, double sheetWidth, double sheetHeight)
{
    Job job;
    job.stock = {{sheetWidth, sheetHeight, 1}};
    job.pieces = {{pieceWidth, pieceHeight, 1}};
    return job.request();
}

// Changes the caller's request in place and returns the same object, so a call can stand directly
// inside planner::plan(...). The setting record is copied out, changed and stored back, since Qt
// hands it out by value.
QJsonObject &setting(QJsonObject &request, const QString &key, const QJsonValue &value)
{
    QJsonObject s = request[u"Setting"].toObject();
    s[key] = value;
    request[u"Setting"] = s;
    return request;
}

} // namespace

TEST(SheetPlan, RandomJobsCanBeCutAsDrawn)
{
    // The fixed seed makes a round repeatable, so the round number in a failure message is enough
    // to find its job again.
    std::mt19937 random(7);
    const auto between = [&](double low, double high) {
        return low + (high - low) * std::uniform_real_distribution<double>(0, 1)(random);
    };
    for (int round = 0; round < 40; ++round) {
        Job job;
        const double width = std::round(between(60, 300)), height = std::round(between(40, 200));
        // A blade of 0 in every fourth round, otherwise 0.1 to 0.8 in steps of a tenth.
        job.blade = round % 4 == 0 ? 0 : std::round(between(1, 8)) / 10;
        job.margin = round % 3 == 0 ? 0.5 : 0;
        job.corner = std::array{u"TopRight"_s, u"TopLeft"_s, u"BottomLeft"_s, u"BottomRight"_s}[round % 4];
        // The remainders mix the conditions: two sheets instead of 100 in every fifth round, so
        // that stock can run out, and a trim of 1 in odd rounds. Round 35 has two trimmed sheets
        // and, being a multiple of 7, offcuts as a second kind of stock.
        job.stock = {{width, height, round % 5 == 0 ? 2 : 100, round % 2 ? 1.0 : 0.0}};
        if (round % 7 == 0)
            job.stock.push_back({std::round(width * 0.6), std::round(height * 0.7), 3, 0, 2, u"offcut"_s});
        const int lines = 1 + static_cast<int>(between(0, 25));
        for (int i = 0; i < lines; ++i) {
            // Sizes stay within 60% of the sheet and are rounded to a tenth. The members of a
            // braced list are evaluated from left to right, so the random draws are made in a
            // fixed order.
            job.pieces.push_back({std::round(between(2, width * 0.6) * 10) / 10,
                                  std::round(between(2, height * 0.6) * 10) / 10, 1 + static_cast<int>(between(0, 4)),
                                  between(0, 1) < 0.5});
        }
        const QJsonObject plan = planner::plan(job.request());
        EXPECT_EQ(faultsOf(job, plan), QStringList()) << "round " << round;
    }
}

TEST(SheetPlan, TheSameRequestGivesTheSamePlan)
{
#ifdef TAVRIN_SANITIZED
    GTEST_SKIP()
        << "A sanitized build reaches the search's time limit first, so its plans depend on the machine's speed.";
#endif
    Job job;
    job.stock = {{244, 122, 50, 1}};
    job.blade = 0.3;
    std::mt19937 random(11);
    for (int i = 0; i < 30; ++i)
        job.pieces.push_back({10.0 + random() % 90, 10.0 + random() % 60, 1 + static_cast<int>(random() % 3), true});
    const QJsonObject first = planner::plan(job.request());
    // The whole plans are compared, not just their totals, so a change in the order of pages or
    // pieces fails too.
    EXPECT_EQ(withoutTiming(planner::plan(job.request())), withoutTiming(first));
    EXPECT_EQ(faultsOf(job, first), QStringList());
}

TEST(SheetPlan, RotationFollowsThePieceOrTheMaterial)
{
    // The piece fits its sheet only when turned.
    struct Case
    {
        bool byPiece, pieceFlag, materialFlag, turned;
    };
    // With IsRotateManual on, the piece's own flag decides; with it off, the material's does. The
    // two flags differ in each case, so the result shows which of them was read.
    const Case cases[] = {
        {true, true, false, true},
        {true, false, true, false},
        {false, true, false, false},
        {false, false, true, true},
    };
    for (const Case &c : cases) {
        // 80 × 20 is too wide for a sheet of 30 × 100, but turned it takes 20 × 80 and fits.
        QJsonObject request = single(80, 20, 30, 100);
        QJsonArray pieces = request[u"Pieces"].toArray();
        QJsonObject piece = pieces[0].toObject();
        piece[u"IsRotate"] = c.pieceFlag;
        pieces[0] = piece;
        request[u"Pieces"] = pieces;
        QJsonArray infos = request[u"Infos"].toArray();
        QJsonObject info = infos[0].toObject();
        info[u"IsRotate"] = c.materialFlag;
        infos[0] = info;
        request[u"Infos"] = infos;
        setting(request, u"IsRotateManual"_s, c.byPiece);
        const QJsonObject plan = planner::plan(request);
        EXPECT_EQ(pages(plan).size(), c.turned ? 1 : 0) << c.byPiece << c.pieceFlag << c.materialFlag;
        const QJsonArray unplaced = plan[u"Summery"].toObject()[u"UnplacedProducts"].toArray();
        EXPECT_EQ(unplaced.size(), c.turned ? 0 : 1);
        // Only a turned piece gives a page, so firstPiece may be used only here. Its extent along
        // X is then the 20 that was its height.
        if (c.turned) {
            EXPECT_EQ(firstPiece(plan)[u"BottomX"].toDouble() - firstPiece(plan)[u"TopX"].toDouble(), 20);
        }
    }
}

TEST(SheetPlan, LeftoversGatherAtTheNamedCorner)
{
    struct Case
    {
        QString corner;
        double x, y; // where the piece goes on a 100 × 50 sheet with 1 of trim
    };
    // The trim leaves 1 to 99 across and 1 to 49 down, so a 10 × 10 piece starts at 1 or 99 - 10 =
    // 89, and at 1 or 49 - 10 = 39. The piece goes to the corner opposite the leftovers: with
    // TopRight it lies at the bottom left. Y grows downwards, so the bottom is 39.
    const Case cases[] = {
        {u"TopRight"_s, 1, 39},
        {u"TopLeft"_s, 89, 39},
        {u"BottomRight"_s, 1, 1},
        {u"BottomLeft"_s, 89, 1},
    };
    for (const Case &c : cases) {
        Job job;
        job.stock = {{100, 50, 1, 1}};
        job.pieces = {{10, 10, 1}};
        QJsonObject request = job.request();
        const QJsonObject plan = planner::plan(setting(request, u"cuttingOrigin"_s, c.corner));
        EXPECT_EQ(firstPiece(plan)[u"TopX"].toDouble(), c.x) << qPrintable(c.corner);
        EXPECT_EQ(firstPiece(plan)[u"TopY"].toDouble(), c.y) << qPrintable(c.corner);
        EXPECT_EQ(faultsOf(job, plan), QStringList());
    }
}

TEST(SheetPlan, CatalogueStockTakesTheFixedTrimsAndTheMarginWins)
{
    QJsonObject request = single(10, 10, 100, 50);
    QJsonArray sheets = request[u"Sheets"].toArray();
    QJsonObject sheet = sheets[0].toObject();
    sheet[u"Priority"] = 0;
    sheet[u"Code"] = u"MDF"_s;
    // With the sheet's own trims at 0, the 3 found at the left below must come from ManulGutter.
    sheet[u"TrimLeft"] = sheet[u"TrimRight"] = sheet[u"TrimTop"] = sheet[u"TrimBottom"] = 0;
    sheets[0] = sheet;
    request[u"Sheets"] = sheets;
    setting(request, u"ManulGutter"_s, QJsonObject{{u"Left"_s, 3}, {u"Right"_s, 0}, {u"Top"_s, 0}, {u"Bot"_s, 2}});
    setting(request, u"MinEdge"_s, 1);
    setting(request, u"cuttingOrigin"_s, u"BottomRight"_s);
    const QJsonObject plan = planner::plan(request);
    // Leftovers at the bottom right put the piece at the top left. Across, the trim of 3 is larger
    // than the margin of 1, and the two are not added, or this would be 4. Down, the margin of 1
    // replaces a trim of 0.
    EXPECT_EQ(firstPiece(plan)[u"TopX"].toDouble(), 3);
    EXPECT_EQ(firstPiece(plan)[u"TopY"].toDouble(), 1);
    const QJsonObject page = pages(plan)[0].toObject();
    EXPECT_EQ(page[u"Code"].toString(), u"MDF"_s);
    // The page reports the full sheet, not the area left inside the trims.
    EXPECT_EQ(page[u"Width"].toDouble(), 100);
    EXPECT_EQ(page[u"Height"].toDouble(), 50);
}

TEST(SheetPlan, BandsComeOffTheCutAndTurnWithThePiece)
{
    struct Case
    {
        QString unit;
        double cutWidth, cutHeight;
    };
    // 2 mm on the left and 4 mm on the top of a 100 × 50 piece; the sheet only takes it turned.
    for (const Case &c : {Case{u"MM"_s, 98, 46}, Case{u"CM"_s, 99.8, 49.6}}) {
        QJsonObject request = single(100, 50, 60, 120);
        QJsonArray pieces = request[u"Pieces"].toArray();
        QJsonObject piece = pieces[0].toObject();
        piece[u"IsRotate"] = true;
        piece[u"BoundLeft"] = QJsonObject{{u"Id"_s, 2}, {u"Name"_s, u"2 mm"_s}, {u"Value"_s, 2}};
        piece[u"BoundTop"] = QJsonObject{{u"Id"_s, 4}, {u"Name"_s, u"4 mm"_s}, {u"Value"_s, 4}};
        pieces[0] = piece;
        request[u"Pieces"] = pieces;
        setting(request, u"IsDecAutoBoundPiece"_s, true);
        setting(request, u"Unit"_s, c.unit);
        const QJsonObject placed = firstPiece(planner::plan(request));
        // The piece lies turned, so its cut height runs along X and its cut width along Y. The
        // tolerance is for sizes such as 99.8, which have no exact binary form.
        EXPECT_NEAR(placed[u"BottomX"].toDouble() - placed[u"TopX"].toDouble(), c.cutHeight, 1e-9);
        EXPECT_NEAR(placed[u"BottomY"].toDouble() - placed[u"TopY"].toDouble(), c.cutWidth, 1e-9);
        // The bands turn clockwise with the piece: the left one comes to the top and the top one
        // to the right. The left side now holds the former bottom, which has no band.
        EXPECT_EQ(placed[u"BoundTop"].toObject()[u"Value"].toDouble(), 2);
        EXPECT_EQ(placed[u"BoundRight"].toObject()[u"Value"].toDouble(), 4);
        EXPECT_EQ(placed[u"BoundLeft"].toObject()[u"Value"].toDouble(), 0);
    }
}

TEST(SheetPlan, EqualLayoutsMergeIntoOnePage)
{
    Job job;
    job.stock = {{100, 50, 20}};
    // Two 60-wide pieces need 120, so each of the seven takes a sheet of its own and leaves 40 ×
    // 50. The 30 × 20 piece goes into one of those leftovers, which makes one layout used once and
    // another used six times.
    job.pieces = {{60, 50, 7}, {30, 20, 1}};
    const QJsonObject plan = planner::plan(job.request());
    EXPECT_EQ(faultsOf(job, plan), QStringList());
    int total = 0;
    // A page stands for Count equal sheets, so the sheets are the sum of the counts and not the
    // number of pages.
    for (const QJsonValue &page : pages(plan))
        total += page.toObject()[u"Count"].toInt();
    EXPECT_EQ(total, 7);
    EXPECT_EQ(pages(plan).size(), 2);
}

TEST(SheetPlan, StockCountAndPriorityDecide)
{
    Job job;
    job.priority = u"Manual"_s;
    job.stock = {{100, 100, 2, 0, 5, u"big"_s}, {50, 50, 3, 0, 1, u"small"_s}};
    // A small sheet holds one piece and a big one four, as the blade is 0 and 50 + 50 fits
    // exactly. That makes 3 × 1 + 2 × 4 = 11 of the 12. Under Manual the lower priority number
    // goes first, so 1 comes before 5.
    job.pieces = {{50, 50, 12}};
    const QJsonObject plan = planner::plan(job.request());
    EXPECT_EQ(faultsOf(job, plan), QStringList());
    // The three small sheets come first, then both big ones; one piece is left.
    EXPECT_EQ(pages(plan)[0].toObject()[u"Code"].toString(), u"small"_s);
    EXPECT_EQ(plan[u"Summery"].toObject()[u"CountUnplacedParts"].toInt(), 1);
    EXPECT_EQ(plan[u"Summery"].toObject()[u"CountSheets"].toInt(), 5);

    Job tooBig;
    tooBig.stock = {{40, 40, 5}};
    // 50 is longer than either side of a 40 × 40 sheet, so the pieces cannot be placed even when
    // turned. The plan has no pages, but it must still account for both pieces to be without
    // faults.
    tooBig.pieces = {{50, 10, 2}};
    const QJsonObject nothing = planner::plan(tooBig.request());
    EXPECT_TRUE(pages(nothing).isEmpty());
    EXPECT_EQ(faultsOf(tooBig, nothing), QStringList());
}

TEST(SheetPlan, LeastWasteChoosesTheStock)
{
    Job job;
    // Both kinds have priority 1 and the large one is listed first, so neither priority nor order
    // can explain the choice of the small one. The piece covers 3025, which wastes 575 of the
    // small sheet and 36,975 of the large.
    job.stock = {{200, 200, 5, 0, 1, u"large"_s}, {60, 60, 5, 0, 1, u"small"_s}};
    job.pieces = {{55, 55, 1}};
    const QJsonObject plan = planner::plan(job.request());
    EXPECT_EQ(faultsOf(job, plan), QStringList());
    EXPECT_EQ(pages(plan)[0].toObject()[u"Code"].toString(), u"small"_s);
}

TEST(SheetPlan, LeftoversAreRemnantsOrScrapByTheMinimums)
{
    struct Case
    {
        double length, width;
        int remnants;
    };
    // A 100 × 50 sheet with a 100 × 30 piece leaves a 100 × 20 leftover.
    for (const Case &c : {Case{0, 0, 1}, Case{100, 20, 1}, Case{20, 100, 0}, Case{101, 0, 0}, Case{0, 21, 0}}) {
        QJsonObject request = single(100, 30, 100, 50);
        setting(request, u"WeastWidth"_s, c.length);
        setting(request, u"WeastHeight"_s, c.width);
        const QJsonObject page = pages(planner::plan(request))[0].toObject();
        EXPECT_EQ(page[u"WeastRects"].toArray().size(), c.remnants) << c.length << " " << c.width;
        // The one leftover has to be in exactly one of the two lists.
        EXPECT_EQ(page[u"ScrapRects"].toArray().size(), 1 - c.remnants);
    }
}

TEST(SheetPlan, TheInvoiceBillsEachPieceAtTheMinimumArea)
{
    Job job;
    job.stock = {{200, 100, 1}};
    job.pieces = {{10, 10, 3}, {100, 50, 1}}; // 0.01 m² each, and 0.5 m²
    QJsonObject request = job.request();
    // The minimum is applied to each piece and not to the line: 3 × 0.1 + 0.5 = 0.8 m² is billed.
    // Raising the small pieces' sum of 0.03 to 0.1 would give 0.6.
    setting(request, u"LessThan"_s, 0.1);
    const QJsonObject summary = planner::plan(request)[u"Summery"].toObject();
    const QJsonObject row = summary[u"Rows"].toArray()[0].toObject();
    EXPECT_NEAR(row[u"NetArea"].toDouble(), 0.53, 1e-9);
    EXPECT_NEAR(row[u"Area"].toDouble(), 0.8, 1e-9);
    // 0.8 m² for 800 means a price of 1000 per m² for the job's material.
    EXPECT_EQ(row[u"Price"].toDouble(), 800);
    EXPECT_EQ(summary[u"Prices"].toDouble(), 800);
    EXPECT_NEAR(summary[u"AreaSheets"].toDouble(), 2, 1e-9);
    // The share uses the net area, 0.53 of the sheet's 2 m², and not the billed 0.8.
    EXPECT_NEAR(summary[u"PercentParts"].toDouble(), 26.5, 1e-9);
}

TEST(SheetPlan, EachMaterialIsCutFromItsOwnStock)
{
    // Material 2 has sheets, material 3 none; its pieces are reported under its name.
    Job job;
    job.stock = {{100, 100, 5}};
    job.pieces = {{40, 40, 2}};
    QJsonObject request = job.request();
    QJsonArray pieces = request[u"Pieces"].toArray();
    QJsonObject second = pieces[0].toObject();
    // The copies keep the count of 2, so the three materials ask for 6 pieces together.
    second[u"IdProduct"] = 2;
    second[u"Code"] = u"door"_s;
    QJsonObject third = second;
    third[u"IdProduct"] = 3;
    third[u"Code"] = u"shelf"_s;
    pieces.append(second);
    pieces.append(third);
    request[u"Pieces"] = pieces;
    QJsonArray sheets = request[u"Sheets"].toArray();
    QJsonObject other = sheets[0].toObject();
    other[u"IdProduct"] = 2;
    other[u"Code"] = u"oak"_s;
    sheets.append(other);
    request[u"Sheets"] = sheets;
    QJsonArray infos = request[u"Infos"].toArray();
    // The price is given as text with a thousands separator and has to be read as 5000, which the
    // row's UnitPrice checks.
    infos.append(
        QJsonObject{{u"Name"_s, u"Oak"_s}, {u"IdProduct"_s, 2}, {u"IsRotate"_s, false}, {u"Price"_s, u"5,000"_s}});
    infos.append(
        QJsonObject{{u"Name"_s, u"Glass"_s}, {u"IdProduct"_s, 3}, {u"IsRotate"_s, false}, {u"Price"_s, u"1"_s}});
    request[u"Infos"] = infos;

    const QJsonObject plan = planner::plan(request);
    // Two 40 × 40 pieces fit on one 100 × 100 sheet, so materials 1 and 2 give one page each. The
    // test stops here on another number, as it does before the fixed indexes further down.
    ASSERT_EQ(pages(plan).size(), 2);
    for (const QJsonValue &value : pages(plan)) {
        const QJsonObject page = value.toObject();
        for (const QJsonValue &piece : page[u"Pieces"].toArray())
            EXPECT_EQ(piece.toObject()[u"IdProduct"], page[u"IdProduct"]);
    }
    const QJsonObject summary = plan[u"Summery"].toObject();
    const QJsonArray unplaced = summary[u"UnplacedProducts"].toArray();
    ASSERT_EQ(unplaced.size(), 1);
    EXPECT_EQ(unplaced[0].toObject()[u"Name"].toString(), u"Glass"_s);
    EXPECT_EQ(unplaced[0].toObject()[u"Count"].toInt(), 2);
    EXPECT_EQ(unplaced[0].toObject()[u"Pieces"].toArray()[0].toObject()[u"Code"].toString(), u"shelf"_s);
    const QJsonArray rows = summary[u"Rows"].toArray();
    // Material 3 had nothing cut, so it gets no row in the invoice and appears among the unplaced
    // products only.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toObject()[u"Name"].toString(), u"Oak"_s);
    EXPECT_EQ(rows[1].toObject()[u"UnitPrice"].toDouble(), 5000);
    EXPECT_EQ(summary[u"CountRequestedParts"].toInt(), 6);
    EXPECT_EQ(summary[u"CountUnplacedParts"].toInt(), 2);
}

TEST(SheetPlan, TrimsAreScrapAndCutFirst)
{
    Job job;
    job.stock = {{100, 50, 1, 2}};
    job.blade = 0.4;
    // Trims of 2 leave 96 × 46, which the piece fills completely. The blade's 0.4 must therefore
    // come out of the trims: taken from the inside, it would leave too little room.
    job.pieces = {{96, 46, 1}};
    const QJsonObject plan = planner::plan(job.request());
    EXPECT_EQ(faultsOf(job, plan), QStringList());
    const QJsonObject page = pages(plan)[0].toObject();
    EXPECT_EQ(page[u"ScrapRects"].toArray().size(), 4);
    EXPECT_TRUE(page[u"WeastRects"].toArray().isEmpty());
    EXPECT_EQ(page[u"Lines"].toArray().size(), 4);
    // Two cuts run the full 50 of the sheet. The other two follow on the strip between them and
    // are only 96 long, which makes 292 in all.
    EXPECT_NEAR(page[u"report"].toObject()[u"LenCuts"].toDouble(), 2 * 50 + 2 * 96, 1e-9);
    EXPECT_NEAR(page[u"report"].toObject()[u"PercentParts"].toDouble(), 100.0 * 96 * 46 / 5000, 1e-3);
}

TEST(SheetPlan, SheetPriorityOrdersTheStock)
{
    struct Case
    {
        QString priority;
        QString taken;
    };
    const Case cases[] = {
        {u"SmallToLarge"_s, u"small"_s},
        {u"LargeToSmall"_s, u"big"_s},
        {u"Manual"_s, u"big"_s}, // the big sheets come first by their priority
        {u"Auto"_s, u"small"_s},
    };
    for (const Case &c : cases) {
        Job job;
        job.priority = c.priority;
        // Priorities run against the sizes, so Manual gives another answer than a rule that
        // favours small sheets. The piece fits both sheets, so only the rule decides. Auto takes
        // the small one, which wastes 900 against 8400.
        job.stock = {{100, 100, 5, 0, 1, u"big"_s}, {50, 50, 5, 0, 5, u"small"_s}};
        job.pieces = {{40, 40, 1}};
        const QJsonObject plan = planner::plan(job.request());
        EXPECT_EQ(faultsOf(job, plan), QStringList());
        EXPECT_EQ(pages(plan)[0].toObject()[u"Code"].toString(), c.taken) << qPrintable(c.priority);
    }
}

// The invoice's rows add up to its total, the pieces' area, which the pages add up to too: also when the bands come
// off the cut, where a row once billed the pieces' sizes as typed and the total took them as cut.
TEST(SheetPlan, InvoiceAddsUpWithTheBandsOnOrOffTheCut)
{
    for (const bool offCut : {false, true}) {
        SCOPED_TRACE(offCut ? "bands off the cut" : "bands kept");
        Job job;
        job.stock = {{200, 100, 10}};
        job.pieces = {{60, 40, 5}, {30, 20, 7}};
        QJsonObject request = job.request();
        // A second material, and bands on every piece of both.
        QJsonArray pieces = request[u"Pieces"].toArray();
        // n is read before the loop starts. Checking against the growing size() would never end,
        // as each turn appends a piece.
        for (qsizetype i = 0, n = pieces.size(); i < n; ++i) {
            QJsonObject other = pieces[i].toObject();
            other[u"IdProduct"] = 2;
            pieces.append(other);
        }
        for (QJsonValueRef value : pieces) {
            QJsonObject piece = value.toObject();
            piece[u"BoundLeft"] = QJsonObject{{u"Id"_s, 2}, {u"Name"_s, u"2 mm"_s}, {u"Value"_s, 2}};
            piece[u"BoundTop"] = QJsonObject{{u"Id"_s, 4}, {u"Name"_s, u"4 mm"_s}, {u"Value"_s, 4}};
            value = piece;
        }
        request[u"Pieces"] = pieces;
        QJsonArray sheets = request[u"Sheets"].toArray();
        QJsonObject sheet = sheets[0].toObject();
        sheet[u"IdProduct"] = 2;
        sheets.append(sheet);
        request[u"Sheets"] = sheets;
        QJsonArray infos = request[u"Infos"].toArray();
        infos.append(
            QJsonObject{{u"Name"_s, u"oak"_s}, {u"IdProduct"_s, 2}, {u"IsRotate"_s, false}, {u"Price"_s, 3000}});
        request[u"Infos"] = infos;
        setting(request, u"IsDecAutoBoundPiece"_s, offCut);
        // A 30 × 20 piece has 0.06 m² and is raised to 0.1, while a 60 × 40 piece with 0.24 is
        // billed as it is. With the bands kept, a row is billed 5 × 0.24 + 7 × 0.1 = 1.9 m²
        // against a net 1.62, which for oak comes to 5700.
        setting(request, u"LessThan"_s, 0.1); // more than a 30 × 20 piece
        const QJsonObject plan = planner::plan(request);
        const QJsonObject summary = plan[u"Summery"].toObject();
        const double total = summary[u"AreaParts"].toDouble();

        double net = 0, prices = 0;
        const QJsonArray rows = summary[u"Rows"].toArray();
        ASSERT_EQ(rows.size(), 2);
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            net += row[u"NetArea"].toDouble();
            prices += row[u"Price"].toDouble();
            EXPECT_GE(row[u"Area"].toDouble(), row[u"NetArea"].toDouble());
            // Rows are rounded to whole amounts one by one, and the total is the sum of those.
            // Adding whole numbers of this size is exact, so the totals below can be compared
            // without a tolerance.
            EXPECT_EQ(row[u"Price"].toDouble(), std::round(row[u"Area"].toDouble() * row[u"UnitPrice"].toDouble()));
        }
        double paged = 0;
        // A page's report describes a single sheet, so it counts as often as the page's Count
        // says.
        for (const QJsonValue &page : pages(plan))
            paged += page[u"report"][u"AreaParts"].toDouble() * page[u"Count"].toDouble();
        EXPECT_NEAR(net, total, 1e-6) << "the rows add up to the total";
        EXPECT_NEAR(paged, total, 1e-6) << "and so do the pages";
        EXPECT_EQ(summary[u"Prices"].toDouble(), prices);
        // Each of the 24 pieces takes its board: all of it, or less its bands where they come off the cut.
        const double board = offCut ? 2 * (5 * 59.8 * 39.6 + 7 * 29.8 * 19.6) : 2 * (5 * 60 * 40 + 7 * 30 * 20);
        // The division turns cm² into m². With the bands kept, the board is 2 × (12,000 + 4,200) =
        // 32,400 cm², or 3.24 m²; with the bands off it is 3.185792 m².
        EXPECT_NEAR(total, board / 1e4, 1e-6);
    }
}
