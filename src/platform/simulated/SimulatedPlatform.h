#pragma once

#include "platform/Platform.h"
#include "platform/simulated/SimulatedSms.h"

#include <QPointer>

class QWindow;

// The simulated phone's insets extension: it starts when told to and reports what the test says.
class SimulatedWindowInsets : public WindowInsetsExtension
{
public:
    bool start() override;
    void report(const QString &code) { Q_EMIT status(code); }

    bool starts = true;
    bool refuses = false;
    int startCount = 0;
};

// A phone whose answers are scripted and whose actions are recorded.
class SimulatedPlatform : public Platform
{
public:
    SimulatedPlatform(Kind kind, EditionCode edition, Host host);

    QString deviceId() const override;
    QString deviceModel() const override;
    QRectF keyboardRect() const override { return m_keyboardRect; }
    bool isReachable() const override { return reachable; }
    bool openUrl(const QUrl &url) override;
    bool openReview() override;
    bool shareFile(const QString &path, const QString &mime, const QString &title) override;
    bool requestStorageAccess(std::function<void(bool granted)> answer) override;
    bool pickFile(const QString &title, const QStringList &extensions,
                  std::function<void(const QString &path)> answer) override;
    bool isTablet() const override { return tablet; }
    WindowInsetsExtension *windowInsets() override { return isAndroid() ? &insets : nullptr; }
    SmsRetriever *smsRetriever() override { return isAndroid() ? &sms : nullptr; }
    bool startPush(std::function<void(const QString &token)> onToken,
                   std::function<void(const QString &link)> onMessage) override;

    // The script.
    void setKeyboardRect(const QRectF &rect);
    void setCutout(const Cutout &cutout);
    // As a real phone does, the keyboard opens at the bottom of the window while a text field has the focus, this
    // many window units tall (at most 0.45 of the window).
    void setKeyboardFollowsFocus(bool follows);
    double keyboardHeight = 260;
    bool tablet = false;
    SimulatedWindowInsets insets;
    bool reachable = true;
    bool opensUrls = true;
    bool sharesFiles = true;
    bool asksStorageAccess = true;
    bool hasPush = true;
    bool picksFiles = true;
    SimulatedSms sms;

    // The record.
    QList<QUrl> openedUrls;
    int openedReviews = 0;
    struct Share
    {
        QString path, mime, title;
    };
    QList<Share> shares;
    // The push service's listeners: a test calls them to deliver a token or a selected in-app message.
    std::function<void(const QString &token)> pushToken;
    std::function<void(const QString &link)> pushMessage;
    // The storage request waiting for the user's answer.
    std::function<void(bool granted)> storageRequest;
    // The open dialog waiting for the user's choice.
    std::function<void(const QString &path)> filePick;

protected:
    Cutout cutout() const override { return m_cutout; }

private:
    void followFocus();

    QRectF m_keyboardRect;
    bool m_followsFocus = false;
    QPointer<QWindow> m_keyboardWindow;
    QMetaObject::Connection m_focusConnection;
    Cutout m_cutout{.topInset = 44, .affectsView = true};
};
