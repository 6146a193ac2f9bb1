#include "platform/simulated/SimulatedPlatform.h"

#include "core/Failure.h"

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

bool SimulatedPlatform::holdsAllFilesAccess() const
{
    if (!allFilesAccess)
        throw Failure(u"All-files access cannot be asked"_s);
    return *allFilesAccess;
}

bool SimulatedPlatform::requestNativePermission(const QString &name, std::function<void(Grant)> answer)
{
    Q_UNUSED(name);
    if (!makesNativeRequests)
        return false;
    nativeRequest = std::move(answer);
    return true;
}

bool SimulatedPlatform::openSettingsPage(SettingsPage page, std::function<void()> closed)
{
    if (!settingsPages.contains(page))
        return false;
    openedSettings << page;
    settingsClosed = std::move(closed);
    return true;
}

Platform::Grant SimulatedPlatform::fileAccess() const
{
    if (!fileAccessGrant)
        throw Failure(u"File access cannot be asked"_s);
    return *fileAccessGrant;
}

void SimulatedPlatform::requestFileAccess(const QString &file, std::function<void(Grant)> status)
{
    fileAccess();
    fileAccessRequests << file;
    fileAccessStatus = std::move(status);
}

bool SimulatedPlatform::showFileDialog(const FileDialog &dialog, FileDialogAnswer answer)
{
    if (!picksFiles)
        return false;
    fileDialog = dialog;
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
