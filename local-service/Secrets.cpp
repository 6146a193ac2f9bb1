/*
 * Loads or creates the service's key, draws random bytes, computes and compares HMAC-SHA256
 * values, and writes files by replacing them. A folder's first start stores a new key and later
 * starts read it back, so derive() gives the same secret for the same purpose after a restart.
 * File errors that are detected here are thrown as std::runtime_error with the path in the text.
 */
#include "Secrets.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int keyBytes = 32;

[[noreturn]] void fail(const QFileDevice &file)
{
    throw std::runtime_error((file.fileName() + u": "_s + file.errorString()).toStdString());
}

} // namespace

Clock systemClock()
{
    return [] { return QDateTime::currentSecsSinceEpoch(); };
}

Secrets::Secrets(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("key"));
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            fail(file);
        m_key = file.readAll();
        // A damaged key would silently void every account; refuse to start instead of making a new one.
        if (m_key.size() != keyBytes)
            throw std::runtime_error((path + u": not a key"_s).toStdString());
        return;
    }
    m_key = random(keyBytes);
    // When the write throws, so does the constructor, so no key is used that was not stored.
    PrivateFile::write(path, m_key);
}

QByteArray Secrets::derive(const QByteArray &purpose) const
{
    return hmac(m_key, purpose);
}

QByteArray Secrets::random(int bytes)
{
    // Rounded up to whole 32-bit words: 5 bytes take 2 words, and only the first 5 of their 8
    // bytes are copied.
    QList<quint32> words((bytes + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), bytes);
}

QString Secrets::randomHex(int bytes)
{
    return QString::fromLatin1(random(bytes).toHex());
}

QByteArray Secrets::hmac(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

bool Secrets::same(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Gathers the differences of all bytes instead of stopping at the first, so that the time
    // taken does not tell how much of a guess was right.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

void PrivateFile::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file);
    // Narrowed before the first byte is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(file);
    // Until commit() puts the new file in place, the old content stays under this path.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(file);
}
