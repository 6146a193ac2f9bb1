#include "backup/DatabaseBackupFiles.h"
#include "data/DbTransaction.h"
#include "home/AdvertisementQueue.h"
#include "home/HomeController.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/Testing.h"
#include "viewer/PlanFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <functional>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Opens a new sheet project in the editor of a signed-in user.
bool openEditor(Journey &journey)
{
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"کمد"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کمد"_s;
    journey.shell().dispatch(u"newProject"_s);
    if (!journey.waitFor([&] { return journey.shell().screen() == u"newProject"; })
        || !journey.item(u"newProjectScreen"_s))
        return false;
    // The black fade ends before the first key.
    journey.wait(700);
    return true;
}

// Signs in, opens the editor with one row and brings that row's delete button into view.
QQuickItem *rowDelete(Journey &journey)
{
    Journey::storeSignIn();
    if (!journey.startOnHome() || !openEditor(journey))
        return nullptr;
    journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
    // The row's actions stand at the grid's far end.
    journey.item(u"gridScroller"_s)->setProperty("contentX", 0.0);
    journey.wait(100);
    return journey.shown(u"gridDeleteButton"_s, u"editorPage"_s);
}

// Whether the home's question with that title is on show.
bool open(Journey &journey, const QString &titleKey)
{
    const QQuickItem *title = journey.find(u"homeQuestionTitle"_s);
    return title && title->property("text").toString() == I18n::t(titleKey);
}

QStringList stock()
{
    QStringList rows;
    for (const StoreRow &row : DbTransaction::getInstance().loadStore(0, 1).rows())
        rows << u"%1x%2x%3|%4"_s.arg(row.width).arg(row.height).arg(row.count).arg(row.label);
    return rows;
}

// The name of the focused item, or of the nearest named item around it.
QString focusedName(const Journey &journey)
{
    for (const QQuickItem *at = journey.window()->activeFocusItem(); at; at = at->parentItem())
        if (!at->objectName().isEmpty())
            return at->objectName();
    return {};
}

// Presses Tab until the focused item is one that `wanted` takes; the way is told on failure.
testing::AssertionResult tabUntil(Journey &journey, const std::function<bool(const QQuickItem *)> &wanted,
                                  int limit = 60)
{
    QStringList way;
    for (int step = 0; step < limit; ++step) {
        const QQuickItem *focused = journey.window()->activeFocusItem();
        if (focused && wanted(focused))
            return testing::AssertionSuccess();
        journey.key(Qt::Key_Tab);
        journey.wait(20);
        way << focusedName(journey);
    }
    return testing::AssertionFailure() << "Tab did not reach the item by " << way.join(u' ').toStdString();
}

// Presses Tab until the focus reaches the item of that name (or one inside it); the way is told on failure.
testing::AssertionResult tabTo(Journey &journey, const QString &name, int limit = 60)
{
    QStringList way;
    for (int step = 0; step < limit; ++step) {
        if (focusedName(journey) == name) {
            // Where the user can see it: the pages around it scrolled it into view.
            const QQuickItem *focused = journey.window()->activeFocusItem();
            const QRectF at = focused->mapRectToScene(focused->boundingRect());
            const QRectF window(QPointF(0, 0), journey.window()->size());
            if (!window.contains(at.center()))
                return testing::AssertionFailure()
                    << name.toStdString() << " has the focus out of sight, at " << at.x() << "," << at.y();
            return testing::AssertionSuccess();
        }
        journey.key(Qt::Key_Tab);
        journey.wait(20);
        way << focusedName(journey);
    }
    return testing::AssertionFailure() << "Tab did not reach " << name.toStdString() << " by "
                                       << way.join(u' ').toStdString();
}

} // namespace

// The back key closes what stands on top before a screen is left: the delete question over the editor, the home's
// question, and on a phone the soft keyboard before the editor.
TEST(KeyboardJourney, BackClosesTheTopFirst)
{
    {
        Journey journey;
        QQuickItem *remove = rowDelete(journey);
        ASSERT_TRUE(remove);
        journey.click(remove);
        ASSERT_TRUE(journey.item(u"deleteQuestionNo"_s));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"deleteQuestionNo"_s); }));
        journey.wait(600);
        EXPECT_EQ(journey.shell().screen(), u"newProject"_s) << "the question closes, the editor stays";
        EXPECT_EQ(DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows().size(), 1u)
            << "the back key answers no";

        // The home's delete question: the back key answers it, and does not ask to leave the application over it.
        journey.key(Qt::Key_Escape);
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
        journey.wait(700);
        QQuickItem *card = journey.item(u"projectCard_0"_s);
        ASSERT_TRUE(card);
        QMetaObject::invokeMethod(card, "deleteRequested", Q_ARG(int, 0));
        ASSERT_TRUE(journey.waitFor([&] { return open(journey, u"projects.delete.singleTitle"_s); }));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !open(journey, u"projects.delete.singleTitle"_s); }));
        journey.wait(400);
        EXPECT_FALSE(open(journey, u"projects.exit.title"_s));
        // Only then does it ask.
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return open(journey, u"projects.exit.title"_s); }));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !open(journey, u"projects.exit.title"_s); }));
    }
    {
        Journey journey(u"android-web"_s);
        journey.device().phone().setKeyboardFollowsFocus(true);
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        ASSERT_TRUE(openEditor(journey));
        journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
        ASSERT_TRUE(journey.waitFor([&] { return !journey.device().phone().keyboardRect().isEmpty(); }));
        journey.key(Qt::Key_Back);
        EXPECT_TRUE(journey.waitFor([&] { return journey.device().phone().keyboardRect().isEmpty(); }));
        journey.wait(600);
        EXPECT_EQ(journey.shell().screen(), u"newProject"_s) << "the keyboard closes, the editor stays";
        journey.key(Qt::Key_Back);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    }

    // Over a sheet or a screen: a picker's list, opened by Enter (the inventory's, the editor's and the account
    // sheets'), or Qt's drawn save dialog. The first back closes only that; what lies beneath and the screen stay.
    const auto listOpen = [](Journey &journey, const QString &picker) {
        QQuickItem *item = journey.find(picker);
        const QObject *list = item ? item->property("popup").value<QObject *>() : nullptr;
        return list && list->property("visible").toBool();
    };
    const auto openList = [&](Journey &journey, const QString &picker) {
        journey.item(picker)->forceActiveFocus(Qt::TabFocusReason);
        journey.key(Qt::Key_Return);
        journey.wait(300);
        return listOpen(journey, picker);
    };
    const auto openEdgeBandSheet = [&](Journey &journey) {
        if (!openEditor(journey))
            return false;
        journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
        journey.click(journey.shown(u"quickSettingsButton"_s, u"editorPage"_s));
        if (!journey.waitFor([&] { return journey.find(u"edgeBandSetting"_s); }))
            return false;
        journey.wait(800);
        journey.click(journey.item(u"edgeBandSetting"_s)->findChild<QQuickItem *>(u"settingSwitch"_s));
        journey.key(Qt::Key_Escape);
        if (!journey.waitFor([&] { return !journey.find(u"edgeBandSetting"_s); }))
            return false;
        journey.wait(300);
        // The edge band cell stands near the grid's far end.
        journey.item(u"gridScroller"_s)->setProperty("contentX", 0.0);
        journey.wait(100);
        journey.click(journey.shown(u"edgeBandCell"_s, u"editorPage"_s));
        if (!journey.waitFor([&] { return journey.find(u"edgeTopSwitch"_s); }))
            return false;
        journey.wait(800);
        return true;
    };
    const auto dialogOpen = [](Journey &journey) {
        const QObject *dialog = journey.window()->findChild<QObject *>(u"systemFileDialog"_s);
        return dialog && dialog->property("visible").toBool();
    };
    struct Case
    {
        const char *name;
        QString screen;
        // Opens what lies beneath and the top thing over it.
        std::function<bool(Journey &)> open;
        std::function<bool(Journey &)> topOpen;
        std::function<bool(Journey &)> beneathOpen;
    };
    const std::vector<Case> cases{
        {"the inventory's material list", u"store"_s,
         [&](Journey &journey) {
             journey.shell().dispatch(u"storePage"_s);
             if (!journey.waitFor([&] { return journey.shell().screen() == u"store"; }))
                 return false;
             journey.wait(900);
             return openList(journey, u"materialPicker"_s);
         },
         [&](Journey &journey) { return listOpen(journey, u"materialPicker"_s); },
         [](Journey &journey) { return journey.find(u"materialPicker"_s) != nullptr; }},
        {"the job list over the profile sheet", u"mainMenu"_s,
         [&](Journey &journey) {
             if (!journey.openFromDrawer(u"profile"_s))
                 return false;
             const QObject *sheet = journey.window()->findChild<QObject *>(u"profileSheet"_s);
             if (!sheet || !journey.waitFor([&] { return sheet->property("opened").toBool(); }))
                 return false;
             return openList(journey, u"profileJobCategory"_s);
         },
         [&](Journey &journey) { return listOpen(journey, u"profileJobCategory"_s); },
         [](Journey &journey) { return journey.find(u"profileWorkshopName"_s) != nullptr; }},
        {"the edge size list over the edge band sheet", u"newProject"_s,
         [&](Journey &journey) { return openEdgeBandSheet(journey) && openList(journey, u"edgeSizePicker"_s); },
         [&](Journey &journey) { return listOpen(journey, u"edgeSizePicker"_s); },
         [](Journey &journey) { return journey.find(u"edgeTopSwitch"_s) != nullptr; }},
        {"the drawn save dialog over the export sheet", u"newProject"_s,
         [&](Journey &journey) {
             if (!openEditor(journey))
                 return false;
             journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
             journey.click(journey.item(u"spreadsheetExportButton"_s));
             journey.item(u"excelExportSave"_s);
             journey.wait(700);
             journey.click(journey.item(u"excelExportSave"_s));
             return journey.item(u"fileNameTextField"_s) && dialogOpen(journey);
         },
         dialogOpen, [](Journey &journey) { return journey.find(u"excelExportSave"_s) != nullptr; }},
        {"the announcement over the home", u"mainMenu"_s,
         [](Journey &journey) {
             auto *home = journey.item(u"homeScreen"_s)->property("controller").value<HomeController *>();
             if (!home)
                 return false;
             const QJsonObject ad{{"id", 1}, {"title", u"خبر"_s}, {"buttonJson", QJsonArray{}}};
             home->announcements()->start(QString::fromUtf8(QJsonDocument(QJsonArray{ad}).toJson()));
             return journey.waitFor([&] { return home->announcements()->isOpen(); });
         },
         [](Journey &journey) {
             const QObject *modal = journey.window()->findChild<QObject *>(u"advertisementModal"_s);
             return modal && modal->property("visible").toBool();
         },
         [](Journey &journey) { return !open(journey, u"projects.exit.title"_s); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        ASSERT_TRUE(each.open(journey));
        journey.wait(300);
        EXPECT_TRUE(each.topOpen(journey)) << "Enter opens it, and its release leaves it open";
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !each.topOpen(journey); }));
        journey.wait(700);
        EXPECT_TRUE(each.beneathOpen(journey)) << "what lies beneath stays";
        EXPECT_EQ(journey.shell().screen(), each.screen) << "the screen stays";
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    }
}

// The back key while a run waits in the service's queue cancels the run: the progress view closes, the service is
// told to drop the job, and the editor stays with its rows.
TEST(KeyboardJourney, TheBackKeyDuringARunCancelsItAndTheEditorStays)
{
    // Without workers the service holds a large job queued.
    InProcessService service;
    Journey journey;
    journey.start();
    ASSERT_TRUE(journey.passSplash());
    PubValue::baseURL = service.url;
    ASSERT_TRUE(journey.signIn(u"09120000003"_s, [&] { return service.code(); }));
    journey.wait(1000);
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"کمد"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کمد"_s;
    OrderDetailRow piece;
    piece.orderId = PubValue::PROJECT_ID;
    piece.count = 600;
    piece.width = 60;
    piece.height = 40;
    piece.productId = 1;
    db.addOrderDetails(piece);
    journey.shell().dispatch(u"newProject"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.item(u"editorPage"_s);
    journey.wait(700);

    const auto sent = [&](const QString &method, const QString &path) {
        for (const InProcessService::Request &request : service.requests())
            if (request.method == method && request.path.startsWith(path))
                return true;
        return false;
    };
    journey.pressOptimize();
    // Leaving the editor would take the view with it.
    const QPointer<QObject> view = journey.window()->findChild<QObject *>(u"optimizationProgressView"_s);
    ASSERT_TRUE(view);
    ASSERT_TRUE(journey.waitFor([&] { return sent(u"GET"_s, u"/api/v2/calc/status/"_s); }, 10000));
    ASSERT_TRUE(view->property("visible").toBool());
    journey.screenshot(u"keyboard-run-queued"_s);
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !view || !view->property("visible").toBool(); }));
    EXPECT_TRUE(journey.waitFor([&] { return sent(u"DELETE"_s, u"/api/v2/calc/"_s); }));
    journey.wait(700);
    EXPECT_EQ(journey.shell().screen(), u"newProject"_s) << "the run ends, the editor stays";
    EXPECT_TRUE(db.getOrderResult(PubValue::PROJECT_ID).rows().isEmpty());
    EXPECT_EQ(db.getOrderDetails(PubValue::PROJECT_ID).rows().size(), 1);
}

// From the home, by keys alone: Tab reaches the bottom bar's add button, Enter opens the add sheet, a typed name and
// Enter on the submit button make the project and open the editor.
TEST(KeyboardJourney, MakesAProjectByKeysAlone)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        journey.resize(size);
        journey.wait(300);
        QStringList reached;
        for (int step = 0; step < 20 && !reached.contains(u"navigationAddProject"_s); ++step) {
            journey.key(Qt::Key_Tab);
            const QQuickItem *focused = journey.window()->activeFocusItem();
            reached << (focused ? focused->objectName() : QString());
        }
        ASSERT_TRUE(reached.contains(u"navigationAddProject"_s)) << reached.join(u' ').toStdString();
        EXPECT_TRUE(reached.contains(u"settingsPage"_s)) << reached.join(u' ').toStdString();
        EXPECT_TRUE(reached.contains(u"storePage"_s)) << reached.join(u' ').toStdString();
        journey.screenshot(u"keyboard-home-focus-%1"_s.arg(size.width()));
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"addProjectSubmit"_s); }));
        journey.wait(800);
        const auto focusedName = [&] {
            const QQuickItem *focused = journey.window()->activeFocusItem();
            return focused ? focused->objectName() : QString();
        };
        for (int step = 0; step < 4 && focusedName() != u"addProjectName"; ++step)
            journey.key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), u"addProjectName"_s);
        journey.type(u"desk"_s);
        QStringList inSheet;
        for (int step = 0; step < 6 && !inSheet.contains(u"addProjectSubmit"_s); ++step) {
            journey.key(Qt::Key_Tab);
            const QQuickItem *focused = journey.window()->activeFocusItem();
            inSheet << (focused ? focused->objectName() : QString());
        }
        ASSERT_TRUE(inSheet.contains(u"addProjectSubmit"_s)) << inSheet.join(u' ').toStdString();
        journey.screenshot(u"keyboard-add-sheet-focus-%1"_s.arg(size.width()));
        journey.key(Qt::Key_Return);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    }
}

// The whole main road on a desktop by keys alone, without a single mouse event: sign-in, a new project, its rows, a
// run, the result with its booking and its report, the spreadsheet, then the settings and the inventory; in the
// window as it opens and in a desktop's 1280 x 800.
static void mainRoadByKeysAlone(const QSize &size)
{
    InProcessService service;
    Journey journey;
    journey.start();
    if (size.isValid())
        journey.resize(size);
    const QString at = size.isValid() ? u"-%1"_s.arg(size.width()) : QString();
    ASSERT_TRUE(journey.passSplash());
    ASSERT_EQ(journey.shell().screen(), u"login"_s);
    PubValue::baseURL = service.url;
    const QString documents = journey.device().platform().documentsFolder();

    // The phone number, then the code in its boxes.
    ASSERT_TRUE(tabTo(journey, u"_mobileInput"_s));
    journey.type(u"09120000001"_s);
    ASSERT_TRUE(tabTo(journey, u"getCode"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return !service.code().isEmpty(); }, 5000));
    ASSERT_TRUE(journey.waitFor([&] {
        const QQuickItem *boxes = journey.find(u"_codeInput"_s);
        return boxes && boxes->opacity() == 1;
    }));
    ASSERT_TRUE(tabTo(journey, u"loginOtpDigit0"_s));
    journey.type(service.code());
    journey.screenshot(u"keyboard-code"_s + at);
    ASSERT_TRUE(tabTo(journey, u"verifyCode"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }, 5000));
    journey.wait(1000);

    // Three sheets into the inventory, from the bottom bar; Enter after the count adds a blank row, which the
    // arrange drops.
    ASSERT_TRUE(tabTo(journey, u"storePage"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"store"; }));
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"1Width"_s));
    for (const char *typed : {"244", "122", "3"}) {
        journey.type(QString::fromLatin1(typed));
        journey.key(Qt::Key_Return);
    }
    ASSERT_TRUE(tabTo(journey, u"inventoryArrangeButton"_s));
    journey.key(Qt::Key_Return);
    EXPECT_EQ(stock(), QStringList{u"244x122x3|"_s});
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    journey.wait(700);

    // A new project from the bottom bar's add button.
    ASSERT_TRUE(tabTo(journey, u"navigationAddProject"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"addProjectSubmit"_s); }));
    journey.wait(800);
    ASSERT_TRUE(tabTo(journey, u"addProjectName"_s));
    journey.type(u"Kitchen"_s);
    ASSERT_TRUE(tabTo(journey, u"addProjectSubmit"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.item(u"newProjectScreen"_s);
    journey.wait(700);

    // Planned on the inventory's stock, with two rows; Enter goes from field to field and adds the next row.
    ASSERT_TRUE(tabTo(journey, u"1"_s));
    journey.key(Qt::Key_Space);
    const auto rows = DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(tabTo(journey, QString::number(rows.first().id) + u"Width"_s));
    for (const char *typed : {"60", "40", "2", "120", "30", "1"}) {
        journey.type(QString::fromLatin1(typed));
        journey.key(Qt::Key_Return);
    }
    journey.screenshot(u"keyboard-editor"_s + at);
    ASSERT_TRUE(tabTo(journey, u"optimizeButton"_s));
    journey.screenshot(u"keyboard-editor-optimize"_s + at);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.viewerDrawn());
    QQuickItem *viewer = journey.item(u"duzovaPage"_s);
    ASSERT_TRUE(journey.waitFor([&] { return viewer->property("entryScrollFinished").toBool(); }, 10000));
    journey.screenshot(u"keyboard-viewer"_s + at);

    // The stock is booked from its sheet.
    ASSERT_TRUE(tabTo(journey, u"inventoryButton"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"inventoryConfirmButton"_s); }));
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"inventoryConfirmButton"_s, 10));
    journey.screenshot(u"keyboard-booking"_s + at);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"inventoryConfirmButton"_s); }));
    journey.wait(700);

    // The report is saved into the documents folder, and its sheet tells where.
    ASSERT_TRUE(tabTo(journey, u"pdfSaveButton"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"pdfSavedMessage"_s); }, 15000));
    EXPECT_TRUE(QDirIterator(documents, {u"*.pdf"_s}, QDir::Files, QDirIterator::Subdirectories).hasNext());
    journey.wait(700);
    journey.screenshot(u"keyboard-pdf-saved"_s + at);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"pdfSavedMessage"_s); }));
    journey.wait(700);

    // Back in the editor, the rows leave as a workbook through the desktop's save dialog.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"spreadsheetExportButton"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"excelExportSave"_s); }));
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"excelExportSave"_s, 10));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"fileNameTextField"_s); }));
    journey.wait(300);
    journey.screenshot(u"keyboard-save-dialog"_s + at);
    // Qt's drawn dialog: Tab to its name field, a new name, Tab to its save button, and Space.
    ASSERT_TRUE(tabUntil(journey, [](const QQuickItem *at) { return at->objectName() == u"fileNameTextField"; }));
    journey.key(Qt::Key_A, Qt::ControlModifier);
    journey.type(u"Cut list"_s);
    const QString save = I18n::t(u"fileDialog.save"_s);
    ASSERT_TRUE(tabUntil(journey, [&](const QQuickItem *at) {
        return at->inherits("QQuickAbstractButton") && at->property("text").toString() == save;
    }));
    journey.screenshot(u"keyboard-save-dialog-button"_s + at);
    journey.key(Qt::Key_Space);
    const QString saved = QDir(documents).filePath(u"Cut list.xlsx"_s);
    ASSERT_TRUE(journey.waitFor([&] { return QFileInfo::exists(saved); }));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"excelExportMessage"_s); }));
    journey.wait(300);
    journey.screenshot(u"keyboard-excel-saved"_s + at);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"excelExportSave"_s); }));
    journey.wait(700);

    // Home again, where the project's card opens it.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"projectCard_0"_s));
    journey.screenshot(u"keyboard-home-card"_s + at);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.wait(700);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    journey.wait(700);
    // The optimized card's map is a Tab stop of its own after the card.
    ASSERT_TRUE(tabTo(journey, u"projectCardAction"_s, 10));
    journey.screenshot(u"keyboard-home-card-map"_s + at);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.viewerDrawn());
    journey.wait(700);
    // Its back goes to the project's rows, and theirs home.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.wait(700);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    journey.wait(700);

    // The settings: a stepper steps once for Enter, a unit is chosen by Space.
    ASSERT_TRUE(tabTo(journey, u"settingsPage"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"settings"; }));
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"settingsSheetCardRow0ControlPlus"_s));
    journey.screenshot(u"keyboard-settings"_s + at);
    journey.key(Qt::Key_Return);
    EXPECT_EQ(DbTransaction::getInstance().loadFanniSettings().first().thickBlade, 0.5);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    journey.wait(700);

    // The drawer opens from the header and its rows are reached and pressed by keys.
    ASSERT_TRUE(tabTo(journey, u"screenMenuButton"_s));
    journey.key(Qt::Key_Return);
    QObject *drawer = journey.window()->findChild<QObject *>(u"sideDrawer"_s);
    ASSERT_TRUE(drawer && journey.waitFor([&] { return drawer->property("position").toDouble() == 1; }));
    ASSERT_TRUE(tabTo(journey, u"drawerItem_databaseBackup"_s, 20));
    journey.screenshot(u"keyboard-drawer"_s + at);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return drawer->property("position").toDouble() == 0; }));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"databaseBackupSave"_s); }));
    journey.wait(700);
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"databaseBackupSave"_s); }));
    journey.wait(700);

    // The inventory shows what the booking left.
    ASSERT_TRUE(tabTo(journey, u"storePage"_s));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"store"; }));
    EXPECT_EQ(stock().first(), u"244x122x2|"_s);
    journey.wait(700);
    journey.screenshot(u"keyboard-inventory"_s + at);
}

TEST(KeyboardJourney, TheMainRoadByKeysAlone)
{
    for (const QSize size : {QSize(), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        mainRoadByKeysAlone(size);
    }
}

// Qt's drawn dialog, in a mirrored window of a phone's width: each file's size and date stand apart inside its row.
TEST(KeyboardJourney, TheFileDialogsSizeAndDateDoNotRunTogether)
{
    Journey journey;
    Journey::storeSignIn();
    ASSERT_TRUE(journey.startOnHome());
    journey.resize({360, 640});
    QDir(journey.device().platform().documentsFolder()).mkpath(u"Tavrin"_s);
    ASSERT_TRUE(openEditor(journey));
    journey.click(journey.item(u"spreadsheetExportButton"_s));
    journey.item(u"excelExportSave"_s);
    journey.wait(700);
    journey.click(journey.item(u"excelExportSave"_s));
    QQuickItem *row = journey.item(u"fileDialogDelegate0"_s);
    ASSERT_TRUE(row);
    journey.wait(300);
    journey.screenshot(u"keyboard-file-dialog-360"_s);
    QList<QRectF> texts;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
        if (at->inherits("QQuickText") && !at->property("text").toString().isEmpty())
            texts << at->mapRectToItem(row, at->boundingRect());
        for (QQuickItem *child : at->childItems())
            collect(child);
    };
    collect(row);
    ASSERT_EQ(texts.size(), 3) << "name, size and date";
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(QRectF(0, 0, row->width(), row->height()).contains(texts[i])) << i;
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].intersects(texts[j])) << i << " and " << j;
    }
    // The name field keeps room for a whole name beside its buttons.
    QQuickItem *name = journey.item(u"fileNameTextField"_s);
    ASSERT_TRUE(name);
    EXPECT_GE(name->width(), 0.5 * journey.window()->width());
}

// The spreadsheet import's material list opens whole in its sheet, on a phone and on a desktop's window.
TEST(KeyboardJourney, TheImportsMaterialListOpensWhole)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        journey.resize(size);
        ASSERT_TRUE(openEditor(journey));
        journey.click(journey.item(u"spreadsheetImportButton"_s));
        QQuickItem *picker = journey.item(u"excelImportPicker"_s);
        ASSERT_TRUE(picker && journey.waitFor([&] { return picker->isEnabled(); }));
        journey.wait(700);
        journey.click(picker);
        QQuickItem *list = journey.item(u"excelImportMaterialList"_s);
        ASSERT_TRUE(list);
        journey.wait(300);
        journey.screenshot(u"keyboard-import-list-%1"_s.arg(size.width()));
        const QQuickItem *first = journey.item(u"excelImportChoice0"_s);
        ASSERT_TRUE(first);
        EXPECT_GE(list->height(), 2 * first->height()) << size.width();
        // Inside the sheet's scrolling body, the open list stands in view.
        QQuickItem *body = list->parentItem();
        while (body && !body->inherits("QQuickFlickable"))
            body = body->parentItem();
        ASSERT_TRUE(body);
        const QRectF shown = list->mapRectToItem(body, list->boundingRect()).intersected(body->boundingRect());
        EXPECT_GE(shown.height(), std::min(list->height(), body->height()) - 1) << size.width();
    }
}

// The tapped items of the home and the viewer, from a desk: Tab reaches each, with its ring, and Enter or Space does
// what a tap does (the home's list filtered or turned round; another page, a summary card opened, the unplaced pieces'
// sheet, the cut simulation's replay).
TEST(KeyboardJourney, TheTappedItemsOfTheHomeAndTheViewerAreReachedByTabAndPressedByKeys)
{
    const auto named = [](QQuickItem *from, const QString &name, const std::function<bool(QQuickItem *)> &also) {
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
            if (found || !at->isVisible())
                return;
            if (at->objectName() == name && also(at))
                found = at;
            for (QQuickItem *child : at->childItems())
                walk(child);
        };
        walk(from);
        return found;
    };
    const auto any = [](QQuickItem *) { return true; };
    // The home with a plain project and, made after it, an optimized one.
    const auto home = [](Journey &journey) -> QQuickItem * {
        DbTransaction &db = DbTransaction::getInstance();
        for (const QString &name : {u"قفسه"_s, u"کابینت"_s}) {
            db.addOrder({0, name, u""_s, u"None"_s, int(ProjectKind::Sheets)});
            OrderDetailRow piece;
            piece.orderId = db.getLastOrderId();
            piece.count = 2;
            piece.width = 60;
            piece.height = 40;
            piece.productId = 1;
            db.addOrderDetails(piece);
        }
        db.saveOrderResult(db.getLastOrderId(), u"{\"Pages\":[{}]}"_s, u"{}"_s, 80, 4);
        QQuickItem *screen = journey.item(u"homeScreen"_s);
        QMetaObject::invokeMethod(screen->property("controller").value<QObject *>(), "reload");
        // The old cards go at the next turn of the event loop.
        journey.wait(200);
        return screen;
    };
    // The labels of the home's cards on show, from the top.
    const auto cards = [](Journey &journey) {
        QStringList labels;
        for (int index = 0; const QQuickItem *card = journey.find(u"projectCard_%1"_s.arg(index)); ++index)
            labels << card->property("label").toString();
        return labels;
    };
    const auto viewer = [](QJsonObject (*result)()) {
        return [result](Journey &journey) -> QQuickItem * {
            journey.resize({1280, 800});
            PubValue::JSON = result();
            PubValue::INVENTORY_CONTEXT.reset();
            journey.shell().dispatch(u"viewMap"_s);
            if (!journey.viewerDrawn())
                return nullptr;
            QQuickItem *page = journey.item(u"duzovaPage"_s);
            const bool still = journey.waitFor([&] { return page->property("entryScrollFinished").toBool(); }, 10000);
            return still ? page : nullptr;
        };
    };
    const struct
    {
        const char *name;
        std::function<QQuickItem *(Journey &)> open;
        Qt::Key key;
        std::function<QQuickItem *(QQuickItem *page)> aim;
        std::function<bool(Journey &, QQuickItem *page, QQuickItem *aim)> done;
    } cases[] = {
        {"home filter", home, Qt::Key_Return,
         [&](QQuickItem *page) { return named(page, u"homeFilterOptimized"_s, any); },
         [&](Journey &journey, QQuickItem *, QQuickItem *) { return cards(journey) == QStringList{u"کابینت"_s}; }},
        {"home sort", home, Qt::Key_Space, [&](QQuickItem *page) { return named(page, u"homeSortButton"_s, any); },
         [&](Journey &journey, QQuickItem *, QQuickItem *) {
             return cards(journey) == QStringList{u"قفسه"_s, u"کابینت"_s};
         }},
        {"page tab", viewer(PlanFixtures::kitchen), Qt::Key_Return,
         [&](QQuickItem *page) {
             return named(page, u"pageTab"_s, [](QQuickItem *tab) { return !tab->property("selected").toBool(); });
         },
         [](Journey &, QQuickItem *, QQuickItem *tab) { return tab->property("selected").toBool(); }},
        {"summary card", viewer(PlanFixtures::kitchen), Qt::Key_Space,
         [&](QQuickItem *page) {
             QQuickItem *card = named(page, u"invoiceSummaryCard"_s, any);
             return card ? named(card, u"summaryCardHeader"_s, any) : nullptr;
         },
         [&](Journey &, QQuickItem *page, QQuickItem *) {
             return !named(page, u"invoiceSummaryCard"_s, any)->property("collapsed").toBool();
         }},
        {"replay", viewer(PlanFixtures::kitchen), Qt::Key_Return,
         [&](QQuickItem *page) { return named(page, u"simulationCard"_s, any); },
         [](Journey &, QQuickItem *, QQuickItem *card) { return card->property("running").toBool(); }},
        {"statistics link", viewer(PlanFixtures::tooFewSheets), Qt::Key_Enter,
         [&](QQuickItem *page) {
             QQuickItem *card = named(page, u"statisticsSummaryCard"_s, any);
             if (card && card->property("collapsed").toBool())
                 QMetaObject::invokeMethod(card, "toggle");
             QTest::qWait(700);
             return named(page, u"unplacedWarning"_s, any);
         },
         [&](Journey &, QQuickItem *page, QQuickItem *) {
             QObject *sheet = page->findChild<QObject *>(u"unplacedPiecesSheet"_s);
             return sheet && sheet->property("visible").toBool();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        QQuickItem *page = c.open(journey);
        ASSERT_TRUE(page);
        QQuickItem *aim = c.aim(page);
        if (!aim) {
            ADD_FAILURE() << "not on show";
            continue;
        }
        ASSERT_FALSE(c.done(journey, page, aim));
        const testing::AssertionResult reached = tabUntil(
            journey,
            [&](const QQuickItem *at) {
                for (; at; at = at->parentItem())
                    if (at == aim)
                        return true;
                return false;
            },
            120);
        if (!reached) {
            ADD_FAILURE() << reached.message();
            continue;
        }
        bool ring = false;
        for (const QQuickItem *shown : aim->findChildren<QQuickItem *>(u"focusRing"_s))
            ring = ring || shown->isVisible();
        EXPECT_TRUE(ring);
        journey.key(c.key);
        EXPECT_TRUE(journey.waitFor([&] { return c.done(journey, page, aim); }));
    }
}

namespace {

// Whether the user sees the whole item: inside the window and inside every page, list and strip that clips it.
testing::AssertionResult seen(Journey &journey, const QQuickItem *item)
{
    if (!item)
        return testing::AssertionFailure() << "nothing has the focus";
    const QRectF at = item->mapRectToScene(item->boundingRect()).adjusted(1, 1, -1, -1);
    if (!QRectF(QPointF(0, 0), journey.window()->size()).contains(at))
        return testing::AssertionFailure() << "out of the window at " << at.x() << "," << at.y();
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem())
        if (up->clip() && !up->mapRectToScene(up->boundingRect()).contains(at))
            return testing::AssertionFailure()
                << "hidden by " << up->objectName().toStdString() << " at " << at.x() << "," << at.y();
    return testing::AssertionSuccess();
}

} // namespace

// A kitchen of 40 pieces, by keys alone: the edge-band column switched on in the quick settings, then Tab into the
// grid, Down to the 21st row, along it to its edge bands, and two sides banded in their sheet. Every cell that the
// keys reach stands in view, and Ctrl+Tab leaves the long grid in one key.
TEST(KeyboardJourney, EdgeBandsOnAMiddleRowOfALongProject)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        journey.resize(size);
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, u"آشپزخانه"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
        PubValue::PROJECT_ID = db.getLastOrderId();
        PubValue::PROJECT_NAME = u"آشپزخانه"_s;
        for (int piece = 0; piece < 40; ++piece) {
            OrderDetailRow row;
            row.orderId = PubValue::PROJECT_ID;
            row.count = 1;
            row.width = 300 + piece;
            row.height = 500;
            row.productId = 1;
            db.addOrderDetails(row);
        }
        journey.shell().dispatch(u"newProject"_s);
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
        journey.item(u"editorPage"_s);
        journey.wait(700);
        const QString at = u"-%1"_s.arg(size.width());

        // The edge-band column, from the quick settings.
        ASSERT_TRUE(tabTo(journey, u"quickSettingsButton"_s));
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"edgeBandSetting"_s); }));
        journey.wait(800);
        QQuickItem *setting = journey.item(u"edgeBandSetting"_s);
        ASSERT_TRUE(tabUntil(journey, [&](const QQuickItem *focused) { return setting->isAncestorOf(focused); }));
        journey.key(Qt::Key_Space);
        journey.key(Qt::Key_Escape);
        ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"edgeBandSetting"_s); }));
        journey.wait(300);

        // Into the grid at its first cell, to its last, back out before it; in again at its first cell with the
        // list scrolled to its end; down a column to the middle, along the row to its edge bands.
        ASSERT_TRUE(tabTo(journey, u"quickSettingsButton"_s));
        journey.key(Qt::Key_Tab);
        journey.wait(20);
        EXPECT_EQ(journey.focusedCell(), u"0:materialButton"_s);
        journey.key(Qt::Key_End, Qt::ControlModifier);
        journey.wait(20);
        EXPECT_EQ(journey.focusedCell(), u"39:gridDeleteButton"_s);
        EXPECT_TRUE(seen(journey, journey.window()->activeFocusItem()));
        journey.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        journey.wait(20);
        EXPECT_EQ(focusedName(journey), u"quickSettingsButton"_s);
        journey.key(Qt::Key_Tab);
        journey.wait(20);
        EXPECT_EQ(journey.focusedCell(), u"0:materialButton"_s);
        EXPECT_TRUE(seen(journey, journey.window()->activeFocusItem()));
        for (int row = 0; row < 20; ++row) {
            journey.key(Qt::Key_Down);
            journey.wait(10);
            EXPECT_TRUE(seen(journey, journey.window()->activeFocusItem())) << journey.focusedCell().toStdString();
        }
        ASSERT_EQ(journey.focusedCell(), u"20:materialButton"_s);
        for (int step = 0; step < 8 && journey.focusedCell() != u"20:edgeBandCell"; ++step) {
            journey.key(Qt::Key_Tab);
            journey.wait(10);
            EXPECT_TRUE(seen(journey, journey.window()->activeFocusItem())) << journey.focusedCell().toStdString();
        }
        ASSERT_EQ(journey.focusedCell(), u"20:edgeBandCell"_s);
        journey.screenshot(u"keyboard-edge-band-cell"_s + at);
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"edgeTopSwitch"_s); }));
        journey.wait(800);

        // The sheet's sides; from the grid Ctrl+Tab leaves it at once.
        QStringList way;
        for (int step = 0; step < 80 && focusedName(journey) != u"edgeTopSwitch"; ++step) {
            const bool inGrid = journey.item(u"pieceList"_s)->isAncestorOf(journey.window()->activeFocusItem());
            journey.key(Qt::Key_Tab, inGrid ? Qt::ControlModifier : Qt::NoModifier);
            journey.wait(20);
            way << focusedName(journey);
        }
        ASSERT_EQ(focusedName(journey), u"edgeTopSwitch"_s) << way.join(u' ').toStdString();
        EXPECT_LT(way.size(), 40) << way.join(u' ').toStdString();
        journey.key(Qt::Key_Space);
        ASSERT_TRUE(tabTo(journey, u"edgeLeftSwitch"_s, 6));
        journey.key(Qt::Key_Space);
        ASSERT_TRUE(tabTo(journey, u"edgeBandApply"_s, 6));
        journey.screenshot(u"keyboard-edge-band-sheet"_s + at);
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"edgeTopSwitch"_s); }));

        const auto rows = db.getOrderDetails(PubValue::PROJECT_ID).rows();
        ASSERT_EQ(rows.size(), 40);
        for (qsizetype index = 0; index < rows.size(); ++index) {
            const OrderDetailRow &row = rows[index];
            const bool middle = index == 20;
            EXPECT_EQ(row.width, 300 + index);
            EXPECT_EQ(std::tuple(row.edgeTop, row.edgeBottom, row.edgeLeft, row.edgeRight),
                      middle ? std::tuple(1, 0, 1, 0) : std::tuple(0, 0, 0, 0))
                << index;
        }
        journey.wait(500);
        journey.screenshot(u"keyboard-edge-band-done"_s + at);
    }
}

namespace {

// Opens the drawer from the header's menu and one of its rows by keys; the sheet that comes takes the focus.
testing::AssertionResult openFromDrawerByKeys(Journey &journey, const QString &action, const QString &sheetName)
{
    if (auto reached = tabTo(journey, u"screenMenuButton"_s); !reached)
        return reached;
    journey.key(Qt::Key_Return);
    QObject *drawer = journey.window()->findChild<QObject *>(u"sideDrawer"_s);
    if (!drawer || !journey.waitFor([&] { return drawer->property("position").toDouble() == 1; }))
        return testing::AssertionFailure() << "the drawer did not open";
    if (auto reached = tabTo(journey, u"drawerItem_"_s + action, 20); !reached)
        return reached;
    journey.key(Qt::Key_Return);
    const auto *sheet = journey.window()->findChild<QObject *>(sheetName);
    if (!journey.waitFor([&] {
            sheet = journey.window()->findChild<QObject *>(sheetName);
            return sheet && sheet->property("opened").toBool();
        }))
        return testing::AssertionFailure() << sheetName.toStdString() << " did not open";
    journey.wait(700);
    if (focusedName(journey) != u"sheetFocus")
        return testing::AssertionFailure() << "the focus stayed on " << focusedName(journey).toStdString();
    return testing::AssertionSuccess();
}

QStringList projectNames()
{
    QStringList names;
    for (const OrderRow &row : DbTransaction::getInstance().getOrders().rows())
        names << row.name;
    names.sort();
    return names;
}

} // namespace

// From the home, by keys alone: the drawer's backup row opens the sheet, which holds the focus; Enter on its save
// makes a backup, and its restore, the backup and the confirmation bring the data back as it was.
TEST(KeyboardJourney, MakesAndRestoresABackupByKeysAlone)
{
    Journey journey;
    Journey::storeSignIn();
    ASSERT_TRUE(journey.startOnHome());
    DbTransaction::getInstance().addOrder({0, u"کابینت آشپزخانه"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    journey.wait(700);
    ASSERT_TRUE(tabTo(journey, u"homeSearch"_s));
    journey.screenshot(u"keyboard-home-search"_s);
    ASSERT_TRUE(openFromDrawerByKeys(journey, u"databaseBackup"_s, u"databaseBackupSheet"_s));
    QObject *sheet = journey.window()->findChild<QObject *>(u"databaseBackupSheet"_s);

    ASSERT_TRUE(tabTo(journey, u"databaseBackupSave"_s, 12));
    journey.screenshot(u"keyboard-backup-save"_s);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.shell().backup()->isBusy(); }));
    ASSERT_EQ(QDir(DatabaseBackupFiles::databaseFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    DbTransaction::getInstance().addOrder({0, u"میز تحریر"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});

    ASSERT_TRUE(tabTo(journey, u"databaseBackupBrowse"_s, 12));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return sheet->property("view").toString() == u"list"; }));
    ASSERT_TRUE(tabTo(journey, u"databaseBackupFile"_s, 12));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return sheet->property("view").toString() == u"confirm"; }));
    ASSERT_TRUE(tabTo(journey, u"databaseBackupConfirm"_s, 12));
    journey.wait(400);
    journey.screenshot(u"keyboard-backup-confirm"_s);
    const QPointer<QQuickItem> oldHome = journey.item(u"homeScreen"_s);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return oldHome.isNull() && journey.find(u"homeScreen"_s); }, 5000));
    EXPECT_EQ(projectNames(), QStringList{u"کابینت آشپزخانه"_s});
    EXPECT_EQ(journey.shell().screen(), u"mainMenu"_s);
}

// From the home, by keys alone: the drawer's report row opens the sheet, which holds the focus; the project is chosen
// from its list, the description typed, and Enter on the submit sends the report.
TEST(KeyboardJourney, SendsAProblemReportByKeysAlone)
{
    InProcessService service;
    Journey journey;
    journey.start();
    ASSERT_TRUE(journey.passSplash());
    PubValue::baseURL = service.url;
    ASSERT_TRUE(journey.signIn(u"09120000004"_s, [&] { return service.code(); }));
    DbTransaction::getInstance().addOrder({0, u"کابینت آشپزخانه"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    journey.wait(1000);

    ASSERT_TRUE(openFromDrawerByKeys(journey, u"reportBug"_s, u"reportBugSheet"_s));
    ASSERT_TRUE(tabTo(journey, u"reportProject"_s, 12));
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"reportProjectChoice1"_s); }));
    journey.key(Qt::Key_Down);
    journey.key(Qt::Key_Return);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"reportProjectChoice1"_s); }));
    ASSERT_TRUE(tabTo(journey, u"multilineTextArea"_s, 12));
    journey.type(u"برش دوم اشتباه است"_s);
    journey.screenshot(u"keyboard-report-description"_s);
    ASSERT_TRUE(tabTo(journey, u"reportSubmit"_s, 12));
    journey.screenshot(u"keyboard-report"_s);
    const auto reports = [&] {
        int sent = 0;
        for (const InProcessService::Request &request : service.requests())
            sent += request.method == u"POST" && request.path == u"/api/v1/request";
        return sent;
    };
    journey.key(Qt::Key_Return);
    EXPECT_TRUE(journey.waitFor([&] { return reports() == 1; }, 5000));
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"reportSubmit"_s); }));
    // The sheet holds the focus no more: it goes back to the menu's button, ringed, where the keys began.
    EXPECT_TRUE(journey.waitFor([&] { return focusedName(journey) == u"screenMenuButton"; }))
        << focusedName(journey).toStdString();
    EXPECT_TRUE(journey.window()->activeFocusItem()->property("visualFocus").toBool());
}

// Neither the back key nor Escape closes a forced update, and the home beneath does not take them either; an
// announcement that only asks to update closes by them.
TEST(KeyboardJourney, ForcedUpdateStays)
{
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        auto *home = journey.item(u"homeScreen"_s)->property("controller").value<HomeController *>();
        ASSERT_TRUE(home);
        const QJsonObject button{{"type", forced ? u"updateforce"_s : u"update"_s}, {"link", u"https://x"_s}};
        const QJsonObject ad{
            {"id", 1}, {"title", u"نسخه تازه"_s}, {"version", u"999"_s}, {"buttonJson", QJsonArray{button}}};
        home->announcements()->start(QString::fromUtf8(QJsonDocument(QJsonArray{ad}).toJson()));
        ASSERT_TRUE(journey.waitFor([&] { return home->announcements()->isOpen(); }));
        journey.wait(700);
        // Pressed again on a forced update, which the first left standing.
        for (int press = 0; press < (forced ? 2 : 1); ++press) {
            journey.key(Qt::Key_Escape);
            journey.wait(300);
        }
        EXPECT_EQ(home->announcements()->isOpen(), forced);
        EXPECT_FALSE(journey.find(u"homeQuestionTitle"_s)) << "the home's exit question stays away";
        EXPECT_EQ(journey.shell().screen(), u"mainMenu"_s);
    }
}

// The announcement takes the focus when it shows, keeps Tab among its own close and buttons, a forced update's too,
// and gives the focus back, ringed, to the home's button that the keys had reached when it closes.
TEST(KeyboardJourney, SheetsHoldTheFocusInTheAnnouncement)
{
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        journey.wait(700);
        ASSERT_TRUE(tabTo(journey, u"navigationAddProject"_s));
        auto *home = journey.item(u"homeScreen"_s)->property("controller").value<HomeController *>();
        ASSERT_TRUE(home);
        const QJsonObject later{{"type", u"cancel"_s}, {"text", u"بعدا"_s}};
        const QJsonObject update{{"type", forced ? u"updateforce"_s : u"update"_s}, {"link", u"https://x"_s}};
        const QJsonObject ad{
            {"id", 1}, {"title", u"نسخه تازه"_s}, {"version", u"999"_s}, {"buttonJson", QJsonArray{update, later}}};
        home->announcements()->start(QString::fromUtf8(QJsonDocument(QJsonArray{ad}).toJson()));
        ASSERT_TRUE(journey.waitFor([&] { return home->announcements()->isOpen(); }));
        journey.wait(700);
        EXPECT_TRUE(focusedName(journey).startsWith(u"advertisement"_s)) << focusedName(journey).toStdString();
        QStringList way;
        for (int step = 0; step < 6; ++step) {
            journey.key(step == 5 ? Qt::Key_Backtab : Qt::Key_Tab);
            way << focusedName(journey);
        }
        for (const QString &name : way)
            EXPECT_TRUE(name.startsWith(u"advertisement"_s)) << way.join(u' ').toStdString();
        journey.screenshot(forced ? u"keyboard-announcement-forced"_s : u"keyboard-announcement"_s);
        if (forced) {
            journey.key(Qt::Key_Escape);
            journey.wait(300);
            EXPECT_TRUE(home->announcements()->isOpen());
            EXPECT_TRUE(focusedName(journey).startsWith(u"advertisement"_s)) << focusedName(journey).toStdString();
            continue;
        }
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !home->announcements()->isOpen(); }));
        EXPECT_TRUE(journey.waitFor([&] { return focusedName(journey) == u"navigationAddProject"; }))
            << focusedName(journey).toStdString();
        EXPECT_TRUE(journey.window()->activeFocusItem()->property("visualFocus").toBool());
    }
}

// Enter held on a row's delete button in the editor opens the question once, and the question, which answers only a
// press that began while it stood, keeps the row; a fresh Enter then deletes it.
TEST(KeyboardJourney, HeldKeyDecidesNothing)
{
    Journey journey;
    QQuickItem *remove = rowDelete(journey);
    ASSERT_TRUE(remove);
    remove->forceActiveFocus(Qt::TabFocusReason);
    const auto rows = [] { return DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows().size(); };
    ASSERT_EQ(rows(), 1u);
    for (int press = 0; press <= 12; ++press) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, press > 0);
        QCoreApplication::sendEvent(journey.window(), &down);
        journey.wait(40);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QCoreApplication::sendEvent(journey.window(), &up);
    journey.wait(300);
    ASSERT_TRUE(journey.find(u"deleteQuestionYes"_s)) << "the question stands";
    EXPECT_EQ(rows(), 1u);
    journey.screenshot(u"keyboard-held-delete"_s);
    journey.key(Qt::Key_Return);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"deleteQuestionYes"_s); }));
    EXPECT_TRUE(journey.waitFor([&] { return rows() == 0u; }));
}

// Every sheet that a button of a screen opens by keys gives the focus back to that button, ringed, when Escape
// closes it: the home's add-project sheet, the inventory's settings and hint and the catalogue's information.
TEST(KeyboardJourney, SheetsHoldTheFocusAndGiveItBackOnEachScreen)
{
    Journey journey;
    Journey::storeSignIn();
    ASSERT_TRUE(journey.startOnHome());
    journey.wait(700);
    const struct
    {
        const char *screen;
        const char *button;
    } cases[] = {{"", "navigationAddProject"},
                 {"pagesPage", "catalogueInfoButton"},
                 {"storePage", "storeQuickSettingsButton"},
                 {"", "storeHintButton"}};
    for (const auto &at : cases) {
        SCOPED_TRACE(at.button);
        if (*at.screen) {
            if (journey.shell().screen() != u"mainMenu") {
                journey.key(Qt::Key_Escape);
                ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
            }
            journey.shell().dispatch(QString::fromLatin1(at.screen));
            journey.wait(900);
        }
        ASSERT_TRUE(tabTo(journey, QString::fromLatin1(at.button)));
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.waitFor([&] { return focusedName(journey) == u"sheetFocus"; }));
        journey.wait(700);
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return focusedName(journey) == QString::fromLatin1(at.button); }))
            << focusedName(journey).toStdString();
        EXPECT_TRUE(journey.window()->activeFocusItem()->property("visualFocus").toBool());
    }
}
