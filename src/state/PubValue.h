#pragma once

#include "platform/Platform.h"
#include "platform/SecureStore.h"

#include <QJsonObject>
#include <optional>

// A business category that the profile offers.
struct JobCategory
{
    QJsonValue id;
    QString name;
};

// Announces that the account's cached name, job or completeness may have changed.
class ProfileChanges : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void accountProfileChanged();
};

// What one screen leaves for the next, and the door to the encrypted store.
class PubValue
{
public:
    PubValue() = delete;

    static inline qint64 PROJECT_ID = 0;
    static inline QString PROJECT_NAME;
    static inline int PROJECT_INDEX = 0;

    // The result on show, with the request text and the stock snapshot that produced it.
    static inline std::optional<QJsonObject> JSON;
    static inline QString Payload;
    static inline std::optional<QJsonObject> INVENTORY_CONTEXT;
    // The project that the result on show belongs to, 0 for none: it is kept while another project is current, and
    // never passes for that one's.
    static inline qint64 RESULT_PROJECT_ID = 0;

    static inline bool RETURN_TO_NEW_PROJECT_PAGE = false;
    static inline bool CHECK_UPDATE_PROJECT = false;
    static inline QString SEARCH_PROJECT_NAME;
    // A share sheet or file dialog of the system is in front.
    static inline bool NATIVE_SHARE_ACTIVE = false;
    static inline std::optional<QList<JobCategory>> jobRecords;

    // Scheme and host of the service, without a closing "/".
    static inline QString baseURL;
    static inline QString appVersion;
    static inline QString dbName = QStringLiteral("tavrin.db");

    // Forgets the project, its result and the return paths, which mean nothing in another database.
    static void resetProjectState();

    static EditionCode platform() { return Platform::instance().edition(); }
    static int safeAreaTop() { return Platform::instance().safeAreaTop(); }
    static int safeAreaBottom() { return Platform::instance().safeAreaBottom(); }

    // Once start-up has opened the store, reading cannot fail. A write that fails throws Failure and changes nothing.
    static std::optional<QString> getSecureValue(const QString &key);
    static void setSecureValue(const QString &key, const QString &value);
    static void removeSecureValue(const QString &key);
    static void updateSecureValues(const SecureStore::Changes &changes);
    // Removes every key; a store that cannot be opened is set aside and a fresh one made.
    static void resetSecureValues();

    static bool isProfileComplete();
    // 1 to 4, or 0 for no known job.
    static int profileJobId();
    static void cacheProfileJob(const QJsonObject &info);
    static void cacheAccountInfo(const QJsonObject &info);
    // Whether the account information has the members that cacheAccountInfo stores as they stand; a missing job id
    // has its own rule and becomes 0.
    static bool holdsAccountInfo(const QJsonObject &info);
    static ProfileChanges &profileChanges();
};
