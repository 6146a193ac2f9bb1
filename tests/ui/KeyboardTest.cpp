#include "localization/I18n.h"
#include "support/QmlFixture.h"
#include "support/TestDevice.h"
#include "ui/theme/BackKey.h"
#include "ui/theme/HeldKeys.h"
#include "ui/theme/TabScroll.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlProperty>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString focusedName(const QmlFixture &fixture)
{
    const QQuickItem *item = fixture.window()->activeFocusItem();
    return item ? item->objectName() : QString();
}

bool ringShown(const QmlFixture &fixture, const QString &control)
{
    for (QQuickItem *child : fixture.item(control)->childItems())
        if (child->objectName() == u"focusRing")
            return child->isVisible();
    return false;
}

} // namespace

// Every button of the kit is reached by Tab and pressed by Enter or Space; its ring shows only when the keyboard
// brought the focus, and a click presses it without taking the focus from the field being edited.
TEST(KeyboardFocus, TabReachesTheKitButtonsAndEnterOrSpacePressesThem)
{
    QmlFixture fixture;
    fixture.load(R"(import QtQuick
        Column {
            property var pressed: []
            TextInputField { objectName: "field"; width: 200 }
            HeaderButton { objectName: "header"; iconName: "menu"; onClicked: parent.pressed = parent.pressed.concat([objectName]) }
            SheetButton { objectName: "sheet"; text: "Save"; onClicked: parent.pressed = parent.pressed.concat([objectName]) }
            DialogButton { objectName: "dialog"; text: "Yes"; onClicked: parent.pressed = parent.pressed.concat([objectName]) }
            NavigationItem {
                objectName: "settingsPage"
                width: 80
                entry: ({ label: "Settings", icon: "settings", event: "settingsPage" })
                onClicked: parent.pressed = parent.pressed.concat([objectName])
            }
            ToggleSwitch { objectName: "toggle" }
        })",
                 {360, 640});
    QQuickItem *field = fixture.item(u"field"_s);
    field->forceActiveFocus();
    QStringList order;
    for (int step = 0; step < 5; ++step) {
        fixture.key(Qt::Key_Tab);
        order << focusedName(fixture);
        EXPECT_TRUE(ringShown(fixture, order.last())) << order.last().toStdString();
    }
    EXPECT_EQ(order, (QStringList{u"header"_s, u"sheet"_s, u"dialog"_s, u"settingsPage"_s, u"toggle"_s}));

    fixture.key(Qt::Key_Space);
    EXPECT_TRUE(fixture.item(u"toggle"_s)->property("checked").toBool());
    const struct
    {
        const char *control;
        Qt::Key key;
    } presses[] = {{"header", Qt::Key_Return},
                   {"sheet", Qt::Key_Enter},
                   {"dialog", Qt::Key_Space},
                   {"settingsPage", Qt::Key_Return}};
    QStringList expected;
    for (const auto &press : presses) {
        fixture.item(QString::fromLatin1(press.control))->forceActiveFocus(Qt::TabFocusReason);
        fixture.key(press.key);
        expected << QString::fromLatin1(press.control);
    }
    EXPECT_EQ(fixture.root()->property("pressed").toStringList(), expected);

    // A click presses and leaves the field with the focus and no ring anywhere.
    field->forceActiveFocus();
    for (const char *control : {"header", "dialog", "settingsPage"}) {
        fixture.click(fixture.item(QString::fromLatin1(control)));
        EXPECT_EQ(focusedName(fixture), u"field"_s) << control;
        EXPECT_FALSE(ringShown(fixture, QString::fromLatin1(control))) << control;
    }
    // A button that takes a click's focus to commit a field still shows no ring for it.
    fixture.click(fixture.item(u"sheet"_s));
    EXPECT_FALSE(ringShown(fixture, u"sheet"_s));
}

// A question answers Enter with its first answer and the back key with the other, and Tab walks its buttons. The
// back key is pressed on the window, where the shell's filter takes it, as Escape on a desktop and as a phone's back.
TEST(KeyboardFocus, AQuestionAnswersEnterAndTheBackKey)
{
    const struct
    {
        const char *name;
        Qt::Key key;
        bool tabbed; // Tab first to the outlined "No", whose Enter then answers no
        bool confirmed;
        const char *platform;
    } cases[] = {{"Enter", Qt::Key_Return, false, true, ""},
                 {"keypad Enter", Qt::Key_Enter, false, true, ""},
                 {"Tab to No, Enter", Qt::Key_Return, true, false, ""},
                 {"Escape", Qt::Key_Escape, false, false, ""},
                 {"Tab to No, Escape", Qt::Key_Escape, true, false, ""},
                 {"a phone's back key", Qt::Key_Back, false, false, "android-web"}};
    for (const auto &c : cases) {
        QmlFixture fixture(QString::fromLatin1(c.platform));
        fixture.load(R"(import QtQuick
            Item {
                id: root
                property int confirmations: 0
                // As the shell does, the top layer first.
                function back() { TopLayer.back() }
                DeleteQuestion { objectName: "question"; onConfirmed: root.confirmations++ }
            })",
                     {360, 640});
        const BackKey back(fixture.window(), [&] { return fixture.root(); });
        QObject *question = fixture.root()->findChild<QObject *>(u"question"_s);
        ASSERT_NE(question, nullptr);
        QMetaObject::invokeMethod(question, "open");
        ASSERT_TRUE(fixture.waitFor([&] { return question->property("opened").toBool(); }));
        if (c.tabbed) {
            fixture.key(Qt::Key_Tab);
            EXPECT_EQ(focusedName(fixture), u"deleteQuestionNo"_s) << c.name;
            EXPECT_TRUE(ringShown(fixture, u"deleteQuestionNo"_s)) << c.name;
        }
        fixture.key(c.key);
        EXPECT_TRUE(fixture.waitFor([&] { return !question->property("visible").toBool(); })) << c.name;
        EXPECT_EQ(fixture.root()->property("confirmations").toInt(), c.confirmed ? 1 : 0) << c.name;
    }
}

// Tab past a grid's last field goes on to the control after the grid, Shift+Tab before its first to the one before,
// instead of coming back into the grid. The cells are made left to right and read right to left, so that the
// window's own order and the reading order differ, as in every mirrored grid.
TEST(GridTabOrder, TabPastTheGridsEndsGoesOnToTheNextControl)
{
    QmlFixture fixture;
    fixture.load(R"(import QtQuick
        Column {
            SheetButton { objectName: "before"; text: "Before" }
            ListView {
                width: 300
                height: 120
                model: 3
                delegate: Row {
                    required property int index
                    height: 40
                    Repeater {
                        model: ["a", "b"]
                        GridCell {
                            required property string modelData
                            width: 100
                            height: 40
                            rowIndex: index
                            field: modelData
                        }
                    }
                }
            }
            SheetButton { objectName: "after"; text: "After" }
        })",
                 {360, 640});
    ASSERT_TRUE(I18n::isRTL());
    QQuickItem *first = fixture.find(u"numericInput"_s);
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus();
    ASSERT_EQ(fixture.focusedCell(), u"0:a"_s);
    EXPECT_EQ(fixture.tabThrough(4), (QStringList{u"1:b"_s, u"1:a"_s, u"2:b"_s, u"2:a"_s}));
    fixture.key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(fixture), u"after"_s);
    first->forceActiveFocus();
    EXPECT_EQ(fixture.tabThrough(1, false), QStringList{u"0:b"_s});
    fixture.key(Qt::Key_Backtab);
    EXPECT_EQ(focusedName(fixture), u"before"_s);
}

// Every column title of the inventory's grids, at its column's width: wrapped onto two lines when it must, and never
// cut.
TEST(GridHeaderCell, TheInventorysColumnTitlesAreNotCut)
{
    const struct
    {
        const char *key;
        int width;
    } columns[] = {{"store.column.width", 54},       {"store.column.height", 54},    {"store.column.count", 48},
                   {"store.column.priority", 48},    {"store.column.trimTop", 48},   {"store.column.trimBottom", 48},
                   {"store.column.trimLeft", 48},    {"store.column.trimRight", 48}, {"store.column.deleteSheet", 58},
                   {"store.column.deleteBranch", 58}};
    for (const auto &column : columns) {
        QmlFixture fixture;
        fixture.load(QStringLiteral("import QtQuick\nItem { GridHeaderCell { objectName: \"cell\"; width: %1; "
                                    "headerHeight: 40; text: I18n.t(\"%2\") } }")
                         .arg(column.width)
                         .arg(QString::fromLatin1(column.key))
                         .toUtf8(),
                     {360, 640});
        QQuickItem *title = fixture.item(u"cell"_s)->childItems().value(0);
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->property("truncated").toBool()) << column.key;
        fixture.screenshot(u"grid-header-"_s + QString::fromLatin1(column.key));
    }
}

// A row that a tap picks is reached by Tab and picked by Enter or Space, with its ring; a click picks it without the
// focus and without a ring.
TEST(KeyboardFocus, TabReachesATappedRowAndEnterOrSpacePicksIt)
{
    QmlFixture fixture;
    fixture.load(R"(import QtQuick
        Column {
            property int picks: 0
            TextInputField { objectName: "field"; width: 200 }
            MaterialRadioRow { objectName: "row"; width: 360; height: 56; name: "MDF"; size: "366x183"; onPicked: parent.picks++ }
        })",
                 {360, 640});
    fixture.item(u"field"_s)->forceActiveFocus();
    fixture.key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(fixture), u"row"_s);
    QQuickItem *row = fixture.item(u"row"_s);
    const auto ring = [&] {
        for (QQuickItem *child : row->childItems())
            if (child->objectName() == u"focusRing")
                return child->isVisible();
        return false;
    };
    EXPECT_TRUE(ring());
    fixture.key(Qt::Key_Return);
    fixture.key(Qt::Key_Space);
    EXPECT_EQ(fixture.root()->property("picks").toInt(), 2);

    fixture.item(u"field"_s)->forceActiveFocus();
    fixture.click(row);
    EXPECT_EQ(fixture.root()->property("picks").toInt(), 3);
    EXPECT_EQ(focusedName(fixture), u"field"_s);
    EXPECT_FALSE(ring());
}

namespace {

// A grid of 40 rows with one cell of every kind, between two buttons; `taps` tells what the cells asked for.
const char *const EveryKindOfCell = R"(import QtQuick
    import Tavrin.Localization
    Column {
        id: root
        property var taps: []
        function tapped(what, at) { taps = taps.concat([what + ":" + at]) }
        SheetButton { objectName: "before"; text: "Before" }
        ListView {
            objectName: "grid"
            width: 402
            height: 200
            clip: true
            model: 40
            delegate: Row {
                id: line
                required property int index
                readonly property var row: ({ isEnable: 1, isVisible: true, productId: 1, typeRotate: 0, edgeTop: 0,
                                              edgeBottom: 0, edgeLeft: 0, edgeRight: 0, edgeSize: 2 })
                height: 50
                LayoutMirroring.enabled: I18n.isRTL
                LayoutMirroring.childrenInherit: true
                MaterialCell {
                    width: 80; height: 50; row: line.row; rowIndex: line.index; productNames: ({ 1: "MDF" })
                    onRequestProductSelection: root.tapped("material", line.index)
                }
                GridCell { width: 50; height: 50; rowIndex: line.index; field: "width" }
                GridCell { width: 50; height: 50; rowIndex: line.index; field: "count"; accept: TextRules.Digits }
                RotationCell {
                    width: 50; height: 50; row: line.row; rowIndex: line.index
                    onPieceRotationChanged: root.tapped("rotation", line.index)
                }
                EdgeBandCell {
                    width: 60; row: line.row; rowIndex: line.index
                    onRequestEdgeBandEdit: root.tapped("edge", line.index)
                }
                RowActionCell {
                    width: 112; height: 50; row: line.row; rowIndex: line.index; hasEnable: true
                    onActiveItem: root.tapped("tick", line.index)
                }
            }
        }
        SheetButton { objectName: "after"; text: "After" }
    })";

} // namespace

// Every cell of every row is reached by keys and answers them as a tap does, in both reading directions: Tab walks
// them all in reading order, arrows go along a row and up and down a column, and Ctrl+Tab leaves the grid at once,
// where Tab would take 280 presses.
TEST(GridTabOrder, EveryCellOfEveryRow)
{
    for (const bool rtl : {true, false}) {
        I18n::setLocale(rtl ? u"fa"_s : u"en"_s);
        QmlFixture fixture;
        fixture.load(EveryKindOfCell, {402, 400});
        const auto taps = [&] { return fixture.root()->property("taps").toStringList(); };
        // In reading order; the tick stands left of delete in both directions.
        const QStringList cells = rtl
            ? QStringList{u"materialButton"_s,   u"width"_s,           u"count"_s, u"rotationBox"_s, u"edgeBandCell"_s,
                          u"gridDeleteButton"_s, u"gridSelectButton"_s}
            : QStringList{u"materialButton"_s,   u"width"_s,           u"count"_s, u"rotationBox"_s, u"edgeBandCell"_s,
                          u"gridSelectButton"_s, u"gridDeleteButton"_s};
        QStringList expected;
        for (int row = 0; row < 40; ++row)
            for (const QString &cell : cells)
                expected << QString::number(row) + u':' + cell;
        fixture.item(u"before"_s)->forceActiveFocus();
        EXPECT_EQ(fixture.tabThrough(int(expected.size())), expected) << rtl;
        fixture.key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(fixture), u"after"_s) << rtl;
        EXPECT_EQ(fixture.tabThrough(1, false), QStringList{expected.last()}) << "entered backwards at the end";

        // Keys as taps, on a row in the middle.
        const Qt::Key onward = rtl ? Qt::Key_Left : Qt::Key_Right, backward = rtl ? Qt::Key_Right : Qt::Key_Left;
        fixture.key(Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(fixture.focusedCell(), u"0:materialButton"_s) << rtl;
        for (int row = 0; row < 20; ++row)
            fixture.key(Qt::Key_Down);
        ASSERT_EQ(fixture.focusedCell(), u"20:materialButton"_s) << rtl;
        fixture.key(Qt::Key_Return);
        QStringList way;
        for (const Qt::Key key : {onward, onward, onward}) {
            fixture.key(key);
            way << fixture.focusedCell();
        }
        EXPECT_EQ(way, (QStringList{u"20:width"_s, u"20:count"_s, u"20:rotationBox"_s})) << rtl;
        fixture.key(Qt::Key_Space);
        fixture.key(onward);
        fixture.key(Qt::Key_Return);
        EXPECT_EQ(fixture.focusedCell(), u"20:edgeBandCell"_s) << rtl;
        fixture.key(onward);
        fixture.key(onward);
        EXPECT_EQ(fixture.focusedCell(), u"20:"_s + cells.last()) << rtl;
        fixture.key(onward);
        EXPECT_EQ(fixture.focusedCell(), u"20:"_s + cells.last()) << "the row's end holds, " << rtl;
        if (!rtl)
            fixture.key(backward);
        ASSERT_EQ(fixture.focusedCell(), u"20:gridSelectButton"_s) << rtl;
        fixture.key(Qt::Key_Up);
        EXPECT_EQ(fixture.focusedCell(), u"19:gridSelectButton"_s) << rtl;
        fixture.key(Qt::Key_Down);
        fixture.key(Qt::Key_Return);
        EXPECT_EQ(taps(), (QStringList{u"material:20"_s, u"rotation:20"_s, u"edge:20"_s, u"tick:20"_s})) << rtl;

        // Out of the grid in one key either way, from the middle; Ctrl+Home and Ctrl+End go to its ends.
        fixture.key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(focusedName(fixture), u"after"_s) << rtl;
        fixture.key(Qt::Key_Backtab, Qt::ShiftModifier);
        fixture.key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(fixture.focusedCell(), expected.first()) << rtl;
        fixture.key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(fixture.focusedCell(), expected.last()) << rtl;
        for (int row = 39; row > 20; --row)
            fixture.key(Qt::Key_Up);
        fixture.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(focusedName(fixture), u"before"_s) << rtl;
    }
    I18n::setLocale(u"fa"_s);
}

namespace {

// Whether the item stands whole inside the other on the screen.
bool within(const QQuickItem *item, const QRectF &area)
{
    return area.contains(item->mapRectToScene(item->boundingRect()));
}

// A key held down: its first press, then the presses that the key's auto-repeat sends, then its release.
void hold(QmlFixture &fixture, Qt::Key key, int repeats)
{
    const QString text = key == Qt::Key_Space ? u" "_s : key == Qt::Key_Escape ? u"\x1b"_s : u"\r"_s;
    for (int press = 0; press <= repeats; ++press) {
        // A system's auto-repeat sends a release before each repeated press.
        if (press > 0) {
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
            QCoreApplication::sendEvent(fixture.window(), &up);
        }
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, press > 0);
        QCoreApplication::sendEvent(fixture.window(), &down);
        fixture.wait(60);
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(fixture.window(), &up);
    fixture.wait(0);
}

} // namespace

// Whatever the keys reach comes into view: a row of a list scrolled to its end, a field that stands where the soft
// keyboard covers the page, and one that the keyboard opens over after Tab reached it.
TEST(TabScroll, FocusInView)
{
    QmlFixture fixture(u"android-web"_s);
    fixture.load(R"(import QtQuick
        Flickable {
            width: 360
            height: 640
            contentHeight: 1600
            Column {
                SheetButton { objectName: "before"; text: "Before" }
                ListView {
                    objectName: "grid"
                    width: 360
                    height: 300
                    clip: true
                    model: 40
                    delegate: Row {
                        required property int index
                        height: 50
                        Repeater {
                            model: ["a", "b"]
                            GridCell { required property string modelData; width: 100; height: 50; rowIndex: index; field: modelData }
                        }
                    }
                }
                Item { width: 1; height: 160 }
                SheetButton { objectName: "middle"; text: "Middle" }
                NumericInput { objectName: "low"; width: 120; height: 48 }
            }
        })",
                 {360, 640});
    TabScroll scroll(fixture.window());
    QQuickItem *grid = fixture.item(u"grid"_s);
    QMetaObject::invokeMethod(grid, "positionViewAtEnd");
    fixture.wait(0);
    fixture.item(u"before"_s)->forceActiveFocus();
    fixture.key(Qt::Key_Tab);
    fixture.wait(10);
    ASSERT_TRUE(fixture.focusedCell().startsWith(u"0:"_s)) << fixture.focusedCell().toStdString();
    EXPECT_TRUE(within(fixture.window()->activeFocusItem(), grid->mapRectToScene(grid->boundingRect())));

    const QRectF keyboard(0, 340, 360, 300);
    QQuickItem *low = fixture.item(u"low"_s);
    fixture.device().phone().setKeyboardRect(keyboard);
    fixture.item(u"middle"_s)->forceActiveFocus();
    fixture.key(Qt::Key_Tab);
    ASSERT_TRUE(low->hasActiveFocus());
    EXPECT_TRUE(within(low, QRectF(0, 0, 360, keyboard.top()))) << low->mapToScene({0, 0}).y();

    fixture.device().phone().setKeyboardRect({});
    fixture.root()->setProperty("contentY", 0);
    fixture.item(u"middle"_s)->forceActiveFocus();
    fixture.key(Qt::Key_Tab);
    ASSERT_TRUE(low->hasActiveFocus());
    fixture.device().phone().setKeyboardRect(keyboard);
    fixture.wait(0);
    EXPECT_TRUE(within(low, QRectF(0, 0, 360, keyboard.top())))
        << "after the keyboard opened, " << low->mapToScene({0, 0}).y();
}

// A key held on a button presses it once: Enter held on a row's delete opens the question and the question, which
// answers only a press that began while it stood, stays until a fresh Enter answers it; a held Space presses once
// and a held Escape answers once, while in a field a held Space still types.
TEST(KeyboardFocus, HeldKeyDecidesNothing)
{
    QmlFixture fixture;
    fixture.load(R"(import QtQuick
        Item {
            id: root
            property int presses: 0
            property int confirmations: 0
            property alias question: question
            function back() { TopLayer.back() }
            SheetButton { objectName: "save"; text: "ذخیره"; onClicked: root.presses++ }
            DialogButton { objectName: "delete"; y: 60; text: "حذف"; onClicked: question.open() }
            TextInputField { objectName: "field"; y: 120; width: 200 }
            DeleteQuestion { id: question; onConfirmed: root.confirmations++ }
        })",
                 {360, 640});
    const BackKey back(fixture.window(), [&] { return fixture.root(); });
    const HeldKeys held(fixture.window());
    const struct
    {
        const char *name;
        Qt::Key key;
    } keys[] = {{"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto &each : keys) {
        fixture.root()->setProperty("presses", 0);
        fixture.root()->setProperty("confirmations", 0);
        fixture.item(u"save"_s)->forceActiveFocus(Qt::TabFocusReason);
        hold(fixture, each.key, 5);
        EXPECT_EQ(fixture.root()->property("presses").toInt(), 1) << each.name;

        QObject *question = fixture.root()->property("question").value<QObject *>();
        fixture.item(u"delete"_s)->forceActiveFocus(Qt::TabFocusReason);
        hold(fixture, each.key, 8);
        EXPECT_TRUE(question->property("visible").toBool()) << each.name;
        EXPECT_EQ(fixture.root()->property("confirmations").toInt(), 0) << each.name;
        // A fresh Enter answers yes; a held Escape answers no, once, and goes no further.
        if (each.key == Qt::Key_Space) {
            hold(fixture, Qt::Key_Escape, 5);
            EXPECT_TRUE(fixture.waitFor([&] { return !question->property("visible").toBool(); })) << each.name;
            EXPECT_EQ(fixture.root()->property("confirmations").toInt(), 0) << each.name;
        } else {
            fixture.key(each.key);
            EXPECT_TRUE(fixture.waitFor([&] { return !question->property("visible").toBool(); })) << each.name;
            EXPECT_EQ(fixture.root()->property("confirmations").toInt(), 1) << each.name;
        }
    }

    QQuickItem *field = fixture.item(u"field"_s);
    field->forceActiveFocus();
    hold(fixture, Qt::Key_Space, 3);
    EXPECT_EQ(field->property("text").toString(), u"    "_s);
}

// A button to start from, then one field of every kind.
constexpr const char *EveryKindOfField = R"(import QtQuick
    Column {
        spacing: 8
        SheetButton { objectName: "start"; text: "شروع" }
        TextInputField { objectName: "text"; width: 200 }
        NumericInput { objectName: "number"; width: 80 }
        AlignedTextInput { objectName: "search"; width: 200; iconName: "search" }
        MultilineTextEditor { objectName: "lines"; width: 200; height: 80 }
    })";

// Every kind of field shows the ring while the keyboard's Tab gave it the focus, as a button does, and a click into
// it, where the caret marks it, shows none.
TEST(KeyboardFocus, FocusedFieldShows)
{
    QmlFixture fixture;
    fixture.load(EveryKindOfField, {360, 640});
    const QStringList fields{u"text"_s, u"number"_s, u"search"_s, u"lines"_s};
    fixture.item(u"start"_s)->forceActiveFocus(Qt::TabFocusReason);
    for (const QString &field : fields) {
        fixture.key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(fixture), field == u"lines" ? u"multilineTextArea"_s : field);
        EXPECT_TRUE(ringShown(fixture, field)) << field.toStdString();
    }
    for (const QString &field : fields) {
        fixture.click(fixture.item(field));
        EXPECT_FALSE(ringShown(fixture, field)) << field.toStdString();
    }
}

// A field that the keys reached and that is switched off while its sheet works, as the report's text while it is
// sent, and on again, keeps its ring as a button does; one that a click focused shows none.
TEST(KeyboardFocus, FocusedFieldShowsAgainAfterItsSheetsWork)
{
    QmlFixture fixture;
    fixture.load(EveryKindOfField, {360, 640});
    const auto work = [&](QQuickItem *field) {
        field->setEnabled(false);
        fixture.wait(20);
        field->setEnabled(true);
        fixture.wait(20);
    };
    fixture.item(u"start"_s)->forceActiveFocus(Qt::TabFocusReason);
    for (const QString &name : {u"text"_s, u"number"_s, u"search"_s, u"lines"_s}) {
        SCOPED_TRACE(name.toStdString());
        fixture.key(Qt::Key_Tab);
        QQuickItem *focused = fixture.window()->activeFocusItem();
        ASSERT_TRUE(ringShown(fixture, name));
        for (int again = 0; again < 2; ++again) {
            work(fixture.item(name));
            ASSERT_EQ(fixture.window()->activeFocusItem(), focused) << "the focus comes back";
            EXPECT_TRUE(ringShown(fixture, name)) << again;
        }
        fixture.screenshot(u"field-ring-after-work-"_s + name);

        fixture.root()->forceActiveFocus();
        fixture.click(fixture.item(name));
        work(fixture.item(name));
        EXPECT_EQ(fixture.window()->activeFocusItem(), focused);
        EXPECT_FALSE(ringShown(fixture, name)) << "a click shows none";
        focused->forceActiveFocus(Qt::TabFocusReason);
    }
}

// The ring of a control that stands at the edge of a clipping list or page, as the last buttons of a sheet's body or
// a row of tabs as high as its list, is drawn whole just inside the control; elsewhere it stands around it.
TEST(FocusRing, FocusInViewAtTheEdgeOfAClippingList)
{
    QmlFixture fixture;
    fixture.load(R"(import QtQuick
        Column {
            spacing: 20
            SheetButton { objectName: "free"; text: "آزاد"; width: 200 }
            ListView {
                objectName: "tabs"
                width: 300
                height: 48
                clip: true
                orientation: ListView.Horizontal
                spacing: 12
                model: 3
                delegate: SheetButton { objectName: "tab" + index; text: "صفحه"; width: 90 }
            }
        })",
                 {360, 640});
    const auto ring = [&](const QString &name) -> QQuickItem * {
        for (QQuickItem *child : fixture.item(name)->childItems())
            if (child->objectName() == u"focusRing"_s)
                return child;
        return nullptr;
    };
    const auto scene = [](const QQuickItem *item) { return item->mapRectToScene(item->boundingRect()); };
    fixture.item(u"free"_s)->forceActiveFocus(Qt::TabFocusReason);
    fixture.wait(20);
    ASSERT_TRUE(ring(u"free"_s));
    EXPECT_TRUE(scene(ring(u"free"_s)).contains(scene(fixture.item(u"free"_s)).adjusted(-2, -2, 2, 2)))
        << "around the control";
    const QRectF list = scene(fixture.item(u"tabs"_s));
    for (const QString &tab : {u"tab0"_s, u"tab1"_s}) {
        fixture.key(Qt::Key_Tab);
        fixture.wait(20);
        ASSERT_EQ(focusedName(fixture), tab);
        EXPECT_TRUE(ring(tab)->isVisible());
        const QRectF at = scene(ring(tab));
        EXPECT_TRUE(list.contains(at)) << tab.toStdString() << " cut off by its list";
        if (tab == u"tab1") {
            EXPECT_LT(at.left(), scene(fixture.item(tab)).left()) << "around the control where the list leaves room";
        }
    }
}

// A button that the keys reached and that is switched off while it works, and on again, keeps its ring; one that a
// click focused shows none.
TEST(FocusRing, FocusInViewAgainAfterAButtonsWork)
{
    QmlFixture fixture;
    fixture.load(R"(import QtQuick
        Column {
            SheetButton { objectName: "first"; text: "یک" }
            SheetButton { objectName: "save"; text: "ذخیره" }
        })",
                 {360, 640});
    QQuickItem *save = fixture.item(u"save"_s);
    fixture.item(u"first"_s)->forceActiveFocus(Qt::TabFocusReason);
    fixture.key(Qt::Key_Tab);
    ASSERT_TRUE(save->hasActiveFocus());
    ASSERT_TRUE(ringShown(fixture, u"save"_s));
    save->setEnabled(false);
    fixture.wait(20);
    save->setEnabled(true);
    fixture.wait(20);
    ASSERT_TRUE(save->hasActiveFocus()) << "the focus comes back";
    EXPECT_TRUE(ringShown(fixture, u"save"_s));

    fixture.key(Qt::Key_Backtab);
    EXPECT_FALSE(ringShown(fixture, u"save"_s)) << "gone with the focus";
    fixture.click(save);
    save->forceActiveFocus(Qt::MouseFocusReason);
    save->setEnabled(false);
    save->setEnabled(true);
    fixture.wait(20);
    EXPECT_FALSE(ringShown(fixture, u"save"_s)) << "a click shows none";
}
