#include "inventory/StockListing.h"

#include "Stock.h"
#include "inventory/CatalogueListing.h"
#include "inventory/InventoryReport.h"
#include "localization/I18n.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

QStringList ids(const StockListing &listing)
{
    QStringList out;
    for (const GridRowItem *row : listing.rows()->rows())
        out << row->value("width").toString() + "x" + row->value("height").toString();
    return out;
}

} // namespace

using StockListingTest = StockTest;

TEST_F(StockListingTest, AnEmptyListingGetsOneBlankRowOfTheFirstMaterialOfItsType)
{
    StockListing listing;
    listing.load();
    ASSERT_EQ(listing.rowCount(), 1);
    EXPECT_EQ(storeRows(), QStringList({"1|0|0|0|1|-|-|-|-|1|"}));

    listing.setMode(2);
    ASSERT_EQ(listing.rowCount(), 1);
    EXPECT_EQ(storeRows().last(), "11|0|0|0|1|-|-|-|-|2|");

    // Only an empty query makes the row: one of a missing material lists nothing and adds nothing.
    file.exec("DELETE FROM Store; INSERT INTO Store (productId, width, height, count, type) VALUES (99, 1, 1, 1, 1)");
    listing.setMode(1);
    EXPECT_EQ(listing.rowCount(), 0);
    EXPECT_EQ(storeRows().size(), 1);
    EXPECT_EQ(listing.addRow(), 0);

    // Without a material of the type nothing can be added.
    file.exec("DELETE FROM Store; DELETE FROM Products WHERE type = 2");
    StockListing bare;
    bare.setMode(2);
    EXPECT_EQ(bare.rowCount(), 0);
    EXPECT_EQ(bare.addRow(), -1);
    EXPECT_TRUE(storeRows().isEmpty());
}

TEST_F(StockListingTest, SortsByTheChosenChipAndTheMaterialFilters)
{
    stock(1, 300, 100, 5);
    stock(1, 200, 200, 1);
    stock(2, 100, 50, 9);
    StockListing listing;
    listing.load();
    EXPECT_EQ(ids(listing), QStringList({"300x100", "200x200", "100x50"}));
    const QList<std::pair<QString, QStringList>> cases{
        {"maxMetric", {"200x200", "300x100", "100x50"}},
        {"minMetric", {"100x50", "300x100", "200x200"}},
        {"maxCount", {"100x50", "300x100", "200x200"}},
        {"minCount", {"200x200", "300x100", "100x50"}},
    };
    for (const auto &[chip, order] : cases) {
        listing.setActiveSort(chip);
        EXPECT_EQ(ids(listing), order) << chip.toStdString();
    }
    listing.setMaterialId(2);
    EXPECT_EQ(ids(listing), QStringList({"100x50"}));
    EXPECT_EQ(listing.activeSort(), "minCount");

    // A mode change goes back to every material and the chip for all rows.
    listing.setMode(2);
    EXPECT_EQ(listing.materialId(), 0);
    EXPECT_EQ(listing.activeSort(), "all");
}

TEST_F(StockListingTest, TheFooterFollowsKeystrokesThatAreStoredOnlyOnCommit)
{
    stock(1, 244, 122, 3);
    StockListing listing;
    listing.load();
    EXPECT_EQ(listing.metricText(), "8.93");
    GridRowItem *row = listing.rows()->rowAt(0);
    listing.edit(row, "count", "6");
    EXPECT_EQ(listing.piecesText(), "6");
    EXPECT_EQ(listing.metricText(), "17.86");
    EXPECT_EQ(storeRows().first().section('|', 3, 3), "3");

    row->texts()->insert("count", "6");
    listing.commit(row, "count", false);
    EXPECT_EQ(storeRows().first().section('|', 3, 3), "6");

    row->texts()->insert("width", "1,,");
    listing.commit(row, "width", false);
    EXPECT_EQ(row->texts()->value("width"), "1");
    EXPECT_EQ(storeRows().first().section('|', 1, 1), "1");
}

// A commit stores the whole record as the row shows it: trims that followed the settings become the row's own, so
// they stay when the settings change. A field passed through keeps its text, and an empty priority the stored one.
TEST_F(StockListingTest, ACommitStoresTheWholeStoredRecord)
{
    file.exec("UPDATE Settings SET fixed_top = 1, fixed_bottom = 2, fixed_left = 3, fixed_right = 4");
    stock(1, 244, 122, 3);
    for (const char *field : {"width", "priority", "label"}) {
        SCOPED_TRACE(field);
        file.exec("UPDATE Store SET trimTop = NULL, trimBottom = NULL, trimLeft = NULL, trimRight = NULL");
        StockListing listing;
        listing.load();
        GridRowItem *row = listing.rows()->rowAt(0);
        listing.commit(row, field, false);
        EXPECT_EQ(storeRows(), QStringList({"1|244|122|3|-|1|2|3|4|1|"}));
        EXPECT_EQ(row->texts()->value("priority"), "");
        EXPECT_EQ(row->texts()->value("width"), "244");
    }
    file.exec("UPDATE Settings SET fixed_top = 0");
    StockListing later;
    later.load();
    EXPECT_EQ(later.rows()->rowAt(0)->texts()->value("trimTop"), "1");
}

// A sort chip, a mode switch, the material picker and a column switch take no focus: the value being typed is
// stored before the listing is read again, so what the new listing shows and counts is what is stored.
TEST_F(StockListingTest, ShownIsStoredWhenAControlWithoutFocusReloads)
{
    stock(1, 244, 122, 3);
    stock(2, 100, 50, 9);
    const std::pair<const char *, std::function<void(StockListing &)>> reloads[] = {
        {"a sort chip", [](StockListing &listing) { listing.setActiveSort("maxCount"); }},
        {"the material picker", [](StockListing &listing) { listing.setMaterialId(1); }},
        {"a column switch", [](StockListing &listing) { listing.setShowTrimColumns(true); }},
        {"a mode switch", [](StockListing &listing) { listing.setMode(2); }},
    };
    for (const auto &[name, reload] : reloads) {
        SCOPED_TRACE(name);
        file.exec("UPDATE Store SET count = 3, width = 244 WHERE productId = 1");
        StockListing listing;
        listing.load();
        GridRowItem *row = listing.rows()->rowAt(0);
        listing.edit(row, "count", "7");
        listing.edit(row, "width", "250,55");
        reload(listing);
        EXPECT_EQ(storeRows().first().section('|', 0, 3), "1|250.5|122|7");
        if (listing.mode() == 1) {
            const QList<GridRowItem *> rows = listing.rows()->rows();
            const auto found = std::ranges::find_if(
                rows, [](const GridRowItem *item) { return item->value("productId").toInt() == 1; });
            ASSERT_NE(found, rows.end());
            const GridRowItem *shown = *found;
            EXPECT_EQ(shown->texts()->value("count"), "7");
            EXPECT_EQ(shown->texts()->value("width"), "250.5");
            EXPECT_EQ(listing.piecesText(), listing.materialId() == 1 ? "7" : "16");
        }
    }
}

TEST_F(StockListingTest, ATrimAboveItsSideIsRestoredWithAMessage)
{
    stock(1, 244, 122, 3, 1, {}, "1, 5, 5, 5, 5");
    StockListing listing;
    QSignalSpy messages(&listing, &StockListing::message);
    listing.load();
    GridRowItem *row = listing.rows()->rowAt(0);
    struct Case
    {
        QString field, typed;
        QVariant restored;
    };
    const QList<Case> cases{
        {"trimTop", "122", QVariant()},
        {"trimTop", "123", "122"},
        {"trimLeft", "250", "5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listing.edit(row, c.field, c.typed), c.restored) << c.field.toStdString() << c.typed.toStdString();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).at(0), I18n::t("store.validation.verticalTrimTooLarge"));
    EXPECT_EQ(messages.at(1).at(0), I18n::t("store.validation.horizontalTrimTooLarge"));

    // On a row whose sides are still 0 every trim falls back to 0.
    const int added = listing.addRow();
    EXPECT_EQ(listing.edit(listing.rows()->rowAt(added), "trimRight", "3"), "0");
}

TEST_F(StockListingTest, EnterWalksTheShownFieldsAndAppendsARowAfterTheLast)
{
    stock(3, 244, 122, 3);
    StockListing listing;
    listing.load();
    listing.setShowLabelColumn(true);
    GridRowItem *row = listing.rows()->rowAt(0);
    EXPECT_EQ(listing.commit(row, "count", true), QVariantMap({{"position", 0}, {"field", "label"}}));
    EXPECT_EQ(listing.commit(row, "label", true), QVariantMap({{"position", 1}, {"field", "width"}}));
    ASSERT_EQ(listing.rowCount(), 2);
    // The new row takes the last row's material and the next priority.
    EXPECT_EQ(storeRows().last(), "3|0|0|0|1|0|0|0|0|1|");
    // The column switch is kept for the next visit.
    EXPECT_EQ(PubValue::getSecureValue("storeShowLabelColumn"), "true");
    EXPECT_TRUE(StockListing().showLabelColumn());
    listing.setShowLabelColumn(false);
    EXPECT_FALSE(StockListing().showLabelColumn());
}

TEST_F(StockListingTest, DeletingTheOnlyListedRowIsRefused)
{
    stock(1, 244, 122, 3);
    stock(2, 100, 100, 1);
    StockListing listing;
    QSignalSpy messages(&listing, &StockListing::message);
    listing.setMaterialId(1);
    listing.deleteRow(listing.rows()->rowAt(0));
    EXPECT_EQ(messages.takeFirst().at(0), I18n::t("store.delete.minimum"));
    EXPECT_EQ(storeRows().size(), 2);

    listing.setMaterialId(0);
    listing.deleteRow(listing.rows()->rowAt(0));
    EXPECT_EQ(messages.takeFirst().at(0), I18n::t("store.delete.sheetSuccess"));
    EXPECT_EQ(storeRows(), QStringList({"2|100|100|1|-|-|-|-|-|1|"}));
}

TEST_F(StockListingTest, ChoosingAMaterialWritesItAlone)
{
    stock(1, 244, 122, 3);
    StockListing listing;
    listing.load();
    GridRowItem *row = listing.rows()->rowAt(0);
    listing.chooseMaterial(row, 4);
    EXPECT_EQ(storeRows(), QStringList({"4|244|122|3|-|-|-|-|-|1|"}));
    EXPECT_EQ(row->value("productId"), 4);
}

TEST_F(StockListingTest, ArrangeMergesTheListingInOneTransaction)
{
    stock(1, 244, 122, 3, 1, {}, "2, 0, 0, 0, 0");
    stock(1, 100, 50, 1, 1, {}, "5, 0, 0, 0, 0");
    stock(1, 244, 122, 4, 1, {}, "1, 0, 0, 0, 0");
    stock(1, 200, 100, 0);
    stock(11, 600, 0, 2, 2);
    StockListing listing;
    listing.load();
    listing.rows()->rowAt(1)->texts()->insert("width", "100.0");
    listing.arrange();
    EXPECT_EQ(storeRows(),
              QStringList({"11|600|0|2|-|-|-|-|-|2|", "1|244|122|7|1|0|0|0|0|1|", "1|100|50|1|5|0|0|0|0|1|"}));
    EXPECT_EQ(ids(listing), QStringList({"244x122", "100x50"}));

    // A failing write leaves the stock as it was.
    file.exec("CREATE TRIGGER refuse BEFORE INSERT ON Store BEGIN SELECT RAISE(ABORT, 'full'); END");
    const QStringList before = storeRows();
    EXPECT_FALSE(listing.arrange());
    EXPECT_EQ(storeRows(), before);
}

TEST_F(StockListingTest, OpensOnProfilesForABarProjectAndBackReturnsToTheEditorOnce)
{
    file.exec("INSERT INTO Orders (id, name, date, showLabel, typeOptimal) VALUES (7, 'p', 'd', 'None', 1)");
    PubValue::PROJECT_ID = 7;
    EXPECT_EQ(StockListing().mode(), 2);
    PubValue::PROJECT_ID = 8;
    EXPECT_EQ(StockListing().mode(), 1);

    PubValue::RETURN_TO_NEW_PROJECT_PAGE = true;
    EXPECT_EQ(StockListing::backEvent(), "newProject");
    EXPECT_EQ(StockListing::backEvent(), "complete");
}

TEST_F(StockListingTest, ALargeListingBuildsARowWhenItIsFirstAskedForAndCountsEveryRow)
{
    file.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
              "INSERT INTO Store (productId, width, height, count, type, trimTop) SELECT 1, 100, 100, 1, 1, "
              "CASE WHEN i <= 150 THEN 2 ELSE NULL END FROM n");
    StockListing listing;
    listing.load();
    GridRowModel &rows = *listing.rows();
    EXPECT_EQ(listing.rowCount(), 300);
    EXPECT_EQ(listing.piecesText(), "300");
    EXPECT_EQ(listing.metricText(), "300");
    EXPECT_EQ(rows.builtRowAt(0), nullptr);

    // Asked for by a view, one row is built with its stored fields and no other.
    GridRowItem *middle = rows.data(rows.index(150), GridRowModel::RowRole).value<GridRowItem *>();
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(rows.builtRowAt(150), middle);
    EXPECT_EQ(rows.rowAt(150), middle);
    EXPECT_EQ(middle->texts()->value("trimTop"), "0");
    EXPECT_EQ(rows.builtRowAt(149), nullptr);

    // A keystroke on a built row moves the footer, which still counts the rows not built.
    listing.edit(middle, "count", "5");
    EXPECT_EQ(listing.piecesText(), "304");
    middle->texts()->insert("count", "5");
    listing.commit(middle, "count", false);

    // Enter goes on into a row not built yet; adding one builds only the last.
    EXPECT_EQ(listing.commit(middle, "count", true), QVariantMap({{"position", 151}, {"field", "width"}}));
    EXPECT_EQ(listing.addRow(), 300);
    EXPECT_EQ(rows.builtRowAt(298), nullptr);

    // Arranging reads the rows not built as they would show, merges them with the built ones and drops the empty.
    listing.arrange();
    EXPECT_EQ(storeRows(), QStringList({"1|100|100|150|0|2|0|0|0|1|", "1|100|100|154|0|0|0|0|0|1|"}));
}

TEST_F(StockListingTest, AFailedWriteIsToldAndKeepsTheScreen)
{
    stock(1, 244, 122, 3);
    stock(1, 100, 100, 1);
    StockListing listing;
    QSignalSpy messages(&listing, &StockListing::message);
    listing.load();
    file.exec("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'locked'); END;"
              "CREATE TRIGGER refuseDelete BEFORE DELETE ON Store BEGIN SELECT RAISE(ABORT, 'locked'); END");
    GridRowItem *row = listing.rows()->rowAt(0);
    row->texts()->insert("count", "9");
    listing.commit(row, "count", false);
    listing.deleteRow(row);
    listing.chooseMaterial(row, 2);
    EXPECT_EQ(messages.size(), 3);
    EXPECT_EQ(listing.rowCount(), 2);
    EXPECT_EQ(storeRows().first(), "1|244|122|3|-|-|-|-|-|1|");
    // In the screen's own words, never the engine's; a trigger's refusal names no cause.
    for (const QList<QVariant> &message : messages)
        EXPECT_EQ(message.first().toString(), I18n::t("common.saveError.general"));
    // A refused arrangement changed nothing, so the rows stay, with what was typed into them.
    listing.rows()->rowAt(1)->texts()->insert("width", "90");
    EXPECT_FALSE(listing.arrange());
    EXPECT_EQ(listing.rows()->rowAt(1)->texts()->value("width"), "90");
    // A new listing, a column switched on, brings back what was typed and not stored, still to be stored.
    listing.setShowLabelColumn(true);
    EXPECT_EQ(listing.rows()->rowAt(0)->texts()->value("count"), "9");
    EXPECT_EQ(listing.rows()->rowAt(1)->texts()->value("width"), "90");
    file.exec("DROP TRIGGER refuseUpdate");
    listing.commit(listing.rows()->rowAt(0), "count", false);
    EXPECT_EQ(storeRows().first().section('|', 3, 3), "9");
}

// A refused write is told by what refused it, the database's row or the store's column switch alike.
TEST_F(StockListingTest, ARefusedWriteIsToldByWhatRefusedIt)
{
    stock(1, 244, 122, 3);
    StockListing listing;
    listing.load();
    const QSqlDatabase connection = DbTransaction::getInstance().connection();
    const auto commit = [&] {
        GridRowItem *row = listing.rows()->rowAt(0);
        row->texts()->insert("count", "9");
        listing.commit(row, "count", false);
    };
    const struct
    {
        const char *name;
        std::function<void()> refuse, write, allow;
        const char *told;
    } cases[] = {
        {"the database refuses the row",
         [&] { file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END"); },
         commit, [&] { file.exec("DROP TRIGGER refuse"); }, "common.saveError.general"},
        {"the database may not be written", [&] { QSqlQuery(connection).exec("PRAGMA query_only = 1"); }, commit,
         [&] { QSqlQuery(connection).exec("PRAGMA query_only = 0"); }, "common.saveError.readOnly"},
        {"the settings file cannot be written", [&] { device->refuseStoreWrites(); },
         [&] { listing.setShowLabelColumn(true); }, [&] { device->allowStoreWrites(); }, "common.saveError.device"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        QSignalSpy told(&listing, &StockListing::message);
        test.refuse();
        test.write();
        test.allow();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.first().first().toString(), I18n::t(test.told));
    }
}

TEST_F(StockListingTest, TheScreensOfAnUnreadableDatabaseOpenEmpty)
{
    stock(1, 300, 100, 5);
    // As a failed restore leaves it: every query is refused.
    DbTransaction::getInstance().closeDb();
    EXPECT_NO_THROW({
        StockListing listing;
        listing.load();
        EXPECT_EQ(listing.rowCount(), 0);
        EXPECT_EQ(listing.addRow(), -1);
        QSignalSpy told(&listing, &StockListing::message);
        EXPECT_FALSE(listing.arrange());
        EXPECT_EQ(told.size(), 1);
    });
    EXPECT_NO_THROW({
        CatalogueListing catalogue;
        EXPECT_TRUE(catalogue.rows().isEmpty());
    });
    EXPECT_NO_THROW({
        InventoryReport report;
        report.setMode(2);
        EXPECT_EQ(report.itemCount(), 0);
        EXPECT_EQ(report.overall(), 0);
    });
}

// Text that a refused write left over a reload is pending in a row that no view has built again, and in a row of
// another mode or material: the footer counts it as shown, arranging reads it, and the next commit stores it.
TEST_F(StockListingTest, PendingTextOfARowNotInViewIsShownCountedAndStored)
{
    const std::pair<const char *, std::function<void(StockListing &)>> reloads[] = {
        {"a row not built again", [](StockListing &listing) { listing.setActiveSort("maxCount"); }},
        {"a row of another mode", [](StockListing &listing) { listing.setMode(2); }},
        {"a row of another material", [](StockListing &listing) { listing.setMaterialId(2); }},
    };
    for (const auto &[name, reload] : reloads) {
        SCOPED_TRACE(name);
        file.exec("DELETE FROM Store");
        stock(1, 244, 122, 3);
        stock(2, 100, 100, 1);
        stock(11, 600, 0, 2, 2);
        StockListing listing;
        listing.load();
        GridRowItem *row = listing.rows()->rowAt(0);
        file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END");
        listing.edit(row, "count", "7");
        listing.commit(row, "count", false);
        reload(listing);
        if (listing.mode() == 1 && listing.materialId() == 0) {
            ASSERT_EQ(listing.rows()->builtRowAt(0), nullptr);
            EXPECT_EQ(listing.piecesText(), "8");
        }
        file.exec("DROP TRIGGER refuse");
        listing.commitPending();
        EXPECT_EQ(storeRows().first(), "1|244|122|7|-|0|0|0|0|1|");
        if (listing.mode() == 1 && listing.materialId() == 0) {
            EXPECT_EQ(listing.rows()->rowAt(0)->texts()->value("count"), "7");
        }
    }

    // Arranging reads what a row not built again shows.
    file.exec("DELETE FROM Store");
    stock(1, 244, 122, 3);
    stock(1, 100, 100, 1);
    StockListing listing;
    listing.load();
    file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END");
    GridRowItem *row = listing.rows()->rowAt(0);
    listing.edit(row, "count", "7");
    listing.commit(row, "count", false);
    listing.setActiveSort("minCount");
    file.exec("DROP TRIGGER refuse");
    ASSERT_EQ(listing.rows()->builtRowAt(1), nullptr);
    EXPECT_TRUE(listing.arrange());
    EXPECT_EQ(storeRows(), QStringList({"1|244|122|7|0|0|0|0|0|1|", "1|100|100|1|0|0|0|0|0|1|"}));
}

// The arranged rows are the stored ones: nothing is written again after them, so nothing there can be refused.
TEST_F(StockListingTest, ASuccessfulArrangementWritesNoRowAgain)
{
    stock(1, 244, 122, 3);
    stock(1, 244, 122, 4);
    StockListing listing;
    listing.load();
    listing.rows()->rowAt(0);
    listing.rows()->rowAt(1);
    QSignalSpy told(&listing, &StockListing::message);
    // The replaced rows are kept aside in the file, so that a write to one of them would be seen and refused.
    file.exec("CREATE TRIGGER keep BEFORE DELETE ON Store BEGIN SELECT RAISE(IGNORE); END;"
              "CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_TRUE(listing.arrange());
    EXPECT_EQ(told.size(), 0);
    EXPECT_EQ(storeRows(),
              QStringList({"1|244|122|3|-|-|-|-|-|1|", "1|244|122|4|-|-|-|-|-|1|", "1|244|122|7|0|0|0|0|0|1|"}));
}

// A label whose write was refused is typed text like any other: a reload keeps it in its row, whether or not a view
// builds that row again or the listing shows it at all, arranging reads it, and the next commit stores it.
TEST_F(StockListingTest, RefusedLabelStaysPending)
{
    const std::pair<const char *, std::function<void(StockListing &)>> reloads[] = {
        {"a row not built again", [](StockListing &listing) { listing.setActiveSort("maxCount"); }},
        {"a row of another mode", [](StockListing &listing) { listing.setMode(2); }},
    };
    for (const auto &[name, reload] : reloads) {
        SCOPED_TRACE(name);
        file.exec("DELETE FROM Store");
        stock(1, 244, 122, 3);
        stock(2, 100, 100, 5);
        StockListing listing;
        listing.load();
        GridRowItem *row = listing.rows()->rowAt(0);
        file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END");
        listing.edit(row, "label", "A1");
        reload(listing);
        file.exec("DROP TRIGGER refuse");
        if (listing.mode() == 1) {
            EXPECT_EQ(listing.rows()->rowAt(1)->texts()->value("label"), "A1");
        }
        listing.commitPending();
        EXPECT_EQ(storeRows().first(), "1|244|122|3|-|0|0|0|0|1|A1");
    }

    file.exec("DELETE FROM Store");
    stock(1, 244, 122, 3);
    stock(1, 244, 122, 4, 1, "A1");
    StockListing listing;
    listing.load();
    file.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Store BEGIN SELECT RAISE(ABORT, 'no'); END");
    listing.edit(listing.rows()->rowAt(0), "label", "A1");
    listing.setActiveSort("minCount");
    file.exec("DROP TRIGGER refuse");
    ASSERT_EQ(listing.rows()->builtRowAt(0), nullptr);
    EXPECT_TRUE(listing.arrange());
    EXPECT_EQ(storeRows(), QStringList({"1|244|122|7|0|0|0|0|0|1|A1"}));
}
