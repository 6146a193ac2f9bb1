/*
 * Decides whether the user must sign in, from a small JSON marker file and the session values in
 * secure storage. prepareStartup keeps a session only if the marker has the current policy version
 * and asks for no login; otherwise it clears the session and writes a marker that does.
 * loginCompleted lifts that demand once the new sign-in is stored, and logout restores it.
 */
#include "service/AuthenticationLifecycle.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "service/SignInCredentials.h"
#include "state/PubValue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

const QString AuthenticationLifecycle::MARKER_DIRECTORY = u"auth-installation"_s;

// The values that clearSession removes. VerifyLogin is left out because it is reset to "False"
// instead. The list is built on the first call, not during static initialization.
const QStringList &AuthenticationLifecycle::SESSION_KEYS()
{
    static const QStringList keys{
        SignInCredentials::AccessToken,
        SignInCredentials::RefreshToken,
        SignInCredentials::ApiKey,
        SignInCredentials::ApiSecret,
        SignInCredentials::ExpiresIn,
        SignInCredentials::RefreshExpiresIn,
        SignInCredentials::TokenType,
        SignInCredentials::ApiCallStartTime,
        SignInCredentials::UserId,
        SignInCredentials::UserPhone,
        u"fullName"_s,
        u"jobId"_s,
        u"isComplateProfile"_s,
        u"onceRun"_s,
    };
    return keys;
}

namespace {

// In bytes; a larger file counts as no marker and is not read.
constexpr qint64 LargestMarker = 4096;

} // namespace

AuthenticationLifecycle::AuthenticationLifecycle(QString markerFile)
    : m_markerFile(markerFile.isEmpty()
                       ? Platform::instance().storageFolder() + u'/' + MARKER_DIRECTORY + u"/state.json"_s
                       : std::move(markerFile))
{
}

// Returns true when sign-in is needed. An absent, oversized or malformed marker has the same
// effect as one that requires login.
bool AuthenticationLifecycle::prepareStartup()
{
    const auto marker = readMarker();
    if (marker && marker->currentPolicy && !marker->loginRequired)
        return false;
    clearSession();
    writeMarker(true);
    return true;
}

// Call it after the flag and both tokens have been stored. If one is absent or empty, the marker
// stays as it was and the result is false; false also means that the marker could not be written.
bool AuthenticationLifecycle::loginCompleted()
{
    const auto verified = PubValue::getSecureValue(SignInCredentials::VerifyLogin);
    const auto access = PubValue::getSecureValue(SignInCredentials::AccessToken);
    const auto refresh = PubValue::getSecureValue(SignInCredentials::RefreshToken);
    if (!verified || verified->compare(u"true", Qt::CaseInsensitive) != 0 || !access || access->isEmpty() || !refresh
        || refresh->isEmpty())
        return false;
    return writeMarker(false);
}

void AuthenticationLifecycle::logout()
{
    clearSession();
    writeMarker(true);
}

// Only a profile with "*" in both fields requires login: a "*" name with a real job does not, nor
// does an absent profile.
bool AuthenticationLifecycle::profileRequiresLogin(const std::optional<QJsonObject> &info)
{
    if (!info)
        return false;
    // The capitalized key wins whenever it is present, even if its value is null.
    const QJsonValue name = info->contains(u"FullName") ? info->value(u"FullName") : info->value(u"fullName");
    const QJsonValue job = info->contains(u"Job") ? info->value(u"Job") : info->value(u"job");
    return name == QJsonValue(u"*"_s) && job == QJsonValue(u"*"_s);
}

std::optional<AuthenticationLifecycle::Marker> AuthenticationLifecycle::readMarker() const
{
    const QFileInfo file(m_markerFile);
    if (!file.isFile() || file.size() > LargestMarker)
        return std::nullopt;
    try {
        // Text that is not valid JSON yields an empty object, which the type checks below turn
        // into no marker.
        const QJsonObject marker = QJsonDocument::fromJson(AtomicFile::read(m_markerFile)).object();
        const QJsonValue version = marker.value(u"policyVersion");
        const QJsonValue loginRequired = marker.value(u"loginRequired");
        if (!version.isDouble() || !loginRequired.isBool())
            return std::nullopt;
        // A marker with another policy version is still readable, but it makes prepareStartup ask
        // for a new sign-in.
        return Marker{version.toDouble() == POLICY_VERSION, loginRequired.toBool()};
    } catch (const Failure &failure) {
        qDebug("[AuthenticationLifecycle] install marker unreadable: %d", failure.number());
        return std::nullopt;
    }
}

bool AuthenticationLifecycle::writeMarker(bool loginRequired) const
{
    const QJsonObject marker{{u"policyVersion"_s, POLICY_VERSION}, {u"loginRequired"_s, loginRequired}};
    // The marker belongs to this installation: a device restored from a backup must ask for sign-in again.
    const QString folder = QFileInfo(m_markerFile).absolutePath();
    // mkpath also succeeds when the folder exists, so the exclusion is renewed with every write.
    if (QDir().mkpath(folder))
        Platform::instance().excludeFromBackup(folder);
    try {
        AtomicFile::writeThrough(m_markerFile, folder + u"/state.pending"_s,
                                 QJsonDocument(marker).toJson(QJsonDocument::Compact));
        return true;
    } catch (const Failure &failure) {
        qWarning("[AuthenticationLifecycle] install marker unavailable: %d", failure.number());
        return false;
    }
}

void AuthenticationLifecycle::clearSession() const
{
    // Each step on its own, so that one refused write does not keep the others.
    try {
        // loginCompleted accepts only "true", so after this it returns false until a sign-in sets
        // the flag again.
        PubValue::setSecureValue(SignInCredentials::VerifyLogin, u"False"_s);
    } catch (const Failure &failure) {
        qWarning("[AuthenticationLifecycle] sign-in flag unavailable: %d", failure.number());
    }
    for (const QString &key : SESSION_KEYS()) {
        try {
            PubValue::removeSecureValue(key);
        } catch (const Failure &failure) {
            qWarning("[AuthenticationLifecycle] session cleanup unavailable: %d", failure.number());
        }
    }
}
