#include "platform/simulated/SimulatedPlatform.h"

using namespace Qt::StringLiterals;

SimulatedPlatform::SimulatedPlatform(Kind kind, EditionCode edition, Host host)
    : Platform(kind, edition, std::move(host))
{
}

QString SimulatedPlatform::deviceId() const
{
    return isIOS() ? u"simulated-ios"_s : u"simulated-android"_s;
}

QString SimulatedPlatform::deviceModel() const
{
    return u"Simulated phone"_s;
}

bool SimulatedPlatform::openUrl(const QUrl &url)
{
    if (opensUrls)
        openedUrls << url;
    return opensUrls;
}

bool SimulatedPlatform::shareFile(const QString &path, const QString &mime, const QString &title)
{
    if (sharesFiles)
        shares.append({path, mime, title});
    return sharesFiles;
}

bool SimulatedPlatform::requestStorageAccess(std::function<void(bool granted)> answer)
{
    if (!asksStorageAccess)
        return false;
    storageRequest = std::move(answer);
    return true;
}

bool SimulatedPlatform::pickFile(const QString &title, const QStringList &extensions,
                                 std::function<void(const QString &path)> answer)
{
    Q_UNUSED(title);
    Q_UNUSED(extensions);
    if (!picksFiles)
        return false;
    filePick = std::move(answer);
    return true;
}

bool SimulatedPlatform::openReview()
{
    if (edition() != EditionCode::Bazaar)
        return false;
    ++openedReviews;
    return true;
}

bool SimulatedPlatform::startPush(std::function<void(const QString &token)> onToken,
                                  std::function<void(const QString &link)> onMessage)
{
    if (!hasPush)
        return false;
    pushToken = std::move(onToken);
    pushMessage = std::move(onMessage);
    return true;
}

void SimulatedPlatform::setKeyboardRect(const QRectF &rect)
{
    if (std::exchange(m_keyboardRect, rect) != rect)
        Q_EMIT keyboardRectChanged();
}

void SimulatedPlatform::setCutout(const Cutout &cutout)
{
    m_cutout = cutout;
    Q_EMIT safeAreaChanged();
}
