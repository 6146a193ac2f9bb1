#include "core/Failure.h"
#include "service/HmacSignatureHelper.h"
#include "service/ServiceUrl.h"
#include "service/SignInCredentials.h"
#include "state/PubValue.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QMap<QByteArray, QByteArray> asMap(const HeaderList &headers)
{
    QMap<QByteArray, QByteArray> map;
    for (const auto &[name, value] : headers)
        map.insert(name, value);
    return map;
}

QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// {"alg":"HS256"} . {"sub":"u-17"} . signature
const QString Token = u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0.c2ln"_s;

} // namespace

TEST(HmacSignatureHelper, SignsTheCanonicalText)
{
    // Expected values come from another HMAC implementation, not from Qt.
    const struct
    {
        QString method, path;
        QByteArray body;
        qint64 seconds;
        QString nonce, secret, signature;
    } cases[] = {
        {"GET", "/api/v1/info/", "", 1700000000, "0123456789abcdef0123456789abcdef", "s3cret",
         "+wmWjqSBt4x71mFFXf6ilNXqEUY30eqs41NScEhGTO8="},
        // The method is upper-cased in the canonical text only; the secret is taken as its UTF-8 bytes.
        {"post", "/api/v1/request", u"{\"Describtion\":\"سلام\"}"_s.toUtf8(), 1700000123,
         "ffffffffffffffffffffffffffffffff", u"کلید-secret"_s, "ZhaCXcpkrOzP39KIBSlrLN0DK/pAnD6n+xxHqRGEFEE="},
        // The query is signed as appended, not encoded; no secret is a key of zero bytes.
        {"DELETE", "/api/v2/calc/42?force=1&name=ali reza", "", 1, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "",
         "MKt4GBvZ8Obw7xHP+eXJswGruiyutXNXpH5Av7gA138="},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(HmacSignatureHelper::computeSignature(c.method, c.path, c.body, c.seconds, c.nonce, c.secret),
                  c.signature);
    }
    EXPECT_EQ(HmacSignatureHelper::sha256HexLower({}),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HmacSignatureHelper::sha256HexLower(u"سلام"_s.toUtf8()),
              "bda1fa48345336618741fd2c4bc02809eb099c49a9b02fb5056401ab6d4dc3e6");
}

TEST(HmacSignatureHelper, BuildsTheEightHeadersOfOneAttempt)
{
    const TestDevice device("android-bazaar");
    HmacSignatureHelper::unixSeconds = [] { return qint64(1700000000); };
    const auto first = HmacSignatureHelper::buildHeaders("PUT", "/api/v1/ads", "{}", "key", "secret", "tok");
    const auto second = HmacSignatureHelper::buildHeaders("PUT", "/api/v1/ads", "{}", "key", "secret", "tok");
    HmacSignatureHelper::unixSeconds = nullptr;

    const auto headers = asMap(first);
    ASSERT_EQ(first.size(), 8);
    ASSERT_EQ(headers.size(), 8);
    EXPECT_EQ(headers["Authorization"], "Bearer tok");
    EXPECT_EQ(headers["X-Api-Key"], "key");
    EXPECT_EQ(headers["X-Timestamp"], "1700000000");
    EXPECT_EQ(headers["X-Platform"], "2");
    EXPECT_EQ(headers["X-DeviceId"], "simulated-android");
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromLatin1(headers["X-Nonce"])).hasMatch());

    // Checked here with Qt's own HMAC over the text the service rebuilds from the headers.
    const QByteArray canonical = "PUT\n/api/v1/ads\n" + HmacSignatureHelper::sha256HexLower("{}").toLatin1()
        + "\n1700000000\n" + headers["X-Nonce"];
    EXPECT_EQ(headers["X-Signature"],
              QMessageAuthenticationCode::hash(canonical, "secret", QCryptographicHash::Sha256).toBase64());

    // Two attempts in the same second differ in nonce and so in signature.
    const auto again = asMap(second);
    EXPECT_NE(again["X-Nonce"], headers["X-Nonce"]);
    EXPECT_NE(again["X-Signature"], headers["X-Signature"]);
}

TEST(HmacSignatureHelper, DrawsIndependentHexKeys)
{
    QSet<QString> keys;
    for (int i = 0; i < 200; ++i) {
        const QString key = HmacSignatureHelper::newGuidN();
        ASSERT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(key).hasMatch()) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 200);
}

TEST(HmacSignatureHelper, DecodesTokensOfThreeSegments)
{
    const struct
    {
        QString token;
        QJsonValue sub;
    } good[] = {
        {Token, "u-17"}, // one "=" of padding
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhYmMifQ.", "abc"}, // two
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhPz5-In0.x", "a?>~"}, // the URL alphabet
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x", 1234},
    };
    for (const auto &[token, sub] : good) {
        SCOPED_TRACE(token.toStdString());
        const DecodedToken decoded = HmacSignatureHelper::decode(token);
        EXPECT_EQ(decoded.header[u"alg"], "HS256");
        EXPECT_EQ(decoded.payload[u"sub"], sub);
        EXPECT_EQ(decoded.signatureB64url, token.section(u'.', 2));
    }

    const QString bad[] = {
        "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0",
        "a.eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0.c2ln",
        "eyJhbGciOiJIUzI1NiJ9.eyJzdWIi*iJ1LTE3In0.x", // not Base64url
        "eyJhbGciOiJIUzI1NiJ9.bm90IGpzb24.x", // not JSON
        "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0ab.x", // a length that no Base64 has
        "",
    };
    for (const QString &token : bad)
        EXPECT_THROW(HmacSignatureHelper::decode(token), Failure) << token;
}

TEST(SignInCredentials, TakesAVerifiedCodeWholeOrNotAtAll)
{
    const QByteArray full = R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x", "refresh_token": "r",
        "expires_in": 300, "refresh_expires_in": "86400", "api_key": "k", "api_secret": "s", "extra": 1})";
    const auto changes = SignInCredentials::fromVerification(json(full));
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->value("accessToken"), "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x");
    EXPECT_EQ(changes->value("refresh_token"), "r");
    EXPECT_EQ(changes->value("expires_in"), "300");
    EXPECT_EQ(changes->value("refresh_expires_in"), "86400");
    EXPECT_EQ(changes->value("api_key"), "k");
    EXPECT_EQ(changes->value("api_secret"), "s");
    EXPECT_EQ(changes->value("userId"), "1234");
    EXPECT_TRUE(changes->contains("apiCallStartTime"));
    EXPECT_FALSE(changes->contains("token_type"));

    const QByteArray broken[] = {
        R"({"refresh_token": "r", "expires_in": 1, "refresh_expires_in": 1, "api_key": "k", "api_secret": "s"})",
        R"({"access_token": "a.b", "refresh_token": "r", "expires_in": 1, "refresh_expires_in": 1, "api_key": "k",
            "api_secret": "s"})",
        // A token without a subject gives no user id.
        R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJhbGciOiJIUzI1NiJ9.x", "refresh_token": "r", "expires_in": 1,
            "refresh_expires_in": 1, "api_key": "k", "api_secret": "s"})",
        R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x", "refresh_token": "", "expires_in": 1,
            "refresh_expires_in": 1, "api_key": "k", "api_secret": "s"})",
        R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x", "refresh_token": "r", "expires_in": null,
            "refresh_expires_in": 1, "api_key": "k", "api_secret": "s"})",
        R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x", "refresh_token": "r", "expires_in": 1,
            "refresh_expires_in": 1, "api_key": 5, "api_secret": "s"})",
        R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjEyMzR9.x", "refresh_token": "r", "expires_in": 1,
            "refresh_expires_in": 1, "api_key": "k"})",
        "[]",
    };
    for (const QByteArray &reply : broken)
        EXPECT_FALSE(SignInCredentials::fromVerification(json(reply))) << reply.toStdString();
}

TEST(SignInCredentials, StoresAVerifiedCodeInOneWrite)
{
    const TestDevice device;
    PubValue::updateSecureValues({{"accessToken", "old"}, {"api_key", "old-key"}, {"VerifyLogin", "False"}});

    using Acceptance = SignInCredentials::Acceptance;
    EXPECT_EQ(SignInCredentials::acceptVerification(R"({"access_token": "x.y.z", "api_key": "new"})",
                                                    {{"VerifyLogin", "True"}}),
              Acceptance::Malformed);
    EXPECT_EQ(SignInCredentials::acceptVerification("<html>", {{"VerifyLogin", "True"}}), Acceptance::Malformed);
    EXPECT_EQ(PubValue::getSecureValue("accessToken"), u"old");
    EXPECT_EQ(PubValue::getSecureValue("api_key"), u"old-key");
    EXPECT_EQ(PubValue::getSecureValue("VerifyLogin"), u"False");

    const QByteArray reply = R"({"access_token": ")" + Token.toUtf8()
        + R"(", "refresh_token": "r", "expires_in": 1, "refresh_expires_in": 2, "api_key": "k", "api_secret": "s"})";
    ASSERT_EQ(SignInCredentials::acceptVerification(reply, {{"VerifyLogin", "True"}}), Acceptance::Stored);
    EXPECT_EQ(PubValue::getSecureValue("accessToken"), Token);
    EXPECT_EQ(PubValue::getSecureValue("api_key"), u"k");
    EXPECT_EQ(PubValue::getSecureValue("userId"), u"u-17");
    EXPECT_EQ(PubValue::getSecureValue("VerifyLogin"), u"True");
}

TEST(SignInCredentials, TakesARefreshByTheSendersRules)
{
    const struct
    {
        QByteArray reply;
        QStringList required;
        bool userId;
        SecureStore::Changes changes;
        bool complete;
    } cases[] = {
        {R"({"access_token": ")" + Token.toUtf8() + R"(", "refresh_token": "r2"})",
         {},
         false,
         SecureStore::Changes{{"accessToken", Token}, {"refresh_token", "r2"}},
         true},
        {R"({"access_token": ")" + Token.toUtf8()
             + R"(", "refresh_token": "r2", "refresh_expires_in": 60, "token_type": "Bearer"})",
         {"refresh_expires_in", "token_type"},
         true,
         SecureStore::Changes{{"accessToken", Token},
                              {"refresh_token", "r2"},
                              {"refresh_expires_in", "60"},
                              {"token_type", "Bearer"},
                              {"userId", "u-17"}},
         true},
        // Short of a member that the sender needs: the tokens are still taken, and the refresh is incomplete.
        {R"({"access_token": ")" + Token.toUtf8() + R"(", "refresh_token": "r2", "refresh_expires_in": 60})",
         {"refresh_expires_in", "token_type"},
         true,
         SecureStore::Changes{
             {"accessToken", Token}, {"refresh_token", "r2"}, {"refresh_expires_in", "60"}, {"userId", "u-17"}},
         false},
        // The reusable call takes the tokens as a pair, and never needs them to decode.
        {R"({"access_token": ")" + Token.toUtf8() + R"(", "refresh_token": null})", {}, false, {}, false},
        {R"({"access_token": "not-a-token", "refresh_token": "r2"})",
         {},
         false,
         SecureStore::Changes{{"accessToken", "not-a-token"}, {"refresh_token", "r2"}},
         true},
        // The others keep what came before the first missing member, even the access token alone.
        {R"({"access_token": ")" + Token.toUtf8() + R"(", "token_type": "Bearer"})",
         {"refresh_expires_in", "token_type"},
         false,
         SecureStore::Changes{{"accessToken", Token}},
         false},
        {R"({"access_token": ")" + Token.toUtf8() + R"(", "refresh_token": "r2", "token_type": "Bearer"})",
         {"refresh_expires_in", "token_type"},
         false,
         SecureStore::Changes{{"accessToken", Token}, {"refresh_token", "r2"}},
         false},
        // A token without a subject, where the user id is taken from it: the tokens stay, the user id too.
        {R"({"access_token": "eyJhbGciOiJIUzI1NiJ9.eyJhbGciOiJIUzI1NiJ9.x", "refresh_token": "r2",
             "refresh_expires_in": 60, "token_type": "Bearer"})",
         {"refresh_expires_in", "token_type"},
         true,
         SecureStore::Changes{{"accessToken", "eyJhbGciOiJIUzI1NiJ9.eyJhbGciOiJIUzI1NiJ9.x"},
                              {"refresh_token", "r2"},
                              {"refresh_expires_in", "60"},
                              {"token_type", "Bearer"}},
         false},
        {R"({"access_token": "not-a-token", "refresh_token": "r2", "refresh_expires_in": 60, "token_type": "t"})",
         {"refresh_expires_in", "token_type"},
         true,
         SecureStore::Changes{{"accessToken", "not-a-token"},
                              {"refresh_token", "r2"},
                              {"refresh_expires_in", "60"},
                              {"token_type", "t"}},
         false},
    };
    for (const auto &[reply, required, userId, changes, complete] : cases) {
        SCOPED_TRACE(reply.toStdString());
        const auto refresh = SignInCredentials::fromRefresh(json(reply), required, userId);
        EXPECT_EQ(refresh.changes, changes);
        EXPECT_EQ(refresh.complete, complete);
    }
}

TEST(ServiceUrl, ReadsTheAddressFromTheEnvironment)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {" https://service.example/base// ", "https://service.example/base"},
        {"ftp://service.example", ""},
        {"127.0.0.1:8080", ""},
        {"http://service.example/?a=1", ""},
        {"http://user:pass@service.example", ""},
        {"", ""},
    };
    const TestDevice device;
    for (const auto &[value, url] : cases) {
        qputenv("TAVRIN_SERVICE_URL", value);
        PubValue::baseURL = "http://before";
        EXPECT_EQ(ServiceUrl::fromEnvironment(), url) << value.toStdString();
        EXPECT_EQ(ServiceUrl::applyFromEnvironment(), !url.isEmpty());
        EXPECT_EQ(PubValue::baseURL, url.isEmpty() ? "http://before" : url);
    }
    qunsetenv("TAVRIN_SERVICE_URL");
}
