#pragma once

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>

// The local service as its own program, on a fresh folder; it prints its address and the codes it would send.
class LocalService
{
public:
    LocalService();
    ~LocalService();

    QString url() const { return m_url; }
    // Ends the program, as a crash or a stopped server would; its address then answers nothing.
    void stop();

    // Asks for a code, reads it where the service prints it, and stores the verified keys as a sign-in would.
    bool signIn();

private:
    QString readLine();
    QByteArray post(const QString &path, const QJsonObject &body);

    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_url;
    QNetworkAccessManager m_network;
};
