/*
 * Runs the tour against three small QML screens, a fake shell and a clock that moves only when a
 * test says so. The tour asks the shell which screen is on show and works on that screen's object;
 * the screens note the calls they get in `calls`, and a button or hook changes `current`, which
 * the shell reads on the next question. Tests move time with pollAt(), then compare the notes, the
 * overlay, the step and the shared active flag. Only the toast's fade runs in real time.
 */
#include "tour/OptimizationTour.h"

#include "state/PubValue.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

// Three stand-in screens with the hooks that the real ones offer; `current` names the one on show.
const QByteArray Screens = R"(
Item {
    id: root
    property string current: "home"
    property var calls: []
    property var preview: null
    function note(call) { calls = calls.concat([call]); }

    Item {
        objectName: "home"
        property bool optimizationTourReady: true
        property Item optimizationTourOrder: card
        property Item optimizationTourAddProject: null
        property bool optimizationTourAddProjectReady: true
        function prepareOptimizationTour() { root.note("home.prepare"); }
        function openOptimizationTourOrder() { root.note("home.open"); root.current = "editor"; return true; }
        Rectangle { id: card; x: 12; y: 200; width: 336; height: 120 }
        Toast { id: toast; text: "Saved" }
        function showToast() { toast.showPersistent(); }
        function withdrawToast() { toast.withdraw(); }
    }
    Item {
        objectName: "editor"
        function optimizationTourTarget(step) { return step === 3 ? optimize : grid; }
        function prepareOptimizationTour(step) { root.note("editor.prepare" + step); }
        Rectangle { id: grid; y: 100; width: 360; height: 300 }
        Rectangle {
            id: optimize
            signal clicked
            y: 560; width: 360; height: 54
            onClicked: { root.note("editor.optimize"); root.current = "viewer"; }
        }
    }
    Item {
        objectName: "viewer"
        property Item optimizationTourStatisticsTarget: statistics
        property Item optimizationTourInvoiceTarget: statistics
        function beginOptimizationTourResultPreview(onComplete) { root.preview = onComplete; }
        function cancelOptimizationTourResultPreview() { root.note("viewer.cancel"); root.preview = null; }
        function prepareOptimizationTourStatistics() { root.note("viewer.statistics"); }
        function prepareOptimizationTourInvoice() { root.note("viewer.invoice"); }
        function keepOptimizationTourStatisticsVisible() {}
        function keepOptimizationTourInvoiceVisible() {}
        function finishPreview(completed) { const callback = preview; root.preview = null; callback(completed); }
        Rectangle { id: statistics; y: 120; width: 360; height: 64 }
    }
}
)";

// Answers from the QML root's `current` property, so a screen change made inside QML is seen at
// once without telling the shell.
class FakeShell : public TourShell
{
public:
    explicit FakeShell(QQuickItem *root)
        : m_root(root)
    {
    }

    Screen screen() const override
    {
        const QString id = m_root->property("current").toString();
        // Any name other than home and editor counts as the viewer.
        return id == u"home" ? Screen::Home : id == u"editor" ? Screen::Editor : Screen::Viewer;
    }
    QObject *screenObject() const override
    {
        // The screens' object names equal the values of `current`, which makes this lookup work.
        return m_root->findChild<QObject *>(m_root->property("current").toString());
    }
    bool transitionRunning() const override { return transition; }
    bool drawerOpen() const override { return false; }
    bool drawerGesture() const override { return gesture; }
    void setDrawerGesture(bool enabled) override { gesture = enabled; }
    QQuickWindow *window() const override { return m_root->window(); }
    void goHome() override { m_root->setProperty("current", u"home"_s); }
    void dispatch(const QString &event) override { dispatched << event; }

    // Set by a test to act as a running screen change.
    bool transition = false;
    // Starts enabled; the tests read it to see that the tour takes the drawer's gesture while it
    // shows and gives it back when it ends.
    bool gesture = true;
    QStringList dispatched;

private:
    QQuickItem *m_root;
};

// Installed before the tour, it sees only the keys that the tour lets through.
class KeyWitness : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++seen;
        // Returning false lets the key travel on to the window, so counting changes nothing.
        return false;
    }

    int seen = 0;
};

// Owns the screens, the shell, the clock and the tour. The tour is declared last and so destroyed
// first, while the shell and the window it works with still exist.
struct Tour : testing::Test
{
    void SetUp() override
    {
        root = fixture.load(Screens, {360, 640});
        // A fatal failure in SetUp keeps the test body from running, so the tests use root without
        // checking it.
        ASSERT_NE(root, nullptr);
        shell = std::make_unique<FakeShell>(root);
        // Qt asks the filter installed last first. The witness therefore has to be installed
        // before the tour is made, or it would count keys that the tour then takes.
        root->window()->installEventFilter(&witness);
        // The clock is read through the fixture at each call, so a change to `now` reaches the
        // tour without further steps.
        tour = std::make_unique<OptimizationTour>(*shell, OptimizationTourState(), [this] { return now; });
    }

    // The flag is static, so a test that ends with the overlay shown would otherwise hand it to
    // the next one.
    void TearDown() override { OptimizationTourState::active = false; }

    QStringList calls() const { return root->property("calls").toStringList(); }

    // Polls at each of those moments, in milliseconds from now on.
    void pollAt(std::initializer_list<qint64> moments)
    {
        // Moments count from the clock at the call, and the clock stays at the last one. Starting
        // at 1000, pollAt({0, 1400}) polls at 1000 and 2400, and a following pollAt({1450}) polls
        // at 3850.
        const qint64 start = now;
        for (const qint64 moment : moments) {
            now = start + moment;
            tour->poll();
        }
    }

    // From the home screen's first ready poll to the viewer, its preview begun.
    void reachThePreview()
    {
        // The first poll starts the idle wait, the second ends it and the third finds the target
        // steady for long enough to show the bubble.
        pollAt({0, OptimizationTour::HomeIdleMs, OptimizationTour::HomeIdleMs + OptimizationTour::TargetSteadyMs});
        ASSERT_TRUE(tour->overlayShown());
        for (int step = 1; step <= 3; ++step) {
            tour->next();
            // The first two calls of next() lead to bubbles over the editor, each of which needs
            // its own steady wait. The third runs the optimisation and lands on the viewer, where
            // no bubble is due yet.
            if (step < 3) {
                pollAt({0, OptimizationTour::TargetSteadyMs});
                ASSERT_TRUE(tour->overlayShown()) << step;
            }
        }
        ASSERT_EQ(tour->currentStep(), 4);
        // This poll makes the viewer store the completion callback; a test calls finishPreview()
        // to run it.
        tour->poll();
        ASSERT_FALSE(root->property("preview").isNull());
    }

    // True when the tour took the key for itself.
    bool backKey()
    {
        // Sending is synchronous, so the count can be compared at once: one more means that the
        // key got past the tour, no change means that the tour kept it.
        const int before = witness.seen;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(root->window(), &press);
        return witness.seen == before;
    }

    QmlFixture fixture;
    KeyWitness witness;
    QQuickItem *root = nullptr;
    std::unique_ptr<FakeShell> shell;
    qint64 now = 1000;
    std::unique_ptr<OptimizationTour> tour;
};

} // namespace

TEST_F(Tour, IsOfferedOnceTheHomeHasStoodStillAndItsTargetHasHeldStill)
{
    // The clock goes 1000, 2400, 3850, 5350, 6750, 8250 over the next calls. Readiness is lost at
    // 3850 and found again at 5350, so at 6750 only 1400 ms have passed and nothing is prepared,
    // while at 8250 the wait is over.
    pollAt({0, 1400});
    QObject *home = root->findChild<QObject *>(u"home"_s);
    // Scrolling starts the wait again.
    home->setProperty("optimizationTourReady", false);
    pollAt({1450});
    home->setProperty("optimizationTourReady", true);
    pollAt({1500, 2900});
    EXPECT_TRUE(calls().isEmpty());
    pollAt({1500});
    EXPECT_EQ(calls(), QStringList{u"home.prepare"_s});
    EXPECT_FALSE(tour->overlayShown());
    EXPECT_FALSE(OptimizationTourState::active);
    // One millisecond short of the steady time, to pin the limit exactly.
    pollAt({OptimizationTour::TargetSteadyMs - 1});
    EXPECT_FALSE(tour->overlayShown());
    // A transition holds everything back, and the whole wait begins again after it.
    shell->transition = true;
    pollAt({0});
    shell->transition = false;
    // Again one millisecond short; the poll after it, 1 ms later, completes the wait.
    pollAt({0, OptimizationTour::HomeIdleMs, OptimizationTour::HomeIdleMs + OptimizationTour::TargetSteadyMs - 1});
    EXPECT_FALSE(tour->overlayShown());
    pollAt({1});
    ASSERT_TRUE(tour->overlayShown());
    EXPECT_TRUE(OptimizationTourState::active);
    EXPECT_FALSE(shell->gesture);
    // Around the card, grown by 4.
    EXPECT_EQ(tour->spotlight(), QRectF(8, 196, 344, 128));
    // Once for the wait that the transition broke off and once for the one after it.
    EXPECT_EQ(calls().count(u"home.prepare"_s), 2) << "each new wait prepares the screen again";
}

TEST_F(Tour, TheBackKeyWhileThePreviewRunsEndsTheTourAndLeavesTheKeyToTheViewer)
{
    reachThePreview();
    EXPECT_TRUE(calls().contains(u"editor.optimize"_s));
    EXPECT_FALSE(backKey()) << "the viewer goes back to the editor as usual";
    EXPECT_TRUE(tour->isStopped());
    // A newly made state object reports the completion, so it doesn't live in the tour's own copy
    // alone.
    EXPECT_TRUE(OptimizationTourState().completed());
    EXPECT_TRUE(shell->gesture);
    EXPECT_FALSE(OptimizationTourState::active);
}

TEST_F(Tour, AFinishedPreviewLeadsToTheStatisticsAndBackToTheEditor)
{
    // The tour has to remember this id from the run, since the test changes it to 9 before going
    // back.
    PubValue::PROJECT_ID = 7;
    reachThePreview();
    QObject *viewer = root->findChild<QObject *>(u"viewer"_s);
    ASSERT_TRUE(QMetaObject::invokeMethod(viewer, "finishPreview", Q_ARG(QVariant, true)));
    EXPECT_TRUE(calls().contains(u"viewer.statistics"_s));
    pollAt({0, OptimizationTour::TargetSteadyMs});
    ASSERT_TRUE(tour->overlayShown());
    PubValue::PROJECT_ID = 9;
    // With the bubble shown the key is the tour's own and steps back to the editor, on the project that was run.
    EXPECT_TRUE(backKey());
    EXPECT_EQ(tour->currentStep(), 3);
    EXPECT_EQ(shell->dispatched, QStringList{u"newProject"_s});
    EXPECT_EQ(PubValue::PROJECT_ID, 7);
    EXPECT_FALSE(tour->isStopped());
}

// A preview reported as not completed sends the tour back to step 1 and releases the gesture and
// the active flag, but neither stops it nor marks it completed.
TEST_F(Tour, APreviewThatEndsWithTheViewerGoneStartsAgain)
{
    reachThePreview();
    QObject *viewer = root->findChild<QObject *>(u"viewer"_s);
    ASSERT_TRUE(QMetaObject::invokeMethod(viewer, "finishPreview", Q_ARG(QVariant, false)));
    EXPECT_EQ(tour->currentStep(), 1);
    EXPECT_FALSE(OptimizationTourState::active);
    EXPECT_TRUE(shell->gesture);
    EXPECT_FALSE(tour->isStopped());
    EXPECT_FALSE(OptimizationTourState().completed());
}

TEST_F(Tour, NoPollRunsWhileTheApplicationIsAway)
{
    ASSERT_TRUE(tour->isPolling());
    // Suspending reaches the tour through the shared platform instance, without a poll or a call
    // on the tour.
    Platform::instance().setSuspended(true);
    EXPECT_FALSE(tour->isPolling());
    Platform::instance().setSuspended(false);
    EXPECT_TRUE(tour->isPolling());

    tour->dispose();
    Platform::instance().setSuspended(true);
    Platform::instance().setSuspended(false);
    EXPECT_FALSE(tour->isPolling()) << "a return starts no ended tour";
}

// A toast stands on the pop-up layer as a pop-up does: while one is on show the tour waits, and the wait starts
// again once it has gone.
TEST_F(Tour, AToastOnShowHoldsTheTourBack)
{
    QObject *home = root->findChild<QObject *>(u"home"_s);
    QMetaObject::invokeMethod(home, "showToast");
    QObject *toast = root->findChild<QObject *>(u"toast"_s);
    // The toast fades on the real clock, so the test waits for it to be plainly visible before it
    // moves the tour's own clock.
    ASSERT_TRUE(fixture.waitFor([&] { return toast->property("opacity").toReal() > 0.5; }));
    // These same three moments show the bubble when no toast is up, as reachThePreview() relies
    // on.
    pollAt({0, OptimizationTour::HomeIdleMs, OptimizationTour::HomeIdleMs + OptimizationTour::TargetSteadyMs});
    EXPECT_FALSE(tour->overlayShown());
    QMetaObject::invokeMethod(home, "withdrawToast");
    pollAt({0, OptimizationTour::HomeIdleMs, OptimizationTour::HomeIdleMs + OptimizationTour::TargetSteadyMs});
    EXPECT_TRUE(tour->overlayShown());
}
