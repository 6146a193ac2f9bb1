#include "platform/SecureStore.h"

#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "platform/Keyring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <sodium.h>
#include <utility>

using namespace Qt::StringLiterals;

// The file is: magic, where the key is kept, the key's id, a nonce, and the values as JSON in a secret box.
namespace {

constexpr QByteArrayView Magic = "TVS1";
constexpr char KeyInKeyring = 'K';
constexpr char KeyInFile = 'F';
constexpr qsizetype KeyIdSize = 8;
constexpr qsizetype HeaderSize = Magic.size() + 1 + KeyIdSize;
constexpr qsizetype NonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype MacSize = crypto_secretbox_MACBYTES;
constexpr qsizetype KeySize = crypto_secretbox_KEYBYTES;

[[noreturn]] void failDamaged()
{
    throw Failure(u"startup.error.store"_s);
}

uchar *bytes(QByteArray &array)
{
    return reinterpret_cast<uchar *>(array.data());
}

const uchar *bytes(const QByteArray &array)
{
    return reinterpret_cast<const uchar *>(array.data());
}

// A file that cannot be read is no better than a damaged one, and is left alone just the same.
QByteArray readStore(const QString &path)
{
    try {
        return AtomicFile::read(path);
    } catch (const Failure &failure) {
        // Still told by what refused the read, should a write have been on its way.
        throw Failure(u"startup.error.store"_s, failure.number(), failure.cause());
    }
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray random(size, Qt::Uninitialized);
    randombytes_buf(random.data(), size);
    return random;
}

// Each store has a keyring entry of its own, so making a second store cannot replace the key of the first.
QString keyringName(const QByteArray &keyId)
{
    return u"secure-store-"_s + QString::fromLatin1(keyId.toHex());
}

QByteArray seal(const QByteArray &plain, const QByteArray &key)
{
    const QByteArray nonce = randomBytes(NonceSize);
    QByteArray box(plain.size() + MacSize, Qt::Uninitialized);
    crypto_secretbox_easy(bytes(box), bytes(plain), plain.size(), bytes(nonce), bytes(key));
    return nonce + box;
}

QByteArray unseal(const QByteArray &sealed, const QByteArray &key)
{
    if (sealed.size() < NonceSize + MacSize)
        failDamaged();
    const QByteArray box = sealed.sliced(NonceSize);
    QByteArray plain(box.size() - MacSize, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(bytes(plain), bytes(box), box.size(), bytes(sealed), bytes(key)) != 0)
        failDamaged();
    return plain;
}

} // namespace

SecureStore::SecureStore(const QString &folder, Keyring *keyring)
    : m_path(folder + u"/secure-store.bin"_s)
    , m_keyPath(folder + u"/secure-store.key"_s)
{
    if (sodium_init() < 0)
        throw Failure(u"libsodium could not be initialised"_s);
    // A write cut off at its rename leaves a whole sealed copy of the tokens, which nothing else would remove.
    AtomicFile::removeLeftovers(m_path);
    AtomicFile::removeLeftovers(m_keyPath);
    if (QFile::exists(m_path))
        open(keyring);
    else
        create(keyring);
}

void SecureStore::setAside(const QString &folder)
{
    const QDir dir(folder);
    int copy = 1;
    const auto taken = [&] {
        const QString suffix = copy == 1 ? QString() : u"-%1"_s.arg(copy);
        return dir.exists(u"secure-store.damaged%1.bin"_s.arg(suffix))
            || dir.exists(u"secure-store.damaged%1.key"_s.arg(suffix));
    };
    while (taken())
        ++copy;
    const QString suffix = copy == 1 ? QString() : u"-%1"_s.arg(copy);
    // The key goes with its file: a new store without a keyring would write its own key file in its place.
    for (const char *extension : {"bin", "key"}) {
        const QString from = dir.filePath(u"secure-store."_s + QLatin1StringView(extension));
        const QString to = dir.filePath(u"secure-store.damaged%1.%2"_s.arg(suffix, QLatin1StringView(extension)));
        if (QFileInfo::exists(from) && !QFile::rename(from, to))
            throw Failure(u"the settings file could not be set aside"_s);
    }
}

std::optional<QString> SecureStore::value(const QString &key) const
{
    // Another running copy of the program may have stored since, renewed credentials for instance. When the file
    // cannot be read, the values last read stand, and the log says so once; the next write reports the damage to
    // the user. A read that threw would end the program wherever a screen merely looks at a preference.
    try {
        m_values = load();
        m_readFailing = false;
    } catch (const Failure &failure) {
        if (!std::exchange(m_readFailing, true))
            qWarning("[SecureStore] the settings file could not be read (%s); the values read last stand",
                     qPrintable(failure.message()));
    }
    const QJsonValue value = m_values.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

void SecureStore::update(const Changes &changes)
{
    // Starting from the file keeps what a second running copy of the program has stored meanwhile.
    const QJsonObject stored = load();
    QJsonObject values = stored;
    for (const auto &[key, value] : changes.asKeyValueRange()) {
        if (value)
            values.insert(key, *value);
        else
            values.remove(key);
    }
    if (values == stored)
        m_values = values;
    else
        save(values);
}

void SecureStore::clear()
{
    save({});
}

void SecureStore::create(Keyring *keyring)
{
    const QByteArray keyId = randomBytes(KeyIdSize);
    m_key = randomBytes(KeySize);
    const bool inKeyring = keyring && keyring->write(keyringName(keyId), m_key);
    if (!inKeyring)
        AtomicFile::write(m_keyPath, m_key, AtomicFile::Access::OwnerOnly);
    m_header = Magic.toByteArray() + (inKeyring ? KeyInKeyring : KeyInFile) + keyId;
    save({});
}

void SecureStore::open(Keyring *keyring)
{
    m_header = readStore(m_path).left(HeaderSize);
    if (m_header.size() != HeaderSize || !m_header.startsWith(Magic))
        failDamaged();

    switch (m_header.at(Magic.size())) {
    case KeyInKeyring:
        if (keyring)
            m_key = keyring->read(keyringName(m_header.last(KeyIdSize))).value_or(QByteArray());
        break;
    case KeyInFile:
        if (QFile file(m_keyPath); file.open(QIODevice::ReadOnly))
            m_key = file.readAll();
        break;
    default:
        failDamaged();
    }
    // Told by where the key should have been: a lost key file is no locked keyring.
    if (m_key.size() != KeySize)
        throw Failure(m_header.at(Magic.size()) == KeyInFile ? u"startup.error.storeKeyFile"_s
                                                             : u"startup.error.storeKey"_s);
    m_values = load();
}

QJsonObject SecureStore::load() const
{
    return QJsonDocument::fromJson(unseal(readStore(m_path).mid(HeaderSize), m_key)).object();
}

void SecureStore::save(const QJsonObject &values)
{
    const QByteArray plain = QJsonDocument(values).toJson(QJsonDocument::Compact);
    AtomicFile::write(m_path, m_header + seal(plain, m_key), AtomicFile::Access::OwnerOnly);
    m_values = values;
}
