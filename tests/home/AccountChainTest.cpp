/*
 * Drives AccountChain against a scripted local server and checks which requests leave, in which
 * order, and what the store holds afterwards. A start first stores the mark onceRun, then asks for
 * the account, for the job categories when the profile is incomplete, and last for the
 * announcements. Results come back as signals, so a spy is set up before the event that should
 * trigger it. The store, PubValue::baseURL and PubValue::jobRecords are shared by the chains
 * within a test, which is why repeated starts remove the mark first.
 */
#include "home/AccountChain.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedServer::Reply;

namespace {

const QString &Token = ScriptedServer::Token;
const QByteArray &Refreshed = ScriptedServer::Refreshed;
// The phone stored at sign-in is "0912+1". Its plus must arrive as %2B, because a bare plus in a
// query is commonly read as a space.
const QString Ads = u"/api/v1/ads?phoneOrEmail=0912%2B1"_s;

struct AccountChainTest : testing::Test
{
    // Runs after the members are built, so the chain exists before the sign-in and must not need
    // the account until startOnce().
    AccountChainTest() { server.signIn(Token, {{u"UserPhone"_s, u"0912+1"_s}}); }

    // Waits for that many answers, then lets their replies arrive.
    void settle(int answers)
    {
        // The count is compared with the server's total, not with the answers since the last call:
        // settle(3) covers an account request, a refresh and the repeated account request.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.answered() >= answers; }, 10000));
        QTest::qWait(100);
    }

    QStringList paths() const
    {
        QStringList list;
        for (const auto &request : server.requests())
            list.append(request.path);
        return list;
    }

    // Declared first so that it outlives the server and the chain, which are destroyed before it.
    TestDevice device;
    ScriptedServer server;
    AccountChain chain;
};

} // namespace

TEST_F(AccountChainTest, FollowsTheAccountByTheProfileToTheAnnouncements)
{
    // A complete profile keeps its jobId, 3 becoming "3", and goes straight to the announcements.
    // Job "*" with an incomplete profile stores "0" in place of 7 and adds the category request.
    const struct
    {
        QByteArray info;
        QStringList paths;
        QString storedJob;
    } cases[] = {
        {R"({"fullName": "a", "job": "b", "jobId": 3, "isComplateProfile": "True"})",
         {u"/api/v1/info/"_s, Ads},
         u"3"_s},
        {R"({"fullName": "a", "job": "*", "jobId": 7, "isComplateProfile": "false"})",
         {u"/api/v1/info/"_s, u"/jobCatagory/"_s, Ads},
         u"0"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.info.toStdString());
        ScriptedServer local;
        // Sends this case to its own server, so its request list starts empty. The sign-in still
        // comes from the fixture.
        PubValue::baseURL = local.url();
        // The previous case left the mark behind, and with it startOnce() would return false.
        PubValue::removeSecureValue(u"onceRun"_s);
        local.script("GET", "/api/v1/info/", {{200, c.info}});
        local.script("GET", "/jobCatagory/", {{200, R"([{"id": 1, "name": "کابینت"}, {"id": 2, "name": "در"}])"}});
        local.script("GET", Ads, {{200, "[]"}});
        AccountChain chain;
        QSignalSpy announcements(&chain, &AccountChain::announcementsArrived);
        ASSERT_TRUE(chain.startOnce());
        ASSERT_TRUE(announcements.wait(10000));
        QStringList sent;
        for (const auto &request : local.requests())
            sent.append(request.path);
        EXPECT_EQ(sent, c.paths);
        EXPECT_EQ(PubValue::getSecureValue(u"jobId"_s), c.storedJob);
        // Only the three-step case asks for categories, so only there must the two scripted
        // records be found.
        if (c.paths.size() == 3) {
            ASSERT_TRUE(PubValue::jobRecords.has_value());
            EXPECT_EQ(PubValue::jobRecords->size(), 2);
        }
    }
}

// Information lacking a member that is stored stores nothing, tells the drawer nothing and asks for nothing more.
TEST_F(AccountChainTest, InformationLackingAStoredMemberEndsTheChain)
{
    // One answer lacks isComplateProfile, one lacks fullName, and one is a list instead of an
    // object.
    for (const QByteArray info : {R"({"fullName": "a", "job": "b", "jobId": 3})",
                                  R"({"job": "b", "jobId": 3, "isComplateProfile": "true"})", R"([])"}) {
        SCOPED_TRACE(info.toStdString());
        ScriptedServer local;
        PubValue::baseURL = local.url();
        PubValue::removeSecureValue(u"onceRun"_s);
        // Known earlier values make a partial write visible: had the name been stored before the
        // missing member was noticed, "a" would replace it.
        PubValue::updateSecureValues({{u"fullName"_s, u"قبلی"_s}, {u"isComplateProfile"_s, u"true"_s}});
        local.script("GET", "/api/v1/info/", {{200, info}});
        AccountChain chain;
        QSignalSpy profile(&PubValue::profileChanges(), &ProfileChanges::accountProfileChanged);
        ASSERT_TRUE(chain.startOnce());
        ASSERT_TRUE(QTest::qWaitFor([&] { return local.answered() >= 1; }, 10000));
        // Leaves time for a wrong follow-up request to show, since the checks below are about
        // things that must not happen.
        QTest::qWait(200);
        EXPECT_EQ(local.requests().size(), 1);
        EXPECT_EQ(profile.size(), 0);
        EXPECT_EQ(PubValue::getSecureValue(u"fullName"_s), u"قبلی"_s);
        EXPECT_EQ(PubValue::getSecureValue(u"isComplateProfile"_s), u"true"_s);
    }
}

TEST_F(AccountChainTest, OncePerStartAndTheMarkComesFirst)
{
    server.script("GET", "/api/v1/info/", {{500, ""}});
    ASSERT_TRUE(chain.startOnce());
    // Read before the event loop runs again, so the mark must be stored within startOnce() itself
    // and not when the reply arrives.
    EXPECT_EQ(PubValue::getSecureValue(u"onceRun"_s), u"True"_s);
    settle(1);
    // A failed request is not repeated by a later home of the same start.
    AccountChain second;
    EXPECT_FALSE(second.startOnce());
    QTest::qWait(100);
    EXPECT_EQ(paths(), QStringList{u"/api/v1/info/"_s});
}

TEST_F(AccountChainTest, AVoidAccountEndsTheSessionRequests)
{
    // The "*" in both FullName and Job marks the account as void. The additional fullName "x"
    // shows that such an answer stores nothing, even when a name is there.
    server.script("GET", "/api/v1/info/", {{200, R"({"FullName": "*", "Job": "*", "fullName": "x"})"}});
    QSignalSpy login(&chain, &AccountChain::loginRequired);
    chain.startOnce();
    ASSERT_TRUE(login.wait(10000));
    EXPECT_TRUE(chain.stopped());
    QTest::qWait(100);
    EXPECT_EQ(paths(), QStringList{u"/api/v1/info/"_s});
    EXPECT_FALSE(PubValue::getSecureValue(u"fullName"_s).has_value());
}

TEST_F(AccountChainTest, ARefusedRefreshWaitsForTheUserThenAsksAgain)
{
    // The answers are used up in order. The first start takes two 401s around a successful
    // refresh, the second start takes the third 401 and the refused refresh, and the request after
    // verification gets the 200.
    server.script(
        "GET", "/api/v1/info/",
        {{401, ""}, {401, ""}, {401, ""}, {200, R"({"fullName": "a", "job": "b", "isComplateProfile": false})"}});
    server.script("POST", "/auth/refresh/", {{200, Refreshed}, {401, ""}});
    server.script("GET", "/jobCatagory/", {{200, "null"}});
    server.script("GET", Ads, {{200, "[]"}});
    QSignalSpy verify(&chain, &AccountChain::verificationNeeded);
    QSignalSpy announcements(&chain, &AccountChain::announcementsArrived);
    chain.startOnce();
    // The first refresh works but the repeat is refused again, which ends this start's chain.
    settle(3);
    EXPECT_EQ(verify.size(), 0);
    EXPECT_EQ(announcements.size(), 0);
    // Stands in for a new start of the app: without the mark, another chain may run on the same
    // store.
    PubValue::removeSecureValue(u"onceRun"_s);
    AccountChain again;
    QSignalSpy verifyAgain(&again, &AccountChain::verificationNeeded);
    QSignalSpy announcementsAgain(&again, &AccountChain::announcementsArrived);
    again.startOnce();
    ASSERT_TRUE(verifyAgain.wait(10000));
    EXPECT_EQ(paths(),
              QStringList({u"/api/v1/info/"_s, u"/auth/refresh/"_s, u"/api/v1/info/"_s, u"/api/v1/info/"_s,
                           u"/auth/refresh/"_s}));
    // Asks for the account again, now answered with 200. The incomplete profile then leads through
    // the categories to the announcements.
    again.resumeAfterVerification();
    ASSERT_TRUE(announcementsAgain.wait(10000));
    // A category list that is not a list leaves none, and the announcements still follow.
    ASSERT_TRUE(PubValue::jobRecords.has_value());
    EXPECT_TRUE(PubValue::jobRecords->isEmpty());
}

TEST_F(AccountChainTest, AfterStopNoReplyChangesAnything)
{
    // The reply is held back for 300 ms, so stop() after 50 ms falls between the request and its
    // answer.
    server.script("GET", "/api/v1/info/",
                  {{200, R"({"fullName": "late", "job": "b"})", {}, std::chrono::milliseconds(300)}});
    QSignalSpy login(&chain, &AccountChain::loginRequired);
    chain.startOnce();
    QTest::qWait(50);
    chain.stop();
    settle(1);
    QTest::qWait(300);
    EXPECT_FALSE(PubValue::getSecureValue(u"fullName"_s).has_value());
    EXPECT_EQ(paths(), QStringList{u"/api/v1/info/"_s});
}

TEST_F(AccountChainTest, NewTokensTheDeviceRefusesAreToldAndEndTheChain)
{
    server.script("GET", "/api/v1/info/", {{401, "{}"}});
    server.script("POST", "/auth/refresh/", {{200, ScriptedServer::Refreshed}});
    QSignalSpy refused(&chain, &AccountChain::writeRefused);
    QSignalSpy verify(&chain, &AccountChain::verificationNeeded);
    ASSERT_TRUE(chain.startOnce());
    // Must come after startOnce(), which has to store its mark, and before the event loop runs, so
    // that the refreshed tokens are the first write refused.
    device.refuseStoreWrites();
    ASSERT_TRUE(refused.wait(10000));
    QTest::qWait(100);
    device.allowStoreWrites();
    EXPECT_EQ(refused.first().first().toString(), I18n::t(u"common.saveError.device"_s));
    // A store that refuses the tokens is not a refused refresh: the user is not asked to verify,
    // and the account request is not repeated.
    EXPECT_EQ(verify.size(), 0);
    EXPECT_EQ(paths(), (QStringList{u"/api/v1/info/"_s, u"/auth/refresh/"_s}));
}

TEST_F(AccountChainTest, ARefusingStoreIsToldAndEndsTheChainWithWhatWasStored)
{
    // The mark of the start cannot be stored: nothing is asked, so nothing has to be cached.
    QSignalSpy refusedMark(&chain, &AccountChain::writeRefused);
    device.refuseStoreWrites();
    EXPECT_FALSE(chain.startOnce());
    // Counted without waiting: the refusal is signalled before startOnce() returns.
    EXPECT_EQ(refusedMark.size(), 1);
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().isEmpty());
    device.allowStoreWrites();

    // The account arrives while the store refuses: the reply handler tells it, nothing else is asked for and the
    // drawer hears of no change.
    server.script("GET", "/api/v1/info/",
                  {{200, R"({"fullName": "a", "job": "b", "jobId": 3, "isComplateProfile": "false"})"}});
    PubValue::setSecureValue(u"fullName"_s, u"قبلی"_s);
    // Can start without removing onceRun, because the first chain never managed to store it.
    AccountChain second;
    QSignalSpy refusedAccount(&second, &AccountChain::writeRefused);
    QSignalSpy profile(&PubValue::profileChanges(), &ProfileChanges::accountProfileChanged);
    ASSERT_TRUE(second.startOnce());
    device.refuseStoreWrites();
    ASSERT_TRUE(refusedAccount.wait(10000));
    QTest::qWait(100);
    EXPECT_EQ(paths(), QStringList{u"/api/v1/info/"_s});
    EXPECT_EQ(profile.size(), 0);
    device.allowStoreWrites();
    EXPECT_EQ(PubValue::getSecureValue(u"fullName"_s), u"قبلی"_s);
    // The mark was stored before the refusal and stays, so a later home of this start does not ask
    // again.
    EXPECT_EQ(PubValue::getSecureValue(u"onceRun"_s), u"True"_s);
}
