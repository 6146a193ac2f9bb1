/*
 * Checks how the app fits its stage to the screen: the scale chosen for a phone, the guard that
 * sets the stage again when it stops fitting, the insets and keyboard around it, and the real
 * window. The scale and guard tests run against an in-memory surface, while the last two load QML
 * into a window. The guard tests feed in clock, log and callback, then wait on the real event
 * loop, because the guard's later steps run from it. Insets and keyboard tests go through a
 * simulated platform or call plain functions with rectangles. Table rows pair an input with its
 * expected result.
 */
#include "app/display/AndroidViewportGuard.h"
#include "app/display/AndroidWindowInsets.h"
#include "app/display/IOSKeyboardLayout.h"
#include "app/display/StageSurface.h"
#include "app/display/TavrinAdaptiveScaleManager_v5.h"
#include "app/display/WindowStage.h"
#include "support/LogLines.h"
#include "support/QmlFixture.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QTest>
#include <cmath>
#include <system_error>

using namespace Qt::StringLiterals;
using Scale = TavrinAdaptiveScaleManager_v5;

namespace {

// A display whose every call is recorded.
struct FakeSurface : StageSurface
{
    // Defaults describe a stage that fits: 1080 / 360 and 2340 / 780 both give 3, the density. A
    // test therefore has to change a size or the viewport before the guard sees anything to
    // repair.
    QSizeF nativeSize() const override { return native; }
    QSizeF logicalSize() const override { return logical; }
    QRectF viewport() const override { return view; }
    double density() const override { return base; }
    void setStage(const QSizeF &size, const QRectF &area) override
    {
        logical = size;
        view = area;
    }
    void setViewport(const QRectF &area) override { view = area; }
    bool isContextValid() const override { return context; }
    // Records the area and changes nothing else, so a test can tell a refresh from a stage that
    // was set again.
    void refreshSurface(const QRectF &area) override { refreshed << area; }
    void cancelTouches() override { ++cancelled; }

    QSizeF native{1080, 2340};
    QSizeF logical{360, 780};
    QRectF view{0, 0, 1080, 2340};
    double base = 3;
    bool context = true;
    QList<QRectF> refreshed;
    int cancelled = 0;
};

} // namespace

TEST(ScaleManager, NarrowPortraitPhonesWidenTowards390)
{
    const Scale::Device phone{.android = true};
    // The widened values fit a blend towards 390 whose weight grows from 0 at 320 to 1 at 360. At
    // 340 the weight is 0.5, giving 340 + 0.5 * 50 = 365; at 359 it is 39/40, giving 359 + 0.975 *
    // 31 = 389.225. Widths of 320 or less and of 390 or more stay as they are.
    const struct
    {
        double logicalWidth;
        double widened;
    } cases[] = {{300, 300}, {320, 320}, {340, 365}, {359, 389.225}, {360, 390}, {380, 390}, {390, 390}, {411, 411}};
    for (const auto &[logicalWidth, widened] : cases) {
        // Density 2 turns the logical width into native pixels, and dividing those by the returned
        // factor gives back the stage width that results.
        const double factor = Scale::calculateScaleFactor(2, {logicalWidth * 2, 2000}, phone);
        EXPECT_NEAR(logicalWidth * 2 / factor, widened, 1e-9) << logicalWidth;
    }
    // The stage width is a whole number although the factor is not: 718 / 2 = 359 ends as 389.
    EXPECT_EQ(Scale::stageFor(2, {718, 1500}, phone)->logical.width(), 389) << "359 widens to 389.225";
}

TEST(ScaleManager, OnlyPortraitAndroidPhonesChange)
{
    const struct
    {
        QSizeF native;
        Scale::Device device;
    } cases[] = {
        {{2340, 1080}, {.android = true}}, // landscape
        {{1080, 1080}, {.android = true}}, // square
        {{1080, 2340}, {.android = true, .tablet = true}}, // tablet
        {{1080, 2340}, {.android = false}}, // any other system
    };
    for (const auto &[native, device] : cases)
        EXPECT_EQ(Scale::calculateScaleFactor(3, native, device), 3) << native.width() << device.tablet;
    // A density of zero comes back unchanged, even for a phone that would otherwise be widened.
    EXPECT_EQ(Scale::calculateScaleFactor(0, {1080, 2340}, {.android = true}), 0);
    // No stage is returned where nothing is to change or where a native side is zero, so callers
    // must test the optional before reading it.
    EXPECT_FALSE(Scale::stageFor(3, {1080, 2340}, {.android = false}));
    EXPECT_FALSE(Scale::stageFor(3, {0, 2340}, {.android = true}));
}

TEST(ScaleManager, SetsTheStageAndTheWholeViewport)
{
    FakeSurface surface;
    // Emptied first, so that the values checked below can only come from the manager's
    // constructor.
    surface.logical = {};
    surface.view = {};
    const Scale manager(surface, {.android = true});
    // 1080 / 3 = 360 widens to 390, the factor becomes 1080 / 390, and the height follows as 2340
    // * 390 / 1080 = 845.
    EXPECT_EQ(surface.logical, QSizeF(390, 845));
    EXPECT_EQ(surface.view, QRectF(0, 0, 1080, 2340));
    EXPECT_DOUBLE_EQ(manager.scaleFactor(), 1080.0 / 390);
}

TEST(ViewportGuard, KnowsWhenTheStageNoLongerFits)
{
    const QRectF whole(0, 0, 1080, 2340);
    // The height is judged by the width's scale: 390 * 2340 / 1080 = 845, so 846 passes and 847
    // does not. A viewport that is shifted or short also calls for a new stage, as does a logical
    // size that is zero or NaN. An unusable native size or an absent viewport gives no basis for a
    // repair, and the answer is false.
    const struct
    {
        double nw, nh, lw, lh;
        std::optional<QRectF> viewport;
        bool needed;
    } cases[] = {
        {1080, 2340, 390, 845, whole, false},
        {1080, 2340, 390, 846, whole, false}, // one off is rounding
        {1080, 2340, 390, 847, whole, true},
        {1080, 2340, 390, 845, QRectF(0, 24, 1080, 2340), true},
        {1080, 2340, 390, 845, QRectF(0, 0, 1080, 2200), true},
        {1080, 2340, 0, 845, whole, true},
        {1080, 2340, 390, qQNaN(), whole, true},
        {0, 2340, 390, 845, whole, false},
        {qInf(), 2340, 390, 845, whole, false},
        {1080, 2340, 390, 845, std::nullopt, false},
    };
    for (const auto &[nw, nh, lw, lh, viewport, needed] : cases)
        EXPECT_EQ(AndroidViewportGuard::needsSynchronization(nw, nh, lw, lh, viewport), needed)
            << nw << " " << lh << " " << (viewport ? viewport->y() : -1);
}

namespace {

// The synchronizing callback only counts and leaves the surface alone, so a mismatch set up by a
// test is still there after the guard has asked for its repair.
struct GuardTest : testing::Test
{
    GuardTest()
        : guard(surface, [this] { ++synchronized; },
                {.clock = [this] { return now; }, .log = [this](const QString &line) { lines << line; }})
    {
    }

    int count(const QString &event) const
    {
        // The closing quote belongs to the pattern, so counting "touch" does not pick up
        // "touch-resume", nor "startup" its "startup:settled" lines.
        return int(std::count_if(lines.cbegin(), lines.cend(),
                                 [&](const QString &line) { return line.contains(u"\"event\":\"%1\""_s.arg(event)); }));
    }

    TestDevice device{u"android-web"_s};
    FakeSurface surface;
    qint64 now = 0;
    int synchronized = 0;
    QStringList lines;
    // Declared last because members are built in order and the guard's constructor already logs:
    // surface, clock value and line list must exist by then. It is also destroyed first, before
    // anything its callbacks use.
    AndroidViewportGuard guard;
};

} // namespace

TEST_F(GuardTest, ABurstEndsInOneFullSeries)
{
    // Long enough for the whole startup series of three settled steps. Without this wait its later
    // steps would mix with the requests below.
    QTest::qWait(800);
    EXPECT_EQ(count(u"startup:settled"_s), 3);
    EXPECT_TRUE(lines.first().startsWith(u"[AndroidViewport] {"_s));
    EXPECT_EQ(count(u"runtime"_s), 1);

    guard.requestSynchronization(u"resize"_s);
    QTest::qWait(100);
    // Arrives while the resize series is still pending and takes its place: resize keeps the one
    // step already run, and the newer reason gets all three.
    guard.requestSynchronization(u"softKeyboardActivate"_s);
    QTest::qWait(800);
    EXPECT_EQ(count(u"resize:settled"_s), 1) << "only its immediate step ran";
    EXPECT_EQ(count(u"softKeyboardActivate:settled"_s), 3);
    EXPECT_EQ(synchronized, 0) << "the stage fitted all along";
    EXPECT_FALSE(surface.refreshed.isEmpty());

    // A stage that no longer fits is set again, with the touches in progress cancelled.
    surface.logical = {360, 780};
    // At the width's scale of 3 a native height of 2000 asks for about 667 logical units, far from
    // the 780 that is set.
    surface.native = {1080, 2000};
    EXPECT_TRUE(guard.synchronizeNow(u"startup-ready"_s));
    EXPECT_EQ(synchronized, 1);
    EXPECT_EQ(surface.cancelled, 1);
    EXPECT_EQ(count(u"startup-ready:before-sync"_s), 1);
}

TEST_F(GuardTest, DeactivationStopsTheSeriesAndATouchResumes)
{
    // Comes before the event loop has run, so not even the first settled step of the startup
    // series is logged. An inactive guard also turns down a direct call.
    guard.deactivate();
    QTest::qWait(800);
    EXPECT_EQ(count(u"startup:settled"_s), 0);
    EXPECT_FALSE(guard.synchronizeNow(u"activate"_s));

    now = 10000;
    // The touch wakes the guard before it is logged itself, so its own line is the last one. Its x
    // is mapped by logical over native width: 540 * 360 / 1080 = 180.
    guard.touchBegan({540, 1170});
    EXPECT_TRUE(guard.isActive());
    EXPECT_EQ(count(u"touch-resume"_s), 1);
    ASSERT_EQ(count(u"touch"_s), 1) << "the touch itself is the first of the new window";
    EXPECT_TRUE(lines.last().contains(u"\"mappedX\":180"_s)) << lines.last();
    // With the waking touch this makes six, of which the first four are logged.
    for (int i = 0; i < 5; ++i)
        guard.touchBegan({10, 10});
    EXPECT_EQ(count(u"touch"_s), 4) << "the fifth touch and later go unlogged";
    // After 3001 ms and a new request, a touch is logged again and the total goes from four to
    // five.
    now = 13001;
    guard.requestSynchronization(u"activate"_s);
    guard.touchBegan({10, 10});
    EXPECT_EQ(count(u"touch"_s), 5);
}

TEST_F(GuardTest, NoContextNoSurface)
{
    // Without a valid context the call reports failure, even with its second argument set.
    surface.context = false;
    EXPECT_FALSE(guard.synchronizeNow(u"startup-ready"_s, true));
    surface.context = true;
    surface.view = {0, 0, 20, 2340};
    // Drops earlier refreshes so that the check below speaks for the second call alone. That call
    // succeeds although the 20 pixel wide viewport gets no refresh.
    surface.refreshed.clear();
    EXPECT_TRUE(guard.synchronizeNow(u"startup-ready"_s, true));
    EXPECT_TRUE(surface.refreshed.isEmpty()) << "a sliver keeps its surface";
}

// The log tells what the runtime says of itself, an error by its number, and a snapshot it could not take as such.
TEST_F(GuardTest, DiagnosticsNameTheRuntimeAndTheErrorsNumber)
{
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(u"\"os\":\"Android 14\""_s)) << lines.first();
    EXPECT_TRUE(lines.first().contains(u"\"runtimeVersion\":\"AND 34,0\""_s)) << lines.first();

    // Makes the stage misfit, since the callback that throws is reached only when a repair is
    // needed. The exception must not escape: the call returns false and the log carries EIO's
    // number, 5.
    surface.native = {1080, 2000};
    AndroidViewportGuard failing(surface, [] { throw std::system_error(EIO, std::generic_category()); },
                                 {.log = [this](const QString &line) { lines << line; }});
    EXPECT_FALSE(failing.synchronizeNow(u"resize"_s));
    EXPECT_TRUE(lines.last().contains(u"\"event\":\"resize:sync-error\""_s)) << lines.last();
    EXPECT_TRUE(lines.last().contains(u"\"errorId\":5"_s)) << lines.last();

    // The constructor takes a snapshot at once, so a keyboard query that throws shows up without
    // any further call. Construction still succeeds, and the line holds ENODEV's number, 19.
    AndroidViewportGuard blind(
        surface, [] {},
        {.log = [this](const QString &line) { lines << line; },
         .keyboard = []() -> QRectF { throw std::system_error(ENODEV, std::generic_category()); }});
    EXPECT_EQ(lines.last(), u"[AndroidViewport] snapshot unavailable: 19"_s);
}

TEST(WindowInsets, OnlyAnAndroidExtensionThatStartsReports)
{
    // Starting takes an Android platform and an extension that neither fails to start nor refuses
    // by throwing its error. On iOS and desktop the answer is false even though the row lets the
    // extension start.
    const struct
    {
        QString platform;
        bool starts, refuses, started;
    } cases[] = {
        {u"android-web"_s, true, false, true},    {u"android-myket"_s, false, false, false},
        {u"android-bazaar"_s, true, true, false}, {u"ios"_s, true, false, false},
        {u"desktop"_s, true, false, false},
    };
    for (const auto &[platform, starts, refuses, started] : cases) {
        TestDevice device(platform);
        auto *phone = dynamic_cast<SimulatedPlatform *>(&device.platform());
        // The cast yields null on a platform that is not simulated, which has no insets to set up
        // or to report from.
        if (phone) {
            phone->insets.starts = starts;
            phone->insets.refuses = refuses;
        }
        int calls = 0;
        EXPECT_EQ(AndroidWindowInsets::start(device.platform(), [&] { ++calls; }), started) << platform;
        if (!phone || !phone->isAndroid())
            continue;
        phone->insets.report(u"keyboardShown"_s);
        EXPECT_EQ(calls, 0) << "other codes mean nothing";
        phone->insets.report(u"windowSynchronized"_s);
        EXPECT_EQ(calls, 1) << platform;
    }
}

TEST(WindowInsets, ALaterStartReplacesTheCallback)
{
    TestDevice device(u"android-web"_s);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(AndroidWindowInsets::start(device.platform(), [&] { ++first; }));
    ASSERT_TRUE(AndroidWindowInsets::start(device.platform(), [&] { ++second; }));
    device.phone().insets.report(u"windowSynchronized"_s);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The second call starts the extension again rather than only swapping the callback.
    EXPECT_EQ(device.phone().insets.startCount, 2);
}

// The extension is made for one runtime build; a refused start is logged once, by the error's number.
TEST(WindowInsets, OnlyItsOwnRuntimeStartsItAndARefusalIsLoggedByNumber)
{
    TestDevice device(u"android-web"_s);
    SimulatedWindowInsets &insets = device.phone().insets;
    // The runtime is matched by its beginning, so "AND 34,0,1,12" is accepted along with "AND
    // 34,0". In the last row the wrong runtime is turned away before the extension is asked, so
    // its refusal is neither met nor logged.
    const struct
    {
        QString runtime;
        bool refuses, started;
        QStringList logged;
    } cases[] = {
        {u"AND 34,0"_s, false, true, {}},
        {u"AND 34,0,1,12"_s, false, true, {}},
        {u"AND 33,0"_s, false, false, {}},
        {u"IOS 34,0"_s, false, false, {}},
        {u"AND 34,0"_s, true, false, {u"[TavrinWindowInsets] unavailable: 13"_s}},
        {u"AND 33,0"_s, true, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.runtime.toStdString());
        insets.refuses = c.refuses;
        insets.startCount = 0;
        QStringList logged;
        {
            const LogLines log(u"[TavrinWindowInsets]"_s);
            EXPECT_EQ(NativeWindowInsets::start(&insets, c.runtime, [] {}), c.started);
            // Copied out while the collector is still in scope; the checks follow after it has
            // ended.
            logged = log.lines();
        }
        // A refused start still counts as one attempt, while a foreign runtime makes none.
        EXPECT_EQ(insets.startCount, c.runtime.startsWith(u"AND 34,0"_s) ? 1 : 0);
        EXPECT_EQ(logged, c.logged);
    }
}

TEST(KeyboardPanning, RequiredPanClearsTheFieldAndNoMore)
{
    // A stage of 390 x 845 on 1080 x 2340 pixels; the keyboard covers the lowest 900 pixels.
    const QRectF view(0, 0, 1080, 2340);
    const QRectF keyboard(0, 1440, 1080, 900);
    const double r = 2340.0 / 845;
    // Fields are in stage points and the pan is in pixels, with r = 2340 / 845, about 2.77. For a
    // bottom of 740 and margin 8 the pan is 748 * r - 1440, about 631. The tall field at 12 would
    // need about 831 but may rise only 4 * r, about 11, before its top leaves the view. The last
    // row is held to the keyboard's 900.
    const struct
    {
        QRectF field;
        double margin;
        double pan;
    } cases[] = {
        {{10, 100, 300, 40}, 8, 0}, // well above
        {{10, 700, 300, 40}, 8, (740 + 8) * r - 1440}, // bottom + 8 meets the keyboard's top
        {{10, 700, 300, 40}, 52, (740 + 52) * r - 1440}, // the decimal keypad's bar too
        {{10, 12, 300, 800}, 8, (12 - 8) * r}, // stops at the top of the view
        {{10, 400, 300, 2000}, 8, 900}, // never more than the keyboard
    };
    for (const auto &[field, margin, pan] : cases)
        EXPECT_NEAR(IOSKeyboardLayout::requiredPan(field, view, 845, keyboard, margin), pan, 1e-9) << field.y();

    const QRectF field(10, 700, 300, 40);
    // Whatever is absent, empty or not finite gives a pan of 0, so the view stays put instead of
    // moving by a meaningless amount.
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(std::nullopt, view, 845, keyboard), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, std::nullopt, 845, keyboard), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, view, 845, std::nullopt), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, view, 845, QRectF(0, 1440, 1080, 0)), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, view, 845, QRectF(0, qQNaN(), 1080, 900)), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, view, 0, keyboard), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, QRectF(0, 0, 1080, 0), 845, keyboard), 0);
    EXPECT_EQ(IOSKeyboardLayout::requiredPan(field, view, 845, keyboard, qInf()), 0);
}

TEST(KeyboardPanning, OnlyADescriptorThatSaysNonePans)
{
    const auto descriptor = [](const QString &behaviour) {
        return u"<application xmlns=\"urn:tavrin:application:1\"><initialWindow><softKeyboardBehavior>%1"
               "</softKeyboardBehavior></initialWindow></application>"_s.arg(behaviour);
    };
    // The value is compared with case, and a document that does not parse counts as not disabling
    // the panning.
    EXPECT_TRUE(IOSKeyboardLayout::descriptorDisablesPanning(descriptor(u"none"_s)));
    EXPECT_FALSE(IOSKeyboardLayout::descriptorDisablesPanning(descriptor(u"pan"_s)));
    EXPECT_FALSE(IOSKeyboardLayout::descriptorDisablesPanning(descriptor(u"None"_s)));
    EXPECT_FALSE(IOSKeyboardLayout::descriptorDisablesPanning(
        u"<application xmlns=\"urn:a\" xmlns:o=\"urn:b\"><initialWindow><o:softKeyboardBehavior>none"
        "</o:softKeyboardBehavior></initialWindow></application>"_s))
        << "read in the descriptor's own namespace";
    EXPECT_FALSE(IOSKeyboardLayout::descriptorDisablesPanning(u"<application"_s));

    // The same descriptor is used throughout, so the platform alone decides: only iOS needs the
    // app's own panning.
    for (const auto &[platform, required] :
         {std::pair{u"ios"_s, true}, {u"android-web"_s, false}, {u"desktop"_s, false}}) {
        const TestDevice device(platform);
        EXPECT_EQ(IOSKeyboardLayout::isRequired(device.platform(), descriptor(u"none"_s)), required) << platform;
    }
}

// An inset the system gives in pixels is turned into stage points by the viewport's pixels, whatever the screen's
// density leaves of the content's own scale.
TEST(WindowStage, APixelInsetIsTakenByTheViewportsPixels)
{
    // Density 3 equals the viewport's pixels per point, 1170 / 390, which leaves the content
    // item's scale at 1. Dividing the inset by that scale would leave 132; dividing by the
    // viewport's ratio gives 132 / 3 = 44.
    struct DenseStage : WindowStage
    {
        using WindowStage::WindowStage;
        double density() const override { return 3; }
    };
    QmlFixture fixture(u"ios"_s);
    fixture.load("import QtQuick\nItem {}", {390, 844});
    fixture.device().phone().setCutout({132});
    DenseStage stage(fixture.window());
    stage.setStage({390, 844}, {0, 0, 1170, 2532});
    EXPECT_EQ(fixture.window()->contentItem()->scale(), 1);
    EXPECT_EQ(Platform::instance().safeAreaTop(), 44);
}

// The stage set anew lets go of the finger on the glass as well as the mouse: a press held across it would land
// elsewhere when lifted.
TEST(WindowStage, ANewStageCancelsEveryTouchAndPress)
{
    QmlFixture fixture;
    QQuickItem *root = fixture.load(R"(
        import QtQuick
        import QtQuick.Controls
        Button {
            property int clicks: 0
            anchors.fill: parent
            onClicked: ++clicks
        }
    )",
                                    {360, 640});
    ASSERT_TRUE(root);
    WindowStage stage(fixture.window());
    QPointingDevice *finger = QTest::createTouchDevice();
    const QPoint at(180, 320);
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "a finger" : "the mouse");
        if (touch)
            QTest::touchEvent(fixture.window(), finger).press(0, at);
        else
            QTest::mousePress(fixture.window(), Qt::LeftButton, {}, at);
        // Proves that the press reached the button; otherwise the checks for no press and no click
        // would pass without testing anything.
        ASSERT_TRUE(root->property("pressed").toBool());
        stage.cancelTouches();
        EXPECT_FALSE(root->property("pressed").toBool());
        // The release is still sent after the cancel, since it is the release that would turn a
        // held press into a click.
        if (touch)
            QTest::touchEvent(fixture.window(), finger).release(0, at);
        else
            QTest::mouseRelease(fixture.window(), Qt::LeftButton, {}, at);
        EXPECT_EQ(root->property("clicks").toInt(), 0);
    }
}
