#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// One request to the service. The path, query included, is appended to the base URL and signed exactly as it goes on
// the wire, so it must already be percent-encoded; a path that is not a valid URL fails in transport.
struct ServiceRequest
{
    enum class Signing {
        Signed,
        Unsigned,
        // Unsigned itself, with the sender's signing set as it stands: a screen's code requests.
        CarriesSet,
    };

    QByteArray method = "GET";
    QString path;
    // Sent and signed as these exact bytes; ignored for GET.
    QByteArray body;
    Signing signing = Signing::Signed;
    // False: a 401 stands, without a token refresh.
    bool mayRefresh = true;
    // Runs before the request goes out again after a refresh: the job signs its set anew there.
    std::function<void()> beforeReplay;
    // Bytes of a reply beyond which it is broken off as it arrives, as a failure in transport: no real answer comes
    // near, and a reply is held whole in memory.
    qint64 replyLimit = ReplyLimit;
    // Milliseconds without a byte, sent or received, after which the request is given up as a failure in transport:
    // a service that takes a connection and never answers must not hold a screen's wait for ever.
    int silenceLimit = SilenceLimit;
    // Milliseconds from the start of the first attempt to the end of the last reply, token refresh and replay
    // included, after which the call is given up as a failure in transport: a reply that drips a byte now and then,
    // or a head that never ends, must not hold a screen's wait for ever either.
    int deadline = Deadline;

    static constexpr qint64 ReplyLimit = 4 << 20;
    // An optimization result, with every layout of a large project.
    static constexpr qint64 ResultReplyLimit = 64 << 20;
    static constexpr int SilenceLimit = 60'000;
    static constexpr int Deadline = 90'000;
    // A job that the service plans before it answers, and a result of many layouts on a slow line.
    static constexpr int JobSilenceLimit = 180'000;
    static constexpr int JobDeadline = 300'000;

    // Tests divide every bound of time by this, so that a slow reply is given up in moments.
    static inline int timeDivisor = 1;
};

// How one request ended, after any token refresh and replay.
struct ServiceReply
{
    enum class Outcome {
        Replied, // the service answered with this status and body
        TransportFailed, // no answer with a status: unreachable, broken off, not HTTP
        RefreshFailed, // a token refresh was needed and did not work
        VerificationNeeded, // the service refused the refresh: the user must prove themselves again
    };

    Outcome outcome = Outcome::TransportFailed;
    int status = 0;
    QByteArray body;
    // A transport failure of the connection's security: a refused certificate or handshake, an insecure redirect.
    bool insecure = false;
    // What failed in transport, in the network's words: never a body, token or key, nor the address's query (Qt's texts
    // that name the whole address come with an error status, which is no failure in transport).
    QString error;
    // A refresh whose new tokens the store refused: the text key that tells what refused (Failure::savingKey).
    QString savingKey;

    bool succeeded() const { return outcome == Outcome::Replied && status >= 200 && status < 300; }
};
