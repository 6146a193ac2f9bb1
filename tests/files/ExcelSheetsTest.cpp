/*
 * Checks the Excel file picker and the export and import controllers on a simulated Android phone.
 * A pick starts with browse, which leaves a callback in the phone's filePick; the test calls it
 * with a path, or with an empty string to cancel. While a pick is open the global flag
 * NATIVE_SHARE_ACTIVE is set, and success, error, cancel and dispose must all clear it. The
 * controller tests use real files and a real database.
 */
#include "files/ExcelSheets.h"
#include "core/AtomicFile.h"
#include "data/Database.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

struct ExcelPickerTest : testing::Test
{
    // The expected texts are English, so the language changes for the time of the test; the
    // destructor puts "fa" back because the setting is shared by the whole process.
    ExcelPickerTest() { I18n::setLocale("en"); }
    ~ExcelPickerTest() override
    {
        I18n::setLocale("fa");
        // Also global: a test that stops halfway through a pick would otherwise leave it set for
        // the next one.
        PubValue::NATIVE_SHARE_ACTIVE = false;
    }

    // The content is filler, not a workbook. The picker hands over the bytes without parsing them,
    // so name and size alone decide these cases.
    QString file(const QString &name, qint64 size) const
    {
        const QString path = QDir(device.platform().documentsFolder()).filePath(name);
        AtomicFile::write(path, QByteArray(size, 'x'));
        return path;
    }

    TestDevice device{u"android-web"_s};
};

} // namespace

TEST_F(ExcelPickerTest, ChecksTheChosenFileBeforeReadingIt)
{
    const struct
    {
        QString name;
        qint64 size;
        // Empty when the file is accepted.
        QString error;
    } cases[] = {
        {u"full.xlsx"_s, ExcelFilePicker::maximumBytes, {}},
        {u"over.xlsx"_s, ExcelFilePicker::maximumBytes + 1, I18n::t(u"excel.importReadError"_s)},
        {u"old.XLS"_s, 10, I18n::t(u"excel.importFormat"_s)},
        {u"empty.xlsx"_s, 0, I18n::t(u"excel.importReadError"_s)},
    };
    // The limit itself is allowed and one byte more is not. An empty file counts as unreadable,
    // and the extension is judged without regard to case, so "old.XLS" is refused for its format
    // although its size is fine.
    for (const auto &c : cases) {
        ExcelFilePicker picker;
        QList<qsizetype> picked;
        QStringList errors;
        ASSERT_TRUE(picker.browse([&](const QByteArray &bytes) { picked << bytes.size(); },
                                  [&](const QString &text) { errors << text; }));
        EXPECT_TRUE(PubValue::NATIVE_SHARE_ACTIVE);
        EXPECT_FALSE(picker.browse([](const QByteArray &) {}, [](const QString &) {})) << "one pick at a time";
        // Taking the callback out leaves the phone's slot empty, as a chooser answers once. The
        // file is written just before the answer arrives.
        std::exchange(device.phone().filePick, {})(file(c.name, c.size));
        EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList{c.error}) << c.name;
        EXPECT_EQ(picked, c.error.isEmpty() ? QList<qsizetype>{c.size} : QList<qsizetype>()) << c.name;
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        EXPECT_FALSE(picker.isActive());
    }
}

TEST_F(ExcelPickerTest, CancelGivesNothingAndDisposeDropsTheAnswer)
{
    ExcelFilePicker picker;
    int answers = 0;
    // A starting value that is not empty, so that the check below proves the callback really
    // delivered an empty array.
    QByteArray last = "unset";
    picker.browse([&](const QByteArray &bytes) { ++answers, last = bytes; }, [&](const QString &) { ++answers; });
    std::exchange(device.phone().filePick, {})(QString());
    // Cancelling counts as an answer: it goes to the success callback with no bytes, never to the
    // error callback.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(last.isEmpty());

    picker.browse([&](const QByteArray &) { ++answers; }, [&](const QString &) { ++answers; });
    // Kept back to play a chooser that answers after the picker has been disposed.
    const auto late = std::exchange(device.phone().filePick, {});
    picker.dispose();
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    late(file(u"late.xlsx"_s, 10));
    EXPECT_EQ(answers, 1) << "no answer after dispose";
    // Dispose is final; the same picker starts no further pick.
    EXPECT_FALSE(picker.browse([](const QByteArray &) {}, [](const QString &) {}));
}

TEST_F(ExcelPickerTest, AndroidOpensTheChooserOnceFileAccessIsGranted)
{
    using Grant = Platform::Grant;
    SimulatedPlatform &phone = device.phone();
    ExcelFilePicker picker;
    QStringList errors;
    int picked = 0;
    const auto browse
        = [&] { picker.browse([&](const QByteArray &) { ++picked; }, [&](const QString &text) { errors << text; }); };

    // Already granted: the chooser opens at once, without a filter, and a later grant opens no second one.
    browse();
    ASSERT_TRUE(phone.filePick);
    EXPECT_TRUE(phone.fileDialog.nameFilter.isEmpty());
    auto first = std::exchange(phone.filePick, {});
    // The status may be announced again while the chooser is open, and the pick must not take that
    // for its own grant.
    phone.fileAccessStatus(Grant::Granted);
    EXPECT_FALSE(phone.filePick);
    first(QString());
    // The empty path is a cancel, which the success callback counts too.
    EXPECT_EQ(picked, 1);

    // Asked first: nothing opens until the grant, and a refusal ends the pick.
    phone.fileAccessGrant = Grant::Undecided;
    browse();
    EXPECT_FALSE(phone.filePick);
    phone.fileAccessStatus(Grant::Granted);
    ASSERT_TRUE(phone.filePick);
    // Ends this pick, because the picker refuses a new one while one is active.
    std::exchange(phone.filePick, {})(QString());
    browse();
    phone.fileAccessStatus(Grant::Denied);
    EXPECT_FALSE(phone.filePick);
    EXPECT_EQ(errors, QStringList{I18n::t(u"excel.importPermissionDenied"_s)});
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    EXPECT_FALSE(picker.isActive());
}

TEST_F(ExcelPickerTest, NoDialogIsAFailure)
{
    // The phone now reports that no chooser can be opened. The error comes through the callback,
    // and the picker must be free again afterwards.
    device.phone().picksFiles = false;
    ExcelFilePicker picker;
    QStringList errors;
    picker.browse([](const QByteArray &) {}, [&](const QString &text) { errors << text; });
    EXPECT_EQ(errors, QStringList{I18n::t(u"excel.importPickerError"_s)});
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    EXPECT_FALSE(picker.isActive());
}

TEST_F(ExcelPickerTest, ExportSavesOnceThenOpensTheFolder)
{
    ExcelExportController controller;
    controller.setProperty("fileName", u"Cabinet.xlsx"_s);
    controller.setProperty("data", QByteArray("workbook"));
    controller.save();
    ASSERT_FALSE(controller.savedFile().isEmpty());
    EXPECT_EQ(AtomicFile::read(controller.savedFile()), "workbook");
    EXPECT_EQ(controller.message(),
              I18n::format(u"excel.saved"_s,
                           {{u"path"_s, I18n::leftToRight(ExportFileActions::savedLocation(controller.savedFile()))}}));
    const QString first = controller.savedFile();
    controller.save();
    // The controller remembers the saved file, so a second save writes nothing and the folder
    // holds a single workbook.
    EXPECT_EQ(controller.savedFile(), first);
    EXPECT_EQ(QDir(QFileInfo(first).path()).entryList({u"*.xlsx"_s}, QDir::Files).size(), 1) << "no second copy";

    // A failed share replaces the message about the save with an error.
    device.phone().sharesFiles = false;
    controller.share();
    EXPECT_TRUE(controller.messageIsError());
    EXPECT_EQ(controller.message(), I18n::t(u"excel.shareError"_s));
}

TEST_F(ExcelPickerTest, ImportNeedsAMaterialAndStoresAllOrNothing)
{
    Database database;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(database.path()));
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"Kitchen"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    // Declared after the database, so it runs first and drops the shared instance before the file
    // behind it goes. It also runs when an ASSERT leaves the test early.
    const auto cleanup = qScopeGuard([] {
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    });
    ExcelImportController controller;
    controller.loadProducts();
    ASSERT_TRUE(controller.hasProducts());
    const QString select = I18n::t(u"excel.importSelectSheetMaterial"_s);
    EXPECT_EQ(controller.error(), select);
    EXPECT_FALSE(controller.canImport());
    // Index 0 is the entry for no material, so 1 is the first real product.
    controller.choose(1);
    EXPECT_TRUE(controller.canImport());
    EXPECT_EQ(controller.error(), QString());
    controller.choose(0);
    EXPECT_FALSE(controller.canImport()) << "the first choice is no material";
    EXPECT_EQ(controller.error(), select);

    controller.choose(1);
    QSignalSpy imported(&controller, &ExcelImportController::imported);
    // Reading only announces the rows; they reach the database in store, which is why the material
    // can still vanish in between.
    controller.readWorkbook(AtomicFile::read(TAVRIN_FIXTURES "/calc.xlsx"_L1));
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(imported.first().first().toInt(), 3);
    // The material goes before the rows are stored: none of them may land.
    database.exec(u"DELETE FROM Products WHERE id = %1"_s.arg(qint64(controller.selectedProductId())));
    EXPECT_FALSE(controller.store());
    EXPECT_EQ(controller.error(), I18n::t(u"excel.importSaveError"_s));
    // Not a single row may remain from the refused store.
    EXPECT_EQ(database.value(u"SELECT count(*) FROM Order_details"_s).toInt(), 0);
}
