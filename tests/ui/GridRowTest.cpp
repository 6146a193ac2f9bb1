/*
 * Builds rows from maps of stored values, then puts such rows in a model. The row tests check what
 * is derived from the map: input names joined from id and field, texts for the inputs, fallback
 * trims and the wording of the delete question. The model tests follow rows through removals and
 * appends, telling a row's position apart from its identity, and check that rows made by a
 * callback are built only on demand.
 */
#include "ui/grid/GridRowItem.h"
#include "ui/grid/GridRowModel.h"

#include "localization/I18n.h"
#include "support/Testing.h"

#include <QSignalSpy>

TEST(GridRowItem, BuildsAPieceRowWithItsInputsAndReadingRules)
{
    // The factories return a raw pointer, so each row made outside a model is held in a unique_ptr
    // here.
    std::unique_ptr<GridRowItem> row(GridRowItem::piece({{"id", 17},
                                                         {"width", 12.5},
                                                         {"height", 300},
                                                         {"count", 2},
                                                         {"label", "A"},
                                                         {"isEnable", 1},
                                                         {"typeRotate", 3},
                                                         {"edgeTop", "1"},
                                                         {"edgeLeft", 2},
                                                         {"edgeSize", 3},
                                                         {"isSheet", 0}}));
    // Names join the id and the capitalised field, so id 17 and "width" give "17Width".
    EXPECT_EQ(row->value("widthName"), "17Width");
    EXPECT_EQ(row->inputName("label"), "17Label");
    EXPECT_EQ(row->texts()->value("width"), "12.5");
    EXPECT_EQ(row->texts()->value("height"), "300");
    EXPECT_EQ(row->inputFields(), QStringList({"width", "height", "count", "label"}));
    // An edge may be stored as text or number: "1" counts as on, while 2 does not.
    EXPECT_TRUE(row->edgeOn("edgeTop"));
    EXPECT_FALSE(row->edgeOn("edgeLeft"));
    EXPECT_EQ(row->edgeSizeText(), "2");
    EXPECT_EQ(row->kind(), GridRowItem::Kind::Piece);

    row->insert("hasDimensionError", true);
    EXPECT_TRUE(row->inError());
    // The dimension error is still stored as true here; switching the row off is enough to make
    // inError() false.
    row->insert("isEnable", false);
    EXPECT_FALSE(row->isEnabled());
    EXPECT_FALSE(row->inError());
}

TEST(GridRowItem, BuildsAStockRowWithTrimsFromTheSettings)
{
    std::unique_ptr<GridRowItem> row(GridRowItem::stock({{"id", 4},
                                                         {"width", 366},
                                                         {"height", 183},
                                                         {"count", 1},
                                                         {"type", QVariant()},
                                                         {"label", QVariant()},
                                                         {"trimTop", 5},
                                                         {"trimLeft", ""}},
                                                        2, {{"fixed_left", 1.5}, {"fixed_bottom", QVariant()}}));
    // The stored type is null, so the second argument, 2, takes its place.
    EXPECT_EQ(row->value("type"), 2);
    EXPECT_EQ(row->value("label"), "");
    // A trim stored in the row wins, as 5 does. The empty trimLeft falls back to fixed_left, 1.5,
    // and trimBottom, with no stored value and a null setting, ends at 0.
    EXPECT_EQ(row->value("trimTop"), 5);
    EXPECT_EQ(row->value("trimLeft"), 1.5);
    EXPECT_EQ(row->value("trimBottom"), 0);
    EXPECT_EQ(row->texts()->value("trimLeft"), "1.5");
    EXPECT_EQ(row->value("trimRightName"), "4TrimRight");
    EXPECT_EQ(row->kind(), GridRowItem::Kind::ProfileStock);

    std::unique_ptr<GridRowItem> added(GridRowItem::stock({{"id", 5}, {"width", 10}}, 1, {}, nullptr, true));
    EXPECT_EQ(added->texts()->value("width"), "10");
    EXPECT_EQ(added->texts()->value("height"), "0");
    EXPECT_EQ(added->texts()->value("label"), "");
}

TEST(GridRowItem, WordsTheDeleteQuestionByKindWithTheSizesAsHeld)
{
    // The row's own type 2 must beat the default type 1 passed beside it, or this would be worded
    // as a sheet.
    std::unique_ptr<GridRowItem> profile(GridRowItem::stock({{"id", 1}, {"width", 600}, {"type", 2}}, 1, {}));
    std::unique_ptr<GridRowItem> sheet(
        GridRowItem::stock({{"id", 2}, {"width", 366}, {"height", 183}, {"type", 1}}, 1, {}));
    std::unique_ptr<GridRowItem> piece(GridRowItem::piece({{"id", 3}, {"width", 50}, {"height", 0}}));
    const QString sure = I18n::t("store.delete.confirm");
    EXPECT_EQ(profile->deleteTitle(), I18n::t("store.delete.branchTitle"));
    EXPECT_EQ(profile->deleteQuestion(), I18n::t("store.delete.branchQuestion") + " 600 " + sure);
    EXPECT_EQ(sheet->deleteTitle(), I18n::t("store.delete.sheetTitle"));
    // The height is written before the width, so 366 wide and 183 high reads 183×366. A profile
    // names its width alone, and a piece keeps even a zero height.
    EXPECT_EQ(sheet->deleteQuestion(), I18n::t("store.delete.sheetQuestion") + " 183×366 " + sure);
    EXPECT_EQ(piece->deleteQuestion(), I18n::t("store.delete.pieceQuestion") + " 0×50 " + sure);
}

TEST(GridRowModel, KeepsRowsByIdentityAndRenumbersAfterARemoval)
{
    GridRowModel model;
    QList<GridRowItem *> rows;
    for (int id = 1; id <= 3; ++id)
        rows << GridRowItem::piece({{"id", id}});
    model.setRows(rows);
    GridRowItem *second = model.rowAt(1);
    // Text as typed, with a comma, lives in the row itself; finding it unchanged after the removal
    // shows that the row was moved and not rebuilt.
    second->texts()->insert("width", "12,5");

    // The spy starts after setRows(), so it counts only what the removals emit: one dataChanged,
    // though both remaining rows get a new position.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.remove(rows[0]);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowAt(0), second);
    EXPECT_EQ(model.data(model.index(0), GridRowModel::PositionRole), 0);
    EXPECT_EQ(model.rowAt(0)->texts()->value("width"), "12,5");
    EXPECT_EQ(changed.count(), 1);
    // A row that is no longer in the model must be ignored, leaving both others in place.
    model.remove(rows[0]);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowAt(5), nullptr);
}

TEST(GridRowModel, BuildsAGivenRowOnceWhenFirstAskedForAndKeepsKeysThroughARemoval)
{
    GridRowModel model;
    QList<int> built;
    // The callback gets a key from 0 to 3 and records it, so `built` shows which rows were made
    // and in what order.
    model.setRows(4, [&built](int key) {
        built << key;
        return GridRowItem::piece({{"id", 10 + key}});
    });
    EXPECT_EQ(model.rowCount(), 4);
    // builtRowAt() only looks; asking for RowRole is what builds the row, and rowAt() then returns
    // the same one.
    EXPECT_EQ(model.builtRowAt(2), nullptr);
    GridRowItem *third = model.data(model.index(2), GridRowModel::RowRole).value<GridRowItem *>();
    EXPECT_EQ(model.rowAt(2), third);
    EXPECT_EQ(built, QList<int>({2}));

    model.remove(third);
    model.append(GridRowItem::piece({{"id", 99}}));
    // Removing key 2 leaves keys 0, 1 and 3, so position 2 now holds key 3. The appended row did
    // not come from the callback and has key -1.
    EXPECT_EQ(model.keyAt(2), 3);
    EXPECT_EQ(model.keyAt(3), -1);
    EXPECT_EQ(model.rowAt(2)->value("id"), 13);
    EXPECT_EQ(model.rows().size(), 4);
    // rowAt(2) built key 3, giving id 13, and rows() then built the remaining 0 and 1. Key 2 is
    // not built again.
    EXPECT_EQ(built, QList<int>({2, 3, 0, 1}));
}
