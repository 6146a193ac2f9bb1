#pragma once

#include <cstddef>

// What one sender may take of the service, so that no client, slow, endless or busy, drowns it for the others.
struct Limits
{
    // A request's body, whatever its framing.
    std::size_t body = 8 << 20;
    // A request's head: the request line and every header.
    std::size_t head = 64 << 10;
    // From a request's first byte to its last, head and body together.
    int requestMs = 10'000;
    // How long a connection may wait for its next request.
    int idleMs = 5'000;
    // Threads that answer requests; they only ever take requests that have arrived whole.
    int workers = 8;
    // Connections open at once; one more is refused. The last eighth is kept for senders that hold none yet, so that a
    // few senders with their whole shares never lock out a newcomer.
    int connections = 512;
    // Of those, what one sender (one address) may hold, so that a single sender never locks the others out.
    int connectionsPerSender = 64;
    // Bytes of unfinished requests held for all connections together, and for the connections of one sender.
    std::size_t buffered = 256 << 20;
    std::size_t bufferedPerSender = 64 << 20;
    // Phones that callers who have not signed in may have asked codes for, held until their last request leaves the
    // window; and of those, what one sender may have asked for.
    int codePhones = 65'536;
    int codePhonesPerSender = 4'096;
    // Ended jobs kept for their results: per account, and the bytes of all results together.
    int keptPerAccount = 8;
    std::size_t keptBytes = 256 << 20;
};
