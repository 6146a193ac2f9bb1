#pragma once

#include "home/Advertisement.h"
#include "service/SignedClient.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The announcements of one fetch, shown one after another in the home's panel. It decides what is shown, what a
// button does and what is reported; the panel only draws the current one.
class AdvertisementQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home owns its announcements.")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY changed)
    Q_PROPERTY(QColor backColor READ backColor NOTIFY changed)
    Q_PROPERTY(QUrl picture READ picture NOTIFY changed)
    Q_PROPERTY(bool forced READ forced NOTIFY changed)
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    // The screen whose stage shows the panel; an announcement offered while it is not the navigator's is skipped.
    Q_PROPERTY(QQuickItem *screen READ screen WRITE setScreen NOTIFY screenChanged)

public:
    static constexpr int TourRetryMs = 500;

    explicit AdvertisementQueue(QObject *parent = nullptr);

    // The reply of the fetch; starts at its first announcement.
    void start(const QString &rawJson);
    // Ends the queue: no retry, no report goes out.
    void stop();
    // The home's set, which the actions' reports leave behind.
    void shareSigningSet(SigningSet *set) { m_client.shareSigningSet(set); }

    QQuickItem *screen() const { return m_screen; }
    void setScreen(QQuickItem *screen);

    bool isOpen() const { return m_current.has_value(); }
    QString title() const { return m_current ? m_current->title : QString(); }
    QColor titleColor() const { return QColor::fromRgb(m_current ? m_current->titleColor : 0); }
    QColor backColor() const { return QColor::fromRgb(m_current ? m_current->backColor : 0xFFFFFF); }
    QUrl picture() const { return m_current ? m_current->picture : QUrl(); }
    bool forced() const { return m_current && m_current->forcesUpdate(); }
    // {text, icon} per button, in order.
    QVariantList buttons() const;

    // A footer button of the current announcement.
    Q_INVOKABLE void press(int index);
    // The header's close button, and the back key: the queue ends until the next start. A forced update has no close,
    // and only its own buttons end it.
    Q_INVOKABLE void dismiss();

    static QString reportPath() { return QStringLiteral("/api/v1/ads"); }
    static QByteArray reportBody(qint32 id, const QString &action);

Q_SIGNALS:
    void changed();
    void screenChanged();
    // A "navigate" button names a screen.
    void navigationRequested(const QString &target);

private:
    void showCurrent();
    void showNext();
    bool offer(const std::optional<Advertisement> &ad);
    void closePanel();
    void report(const QString &action);
    bool openLink(const QString &link);
    void logError(const QString &text);
    // Without a screen (the controller alone) every announcement may show.
    bool screenOnStage() const;

    // A null element of the reply stays in its place and is skipped.
    QList<std::optional<Advertisement>> m_list;
    qsizetype m_index = 0;
    std::optional<Advertisement> m_current;
    QPointer<QQuickItem> m_screen;
    QTimer m_retry;
    SignedClient m_client;
    bool m_stopped = false;
};
