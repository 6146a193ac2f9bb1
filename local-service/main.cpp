#include "Server.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace {

int usage()
{
    std::fputs("usage: tavrin-service --port N --data DIR\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int port = -1;
    QString data;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--port") == 0) {
            char *end = nullptr;
            const long value = std::strtol(argv[i + 1], &end, 10);
            if (*end || value < 0 || value > 65535)
                return usage();
            port = int(value);
        } else if (std::strcmp(argv[i], "--data") == 0) {
            data = QString::fromLocal8Bit(argv[i + 1]);
        } else {
            return usage();
        }
    }
    if (argc % 2 == 0 || port < 0 || data.isEmpty())
        return usage();

    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    // Large blocks, request bodies and their copies, are mapped of their own, so that each goes back to the system
    // when freed rather than staying in a thread's heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);

    // Connections, those being refused and the data files each take a descriptor: take all the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    try {
        Server server(data);
        port = server.start(port);
        std::printf("listening on http://127.0.0.1:%d\n", port);
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopping, &signal);
        server.stop();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tavrin-service: %s\n", error.what());
        return 1;
    }
    return 0;
}
