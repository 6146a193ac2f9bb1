#pragma once

#include "service/HmacSignatureHelper.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>

class QTcpSocket;

// One HTTP/1.1 exchange on a connection of its own, read on the program's thread at its own pace. The socket holds
// no more than a small buffer unread, so one read takes no more than that however much the system has buffered
// while the program was busy; the head is bounded as it arrives, the body by its limit, and the whole exchange by a
// silence limit and a deadline. The host's addresses are tried in turn, the families alternating, each but the last
// with a short wait to connect. A redirect is an answer like any other.
class HttpExchange : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QUrl url;
        QByteArray method;
        // A later header of a name replaces an earlier one, in the earlier one's place.
        HeaderList headers;
        QByteArray body;
        qint64 replyLimit = 0;
        int silenceLimit = 0;
        int deadline = 0;
        // Milliseconds that one address of the host has to take the connection while another is left to try.
        int connectWait = ConnectWait;
    };

    struct Result
    {
        // A whole reply with a status came; otherwise the exchange failed in transport.
        bool answered = false;
        // The failure was one of the connection's security.
        bool insecure = false;
        int status = 0;
        QByteArray body;
    };

    using Done = std::function<void(const Result &)>;

    // Starts at once. `done` runs once, from the event loop and never inside the constructor, unless the exchange is
    // destroyed first.
    HttpExchange(Request request, Done done, QObject *parent = nullptr);
    ~HttpExchange() override;

    // Bytes of a reply's head and trailers together beyond which it is broken off.
    static constexpr qint64 HeadLimit = 64 * 1024;
    // Bytes that the socket holds unread at most.
    static constexpr qint64 ReadAhead = 1024 * 1024;
    static constexpr int ConnectWait = 3000;

    // Looks a host's name up in place of the system, when set: tests give a name the addresses they need.
    static inline std::function<QList<QHostAddress>(const QString &host)> resolver;

private:
    enum class Stage { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailers, UntilClose, Ended };

    void onResolved(const QList<QHostAddress> &found);
    void connectNext();
    void onConnected();
    void onReadyRead();
    void onClosed();
    void parse();
    bool takeLine(QByteArray &line, qint64 budget);
    bool takeBody();
    void onStatusLine(const QByteArray &line);
    void onField(const QByteArray &line);
    void beginBody();
    void fail(const char *why, bool insecure = false);
    void end(Result result);

    Request m_request;
    Done m_done;
    QTcpSocket *m_socket = nullptr;
    QTimer m_silence;
    QTimer m_deadline;
    QTimer m_connectWait;
    QList<QHostAddress> m_addresses;
    qsizetype m_next = 0;
    // The current address took the connection.
    bool m_reached = false;

    Stage m_stage = Stage::Head;
    // Received and not yet taken, from `m_taken` on.
    QByteArray m_in;
    qsizetype m_taken = 0;
    // How far the search for a line's end has looked, so that a line that comes a byte at a time is looked at once.
    qsizetype m_searched = 0;
    qint64 m_headBytes = 0;
    int m_status = 0;
    bool m_http10 = false;
    QByteArrayList m_codings;
    bool m_packed = false;
    qint64 m_length = -1;
    qint64 m_remaining = 0;
    QByteArray m_body;
};
