/*
 * Puts the planner behind signed routes: one takes a plan request, the others follow, fetch or
 * cancel a queued job. A small request is planned while the client waits and answered 200; a
 * larger one goes to the job queue, and the client comes back with the job's id. Calls on a job
 * pass the caller's account along with the id. A plan made at once reports to planned(), which the
 * Parts constructor also gives to the queue as its callback.
 */
#include "Http.h"
#include "ServerParts.h"
#include "planner/Planner.h"

#include <cstdio>

using namespace Http;

namespace {

// Larger jobs are queued and answered 202.
constexpr qsizetype immediateWorkload = 500;

} // namespace

void Server::Parts::planRoutes()
{
    signedRoute("POST", "/api/v2/calc",
                [this](const Caller &caller, const auto &request, auto &response) { plan(caller, request, response); });
    // Exactly 32 lowercase hex digits; the handlers below read them as matches[1]. An id of any
    // other form does not match these routes and never reaches the queue.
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
                    QByteArray result;
                    // 409 is for a job that is known but has no result to give, 404 for one that
                    // is not found.
                    switch (jobs.result(caller.userId, QString::fromStdString(request.matches[1]), result)) {
                    case Jobs::Fetch::Ready:
                        return reply(response, 200, result);
                    case Jobs::Fetch::Pending:
                        return refuse(response, 409, "not_ready");
                    case Jobs::Fetch::Failed:
                        return refuse(response, 409, "job_failed");
                    case Jobs::Fetch::Canceled:
                        return refuse(response, 409, "job_canceled");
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

void Server::Parts::plan(const Caller &caller, const httplib::Request &request, httplib::Response &response)
{
    const auto body = object(request, response);
    if (!body)
        return;
    // Covers measuring, queuing and planning alike, so an InvalidRequest from any of them becomes
    // a 400 with its message. Other exceptions pass on to the server's exception handler, which
    // answers 500.
    try {
        // A workload of exactly 500 is still planned here; 501 is queued.
        if (planner::workload(*body) > immediateWorkload) {
            if (const auto accepted = jobs.submit(caller.userId, *body))
                return reply(response, 202, *accepted);
            return refuse(response, 429, "too_many_jobs");
        }
        const QJsonObject result = planner::plan(*body);
        planned(caller.userId);
        reply(response, 200, result);
    } catch (const planner::InvalidRequest &error) {
        reply(response, 400, QJsonObject{{"error", "invalid_request"}, {"message", QString::fromUtf8(error.what())}});
    }
}

// Runs after every plan made at once, not just the first, so telling the first from later ones is
// left to notifyFirstPlan().
void Server::Parts::planned(qint64 owner) noexcept
{
    try {
        accounts.notifyFirstPlan(owner);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "the inbox could not be stored: %s\n", error.what());
    }
}
