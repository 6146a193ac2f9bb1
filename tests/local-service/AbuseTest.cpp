#include "Codes.h"
#include "Service.h"
#include "support/Testing.h"

#include <QElapsedTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A connection on which the test writes raw HTTP, as a hostile sender would.
class Wire
{
public:
    // From any loopback address, each a sender of its own.
    explicit Wire(int port, const char *from = "127.0.0.1")
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<const sockaddr *>(&source), sizeof source), 0) << from;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval limit{2, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        EXPECT_EQ(::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    }
    ~Wire() { ::close(m_socket); }

    // Still open, with nothing from the service: neither a reply nor a close has come.
    bool held() const
    {
        pollfd entry{m_socket, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 0;
    }

    // False once the service no longer takes what is sent.
    bool send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(std::size_t(sent));
        }
        return true;
    }

    // The status of the reply that came whole within the time; 0 for none.
    int reply(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        std::string bytes;
        char chunk[4096];
        while (clock.elapsed() < ms) {
            pollfd entry{m_socket, POLLIN, 0};
            if (::poll(&entry, 1, int(ms - clock.elapsed())) <= 0)
                break;
            const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            bytes.append(chunk, std::size_t(n));
            const std::size_t head = bytes.find("\r\n\r\n");
            const std::size_t length = bytes.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos
                && bytes.size() >= head + 4 + std::stoul(bytes.substr(length + 16)))
                break;
        }
        return bytes.starts_with("HTTP/1.1 ") ? std::stoi(bytes.substr(9, 3)) : 0;
    }

    // The status of the reply when its first read holds it whole; 0 otherwise.
    int firstRead(int ms)
    {
        pollfd entry{m_socket, POLLIN, 0};
        if (::poll(&entry, 1, ms) <= 0)
            return 0;
        char chunk[4096];
        const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
        const std::string bytes(chunk, std::size_t(std::max<ssize_t>(n, 0)));
        const std::size_t head = bytes.find("\r\n\r\n");
        const std::size_t length = bytes.find("Content-Length: ");
        if (head == std::string::npos || length == std::string::npos
            || bytes.size() != head + 4 + std::stoul(bytes.substr(length + 16)))
            return 0;
        return std::stoi(bytes.substr(9, 3));
    }

private:
    int m_socket;
};

std::string chunks(std::size_t count, std::size_t size)
{
    char line[32];
    std::snprintf(line, sizeof line, "%zx\r\n", size);
    std::string body;
    for (std::size_t i = 0; i < count; ++i)
        body += line + std::string(size, 'x') + "\r\n";
    return body;
}

} // namespace

TEST(Abuse, ABodyPastTheLimitIsRefusedAsItArrivesWhateverItsFraming)
{
    Service service;
    const std::string chunked = "POST /api/v2/calc HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
    constexpr std::size_t piece = 64 << 10;
    const struct
    {
        const char *name;
        std::string request;
        int status;
    } cases[] = {
        // No terminating chunk follows, so only a refusal on arrival answers in time.
        {"chunks past the limit", chunked + chunks(Server::bodyLimit / piece + 1, piece), 413},
        {"one chunk of 256 MiB", chunked + "10000000\r\n" + std::string(piece, 'x'), 413},
        {"a length of 256 MiB",
         "POST /api/v2/calc HTTP/1.1\r\nHost: a\r\nContent-Length: 268435456\r\n\r\n" + std::string(piece, 'x'), 413},
        // Up to the limit a body arrives whole, and only then is the missing sign-in refused.
        {"chunks up to the limit", chunked + chunks(Server::bodyLimit / piece, piece) + "0\r\n\r\n", 401},
    };
    for (const auto &c : cases) {
        QElapsedTimer clock;
        clock.start();
        Wire wire(service.port());
        wire.send(c.request);
        EXPECT_EQ(wire.reply(3000), c.status) << c.name;
        EXPECT_LT(clock.elapsed(), 3000) << c.name;
    }
    EXPECT_EQ(service.post("/auth/request-otp", QJsonObject{{"phoneOrEmail", Service::phone}}).status, 200);
}

TEST(Abuse, SendersThatDripTheirRequestsHoldNoWorkerAndAreCutOff)
{
    Limits limits;
    limits.requestMs = 1500;
    Service service(2, limits);
    // Far more than there are threads to answer, from eight senders; half drip their heads, half their bodies.
    std::vector<std::unique_ptr<Wire>> drippers;
    for (int i = 0; i < 64; ++i) {
        drippers.push_back(std::make_unique<Wire>(service.port(), ("127.0.0." + std::to_string(2 + i % 8)).c_str()));
        drippers.back()->send(i % 2 ? "GET /api/v1/info/ HTTP/1.1\r\nHost: a\r\n"
                                    : "POST /auth/request-otp HTTP/1.1\r\nHost: a\r\nContent-Length: 1000\r\n\r\n");
    }
    std::atomic<bool> dripping = true;
    std::thread drip([&] {
        for (int round = 0; dripping && round < 30; ++round) {
            for (const auto &dripper : drippers)
                dripper->send("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(service.post("/auth/request-otp", QJsonObject{{"phoneOrEmail", Service::phone}}).status, 200);
    EXPECT_LT(clock.elapsed(), 2000);

    for (const auto &dripper : drippers)
        EXPECT_EQ(dripper->reply(3000), 408);
    EXPECT_LT(clock.elapsed(), 4000);
    dripping = false;
    drip.join();
}

// The client never compresses what it sends, and the library would unpack a body past every limit before any sign-in
// is checked. A compressed body is refused from its head, however it names its coding and wherever it goes.
TEST(Abuse, ACompressedBodyIsRefusedUnopened)
{
    Service service;
    // 64 MiB of zeros in some 64 KB: a zlib stream, which gzip and deflate both unpack.
    const std::string bomb = qCompress(QByteArray(64 << 20, '\0'), 9).mid(4).toStdString();
    const auto request = [&](const std::string &path, const std::string &coding, const std::string &body) {
        return "POST " + path + " HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\n" + coding
            + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const struct
    {
        const char *coding;
        int status;
    } cases[] = {
        {"Content-Encoding: gzip\r\n", 415},
        {"Content-Encoding: deflate\r\n", 415},
        {"Content-Encoding: br\r\n", 415},
        {"content-encoding: GZIP\r\n", 415},
        // The library reads a header's value as a URL's text: this is gzip to it.
        {"Content-Encoding: %67zip\r\n", 415},
        {"Content-Encoding: identity\r\nContent-Encoding: gzip\r\n", 415},
        // Not compressed: the body is read as it stands.
        {"Content-Encoding: identity\r\n", 400},
        {"", 400},
    };
    for (const std::string path : {"/auth/request-otp", "/api/v2/calc"}) {
        for (const auto &c : cases) {
            Wire wire(service.port());
            wire.send(request(path, c.coding, bomb));
            const int expected = c.status == 400 && path != "/auth/request-otp" ? 401 : c.status;
            EXPECT_EQ(wire.reply(3000), expected) << path << ' ' << c.coding;
        }
    }
    const std::string phone = R"({"phoneOrEmail":"09120000001"})";
    Wire plain(service.port());
    plain.send(request("/auth/request-otp", "Content-Encoding: identity\r\n", phone));
    EXPECT_EQ(plain.reply(3000), 200);
}

// However many connections one sender opens, and however much it leaves unfinished in them, it holds only its share:
// every other sender still gets in.
TEST(Abuse, OneSenderCannotLockOutTheOthers)
{
    Limits limits;
    limits.connections = 40;
    limits.connectionsPerSender = 10;
    limits.buffered = 8 << 20;
    limits.bufferedPerSender = 2 << 20;
    // Eight unfinished requests of exactly 1 MiB each fill every byte that may be held.
    const std::string head = "POST /auth/request-otp HTTP/1.1\r\nHost: a\r\nContent-Length: 2097152\r\n\r\n";
    const struct
    {
        const char *name;
        std::string sent;
        int connections;
        // The most connections that the sender's share holds, and whether it then holds that many: ten heads of a
        // few bytes, or two bodies of 1 MiB, fewer when the chunks of several still came in turn.
        int share;
        bool shareFilled;
        // Between connections, so that each body has arrived before the next begins.
        int pauseMs;
    } cases[] = {
        {"heads that never end", "GET /api/v1/info/ HTTP/1.1\r\nHost: a\r\n", limits.connections,
         limits.connectionsPerSender, true, 0},
        {"bodies that never end", head + std::string((1 << 20) - head.size(), 'x'), 8,
         int(limits.bufferedPerSender >> 20), false, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Service service(2, limits);
        std::vector<std::unique_ptr<Wire>> hog;
        for (int i = 0; i < c.connections; ++i) {
            hog.push_back(std::make_unique<Wire>(service.port(), "127.0.0.2"));
            hog.back()->send(c.sent);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
        }
        // A refusal comes as the bytes arrive; what is held stays unanswered for far longer than the test runs.
        const auto heldNow
            = [&] { return int(std::count_if(hog.begin(), hog.end(), [](const auto &wire) { return wire->held(); })); };
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QElapsedTimer clock;
        clock.start();
        while (heldNow() > c.share && clock.elapsed() < 3000)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int held = heldNow();
        EXPECT_LE(held, c.share) << "the sender holds at most its share";
        if (c.shareFilled) {
            EXPECT_EQ(held, c.share) << "and is given its share";
        }
        int refused = 0;
        for (const auto &wire : hog) {
            if (!wire->held())
                refused += wire->reply(1000) == 503;
        }
        EXPECT_EQ(refused, c.connections - held) << "each connection past the share is told the service is busy";
        // Senders from other loopback addresses, and the test's own client, are answered.
        for (int k = 0; k < 16; ++k) {
            const std::string from = "127.0.0." + std::to_string(3 + k);
            const std::string phone = "0912000" + std::to_string(1000 + k);
            const std::string json = R"({"phoneOrEmail":")" + phone + "\"}";
            Wire other(service.port(), from.c_str());
            other.send("POST /auth/request-otp HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(json.size())
                       + "\r\n\r\n" + json);
            EXPECT_EQ(other.reply(3000), 200) << from;
        }
        EXPECT_EQ(service.post("/auth/request-otp", QJsonObject{{"phoneOrEmail", Service::phone}}).status, 200);
    }
}

namespace {

// A code request for the phone, from a loopback address of the sender's own; the status of its reply, 0 for none.
int askCode(int port, const std::string &from, const QString &phone)
{
    const std::string json = R"({"phoneOrEmail":")" + phone.toStdString() + "\"}";
    Wire wire(port, from.c_str());
    wire.send("POST /auth/request-otp HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(json.size())
              + "\r\n\r\n" + json);
    return wire.reply(3000);
}

QString phoneNumber(int n)
{
    return QStringLiteral("0912%1").arg(n, 7, 10, QLatin1Char('0'));
}

} // namespace

// Whoever asks for codes, signed in or not, chooses the phones that the service holds for a quarter of an hour: it
// holds no more of them than it has room for, and one sender fills only its share. A phone that is held still gets
// its codes and signs in when the room is full, and the room comes back as the requests leave the window.
TEST(Abuse, CodeRequestsBoundedInAllAndForEachSender)
{
    Limits limits;
    limits.codePhones = 48;
    limits.codePhonesPerSender = 16;
    Service service(2, limits);
    const int port = service.port();
    int phone = 0;
    for (int i = 0; i < limits.codePhonesPerSender; ++i)
        ASSERT_EQ(askCode(port, "127.0.0.2", phoneNumber(phone++)), 200) << i;
    EXPECT_EQ(askCode(port, "127.0.0.2", phoneNumber(phone++)), 429) << "past the sender's share";
    // The refused phone took no room: two more senders fill the rest.
    for (const std::string from : {"127.0.0.3", "127.0.0.4"})
        for (int i = 0; i < limits.codePhonesPerSender; ++i)
            ASSERT_EQ(askCode(port, from, phoneNumber(phone++)), 200) << from << ' ' << i;
    EXPECT_EQ(askCode(port, "127.0.0.5", phoneNumber(phone++)), 503) << "the room is full";

    // A phone that is held asks again and signs in, from any sender.
    const QString held = phoneNumber(0);
    EXPECT_EQ(askCode(port, "127.0.0.5", held), 200);
    const QJsonObject verification{
        {"phoneOrEmail", held}, {"code", service.code(held)}, {"deviceId", "desktop-windowsId"}, {"reprovision", true}};
    EXPECT_EQ(service.post("/auth/verify-otp", verification).status, 200);

    // Once their requests are older than the window, the phones are let go.
    service.advance(Codes::requestWindow + 1);
    EXPECT_EQ(askCode(port, "127.0.0.5", phoneNumber(phone++)), 200);
    for (int i = 1; i < limits.codePhonesPerSender; ++i)
        ASSERT_EQ(askCode(port, "127.0.0.2", phoneNumber(phone++)), 200) << i;
}

// Four senders whose shares together are all the connections still leave room for newcomers, each of whom gets in
// with a connection of its own; once even that room is taken, a newcomer is told the service is busy rather than
// reset.
TEST(Abuse, RoomForNewSendersWhenOthersHoldTheirShares)
{
    Limits limits;
    limits.connections = 40;
    limits.connectionsPerSender = 10;
    Service service(2, limits);
    const std::string unfinished = "GET /api/v1/info/ HTTP/1.1\r\nHost: a\r\n";
    std::vector<std::unique_ptr<Wire>> hogs;
    for (int sender = 0; sender < 4; ++sender)
        for (int i = 0; i < limits.connectionsPerSender; ++i) {
            hogs.push_back(std::make_unique<Wire>(service.port(), ("127.0.0." + std::to_string(2 + sender)).c_str()));
            hogs.back()->send(unfinished);
        }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int kept = limits.connections / 8;
    int refused = 0;
    for (auto it = hogs.begin(); it != hogs.end();) {
        if ((*it)->held()) {
            ++it;
            continue;
        }
        refused += (*it)->reply(1000) == 503;
        it = hogs.erase(it);
    }
    EXPECT_EQ(int(hogs.size()), limits.connections - kept) << "the senders hold all but the newcomers' room";
    EXPECT_EQ(refused, 4 * limits.connectionsPerSender - int(hogs.size())) << "and are told of the rest";

    std::vector<std::unique_ptr<Wire>> newcomers;
    for (int i = 0; i < kept; ++i) {
        newcomers.push_back(std::make_unique<Wire>(service.port(), ("127.0.0." + std::to_string(10 + i)).c_str()));
        newcomers.back()->send(unfinished);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const auto &newcomer : newcomers)
        EXPECT_TRUE(newcomer->held()) << "a newcomer gets in";
    // A whole request, so that the service has it unread when it refuses.
    Wire late(service.port(), "127.0.0.30");
    late.send("POST /auth/request-otp HTTP/1.1\r\nHost: a\r\nContent-Length: 65536\r\n\r\n" + std::string(65536, ' '));
    EXPECT_EQ(late.reply(3000), 503);
}

// On a kept-alive connection every reply leaves whole as soon as it is written: sent as head and body apart, each
// body waited for the client's acknowledgement of its head, which a client delays.
TEST(Connections, AKeptAliveReplyLeavesWholeNoDelay)
{
    Service service;
    Wire wire(service.port());
    const std::string json = R"({"phoneOrEmail":"1"})";
    const std::string request = "POST /auth/request-otp HTTP/1.1\r\nHost: a\r\nContent-Length: "
        + std::to_string(json.size()) + "\r\n\r\n" + json;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(wire.send(request));
        EXPECT_EQ(wire.firstRead(3000), 400) << "reply " << i << " came whole in its first read";
    }
}
