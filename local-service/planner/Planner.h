#pragma once

#include <QJsonObject>
#include <functional>
#include <stdexcept>

// Plans the cutting of boards and bars: an optimization request document in, a result document out.
namespace planner {

// Thrown for a request that cannot be planned: malformed, absurd (negative or non-finite sizes, more than 100,000
// pieces), etc. The server answers 4xx with what().
struct InvalidRequest : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Called now and then with the share done, 0 to 1; returning false cancels, and plan() then throws Cancelled.
using Progress = std::function<bool(double done)>;

struct Cancelled : std::exception
{
    const char *what() const noexcept override { return "the plan was cancelled"; }
};

// The optimization result document for an optimization request document. Deterministic: the same request gives the
// same plan; only the summary's `ElapsedMS` differs from run to run.
QJsonObject plan(const QJsonObject &request, const Progress &progress = {});

// Rough size of the job, so the server can answer small ones at once (200) and queue large ones (202). A request
// that plan() would refuse weighs 0, so that it is refused at once.
qsizetype workload(const QJsonObject &request);

} // namespace planner
