/*
 * Checks announcements from the parsing of their JSON to the panel on screen. The Advertisement
 * tests call the parsing functions directly. The AnnouncementTest fixture lets a HomeController
 * run its account chain against a scripted server, whose last answer fills the AdvertisementQueue;
 * pressing a button there may report to the service, open a link or move on to the next
 * announcement. The AnnouncementScreen tests load the real QML screen with the onceRun mark
 * already set and hand the queue its announcements themselves. The store, the DbTransaction
 * instance and the tour flag are shared state that each test sets up for itself.
 */
#include "../data/Database.h"
#include "ServiceCalls.h"
#include "home/Advertisement.h"
#include "home/AdvertisementQueue.h"
#include "home/HomeController.h"
#include "localization/I18n.h"
#include "state/OptimizationTourState.h"

#include "support/QmlFixture.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

TEST(Advertisement, ReadsColoursIdsAndTitlesLeniently)
{
    // Six hex digits count with "#", with "0x" or bare; eight digits lose their leading alpha
    // pair, so 0xFF172033 gives 0x172033. Surrounding spaces and a capital X are accepted. Five
    // digits, a non-hex letter, null or a number give the fallback 0xABCDEF.
    const struct
    {
        QJsonValue value;
        quint32 colour;
    } colours[] = {
        {"#172033", 0x172033}, {"0xFF172033", 0x172033}, {" 0X80172033 ", 0x172033},   {"172033", 0x172033},
        {"#17203", 0xABCDEF},  {"#17203G", 0xABCDEF},    {QJsonValue::Null, 0xABCDEF}, {12, 0xABCDEF},
    };
    for (const auto &c : colours)
        EXPECT_EQ(Advertisement::colour(c.value, 0xABCDEF), c.colour) << c.value.toVariant().toString().toStdString();
    // A member absent from a JSON object reads as Undefined rather than Null, and must fall back
    // as well.
    EXPECT_EQ(Advertisement::colour(QJsonValue(QJsonValue::Undefined), 0xABCDEF), 0xABCDEFu);

    // Fractions are cut towards zero, 7.9 to 7 and -3.5 to -3. Numeric text is read as a number,
    // and anything else becomes 0.
    const struct
    {
        QJsonValue id;
        qint32 number;
    } ids[] = {{7, 7}, {7.9, 7}, {"12", 12}, {"x", 0}, {QJsonValue::Null, 0}, {-3.5, -3}};
    for (const auto &c : ids)
        EXPECT_EQ(Advertisement::idNumber(c.id), c.number);

    // A "tittle" that is present wins even when null, so "title" is not used here; the ad() helper
    // below sends only "title", which is then shown. The buttons come as JSON text, where the null
    // entry is dropped and " READ " is trimmed and lowered to "read".
    const auto ad = Advertisement::fromJson(QJsonObject{{"tittle", QJsonValue::Null},
                                                        {"title", "hidden"},
                                                        {"tittleColor", "#172033"},
                                                        {"imageLink", "file:///etc/passwd"},
                                                        {"buttonJson", R"([null, {"Type": " READ ", "Text": "ok"}])"}});
    EXPECT_TRUE(ad.title.isEmpty());
    EXPECT_EQ(ad.titleColor, 0x172033u);
    // A link to a local file is not taken as a picture.
    EXPECT_TRUE(ad.picture.isEmpty());
    ASSERT_EQ(ad.buttons.size(), 1);
    EXPECT_EQ(ad.buttons[0].type, u"read"_s);
    // Button text that cannot be parsed leaves a message in buttonError.
    EXPECT_FALSE(Advertisement::fromJson({{"buttonJson", "[{"}}).buttonError.isEmpty());
}

TEST(Advertisement, OffersAnUpdateOnlyToOlderInstallations)
{
    // Parts are compared as numbers, so 2.10 is newer than 2.9.1, and a missing part counts as
    // zero, so 2.4 equals 2.4.0. When either side is empty, or the announced version holds no
    // number, the announcement is shown.
    const struct
    {
        const char *announced, *installed;
        bool shown;
    } cases[] = {
        {"2.4", "2.3.9", true}, {"2.4", "2.4", false},     {"2.4", "2.4.0", false},
        {"2.4", "2.5", false},  {"-", "9.9", true},        {"", "9.9", true},
        {"2.4", "", true},      {"v2.10", "v2.9.1", true}, {"beta", "2.0", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Advertisement::versionAdmits(QString::fromLatin1(c.announced), QString::fromLatin1(c.installed)),
                  c.shown)
            << c.announced << " / " << c.installed;
}

namespace {

QByteArray announcements(const QJsonArray &list)
{
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// Passes the buttons as a JSON array, the other form buttonJson may take besides text. The default
// version is empty, which admits every installation.
QJsonObject ad(int id, const QJsonArray &buttons, const QString &version = {})
{
    return {{"id", id}, {"title", u"خبر %1"_s.arg(id)}, {"version", version}, {"buttonJson", buttons}};
}

QJsonObject button(const char *type, const char *link = "")
{
    return {{"type", type}, {"text", type}, {"link", link}};
}

const QString Ads = u"/api/v1/ads?phoneOrEmail=09121234567"_s;

// A home whose account chain is answered by a scripted service, ending with these announcements.
struct AnnouncementTest : testing::Test
{
    AnnouncementTest()
    {
        ServiceCalls::signIn(server.url());
        // Decides which announcements are shown: one for version 2.4 is, one for 2.3.9 is skipped.
        PubValue::appVersion = u"2.3.9"_s;
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        // The complete profile lets the chain go from the account straight to the announcements,
        // with no category request to script.
        server.script("GET", "/api/v1/info/", {{200, R"({"fullName": "a", "jobId": 1, "isComplateProfile": "True"})"}});
        server.script("PUT", "/api/v1/ads", {{200, "{}"}});
        server.script("POST", "/devices/token", {{200, "{}"}});
    }
    ~AnnouncementTest() override
    {
        // The flag is static and would otherwise keep the queue of a following test waiting.
        OptimizationTourState::active = false;
        // Drops the shared instance while the database file it was opened on still exists; the
        // members are destroyed after this body.
        DbTransaction::setInstance(nullptr);
    }

    // Runs a whole new start and returns its queue. A second call replaces the home, so a
    // reference from an earlier call must not be used afterwards.
    AdvertisementQueue &start(const QByteArray &reply, int status = 200)
    {
        server.script("GET", Ads, {{status, reply}});
        PubValue::removeSecureValue(u"onceRun"_s);
        // Counted before the start, so that a second call waits for its own request and is not
        // satisfied by the first one's.
        const qsizetype before = server.requestsTo(Ads).size();
        home = std::make_unique<HomeController>();
        home->initialize();
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(Ads).size() > before; }, 5000));
        // The server has seen the request by now, but its reply still has to reach the queue.
        QTest::qWait(150);
        return *home->announcements();
    }

    QList<QJsonObject> reports() const
    {
        QList<QJsonObject> list;
        // Matches the path without a query, which leaves out the request that fetched the
        // announcements.
        for (const auto &request : server.requestsTo(u"/api/v1/ads"_s)) {
            // Checks the signature of every report read, so each test that looks at reports also
            // covers their signing.
            EXPECT_TRUE(ServiceCalls::signedOverItself(request));
            list.append(ServiceCalls::body(request));
        }
        return list;
    }

    void waitForReports(int count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(u"/api/v1/ads"_s).size() >= count; }, 3000));
    }

    TestDevice device{u"android-bazaar"_s};
    Database file;
    ScriptedServer server;
    // Declared last and so destroyed first, while the server and the database file are still
    // there.
    std::unique_ptr<HomeController> home;
};

} // namespace

TEST_F(AnnouncementTest, ARepliesThatHoldNoAnnouncementShowNothing)
{
    // An empty list, an object instead of a list, text that is not JSON, and a usable list under
    // status 500: none may open the panel.
    for (const auto &[reply, status] : std::initializer_list<std::pair<QByteArray, int>>{
             {"[]", 200}, {R"({"id": 1})", 200}, {"not json", 200}, {announcements({ad(1, {})}), 500}}) {
        SCOPED_TRACE(reply.toStdString());
        PubValue::removeSecureValue(u"onceRun"_s);
        server.script("GET", Ads, {{status, reply}});
        HomeController local;
        local.initialize();
        const int before = server.requestsTo(Ads).size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(Ads).size() > before; }, 5000));
        QTest::qWait(150);
        EXPECT_FALSE(local.announcements()->isOpen());
    }
}

TEST_F(AnnouncementTest, ReadReportsSignedAndShowsTheNextUntilClosed)
{
    // The second announcement asks for 2.4 and the installed version is 2.3.9, so it keeps its
    // place between the other two.
    auto &queue
        = start(announcements({ad(4, {button("read")}), ad(5, {button("update", "https://example.com/app")}, u"2.4"_s),
                               ad(6, {button("cancel")})}));
    ASSERT_TRUE(queue.isOpen());
    EXPECT_EQ(queue.title(), u"خبر 4"_s);
    queue.press(0);
    waitForReports(1);
    EXPECT_EQ(reports().value(0), (QJsonObject{{"id", 4}, {"phoneOrEmail", "09121234567"}, {"action", "read"}}));
    ASSERT_TRUE(queue.isOpen());
    EXPECT_EQ(queue.title(), u"خبر 5"_s);
    // Does three things at once: it reports "update", opens the link and moves on to the third
    // announcement.
    queue.press(0);
    waitForReports(2);
    EXPECT_EQ(reports().value(1).value("action"), u"update"_s);
    EXPECT_EQ(device.phone().openedUrls, QList<QUrl>{QUrl(u"https://example.com/app"_s)});
    EXPECT_EQ(queue.title(), u"خبر 6"_s);
    queue.dismiss();
    QTest::qWait(200);
    EXPECT_FALSE(queue.isOpen());
    // Closing with dismiss() sends no report, so the count stays at the two presses.
    EXPECT_EQ(reports().size(), 2);
}

TEST_F(AnnouncementTest, BadLinksAndForcedUpdatesKeepThePanel)
{
    auto &queue = start(announcements({ad(1, {button("updateforce", "bazaar://details?id=app")}, u"2.4"_s),
                                       ad(2, {button("update", "https://x")}, u"2.3.9"_s)}));
    ASSERT_TRUE(queue.isOpen());
    EXPECT_TRUE(queue.forced());
    // A forced update opens its link but leaves the panel up, so the user cannot get past it.
    queue.press(0);
    EXPECT_TRUE(queue.isOpen());
    EXPECT_EQ(device.phone().openedUrls, QList<QUrl>{QUrl(u"bazaar://details?id=app"_s)});
    // Nor does the close that it lacks, which the back key also is.
    queue.dismiss();
    EXPECT_TRUE(queue.isOpen());

    // The second asks an installation as new as itself to update: it is skipped.
    auto &next = start(announcements(
        {ad(2, {button("update", "https://x")}, u"2.3.9"_s),
         ad(3, {button("url"), button("url", "file:///etc/passwd"), button("navigate", "-"), button("dance")})}));
    ASSERT_TRUE(next.isOpen());
    EXPECT_EQ(next.title(), u"خبر 3"_s);
    // The four buttons have no link, a local file link, the navigate target "-" and an unknown
    // type. None of them closes the panel, reports or opens anything.
    for (int index = 0; index < 4; ++index)
        next.press(index);
    QTest::qWait(200);
    EXPECT_TRUE(next.isOpen());
    EXPECT_TRUE(reports().isEmpty());
    // The one address is from the forced update above, as both starts share the device. The empty
    // reports likewise cover both.
    EXPECT_EQ(device.phone().openedUrls.size(), 1);
}

TEST_F(AnnouncementTest, WaitsForTheTourAndStopsWithTheSession)
{
    OptimizationTourState::active = true;
    auto &queue = start(announcements({ad(1, {button("read")})}));
    QTest::qWait(700);
    EXPECT_FALSE(queue.isOpen());
    OptimizationTourState::active = false;
    // Nothing tells the queue that the tour has ended; it has to notice by itself within 600 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue.isOpen(); }, 600));

    queue.press(0);
    // The session ends and the home goes away right after a press, while its report may still be
    // under way. The wait below lets late replies arrive with no home left to receive them.
    home->stopSessionRequests();
    home.reset();
    QTest::qWait(300);
}

TEST_F(AnnouncementTest, AnnouncementsOfferedOffTheStageAreSkipped)
{
    // Static because the message handler is a plain function pointer: its lambda can capture
    // nothing, yet may use a static. It outlives the test, hence the clear().
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &line) { lines.append(line); });
    // Spelled out instead of calling start(), because the screen has to be set between creating
    // the home and initializing it.
    server.script("GET", Ads, {{200, announcements({ad(1, {button("read")}), ad(2, {button("read")})})}});
    PubValue::removeSecureValue(u"onceRun"_s);
    home = std::make_unique<HomeController>();
    // A screen in no window: off the stage.
    QQuickItem offStage;
    home->announcements()->setScreen(&offStage);
    home->initialize();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requestsTo(Ads).size() == 1; }, 5000));
    QTest::qWait(150);
    // Restored before the checks, so that later messages go to the usual handler and are not
    // collected.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(home->announcements()->isOpen());
    // One line for each of the two announcements: skipping the first moves on to the second, which
    // is skipped too.
    EXPECT_EQ(lines.count(u"AdvertisementModal: "_s + I18n::t(u"ads.error.stageMissing"_s)), 2)
        << lines.join(u'\n').toStdString();
    // Back on the stage, the skipped ones stay skipped until the next start.
    home->announcements()->setScreen(nullptr);
    QTest::qWait(100);
    EXPECT_FALSE(home->announcements()->isOpen());
}

TEST(AnnouncementScreen, ShowsThePictureWithoutTheServiceHeaders)
{
    QmlFixture screen{u"android-bazaar"_s};
    Database file;
    ScriptedServer server;
    ServiceCalls::signIn(server.url());
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    // With the mark already set, the home starts no account chain, and the queue holds only what
    // this test gives it.
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);

    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x172033));
    {
        // The block ends the painter before the picture is saved, since an image should not be
        // used elsewhere while being painted on.
        QPainter painter(&picture);
        painter.setBrush(QColor(0xF2B705));
        painter.drawEllipse(QPoint(160, 100), 60, 60);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.script("GET", "/pictures/offer.png", {{200, png, {{"Content-Type", "image/png"}}}});

    QQuickItem *root = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(root);
    auto *home = root->property("controller").value<HomeController *>();
    ASSERT_TRUE(home);
    QJsonObject offer = ad(9, {button("read"), button("url", "https://example.com/offer"), button("cancel")});
    offer["title"] = u"تخفیف ورق‌ها"_s;
    offer["tittleColor"] = "#172033";
    offer["backColor"] = "0xFFEEF2F7";
    // Points at the service's own address, where adding the service headers by mistake would be
    // most likely to show.
    offer["imageLink"] = server.url() + u"/pictures/offer.png"_s;
    home->announcements()->start(QString::fromUtf8(announcements({offer})));

    ASSERT_TRUE(screen.waitFor([&] { return server.requestsTo(u"/pictures/offer.png"_s).size() == 1; }));
    QQuickItem *image = screen.item("advertisementImage");
    ASSERT_TRUE(image);
    // Status 1 is Image.Ready: the picture has been loaded and decoded, not just requested.
    EXPECT_TRUE(screen.waitFor([&] { return image->property("status").toInt() == 1; }));
    const auto request = server.requestsTo(u"/pictures/offer.png"_s).first();
    for (const char *name : {"Authorization", "X-Api-Key", "X-Signature", "X-DeviceId", "X-Master"})
        EXPECT_TRUE(request.header(name).isEmpty()) << name;
    QQuickItem *panel = screen.item("advertisementTitle");
    ASSERT_TRUE(panel);
    screen.screenshot(u"home-announcement"_s);
    // A resized window keeps the panel at 0.7 of its size.
    screen.view().resize(1280, 800);
    const QObject *modal = root->findChild<QObject *>(u"advertisementModal"_s);
    ASSERT_TRUE(modal);
    // 0.7 of 1280 is 896 and 0.7 of 800 is 560. The wait allows for the layout to follow the
    // resize.
    EXPECT_TRUE(screen.waitFor(
        [&] { return modal->property("width").toDouble() == 896 && modal->property("height").toDouble() == 560; }));
    screen.screenshot(u"home-announcement-wide"_s);
    // From a desk: Tab walks the close and the buttons, each with its ring, and Enter chooses as a tap does.
    QStringList reached;
    // Stops at the last button or after eight steps, so a focus chain that never gets there fails
    // the check below instead of looping forever.
    for (int step = 0; step < 8 && !reached.contains(u"advertisementButton2"_s); ++step) {
        screen.key(Qt::Key_Tab);
        QQuickItem *focused = screen.window()->activeFocusItem();
        reached << (focused ? focused->objectName() : QString());
        if (focused && reached.last().startsWith(u"advertisement"_s)) {
            const QQuickItem *ring = focused->findChild<QQuickItem *>(u"focusRing"_s);
            EXPECT_TRUE(ring && ring->isVisible()) << reached.last().toStdString();
        }
    }
    for (const char *name : {"advertisementClose", "advertisementButton0", "advertisementButton1"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << ": " << reached.join(u' ').toStdString();
    // Sets the focus as Tab would, so the key press does not depend on where the walk ended.
    screen.item("advertisementButton0")->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Return);
    // This was the only announcement, so reading it closes the panel, and exactly one report must
    // follow.
    EXPECT_TRUE(screen.waitFor([&] { return !home->announcements()->isOpen(); }));
    EXPECT_TRUE(screen.waitFor([&] { return server.requestsTo(u"/api/v1/ads"_s).size() == 1; }));
    EXPECT_TRUE(screen.takeWarnings().isEmpty());
    // Must come before the local database file is destroyed at the end of the test, as the
    // instance is shared and would outlive it.
    DbTransaction::setInstance(nullptr);
}

TEST(AnnouncementScreen, SkipsAnnouncementsWhileTheScreenIsOffTheStage)
{
    QmlFixture screen{u"android-bazaar"_s};
    Database file;
    ScriptedServer server;
    ServiceCalls::signIn(server.url());
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);

    QQuickItem *root = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(root);
    auto *queue = root->property("controller").value<HomeController *>()->announcements();
    const QString reply = QString::fromUtf8(announcements({ad(3, {button("read")}), ad(4, {button("read")})}));
    // Hiding the root is enough to count as off the stage, although the item is still in its
    // window.
    root->setVisible(false);
    queue->start(reply);
    EXPECT_FALSE(queue->isOpen());
    root->setVisible(true);
    // The same text can be given again: having been skipped in the call before does not keep these
    // announcements from being shown in a new start.
    queue->start(reply);
    EXPECT_TRUE(queue->isOpen());
    // Hidden again, the next one is skipped once the first is read.
    root->setVisible(false);
    // Reading the first moves on to the second, and the stage is checked again at that moment, not
    // just when the list was handed over.
    queue->press(0);
    EXPECT_FALSE(queue->isOpen());
    EXPECT_TRUE(screen.takeWarnings().isEmpty());
    DbTransaction::setInstance(nullptr);
}
