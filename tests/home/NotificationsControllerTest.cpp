/*
 * Runs a NotificationsController and its NotificationInbox against a ScriptedServer and checks the
 * message, retry button, list inset and cards that result. A test scripts the answers for a path
 * first, then calls enter(), retry() or open() and waits before it looks at the outcome. What is
 * checked right after such a call is the state while the answer is still on its way. The scale
 * test at the end needs no server, as it checks plain functions of a width.
 */
#include "home/NotificationsController.h"
#include "localization/I18n.h"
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

struct NotificationsControllerTest : testing::Test
{
    NotificationsControllerTest()
    {
        PubValue::baseURL = server.url();
        PubValue::updateSecureValues(
            {{"accessToken", "token"}, {"api_key", "key"}, {"api_secret", "secret"}, {"userId", "u-1"}});
        screen.setInbox(&inbox);
    }

    // Also true at once when no load is running, so it has to follow the call that starts one.
    // False means the load took over 10 seconds.
    bool settled()
    {
        return QTest::qWaitFor([&] { return !inbox.loading(); }, 10000);
    }
    // The message, or "" while none shows; "+retry" when the retry button shows.
    QString status() const
    {
        QString shown = screen.statusVisible() ? screen.statusText() : QString();
        return screen.retryVisible() ? shown + u"+retry"_s : shown;
    }

    // Members are destroyed from the last to the first, so the screen goes before the inbox it was
    // given, and the inbox before its server.
    TestDevice device;
    ScriptedServer server;
    NotificationInbox inbox;
    NotificationsController screen;
};

} // namespace

TEST_F(NotificationsControllerTest, NewTokensTheDeviceRefusesAreToldByWhatRefusedThem)
{
    PubValue::setSecureValue("refresh_token", "r1");
    server.script("GET", History, {{401, ""}});
    server.script("POST", u"/auth/refresh/"_s, {{200, ScriptedServer::Refreshed}});
    screen.enter();
    // Refused only from here on, so that "r1" above could still be stored. The 401 leads to a
    // refresh, and it is the new tokens of that refresh that cannot be written.
    device.refuseStoreWrites();
    ASSERT_TRUE(settled());
    device.allowStoreWrites();
    EXPECT_EQ(status(), I18n::t(u"common.saveError.device"_s) + u"+retry"_s);
}

TEST_F(NotificationsControllerTest, FirstVisitWithoutConnectionThenRetry)
{
    server.script("GET", History, {{503, ""}, {200, R"([{"Id": 1, "Title": "t", "RuleCode": "nope"}])", {}, 200ms}});
    EXPECT_EQ(status(), I18n::t(u"notifications.empty"_s));
    screen.enter();
    EXPECT_EQ(status(), I18n::t(u"notifications.loading"_s));
    ASSERT_TRUE(settled());
    EXPECT_EQ(status(), I18n::t(u"notifications.loadError"_s) + u"+retry"_s);
    // The list starts 124 down under a message with a retry button, 76 under a message alone, as
    // the read test shows, and 12 when there is neither.
    EXPECT_EQ(screen.listTopInset(), 124);
    EXPECT_EQ(screen.count(), 0);

    screen.retry();
    EXPECT_EQ(status(), I18n::t(u"notifications.loading"_s));
    ASSERT_TRUE(settled());
    EXPECT_EQ(status(), u""_s);
    EXPECT_EQ(screen.listTopInset(), 12);
    ASSERT_EQ(screen.count(), 1);
    const QModelIndex card = screen.index(0);
    EXPECT_EQ(card.data(NotificationsController::TitleRole), u"t"_s);
    EXPECT_EQ(card.data(NotificationsController::CaptionRole), I18n::t(u"notifications.rule.other"_s));
    EXPECT_EQ(card.data(NotificationsController::IconRole), u"info"_s);

    // A list on show stays without a message while it is fetched again.
    screen.enter();
    EXPECT_TRUE(inbox.loading());
    EXPECT_EQ(status(), u""_s);
    ASSERT_TRUE(settled());
}

TEST_F(NotificationsControllerTest, ReadMarksRedrawTheCardsInPlace)
{
    server.script("GET", History, {{200, R"([{"Id": 1}, {"Id": 2}])"}});
    // The 200 ms leave time to see the card still unread after the tap; the second report is the
    // one refused.
    server.script("PUT", u"/api/v1/readbox"_s, {{200, "", {}, 200ms}, {500, ""}});
    screen.enter();
    ASSERT_TRUE(settled());
    // Watched only after the first load, so that filling the list does not count as a reset.
    QSignalSpy resets(&screen, &QAbstractItemModel::modelReset);
    QSignalSpy redraws(&screen, &QAbstractItemModel::dataChanged);

    screen.open(1);
    EXPECT_FALSE(screen.index(1).data(NotificationsController::ReadRole).toBool());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return screen.index(1).data(NotificationsController::ReadRole).toBool(); }, 10000));
    EXPECT_EQ(resets.size(), 0);
    EXPECT_FALSE(redraws.isEmpty());

    // Tapping a read card reports it again; a refusal shows above the list and the card stays as it was.
    screen.open(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.readError(); }, 10000));
    EXPECT_EQ(status(), I18n::t(u"notifications.readError"_s));
    EXPECT_EQ(screen.listTopInset(), 76);
    EXPECT_TRUE(screen.index(1).data(NotificationsController::ReadRole).toBool());

    // After leaving, the inbox's changes no longer reach the screen.
    screen.leave();
    inbox.refresh(true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(resets.size(), 0);
}

TEST(NotificationsControllerScale, FollowsTheCardWidthWithinLimits)
{
    // 370 is the width of scale 1, so 407 / 370 gives 1.1 and 444 / 370 reaches the upper limit of
    // 1.2. 300 / 370 would be 0.81 and is held at 0.85. A width of 0 gives 1, not the lower limit.
    const struct
    {
        double width;
        double scale;
    } cases[] = {{300, 0.85}, {370, 1}, {407, 1.1}, {444, 1.2}, {600, 1.2}, {0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(NotificationsController::cardScale(c.width), c.scale);
    }
    EXPECT_DOUBLE_EQ(NotificationsController::timeWidthLimit(370), 0.4 * (370 - 88));
}
