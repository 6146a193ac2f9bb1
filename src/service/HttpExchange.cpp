/*
 * Sends one request over a socket and parses the reply as a state machine fed by whatever bytes
 * have arrived. The constructor starts the limits, checks the request and finds addresses;
 * connectNext works through them, and onConnected writes the request. Each read appends to m_in,
 * and parse moves m_stage from Head through the body stages, returning when it needs more bytes.
 * Every reported outcome passes through end, directly or by way of fail, which sets Ended once and
 * queues the callback.
 */
#include "service/HttpExchange.h"

#include <QHostInfo>
#include <QSslSocket>
#include <optional>

namespace {

// A chunk's size line; a real one is a few hex digits.
constexpr qint64 LineLimit = 1024;

// A CR or LF inside a name or value would end its line early and turn the rest into further lines
// of the head.
bool breaksTheHead(const QByteArray &text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

// Digits only, and no more than a 64-bit count takes.
std::optional<qint64> decimal(const QByteArray &text)
{
    // 18 digits reach at most 10^18 - 1, below the 64-bit maximum of about 9.2 * 10^18, so the
    // loop cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<qint64> hex(const QByteArray &text)
{
    // 15 hex digits hold 60 bits, which leaves room to add the body's size later without overflow.
    // The conversion accepts a minus sign, hence the test for a negative value below.
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 16);
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

QByteArray requestHead(const HttpExchange::Request &request)
{
    const QUrl &url = request.url;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 host without its brackets; "::1" must go out as "[::1]" to keep its
    // colons apart from the port's.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());

    // Names are compared without case, and the first spelling stays: "X-A: 1" followed by "x-a: 2"
    // goes out as "X-A: 2".
    HeaderList headers;
    for (const auto &[name, value] : request.headers) {
        const auto same = std::ranges::find_if(
            headers, [&](const auto &kept) { return kept.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (same != headers.end())
            same->second = value;
        else
            headers.append({name, value});
    }
    QByteArray head = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &[name, value] : std::as_const(headers))
        head += name + ": " + value + "\r\n";
    // The length is stated even for an empty body, so that the server need not guess where the
    // request ends.
    if (request.method != "GET")
        head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    // Packed replies would need unpacking within bounds of their own; one connection for each exchange.
    return head + "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

} // namespace

HttpExchange::HttpExchange(Request request, Done done, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_done(std::move(done))
{
    m_silence.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] { fail("went silent"); });
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail("passed its deadline"); });
    m_connectWait.setSingleShot(true);
    connect(&m_connectWait, &QTimer::timeout, this, &HttpExchange::connectNext);
    // Both limits run from here, so the lookup and the connection count against them too. Traffic
    // restarts m_silence; m_deadline is started just this once.
    m_silence.start(m_request.silenceLimit);
    m_deadline.start(m_request.deadline);

    const QUrl &url = m_request.url;
    const bool secure = url.scheme() == u"https";
    for (const auto &[name, value] : std::as_const(m_request.headers)) {
        if (breaksTheHead(name) || breaksTheHead(value)) {
            fail("has a header that would break its head");
            return;
        }
    }
    if ((!secure && url.scheme() != u"http") || url.host().isEmpty()) {
        fail("has no usable address");
        return;
    }
    if (secure && !QSslSocket::supportsSsl()) {
        fail("cannot be secured here", true);
        return;
    }

    const QString host = url.host(QUrl::FullyEncoded);
    if (const QHostAddress literal(url.host()); !literal.isNull()) {
        m_addresses = {literal};
        connectNext();
    } else if (resolver) {
        const QList<QHostAddress> found = resolver(host);
        // Told from the event loop, as a lookup would be.
        QMetaObject::invokeMethod(
            this, [this, found] { onResolved(found); }, Qt::QueuedConnection);
    } else {
        // Passing this object as context drops the answer if the exchange is destroyed before the
        // lookup finishes.
        QHostInfo::lookupHost(host, this, [this](const QHostInfo &info) { onResolved(info.addresses()); });
    }
}

void HttpExchange::onResolved(const QList<QHostAddress> &found)
{
    // A lookup is not cancelled when a limit runs out, so its answer can arrive after the end.
    if (m_stage == Stage::Ended)
        return;
    // One family after the other, starting with the one the lookup put first, so that a family that is broken on
    // this network costs one short wait at a time.
    QList<QHostAddress> first, second;
    for (const QHostAddress &address : found) {
        if (found.first().protocol() == address.protocol())
            first.append(address);
        else
            second.append(address);
    }
    m_addresses.clear();
    // Found as 6a, 6b, 4a, 4b, 4c, the addresses are tried as 6a, 4a, 6b, 4b, 4c; the longer
    // family's rest comes last.
    for (qsizetype i = 0; i < std::max(first.size(), second.size()); ++i) {
        if (i < first.size())
            m_addresses.append(first[i]);
        if (i < second.size())
            m_addresses.append(second[i]);
    }
    if (m_addresses.isEmpty())
        fail("has a name that does not resolve");
    else
        connectNext();
}

// Drops the current attempt, if there is one, and opens the next address. It runs after the
// lookup, when m_connectWait expires and when an attempt fails before connecting.
void HttpExchange::connectNext()
{
    if (m_socket) {
        // Signals are cut first, because abort can emit disconnected, which would reach onClosed
        // and end the whole exchange. The deletion is deferred because this may be running inside
        // a signal of that same socket.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (m_next >= m_addresses.size()) {
        fail("could not be reached");
        return;
    }
    // From here on m_next counts the addresses already used, so the later comparison with the
    // list's size asks whether another is left.
    const QHostAddress address = m_addresses[m_next++];
    m_reached = false;
    const QUrl &url = m_request.url;
    const bool secure = url.scheme() == u"https";
    m_socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    // The bound that holds whatever the sender's speed: the socket reads no further until this much is taken.
    m_socket->setReadBufferSize(ReadAhead);
    connect(m_socket, &QIODevice::readyRead, this, &HttpExchange::onReadyRead);
    // A long upload brings no reply bytes, so progress in writing must count against silence as
    // well.
    connect(m_socket, &QIODevice::bytesWritten, this, [this] { m_silence.start(); });
    connect(m_socket, &QAbstractSocket::disconnected, this, &HttpExchange::onClosed);
    // On a secure socket this comes before the TLS handshake. A handshake that fails is therefore
    // reported as a failure and does not move on to the next address.
    connect(m_socket, &QAbstractSocket::connected, this, [this] {
        m_reached = true;
        m_connectWait.stop();
    });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (!m_reached)
            connectNext();
        else if (error == QAbstractSocket::RemoteHostClosedError)
            onClosed();
        else
            fail("failed on its connection",
                 error == QAbstractSocket::SslHandshakeFailedError || error == QAbstractSocket::SslInternalError
                     || error == QAbstractSocket::SslInvalidUserDataError);
    });
    // The last address waits as long as the request may; the others give way to the next one soon.
    if (m_next < m_addresses.size())
        m_connectWait.start(m_request.connectWait);
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (auto *ssl = qobject_cast<QSslSocket *>(m_socket)) {
        connect(ssl, &QSslSocket::encrypted, this, &HttpExchange::onConnected);
        // The socket goes to the numeric address, but the certificate is checked against the
        // host's name.
        ssl->connectToHostEncrypted(address.toString(), port, url.host());
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &HttpExchange::onConnected);
        m_socket->connectToHost(address, port);
    }
}

HttpExchange::~HttpExchange()
{
    // The abort must not call back into an object that is being destroyed. The socket itself is
    // deleted as this object's child.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void HttpExchange::onConnected()
{
    m_silence.start();
    m_socket->write(requestHead(m_request) + m_request.body);
}

void HttpExchange::onReadyRead()
{
    m_silence.start();
    m_in += m_socket->readAll();
    parse();
    // Parsing only moves m_taken, and the used bytes are removed once per read, so many small
    // chunks do not each shift the buffer. m_searched is an index into the same buffer and moves
    // with it: with 60 of 100 bytes taken, 100 becomes 40.
    const qsizetype taken = std::exchange(m_taken, 0);
    m_in.remove(0, taken);
    m_searched = std::max<qsizetype>(0, m_searched - taken);
}

void HttpExchange::onClosed()
{
    if (m_stage == Stage::Ended)
        return;
    // Bytes may still wait in the socket when it closes, so they are parsed before the reply is
    // judged.
    onReadyRead();
    if (m_stage == Stage::UntilClose)
        end({.answered = true, .status = m_status, .body = std::move(m_body)});
    else if (m_stage != Stage::Ended)
        fail("stopped unfinished");
}

void HttpExchange::parse()
{
    QByteArray line;
    while (m_stage != Stage::Ended) {
        switch (m_stage) {
        case Stage::Head:
            // One budget covers interim answers, the final head and the trailers, because
            // m_headBytes is never set back.
            if (!takeLine(line, HeadLimit - m_headBytes))
                return;
            // Zero means that no status line has been read yet, which is also the state after an
            // interim answer.
            if (m_status == 0)
                onStatusLine(line);
            else if (!line.isEmpty())
                onField(line);
            else
                beginBody();
            break;
        case Stage::Trailers:
            if (!takeLine(line, HeadLimit - m_headBytes))
                return;
            // Trailer fields are read and dropped; the empty line after them completes the reply.
            if (line.isEmpty())
                end({.answered = true, .status = m_status, .body = std::move(m_body)});
            break;
        case Stage::ChunkSize: {
            if (!takeLine(line, LineLimit))
                return;
            // Extensions after ";" mean nothing here.
            const qsizetype extension = line.indexOf(';');
            // "1a;x=1" is cut to "1a" and gives 26 bytes.
            const auto size = hex((extension < 0 ? line : line.first(extension)).trimmed());
            if (!size)
                return fail("has a broken chunk");
            // Checked on the announced size, before any of the chunk's data is stored.
            if (m_body.size() + *size > m_request.replyLimit)
                return fail("passed its limit");
            m_remaining = *size;
            m_stage = *size == 0 ? Stage::Trailers : Stage::ChunkData;
            break;
        }
        case Stage::ChunkEnd:
            // A chunk's data is followed by a line end of its own, so anything before that line
            // end means the stated size was wrong.
            if (!takeLine(line, LineLimit))
                return;
            if (!line.isEmpty())
                return fail("has a broken chunk");
            m_stage = Stage::ChunkSize;
            break;
        case Stage::Length:
        case Stage::ChunkData:
        case Stage::UntilClose:
            if (!takeBody())
                return;
            break;
        case Stage::Ended:
            return;
        }
    }
}

// A line without its end; false while it is incomplete, or when it passes the budget, which ends the exchange.
bool HttpExchange::takeLine(QByteArray &line, qint64 budget)
{
    const qsizetype end = m_in.indexOf('\n', std::max(m_taken, m_searched));
    m_searched = end < 0 ? m_in.size() : end;
    // The check also covers a line whose end has not arrived, so a line that never ends cannot
    // grow the buffer without bound.
    if ((end < 0 ? m_in.size() : end) - m_taken > budget) {
        fail(m_stage == Stage::ChunkSize || m_stage == Stage::ChunkEnd ? "has a broken chunk" : "has a head too long");
        return false;
    }
    if (end < 0)
        return false;
    line = m_in.mid(m_taken, end - m_taken);
    // A bare LF is accepted as a line end as well as CR LF.
    if (line.endsWith('\r'))
        line.chop(1);
    if (m_stage == Stage::Head || m_stage == Stage::Trailers)
        m_headBytes += end + 1 - m_taken;
    m_taken = end + 1;
    return true;
}

// False when everything received is taken and more must come.
bool HttpExchange::takeBody()
{
    const qsizetype available = m_in.size() - m_taken;
    // With 26 bytes due and 10 here, 10 are taken and 16 stay due. Bytes beyond the due count are
    // left in m_in, where a chunk's end is read next.
    const qint64 size = m_stage == Stage::UntilClose ? available : std::min<qint64>(available, m_remaining);
    if (m_body.size() + size > m_request.replyLimit) {
        fail("passed its limit");
        return false;
    }
    m_body.append(m_in.constData() + m_taken, size);
    m_taken += size;
    m_remaining -= size;
    // UntilClose can be completed only by onClosed, so it asks for more each time; m_remaining has
    // no meaning in that stage.
    if (m_stage == Stage::UntilClose || m_remaining > 0)
        return false;
    if (m_stage == Stage::ChunkData)
        m_stage = Stage::ChunkEnd;
    else
        end({.answered = true, .status = m_status, .body = std::move(m_body)});
    return true;
}

void HttpExchange::onStatusLine(const QByteArray &line)
{
    // In "HTTP/1.1 200 OK" the code fills positions 9 to 11, with spaces at 8 and 12. A line that
    // stops after the code, 12 characters long, is accepted too.
    const auto status
        = line.size() >= 12 && line.startsWith("HTTP/1.") && line[8] == ' ' && (line.size() == 12 || line[12] == ' ')
        ? decimal(line.mid(9, 3))
        : std::nullopt;
    if (!status || *status < 100)
        return fail("is not HTTP");
    m_status = int(*status);
    m_http10 = line[7] == '0';
}

void HttpExchange::onField(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a colon or without a name, and a line that begins with a blank, the
    // old way of continuing the previous field.
    if (colon <= 0 || line[0] == ' ' || line[0] == '\t')
        return fail("has a broken head");
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        const auto length = decimal(value);
        // A repeated length is accepted if it is equal; two different ones would leave the end of
        // the body in doubt.
        if (!length || (m_length >= 0 && *length != m_length))
            return fail("states its length wrongly");
        m_length = *length;
    } else if (name == "transfer-encoding" && !m_http10) {
        // Codings are collected in order over repeated fields, so "gzip, chunked" makes two
        // entries, which beginBody then refuses.
        for (const QByteArray &coding : value.toLower().split(','))
            m_codings.append(coding.trimmed());
    } else if (name == "content-encoding") {
        const QByteArray coding = value.toLower();
        m_packed = m_packed || (!coding.isEmpty() && coding != "identity");
    }
}

void HttpExchange::beginBody()
{
    // An interim answer; the real one follows.
    if (m_status < 200 && m_status != 101) {
        // The stage stays Head, so the next line is read as a new status line. What the interim
        // head said about a body must not carry over to the real one.
        m_status = 0;
        m_length = -1;
        m_codings.clear();
        m_packed = false;
        return;
    }
    if (m_status == 101)
        return fail("switches protocols");
    // These two statuses have no body, whatever length the head states.
    if (m_status == 204 || m_status == 304)
        return end({.answered = true, .status = m_status});
    // The request asks for plain bytes; anything else could not be read whole within bounds.
    if (m_packed)
        return fail("came packed");
    // Chunking takes precedence over a stated length, and the length is used only when no coding
    // is named. With neither, the body runs until the connection closes.
    if (m_codings == QByteArrayList{"chunked"}) {
        m_stage = Stage::ChunkSize;
    } else if (!m_codings.isEmpty()) {
        return fail("came in codings it cannot read");
    } else if (m_length < 0) {
        m_stage = Stage::UntilClose;
    } else if (m_length > m_request.replyLimit) {
        fail("passed its limit");
    } else {
        // Reserved only after the limit check, so the stated length cannot claim more memory than
        // the limit.
        m_body.reserve(m_length);
        m_remaining = m_length;
        m_stage = Stage::Length;
        if (m_length == 0)
            end({.answered = true, .status = m_status});
    }
}

void HttpExchange::fail(const char *why, bool insecure)
{
    if (m_stage == Stage::Ended)
        return;
    qDebug("[SignedClient] %s %s: it %s", m_request.method.constData(), qPrintable(m_request.url.path()), why);
    // A status that came stays with the failure: a 401 cut short still asks for a refresh.
    end({.insecure = insecure, .status = m_status});
}

void HttpExchange::end(Result result)
{
    // Later calls stop here, so the first outcome stands and the callback is queued only once.
    if (std::exchange(m_stage, Stage::Ended) == Stage::Ended)
        return;
    m_silence.stop();
    m_deadline.stop();
    m_connectWait.stop();
    m_body.clear();
    m_in.clear();
    m_taken = 0;
    if (m_socket) {
        // Disconnecting first keeps the abort from re-entering onClosed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    // Queued so that the callback runs after the current socket or timer handler has returned; if
    // this object is destroyed first, the call is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result)] {
            // Held in a local, the callback outlives this object if it destroys the exchange while
            // it runs.
            if (const Done done = std::exchange(m_done, nullptr))
                done(result);
        },
        Qt::QueuedConnection);
}
