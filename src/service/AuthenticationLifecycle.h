#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// Decides at each start whether the user must sign in, by a small marker file that a new installation lacks, so that
// sign-in material left in the encrypted store by an earlier installation is cleared.
class AuthenticationLifecycle
{
public:
    static constexpr int POLICY_VERSION = 1;
    static const QString MARKER_DIRECTORY;
    // A function, not a constant: it is built from other files' constants, which may not exist yet at load time.
    static const QStringList &SESSION_KEYS();

    // The marker under the platform's storage folder, unless a test names another file.
    explicit AuthenticationLifecycle(QString markerFile = {});

    // True when the sign-in screen must come first. Clears the session then.
    bool prepareStartup();
    // True when the marker now records a completed sign-in.
    bool loginCompleted();
    // Clears the session and asks for sign-in at the next start.
    void logout();

    // The service marks a signed-out account with "*" as both its name and its job.
    static bool profileRequiresLogin(const std::optional<QJsonObject> &info);

private:
    struct Marker
    {
        bool currentPolicy;
        bool loginRequired;
    };

    std::optional<Marker> readMarker() const;
    bool writeMarker(bool loginRequired) const;
    void clearSession() const;

    QString m_markerFile;
};
