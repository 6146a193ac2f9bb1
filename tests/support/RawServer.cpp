/*
 * Plays a fixed script over plain sockets. One thread accepts a connection, runs serve() to its
 * end and closes it before taking the next; further clients wait in the listen backlog. The
 * destructor sets m_stop, which the waiting loops check, then joins the thread and only after that
 * closes the listener the thread was using.
 */
#include "support/RawServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits for the socket to be ready, a little at a time, so that a stop is seen; false on stop.
bool wait(int socket, short events, const std::atomic<bool> &stop)
{
    pollfd fd{socket, events, 0};
    while (!stop) {
        // The 50 ms limit bounds how long a stop can go unnoticed. A hang-up or socket error also
        // counts as ready, and the caller's next recv or send then reports it.
        const int ready = ::poll(&fd, 1, 50);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return false;
}

bool sendAll(int socket, const QByteArray &bytes, const std::atomic<bool> &stop)
{
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        if (!wait(socket, POLLOUT, stop))
            return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error; a SIGPIPE would by
        // default end the whole test process. The call may take only part of the bytes, hence the
        // offset.
        const ssize_t sent = ::send(socket, bytes.constData() + offset, size_t(bytes.size() - offset), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        offset += sent;
    }
    return true;
}

} // namespace

RawServer::RawServer(Script script)
    : m_script(std::move(script))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 at the bind, so the system picks a free one, and getsockname() reads it
    // back.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("no loopback port");
    m_port = ntohs(address.sin_port);
    m_thread = std::make_unique<std::thread>([this] {
        while (wait(m_listener, POLLIN, m_stop)) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            ++m_connections;
            serve(connection);
            ::close(connection);
            ++m_ended;
        }
    });
}

RawServer::~RawServer()
{
    m_stop = true;
    m_thread->join();
    ::close(m_listener);
}

QString RawServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void RawServer::serve(int connection)
{
    // The request's head, whatever it holds; its body, if any, stays unread.
    QByteArray request;
    char buffer[4096];
    // The blank line may arrive split over two reads, so the search covers all the bytes gathered
    // so far.
    while (!request.contains("\r\n\r\n")) {
        if (!wait(connection, POLLIN, m_stop))
            return;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, got);
    }
    if (!sendAll(connection, m_script.head, m_stop))
        return;
    for (qint64 sent = 0; m_script.pieces < 0 || sent < m_script.pieces; ++sent) {
        if (m_script.pause.count() > 0) {
            // A client that hung up during the pause is seen at once.
            pollfd fd{connection, POLLRDHUP, 0};
            // This poll is the pause itself: it returns 0 when the time is up, and the piece goes
            // out.
            if (::poll(&fd, 1, int(m_script.pause.count())) > 0 || m_stop)
                return;
        }
        if (!sendAll(connection, m_script.piece, m_stop))
            return;
        m_sentOut += m_script.piece.size();
    }
    pollfd fd{connection, POLLRDHUP, 0};
    // A result of 0 means 50 ms passed without a hang-up, so the loop looks at m_stop and waits
    // again.
    while (m_script.thenHold && !m_stop && ::poll(&fd, 1, 50) == 0) {}
}
