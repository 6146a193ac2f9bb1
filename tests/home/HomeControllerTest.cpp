/*
 * Drives the home controller against a copy of the seed database, a test device and, for the bell,
 * a scripted server, and checks what lands in the database, in the secure store and in PubValue.
 * Tests mostly insert projects straight into the shared database, build a controller and call
 * initialize() so that its list reads them, then act by row position or project id. The current
 * project and the result on show are static values in PubValue, written by controller and tests
 * alike. Several tests turn writes off partway to see which half of an action still takes effect
 * and what writeRefused tells.
 */
#include "home/HomeController.h"
#include "../data/Database.h"
#include "core/Failure.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/RefusedWrites.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The controller on a copy of the seed, installed as the shared database.
struct HomeControllerTest : testing::Test
{
    // The members are built before this body runs, so the secure value and the database path refer
    // to a device and a file that already exist. The Persian locale decides the date format that
    // addProject stores.
    HomeControllerTest()
    {
        I18n::setLocale(u"fa"_s);
        PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    }
    // Lets go of the shared database while its file still exists, since members are destroyed only
    // after this body.
    ~HomeControllerTest() override { DbTransaction::setInstance(nullptr); }

    DbTransaction &db() { return DbTransaction::getInstance(); }

    // Stores a project without going through the controller, then reads its id back in a second
    // call, so no other order may be added in between. A controller initialized earlier does not
    // show it until it reads the list again.
    qint64 project(const QString &name)
    {
        db().addOrder({0, name, u"1405/10/08"_s, u"None"_s, int(ProjectKind::Sheets)});
        return db().getLastOrderId();
    }

    // Declared before the database file, so it is built first and destroyed last.
    TestDevice device;
    Database file;
};

} // namespace

TEST_F(HomeControllerTest, ANewProjectHasOneBlankPieceOfTheFirstProductOfItsKind)
{
    // A result of project 99 is on show before the add, so the last checks can tell a kept result
    // from one that was cleared or handed to the new project.
    PubValue::PROJECT_ID = 99;
    PubValue::RESULT_PROJECT_ID = 99;
    PubValue::JSON = QJsonObject{{"Pages", QJsonArray{1}}};
    // A false bar gives kind 2 and product 1, a true bar gives kind 1 and product 11. Rotation 3
    // is what a product stored as rotatable gets, 0 what a fixed one gets.
    const struct
    {
        bool bar;
        int kind;
        qint64 product;
        int rotation;
    } cases[] = {{false, 2, 1, 3}, {true, 1, 11, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bar);
        // The controller is not initialized here: adding needs no list to have been read first.
        HomeController home;
        ASSERT_EQ(home.addProject(u" میز  "_s, c.bar), HomeController::AddOutcome::ProjectAdded);
        const qint64 id = PubValue::PROJECT_ID;
        const OrderRow order = db().getOrder(id).rows().value(0);
        // The name is stored as typed, with the blanks at both ends.
        EXPECT_EQ(order.name, u" میز  "_s);
        EXPECT_EQ(order.typeOptimal, c.kind);
        EXPECT_EQ(order.showLabel, u"None"_s);
        // The date is today's, so only its shape can be checked: 1405/10/08 fits, but so would
        // month 19.
        EXPECT_THAT(order.date.toStdString(), testing::MatchesRegex("1[34][0-9][0-9]/[01][0-9]/[0-3][0-9]"));
        const auto pieces = db().getOrderDetails(id).rows();
        ASSERT_EQ(pieces.size(), 1);
        EXPECT_EQ(pieces.first().count, 1);
        EXPECT_EQ(pieces.first().productId, c.product);
        EXPECT_EQ(pieces.first().typeRotate, c.rotation);
        // No list position is known for the new project yet, so the index is -1 both in memory
        // and, as text, in the secure store.
        EXPECT_EQ(PubValue::PROJECT_INDEX, -1);
        EXPECT_EQ(PubValue::getSecureValue(u"ProjectIndex"_s), u"-1"_s);
        // Another project's result stays that project's and does not pass for the new one's.
        EXPECT_TRUE(PubValue::JSON.has_value());
        EXPECT_FALSE(ProjectListModel::resultOnShowBelongsTo(id));
    }
}

// The first piece of a new project reads its material's flag as every piece added later does: a flag stored as 1
// makes it rotatable.
TEST_F(HomeControllerTest, TheFirstPieceTakesTheStoredRecordsRotation)
{
    for (const auto &[flag, rotation] :
         std::initializer_list<std::pair<QString, int>>{{u"1"_s, 3}, {u"TRUE"_s, 3}, {u"0"_s, 0}, {u"false"_s, 0}}) {
        SCOPED_TRACE(flag.toStdString());
        // Product 1 is the one that a project with bar false starts from, so its flag decides the
        // rotation of the new piece.
        file.exec(u"UPDATE Products SET isRotate = '%1' WHERE id = 1"_s.arg(flag));
        HomeController home;
        ASSERT_EQ(home.addProject(u"میز"_s, false), HomeController::AddOutcome::ProjectAdded);
        EXPECT_EQ(db().getOrderDetails(PubValue::PROJECT_ID).rows().value(0).typeRotate, rotation);
    }
}

TEST_F(HomeControllerTest, AFailedSaveStoresNothing)
{
    // With no product there is nothing to make the first piece from, so the add has to fail as a
    // whole.
    file.exec(u"DELETE FROM Products"_s);
    // Taken after the deletion, so that the comparison below shows only what the add itself left
    // behind, such as an order without a piece.
    const QStringList before = file.dump();
    PubValue::PROJECT_ID = 5;
    HomeController home;
    EXPECT_EQ(home.addProject(u"x"_s, false), HomeController::AddOutcome::AddRefused);
    EXPECT_EQ(file.dump(), before);
    // The current project changes only when an add succeeds.
    EXPECT_EQ(PubValue::PROJECT_ID, 5);
}

TEST_F(HomeControllerTest, AddNamesItsCause)
{
    // A known index, to show at the end that a refused write did not replace it.
    PubValue::setSecureValue(u"ProjectIndex"_s, u"3"_s);
    HomeController home;
    QSignalSpy told(&home, &HomeController::writeRefused);
    // Reads the text of the newest signal at the moment of the call, or gives an empty string if
    // none has come.
    const auto lastTold = [&] { return told.isEmpty() ? QString() : told.last().value(0).toString(); };

    // The database's disk is full: nothing is added, and the cause is told.
    {
        QSqlQuery query(db().connection());
        ASSERT_TRUE(query.exec(u"PRAGMA page_count"_s) && query.next());
        // SQLite keeps this limit per connection, so it is set on the shared connection. A limit
        // equal to the present page count leaves the file no room to grow.
        ASSERT_TRUE(query.exec(u"PRAGMA max_page_count = %1"_s.arg(query.value(0).toLongLong())));
        const QStringList before = RefusedWrites::committed();
        // The name is this long so that the row cannot fit into space that is already free: with
        // pages of 4096 bytes it needs about 49 of them.
        EXPECT_EQ(home.addProject(QString(200'000, u'x'), false), HomeController::AddOutcome::AddRefused);
        EXPECT_EQ(RefusedWrites::committed(), before);
        EXPECT_EQ(lastTold(), I18n::t(u"common.saveError"_s));
        // The same connection serves the adds below, so the limit has to be lifted again.
        ASSERT_TRUE(query.exec(u"PRAGMA max_page_count = 1000000"_s));
    }
    // Refused for no cause that it names: the sheet's own words.
    {
        // The refusal lasts as long as this object, which is why it has a block of its own: the
        // add after the block reaches the database.
        RefusedWrites refusing(device);
        EXPECT_EQ(home.addProject(u"refused"_s, false), HomeController::AddOutcome::AddRefused);
        EXPECT_EQ(lastTold(), I18n::t(u"projects.add.failed"_s));
    }

    // Only the store refuses: the project is added, but kept as the one on show it is not, and that is told too.
    told.clear();
    device.refuseStoreWrites();
    // The order is committed before the index goes to the store, so the outcome differs from
    // AddRefused and the caller must not add the project again.
    EXPECT_EQ(home.addProject(u"added"_s, true), HomeController::AddOutcome::IndexRefused);
    device.allowStoreWrites();
    EXPECT_EQ(db().getOrder(PubValue::PROJECT_ID).rows().value(0).name, u"added"_s);
    EXPECT_EQ(lastTold(), I18n::t(Failure::savingKey(Failure::Cause::Device)));
    EXPECT_EQ(PubValue::getSecureValue(u"ProjectIndex"_s), u"3"_s);
}

TEST(AddProjectPrompt, MovesTheClosingDotsToTheFrontOnlyInRightToLeft)
{
    // In the first case the dots and the blank before them go, and dots with one blank come in
    // front. In the second, two blanks follow the dots: the added one and the one the prompt began
    // with. A prompt without dots, or one read left to right, comes back unchanged.
    const struct
    {
        QString prompt;
        bool rtl;
        QString shown;
    } cases[] = {
        {u"نام پروژه ..."_s, true, u"... نام پروژه"_s},
        // Only the blanks at the end go; those in front stay.
        {u" نام  \t..."_s, true, u"...  نام"_s},
        {u"نام پروژه"_s, true, u"نام پروژه"_s},
        {u"Project name ..."_s, false, u"Project name ..."_s},
    };
    for (const auto &[prompt, rtl, shown] : cases)
        EXPECT_EQ(HomeController::addProjectPrompt(prompt, rtl), shown) << prompt.toStdString();
}

TEST_F(HomeControllerTest, EnglishDatesAreTheRuntimesText)
{
    I18n::setLocale(u"en"_s);
    // The same day is written by the current locale: weekday and month names in English, the Solar
    // Hijri calendar with leading zeros in Persian.
    EXPECT_EQ(HomeController::newProjectDate(QDate(2026, 12, 29)), u"Tue Dec 29 2026"_s);
    I18n::setLocale(u"fa"_s);
    EXPECT_EQ(HomeController::newProjectDate(QDate(2026, 12, 29)), u"1405/10/08"_s);
}

TEST_F(HomeControllerTest, DeletingTheCurrentProjectClearsTheResultOnShow)
{
    const qint64 kept = project(u"kept"_s);
    const qint64 doomed = project(u"doomed"_s);
    // A result with one empty page is enough for the project to count as having a map.
    db().saveOrderResult(doomed, u"{\"Pages\":[{}]}"_s, u"{}"_s, 80, 3);
    HomeController home;
    home.initialize();
    // Only "doomed" matches, so it becomes row 0 and, being the first row shown, the current
    // project.
    home.projects()->setSearch(u"doo"_s);
    ASSERT_EQ(PubValue::PROJECT_ID, doomed);
    // The argument is a row of the searched list, not a project id. Opening the map is what puts
    // the result into PubValue.
    ASSERT_EQ(home.openMap(0), u"viewMap"_s);
    ASSERT_TRUE(PubValue::JSON.has_value());

    // Deletion goes by id, so it does not depend on the search in force.
    ASSERT_TRUE(home.deleteProject(doomed));
    EXPECT_TRUE(db().getOrder(doomed).isEmpty());
    EXPECT_TRUE(db().getOrderResult(doomed).isEmpty());
    EXPECT_FALSE(PubValue::JSON.has_value());
    EXPECT_EQ(PubValue::Payload, u""_s);
    EXPECT_EQ(PubValue::PROJECT_INDEX, -1);
    // The search is emptied and the first shown project is current.
    EXPECT_EQ(home.projects()->search(), u""_s);
    // With the other project gone, this is the one row left to become current.
    EXPECT_EQ(PubValue::PROJECT_ID, kept);
}

// A card, a new project or a filter makes another project current; the result on show stays its own project's, and
// goes only with that project.
TEST_F(HomeControllerTest, ResultKeptForItsProject)
{
    const qint64 done = project(u"done"_s);
    const qint64 other = project(u"other"_s);
    db().saveOrderResult(done, u"{\"Pages\":[{}]}"_s, u"{}"_s, 80, 3);
    HomeController home;
    home.initialize();
    // Looks the row up anew each time, because adding, reloading and filtering move the projects
    // to other positions.
    const auto at = [&](qint64 id) { return home.projects()->positionOf(id); };
    ASSERT_EQ(home.openMap(at(done)), u"viewMap"_s);
    EXPECT_EQ(PubValue::RESULT_PROJECT_ID, done);

    // Changes the current project but leaves the loaded result alone.
    home.prepareProjectNavigation(at(other));
    EXPECT_EQ(PubValue::PROJECT_ID, other);
    ASSERT_EQ(home.addProject(u"new"_s, false), HomeController::AddOutcome::ProjectAdded);
    const qint64 added = PubValue::PROJECT_ID;
    // The list has to read the new project before the filters below can find it.
    home.reload();
    // Only "done" has a stored result, so this filter makes it current again.
    home.projects()->setFilter(u"optimized"_s);
    EXPECT_EQ(PubValue::PROJECT_ID, done);
    // The new project has a piece but no result, so its status is "ready" and it takes over as
    // current.
    home.projects()->setFilter(u"ready"_s);
    EXPECT_EQ(PubValue::PROJECT_ID, added);
    EXPECT_EQ(home.projects()->statusAt(at(added)), u"ready"_s);
    EXPECT_TRUE(PubValue::JSON.has_value());
    EXPECT_EQ(PubValue::Payload, u"{}"_s);
    EXPECT_EQ(PubValue::RESULT_PROJECT_ID, done);

    // Its project deleted while another is current, the result goes too: a later project may take the same id.
    ASSERT_TRUE(home.deleteProject(done));
    EXPECT_FALSE(PubValue::JSON.has_value());
    EXPECT_EQ(PubValue::RESULT_PROJECT_ID, 0);
    // The deleted project was not the current one, so the current one stays.
    EXPECT_EQ(PubValue::PROJECT_ID, added);
}

TEST_F(HomeControllerTest, ADeletionShowsTheListOnceFromFreshRows)
{
    const qint64 kept = project(u"kept"_s);
    const qint64 doomed = project(u"doomed"_s);
    project(u"other"_s);
    HomeController home;
    home.initialize();
    // With a search in force the deletion has two reasons to rebuild the list: the search is
    // emptied and a row goes.
    home.projects()->setSearch(u"kept"_s);
    ASSERT_EQ(PubValue::PROJECT_ID, kept);
    // Attached after the search, so the reset which that caused is not counted.
    QSignalSpy builds(home.projects(), &ProjectListModel::modelReset);

    ASSERT_TRUE(home.deleteProject(doomed));
    EXPECT_EQ(builds.count(), 1);
    // Three projects less the deleted one; the search no longer hides "other".
    EXPECT_EQ(home.projects()->rowCount(), 2);
    EXPECT_EQ(home.projects()->positionOf(doomed), -1);
    EXPECT_EQ(PubValue::PROJECT_ID, kept);
}

TEST_F(HomeControllerTest, TheMapOpensTheViewerOnlyWithAStoredResult)
{
    const qint64 plain = project(u"plain"_s);
    const qint64 broken = project(u"broken"_s);
    const qint64 stored = project(u"stored"_s);
    // A result row exists, but its text cannot be parsed, which is a different case from having no
    // row.
    db().saveOrderResult(broken, u"{not json"_s, u""_s, 10, 0);
    // The last argument is the inventory context, which opening the map hands on through PubValue.
    db().saveOrderResult(stored, u"{\"Pages\":[{}]}"_s, u"{\"a\":1}"_s, 10, 0, QJsonObject{{"orderId", stored}});
    HomeController home;
    home.initialize();
    const auto at = [&](qint64 id) { return home.projects()->positionOf(id); };

    // No stored result gives an empty route, so the caller goes nowhere. An unreadable one leads
    // to the project's own page instead, with that project made current.
    EXPECT_EQ(home.openMap(at(plain)), u""_s);
    EXPECT_EQ(home.openMap(at(broken)), u"newProject"_s);
    EXPECT_EQ(PubValue::PROJECT_ID, broken);
    EXPECT_EQ(home.openMap(at(stored)), u"viewMap"_s);
    EXPECT_EQ(PubValue::PROJECT_ID, stored);
    EXPECT_EQ(PubValue::Payload, u"{\"a\":1}"_s);
    EXPECT_EQ(PubValue::INVENTORY_CONTEXT->value(u"orderId").toInteger(), stored);
    // With this flag set, the next initialize() restores the search, as the store refusal test
    // below relies on.
    EXPECT_TRUE(PubValue::CHECK_UPDATE_PROJECT);
}

TEST_F(HomeControllerTest, TheSwipeHintIsDueOncePerInstallationAndOnlyWithProjects)
{
    HomeController empty;
    empty.initialize();
    // An empty list does not use the hint up: the next controller, which has a project, still owes
    // it.
    EXPECT_FALSE(empty.swipeHintDue());
    project(u"one"_s);
    HomeController home;
    home.initialize();
    EXPECT_TRUE(home.swipeHintDue());
    home.markSwipeHintShown();
    // A new controller knows of the hint only through the secure store, so this shows that the
    // mark was saved and not just held in memory.
    HomeController again;
    again.initialize();
    EXPECT_FALSE(again.swipeHintDue());
}

TEST_F(HomeControllerTest, TheBellFollowsTheInboxWithoutForcingARequest)
{
    ScriptedServer server;
    PubValue::baseURL = server.url();
    PubValue::updateSecureValues({{"accessToken", "token"}, {"api_key", "k"}, {"api_secret", "s"}, {"userId", "7"}});
    // Message 1 is the only unread one, so marking it read is enough to turn the bell off.
    server.script("GET", u"/api/v1/historybox"_s, {{200, R"([{"Id": 1}, {"Id": 2, "IsRead": true}])"}});
    server.script("PUT", u"/api/v1/readbox"_s, {{200, ""}});
    NotificationInbox inbox;
    {
        // The controller works with the inbox it is given, so this block ends its life before the
        // inbox's.
        HomeController home(&inbox);
        QSignalSpy bell(&home, &HomeController::notificationsUnreadChanged);
        home.initialize();
        // A second home while the first request runs sends nothing more.
        HomeController(&inbox).initialize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return home.notificationsUnread(); }, 10000));
        inbox.markRead(u"1"_s);
        // The bell goes off only after the service has accepted the read, hence the wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !home.notificationsUnread(); }, 10000));
        EXPECT_FALSE(bell.isEmpty());
    }
    // Two controllers were initialized, yet they shared one request.
    EXPECT_EQ(server.requestsTo(u"/api/v1/historybox"_s).size(), 1);
}

TEST_F(HomeControllerTest, EveryEntryGoesOnAndTellsWhenTheStoreRefuses)
{
    const qint64 kept = project(u"kept"_s);
    const qint64 doomed = project(u"doomed"_s);
    db().saveOrderResult(kept, u"{\"Pages\":[{}]}"_s, u"{}"_s, 80, 3);
    // A marker written while the store still accepts writes; it has to survive everything below.
    PubValue::setSecureValue(u"ProjectIndex"_s, u"7"_s);
    HomeController home;
    QSignalSpy refused(&home, &HomeController::writeRefused);
    device.refuseStoreWrites();

    // Back at the home with a search to restore: the search, the list and the current project all write.
    PubValue::CHECK_UPDATE_PROJECT = true;
    PubValue::SEARCH_PROJECT_NAME = u"doo"_s;
    home.initialize();
    // The restored search "doo" leaves only "doomed" in the list.
    EXPECT_EQ(home.projects()->rowCount(), 1);
    // The entries run in this order on one controller and build on each other: emptying the search
    // brings back the row that the map needs, and the deletion comes before the add.
    const std::pair<const char *, std::function<void()>> entries[] = {
        {"search emptied", [&] { home.projects()->setSearch(u""_s); }},
        {"filter",
         [&] {
             // Goes back to "all" so that the entries after it see the whole list.
             home.projects()->setFilter(u"ready"_s);
             home.projects()->setFilter(u"all"_s);
         }},
        {"order", [&] { home.projects()->setReversed(true); }},
        {"card", [&] { home.selectProject(0); }},
        {"map", [&] { EXPECT_EQ(home.openMap(home.projects()->positionOf(kept)), u"viewMap"_s); }},
        {"swipe hint", [&] { home.markSwipeHintShown(); }},
        {"delete the current project",
         [&] {
             // The map entry has just made "kept" current, so the project to delete is made
             // current by hand.
             PubValue::PROJECT_ID = doomed;
             EXPECT_TRUE(home.deleteProject(doomed));
         }},
        {"add", [&] { EXPECT_EQ(home.addProject(u"new"_s, false), HomeController::AddOutcome::IndexRefused); }},
    };
    for (const auto &[name, entry] : entries) {
        SCOPED_TRACE(name);
        const qsizetype before = refused.size();
        entry();
        // One entry may try several writes, so at least one new signal is asked for, not an exact
        // number.
        EXPECT_GT(refused.size(), before);
    }
    // The database took what it was given; the store kept what it held.
    EXPECT_TRUE(db().getOrder(doomed).isEmpty());
    EXPECT_EQ(db().getOrder(kept).rows().size(), 1);
    // Two at the start, one deleted, one added.
    EXPECT_EQ(db().getOrders().rows().size(), 2);
    device.allowStoreWrites();
    EXPECT_EQ(PubValue::getSecureValue(u"ProjectIndex"_s), u"7"_s);
    // The hint was marked while writes were refused, so nothing was stored and it stays due.
    EXPECT_FALSE(PubValue::getSecureValue(u"swipeDeleteAnimationHintShown"_s).has_value());
}
