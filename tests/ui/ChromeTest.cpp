/*
 * Exercises the parts that frame a screen: header, toast, bottom bar, bell, spinner and zoom
 * surface, each loaded from a short QML snippet into a window of its own. Input goes through the
 * fixture as real events, and counters or logs in the snippet's root record what the part
 * reported. Animated results are awaited with waitFor(), while checks without a wait pin what has
 * to hold at once. Tests that switch the locale put it back, as it is shared by the whole process.
 */
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include "localization/I18n.h"
#include "ui/indicators/SpinnerShade.h"

#include <QTest>

#include <QScopeGuard>

namespace {

double sceneX(const QQuickItem *item)
{
    // Positions are compared in the scene because an item's own x counts from its parent.
    return item->mapToScene(QPointF()).x();
}

} // namespace

TEST(ScreenHeader, PutsTheMenuAtTheStartEdgeOfEitherDirection)
{
    // A guard, not a last line, because a failing ASSERT leaves the test early and the next tests
    // expect "fa".
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(locale);
        // Made after the locale is set, so the header is built in that direction from the start.
        QmlFixture fixture;
        fixture.load(R"(Item {
            property int menus: 0
            property int backs: 0
            ScreenHeader { width: parent.width; topInset: 20; onMenuClicked: menus++; onBackClicked: backs++ }
        })",
                     {360, 640});
        QQuickItem *menu = fixture.item("screenMenuButton");
        QQuickItem *back = fixture.item("screenBackButton");
        QQuickItem *logo = fixture.item("screenLogo");
        ASSERT_TRUE(menu && back && logo);
        const bool rtl = QString(locale) == "fa";
        // Reading from right to left, the start edge is the right one, so the menu has the larger
        // x.
        EXPECT_EQ(sceneX(menu) > sceneX(back), rtl) << locale;
        EXPECT_DOUBLE_EQ(fixture.centre(logo).x(), 180);
        // The inset of 20, the margin of 4 and the 54 for the content make 78.
        EXPECT_DOUBLE_EQ(fixture.item("screenHeader")->height(), 78);
        // Below the inset and the top margin, the buttons and the logo's group stand centred in the 54 left.
        EXPECT_DOUBLE_EQ(menu->mapToScene({}).y(), 20 + 4 + 3);
        EXPECT_DOUBLE_EQ(back->mapToScene({}).y(), 20 + 4 + 3);
        EXPECT_DOUBLE_EQ(logo->mapToScene({}).y(), 20 + 4 + 12 + 6);
        fixture.click(menu);
        fixture.click(back);
        // One click on the menu and two on the back button, so that swapped signals would show in
        // the counts.
        fixture.click(back);
        EXPECT_EQ(fixture.root()->property("menus").toInt(), 1);
        EXPECT_EQ(fixture.root()->property("backs").toInt(), 2);
        fixture.screenshot(QString("header-") + locale);
    }
}

TEST(ScreenHeader, AnEndItemTakesTheBackButtonsPlace)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        ScreenHeader { width: parent.width; endItem: Rectangle { objectName: "bell"; width: 22; height: 22 } }
    })",
                 {360, 640});
    // Looked up through the object tree, since find() passes over hidden items and this one is
    // expected to be hidden.
    auto *back = fixture.root()->findChild<QQuickItem *>("screenBackButton");
    QQuickItem *bell = fixture.item("bell");
    ASSERT_TRUE(back && bell);
    EXPECT_TRUE(bell->isVisible());
    EXPECT_FALSE(back->isVisible());
}

TEST(Toast, FadesInHoldsAndFadesOutAboveAnOpenSheet)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        Popup { objectName: "sheet"; visible: true; modal: true; width: 300; height: 300 }
        Toast { id: toast; objectName: "toast"; text: "ذخیره شد" }
        function show(seconds) { toast.showToast(seconds) }
    })");
    QQuickItem *toast = fixture.root()->findChild<QQuickItem *>("toast");
    ASSERT_TRUE(toast);
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, 0.4));
    EXPECT_TRUE(toast->isVisible());
    // As a child of the window's overlay the toast shares the layer of popups, which is what lets
    // it stand above a modal sheet.
    EXPECT_EQ(toast->parentItem()->metaObject()->className(), QByteArray("QQuickOverlay"));
    EXPECT_TRUE(fixture.waitFor([&] { return toast->opacity() == 1; }));
    fixture.screenshot("toast");
    // Shown again while it fades: the sequence starts over.
    fixture.wait(500);
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, 0.2));
    // Checked without a wait: the restart has dropped the opacity close to 0 instead of going on
    // from where it stood.
    EXPECT_LT(toast->opacity(), 0.2);
    EXPECT_TRUE(fixture.waitFor([&] { return !toast->isVisible(); }));
    // The foot stands 82 above the bottom of the 840 high window, and the geometry can still be
    // read once the toast is hidden.
    EXPECT_DOUBLE_EQ(toast->y() + toast->height(), 840 - 82);
}

TEST(Toast, AScreenMayFadeANewMessageInFromWhereTheToastStandsAndSetItsTopPadding)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        Toast { id: toast; objectName: "toast"; text: "ذخیره شد"; fadesFromCurrent: true; topPadding: 1.5 }
        function show(seconds) { toast.showToast(seconds) }
    })");
    QQuickItem *toast = fixture.root()->findChild<QQuickItem *>("toast");
    ASSERT_TRUE(toast);
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, 1));
    // The toast has to be well on its way in, or a restart from 0 could hardly be told from going
    // on.
    ASSERT_TRUE(fixture.waitFor([&] { return toast->opacity() > 0.6; }));
    const double before = toast->opacity();
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, 1));
    // With fadesFromCurrent the second message may not dim the toast even for a moment, unlike the
    // default that the test before this one checks.
    EXPECT_GE(toast->opacity(), before);
    QQuickItem *text = nullptr;
    // The label has no object name, so it is found by its text.
    for (QQuickItem *child : toast->findChildren<QQuickItem *>())
        if (child->property("text").toString() == QStringLiteral("ذخیره شد"))
            text = child;
    ASSERT_TRUE(text);
    EXPECT_DOUBLE_EQ(text->y(), 1.5);
    // The height is the text, the top padding of 1.5 that was set, and 10 below.
    EXPECT_DOUBLE_EQ(toast->height(), text->height() + 1.5 + 10);
}

TEST(Toast, ALongTextWrapsInsteadOfRunningOffTheWindow)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        Toast { id: toast; objectName: "toast" }
        function show(text) { toast.text = text; toast.showToast(2) }
    })",
                 {360, 640});
    QQuickItem *toast = fixture.root()->findChild<QQuickItem *>("toast");
    ASSERT_TRUE(toast);
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, QStringLiteral("ذخیره شد")));
    // The height of a single line, kept to show that the long text takes more.
    const double shortHeight = toast->height();
    EXPECT_LT(toast->width(), 200);
    QMetaObject::invokeMethod(fixture.root(), "show",
                              Q_ARG(QVariant,
                                    QStringLiteral("ارتباط با سرور برقرار نشد؛ لطفا از روشن بودن اینترنت و "
                                                   "خاموش بودن وی پی ان خود اطمینان حاصل کنید")));
    // At least 24 of the window's width stay free, so the long text has to grow downwards.
    EXPECT_LE(toast->width(), 360 - 24);
    EXPECT_GE(toast->x(), 0);
    EXPECT_GT(toast->height(), shortHeight);
}

TEST(BottomNavigation, ShrinksLongLabelsAndRaisesASmallerAddButtonWhenNarrow)
{
    QmlFixture fixture;
    // The null in the middle leaves the place of the raised add button. The home item has an empty
    // event, as on the home screen itself.
    fixture.load(R"(Item {
        property var log: []
        BottomNavigation {
            objectName: "bar"
            x: 12; y: 600; width: 336
            items: [{ label: "تنظیمات", icon: "settings", event: "settingsPage" },
                    { label: "انبار و موجودی کالاهای کارگاه", icon: "inventory", event: "storePage" }, null,
                    { label: "ورق و شاخه", icon: "sheets", event: "pagesPage" },
                    { label: "خانه", icon: "home", event: "" }]
            onTriggered: event => { log.push(event); log = log }
        }
    })",
                 {360, 700});
    QQuickItem *bar = fixture.item("bar");
    QQuickItem *add = fixture.item("navigationAddProject");
    ASSERT_TRUE(bar && add);
    EXPECT_DOUBLE_EQ(bar->property("addDiameter").toDouble(), 64);
    QQuickItem *store = fixture.item("storePage");
    // Only the label that is too long for its place gets smaller; the short one keeps the full 12.
    EXPECT_LT(store->property("labelSize").toDouble(), 12);
    EXPECT_DOUBLE_EQ(fixture.item("home")->property("labelSize").toDouble(), 12);
    // The bar has five equal places of 336 / 5 = 67.2, and an item starts 3 inside its own, so the
    // second one starts at 70.2.
    EXPECT_DOUBLE_EQ(store->x(), 336 / 5.0 + 3);
    fixture.screenshot("bottom-navigation");

    fixture.click(store);
    fixture.click(fixture.item("home"));
    // The click on the home item leaves no entry, because its event is empty.
    EXPECT_EQ(fixture.root()->property("log").toStringList(), QStringList({"storePage"}));

    bar->setWidth(340);
    // Between 336 and 340 the bar passes the width at which the button gets its full size.
    EXPECT_DOUBLE_EQ(bar->property("addDiameter").toDouble(), 72);
    // The item is wider than its circle of 72.
    EXPECT_GE(add->width(), 80);
}

TEST(NotificationBell, PulsesOnlyWhileUnreadShownAndInFront)
{
    QmlFixture fixture;
    fixture.load(R"(Item { NotificationBell {} })");
    // Its object name changes with its state, so the pointer is kept instead of being looked up
    // again.
    QQuickItem *bell = fixture.root()->findChild<QQuickItem *>("notifRead");
    ASSERT_TRUE(bell);
    EXPECT_FALSE(bell->property("pulsing").toBool());
    bell->setProperty("unread", true);
    EXPECT_EQ(bell->objectName(), "notifBlue");
    EXPECT_TRUE(bell->property("pulsing").toBool());

    // Each condition is taken away alone while the other two hold: first the application in front,
    // then the bell's visibility.
    fixture.device().platform().setActive(false);
    EXPECT_FALSE(bell->property("pulsing").toBool());
    // In the background the halo is hidden as well, not just held still.
    EXPECT_FALSE(bell->findChild<QQuickItem *>("notificationUnreadHalo")->isVisible());
    fixture.device().platform().setActive(true);
    EXPECT_TRUE(bell->property("pulsing").toBool());
    bell->setVisible(false);
    EXPECT_FALSE(bell->property("pulsing").toBool());
}

TEST(LoadingSpinner, ShadesTheSpokeAtThePhaseAndItsNeighbour)
{
    // The levels run from 45 at the phase to 217 one spoke or more away, 172 in all. At phase 2.25
    // spoke 2 is 0.25 away, 45 + 43 = 88, and spoke 3 is 0.75 away, 45 + 129 = 174. The phase
    // wraps at 8, so -0.5 lies halfway between spokes 7 and 0, 45 + 86 = 131.
    const std::tuple<double, int, int> cases[] = {
        {2.25, 2, 88}, {2.25, 3, 174}, {2.25, 4, 217}, {-0.5, 7, 131}, {-0.5, 0, 131}, {8, 0, 45}, {0, 0, 45},
    };
    for (const auto &[phase, spoke, level] : cases)
        EXPECT_EQ(SpinnerShade::level(phase, spoke), level) << phase << " " << spoke;

    QmlFixture fixture;
    fixture.load(R"(Item { LoadingSpinner { objectName: "spinner"; x: 100; y: 100 } })");
    QQuickItem *spinner = fixture.item("spinner");
    QMetaObject::invokeMethod(spinner, "start");
    EXPECT_TRUE(fixture.waitFor([&] { return spinner->property("phase").toDouble() > 1; }));
    // Starting a running spinner must not throw it back to the first spoke; the phase is read at
    // once to show it.
    QMetaObject::invokeMethod(spinner, "start");
    EXPECT_GT(spinner->property("phase").toDouble(), 1);
    QMetaObject::invokeMethod(spinner, "stop");
    // Stopping resets the phase, so the next start begins at the first spoke.
    EXPECT_EQ(spinner->property("phase").toDouble(), 0);
    EXPECT_FALSE(spinner->property("running").toBool());
}

TEST(ZoomContainer, ControlWheelZoomsAboutThePointerAndADoubleTapSpringsBack)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        property int moves: 0
        Flickable {
            objectName: "scroller"
            anchors.fill: parent
            contentHeight: 2000
            ZoomContainer {
                objectName: "zoom"
                width: 480; height: 2000
                onMoved: moves++
                Rectangle { width: 480; height: 2000; color: "#E4EDF8" }
            }
        }
    })");
    QQuickItem *zoom = fixture.item("zoom");
    QQuickItem *surface = fixture.item("zoomSurface");
    QQuickItem *scroller = fixture.item("scroller");

    // Without Control the wheel belongs to the surrounding Flickable: the page scrolls and the
    // scale stays at 1.
    fixture.wheel({240, 300}, -120);
    EXPECT_DOUBLE_EQ(surface->scale(), 1);
    EXPECT_TRUE(fixture.waitFor([&] { return scroller->property("contentY").toDouble() > 0; }));
    const double scrolled = scroller->property("contentY").toDouble();

    // The content point under the pointer stays under it.
    const QPointF pointer(240, 300);
    // Kept in the surface's own coordinates, where the point under the pointer must be the same
    // before and after the zoom.
    const QPointF before = surface->mapFromScene(pointer);
    fixture.wheel(pointer, 240, Qt::ControlModifier);
    EXPECT_GT(surface->scale(), 1.4);
    const QPointF after = surface->mapFromScene(pointer);
    EXPECT_NEAR(after.x(), before.x(), 0.01);
    EXPECT_NEAR(after.y(), before.y(), 0.01);
    // The zoom moves the surface inside its container, and the page's scroll position must not
    // take part in it.
    EXPECT_DOUBLE_EQ(scroller->property("contentY").toDouble(), scrolled);
    EXPECT_GT(fixture.root()->property("moves").toInt(), 0);

    QTest::mouseDClick(&fixture.view(), Qt::LeftButton, {}, QPoint(240, 300));
    // All three are awaited together, since the spring brings scale and position back over several
    // frames.
    EXPECT_TRUE(fixture.waitFor([&] { return surface->scale() == 1 && surface->x() == 0 && surface->y() == 0; }));
    EXPECT_TRUE(zoom->property("zoomed").toBool() == false);
}

TEST(ZoomContainer, TwoFingersZoomAboutTheirMidpointAndLettingGoSmallSpringsBack)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        ZoomContainer {
            objectName: "zoom"
            anchors.fill: parent
            Rectangle { width: 480; height: 840; color: "#E4EDF8" }
        }
    })");
    QQuickItem *surface = fixture.item("zoomSurface");
    // Static, so the touch device is registered once and used by both pinches.
    static QPointingDevice *touchscreen = QTest::createTouchDevice();
    // Puts two fingers at `from` on either side of x 240, spreads or closes them to `to` in ten
    // steps, and returns the scale reached. Both fingers are set in one statement, because a touch
    // sequence is sent when its temporary object ends.
    const auto pinch = [&](double from, double to) {
        QTest::touchEvent(&fixture.view(), touchscreen)
            .press(0, QPoint(240 - from, 400))
            .press(1, QPoint(240 + from, 400));
        for (int step = 1; step <= 10; ++step) {
            const int half = int(from + (to - from) * step / 10);
            QTest::touchEvent(&fixture.view(), touchscreen)
                .move(0, QPoint(240 - half, 400))
                .move(1, QPoint(240 + half, 400));
            fixture.wait(10);
        }
        // Read before the fingers lift, because letting go below the resting size starts the
        // spring back.
        const double scale = surface->scale();
        QTest::touchEvent(&fixture.view(), touchscreen)
            .release(0, QPoint(240 - to, 400))
            .release(1, QPoint(240 + to, 400));
        fixture.wait(0);
        return scale;
    };

    const QPointF middle = surface->mapFromScene({240, 400});
    // From 60 to 120 the distance between the fingers doubles, and so does the scale.
    EXPECT_NEAR(pinch(60, 120), 2, 0.15);
    EXPECT_NEAR(surface->mapFromScene({240, 400}).x(), middle.x(), 1);
    EXPECT_NEAR(surface->mapFromScene({240, 400}).y(), middle.y(), 1);

    // Zooming out below the resting size lasts only until the fingers lift.
    QMetaObject::invokeMethod(fixture.item("zoom"), "reset");
    EXPECT_TRUE(fixture.waitFor([&] { return surface->scale() == 1; }));
    // Closing from 120 to 80 asks for about two thirds, well under the 0.9 tested here.
    EXPECT_LT(pinch(120, 80), 0.9);
    EXPECT_TRUE(fixture.waitFor([&] { return surface->scale() == 1 && surface->x() == 0; }));
}

TEST(QmlFixture, CatchesEveryKindOfQmlWarning)
{
    QmlFixture fixture;
    // The binding reads a property of an undefined value and raises a TypeError that the engine
    // reports, while console.warn() goes through the message log. The two ways are collected in
    // one list.
    fixture.load(R"(Item {
        property var missing
        width: missing.width
        Component.onCompleted: console.warn("a warning of its own")
    })");
    const QStringList warnings = fixture.takeWarnings();
    // Taking the warnings also empties the list, so these two expected ones don't fail the test at
    // its end.
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n');
    EXPECT_TRUE(warnings[0].contains("TypeError"));
    EXPECT_TRUE(warnings[1].contains("a warning of its own"));
}

// The keys go the way the bar is read, from the start edge, in either direction: the four items, then the add
// button that stands raised out of the bar.
TEST(BottomNavigation, TabFollowsReading)
{
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(locale);
        QmlFixture fixture;
        // The bar lays its items out from left to right, so the list is reversed for a
        // right-to-left language to keep home at the start edge. The null stays in the middle
        // either way.
        fixture.load(R"(import Tavrin.Localization
            Item {
            SheetButton { objectName: "before"; text: "Before" }
            BottomNavigation {
                x: 12; y: 600; width: 336
                items: {
                    const list = [{ label: "Home", icon: "home", event: "" },
                        { label: "Sheets", icon: "sheets", event: "pagesPage" }, null,
                        { label: "Inventory", icon: "inventory", event: "storePage" },
                        { label: "Settings", icon: "settings", event: "settingsPage" }];
                    return I18n.isRTL ? list.reverse() : list;
                }
            }
        })",
                     {360, 700});
        // Starts the walk on a button outside the bar, so the first Tab has to enter it.
        fixture.item("before")->forceActiveFocus();
        QStringList way;
        QList<double> xs;
        for (int press = 0; press < 5; ++press) {
            fixture.key(Qt::Key_Tab);
            const QQuickItem *focused = fixture.window()->activeFocusItem();
            way << focused->objectName();
            xs << sceneX(focused);
        }
        EXPECT_EQ(way, QStringList({"home", "pagesPage", "storePage", "settingsPage", "navigationAddProject"}))
            << locale;
        // Just the four items are compared: the add button comes last by key but stands in the
        // middle, so its x doesn't follow the order.
        for (int at = 1; at < 4; ++at)
            EXPECT_EQ(xs[at] < xs[at - 1], I18n::isRTL()) << locale << " " << way[at].toStdString();
    }
}
