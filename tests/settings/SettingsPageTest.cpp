/*
 * Runs a SettingsPage against a real database file and the secure store, then reads both back to
 * see what a change left there. A test fills the Settings row and the keys first, builds the page,
 * and then changes it through its setters or a SettingValue. Each accepted change saves the whole
 * page, so one setter is enough to show how stored values are normalised. PubValue::Payload works
 * as a tell-tale: a successful save empties it, while a refused or needless one leaves it alone.
 */
#include "settings/SettingsPage.h"

#include "Database.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>
#include <QSqlQuery>

namespace {

// The page over a database that the test fills; the store of a fresh test device.
struct SettingsPageTest : testing::Test
{
    // Replaces whatever the table holds with a single row. The INSERT names no columns, so the
    // values must cover the whole table in its own order, which is the order of Columns below,
    // with texts already quoted for SQL.
    void storeRow(const QString &values)
    {
        file.exec("DELETE FROM Settings");
        file.exec("INSERT INTO Settings VALUES (" + values + ")");
    }

    // Columns come back joined by "|" and rows by line breaks, so an empty table gives "" and a
    // second row would show up in a comparison.
    QString stored() { return file.rows("SELECT * FROM Settings").join("\n"); }
    // "absent" keeps a key that was never written apart from one that holds "0" or an empty text.
    QString key(const QString &name) { return PubValue::getSecureValue(name).value_or("absent"); }
    std::unique_ptr<SettingsPage> page() { return std::make_unique<SettingsPage>(db); }

    // The order of these members matters: db is a reference obtained from file.open(), so file has
    // to be constructed before it.
    TestDevice device;
    Database file;
    DbTransaction &db = file.open();
};

constexpr auto Columns = "fixed_top, fixed_bottom, fixed_left, fixed_right, auto_top, auto_bottom, auto_left, "
                         "auto_right, min_cut_margin, thickBlade, unit, sheetPriority, piecePriority, lessThan";

} // namespace

TEST_F(SettingsPageTest, WithoutARowThePageShowsDefaultsAndTheFirstChangeInsertsOne)
{
    file.exec("DELETE FROM Settings");
    auto settings = page();
    EXPECT_FALSE(settings->millimetres());
    EXPECT_EQ(settings->corner(), 0);
    EXPECT_EQ(settings->priority(), 0);
    // Both lists are joined so that the sheet's and the profile's values go through the same
    // check.
    for (SettingValue *value : settings->sheetValues() + settings->profileValues())
        EXPECT_EQ(value->value(), 0);
    EXPECT_EQ(stored(), "") << "building the page saves nothing";

    // One step is 0.1 while the unit is centimetres, so thickBlade becomes 0.1. The rest of the
    // inserted row comes from the defaults: corner 0 is written as 10 in auto_top and auto_right.
    settings->sheetValues()[0]->adjust(1);
    EXPECT_EQ(file.rows(QString("SELECT %1 FROM Settings").arg(Columns)),
              QStringList{"0|0|0|0|10|0|0|10|0|0.1|CM|Auto|Auto|0"});
}

// The flags are listed as top, bottom, left, right. With all four set, top and left win over the
// other pairs, which gives corner 1. A lone bottom flag makes no pair and falls back to corner 0.
// Saving writes 10 for the two chosen sides and 0 for the others, so 0.5 and 7 come back as 10 and
// 10.
TEST_F(SettingsPageTest, StoredFlagsChooseTheCornerInTheirOrderAndAreWrittenBackExactly)
{
    struct Case
    {
        const char *flags;
        int corner;
        const char *written;
    };
    for (const Case &c : {Case{"10, 10, 10, 10", 1, "10|0|10|0"}, Case{"0, 10, 0, 0", 0, "10|0|0|10"},
                          Case{"0, 10, 0, 10", 2, "0|10|0|10"}, Case{"0, 10, 10, 0", 3, "0|10|10|0"},
                          Case{"0.5, 0, 0, 7", 0, "10|0|0|10"}}) {
        storeRow(QString("0, 0, 0, 0, %1, 0, 0, 'CM', 'Auto', 'Auto', 0").arg(c.flags));
        auto settings = page();
        EXPECT_EQ(settings->corner(), c.corner) << c.flags;
        // Nothing was changed on the page, so what is written comes purely from how the row was
        // read.
        settings->save();
        EXPECT_EQ(file.rows("SELECT auto_top, auto_bottom, auto_left, auto_right FROM Settings"),
                  QStringList{c.written})
            << c.flags;
    }
}

// The unit ignores case and NULL means centimetres, but another text such as 'inch' counts as
// millimetres and is saved as MM. Priorities are matched with their case, so 'manual' is unknown
// and becomes Auto.
TEST_F(SettingsPageTest, UnitAndPriorityTextsAreReadLikeTheRestOfTheProgramReadsThem)
{
    struct Case
    {
        const char *unit, *priority;
        bool millimetres;
        int chosen;
        const char *written;
    };
    for (const Case &c :
         {Case{"'cm'", "'Manual'", false, 3, "CM|Manual"}, Case{"'mm'", "'manual'", true, 0, "MM|Auto"},
          Case{"'inch'", "'LargeToSmall'", true, 2, "MM|LargeToSmall"}, Case{"NULL", "NULL", false, 0, "CM|Auto"}}) {
        // The case texts carry their own SQL quotes, which lets NULL be passed as a real NULL and
        // not as the word.
        storeRow(QString("0, 0, 0, 0, 10, 0, 0, 10, 0, 0, %1, %2, 'Auto', 0").arg(c.unit, c.priority));
        auto settings = page();
        EXPECT_EQ(settings->millimetres(), c.millimetres) << c.unit;
        EXPECT_EQ(settings->priority(), c.chosen) << c.priority;
        settings->save();
        EXPECT_EQ(file.rows("SELECT unit, sheetPriority FROM Settings"), QStringList{c.written});
    }
}

// Fixed margins are held to 0 to 10 and lessThan to at most 1, so 12 becomes 10, -1 becomes 0 and
// 3 becomes 1. 2.34 is rounded to the step of 0.1, giving 2.3. Text that is no finite number reads
// as 0, so "Infinity" does not end up at the maximum as 5000 does.
TEST_F(SettingsPageTest, StoredNumbersAreHeldToTheirRangesAndStepsWhenWrittenBack)
{
    storeRow("12, 2.34, -1, 10, 10, 0, 0, 10, 2.5, 0.3, 'CM', 'Auto', 'Auto', 3");
    PubValue::setSecureValue("settingsSheetWasteLength", "5000");
    PubValue::setSecureValue("settingsSheetWasteWidth", "wide");
    PubValue::setSecureValue("MinimumOneDimensionalRemnantLength", "Infinity");
    auto settings = page();
    EXPECT_EQ(settings->sheetValues()[2]->text(), "۹۹۹٫۰");
    // Changing only the priority still writes the corrected margins and keys.
    settings->setPriority(1);
    EXPECT_EQ(file.rows("SELECT fixed_top, fixed_bottom, fixed_left, fixed_right, lessThan FROM Settings"),
              QStringList{"10|2.3|0|10|1"});
    EXPECT_EQ(key("settingsSheetWasteLength"), "999");
    EXPECT_EQ(key("settingsSheetWasteWidth"), "0");
    EXPECT_EQ(key("MinimumOneDimensionalRemnantLength"), "0");
    EXPECT_EQ(key("settingsProfileBlade"), "0") << "an absent key reads as 0";
}

// With the switch to millimetres 0.3 becomes 0, 2.5 becomes 3 and 50.4 becomes 50; nothing is
// multiplied by ten. Switching back cannot restore the lost decimals, it only brings back the step
// of 0.1 and the decimal in the text.
TEST_F(SettingsPageTest, SwitchingTheUnitConvertsNoNumberButRoundsToWholeMillimetres)
{
    storeRow("0, 0, 0, 0, 10, 0, 0, 10, 2.5, 0.3, 'CM', 'Auto', 'Auto', 0.5");
    PubValue::setSecureValue("MinimumOneDimensionalRemnantLength", "50.4");
    auto settings = page();
    // The pointer is kept across both switches, so the page must update this same object and not
    // replace it.
    SettingValue *remnant = settings->profileValues()[2];
    PubValue::Payload = "{}";
    settings->setMillimetres(true);
    EXPECT_EQ(file.rows("SELECT thickBlade, min_cut_margin, unit, lessThan FROM Settings"), QStringList{"0|3|MM|0.5"});
    EXPECT_EQ(key("MinimumOneDimensionalRemnantLength"), "50");
    EXPECT_EQ(remnant->text(), "۵۰");
    EXPECT_EQ(settings->sheetValues()[4]->text(), "۰٫۵") << "the area keeps its decimal";
    EXPECT_EQ(PubValue::Payload, "");

    settings->setMillimetres(false);
    EXPECT_EQ(file.rows("SELECT thickBlade, min_cut_margin, unit FROM Settings"), QStringList{"0|3|CM"});
    EXPECT_EQ(remnant->text(), "۵۰٫۰");
    EXPECT_EQ(remnant->step(), 0.1);
}

TEST_F(SettingsPageTest, ChoosingWhatIsChosenSavesNothing)
{
    auto settings = page();
    const QString before = stored();
    PubValue::Payload = "{\"kept\":true}";
    settings->setCorner(settings->corner());
    settings->setPriority(settings->priority());
    settings->setMillimetres(settings->millimetres());
    // 7 is no corner, and it has to be ignored like a repeated choice.
    settings->setCorner(7);
    // An unchanged row alone would not prove much, since a save could rewrite the same values; the
    // kept Payload shows that no save ran.
    EXPECT_EQ(PubValue::Payload, "{\"kept\":true}");
    EXPECT_EQ(stored(), before);
}

TEST_F(SettingsPageTest, AFailedSaveKeepsTheRequestAndShowsTheStoredValuesAgain)
{
    storeRow("0, 0, 0, 0, 10, 0, 0, 10, 0, 0.4, 'CM', 'Auto', 'Auto', 0");
    auto settings = page();
    // The trigger fires on UPDATE only, so it works because storeRow has already put a row there
    // for the save to update.
    file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Settings BEGIN SELECT RAISE(ABORT, 'read only'); END");
    PubValue::Payload = "{\"kept\":true}";
    QSignalSpy failed(settings.get(), &SettingsPage::saveFailed);

    settings->sheetValues()[0]->adjust(1);
    settings->setPriority(3);
    EXPECT_EQ(failed.size(), 2);
    EXPECT_EQ(settings->sheetValues()[0]->value(), 0.4) << "what is shown is what is stored";
    EXPECT_EQ(settings->priority(), 0);
    EXPECT_EQ(PubValue::Payload, "{\"kept\":true}");
    EXPECT_EQ(key("settingsProfileBlade"), "absent") << "the save stopped at the failing step";

    file.exec("DROP TRIGGER refuse");
    // The same page object saves again once the cause is gone; it need not be rebuilt.
    settings->setPriority(3);
    EXPECT_EQ(file.rows("SELECT sheetPriority FROM Settings"), QStringList{"Manual"});
}

// The row and the five keys take a change together or not at all, and a refusal is told by what refused it.
TEST_F(SettingsPageTest, AChangeIsSavedWholeOrNotAtAllAndToldByItsCause)
{
    const struct
    {
        const char *name;
        std::function<void()> refuse, allow;
        // The key of the translated message that saveFailed must carry.
        const char *told;
    } cases[] = {
        {"the settings file cannot be written", [&] { device.refuseStoreWrites(); }, [&] { device.allowStoreWrites(); },
         "common.saveError.device"},
        {"the database refuses the row",
         [&] { file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Settings BEGIN SELECT RAISE(ABORT, 'no'); END"); },
         [&] { file.exec("DROP TRIGGER refuse"); }, "common.saveError.general"},
        // The page's own connection may only read.
        {"the database may not be written", [&] { QSqlQuery(db.connection()).exec("PRAGMA query_only = 1"); },
         [&] { QSqlQuery(db.connection()).exec("PRAGMA query_only = 0"); }, "common.saveError.readOnly"},
        // Another reader holds the file, so the row's commit is refused after the store took the change, which the
        // page then puts back.
        {"the database refuses the row's commit",
         [&] {
             // BEGIN alone takes no lock in SQLite; the SELECT takes the shared one, and the open
             // transaction holds it after the query object is gone. Without a busy timeout the
             // page's commit fails at once and does not wait for the reader.
             QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
             reader.setDatabaseName(file.path());
             ASSERT_TRUE(reader.open());
             QSqlQuery read(reader);
             ASSERT_TRUE(read.exec("BEGIN") && read.exec("SELECT COUNT(*) FROM Settings") && read.next());
             QSqlQuery(db.connection()).exec("PRAGMA busy_timeout = 0");
         },
         [&] {
             QSqlQuery(db.connection()).exec("PRAGMA busy_timeout = 5000");
             QSqlQuery(QSqlDatabase::database("reader")).exec("COMMIT");
             QSqlDatabase::database("reader").close();
             QSqlDatabase::removeDatabase("reader");
         },
         "common.saveError.general"},
        // The row needs room that the disk has no more.
        {"the disk is full",
         [&] {
             // Each update now also inserts a blob of 65536 bytes, so it needs new space even
             // though the row itself hardly grows.
             file.exec("CREATE TABLE DiskFiller (b BLOB); CREATE TRIGGER grow AFTER UPDATE ON Settings BEGIN "
                       "INSERT INTO DiskFiller VALUES (zeroblob(65536)); END");
             Database::fillDisk(db.connection());
         },
         [&] {
             Database::freeDisk(db.connection());
             file.exec("DROP TRIGGER grow; DROP TABLE DiskFiller");
         },
         "common.saveError"},
    };
    // Stored once for all cases, which works because each case must leave the row as it found it.
    storeRow("0, 0, 0, 0, 10, 0, 0, 10, 0, 0.4, 'CM', 'Auto', 'Auto', 0");
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from the same store.
        PubValue::updateSecureValues({{"settingsProfileBlade", "0.3"}, {"settingsSheetWasteLength", std::nullopt}});
        auto settings = page();
        const QString row = stored();
        QSignalSpy failed(settings.get(), &SettingsPage::saveFailed);
        test.refuse();
        // Three different kinds of change, each of which must fail by itself and give one signal.
        settings->setMillimetres(true);
        settings->setCorner(2);
        settings->sheetValues()[0]->adjust(1);
        // The obstacle is removed before the checks, so that a failing one cannot leave it in the
        // way of the next case.
        test.allow();
        EXPECT_EQ(stored(), row) << "the database kept nothing of a refused change";
        EXPECT_EQ(key("settingsProfileBlade"), "0.3") << "nor did the store";
        EXPECT_EQ(key("settingsSheetWasteLength"), "absent");
        ASSERT_EQ(failed.size(), 3);
        EXPECT_EQ(failed.first().at(0).toString(), I18n::t(test.told));
        EXPECT_FALSE(settings->millimetres());
        EXPECT_EQ(settings->corner(), 0);
    }
}

// Asking for the event also clears the flag, so the second call gives the ordinary "complete".
TEST_F(SettingsPageTest, LeavingGoesBackToTheEditorOnlyOnceWhenItAsked)
{
    PubValue::RETURN_TO_NEW_PROJECT_PAGE = true;
    EXPECT_EQ(SettingsPage::leavingEvent(), "newProject");
    EXPECT_FALSE(PubValue::RETURN_TO_NEW_PROJECT_PAGE);
    EXPECT_EQ(SettingsPage::leavingEvent(), "complete");
}
