/*
 * Tests how exported PDF and Excel files are saved, shared and shown in their folder on the
 * desktop, Android and iOS. Every save takes two callbacks, and exactly one of them may answer,
 * once, unless the actions are disposed. A save may wait for a dialog, a replace question or an
 * Android permission; the tests catch the platform's callbacks and answer them by hand, early,
 * late or twice. While one save is pending, the same object refuses further saves and shares. File
 * checks confirm that existing content survives unless the user agreed to replace it.
 */
#include "files/ExportFileActions.h"
#include "core/AtomicFile.h"
#include "files/SavedPdfFolder.h"
#include "localization/I18n.h"
#include "report/PdfFileActions.h"
#include "state/PubValue.h"
#include "workbook/ExcelSheets.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ExportFileActions::Kind excelKind()
{
    return ExcelExportController::kind();
}

// What a save answered, and how often.
struct Answers
{
    QStringList files;
    QStringList errors;
    // Adds both kinds, so a count of 1 proves that a save did not answer twice or in two ways.
    int count() const { return int(files.size() + errors.size()); }
    // The functions hold a pointer to this object, so it has to live as long as the save can still
    // answer.
    ExportFileActions::Completed completed()
    {
        return [this](const QString &file) { files << file; };
    }
    ExportFileActions::Failed failed()
    {
        return [this](const QString &text) { errors << text; };
    }
};

struct ExportFileActionsTest : testing::Test
{
    // Texts are compared in English; the destructor returns the shared setting to "fa".
    ExportFileActionsTest() { I18n::setLocale("en"); }
    ~ExportFileActionsTest() override { I18n::setLocale("fa"); }

    // Where a save without a dialog puts its files.
    QString exportFolder() const { return QDir(device.platform().documentsFolder()).filePath(u"Tavrin"_s); }

    TestDevice device;
};

} // namespace

TEST_F(ExportFileActionsTest, SavingNeverReplacesAFile)
{
    // PDFs are written straight to the export folder here, with no dialog. A name in use gets the
    // first free number from 2: with "Plan.pdf" and "Plan (2).pdf" taken, the next is "Plan
    // (3).pdf". A folder inside the name is kept and the number goes before the extension.
    ExportFileActions pdf(PdfFileActions::kind());
    const struct
    {
        QStringList existing;
        const char *name;
        const char *saved;
    } cases[] = {
        {{}, "Plan.pdf", "Plan.pdf"},
        {{u"Plan.pdf"_s, u"Plan (2).pdf"_s}, "Plan.pdf", "Plan (3).pdf"},
        {{u"database/x/tavrin.pdf"_s}, "database/x/tavrin.pdf", "database/x/tavrin (2).pdf"},
    };
    for (const auto &c : cases) {
        // Files of the previous case would shift the numbers.
        QDir(exportFolder()).removeRecursively();
        for (const QString &file : c.existing)
            AtomicFile::write(QDir(exportFolder()).filePath(file), "old");
        Answers answers;
        pdf.save("%PDF new", QString::fromUtf8(c.name), answers.completed(), answers.failed());
        ASSERT_EQ(answers.files.size(), 1) << c.name;
        EXPECT_EQ(QDir(exportFolder()).relativeFilePath(answers.files[0]), QString::fromUtf8(c.saved));
        EXPECT_EQ(AtomicFile::read(answers.files[0]), "%PDF new");
        for (const QString &file : c.existing)
            EXPECT_EQ(AtomicFile::read(QDir(exportFolder()).filePath(file)), "old");
    }
}

TEST_F(ExportFileActionsTest, FailuresAnswerOnceWithTheKindsText)
{
    ExportFileActions pdf(PdfFileActions::kind());
    Answers empty;
    pdf.save({}, u"Plan.pdf"_s, empty.completed(), empty.failed());
    EXPECT_EQ(empty.errors, QStringList{u"The cutting map could not be saved."_s});
    EXPECT_EQ(empty.count(), 1);
    // Empty data is refused before the folder is made.
    EXPECT_FALSE(QFileInfo::exists(exportFolder()));

    // A file where the folder should be: nothing can be written there.
    AtomicFile::write(exportFolder(), "not a folder");
    Answers blocked;
    pdf.save("%PDF", u"Plan.pdf"_s, blocked.completed(), blocked.failed());
    EXPECT_EQ(blocked.errors, QStringList{u"The cutting map could not be saved."_s});
    EXPECT_EQ(blocked.count(), 1);
}

TEST_F(ExportFileActionsTest, ProjectNamesMakeSafeFileNames)
{
    // Outer spaces and a final dot go, and a separator or a reserved character becomes a dash, so
    // "  a/b:c.  " gives "a-b-c". If nothing is left, "Tavrin" stands in. Leading dots may stay,
    // since without a slash "..-..-etc" names no other folder. The last name has 119 + 2 = 121
    // characters and is cut to 120, which drops the "b" but keeps the space before it.
    const struct
    {
        QString project;
        QString file;
    } cases[] = {
        {u"  a/b:c.  "_s, u"a-b-c.pdf"_s},
        {u" . . "_s, u"Tavrin.pdf"_s},
        {u"../../etc"_s, u"..-..-etc.pdf"_s},
        {u"x\ty*z?"_s, u"x-y-z-.pdf"_s},
        {QString(119, u'a') + u" b"_s, QString(119, u'a') + u" .pdf"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportFileActions::projectFileName(c.project, u"pdf"_s), c.file) << c.project;

    // Whatever the name, the report lands in the export folder.
    ExportFileActions pdf(PdfFileActions::kind());
    Answers answers;
    pdf.save("%PDF", ExportFileActions::projectFileName(u"../../x"_s, u"pdf"_s), answers.completed(), answers.failed());
    ASSERT_EQ(answers.files.size(), 1);
    EXPECT_EQ(QFileInfo(answers.files[0]).absolutePath(), QFileInfo(exportFolder()).absoluteFilePath());
}

TEST_F(ExportFileActionsTest, TheDesktopDialogAddsTheExtensionWithoutReplacingUnasked)
{
    // No replace question is set up in this test, so a name that is taken leads to a numbered copy
    // instead of a question.
    const QString documents = device.platform().documentsFolder();
    AtomicFile::write(QDir(documents).filePath(u"taken.xlsx"_s), "old");
    // The extension is compared without case, so "report.XLSX" stays as it is, while "report.txt"
    // gets the right one added. For "taken" the check for an existing file has to come after the
    // extension is added, or "taken.xlsx" would be overwritten.
    const struct
    {
        const char *picked;
        const char *saved;
    } cases[] = {
        {"report", "report.xlsx"},   {"report.XLSX", "report.XLSX"},   {"report.txt", "report.txt.xlsx"},
        {"taken", "taken (2).xlsx"}, {"taken.xlsx", "taken (2).xlsx"},
    };
    for (const auto &c : cases) {
        ExportFileActions excel(excelKind());
        std::function<void(const QString &)> answer;
        Platform::FileDialog shown;
        // Stores the answer and returns true for an opened dialog, so the save stays pending until
        // the test answers.
        device.platform().setFileDialogs([&](const Platform::FileDialog &dialog, auto picked) {
            shown = dialog;
            answer = std::move(picked);
            return true;
        });
        Answers answers;
        excel.save("PK new", u"Project.xlsx"_s, answers.completed(), answers.failed());
        EXPECT_EQ(shown.title, u"Save Excel file"_s);
        EXPECT_EQ(shown.mode, Platform::FileDialog::Mode::Save);
        EXPECT_EQ(shown.path, QDir(documents).filePath(u"Project.xlsx"_s));
        EXPECT_TRUE(PubValue::NATIVE_SHARE_ACTIVE) << "while the dialog is open";
        ASSERT_TRUE(answer && excel.isPending());
        // Refused while the dialog is open.
        Answers second;
        // Neither call may disturb the first save: the second one's callbacks stay silent to the
        // end.
        excel.save("PK", u"Other.xlsx"_s, second.completed(), second.failed());
        EXPECT_FALSE(excel.share("PK", u"Other.xlsx"_s));
        answer(QDir(documents).filePath(QString::fromUtf8(c.picked)));
        ASSERT_EQ(answers.files.size(), 1) << c.picked;
        EXPECT_EQ(QFileInfo(answers.files[0]).fileName(), QString::fromUtf8(c.saved));
        EXPECT_EQ(AtomicFile::read(answers.files[0]), "PK new");
        EXPECT_EQ(AtomicFile::read(QDir(documents).filePath(u"taken.xlsx"_s)), "old");
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        EXPECT_EQ(second.count(), 0);
        // Without this "taken (2).xlsx" would still exist in the next case, and the save would
        // move on to "taken (3).xlsx".
        QFile::remove(answers.files[0]);
        QFile::remove(QDir(documents).filePath(u"taken.xlsx"_s));
        AtomicFile::write(QDir(documents).filePath(u"taken.xlsx"_s), "old");
    }

    ExportFileActions excel(excelKind());
    Answers cancelled;
    // Answers before the call returns, so the save must cope with a result that arrives while the
    // dialog is still being opened.
    device.platform().setFileDialogs([](const Platform::FileDialog &, auto picked) {
        picked(QString());
        return true;
    });
    excel.save("PK", u"Project.xlsx"_s, cancelled.completed(), cancelled.failed());
    EXPECT_EQ(cancelled.files, QStringList{QString()}) << "a cancelled dialog completes without a file";
    // With no dialog handler the save cannot ask for a place and fails.
    device.platform().setFileDialogs({});
    Answers noDialog;
    // The actions object ends with this statement, so the error has to arrive before save returns.
    ExportFileActions(excelKind()).save("PK", u"Project.xlsx"_s, noDialog.completed(), noDialog.failed());
    EXPECT_EQ(noDialog.errors.size(), 1);
}

TEST_F(ExportFileActionsTest, DisposedActionsAnswerNothing)
{
    ExportFileActions excel(excelKind());
    std::function<void(const QString &)> answer;
    // Holds the answer back until after dispose.
    device.platform().setFileDialogs([&](const Platform::FileDialog &, auto picked) {
        answer = std::move(picked);
        return true;
    });
    Answers answers;
    excel.save("PK", u"Project.xlsx"_s, answers.completed(), answers.failed());
    excel.dispose();
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    // The late path must neither write a file nor reach a callback.
    answer(QDir(device.platform().documentsFolder()).filePath(u"late.xlsx"_s));
    EXPECT_EQ(answers.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(device.platform().documentsFolder()).filePath(u"late.xlsx"_s)));
    // Disposed actions also ignore a new save, without an error.
    excel.save("PK", u"Project.xlsx"_s, answers.completed(), answers.failed());
    EXPECT_EQ(answers.count(), 0);
}

TEST(ExportFileSharing, EachShareGetsAFolderOfItsOwnAndTheLastOneOnly)
{
    for (const QString &platform : {u"android-web"_s, u"ios"_s}) {
        SCOPED_TRACE(platform.toStdString());
        TestDevice phone(platform);
        // Counts the requests to bring the window back to the front after a share sheet.
        QSignalSpy recovered(&phone.platform(), &Platform::displayRecoveryRequested);
        // The time stamp counts from the program's start, not from the first export.
        QTest::qWait(300);
        // Created after the wait, so a stamp of at least 300 ms cannot count from here.
        ExportFileActions pdf(PdfFileActions::kind());
        ASSERT_TRUE(pdf.share("%PDF one", u"Plan.pdf"_s));
        EXPECT_TRUE(PubValue::NATIVE_SHARE_ACTIVE);
        ASSERT_TRUE(pdf.share("%PDF two", u"Plan.pdf"_s));
        // A reference to the phone's own list, so shares made further down show up in it.
        const auto &shares = phone.phone().shares;
        ASSERT_EQ(shares.size(), 2);
        // Every share has its own folder, so two files named "Plan.pdf" never meet and the
        // receiver sees the plain name.
        const QString first = QFileInfo(shares[0].path).absolutePath();
        EXPECT_NE(first, QFileInfo(shares[1].path).absolutePath());
        EXPECT_EQ(QFileInfo(shares[0].path).fileName(), u"Plan.pdf"_s);
        EXPECT_EQ(AtomicFile::read(shares[1].path), "%PDF two");
        EXPECT_EQ(shares[0].mime, u"application/pdf"_s);
        EXPECT_EQ(shares[0].title, u"Plan.pdf"_s);
        EXPECT_EQ(shares[0].offersOpenIn, platform == u"ios") << "only the iPhone offers another application";
        EXPECT_TRUE(first.contains(u"/Tavrin/Sheets/"_s));
        EXPECT_FALSE(QFileInfo::exists(first)) << "the copy of an earlier share goes";
        // The folder name has three parts joined by dashes: a prefix, the milliseconds since the
        // start and a running number. The number rises by one per share, so two shares within the
        // same millisecond still differ.
        const QStringList stamp = QFileInfo(first).fileName().split(u'-');
        ASSERT_EQ(stamp.size(), 3);
        EXPECT_GE(stamp[1].toLongLong(), 300);
        EXPECT_EQ(stamp[2].toLongLong() + 1,
                  QFileInfo(QFileInfo(shares[1].path).absolutePath()).fileName().split(u'-').value(2).toLongLong());

        // The sheet has gone a moment later: the window takes the front again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !PubValue::NATIVE_SHARE_ACTIVE; }, 2000));
        EXPECT_GE(recovered.size(), 1);

        // A copy that cannot be written: the window takes the front again at once.
        const qsizetype before = recovered.size();
        // A name that leads out of the share's own folder is refused before a sheet opens, so the
        // list of shares does not grow.
        EXPECT_FALSE(pdf.share("%PDF", u"../Plan.pdf"_s));
        EXPECT_EQ(recovered.size(), before + 1);
        EXPECT_EQ(shares.size(), 2);

        // A sheet that does not open leaves no copy.
        phone.phone().sharesFiles = false;
        EXPECT_FALSE(pdf.share("%PDF", u"Plan.pdf"_s));
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        phone.phone().sharesFiles = true;
        ASSERT_TRUE(pdf.share("%PDF three", u"Plan.pdf"_s));
        const QString sheets = QDir(phone.platform().storageFolder()).filePath(u"Tavrin/Sheets"_s);
        // One folder is left, that of "%PDF three": the failed share cleaned up after itself and
        // the new one removed its predecessor.
        EXPECT_EQ(QDir(sheets).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }
}

TEST_F(ExportFileActionsTest, ADesktopHasNoShareSheetAndWritesNoCopy)
{
    EXPECT_FALSE(ExportFileActions(PdfFileActions::kind()).share("%PDF", u"Plan.pdf"_s));
    EXPECT_FALSE(ExportFileActions(excelKind()).share("PK", u"Plan.xlsx"_s));
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    // The refusal comes before anything is written, so not even the parent folder appears.
    EXPECT_FALSE(QFileInfo::exists(QDir(device.platform().storageFolder()).filePath(u"Tavrin"_s)));
}

TEST(SavedFolder, PathsBecomeTheAddressesOfEachPlatform)
{
    // The document id is the volume, a colon and the path below it. The main storage is called
    // "primary", also when reached through /mnt/sdcard; a card uses its own id. The root of a
    // volume and paths outside shared storage give an empty id.
    const struct
    {
        const char *path;
        const char *document;
    } android[] = {
        {"/storage/emulated/0", ""},
        {"/storage/emulated/0/Documents/Tavrin", "primary:Documents/Tavrin"},
        {"/storage/1A2B-3C4D/Backups", "1A2B-3C4D:Backups"},
        {"/mnt/sdcard/Tavrin", "primary:Tavrin"},
        {"/storage/1A2B-3C4D", ""},
        {"/data/user/0", ""},
    };
    for (const auto &c : android)
        EXPECT_EQ(SavedPdfFolder::androidDocumentURI(QString::fromUtf8(c.path)), QString::fromUtf8(c.document));
    // The iOS address puts /private before the path and encodes the space.
    EXPECT_EQ(SavedPdfFolder::iosFolderURL(u"/var/mobile/My Files"_s),
              u"shareddocuments:///private/var/mobile/My%20Files"_s);

    TestDevice phone(u"android-web"_s);
    const QString folder = phone.platform().documentsFolder();
    // The two flags choose the road: the first the iOS address, the second the Android view
    // request.
    EXPECT_FALSE(SavedPdfFolder::open(QDir(folder).filePath(u"missing"_s), false, true));
    EXPECT_FALSE(SavedPdfFolder::open(folder, false, true)) << "a folder that no document id maps";
    // The phone's shared storage is not on this computer; the folder's own check is above.
    EXPECT_TRUE(SavedPdfFolder::viewOnAndroid(u"/storage/emulated/0/Documents/Tavrin"_s));
    ASSERT_EQ(phone.phone().viewedDocuments.size(), 1);
    // The colon and the slash of the document id must be encoded, or the slash would split the id
    // into two path segments.
    EXPECT_EQ(phone.phone().viewedDocuments[0].first.toString(QUrl::FullyEncoded),
              u"content://com.android.externalstorage.documents/document/primary%3ADocuments%2FTavrin"_s);
    EXPECT_EQ(phone.phone().viewedDocuments[0].second, u"vnd.android.document/directory"_s);
    EXPECT_TRUE(phone.phone().openedUrls.isEmpty()) << "a view request, not an address";
    EXPECT_TRUE(SavedPdfFolder::open(folder, true, false));
    ASSERT_EQ(phone.phone().openedUrls.size(), 1);
    EXPECT_EQ(phone.phone().openedUrls[0].scheme(), u"shareddocuments"_s);
    phone.phone().opensUrls = false;
    EXPECT_FALSE(SavedPdfFolder::open(folder, true, false)) << "the launcher's refusal is reported";

    // Without the share extension a phone opens no folder at all.
    phone.phone().opensUrls = true;
    phone.phone().sharesFiles = false;
    EXPECT_FALSE(SavedPdfFolder::open(folder, true, false));
    EXPECT_FALSE(SavedPdfFolder::open(folder, false, true));
    // Still the one address from the first successful call; neither the refused call nor the two
    // without the extension added another.
    EXPECT_EQ(phone.phone().openedUrls.size(), 1);
}

namespace {

// A phone whose export folder refuses writes until free() is called.
struct BlockedPhone
{
    BlockedPhone()
    {
        I18n::setLocale("en");
        AtomicFile::write(folder(), "blocked");
    }
    ~BlockedPhone() { I18n::setLocale("fa"); }
    QString folder() const { return QDir(device.platform().documentsFolder()).filePath(u"Tavrin"_s); }
    void free() const { QFile::remove(folder()); }
    SimulatedPlatform &phone() const { return device.phone(); }

    TestDevice device{u"android-web"_s};
};

// Two different ends of a save: Denied when the user withheld access, SaveError when access is
// there, or cannot be asked for, and writing still fails.
const QString Denied = u"Storage access was not granted; the PDF was not saved."_s;
const QString SaveError = u"The cutting map could not be saved."_s;

} // namespace

// After a refused write the save looks for the first access that is missing: all-files access
// through a settings page, then the native write permission, then the runtime's file access. Each
// case sets the earlier ones as granted to reach its own. Once the user has acted, the save tries
// again and answers.
TEST(ExportFileStorageAccess, AndroidWalksThePermissionRoad)
{
    using Grant = Platform::Grant;
    using Page = Platform::SettingsPage;
    const struct
    {
        // Names the case in a failed check.
        const char *road;
        // Prepares the phone before the save; empty when the defaults will do.
        std::function<void(SimulatedPlatform &)> script;
        // What the user does once the save waits; may free the folder.
        std::function<void(SimulatedPlatform &, const BlockedPhone &)> act;
        // The settings pages that must have been opened, in this order; empty when the road skips
        // the settings.
        QList<Page> pages;
        QString error; // "" when the file is saved
    } cases[] = {
        {"the user grants all-files access and comes back",
         {},
         [](SimulatedPlatform &phone, const BlockedPhone &blocked) {
             // Leaving and returning to the application, with the folder freed in between, plays
             // the user's visit to the settings.
             phone.setActive(false);
             blocked.free();
             phone.setActive(true);
             // Its closed event too: still one retry.
             phone.settingsClosed();
         },
         {Page::AppAllFilesAccess},
         {}},
        {"the user comes back without the grant",
         {},
         [](SimulatedPlatform &phone, const BlockedPhone &) { phone.settingsClosed(); },
         {Page::AppAllFilesAccess},
         Denied},
        {"the grant is held but the folder still refuses",
         {},
         [](SimulatedPlatform &phone, const BlockedPhone &) {
             // The grant is there but the folder stays blocked, so the error speaks of saving and
             // not of access.
             phone.allFilesAccess = true;
             phone.settingsClosed();
         },
         {Page::AppAllFilesAccess},
         SaveError},
        {"only the general page exists",
         [](SimulatedPlatform &phone) { phone.settingsPages = {Page::AllFilesAccess}; },
         [](SimulatedPlatform &phone, const BlockedPhone &blocked) {
             // Freed before the page closes, because the retry follows the closing.
             blocked.free();
             phone.settingsClosed();
         },
         {Page::AllFilesAccess},
         {}},
        {"the native permission is granted",
         [](SimulatedPlatform &phone) { phone.allFilesAccess = true; },
         [](SimulatedPlatform &phone, const BlockedPhone &blocked) {
             blocked.free();
             // Takes the pending callback out of the phone and answers it once.
             std::exchange(phone.nativeRequest, {})(Grant::Granted);
         },
         {},
         {}},
        {"the native permission is refused",
         [](SimulatedPlatform &phone) { phone.allFilesAccess = true; },
         [](SimulatedPlatform &phone, const BlockedPhone &) { std::exchange(phone.nativeRequest, {})(Grant::Denied); },
         {},
         Denied},
        {"the runtime's file access is granted later",
         [](SimulatedPlatform &phone) {
             // Both earlier accesses are held, so the save arrives directly at the runtime's own
             // request.
             phone.allFilesAccess = true;
             phone.nativeGrants[u"android.permission.WRITE_EXTERNAL_STORAGE"_s] = Grant::Granted;
             phone.fileAccessGrant = Grant::Undecided;
         },
         [](SimulatedPlatform &phone, const BlockedPhone &blocked) {
             // The request names the file to be written, not just its folder.
             EXPECT_EQ(phone.fileAccessRequests, QStringList{QDir(blocked.folder()).filePath(u"Plan.pdf"_s)});
             // Undecided is no answer, so the save must go on waiting. Only the grant two lines
             // further down starts the retry.
             phone.fileAccessStatus(Grant::Undecided);
             blocked.free();
             phone.fileAccessStatus(Grant::Granted);
         },
         {},
         {}},
        {"the runtime's file access is denied",
         [](SimulatedPlatform &phone) {
             phone.allFilesAccess = true;
             phone.nativeGrants[u"android.permission.WRITE_EXTERNAL_STORAGE"_s] = Grant::Granted;
             phone.fileAccessGrant = Grant::Undecided;
         },
         [](SimulatedPlatform &phone, const BlockedPhone &) { phone.fileAccessStatus(Grant::Denied); },
         {},
         Denied},
    };
    for (const auto &c : cases) {
        BlockedPhone blocked;
        SimulatedPlatform &phone = blocked.phone();
        if (c.script)
            c.script(phone);
        ExportFileActions pdf(PdfFileActions::kind());
        Answers answers;
        pdf.save("%PDF", u"Plan.pdf"_s, answers.completed(), answers.failed());
        // The save is waiting for the user, so neither callback may have run.
        EXPECT_EQ(answers.count(), 0) << c.road;
        Answers second;
        // While it waits, a second save and a share are refused silently; the count of second is
        // checked at the end.
        pdf.save("%PDF", u"Other.pdf"_s, second.completed(), second.failed());
        EXPECT_FALSE(pdf.share("%PDF", u"Other.pdf"_s));
        c.act(phone, blocked);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.count() > 0; }, 2000)) << c.road;
        // Leaves time for a wrong second retry to show, as when returning and closing the page
        // both report the same visit.
        QTest::qWait(700);
        ASSERT_EQ(answers.count(), 1) << c.road;
        // With no error the list is empty and value(0) gives an empty string, which equals the
        // expectation of the cases that succeed.
        EXPECT_EQ(answers.errors.value(0), c.error) << c.road;
        EXPECT_EQ(QFileInfo(answers.files.value(0)).fileName(), c.error.isEmpty() ? u"Plan.pdf"_s : QString())
            << c.road;
        EXPECT_EQ(phone.openedSettings, c.pages) << c.road;
        EXPECT_EQ(second.count(), 0);
    }
}

TEST(ExportFileStorageAccess, TheRoadEndsAtOnceWhereNoStepCanStart)
{
    BlockedPhone blocked;
    // No settings page can be opened, so there is nothing to wait for, and the save fails before
    // it returns.
    blocked.phone().settingsPages = {};
    ExportFileActions pdf(PdfFileActions::kind());
    Answers answers;
    pdf.save("%PDF", u"Plan.pdf"_s, answers.completed(), answers.failed());
    EXPECT_EQ(answers.errors, QStringList{SaveError});

    // A native request that cannot be made falls back to the present status.
    blocked.phone().allFilesAccess = true;
    blocked.phone().makesNativeRequests = false;
    // This status is used in place of the request that cannot be made, and leads to the text about
    // missing access.
    blocked.phone().nativeGrants[u"android.permission.WRITE_EXTERNAL_STORAGE"_s] = Platform::Grant::Denied;
    Answers refused;
    pdf.save("%PDF", u"Plan.pdf"_s, refused.completed(), refused.failed());
    EXPECT_EQ(refused.errors, QStringList{Denied});
}

TEST(ExportFileStorageAccess, DisposingOnTheWayAnswersNothing)
{
    BlockedPhone blocked;
    SimulatedPlatform &phone = blocked.phone();
    ExportFileActions pdf(PdfFileActions::kind());
    Answers answers;
    pdf.save("%PDF", u"Plan.pdf"_s, answers.completed(), answers.failed());
    // Proves that the save had really reached the settings before it is disposed.
    ASSERT_TRUE(phone.settingsClosed);
    phone.setActive(false);
    pdf.dispose();
    blocked.free();
    // Both signs of a return come after dispose, and the folder is free by then, so a retry that
    // still ran would succeed and leave a file.
    phone.setActive(true);
    phone.settingsClosed();
    // A retry may be delayed, so the test waits before it looks.
    QTest::qWait(800);
    EXPECT_EQ(answers.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(blocked.folder()).filePath(u"Plan.pdf"_s)));
}

TEST_F(ExportFileActionsTest, TheDesktopSaveReplacesThePickedFileOnceTheUserAgrees)
{
    const QString documents = device.platform().documentsFolder();
    const QString taken = QDir(documents).filePath(u"taken.xlsx"_s);
    QList<Platform::FileDialog> dialogs;
    std::function<void(const QString &)> pick;
    // Keeps all dialogs shown, so the test can see that a second one opens after a no.
    device.platform().setFileDialogs([&](const Platform::FileDialog &dialog, auto picked) {
        dialogs << dialog;
        pick = std::move(picked);
        return true;
    });
    QStringList questions;
    std::function<void(bool)> reply;
    // With a handler for the question, a name that is taken is asked about instead of getting a
    // number.
    device.platform().setReplaceQuestions([&](const QString &file, auto answer) {
        questions << file;
        reply = std::move(answer);
        return true;
    });

    // Asked of the file that is written, with the extension that the save adds; the old content stays meanwhile.
    for (const char *picked : {"taken", "taken.xlsx"}) {
        SCOPED_TRACE(picked);
        AtomicFile::write(taken, "old");
        dialogs.clear();
        questions.clear();
        ExportFileActions excel(excelKind());
        Answers answers;
        excel.save("PK new", u"Project.xlsx"_s, answers.completed(), answers.failed());
        pick(QDir(documents).filePath(QString::fromUtf8(picked)));
        // The question names "taken.xlsx" even when the user typed "taken"; asked of the bare
        // name, it would miss the file about to be replaced.
        EXPECT_EQ(questions, QStringList{taken});
        EXPECT_EQ(answers.count(), 0);
        // Nothing is written before the reply.
        EXPECT_EQ(AtomicFile::read(taken), "old");
        reply(true);
        EXPECT_EQ(answers.files, QStringList{taken});
        EXPECT_EQ(AtomicFile::read(taken), "PK new");
        // After a yes the picked name itself is used, without a numbered copy.
        EXPECT_FALSE(QFileInfo::exists(QDir(documents).filePath(u"taken (2).xlsx"_s)));
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    }

    // A no goes back to the dialog, where another name is saved and the old file stays.
    AtomicFile::write(taken, "old");
    dialogs.clear();
    ExportFileActions excel(excelKind());
    Answers answers;
    excel.save("PK new", u"Project.xlsx"_s, answers.completed(), answers.failed());
    pick(taken);
    reply(false);
    ASSERT_EQ(dialogs.size(), 2);
    // The dialog opens again with the same suggested path, and the save stays pending without
    // having answered.
    EXPECT_EQ(dialogs[1].path, dialogs[0].path);
    EXPECT_EQ(answers.count(), 0);
    EXPECT_TRUE(excel.isPending());
    // "other.xlsx" does not exist, so it is saved without a question.
    pick(QDir(documents).filePath(u"other"_s));
    EXPECT_EQ(answers.files, QStringList{QDir(documents).filePath(u"other.xlsx"_s)});
    EXPECT_EQ(AtomicFile::read(taken), "old");

    // A late answer, after the user cancelled the dialog shown again, changes nothing.
    ExportFileActions late(excelKind());
    Answers cancelled;
    late.save("PK late", u"Project.xlsx"_s, cancelled.completed(), cancelled.failed());
    pick(taken);
    // A copy, because the same reply is called twice below.
    const auto first = reply;
    // The no opens the dialog again and the empty path then cancels the save, so the yes that
    // follows belongs to a question already settled.
    first(false);
    pick(QString());
    first(true);
    // One entry, the empty path of the cancel: the late yes neither answers again nor writes.
    EXPECT_EQ(cancelled.files, QStringList{QString()});
    EXPECT_EQ(AtomicFile::read(taken), "old");
    device.platform().setReplaceQuestions({});
}
