/*
 * Loads the signed-in account's messages, reports single ones as read, and keeps the outcome in
 * memory. Calls that use the rows first compare the stored account with the current one, and a
 * difference wipes the state before they go on. Replies come through callbacks that test whether
 * they still belong to the present account and request, so a late one has no effect. State changes
 * are told by one signal without arguments, on which listeners read rows and flags again.
 */
#include "NotificationInbox.h"

#include "core/Failure.h"
#include "service/AuthenticatedApiRequest.h"
#include "state/PubValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString HistoryPath = u"/api/v1/historybox"_s;
const QString ReadPath = u"/api/v1/readbox"_s;

// Digits without a leading zero: "0", "-5" and the empty text fail. markRead relies on this, as it
// writes the id unquoted into its JSON body.
bool isId(const QString &id)
{
    static const QRegularExpression pattern(u"^[1-9][0-9]*$"_s);
    return pattern.match(id).hasMatch();
}

// The first name when present and not null, else the second.
QJsonValue member(const QJsonObject &object, const QString &first, const QString &second)
{
    const QJsonValue value = object.value(first);
    return value.isUndefined() || value.isNull() ? object.value(second) : value;
}

// Numbers and booleans are accepted as text too; null, a missing member, an array or an object
// gives the empty string.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toVariant().toString();
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return {};
}

// Brings both spellings of an id to one form, so that "007" and 7 both become "7" and count as
// repeats. A 0 loses its only digit and ends empty, which isId refuses; so do negative and
// fractional numbers.
QString idText(const QJsonValue &value)
{
    QString id = value.isDouble() && value.toDouble() >= 0 && value.toDouble() == std::floor(value.toDouble())
        ? QString::number(value.toDouble(), 'f', 0)
        : value.isString() ? value.toString()
                           : QString();
    qsizetype zeros = 0;
    while (zeros < id.size() && id.at(zeros) == u'0')
        ++zeros;
    return id.mid(zeros);
}

// True, the number 1 and the text "true" in any case mean read. Everything else, also the text
// "1", means unread.
bool readFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1;
    return value.isString() && value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

NotificationInbox::NotificationInbox(Send send, QObject *parent)
    : QObject(parent)
    , m_send(std::move(send))
{
    if (!m_send) {
        m_request = std::make_unique<AuthenticatedApiRequest>();
        // The lambda holds a bare pointer to the request, which this object owns. Both failure
        // callbacks end in the one Failed function, the first with an empty key.
        m_send = [request = m_request.get()](const QString &path, const QByteArray &method, const QByteArray &body,
                                             Success success, Failed failure) {
            return request->send(
                path, method, body, std::move(success), [failure] { failure({}); },
                [failure](const QString &savingKey) { failure(savingKey); });
        };
    }
}

NotificationInbox::~NotificationInbox()
{
    cancelAll();
}

// Created at the first call, without a parent, and never deleted, so the pointer stays valid until
// the process ends.
NotificationInbox *NotificationInbox::instance()
{
    static NotificationInbox *const shared = new NotificationInbox();
    return shared;
}

QString NotificationInbox::accountKey()
{
    const QString user = PubValue::getSecureValue(u"userId"_s).value_or(QString());
    return user.isEmpty() ? PubValue::getSecureValue(u"UserPhone"_s).value_or(QString()) : user;
}

void NotificationInbox::cancelAll()
{
    // The member is emptied before the cancel runs, so a callback that comes back here finds
    // nothing to cancel twice. The pending reads below are moved out for the same reason, and the
    // loop walks a list nobody else changes.
    if (auto cancel = std::exchange(m_historyCancel, {}))
        cancel();
    const auto pending = std::exchange(m_pending, {});
    for (const Pending &read : pending)
        read.cancel();
}

void NotificationInbox::checkAccount()
{
    // m_account starts without a value, which equals no text, so the first call gets past this
    // test even when the key is empty. From then on it holds a value, and refresh and markRead can
    // dereference it.
    const QString key = accountKey();
    if (m_account == key)
        return;
    // Must be set before the signal below: listeners call items() from it, which comes back here
    // and has to return at once.
    m_account = key;
    // Raised before the cancels, so that a history callback they set off already counts as stale.
    ++m_generation;
    cancelAll();
    m_confirmed.clear();
    // A new list instead of clearing the old one: holders of the old pointer keep their rows, and
    // the changed pointer shows that the list was replaced.
    m_rows = std::make_shared<QList<InboxNotification>>();
    m_loading = m_loadError = m_readError = false;
    Q_EMIT changed();
}

NotificationInbox::Rows NotificationInbox::items()
{
    checkAccount();
    return m_rows;
}

bool NotificationInbox::hasUnread()
{
    checkAccount();
    return std::any_of(m_rows->cbegin(), m_rows->cend(), [](const auto &row) { return !row.isRead; });
}

void NotificationInbox::refresh(bool force)
{
    checkAccount();
    if (m_stopped || (m_loading && !force))
        return;
    if (auto cancel = std::exchange(m_historyCancel, {}))
        cancel();
    const quint64 generation = ++m_generation;
    const QString account = *m_account;
    m_loading = true;
    m_loadError = m_readError = false;
    Q_EMIT changed();

    // The account is read again when the reply arrives, which catches a sign-in change that no
    // call has noticed yet. With two forced refreshes numbered 2 and 3, the reply to 2 is dropped.
    const auto current
        = [this, generation, account] { return !m_stopped && m_generation == generation && accountKey() == account; };
    // The rows are left alone, so the last good list stays beside the error.
    const auto failed = [this, current](const QString &savingKey) {
        if (!current())
            return;
        m_refusal = savingKey;
        m_historyCancel = {};
        m_loading = false;
        m_loadError = true;
        Q_EMIT changed();
    };
    m_historyCancel = m_send(
        HistoryPath, "GET", {},
        [this, current, failed](const QString &reply) {
            if (!current())
                return;
            QList<InboxNotification> rows;
            try {
                rows = parse(reply);
            } catch (const Failure &) {
                failed({});
                return;
            }
            // An accepted read report outweighs a history that still says unread. If "12" is
            // confirmed and the reply has it unread, it is shown read and stays in m_confirmed;
            // once a reply itself says read, the entry is no longer needed.
            for (InboxNotification &row : rows) {
                if (row.isRead)
                    m_confirmed.remove(row.id);
                else if (m_confirmed.contains(row.id))
                    row.isRead = true;
            }
            m_historyCancel = {};
            m_rows = std::make_shared<QList<InboxNotification>>(std::move(rows));
            m_loading = m_loadError = false;
            Q_EMIT changed();
        },
        failed);
}

void NotificationInbox::markRead(const QString &id)
{
    checkAccount();
    if (m_stopped || m_pending.contains(id) || !isId(id)
        || std::none_of(m_rows->cbegin(), m_rows->cend(), [&](const auto &row) { return row.id == id; }))
        return;
    const quint64 token = ++m_nextToken;
    const QString account = *m_account;
    // Entered before sending, because the answer may come before m_send returns. The empty lambda
    // stands in for the cancel function, as cancelAll calls it unchecked and an empty
    // std::function would throw.
    m_pending.insert(id, {token, [] {}});
    m_readError = false;
    Q_EMIT changed();

    // Tokens start at 1, while a missing entry yields token 0, so a report that was cancelled or
    // finished never matches.
    const auto current = [this, id, token, account] {
        return !m_stopped && accountKey() == account && m_pending.value(id).token == token;
    };
    // The id goes as a JSON number with all its digits, which no double could carry.
    const QByteArray body = "{\"Id\":" + id.toLatin1() + '}';
    Cancel cancel = m_send(
        ReadPath, "PUT", body,
        [this, id, current](const QString &) {
            if (!current())
                return;
            m_pending.remove(id);
            m_confirmed.insert(id);
            for (InboxNotification &row : *m_rows) {
                if (row.id == id)
                    row.isRead = true;
            }
            m_readError = false;
            Q_EMIT changed();
        },
        [this, id, current](const QString &savingKey) {
            if (!current())
                return;
            m_pending.remove(id);
            m_refusal = savingKey;
            m_readError = true;
            Q_EMIT changed();
        });
    // The entry is gone if the answer has already come, or belongs to a newer report; the cancel
    // function is then dropped.
    if (auto it = m_pending.find(id); it != m_pending.end() && it->token == token)
        it->cancel = std::move(cancel);
}

void NotificationInbox::dispose()
{
    // Set before the cancels, so that callbacks they set off do nothing.
    m_stopped = true;
    ++m_generation;
    cancelAll();
    disconnect(this, &NotificationInbox::changed, nullptr, nullptr);
}

QList<InboxNotification> NotificationInbox::parse(const QString &text)
{
    // Long ids become strings before the JSON reader can round them.
    static const QRegularExpression longIds(u"(\"id\"\\s*:\\s*)([0-9]+)(?=\\s*[,}])"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    QString quoted = text;
    // {"Id":12345678901234567890} becomes {"Id":"12345678901234567890"}. A number such as 1.5
    // stays, because a comma or closing brace must follow the digits.
    quoted.replace(longIds, u"\\1\"\\2\""_s);

    const QJsonDocument document = QJsonDocument::fromJson(quoted.toUtf8());
    QJsonArray list;
    // Tells an empty list from none: {"data":[]} gives no rows, while {} or text that is not JSON
    // throws. When both names hold arrays, "data" wins.
    bool found = document.isArray();
    if (found) {
        list = document.array();
    } else if (document.isObject()) {
        const QJsonObject object = document.object();
        for (const QString &name : {u"data"_s, u"items"_s}) {
            if (object.value(name).isArray()) {
                list = object.value(name).toArray();
                found = true;
                break;
            }
        }
    }
    if (!found)
        throw Failure(u"Invalid inbox response"_s);

    QList<InboxNotification> rows;
    QSet<QString> seen;
    for (const QJsonValue &element : std::as_const(list)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const QString id = idText(member(object, u"Id"_s, u"id"_s));
        if (!isId(id) || seen.contains(id))
            continue;
        seen.insert(id);
        rows.append({.id = id,
                     .isRead = readFlag(member(object, u"IsRead"_s, u"isRead"_s)),
                     .title = textOf(member(object, u"Title"_s, u"title"_s)),
                     .body = textOf(member(object, u"Body"_s, u"body"_s)),
                     .ruleCode = textOf(member(object, u"RuleCode"_s, u"ruleCode"_s)),
                     .remaining = textOf(member(object, u"Remaing"_s, u"remaing"_s))});
    }
    return rows;
}
