/*
 * Loads small QML scenes into a test window and drives a bottom sheet, and in some tests a
 * question dialog, with drags, clicks, keys and a pretended soft keyboard. A test usually loads
 * its scene, shows the sheet and waits until it rests, acts on it, then reads its properties back
 * by name. The animations run in real time, so end states are awaited, while checks on a running
 * slide have to follow their trigger closely. Every test builds its own fixture, so nothing
 * carries over between tests.
 */
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QEasingCurve>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The scene shared by the tests that need no special content. The alias lets C++ reach the sheet,
// closings counts its closed signals so that a double close shows up, and the fixed block height
// and inset make the sheet's height predictable.
constexpr auto Sheet = R"(Item {
    property alias sheet: sheet
    property int closings: 0
    // As the shell gives the back key, the top layer first.
    function back() { return TopLayer.back() }
    BottomSheet {
        id: sheet
        title: "افزودن پروژه"
        safeBottom: 10
        onClosed: closings++
        PlainText { objectName: "line"; text: "یک متن کوتاه"; width: parent.width }
        Rectangle { objectName: "block"; width: parent.width; height: 120; color: "#E4EDF8" }
        footer: SheetButton { objectName: "save"; width: parent.width; text: "ذخیره" }
    }
})";

QObject *sheetOf(QmlFixture &fixture)
{
    // The object belongs to the loaded scene, so the pointer must not outlive the fixture.
    return fixture.root()->property("sheet").value<QObject *>();
}

double y(QObject *sheet)
{
    // Where the sheet stands at this moment, which differs from restingY while it slides or is
    // dragged.
    return sheet->property("y").toDouble();
}

void show(QmlFixture &fixture)
{
    // Waits for both the opened state and the resting place, since a drag or click aimed at a
    // sheet still on the move would miss. A timeout is recorded as a failure but does not stop the
    // calling test.
    QObject *sheet = sheetOf(fixture);
    QMetaObject::invokeMethod(sheet, "show");
    EXPECT_TRUE(fixture.waitFor([&] {
        return sheet->property("opened").toBool() && std::abs(y(sheet) - sheet->property("restingY").toDouble()) < 0.5;
    }));
}

} // namespace

TEST(BottomSheet, RestsAtItsContentsHeightAndSlidesBackAfterAShortDrag)
{
    QmlFixture fixture;
    fixture.load(Sheet);
    QObject *sheet = sheetOf(fixture);
    show(fixture);
    const double height = sheet->property("height").toDouble();
    // The stage is 840 points high and the sheet stands on its lower edge.
    EXPECT_DOUBLE_EQ(sheet->property("restingY").toDouble(), 840 - height);
    // Header, the body's two children with their gap, the footer block and the inset.
    QQuickItem *line = fixture.item("line");
    ASSERT_TRUE(line);
    // The fixed parts add up to 290 points; the height of the text line depends on the font and is
    // therefore measured.
    EXPECT_DOUBLE_EQ(height, 60 + line->height() + 12 + 120 + 20 + 48 + 20 + 10);
    fixture.screenshot("sheet");

    // Dragging up never lifts it; a short slow drag slides it back.
    const QPointF handle(240, 840 - height + 20);
    // The handle is taken 20 points below the sheet's top edge, inside the 60-point header.
    fixture.drag(handle, handle - QPointF(0, 100), 5, 20);
    EXPECT_NEAR(y(sheet), 840 - height, 0.5);
    fixture.drag(handle, handle + QPointF(0, 40), 8, 40);
    // Checked right after the release, while the sheet may still be sliding back; only the wait
    // below covers its return to rest.
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) - (840 - height)) < 0.5; }));
    EXPECT_EQ(fixture.root()->property("closings").toInt(), 0);
}

TEST(BottomSheet, ClosesOnAFlingAFarDragOrATapOnTheDimOnce)
{
    QmlFixture fixture;
    fixture.load(Sheet);
    QObject *sheet = sheetOf(fixture);
    int closings = 0;
    // The expected count is captured by reference, so the same check serves all three closings as
    // long as the count is raised after each.
    const auto closed
        = [&] { return fixture.waitFor([&] { return fixture.root()->property("closings").toInt() == closings + 1; }); };

    show(fixture);
    // Worked out once: the content does not change, so the sheet comes to rest at the same place
    // each time it is shown.
    const QPointF handle(240, y(sheet) + 20);
    // A single quick move over 70 points, which closes by its speed. The next drag covers 120
    // points slowly and closes by its length.
    fixture.drag(handle, handle + QPointF(0, 70), 1, 0);
    EXPECT_TRUE(sheet->property("closing").toBool());
    EXPECT_TRUE(closed());
    ++closings;

    show(fixture);
    fixture.drag(handle, handle + QPointF(0, 120), 10, 40);
    EXPECT_TRUE(closed());
    ++closings;

    show(fixture);
    // A point near the top of the stage, well above the sheet, so the click meets the dim.
    fixture.clickAt({240, 40});
    EXPECT_TRUE(sheet->property("closing").toBool());
    // Dismissing a closing sheet changes nothing.
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    EXPECT_TRUE(closed());
    ++closings;
    // The wait above ends as soon as the count is right and would not notice one closing too many;
    // this pause gives a second signal time to arrive.
    fixture.wait(600);
    EXPECT_EQ(fixture.root()->property("closings").toInt(), closings);
    EXPECT_FALSE(sheet->property("visible").toBool());
}

TEST(BottomSheet, ScrollsATallBodyAndRefitsWhenItsContentChanges)
{
    QmlFixture fixture;
    fixture.load(Sheet, {480, 400});
    QObject *sheet = sheetOf(fixture);
    QQuickItem *block = fixture.root()->findChild<QQuickItem *>("block");
    // Made taller before the sheet is shown, so it already opens at its greatest height. The
    // body's 600 points alone exceed the stage of 400.
    block->setHeight(600);
    show(fixture);
    // However tall the content, 16 points of the stage stay free above the sheet.
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 400 - 16);
    QQuickItem *body = fixture.item("sheetBody");
    EXPECT_TRUE(body->property("interactive").toBool());

    block->setHeight(40);
    // The new resting place is awaited first, because the layout may take a moment to follow the
    // block's height. With the block at 40 the fixed parts need 210 points, which puts the resting
    // place at 190 less the height of the text line.
    EXPECT_TRUE(fixture.waitFor([&] { return sheet->property("restingY").toDouble() > 100; }));
    // The sheet starts from 16 and must glide down. Reading its position at once, before the next
    // wait, tells a glide from a jump.
    EXPECT_LT(y(sheet), 100);
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) - sheet->property("restingY").toDouble()) < 0.5; }));
    EXPECT_GT(y(sheet), 100);
    // Once everything fits, the body must stop scrolling.
    EXPECT_FALSE(body->property("interactive").toBool());
}

TEST(BottomSheet, RestsAboveTheSoftKeyboardAndDropsTheInsetWhileItIsUp)
{
    QmlFixture fixture("android-web");
    fixture.load(Sheet);
    QObject *sheet = sheetOf(fixture);
    // Following the keyboard is set explicitly here, before the sheet is shown.
    sheet->setProperty("followKeyboard", true);
    show(fixture);
    const double height = sheet->property("height").toDouble();

    fixture.device().phone().setKeyboardRect(QRectF(0, 540, 480, 300));
    // The keyboard's top edge is at 540 and the sheet's lower edge stops 8 points above it, at
    // 532. Top and height are added up because both change.
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) + sheet->property("height").toDouble() - 532) < 0.5; }));
    // The 10 points are the scene's safeBottom, of no use while the keyboard covers the stage's
    // lower edge.
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), height - 10);
    fixture.screenshot("sheet-keyboard");

    // An empty rectangle means that the keyboard is gone; the inset returns and the sheet is back
    // at its first height.
    fixture.device().phone().setKeyboardRect({});
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) - (840 - height)) < 0.5; }));
}

TEST(BottomSheet, WithoutFlingsOnlyALongDragCloses)
{
    QmlFixture fixture;
    fixture.load(Sheet);
    QObject *sheet = sheetOf(fixture);
    sheet->setProperty("flingCloses", false);
    sheet->setProperty("dragFloor", 60);
    show(fixture);
    const QPointF handle(240, y(sheet) + 20);
    // Fast enough to be a fling, but 10 points short of the floor of 60, so with flings off it
    // must not close.
    fixture.drag(handle, handle + QPointF(0, 50), 2, 0);
    EXPECT_FALSE(sheet->property("closing").toBool());
    // The sheet has to be back at rest before the next drag, which starts from the same handle.
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) - sheet->property("restingY").toDouble()) < 0.5; }));
    // One point past the floor is enough.
    fixture.drag(handle, handle + QPointF(0, 61), 4, 20);
    EXPECT_TRUE(sheet->property("closing").toBool());
}

TEST(BottomSheet, GivesTheFocusBackToTheFieldThatHadItWhenItCloses)
{
    // Picking a material from a row that is being typed in leaves the caret in that row.
    QmlFixture fixture;
    // The second field is there for the last part, where the focus goes somewhere other than the
    // field that had it before.
    fixture.load(R"(Item {
        property alias sheet: sheet
        NumericInput { id: field; objectName: "field"; width: 120 }
        NumericInput { objectName: "other"; y: 60; width: 120 }
        BottomSheet { id: sheet; title: "انتخاب محصول"; PlainText { text: "یک"; width: parent.width } }
    })");
    QObject *sheet = sheetOf(fixture);
    QQuickItem *field = fixture.item("field");
    field->forceActiveFocus();
    show(fixture);
    // The sheet must really have taken the focus, or finding it on the field at the end would
    // prove nothing.
    EXPECT_FALSE(field->hasActiveFocus());
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(field->hasActiveFocus());

    // A focus that the closing handed elsewhere stays there.
    show(fixture);
    // Connected by name, since the sheet is only known as a plain QObject here. The handler moves
    // the focus as the sheet closes, and the sheet must not then pull it back to the first field.
    QObject::connect(sheet, SIGNAL(closed()), fixture.item("other"), SLOT(forceActiveFocus()));
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(fixture.item("other")->hasActiveFocus());
}

namespace {

QObject *animation(QObject *sheet, const char *name)
{
    // A missing animation is recorded as a failure but null is still returned, so callers assert
    // on the result before they use it.
    QObject *found = sheet->findChild<QObject *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

int closings(QmlFixture &fixture)
{
    // Reads the counter of the shared scene; a scene without that property would give 0.
    return fixture.root()->property("closings").toInt();
}

} // namespace

TEST(BottomSheet, ComesBackWhenShownWhileItClosesAndRestartsItsSlideOutWhereAsked)
{
    // A flow that opens its sheet again during the slide-out must find it on show.
    QmlFixture fixture;
    fixture.load(Sheet);
    QObject *sheet = sheetOf(fixture);
    show(fixture);
    // Both spies start after the first showing, so the counts of 1 below belong to the close and
    // the return.
    QSignalSpy shown(sheet, SIGNAL(shown()));
    QSignalSpy leaving(sheet, SIGNAL(leaving()));
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    fixture.wait(150);
    // The rest makes sense only if the slide-out is still running after the 150 ms, hence an
    // assertion that ends the test.
    ASSERT_TRUE(sheet->property("closing").toBool());
    EXPECT_EQ(leaving.count(), 1);
    QMetaObject::invokeMethod(sheet, "show");
    EXPECT_FALSE(sheet->property("closing").toBool());
    EXPECT_TRUE(fixture.waitFor([&] { return shown.count() == 1; }));
    EXPECT_NEAR(y(sheet), sheet->property("restingY").toDouble(), 0.5);
    // Long enough for the abandoned slide-out to have ended. If it were still alive, it would now
    // hide the sheet and raise the count.
    fixture.wait(600);
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(closings(fixture), 0);

    // A second close during the slide-out, by dismiss or by the back key, starts a new one from where the sheet
    // stands, only where asked.
    for (const bool restarts : {false, true}) {
        // All four pairs of setting and way of closing run on the same sheet, so each pass has to
        // leave it shown and at rest.
        for (const bool byBackKey : {false, true}) {
            SCOPED_TRACE(byBackKey ? "back key" : "dismiss");
            sheet->setProperty("closeRestarts", restarts);
            const int before = closings(fixture);
            QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
            fixture.wait(300);
            // Read just before the second close, to show that a restart does not jump back to the
            // resting place.
            const double at = y(sheet);
            if (byBackKey)
                QMetaObject::invokeMethod(fixture.root(), "back");
            else
                QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
            EXPECT_NEAR(y(sheet), at, 1) << "restarts from where it stands";
            // By now 650 ms have passed since the first close and 350 since the second. A
            // slide-out that went on is over, and one that started again is still on its way, so
            // visibility tells the two apart.
            fixture.wait(350);
            EXPECT_EQ(sheet->property("visible").toBool(), restarts) << restarts;
            EXPECT_TRUE(fixture.waitFor([&] { return closings(fixture) == before + 1; }));
            // A restarted slide-out must not report the first one's end as well, so a late second
            // signal gets time to show.
            fixture.wait(300);
            EXPECT_EQ(closings(fixture), before + 1);
            // Brings the sheet back for the next pass.
            show(fixture);
        }
    }
}

TEST(BottomSheet, LeavesOnTheCurveOfItsKind)
{
    // The standalone kind leaves a long drag on its own ease-in; flings carry on, the viewer's linearly.
    struct Case
    {
        bool flingCloses, linearFling;
        QEasingCurve::Type easing;
        int minMs, maxMs;
    };
    // Equal bounds pin the first kind to its set hideDuration. The other two take their time from
    // the speed of the drag, which varies between runs, so only the limits that
    // SheetMotion::leavingDuration keeps are checked: 120 to 450 ms, or 160 to 380 for the linear
    // kind.
    const Case cases[] = {
        {false, false, QEasingCurve::InQuint, 350, 350},
        {true, false, QEasingCurve::BezierSpline, 120, 450},
        {true, true, QEasingCurve::Linear, 160, 380},
    };
    for (const Case &c : cases) {
        // A new scene per row, so that no setting or running animation is left from the row
        // before.
        QmlFixture fixture;
        fixture.load(Sheet);
        QObject *sheet = sheetOf(fixture);
        sheet->setProperty("flingCloses", c.flingCloses);
        sheet->setProperty("linearFling", c.linearFling);
        sheet->setProperty("hideDuration", 350);
        sheet->setProperty("dragFloor", 60);
        show(fixture);
        const QPointF handle(240, y(sheet) + 20);
        // The drag is both longer than the floor of 60 and quick, so it closes all three kinds and
        // only the way they leave differs.
        fixture.drag(handle, handle + QPointF(0, 90), 2, 0);
        ASSERT_TRUE(sheet->property("closing").toBool());
        // The animation's curve and duration are read while the sheet is leaving, after the drag
        // has chosen them.
        QObject *out = animation(sheet, "sheetSlideOut");
        ASSERT_TRUE(out);
        EXPECT_EQ(out->property("easing").value<QEasingCurve>().type(), c.easing) << c.flingCloses << c.linearFling;
        const int ms = out->property("duration").toInt();
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
    }
}

TEST(BottomSheet, FollowsTheKeyboardOnlyWhileNoFingerHoldsItAndNotWhileItCloses)
{
    QmlFixture fixture("android-web");
    fixture.load(Sheet);
    QObject *sheet = sheetOf(fixture);
    sheet->setProperty("followKeyboard", true);
    // A duration of its own for the move with the keyboard, checked on the animation below.
    sheet->setProperty("keyboardGlide", 220);
    show(fixture);
    const double height = sheet->property("height").toDouble();

    fixture.device().phone().setKeyboardRect(QRectF(0, 540, 480, 300));
    QObject *glide = animation(sheet, "sheetGlide");
    ASSERT_TRUE(glide);
    // Read straight after the keyboard appears: the glide has to start with the change itself, and
    // a wait here could outlast its 220 ms.
    EXPECT_TRUE(glide->property("running").toBool());
    EXPECT_EQ(glide->property("duration").toInt(), 220);
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) + sheet->property("height").toDouble() - 532) < 0.5; }));

    // Held by a finger, the sheet stays where it is when the keyboard goes.
    const QPointF handle(240, y(sheet) + 20);
    const double held = y(sheet);
    fixture.press(handle);
    // Two small moves, so that the sheet is being dragged and not merely pressed when the keyboard
    // goes.
    fixture.moveTo(handle + QPointF(0, 5));
    fixture.moveTo(handle + QPointF(0, 10));
    fixture.device().phone().setKeyboardRect({});
    fixture.wait(300);
    // The finger has gone 10 points down and the sheet exactly as far. Had it followed the
    // keyboard, it would stand near its lower resting place by now.
    EXPECT_NEAR(y(sheet), held + 10, 0.5);
    fixture.release(handle + QPointF(0, 10));
    // Letting go makes up for what was held back: the sheet settles where it belongs without a
    // keyboard, at its first height with the inset.
    EXPECT_TRUE(fixture.waitFor([&] { return std::abs(y(sheet) - (840 - height)) < 0.5; }));

    // Once it closes it follows no more.
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    fixture.device().phone().setKeyboardRect(QRectF(0, 540, 480, 300));
    // With the keyboard taken into account the height would have lost its 10-point inset, which
    // would shift the sheet in the middle of its slide.
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), height);
    EXPECT_FALSE(sheet->property("keyboardOpen").toBool());
}

TEST(BottomSheet, AClosingSheetTakesNoTapsUntilItComesBack)
{
    // A tap during the slide-out would start the sheet's action a second time.
    QmlFixture fixture;
    fixture.load(R"(Item {
        property alias sheet: sheet
        property int saves: 0
        property int picks: 0
        BottomSheet {
            id: sheet
            title: "پشتیبان"
            SheetButton { objectName: "pick"; width: parent.width; text: "انتخاب"; onClicked: picks++ }
            footer: SheetButton { objectName: "save"; width: parent.width; text: "ذخیره"; onClicked: saves++ }
        }
    })");
    QObject *sheet = sheetOf(fixture);
    show(fixture);
    QQuickItem *save = fixture.item("save");
    QQuickItem *pick = fixture.item("pick");
    ASSERT_TRUE(save && pick);
    // Reads one of the scene's counters, saves or picks, by name.
    const auto count = [&](const char *name) { return fixture.root()->property(name).toInt(); };

    // Shows that a click at the button's centre does reach it; without this, the unchanged counts
    // below could come from a click that missed.
    fixture.click(save);
    ASSERT_EQ(count("saves"), 1) << "an open sheet takes taps";
    QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
    ASSERT_TRUE(sheet->property("closing").toBool());
    // One button sits in the footer and the other in the body, so both parts of the sheet are
    // covered.
    fixture.click(save);
    fixture.click(pick);
    // Touch is tried as well as the mouse, since the two arrive as different events. Each
    // touchEvent() statement sends its event when its temporary object is destroyed, so press and
    // release reach the window separately.
    QPointingDevice *finger = QTest::createTouchDevice();
    QTest::touchEvent(fixture.window(), finger).press(0, fixture.centre(save).toPoint());
    QTest::touchEvent(fixture.window(), finger).release(0, fixture.centre(save).toPoint());
    fixture.wait(50);
    // Still 1, from the click on the open sheet.
    EXPECT_EQ(count("saves"), 1);
    EXPECT_EQ(count("picks"), 0);

    // Brought back during its slide-out, it takes them again.
    QMetaObject::invokeMethod(sheet, "show");
    // The helper calls show once more and waits until the sheet rests, so that the click meets the
    // button in its final place.
    show(fixture);
    fixture.click(save);
    // Exactly 2: the taps made during the slide-out were dropped, not kept for later.
    EXPECT_EQ(count("saves"), 2);
}

namespace {

QString focusedName(const QmlFixture &fixture)
{
    // The item with the focus may be an unnamed part inside a control, so the search climbs
    // through its parents to the first one with a name. The result is empty if nothing has the
    // focus or no parent is named.
    for (const QQuickItem *at = fixture.window()->activeFocusItem(); at; at = at->parentItem())
        if (!at->objectName().isEmpty())
            return at->objectName();
    return {};
}

} // namespace

// A sheet or a question takes the focus when it is shown, even from a window that hands the focus elsewhere just
// after, keeps Tab and Shift+Tab among its own controls, and gives the focus back when it closes. A field that had
// the focus the last time the sheet stood does not take it again by itself.
TEST(BottomSheet, SheetsHoldTheFocus)
{
    QmlFixture fixture;
    // The two buttons behind are where Tab would end up if it escaped. The deferred call in
    // onAboutToShow takes the focus away again after the sheet has asked for it.
    fixture.load(R"(Item {
        id: root
        property alias sheet: sheet
        property alias question: question
        SheetButton { id: opener; objectName: "behindFirst"; text: "پشت" }
        SheetButton { objectName: "behindSecond"; y: 60; text: "پشت" }
        BottomSheet {
            id: sheet
            title: "پشتیبان"
            // As the drawer does when it closes after it asked for the sheet.
            onAboutToShow: Qt.callLater(() => root.forceActiveFocus())
            TextInputField { objectName: "sheetField"; width: parent.width }
            SheetButton { objectName: "sheetFirst"; text: "یک"; width: parent.width }
            footer: SheetButton { objectName: "sheetLast"; text: "دو"; width: parent.width }
        }
        Question {
            id: question
            width: 300
            height: 160
            acceptButton: yes
            DialogButton { id: yes; objectName: "questionYes"; text: "بله"; onClicked: question.close() }
            DialogButton { objectName: "questionNo"; x: 150; text: "خیر"; onClicked: question.close() }
        }
    })");
    QObject *sheet = sheetOf(fixture);
    QQuickItem *opener = fixture.item(u"behindFirst"_s);
    // Seven Tabs go round the sheet's three controls more than twice, so a way out at the end of
    // the round is found; one step back tests the other direction. On failure the whole path is
    // reported.
    const auto inside = [&](const QStringList &names) {
        QStringList way;
        for (int step = 0; step < 7; ++step) {
            fixture.key(Qt::Key_Tab);
            way << focusedName(fixture);
        }
        fixture.key(Qt::Key_Backtab);
        way << focusedName(fixture);
        for (const QString &name : way)
            if (!names.contains(name))
                return testing::AssertionFailure()
                    << "Tab left for " << name.toStdString() << " by " << way.join(u' ').toStdString();
        return testing::AssertionSuccess();
    };

    // The second round matters because the first one closes the sheet with its field focused, and
    // that field must not get the focus by itself on the next showing.
    for (int round = 0; round < 2; ++round) {
        opener->forceActiveFocus(Qt::TabFocusReason);
        show(fixture);
        // Lets the deferred call run, so the next check sees the focus after the attempt to take
        // it away.
        fixture.wait(50);
        // The focus rests on the sheet itself and not on one of its controls; the first Tab then
        // enters them.
        EXPECT_EQ(focusedName(fixture), u"sheetFocus"_s) << round;
        EXPECT_TRUE(inside({u"sheetField"_s, u"sheetFirst"_s, u"sheetLast"_s})) << round;
        fixture.item(u"sheetField"_s)->forceActiveFocus();
        QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
        EXPECT_TRUE(fixture.waitFor([&] { return !sheet->property("visible").toBool(); }));
        EXPECT_TRUE(opener->hasActiveFocus()) << round;
        EXPECT_TRUE(opener->property("visualFocus").toBool()) << "the ring shows where the keys come back, " << round;
    }

    QObject *question = fixture.root()->property("question").value<QObject *>();
    opener->forceActiveFocus(Qt::TabFocusReason);
    QMetaObject::invokeMethod(question, "open");
    ASSERT_TRUE(fixture.waitFor([&] { return question->property("opened").toBool(); }));
    EXPECT_TRUE(inside({u"questionYes"_s, u"questionNo"_s}));
    // Space presses whichever answer has the focus after the walk; both close the question.
    fixture.key(Qt::Key_Space);
    EXPECT_TRUE(fixture.waitFor([&] { return !question->property("visible").toBool(); }));
    EXPECT_TRUE(opener->hasActiveFocus());
    EXPECT_TRUE(opener->property("visualFocus").toBool());

    // A button that a click had focused gets the focus back without the ring.
    fixture.item(u"behindSecond"_s)->forceActiveFocus();
    // The focus went to the other button first, so that the opener gains it anew, this time with
    // the mouse as the reason.
    opener->forceActiveFocus(Qt::MouseFocusReason);
    QMetaObject::invokeMethod(question, "open");
    ASSERT_TRUE(fixture.waitFor([&] { return question->property("opened").toBool(); }));
    // Keys are used inside the question on purpose: the ring on the opener must depend on how it
    // got the focus before, not on how the question was answered.
    fixture.key(Qt::Key_Tab);
    fixture.key(Qt::Key_Space);
    EXPECT_TRUE(fixture.waitFor([&] { return !question->property("visible").toBool(); }));
    EXPECT_TRUE(opener->hasActiveFocus());
    EXPECT_FALSE(opener->property("visualFocus").toBool());
}

// A question opens with the focus on the answer that Enter gives, ringed where the keys opened it, and Tab goes on
// to the other answer and back; opened by a click, it shows no ring until Tab.
TEST(BottomSheet, SheetsHoldTheFocusOnTheFirstAnswer)
{
    QmlFixture fixture;
    // The rejecting button is declared first, so a focus that merely went to the first control
    // would land on the wrong answer.
    fixture.load(R"(Item {
        id: root
        property alias question: question
        property string answer
        SheetButton { objectName: "opener"; text: "حذف" }
        Question {
            id: question
            width: 300
            height: 160
            acceptButton: yes
            rejectButton: no
            DialogButton { id: no; objectName: "questionNo"; text: "خیر"; onClicked: { root.answer = "no"; question.close(); } }
            DialogButton { id: yes; objectName: "questionYes"; x: 150; text: "بله"; onClicked: { root.answer = "yes"; question.close(); } }
        }
    })");
    QObject *question = fixture.root()->property("question").value<QObject *>();
    QQuickItem *opener = fixture.item(u"opener"_s);
    const auto visual
        = [&](const char *name) { return fixture.item(QString::fromLatin1(name))->property("visualFocus").toBool(); };
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys);
        // Moves the focus off the opener, so that in both passes it receives it afresh with the
        // reason under test.
        fixture.root()->forceActiveFocus();
        opener->forceActiveFocus(byKeys ? Qt::TabFocusReason : Qt::MouseFocusReason);
        QMetaObject::invokeMethod(question, "open");
        ASSERT_TRUE(fixture.waitFor([&] { return question->property("opened").toBool(); }));
        EXPECT_EQ(focusedName(fixture), u"questionYes"_s);
        EXPECT_EQ(visual("questionYes"), byKeys);
        if (byKeys)
            fixture.screenshot(u"question-first-answer"_s);
        // The accepting button is the last control, so this Tab has to wrap round to the other
        // answer, and the next one comes back.
        fixture.key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(fixture), u"questionNo"_s);
        EXPECT_TRUE(visual("questionNo"));
        fixture.key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(fixture), u"questionYes"_s);
        EXPECT_TRUE(visual("questionYes"));
        fixture.key(Qt::Key_Return);
        EXPECT_TRUE(fixture.waitFor([&] { return !question->property("visible").toBool(); }));
        EXPECT_EQ(fixture.root()->property("answer").toString(), u"yes"_s);
        // Cleared so that the second pass cannot succeed on the answer of the first.
        fixture.root()->setProperty("answer", QString());
    }
}

// A step of a sheet that gives way to the next, with the focus on its button, hands the focus on to the next step's
// control, where the ring shows; the hidden button no longer takes the keys.
TEST(BottomSheet, SheetsHoldTheFocusFromStepToStep)
{
    QmlFixture fixture;
    // Only one of the two body buttons is visible at a time, and pressing the first hides it while
    // it has the focus. The footer button stays, so the focus could wrongly land there.
    fixture.load(R"(Item {
        id: root
        property alias sheet: sheet
        property int presses: 0
        BottomSheet {
            id: sheet
            property string step: "main"
            SheetButton {
                objectName: "browse"; text: "فهرست"; width: parent.width; visible: sheet.step === "main"
                onClicked: { root.presses += 1; sheet.step = "list"; }
            }
            SheetButton { objectName: "file"; text: "پرونده"; width: parent.width; visible: sheet.step === "list" }
            footer: SheetButton { objectName: "back"; text: "بازگشت"; width: parent.width }
        }
    })");
    show(fixture);
    // The sheet holds the focus itself at first, so one Tab leads to its first visible control.
    fixture.key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(fixture), u"browse"_s);
    fixture.key(Qt::Key_Return);
    // Gives the change of step time to pass the focus on.
    fixture.wait(50);
    EXPECT_EQ(focusedName(fixture), u"file"_s);
    EXPECT_TRUE(fixture.item(u"file"_s)->property("visualFocus").toBool());
    // The button that now has the focus does nothing when pressed, so a second press could only be
    // counted if the hidden one still received the key.
    fixture.key(Qt::Key_Return);
    EXPECT_EQ(fixture.root()->property("presses").toInt(), 1) << "the hidden button took the key";
}
