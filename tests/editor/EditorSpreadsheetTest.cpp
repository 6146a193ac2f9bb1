/*
 * Drives the import and export sheets of the sheet editor by simulated taps on a loaded QML
 * screen, while a simulated phone stands in for the file picker, the access question and the
 * settings pages. A SpreadsheetEditor opens a project of two pieces, loads the screen over it and
 * offers the steps that the import tests share. What was stored is read straight from the
 * database, and what the user is told is compared with the translated text. The open project and
 * its database connection are process-wide state, so each editor clears them when it goes, and the
 * cases in a loop build a new one.
 */
#include "../data/Database.h"
#include "TwoPieceProject.h"
#include "core/AtomicFile.h"
#include "core/Failure.h"
#include "editor/PieceModel.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"
#include "workbook/ProjectExcelImport.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin is registered only if something refers to it; without this the
// linker may drop it, and the screen's import of the module would fail when it is loaded.
Q_IMPORT_QML_PLUGIN(Tavrin_WorkbookPlugin)

using namespace Qt::StringLiterals;

namespace {

// The editor of a sheet project with two pieces, on a phone whose file picker the test answers.
class SpreadsheetEditor
{
public:
    // The initializer names the fixture alone, yet the database is built before it, because
    // members are built in the order of their declaration.
    explicit SpreadsheetEditor(const QString &platform = u"android-web"_s, QSize window = {360, 640})
        : fixture(platform)
    {
        // The project is opened before the screen is loaded, so the screen finds its pieces from
        // the start.
        openTwoPieceProject(file.path(), u"کمد"_s);
        fixture.load("import Tavrin.Editor\nNewProjectScreen { }\n", window);
    }

    ~SpreadsheetEditor()
    {
        // The body of a destructor runs before the members go, so the shared state is cleared
        // while the screen and the database file both still exist.
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    // Columns are joined with bars, so a piece without a label ends in one, as in "60.5|40|2|".
    // The order by id puts imported pieces after those that were there.
    QStringList pieces() { return file.rows(u"SELECT width, height, count, label FROM Order_details ORDER BY id"_s); }

    // Opens the import sheet, chooses the first material and presses import.
    void startImport(bool chooserOpens = true)
    {
        // An ASSERT in this helper leaves the helper alone, not the test that called it; the
        // caller goes on and fails at its own next check.
        fixture.click(fixture.item(u"spreadsheetImportButton"_s));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"excelImportButton"_s); }));
        EXPECT_FALSE(fixture.item(u"excelImportButton"_s)->isEnabled()) << "no material chosen yet";
        // Gives the sheet time to come to rest, as a tap is aimed at where the item stands at that
        // moment.
        fixture.wait(600);
        fixture.click(fixture.item(u"excelImportPicker"_s));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"excelImportChoice1"_s); }));
        fixture.click(fixture.item(u"excelImportChoice1"_s));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.item(u"excelImportButton"_s)->isEnabled(); }));
        fixture.click(fixture.item(u"excelImportButton"_s));
        // A caller passes false when the phone is set up so that no chooser is waiting for an
        // answer after the press.
        if (chooserOpens) {
            ASSERT_TRUE(fixture.device().phone().filePick) << "the picker opened";
        }
    }

    void pick(const QString &path)
    {
        // The callback is taken out before it is called, so one pick is answered once, and the
        // slot is already free if the answer starts another. With no pick waiting this does
        // nothing.
        if (auto answer = std::exchange(fixture.device().phone().filePick, {}))
            answer(path);
    }

    // Declared before the fixture so that it outlives it: members are destroyed in reverse order,
    // and the screen goes before the database it was opened on.
    Database file;
    QmlFixture fixture;
};

} // namespace

TEST(EditorSpreadsheet, ImportsAWorkbookAfterTheRows)
{
    // Both workbooks have to give the same three pieces, whichever of the two is read.
    for (const char *workbook : {"calc.xlsx", "python.xlsx"}) {
        SpreadsheetEditor editor;
        QmlFixture &fixture = editor.fixture;
        editor.startImport();
        fixture.screenshot(u"editor-excel-import"_s);
        editor.pick(QString::fromUtf8(TAVRIN_FIXTURES "/") + QString::fromUtf8(workbook));
        // Two pieces were there and the workbook brings three, so five rows mean that the whole
        // import is stored.
        ASSERT_TRUE(fixture.waitFor([&] { return editor.pieces().size() == 5; })) << workbook;
        // "Left door" keeps the eight characters that the label input holds.
        EXPECT_EQ(editor.pieces().mid(0, 3), (QStringList{u"60.5|40|2|"_s, u"400|300|1|"_s, u"56.3|40|2|Left doo"_s}));
        // Imported pieces arrive switched on, like the two that were there.
        EXPECT_EQ(editor.file.value(u"SELECT count(*) FROM Order_details WHERE isEnable = 1"_s).toInt(), 5);
        EXPECT_TRUE(fixture.waitFor([&] { return !fixture.find(u"excelImportSheet"_s); })) << "the sheet closes";
        // The toast counts the three pieces imported, not the five that the project now holds.
        EXPECT_EQ(fixture.root()->property("toast").value<QObject *>()->property("text").toString(),
                  I18n::format(u"excel.importSuccess"_s, {{u"count"_s, 3}}));
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}

TEST(EditorSpreadsheet, ABadWorkbookStoresNothing)
{
    // The expected text is taken from the reader's own failure on the same bytes, so the test
    // follows its wording. A read that throws nothing gives an empty string, which the assertion
    // below stops at before it could match an empty error line.
    const QString unreadable = [] {
        try {
            ProjectExcelImport::read("not a workbook", false, u"CM"_s);
        } catch (const Failure &failure) {
            return failure.message();
        }
        return QString();
    }();
    ASSERT_FALSE(unreadable.isEmpty());
    const struct
    {
        const char *name;
        QString error;
    } cases[] = {{"broken.xlsx", unreadable},
                 {"old.xls", I18n::t(u"excel.importFormat"_s)},
                 {"missing.xlsx", I18n::t(u"excel.importReadError"_s)}};
    for (const auto &c : cases) {
        SpreadsheetEditor editor;
        QmlFixture &fixture = editor.fixture;
        const QString path = QDir(editor.file.folder()).filePath(QString::fromUtf8(c.name));
        // The name is wrapped because two plain char pointers would be compared by address. The
        // missing file is never written, so its path leads nowhere when the import opens it.
        if (QByteArray(c.name) != "missing.xlsx")
            AtomicFile::write(path, "not a workbook");
        editor.startImport();
        editor.pick(path);
        // The file is read in pieces while the sheet shows its spinner.
        ASSERT_TRUE(fixture.waitFor([&] {
            // The error line may not exist yet, so a null here means not yet rather than a
            // failure, and the wait goes on.
            const QQuickItem *error = fixture.find(u"excelImportError"_s);
            return error && error->property("text") == c.error;
        })) << c.name
            << fixture.item(u"excelImportError"_s)->property("text").toString().toStdString();
        fixture.screenshot(u"editor-excel-import-error"_s);
        // The two pieces of the project are still the only ones.
        EXPECT_EQ(editor.pieces().size(), 2) << c.name;
        EXPECT_TRUE(fixture.item(u"excelImportButton"_s)->isEnabled()) << "another try at once";
        // The flag is shared by the whole process: left raised, it would outlast this sheet.
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    }
}

// On a short window the body scrolls: each error, a refused store or a file that is no workbook, is told at the body's
// end and scrolled there, so the line is in view; the sheet stays, and nothing is stored.
TEST(EditorSpreadsheet, ARefusedStoreShowsItsErrorInView)
{
    // Lives until the test ends, so the file in it is still there when the second case picks it.
    QTemporaryDir folder;
    const QString notAWorkbook = folder.filePath(u"kitchen.xlsx"_s);
    AtomicFile::write(notAWorkbook, QByteArray(4096, 'x'));
    const struct
    {
        const char *name;
        bool refuseStore;
        QString file;
    } cases[] = {
        {"a refused store", true, QString::fromUtf8(TAVRIN_FIXTURES "/calc.xlsx")},
        {"a file that is no workbook", false, notAWorkbook},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetEditor editor(u"android-web"_s, {360, 400});
        QmlFixture &fixture = editor.fixture;
        // The trigger is added after the project has its two pieces and stops inserts alone, so
        // the workbook is read well and the failure comes from storing it.
        if (c.refuseStore)
            editor.file.exec(
                u"CREATE TRIGGER refuse BEFORE INSERT ON Order_details BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
        editor.startImport();
        QQuickItem *body = fixture.item(u"excelImportPicker"_s);
        // Climbs from the picker to the scrolling body around it. The class is matched by name,
        // which needs no private Qt header; without such a parent the walk ends at null and the
        // assertion stops the test.
        while (body && !body->inherits("QQuickFlickable"))
            body = body->parentItem();
        ASSERT_TRUE(body);
        // Starting from the top shows that the error brought the body to its end, not an earlier
        // scroll.
        body->setProperty("contentY", 0);
        editor.pick(c.file);
        ASSERT_TRUE(fixture.waitFor([&] {
            const QQuickItem *error = fixture.find(u"excelImportError"_s);
            return error && !error->property("text").toString().isEmpty();
        }));
        if (c.refuseStore) {
            EXPECT_EQ(fixture.item(u"excelImportError"_s)->property("text"), I18n::t(u"excel.importSaveError"_s));
        }
        // The end is the furthest that the body can scroll: content 500 high in a body of 300 ends
        // at 200. An end of 0 or less is refused, since a body that fits would pass without having
        // scrolled at all.
        const auto atEnd = [&] {
            const double end = body->property("contentHeight").toDouble() - body->height();
            return end > 0 && qAbs(body->property("contentY").toDouble() - end) < 1;
        };
        EXPECT_TRUE(fixture.waitFor(atEnd)) << body->property("contentY").toDouble() << " of "
                                            << body->property("contentHeight").toDouble() - body->height();
        fixture.wait(400);
        EXPECT_TRUE(atEnd()) << "still at the end once the sheet has glided to its new height";
        fixture.screenshot(u"editor-excel-import-error-"_s + QString::fromLatin1(c.name).replace(u' ', u'-'));
        EXPECT_EQ(editor.pieces().size(), 2);
        EXPECT_TRUE(fixture.find(u"excelImportButton"_s)) << "the sheet stays";
    }
}

TEST(EditorSpreadsheet, TheSheetTellsWhyNoFileCouldBePicked)
{
    // Builds the system's answer for a case. The level is captured by value because the returned
    // function runs long after this call has ended; its JSON code picks the message, "size" giving
    // the text for a large file and "busy" the general one.
    const auto pickerSays = [](const QString &level) {
        return [level](SimulatedPlatform &phone) {
            ASSERT_TRUE(phone.documentPicker);
            phone.documentPicker->report(u"ERROR"_s, level);
        };
    };
    const struct
    {
        const char *name;
        QString platform;
        // May be left empty, as may the answer: an empty std::function tests as false and is
        // skipped.
        std::function<void(SimulatedPlatform &)> script;
        // What the system answers once the pick has started, when anything.
        std::function<void(SimulatedPlatform &)> answer;
        QString error;
    } cases[] = {
        {"iphone-no-extension",
         u"ios"_s,
         [](SimulatedPlatform &phone) { phone.hasDocumentPicker = false; },
         {},
         I18n::t(u"excel.importIOS"_s)},
        {"iphone-too-large",
         u"ios"_s,
         {},
         pickerSays(uR"({"code": "size"})"_s),
         I18n::t(u"excel.importFileTooLarge"_s)},
        {"iphone-busy", u"ios"_s, {}, pickerSays(uR"({"code": "busy"})"_s), I18n::t(u"excel.importPickerError"_s)},
        {"android-no-chooser",
         u"android-web"_s,
         [](SimulatedPlatform &phone) {
             // No chooser can be started, and the code of the refusal has to reach the user: 17
             // here is the 17 in the expected text.
             phone.picksFiles = false;
             phone.dialogFailure = {u"DialogRefused"_s, 17};
         },
         {},
         I18n::format(u"excel.importPickerErrorCode"_s, {{u"code"_s, u"17"_s}})},
        {"android-no-access", u"android-web"_s,
         [](SimulatedPlatform &phone) { phone.fileAccessGrant = Platform::Grant::Undecided; },
         [](SimulatedPlatform &phone) { phone.fileAccessStatus(Platform::Grant::Denied); },
         I18n::t(u"excel.importPermissionDenied"_s)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetEditor editor(c.platform);
        QmlFixture &fixture = editor.fixture;
        // The phone is prepared before the import is pressed, because the press is what asks it
        // for a file.
        if (c.script)
            c.script(fixture.device().phone());
        editor.startImport(false);
        EXPECT_TRUE(fixture.shownTexts().contains(I18n::t(u"excel.importTitle"_s)));
        if (c.answer)
            c.answer(fixture.device().phone());
        ASSERT_TRUE(fixture.waitFor([&] {
            const QQuickItem *error = fixture.find(u"excelImportError"_s);
            return error && error->property("text") == c.error;
        }));
        EXPECT_TRUE(fixture.shownTexts().contains(c.error));
        fixture.screenshot(u"editor-excel-import-"_s + QString::fromUtf8(c.name));
        EXPECT_TRUE(fixture.item(u"excelImportButton"_s)->isEnabled()) << "another try at once";
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        // Matters most where access is denied after the press: the late answer must not open a
        // chooser.
        EXPECT_FALSE(fixture.device().phone().filePick) << "no chooser opened";
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}

TEST(EditorSpreadsheet, ExportsAWorkbookThatReadsBack)
{
    SpreadsheetEditor editor;
    QmlFixture &fixture = editor.fixture;
    // A tap while the grid still slides only stops it.
    auto *scroller = fixture.root()->property("grid").value<QObject *>()->property("scroller").value<QObject *>();
    // Sets the grid sliding sideways by name, so the test needs no type for the scroller.
    QMetaObject::invokeMethod(scroller, "flick", Q_ARG(qreal, -2000), Q_ARG(qreal, 0));
    ASSERT_TRUE(scroller->property("moving").toBool());
    fixture.click(fixture.item(u"spreadsheetExportButton"_s));
    // Long enough for the export sheet to have appeared if the tap had gone through to the button.
    fixture.wait(100);
    EXPECT_FALSE(fixture.find(u"excelExportSave"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return !scroller->property("moving").toBool(); }));
    fixture.click(fixture.item(u"spreadsheetExportButton"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"excelExportSave"_s); }));
    fixture.wait(600);
    fixture.screenshot(u"editor-excel-export"_s);
    // The dim and the sheet follow the window.
    fixture.window()->resize(800, 640);
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.item(u"sheetOverlay"_s)->width() == 800; }))
        << fixture.item(u"sheetOverlay"_s)->width();
    fixture.wait(800);
    fixture.screenshot(u"editor-excel-export-wide"_s);
    fixture.window()->resize(360, 640);
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.item(u"sheetOverlay"_s)->width() == 360; }));
    fixture.click(fixture.item(u"excelExportSave"_s));
    // The button changes its text to the one for opening the folder when the save is done, so the
    // file is looked for only after that.
    ASSERT_TRUE(fixture.waitFor([&] {
        return fixture.item(u"excelExportSave"_s)->property("text") == I18n::t(u"duzova.pdfSaved.openFolder"_s);
    }));
    fixture.screenshot(u"editor-excel-exported"_s);
    QStringList saved;
    QDirIterator files(fixture.device().platform().documentsFolder(), {u"*.xlsx"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        saved << files.next();
    // Subfolders were searched too, so this also rules out a second copy elsewhere under the
    // documents folder.
    ASSERT_EQ(saved.size(), 1);
    // Reading the saved file with the import's own reader closes the circle: 60.5 x 40, twice, and
    // 400 x 300 have to come back as they were.
    const QList<ImportedPiece> back = ProjectExcelImport::read(AtomicFile::read(saved.first()), false, u"CM"_s);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].width, 60.5);
    EXPECT_EQ(back[1].height, 300);
    EXPECT_EQ(back[0].count, 2);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

// The workbook takes the width being typed as the input reads it; the input keeps its text and nothing is stored
// until the field itself is committed.
TEST(EditorSpreadsheet, TheExportReadsTheInput)
{
    SpreadsheetEditor editor;
    QmlFixture &fixture = editor.fixture;
    const qint64 first = editor.file.value(u"SELECT min(id) FROM Order_details"_s).toLongLong();
    // An input is named by the id of its piece and its field, so a piece with id 7 has the input
    // "7Width".
    QQuickItem *width = fixture.item(QString::number(first) + u"Width"_s);
    fixture.click(width);
    fixture.type(u"1,25"_s);
    fixture.click(fixture.item(u"spreadsheetExportButton"_s));
    ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"excelExportSave"_s); }));
    // The sheet holds the finished bytes before anything is saved, so they can be read without a
    // file.
    const QObject *sheet = fixture.root()->findChild<QObject *>(u"excelExportSheet"_s);
    ASSERT_TRUE(sheet);
    const QList<ImportedPiece> exported
        = ProjectExcelImport::read(sheet->property("workbook").toByteArray(), false, u"CM"_s);
    ASSERT_EQ(exported.size(), 2);
    // The workbook gets the full 1.25 with the comma read as a decimal point, while the stored
    // width is still 60.5.
    EXPECT_EQ(exported[0].width, 1.25);
    EXPECT_EQ(editor.pieces().first(), u"60.5|40|2|"_s);
    const auto typed = [&] {
        auto *pieces = fixture.root()->property("pieces").value<PieceModel *>();
        return pieces->rows()->rowAt(0)->texts()->value(u"width"_s).toString();
    };
    EXPECT_EQ(typed(), u"1,25"_s);

    // Back from the sheet the field has the focus again, and leaving it commits what it holds.
    QMetaObject::invokeMethod(const_cast<QObject *>(sheet), "dismiss", Q_ARG(QVariant, QVariant()));
    // The sheet is looked up by name again, because the pointer held above may dangle once it is
    // gone.
    ASSERT_TRUE(fixture.waitFor([&] { return !fixture.root()->findChild<QObject *>(u"excelExportSheet"_s); }));
    ASSERT_TRUE(fixture.waitFor([&] { return width->hasActiveFocus(); }));
    // Getting the focus back writes nothing by itself.
    EXPECT_EQ(editor.pieces().first(), u"60.5|40|2|"_s);
    fixture.key(Qt::Key_Return);
    // The commit keeps one decimal, so the 1,25 that the workbook took in full is stored as 1.2.
    EXPECT_EQ(editor.pieces().first(), u"1.2|40|2|"_s);
    EXPECT_EQ(fixture.takeWarnings(), QStringList());
}

// On Android a folder that refuses the workbook leads to the storage settings; either way the sheet tells why nothing
// was saved.
TEST(EditorSpreadsheet, ExportTellsWhyTheWorkbookWasNotSaved)
{
    const struct
    {
        const char *name;
        // No settings page to grant access on: the save fails at once.
        bool pages;
        QString error;
    } cases[] = {
        {"no-page", false, I18n::t(u"excel.saveError"_s)},
        {"not-granted", true, I18n::t(u"excel.permissionDenied"_s)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetEditor editor;
        QmlFixture &fixture = editor.fixture;
        SimulatedPlatform &phone = fixture.device().phone();
        // A plain file takes the name of the folder that the export needs, so that folder cannot
        // be made and the save is refused.
        AtomicFile::write(QDir(phone.documentsFolder()).filePath(u"Tavrin"_s), "not a folder");
        if (!c.pages)
            phone.settingsPages = {};
        fixture.click(fixture.item(u"spreadsheetExportButton"_s));
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.find(u"excelExportSave"_s); }));
        fixture.wait(600);
        fixture.click(fixture.item(u"excelExportSave"_s));
        if (c.pages) {
            ASSERT_EQ(phone.openedSettings.size(), 1);
            // Closes the settings without any change: the file is still in the way, so the retry
            // cannot succeed. The callback is taken out first, so it runs once.
            std::exchange(phone.settingsClosed, {})();
        }
        ASSERT_TRUE(fixture.waitFor([&] { return fixture.shownTexts().contains(c.error); }));
        EXPECT_EQ(fixture.item(u"excelExportMessage"_s)->property("text").toString(), c.error);
        fixture.screenshot(u"editor-excel-export-"_s + QString::fromUtf8(c.name));
        EXPECT_EQ(fixture.takeWarnings(), QStringList());
    }
}
