#include "Front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto writeTimeout = 5s;
// A refused sender is read a little longer, so that it sees the refusal rather than a reset connection.
constexpr auto lingering = 1s;
// Room for the framing of a chunked body beyond its content.
constexpr std::size_t framing = 1 << 20;
constexpr std::size_t chunkLine = 1024;
// A reply is written in pieces of this size, so that a short one leaves in one send.
constexpr std::size_t replyPiece = 256 << 10;
// Past this a request's bytes are given back to the system once it is answered, not kept for the next request.
constexpr std::size_t largeRequest = 1 << 20;

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string refusal(int status)
{
    const char *reason = "Bad Request";
    const char *error = "bad_request";
    switch (status) {
    case 408:
        reason = "Request Timeout", error = "request_timeout";
        break;
    case 413:
        reason = "Payload Too Large", error = "body_too_large";
        break;
    case 415:
        reason = "Unsupported Media Type", error = "unsupported_encoding";
        break;
    case 431:
        reason = "Request Header Fields Too Large", error = "headers_too_large";
        break;
    case 503:
        reason = "Service Unavailable", error = "busy";
        break;
    }
    const std::string body = std::string(R"({"error":")") + error + "\"}";
    return "HTTP/1.1 " + std::to_string(status) + ' ' + reason
        + "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

bool waitWritable(int socket, Clock::time_point until)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{socket, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, int(left));
        if (ready > 0)
            return (entry.revents & POLLOUT) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

void address(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto &v4 = reinterpret_cast<const sockaddr_in &>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto &v6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// Who sends, as far as an address tells: the address itself, or an IPv6 host's network, since one host holds a
// whole /64.
std::string senderOf(int socket)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
        return {};
    if (peer.ss_family == AF_INET) {
        const auto &v4 = reinterpret_cast<const sockaddr_in &>(peer).sin_addr;
        return std::string(reinterpret_cast<const char *>(&v4), sizeof v4);
    }
    if (peer.ss_family == AF_INET6) {
        const auto &v6 = reinterpret_cast<const sockaddr_in6 &>(peer).sin6_addr;
        const char *bytes = reinterpret_cast<const char *>(&v6);
        return IN6_IS_ADDR_V4MAPPED(&v6) ? std::string(bytes + 12, 4) : std::string(bytes, 8);
    }
    return {};
}

// A request that has arrived whole, read from memory; the reply goes to the socket.
class Arrived : public httplib::Stream
{
public:
    Arrived(int socket, const std::string &bytes)
        : m_socket(socket)
        , m_bytes(bytes)
    {
    }

    std::size_t consumed() const { return m_at; }

    bool is_readable() const override { return m_at < m_bytes.size(); }
    bool is_writable() const override { return waitWritable(m_socket, Clock::now() + writeTimeout); }
    ssize_t read(char *data, size_t size) override
    {
        const std::size_t n = std::min(size, m_bytes.size() - m_at);
        std::memcpy(data, m_bytes.data() + m_at, n);
        m_at += n;
        return ssize_t(n);
    }
    // The head and the body come as two writes; sent apart, a kept-alive client would wait for each reply's end
    // until its acknowledgement of the head was due.
    ssize_t write(const char *data, size_t size) override
    {
        if (m_failed)
            return -1;
        m_out.append(data, size);
        if (m_out.size() >= replyPiece && !flush())
            return -1;
        return ssize_t(size);
    }

    // Sends what is written so far; false when the connection no longer takes it.
    bool flush()
    {
        std::string_view rest = m_out;
        while (!m_failed && !rest.empty()) {
            if (!waitWritable(m_socket, Clock::now() + writeTimeout)) {
                m_failed = true;
                break;
            }
            const ssize_t sent = ::send(m_socket, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent > 0)
                rest.remove_prefix(std::size_t(sent));
            else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                m_failed = true;
        }
        m_out.clear();
        return !m_failed;
    }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(m_socket, reinterpret_cast<sockaddr *>(&peer), &length) == 0)
            address(peer, ip, port);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        if (::getsockname(m_socket, reinterpret_cast<sockaddr *>(&local), &length) == 0)
            address(local, ip, port);
    }
    socket_t socket() const override { return m_socket; }

private:
    int m_socket;
    const std::string &m_bytes;
    std::size_t m_at = 0;
    std::string m_out;
    bool m_failed = false;
};

} // namespace

struct Front::Connection
{
    enum class Phase { Idle, Head, Body, Lingering };
    struct Verdict
    {
        int refusal = 0; // a status to answer with, or 0
        bool whole = false;
    };

    int socket = -1;
    std::string sender;
    // Counted among the open connections; a newcomer refused at the door is not, while it reads its refusal.
    bool counted = true;
    std::string bytes;
    Phase phase = Phase::Idle;
    Clock::time_point deadline;
    int served = 0;
    // The body's framing, once the head is read.
    std::size_t headEnd = 0;
    std::size_t length = 0;
    bool chunked = false;
    std::size_t chunkAt = 0;
    std::size_t decoded = 0;

    void wait(const Limits &limits)
    {
        phase = Phase::Idle;
        deadline = Clock::now() + std::chrono::milliseconds(limits.idleMs);
    }

    // Reads the head's framing headers.
    int frame()
    {
        chunked = false;
        length = 0;
        bool lengthSeen = false;
        std::string_view head(bytes.data(), headEnd);
        for (std::size_t at = head.find('\n'); at != std::string_view::npos && at + 1 < head.size();) {
            const std::size_t end = head.find('\n', at + 1);
            std::string_view line = head.substr(at + 1, end - at - 1);
            at = end;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string_view name = trimmed(line.substr(0, colon));
            const std::string_view value = trimmed(line.substr(colon + 1));
            // The client never compresses what it sends, and the library would unpack a body without bound: a small
            // body would grow to gigabytes before the sign-in is even looked at.
            if (sameText(name, "Content-Encoding") && !value.empty() && !sameText(value, "identity"))
                return 415;
            if (sameText(name, "Transfer-Encoding")) {
                const std::size_t comma = value.rfind(',');
                if (!sameText(trimmed(comma == std::string_view::npos ? value : value.substr(comma + 1)), "chunked"))
                    return 400;
                chunked = true;
            } else if (sameText(name, "Content-Length")) {
                if (value.empty() || value.size() > 18
                    || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    return 400;
                const std::size_t declared = std::stoull(std::string(value));
                if (lengthSeen && declared != length)
                    return 400;
                length = declared;
                lengthSeen = true;
            }
        }
        if (chunked)
            length = 0;
        chunkAt = headEnd;
        decoded = 0;
        return 0;
    }

    // Follows the chunks that have come so far.
    Verdict chunks(const Limits &limits)
    {
        for (;;) {
            const std::size_t eol = bytes.find("\r\n", chunkAt);
            if (eol == std::string::npos)
                return {bytes.size() - chunkAt > chunkLine ? 400 : 0};
            std::string_view line(bytes.data() + chunkAt, eol - chunkAt);
            line = trimmed(line.substr(0, line.find(';')));
            if (line.empty() || line.size() > 15
                || !std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
                return {line.size() > 15 ? 413 : 400};
            const std::size_t size = std::stoull(std::string(line), nullptr, 16);
            if (size == 0) {
                // Trailers, up to an empty line.
                for (std::size_t at = eol + 2;;) {
                    const std::size_t end = bytes.find("\r\n", at);
                    if (end == std::string::npos)
                        return {bytes.size() - at > chunkLine ? 431 : 0};
                    if (end == at) {
                        chunkAt = end + 2;
                        return {0, true};
                    }
                    at = end + 2;
                }
            }
            if (decoded + size > limits.body)
                return {413};
            const std::size_t next = eol + 2 + size + 2;
            if (bytes.size() < next)
                return {};
            if (bytes.compare(next - 2, 2, "\r\n") != 0)
                return {400};
            decoded += size;
            chunkAt = next;
        }
    }

    // What the bytes so far make of the request.
    Verdict advance(const Limits &limits)
    {
        if (phase == Phase::Idle) {
            if (bytes.empty())
                return {};
            phase = Phase::Head;
            deadline = Clock::now() + std::chrono::milliseconds(limits.requestMs);
        }
        if (phase == Phase::Head) {
            const std::size_t end = bytes.find("\r\n\r\n");
            if (end == std::string::npos)
                return {bytes.size() > limits.head ? 431 : 0};
            if (end + 4 > limits.head)
                return {431};
            headEnd = end + 4;
            if (const int refused = frame())
                return {refused};
            if (length > limits.body)
                return {413};
            phase = Phase::Body;
        }
        if (chunked) {
            if (bytes.size() - headEnd > limits.body + framing)
                return {413};
            return chunks(limits);
        }
        return {0, bytes.size() >= headEnd + length};
    }
};

class Front::Door : public httplib::TaskQueue
{
public:
    explicit Door(Front &front)
        : m_front(front)
        , m_limits(front.m_limits)
        , m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        m_front.m_door = this;
        m_doorman = std::thread([this] { watch(); });
        for (int i = 0; i < std::max(1, m_limits.workers); ++i)
            m_workers.emplace_back([this] { work(); });
    }

    ~Door() override
    {
        shutdown();
        m_front.m_door = nullptr;
        if (m_wake >= 0)
            ::close(m_wake);
    }

    // The listener hands each accepted connection over at once.
    void enqueue(std::function<void()> task) override { task(); }

    void shutdown() override
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_stopping = true;
        }
        wake();
        m_ready.notify_all();
        m_doorman.join();
        for (std::thread &worker : m_workers)
            worker.join();
        for (Connection &connection : m_waiting)
            ::close(connection.socket);
        for (Connection &connection : m_returned)
            ::close(connection.socket);
        for (Connection &connection : m_queue)
            ::close(connection.socket);
    }

    void admit(int socket)
    {
        // Replies go out as soon as they are written, not after the client's acknowledgement of the last one.
        const int one = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
        Connection connection;
        connection.socket = socket;
        connection.sender = senderOf(socket);
        if (!open(connection.sender)) {
            // Closed at once, with its request unread, the connection would be reset before its refusal is read; so it
            // is read a little longer, unless as many are being refused.
            if (!refusing()) {
                const std::string busy = refusal(503);
                (void)!::send(socket, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                ::close(socket);
                return;
            }
            connection.counted = false;
            refuse(connection, 503);
            handBack(std::move(connection));
            return;
        }
        connection.wait(m_limits);
        handBack(std::move(connection));
    }

private:
    void wake() const
    {
        const std::uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
    }

    // Counts a new connection in, unless the service or its sender holds all it may; the last of the service's are
    // only for a sender's first.
    bool open(const std::string &sender)
    {
        const std::lock_guard lock(m_countMutex);
        int &own = m_senders[sender];
        const int kept = own > 0 ? m_limits.connections / 8 : 0;
        if (m_open >= m_limits.connections - kept || own >= m_limits.connectionsPerSender) {
            if (own == 0)
                m_senders.erase(sender);
            return false;
        }
        ++m_open;
        ++own;
        return true;
    }

    // Takes in a refused newcomer for the time it reads its refusal, unless as many are being refused as may be open.
    bool refusing()
    {
        const std::lock_guard lock(m_countMutex);
        if (m_refusing >= m_limits.connections)
            return false;
        ++m_refusing;
        return true;
    }

    void close(const Connection &connection)
    {
        ::close(connection.socket);
        const std::lock_guard lock(m_countMutex);
        if (!connection.counted) {
            --m_refusing;
            return;
        }
        --m_open;
        const auto found = m_senders.find(connection.sender);
        if (found != m_senders.end() && --found->second <= 0)
            m_senders.erase(found);
    }

    void handBack(Connection connection)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_returned.push_back(std::move(connection));
        }
        wake();
    }

    void refuse(Connection &connection, int status)
    {
        const std::string reply = refusal(status);
        (void)!::send(connection.socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(connection.socket, SHUT_WR);
        connection.bytes = {};
        connection.phase = Connection::Phase::Lingering;
        connection.deadline = Clock::now() + lingering;
    }

    // The doorman: reads every waiting connection as its bytes come, and passes on the requests that are whole.
    void watch()
    {
        std::vector<pollfd> polled;
        std::vector<char> chunk(64 << 10);
        for (;;) {
            {
                const std::lock_guard lock(m_mutex);
                if (m_stopping)
                    return;
                m_waiting.splice(m_waiting.end(), m_returned);
            }
            // Look at what returned connections already hold, and at every deadline.
            const auto now = Clock::now();
            std::size_t held = 0;
            m_heldBy.clear();
            for (auto it = m_waiting.begin(); it != m_waiting.end();) {
                Connection &connection = *it;
                if (connection.phase != Connection::Phase::Lingering) {
                    const Connection::Verdict verdict = connection.advance(m_limits);
                    if (verdict.refusal) {
                        refuse(connection, verdict.refusal);
                    } else if (verdict.whole) {
                        pass(m_waiting, it++);
                        continue;
                    }
                }
                if (now >= connection.deadline) {
                    if (connection.phase == Connection::Phase::Head || connection.phase == Connection::Phase::Body) {
                        refuse(connection, 408);
                    } else {
                        close(connection);
                        it = m_waiting.erase(it);
                        continue;
                    }
                }
                held += connection.bytes.size();
                m_heldBy[connection.sender] += connection.bytes.size();
                ++it;
            }

            polled.assign(1, pollfd{m_wake, POLLIN, 0});
            auto soonest = Clock::now() + 1s;
            for (const Connection &connection : m_waiting) {
                polled.push_back({connection.socket, POLLIN, 0});
                soonest = std::min(soonest, connection.deadline);
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
            if (::poll(polled.data(), polled.size(), int(std::clamp<long long>(wait + 1, 0, 1000))) < 0
                && errno != EINTR)
                continue;
            if (polled[0].revents & POLLIN) {
                std::uint64_t count = 0;
                (void)!::read(m_wake, &count, sizeof count);
            }

            std::size_t index = 1;
            for (auto it = m_waiting.begin(); it != m_waiting.end(); ++index) {
                Connection &connection = *it;
                if (!(polled[index].revents & (POLLIN | POLLHUP | POLLERR))) {
                    ++it;
                    continue;
                }
                const ssize_t n = ::recv(connection.socket, chunk.data(), chunk.size(), 0);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    close(connection);
                    it = m_waiting.erase(it);
                    continue;
                }
                if (n > 0 && connection.phase != Connection::Phase::Lingering) {
                    std::size_t &own = m_heldBy[connection.sender];
                    if (held + std::size_t(n) > m_limits.buffered
                        || own + std::size_t(n) > m_limits.bufferedPerSender) {
                        refuse(connection, 503);
                    } else {
                        connection.bytes.append(chunk.data(), std::size_t(n));
                        held += std::size_t(n);
                        own += std::size_t(n);
                    }
                }
                ++it;
            }
        }
    }

    void pass(std::list<Connection> &from, std::list<Connection>::iterator which)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.splice(m_queue.end(), from, which);
        }
        m_ready.notify_one();
    }

    void work()
    {
        for (;;) {
            Connection connection;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping)
                    return;
                connection = std::move(m_queue.front());
                m_queue.pop_front();
            }
            const bool last = ++connection.served >= int(m_front.keep_alive_max_count_);
            bool stopping = false;
            {
                const std::lock_guard lock(m_mutex);
                stopping = m_stopping;
            }
            if (m_front.serve(connection, last || stopping)) {
                connection.wait(m_limits);
                handBack(std::move(connection));
            } else {
                close(connection);
            }
        }
    }

    Front &m_front;
    const Limits m_limits;
    const int m_wake;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_stopping = false;
    std::mutex m_countMutex;
    int m_open = 0;
    int m_refusing = 0;
    std::unordered_map<std::string, int> m_senders; // open connections of each sender
    std::unordered_map<std::string, std::size_t> m_heldBy; // the doorman's own: unfinished bytes of each sender
    std::list<Connection> m_waiting; // the doorman's own
    std::list<Connection> m_returned; // new, or back from a worker
    std::list<Connection> m_queue; // whole, for the workers
    std::thread m_doorman;
    std::vector<std::thread> m_workers;
};

Front::Front(const Limits &limits)
    : m_limits(limits)
{
    set_payload_max_length(limits.body);
    set_keep_alive_timeout(std::max(1, limits.idleMs / 1000));
    // A client keeps its connection for the requests of a whole visit, polls included.
    set_keep_alive_max_count(1000);
    new_task_queue = [this] { return new Door(*this); };
}

bool Front::process_and_close_socket(socket_t socket)
{
    if (m_door)
        m_door->admit(socket);
    else
        ::close(socket);
    return true;
}

bool Front::serve(Connection &connection, bool last)
{
    Arrived stream(connection.socket, connection.bytes);
    bool closed = false;
    const bool written = process_request(stream, last, closed, nullptr) && stream.flush();
    const std::size_t consumed = stream.consumed();
    connection.bytes.erase(0, consumed);
    // A large request leaves its room behind, in the connection and in the allocator's free lists: give it back, or
    // twenty reports of a few MiB hold hundreds of MiB that nothing uses.
    if (consumed >= largeRequest) {
        connection.bytes.shrink_to_fit();
        ::malloc_trim(0);
    }
    return written && !closed && !last;
}
