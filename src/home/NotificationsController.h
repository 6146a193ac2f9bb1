#pragma once

#include "home/NotificationInbox.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The notifications screen's list and status: the cards of the inbox, which message to show above them and whether
// to offer the retry. It listens to the inbox only while the screen is shown.
class NotificationsController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotificationInbox *inbox READ inbox WRITE setInbox NOTIFY statusChanged)
    Q_PROPERTY(int count READ count NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool statusVisible READ statusVisible NOTIFY statusChanged)
    Q_PROPERTY(bool retryVisible READ retryVisible NOTIFY statusChanged)
    Q_PROPERTY(int listTopInset READ listTopInset NOTIFY statusChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, ReadRole, TitleRole, BodyRole, CaptionRole, IconRole, RemainingRole };

    explicit NotificationsController(QObject *parent = nullptr);
    ~NotificationsController() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shared inbox unless another is given.
    NotificationInbox *inbox() const { return m_inbox; }
    void setInbox(NotificationInbox *inbox);

    int count() const { return rowCount(); }
    QString statusText() const;
    bool statusVisible() const;
    bool retryVisible() const;
    int listTopInset() const;

    // On stage: listens, shows what the inbox holds and asks it afresh.
    Q_INVOKABLE void enter();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void retry();
    // A tap on a card reports it read, also when it already is.
    Q_INVOKABLE void open(int row);

    // Card sizes follow the card's width within limits.
    Q_INVOKABLE static double cardScale(double width);
    // The time text's greatest width on the caption line of a card that wide, unscaled units.
    Q_INVOKABLE static double timeWidthLimit(double width);

Q_SIGNALS:
    void statusChanged();

private:
    void update();

    QPointer<NotificationInbox> m_inbox;
    NotificationInbox::Rows m_rows;
    QMetaObject::Connection m_listening;
};
