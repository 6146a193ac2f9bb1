#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Seconds since 1970; tests pass their own clock.
using Clock = std::function<qint64()>;
Clock systemClock();

// The service's one random key, made at first start and kept in the data folder where only the user can read it.
// Every other secret is derived from it, so none is stored in the clear.
class Secrets
{
public:
    explicit Secrets(const QString &folder);

    QByteArray derive(const QByteArray &purpose) const;

    static QByteArray random(int bytes);
    static QString randomHex(int bytes);
    static QByteArray hmac(const QByteArray &key, const QByteArray &message);
    static bool same(const QByteArray &a, const QByteArray &b);

private:
    QByteArray m_key;
};

// Owner-only files of the data folder, replaced whole so that a crash leaves the old or the new content.
namespace PrivateFile {
void write(const QString &path, const QByteArray &bytes);
}
