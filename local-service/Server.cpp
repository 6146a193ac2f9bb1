/*
 * Assembles the service from its parts, sets the HTTP handlers that all routes share, and runs the
 * listener on a thread of its own. The Parts constructor prepares the folder, builds the parts in
 * dependency order and only then adds the routes, so all of them exist before start() lets a
 * request in. A signed request passes the guard first, and its handler runs only with the Caller
 * the guard returned. stop() ends the listener and waits for its thread.
 */
#include "ServerParts.h"

#include "Http.h"

#include <QDir>
#include <cstdio>

using namespace Http;

namespace {

// The data folder, made when missing and closed to other users.
const QString &prepared(const QString &folder)
{
    QDir().mkpath(folder);
    // Owner execute is needed too: without it the files inside the folder could not be opened.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

} // namespace

// Members are built in the order ServerParts.h declares them, and this code depends on it:
// prepared() runs before anything else uses the folder, accounts needs secrets, and guard needs
// accounts. The callback given to jobs uses accounts, which is built before jobs and destroyed
// after it. The options parameter has been moved from, hence this->options throughout.
Server::Parts::Parts(const QString &folder, Options options)
    : folder(folder)
    , options(std::move(options))
    , secrets(prepared(folder))
    , accounts(folder, secrets, this->options.clock)
    , codes(this->options.clock, this->options.limits.codePhones, this->options.limits.codePhonesPerSender)
    , guard(accounts, this->options.clock)
    , jobs(
          this->options.clock, [this](qint64 owner) { planned(owner); }, this->options.planWorkers,
          this->options.limits)
    , reports(folder)
    , http(this->options.limits)
{
    if (!this->options.deliverCode)
        this->options.deliverCode = [](const QString &phone, const QString &code) {
            std::printf("code for %s: %s\n", qPrintable(phone), qPrintable(code));
            // When stdout is a pipe or a file, the code could otherwise sit in the buffer while
            // someone waits for it.
            std::fflush(stdout);
        };
    // Also called for errors that a handler has answered itself; their body is kept. Only an empty
    // one is filled in, so a path without a route gets a JSON "not_found" like any other refusal.
    http.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (!response.body.empty())
            return;
        const int status = response.status;
        refuse(response, status, status == 404 ? "not_found" : status == 413 ? "body_too_large" : "bad_request");
    });
    http.set_exception_handler([](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "a request failed: %s\n", e.what());
        } catch (...) {
        }
        // Whatever was thrown, the client sees only this; the exception's text goes to stderr.
        refuse(response, 500, "internal_error");
    });
    if (this->options.observe)
        http.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &) {
            QHash<QByteArray, QByteArray> headers;
            // insert() replaces, so a header sent twice under the same spelling reaches the
            // observer once.
            for (const auto &[name, value] : request.headers)
                headers.insert(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
            this->options.observe(QString::fromStdString(request.method), QString::fromStdString(request.path),
                                  headers);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    accountRoutes();
    planRoutes();
}

void Server::Parts::authRoute(const std::string &path, httplib::Server::Handler handler)
{
    // The client asks both with and without the closing "/".
    http.Post(path, handler);
    http.Post(path + "/", handler);
}

void Server::Parts::signedRoute(const char *method, const std::string &pattern, SignedHandler handler)
{
    // Handler is captured by copy, since the route outlives this call.
    auto checked = [this, handler](const httplib::Request &request, httplib::Response &response) {
        // The target still has its query string, which path lacks, so the guard checks the query
        // as well.
        const Guard::Request signedRequest{QByteArray::fromStdString(request.method),
                                           QByteArray::fromStdString(request.target),
                                           QByteArray::fromStdString(request.body),
                                           header(request, "Authorization"),
                                           header(request, "X-Api-Key"),
                                           header(request, "X-Timestamp"),
                                           header(request, "X-Nonce"),
                                           header(request, "X-Signature")};
        const auto outcome = guard.check(signedRequest);
        if (const auto *refusal = std::get_if<Guard::Refusal>(&outcome))
            return refuse(response, refusal->status, refusal->error);
        handler(std::get<Caller>(outcome), request, response);
    };
    // As a string_view, the verb is compared by its text, not by its address. Any verb but the
    // three named is registered as DELETE, so a further one needs a branch of its own.
    const std::string_view verb = method;
    if (verb == "GET")
        http.Get(pattern, checked);
    else if (verb == "POST")
        http.Post(pattern, checked);
    else if (verb == "PUT")
        http.Put(pattern, checked);
    else
        http.Delete(pattern, checked);
}

Server::Server(const QString &dataFolder)
    : Server(dataFolder, {})
{
}

Server::Server(const QString &dataFolder, Options options)
    : m_parts(std::make_unique<Parts>(dataFolder, std::move(options)))
{
}

Server::~Server()
{
    stop();
}

int Server::start(int port)
{
    httplib::Server &http = m_parts->http;
    // Both ways of binding end with a port of 0 or less on failure, so one test serves them.
    if (port == 0)
        port = http.bind_to_any_port("127.0.0.1");
    else if (!http.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // The port is bound before the thread starts, so a failure is thrown to the caller of start()
    // and connections can already queue up.
    m_parts->listener = std::thread([&http] { http.listen_after_bind(); });
    // Until then a stop would not reach the listener.
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void Server::stop()
{
    // Nothing to do when start() was never called or could not bind, or when the server was
    // stopped before: main stops it, and then the destructor calls this again.
    if (!m_parts->listener.joinable())
        return;
    m_parts->http.stop();
    // Must happen before the parts are destroyed: the thread uses http, and destroying a
    // std::thread that is still joinable ends the process.
    m_parts->listener.join();
}
