/*
 * Feeds small JSON results to a `ResultViewer` and checks the text, counts and drawings it gives
 * back. A result goes in through `load`, together with a project id and the unit its lengths are
 * written in; `select` then moves the page that the heading, bar list, drawing and page report
 * speak of. Formatting comes first, because later tests build their expected text with `fmtFa`.
 * The last test sends one result through both the viewer and `PdfReport` and compares their
 * figures. `PubValue`, `I18n` and `DbTransaction` hold state shared between tests, so a test sets
 * what it depends on before it loads.
 */
#include "PlanFixtures.h"
#include "data/Database.h"
#include "localization/I18n.h"
#include "optimization/BarSummary.h"
#include "report/PdfReport.h"
#include "state/PubValue.h"
#include "support/Testing.h"
#include "viewer/ResultViewer.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

// Pins the two formatters against literal text. `fmtFa` groups thousands and drops trailing zeros,
// while `fmt` has no grouping and keeps two places unless the rounded value is whole: 12.5 gives
// "12.5" and "12.50", but 2.999 gives "3" from both. Rounding comes before the sign is chosen, so
// -0.004 is "0" and -0.006 is "-0.01". A null pointer value counts as zero, whereas an invalid
// variant or text that is no number gives an empty string.
TEST(ViewerNumbers, FormatsLikeTheTable)
{
    struct Case
    {
        QVariant value;
        // `ltr` and `rtl` are the results of `fmtFa` with its flag off and on, `plain` that of
        // `fmt`. The flag changes the digits alone: the comma, the point and the leading minus
        // stay the same.
        const char *ltr, *rtl, *plain;
    } cases[] = {
        {1234567.891, "1,234,567.89", "۱,۲۳۴,۵۶۷.۸۹", "1234567.89"},
        {1000, "1,000", "۱,۰۰۰", "1000"},
        {12.5, "12.5", "۱۲.۵", "12.50"},
        {2.999, "3", "۳", "3"},
        {0.004, "0", "۰", "0"},
        {-0.004, "0", "۰", "0"},
        {-0.006, "-0.01", "-۰.۰۱", "-0.01"},
        {QVariant::fromValue(nullptr), "0", "۰", "0"},
        {QVariant(), "", "", ""},
        {QString("abc"), "", "", ""},
        {QString("45.5"), "45.5", "۴۵.۵", "45.50"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ResultViewer::fmtFa(c.value, false), QString::fromUtf8(c.ltr)) << c.ltr;
        EXPECT_EQ(ResultViewer::fmtFa(c.value, true), QString::fromUtf8(c.rtl)) << c.rtl;
        EXPECT_EQ(ResultViewer::fmt(c.value), QString::fromUtf8(c.plain)) << c.plain;
    }
}

TEST(ResultViewerState, TextStepsStayWithinTheirBoundsAndRedrawEachTime)
{
    ResultViewer viewer;
    viewer.load(PlanFixtures::sheets(), 1, ResultReading::LengthUnit::Centimetres);
    // More calls than the range needs, so the scale has surely hit its upper bound of 2 before the
    // bound itself is tested.
    for (int i = 0; i < 12; ++i)
        viewer.increaseFonts();
    EXPECT_DOUBLE_EQ(viewer.fontScale(), 2);
    const int before = viewer.revision();
    viewer.increaseFonts();
    EXPECT_DOUBLE_EQ(viewer.fontScale(), 2);
    // The revision goes up even when the scale cannot, so a view that redraws on a new revision
    // redraws on this call too.
    EXPECT_EQ(viewer.revision(), before + 1);
    for (int i = 0; i < 20; ++i)
        viewer.decreaseFonts();
    EXPECT_DOUBLE_EQ(viewer.fontScale(), 0.6);
    viewer.resetFonts();
    EXPECT_DOUBLE_EQ(viewer.fontScale(), 1);
}

// Covers what `load` replaces: the stock snapshot, the tabs, the selection and the drawing.
// Loading an empty optional over a full result must leave nothing of the earlier pages behind.
TEST(ResultViewerState, SelectionFollowsThePagesAndASnapshotOfAnotherProjectIsDropped)
{
    QJsonObject result = PlanFixtures::sheets();
    const QJsonArray pages = result["Pages"].toArray();
    ASSERT_GE(pages.size(), 2);
    PubValue::PROJECT_ID = 7;
    // The snapshot belongs to order 8 while the project loaded below is 7. That mismatch is what
    // gets it dropped; with `orderId` 7 the two expectations after the load would have no reason
    // to hold.
    PubValue::INVENTORY_CONTEXT = QJsonObject{{"orderId", 8}, {"operationId", "8-1"}};
    ResultViewer viewer;
    viewer.load(result, 7, ResultReading::LengthUnit::Millimetres);
    EXPECT_FALSE(viewer.booking()->inventoryHeld());
    EXPECT_FALSE(PubValue::INVENTORY_CONTEXT.has_value());
    EXPECT_EQ(viewer.tabs().size(), pages.size());
    // An index past the end is pulled back to the last page instead of being refused: with two
    // pages, 5 selects 1.
    viewer.select(5);
    EXPECT_EQ(viewer.selectedIndex(), pages.size() - 1);
    EXPECT_TRUE(viewer.heading()["size"].toString().endsWith(I18n::t("pages.unit.mm")));
    EXPECT_GT(viewer.sheetLayout(360).shapes.size(), 0);

    // The invoice keeps both totals.
    const QVariantMap invoice = viewer.invoice();
    EXPECT_FALSE(invoice["netTotal"].toString().isEmpty());
    EXPECT_FALSE(invoice["grossTotal"].toString().isEmpty());

    viewer.load(std::nullopt, 7, ResultReading::LengthUnit::Centimetres);
    EXPECT_FALSE(viewer.hasResult());
    EXPECT_TRUE(viewer.tabs().isEmpty());
    EXPECT_TRUE(viewer.sheetLayout(360).shapes.isEmpty());
}

TEST(ResultViewerState, BarResultsGroupByMaterial)
{
    ResultViewer viewer;
    viewer.load(PlanFixtures::bars(), 1, ResultReading::LengthUnit::Centimetres);
    ASSERT_TRUE(viewer.oneDimensional());
    ASSERT_FALSE(viewer.barPages().isEmpty());
    // `barPages` holds page indexes, not page data, and such an index is what `barInfo` takes.
    const int first = viewer.barPages().first().toInt();
    const QVariantMap info = viewer.barInfo(first);
    EXPECT_TRUE(info["length"].toString().contains("cm"));
    EXPECT_FALSE(viewer.groupReport().isEmpty());
    // Bars have a drawing of their own, so the sheet layout stays empty for them at whatever width
    // is asked for.
    EXPECT_TRUE(viewer.sheetLayout(360).shapes.isEmpty());
}

// A result can mix sheets and bars. This one starts with a sheet, so it does not count as
// one-dimensional as a whole, and whether a bar or a sheet is drawn depends on the selected page.
TEST(ResultViewerState, ABarOfASheetResultIsDrawnAloneWithItsReport)
{
    const QJsonObject result{
        {"Pages",
         QJsonArray{QJsonObject{{"Width", 100}, {"Height", 50}},
                    QJsonObject{{"IsOneDimensional", true},
                                {"Length", 600},
                                {"Pieces", QJsonArray{QJsonObject{{"TopX", 0}, {"BottomX", 100}}}},
                                {"Report", QJsonObject{{"LengthSheet", 600}, {"LengthParts", 100}}}}}}};
    ResultViewer viewer;
    viewer.load(result, 1, ResultReading::LengthUnit::Centimetres);
    EXPECT_FALSE(viewer.oneDimensional());
    // The sheet at index 0 is selected after the load, so the bar on the second page is not listed
    // until `select(1)`.
    EXPECT_TRUE(viewer.barPages().isEmpty());
    EXPECT_GT(viewer.sheetLayout(360).shapes.size(), 0);
    viewer.select(1);
    EXPECT_EQ(viewer.barPages(), QVariantList{1});
    EXPECT_TRUE(viewer.sheetLayout(360).shapes.isEmpty());
    const QVariantList report = viewer.pageReport();
    ASSERT_EQ(report.size(), 5);
    EXPECT_EQ(report[0].toMap()["value"].toString(), ResultViewer::fmtFa(1));
    // The input is in centimetres and the report speaks in metres, so 600 reads as 6. The unit is
    // a separate entry of the cell, not part of the value.
    EXPECT_EQ(report[2].toMap()["value"].toString(), ResultViewer::fmtFa(6));
    EXPECT_EQ(report[2].toMap()["unit"].toString(), "m");
    // The number in the title is the page's place among all pages, counted from one: index 1 reads
    // as 2, although this is the first bar.
    EXPECT_EQ(viewer.tabs()[1].toMap()["title"].toString(),
              I18n::t("duzova.profileLabel") + " " + ResultViewer::fmtFa(2));
}

// The bar invoice and totals come from the layouts when the service sends none; counts, bands and time from the
// summary.
TEST(SummaryCards, BarTotalsBandsAndTimeReadAsTheServiceMeansThem)
{
    const QJsonArray bars{QJsonObject{{"IsOneDimensional", true},
                                      {"IdProduct", 5},
                                      {"Name", "Profile"},
                                      {"Length", 600},
                                      {"Count", 3},
                                      {"Report", QJsonObject{{"LengthSheet", 600}, {"LengthParts", 550}}}}};
    // The map gives the price per metre by `IdProduct`. The report covers one bar and `Count` is
    // 3, so the net length is 3 × 550 = 1650 and the gross 3 × 600 = 1800. Both stay in
    // centimetres; only the price goes over to metres, 16.5 × 2000 = 33,000.
    const QList<InvoiceRow> rows
        = BarSummary::buildOneDimensionalInvoiceRows(bars, {{5, 2000}}, ResultReading::LengthUnit::Centimetres);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].netLength, 1650);
    EXPECT_DOUBLE_EQ(rows[0].length, 1800);
    EXPECT_DOUBLE_EQ(rows[0].price, 16.5 * 2000);

    // The requested number is taken from the summary when it is there. In the second case it is
    // missing and is worked out as placed plus unplaced, 37 + 3 = 40.
    const struct
    {
        QJsonObject summary;
        double pieces, placed;
    } counts[] = {
        {{{"CountRequestedParts", 40}, {"CountParts", 37}}, 40, 37},
        {{{"CountUnplacedParts", 3}, {"CountParts", 37}}, 40, 37},
    };
    for (const auto &c : counts) {
        const BarMetrics m = BarSummary::buildOneDimensionalSummaryMetrics(bars, &c.summary);
        EXPECT_EQ(m.pieceCount, c.pieces);
        EXPECT_EQ(m.placedPieceCount, c.placed);
        EXPECT_EQ(m.profileCount, 3);
        // 550 of 600 is 91.666…%, and the metric itself is already rounded to two places, not just
        // its text.
        EXPECT_DOUBLE_EQ(m.usefulPercent, 91.67);
    }

    // The texts expected below are written with Latin digits and an English unit, so the locale
    // has to be set before a viewer makes any of them.
    I18n::setLocale("en");
    // Loads one plain sheet with the given summary and returns the statistics as "label value"
    // strings, paired with the elapsed time text. The sheet is the same on each call, so
    // differences come from the summary alone.
    const auto cellsOf = [](const QJsonObject &summary) {
        ResultViewer viewer;
        viewer.load(
            QJsonObject{{"Pages", QJsonArray{QJsonObject{{"Width", 100}, {"Height", 50}}}}, {"Summery", summary}}, 1,
            ResultReading::LengthUnit::Centimetres);
        QStringList texts;
        for (const QVariant &cell : viewer.statistics())
            texts << cell.toMap()["label"].toString() + " " + cell.toMap()["value"].toString();
        return std::pair(texts, viewer.elapsedText());
    };
    // An edge band may name its thickness by `Value` or by `BoundId`, and entries for the same one
    // are added up: 12.5 + 1 = 13.5 m for 2 mm. The 9 m entry has another value and must stay out
    // of that sum.
    const auto [bands, elapsed] = cellsOf({{"ElapsedMS", 1234},
                                           {"BoundLengths",
                                            QJsonArray{QJsonObject{{"Value", 2}, {"TotalLengthMeters", 12.5}},
                                                       QJsonObject{{"BoundId", 2}, {"TotalLengthMeters", 1}},
                                                       QJsonObject{{"Value", 3}, {"TotalLengthMeters", 9}}}}});
    ASSERT_EQ(bands.size(), 13);
    EXPECT_EQ(bands.last(), I18n::t("duzova.summary.edgeBand2mm") + " 13.5 m");
    EXPECT_TRUE(elapsed.contains(" 1.23 "));
    // A negative time reads as zero, while a summary with no time at all gives an empty text. The
    // blanks around the number keep it from matching inside a longer one.
    EXPECT_TRUE(cellsOf({{"ElapsedMS", -5}}).second.contains(" 0 "));
    EXPECT_TRUE(cellsOf({{"CountSheets", 1}}).second.isEmpty());
    // The locale outlives the test, so English left in place would change the labels and digits of
    // whatever runs next.
    I18n::setLocale("fa");
}

// The sheet report counts cuts as the service does and shows the cut length in metres; the used pieces group a
// piece with its turned twin and ignore blanks around a code.
TEST(SheetReports, CellsAndUsedPiecesFollowTheReport)
{
    // Returns the values of the page report for a sheet with two cut lines. An empty argument
    // leaves the `Report` key out altogether, which is how the case of a sheet without a report is
    // made.
    const auto cells = [](const QJsonObject &report, ResultReading::LengthUnit unit) {
        QJsonObject sheet{{"Width", 100}, {"Height", 50}, {"Lines", QJsonArray{QJsonObject{}, QJsonObject{}}}};
        if (!report.isEmpty())
            sheet["Report"] = report;
        ResultViewer viewer;
        viewer.load(QJsonObject{{"Pages", QJsonArray{sheet}}}, 1, unit);
        QStringList values;
        for (const QVariant &cell : viewer.pageReport())
            values << cell.toMap()["value"].toString();
        return values;
    };
    const auto cm = ResultReading::LengthUnit::Centimetres, mm = ResultReading::LengthUnit::Millimetres;
    EXPECT_TRUE(cells({}, cm).isEmpty());
    EXPECT_EQ(cells({{"CutCount", 7}}, cm).value(0), ResultViewer::fmtFa(7));
    // The report is there but has no `CutCount`, so the sheet's two `Lines` are counted.
    // `AreaSheet` only keeps the report from being empty.
    EXPECT_EQ(cells({{"AreaSheet", 5}}, cm).value(0), ResultViewer::fmtFa(2));
    // The same 2500 is 25 m when the result is in centimetres and 2.5 m when it is in millimetres.
    EXPECT_EQ(cells({{"LenCuts", 2500}}, cm).value(1), ResultViewer::fmtFa(25));
    EXPECT_EQ(cells({{"LenCuts", 2500}}, mm).value(1), ResultViewer::fmtFa(2.5));

    const auto piece = [](const char *code, double w, double h) {
        return QJsonObject{{"Code", code}, {"Width", w}, {"Height", h}, {"Color", "#00FF00"}};
    };
    ResultViewer viewer;
    viewer.load(QJsonObject{{"Pages",
                             QJsonArray{QJsonObject{{"Width", 100},
                                                    {"Height", 50},
                                                    {"Report", QJsonObject{{"CountParts", 11}}},
                                                    {"Pieces",
                                                     QJsonArray{piece("A", 60, 40), piece("A", 40, 60),
                                                                piece(" A ", 60, 40), piece("B", 60, 40)}}}}}},
                1, cm);
    const QVariantMap used = viewer.usedPieces();
    // The title takes its number from the report's `CountParts`, 11, and not from the four pieces
    // listed.
    EXPECT_TRUE(used["title"].toString().contains(ResultViewer::fmtFa(11)));
    const QVariantList cards = used["cards"].toList();
    ASSERT_EQ(cards.size(), 2);
    // 60 × 40, 40 × 60 and the code with blanks around it fall into one card of three. The card
    // shows the trimmed code and puts the shorter side first.
    EXPECT_EQ(cards[0].toMap()["code"].toString(), "A");
    EXPECT_EQ(cards[0].toMap()["count"].toInt(), 3);
    EXPECT_EQ(cards[0].toMap()["size"].toString(), ResultViewer::fmtFa(40) + " × " + ResultViewer::fmtFa(60));
    EXPECT_EQ(cards[1].toMap()["count"].toInt(), 1);
}

// The unplaced pieces are searched as the result writes them, in Latin digits, and narrowed by material.
TEST(UnplacedPieces, SearchAndChipsNarrowTheList)
{
    // An undefined code leaves the key out, which gives a piece without a code; its row shows a
    // dash instead.
    const auto piece = [](const QJsonValue &code, double w, double h, double count) {
        QJsonObject p{{"Width", w}, {"Height", h}, {"UnplacedCount", count}};
        if (!code.isUndefined())
            p["Code"] = code;
        return p;
    };
    // Material 1 comes in two separate entries, so choosing it has to gather rows from both.
    // "Gone" has nothing unplaced and must not appear as a row.
    const QJsonArray products{
        QJsonObject{{"IdProduct", 1},
                    {"Name", "MDF"},
                    {"Count", 3},
                    {"Pieces",
                     QJsonArray{piece("Door", 60, 40, 1), piece(QJsonValue::Undefined, 600, 400, 1),
                                piece("Side", 160, 30, 1), piece("Gone", 60, 40, 0)}}},
        QJsonObject{
            {"IdProduct", 2}, {"Name", "Oak 60"}, {"Count", 1}, {"Pieces", QJsonArray{piece("Top", 80, 20, 2)}}},
        QJsonObject{{"IdProduct", 1}, {"Name", "MDF"}, {"Count", 1}, {"Pieces", QJsonArray{piece("Shelf", 50, 45, 1)}}},
    };
    ResultViewer viewer;
    viewer.load(QJsonObject{{"Pages", QJsonArray{}}, {"Summery", QJsonObject{{"UnplacedProducts", products}}}}, 1,
                ResultReading::LengthUnit::Millimetres);
    EXPECT_EQ(viewer.unplacedChips().size(), 3);
    // The `UnplacedCount` values add up to 6, so the total is not their sum.
    EXPECT_EQ(viewer.unplacedTotal(), 5);
    const auto codes = [&](const QString &query, qint64 product) {
        QStringList list;
        for (const QVariant &row : viewer.unplacedRows(query, product))
            list << row.toMap()["code"].toString();
        return list;
    };
    // Product 0 means no narrowing by material. "60" finds text inside longer numbers, such as 600
    // and 160, and also "Top" through its material's name, "Oak 60". "60 40" is trimmed and
    // matched as one phrase, so the 600 by 400 piece is not found although it is shown as 60×40.
    // Letter case does not matter, and Persian digits find nothing because the searched text holds
    // Latin ones.
    const struct
    {
        const char *query;
        qint64 product;
        QStringList codes;
    } cases[] = {
        {"", 0, {"Door", "—", "Side", "Top", "Shelf"}},
        {"60", 0, {"Door", "—", "Side", "Top"}},
        {"  60 40 ", 0, {"Door"}},
        {"DOOR", 0, {"Door"}},
        {"۶۰", 0, {}},
        {"", 1, {"Door", "—", "Side", "Shelf"}},
        {"top", 1, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(QString::fromUtf8(c.query), c.product), c.codes) << c.query << " " << c.product;
    // Millimetres show as centimetres.
    EXPECT_EQ(viewer.unplacedRows("", 0)[1].toMap()["size"].toString(),
              ResultViewer::fmtFa(60) + "×" + ResultViewer::fmtFa(40) + " cm");
}

// The heading's material: the first name field that is there, even empty; else the stock's material, else the code.
TEST(ResultViewerState, TheHeadingNamesTheMaterialByTheFirstFieldThatIsThere)
{
    // None of these pages refers to a stock product, so the last case falls through to the code.
    // The second shows that an empty `Name` still wins over a `Code` that has text.
    const struct
    {
        QJsonObject page;
        const char *material;
    } cases[] = {
        {{{"Name", "Oak"}, {"Code", "X"}}, "Oak"},
        {{{"Name", ""}, {"Code", "X"}}, ""},
        {{{"materialName", "Birch"}, {"Name", "Oak"}}, "Birch"},
        {{{"Code", "X"}}, "X"},
    };
    for (const auto &c : cases) {
        QJsonObject page = c.page;
        // The size is added to each case so that the page is an ordinary sheet and the cases
        // differ only in their name fields.
        page["Width"] = 100;
        page["Height"] = 50;
        ResultViewer viewer;
        viewer.load(QJsonObject{{"Pages", QJsonArray{page}}}, 1, ResultReading::LengthUnit::Centimetres);
        EXPECT_EQ(viewer.heading()["material"].toString(), QString::fromUtf8(c.material)) << c.material;
    }
}

namespace {

// The text of a report's pages as a printer would read them.
QString pdfText(const QByteArray &bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    // Closing flushes the buffered bytes; the other process might otherwise read a file that is
    // cut short.
    file.close();
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(30000);
    // Latin ligatures read back as their letters; a narrow blank may read as none.
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0xFB01), "fi").replace(" m", "m");
}

} // namespace

// The printed report and the result screen show one set of bar figures: a layout whose report covers one bar counts
// Count times, and a result without invoice rows is priced per material.
TEST(ResultViewerAndReport, ShowTheSameBarFigures)
{
    Database prices; // the seed sells material 1 at 480,000 and material 2 at 330,000 a metre
    // Prices are looked up through this shared instance, so it has to be in place before the
    // viewer or the report works out an invoice.
    DbTransaction::setInstance(std::make_unique<DbTransaction>(prices.path()));
    I18n::setLocale("en");
    // The two pages differ in what their report covers. On the first, `LengthSheet` equals one
    // bar, so its figures count 4 times. On the second, 6000 is already both bars of 3000, and
    // counting it twice would give 10.8 m of pieces instead of 5.4. `Rows` is empty, which leads
    // to pricing per material, and the key `report` is in lower case here, a spelling that has to
    // be read as well.
    const QJsonObject result{
        {"Pages",
         QJsonArray{
             QJsonObject{{"IsOneDimensional", true},
                         {"IdProduct", 1},
                         {"Name", "Profile 40"},
                         {"Length", 6000},
                         {"Count", 4},
                         {"Pieces", QJsonArray{QJsonObject{{"X1", 0}, {"X2", 2500}}}},
                         {"report",
                          QJsonObject{{"LengthSheet", 6000},
                                      {"CountParts", 2},
                                      {"LengthParts", 5000},
                                      {"CountWeasts", 1},
                                      {"LengthWeasts", 900},
                                      {"CountScraps", 1},
                                      {"LengthScraps", 100}}}},
             QJsonObject{{"IsOneDimensional", true},
                         {"IdProduct", 2},
                         {"Name", "Profile 60"},
                         {"Length", 3000},
                         {"Count", 2},
                         {"report", QJsonObject{{"LengthSheet", 6000}, {"CountParts", 3}, {"LengthParts", 5400}}}}}},
        {"Summery", QJsonObject{{"IsOneDimensional", true}, {"Rows", QJsonArray{}}, {"CountUnplacedParts", 1}}}};
    ResultViewer viewer;
    viewer.load(result, 1, ResultReading::LengthUnit::Millimetres);
    const OptimizationResult typed(result);
    PdfReport report({.unit = ResultReading::LengthUnit::Millimetres});
    const QString pdf = pdfText(report.build(&typed));
    ASSERT_FALSE(pdf.isEmpty());

    const QVariantList cells = viewer.statistics();
    ASSERT_EQ(cells.size(), 12);
    // 4 bars of 6000 and 2 of 3000 whose report covers both: 30 m, of which 25.4 m pieces.
    EXPECT_EQ(cells[1].toMap()["value"].toString(), "30 m");
    EXPECT_EQ(cells[3].toMap()["value"].toString(), "25.4 m");
    // `pdfText` takes the blank before an "m" out of the whole text, so an expected value needs
    // the same replacement or "30 m" would never match "30m".
    for (const QVariant &cell : cells)
        EXPECT_TRUE(pdf.contains(cell.toMap()["value"].toString().replace(" m", "m")))
            << cell.toMap()["label"].toString().toStdString();

    const QVariantMap invoice = viewer.invoice();
    const QVariantList rows = invoice["rows"].toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(invoice["total"].toString(), "11,382,000") << "20 m × 480,000 + 5.4 m × 330,000";
    EXPECT_TRUE(pdf.contains("11,382,000"));
    for (const QVariant &row : rows) {
        const QVariantMap r = row.toMap();
        // Name, net and gross must follow each other with only white space between them, which
        // ties the lengths to their own material. The width of the gaps depends on the page
        // layout, hence `\s+`, and escaping keeps a decimal point from matching any character.
        const QRegularExpression line(QRegularExpression::escape(r["name"].toString()) + "\\s+"
                                      + QRegularExpression::escape(r["net"].toString().replace(" m", "m")) + "\\s+"
                                      + QRegularExpression::escape(r["gross"].toString().replace(" m", "m")));
        EXPECT_TRUE(pdf.contains(line)) << r["name"].toString().toStdString();
    }
    // The totals have no name in front, so the net and gross figures standing next to each other
    // identify the line.
    const QRegularExpression total(QRegularExpression::escape(invoice["netTotal"].toString().replace(" m", "m"))
                                   + "\\s+"
                                   + QRegularExpression::escape(invoice["grossTotal"].toString().replace(" m", "m")));
    EXPECT_TRUE(pdf.contains(total)) << invoice["netTotal"].toString().toStdString();
    // The first material's own box: 4 × 2 pieces, 4 × 5000 mm of them on 24 m, 4 × 1000 mm left over.
    EXPECT_TRUE(pdf.contains(QRegularExpression("8\\s+20m\\s+24m\\s+4m\\s+83.33%"))) << pdf.toStdString();
    // The shared instance was opened on the path of the local `prices`, so it is dropped before
    // that database goes out of scope.
    DbTransaction::setInstance(nullptr);
    I18n::setLocale("fa");
}
