/*
 * Tests the file picker and the export and import controllers against a simulated device. A pick
 * runs in two halves: browse() leaves a callback on the phone, and the test takes it out, calls it
 * with a path and, where a file is read, turns the event loop until the picker is idle. The
 * locale, PubValue's flags and ids and the DbTransaction instance are shared by the whole process,
 * so they are put back by destructors and scope guards, which run even when an ASSERT returns
 * early.
 */
#include "workbook/ExcelSheets.h"
#include "core/AtomicFile.h"
#include "data/Database.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Expected texts are compared in English, so the locale is switched for the length of a test. The
// flag is cleared too, so that a test that stops in the middle of a pick does not let the next one
// start with a chooser apparently open.
struct ExcelPickerTest : testing::Test
{
    ExcelPickerTest() { I18n::setLocale("en"); }
    ~ExcelPickerTest() override
    {
        I18n::setLocale("fa");
        PubValue::NATIVE_SHARE_ACTIVE = false;
    }

    // The bytes are filler, not a workbook: the picker looks at the name and the size and hands
    // the content on unparsed.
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
    // An empty error marks a case that must succeed. The limit is inclusive: a file of
    // maximumBytes arrives whole and one byte more is refused. The old format is refused by its
    // extension, even in capitals, and an empty file counts as unreadable.
    const struct
    {
        QString name;
        qint64 size;
        QString error;
    } cases[] = {
        {u"full.xlsx"_s, ExcelFilePicker::maximumBytes, {}},
        {u"over.xlsx"_s, ExcelFilePicker::maximumBytes + 1, I18n::t(u"excel.importReadError"_s)},
        {u"old.XLS"_s, 10, I18n::t(u"excel.importFormat"_s)},
        {u"empty.xlsx"_s, 0, I18n::t(u"excel.importReadError"_s)},
    };
    for (const auto &c : cases) {
        ExcelFilePicker picker;
        QList<qsizetype> picked;
        QStringList errors;
        ASSERT_TRUE(picker.browse([&](const QByteArray &bytes) { picked << bytes.size(); },
                                  [&](const QString &text) { errors << text; }));
        EXPECT_TRUE(PubValue::NATIVE_SHARE_ACTIVE);
        // The refused second browse() must leave the waiting callback in place, as the next line
        // still answers the first pick with it.
        EXPECT_FALSE(picker.browse([](const QByteArray &) {}, [](const QString &) {})) << "one pick at a time";
        // Taking the callback out before calling it leaves filePick empty, so a later look at
        // filePick sees nothing but a newly opened chooser.
        std::exchange(device.phone().filePick, {})(file(c.name, c.size));
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE) << "the chooser has gone while the file is read";
        // The file is read in the event loop, so the lists below are complete only once the picker
        // is idle.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isActive(); }, 5000)) << c.name;
        // Comparing both lists whole proves that one callback ran, once, and the other not at all.
        EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList{c.error}) << c.name;
        EXPECT_EQ(picked, c.error.isEmpty() ? QList<qsizetype>{c.size} : QList<qsizetype>()) << c.name;
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        EXPECT_FALSE(picker.isActive());
    }
}

TEST_F(ExcelPickerTest, CancelGivesNothingAndDisposeDropsTheAnswer)
{
    ExcelFilePicker picker;
    // Both callbacks raise the same counter, so 1 means one answer in total, whichever kind it
    // was.
    int answers = 0;
    // Starts non-empty, so that the empty bytes of a cancelled pick can be told from a callback
    // that never ran.
    QByteArray last = "unset";
    picker.browse([&](const QByteArray &bytes) { ++answers, last = bytes; }, [&](const QString &) { ++answers; });
    std::exchange(device.phone().filePick, {})(QString());
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(last.isEmpty());

    picker.browse([&](const QByteArray &) { ++answers; }, [&](const QString &) { ++answers; });
    // Kept past dispose() to play a chooser that answers after its picker was given up.
    const auto late = std::exchange(device.phone().filePick, {});
    picker.dispose();
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    late(file(u"late.xlsx"_s, 10));
    EXPECT_EQ(answers, 1) << "no answer after dispose";
    // dispose() is final: unlike after a cancel, the picker accepts no further pick.
    EXPECT_FALSE(picker.browse([](const QByteArray &) {}, [](const QString &) {}));
}

TEST_F(ExcelPickerTest, AndroidOpensTheChooserOnceFileAccessIsGranted)
{
    using Grant = Platform::Grant;
    SimulatedPlatform &phone = device.phone();
    ExcelFilePicker picker;
    QStringList errors;
    int picked = 0;
    // The counters are shared by the three picks below. A cancelled pick calls the first callback
    // with empty bytes, so it raises picked as well.
    const auto browse
        = [&] { picker.browse([&](const QByteArray &) { ++picked; }, [&](const QString &text) { errors << text; }); };

    // Already granted: the chooser opens at once, without a filter, and a later grant opens no second one.
    browse();
    ASSERT_TRUE(phone.filePick);
    EXPECT_TRUE(phone.fileDialog.nameFilter.isEmpty());
    auto first = std::exchange(phone.filePick, {});
    phone.fileAccessStatus(Grant::Granted);
    EXPECT_FALSE(phone.filePick);
    first(QString());
    EXPECT_EQ(picked, 1);

    // Asked first: nothing opens until the grant, and a refusal ends the pick.
    phone.fileAccessGrant = Grant::Undecided;
    browse();
    EXPECT_FALSE(phone.filePick);
    phone.fileAccessStatus(Grant::Granted);
    ASSERT_TRUE(phone.filePick);
    std::exchange(phone.filePick, {})(QString());
    // The third pick meets a refusal: it ends with one error, no chooser, the flag down and the
    // picker free again.
    browse();
    phone.fileAccessStatus(Grant::Denied);
    EXPECT_FALSE(phone.filePick);
    EXPECT_EQ(errors, QStringList{I18n::t(u"excel.importPermissionDenied"_s)});
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
    EXPECT_FALSE(picker.isActive());
}

// In English, on a platform of its own.
struct EnglishPicks
{
    // Declared first in a test, the guard is destroyed last, so the locale holds until the picker
    // and the device are gone.
    EnglishPicks() { I18n::setLocale("en"); }
    ~EnglishPicks() { I18n::setLocale("fa"); }
};

TEST(ExcelPicker, NoDialogIsAFailureWithItsCode)
{
    const EnglishPicks english;
    // The two platforms refuse in different ways: android-web through the simulated phone, which
    // reports code 17, and the unnamed one through the dialog handler, whose plain false carries
    // no code and is told as 1.
    for (const QString &platform : {u"android-web"_s, u""_s}) {
        TestDevice other(platform);
        // Connected before browse(), because the failure is reported within that call: nothing
        // below turns the event loop.
        QSignalSpy recovered(&other.platform(), &Platform::displayRecoveryRequested);
        other.platform().setFileDialogs([](const Platform::FileDialog &, Platform::FileDialogAnswer) { return false; });
        if (!platform.isEmpty()) {
            other.phone().picksFiles = false;
            other.phone().dialogFailure = {u"DialogRefused"_s, 17};
        }
        ExcelFilePicker picker;
        QStringList errors;
        picker.browse([](const QByteArray &) {}, [&](const QString &text) { errors << text; });
        const QString code = platform.isEmpty() ? u"1"_s : u"17"_s;
        EXPECT_EQ(errors, QStringList{I18n::format(u"excel.importPickerErrorCode"_s, {{u"code"_s, code}})});
        // The literal text checks the wording itself, which the line above takes from I18n.
        // value(0) gives an empty string when there is no error, so the check fails without a
        // crash.
        EXPECT_EQ(errors.value(0), u"Could not open the file chooser on this device. (Error code: %1)"_s.arg(code));
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        EXPECT_EQ(recovered.size(), 1) << "the window takes the front again";
        EXPECT_FALSE(picker.isActive());
    }
}

TEST_F(ExcelPickerTest, ReadsAChosenFileWithoutHoldingTheEventLoop)
{
    ExcelFilePicker picker;
    int turns = 0;
    // -1 stands for no answer yet, since 0 would be a valid number of turns.
    int turnsAtAnswer = -1;
    QTimer ticker;
    // An interval of 0 fires each time the loop has handled its pending events, so turns counts
    // how often the loop came round.
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start();
    ASSERT_TRUE(picker.browse([&](const QByteArray &) { turnsAtAnswer = turns; }, [](const QString &) {}));
    // The largest allowed file, so that reading it spans many turns of the loop.
    std::exchange(device.phone().filePick, {})(file(u"big.xlsx"_s, ExcelFilePicker::maximumBytes));
    EXPECT_TRUE(picker.isReading());
    EXPECT_FALSE(picker.browse([](const QByteArray &) {}, [](const QString &) {})) << "nor while it reads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return turnsAtAnswer >= 0; }, 5000));
    EXPECT_GT(turnsAtAnswer, 10) << "the frames went on while the file was read";

    // Disposed while it reads: the stream closes and no answer comes.
    ExcelFilePicker dropped;
    int answers = 0;
    dropped.browse([&](const QByteArray &) { ++answers; }, [&](const QString &) { ++answers; });
    std::exchange(device.phone().filePick, {})(file(u"big.xlsx"_s, ExcelFilePicker::maximumBytes));
    // The short wait lets the read get under way before it is dropped; the longer one below gives
    // a stray answer time to show up.
    QTest::qWait(1);
    dropped.dispose();
    EXPECT_FALSE(dropped.isReading());
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
}

TEST(ExcelPicker, TheIPhonePicksThroughItsDocumentPicker)
{
    const EnglishPicks english;
    TestDevice iphone(u"ios"_s);
    SimulatedPlatform &phone = iphone.phone();
    const QString workbook = QDir(iphone.platform().documentsFolder()).filePath(u"picked.xlsx"_s);
    AtomicFile::write(workbook, "workbook bytes");
    const QString picked = QUrl::fromLocalFile(workbook).toString();
    // Packs an object as the JSON text that report() takes beside the status code.
    const auto level = [](const QJsonObject &object) { return QString::fromUtf8(QJsonDocument(object).toJson()); };
    // A case with a code is one where the picker comes up and reports. Without a code the pick
    // fails before that, through what script changes on the phone. An empty error means that bytes
    // are expected: the file's own for a selection, and none for a cancel, which still gives an
    // answer.
    const struct
    {
        const char *name;
        std::function<void()> script;
        QString code, level;
        QString error;
        QByteArray bytes;
    } cases[] = {
        {"selected", {}, u"SELECT"_s, level({{"url", picked}}), {}, "workbook bytes"},
        {"cancelled", {}, u"CANCEL"_s, u"{}"_s, {}, {}},
        {"wrong type", {}, u"ERROR"_s, level({{"code", "type"}}), I18n::t(u"excel.importFormat"_s), {}},
        {"too large", {}, u"ERROR"_s, level({{"code", "size"}}), I18n::t(u"excel.importFileTooLarge"_s), {}},
        {"not shown", {}, u"ERROR"_s, level({{"code", "presentation"}}), I18n::t(u"excel.importPickerError"_s), {}},
        {"busy", {}, u"ERROR"_s, level({{"code", "busy"}}), I18n::t(u"excel.importPickerError"_s), {}},
        {"other code", {}, u"ERROR"_s, level({{"code", "gone"}}), I18n::t(u"excel.importReadError"_s), {}},
        {"no json", {}, u"SELECT"_s, u"not json"_s, I18n::t(u"excel.importReadError"_s), {}},
        {"no file url",
         {},
         u"SELECT"_s,
         level({{"url", "https://example.com/a.xlsx"}}),
         I18n::t(u"excel.importReadError"_s),
         {}},
        {"no extension", [&] { phone.hasDocumentPicker = false; }, {}, {}, I18n::t(u"excel.importIOS"_s), {}},
        {"refused", [&] { phone.documentPickerRefused = true; }, {}, {}, I18n::t(u"excel.importIOS"_s), {}},
        {"unsupported",
         [&] { phone.pickerScript.answers[u"isSupported"_s] = u"true"_s; },
         {},
         {},
         I18n::t(u"excel.importIOS"_s),
         {}},
        {"not presented",
         [&] { phone.pickerScript.failingCalls = {u"browseExcel"_s}; },
         {},
         {},
         I18n::t(u"excel.importPickerError"_s),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One phone serves all cases, so it goes back to a working state before the case's own
        // script changes it. Otherwise hasDocumentPicker, left false by one case, would decide the
        // cases after it.
        phone.hasDocumentPicker = true;
        phone.documentPickerRefused = false;
        phone.pickerScript = {};
        if (c.script)
            c.script();
        ExcelFilePicker picker;
        QStringList errors;
        QList<QByteArray> answers;
        // browse() accepts the pick even in the cases where no picker can be shown; their failure
        // arrives through the error callback.
        ASSERT_TRUE(picker.browse([&](const QByteArray &bytes) { answers << bytes; },
                                  [&](const QString &text) { errors << text; }));
        if (!c.code.isEmpty()) {
            EXPECT_TRUE(PubValue::NATIVE_SHARE_ACTIVE) << "while the picker is in front";
            // The whole list in order: support is asked about twice before the picker opens.
            EXPECT_EQ(phone.pickerScript.calls, (QStringList{u"isSupported"_s, u"isSupported"_s, u"browseExcel"_s}));
            ASSERT_TRUE(phone.documentPicker);
            phone.documentPicker->report(c.code, c.level);
            // A second status of the same pick changes nothing.
            phone.documentPicker->report(u"CANCEL"_s, u"{}"_s);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isActive(); }, 2000));
        EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(answers, c.error.isEmpty() ? QList<QByteArray>{c.bytes} : QList<QByteArray>());
        EXPECT_FALSE(PubValue::NATIVE_SHARE_ACTIVE);
        if (!c.code.isEmpty()) {
            // Checked for cancels and errors as well as for a selection, since each case with a
            // code comes through here.
            EXPECT_EQ(phone.pickerScript.calls.last(), u"releaseSelectedFile"_s) << "the file is given up at the end";
        }
    }
}

TEST_F(ExcelPickerTest, ExportSavesOnceThenOpensTheFolder)
{
    ExcelExportController controller;
    // Set by name: a misspelt name would quietly make a dynamic property and leave the
    // controller's own one unset.
    controller.setProperty("fileName", u"Cabinet.xlsx"_s);
    controller.setProperty("data", QByteArray("workbook"));
    controller.save();
    ASSERT_FALSE(controller.savedFile().isEmpty());
    EXPECT_EQ(AtomicFile::read(controller.savedFile()), "workbook");
    EXPECT_EQ(controller.message(),
              I18n::format(u"excel.saved"_s,
                           {{u"path"_s, I18n::path(ExportFileActions::savedLocation(controller.savedFile()))}}));
    const QString first = controller.savedFile();
    // Once a file is saved, save() keeps to it. The path alone would not show a copy written under
    // another name, so the folder is listed as well.
    controller.save();
    EXPECT_EQ(controller.savedFile(), first);
    EXPECT_EQ(QDir(QFileInfo(first).path()).entryList({u"*.xlsx"_s}, QDir::Files).size(), 1) << "no second copy";

    // With sharing off, share() fails at once and its error takes the place of the message about
    // the saved file.
    device.phone().sharesFiles = false;
    controller.share();
    EXPECT_TRUE(controller.messageIsError());
    EXPECT_EQ(controller.message(), I18n::t(u"excel.shareError"_s));
}

TEST_F(ExcelPickerTest, ImportNeedsAMaterialAndStoresAllOrNothing)
{
    Database database;
    // The instance opens the same path as database, so what the controller stores can be counted
    // and deleted from here.
    DbTransaction::setInstance(std::make_unique<DbTransaction>(database.path()));
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"Kitchen"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    // store() is given no project, so the current one has to be set beforehand.
    PubValue::PROJECT_ID = db.getLastOrderId();
    // Destruction runs in reverse: the controller goes first, then this guard drops the instance,
    // and the database beneath it goes last.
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
    // Choosing revises the error together with canImport(): a material clears the request to
    // select one, and going back to entry 0 brings the request back.
    controller.choose(1);
    EXPECT_TRUE(controller.canImport());
    EXPECT_EQ(controller.error(), QString());
    controller.choose(0);
    EXPECT_FALSE(controller.canImport()) << "the first choice is no material";
    EXPECT_EQ(controller.error(), select);

    controller.choose(1);
    // Connected before the read, since imported is emitted within readWorkbook().
    QSignalSpy imported(&controller, &ExcelImportController::imported);
    controller.readWorkbook(AtomicFile::read(TAVRIN_FIXTURES "/calc.xlsx"_L1));
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(imported.first().first().toInt(), 3);
    // The material goes before the rows are stored: none of them may land.
    database.exec(u"DELETE FROM Products WHERE id = %1"_s.arg(qint64(controller.selectedProductId())));
    // readWorkbook() stores nothing. The three pieces wait in the controller until store(), which
    // is why the material can vanish in between.
    EXPECT_FALSE(controller.store());
    EXPECT_EQ(controller.error(), I18n::t(u"excel.importSaveError"_s));
    EXPECT_EQ(database.value(u"SELECT count(*) FROM Order_details"_s).toInt(), 0);
}

// A refusal with a known cause is told by it; the import's own message stays for one that points at the material.
TEST_F(ExcelPickerTest, ARefusedImportIsToldByWhatRefusedIt)
{
    Database database;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(database.path()));
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"Kitchen"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    const auto cleanup = qScopeGuard([] {
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    });
    ExcelImportController controller;
    controller.loadProducts();
    controller.choose(1);
    controller.readWorkbook(AtomicFile::read(TAVRIN_FIXTURES "/calc.xlsx"_L1));
    QSqlQuery(db.connection()).exec(u"PRAGMA query_only = 1"_s);
    EXPECT_FALSE(controller.store());
    // Lifted so that the retry below can write; the error of the refused store() stays in the
    // controller to be checked.
    QSqlQuery(db.connection()).exec(u"PRAGMA query_only = 0"_s);
    EXPECT_EQ(controller.error(), I18n::t(u"common.saveError.readOnly"_s));
    EXPECT_EQ(database.value(u"SELECT count(*) FROM Order_details"_s).toInt(), 0);
    // The controller keeps its pieces and its material after a refusal, so storing again needs no
    // second read of the file.
    EXPECT_TRUE(controller.store());
    EXPECT_EQ(database.value(u"SELECT count(*) FROM Order_details"_s).toInt(), 3);
}
