#include "Guard.h"
#include "Nonces.h"
#include "Service.h"
#include "support/Testing.h"

#include <QRandomGenerator>
#include <functional>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime counts what it has handed out; its header comes with some compilers only.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const std::string info = "/api/v1/info/";

// What the process holds on its heap now.
std::size_t heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

TEST(Signing, RefusalsCarryTheStatusAndCodeThatTheClientRoutesOn)
{
    Service service;
    const Service::Keys keys = service.signIn();
    const Service::Keys other = service.signIn("09120000002");
    using Headers = Service::Headers;
    const struct
    {
        const char *name;
        std::function<Headers()> headers;
        int status;
        const char *error;
    } cases[] = {
        {"unsigned", [] { return Headers{}; }, 401, "token_missing"},
        {"forged token",
         [&] {
             Headers h = service.sign(keys, "GET", info, {});
             h["Authorization"] = "Bearer e30.eyJzdWIiOiIxIn0.AAAA";
             return h;
         },
         401, "token_invalid"},
        {"a token with another account's claims",
         [&] {
             const QStringList mine = keys.access.split('.'), theirs = other.access.split('.');
             Service::Keys swapped = keys;
             swapped.access = QStringList{mine[0], theirs[1], mine[2]}.join('.');
             return service.sign(swapped, "GET", info, {});
         },
         401, "token_invalid"},
        {"another account's key",
         [&] {
             Headers h = service.sign(keys, "GET", info, {});
             h["X-Api-Key"] = other.apiKey.toStdString();
             return h;
         },
         403, "invalid_api_key"},
        {"stale", [&] { return service.sign(keys, "GET", info, {}, service.now() - 301); }, 403,
         "timestamp_out_of_window"},
        {"from the future", [&] { return service.sign(keys, "GET", info, {}, service.now() + 301); }, 403,
         "timestamp_out_of_window"},
        {"timestamp in milliseconds", [&] { return service.sign(keys, "GET", info, {}, service.now() * 1000); }, 403,
         "timestamp_out_of_window"},
        {"timestamp not a number",
         [&] {
             Headers h = service.sign(keys, "GET", info, {});
             h["X-Timestamp"] = "-17";
             return h;
         },
         400, "timestamp_invalid"},
        {"signature of another path", [&] { return service.sign(keys, "GET", "/jobCatagory/", {}); }, 403,
         "invalid_signature"},
        {"signature of another method", [&] { return service.sign(keys, "POST", info, {}); }, 403, "invalid_signature"},
        {"signature over a body", [&] { return service.sign(keys, "GET", info, "{}"); }, 403, "invalid_signature"},
        {"signed with another secret",
         [&] {
             return service.sign({keys.access, {}, keys.apiKey, other.apiSecret}, "GET", info, {});
         },
         403, "invalid_signature"},
        {"signature not Base64",
         [&] {
             Headers h = service.sign(keys, "GET", info, {});
             h["X-Signature"] = "not base64!";
             return h;
         },
         400, "signature_base64_invalid"},
        {"no nonce",
         [&] {
             Headers h = service.sign(keys, "GET", info, {});
             h.erase("X-Nonce");
             return h;
         },
         400, "nonce_invalid"},
    };
    for (const auto &c : cases) {
        const auto reply = service.send("GET", info, {}, c.headers());
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body["error"], c.error) << c.name;
    }
    EXPECT_EQ(service.call(keys, "GET", info).status, 200);
}

TEST(Signing, ANonceServesOnceButAForgeryDoesNotUseItUp)
{
    Service service;
    const Service::Keys keys = service.signIn();
    Service::Headers headers = service.sign(keys, "GET", info, {});
    Service::Headers forged = headers;
    forged["X-Signature"] = service.sign(keys, "GET", "/jobCatagory/", {})["X-Signature"];

    EXPECT_EQ(service.send("GET", info, {}, forged).status, 403);
    EXPECT_EQ(service.send("GET", info, {}, headers).status, 200);
    const auto replayed = service.send("GET", info, {}, headers);
    EXPECT_EQ(replayed.status, 403);
    EXPECT_EQ(replayed.body["error"], "replay_detected");
}

TEST(Signing, TheQueryAndTheBodyAreSigned)
{
    Service service;
    const Service::Keys keys = service.signIn();
    EXPECT_EQ(service.call(keys, "GET", "/api/v1/cities?idProvince=8").status, 200);
    const auto moved = service.send("GET", "/api/v1/cities?idProvince=9", {},
                                    service.sign(keys, "GET", "/api/v1/cities?idProvince=8", {}));
    EXPECT_EQ(moved.body["error"], "invalid_signature");

    const QByteArray body = R"({"deviceId":"desktop-windowsId","token":"desktop-tokenId"})";
    EXPECT_EQ(service.call(keys, "POST", "/devices/token", body).status, 200);
    const auto altered = service.send("POST", "/devices/token", R"({"deviceId":"x","token":"y"})",
                                      service.sign(keys, "POST", "/devices/token", body));
    EXPECT_EQ(altered.body["error"], "invalid_signature");
}

// A nonce is kept for ten minutes at whatever rate the service signs for, so it must cost only a few bytes; one still
// in use is refused however many are kept beside it, and what has expired gives its memory back.
TEST(Signing, NonceMemoryIsAFewBytesEach)
{
    constexpr int count = 200'000;
    constexpr qint64 start = Service::start, until = start + 2 * Guard::window;
    // As the guard keeps them: the sign-in's API key, then the nonce that the client drew.
    std::vector<QByteArray> sent;
    for (int i = 0; i < count; ++i)
        sent.push_back("0123456789abcdef0123456789abcdef\n"
                       + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0')
                       + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0'));

    const std::size_t before = heapBytes();
    Nonces nonces;
    for (const QByteArray &nonce : sent)
        ASSERT_TRUE(nonces.remember(nonce, start, until));
    const double perNonce = double(heapBytes() - before) / count;
    EXPECT_LT(perNonce, 64) << "bytes per nonce";

    for (int i = 0; i < count; i += 997)
        EXPECT_FALSE(nonces.remember(sent[i], until - 1, until + 600)) << i;
    EXPECT_TRUE(nonces.remember(sent[0], until, until + 2 * Guard::window)) << "free again once it expired";
    // Long after, with every nonce expired, the store shrinks to its start.
    EXPECT_TRUE(nonces.remember("another", until + 3600, until + 4200));
    EXPECT_LT(heapBytes() - before, std::size_t(1) << 20);
}
