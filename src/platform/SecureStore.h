#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

class Keyring;

// Texts by key in one encrypted file. A file that cannot be read is reported and never overwritten.
class SecureStore
{
public:
    // A change without a value removes its key.
    using Changes = QMap<QString, std::optional<QString>>;

    // Opens the folder's store, or makes it. Without a keyring the key goes into a file that only the user can read.
    // Throws "startup.error.store" for a store that is damaged or cannot be read, "startup.error.storeKey" when the
    // keyring does not give its key, and "startup.error.storeKeyFile" when its key file is missing or unreadable.
    SecureStore(const QString &folder, Keyring *keyring);

    // Puts a store that cannot be opened out of the way, its file and its key file renamed beside it under names
    // that no earlier copy holds, so that nothing is lost and a new store can be made. Throws Failure.
    static void setAside(const QString &folder);

    // Read from the file at each call. When the file cannot be read, the values read last, and a warning.
    std::optional<QString> value(const QString &key) const;

    // Stores all the changes, or throws and stores none.
    void update(const Changes &changes);
    void clear();

private:
    void create(Keyring *keyring);
    void open(Keyring *keyring);
    QJsonObject load() const;
    void save(const QJsonObject &values);

    QString m_path;
    QString m_keyPath;
    QByteArray m_header;
    QByteArray m_key;
    mutable QJsonObject m_values;
    // The last read failed: told once, until a read succeeds again.
    mutable bool m_readFailing = false;
};
