#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/LocalService.h"
#include "support/Testing.h"
#include "viewer/PlanFixtures.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A signed-in user on the home screen of the real application, with the local service at hand.
struct RobustnessJourney : testing::Test
{
    void SetUp() override
    {
        ASSERT_FALSE(service.url().isEmpty());
        ASSERT_TRUE(service.signIn());
        PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
        journey.options().hooks.prepareStartup = [] { return false; };
        journey.start();
        ASSERT_TRUE(journey.passSplash());
        ASSERT_EQ(journey.shell().screen(), u"mainMenu"_s);
        PubValue::baseURL = service.url();
    }

    qint64 addProject(const QString &name)
    {
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, name, u""_s, u"None"_s, int(ProjectKind::Sheets)});
        PubValue::PROJECT_ID = db.getLastOrderId();
        PubValue::PROJECT_NAME = name;
        return PubValue::PROJECT_ID;
    }

    // A regular file where the documents folder should be: nothing can be made inside it, not even by root.
    void blockDocuments()
    {
        const QString documents = journey.device().platform().documentsFolder();
        QDir(documents).removeRecursively();
        AtomicFile::write(documents, "not a folder");
    }

    // Whether a visible item shows exactly this text, within the wait.
    bool shows(const QString &text, int timeoutMs = 5000)
    {
        return journey.waitFor(
            [&] {
                std::function<bool(QQuickItem *)> search = [&](QQuickItem *at) {
                    if (!at->isVisible())
                        return false;
                    if (at->property("text").toString() == text)
                        return true;
                    for (QQuickItem *child : at->childItems())
                        if (search(child))
                            return true;
                    return false;
                };
                return search(journey.window()->contentItem());
            },
            timeoutMs);
    }

    QStringList projects()
    {
        QStringList names;
        for (const OrderRow &row : DbTransaction::getInstance().getOrders().rows())
            names << row.name;
        return names;
    }

    LocalService service;
    Journey journey;
};

} // namespace

TEST_F(RobustnessJourney, AnUnwritableDocumentsFolderIsToldForAPdfAndABackupAndLosesNothing)
{
    addProject(u"کابینت آشپزخانه"_s);
    blockDocuments();

    // The report from the viewer.
    PubValue::JSON = PlanFixtures::sheets();
    PubValue::INVENTORY_CONTEXT.reset();
    journey.shell().dispatch(u"viewMap"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"duzova"; }));
    QQuickItem *page = journey.item(u"duzovaPage"_s);
    ASSERT_TRUE(page && journey.waitFor([&] { return page->property("drawn").toBool(); }));
    journey.wait(1100);
    // The header row with the report's buttons is at the top of the page.
    QMetaObject::invokeMethod(page, "cancelEntryScroll");
    page->property("scroller").value<QObject *>()->setProperty("contentY", 0);
    journey.wait(50);
    journey.click(journey.item(u"pdfSaveButton"_s));
    EXPECT_TRUE(shows(I18n::t(u"duzova.downloadError"_s)));
    journey.screenshot(u"robust-pdf-unwritable"_s);

    // The backup from the drawer.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.shell().dispatch(u"complete"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    journey.wait(700);
    journey.click(journey.item(u"screenMenuButton"_s));
    QObject *drawer = journey.window()->findChild<QObject *>(u"sideDrawer"_s);
    ASSERT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 1; }));
    journey.click(journey.item(u"drawerItem_databaseBackup"_s));
    ASSERT_TRUE(journey.waitFor([&] {
        QObject *sheet = journey.shell().view()->property("backupSheet").value<QObject *>();
        return sheet && sheet->property("opened").toBool();
    }));
    journey.wait(600);
    journey.click(journey.item(u"databaseBackupSave"_s));
    ASSERT_TRUE(journey.waitFor([&] { return !journey.shell().backup()->isBusy(); }));
    EXPECT_TRUE(shows(I18n::t(u"backup.storageError"_s)));
    journey.screenshot(u"robust-backup-unwritable"_s);

    EXPECT_EQ(AtomicFile::read(journey.device().platform().documentsFolder()), "not a folder");
    EXPECT_EQ(projects(), QStringList{u"کابینت آشپزخانه"_s});
    EXPECT_EQ(journey.takeWarnings(), QStringList());
}

TEST_F(RobustnessJourney, AStoppedServiceIsToldAndTheProjectStaysAsTyped)
{
    const qint64 project = addProject(u"کمد"_s);
    OrderDetailRow row;
    row.orderId = project;
    row.width = 60;
    row.height = 40;
    row.count = 2;
    row.productId = 1;
    DbTransaction::getInstance().addOrderDetails(row);
    journey.shell().dispatch(u"newProject"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.item(u"editorPage"_s);
    journey.wait(700);

    service.stop();
    journey.pressOptimize();
    EXPECT_TRUE(shows(I18n::t(u"newProject.networkError"_s), 20000));
    journey.screenshot(u"robust-optimize-stopped"_s);
    EXPECT_EQ(journey.shell().screen(), u"newProject"_s);
    EXPECT_TRUE(DbTransaction::getInstance().getOrderResult(project).rows().isEmpty());
    EXPECT_EQ(DbTransaction::getInstance().getOrderDetails(project).rows().size(), 1);
    EXPECT_EQ(journey.takeWarnings(), QStringList());
}

TEST_F(RobustnessJourney, AScreenLeftWhileItsTurnRunsIsGoneWhenTheTurnsEnd)
{
    addProject(u"میز"_s);
    QQuickItem *navigator = journey.item(u"screenNavigator"_s);
    // Each step is taken as soon as the screen is named, long before its turn has ended.
    for (const auto &[event, screen] : {std::pair{u"settingsPage"_s, u"settings"_s},
                                        {u"complete"_s, u"mainMenu"_s},
                                        {u"storePage"_s, u"store"_s},
                                        {u"complete"_s, u"mainMenu"_s},
                                        {u"newProject"_s, u"newProject"_s},
                                        {u"complete"_s, u"mainMenu"_s}}) {
        journey.shell().dispatch(event);
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == screen; }));
    }
    ASSERT_TRUE(journey.waitFor([&] { return !navigator->property("busy").toBool(); }));
    journey.wait(100);
    int screens = 0;
    for (QQuickItem *frame : navigator->findChildren<QQuickItem *>(u"screenFrame"_s, Qt::FindDirectChildrenOnly))
        screens += frame->property("screen").value<QObject *>() != nullptr;
    EXPECT_EQ(screens, 1);
    EXPECT_TRUE(journey.item(u"homeScreen"_s));
    EXPECT_EQ(journey.takeWarnings(), QStringList());
}
