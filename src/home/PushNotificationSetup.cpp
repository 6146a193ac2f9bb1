#include "home/PushNotificationSetup.h"

#include "platform/Platform.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

void PushNotificationSetup::setup(std::function<void(const QString &link)> onInAppMessage)
{
    try {
        Platform::instance().startPush([](const QString &token) { deviceToken = token; }, std::move(onInAppMessage));
    } catch (const std::exception &error) {
        qDebug().noquote() << "[Push] set-up failed:" << error.what();
    }
}

QByteArray PushNotificationSetup::registrationBody()
{
    const Platform &platform = Platform::instance();
    QJsonObject body;
    if (platform.isDesktop()) {
        body = {{u"deviceId"_s, platform.deviceId()}, {u"token"_s, u"desktop-tokenId"_s}};
    } else {
        body = {{u"deviceId"_s, platform.deviceId()},
                {u"token"_s, deviceToken ? QJsonValue(*deviceToken) : QJsonValue(QJsonValue::Null)}};
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
