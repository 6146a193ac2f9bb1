#include "core/AtomicFile.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/LocalService.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// A signed-in user who types projects into the editor and optimizes them against the local service.
struct EditorJourney : testing::Test
{
    void SetUp() override
    {
        ASSERT_FALSE(service.url().isEmpty());
        ASSERT_TRUE(service.signIn());
        ASSERT_TRUE(journey.startOnHome());
        PubValue::baseURL = service.url();
    }

    qint64 openProject(const QString &name, ProjectKind kind)
    {
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, name, u""_s, u"None"_s, int(kind)});
        PubValue::PROJECT_ID = db.getLastOrderId();
        PubValue::PROJECT_NAME = name;
        journey.shell().dispatch(u"newProject"_s);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
        EXPECT_TRUE(journey.item(u"newProjectScreen"_s));
        // The black fade ends before the first tap.
        journey.wait(700);
        return PubValue::PROJECT_ID;
    }

    // Each value is typed and ended with Enter, except the last one of all.
    void typeRows(const QList<QStringList> &rows)
    {
        journey.click(journey.item(u"addRowButton"_s));
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype v = 0; v < rows[r].size(); ++v) {
                journey.type(rows[r][v]);
                if (r + 1 < rows.size() || v + 1 < rows[r].size())
                    journey.key(Qt::Key_Return);
            }
    }

    // The export sheet's save, which opens the desktop's save dialog; its file name field.
    QQuickItem *openSaveDialog()
    {
        journey.click(journey.item(u"spreadsheetExportButton"_s));
        journey.item(u"excelExportSave"_s);
        journey.wait(700);
        journey.click(journey.item(u"excelExportSave"_s));
        return journey.item(u"fileNameTextField"_s);
    }

    QStringList pieces(qint64 project)
    {
        QStringList list;
        for (const OrderDetailRow &row : DbTransaction::getInstance().getOrderDetails(project).rows())
            list << u"%1|%2|%3"_s.arg(row.width).arg(row.height).arg(row.count);
        return list;
    }

    bool optimized(qint64 project)
    {
        journey.pressOptimize();
        if (!journey.waitFor([&] { return journey.shell().screen() == u"duzova"; }, 60000)) {
            QQuickItem *toast = journey.find(u"toast"_s);
            ADD_FAILURE() << pieces(project).join(u' ') << " / "
                          << (toast ? toast->property("text").toString() : QString());
            return false;
        }
        return !DbTransaction::getInstance().getOrderResult(project).rows().isEmpty();
    }

    LocalService service;
    Journey journey;
};

} // namespace

TEST_F(EditorJourney, TypesASheetAndABarProjectAndOptimizesThem)
{
    const qint64 sheets = openProject(u"کابینت آشپزخانه"_s, ProjectKind::Sheets);
    typeRows({{u"۶۰"_s, u"۴۰"_s, u"۲"_s}, {u"۱۲۰٫۵"_s, u"۳۰"_s, u"۱"_s}});
    journey.screenshot(u"editor-typed"_s);
    ASSERT_TRUE(optimized(sheets)) << journey.takeWarnings().join(u'\n');
    EXPECT_EQ(pieces(sheets), (QStringList{u"60|40|2"_s, u"120.5|30|1"_s}));

    const qint64 bars = openProject(u"قفسه آلومینیومی"_s, ProjectKind::Bars);
    typeRows({{u"۲۵۰"_s, u"۳"_s}, {u"۱۸۰"_s, u"۲"_s}});
    journey.screenshot(u"editor-bars-typed"_s);
    ASSERT_TRUE(optimized(bars)) << journey.takeWarnings().join(u'\n');
    EXPECT_EQ(pieces(bars), (QStringList{u"250|0|3"_s, u"180|0|2"_s}));
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

// A filter of the home makes another project current, whose pieces are the same; the result on show stays the
// optimized project's: the other project sends a request of its own, and back on the optimized one the button shows
// the result again without one (the service is gone by then).
TEST_F(EditorJourney, ResultKeptForItsProject)
{
    const qint64 done = openProject(u"کمد"_s, ProjectKind::Sheets);
    typeRows({{u"۶۰"_s, u"۴۰"_s, u"۲"_s}});
    ASSERT_TRUE(optimized(done)) << journey.takeWarnings().join(u'\n');
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"قفسه"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    const qint64 twin = db.getLastOrderId();
    for (OrderDetailRow piece : db.getOrderDetails(done).rows()) {
        piece.orderId = twin;
        db.addOrderDetails(piece);
    }
    service.stop();

    const auto goHome = [&] {
        journey.shell().dispatch(u"complete"_s);
        return journey.waitFor(
            [&] { return journey.shell().screen() == u"mainMenu" && journey.find(u"homeScreen"_s); });
    };
    journey.shell().dispatch(u"newProject"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    ASSERT_TRUE(goHome());
    journey.wait(700);
    journey.click(journey.item(u"homeFilterReady"_s));
    ASSERT_TRUE(journey.waitFor([&] { return PubValue::PROJECT_ID == twin; }));
    journey.click(journey.item(u"projectCard_0"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.wait(700);
    journey.pressOptimize();
    EXPECT_TRUE(journey.waitFor([&] {
        const QQuickItem *toast = journey.find(u"toast"_s);
        return toast && toast->isVisible() && !toast->property("text").toString().isEmpty();
    })) << "the twin's own request fails without the service";
    EXPECT_EQ(journey.shell().screen(), u"newProject"_s);
    EXPECT_TRUE(db.getOrderResult(twin).isEmpty());

    ASSERT_TRUE(goHome());
    journey.wait(700);
    journey.click(journey.item(u"homeFilterAll"_s));
    QQuickItem *card = journey.item(u"projectCard_1"_s);
    ASSERT_TRUE(card);
    journey.clickAt(card->mapToScene({card->width() / 2, 30}));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    EXPECT_EQ(PubValue::PROJECT_ID, done);
    journey.wait(700);
    journey.pressOptimize();
    EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"duzova"; }));
    EXPECT_EQ(db.getOrderResult(done).rows().value(0).durationSeconds, 0);
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

namespace {

// The button of the open file dialog with the given caption, or the row of the file of that name; a sheet's
// button of the same caption below the dialog is passed over.
QQuickItem *dialogButton(QQuickItem *at, const QString &text, bool inDialog = false)
{
    if (!at->isVisible())
        return nullptr;
    inDialog = inDialog || (at->parent() && at->parent()->inherits("QQuickFileDialogImpl"));
    if (inDialog && at->inherits("QQuickAbstractButton")
        && (at->property("text").toString() == text || at->property("fileName").toString() == text))
        return at;
    for (QQuickItem *child : at->childItems())
        if (QQuickItem *found = dialogButton(child, text, inDialog))
            return found;
    return nullptr;
}

} // namespace

TEST_F(EditorJourney, SavesAndPicksWorkbooksThroughTheDesktopDialogs)
{
    openProject(u"Kitchen"_s, ProjectKind::Sheets);
    typeRows({{u"۶۰"_s, u"۴۰"_s, u"۲"_s}});
    const QString documents = journey.device().platform().documentsFolder();

    QQuickItem *name = openSaveDialog();
    ASSERT_TRUE(name);
    EXPECT_TRUE(PubValue::NATIVE_SHARE_ACTIVE);
    EXPECT_EQ(name->property("text").toString(), u"Kitchen.xlsx"_s);
    journey.screenshot(u"editor-excel-save-dialog"_s);
    // The save asks about a taken name itself, of the file with its extension, so the dialog does not.
    EXPECT_EQ(journey.window()->findChild<QObject *>(u"systemFileDialog"_s)->property("options").toInt(), 0x4);
    EXPECT_TRUE(journey.shownTexts().contains(I18n::t(u"excel.saveTitle"_s)));
    journey.click(name);
    journey.key(Qt::Key_A, Qt::ControlModifier);
    journey.type(u"Cut list"_s);
    // The dialog's buttons say what they do, in the program's language.
    EXPECT_TRUE(dialogButton(journey.window()->contentItem(), I18n::t(u"fileDialog.cancel"_s)));
    journey.click(dialogButton(journey.window()->contentItem(), I18n::t(u"fileDialog.save"_s)));
    const QString saved = QDir(documents).filePath(u"Cut list.xlsx"_s);
    ASSERT_TRUE(journey.waitFor([&] { return QFileInfo::exists(saved); }));
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    EXPECT_TRUE(journey.waitFor([&] {
        QQuickItem *message = journey.find(u"excelExportMessage"_s);
        return message && message->property("text").toString().remove(QChar(0x2060)).contains(saved);
    }));
    // Saved again under the same name: the question comes first, and the file is replaced only once it is answered.
    AtomicFile::write(saved, "old");
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"excelExportSave"_s); }));
    journey.click(journey.item(u"spreadsheetExportButton"_s));
    journey.item(u"excelExportSave"_s);
    journey.wait(700);
    journey.click(journey.item(u"excelExportSave"_s));
    name = journey.item(u"fileNameTextField"_s);
    ASSERT_TRUE(name);
    journey.click(name);
    journey.key(Qt::Key_A, Qt::ControlModifier);
    journey.type(u"Cut list"_s);
    journey.click(dialogButton(journey.window()->contentItem(), I18n::t(u"fileDialog.save"_s)));
    QQuickItem *replace = nullptr;
    const auto asked = [&] {
        return journey.waitFor([&] {
            replace = journey.find(u"replaceFileConfirm"_s);
            return replace && replace->isVisible() && replace->width() > 0;
        });
    };
    ASSERT_TRUE(asked());
    EXPECT_TRUE(journey.item(u"replaceFileText"_s)->property("text").toString().contains(u"Cut list.xlsx"_s));
    journey.wait(300);
    journey.screenshot(u"editor-excel-replace-question"_s);
    const QSize shown = journey.window()->size();
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        journey.resize(size);
        journey.wait(100);
        journey.screenshot(u"editor-excel-replace-question-%1"_s.arg(size.width()));
    }
    journey.resize(shown);
    journey.wait(100);
    EXPECT_EQ(AtomicFile::read(saved), "old");
    // The back key closes the question first and answers no: the dialog comes back and nothing is replaced.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"replaceFileConfirm"_s); }));
    EXPECT_TRUE(journey.find(u"excelExportSave"_s)) << "the sheet under the question stays";
    EXPECT_EQ(AtomicFile::read(saved), "old");
    QQuickItem *save = nullptr;
    ASSERT_TRUE(journey.waitFor([&] {
        save = dialogButton(journey.window()->contentItem(), I18n::t(u"fileDialog.save"_s));
        return save && save->isVisible();
    }));
    journey.wait(300);
    journey.click(journey.item(u"fileNameTextField"_s));
    journey.key(Qt::Key_A, Qt::ControlModifier);
    journey.type(u"Cut list"_s);
    journey.click(save);
    ASSERT_TRUE(asked());
    // Enter gives the first answer.
    journey.key(Qt::Key_Return);
    EXPECT_TRUE(journey.waitFor([&] { return AtomicFile::read(saved).startsWith("PK"); }));
    EXPECT_FALSE(QFileInfo::exists(QDir(documents).filePath(u"Cut list (2).xlsx"_s)));
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"excelExportSave"_s); }));

    journey.click(journey.item(u"spreadsheetImportButton"_s));
    journey.item(u"excelImportButton"_s);
    journey.wait(700);
    journey.click(journey.item(u"excelImportPicker"_s));
    journey.click(journey.item(u"excelImportChoice1"_s));
    ASSERT_TRUE(journey.waitFor([&] { return journey.item(u"excelImportButton"_s)->isEnabled(); }));
    journey.click(journey.item(u"excelImportButton"_s));
    QObject *dialog = journey.window()->findChild<QObject *>(u"systemFileDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{u"Excel (*.xlsx *.xls)"_s});
    // The dialog lists the documents folder; the saved workbook is picked and opened.
    QQuickItem *file = nullptr;
    ASSERT_TRUE(journey.waitFor([&] {
        file = dialogButton(journey.window()->contentItem(), u"Cut list.xlsx"_s);
        return file;
    }));
    journey.screenshot(u"editor-excel-open-dialog"_s);
    journey.click(file);
    journey.click(dialogButton(journey.window()->contentItem(), I18n::t(u"fileDialog.open"_s)));
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"excelImportButton"_s); })) << "imported and closed";
    EXPECT_EQ(pieces(PubValue::PROJECT_ID), (QStringList{u"60|40|2"_s, u"60|40|2"_s}));
    EXPECT_EQ(journey.takeWarnings(), QStringList());
}

// A Persian name reads in the order of a file name in the save dialog, its extension last; the dialog's captions are
// the program's, and the name saved is the one shown, with no mark of direction in it.
TEST_F(EditorJourney, TheSaveDialogReadsAPersianNameInItsOrder)
{
    openProject(u"ویرایش آشپزخانه"_s, ProjectKind::Sheets);
    typeRows({{u"۶۰"_s, u"۴۰"_s, u"۲"_s}});
    const QString documents = journey.device().platform().documentsFolder();
    QQuickItem *name = openSaveDialog();
    ASSERT_TRUE(name);
    const QString shown = name->property("text").toString();
    EXPECT_EQ(shown, QChar(0x200E) + u"ویرایش آشپزخانه.xlsx"_s);
    const QStringList texts = journey.shownTexts();
    EXPECT_TRUE(texts.contains(I18n::t(u"fileDialog.fileName"_s)));
    EXPECT_TRUE(texts.contains(I18n::t(u"fileDialog.filter"_s)));
    EXPECT_FALSE(texts.contains(u"Filter"_s));
    journey.wait(300);
    journey.screenshot(u"editor-excel-save-dialog-persian"_s);
    journey.click(dialogButton(journey.window()->contentItem(), I18n::t(u"fileDialog.save"_s)));
    const QString saved = QDir(documents).filePath(u"ویرایش آشپزخانه.xlsx"_s);
    ASSERT_TRUE(journey.waitFor([&] { return QFileInfo::exists(saved); }));
    ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"excelExportMessage"_s); }));
    journey.wait(700);
    journey.screenshot(u"editor-excel-saved-persian"_s);
    EXPECT_EQ(journey.takeWarnings(), QStringList());
}
