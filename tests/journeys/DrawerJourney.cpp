/*
 * Operates the side drawer, the shell's toasts and the back key on the home screen, and checks
 * positions, sizes and the name of the current screen. Input goes in as real clicks, drags and
 * keys, or as events dispatched to the shell, and the drawer's position, from 0 closed to 1 open,
 * tells when the next step may follow. Some tests put a small QML home of their own in the screen
 * registry. That registry outlives a test, so the real home's address is kept and put back for the
 * tests after it.
 */
#include "app/ScreenRegistry.h"
#include "core/AtomicFile.h"
#include "localization/I18n.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A signed-in user on the home screen.
struct DrawerJourney : testing::Test
{
    void SetUp() override
    {
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
    }

    QObject *drawer() { return journey.window()->findChild<QObject *>("sideDrawer"); }
    // Waits for the exact value, which is fine for the end positions 0 and 1 and keeps a drawer
    // still on its way from being accepted.
    bool drawerIs(double position)
    {
        return journey.waitFor([&] { return drawer()->property("position").toDouble() == position; });
    }

    Journey journey;
};

} // namespace

TEST_F(DrawerJourney, OpensByButtonAndClosesByEscape)
{
    journey.click(journey.item("screenMenuButton"));
    ASSERT_TRUE(drawerIs(1));
    EXPECT_EQ(journey.item("drawerUserName")->property("text").toString(), "نجاری آزادی");
    EXPECT_EQ(journey.item("drawerUserPhone")->property("text").toString(), "09121234567");
    EXPECT_TRUE(journey.item("drawerItem_profile"));
    // The drawer comes in from the right in right-to-left layouts, with the avatar at the reading side.
    const QQuickItem *avatar = journey.item("drawerProfileAvatar");
    const QQuickItem *name = journey.item("drawerUserName");
    // Scene x grows to the right, so the avatar's left edge must lie within the last 100 of the
    // window's width.
    EXPECT_GT(avatar->mapToScene({0, 0}).x(), journey.window()->width() - 100);
    // The name's right edge may at most touch the avatar's left edge.
    EXPECT_LE(name->mapToScene({name->width(), 0}).x(), avatar->mapToScene({0, 0}).x());
    journey.screenshot("drawer");

    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(drawerIs(0));
    // The open drawer uses up the key: the screen below must not act on it as a back key.
    EXPECT_EQ(journey.shell().screen(), "mainMenu");
}

TEST_F(DrawerJourney, OpensByEdgeDragAndClosesByATapBeside)
{
    const double width = journey.window()->width();
    // Starts 2 inside the right edge, where the opening gesture begins, and moves 258 to the left.
    journey.drag({width - 2, 400}, {width - 260, 400});
    ASSERT_TRUE(drawerIs(1));
    journey.clickAt({40, 400});
    EXPECT_TRUE(drawerIs(0));
}

TEST_F(DrawerJourney, ItemsActWhenTheDrawerHasClosed)
{
    // The spy must be connected before the click, or an early signal would go uncounted.
    QSignalSpy sheets(&journey.shell(), &MainApp::sheetRequested);
    journey.click(journey.item("screenMenuButton"));
    ASSERT_TRUE(drawerIs(1));
    journey.click(journey.item("drawerItem_reportBug"));
    ASSERT_TRUE(drawerIs(0));
    // The drawer's closing and the request are separate events, so the request gets a wait of its
    // own.
    ASSERT_TRUE(journey.waitFor([&] { return sheets.size() == 1; }));
    EXPECT_EQ(sheets.first().at(0).toString(), "reportBug");
}

TEST_F(DrawerJourney, ShellToastsFadeOutOnTheirOwn)
{
    journey.shell().showAccountMessage(I18n::t("menu.tagline"));
    const QString saved = "پشتیبان ذخیره شد و در پوشهٔ اسناد است؛ "
                          "می‌توانید هر زمان آن را بازیابی کنید.";
    // With the second argument the long text is given a box higher than 48; without it, further
    // down, the same text has to stay at 48.
    journey.shell().showAccountMessage(saved, true);
    // Toasts are not queued: both show, one over the other.
    const auto toastSaying = [&](const QString &message) -> QQuickItem * {
        for (QQuickItem *item : journey.window()->findChildren<QQuickItem *>("shellToastText"))
            if (item->isVisible() && item->property("text").toString() == message)
                return item;
        return nullptr;
    };
    // Both are looked for in the same poll, so this passes only if they are visible together.
    ASSERT_TRUE(journey.waitFor([&] { return toastSaying(saved) && toastSaying(I18n::t("menu.tagline")); }));
    const QQuickItem *text = toastSaying(saved);
    journey.wait(300);
    journey.screenshot("shell-toast");
    // Centred, at most 360 wide, and grown to fit its text.
    const QRectF box = text->parentItem()->mapRectToScene(text->parentItem()->boundingRect());
    EXPECT_EQ(box.width(), 360);
    // The box stands on a whole pixel: a window 801 wide would give 220.5, rounded to 221.
    EXPECT_EQ(box.x(), std::round((journey.window()->width() - 360) / 2.0));
    EXPECT_GT(box.height(), 48);
    EXPECT_EQ(box.bottom(), journey.window()->height() - 64);

    journey.resize({320, 480});
    journey.shell().showAccountMessage(saved);
    journey.wait(50);
    QQuickItem *small = nullptr;
    // Toasts shown before may still be there with the same text. Those were 360 wide, so the new
    // one is known by its smaller width.
    for (QQuickItem *item : journey.window()->findChildren<QQuickItem *>("shellToastText"))
        if (item->parentItem()->width() < 360)
            small = item;
    ASSERT_TRUE(small);
    // The window is now narrower than the box's limit of 360, so the box takes 320 - 24 = 296.
    EXPECT_EQ(small->parentItem()->width(), 296);
    EXPECT_EQ(small->parentItem()->height(), 48);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("shellToastText"); }, 4000));
}

TEST_F(DrawerJourney, FitsAPhoneAndAWideWindow)
{
    // Pairs of a window size and the drawer's width in it. The first two come to 62 percent of the
    // window, 223.2 and 248; in the wide window the drawer stays at 310.
    for (const auto &[size, drawerWidth] :
         {std::pair{QSize(360, 640), 223}, {QSize(400, 700), 248}, {QSize(1100, 700), 310}}) {
        journey.resize(size);
        journey.click(journey.item("screenMenuButton"));
        ASSERT_TRUE(drawerIs(1));
        EXPECT_EQ(drawer()->property("width").toInt(), drawerWidth);
        const QQuickItem *list = journey.item("drawerMenuList");
        // Shows that the window really took the requested size; the other measurements mean
        // nothing without that.
        EXPECT_EQ(list->window()->width(), size.width());
        const QQuickItem *version = journey.item("drawerVersion");
        EXPECT_LE(version->mapToScene({0, version->height()}).y(), size.height()) << "the footer is not cut off";
        journey.screenshot(QStringLiteral("drawer-%1x%2").arg(size.width()).arg(size.height()));
        // Closed again before the next size, so that every round opens the drawer in a window
        // already resized.
        journey.key(Qt::Key_Escape);
        ASSERT_TRUE(drawerIs(0));
    }
}

TEST_F(DrawerJourney, BackKeyGoesToTheScreenWhichNavigatesToAFreshOne)
{
    // A home screen whose back key sends an event of the home's table.
    QTemporaryDir folder;
    const QString file = folder.filePath("Home.qml");
    AtomicFile::write(file,
                      "import QtQuick\nRectangle { objectName: \"testHome\"; color: \"#3F51B5\"\n"
                      "  signal dispatched(string name)\n  function back() { dispatched(\"viewMap\") } }\n");
    // Kept before the entry is replaced, because the registry would otherwise hand out the test's
    // file from then on.
    const QUrl realHome = ScreenRegistry::url("mainMenu");
    ScreenRegistry::add("mainMenu", QUrl::fromLocalFile(file));
    journey.shell().dispatch("complete");
    journey.shell().dispatch("showMenu");
    ASSERT_TRUE(drawerIs(1));
    // With the drawer open the key only closes it. The next Escape, sent with the drawer closed,
    // is the one that reaches the screen.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(drawerIs(0));

    // Home again, this time the registered one, then back: the cube turns to the result viewer's slot.
    journey.window()->findChild<QObject *>("rootView");
    // Invoked by name through the meta-object, and with no transition, so that the only turn in
    // this test is the one the back key starts.
    QMetaObject::invokeMethod(&journey.shell(), "showScreen", Q_ARG(QString, "mainMenu"),
                              Q_ARG(QUrl, ScreenRegistry::url("mainMenu")),
                              Q_ARG(Navigation::Transition, Navigation::Transition::None));
    const QPointer<QQuickItem> home = journey.item("testHome");
    ASSERT_TRUE(home);
    journey.key(Qt::Key_Escape);
    // The screen's name changes as soon as the key is handled, while the old item lives on during
    // the turn; its end is awaited below.
    EXPECT_EQ(journey.shell().screen(), "duzova");
    journey.wait(250);
    journey.screenshot("cube-turn");
    EXPECT_TRUE(journey.waitFor([&] { return home.isNull(); })) << "the old screen is destroyed";
    EXPECT_TRUE(journey.item("duzovaPage"));
    // The real home again, for the tests that follow in this process.
    ScreenRegistry::add("mainMenu", realHome);
}

TEST_F(DrawerJourney, SignOutRemovesEverythingAndTurnsTheGestureOff)
{
    journey.shell().showAccountMessage(I18n::t("menu.tagline"));
    journey.click(journey.item("screenMenuButton"));
    ASSERT_TRUE(drawerIs(1));
    // Makes sure that a toast is there to be removed, or the check after the sign-out would pass
    // without proving anything.
    ASSERT_TRUE(journey.find("shellToastText"));

    journey.shell().dispatch("projectsLoginRequired");
    // Kept very short, so that a toast merely fading out would still be found.
    journey.wait(20);
    EXPECT_FALSE(journey.find("shellToastText")) << "popups go at once, without their fade";
    EXPECT_TRUE(drawerIs(0));
    EXPECT_EQ(journey.shell().screen(), "login");

    // On the sign-in screen the edge drag does nothing.
    const double width = journey.window()->width();
    journey.drag({width - 2, 400}, {width - 260, 400});
    journey.wait(300);
    // Read once after a pause. Waiting for 0 would succeed at once, before the drag could have
    // moved anything.
    EXPECT_EQ(drawer()->property("position").toDouble(), 0);
}

namespace {

// A home screen with its own toast and a sheet that its back key closes first.
const char *HomeWithPopups = R"(import QtQuick
import Tavrin.Ui
Item {
    objectName: "testHome"
    signal dispatched(string name)
    function back() { if (sheet.visible) sheet.dismiss(); else dispatched("viewMap") }
    Toast { id: toast; objectName: "testToast"; text: "saved" }
    BottomSheet { id: sheet; objectName: "testSheet"; title: "sheet" }
    function showToast() { toast.showToast(4) }
    function showSheet() { sheet.show() }
}
)";

// Shows the home screen of this test's file in place of the registered one.
QQuickItem *showHome(Journey &journey, const QTemporaryDir &folder)
{
    // The folder belongs to the caller and is deleted with it, so the caller has to keep it while
    // the screen is in use.
    const QString file = folder.filePath("Home.qml");
    AtomicFile::write(file, HomeWithPopups);
    const QUrl realHome = ScreenRegistry::url("mainMenu");
    ScreenRegistry::add("mainMenu", QUrl::fromLocalFile(file));
    // The registry is read during this call, which is why the real address can go back right after
    // it, before the caller's assertions can end the test.
    QMetaObject::invokeMethod(&journey.shell(), "showScreen", Q_ARG(QString, "mainMenu"),
                              Q_ARG(QUrl, ScreenRegistry::url("mainMenu")),
                              Q_ARG(Navigation::Transition, Navigation::Transition::None));
    // The real home again, for the tests that follow in this process.
    ScreenRegistry::add("mainMenu", realHome);
    return journey.item("testHome");
}

} // namespace

TEST_F(DrawerJourney, OpeningTheDrawerOnHomeRemovesTheHomeToast)
{
    QTemporaryDir folder;
    QQuickItem *home = showHome(journey, folder);
    ASSERT_TRUE(home);
    QMetaObject::invokeMethod(home, "showToast");
    ASSERT_TRUE(journey.item("testToast"));

    journey.shell().dispatch("showMenu");
    ASSERT_TRUE(drawerIs(1));
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("testToast"); })) << "the home's toast goes with the drawer";
}

TEST_F(DrawerJourney, BackKeyClosesTheScreensSheetFirst)
{
    QTemporaryDir folder;
    QQuickItem *home = showHome(journey, folder);
    ASSERT_TRUE(home);
    QMetaObject::invokeMethod(home, "showSheet");
    QObject *sheet = home->findChild<QObject *>("testSheet");
    ASSERT_TRUE(sheet);
    // The key is sent only when the sheet is fully open, so that it meets a settled sheet.
    ASSERT_TRUE(journey.waitFor([&] { return sheet->property("opened").toBool(); }));

    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !sheet->property("visible").toBool(); })) << "the screen heard the key";
    EXPECT_EQ(journey.shell().screen(), "mainMenu");
    // The sheet must be invisible by now: while it is visible, back() would dismiss it again
    // instead of sending the event that leads to the next screen.
    journey.key(Qt::Key_Escape);
    EXPECT_EQ(journey.shell().screen(), "duzova");
}
