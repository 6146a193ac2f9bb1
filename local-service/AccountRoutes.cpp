/*
 * Connects the account paths of the service to their handlers, from sign-in by one-time code to
 * profile, inbox, reports and push tokens. Sign-in paths go through authRoute and have no caller
 * yet; the others go through signedRoute, and where they touch a user's data they take the user id
 * from the Caller, not from the body. A handler that needs the body parses it with `object` first
 * and, if that yields nothing, returns without writing a response of its own. Fields are checked
 * before accounts, codes or reports are touched.
 */
#include "Http.h"
#include "Places.h"
#include "ServerParts.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <arpa/inet.h>
#include <netinet/in.h>

using namespace Http;
using namespace Qt::StringLiterals;

namespace {

// The pattern is compiled on the first call and kept for later ones. 09120000003 matches; the same
// number written with a country code does not.
bool phoneLike(const QString &phone)
{
    static const QRegularExpression pattern(u"^09[0-9]{9}$"_s);
    return pattern.match(phone).hasMatch();
}

// Who asks, as far as an address tells: the address itself, or an IPv6 host's network, since one host holds a whole
// /64.
std::string senderOf(const std::string &address)
{
    // The first 8 of the 16 bytes are the /64, so addresses that differ only in their last 64 bits
    // give the same key. The key is raw bytes and may contain zeros, hence the explicit length.
    in6_addr v6{};
    if (::inet_pton(AF_INET6, address.c_str(), &v6) == 1 && !IN6_IS_ADDR_V4MAPPED(&v6))
        return std::string(reinterpret_cast<const char *>(&v6), 8);
    return address.substr(address.rfind(':') + 1);
}

} // namespace

void Server::Parts::accountRoutes()
{
    // The handlers capture `this`, so the object must outlive the routes that it registers.
    authRoute("/auth/request-otp", [this](const auto &request, auto &response) { requestCode(request, response); });
    authRoute("/auth/verify-otp", [this](const auto &request, auto &response) { verifyCode(request, response); });
    authRoute("/auth/refresh", [this](const auto &request, auto &response) { refresh(request, response); });

    signedRoute("GET", "/api/v1/info/", [this](const Caller &caller, const auto &, auto &response) {
        reply(response, 200, accounts.info(caller.userId));
    });
    signedRoute("GET", "/jobCatagory/",
                [](const Caller &, const auto &, auto &response) { reply(response, 200, Places::jobCategories()); });
    // Any other country, or none, gets an empty list with status 200, not a refusal.
    signedRoute("GET", "/api/v1/provinces", [](const Caller &, const httplib::Request &request, auto &response) {
        reply(response, 200, request.get_param_value("idCountry") == "1" ? Places::provinces() : QJsonArray());
    });
    signedRoute("GET", "/api/v1/cities", [](const Caller &, const httplib::Request &request, auto &response) {
        // A missing or non-numeric idProvince becomes 0. Unlike the provinces above, an empty list
        // is answered with 404.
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
        // The caller's id goes along with the message's, and a false result becomes 404.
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
        // A null token is accepted and reaches setPushToken as an empty string, whereas a missing
        // one is undefined, neither string nor null, and is refused.
        if (device.isEmpty() || device.size() > 200 || !(token.isString() || token.isNull())
            || token.toString().size() > 4096)
            return refuse(response, 400, "invalid_request");
        accounts.setPushToken(caller.userId, device, token.toString());
        reply(response, 200, QJsonObject{{"registered", true}});
    });

    for (const char *path : {"/api/v1/image/extract-parts", "/api/v1/voice/transcribe"})
        signedRoute("POST", path,
                    [](const Caller &, const auto &, auto &response) { refuse(response, 501, "not_implemented"); });
}

void Server::Parts::requestCode(const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString phone = body->value("phoneOrEmail").toString();
    if (!phoneLike(phone))
        return refuse(response, 400, "invalid_phone");
    // The code is issued against both the phone and the sender's key, so either can be the reason
    // for a refusal.
    const Codes::Issue issued = codes.issue(phone, senderOf(request.remote_addr));
    // Only Issued goes on past the switch. Limits on the phone or the sender answer 429, while
    // Full answers 503, as it is not tied to this request.
    switch (issued.outcome) {
    case Codes::Outcome::Issued:
        break;
    case Codes::Outcome::TooOften:
    case Codes::Outcome::SenderFull:
        return refuse(response, 429, "too_many_requests");
    case Codes::Outcome::Full:
        return refuse(response, 503, "busy");
    }
    // The code leaves only through deliverCode; the response tells just how long it lasts.
    options.deliverCode(phone, issued.code);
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
    // Wrong and Void share status 400 but differ in the error word, so a client can tell a
    // mistyped code from one that no longer counts.
    switch (codes.check(phone, code)) {
    case Codes::Check::Wrong:
        return refuse(response, 400, "invalid_code");
    case Codes::Check::Void:
        return refuse(response, 400, "code_expired");
    case Codes::Check::Right:
        break;
    }
    // Reached only with the right code. A missing deviceId becomes an empty string and a long one
    // is cut to 200 characters, the same limit beyond which the push token route refuses.
    reply(response, 200, accounts.signIn(phone, body->value("deviceId").toString().left(200)));
}

void Server::Parts::refresh(const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString token = body->value("refreshToken").toString();
    // An empty or missing token never reaches the accounts; it ends in the same 401 as a token
    // that they reject.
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
    // Kept as typed: the sheet sends any name of three characters or more, blanks counted, and keeps it so.
    const QString name = body->value("Name").toString();
    const qint64 job = whole(body->value("JobId"));
    const qint64 city = whole(body->value("CityId"));
    // The comparisons with int(...) catch numbers that narrowing would change: 4294967297 becomes
    // 1 as an int and could pass for job 1, but it differs from the original and is refused.
    if (name.size() < 3 || name.size() > 40 || Places::jobName(int(job)).isEmpty() || job != int(job)
        || city != int(city) || !Places::isCity(int(city)))
        return refuse(response, 400, "invalid_profile");
    accounts.saveProfile(caller.userId, name, int(job), int(city));
    // The profile is read back after saving, so the reply shows what the accounts now hold.
    reply(response, 200, accounts.info(caller.userId));
}

void Server::Parts::saveReport(const Caller &caller, const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    const QString description = body->value("Describtion").toString().trimmed();
    const QJsonValue project = body->value("Request");
    // Request may be absent or a string; null or any other type is refused. Its presence alone,
    // even as an empty string, makes this a problem report instead of feedback.
    if (description.isEmpty() || !(project.isUndefined() || project.isString()))
        return refuse(response, 400, "invalid_request");
    const bool report = project.isString();
    // Read once, so that the time inside the record and the one passed to `keep` are equal.
    const qint64 now = options.clock();
    // An undefined value is not stored in a QJsonObject, so feedback is kept without a Request
    // key.
    const QJsonObject kept{{"userId", caller.userId},
                           {"kind", report ? "problem" : "feedback"},
                           {"at", now},
                           {"Describtion", description},
                           {"Request", project}};
    // Keeping comes before notifying, so the inbox does not confirm a report if keeping it throws.
    reports.keep(caller.userId, now, QJsonDocument(kept).toJson(QJsonDocument::Compact));
    if (report)
        accounts.notify(caller.userId, u"MANUAL_SENDBUG"_s, u"گزارش مشکل شما ثبت شد"_s,
                        u"گزارش شما رسید و بررسی خواهد شد."_s);
    else
        accounts.notify(caller.userId, u"MANUAL_SENDREQUEST"_s, u"نظر شما ثبت شد"_s,
                        u"از پیشنهاد و انتقاد شما سپاسگزاریم."_s);
    reply(response, 200, QJsonObject{{"saved", true}});
}
