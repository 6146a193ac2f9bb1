/*
 * Presents the inbox's rows as a list model and derives the status text, the retry offer and the
 * top inset from its flags. The inbox's signal leads to update(), which fetches the rows, tells
 * the views what to redraw and announces the status properties together. The model shares the very
 * list that the inbox changes in place, so read marks need no copying.
 */
#include "NotificationsController.h"

#include "home/NotificationRules.h"
#include "localization/I18n.h"

using namespace Qt::StringLiterals;

NotificationsController::NotificationsController(QObject *parent)
    : QAbstractListModel(parent)
    , m_inbox(NotificationInbox::instance())
{
    // Takes over the rows already held, without listening or sending a request; both start with
    // enter().
    update();
}

NotificationsController::~NotificationsController()
{
    leave();
}

void NotificationsController::setInbox(NotificationInbox *inbox)
{
    if (inbox == m_inbox)
        return;
    // Noted before leave() clears it. A model on stage moves to the new inbox with a fresh
    // request, one off stage only takes its rows.
    const bool listening = bool(m_listening);
    leave();
    m_inbox = inbox;
    if (listening)
        enter();
    else
        update();
}

int NotificationsController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
}

QVariant NotificationsController::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const InboxNotification &row = m_rows->at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case ReadRole:
        return row.isRead;
    case TitleRole:
        return row.title;
    case BodyRole:
        return row.body;
    case CaptionRole:
        return NotificationRules::caption(row.ruleCode);
    case IconRole:
        return NotificationRules::iconName(NotificationRules::match(row.ruleCode).icon);
    case RemainingRole:
        return row.remaining;
    default:
        return {};
    }
}

QHash<int, QByteArray> NotificationsController::roleNames() const
{
    return {{IdRole, "notificationId"}, {ReadRole, "isRead"},   {TitleRole, "title"},        {BodyRole, "body"},
            {CaptionRole, "caption"},   {IconRole, "iconName"}, {RemainingRole, "remaining"}};
}

QString NotificationsController::statusText() const
{
    if (!m_inbox)
        return {};
    // New tokens that the device could not keep: told by what refused them.
    const QString refusal = m_inbox->refusal();
    // The load error comes before the read error here, and listTopInset keeps the same order.
    if (m_inbox->loadError())
        return I18n::t(refusal.isEmpty() ? u"notifications.loadError"_s : refusal);
    if (m_inbox->readError())
        return I18n::t(refusal.isEmpty() ? u"notifications.readError"_s : refusal);
    return I18n::t(m_inbox->loading() ? u"notifications.loading"_s : u"notifications.empty"_s);
}

bool NotificationsController::statusVisible() const
{
    // With rows on show, a running refresh gives no message; the loading text appears only over an
    // empty list.
    return m_inbox && (m_inbox->loadError() || m_inbox->readError() || count() == 0);
}

bool NotificationsController::retryVisible() const
{
    return m_inbox && m_inbox->loadError();
}

int NotificationsController::listTopInset() const
{
    if (m_inbox && m_inbox->loadError())
        return 124;
    return m_inbox && m_inbox->readError() ? 76 : 12;
}

void NotificationsController::enter()
{
    if (!m_inbox)
        return;
    // Without this test a second enter() would connect again, and update() would run twice for
    // each signal.
    if (!m_listening)
        m_listening = connect(m_inbox, &NotificationInbox::changed, this, &NotificationsController::update);
    update();
    m_inbox->refresh(true);
}

void NotificationsController::leave()
{
    // Emptying the handle lets enter() connect again and makes a second leave() harmless.
    disconnect(std::exchange(m_listening, {}));
}

void NotificationsController::retry()
{
    if (m_inbox)
        m_inbox->refresh(true);
}

void NotificationsController::open(int row)
{
    if (m_inbox && m_rows && row >= 0 && row < m_rows->size())
        m_inbox->markRead(m_rows->at(row).id);
}

double NotificationsController::cardScale(double width)
{
    // 370 is the width with scale 1, also taken for zero or less. 407 gives 1.1, 185 stops at 0.85
    // and 740 at 1.2.
    return std::clamp((width > 0 ? width : 370) / 370, 0.85, 1.2);
}

double NotificationsController::timeWidthLimit(double width)
{
    const double k = cardScale(width);
    // At width 370 the scale is 1 and the limit 0.4 * (370 - 32 - 26 - 8 - 22) = 112.8.
    return 0.4 * (width / k - 2 * 16 - 26 - 8 - 22);
}

void NotificationsController::update()
{
    const NotificationInbox::Rows rows = m_inbox ? m_inbox->items() : NotificationInbox::Rows();
    // Pointers are compared, not contents: a reply with equal rows still resets the model, while a
    // read mark keeps the pointer and redraws only the read role.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (!m_rows->isEmpty()) {
        // Read marks change the rows in place.
        Q_EMIT dataChanged(index(0), index(int(m_rows->size()) - 1), {ReadRole});
    }
    Q_EMIT statusChanged();
}
