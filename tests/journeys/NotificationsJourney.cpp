/*
 * Follows the user from the home's bell to the notifications screen and back, against a server
 * whose replies each test scripts. The inbox is scripted first, then open signs a user in and
 * starts the application, and openNotifications presses the bell; the home asks for the inbox too,
 * so a later script could miss that request. What is on show is read from the scene, and what was
 * sent is read from the server.
 */
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/ScriptedServer.h"
#include "support/Testing.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Reply = ScriptedServer::Reply;

namespace {

const QString History = u"/api/v1/historybox"_s;

// The first Id is beyond 64-bit integers (the signed ones end at 9223372036854775807) and a double
// would round it to 90000000000000000000, so the report of the tap matches only if its digits are
// kept. It is also the one unread notice.
const QByteArray Notices = R"([
  {"Id": 90000000000000000001, "IsRead": false, "Title": "اولین نقشه برش شما آماده شد",
   "Body": "نقشه برش پروژه کابینت آشپزخانه با بازده ۸۷ درصد آماده است.", "RuleCode": "FIRST_OPTIMIZATION_SUCCESS",
   "Remaing": "۲ ساعت پیش"},
  {"Id": 41, "IsRead": true, "Title": "اطلاعات حساب شما ثبت شد", "Body": "از همراهی شما سپاسگزاریم.",
   "RuleCode": "MANUAL_COMPLATEINFO", "Remaing": "۳ روز پیش"},
  {"Id": 40, "IsRead": true, "Title": "نسخه تازه", "Body": "نسخه تازه با برش سریع‌تر پروفیل آماده نصب است.",
   "RuleCode": "MANUAL_UPDATE", "Remaing": "۱ هفته پیش"}
])";

// A signed-in user on the home screen, with the service scripted. Each test is its own account, so the shared
// inbox starts afresh.
struct NotificationsJourney : testing::Test
{
    void open(const QString &phone)
    {
        PubValue::setSecureValue("VerifyLogin", "True");
        PubValue::setSecureValue("UserPhone", phone);
        PubValue::setSecureValue("accessToken", "token");
        PubValue::setSecureValue("api_key", "key");
        PubValue::setSecureValue("api_secret", "secret");
        PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
        PubValue::baseURL = server.url();
        ASSERT_TRUE(journey.startOnHome());
        journey.resize({360, 640});
    }

    void openNotifications()
    {
        journey.click(journey.item("homeNotifications"));
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "notifications"; }));
        ASSERT_TRUE(journey.item("notificationsScreen"));
        journey.wait(500);
    }

    // Empty when the label is absent, hidden or without text, so a match with QString() means that
    // no message is on show.
    QString status()
    {
        QQuickItem *label = journey.find("notificationStatus");
        return label && label->isVisible() ? label->property("text").toString() : QString();
    }

    // Walks the scene afresh on each call, so a later check also holds if the list has replaced
    // its delegates meanwhile.
    QList<QQuickItem *> cards()
    {
        QList<QQuickItem *> found;
        // Delegates hang in the scene, not in the object tree.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // An item under a hidden ancestor is not visible either, so the cards of a hidden
            // screen are not counted.
            if (item->objectName() == u"notificationCard" && item->isVisible())
                found.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(journey.window()->contentItem());
        std::sort(found.begin(), found.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        return found;
    }

    // Declared before the journey, so it is destroyed after it and outlives the application that
    // calls it.
    ScriptedServer server;
    Journey journey;
};

} // namespace

TEST_F(NotificationsJourney, TheBellOpensTheCardsAndATapMarksOneRead)
{
    server.script("GET", History, {{200, Notices}});
    // The answer is held for 300 ms: 100 ms after the tap the card must still be at full opacity,
    // and it fades only later.
    server.script("PUT", u"/api/v1/readbox"_s, {{200, R"({"IsRead": true})", {}, 300ms}});
    open(u"09120000001"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("notifBlue") != nullptr; }));

    openNotifications();
    ASSERT_TRUE(journey.waitFor([&] { return cards().size() == 3; }));
    EXPECT_EQ(status(), QString());
    journey.screenshot("notifications");
    QList<QQuickItem *> shown = cards();
    EXPECT_DOUBLE_EQ(shown.at(0)->opacity(), 1);
    EXPECT_DOUBLE_EQ(shown.at(1)->opacity(), 0.58);
    // The badge stands at the reading start: the right in right to left.
    const QQuickItem *badge = journey.item("notificationBadge");
    EXPECT_GT(badge->mapToScene({0, 0}).x(), journey.window()->width() / 2);

    journey.click(shown.at(0));
    journey.wait(100);
    EXPECT_DOUBLE_EQ(shown.at(0)->opacity(), 1);
    ASSERT_TRUE(journey.waitFor([&] { return cards().at(0)->opacity() < 1; }));
    const auto reports = server.requestsTo(u"/api/v1/readbox"_s);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().body, "{\"Id\":90000000000000000001}");

    journey.resize({800, 640});
    journey.wait(300);
    journey.screenshot("notifications-wide");
    journey.resize({360, 640});

    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "mainMenu"; }));
    // The home had notifBlue for the unread notice; with that one read, it has to come back with
    // notifRead.
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("notifRead") != nullptr; }));
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

TEST_F(NotificationsJourney, AFailureOffersARetryAndAnEmptyInboxSaysSo)
{
    // The home's request may be cancelled by the screen's before it goes out: every request fails until the retry.
    server.script("GET", History, {{503, ""}});
    open(u"09120000002"_s);
    openNotifications();
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("notificationRetry") != nullptr; }));
    EXPECT_EQ(status(), I18n::t(u"notifications.loadError"_s));
    EXPECT_TRUE(cards().isEmpty());
    journey.screenshot("notifications-error");

    // Replaces the failing script before the retry is pressed. The 800 ms leave time to see the
    // loading message, and an empty array is a success, so the empty message follows and not the
    // error.
    server.script("GET", History, {{200, "[]", {}, 800ms}});
    // A desk user reaches the retry by Tab, with its ring, and retries by Space.
    QQuickItem *retry = journey.item("notificationRetry");
    // Gives up after ten Tabs, and the assertion below then fails.
    for (int step = 0; step < 10 && journey.window()->activeFocusItem() != retry; ++step)
        journey.key(Qt::Key_Tab);
    ASSERT_EQ(journey.window()->activeFocusItem(), retry);
    const QQuickItem *ring = retry->findChild<QQuickItem *>(u"focusRing"_s);
    EXPECT_TRUE(ring && ring->isVisible());
    journey.key(Qt::Key_Space);
    ASSERT_TRUE(journey.waitFor([&] { return status() == I18n::t(u"notifications.loading"_s); }));
    EXPECT_EQ(journey.find("notificationRetry"), nullptr);
    journey.screenshot("notifications-loading");
    ASSERT_TRUE(journey.waitFor([&] { return status() == I18n::t(u"notifications.empty"_s); }, 5000));
    journey.screenshot("notifications-empty");
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}
