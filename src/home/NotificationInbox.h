#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class AuthenticatedApiRequest;

// One message of the account's history, in the service's order. Ids are kept as text: they outgrow a double.
struct InboxNotification
{
    QString id;
    bool isRead = false;
    QString title;
    QString body;
    QString ruleCode;
    QString remaining;

    bool operator==(const InboxNotification &) const = default;
};

// The account's notification history as the service keeps it, shared by the home's bell and the notifications
// screen. It holds the last list in memory for one account: when the signed-in account changes, all is dropped.
// A message shows read only once the service has accepted its read report.
class NotificationInbox : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared inbox comes from its owner")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool readError READ readError NOTIFY changed)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY changed)

public:
    using Success = std::function<void(const QString &text)>;
    // With the text key that tells what refused the new tokens of a refresh, when that is why; else empty.
    using Failed = std::function<void(const QString &savingKey)>;
    using Cancel = std::function<void()>;
    using Send = std::function<Cancel(const QString &path, const QByteArray &method, const QByteArray &body,
                                      Success success, Failed failure)>;
    using Rows = std::shared_ptr<QList<InboxNotification>>;

    // Without a request function it sends through the reusable signed call.
    explicit NotificationInbox(Send send = {}, QObject *parent = nullptr);
    ~NotificationInbox() override;

    static NotificationInbox *instance();

    // The same list object until a reply or an account change replaces it; read marks change it in place.
    Rows items();
    bool hasUnread();
    bool loading() const { return m_loading; }
    bool loadError() const { return m_loadError; }
    bool readError() const { return m_readError; }
    // Why the last load or read mark failed, when the device refused the new tokens: a text key; else empty.
    QString refusal() const { return m_refusal; }

    // Unforced, nothing is sent while a request runs; forced, the running one is dropped for a new one.
    Q_INVOKABLE void refresh(bool force = false);
    Q_INVOKABLE void markRead(const QString &id);
    // For good: later calls and late replies do nothing.
    void dispose();

    // Throws Failure when the reply holds no list. Malformed and repeated entries are skipped.
    static QList<InboxNotification> parse(const QString &text);
    // The account the rows belong to: the user id, else the phone number.
    static QString accountKey();

Q_SIGNALS:
    void changed();

private:
    void checkAccount();
    void cancelAll();

    Send m_send;
    std::unique_ptr<AuthenticatedApiRequest> m_request;
    Rows m_rows = std::make_shared<QList<InboxNotification>>();
    std::optional<QString> m_account;
    quint64 m_generation = 0;
    Cancel m_historyCancel;
    // A pending read is recognised by its token, so a stale answer cannot end a newer report.
    struct Pending
    {
        quint64 token;
        Cancel cancel;
    };
    QHash<QString, Pending> m_pending;
    quint64 m_nextToken = 0;
    QSet<QString> m_confirmed;
    bool m_loading = false;
    bool m_loadError = false;
    bool m_readError = false;
    QString m_refusal;
    bool m_stopped = false;
};
