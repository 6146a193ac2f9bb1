/*
 * Runs an HTTP server on its own thread with one handler for the five methods. The handler records
 * the request, picks the scripted reply under the lock, sleeps through the delay without it, and
 * then sets a plain body or hands over to stream(). The test's side reads the records through the
 * same State, which the handler shares in owning.
 */
#include "support/ScriptedServer.h"

#include "state/PubValue.h"

#include <atomic>
#include <httplib.h>
#include <set>

// The mutex guards all but streamedOut, which is atomic because pieces are sent without the lock.
struct ScriptedServer::State
{
    mutable std::mutex mutex;
    QMap<std::pair<QByteArray, QString>, QList<Reply>> scripts;
    QList<Request> requests;
    int answered = 0;
    std::atomic<qint64> streamedOut = 0;
};

namespace {

constexpr size_t Piece = 64 * 1024;

// The body, then filler up to the reply's streamed size, a piece at a time; a piece that cannot go out ends it. Sent
// as it stands unless asked otherwise: the server compresses a JSON type, and a client then sees a few bytes of it.
void stream(httplib::Response &out, const ScriptedServer::Reply &reply, std::shared_ptr<std::atomic<qint64>> sentOut)
{
    const std::string head = reply.body.toStdString();
    const auto total = static_cast<size_t>(head.size() + reply.streamed);
    const char *type = reply.compressed ? "application/json" : "application/octet-stream";
    // Captures copies, since the library calls this after the handler has returned and its reply
    // is gone.
    const auto send = [head, total, sentOut](size_t offset, httplib::DataSink &sink) {
        static const std::string filler(Piece, ' ');
        const size_t size = std::min(Piece, total - offset);
        // A piece holds either body or filler, never both. A body of 10 bytes with 100000 streamed
        // goes out as 10, 65536 and 34464 bytes, each call starting at the offset the last one
        // reached.
        const bool sent = offset < head.size() ? sink.write(head.data() + offset, std::min(size, head.size() - offset))
                                               : sink.write(filler.data(), size);
        if (sent)
            *sentOut += static_cast<qint64>(size);
        return sent;
    };
    // With a stated length the library stops by itself once the total is reached.
    if (reply.statesLength) {
        out.set_content_provider(total, type,
                                 [send](size_t offset, size_t, httplib::DataSink &sink) { return send(offset, sink); });
        return;
    }
    out.set_chunked_content_provider(type, [send, total](size_t offset, httplib::DataSink &sink) {
        // A chunked reply has no length to end it, so the provider must say when it is done.
        if (offset >= total) {
            sink.done();
            return true;
        }
        return send(offset, sink);
    });
}

} // namespace

QByteArray ScriptedServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

qsizetype ScriptedServer::Request::headerCount(const QByteArray &name) const
{
    return std::ranges::count_if(
        headers, [&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

ScriptedServer::ScriptedServer()
    : m_server(std::make_unique<httplib::Server>())
    , m_state(std::make_shared<State>())
{
    const auto handle = [state = m_state](const httplib::Request &in, httplib::Response &out) {
        Request request{QByteArray::fromStdString(in.method),
                        QString::fromStdString(in.target),
                        {},
                        QByteArray::fromStdString(in.body)};
        // The library files the peer's address among the headers.
        static const std::set<std::string> addresses = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
        for (const auto &[name, value] : in.headers)
            if (!addresses.contains(name))
                request.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});

        // Stands when the route has no script, or an empty list of replies.
        Reply reply{.status = 404};
        {
            const std::scoped_lock lock(state->mutex);
            state->requests.append(request);
            auto script = state->scripts.find({request.method, request.path});
            if (script != state->scripts.end() && !script->isEmpty())
                reply = script->size() > 1 ? script->takeFirst() : script->first();
        }
        // Sleeping outside the lock lets other requests be handled, and the test read its records,
        // during a long delay.
        std::this_thread::sleep_for(reply.delay);

        out.status = reply.status;
        for (const auto &[name, value] : std::as_const(reply.headers))
            out.set_header(name.toStdString(), value.toStdString());
        if (reply.streamed > 0)
            stream(out, reply, std::shared_ptr<std::atomic<qint64>>(state, &state->streamedOut));
        else
            out.set_content(reply.body.toStdString(), "application/json");
        const std::scoped_lock lock(state->mutex);
        ++state->answered;
    };
    const char *any = ".*";
    m_server->Get(any, handle);
    m_server->Post(any, handle);
    m_server->Put(any, handle);
    m_server->Delete(any, handle);
    m_server->Patch(any, handle);

    // One request for each connection: a kept connection would hold the server's end for its keep-alive wait.
    m_server->set_keep_alive_max_count(1);
    // Bound here and not on the thread, so that the port is known before url() can be asked for
    // it.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::make_unique<std::thread>([server = m_server.get()] { server->listen_after_bind(); });
    // A stop() before the loop runs would be lost, and the destructor would wait for ever.
    while (!m_server->is_running())
        std::this_thread::yield();
}

ScriptedServer::~ScriptedServer()
{
    // The thread uses the server through a bare pointer, so it must be joined before m_server is
    // destroyed. A handler still sleeping through its delay holds up the join.
    m_server->stop();
    m_thread->join();
}

QString ScriptedServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void ScriptedServer::script(const QByteArray &method, const QString &path, QList<Reply> replies)
{
    const std::scoped_lock lock(m_state->mutex);
    // Replaces what is left of an earlier script for the same route.
    m_state->scripts.insert({method, path}, std::move(replies));
}

QList<ScriptedServer::Request> ScriptedServer::requests() const
{
    const std::scoped_lock lock(m_state->mutex);
    // Hands out a copy, which later requests do not change.
    return m_state->requests;
}

QList<ScriptedServer::Request> ScriptedServer::requestsTo(const QString &path) const
{
    QList<Request> matching;
    for (const Request &request : requests())
        if (request.path == path)
            matching.append(request);
    return matching;
}

qint64 ScriptedServer::streamedOut() const
{
    return m_state->streamedOut;
}

int ScriptedServer::answered() const
{
    const std::scoped_lock lock(m_state->mutex);
    return m_state->answered;
}

const QString ScriptedServer::Token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTE3In0.sig");
// Built from Token during static initialisation, which follows the order of definition within a
// source file, so Token has to stay above it.
const QByteArray ScriptedServer::Refreshed = R"({"access_token": ")" + Token.toUtf8()
    + R"(", "refresh_token": "r2", "refresh_expires_in": 90, "token_type": "Bearer"})";

void ScriptedServer::signIn(const QString &accessToken, SecureStore::Changes more) const
{
    // A static member, so the address stays set after this server is gone, until something sets
    // another.
    PubValue::baseURL = url();
    more.insert(QStringLiteral("accessToken"), accessToken);
    more.insert(QStringLiteral("refresh_token"), QStringLiteral("r1"));
    more.insert(QStringLiteral("api_key"), QStringLiteral("key"));
    more.insert(QStringLiteral("api_secret"), QStringLiteral("secret"));
    PubValue::updateSecureValues(more);
}
