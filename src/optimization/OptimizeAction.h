#pragma once

#include "optimization/ProjectOptimizationPayload.h"

#include <variant>

class DbTransaction;

// A request that passed every check, ready to be sent or answered by the result on show.
struct PreparedRun
{
    BuiltPayload built;
    // The body of the job request and the request text stored with its result.
    QString payloadText;
};

// Why the optimize action stops: a toast on the editor. A fit message is named by the key of its first part.
struct RunStop
{
    QString key;
    QString text;
    int holdMs = 0;
};

// What happens between the optimize button and the job request: build, check the pieces, and decide whether the
// result on show still answers the request.
class OptimizeAction
{
public:
    OptimizeAction() = delete;

    static std::variant<PreparedRun, RunStop> prepare(DbTransaction &db, qint64 projectId,
                                                      const PayloadOptions &options);
    // The same checks over rows already read.
    static std::variant<PreparedRun, RunStop> prepare(const PayloadSources &sources, const PayloadOptions &options);

    // True when the result on show came from this very request and its stock snapshot is unchanged and unbooked.
    static bool canReuseResultOnShow(DbTransaction &db, const PreparedRun &run);
    // Stores the result on show again for this request, with its own snapshot and no time spent.
    static void reuseResultOnShow(const PreparedRun &run);
};
