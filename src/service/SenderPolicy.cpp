/*
 * Builds the option set of each sender, naming just the fields that depart from the defaults in
 * the struct. A changed default therefore reaches each sender that leaves the field out. The
 * initializers must follow the order in which the fields are declared.
 */
#include "service/SenderPolicy.h"

using namespace Qt::StringLiterals;

namespace {

const QString RefreshPath = u"/auth/refresh/"_s;
// Built at load time, so another file's global must not call these functions while it is being
// initialized.
const QStringList AllRefreshMembers = {u"refresh_expires_in"_s, u"token_type"_s};

} // namespace

SenderPolicy SenderPolicy::reusableCall()
{
    return {
        .refreshPath = RefreshPath,
        .refreshNeedsStoredToken = true,
        .replayKeepsIdempotencyKey = true,
    };
}

SenderPolicy SenderPolicy::home()
{
    return {
        .refreshPath = RefreshPath,
        .refreshRequires = AllRefreshMembers,
        .refreshNeeds200 = true,
        .refreshStoresUserId = true,
        .unsignedCarriesIdempotencyKey = true,
        .deviceIdOnEveryRequest = true,
        .refreshCarriesSigningSet = true,
        .refusedRefresh = RefusedRefresh::Verify,
    };
}

SenderPolicy SenderPolicy::optimizationJob()
{
    // The missing limit has to be written out, because leaving the field away would give one
    // refresh.
    return {
        .refreshPath = u"/auth/refresh"_s,
        .refreshesPerRequest = std::nullopt,
        .refreshRequires = AllRefreshMembers,
        .refreshNeeds200 = true,
        .refreshStoresUserId = true,
        .unsignedCarriesIdempotencyKey = true,
        .deviceIdOnEveryRequest = true,
        .refreshCarriesSigningSet = true,
        .refusedRefresh = RefusedRefresh::Verify,
        .bodyBeforeStatus = true,
    };
}

SenderPolicy SenderPolicy::shell()
{
    return {
        .refreshPath = RefreshPath,
        .refreshRequires = AllRefreshMembers,
        .deviceIdOnEveryRequest = true,
    };
}

SenderPolicy SenderPolicy::signIn()
{
    // With no refresh allowed, the refresh path can stay empty.
    return {.refreshesPerRequest = 0, .unsignedCarriesPlatform = true};
}
