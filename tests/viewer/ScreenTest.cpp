/*
 * Loads the result page and single controls of the viewer and checks their geometry, texts and
 * behaviour. The screen tests open a planner result through ViewerScreen, act by clicks or by
 * calling the page's functions, and read back item properties, the viewer's state or the simulated
 * device. Control tests load one component in a small scene, often once right to left and once
 * left to right. Locale, project data and the share flag are global, so a test that changes the
 * locale sets it back to Persian, which the others expect. Screenshots are taken on the way and
 * are not compared here.
 */
#include "PlanFixtures.h"
#include "ViewerScreen.h"
#include "localization/I18n.h"
#include "platform/simulated/SimulatedPlatform.h"
#include "viewer/LayoutCanvas.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlProperty>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

// The modules' plugins are linked into the test program, and these references keep the linker from
// dropping them; without them the QML imports could not be resolved.
Q_IMPORT_QML_PLUGIN(Tavrin_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Tavrin_ReportPlugin)

namespace {

// A control of the viewer inside an item that reads right to left or left to right, as its children do.
void loadMirrored(QmlFixture &fixture, bool rtl, const char *control, QSize size)
{
    // Both placeholders are filled by one call of arg, so a percent sign in the control's own text
    // is never taken for a placeholder.
    fixture.load(QStringLiteral(R"(import Tavrin.Viewer
        Item {
            LayoutMirroring.enabled: %1
            LayoutMirroring.childrenInherit: true
            %2
        })")
                     .arg(rtl ? QStringLiteral("true") : QStringLiteral("false"), QString::fromUtf8(control))
                     .toUtf8(),
                 size);
}

} // namespace

TEST_F(ViewerScreen, DrawsTheSheetOfTheSelectedTabAtItsScale)
{
    // The plan is kept, since the expected proportions and the number of pieces are read from the
    // same data that the page draws.
    const QJsonObject result = PlanFixtures::sheets();
    const QJsonObject first = result["Pages"].toArray().first().toObject();
    open(result);
    auto *canvas = qobject_cast<LayoutCanvas *>(fixture.item("sheetCanvas"));
    ASSERT_NE(canvas, nullptr);
    // 0.95 of the view's width, as tall as the sheet's proportions say.
    EXPECT_NEAR(canvas->width(), 0.95 * 360, 0.01);
    // For a sheet of 244 × 122 this is 342 wide and 342 × 122 / 244 = 171 high.
    EXPECT_NEAR(canvas->height(), 0.95 * 360 * first["Height"].toDouble() / first["Width"].toDouble(), 0.01);
    // The drawing holds more shapes than the pieces alone.
    EXPECT_GT(canvas->shapeCount(), first["Pieces"].toArray().size());
    fixture.screenshot("viewer-sheet-360");
    // The automatic scroll shows the drawing and its panels.
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.root()->property("entryScrollCancelled").toBool(); }, 6000));
    // The scroll has moved the page down; a scroll that was cancelled without moving would leave 0
    // here.
    EXPECT_GT(fixture.item("optimizationResultScroller")->property("contentY").toDouble(), 0);
    fixture.screenshot("viewer-sheet-360-bottom");

    // The simulation empties the sheet down to its outline and ends with the drawing as it was.
    auto *simulation = fixture.item("simulationCard");
    ASSERT_NE(simulation, nullptr);
    fixture.clickAt(fixture.centre(simulation));
    // The simulation time is above zero during a run and negative when no run is active.
    EXPECT_TRUE(fixture.waitFor([&] { return canvas->simulationTime() > 0; }));
    fixture.screenshot("viewer-simulation-360");
    EXPECT_TRUE(simulation->property("running").toBool());
    EXPECT_EQ(simulation->opacity(), 1) << "a run only disables the card";
    // Switching the tags redraws the sheet in the middle of the run, which must end it instead of
    // leaving a half emptied drawing.
    viewer()->setShowTags(false);
    EXPECT_TRUE(fixture.waitFor([&] { return !simulation->property("running").toBool(); }))
        << "a redraw stops the simulation";
    EXPECT_LT(canvas->simulationTime(), 0);
    viewer()->setShowTags(true);

    const QList<QQuickItem *> tabs = itemsNamed(fixture.root(), "pageTab");
    // The selection below needs a second tab.
    ASSERT_GE(tabs.size(), 2);
    // Only a rise of the revision is required, not by how much.
    const int before = viewer()->revision();
    viewer()->select(1);
    EXPECT_GT(viewer()->revision(), before);
    fixture.wait(50);
    fixture.screenshot("viewer-sheet-2-360");
    fixture.view().resize(1280, 800);
    fixture.wait(100);
    // The canvas follows the window: 0.95 × 1280 = 1216.
    EXPECT_NEAR(canvas->width(), 0.95 * 1280, 0.01);
    fixture.screenshot("viewer-sheet-2-1280");
}

TEST_F(ViewerScreen, DrawsEveryBarOfTheSelectedMaterial)
{
    open(PlanFixtures::bars(), {1280, 800});
    // Right to left the strip stands first, at the left, and its card at the reading side.
    QQuickItem *card = itemsNamed(fixture.root(), "barInfoCard").value(0);
    QQuickItem *strip = itemsNamed(fixture.root(), "barStrip").value(0);
    ASSERT_TRUE(card && strip);
    // Card and strip are compared in scene coordinates, as their own x values count from their
    // parents.
    EXPECT_GT(card->mapToScene({0, 0}).x(), strip->mapToScene({0, 0}).x());
    const QList<QQuickItem *> bars = itemsNamed(fixture.root(), "barLayout");
    ASSERT_FALSE(bars.isEmpty());
    // Each page of the selected material gets a layout of its own.
    EXPECT_EQ(bars.size(), viewer()->barPages().size());
    auto *canvas = bars.first()->findChild<LayoutCanvas *>("barCanvas");
    ASSERT_NE(canvas, nullptr);
    // The drawing may be wider than the item that shows it, but never narrower.
    EXPECT_GE(canvas->drawingWidth(), canvas->width());
    EXPECT_GT(canvas->shapeCount(), 3);
    // The sheet's canvas exists for bars too and is merely hidden.
    EXPECT_FALSE(itemsNamed(fixture.root(), "sheetCanvas").first()->isVisible());
    // Its length row reads from the right: title, colon, then the value with its unit a size smaller at its left.
    QQuickItem *value = itemsNamed(card, "barLengthValue").value(0);
    QQuickItem *unit = itemsNamed(card, "barLengthUnit").value(0);
    ASSERT_TRUE(value && unit && value->isVisible());
    EXPECT_EQ(value->property("text").toString(), viewer()->barInfo(0)["lengthValue"].toString());
    // The unit's right edge touches the left edge of the value.
    EXPECT_DOUBLE_EQ(unit->x() + unit->width(), value->x());
    // The unit is the last text of the row, so it is the one that would run out of the card on the
    // left.
    EXPECT_GE(unit->mapToItem(card, {0, 0}).x(), 9);
    EXPECT_EQ(unit->property("font").value<QFont>().pixelSize(), 12);
    fixture.screenshot("viewer-bars-1280");
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.root()->property("entryScrollCancelled").toBool(); }, 6000));
    fixture.screenshot("viewer-bars-1280-bottom");
    fixture.view().resize(360, 640);
    fixture.wait(100);
    fixture.screenshot("viewer-bars-360");
}

// The info card is as wide as its widest row, the count row too, and its rows as high as their texts need.
TEST_F(ViewerScreen, TheBarCardFitsItsWidestRow)
{
    // Set before the page opens, so that the texts and the font measured below belong to the same
    // language.
    I18n::setLocale("en");
    QJsonObject plan = PlanFixtures::bars();
    QJsonArray pages = plan["Pages"].toArray();
    QJsonObject first = pages[0].toObject();
    first["Count"] = 123456789;
    // JSON arrays and objects are values: the changed page has to be put back into the array, and
    // the array into the plan, or the plan keeps its old count.
    pages[0] = first;
    plan["Pages"] = pages;
    open(plan, {1280, 800});
    QQuickItem *card = itemsNamed(fixture.root(), "barInfoCard").value(0);
    ASSERT_NE(card, nullptr);
    const QVariantMap info = viewer()->barInfo(0);
    QFont font(I18n::boldFont2());
    double widest = 0, tallest = 0;
    // Each row is measured at the pixel size in which the card shows it.
    for (const auto &[row, size] : {std::pair{"length", 13}, {"cuts", 11}, {"count", 11}}) {
        font.setPixelSize(size);
        const QRectF r = QFontMetricsF(font).boundingRect(info[row].toString());
        // The width is rounded up before the margins are added: a text 100.3 wide asks for 101 +
        // 24 = 125.
        widest = std::max(widest, std::ceil(r.width()) + 24);
        tallest = std::max(tallest, r.height());
    }
    // Makes sure that the inflated count really takes the card past 116; below that the width
    // would prove nothing about the rows.
    ASSERT_GT(widest, 116) << "the count row is the widest";
    EXPECT_DOUBLE_EQ(card->width(), widest);
    // All three rows share the height of the tallest text, at least 25. A text 22.4 high gives 23
    // + 4 = 27 for each row and 89 for the card; low texts give 3 × 25 + 8 = 83.
    EXPECT_DOUBLE_EQ(card->height(), 3 * std::max(25.0, std::ceil(tallest) + 4) + 8);
    fixture.screenshot("viewer-bars-wide-count");
    I18n::setLocale("fa");
}

// The heading's texts run to 20 from the far edge without a chip, to 10 before the chip with one; the size line
// stands 24 below the title.
TEST(PageHeading, TheTextColumnEndsBeforeTheChipOrTwentyFromTheEdge)
{
    // Both directions are run with and without a chip, since the edge that limits the texts
    // changes with each of the two.
    for (const bool rtl : {true, false}) {
        for (const bool chip : {false, true}) {
            QmlFixture fixture;
            loadMirrored(
                fixture, rtl,
                chip
                    ? R"(PageHeading { width: 360; heading: ({ title: "صفحه ۱ از ۲", size: "ابعاد صفحه: ۲۴۴ × ۱۲۲", material: "MDF 16" }) })"
                    : R"(PageHeading { width: 360; heading: ({ title: "صفحه ۱ از ۲", size: "ابعاد صفحه: ۲۴۴ × ۱۲۲" }) })",
                {360, 200});
            QQuickItem *title = fixture.item("pageHeadingTitle");
            QQuickItem *size = fixture.item("pageHeadingSize");
            const QRectF box = title->mapRectToScene({0, 0, title->width(), title->height()});
            // The far edge: the left one right to left.
            double farEdge = rtl ? box.left() : box.right();
            // In a heading 360 wide, 20 from the right edge is 340.
            double expected = rtl ? 20 : 340;
            if (chip) {
                QQuickItem *chipItem = itemsNamed(fixture.root(), "pageHeadingChip").value(0);
                ASSERT_NE(chipItem, nullptr);
                const QRectF c = chipItem->mapRectToScene({0, 0, chipItem->width(), chipItem->height()});
                // With a chip the limit is the chip's side that faces the title, right to left its
                // right side.
                expected = rtl ? c.right() + 10 : c.left() - 10;
            }
            EXPECT_NEAR(farEdge, expected, 0.5) << rtl << chip;
            // The near edge: 8 from the icon right to left, 10 left to right.
            QQuickItem *icon = itemsNamed(fixture.root(), "pageHeadingIcon").value(0);
            ASSERT_NE(icon, nullptr);
            const QRectF i = icon->mapRectToScene({0, 0, icon->width(), icon->height()});
            EXPECT_NEAR(rtl ? i.left() - box.right() : box.left() - i.right(), rtl ? 8 : 10, 0.5) << rtl << chip;
            // The size line is mapped into the title, so 24 counts from the title's top and not
            // from its bottom.
            EXPECT_NEAR(size->mapToItem(title, {0, 0}).y(), 24, 0.5) << rtl << chip;
        }
    }
}

// A long warning grows its box to the taller text and 12, and the card's body with it.
TEST(StatisticsGrid, TheUnplacedWarningGrowsWithItsText)
{
    // Twelve cells fill three rows of four, so the warning gets the row after them to itself.
    QmlFixture fixture;
    fixture.load(R"(import Tavrin.Viewer
        Item {
            StatisticsGrid {
                width: 220
                cells: Array.from({ length: 12 }, (_, i) => ({ icon: "report", value: String(i), label: "خانه" }))
                unplacedCount: 3
                unplacedText: "۱۲۳ قطعه جا نشده از این سفارش که در هیچ صفحه‌ای از انبار جای نگرفتند و باید جدا بریده شوند"
            }
        })",
                 {360, 640});
    QQuickItem *warning = fixture.item("unplacedWarning");
    // The box has to fit both its message and its action text, whichever is taller.
    const QList<QQuickItem *> texts = itemsNamed(warning, "plainText") + itemsNamed(warning, "unplacedAction");
    ASSERT_EQ(texts.size(), 2);
    double tallest = 0;
    for (QQuickItem *text : texts)
        tallest = std::max(tallest, text->property("contentHeight").toDouble());
    // The text must need more than the least height of 56, or the growth would not be tested.
    EXPECT_GT(tallest + 12, 56);
    EXPECT_NEAR(warning->height(), tallest + 12, 0.5);
    // Three rows of 82, a gap of 14, the warning and 6 below it; with a warning of 56 this would
    // be 246 + 14 + 56 + 6 = 322.
    EXPECT_NEAR(fixture.item("statisticsGrid")->property("bodyHeight").toDouble(), 3 * 82 + 14 + warning->height() + 6,
                0.5);
    // A short one keeps the box at 56.
    fixture.item("statisticsGrid")->setProperty("unplacedText", "۳ قطعه جا نشده");
    // The new text has to be laid out before the height is read.
    fixture.wait(20);
    // The box also shrinks again, so its height follows the current text and not the largest so
    // far.
    EXPECT_EQ(warning->height(), 56);
}

// The statistics warn of the pieces left out; the warning opens their list, which the chips and the search narrow.
TEST_F(ViewerScreen, TheUnplacedWarningOpensTheListOfLeftOutPieces)
{
    open(PlanFixtures::tooFewSheets());
    stayAtTheTop();
    QMetaObject::invokeMethod(fixture.root(), "showOptimizationTourStatistics");
    fixture.wait(500);
    // The warning exists for left out pieces only, so the plan must really have some.
    ASSERT_GT(viewer()->unplacedCount(), 0);
    ASSERT_NE(fixture.item("unplacedWarning"), nullptr);
    fixture.screenshot("viewer-unplaced-warning-360");
    // The signal is emitted directly, which keeps the test independent of where the warning stands
    // on the screen.
    QMetaObject::invokeMethod(fixture.item("statisticsGrid"), "unplacedClicked");
    QObject *sheet = fixture.root()->findChild<QObject *>("unplacedPiecesSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(fixture.waitFor([&] { return QQmlProperty::read(sheet, "opened").toBool(); }));
    // The rows and chips belong to a pop-up and are no children of the page, so the search starts
    // at the window's content item.
    QQuickItem *stage = fixture.root()->window()->contentItem();
    const qsizetype rows = itemsNamed(stage, "unplacedRow").size();
    EXPECT_GT(rows, 0);
    // The chip of all pieces reads first, at the right, beside the filter icon.
    const QList<QQuickItem *> chips = itemsNamed(stage, "unplacedChip");
    ASSERT_GE(chips.size(), 2);
    EXPECT_GT(chips[0]->mapToScene({0, 0}).x(), chips[1]->mapToScene({0, 0}).x());
    fixture.screenshot("viewer-unplaced-360");
    // The second chip holds the one material; a search for nothing empties the list.
    sheet->setProperty("selectedProduct", viewer()->unplacedChips().value(1).toMap()["id"]);
    fixture.wait(50);
    // All left out pieces are of the one material, so choosing its chip must not lose a row.
    EXPECT_EQ(itemsNamed(stage, "unplacedRow").size(), rows);
    // The list takes 70 for each row less the last gap, never less than 70, under a top of 314.
    const double largest = QQmlProperty::read(sheet, "maximumHeight").toDouble();
    // The first pair fixes the type of the others, so the numbers are compared as qsizetype. The
    // search for 300 finds the one piece of 300 × 50.
    for (const auto &[query, shown] : {std::pair{"", rows}, {"300", 1}, {"no such piece", 0}}) {
        sheet->setProperty("query", query);
        fixture.wait(50);
        ASSERT_EQ(itemsNamed(stage, "unplacedRow").size(), shown) << query;
        // One row gives 70 - 10 = 60, raised to 70, so the sheet is 314 + 70 = 384 high; an empty
        // list gives the same. Three rows would give 200 and a sheet of 514, if the largest height
        // allows it.
        const double list = std::min(std::max(70.0, 70.0 * shown - 10), std::max(70.0, largest - 314));
        EXPECT_EQ(QQmlProperty::read(sheet, "height").toDouble(), 314 + list) << query;
        if (shown == 1)
            fixture.screenshot("viewer-unplaced-one-row-360");
    }
    // With a sheet open, back closes it and does not leave the page.
    QMetaObject::invokeMethod(fixture.root(), "back");
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(ViewerScreen, BackClosesTheOpenSheetBeforeLeaving)
{
    open(PlanFixtures::sheets());
    QObject *sheet = fixture.root()->findChild<QObject *>("displaySettingsSheet");
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(fixture.item("displaySettingsButton"), "clicked");
    // Back is sent only after the sheet has fully opened, so that it meets an open sheet and not
    // one still on its way.
    EXPECT_TRUE(fixture.waitFor([&] { return QQmlProperty::read(sheet, "opened").toBool(); }));
    fixture.screenshot("viewer-settings-360");
    QMetaObject::invokeMethod(fixture.root(), "back");
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(ViewerScreen, TheTourPreviewReturnsToTheTopAfterTheAutomaticScroll)
{
    // The result is set by hand, as the page is loaded with additions of its own instead of
    // through open().
    PubValue::JSON = PlanFixtures::sheets();
    // The added function passes a callback that stores its answer in outcome; "none" therefore
    // means that the preview has not answered yet.
    QQuickItem *root = fixture.load("import Tavrin.Viewer\nDuzovaPage { property var outcome: \"none\"\n"
                                    "  function preview() { beginOptimizationTourResultPreview(c => outcome = c) } }");
    // The preview starts once the result is drawn, when there is something to scroll through.
    ASSERT_TRUE(fixture.waitFor([&] { return root->property("drawn").toBool(); }));
    QMetaObject::invokeMethod(root, "preview");
    QQuickItem *scroller = fixture.item("optimizationResultScroller");
    EXPECT_TRUE(fixture.waitFor([&] { return scroller->property("contentY").toDouble() > 100; }, 4000));
    // The page is already on its way down, but the callback must wait until it has returned to the
    // top.
    EXPECT_EQ(root->property("outcome").toString(), "none");
    EXPECT_TRUE(fixture.waitFor([&] { return root->property("outcome").toString() != "none"; }, 10000));
    // True stands for a completed preview; one cut off by leaving the page answers false.
    EXPECT_TRUE(root->property("outcome").toBool());
    EXPECT_NEAR(scroller->property("contentY").toDouble(), 0, 1);

    // The tour's cards: prepared collapsed, then opened as a tap would.
    QMetaObject::invokeMethod(root, "prepareOptimizationTourInvoice");
    QQuickItem *invoice = fixture.item("invoiceSummaryCard");
    EXPECT_TRUE(invoice->property("collapsed").toBool());
    QMetaObject::invokeMethod(root, "showOptimizationTourInvoice");
    EXPECT_FALSE(invoice->property("collapsed").toBool());
    EXPECT_FALSE(itemsNamed(root, "invoiceRow").isEmpty());
    QMetaObject::invokeMethod(root, "keepOptimizationTourInvoiceVisible");
    // Bringing the card into view is animated, so its place is read after a pause.
    fixture.wait(400);
    // The card comes to rest 8 below the top of the visible area.
    EXPECT_NEAR(invoice->mapToItem(scroller, {0, 0}).y(), 8, 1);
    fixture.screenshot("viewer-invoice-360");
    QMetaObject::invokeMethod(root, "prepareOptimizationTourStatistics");
    // Preparing one card collapses the other as well, so the invoice opened above must be closed
    // again.
    EXPECT_TRUE(invoice->property("collapsed").toBool());
    QMetaObject::invokeMethod(root, "showOptimizationTourStatistics");
    QMetaObject::invokeMethod(root, "keepOptimizationTourStatisticsVisible");
    fixture.wait(400);
    EXPECT_FALSE(fixture.item("statisticsSummaryCard")->property("collapsed").toBool());
    fixture.screenshot("viewer-statistics-360");
}

TEST_F(ViewerScreen, TheAutomaticScrollWaitsForAShareSheetAndStopsAtATouch)
{
    // Set before the page opens, so that the scroll is held back from its very start.
    PubValue::NATIVE_SHARE_ACTIVE = true;
    open(PlanFixtures::sheets());
    QQuickItem *scroller = fixture.item("optimizationResultScroller");
    fixture.wait(1500);
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
    // Clearing the flag lets the scroll start without loading the page again, and leaves the
    // global as other tests need it.
    PubValue::NATIVE_SHARE_ACTIVE = false;
    EXPECT_TRUE(fixture.waitFor([&] { return scroller->property("contentY").toDouble() > 20; }));
    // A touch stops it where it stands, for good.
    fixture.press({20, 300});
    fixture.release({20, 300});
    const double stopped = scroller->property("contentY").toDouble();
    fixture.wait(500);
    EXPECT_NEAR(scroller->property("contentY").toDouble(), stopped, 1);
    // A scroll stopped by a touch never counts as finished, which tells it apart from one that
    // reached its end.
    EXPECT_FALSE(fixture.root()->property("entryScrollFinished").toBool());
}

// Whatever pop-up stands in front holds the automatic scroll back; leaving the navigator ends the scroll and a
// waiting tour preview at once, while the screen itself still exists.
TEST_F(ViewerScreen, TheAutomaticScrollWaitsForAnyPopUpAndEndsWhenTheScreenLeaves)
{
    // The page stands in a StackView here, so that it can be covered by another screen without
    // being destroyed.
    PubValue::JSON = PlanFixtures::sheets();
    QQuickItem *nav = fixture.load(R"(import QtQuick
        import QtQuick.Controls
        import QtQuick.Templates as T
        import Tavrin.Viewer
        StackView {
            id: nav

            property var outcome: "none"
            function preview() { page.beginOptimizationTourResultPreview(c => outcome = c) }
            function leave() { push(other) }

            initialItem: DuzovaPage { id: page }

            T.Popup {
                objectName: "frontPopup"
                parent: T.Overlay.overlay
                width: 120
                height: 60
                visible: true
            }

            Component {
                id: other

                Rectangle { color: "white" }
            }
        })",
                                   {360, 640});
    // The fixture's root is the navigator, so the page and its scroller are reached through
    // properties.
    QQuickItem *page = nav->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(fixture.waitFor([&] { return page->property("drawn").toBool(); }));
    QQuickItem *scroller = page->property("scroller").value<QQuickItem *>();
    // Longer than the scroll needs to begin, so a position of 0 shows that the pop-up holds it.
    fixture.wait(1500);
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
    nav->findChild<QObject *>("frontPopup")->setProperty("visible", false);
    EXPECT_TRUE(fixture.waitFor([&] { return scroller->property("contentY").toDouble() > 20; }));
    // The preview is requested and the page left in the same turn, so the preview is still waiting
    // when the screen goes.
    QMetaObject::invokeMethod(nav, "preview");
    QMetaObject::invokeMethod(nav, "leave");
    fixture.wait(100);
    // Leaving must answer the callback with false; a tour waiting for the answer would otherwise
    // hang.
    EXPECT_EQ(nav->property("outcome"), QVariant(false));
    EXPECT_TRUE(page->property("entryScrollCancelled").toBool());
    // The pushed screen only covers the page, so the scroll has to end on leaving and cannot rely
    // on destruction.
    EXPECT_FALSE(page->property("disposed").toBool());
    const double stopped = scroller->property("contentY").toDouble();
    fixture.wait(400);
    EXPECT_NEAR(scroller->property("contentY").toDouble(), stopped, 1);
}

// The tour's cards are none without a summary, and keeping a zoomed card in view counts the zoom once.
TEST_F(ViewerScreen, TheTourCardsFollowTheSummaryAndTheZoom)
{
    QJsonObject bare = PlanFixtures::sheets();
    // The plan keeps its summary under this key, and the lookup must use the same spelling.
    bare.remove("Summery");
    QQuickItem *root = open(bare);
    EXPECT_EQ(root->property("optimizationTourStatisticsTarget").value<QQuickItem *>(), nullptr);
    EXPECT_EQ(root->property("optimizationTourInvoiceTarget").value<QQuickItem *>(), nullptr);
    // Without the cards these calls have nothing to act on; they must return without harm.
    QMetaObject::invokeMethod(root, "prepareOptimizationTourStatistics");
    QMetaObject::invokeMethod(root, "showOptimizationTourStatistics");

    root = open(PlanFixtures::sheets());
    EXPECT_NE(root->property("optimizationTourStatisticsTarget").value<QQuickItem *>(), nullptr);
    stayAtTheTop();
    // Parameters of a QML function without declared types are QVariants, so the arguments must be
    // passed as such for the call to be found.
    QMetaObject::invokeMethod(fixture.item("zoomContainer"), "zoomAbout", Q_ARG(QVariant, 2), Q_ARG(QVariant, 0),
                              Q_ARG(QVariant, 0));
    QQuickItem *scroller = fixture.item("optimizationResultScroller");
    QQuickItem *card = fixture.item("statisticsSummaryCard");
    QMetaObject::invokeMethod(root, "prepareOptimizationTourStatistics");
    // Mapping into the scroller already includes the zoom: a card 100 high measures 200 here.
    const double top = card->mapToItem(scroller, {0, 0}).y();
    const double bottom = card->mapToItem(scroller, {0, card->height()}).y();
    // In view at twice its size, out of it at four times.
    ASSERT_GE(top, 8);
    ASSERT_LE(bottom, scroller->height() - 8);
    // Counting the zoom again would place the lower end outside the view and cause a scroll. The
    // three assertions make sure that the card's place can show the difference.
    ASSERT_GT(top + 2 * (bottom - top), scroller->height() - 8);
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
}

TEST_F(ViewerScreen, LeftToRightLayoutsReadFromTheLeft)
{
    I18n::setLocale("en");
    open(PlanFixtures::bars());
    // The bars are of one material, and tabs count materials here and not bar layouts, so there is
    // one profile.
    EXPECT_EQ(fixture.item("pageHeadingTitle")->property("text").toString(), "Profile 1 of 1");
    // The info card stands at the start edge, the strip after it; the strip itself is never mirrored.
    QQuickItem *card = itemsNamed(fixture.root(), "barInfoCard").value(0);
    QQuickItem *strip = itemsNamed(fixture.root(), "barStrip").value(0);
    ASSERT_TRUE(card && strip);
    // The opposite of the order in Persian, where the card stands at the right.
    EXPECT_LT(card->mapToScene({0, 0}).x(), strip->mapToScene({0, 0}).x());
    // The action icons' left edges, from the right edge.
    for (const auto &[name, fromRight] :
         {std::pair{"displaySettingsButton", 35}, {"pdfShareButton", 77}, {"pdfSaveButton", 119}})
        EXPECT_NEAR(360 - fixture.item(name)->mapToScene({0, 0}).x(), fromRight, 0.5) << name;
    fixture.screenshot("viewer-bars-360-en");
    I18n::setLocale("fa");
}

TEST_F(ViewerScreen, BrokenResultsShowWhatTheyCan)
{
    // Runs from an empty result through pages that are no array and entries that are no objects to
    // objects with impossible sizes and counts. One summary is a string instead of an object.
    const QJsonObject cases[] = {
        {},
        {{"Pages", "none"}},
        {{"Pages", QJsonArray{1, "x", QJsonValue()}}},
        {{"Pages", QJsonArray{QJsonObject{{"Width", 1e308}, {"Height", -1}, {"Pieces", QJsonArray{1}}}}},
         {"Summery", "x"}},
        {{"Pages", QJsonArray{QJsonObject{{"IsOneDimensional", true}, {"Length", 0}, {"Count", 1e12}}}}},
    };
    for (const QJsonObject &result : cases) {
        open(result);
        // A raised revision shows that the viewer went through its loading and did not give up
        // half way.
        EXPECT_TRUE(viewer()->revision() > 0);
    }
}

TEST_F(ViewerScreen, SavesTheReportAndTellsWhereItIs)
{
    // The outer spaces are cut off, and slash and colon, which file names cannot hold everywhere,
    // become hyphens: the file is Kitchen-Upper-.pdf.
    PubValue::PROJECT_NAME = QStringLiteral("  Kitchen/Upper:  ");
    open(PlanFixtures::sheets());
    stayAtTheTop();
    fixture.click(fixture.item("pdfSaveButton"));
    const QString file = QDir(fixture.device().platform().documentsFolder()).filePath("Tavrin/Kitchen-Upper-.pdf");
    // The report is built after the click returns, so the sheet is awaited before the file is
    // looked for.
    ASSERT_TRUE(fixture.waitFor([&] { return shown("pdfSavedSheet"); }));
    EXPECT_TRUE(fixture.shownTexts().contains(I18n::t(QStringLiteral("duzova.pdfSaved.title"))));
    // Opening the file proves that it exists and can be read.
    EXPECT_TRUE(QFile(file).open(QIODevice::ReadOnly));
    EXPECT_EQ(fixture.root()->property("pdfFileActions").value<QObject *>()->property("savedFolder").toString(),
              QFileInfo(file).absolutePath());
    // The sheet's opening animation has to end before the screenshot.
    fixture.wait(600);
    fixture.screenshot("viewer-pdf-saved-360");
}

// A folder that the file manager cannot show is named in full: left to right, with its own digits.
TEST_F(ViewerScreenOnAndroid, AFolderThatDoesNotOpenIsNamedLeftToRightWithItsOwnDigits)
{
    open(PlanFixtures::sheets());
    stayAtTheTop();
    fixture.click(fixture.item("pdfSaveButton"));
    ASSERT_TRUE(fixture.waitFor([&] { return shown("pdfSavedSheet"); }));
    fixture.wait(600);
    // The folder is read from the page, so the expected text names the place where the file was
    // really saved.
    const QString folder
        = fixture.root()->property("pdfFileActions").value<QObject *>()->property("savedFolder").toString();
    fixture.click(fixture.item("pdfSavedOpenFolder"));
    QQuickItem *message = fixture.item("pdfSavedMessage");
    const QString path = I18n::path(QDir::toNativeSeparators(folder));
    // The path stands on a line of its own at the end of the message.
    ASSERT_TRUE(fixture.waitFor([&] { return message->property("text").toString().endsWith(u'\n' + path); }));
    // The font matters as much as the text: a font that draws digits in Persian form would show a
    // path that differs from the real one.
    EXPECT_EQ(message->property("font").value<QFont>().family(), "LatinDigitsBold");
    fixture.wait(400);
    fixture.screenshot("viewer-pdf-folder-error-360");
}

TEST_F(ViewerScreenOnAndroid, ASaveWaitingForStorageRefusesBothActions)
{
    open(PlanFixtures::sheets());
    stayAtTheTop();
    // The export folder cannot be made, so the save asks for storage access.
    const QString documents = fixture.device().platform().documentsFolder();
    QDir().mkpath(documents);
    // A plain file takes the name of the export folder, so the folder cannot be created until the
    // file is gone.
    QFile blocker(QDir(documents).filePath("Tavrin"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SimulatedPlatform &phone = fixture.device().phone();
    fixture.click(fixture.item("pdfSaveButton"));
    // It waits for the all-files settings page.
    ASSERT_EQ(phone.openedSettings.size(), 1);
    // While the first save waits, a second save and a share are ignored: no further settings page,
    // nothing shared and no message.
    fixture.click(fixture.item("pdfSaveButton"));
    fixture.click(fixture.item("pdfShareButton"));
    EXPECT_EQ(phone.openedSettings.size(), 1);
    EXPECT_TRUE(phone.shares.isEmpty());
    EXPECT_FALSE(shown("toast"));
    // Back from the settings page without the grant: the toast says so.
    phone.settingsClosed();
    const QString denied = I18n::t(QStringLiteral("duzova.storagePermissionDenied"));
    ASSERT_TRUE(fixture.waitFor([&] { return shown("toast"); }));
    EXPECT_EQ(fixture.root()->findChild<QObject *>("toast")->property("text").toString(), denied);
    // The toast's property alone is not enough; its text must also be among those shown on the
    // screen.
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.shownTexts().contains(denied); }));
    // Asked again, and granted this time.
    fixture.click(fixture.item("pdfSaveButton"));
    ASSERT_EQ(phone.openedSettings.size(), 2);
    // Removing the file stands for the grant: on return the folder can be made and the waiting
    // save goes through without another click.
    QFile::remove(blocker.fileName());
    phone.settingsClosed();
    EXPECT_TRUE(fixture.waitFor([&] { return shown("pdfSavedSheet"); }));
    EXPECT_TRUE(QFileInfo::exists(QDir(documents).filePath("Tavrin/Tavrin.pdf")));
}

TEST_F(ViewerScreen, ABrokenReportShowsItsDetailsForSupport)
{
    open(PlanFixtures::sheets());
    stayAtTheTop();
    // The result is replaced after the page was drawn, so the page is sound and only the report
    // fails. The second sheet has no width, which is why the details name sheet/2; sheets are
    // counted from 1.
    PubValue::JSON = QJsonDocument::fromJson(R"({"Pages": [{"Width": 100, "Height": 50}, {"Height": 10}]})").object();
    fixture.click(fixture.item("pdfSaveButton"));
    ASSERT_TRUE(fixture.waitFor([&] { return shown("pdfBuildErrorDetails"); }));
    const QString text = fixture.root()->findChild<QObject *>("pdfBuildErrorDetails")->property("details").toString();
    const QString details = text;
    EXPECT_TRUE(details.startsWith(u"PDF stage: sheet/2\nInvalidArgument #1: ")) << details.toStdString();
    // Two line breaks make three lines: the stage, the error and one more.
    EXPECT_EQ(details.count(u'\n'), 2);
    fixture.wait(300);
    fixture.screenshot("viewer-pdf-error-360");
    fixture.click(fixture.item("pdfBuildErrorCopy"));
    EXPECT_TRUE(fixture.waitFor([&] { return !shown("pdfBuildErrorDetails"); }));
    // The clipboard must hold exactly the text that was shown, as it is what support receives.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), details);
    // The failure comes before anything is written, so not even the export folder is left behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(fixture.device().platform().documentsFolder()).filePath("Tavrin")));
}

TEST_F(ViewerScreen, ShareOnADesktopTellsItCouldNot)
{
    open(PlanFixtures::sheets());
    stayAtTheTop();
    fixture.click(fixture.item("pdfShareButton"));
    // A desktop has no share sheet to open, so the click must end in a message and not in silence.
    ASSERT_TRUE(fixture.waitFor([&] { return shown("toast"); }));
    EXPECT_EQ(fixture.root()->findChild<QObject *>("toast")->property("text").toString(),
              I18n::t(QStringLiteral("duzova.shareError")));
}

// The unplaced warning shares the fourth row with the edge band cells and stands after them in reading order.
TEST(StatisticsGrid, TheUnplacedWarningLeavesTheEdgeBandCellsFree)
{
    // Thirteen cells leave one for the fourth row, beside which the warning has to fit.
    for (const bool rtl : {true, false}) {
        QmlFixture fixture;
        loadMirrored(fixture, rtl, R"(StatisticsGrid {
                width: 360
                cells: Array.from({ length: 13 }, (_, i) => ({ icon: "report", value: String(i), label: "خانه" }))
                unplacedCount: 3
                unplacedText: "۳ قطعه جا نشده"
            })",
                     {360, 640});
        const QList<QQuickItem *> cells = itemsNamed(fixture.root(), "statisticCell");
        ASSERT_EQ(cells.size(), 13);
        const auto onScene = [](QQuickItem *item) {
            return item->mapRectToScene({0, 0, item->width(), item->height()});
        };
        // Both rectangles are taken in the scene, as cell and warning need not share a parent.
        const QRectF band = onScene(cells.last()), warning = onScene(fixture.item("unplacedWarning"));
        EXPECT_FALSE(band.intersects(warning)) << rtl << " " << warning.left() << " " << warning.right();
        // One comparison serves both directions: the warning is left of the cell right to left,
        // and right of it left to right.
        EXPECT_EQ(warning.center().x() < band.center().x(), rtl);
        EXPECT_GE(warning.left(), 0);
        EXPECT_LE(warning.right(), 360);
    }
}

// The cards of the pieces cut from a sheet start at the reading side of a wide window.
TEST(UsedPiecesPanel, TheFirstCardStandsAtTheReadingStart)
{
    // The panel is far wider than two cards, so the side at which they start is clearly seen.
    for (const bool rtl : {true, false}) {
        QmlFixture fixture;
        loadMirrored(fixture, rtl, R"(UsedPiecesPanel {
                width: 1200
                pieces: ({ title: "جزئیات قطعات", cards: [1, 2].map(i => ({ size: i + " × 40", code: "",
                                                                        countText: "تعداد: " + i, color: "#C9D8F5" })) })
            })",
                     {1280, 400});
        const QList<QQuickItem *> cards = itemsNamed(fixture.root(), "usedPieceCard");
        ASSERT_EQ(cards.size(), 2);
        const double first = cards[0]->mapToScene({0, 0}).x(), second = cards[1]->mapToScene({0, 0}).x();
        EXPECT_EQ(first > second, rtl);
        // 600 is the middle of the panel of 1200. The order of the cards alone would also hold if
        // both stood at the wrong side.
        EXPECT_EQ(first > 600, rtl);
    }
}

// A material tab wraps a long name onto its second line rather than cutting it short.
TEST(PageTab, AMaterialTabWrapsALongNameOntoTwoLines)
{
    QmlFixture fixture;
    fixture.load(R"(import Tavrin.Viewer
        Item {
            PageTab { tab: ({ wide: true, title: "پروفیل دستگیره آلومینیومی", count: "۴", unit: "شاخه" }) }
        })",
                 {360, 200});
    QQuickItem *title = fixture.item("pageTabTitle");
    // Two lines alone could still end in an ellipsis or stand out of the box, so both are ruled
    // out as well.
    EXPECT_EQ(title->property("lineCount").toInt(), 2);
    EXPECT_FALSE(title->property("truncated").toBool());
    EXPECT_LE(title->property("contentHeight").toDouble(), title->height());
}

// A sheet's tab is 94 wide, a material's 112; their title boxes and count lines stand where each kind puts them.
TEST(PageTab, EachKindPlacesItsTitleAndCount)
{
    struct Case
    {
        bool wide;
        QRectF title;
        double countY, countHeight;
    };
    // The title box is centred in the tab: 4 + 86 + 4 = 94 for a sheet and 5 + 102 + 5 = 112 for a
    // material.
    for (const Case &c : {Case{false, {4, 10, 86, 24}, 33, 20}, Case{true, {5, 5, 102, 32}, 38, 18}}) {
        QmlFixture fixture;
        fixture.load(QStringLiteral(R"(import Tavrin.Viewer
            Item { PageTab { tab: ({ wide: %1, title: "MDF", count: "۴", unit: "شاخه" }) } })")
                         .arg(c.wide ? QStringLiteral("true") : QStringLiteral("false"))
                         .toUtf8(),
                     {360, 200});
        QQuickItem *title = fixture.item("pageTabTitle");
        QQuickItem *count = fixture.item("pageTabCount");
        ASSERT_TRUE(title && count);
        EXPECT_EQ(QRectF(title->x(), title->y(), title->width(), title->height()), c.title) << c.wide;
        EXPECT_EQ(count->y(), c.countY) << c.wide;
        EXPECT_EQ(count->height(), c.countHeight) << c.wide;
    }
}

// However the subtitle shrinks, it stays clear of the three action icons and whole: on one line in Persian, on a
// second where even 9 px is too wide for English.
TEST(ResultHeaderRow, TheSubtitleKeepsClearOfTheActionIcons)
{
    for (const char *locale : {"fa", "en"}) {
        // The locale is chosen before the control is loaded, so that its text, font and direction
        // start out in that language.
        I18n::setLocale(locale);
        for (const int width : {360, 1280}) {
            QmlFixture fixture;
            fixture.load(QStringLiteral("import Tavrin.Viewer\nResultHeaderRow { width: %1 }").arg(width).toUtf8(),
                         {width, 100});
            QQuickItem *subtitle = fixture.item("resultSubtitle");
            ASSERT_NE(subtitle, nullptr);
            // The width of the text is used and not that of its box: the box may reach towards the
            // icons while the text keeps clear of them.
            const double textWidth = subtitle->property("contentWidth").toDouble();
            const QRectF box = subtitle->mapRectToScene({0, 0, subtitle->width(), subtitle->height()});
            // The text stands at the box's reading start.
            const QRectF text = I18n::isRTL() ? QRectF(box.right() - textWidth, box.top(), textWidth, box.height())
                                              : QRectF(box.left(), box.top(), textWidth, box.height());
            // Persian stays on one line at both widths; English takes two at 360 and one at 1280.
            EXPECT_EQ(subtitle->property("lineCount").toInt(), I18n::isRTL() || width > 480 ? 1 : 2) << locale << width;
            EXPECT_FALSE(subtitle->property("truncated").toBool()) << locale << width;
            for (const char *name : {"displaySettingsButton", "pdfShareButton", "pdfSaveButton"}) {
                QQuickItem *icon = fixture.item(name);
                ASSERT_NE(icon, nullptr);
                // The icon's touch area reaches 4 beyond it.
                const QRectF area = icon->mapRectToScene({-4, -4, icon->width() + 8, icon->height() + 8});
                // Compared with the touch area and not just the drawn icon, so a tap near the text
                // does not hit an action.
                EXPECT_FALSE(text.intersects(area)) << locale << " " << width << " " << name;
            }
            // Locale and width go into the name, so the four pictures do not overwrite each other.
            fixture.screenshot(QStringLiteral("viewer-header-row-%1-%2").arg(QLatin1String(locale)).arg(width));
        }
    }
    I18n::setLocale("fa");
}

// The statistics' time and the invoice's row count stand 50 from the card's edge beside the collapse control, 17 down.
TEST_F(ViewerScreen, TheSummaryBadgesStandBesideTheCollapseControl)
{
    open(PlanFixtures::sheets());
    for (const char *name : {"invoiceSummaryCard", "statisticsSummaryCard"}) {
        QQuickItem *card = fixture.item(name);
        ASSERT_NE(card, nullptr);
        // The badge is looked up inside its own card, as both cards use the same name for it.
        QQuickItem *badge = itemsNamed(card, "summaryBadge").value(0);
        ASSERT_TRUE(badge && badge->isVisible()) << name;
        const QPointF at = badge->mapToItem(card, {0, 0});
        EXPECT_NEAR(at.x(), 50, 0.5) << name;
        EXPECT_NEAR(at.y(), 17, 0.5) << name;
    }
}

// The material's common report stands 4 below the space that closes its last bar.
TEST_F(ViewerScreen, TheGroupReportStandsBelowTheLastBar)
{
    open(PlanFixtures::bars());
    QQuickItem *report = fixture.item("groupReport");
    ASSERT_TRUE(report && report->isVisible());
    QQuickItem *lastBar = nullptr;
    // The lowest visible bar is found by its position, as the order in which the items are listed
    // need not be that on the screen.
    for (QQuickItem *bar : itemsNamed(fixture.root(), "barLayout"))
        if (bar->isVisible() && (!lastBar || bar->y() > lastBar->y()))
            lastBar = bar;
    ASSERT_NE(lastBar, nullptr);
    // The y values are compared without mapping, which holds as long as report and bars stand in
    // the same parent.
    EXPECT_NEAR(report->y() - (lastBar->y() + lastBar->height()), 4, 0.5);
}
