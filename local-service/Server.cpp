#include "Server.h"

#include "Accounts.h"
#include "Codes.h"
#include "Guard.h"
#include "Jobs.h"
#include "Places.h"
#include "planner/Planner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdio>
#include <httplib.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using Caller = Accounts::Caller;
using SignedHandler = std::function<void(const Caller &, const httplib::Request &, httplib::Response &)>;

constexpr auto json = "application/json; charset=utf-8";

// Larger jobs are queued and answered 202.
constexpr qsizetype immediateWorkload = 500;

void reply(httplib::Response &response, int status, const QJsonDocument &document)
{
    response.status = status;
    response.set_content(document.toJson(QJsonDocument::Compact).toStdString(), json);
}

void reply(httplib::Response &response, int status, const QJsonObject &object)
{
    reply(response, status, QJsonDocument(object));
}

void reply(httplib::Response &response, int status, const QJsonArray &array)
{
    reply(response, status, QJsonDocument(array));
}

void refuse(httplib::Response &response, int status, const char *error)
{
    reply(response, status, QJsonObject{{"error", error}});
}

std::optional<QJsonObject> object(const httplib::Request &request, httplib::Response &response)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        refuse(response, 400, "invalid_json");
        return std::nullopt;
    }
    return document.object();
}

QByteArray header(const httplib::Request &request, const char *name)
{
    return QByteArray::fromStdString(request.get_header_value(name));
}

// A whole number from a JSON number or a text of digits; 0 otherwise.
qint64 whole(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == std::floor(number) && std::abs(number) < 1e15 ? qint64(number) : 0;
    }
    bool ok = false;
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? number : 0;
}

bool phoneLike(const QString &phone)
{
    static const QRegularExpression pattern(u"^09[0-9]{9}$"_s);
    return pattern.match(phone).hasMatch();
}

// The data folder, made when missing and closed to other users.
const QString &prepared(const QString &folder)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

} // namespace

struct Server::Parts
{
    Parts(const QString &folder, Options options);

    void routes();
    void authRoute(const std::string &path, httplib::Server::Handler handler);
    void signedRoute(const char *method, const std::string &pattern, SignedHandler handler);

    void requestCode(const httplib::Request &request, httplib::Response &response);
    void verifyCode(const httplib::Request &request, httplib::Response &response);
    void refresh(const httplib::Request &request, httplib::Response &response);
    void saveProfile(const Caller &caller, const httplib::Request &request, httplib::Response &response);
    void saveReport(const Caller &caller, const httplib::Request &request, httplib::Response &response);
    void plan(const Caller &caller, const httplib::Request &request, httplib::Response &response);

    QString folder;
    Options options;
    Secrets secrets;
    Accounts accounts;
    Codes codes;
    Guard guard;
    Jobs jobs;
    httplib::Server http;
    std::thread listener;
};

Server::Parts::Parts(const QString &folder, Options options)
    : folder(folder)
    , options(std::move(options))
    , secrets(prepared(folder))
    , accounts(folder, secrets, this->options.clock)
    , codes(this->options.clock)
    , guard(accounts, this->options.clock)
    , jobs(
          this->options.clock, [this](qint64 owner) { accounts.notifyFirstPlan(owner); }, this->options.planWorkers)
{
    if (!this->options.deliverCode)
        this->options.deliverCode = [](const QString &phone, const QString &code) {
            std::printf("code for %s: %s\n", qPrintable(phone), qPrintable(code));
            std::fflush(stdout);
        };
    http.set_payload_max_length(bodyLimit);
    http.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (response.body.empty())
            refuse(response, response.status, response.status == 413 ? "body_too_large" : "not_found");
    });
    http.set_exception_handler([](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "a request failed: %s\n", e.what());
        } catch (...) {
        }
        refuse(response, 500, "internal_error");
    });
    routes();
}

void Server::Parts::routes()
{
    authRoute("/auth/request-otp", [this](const auto &request, auto &response) { requestCode(request, response); });
    authRoute("/auth/verify-otp", [this](const auto &request, auto &response) { verifyCode(request, response); });
    authRoute("/auth/refresh", [this](const auto &request, auto &response) { refresh(request, response); });

    signedRoute("GET", "/api/v1/info/", [this](const Caller &caller, const auto &, auto &response) {
        reply(response, 200, accounts.info(caller.userId));
    });
    signedRoute("GET", "/jobCatagory/",
                [](const Caller &, const auto &, auto &response) { reply(response, 200, Places::jobCategories()); });
    signedRoute("GET", "/api/v1/provinces", [](const Caller &, const httplib::Request &request, auto &response) {
        reply(response, 200, request.get_param_value("idCountry") == "1" ? Places::provinces() : QJsonArray());
    });
    signedRoute("GET", "/api/v1/cities", [](const Caller &, const httplib::Request &request, auto &response) {
        const QJsonArray cities = Places::cities(QString::fromStdString(request.get_param_value("idProvince")).toInt());
        if (cities.isEmpty())
            refuse(response, 404, "not_found");
        else
            reply(response, 200, cities);
    });
    signedRoute("POST", "/api/v1/complate/", [this](const Caller &caller, const auto &request, auto &response) {
        saveProfile(caller, request, response);
    });
    signedRoute("POST", "/api/v1/request", [this](const Caller &caller, const auto &request, auto &response) {
        saveReport(caller, request, response);
    });

    signedRoute("GET", "/api/v1/historybox", [this](const Caller &caller, const auto &, auto &response) {
        reply(response, 200, accounts.inbox(caller.userId));
    });
    signedRoute("PUT", "/api/v1/readbox", [this](const Caller &caller, const auto &request, auto &response) {
        const auto body = object(request, response);
        if (!body)
            return;
        if (accounts.markRead(caller.userId, whole(body->value("Id"))))
            reply(response, 200, QJsonObject{{"IsRead", true}});
        else
            refuse(response, 404, "not_found");
    });
    // There are no announcements, so there is nothing to act on either.
    signedRoute("GET", "/api/v1/ads",
                [](const Caller &, const auto &, auto &response) { reply(response, 200, QJsonArray()); });
    signedRoute("PUT", "/api/v1/ads", [](const Caller &, const auto &request, auto &response) {
        if (object(request, response))
            refuse(response, 404, "not_found");
    });
    signedRoute("POST", "/devices/token", [this](const Caller &caller, const auto &request, auto &response) {
        const auto body = object(request, response);
        if (!body)
            return;
        const QString device = body->value("deviceId").toString();
        const QJsonValue token = body->value("token");
        if (device.isEmpty() || device.size() > 200 || !(token.isString() || token.isNull())
            || token.toString().size() > 4096)
            return refuse(response, 400, "invalid_request");
        accounts.setPushToken(caller.userId, device, token.toString());
        reply(response, 200, QJsonObject{{"registered", true}});
    });

    for (const char *path : {"/api/v1/image/extract-parts", "/api/v1/voice/transcribe"})
        signedRoute("POST", path,
                    [](const Caller &, const auto &, auto &response) { refuse(response, 501, "not_implemented"); });

    signedRoute("POST", "/api/v2/calc",
                [this](const Caller &caller, const auto &request, auto &response) { plan(caller, request, response); });
    const std::string job = "([0-9a-f]{32})";
    signedRoute("GET", "/api/v2/calc/status/" + job,
                [this](const Caller &caller, const httplib::Request &request, auto &response) {
                    if (const auto status = jobs.status(caller.userId, QString::fromStdString(request.matches[1])))
                        reply(response, 200, *status);
                    else
                        refuse(response, 404, "not_found");
                });
    signedRoute("GET", "/api/v2/calc/result/" + job,
                [this](const Caller &caller, const httplib::Request &request, auto &response) {
                    QJsonObject result;
                    switch (jobs.result(caller.userId, QString::fromStdString(request.matches[1]), result)) {
                    case Jobs::Fetch::Ready:
                        return reply(response, 200, result);
                    case Jobs::Fetch::Pending:
                        return refuse(response, 409, "not_ready");
                    case Jobs::Fetch::Missing:
                        return refuse(response, 404, "not_found");
                    }
                });
    signedRoute("DELETE", "/api/v2/calc/" + job,
                [this](const Caller &caller, const httplib::Request &request, auto &response) {
                    if (jobs.cancel(caller.userId, QString::fromStdString(request.matches[1])))
                        reply(response, 202, QJsonObject{{"status", "canceled"}});
                    else
                        refuse(response, 404, "not_found");
                });
}

void Server::Parts::authRoute(const std::string &path, httplib::Server::Handler handler)
{
    // The client asks both with and without the closing "/".
    http.Post(path, handler);
    http.Post(path + "/", handler);
}

void Server::Parts::signedRoute(const char *method, const std::string &pattern, SignedHandler handler)
{
    auto checked = [this, handler](const httplib::Request &request, httplib::Response &response) {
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

void Server::Parts::requestCode(const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString phone = body->value("phoneOrEmail").toString();
    if (!phoneLike(phone))
        return refuse(response, 400, "invalid_phone");
    const auto code = codes.issue(phone);
    if (!code)
        return refuse(response, 429, "too_many_requests");
    options.deliverCode(phone, *code);
    reply(response, 200, QJsonObject{{"expiresIn", Codes::lifetime}});
}

void Server::Parts::verifyCode(const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString phone = body->value("phoneOrEmail").toString();
    const QString code = body->value("code").toString();
    if (!phoneLike(phone) || code.size() != 4)
        return refuse(response, 400, "invalid_request");
    switch (codes.check(phone, code)) {
    case Codes::Check::Wrong:
        return refuse(response, 400, "invalid_code");
    case Codes::Check::Void:
        return refuse(response, 400, "code_expired");
    case Codes::Check::Right:
        break;
    }
    reply(response, 200, accounts.signIn(phone, body->value("deviceId").toString().left(200)));
}

void Server::Parts::refresh(const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString token = body->value("refreshToken").toString();
    const auto tokens = token.isEmpty() ? std::nullopt : accounts.refresh(body->value("userId"), token);
    if (!tokens)
        return refuse(response, 401, "refresh_invalid");
    reply(response, 200, *tokens);
}

void Server::Parts::saveProfile(const Caller &caller, const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString name = body->value("Name").toString().trimmed();
    const qint64 job = whole(body->value("JobId"));
    const qint64 city = whole(body->value("CityId"));
    if (name.isEmpty() || name.size() > 40 || Places::jobName(int(job)).isEmpty() || job != int(job)
        || city != int(city) || !Places::isCity(int(city)))
        return refuse(response, 400, "invalid_profile");
    accounts.saveProfile(caller.userId, name, int(job), int(city));
    reply(response, 200, accounts.info(caller.userId));
}

void Server::Parts::saveReport(const Caller &caller, const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString description = body->value("Describtion").toString().trimmed();
    const QJsonValue project = body->value("Request");
    if (description.isEmpty() || !(project.isUndefined() || project.isString()))
        return refuse(response, 400, "invalid_request");
    const bool report = project.isString();
    const qint64 now = options.clock();
    const QJsonObject kept{{"userId", caller.userId},
                           {"kind", report ? "problem" : "feedback"},
                           {"at", now},
                           {"Describtion", description},
                           {"Request", project}};
    const QString name = u"reports/%1-%2.json"_s.arg(now).arg(Secrets::randomHex(4));
    PrivateFile::write(QDir(folder).filePath(name), QJsonDocument(kept).toJson(QJsonDocument::Compact));
    if (report)
        accounts.notify(caller.userId, u"MANUAL_SENDBUG"_s, u"گزارش مشکل شما ثبت شد"_s,
                        u"گزارش شما رسید و بررسی خواهد شد."_s);
    else
        accounts.notify(caller.userId, u"MANUAL_SENDREQUEST"_s, u"نظر شما ثبت شد"_s,
                        u"از پیشنهاد و انتقاد شما سپاسگزاریم."_s);
    reply(response, 200, QJsonObject{{"saved", true}});
}

void Server::Parts::plan(const Caller &caller, const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    try {
        if (planner::workload(*body) > immediateWorkload) {
            if (const auto accepted = jobs.submit(caller.userId, *body))
                return reply(response, 202, *accepted);
            return refuse(response, 429, "too_many_jobs");
        }
        const QJsonObject result = planner::plan(*body);
        accounts.notifyFirstPlan(caller.userId);
        reply(response, 200, result);
    } catch (const planner::InvalidRequest &error) {
        reply(response, 400, QJsonObject{{"error", "invalid_request"}, {"message", QString::fromUtf8(error.what())}});
    }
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
    if (port == 0)
        port = http.bind_to_any_port("127.0.0.1");
    else if (!http.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_parts->listener = std::thread([&http] { http.listen_after_bind(); });
    // Until then a stop would not reach the listener.
    while (!http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void Server::stop()
{
    if (!m_parts->listener.joinable())
        return;
    m_parts->http.stop();
    m_parts->listener.join();
}
