#include "Service.h"
#include "support/Testing.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

using namespace Qt::StringLiterals;

namespace {

QJsonArray array(const Service::Reply &reply)
{
    return QJsonDocument::fromJson(reply.text).array();
}

// Whether anyone but the owner may touch the file.
bool shared(const QString &path)
{
    constexpr auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return QFile::permissions(path) & others;
}

const QJsonObject profile{{"Name", "کارگاه نور"}, {"Family", "_"}, {"CityId", 801}, {"JobId", 1}};

} // namespace

TEST(Account, TheProfileIsChosenFromTheListsAndSaved)
{
    Service service;
    const Service::Keys keys = service.signIn();
    const auto before = service.call(keys, "GET", "/api/v1/info/").body;
    EXPECT_EQ(before["isComplateProfile"], false);
    // Never the two asterisks that sign the user out.
    EXPECT_NE(before["FullName"], "*");

    const QJsonArray jobs = array(service.call(keys, "GET", "/jobCatagory/"));
    ASSERT_EQ(jobs.size(), 4);
    EXPECT_EQ(jobs[0]["id"], 1);
    const QJsonArray provinces = array(service.call(keys, "GET", "/api/v1/provinces?idCountry=1"));
    ASSERT_EQ(provinces.size(), 31);
    EXPECT_EQ(provinces[7]["name"], "تهران");
    const QJsonArray cities = array(service.call(keys, "GET", "/api/v1/cities?idProvince=8"));
    ASSERT_FALSE(cities.isEmpty());
    EXPECT_EQ(cities[0].toObject(), (QJsonObject{{"id", 801}, {"name", "تهران"}}));
    for (int province = 1; province <= 31; ++province)
        EXPECT_GE(array(service.call(keys, "GET", "/api/v1/cities?idProvince=" + std::to_string(province))).size(), 3);
    EXPECT_EQ(service.call(keys, "GET", "/api/v1/cities?idProvince=32").status, 404);

    for (const auto &[member, value] : std::initializer_list<std::pair<const char *, QJsonValue>>{
             {"Name", "  "}, {"CityId", 899}, {"CityId", 8.5}, {"JobId", 5}, {"JobId", "x"}}) {
        QJsonObject body = profile;
        body[member] = value;
        EXPECT_EQ(service.call(keys, "POST", "/api/v1/complate/", body).status, 400) << member;
    }
    EXPECT_EQ(service.call(keys, "GET", "/api/v1/info/").body["isComplateProfile"], false);

    QJsonObject textual = profile;
    textual["JobId"] = "1";
    ASSERT_EQ(service.call(keys, "POST", "/api/v1/complate/", textual).status, 200);
    const auto after = service.call(keys, "GET", "/api/v1/info/").body;
    EXPECT_EQ(after["FullName"], "کارگاه نور");
    EXPECT_EQ(after["Job"], jobs[0]["name"]);
    EXPECT_EQ(after["jobId"], 1);
    EXPECT_EQ(after["isComplateProfile"], true);
}

TEST(Account, TheProfileTakesEveryNameThatTheSheetLetsTheUserSend)
{
    Service service;
    const Service::Keys keys = service.signIn();
    // The sheet sends three characters or more, blanks counted, as typed.
    for (const QString &name : {u"   "_s, u" a "_s, u"abc"_s, u"Nour 2  "_s, u"۱۲۳"_s, u"٤٥٦ "_s, u" کارگاه نور "_s,
                                QString(20, QChar(0x06CC))}) {
        QJsonObject body = profile;
        body["Name"] = name;
        EXPECT_EQ(service.call(keys, "POST", "/api/v1/complate/", body).status, 200) << name;
        EXPECT_EQ(service.call(keys, "GET", "/api/v1/info/").body["FullName"], name);
    }
    for (const QString &name : {u""_s, u"ab"_s, QString(41, u'a')}) {
        QJsonObject body = profile;
        body["Name"] = name;
        EXPECT_EQ(service.call(keys, "POST", "/api/v1/complate/", body).status, 400) << name;
    }
}

TEST(Account, TheInboxTellsOfReportsAndKeepsReadMarks)
{
    Service service;
    const Service::Keys keys = service.signIn();
    EXPECT_TRUE(array(service.call(keys, "GET", "/api/v1/historybox")).isEmpty());

    const QJsonObject report{{"Describtion", " برش اشتباه "}, {"Request", R"({"Pieces":[]})"}};
    ASSERT_EQ(service.call(keys, "POST", "/api/v1/request", report).status, 200);
    ASSERT_EQ(service.call(keys, "POST", "/api/v1/request", QJsonObject{{"Describtion", "عالی"}}).status, 200);
    EXPECT_EQ(service.call(keys, "POST", "/api/v1/request", QJsonObject{{"Describtion", ""}}).status, 400);
    EXPECT_EQ(service.call(keys, "POST", "/api/v1/request", QJsonObject{{"Describtion", "x"}, {"Request", 1}}).status,
              400);

    QStringList kept;
    for (QDirIterator it(service.folder() + "/reports", QDir::Files); it.hasNext();) {
        const QString path = it.next();
        EXPECT_FALSE(shared(path));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        kept << QJsonDocument::fromJson(file.readAll()).object()["Describtion"].toString();
    }
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"برش اشتباه", "عالی"}));

    const QJsonArray inbox = array(service.call(keys, "GET", "/api/v1/historybox"));
    ASSERT_EQ(inbox.size(), 2);
    EXPECT_EQ(inbox[0]["RuleCode"], "MANUAL_SENDREQUEST");
    EXPECT_EQ(inbox[1]["RuleCode"], "MANUAL_SENDBUG");
    EXPECT_EQ(inbox[1]["IsRead"], false);

    const qint64 id = inbox[1]["Id"].toInteger();
    EXPECT_EQ(service.call(keys, "PUT", "/api/v1/readbox", QJsonObject{{"Id", id}}).status, 200);
    EXPECT_EQ(service.call(keys, "PUT", "/api/v1/readbox", QJsonObject{{"Id", id + 100}}).status, 404);
    // Another account cannot mark it.
    const Service::Keys other = service.signIn("09120000002");
    EXPECT_EQ(service.call(other, "PUT", "/api/v1/readbox", QJsonObject{{"Id", inbox[0]["Id"]}}).status, 404);

    const QJsonArray marked = array(service.call(keys, "GET", "/api/v1/historybox"));
    EXPECT_EQ(marked[1]["IsRead"], true);
    EXPECT_EQ(marked[0]["IsRead"], false);
}

TEST(Account, AccountsAndSignInsSurviveARestartWithNoSecretInTheClear)
{
    Service service;
    const Service::Keys keys = service.signIn();
    ASSERT_EQ(service.call(keys, "POST", "/api/v1/complate/", profile).status, 200);
    service.restart();

    EXPECT_EQ(service.call(keys, "GET", "/api/v1/info/").body["FullName"], "کارگاه نور");
    EXPECT_EQ(
        service.post("/auth/refresh", QJsonObject{{"userId", keys.userId}, {"refreshToken", keys.refresh}}).status,
        200);

    EXPECT_FALSE(shared(service.folder()));
    for (QDirIterator it(service.folder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        EXPECT_FALSE(shared(path)) << path;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        for (const QString &secret : {keys.apiSecret, keys.refresh, keys.access})
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << path;
    }
}

TEST(Account, ADamagedDataFolderStopsTheStartInsteadOfStartingOver)
{
    for (const char *file : {"key", "accounts.json"}) {
        Service service;
        service.signIn();
        QFile damaged(service.folder() + '/' + file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{damaged");
        damaged.close();
        EXPECT_THROW(service.restart(), std::runtime_error) << file;
        EXPECT_EQ(damaged.size(), 8) << file;
    }
}

TEST(Account, TheOtherCallsAnswerAsTheClientExpects)
{
    Service service;
    const Service::Keys keys = service.signIn();
    const auto ads = service.call(keys, "GET", "/api/v1/ads?phoneOrEmail=09120000001");
    EXPECT_EQ(ads.status, 200);
    EXPECT_EQ(ads.text, "[]");
    EXPECT_EQ(service.call(keys, "PUT", "/api/v1/ads", QJsonObject{{"id", 1}, {"action", "read"}}).status, 404);
    EXPECT_EQ(service.call(keys, "POST", "/devices/token", QJsonObject{{"deviceId", "d"}, {"token", QJsonValue::Null}})
                  .status,
              200);
    EXPECT_EQ(service.call(keys, "POST", "/devices/token", QJsonObject{{"token", "t"}}).status, 400);
    EXPECT_EQ(service.call(keys, "POST", "/api/v1/image/extract-parts", "{}").status, 501);
    EXPECT_EQ(service.call(keys, "POST", "/api/v1/voice/transcribe", "{}").status, 501);
    EXPECT_EQ(service.call(keys, "GET", "/api/v1/unknown").status, 404);
}

// However often an account posts, it keeps only its newest devices and reports: the accounts file stays small and the
// reports stay within their budget, while another account's keep theirs.
TEST(Account, AccountGrowthKeepsOnlyTheNewest)
{
    Service service;
    const Service::Keys keys = service.signIn();
    const Service::Keys other = service.signIn("09120000002");
    const auto token = [&](const Service::Keys &who, const QString &device) {
        return service
            .call(who, "POST", "/devices/token", QJsonObject{{"deviceId", device}, {"token", QString(4000, 't')}})
            .status;
    };
    ASSERT_EQ(token(other, u"theirs"_s), 200);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(token(keys, u"device-%1"_s.arg(i)), 200);
    // Heard of again, the first is the newest.
    ASSERT_EQ(token(keys, u"device-0"_s), 200);

    QFile file(service.folder() + "/accounts.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray accounts = file.readAll();
    EXPECT_LT(accounts.size(), 100'000);
    QMap<QString, QStringList> devices;
    for (const QJsonValue &account : QJsonDocument::fromJson(accounts)["accounts"].toArray())
        for (const QJsonValue &t : account["pushTokens"].toArray())
            devices[account["phone"].toString()] << t["deviceId"].toString();
    EXPECT_EQ(devices["09120000001"],
              (QStringList{"device-33", "device-34", "device-35", "device-36", "device-37", "device-38", "device-39",
                           "device-0"}));
    EXPECT_EQ(devices["09120000002"], QStringList{"theirs"});

    // Reports, kept by count and, when large, by bytes.
    const struct
    {
        const char *phone;
        qsizetype bytes;
        int sent, kept;
    } cases[] = {
        {"09120000003", 10, 14, 10},
        {"09120000004", 3 << 20, 8, 5},
    };
    for (const auto &c : cases) {
        const Service::Keys sender = service.signIn(QString::fromLatin1(c.phone));
        for (int i = 0; i < c.sent; ++i)
            ASSERT_EQ(service
                          .call(sender, "POST", "/api/v1/request",
                                QJsonObject{{"Describtion", QString::number(i)}, {"Request", QString(c.bytes, u'x')}})
                          .status,
                      200);
        QStringList kept;
        for (QDirIterator it(service.folder() + "/reports", QDir::Files); it.hasNext();) {
            QFile report(it.next());
            report.open(QIODevice::ReadOnly);
            const QJsonObject json = QJsonDocument::fromJson(report.readAll()).object();
            if (json["userId"].toInteger() == sender.userId.toLongLong())
                kept << json["Describtion"].toString();
        }
        std::sort(kept.begin(), kept.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QStringList newest;
        for (int i = c.sent - c.kept; i < c.sent; ++i)
            newest << QString::number(i);
        EXPECT_EQ(kept, newest) << c.phone;
    }
}
