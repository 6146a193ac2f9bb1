#include "Accounts.h"
#include "Service.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject verification(const QString &code, const QString &phone = QString::fromLatin1(Service::phone))
{
    return {{"phoneOrEmail", phone},
            {"code", code},
            {"deviceId", "desktop-windowsId"},
            {"deviceInfo", "desktop-windowsInfo"},
            {"reprovision", true}};
}

QString wrong(const QString &code)
{
    return QStringLiteral("%1").arg((code.toInt() + 1) % 10000, 4, 10, QLatin1Char('0'));
}

} // namespace

TEST(SignIn, ThePrintedCodeSignsInOnceAndAWrongOneNever)
{
    Service service;
    ASSERT_EQ(service.post("/auth/request-otp", QJsonObject{{"phoneOrEmail", Service::phone}}).status, 200);
    const QString code = service.code(Service::phone);
    ASSERT_EQ(code.size(), 4);

    const auto refused = service.post("/auth/verify-otp", verification(wrong(code)));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"], "invalid_code");

    const auto accepted = service.post("/auth/verify-otp/", verification(code));
    ASSERT_EQ(accepted.status, 200);
    for (const char *member : {"access_token", "refresh_token", "api_key", "api_secret"})
        EXPECT_FALSE(accepted.body[member].toString().isEmpty()) << member;
    EXPECT_GT(accepted.body["expires_in"].toInteger(), 0);
    EXPECT_GT(accepted.body["refresh_expires_in"].toInteger(), 0);
    EXPECT_EQ(accepted.body["access_token"].toString().count('.'), 2);

    EXPECT_EQ(service.post("/auth/verify-otp", verification(code)).body["error"], "code_expired");
}

TEST(SignIn, CodesExpireAndAllowFewTries)
{
    Service service;
    const QJsonObject ask{{"phoneOrEmail", Service::phone}};

    service.post("/auth/request-otp", ask);
    service.advance(121);
    EXPECT_EQ(service.post("/auth/verify-otp", verification(service.code(Service::phone))).body["error"],
              "code_expired");

    service.post("/auth/request-otp/", ask);
    const QString code = service.code(Service::phone);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(service.post("/auth/verify-otp", verification(wrong(code))).body["error"], "invalid_code");
    EXPECT_EQ(service.post("/auth/verify-otp", verification(code)).status, 400);

    // Five codes in a quarter of an hour, then a pause.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(service.post("/auth/request-otp", ask).status, 200);
    EXPECT_EQ(service.post("/auth/request-otp", ask).status, 429);
    service.advance(15 * 60);
    EXPECT_EQ(service.post("/auth/request-otp", ask).status, 200);
}

TEST(SignIn, MalformedRequestsAreRefused)
{
    Service service;
    const struct
    {
        const char *path;
        QByteArray body;
    } cases[] = {
        {"/auth/request-otp", "{\"phoneOrEmail\":"},
        {"/auth/request-otp", "[]"},
        {"/auth/request-otp", "{\"phoneOrEmail\":\"0912000000\"}"},
        {"/auth/request-otp", "{\"phoneOrEmail\":\"0912000000x\"}"},
        {"/auth/request-otp", "{\"phoneOrEmail\":9120000001}"},
        {"/auth/verify-otp", "{\"phoneOrEmail\":\"09120000001\",\"code\":\"1234\"}"},
        {"/auth/verify-otp", "{\"phoneOrEmail\":\"09120000001\",\"code\":1234}"},
        {"/auth/refresh", "{\"refreshToken\":\"\"}"},
        {"/auth/refresh", "nonsense"},
    };
    for (const auto &c : cases) {
        const auto reply = service.post(c.path, c.body);
        EXPECT_GE(reply.status, 400) << c.path << ' ' << c.body.toStdString();
        EXPECT_LT(reply.status, 500) << c.path << ' ' << c.body.toStdString();
        EXPECT_FALSE(reply.body["error"].toString().isEmpty());
    }
}

TEST(SignIn, ARefreshTokenServesOnceForItsOwnUser)
{
    Service service;
    const Service::Keys keys = service.signIn();
    service.advance(Accounts::accessLifetime);
    const auto expired = service.call(keys, "GET", "/api/v1/info/");
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.body["error"], "token_expired");

    const auto other = service.post(
        "/auth/refresh",
        QJsonObject{{"userId", keys.userId + "9"}, {"refreshToken", keys.refresh}, {"deviceId", "desktop-windowsId"}});
    EXPECT_EQ(other.status, 401);

    const QJsonObject body{{"userId", keys.userId}, {"refreshToken", keys.refresh}, {"deviceId", "desktop-windowsId"}};
    // The job client sends its refresh with the signing headers of the refused request, expired token and all.
    const auto renewed = service.send("POST", "/auth/refresh/", QJsonDocument(body).toJson(QJsonDocument::Compact),
                                      service.sign(keys, "POST", "/api/v2/calc", "{}"));
    ASSERT_EQ(renewed.status, 200);
    EXPECT_EQ(renewed.body["token_type"], "Bearer");
    EXPECT_GT(renewed.body["refresh_expires_in"].toInteger(), 0);
    Service::Keys fresh = keys;
    fresh.access = renewed.body["access_token"].toString();
    fresh.refresh = renewed.body["refresh_token"].toString();
    EXPECT_EQ(service.call(fresh, "GET", "/api/v1/info/").status, 200);

    // Requests that met the expiry together each refresh with the same token: for a moment each gets the new one.
    const auto twin = service.post("/auth/refresh", body);
    ASSERT_EQ(twin.status, 200);
    EXPECT_EQ(twin.body["refresh_token"], renewed.body["refresh_token"]);
    EXPECT_EQ(
        service.call({twin.body["access_token"].toString(), {}, keys.apiKey, keys.apiSecret}, "GET", "/api/v1/info/")
            .status,
        200);
    service.advance(Accounts::refreshGrace);
    EXPECT_EQ(service.post("/auth/refresh", body).status, 401);

    // The client sends a null user id when it has none.
    const auto anonymous
        = service.post("/auth/refresh", QJsonObject{{"userId", QJsonValue::Null}, {"refreshToken", fresh.refresh}});
    ASSERT_EQ(anonymous.status, 200);

    service.advance(Accounts::refreshLifetime);
    EXPECT_EQ(service.post("/auth/refresh", QJsonObject{{"refreshToken", anonymous.body["refresh_token"]}}).status,
              401);
}
