/*
 * Drives the inventory, catalogue and report screens by taps, keys and typed text, and checks what
 * they show, store and tell. A test makes a QmlFixture, loads a piece of QML and, where the screen
 * has rows, waits for them before it acts. Inventory fields are found by the id of their Store
 * row, as in 1Width. What was stored is read back with storeRows() or PubValue, and leaving a
 * screen is seen through its dispatched signal. Passes over several window sizes share the
 * database of their test.
 */
#include "Stock.h"
#include "inventory/StockListing.h"
#include "localization/I18n.h"
#include "support/QmlFixture.h"

#include <QFont>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

// A statically linked QML plugin has to be named here, or it may be left out of the program and
// the import of Tavrin.Inventory fails.
Q_IMPORT_QML_PLUGIN(Tavrin_InventoryPlugin)

namespace {

// Runs the script with the root as its scope, so that it can call the screen's own functions, such
// as back(). A script that throws gives an invalid value and does not fail the test by itself.
QVariant evaluate(QQuickItem *root, const QString &script)
{
    QQmlExpression expression(qmlContext(root), root, script);
    return expression.evaluate();
}

// A test that loops over both sizes must leave its rows fit for the second pass.
const QList<QSize> sizes{{360, 640}, {1280, 800}};

} // namespace

// Adds three stock rows, with ids 1 to 3 in the order given: two sheets of 3 and 2 pieces, and a
// profile of 5. The tests count on these ids and figures.
class InventoryScreensTest : public StockTest
{
protected:
    void SetUp() override
    {
        // The base comes first, for it installs the database and resets the state that the tests
        // share.
        StockTest::SetUp();
        // Each window brings a device of its own.
        device.reset();
        stock(1, 244, 122, 3, 1, "A1");
        stock(4, 366, 183, 2);
        stock(11, 600, 0, 5, 2);
    }
};

TEST_F(InventoryScreensTest, TheInventoryEditsItsGridAndClosesItsSheetsBeforeGoingBack)
{
    for (const QSize size : sizes) {
        QmlFixture fixture;
        // Set once the fixture has brought its device and before the load, so that the screen
        // opens with the label column.
        PubValue::setSecureValue("storeShowLabelColumn", "true");
        QQuickItem *screen = fixture.load("import Tavrin.Inventory\nStore {}", size);
        ASSERT_TRUE(screen);
        // The signal belongs to the QML screen and has no C++ member to point to, so it is named
        // by text.
        QSignalSpy events(screen, SIGNAL(dispatched(QString)));
        const QString tag = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("1Width"); }));
        fixture.screenshot("inventory" + tag);

        fixture.click(fixture.item("1Count"));
        fixture.type("7");
        // The total follows the typing, before Return is pressed: 7 and the other sheet's 2 make
        // 9. Only the start is compared, so text may follow the number.
        EXPECT_TRUE(fixture.item("footerValue_pieces")->property("text").toString().startsWith(I18n::digits("9")));
        fixture.key(Qt::Key_Return);
        EXPECT_TRUE(fixture.waitFor([&] { return fixture.item("1Label")->hasActiveFocus(); }));
        // Fields are counted from 0 in the order of storeRows(), so 3 is the count.
        EXPECT_EQ(storeRows().first().section('|', 3, 3), "7");

        fixture.click(fixture.item("storeQuickSettingsButton"));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("quickTrims"); }));
        // Gives the sheet time to finish opening before it is pictured and its height is read.
        fixture.wait(800);
        fixture.screenshot("inventory-quick-settings" + tag);
        // Sheets of little content keep their least heights.
        const auto sheetHeight
            = [&](const char *name) { return screen->findChild<QObject *>(name)->property("height").toDouble(); };
        EXPECT_EQ(sheetHeight("storeQuickSettingsSheet"), 205);
        // In the 640 high window this is 0.82 of the height, 524.8, and in the 800 high one 656.
        // Both lie between the limits, 390 and the height less 16.
        EXPECT_EQ(sheetHeight("materialSheet"), std::min(size.height() - 16.0, std::max(390.0, 0.82 * size.height())));
        // The label switch is stored at once and the grid loses its column while the sheet stays.
        fixture.click(fixture.item("quickLabel"));
        EXPECT_TRUE(fixture.waitFor([&] { return !fixture.find("1Label"); }));
        EXPECT_EQ(PubValue::getSecureValue("storeShowLabelColumn"), "false");
        EXPECT_TRUE(fixture.find("quickTrims"));
        // Escape and back, one right after the other, close the sheet and do no more: a step taken
        // as leaving would show up in events.
        fixture.key(Qt::Key_Escape);
        evaluate(screen, "back()");
        EXPECT_TRUE(fixture.waitFor([&] { return !fixture.find("quickTrims"); }));
        EXPECT_EQ(events.size(), 0);

        fixture.click(fixture.item("storeHintButton"));
        fixture.wait(800);
        fixture.screenshot("inventory-hint" + tag);
        evaluate(screen, "back()");
        EXPECT_TRUE(fixture.waitFor([&] { return !fixture.find("storeHintText"); }));

        // The focus is put here first, because this field must get it back once a material has
        // been chosen.
        fixture.click(fixture.item("1Width"));
        fixture.click(fixture.find("materialButton"));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("materialRow_1"); }));
        fixture.wait(800);
        fixture.screenshot("inventory-materials" + tag);
        fixture.click(fixture.item("materialRow_2"));
        EXPECT_TRUE(fixture.waitFor([&] { return !fixture.find("materialRow_1"); }));
        // Field 0 is the product: the choice is stored without any further step.
        EXPECT_EQ(storeRows().first().section('|', 0, 0), "2");
        // The row that was being typed in keeps the caret.
        EXPECT_TRUE(fixture.waitFor([&] { return fixture.item("1Width")->hasActiveFocus(); }));

        fixture.click(fixture.item("storeProfilesTab"));
        // The profile was the third row put in, hence its 3.
        EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("3Width"); }));
        fixture.screenshot("inventory-profiles" + tag);
        // With no sheet open, the same call now leaves the screen.
        evaluate(screen, "back()");
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().first(), "complete");
        fixture.key(Qt::Key_Escape);
        // The next window size works on the same file, so the edited count and product are put
        // back.
        file.exec("UPDATE Store SET count = 3, productId = 1 WHERE id = 1");
    }
}

TEST_F(InventoryScreensTest, TheReportShowsTheStockAndSearchesIt)
{
    for (const QSize size : sizes) {
        QmlFixture fixture;
        QQuickItem *screen = fixture.load("import Tavrin.Inventory\nWarehouseReport {}", size);
        ASSERT_TRUE(screen);
        const QString tag = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("reportCard"); }));
        fixture.screenshot("inventory-report" + tag);
        // A search is typed from the reading start, where its prompt stands.
        EXPECT_EQ(fixture.item("reportSearch")->property("effectiveHorizontalAlignment").toInt(), Qt::AlignRight);
        // No material matches this. The change of mode below clears the search, so the cards come
        // back without its being emptied by hand.
        evaluate(screen, "report.search = 'zzz'");
        EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("reportNoResults"); }));
        fixture.click(fixture.item("reportProfilesTab"));
        EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("reportCard"); }));
        fixture.screenshot("inventory-report-profiles" + tag);
        QSignalSpy events(screen, SIGNAL(dispatched(QString)));
        evaluate(screen, "back()");
        // The report goes back to storePage, where the inventory and the catalogue send complete.
        EXPECT_EQ(events.first().first(), "storePage");
    }
}

TEST_F(InventoryScreensTest, TheDonutFigureShrinksToFitItsHoleAndGrowsBack)
{
    QmlFixture fixture;
    QQuickItem *root = fixture.load(R"(import QtQuick
        import Tavrin.Inventory
        Item {
            InventoryReport { id: report }
            DonutChart {
                objectName: "donut"
                radius: 100
                metric: "12.5"
                metricUnit: "m²"
                centreSizes: report.centreSizes(metric, metricUnit, centreRoom)
            }
        })",
                                    {360, 640});
    ASSERT_TRUE(root);
    QQuickItem *donut = fixture.item("donut");
    QQuickItem *figure = fixture.item("chartMetric");
    const auto size = [&] { return figure->property("font").value<QFont>().pixelSize(); };
    // The implicit width is what the contents of the row ask for, whatever width the row is given.
    const auto rowWidth = [&] { return figure->parentItem()->implicitWidth(); };
    EXPECT_EQ(size(), 22);
    donut->setProperty("metric", "1234567.25");
    // Gives bindings and layout a turn before the sizes are read.
    fixture.wait(20);
    EXPECT_LT(size(), 22);
    // Above 12, so it is the fit that sets the size here and not the lower limit.
    EXPECT_GT(size(), 12);
    EXPECT_LE(rowWidth(), donut->property("centreRoom").toDouble());
    donut->setProperty("metric", "12.5");
    fixture.wait(20);
    // The size is worked out afresh from the metric; it must not stay at the shrunk one.
    EXPECT_EQ(size(), 22);
}

TEST_F(InventoryScreensTest, TheCatalogueEditsInPlaceAndItsSheetClosesFirst)
{
    for (const QSize size : sizes) {
        QmlFixture fixture;
        QQuickItem *screen = fixture.load("import Tavrin.Inventory\nPages {}", size);
        ASSERT_TRUE(screen);
        const QString tag = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("catalogueRow"); }));
        fixture.screenshot("inventory-catalogue" + tag);

        fixture.click(fixture.item("catalogueInfoButton"));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("catalogueNote"); }));
        fixture.wait(800);
        fixture.screenshot("inventory-catalogue-info" + tag);
        // Watches from before the first back, so the single event at the end shows that closing
        // the sheet sent none.
        QSignalSpy events(screen, SIGNAL(dispatched(QString)));
        evaluate(screen, "back()");
        EXPECT_TRUE(fixture.waitFor([&] { return !fixture.find("catalogueNote"); }));
        EXPECT_EQ(events.size(), 0);
        fixture.click(fixture.item("standardProfilesTab"));
        fixture.wait(100);
        fixture.screenshot("inventory-catalogue-profiles" + tag);
        evaluate(screen, "back()");
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().first(), "complete");
    }
}

// With a keyboard, Tab goes through every cell in reading order, row after row, also into rows that the grid has
// not made yet, and Shift+Tab comes back the same way.
TEST_F(InventoryScreensTest, TabGoesThroughTheGridsFieldsInReadingOrder)
{
    // With the two sheets of SetUp this makes 22 rows, so a walk over 18 of them stays clear of
    // the grid's end.
    for (int more = 0; more < 20; ++more)
        stock(1, 100 + more, 50, 1);
    // A phone, where the rows run out of view soonest.
    for (const QSize size : {QSize(360, 640)}) {
        for (const char *screenName : {"Store", "Pages"}) {
            QmlFixture fixture;
            PubValue::setSecureValue("storeShowLabelColumn", "true");
            fixture.load(QByteArray("import Tavrin.Inventory\n") + screenName + " {}", size);
            const bool stock = QByteArray(screenName) == "Store";
            ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(stock ? "1Width" : "catalogueRow"); }));
            QQuickItem *first = stock ? fixture.item("1Width") : fixture.item("catalogueName");
            fixture.click(first);
            ASSERT_TRUE(
                fixture.waitFor([&] { return fixture.focusedCell() == QString(stock ? "0:width" : "0:label"); }));
            // The columns in the order Tab must take them. The label is among them in the
            // inventory only because its column was switched on above.
            const QStringList row = stock
                ? QStringList{"materialButton", "width", "height", "count", "label", "gridDeleteButton"}
                : QStringList{"label", "width", "height", "price", "catalogueRotation"};
            QStringList expected;
            // The inventory has stock enough to scroll; the catalogue its ten standard sheets.
            for (int line = 0; line < (stock ? 18 : 9); ++line)
                for (const QString &field : row)
                    expected.append(QString::number(line) + u':' + field);
            const QString start = stock ? QStringLiteral("0:width") : QStringLiteral("0:label");
            // Drops the cells up to and including the one that has the focus already. In the
            // inventory 18 rows of 6 are 108 cells, less 2, and the walk begins at 0:height. In
            // the catalogue 9 rows of 5, less 1, leave 44, beginning at 0:width.
            expected.erase(expected.begin(), expected.begin() + expected.indexOf(start) + 1);
            EXPECT_EQ(fixture.tabThrough(int(expected.size())), expected) << screenName << " " << size.width();
            // The focus already stands on the last cell, so the way back leaves that out and ends
            // on the starting cell, which the way there left out. Both walks have the same number
            // of steps.
            QStringList back = expected;
            std::reverse(back.begin(), back.end());
            back.removeFirst();
            back.append(start);
            EXPECT_EQ(fixture.tabThrough(int(back.size()), false), back) << screenName << " " << size.width();
        }
    }
}

TEST_F(InventoryScreensTest, TheGridPutsTheMaterialAtTheReadingStart)
{
    for (const char *locale : {"fa", "en"}) {
        // Set before the load, so that the screen is built in the direction of this locale.
        I18n::setLocale(locale);
        QmlFixture fixture;
        QQuickItem *screen = fixture.load("import Tavrin.Inventory\nStore {}", {360, 640});
        ASSERT_TRUE(screen);
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("1Width"); }));
        fixture.wait(100);
        const double material = fixture.centre(fixture.item("materialButton")).x();
        const double width = fixture.centre(fixture.item("1Width")).x();
        // Read from right to left, the material stands to the right of the width; read from left
        // to right, to its left.
        EXPECT_EQ(material > width, I18n::isRTL()) << locale;
        // The start of the grid is in view.
        EXPECT_GT(material, 0);
        EXPECT_LT(material, 360);
        fixture.screenshot(QStringLiteral("inventory-%1").arg(locale));
    }
    // The locale is shared state and would outlast the test.
    I18n::setLocale("fa");
}

TEST_F(InventoryScreensTest, OnTheDecimalPadNextMovesOnAndTheToastStandsAboveTheKeyboard)
{
    // The decimal pad of iOS has no Return key, so the way to the next field has to come from a
    // bar above the keyboard.
    QmlFixture fixture("ios");
    QQuickItem *screen = fixture.load("import Tavrin.Inventory\nStore {}", {360, 640});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("1Width"); }));
    fixture.click(fixture.item("1Width"));
    // The keyboard covers 340 to 640, down to the bottom edge of the window.
    fixture.device().phone().setKeyboardRect({0, 340, 360, 300});
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("gridKeyboardAccessory"); }));
    const auto bars = screen->findChildren<QQuickItem *>("gridKeyboardAccessory");
    // More than one bar may exist, so those in view are counted, not those found.
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const QQuickItem *bar) { return bar->isVisible(); }), 1)
        << "one bar for the screen";
    fixture.click(fixture.item("gridKeyboardNext"));
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.item("1Height")->hasActiveFocus(); }));

    // Sends the listing's own signal by hand, so that a toast appears without a write having to
    // fail.
    evaluate(screen, "listing.message('x')");
    QQuickItem *toast = fixture.item("toast");
    // The toast ends 12 above the keyboard's top edge, at 328.
    EXPECT_EQ(toast->y() + toast->height(), 340 - 12);
    fixture.device().phone().setKeyboardRect({});
    // With the keyboard gone the toast has to end at 548. That is waited for, as the move need not
    // be done at once.
    EXPECT_TRUE(fixture.waitFor([&] { return toast->y() + toast->height() == 640 - 82 - 10; }));
}

TEST_F(InventoryScreensTest, ALongGridBuildsOnlyTheRowsThatItShows)
{
    // Row i gets the id i and the width 100 + i, so 500Width must read 600. The rows of SetUp are
    // deleted first, or their ids would clash.
    file.exec("DELETE FROM Store; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
              "INSERT INTO Store (id, productId, width, height, count, type) SELECT i, 1, 100 + i, 50, 1, 1 FROM n");
    QmlFixture fixture;
    QQuickItem *screen = fixture.load("import Tavrin.Inventory\nStore {}", {360, 640});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("1Width"); }));
    auto *rows = qvariant_cast<GridRowModel *>(evaluate(screen, "listing.rows"));
    ASSERT_TRUE(rows);
    // Row 250 is far out of view, so it must not have been built.
    EXPECT_EQ(rows->builtRowAt(250), nullptr);

    QMetaObject::invokeMethod(fixture.item("inventoryGrid"), "positionViewAtEnd");
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("500Width"); }));
    EXPECT_EQ(fixture.item("500Width")->property("text").toString(), I18n::digits("600"));
    // The jump to the end passes over the middle without building it.
    EXPECT_EQ(rows->builtRowAt(250), nullptr);
    // The footer counts the rows of the listing, not the few that were built.
    EXPECT_EQ(fixture.item("footerValue_rows")->property("text").toString(), I18n::digits("500"));
}

TEST_F(InventoryScreensTest, ATrimPutBackAndARefusedSwitchAreToldAndTheScreenGoesOn)
{
    QmlFixture fixture;
    PubValue::setSecureValue("storeShowTrimColumns", "true");
    QQuickItem *screen = fixture.load("import Tavrin.Inventory\nStore {}", {360, 640});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("1TrimTop"); }));
    auto *listing = screen->findChild<StockListing *>();
    ASSERT_TRUE(listing);
    QSignalSpy told(listing, &StockListing::message);

    // A trim past the sheet's side is put back while the field is typed in, without a loop of bindings.
    fixture.click(fixture.item("1TrimTop"));
    fixture.type("999");
    // 9 and 99 fit the sheet's height of 122. The third digit makes 999, so the value goes back to
    // 99, with a single message.
    EXPECT_EQ(fixture.item("1TrimTop")->property("value").toString(), "99");
    ASSERT_EQ(told.size(), 1);
    // Taken out of the spy, so that the next count starts from none.
    EXPECT_EQ(told.takeFirst().first(), I18n::t("store.validation.verticalTrimTooLarge"));
    // QML reports a loop of bindings as a warning, so an empty list shows that there was none.
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
    fixture.key(Qt::Key_Escape);

    // The switches are written from QML straight into the listing; a refusal is told and this visit follows them.
    fixture.device().refuseStoreWrites();
    fixture.click(fixture.item("storeQuickSettingsButton"));
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("quickTrims"); }));
    fixture.wait(800);
    for (const char *name : {"quickTrims", "quickLabel"}) {
        SCOPED_TRACE(name);
        fixture.click(fixture.item(name));
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.takeFirst().first(), I18n::t("common.saveError.device"));
    }
    // The columns follow the switches though neither was stored: the trims, shown before, are
    // gone, and the label, not shown before, is there.
    EXPECT_FALSE(fixture.find("1TrimTop"));
    EXPECT_TRUE(fixture.find("1Label"));
    fixture.device().allowStoreWrites();
    // The device keeps what it held: the trims still read true, and the label, which was not set
    // in this test, has no value.
    EXPECT_EQ(PubValue::getSecureValue("storeShowTrimColumns"), "true");
    EXPECT_FALSE(PubValue::getSecureValue("storeShowLabelColumn").has_value());
}

// Text that a refused write left, carried over a reload, is no longer in a field that the focus can leave: leaving
// the screen stores it all the same.
TEST_F(InventoryScreensTest, LeavingTheScreenStoresTextPendingOverAReload)
{
    {
        QmlFixture fixture;
        QQuickItem *screen = fixture.load("import Tavrin.Inventory\nStore {}", {360, 640});
        ASSERT_TRUE(screen);
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("1Count"); }));
        // From here the database refuses the row, so Return leaves the 7 as text still to be
        // stored.
        file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END");
        fixture.click(fixture.item("1Count"));
        fixture.type("7");
        fixture.key(Qt::Key_Return);
        fixture.click(fixture.item("chip_maxCount"));
        file.exec("DROP TRIGGER refuse");
        // Still the old count after the trigger is gone, so the 7 found below can only come from
        // the end of the screen, when the block closes.
        EXPECT_EQ(storeRows().first().section('|', 3, 3), "3");
    }
    EXPECT_EQ(storeRows().first().section('|', 3, 3), "7");
}
