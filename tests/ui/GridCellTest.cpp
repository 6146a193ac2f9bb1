/*
 * Drives the grid's QML cells with clicks and keys and checks what reaches the row objects and the
 * signal log. Edits go straight into a GridRowItem, while signals such as committed or deleteItem
 * are recorded by small QML handlers in a "log" property that the tests read back in order. Cells
 * are found by object name, and the names of inputs follow the row's id. Several checks expect
 * Persian text, so the tests that change the shared locale set it back to "fa" at their end.
 */
#include "ui/grid/GridRowModel.h"

#include "localization/I18n.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QFontMetricsF>
#include <QQmlProperty>

using namespace Qt::StringLiterals;

namespace {

// A list of one input and one action cell per row. The cells are named by position, counted from
// 0, but the inputs by the row's id, counted from 1 in GridFixture: "cell5" holds the input
// "6Width". The delete handler also looks through the action cell's own data for a visible
// "deleteQuestion", so the log tells whether the question was still open when the signal came.
constexpr auto Grid = R"(Item {
    property var rows
    property var log: []
    property alias list: list
    ListView {
        id: list
        anchors.fill: parent
        model: parent.rows
        delegate: Row {
            required property var row
            required property int position
            GridCell {
                objectName: "cell" + position
                row: parent.row; rowIndex: position; field: "width"; width: 100
                onCommitted: (row, field) => { log.push("commit " + row.texts[field]); log = log }
            }
            RowActionCell {
                objectName: "actions" + position
                row: parent.row; rowIndex: position; hasEnable: true; width: 112
                onActiveItem: row => { log.push("active " + row.isEnable + " " + row.index); log = log }
                onDeleteItem: row => {
                    let asking = false;
                    for (let i = 0; i < data.length; ++i)
                        asking = asking || (data[i].objectName === "deleteQuestion" && data[i].visible);
                    log.push("delete " + row.id + (asking ? " while asked" : ""));
                    log = log
                }
            }
        }
    }
})";

// A view of 360 by 400 over 60 rows, far more than fit, so scrolling really drops and rebuilds
// cells. Row n has id n, width 100 + n and height 50: the row at position 5 has id 6 and width
// 106. The page is loaded before "rows" is set, because the property lives on the loaded root.
struct GridFixture
{
    GridFixture()
    {
        QList<GridRowItem *> rows;
        for (int id = 1; id <= 60; ++id)
            rows << GridRowItem::piece({{"id", id}, {"width", 100 + id}, {"height", 50}, {"isEnable", 1}});
        model.setRows(rows);
        fixture.load(Grid, {360, 400});
        fixture.root()->setProperty("rows", QVariant::fromValue(&model));
        fixture.wait(0);
    }

    // The handlers' entries in the order in which the signals came.
    QStringList log() const { return fixture.root()->property("log").toStringList(); }

    QmlFixture fixture;
    GridRowModel model;
};

} // namespace

TEST(GridCell, KeepsTheTypedTextInTheRowWhileTheGridScrolls)
{
    GridFixture grid;
    QmlFixture &fixture = grid.fixture;
    QQuickItem *input = fixture.item("6Width");
    ASSERT_TRUE(input);
    // The model holds the number 106; the input shows it in Persian digits, so this line needs the
    // Persian locale.
    EXPECT_EQ(input->property("text").toString(), u"۱۰۶"_qs);
    fixture.click(input);
    fixture.type("12,5");
    // Read without leaving the input: typing alone must bring the text into the row, before any
    // commit.
    EXPECT_EQ(grid.model.rowAt(5)->texts()->value("width"), "12,5");

    QObject *list = fixture.root()->property("list").value<QObject *>();
    list->setProperty("contentY", 2500);
    // Only the rows in view have cells.
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("cell5") == nullptr; }));
    // Proves that the list moved and built new cells, not merely that the old one vanished.
    EXPECT_NE(fixture.find("cell55"), nullptr);
    list->setProperty("contentY", 0);
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("6Width") != nullptr; }));
    // The cell typed into is gone by now, so the rebuilt one can have "12,5" from nowhere but the
    // row.
    EXPECT_EQ(fixture.item("6Width")->property("value").toString(), "12,5");
}

TEST(RowActionCell, TheTickCommitsTheFocusedInputBeforeItSwitchesTheRow)
{
    GridFixture grid;
    QmlFixture &fixture = grid.fixture;
    fixture.click(fixture.item("3Width"));
    fixture.type("12,5");
    // Position 2 is the row with id 3, the one whose width was just typed. The button is looked up
    // inside its own action cell because every row has one of the same name.
    QQuickItem *tick = fixture.item("actions2")->findChild<QQuickItem *>("gridSelectButton");
    fixture.click(tick);
    // The order matters: the typed text is committed while the row is still on, and "active" comes
    // after the switch, so its handler already reads isEnable as false.
    EXPECT_EQ(grid.log(), QStringList({"commit 12,5", "active false 2"}));
    EXPECT_EQ(grid.model.rowAt(2)->value("isEnable"), false);
    EXPECT_FALSE(fixture.item("3Width")->isEnabled());
    // The tick stays usable on a switched-off row, or the row could not be switched on again.
    fixture.click(tick);
    EXPECT_EQ(grid.log().last(), "active true 2");
}

TEST(RowActionCell, DeletesOnlyAfterYes)
{
    GridFixture grid;
    QmlFixture &fixture = grid.fixture;
    // The sizes as typed, before the input is committed.
    fixture.click(fixture.item("2Width"));
    fixture.type("75");
    QQuickItem *remove = fixture.item("actions1")->findChild<QQuickItem *>("gridDeleteButton");
    fixture.click(remove);
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("deleteQuestionTitle") != nullptr; }));
    // The question names height × width. The height is the model's 50, and the width is the typed
    // 75, not the stored 102 of the row with id 2.
    EXPECT_EQ(fixture.item("deleteQuestionText")->property("text").toString(),
              I18n::t("store.delete.pieceQuestion") + u" 50×75 "_s + I18n::t("store.delete.confirm"));
    EXPECT_DOUBLE_EQ(fixture.item("deleteQuestionTitle")->width(), 344 - 32);
    fixture.wait(300);
    fixture.screenshot("delete-question");
    fixture.click(fixture.item("deleteQuestionNo"));
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("deleteQuestionTitle") == nullptr; }));
    // The one commit comes from pressing the delete button while the input had the focus;
    // answering No adds nothing to the log.
    EXPECT_EQ(grid.log(), QStringList({"commit 75"})) << "no deletion";
    // The field that was being typed in has the focus again, and the next question commits it once more.
    EXPECT_TRUE(fixture.item("2Width")->hasActiveFocus());

    fixture.click(remove);
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find("deleteQuestionYes") != nullptr; }));
    fixture.click(fixture.item("deleteQuestionYes"));
    fixture.wait(50);
    // One commit for each time the question was opened, then the deletion of id 2. "while asked"
    // pins the order at the end: the signal goes out first and the question closes after it.
    EXPECT_EQ(grid.log(), QStringList({"commit 75", "commit 75", "delete 2 while asked"}));
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.find("deleteQuestionTitle") == nullptr; }));
}

TEST(PieceCells, ShowTheRowAndAskTheScreen)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        property var row
        property var log: []
        Column {
            MaterialCell { objectName: "material"; width: 110; row: parent.parent.row; rowIndex: 4
                           productNames: ({ 7: "MDF 16" })
                           onRequestProductSelection: row => { log.push("material " + row.index); log = log } }
            RotationCell { objectName: "rotation"; row: parent.parent.row
                           onPieceRotationChanged: row => { log.push("rotate " + row.typeRotate); log = log } }
            EdgeBandCell { objectName: "edges"; width: 104; row: parent.parent.row
                           onRequestEdgeBandEdit: row => { log.push("edges"); log = log } }
        }
    })");
    // piece() returns a plain pointer, which this test owns and deletes. With no edge but the top
    // set, both the banded and the dashed look can be checked on one cell.
    std::unique_ptr<GridRowItem> row(GridRowItem::piece(
        {{"id", 9}, {"isEnable", 1}, {"productId", 7}, {"typeRotate", 3}, {"edgeTop", 1}, {"edgeSize", 4}}));
    fixture.root()->setProperty("row", QVariant::fromValue(row.get()));
    fixture.wait(0);

    QQuickItem *material = fixture.item("materialButton");
    EXPECT_EQ(material->property("text").toString(), "MDF 16");
    QQuickItem *box = fixture.item("rotationBox");
    // A typeRotate of 3 shows as checked; the click further down turns it into 0, and the signal
    // carries the new value.
    EXPECT_TRUE(box->property("checked").toBool());
    // Corner of the banded square and the label places in a 104 × 50 cell.
    QQuickItem *edges = fixture.item("edges");
    // A child that is not found gives (-99, -99), so the comparison fails with a readable value
    // instead of the test crashing on a null pointer.
    const auto at = [&](const char *name) {
        QQuickItem *item = edges->findChild<QQuickItem *>(name);
        return item ? QPointF(item->x(), item->y()) : QPointF(-99, -99);
    };
    // The numbers fit a centred square 22 across: (104 - 22) / 2 = 41 and (50 - 22) / 2 = 14. The
    // top and left lines both start at that corner.
    EXPECT_EQ(at("edgeTopActive"), QPointF(41, 14));
    EXPECT_EQ(at("edgeLeftDashed"), QPointF(41, 14));
    // Each digit's box lies between its band line and the cell's edge.
    EXPECT_EQ(at("edgeTopLabel"), QPointF(43, 0));
    EXPECT_EQ(at("edgeBottomLabel"), QPointF(43, 40));
    EXPECT_EQ(at("edgeLeftLabel"), QPointF(25, 15));
    EXPECT_EQ(at("edgeRightLabel"), QPointF(67, 15));
    EXPECT_EQ(edges->findChild<QQuickItem *>("edgeTopLabel")->property("text").toString(), "4");
    // The left edge has no band, so its label exists but stays empty, although the row does have
    // an edge size.
    EXPECT_EQ(edges->findChild<QQuickItem *>("edgeLeftLabel")->property("text").toString(), "");
    // Showing a row must not raise any of the signals; they belong to clicks.
    EXPECT_TRUE(fixture.root()->property("log").toStringList().isEmpty());

    fixture.click(material);
    fixture.click(box);
    fixture.click(edges);
    // The 4 in "material 4" is the rowIndex given to the cell, which the row reports as its index.
    EXPECT_EQ(fixture.root()->property("log").toStringList(), QStringList({"material 4", "rotate 0", "edges"}));

    // The row object is changed in place and never set anew, so what follows also checks that the
    // cells react to changes inside it.
    row->insert("isEnable", 0);
    row->insert("hasDimensionError", true);
    fixture.wait(0);
    fixture.click(material);
    fixture.click(edges);
    // Still the three entries from before: clicks on a switched-off row ask for nothing.
    EXPECT_EQ(fixture.root()->property("log").toStringList().size(), 3);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_DOUBLE_EQ(box->opacity(), 0.35);
    // A switched-off row shows no error, only the muted colours.
    QQuickItem *cell = fixture.item("material");
    EXPECT_EQ(cell->property("ink").value<QColor>(), QColor(0x6B, 0x72, 0x80));
    // The error flag was left set, so switching the row on is enough to bring the error colour
    // out.
    row->insert("isEnable", 1);
    fixture.wait(0);
    EXPECT_EQ(cell->property("ink").value<QColor>(), QColor(0xE5, 0x39, 0x35));
    fixture.screenshot("piece-cells");
}

// Where each band's digit is drawn, read back from its glyph's ink: off its band line and within the cell, so that it
// is neither struck through nor cut, in either language and for either thickness.
TEST(PieceCells, NothingCutShortOnTheEdgeBands)
{
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(QString::fromLatin1(locale));
        for (const int size : {2, 4}) {
            // Names the locale and the thickness in every failure below, since the same lines run
            // for four combinations.
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(size));
            QmlFixture fixture;
            fixture.load(R"(Item { property var row
                EdgeBandCell { objectName: "edges"; width: 104; row: parent.row } })",
                         {120, 60});
            std::unique_ptr<GridRowItem> row(GridRowItem::piece({{"id", 1},
                                                                 {"isEnable", 1},
                                                                 {"edgeTop", 1},
                                                                 {"edgeBottom", 1},
                                                                 {"edgeLeft", 1},
                                                                 {"edgeRight", 1},
                                                                 {"edgeSize", size}}));
            fixture.root()->setProperty("row", QVariant::fromValue(row.get()));
            fixture.wait(0);
            QQuickItem *edges = fixture.item("edges");
            // Cell, bands and ink are all compared in scene coordinates, because labels and bands
            // are placed in their own parents.
            const QRectF cell = edges->mapRectToScene(QRectF(0, 0, edges->width(), edges->height()));
            for (const char *side : {"Top", "Bottom", "Left", "Right"}) {
                QQuickItem *label = edges->findChild<QQuickItem *>(u"edge%1Label"_s.arg(QString::fromLatin1(side)));
                QQuickItem *band = edges->findChild<QQuickItem *>(u"edge%1Active"_s.arg(QString::fromLatin1(side)));
                ASSERT_TRUE(label && band);
                const QString text = label->property("text").toString();
                // The text stays an ASCII digit in both languages.
                ASSERT_EQ(text, QString::number(size));
                // The glyph's ink, on the baseline that the text is laid out on, centred in its box.
                const QFontMetricsF metrics(label->property("font").value<QFont>());
                const QRectF glyph = metrics.tightBoundingRect(text);
                const QPointF base = label->mapToScene(
                    QPointF((label->width() - glyph.width()) / 2 - glyph.left(), label->baselineOffset()));
                const QRectF ink = glyph.translated(base);
                const QRectF line = band->mapRectToScene(QRectF(0, 0, band->width(), band->height()));
                // Rectangles that merely touch do not intersect, so ink right up against the line
                // still passes.
                EXPECT_FALSE(ink.intersects(line)) << side << " digit at " << ink.top() << ".." << ink.bottom()
                                                   << " on its band line " << line.top() << ".." << line.bottom();
                EXPECT_TRUE(cell.contains(ink)) << side << " digit cut by the cell's edge";
            }
            fixture.screenshot(u"edge-band-digits-%1-%2"_s.arg(QString::fromLatin1(locale)).arg(size));
        }
    }
    I18n::setLocale(u"fa"_s);
}

TEST(DimensionUnitLabel, NamesTheUnitAndShrinksOnPhones)
{
    QmlFixture fixture;
    // The widths 429 and 430 sit on the two sides of the size change: 9 pixels below 430, 11 from
    // there on. The unit is case-sensitive: "MM" is named as millimetres and "mm" as centimetres.
    fixture.load(R"(Column {
        DimensionUnitLabel { objectName: "mm"; unit: "MM"; pageWidth: 429 }
        DimensionUnitLabel { objectName: "cm"; unit: "mm"; pageWidth: 430 }
        GridHeaderCell { objectName: "header"; headerHeight: 42; text: "طول قطعه به سانتی‌متر"; width: 60 }
    })");
    // Builds the expected label from the same translations, so the test holds in whatever locale
    // is current.
    const auto text = [&](const char *unitKey) { return I18n::format("store.unitText", {{"unit", I18n::t(unitKey)}}); };
    QQuickItem *mm = fixture.item("mm");
    QQuickItem *cm = fixture.item("cm");
    EXPECT_EQ(mm->property("text").toString(), text("pages.unit.mm"));
    EXPECT_EQ(cm->property("text").toString(), text("pages.unit.cm"));
    // QQmlProperty resolves the dotted name into the font's group, which QObject::property() does
    // not.
    EXPECT_EQ(QQmlProperty::read(mm, "font.pixelSize").toInt(), 9);
    EXPECT_EQ(QQmlProperty::read(cm, "font.pixelSize").toInt(), 11);
    // A long title wraps inside the fixed height.
    EXPECT_DOUBLE_EQ(fixture.item("header")->height(), 42);
}

TEST(GridCell, ShowsTheInputOfEachRowItIsGiven)
{
    // A grid that reuses its cells hands one cell row after row, also after a refused character was typed.
    QmlFixture fixture;
    fixture.load(R"(GridCell { field: "label"; accept: TextRules.Label; limit: 8; followsEnable: false; width: 120 })",
                 {200, 60});
    std::unique_ptr<GridRowItem> first(GridRowItem::piece({{"id", 1}, {"label", "door"}, {"isEnable", 1}}));
    std::unique_ptr<GridRowItem> second(GridRowItem::piece({{"id", 2}, {"label", "shelf"}, {"isEnable", 1}}));
    fixture.root()->setProperty("row", QVariant::fromValue(first.get()));
    fixture.click(fixture.item("1Label"));
    // The whole text is selected, and the refused "!" leaves only the "s".
    fixture.type("!s");
    // The "s" replaced the selected "door", and the refused character neither stayed in the text
    // nor blocked the one after it.
    EXPECT_EQ(fixture.item("1Label")->property("text").toString(), "s");

    fixture.root()->setProperty("row", QVariant::fromValue(second.get()));
    // The input's name follows the new row's id, so it is looked up afresh. Its text must come
    // from the second row, not linger from the edit.
    EXPECT_EQ(fixture.item("2Label")->property("text").toString(), "shelf");
    fixture.root()->setProperty("row", QVariant::fromValue(first.get()));
    // Going back shows the typed text, not "door": the edit was kept in the first row while the
    // cell showed the second.
    EXPECT_EQ(fixture.item("1Label")->property("text").toString(), "s");
}

TEST(GridCell, TheLabelStandsFourPointsAboveTheMiddleAndTheSizesOnIt)
{
    const struct
    {
        const char *field;
        const char *accept;
        const char *input;
        double above; // how far the text's middle stands above the box's middle
    } cases[] = {{"label", "Label", "1Label", 4}, {"width", "Decimal", "1Width", 0}};
    for (const auto &c : cases) {
        QmlFixture fixture;
        fixture.load(
            QString(R"(GridCell { field: "%1"; accept: TextRules.%2; followsEnable: false; width: 88; height: 50 })")
                .arg(c.field)
                .arg(c.accept)
                .toUtf8(),
            {200, 60});
        std::unique_ptr<GridRowItem> row(
            GridRowItem::piece({{"id", 1}, {"label", "door"}, {"width", 120}, {"isEnable", 1}}));
        fixture.root()->setProperty("row", QVariant::fromValue(row.get()));
        fixture.wait(0);
        QQuickItem *input = fixture.item(c.input);
        // The caret spans the line of text, so its middle stands for the text's middle, whatever
        // the glyphs look like.
        const QRectF caret = input->property("cursorRectangle").toRectF();
        // y grows downwards, so a positive difference means above. In an input 50 high, a caret
        // centred at 21 gives 25 - 21 = 4.
        EXPECT_NEAR(input->height() / 2 - caret.center().y(), c.above, 0.5) << c.field;
    }
}

using namespace Qt::StringLiterals;

// Tab walks the fields in reading order, passes over a row whose cells are switched off and brings rows that the
// list has not made yet into view; Shift+Tab walks back, and Up and Down pass over that row too.
TEST(GridTabOrder, WalksTheFieldsInReadingOrderAndPassesOverSwitchedOffRows)
{
    for (const bool rtl : {true, false}) {
        I18n::setLocale(rtl ? u"fa"_s : u"en"_s);
        QmlFixture fixture;
        // Three cells of 100 fill the width of 300, and three rows of 40 fill the height of 120,
        // so row 3 starts out of view. Row 2 is the switched-off one. Mirroring follows the locale
        // and is inherited, which puts field "a" at the right in Persian.
        fixture.load(R"(import QtQuick
            import Tavrin.Localization
            ListView {
                width: 300
                height: 120
                model: 30
                delegate: Row {
                    required property int index
                    height: 40
                    LayoutMirroring.enabled: I18n.isRTL
                    LayoutMirroring.childrenInherit: true
                    Repeater {
                        model: ["a", "b", "c"]
                        GridCell {
                            required property string modelData
                            width: 100
                            height: 40
                            rowIndex: index
                            field: modelData
                            enabled: index !== 2
                        }
                    }
                }
            })",
                     {300, 120});
        QQuickItem *first = fixture.find(u"numericInput"_s);
        ASSERT_NE(first, nullptr);
        first->forceActiveFocus();
        // Everything below counts steps from here, so a wrong starting cell ends the test at once.
        ASSERT_EQ(fixture.focusedCell(), u"0:a"_s);
        // Cells are written as "row:field". Row 2 is left out, as its cells are switched off.
        QStringList expected{u"0:b"_s, u"0:c"_s, u"1:a"_s, u"1:b"_s, u"1:c"_s};
        // Past the rows that the list has made: 120 in view and its cache below.
        for (int row = 3; row < 20; ++row)
            for (const char *field : {"a", "b", "c"})
                expected.append(QString::number(row) + u':' + QString::fromLatin1(field));
        // 5 stops in rows 0 and 1 and 17 × 3 in rows 3 to 19 make 56 steps, ending on 19:c.
        EXPECT_EQ(fixture.tabThrough(int(expected.size())), expected) << rtl;
        // A row's last field stands at its reading end: the left one right to left.
        QQuickItem *focused = fixture.window()->activeFocusItem();
        // The last field starts at x = 0 right to left and at x = 200 left to right, so 100 tells
        // the two apart.
        EXPECT_EQ(focused->mapToScene({0, 0}).x() < 100, rtl) << rtl;
        const QStringList back{u"19:b"_s, u"19:a"_s, u"18:c"_s};
        EXPECT_EQ(fixture.tabThrough(int(back.size()), false), back) << rtl;
        // From 18:c, two steps reach 18:a, and the 15 rows from 17 down to 3 take three each: 2 +
        // 45 = 47, ending on 3:a.
        fixture.tabThrough(47, false);
        ASSERT_EQ(fixture.focusedCell(), u"3:a"_s);
        EXPECT_EQ(fixture.tabThrough(1, false), QStringList{u"1:c"_s}) << "back over the switched-off row";
        // Starts from 1:c, where the step back has just landed, and must keep to the same column.
        fixture.key(Qt::Key_Down);
        EXPECT_EQ(fixture.focusedCell(), u"3:c"_s) << "down the column, over the switched-off row";
        fixture.key(Qt::Key_Up);
        EXPECT_EQ(fixture.focusedCell(), u"1:c"_s) << "and up again";
    }
    I18n::setLocale(u"fa"_s);
}
