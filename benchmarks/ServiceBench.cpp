/*
 * Puts the service under load over real sockets and counts what comes back. A child process runs
 * the service on a port of its own choosing; accounts sign in one after another with the codes it
 * prints, and then client threads send signed requests until a shared deadline. The threads share
 * the accounts, two job bodies and two atomic counters, while one more thread feeds the dripping
 * connections. Shutdown runs in order: clients end first, then the drip thread, then its sockets,
 * and the program's peak memory is read while it still lives.
 */
#include "local-service/BoardJob.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

// The local service as its own program, on loopback, with the codes that it prints.
class Program
{
public:
    // Port 0 leaves the choice of port to the other side, so the real one is read from the first
    // line printed. If that line does not come or does not match, `port` stays 0, which the
    // benchmark takes as a failed start.
    Program()
    {
        m_process.start(TAVRIN_SERVICE, {"--port", "0", "--data", m_folder.filePath("data")});
        const auto listening = QRegularExpression(R"(listening on http://127\.0\.0\.1:(\d+))").match(line());
        port = listening.hasMatch() ? listening.captured(1).toInt() : 0;
    }
    ~Program()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

    // Each wait lasts up to five seconds and starts again when output without a full line arrives;
    // silence gives an empty string. Every call consumes a line, so callers must read in the order
    // in which the program prints.
    QString line()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {}
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    // The most memory that the program has held, in MiB.
    double peakMiB() const
    {
        // VmHWM is the kernel's high-water mark of resident memory, and the entry exists only
        // while the process does, so this must be read before the destructor ends it. A mark of
        // 204800 kB gives 200.
        QFile status(u"/proc/%1/status"_s.arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        const auto peak = QRegularExpression(R"(VmHWM:\s+(\d+) kB)").match(QString::fromLatin1(status.readAll()));
        return peak.hasMatch() ? peak.captured(1).toDouble() / 1024 : 0;
    }

    int port = 0;

private:
    // Members are destroyed in reverse order, so the process object goes before the folder that
    // holds its data is removed.
    QTemporaryDir m_folder;
    QProcess m_process;
};

struct Keys
{
    std::string access, apiKey;
    QByteArray secret;
};

std::string json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Takes the code from the program's next printed line, so sign-ins must not overlap: two at once
// could read each other's codes. Without a reply to the second request, an empty body is parsed
// and all three keys come out empty.
Keys signIn(Program &program, httplib::Client &client, const QString &phone)
{
    client.Post("/auth/request-otp", json({{"phoneOrEmail", phone}}), "application/json");
    const QString code = QRegularExpression(R"(code for \d+: (\d{4}))").match(program.line()).captured(1);
    const auto verified
        = client.Post("/auth/verify-otp", json({{"phoneOrEmail", phone}, {"code", code}}), "application/json");
    const QJsonObject keys
        = QJsonDocument::fromJson(QByteArray::fromStdString(verified ? verified->body : "")).object();
    return {keys["access_token"].toString().toStdString(), keys["api_key"].toString().toStdString(),
            keys["api_secret"].toString().toUtf8()};
}

// A signed request as the application sends it; its status, 0 when nothing came back.
int call(httplib::Client &client, const Keys &keys, const std::string &method, const std::string &target,
         const std::string &body = {}, std::string *reply = nullptr)
{
    const QByteArray stamp = QByteArray::number(QDateTime::currentSecsSinceEpoch());
    // Each 64-bit half is padded to 16 hex digits, so that the nonce always has 32 characters: 255
    // becomes fourteen zeros and "ff".
    const QByteArray nonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0')
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
    // Five lines are signed: method, target, hex SHA-256 of the body, time and nonce. The time and
    // nonce must be the same bytes as in the headers below, and an empty body still contributes
    // its hash.
    const QByteArray text = QByteArray::fromStdString(method) + '\n' + QByteArray::fromStdString(target) + '\n'
        + QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Sha256).toHex() + '\n' + stamp
        + '\n' + nonce;
    const QByteArray signature
        = QMessageAuthenticationCode::hash(text, keys.secret, QCryptographicHash::Sha256).toBase64();
    httplib::Request request;
    request.method = method;
    request.path = target;
    request.headers = {{"Authorization", "Bearer " + keys.access},
                       {"X-Api-Key", keys.apiKey},
                       {"X-Timestamp", stamp.toStdString()},
                       {"X-Nonce", nonce.toStdString()},
                       {"X-Signature", signature.toStdString()}};
    if (method == "POST") {
        request.body = body;
        request.set_header("Content-Type", "application/json");
    }
    const auto result = client.send(request);
    // Without a response `reply` keeps its former content, so callers look at the status before
    // they parse it.
    if (result && reply)
        *reply = result->body;
    return result ? result->status : 0;
}

// A sender that drips the head of a request, a byte at a time, and never ends it.
int dripper(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    // The blank line that would end the head is left out, so each byte sent later only lengthens
    // another header line. The caller owns the returned descriptor and closes it.
    constexpr std::string_view start = "GET /api/v1/info/ HTTP/1.1\r\nHost: a\r\n";
    ::send(socket, start.data(), start.size(), MSG_NOSIGNAL);
    return socket;
}

} // namespace

// Clients that each sign in, read the account, ask for small plans and now and then queue a large one and fetch its
// result, for a bounded time, each from a loopback address of its own and on a connection that it keeps from request
// to request, as the application's client does; the second argument adds senders that drip
// their requests all the while, from one address. Reports the
// answered requests per second, the failures (no reply, or a status that the client would not expect) and the
// program's peak memory.
void BM_ServiceUnderLoad(benchmark::State &state)
{
    const int clients = int(state.range(0));
    const int drippers = int(state.range(1));
    constexpr auto duration = std::chrono::seconds(5);
    std::atomic<long> answered = 0, failed = 0;
    double peak = 0;
    for (auto _ : state) {
        Program program;
        if (!program.port) {
            state.SkipWithError("the service did not start");
            return;
        }
        httplib::Client door("127.0.0.1", program.port);
        std::vector<Keys> accounts;
        // One account serves four clients, with at least one account: 64 clients share 16. The
        // index is padded to seven digits, so account 3 gets 09120000003, the eleven digits that
        // the service accepts.
        for (int i = 0; i < std::max(1, clients / 4); ++i)
            accounts.push_back(signIn(program, door, u"0912%1"_s.arg(i, 7, 10, QChar(u'0'))));

        std::atomic<bool> running = true;
        std::vector<int> drips;
        for (int i = 0; i < drippers; ++i)
            drips.push_back(dripper(program.port));
        std::thread drip([&] {
            // MSG_NOSIGNAL matters here: the service may have closed a connection, and a plain
            // send to it could end the benchmark with SIGPIPE.
            while (running) {
                for (const int socket : drips)
                    ::send(socket, "x", 1, MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });

        const std::string small = json(boardJob(8));
        const std::string large = json(boardJob(600));
        const auto end = Clock::now() + duration;
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", program.port);
                // Each client from a loopback address of its own, as clients come from their own devices.
                client.set_interface("127.0.1." + std::to_string(1 + i % 250));
                client.set_read_timeout(30);
                client.set_keep_alive(true);
                // A reference is enough, since nothing is added to the accounts once the threads
                // run.
                const Keys &keys = accounts[std::size_t(i) % accounts.size()];
                // The conditional yields one of the two atomics itself, not a copy, so the
                // increment lands in the shared counter. Status 0 is in none of the lists, so a
                // missing reply counts as failed.
                auto count = [&](int status, std::initializer_list<int> expected) {
                    (std::find(expected.begin(), expected.end(), status) != expected.end() ? answered : failed)++;
                };
                for (int round = 0; Clock::now() < end; ++round) {
                    count(call(client, keys, "GET", "/api/v1/info/"), {200});
                    count(call(client, keys, "POST", "/api/v2/calc", small), {200});
                    // Round 0 passes as well, so every client queues a large job at once and then
                    // again in rounds 8, 16 and so on.
                    if (round % 8 != 0)
                        continue;
                    std::string reply;
                    const int status = call(client, keys, "POST", "/api/v2/calc", large, &reply);
                    // A 429 is an expected answer under this load, but it brings no operation to
                    // follow.
                    count(status, {202, 429});
                    if (status != 202)
                        continue;
                    const std::string id = QJsonDocument::fromJson(QByteArray::fromStdString(reply))["operationId"]
                                               .toString()
                                               .toStdString();
                    // Polls may run ten seconds past the deadline, so that a job queued near the
                    // end can still complete. However the loop ends, the result is then requested
                    // and must answer 200, so a job that is not ready counts as failed.
                    for (std::string word; word != "completed" && Clock::now() < end + std::chrono::seconds(10);) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        const int polled = call(client, keys, "GET", "/api/v2/calc/status/" + id, {}, &reply);
                        count(polled, {200});
                        if (polled != 200)
                            break;
                        word = QJsonDocument::fromJson(QByteArray::fromStdString(reply))["status"]
                                   .toString()
                                   .toStdString();
                    }
                    count(call(client, keys, "GET", "/api/v2/calc/result/" + id), {200});
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        // Cleared only after the clients are done, so the dripping lasts through the whole load.
        // The join must precede the closing, or the thread could send to closed descriptors.
        running = false;
        drip.join();
        for (const int socket : drips)
            ::close(socket);
        peak = program.peakMiB();
    }
    // The rate divides by the nominal five seconds, not by measured time: 10000 answers in one
    // iteration give 2000 requests/s.
    const double seconds = std::chrono::duration<double>(duration).count() * double(state.iterations());
    state.counters["requests/s"] = double(answered) / seconds;
    state.counters["failed"] = double(failed);
    state.counters["peak MiB"] = peak;
}
// Real time is reported because the work happens in other threads and another process, while the
// benchmark's own thread mostly waits. The two argument sets differ only in the drippers, so their
// results can be compared directly.
BENCHMARK(BM_ServiceUnderLoad)
    ->ArgNames({"clients", "drippers"})
    ->Args({64, 0})
    ->Args({64, 32})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
