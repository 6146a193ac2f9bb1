#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How one sender of the application talks to the service. The senders share one client and differ only in these.
struct SenderPolicy
{
    enum class RefusedRefresh {
        Fail, // the request fails
        Verify, // the owner proves the user again with a one-time code, then sends anew
    };

    QString refreshPath;
    // Token refreshes for one request; none means no limit (the user can always cancel).
    std::optional<int> refreshesPerRequest = 1;
    // Refresh only while a refresh token is stored; otherwise the 401 stands.
    bool refreshNeedsStoredToken = false;
    // Members the refresh reply must carry besides the two tokens, or the refresh counts as refused. With any, the
    // tokens and these are stored in order up to the first that is missing; without, the tokens only as a pair.
    QStringList refreshRequires;
    // Only a 200 is an accepted refresh; otherwise any 2xx is.
    bool refreshNeeds200 = false;
    // Take the user id from the new access token, or keep the stored one.
    bool refreshStoresUserId = false;
    // A replay repeats the idempotency key of a request with a body; otherwise every attempt draws a new one.
    bool replayKeepsIdempotencyKey = false;
    // An "Idempotency-Key" on the unsigned requests too, the refresh among them.
    bool unsignedCarriesIdempotencyKey = false;
    // "X-DeviceId" on every request, not only on signed ones and the refresh.
    bool deviceIdOnEveryRequest = false;
    // The refresh carries, unchanged, the sender's signing set: the one that its screen built last.
    bool refreshCarriesSigningSet = false;
    // "X-Platform" on the unsigned requests too, so that the sign-in knows the edition.
    bool unsignedCarriesPlatform = false;
    RefusedRefresh refusedRefresh = RefusedRefresh::Fail;
    // A reply's body is read before its status: one that names a fault of the signing, or that holds a broken
    // object, goes back to the sender as it came, a 401 as well, and is never refreshed for.
    bool bodyBeforeStatus = false;

    // Problem reports, feedback, the inbox and the location lists.
    static SenderPolicy reusableCall();
    // The home screen's account chain, announcements and push registration.
    static SenderPolicy home();
    // The editor's optimization job.
    static SenderPolicy optimizationJob();
    // The shell's profile save and the account information after it.
    static SenderPolicy shell();
    // The sign-in screen: nothing to refresh yet.
    static SenderPolicy signIn();
};
