/*
 * Checks how the notification inbox reads replies, how rule codes map to keys and icons, and how
 * refreshing and marking as read behave when replies are late, refused or meant for another
 * account. The parsing and rule tests call static functions on plain text. The others script the
 * server's replies in order, call refresh() or markRead(), and let the event loop run until the
 * answers are in, because both calls return before the service has replied.
 */
#include "home/NotificationInbox.h"
#include "core/Failure.h"
#include "home/NotificationRules.h"
#include "state/PubValue.h"

#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString History = u"/api/v1/historybox"_s;
const QString Read = u"/api/v1/readbox"_s;

// Writes the rows as short text in their order, with an r after the id of a read one: an unread 1
// and a read 2 become "1", "2r".
QStringList ids(const QList<InboxNotification> &rows)
{
    QStringList list;
    for (const auto &row : rows)
        list.append(row.id + (row.isRead ? u"r"_s : u""_s));
    return list;
}

// A signed-in account against a scripted service; the inbox sends through the real signed call.
struct NotificationInboxTest : testing::Test
{
    // The server is a member and so already has its address here. The phone number is there for
    // the case where no user id is stored.
    NotificationInboxTest()
    {
        PubValue::baseURL = server.url();
        PubValue::updateSecureValues({{"accessToken", "token"},
                                      {"api_key", "key"},
                                      {"api_secret", "secret"},
                                      {"userId", "u-1"},
                                      {"UserPhone", "09121234567"}});
    }

    // Reading the items also makes the inbox notice a changed account, so this call can itself
    // empty the rows and emit changed().
    QStringList shown() { return ids(*inbox.items()); }
    // Use it after refresh(), which sets loading before it returns. Gives false if the request is
    // still running after ten seconds.
    bool settled()
    {
        return QTest::qWaitFor([&] { return !inbox.loading(); }, 10000);
    }
    // The count covers replies to both paths since the test began, not since the last call. The
    // extra 100 ms let the inbox handle a reply that the server has already sent.
    bool answered(int count)
    {
        const bool done = QTest::qWaitFor([&] { return server.answered() >= count; }, 10000);
        QTest::qWait(100);
        return done;
    }

    TestDevice device;
    ScriptedServer server;
    // Declared last, so it is destroyed first, while the server it talks to still exists.
    NotificationInbox inbox;
};

} // namespace

TEST(NotificationInboxParse, TakesTheListFromAnyEnvelope)
{
    // In the fourth case "data" is an object and not a list, so "items" is used. The second long
    // id does not fit in 64 bits, so ids have to stay text. In the last case the null "Id" gives
    // way to "id".
    const struct
    {
        QString reply;
        QStringList ids;
    } cases[] = {
        {uR"([{"Id": 5}, {"Id": 6, "IsRead": true}])"_s, {u"5"_s, u"6r"_s}},
        {uR"({"data": [{"Id": 5}, {"Id": 6, "IsRead": true}]})"_s, {u"5"_s, u"6r"_s}},
        {uR"({"items": [{"Id": 5}, {"Id": 6, "IsRead": true}]})"_s, {u"5"_s, u"6r"_s}},
        {uR"({"data": {"x": 1}, "items": [{"id": 7}]})"_s, {u"7"_s}},
        // Every digit of a long id survives, in any spelling of the member.
        {uR"([{"Id": 12345678901234567890 }, {"id":98765432109876543210}])"_s,
         {u"12345678901234567890"_s, u"98765432109876543210"_s}},
        // Leading zeros go; zero, negative, non-numeric, repeated and null entries are skipped.
        {uR"([{"Id": "007"}, {"Id": 0}, {"Id": -3}, {"Id": "abc"}, {"Id": 1.5}, null, {"Id": 7}, {"Title": "x"}])"_s,
         {u"7"_s}},
        {uR"([{"Id": null, "id": 9}])"_s, {u"9"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        EXPECT_EQ(ids(NotificationInbox::parse(c.reply)), c.ids);
    }
    // A reply without a list throws and does not pass for an empty inbox, which lets refresh()
    // keep its rows and report an error.
    for (const QString &reply : {u"{}"_s, u"{\"data\": 3}"_s, u"null"_s, u"not json"_s, u""_s, u"7"_s}) {
        SCOPED_TRACE(reply.toStdString());
        EXPECT_THROW(NotificationInbox::parse(reply), Failure);
    }
}

TEST(NotificationInboxParse, ReadsOnlyClearTrueMarksAsRead)
{
    // The number 1 counts as read but the text "1" does not. The first spelling with a value
    // decides: a false "IsRead" wins over a true "isRead", while a null one passes the question
    // on.
    const struct
    {
        QString member;
        bool read;
    } cases[] = {
        {uR"("IsRead": true)"_s, true},
        {uR"("IsRead": 1)"_s, true},
        {uR"("IsRead": "TRUE")"_s, true},
        {uR"("isRead": true)"_s, true},
        {uR"("IsRead": "1")"_s, false},
        {uR"("IsRead": "yes")"_s, false},
        {uR"("IsRead": 0)"_s, false},
        {uR"("Title": "t")"_s, false},
        {uR"("IsRead": false, "isRead": true)"_s, false},
        {uR"("IsRead": null, "isRead": true)"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member.toStdString());
        const auto rows = NotificationInbox::parse(u"[{\"Id\": 4, "_s + c.member + u"}]"_s);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().isRead, c.read);
    }
    // The null "Title" gives way to "title", and with no read mark the row counts as unread.
    const auto row = NotificationInbox::parse(
        uR"([{"Id": 4, "Title": null, "title": "t", "Body": "b", "RuleCode": "MANUAL_UPDATE", "Remaing": "2 days"}])"_s);
    EXPECT_EQ(row.first(), (InboxNotification{u"4"_s, false, u"t"_s, u"b"_s, u"MANUAL_UPDATE"_s, u"2 days"_s}));
}

TEST(NotificationRulesTest, MatchesByUpperCasedPrefix)
{
    // The code is upper-cased first, so "user_inactive_30" matches, and a suffix such as "_V2"
    // does no harm. "USER_INACTIVE" alone is too short for its prefix, and a prefix further inside
    // the code does not count.
    const struct
    {
        QString code;
        QString key;
        int icon;
    } cases[] = {
        {u"FIRST_OPTIMIZATION_SUCCESS"_s, u"firstSuccess"_s, 2},
        {u"user_inactive_30"_s, u"inactive"_s, 5},
        {u"MANUAL_COMPLATEINFO"_s, u"profile"_s, 6},
        {u"MANUAL_SENDBUG"_s, u"bug"_s, 10},
        {u"MANUAL_SENDREQUEST"_s, u"feedback"_s, 11},
        {u"MANUAL_INFRASTRUCTURE"_s, u"infrastructure"_s, 13},
        {u"manual_update"_s, u"update"_s, 14},
        {u"MANUAL_UPDATE_V2"_s, u"update"_s, 14},
        {u""_s, u"other"_s, 13},
        {QString(), u"other"_s, 13},
        {u"USER_INACTIVE"_s, u"other"_s, 13},
        {u"X_MANUAL_UPDATE"_s, u"other"_s, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const auto rule = NotificationRules::match(c.code);
        EXPECT_EQ(rule.key, c.key);
        EXPECT_EQ(rule.icon, c.icon);
    }
    // Numbers outside the range take the nearest icon: 0 shares the name of 1, and 99 that of 14.
    EXPECT_EQ(NotificationRules::iconName(0), NotificationRules::iconName(1));
    EXPECT_EQ(NotificationRules::iconName(99), NotificationRules::iconName(14));
}

TEST_F(NotificationInboxTest, AFailedRefreshKeepsTheRowsItHad)
{
    // One good reply, then the two ways to fail: an error status, and a success whose body holds
    // no list.
    server.script("GET", History, {{200, R"([{"Id": 1}, {"Id": 2, "IsRead": true}])"}, {500, "oops"}, {200, "{}"}});
    QSignalSpy changes(&inbox, &NotificationInbox::changed);
    inbox.refresh();
    EXPECT_TRUE(inbox.loading());
    ASSERT_TRUE(settled());
    EXPECT_EQ(shown(), QStringList({u"1"_s, u"2r"_s}));
    EXPECT_TRUE(inbox.hasUnread());
    EXPECT_FALSE(inbox.loadError());
    // Kept to compare with what the inbox hands out after each failure.
    const auto rows = inbox.items();

    for (int attempt = 0; attempt < 2; ++attempt) {
        inbox.refresh();
        ASSERT_TRUE(settled());
        EXPECT_TRUE(inbox.loadError());
        EXPECT_EQ(inbox.items(), rows);
    }
    const auto sent = server.requestsTo(History);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.first().method, "GET");
    // The signature header shows that the request went through the signed call.
    EXPECT_FALSE(sent.first().header("X-Signature").isEmpty());
}

TEST_F(NotificationInboxTest, AReadShowsOnlyOnceTheServiceAcceptsIt)
{
    const QByteArray longId = "12345678901234567890";
    server.script("GET", History, {{200, R"([{"Id": 12345678901234567890, "IsRead": false}, {"Id": 8}])"}});
    // The first report is answered 200 ms late, so the second tap falls while it is still under
    // way.
    server.script("PUT", Read, {{200, "{}", {}, 200ms}, {500, ""}});
    inbox.refresh();
    ASSERT_TRUE(settled());

    inbox.markRead(QString::fromLatin1(longId));
    // Neither a repeat of a report under way nor an id that is not in the list sends anything.
    inbox.markRead(QString::fromLatin1(longId));
    inbox.markRead(u"999"_s);
    EXPECT_EQ(shown().first(), QString::fromLatin1(longId));
    // One reply to the list request and one to the report.
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(shown(), QStringList({QString::fromLatin1(longId) + u"r"_s, u"8"_s}));
    const auto reports = server.requestsTo(Read);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().method, "PUT");
    // The id goes out as a bare number with its 20 digits intact; a double would keep only about
    // 16.
    EXPECT_EQ(reports.first().body, "{\"Id\":" + longId + "}");

    // A refused report leaves the message unread; the next tap reports it again.
    inbox.markRead(u"8"_s);
    ASSERT_TRUE(answered(3));
    EXPECT_TRUE(inbox.readError());
    EXPECT_EQ(shown().last(), u"8"_s);
    inbox.markRead(u"8"_s);
    ASSERT_TRUE(answered(4));
    // One report for the long id and two for message 8, as the refused one was sent again.
    EXPECT_EQ(server.requestsTo(Read).size(), 3);
}

TEST_F(NotificationInboxTest, AConfirmedReadHoldsUntilTheServiceCallsItRead)
{
    server.script("GET", History,
                  {{200, R"([{"Id": 3}])"},
                   {200, R"([{"Id": 3}])"},
                   {200, R"([{"Id": 3, "IsRead": 1}])"},
                   {200, R"([{"Id": 3}])"}});
    server.script("PUT", Read, {{200, ""}});
    inbox.refresh();
    ASSERT_TRUE(settled());
    inbox.markRead(u"3"_s);
    ASSERT_TRUE(answered(2));
    // The first reply still says unread, but the accepted read holds. The second says read, which
    // ends the need to hold it. So when the third says unread again, the service is believed and
    // the mark goes.
    for (const char *expected : {"3r", "3r", "3"}) {
        inbox.refresh();
        ASSERT_TRUE(settled());
        EXPECT_EQ(shown(), QStringList{QString::fromLatin1(expected)});
    }
}

TEST_F(NotificationInboxTest, OnlyTheNewestRequestCounts)
{
    // The older request is answered last, with other rows, so a late reply that was taken would
    // show.
    server.script("GET", History, {{200, R"([{"Id": 1}])", {}, 300ms}, {200, R"([{"Id": 2}])"}});
    inbox.refresh();
    // The first request has to reach the server before the next is sent, or the two replies could
    // be swapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    inbox.refresh();
    // The plain refresh() before this sends nothing while a request runs; the forced one sends a
    // second and takes over.
    inbox.refresh(true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(shown(), QStringList{u"2"_s});
    // Longer than the 300 ms delay, so the older reply has arrived by the check below.
    QTest::qWait(400);
    EXPECT_EQ(shown(), QStringList{u"2"_s});
    EXPECT_EQ(server.requestsTo(History).size(), 2);
}

TEST_F(NotificationInboxTest, AnotherAccountStartsEmptyAndDropsLateReplies)
{
    server.script("GET", History, {{200, R"([{"Id": 1}])"}, {200, R"([{"Id": 5}])", {}, 300ms}});
    inbox.refresh();
    ASSERT_TRUE(settled());
    inbox.refresh();
    // Gives the second request time to leave before the account changes under it.
    QTest::qWait(50);
    PubValue::setSecureValue(u"userId"_s, u"u-2"_s);
    ASSERT_TRUE(answered(2));
    // Attached after the late reply, so the single signal comes from the first read of the items
    // under the new account. A second read finds nothing left to clear.
    QSignalSpy changes(&inbox, &NotificationInbox::changed);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(changes.size(), 1);
    inbox.items();
    EXPECT_EQ(changes.size(), 1);
    // The dropped reply must not leave the inbox waiting.
    EXPECT_FALSE(inbox.loading());
    EXPECT_FALSE(inbox.hasUnread());

    // Without a user id the phone number is the account.
    PubValue::removeSecureValue(u"userId"_s);
    EXPECT_EQ(NotificationInbox::accountKey(), u"09121234567"_s);
}

TEST_F(NotificationInboxTest, AfterDisposeNothingIsSentOrChanged)
{
    server.script("GET", History, {{200, R"([{"Id": 1}])", {}, 200ms}});
    inbox.refresh();
    // The request is already on its way when the inbox is disposed, so its reply still arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 10000));
    QSignalSpy changes(&inbox, &NotificationInbox::changed);
    inbox.dispose();
    inbox.refresh(true);
    inbox.markRead(u"1"_s);
    // Outlasts the 200 ms delay, so the late reply had its chance to change something.
    QTest::qWait(400);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(server.requests().size(), 1);
}
