#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/LocalService.h"
#include "support/RefusedWrites.h"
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

    // A piece of 60 x 40, twice, of the first material.
    static qint64 addPiece(qint64 project)
    {
        OrderDetailRow row;
        row.orderId = project;
        row.width = 60;
        row.height = 40;
        row.count = 2;
        row.productId = 1;
        DbTransaction::getInstance().addOrderDetails(row);
        return DbTransaction::getInstance().getOrderDetails(project).rows().constLast().id;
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
    addPiece(project);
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

namespace {

// The same user, whose device refuses every write of the encrypted store and of the database, as on a full disk,
// while it goes round every screen and sheet and presses every action that writes.
struct RefusedWritesJourney : RobustnessJourney
{
    // The screen is on show and its transition has ended.
    bool on(const QString &screen)
    {
        const bool reached = journey.waitFor([&] { return journey.shell().screen() == screen; });
        journey.wait(900);
        return reached;
    }

    // Whether an item shows exactly this text in full view: visible, and not faded.
    bool inView(const QString &text)
    {
        std::function<bool(QQuickItem *, double)> search = [&](QQuickItem *at, double opacity) {
            opacity *= at->opacity();
            if (!at->isVisible() || opacity < 0.9)
                return false;
            if (at->property("text").toString() == text)
                return true;
            for (QQuickItem *child : at->childItems())
                if (search(child, opacity))
                    return true;
            return false;
        };
        return search(journey.window()->contentItem(), 1);
    }

    // Waits until the message is in full view, then until it has gone, so that the next one is told anew.
    void told(const QString &key, const char *where)
    {
        SCOPED_TRACE(where);
        const QString text = I18n::t(key);
        EXPECT_TRUE(journey.waitFor([&] { return inView(text); }, 8000)) << key.toStdString();
        journey.screenshot(u"refused-"_s + QString::fromLatin1(where));
        EXPECT_TRUE(journey.waitFor([&] { return !inView(text); }, 8000));
    }

    std::map<QString, std::optional<QString>> stored(const QStringList &keys)
    {
        std::map<QString, std::optional<QString>> values;
        for (const QString &key : keys)
            values[key] = PubValue::getSecureValue(key);
        return values;
    }
};

} // namespace

TEST_F(RefusedWritesJourney, EveryRefusalIsToldAndLosesNothing)
{
    // What was committed before.
    const qint64 pieceId = addPiece(addProject(u"کمد"_s));
    DbTransaction &db = DbTransaction::getInstance();
    StoreRow stock;
    stock.productId = 1;
    stock.width = 244;
    stock.height = 122;
    stock.count = 3;
    stock.type = 1;
    db.addItemToStore(stock);
    const qint64 stockId = db.loadStore(0, 1).rows().constLast().id;
    QObject *home = journey.item(u"homeScreen"_s)->property("controller").value<QObject *>();
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "reload"));
    journey.resize({360, 640});
    journey.wait(300);
    // The categories that the home's account chain brings, for the profile form.
    PubValue::jobRecords = QList<JobCategory>{{QJsonValue(1), u"کابینت"_s}, {QJsonValue(2), u"در"_s}};
    const QStringList keys{u"isComplateProfile"_s,
                           u"fullName"_s,
                           u"VerifyLogin"_s,
                           u"accessToken"_s,
                           u"refresh_token"_s,
                           u"UserPhone"_s,
                           u"onceRun"_s,
                           u"ProjectIndex"_s,
                           u"OptimizeMethod"_s,
                           u"newProjectShowRotationColumn"_s,
                           u"storeShowLabelColumn"_s,
                           u"settingsProfileBlade"_s};
    const auto storeBefore = stored(keys);
    const QStringList rowsBefore = RefusedWrites::committed();
    auto refusing = std::make_optional<RefusedWrites>(journey.device());

    // The home: the search emptied, a filter, a new project and a deletion.
    journey.click(journey.item(u"homeSearch"_s));
    journey.type(u"کم"_s);
    journey.key(Qt::Key_Backspace);
    journey.key(Qt::Key_Backspace);
    told(u"common.saveError.device"_s, "home-search");
    journey.click(journey.item(u"homeFilterReady"_s));
    journey.click(journey.item(u"homeFilterAll"_s));
    told(u"common.saveError.device"_s, "home-filter");

    QQuickItem *submit = journey.openAddProjectSheet();
    ASSERT_TRUE(submit);
    journey.click(journey.item(u"addProjectName"_s));
    journey.type(u"میز"_s);
    journey.click(submit);
    told(u"projects.add.failed"_s, "home-add");
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"addProjectSubmit"_s); }));
    journey.wait(300);

    QQuickItem *card = journey.item(u"projectCard_0"_s);
    const QPointF middle = card->mapToScene({card->width() / 2, 50});
    journey.drag(middle, middle - QPointF(60, 0));
    ASSERT_TRUE(journey.waitFor([&] { return card->property("swipeOffset").toDouble() == -72; }));
    journey.clickAt(card->mapToScene({card->width() - 36, 70}));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"homeQuestionYes"_s); }));
    journey.click(journey.item(u"homeQuestionYes"_s));
    told(u"projects.delete.error"_s, "home-delete");

    // The editor: a typed size, a new row, a preference and the method. Each is told by what refused it: the
    // database's refusal names no cause of the disk's, and the store's file, a folder here, is the device's fault.
    card = journey.item(u"projectCard_0"_s);
    journey.click(card);
    ASSERT_TRUE(on(u"newProject"_s));
    const QString width = QString::number(pieceId) + u"Width"_s;
    journey.click(journey.shown(width, u"editorPage"_s));
    journey.type(u"75"_s);
    journey.key(Qt::Key_Return);
    told(u"common.saveError.general"_s, "editor-commit");
    EXPECT_EQ(journey.item(width)->property("value").toString(), u"75"_s) << "what was typed stays";
    journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
    told(u"common.saveError.general"_s, "editor-add-row");
    journey.click(journey.shown(u"quickSettingsButton"_s, u"editorPage"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"rotationSetting"_s); }));
    journey.wait(800);
    journey.click(journey.item(u"rotationSetting"_s)->findChild<QQuickItem *>(u"settingSwitch"_s));
    told(u"common.saveError.device"_s, "editor-preference");
    // Not kept, but it holds for this visit: the rows get their switch.
    journey.click(journey.item(u"rowEnabledSetting"_s)->findChild<QQuickItem *>(u"settingSwitch"_s));
    told(u"common.saveError.device"_s, "editor-row-switch-preference");
    journey.click(journey.item(u"edgeBandSetting"_s)->findChild<QQuickItem *>(u"settingSwitch"_s));
    told(u"common.saveError.device"_s, "editor-edge-band-preference");
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"rotationSetting"_s); }));
    journey.wait(300);
    journey.click(journey.shown(u"1"_s, u"editorPage"_s)->findChild<QQuickItem *>(u"methodRadio"_s));
    told(u"common.saveError.device"_s, "editor-method");
    EXPECT_EQ(journey.item(width)->property("value").toString(), u"75"_s);

    // A row switched off, a material and a deletion, each refused; the rows are read again and the typed size stays.
    // The row's actions stand at the far end of the grid, which is wider than the phone.
    QQuickItem *strip = journey.item(u"gridScroller"_s);
    const auto scrollTo = [&](bool actions) {
        strip->setProperty("contentX", actions ? 0.0 : strip->property("contentWidth").toDouble() - strip->width());
        journey.wait(100);
    };
    scrollTo(true);
    journey.click(journey.shown(u"gridSelectButton"_s, u"editorPage"_s));
    told(u"common.saveError.general"_s, "editor-row-switch");
    EXPECT_EQ(journey.item(width)->property("value").toString(), u"75"_s);
    journey.click(journey.shown(u"edgeBandCell"_s, u"editorPage"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"edgeTopSwitch"_s); }));
    journey.wait(800);
    journey.click(journey.item(u"edgeTopSwitch"_s));
    journey.click(journey.item(u"edgeBandApply"_s));
    told(u"common.saveError.general"_s, "editor-edge-bands");
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"edgeTopSwitch"_s); }));
    journey.wait(300);
    scrollTo(false);
    journey.click(journey.shown(u"materialButton"_s, u"editorPage"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"materialRow2"_s); }));
    journey.wait(800);
    journey.click(journey.item(u"materialRow2"_s));
    told(u"common.saveError.general"_s, "editor-material");
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"materialRow2"_s); }));
    journey.wait(300);
    scrollTo(true);
    journey.click(journey.shown(u"gridDeleteButton"_s, u"editorPage"_s));
    journey.click(journey.item(u"deleteQuestionYes"_s));
    told(u"common.saveError.general"_s, "editor-delete");
    EXPECT_EQ(journey.item(width)->property("value").toString(), u"75"_s);

    // A run from the stock: its result is shown though it cannot be kept, and the booking is refused.
    journey.click(journey.shown(u"optimizeButton"_s, u"editorPage"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"duzova"_s; }, 60000));
    QQuickItem *viewer = journey.item(u"duzovaPage"_s);
    ASSERT_TRUE(journey.waitFor([&] { return viewer->property("entryScrollFinished").toBool(); }, 10000));
    journey.click(journey.shown(u"inventoryButton"_s, u"optimizationResultScroller"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"inventoryConfirmButton"_s); }));
    journey.wait(700);
    journey.click(journey.item(u"inventoryConfirmButton"_s));
    told(u"duzova.inventory.error"_s, "viewer-booking");
    // The sheet stays for another try; the back key closes it, then leaves.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"inventoryConfirmButton"_s); }));
    journey.wait(300);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on(u"newProject"_s));

    // The inventory: a count, a new row, a column switch and the arrangement.
    journey.shell().dispatch(u"storePage"_s);
    ASSERT_TRUE(on(u"store"_s));
    journey.click(journey.item(QString::number(stockId) + u"Count"_s));
    journey.type(u"7"_s);
    journey.key(Qt::Key_Return);
    told(u"common.saveError.general"_s, "inventory-commit");
    journey.click(journey.item(u"storeAddRowButton"_s));
    told(u"common.saveError.general"_s, "inventory-add-row");
    journey.click(journey.item(u"storeQuickSettingsButton"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"quickLabel"_s); }));
    journey.wait(800);
    journey.click(journey.item(u"quickLabel"_s));
    // The store refuses the switch; the new listing then tries the typed count again, and that refusal is told last.
    told(u"common.saveError.general"_s, "inventory-switch");
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"quickLabel"_s); }));
    journey.wait(300);
    journey.click(journey.item(u"inventoryArrangeButton"_s));
    told(u"common.saveError.general"_s, "inventory-arrange");
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on(u"mainMenu"_s));

    // The catalogue: a price.
    journey.shell().dispatch(u"pagesPage"_s);
    ASSERT_TRUE(on(u"pages"_s));
    // The first row's last number is its price.
    QQuickItem *price = nullptr;
    for (QQuickItem *number : journey.item(u"catalogueRow"_s)->findChildren<QQuickItem *>(u"catalogueNumber"_s))
        if (number->isVisible())
            price = number;
    ASSERT_TRUE(price);
    journey.click(price);
    journey.type(u"9"_s);
    journey.key(Qt::Key_Return);
    told(u"common.saveError.general"_s, "catalogue");
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on(u"mainMenu"_s));

    // The technical settings: a stepper, a corner, a priority and the unit, each put back as it was stored.
    journey.shell().dispatch(u"settingsPage"_s);
    ASSERT_TRUE(on(u"settings"_s));
    // The row is refused by the database, which names no cause of the disk's, so none is blamed.
    journey.click(journey.shown(u"settingsSheetCardRow0ControlPlus"_s, u"settingsPage"_s));
    told(u"common.saveError.general"_s, "settings");
    for (const char *choice : {"settingsCorner1", "settingsPriority3", "settingsUnitMm"}) {
        journey.click(journey.shown(QString::fromLatin1(choice), u"settingsPage"_s));
        told(u"common.saveError.general"_s, choice);
    }
    const QQuickItem *note = journey.find(u"settingsManualNote"_s);
    EXPECT_TRUE(!note || !note->isVisible()) << "the refused priority is not shown as chosen";
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(on(u"mainMenu"_s));
    EXPECT_TRUE(journey.item(u"projectCard_0"_s));

    // The profile from the drawer: the service takes it, the device cannot keep it.
    ASSERT_TRUE(journey.openFromDrawer(u"profile"_s));
    journey.click(journey.item(u"profileWorkshopName"_s));
    journey.type(u"نجاری نو"_s);
    ASSERT_TRUE(journey.pick(u"profileJobCategory"_s, 1));
    ASSERT_TRUE(journey.pick(u"profileProvince"_s, 1));
    ASSERT_TRUE(journey.pick(u"profileCity"_s, 1));
    QQuickItem *save = journey.item(u"profileInformationSubmit"_s);
    ASSERT_TRUE(journey.waitFor([&] { return save->isEnabled(); }));
    journey.click(save);
    told(u"common.saveError.device"_s, "profile");
    EXPECT_TRUE(journey.waitFor([&] { return save->isEnabled(); })) << "it can be sent again";
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"profileWorkshopName"_s); }));

    refusing.reset();
    EXPECT_EQ(RefusedWrites::committed(), rowsBefore);
    EXPECT_EQ(stored(keys), storeBefore);
    EXPECT_EQ(journey.takeWarnings(), QStringList());
}
