/*
 * Leads the user through six steps laid over the live screens: home, editor, result viewer and
 * home again. poll() runs on a timer, and on every frame while the overlay is up; it asks the
 * current screen object by name for the item to highlight and shows the overlay once that item has
 * held still. next() and previous() act only on a shown overlay, and later polls take up from the
 * step they set. From beginSession() to releaseGesture() the drawer gesture is off and the tour
 * counts as active. finish() writes the marker and ends everything through dispose().
 */
#include "tour/OptimizationTour.h"

#include "state/PubValue.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QInputMethod>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;
using Screen = TourShell::Screen;

namespace {

constexpr qreal Grow = 4;
constexpr qreal SideFrame = 8;
constexpr qreal LowestSpotlight = 16;

QVariant read(QObject *screen, const char *name)
{
    return screen ? screen->property(name) : QVariant();
}

// QML functions take and return QVariant, and invokeMethod() finds one only when the argument
// count matches, hence the two forms. Only the first argument is passed on. A failed call leaves
// an invalid result, which later reads as false or as no item.
QVariant call(QObject *screen, const char *name, const QVariantList &arguments = {})
{
    QVariant result;
    if (!screen)
        return result;
    const QVariant first = arguments.value(0);
    if (arguments.isEmpty())
        QMetaObject::invokeMethod(screen, name, Q_RETURN_ARG(QVariant, result));
    else
        QMetaObject::invokeMethod(screen, name, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, first));
    return result;
}

QQuickItem *itemOf(const QVariant &value)
{
    return qobject_cast<QQuickItem *>(value.value<QObject *>());
}

// On the display, visible and not empty.
bool shown(const QQuickItem *item)
{
    return item && item->window() && item->isVisible() && item->width() > 0 && item->height() > 0;
}

bool pressable(const QQuickItem *item)
{
    return item && item->window() && item->isVisible() && item->isEnabled();
}

// As the user's press does.
void press(QQuickItem *button)
{
    QMetaObject::invokeMethod(button, "clicked");
}

} // namespace

OptimizationTour::OptimizationTour(TourShell &shell, OptimizationTourState state, Clock clock, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_state(std::move(state))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
    , m_window(shell.window())
{
    // Such a tour never starts: it has no timer, no connection and no event filter, so dispose()
    // has nothing to undo.
    if (m_state.completed() || !m_window) {
        m_stopped = true;
        return;
    }
    m_timer.setInterval(PollMs);
    connect(&m_timer, &QTimer::timeout, this, &OptimizationTour::poll);
    m_timer.start();
    // No poll while the application is away; a share sheet in front is waited out by the poll itself.
    connect(&Platform::instance(), &Platform::suspendedChanged, this, [this](bool suspended) {
        // This connection outlives dispose(), and a resume must not start the timer of an ended
        // tour.
        if (m_stopped)
            return;
        if (suspended)
            m_timer.stop();
        else
            m_timer.start();
    });
    // Installed after the shell's own back key filter, so it sees the key first.
    m_window->installEventFilter(this);
}

OptimizationTour::~OptimizationTour()
{
    dispose();
}

void OptimizationTour::dispose()
{
    // True for a second call and for a tour that never started. A tour suspended with its timer
    // off still has m_stopped false, so it is torn down in full.
    if (std::exchange(m_stopped, true) && !m_timer.isActive())
        return;
    // Needs m_previewPage, so it comes before the page is forgotten. m_stopped is already set, so
    // previewCompleted() ignores an answer that arrives from now on.
    cancelPreview();
    m_previewPage = nullptr;
    m_resultProject = nullptr;
    m_projectContext.reset();
    m_resultContext.reset();
    m_timer.stop();
    if (m_window)
        m_window->removeEventFilter(this);
    hideOverlay();
    releaseGesture();
}

void OptimizationTour::poll()
{
    if (m_stopped || !m_window || !m_window->isVisible())
        return;
    // A new window size lays the screen out anew; once that is done, the preparation brings the target into view
    // again.
    if (std::exchange(m_windowSize, m_window->size()) != m_window->size())
        m_resizedAt = now();
    else if (m_resizedAt != 0 && now() - m_resizedAt >= PollMs) {
        // While the size keeps changing, m_resizedAt moves along with it, so this runs only after
        // the size has held for PollMs. updateRoad() then finds no prepared screen and prepares it
        // again.
        m_resizedAt = 0;
        m_preparedScreen = nullptr;
    }
    if (m_step == 6)
        updateHomeStart();
    else if (m_step >= 4)
        updateResultPreview();
    else
        updateRoad();
}

bool OptimizationTour::otherPopUp() const
{
    if (!m_window)
        return false;
    const QList<QObject *> objects = m_window->findChildren<QObject *>();
    for (const QObject *object : objects) {
        // A toast is no popup, but it stands on the pop-up layer in front of the screen all the same.
        const bool layered = object->inherits("QQuickPopup") || object->property("keptOnLayer").toBool();
        // The tour's own overlay is left out, or it would count as something in front and hide
        // itself.
        if (!layered || object->objectName() == u"optimizationTourOverlay")
            continue;
        if (object->property("visible").toBool() && object->property("opacity").toReal() > 0.01)
            return true;
    }
    return false;
}

bool OptimizationTour::somethingInFront() const
{
    return PubValue::NATIVE_SHARE_ACTIVE || m_shell.drawerOpen() || otherPopUp();
}

// Steps 1 to 3: the home screen and the editor.
void OptimizationTour::updateRoad()
{
    if (m_shell.transitionRunning() || somethingInFront()) {
        hideOverlay();
        clearWaiting();
        return;
    }
    const Screen screen = m_shell.screen();
    if (screen != (m_step == 1 ? Screen::Home : Screen::Editor)) {
        hideOverlay();
        clearWaiting();
        // Leaving the expected screen during a session sends the tour back to step 1 and gives the
        // drawer gesture back. Without a session there is nothing to undo.
        if (OptimizationTourState::active) {
            setStep(1);
            releaseGesture();
        }
        return;
    }
    QObject *page = m_shell.screenObject();
    if (m_step == 1 && !OptimizationTourState::active) {
        // Offered once the list has stood still for a while.
        if (!read(page, "optimizationTourReady").toBool()) {
            clearWaiting();
            return;
        }
        if (m_preparedScreen != page) {
            if (m_readySince == 0) {
                m_readySince = now();
                return;
            }
            if (now() - m_readySince < HomeIdleMs)
                return;
        }
    }
    if (m_preparedScreen != page) {
        if (m_step == 1)
            call(page, "prepareOptimizationTour");
        else
            call(page, "prepareOptimizationTour", {m_step});
        m_preparedScreen = page;
        // The stamp that timed the idle list is used again by updateOverlayTarget() to time the
        // steady target, so it must start from zero.
        m_readySince = 0;
    }
    updateOverlayTarget(m_step == 1 ? itemOf(read(page, "optimizationTourOrder"))
                                    : itemOf(call(page, "optimizationTourTarget", {m_step})));
}

// Steps 4 and 5: the run under way, then the result viewer.
void OptimizationTour::updateResultPreview()
{
    const Screen screen = m_shell.screen();
    QObject *page = m_shell.screenObject();
    if (m_shell.transitionRunning()) {
        // From here on the viewer's own prompts wait.
        if (screen == Screen::Viewer)
            beginSession();
        return;
    }
    if (screen == Screen::Viewer && m_previewPage) {
        // The preview belongs to one viewer object; another one in its place means starting over.
        if (page != m_previewPage) {
            resetResultPreview();
            return;
        }
        if (!m_resultPreviewReady)
            return;
        if (somethingInFront()) {
            hideOverlay();
            m_readySince = 0;
            return;
        }
        // Repeated on each poll, so that the section stays in view while the viewer's layout still
        // moves.
        call(page, m_step == 5 ? "keepOptimizationTourInvoiceVisible" : "keepOptimizationTourStatisticsVisible");
        updateOverlayTarget(
            itemOf(read(page, m_step == 5 ? "optimizationTourInvoiceTarget" : "optimizationTourStatisticsTarget")));
        return;
    }
    if (screen == Screen::Viewer) {
        if (somethingInFront())
            return;
        beginSession();
        m_previewPage = page;
        // The editor has done its part. From here on a return to it is no longer taken for a run
        // under way, and resets the tour.
        m_resultProject = nullptr;
        // Ready already means that previous() came back from step 6, so the section is prepared
        // without a second preview. Otherwise this is a fresh result: it is saved before the
        // preview begins, for previous() to put back later.
        if (m_resultPreviewReady) {
            call(page, m_step == 5 ? "prepareOptimizationTourInvoice" : "prepareOptimizationTourStatistics");
        } else {
            m_resultContext = ResultContext{PubValue::JSON, PubValue::Payload, PubValue::INVENTORY_CONTEXT,
                                            PubValue::RESULT_PROJECT_ID};
            beginPreview();
        }
        return;
    }
    // The run may take its time; a failed one leaves the tour waiting here until the user leaves the editor.
    if (screen == Screen::Editor && m_resultProject && page == m_resultProject)
        return;
    // Another screen, or another editor page than the one that started the run, sends the tour
    // back to step 1.
    resetResultPreview();
}

// Step 6: the add button at home.
void OptimizationTour::updateHomeStart()
{
    if (m_shell.transitionRunning() || somethingInFront()) {
        hideOverlay();
        m_readySince = 0;
        return;
    }
    // Once goHome() was called, the home screen must be current or a transition running by the
    // next poll, or the tour starts over here.
    if (m_shell.screen() != Screen::Home) {
        resetResultPreview();
        return;
    }
    QObject *page = m_shell.screenObject();
    if (!read(page, "optimizationTourAddProjectReady").toBool()) {
        hideOverlay();
        m_readySince = 0;
        return;
    }
    updateOverlayTarget(itemOf(read(page, "optimizationTourAddProject")));
}

void OptimizationTour::updateOverlayTarget(QQuickItem *target)
{
    if (!shown(target)) {
        hideOverlay();
        // At step 1 the session ends with its target: the home screen gets its drawer gesture
        // back, and updateRoad() waits for an idle list again. Later steps keep the session.
        if (m_step == 1)
            releaseGesture();
        clearWaiting();
        return;
    }
    // In the stage's units, where the overlay lies: the window scales the stage on a phone, and may pan it.
    QQuickItem *stage = m_window->contentItem();
    const qreal top = PubValue::safeAreaTop() + Grow;
    const qreal bottom = stage->height() - PubValue::safeAreaBottom() - Grow;
    // On a stage 400 wide the frame runs from 8 to 392. A target from 2 to 398 grows to -2 and 402
    // and is then cut to the frame.
    const QRectF frame(SideFrame, top, stage->width() - 2 * SideFrame, bottom - top);
    const QRectF bounds = target->mapRectToItem(stage, QRectF(0, 0, target->width(), target->height()));
    const QRectF spot = bounds.adjusted(-Grow, -Grow, Grow, Grow).intersected(frame);
    // A target 40 high grows to 48; scrolled until only 12 of that lie within the frame, it is
    // below 16 and the overlay goes.
    if (spot.width() <= 0 || spot.height() < LowestSpotlight) {
        hideOverlay();
        clearWaiting();
        return;
    }
    if (!m_overlayShown) {
        // Shown once the target has held still for a moment.
        if (m_readySince == 0) {
            m_readySince = now();
            return;
        }
        if (now() - m_readySince < TargetSteadyMs)
            return;
        beginSession();
        showOverlay(spot);
        return;
    }
    if (spot != m_spotlight) {
        m_spotlight = spot;
        Q_EMIT spotlightChanged();
    }
}

void OptimizationTour::showOverlay(const QRectF &spotlight)
{
    // Set before the overlay is announced, so that it appears in the right place. The connection
    // below is queued, so poll() runs from the event loop and not inside the window's frame work.
    m_spotlight = spotlight;
    Q_EMIT spotlightChanged();
    m_overlayShown = true;
    Q_EMIT overlayChanged();
    // The spotlight follows its target on every frame: scrolling, a card that opens.
    m_frames = connect(m_window, &QQuickWindow::afterAnimating, this, &OptimizationTour::poll, Qt::QueuedConnection);
}

void OptimizationTour::hideOverlay()
{
    // Each showOverlay() makes a new connection; without this they would add up and poll several
    // times a frame.
    disconnect(m_frames);
    if (!std::exchange(m_overlayShown, false))
        return;
    Q_EMIT overlayChanged();
}

void OptimizationTour::overlayDropped()
{
    // hideOverlay() clears the flag before it emits, so a drop that it caused itself ends here.
    // Otherwise the overlay went by other means, and the waits start over until a poll shows it
    // again.
    if (!m_overlayShown)
        return;
    hideOverlay();
    clearWaiting();
}

void OptimizationTour::setStep(int step)
{
    if (std::exchange(m_step, step) != step)
        Q_EMIT stepChanged();
}

void OptimizationTour::clearWaiting()
{
    m_readySince = 0;
    m_preparedScreen = nullptr;
}

void OptimizationTour::beginSession()
{
    // A second call must not pass, or it would save the gesture as already switched off and the
    // user's setting would be lost.
    if (OptimizationTourState::active)
        return;
    OptimizationTourState::active = true;
    m_savedGesture = m_shell.drawerGesture();
    m_shell.setDrawerGesture(false);
    // No text field keeps the keyboard.
    if (QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr)
        focused->setFocus(false);
    QGuiApplication::inputMethod()->hide();
}

void OptimizationTour::releaseGesture()
{
    OptimizationTourState::active = false;
    // The saved value is taken out as it is used, so repeated calls restore it once and do not
    // override a later change.
    if (const auto saved = std::exchange(m_savedGesture, std::nullopt))
        m_shell.setDrawerGesture(*saved);
}

void OptimizationTour::beginPreview()
{
    QObject *viewer = m_previewPage;
    QJSEngine *engine = qjsEngine(viewer);
    if (!engine) {
        resetResultPreview();
        return;
    }
    // The viewer calls a function back; this one passes its answer on.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The outer function binds the tour, so the viewer gets a plain function of one argument. Only
    // a real true counts as completed; undefined or a text does not. newQObject() could leave a
    // parentless object to the garbage collector, which is why C++ ownership is set first.
    const QJSValue relay = engine->evaluate(
        u"(function (tour) { return function (completed) { tour.previewCompleted(completed === true); }; })"_s);
    const QJSValue callback = relay.call({engine->newQObject(this)});
    call(viewer, "beginOptimizationTourResultPreview", {QVariant::fromValue(callback)});
}

void OptimizationTour::cancelPreview()
{
    call(m_previewPage, "cancelOptimizationTourResultPreview");
}

void OptimizationTour::previewCompleted(bool completed)
{
    if (m_stopped)
        return;
    // Success counts only while the previewed viewer is still the current screen.
    if (completed && m_previewPage && m_shell.screenObject() == m_previewPage) {
        m_resultPreviewReady = true;
        m_readySince = 0;
        call(m_previewPage, "prepareOptimizationTourStatistics");
        return;
    }
    resetResultPreview();
}

void OptimizationTour::resetResultPreview()
{
    // Has to come before m_previewPage is cleared, since the call goes to that page.
    cancelPreview();
    m_previewPage = nullptr;
    m_resultProject = nullptr;
    m_resultPreviewReady = false;
    hideOverlay();
    m_projectContext.reset();
    m_resultContext.reset();
    setStep(1);
    clearWaiting();
    releaseGesture();
}

void OptimizationTour::restoreProjectContext()
{
    // The context is kept after use, as both step 6 and step 4 may come back through here.
    if (!m_projectContext)
        return;
    PubValue::PROJECT_ID = m_projectContext->id;
    PubValue::PROJECT_NAME = m_projectContext->name;
    PubValue::PROJECT_INDEX = m_projectContext->index;
}

void OptimizationTour::next()
{
    // Steps hide the overlay as they move on, so a second quick tap finds it gone and cannot skip
    // a step.
    if (!m_overlayShown)
        return;
    QObject *page = m_shell.screenObject();
    switch (m_step) {
    case 6: {
        QQuickItem *add = m_shell.screen() == Screen::Home ? itemOf(read(page, "optimizationTourAddProject")) : nullptr;
        if (!pressable(add))
            return;
        // The marker is written first: the add-project sheet opens with no tour left.
        finish();
        press(add);
        return;
    }
    case 5:
        hideOverlay();
        // Set before goHome(): at step 5 a poll that found the home screen would reset the tour.
        // Both saved contexts are kept, so that previous() can return to this result.
        setStep(6);
        clearWaiting();
        cancelPreview();
        m_previewPage = nullptr;
        m_resultProject = nullptr;
        m_resultPreviewReady = false;
        m_shell.goHome();
        return;
    case 4:
        if (!m_previewPage)
            return;
        hideOverlay();
        setStep(5);
        m_readySince = 0;
        call(m_previewPage, "prepareOptimizationTourInvoice");
        return;
    case 3: {
        QQuickItem *button
            = m_shell.screen() == Screen::Editor ? itemOf(call(page, "optimizationTourTarget", {3})) : nullptr;
        if (!pressable(button))
            return;
        // Noted before the press starts the run, so that going back finds the project that was
        // current in the editor.
        m_projectContext = ProjectContext{PubValue::PROJECT_ID, PubValue::PROJECT_NAME, PubValue::PROJECT_INDEX};
        hideOverlay();
        setStep(4);
        clearWaiting();
        m_resultProject = page;
        m_resultPreviewReady = false;
        // The session pauses during the run, and the viewer begins it again. All state is in place
        // before the press, whose handlers may change the screen at once.
        releaseGesture();
        press(button);
        return;
    }
    default: {
        const int from = m_step;
        hideOverlay();
        setStep(from + 1);
        clearWaiting();
        // From step 1 the home screen must open an order and confirm it with true, or the step is
        // taken back. From step 2 to 3 the editor stays, and clearing the prepared screen makes
        // the next poll prepare it for step 3.
        if (from == 1 && !(m_shell.screen() == Screen::Home && call(page, "openOptimizationTourOrder").toBool())) {
            setStep(1);
            releaseGesture();
        }
    }
    }
}

void OptimizationTour::previous()
{
    if (!m_overlayShown || m_step == 1)
        return;
    switch (m_step) {
    case 6:
        if (m_shell.screen() != Screen::Home || !m_resultContext)
            return;
        hideOverlay();
        setStep(5);
        clearWaiting();
        // The same result as before, even when the home screen changed the current project meanwhile.
        restoreProjectContext();
        PubValue::JSON = m_resultContext->result;
        PubValue::Payload = m_resultContext->payload;
        PubValue::INVENTORY_CONTEXT = m_resultContext->inventory;
        PubValue::RESULT_PROJECT_ID = m_resultContext->project;
        // Makes updateResultPreview() prepare the invoice section directly instead of running the
        // preview again.
        m_resultPreviewReady = true;
        m_shell.dispatch(u"viewMap"_s);
        return;
    case 5:
        if (!m_previewPage)
            return;
        hideOverlay();
        setStep(4);
        m_readySince = 0;
        call(m_previewPage, "prepareOptimizationTourStatistics");
        return;
    case 4:
        if (!m_previewPage)
            return;
        hideOverlay();
        setStep(3);
        clearWaiting();
        cancelPreview();
        m_previewPage = nullptr;
        m_resultProject = nullptr;
        m_resultPreviewReady = false;
        // Done before the dispatch, so that the screen it leads to finds the right project.
        restoreProjectContext();
        m_shell.dispatch(u"newProject"_s);
        return;
    default:
        hideOverlay();
        setStep(m_step - 1);
        clearWaiting();
        // Still active: the home screen is not waited on again.
        if (m_step == 1)
            m_shell.goHome();
    }
}

void OptimizationTour::skip()
{
    finish();
}

void OptimizationTour::focusPressed()
{
    // Before the preview is ready there is no section to open. The step stays as it is.
    if (!m_previewPage || !m_resultPreviewReady)
        return;
    if (m_step == 4)
        call(m_previewPage, "showOptimizationTourStatistics");
    else if (m_step == 5)
        call(m_previewPage, "showOptimizationTourInvoice");
}

void OptimizationTour::finish()
{
    // The result is not needed: without a written marker the tour still ends now, though a later
    // start may offer it again. skip() comes through here too, so a skipped tour counts as
    // completed.
    m_state.complete();
    dispose();
}

bool OptimizationTour::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress || m_stopped)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Back && key != Qt::Key_Escape)
        return false;
    // The preview still runs, or its highlight waits: the tour ends and the viewer goes back as usual.
    if ((m_step == 4 || m_step == 5) && !m_overlayShown && m_previewPage) {
        finish();
        return false;
    }
    if (!m_overlayShown)
        return false;
    // Back at step 1 ends the tour for good; from the later steps it goes one step back.
    if (m_step == 1)
        finish();
    else
        previous();
    // The key is used up, even where previous() could not move, so the shell does not leave the
    // screen as well.
    return true;
}
