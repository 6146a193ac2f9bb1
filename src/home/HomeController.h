#pragma once

#include "home/AccountChain.h"
#include "home/AdvertisementQueue.h"
#include "home/NotificationInbox.h"
#include "home/ProjectListModel.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What the home screen does with the data and the service: it reads the projects, opens, creates and deletes them,
// and runs the account chain once per start. The screen shows; every rule is here.
class HomeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProjectListModel *projects READ projects CONSTANT)
    Q_PROPERTY(AdvertisementQueue *announcements READ announcements CONSTANT)
    Q_PROPERTY(bool swipeHintDue READ swipeHintDue NOTIFY swipeHintDueChanged)
    Q_PROPERTY(bool notificationsUnread READ notificationsUnread NOTIFY notificationsUnreadChanged)
    Q_PROPERTY(QString addProjectNamePrompt READ addProjectNamePrompt CONSTANT)
    // The screen's signing set, for its code requests.
    Q_PROPERTY(QObject *signingSet READ signingSet CONSTANT)

public:
    // The bell follows the given inbox, by default the shared one.
    explicit HomeController(NotificationInbox *inbox = NotificationInbox::instance(), QObject *parent = nullptr);

    ProjectListModel *projects() { return &m_projects; }
    AdvertisementQueue *announcements() { return &m_announcements; }
    SigningSet *signingSet() { return &m_signingSet; }

    // Reads the projects and asks for the account information when this is the first home of the start.
    Q_INVOKABLE void initialize();
    // Reads the projects again; false when the database could not be read.
    Q_INVOKABLE bool reload();

    // The list's selection: the current project, at its position.
    Q_INVOKABLE void selectProject(int position);
    // A tap on a card, or the tour: makes it the current project for the editor.
    Q_INVOKABLE void prepareProjectNavigation(int position);
    // The map action: the event to send, "viewMap" when the stored result could be put on show, "newProject" when
    // not, and "" for a card that is not optimized.
    Q_INVOKABLE QString openMap(int position);

    // The project with its pieces and result; false, with nothing of the list changed, when the database refused.
    Q_INVOKABLE bool deleteProject(qint64 id);
    enum class AddOutcome {
        ProjectAdded,
        // Nothing was added; the refusal is told by its cause.
        AddRefused,
        // The project was added, but the store refused to keep it as the one on show: told, and the list shows it.
        IndexRefused,
    };
    Q_ENUM(AddOutcome)
    // The project row and one blank piece, all or nothing; then it is the current project.
    Q_INVOKABLE AddOutcome addProject(const QString &name, bool barProject);

    bool swipeHintDue() const;
    bool notificationsUnread() const { return m_unread; }
    // While the guided tour runs, the hint waits.
    Q_INVOKABLE static bool tourActive();
    Q_INVOKABLE void markSwipeHintShown();

    // Milliseconds after the home is built before the push token goes to the service.
    static constexpr int TokenDelayMs = 3000;

    // Sign-out: every request ends now and replies are dropped.
    Q_INVOKABLE void stopSessionRequests();
    // The re-verification sheet reports a verified code: the refused account request goes again.
    Q_INVOKABLE void verificationSucceeded();

    // The date that a new project is stored with.
    static QString newProjectDate(const QDate &today);
    // The add sheet's name prompt: in right to left a closing "..." moves to the front, where the eye starts.
    static QString addProjectPrompt(const QString &prompt, bool rightToLeft);
    static QString addProjectNamePrompt();
    // Throws Failure when the transaction fails; nothing is stored then.
    static qint64 saveAddOrder(const QString &name, bool barProject);

Q_SIGNALS:
    void swipeHintDueChanged();
    void notificationsUnreadChanged();
    void loginRequired();
    void verificationNeeded();
    // The encrypted store refused a write; the screen tells the user.
    // What refused a write, in the user's words.
    void writeRefused(const QString &text);
    // The announcements' reply, for their display.
    void announcementsArrived(const QString &reply);

private:
    void sendPushToken();

    // What the device-token registration and the announcement actions signed last: the refreshes and code requests
    // of the screen carry it.
    SigningSet m_signingSet;
    ProjectListModel m_projects;
    AccountChain m_account;
    NotificationInbox *m_inbox;
    bool m_unread = false;
    AdvertisementQueue m_announcements;
    SignedClient m_client;
    QTimer m_tokenTimer;
};
