/*
 * Connects the home screen's project list with the database and with the PubValue globals that
 * hold the current project and its result. initialize() loads the projects from the database
 * before it starts the service requests, whose signals are mostly passed straight on to the
 * screen. The controller's own client, the account chain and the announcements share one signing
 * set. Database errors arrive as Failure exceptions and are turned into return values or signals,
 * so they do not reach the screen. stopSessionRequests() ends the token timer and all three
 * request senders together.
 */
#include "HomeController.h"

#include "core/Failure.h"
#include "core/Guarded.h"
#include "data/DbTransaction.h"
#include "home/PushNotificationSetup.h"
#include "home/ServiceLink.h"
#include "localization/I18n.h"
#include "localization/PersianCalenderNuv.h"
#include "state/OptimizationTourState.h"
#include "state/PubValue.h"

#include <QDebug>
#include <QJsonDocument>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

const QString HintKey = u"swipeDeleteAnimationHintShown"_s;

// Empty text means that nothing was stored and gives no value; any other text that is not a JSON
// object throws, so openMap() can treat all damage in one catch.
std::optional<QJsonObject> parsedObject(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON of another kind, such as [1], carries no parse error and needs words of its own.
    if (!document.isObject())
        throw Failure(error.error == QJsonParseError::NoError ? u"not an object"_s : error.errorString());
    return document.object();
}

} // namespace

HomeController::HomeController(NotificationInbox *inbox, QObject *parent)
    : QObject(parent)
    , m_inbox(inbox)
    , m_client(SenderPolicy::home())
{
    // Listens only while the screen exists; the inbox outlives it.
    connect(m_inbox, &NotificationInbox::changed, this, [this] {
        // The inbox may change without its unread state changing; the exchange stores the new
        // state before the signal, which goes out only when the two differ.
        if (const bool unread = m_inbox->hasUnread(); std::exchange(m_unread, unread) != unread)
            Q_EMIT notificationsUnreadChanged();
    });
    m_client.shareSigningSet(&m_signingSet);
    m_account.shareSigningSet(&m_signingSet);
    m_announcements.shareSigningSet(&m_signingSet);
    m_tokenTimer.setSingleShot(true);
    m_tokenTimer.setInterval(TokenDelayMs);
    connect(&m_tokenTimer, &QTimer::timeout, this, &HomeController::sendPushToken);
    connect(&m_account, &AccountChain::loginRequired, this, &HomeController::loginRequired);
    connect(&m_account, &AccountChain::writeRefused, this, &HomeController::writeRefused);
    connect(&m_projects, &ProjectListModel::writeRefused, this, &HomeController::writeRefused);
    connect(&m_account, &AccountChain::verificationNeeded, this, &HomeController::verificationNeeded);
    connect(&m_account, &AccountChain::announcementsArrived, this, [this](const QByteArray &reply) {
        // The queue starts first, so listeners to the signal may find the panel already open.
        m_announcements.start(QString::fromUtf8(reply));
        Q_EMIT announcementsArrived(QString::fromUtf8(reply));
    });
}

void HomeController::initialize()
{
    // prepareProjectNavigation() raises this flag on the way out. It is lowered here, so the
    // search is restored once for each such trip.
    if (PubValue::CHECK_UPDATE_PROJECT) {
        m_projects.setSearch(PubValue::SEARCH_PROJECT_NAME);
        PubValue::CHECK_UPDATE_PROJECT = false;
    }
    reload();
    // Signalled without comparing, so the screen gets a first value; the refresh that follows is
    // then measured against it.
    m_unread = m_inbox->hasUnread();
    Q_EMIT notificationsUnreadChanged();
    m_inbox->refresh();
    PushNotificationSetup::setup({}, {}, [](const QString &link) {
        if (!ServiceLink::open(link))
            qDebug() << "[Push] the message's link was not opened";
    });
    // A stopped chain means that the session's requests have ended, so no token follows. Otherwise
    // each call restarts the delay, while startOnce() asks for the account only if the mark is not
    // yet stored.
    if (!m_account.stopped())
        m_tokenTimer.start();
    m_account.startOnce();
}

bool HomeController::reload()
{
    try {
        m_projects.setRows(DbTransaction::getInstance().getOrdersWithSummary().rows());
    } catch (const Failure &failure) {
        qWarning().noquote() << "[Home] could not read the projects:" << failure.message();
        // The list is emptied rather than left with rows that may no longer match the database.
        m_projects.setRows({});
        return false;
    }
    // Whether the hint is due depends on the number of projects, which may just have changed.
    Q_EMIT swipeHintDueChanged();
    return true;
}

void HomeController::selectProject(int position)
{
    const qint64 id = m_projects.idAt(position);
    // An id of 0 or less means no project at that position, and the current selection stays as it
    // was.
    if (id <= 0)
        return;
    PubValue::PROJECT_ID = id;
    PubValue::PROJECT_NAME = m_projects.labelAt(position);
    PubValue::PROJECT_INDEX = position;
    m_projects.storeProjectIndex(position);
}

void HomeController::prepareProjectNavigation(int position)
{
    // Tested here as well because selectProject() does not tell whether it selected anything;
    // without the test the flag below would be raised for no project.
    const qint64 id = m_projects.idAt(position);
    if (id <= 0)
        return;
    selectProject(position);
    PubValue::CHECK_UPDATE_PROJECT = true;
}

QString HomeController::openMap(int position)
{
    // An empty answer means no navigation; otherwise the text names the screen to open.
    if (m_projects.statusAt(position) != u"optimized")
        return {};
    prepareProjectNavigation(position);
    try {
        const auto row = DbTransaction::getInstance().getOrderResult(PubValue::PROJECT_ID);
        // A project marked as optimized but without a stored result opens in the editor instead.
        if (row.isEmpty() || row.rows().constFirst().resultJson.isEmpty())
            return u"newProject"_s;
        const OrderResultRow stored = row.rows().constFirst();
        // Both texts are parsed before any global is written, so a damaged second one leaves the
        // result on show untouched.
        auto result = parsedObject(stored.resultJson);
        auto context = parsedObject(stored.inventoryContext);
        PubValue::JSON = std::move(result);
        PubValue::Payload = stored.payloadJson;
        PubValue::INVENTORY_CONTEXT = std::move(context);
        // Records whose result is on show, which deleteProject() compares with the id being
        // deleted.
        PubValue::RESULT_PROJECT_ID = PubValue::PROJECT_ID;
        return u"viewMap"_s;
    } catch (const Failure &failure) {
        qDebug().noquote() << "Could not restore optimization history:" << failure.message();
        return u"newProject"_s;
    }
}

bool HomeController::deleteProject(qint64 id)
{
    try {
        // Result, project and pieces go together or not at all.
        DbTransaction::getInstance().deleteOrder(id);
    } catch (const Failure &failure) {
        qWarning().noquote() << "[Home] could not delete a project:" << failure.message();
        // Returns before any global changes, so a project that could not be deleted stays
        // selected.
        return false;
    }
    // The result on show goes with its project, current or not: a later project may be given the same id.
    if (id == PubValue::RESULT_PROJECT_ID)
        ProjectListModel::clearResultOnShow();
    // Deleting the current project sets the values that stand for no project, id 0 and position
    // -1, and stores that position too.
    if (id == PubValue::PROJECT_ID) {
        PubValue::PROJECT_ID = 0;
        PubValue::PROJECT_INDEX = -1;
        PubValue::PROJECT_NAME.clear();
        ProjectListModel::clearResultOnShow();
        m_projects.storeProjectIndex(-1);
    }
    m_projects.clearSearch();
    // The outcome is not passed on: true reports the deletion, even if the list could not be read
    // afterwards.
    reload();
    return true;
}

QString HomeController::addProjectPrompt(const QString &prompt, bool rightToLeft)
{
    static const QString Dots = u"..."_s;
    // In a right-to-left layout "Name ..." becomes "... Name". Only three separate dots are
    // matched, not the single ellipsis character.
    if (!rightToLeft || !prompt.endsWith(Dots))
        return prompt;
    QStringView rest = QStringView(prompt).chopped(Dots.size());
    while (!rest.isEmpty() && rest.back().isSpace())
        rest.chop(1);
    return u"... "_s + rest.toString();
}

QString HomeController::addProjectNamePrompt()
{
    return addProjectPrompt(I18n::t(u"projects.add.sheetNamePrompt"_s), I18n::isRTL());
}

QString HomeController::newProjectDate(const QDate &today)
{
    // Noon lies far from both ends of the day, so a shift of a few hours in the conversion cannot
    // change the date.
    if (I18n::currentLocale() == u"fa")
        return PersianCalenderNuv::PersianCalenderNuv1(QDateTime(today, QTime(12, 0)));
    // Every language other than "fa" gets English day and month names, whatever the system's
    // locale.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(today, u"ddd MMM d yyyy"_s);
}

qint64 HomeController::saveAddOrder(const QString &name, bool barProject)
{
    DbTransaction &db = DbTransaction::getInstance();
    qint64 id = 0;
    // The project and its first piece are written in one transaction, so that a project is not
    // left without a piece. A Failure passes through to addProject().
    db.transaction([&] {
        OrderRow order;
        order.name = name;
        order.date = newProjectDate(QDate::currentDate());
        order.showLabel = u"None"_s;
        order.typeOptimal = int(barProject ? ProjectKind::Bars : ProjectKind::Sheets);
        db.addOrder(order);

        const int wanted = barProject ? 2 : 1;
        // Product 1 is used when no product has the wanted type; otherwise the first match in the
        // list wins.
        qint64 productId = 1;
        for (const ProductRow &product : db.loadProducts().rows()) {
            if (product.type == wanted) {
                productId = product.id;
                break;
            }
        }
        const bool rotates = ProductRow::rotates(db.getTypeRotateId(productId));
        // Read after addOrder() and inside the same transaction, so that it is the id of the
        // project just added.
        id = db.getLastOrderId();

        OrderDetailRow piece;
        piece.count = 1;
        piece.orderId = id;
        piece.productId = productId;
        piece.typeRotate = int(rotates ? PieceRotation::Rotatable : PieceRotation::Fixed);
        db.addOrderDetails(piece);
    });
    return id;
}

HomeController::AddOutcome HomeController::addProject(const QString &name, bool barProject)
{
    // Refused without a signal, so the caller has to tell the user about an empty name.
    if (name.isEmpty())
        return AddOutcome::AddRefused;
    qint64 id = 0;
    try {
        id = saveAddOrder(name, barProject);
    } catch (const Failure &failure) {
        qDebug().noquote() << "[Add project]" << failure.message();
        // The sheet's own words when nothing names the cause.
        const QString key = failure.cause() == Failure::Cause::Unknown ? u"projects.add.failed"_s
                                                                       : Failure::savingKey(failure.cause());
        Q_EMIT writeRefused(I18n::t(key));
        return AddOutcome::AddRefused;
    }
    // A new project has no result yet; the one on show stays its own project's.
    PubValue::PROJECT_NAME = name;
    // The globals change only after the database took the project, so a failure keeps the previous
    // selection.
    PubValue::PROJECT_ID = id;
    // The new project's place in the list is not known here, hence -1.
    PubValue::PROJECT_INDEX = -1;
    if (m_projects.storeProjectIndex(-1))
        return AddOutcome::ProjectAdded;
    // The editor would hide the refusal: the home stays, with the new project in its list.
    reload();
    // The project exists all the same; only its position could not be stored.
    return AddOutcome::IndexRefused;
}

bool HomeController::swipeHintDue() const
{
    // Without projects there is no row to swipe. Any stored text other than "true", in whatever
    // case, leaves the hint due.
    return m_projects.totalCount() > 0
        && PubValue::getSecureValue(HintKey).value_or(QString()).compare(u"true", Qt::CaseInsensitive) != 0;
}

bool HomeController::tourActive()
{
    return OptimizationTourState::active;
}

void HomeController::markSwipeHintShown()
{
    // A refused mark only means that the hint may play once more.
    guarded(
        "Home", [] { PubValue::setSecureValue(HintKey, u"true"_s); },
        [this](const QString &key) { Q_EMIT writeRefused(I18n::t(key)); });
    // Sent after a refused mark too: swipeHintDue() reads the store anew, so it answers by what
    // was really saved.
    Q_EMIT swipeHintDueChanged();
}

void HomeController::sendPushToken()
{
    ServiceRequest request;
    request.method = "POST";
    request.path = u"/devices/token"_s;
    request.body = PushNotificationSetup::registrationBody();
    // Nobody waits for the answer, and a refused token is not refreshed for it: the next home sends the token again.
    request.mayRefresh = false;
    m_client.send(request, [](const ServiceReply &) {});
}

void HomeController::stopSessionRequests()
{
    // The timer goes first: m_client has no stop flag here, so a timer still running would send
    // the token after the cancelling. The queue and the chain keep such flags and stay stopped.
    m_tokenTimer.stop();
    m_client.cancelAll();
    m_announcements.stop();
    m_account.stop();
}

void HomeController::verificationSucceeded()
{
    m_account.resumeAfterVerification();
}
