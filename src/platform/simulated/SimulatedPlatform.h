#pragma once

#include "platform/Platform.h"
#include "platform/simulated/SimulatedMedia.h"
#include "platform/simulated/SimulatedSms.h"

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
    SmsRetriever *smsRetriever() override { return isAndroid() ? &sms : nullptr; }
    Camera *camera() override { return hasCamera ? &cameraDevice : nullptr; }
    PhotoLibrary *photoLibrary() override { return hasPhotoLibrary ? &library : nullptr; }
    Microphone *microphone() override { return hasMicrophone ? &mic : nullptr; }
    MediaPermission microphonePermission() const override { return microphoneStatus; }
    bool requestMicrophonePermission(std::function<void(MediaPermission)> answer) override;
    bool startPush(std::function<void(const QString &token)> onToken,
                   std::function<void(const QString &link)> onMessage) override;

    // The script.
    void setKeyboardRect(const QRectF &rect);
    void setCutout(const Cutout &cutout);
    bool reachable = true;
    bool opensUrls = true;
    bool sharesFiles = true;
    bool asksStorageAccess = true;
    bool hasPush = true;
    bool picksFiles = true;
    SimulatedSms sms;
    bool hasCamera = true;
    bool hasPhotoLibrary = true;
    bool hasMicrophone = true;
    SimulatedCamera cameraDevice;
    SimulatedPhotoLibrary library;
    SimulatedMicrophone mic;
    MediaPermission microphoneStatus = MediaPermission::Granted;
    MediaPermission microphoneAnswer = MediaPermission::Granted;
    int microphoneRequests = 0;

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
    QRectF m_keyboardRect;
    Cutout m_cutout{.topInset = 44, .affectsView = true};
};
