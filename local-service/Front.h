#pragma once

#include "Limits.h"

#include <httplib.h>

// The HTTP server with a door of its own. One thread waits on every connection at once and reads each request whole,
// within its time and size limits, before a worker takes it; so a sender that drips its head or its body, or sends
// without end, holds no worker, and a body past the limit is refused as it arrives, whatever its framing. One sender
// holds only its share of the connections and of the unfinished bytes, however many it opens.
class Front : public httplib::Server
{
public:
    explicit Front(const Limits &limits);

private:
    struct Connection;
    class Door;

    bool process_and_close_socket(socket_t socket) override;
    // Answers one whole request; false when the connection is to be closed.
    bool serve(Connection &connection, bool last);

    Limits m_limits;
    Door *m_door = nullptr; // while listening
};
