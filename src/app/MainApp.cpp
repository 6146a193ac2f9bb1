/*
 * Runs the shell: an event from the screen on show is looked up in the navigation table, and
 * follow() does the work its action needs around show(), which announces the next screen. A drawer
 * row that wants a sheet takes a slower path: trigger() notes the request and toggles the drawer,
 * and drawerClosed() asks for the sheet. The drawer's gesture is saved and switched off when the
 * guide or the sign-in screen opens from start() or a sign-out, and given back on leaving. A
 * database restore takes the shell down through the backup controller's signals and ends in
 * start() again.
 */
#include "MainApp.h"

#include "ScreenRegistry.h"
#include "core/Failure.h"
#include "localization/I18n.h"
#include "settings/GuideState.h"
#include "state/PubValue.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QVariantMap>

using namespace Qt::StringLiterals;
using Navigation::Action;
using Navigation::Transition;

namespace {

const QString OnceRunKey = u"onceRun"_s;

// Trailing slashes are cut because the paths that siteLink() adds begin with their own.
QString siteAddress()
{
    QString address = qEnvironmentVariable("TAVRIN_SITE_URL", u"https://tavrin.ir"_s);
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

} // namespace

MainApp::MainApp(ShellHooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
    connect(&m_backup, &DatabaseBackupController::message, this,
            [this](const QString &text) { showAccountMessage(text, true); });
    connect(&m_backup, &DatabaseBackupController::teardownRequested, this, &MainApp::teardownForDatabaseReload);
    connect(&m_backup, &DatabaseBackupController::reloadRequested, this, &MainApp::reloadDatabaseScreens);
}

MainApp::~MainApp()
{
    // The tour is a child of this object but was given m_tourLink, a member. Members go before
    // QObject deletes its children, so the tour is deleted here, while the link still exists.
    disconnect(m_profileListener);
    delete std::exchange(m_tour, nullptr);
}

// An incomplete profile gives six rows, and "reportBug" in second place keeps its divider. A
// complete one gives five, and "reportBug" comes first and loses it.
QVariantList MainApp::createDrawerItems(bool profileComplete)
{
    struct Row
    {
        QString action, label, icon;
        bool divider;
    };
    QList<Row> rows;
    if (!profileComplete)
        rows.append({u"profile"_s, u"menu.profileInfo"_s, u"import"_s, false});
    rows.append({
        {u"reportBug"_s, u"menu.reportBug"_s, u"bug"_s, true},
        {u"feedback"_s, u"menu.feedback"_s, u"comment"_s, false},
        {u"databaseBackup"_s, u"backup.title"_s, u"backup"_s, false},
        {u"learning"_s, u"menu.learning"_s, u"learn"_s, true},
        {u"faq"_s, u"menu.faq"_s, u"help"_s, false},
    });
    // The header's own line stands above the list, so its first row draws none: two lines 9 px apart looked
    // doubled.
    rows.first().divider = false;
    // Labels are translated here, so the list keeps the language of this moment until
    // refreshDrawerItems() builds it again.
    QVariantList items;
    for (const Row &row : rows)
        items.append(QVariantMap{
            {u"action"_s, row.action},
            {u"label"_s, I18n::t(row.label)},
            {u"icon"_s, row.icon},
            {u"divider"_s, row.divider},
        });
    return items;
}

QString MainApp::initialScreen(bool signInRequired, const std::optional<QString> &guideCompleted,
                               const std::optional<QString> &verifyLogin)
{
    // A required sign-in wins over both stored values.
    if (signInRequired)
        return u"login"_s;
    return GuideState::initialScreen(guideCompleted, verifyLogin);
}

QUrl MainApp::siteLink(const QString &action)
{
    if (action == u"learning")
        return QUrl(siteAddress() + u"/tavrin-tuturials/"_s);
    if (action == u"faq")
        return QUrl(siteAddress() + u"/tavrin/?utm_source=app_tavrin&utm_medium=app&utm_campaign=faq#faq-tavrin"_s);
    // An empty QUrl is not valid, which is what trigger() tests before it opens anything.
    return {};
}

void MainApp::start()
{
    // start() runs again after a restore; without this a second listener would be added to the
    // first.
    disconnect(m_profileListener);
    m_profileListener
        = connect(&PubValue::profileChanges(), &ProfileChanges::accountProfileChanged, this, &MainApp::updateProfile);
    // makeTour() does nothing while a tour exists, so the old one must go for a new one to be
    // made.
    disposeTour();
    // Comes before the stored values are read below, since it may clear the sign-in among them.
    const bool signInRequired = m_hooks.prepareStartup();
    PubValue::appVersion = QStringLiteral(TAVRIN_VERSION);
    refreshDrawerItems();
    try {
        PubValue::removeSecureValue(OnceRunKey);
    } catch (const Failure &failure) {
        qInfo().noquote() << "[MainApp] once-per-start marker not cleared:" << failure.message();
    }

    const QString first = initialScreen(signInRequired, PubValue::getSecureValue(GuideState::STORAGE_KEY),
                                        PubValue::getSecureValue(u"VerifyLogin"_s));
    if (first == u"guide") {
        m_guideGesture = m_drawerGesture;
        setDrawerGesture(false);
    } else if (first == u"login") {
        m_loginGesture = m_drawerGesture;
        setDrawerGesture(false);
    }
    show(first, Transition::None);
    makeTour();
    updateProfile();
}

void MainApp::dispatch(const QString &event)
{
    // Answered ahead of the table, so the menu works on every screen.
    if (event == u"showMenu") {
        Q_EMIT toggleDrawer();
        return;
    }
    // The lookup uses m_screen, which show() changes at once. A second "viewMap" sent while the
    // home screen is still leaving finds no such row for "duzova" and is dropped.
    if (const auto route = Navigation::route(m_screen, event))
        follow(*route);
}

void MainApp::follow(const Navigation::Route &route)
{
    switch (route.action) {
    case Action::GotoNewProject:
        show(route.target, route.transition);
        removePopups(false);
        return;
    case Action::GotoStartScreenFromLogin:
        // The sign-in is completed first, so that updateProfile() reads the profile after it. The
        // saved gesture is empty when the guide led to the sign-in screen, and the drawer then
        // stays as it is.
        m_hooks.loginCompleted();
        if (m_loginGesture)
            setDrawerGesture(*std::exchange(m_loginGesture, std::nullopt));
        updateProfile();
        show(route.target, route.transition);
        makeTour();
        return;
    case Action::GuideCompleted:
        try {
            // A failure leaves before show(): the guide stays on screen and the saved gesture is
            // kept for the next try.
            GuideState::complete();
        } catch (const Failure &) {
            // The guide says so on its last page; nothing is logged.
            Q_EMIT guideCompletionFailed();
            return;
        }
        // The drawer may open on the sign-in screen that follows the guide.
        if (m_guideGesture)
            setDrawerGesture(*std::exchange(m_guideGesture, std::nullopt));
        show(route.target, route.transition);
        return;
    case Action::GotoLogin:
        Q_EMIT signingOut();
        m_hooks.logout();
        // The tour gives the drawer's gesture back before it is saved below.
        disposeTour();
        removePopups(true);
        Q_EMIT closeDrawer();
        // Signing out again from the sign-in screen must not save the gesture anew: the first time
        // saves true and sets false, and a second save would store that false and leave the drawer
        // locked after sign-in.
        if (!m_loginGesture)
            m_loginGesture = m_drawerGesture;
        setDrawerGesture(false);
        show(route.target, route.transition);
        return;
    default:
        show(route.target, route.transition);
    }
}

void MainApp::gotoMain()
{
    show(u"mainMenu"_s, Transition::Slide);
}

void MainApp::makeTour()
{
    if (m_tour)
        return;
    if (auto marker = m_hooks.tourMarker()) {
        m_tour = new OptimizationTour(m_tourLink, std::move(*marker), {}, this);
        Q_EMIT tourChanged();
    }
}

// dispose() ends the tour now, but the object lives until its deferred deletion is handled, so
// whoever hears tourChanged() can still let go of it.
void MainApp::disposeTour()
{
    if (!m_tour)
        return;
    m_tour->dispose();
    // The overlay lets go of it first.
    std::exchange(m_tour, nullptr)->deleteLater();
    Q_EMIT tourChanged();
}

void MainApp::show(const QString &id, Transition transition)
{
    // Set before the signals, so an event sent from one of their handlers is already looked up for
    // the new screen.
    m_screen = id;
    Q_EMIT screenChanged();
    Q_EMIT showScreen(id, ScreenRegistry::url(id), transition);
}

void MainApp::trigger(const QString &action)
{
    // The request is noted before the drawer is toggled, so drawerClosed() finds it however soon
    // it comes. Rows with a link note nothing; their page opens right away.
    if (action == u"profile")
        m_pendingAccountAction = action;
    else if (action == u"reportBug")
        m_reportAfterClose = true;
    else if (action == u"feedback")
        m_feedbackAfterClose = true;
    else if (action == u"databaseBackup")
        m_backupAfterClose = true;
    Q_EMIT toggleDrawer();
    if (const QUrl link = siteLink(action); link.isValid())
        Platform::instance().openUrl(link);
}

void MainApp::drawerOpened()
{
    // Compares with the state the rows were built for, so they are rebuilt only when the "profile"
    // row has to come or go.
    if (PubValue::isProfileComplete() != m_drawerProfileComplete)
        refreshDrawerItems();
    Q_EMIT identityChanged();
    if (m_screen == u"mainMenu")
        removePopups(false);
}

void MainApp::drawerClosed()
{
    // While a restore rebuilds the shell nothing opens; the rebuild forgets what was asked.
    if (m_backup.isReloading())
        return;
    // Each sheet waits for the drawer to be gone, so the two never slide at once.
    if (const auto action = std::exchange(m_pendingAccountAction, std::nullopt))
        Q_EMIT sheetRequested(*action);
    // Each flag is cleared before its signal goes out, so one request opens one sheet.
    if (std::exchange(m_reportAfterClose, false))
        Q_EMIT sheetRequested(u"reportBug"_s);
    if (std::exchange(m_feedbackAfterClose, false))
        Q_EMIT sheetRequested(u"feedback"_s);
    if (std::exchange(m_backupAfterClose, false))
        Q_EMIT sheetRequested(u"databaseBackup"_s);
}

void MainApp::gotoLogin()
{
    // Built by hand because the table has a route with this action for the home screen only.
    follow({Action::GotoLogin, u"login"_s, Transition::BlackFade});
}

void MainApp::showAccountMessage(const QString &text, bool autoHeight)
{
    Q_EMIT toastRequested(text, autoHeight);
}

void MainApp::updateProfile()
{
    refreshDrawerItems();
    Q_EMIT identityChanged();
}

QString MainApp::userName() const
{
    // A missing name and an empty one both give the general label.
    const QString name = PubValue::getSecureValue(u"fullName"_s).value_or(QString());
    return name.isEmpty() ? I18n::t(u"menu.user"_s) : name;
}

QString MainApp::userPhone() const
{
    return PubValue::getSecureValue(u"UserPhone"_s).value_or(QString());
}

int MainApp::avatarJob() const
{
    return PubValue::profileJobId();
}

QString MainApp::version() const
{
    return I18n::t(u"main.version"_s) + u' ' + PubValue::appVersion;
}

void MainApp::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

void MainApp::teardownForDatabaseReload()
{
    // The listener goes first, so a profile change during the teardown cannot refresh the drawer.
    // The flush of deferred deletions comes last, because disposeTour() and removePopups() only
    // queue theirs.
    disconnect(m_profileListener);
    disposeTour();
    Q_EMIT tearDown();
    removePopups(true);
    // Nothing that read the old file may outlive it, not even until the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// When both gestures are saved, the guide's is the older: a sign-out during the guide saves the
// false that the guide had set, while the guide's own value still holds what came before.
void MainApp::reloadDatabaseScreens()
{
    m_pendingAccountAction.reset();
    m_reportAfterClose = m_feedbackAfterClose = m_backupAfterClose = false;
    // The gestures were saved for screens that are gone; the drawer gets the one it had before them.
    if (const auto saved = m_guideGesture ? m_guideGesture : m_loginGesture)
        setDrawerGesture(*saved);
    // A leftover value would keep the next sign-out from saving the gesture.
    m_guideGesture.reset();
    m_loginGesture.reset();
    start();
    if (QQuickWindow *window = m_view ? m_view->window() : nullptr) {
        // An item that still holds the mouse from before the rebuild would go on taking the events
        // meant for the new screen.
        if (QQuickItem *grabber = window->mouseGrabberItem())
            grabber->ungrabMouse();
        window->update();
    }
}

void MainApp::setDrawerGesture(bool enabled)
{
    if (std::exchange(m_drawerGesture, enabled) != enabled)
        Q_EMIT drawerGestureChanged();
}

void MainApp::refreshDrawerItems()
{
    // Remembered for drawerOpened(), and passed on so that rows and flag agree.
    m_drawerProfileComplete = PubValue::isProfileComplete();
    m_drawerItems = createDrawerItems(m_drawerProfileComplete);
    Q_EMIT drawerItemsChanged();
}

void MainApp::removePopups(bool dispose)
{
    if (!m_view)
        return;
    // Popups are QObject children of whoever declared them, wherever they are shown.
    const QList<QObject *> objects = m_view->findChildren<QObject *>();
    // A popup nested in another stands in this list too. Deleting with deleteLater() keeps its
    // pointer valid until the loop is done.
    for (QObject *object : objects) {
        // A screen's toast lies on the popups' layer too, but belongs to its screen, which goes with it.
        if (object->metaObject()->indexOfMethod("withdraw()") >= 0) {
            QMetaObject::invokeMethod(object, "withdraw");
            continue;
        }
        // The drawer is a QQuickPopup as well, so it is left out by its name.
        if (!object->inherits("QQuickPopup") || object->objectName() == u"sideDrawer")
            continue;
        QMetaObject::invokeMethod(object, "close");
        // The tour's overlay stays with the shell and opens again for the next tour.
        if (dispose && object->objectName() != u"optimizationTourOverlay")
            object->deleteLater();
    }
}
