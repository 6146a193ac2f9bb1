/*
 * Exercises the model behind the editor's piece grid without any QML, on a database of its own. A
 * test types text into a row, commits it by a field, by Enter or along with another action, and
 * then compares three things: the stored column, the text in the row, and the summary or the marks
 * for pieces that fit no sheet. Refusals are forced by SQL triggers, a full disk, a closed
 * connection or a settings store that cannot be written, and counted through writeFailed. The
 * project id, its name and the database connection are process-wide, so they are set up before
 * each test and cleared after it.
 */
#include "editor/PieceModel.h"

#include "editor/EditorWorkbook.h"
#include "editor/PieceRows.h"
#include "localization/I18n.h"
#include "optimization/ProjectOptimizationPayload.h"

#include "../data/Database.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QSignalSpy>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// A project of either kind on a copy of the shipped database, with one sheet material of 250 x 350.
class PieceModelTest : public testing::Test
{
protected:
    // Each test starts as a sheet project; one that needs bars changes the order in the database
    // and opens the model again.
    void SetUp() override { openProject(ProjectKind::Sheets); }

    void TearDown() override
    {
        // The model and the database file are still alive here, since the members are destroyed
        // after TearDown.
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    void openProject(ProjectKind kind, const QString &showLabel = u"None"_s)
    {
        // The connection comes first, because the order below is added through it.
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        file.exec(u"INSERT INTO Products (id, name, price, isRotate, type, width, height)"
                  " VALUES (50, 'Board', '1', 'false', 1, 250, 350)"_s);
        DbTransaction &db = DbTransaction::getInstance();
        // The stored name differs from the one set as the project's name below, so a test can see
        // that the current name was written.
        db.addOrder({0, u"Old name"_s, u""_s, showLabel, int(kind)});
        PubValue::PROJECT_ID = db.getLastOrderId();
        PubValue::PROJECT_NAME = u"Kitchen"_s;
    }

    // By default a piece is on the 250 x 350 board, may not turn and is switched on. Returns the
    // id of the new row, which is the highest in the table.
    qint64 addPiece(double width, double height, int count, qint64 productId = 50, int typeRotate = 0, int isEnable = 1)
    {
        OrderDetailRow row;
        row.orderId = PubValue::PROJECT_ID;
        row.width = width;
        row.height = height;
        row.count = count;
        row.productId = productId;
        row.typeRotate = typeRotate;
        row.isEnable = isEnable;
        DbTransaction::getInstance().addOrderDetails(row);
        return file.value(u"SELECT max(id) FROM Order_details"_s).toLongLong();
    }

    QString stored(qint64 id, const QString &column)
    {
        // Goes past the model, so it shows what has reached the database and not what is merely
        // typed.
        return file.value(u"SELECT %1 FROM Order_details WHERE id = %2"_s.arg(column).arg(id)).toString();
    }

    // Makes the row's item if no one has asked for it yet. A test about rows that are not made has
    // to use madeAt instead, as this call would spoil it.
    GridRowItem *row(int position) { return model.rows()->rowAt(position); }

    void type(int position, const QString &field, const QString &text)
    {
        // Does what an input does on a keystroke: the text goes into the row first, then the model
        // is told which field changed. Storing it takes a commit.
        row(position)->texts()->insert(field, text);
        model.edit(row(position), field);
    }

    // The order matters at the end of a test: the model goes first, then the database file, then
    // the device.
    TestDevice device;
    Database file;
    PieceModel model;
};

TEST_F(PieceModelTest, PassingThroughAFieldLeavesItsValue)
{
    const qint64 id = addPiece(60.55, 40, 2);
    model.open();
    // Nothing was typed, so these commits must not write. If they did, 60.55 would be cut to one
    // decimal, as the 1,25 typed below becomes 1.2.
    model.commit(row(0), u"width"_s);
    model.commitPending();
    EXPECT_EQ(stored(id, u"width"_s), u"60.55"_s);

    type(0, u"height"_s, u"1,25"_s);
    model.commit(row(0), u"height"_s);
    EXPECT_EQ(stored(id, u"height"_s), u"1.2"_s);
    EXPECT_EQ(stored(id, u"width"_s), u"60.55"_s);
    // The input takes over the stored form, so the row shows what the database holds.
    EXPECT_EQ(row(0)->texts()->value(u"height"_s).toString(), u"1.2"_s);

    // Text that makes no number is committed as 0 rather than refused.
    type(0, u"width"_s, u"1,,"_s);
    model.commit(row(0), u"width"_s);
    EXPECT_EQ(stored(id, u"width"_s), u"0"_s);
}

TEST_F(PieceModelTest, TypedTextIsWrittenBeforeTheRowsAreReadAgain)
{
    const qint64 first = addPiece(10, 10, 1);
    model.open();
    type(0, u"width"_s, u"40"_s);
    EXPECT_EQ(stored(first, u"width"_s), u"10"_s) << "a keystroke writes nothing";

    // Adding a row writes the pending 40 first, or reading the rows again would bring back the 10.
    EXPECT_EQ(model.addRow(), 1);
    EXPECT_EQ(stored(first, u"width"_s), u"40"_s);
    EXPECT_EQ(row(1)->value(u"productId"_s).toLongLong(), 50);

    // Switching one row commits the text pending in another, and the leading zeros go: 007 becomes
    // 7.
    type(1, u"count"_s, u"007"_s);
    model.toggleEnabled(row(0));
    EXPECT_EQ(row(1)->value(u"count"_s).toInt(), 7);

    // Pending again in the first row while the second is removed; the delete must not lose it.
    type(0, u"width"_s, u"55"_s);
    model.removeRow(row(1));
    EXPECT_EQ(model.rows()->rowCount(), 1);
    EXPECT_EQ(stored(first, u"width"_s), u"55"_s);
}

// Enter past the last row stores the field and the new row in one transaction, which waits for the disk once:
// when the new row is refused, the field is not stored either and stays pending, and the next Enter stores both.
TEST_F(PieceModelTest, EnterPastTheLastRowStoresTheFieldWithTheNewRow)
{
    const qint64 id = addPiece(10, 10, 1);
    model.open();
    QSignalSpy refused(&model, &PieceModel::writeFailed);
    type(0, u"width"_s, u"1,25"_s);
    // The answer is the place of the next focus, a row and a field.
    EXPECT_EQ(model.enter(row(0), u"width"_s), (QVariantList{0, u"height"_s}));
    EXPECT_EQ(stored(id, u"width"_s), u"1.2"_s) << "Enter within the row commits the field alone";

    type(0, u"count"_s, u"05"_s);
    // The trigger stops the insert alone, and the update of the count would pass by itself. That
    // the stored count stays 1 therefore shows that both were rolled back together.
    file.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON Order_details BEGIN SELECT RAISE(ABORT, 'full'); END"_s);
    // A row of -1 says that none was added and the focus has nowhere to go.
    EXPECT_EQ(model.enter(row(0), u"count"_s), (QVariantList{-1, u"width"_s}));
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(stored(id, u"count"_s), u"1"_s);
    EXPECT_EQ(model.rows()->rowCount(), 1);
    // The input already shows the cleaned 5 and the summary counts it, although the database still
    // holds 1.
    EXPECT_EQ(row(0)->texts()->value(u"count"_s).toString(), u"5"_s);
    EXPECT_EQ(model.summary()->pieces(), u"5"_s);

    file.exec(u"DROP TRIGGER refuse"_s);
    EXPECT_EQ(model.enter(row(0), u"count"_s), (QVariantList{1, u"width"_s}));
    EXPECT_EQ(stored(id, u"count"_s), u"5"_s);
    EXPECT_EQ(model.rows()->rowCount(), 2);
    // The refused attempt left no row behind, so the retry makes it two and not three.
    EXPECT_EQ(file.value(u"SELECT count(*) FROM Order_details"_s).toInt(), 2);
    EXPECT_FALSE(row(1)->value(u"hasDimensionError"_s).toBool());
    EXPECT_EQ(model.summary()->property("rows").toString(), u"2"_s);
}

// Enter past the last row adds one: the rows in view keep their items, so their delegates stay and nothing is made
// again for every piece typed.
TEST_F(PieceModelTest, AnAddedRowJoinsTheGridWithoutRemakingTheOthers)
{
    addPiece(400, 40, 2);
    model.open();
    GridRowItem *first = row(0);
    // A width of 400 is more than the board's 250 and the piece may not turn, so it starts out
    // marked; the mark has to survive the added row.
    ASSERT_TRUE(first->value(u"hasDimensionError"_s).toBool());
    QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(model.rows(), &PieceRows::countChanged);

    EXPECT_EQ(model.addRow(), 1);
    EXPECT_EQ(reset.size(), 0);
    ASSERT_EQ(inserted.size(), 1);
    // The second argument of rowsInserted is the first new position: 1, right after the only row.
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
    EXPECT_EQ(counted.size(), 1);
    // The same pointer, not merely an equal row: a view keeps its delegate only as long as the
    // item is the same.
    EXPECT_EQ(row(0), first);
    EXPECT_TRUE(first->value(u"hasDimensionError"_s).toBool());
    EXPECT_EQ(row(1)->value(u"productId"_s).toLongLong(), 50);
    EXPECT_EQ(model.summary()->property("rows").toString(), u"2"_s);

    // The new row is a piece like the others: typed into, it is marked and summed.
    type(1, u"width"_s, u"300"_s);
    type(1, u"height"_s, u"10"_s);
    type(1, u"count"_s, u"3"_s);
    model.commit(row(1), u"count"_s);
    // A width of 300 is over the 250 of the board, and the new piece may not turn. The pieces are
    // 2 of the first row and 3 of this one, which makes 5.
    EXPECT_TRUE(row(1)->value(u"hasDimensionError"_s).toBool());
    EXPECT_EQ(model.summary()->property("pieces").toString(), u"5"_s);
}

// A switch or a delete changes its own row: the project is not read again, and the other rows keep their items.
TEST_F(PieceModelTest, ASwitchOrADeleteChangesOnlyItsRow)
{
    addPiece(10, 10, 1);
    const qint64 middle = addPiece(400, 40, 2);
    const qint64 last = addPiece(30, 30, 3);
    model.open();
    GridRowItem *first = row(0);
    GridRowItem *third = row(2);
    ASSERT_TRUE(row(1)->value(u"hasDimensionError"_s).toBool());
    QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);

    // The switch puts its new state into the row before the model is called, so the call stores
    // what the row says and returns the key of the message to show.
    row(1)->insert(u"isEnable"_s, 0);
    EXPECT_EQ(model.toggleEnabled(row(1)), u"newProject.pieceDisabled"_s);
    EXPECT_EQ(stored(middle, u"isEnable"_s), u"0"_s);
    EXPECT_FALSE(row(1)->inError()) << "a switched-off piece is never marked";
    // All three rows count, 1 + 2 + 3; once the middle one is removed, 1 + 3 leaves 4.
    EXPECT_EQ(model.summary()->pieces(), u"6"_s) << "the summary still counts it";

    model.removeRow(row(1));
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(model.rows()->rowCount(), 2);
    EXPECT_EQ(row(0), first);
    EXPECT_EQ(row(1), third);
    // The position has to follow the delete, because edits find their row by its item: a stale
    // index would mark or sum the wrong piece.
    EXPECT_EQ(model.rows()->indexOf(third), 1);
    EXPECT_EQ(third->value(u"id"_s).toLongLong(), last);
    EXPECT_EQ(model.summary()->pieces(), u"4"_s);
    type(1, u"width"_s, u"500"_s);
    EXPECT_TRUE(third->value(u"hasDimensionError"_s).toBool()) << "the rows below follow their new places";
}

TEST_F(PieceModelTest, NewRowsTakeAMaterialOfTheProjectKind)
{
    addPiece(10, 10, 1, 5);
    model.open();
    model.addRow();
    // The new row takes the material of the row before it, and with it whether that material may
    // turn.
    EXPECT_EQ(row(1)->value(u"productId"_s).toLongLong(), 5);
    EXPECT_EQ(row(1)->value(u"typeRotate"_s).toInt(), 0) << "material 5 may not turn";

    file.exec(u"DELETE FROM Order_details"_s);
    // The rows were deleted behind the model's back, so it has to read again before it knows that
    // no row is left to take a material from.
    model.reload();
    model.addRow();
    EXPECT_EQ(row(0)->value(u"productId"_s).toLongLong(), 1) << "the first sheet material";
    EXPECT_EQ(row(0)->value(u"typeRotate"_s).toInt(), 3) << "material 1 may turn";

    // With no material left at all the row still comes, fixed, on the fallback id.
    file.exec(u"DELETE FROM Products"_s);
    model.addRow();
    EXPECT_EQ(model.rows()->rowCount(), 2);
    EXPECT_EQ(row(1)->value(u"typeRotate"_s).toInt(), 0);
}

// The cards and the request read the stored choice as a number held to 0..1, its whole part taken; the marks that
// the editor shows at the end of its opening follow the cards.
TEST_F(PieceModelTest, MethodReading)
{
    // 300 x 200 fits no 250 x 350 board when it may not turn, and no stock of the board exists: only the standard
    // stock marks it.
    addPiece(300, 200, 1);
    // For example "2" is held down to 1, "1.7" loses its fraction and gives 1, "0.5" gives 0 and
    // "-1" is raised to 0. Text that is no number reads as 0, and so does "true". An absent value
    // is a case of its own, apart from an empty one.
    for (const auto &[stored, method] : std::initializer_list<std::pair<std::optional<QString>, int>>{{std::nullopt, 0},
                                                                                                      {u""_s, 0},
                                                                                                      {u"1"_s, 1},
                                                                                                      {u"2"_s, 1},
                                                                                                      {u"1.7"_s, 1},
                                                                                                      {u" 1"_s, 1},
                                                                                                      {u"01"_s, 1},
                                                                                                      {u"0"_s, 0},
                                                                                                      {u"0.5"_s, 0},
                                                                                                      {u"-1"_s, 0},
                                                                                                      {u"x"_s, 0},
                                                                                                      {u"true"_s, 0}}) {
        SCOPED_TRACE(stored.value_or(u"(absent)"_s).toStdString());
        if (stored)
            PubValue::setSecureValue(u"OptimizeMethod"_s, *stored);
        else
            PubValue::removeSecureValue(u"OptimizeMethod"_s);
        // A new model for each value, so that the method comes from the store and not from the
        // case before.
        PieceModel read;
        read.open();
        EXPECT_EQ(read.method(), method);
        // The request reads the store on its own, so it has to reach the same answer as the card,
        // or the user would get another method than the one shown.
        EXPECT_EQ(PayloadOptions::stored().inventoryMode, method == 1);
        EXPECT_EQ(read.rows()->rowAt(0)->value(u"hasDimensionError"_s).toBool(), method == 0);
    }
}

TEST_F(PieceModelTest, MarksPiecesThatFitNoSheet)
{
    // Turned, the piece is 200 x 300 and fits 250 x 350. The second, of the same size, may not
    // turn and is too wide; the third is far too large but switched off.
    addPiece(300, 200, 1, 50, 3);
    addPiece(300, 200, 1, 50, 0);
    addPiece(900, 900, 1, 50, 0, 0);
    model.open();
    EXPECT_FALSE(row(0)->value(u"hasDimensionError"_s).toBool()) << "it fits turned";
    EXPECT_TRUE(row(1)->value(u"hasDimensionError"_s).toBool());
    EXPECT_FALSE(row(2)->value(u"hasDimensionError"_s).toBool()) << "a disabled piece is never marked";

    // At 20 x 200 the piece fits as it lies, so the mark goes before anything is committed.
    type(1, u"width"_s, u"20"_s);
    EXPECT_FALSE(row(1)->value(u"hasDimensionError"_s).toBool()) << "marks follow each keystroke";

    // Inventory without stock of the material: no candidate sheet, so no mark.
    type(1, u"width"_s, u"300"_s);
    model.setMethod(1);
    EXPECT_FALSE(row(1)->value(u"hasDimensionError"_s).toBool());
    EXPECT_EQ(PubValue::getSecureValue(u"OptimizeMethod"_s), u"1"_s);
}

TEST_F(PieceModelTest, SummaryFollowsTheTextBeingTyped)
{
    struct Case
    {
        ProjectKind kind;
        QString unit;
        QList<QStringList> rows; // width, height, count
        QString pieces, total;
    };
    // Sheets are summed as square metres and bars as metres. Two of 600 x 400 mm make 0.48 and one
    // of 1000 x 500 adds 0.5, so 0.98; the same in centimetres gives the same. Three bars of 2500
    // and two of 1200 make 9900 mm, so 9.9, and their height of 9 is ignored. An area of 0.125
    // shows as 0.13, and 70 x 70 mm, 0.0049, shows as 0. Half-typed text counts too: "100." by
    // "1,5" cm, twice, is 0.03.
    const QList<Case> cases{
        {ProjectKind::Sheets,
         u"MM"_s,
         {{u"600"_s, u"400"_s, u"2"_s}, {u"1000"_s, u"500"_s, u"1"_s}},
         u"3"_s,
         u"0.98"_s},
        {ProjectKind::Sheets, u"CM"_s, {{u"60"_s, u"40"_s, u"2"_s}, {u"100"_s, u"50"_s, u"1"_s}}, u"3"_s, u"0.98"_s},
        {ProjectKind::Bars, u"MM"_s, {{u"2500"_s, u"9"_s, u"3"_s}, {u"1200"_s, u"9"_s, u"2"_s}}, u"5"_s, u"9.9"_s},
        {ProjectKind::Sheets, u"MM"_s, {{u"500"_s, u"250"_s, u"1"_s}}, u"1"_s, u"0.13"_s},
        {ProjectKind::Sheets, u"MM"_s, {{u"70"_s, u"70"_s, u"1"_s}}, u"1"_s, u"0"_s},
        {ProjectKind::Sheets, u"CM"_s, {{u"100."_s, u"1,5"_s, u"2"_s}}, u"2"_s, u"0.03"_s},
    };
    for (const Case &c : cases) {
        // One model serves all the cases: the old rows go, and unit and kind change in place, so
        // open has to read all of it anew.
        file.exec(u"DELETE FROM Order_details"_s);
        file.exec(u"UPDATE Settings SET unit = '%1'"_s.arg(c.unit));
        file.exec(u"UPDATE Orders SET typeOptimal = %1"_s.arg(int(c.kind)));
        // The rows start as 1 x 1 x 1 and are then typed over, so the sums can only come from the
        // typed text.
        for (qsizetype i = 0; i < c.rows.size(); ++i)
            addPiece(1, 1, 1, 50);
        model.open();
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            type(int(i), u"width"_s, c.rows[i][0]);
            type(int(i), u"height"_s, c.rows[i][1]);
            type(int(i), u"count"_s, c.rows[i][2]);
        }
        EXPECT_EQ(model.summary()->rows(), QString::number(c.rows.size()));
        EXPECT_EQ(model.summary()->pieces(), c.pieces);
        EXPECT_EQ(model.summary()->total(), c.total) << c.rows.first().join(u' ');
    }
}

// A cleared input counts as 0 in the figures and the marks at once, as it will once committed; the stored value
// waits for the commit.
TEST_F(PieceModelTest, AClearedInputReadsTheInput)
{
    file.exec(u"UPDATE Settings SET unit = 'CM'"_s);
    const qint64 big = addPiece(300, 200, 2);
    addPiece(10, 10, 1);
    model.open();
    ASSERT_TRUE(row(0)->value(u"hasDimensionError"_s).toBool());
    EXPECT_EQ(model.summary()->pieces(), u"3"_s);
    // Two of 300 x 200 cm are 12 square metres, and 10 x 10 cm adds 0.01.
    EXPECT_EQ(model.summary()->total(), u"12.01"_s);

    type(0, u"width"_s, u""_s);
    // Without its width the piece has no area either, so what is left of the total is the small
    // piece's 0.01.
    EXPECT_FALSE(row(0)->value(u"hasDimensionError"_s).toBool()) << "a piece without a width is no piece yet";
    EXPECT_EQ(model.summary()->total(), u"0.01"_s);
    type(0, u"count"_s, u""_s);
    EXPECT_EQ(model.summary()->pieces(), u"1"_s);
    EXPECT_EQ(stored(big, u"width"_s), u"300"_s);

    model.commit(row(0), u"width"_s);
    EXPECT_EQ(stored(big, u"width"_s), u"0"_s);
    // The commit changes no figure, because the empty inputs were already counted as 0.
    EXPECT_EQ(model.summary()->pieces(), u"1"_s);
    EXPECT_EQ(model.summary()->total(), u"0.01"_s);
}

TEST_F(PieceModelTest, EnterMovesAlongTheRowThenDown)
{
    addPiece(1, 1, 1);
    addPiece(1, 1, 1);
    // A switched-off row takes no focus: Enter passes it, or the next digits would land in the field left behind.
    addPiece(1, 1, 1, 50, 0, 0);
    addPiece(1, 1, 1);
    addPiece(1, 1, 1, 50, 0, 0);
    // Of the five rows, 0, 1 and 3 are switched on; 2 and 4 are off.
    model.open();
    auto next = [&](int position, const QString &field) {
        const QVariantList at = model.nextFocus(row(position), field);
        return u"%1 %2"_s.arg(at.value(0).toInt()).arg(at.value(1).toString());
    };
    EXPECT_EQ(next(0, u"width"_s), u"0 height"_s);
    EXPECT_EQ(next(0, u"height"_s), u"0 count"_s);
    EXPECT_EQ(next(0, u"count"_s), u"1 width"_s);
    // Row 2 is off, so the focus passes from row 1 to row 3.
    EXPECT_EQ(next(1, u"count"_s), u"3 width"_s);
    // Row 4 is off as well, so nothing is left below row 3. The new row comes after it, at
    // position 5, which makes six rows.
    EXPECT_EQ(next(3, u"count"_s), u"5 width"_s) << "past the last enabled row a row is added";
    EXPECT_EQ(model.rows()->rowCount(), 6);

    // The label column becomes the last field, so count now leads to it, and the way down to the
    // next row starts from the label. The choice is kept with the order itself.
    model.setPreference(u"label"_s, true);
    EXPECT_EQ(next(0, u"count"_s), u"0 label"_s);
    EXPECT_EQ(next(1, u"label"_s), u"3 width"_s);
    EXPECT_EQ(file.value(u"SELECT showLabel FROM Orders"_s).toString(), u"Components"_s);

    file.exec(u"UPDATE Orders SET typeOptimal = 1"_s);
    model.open();
    EXPECT_EQ(next(0, u"width"_s), u"0 count"_s) << "bars have no height";
    // The order was added as "Old name", so by now the project has been saved under its current
    // name.
    EXPECT_EQ(file.value(u"SELECT name FROM Orders"_s).toString(), u"Kitchen"_s);
}

TEST_F(PieceModelTest, TheDeleteQuestionNamesTheSizesThatTheRowShows)
{
    addPiece(60, 40, 2);
    model.open();
    // The height is named before the width, 40 before 60, as the row shows them.
    EXPECT_TRUE(row(0)->deleteQuestion().contains(u" 40\u00D760 "_s)) << row(0)->deleteQuestion().toStdString();
    // A bar's row shows its length alone, which the question names the same.
    file.exec(u"UPDATE Orders SET typeOptimal = 1"_s);
    file.exec(u"UPDATE Order_details SET height = 0"_s);
    model.open();
    // With its height at 0 a bar must be named without the multiplication sign, or the question
    // would speak of a second size.
    const QString question = row(0)->deleteQuestion();
    EXPECT_TRUE(question.contains(u" 60 "_s)) << question.toStdString();
    EXPECT_FALSE(question.contains(u'\u00D7')) << question.toStdString();
}

TEST_F(PieceModelTest, ColumnsFollowTheKindAndPreferences)
{
    // Writes each column as its id and width for a grid of 390, so one string checks the choice,
    // the order and the widths.
    auto layout = [&](bool rightToLeft) {
        QStringList parts;
        for (const QVariant &column : model.columns(390, rightToLeft)) {
            const QVariantMap map = column.toMap();
            parts << u"%1:%2"_s.arg(map.value(u"id"_s).toString()).arg(map.value(u"width"_s).toInt());
        }
        return parts.join(u' ');
    };
    model.open();
    EXPECT_EQ(layout(false), u"material:128 width:56 height:56 count:48 rotation:72 action:62"_s);
    // Right to left holds the same columns with the same widths, in the reverse order.
    EXPECT_EQ(layout(true), u"action:62 rotation:72 count:48 height:56 width:56 material:128"_s);

    model.setPreference(u"edgeBand"_s, true);
    {
        // The request alone reads this one: the grid is not laid out again, nor scrolled.
        QSignalSpy relaid(&model, &PieceModel::preferencesChanged);
        QSignalSpy included(&model, &PieceModel::includeEdgeBandChanged);
        model.setPreference(u"includeEdgeBand"_s, true);
        EXPECT_EQ(relaid.count(), 0);
        EXPECT_EQ(included.count(), 1);
    }
    model.setPreference(u"rowEnabled"_s, true);
    // The edge band gets a column of its own, while the row switch adds none: it widens the action
    // column from 62 to 112.
    EXPECT_EQ(layout(false), u"material:128 width:56 height:56 count:48 rotation:72 edgeBand:104 action:112"_s);
    EXPECT_TRUE(model.includeEdgeBand());
    // Hiding the edge band column also turns off counting the band in the cut, in the model and in
    // the store. Otherwise the request would go on using a choice whose column is gone.
    model.setPreference(u"edgeBand"_s, false);
    EXPECT_FALSE(model.includeEdgeBand());
    EXPECT_EQ(PubValue::getSecureValue(u"newProjectIncludeEdgeBandSizeInCut"_s), u"false"_s);

    file.exec(u"UPDATE Orders SET typeOptimal = 1, showLabel = 'Components'"_s);
    PubValue::setSecureValue(u"newProjectShowRowEnabledAction"_s, u"false"_s);
    model.open();
    // Bars lose the height and the rotation, the label comes in from the order, and the action
    // column is back at 62 without the row switch.
    EXPECT_EQ(layout(false), u"material:136 width:56 count:48 label:88 action:62"_s);
}

TEST_F(PieceModelTest, StoresRotationMaterialAndEdgeBands)
{
    const qint64 id = addPiece(300, 200, 1, 50, 0);
    model.open();
    ASSERT_TRUE(row(0)->value(u"hasDimensionError"_s).toBool());
    // The new rotation is put into the row first, as the view does; the call then stores it and
    // marks the row again. Turned to 200 x 300, the piece fits the board.
    row(0)->insert(u"typeRotate"_s, 3);
    model.rotationChanged(row(0));
    EXPECT_EQ(stored(id, u"typeRotate"_s), u"3"_s);
    EXPECT_FALSE(row(0)->value(u"hasDimensionError"_s).toBool());

    // A new material means new sheets to fit, so the mark is worked out again with the change.
    model.chooseProduct(row(0), 6);
    EXPECT_EQ(stored(id, u"productId"_s), u"6"_s);
    EXPECT_TRUE(row(0)->value(u"hasDimensionError"_s).toBool()) << "300 x 200 fits no 244 x 122 board";

    model.setEdgeBands(row(0), true, false, false, true, 4);
    // One call writes all five columns: the top and right edges on, the others off, and the size
    // 4.
    EXPECT_EQ(file.rows(u"SELECT edgeTop, edgeBottom, edgeLeft, edgeRight, edgeSize FROM Order_details"_s),
              QStringList{u"1|0|0|1|4"_s});
    EXPECT_EQ(row(0)->edgeSizeText(), u"4"_s);
}

} // namespace

TEST_F(PieceModelTest, AFullDiskIsToldAndKeepsWhatWasStoredAndWhatWasTyped)
{
    const qint64 id = addPiece(60, 40, 2);
    model.open();
    QSignalSpy refused(&model, &PieceModel::writeFailed);
    // The connection that the model writes through, so the shortage meets its own writes.
    const QSqlDatabase connection = DbTransaction::getInstance().connection();
    Database::fillDisk(connection);

    // Rows are added until the file takes no more; each one that was added stays.
    int added = 0;
    // A refused row returns -1 and ends the loop, which is why exactly one refusal is told. The
    // bound of 1000 stops a disk that never fills from looping forever.
    while (added < 1000 && model.addRow() >= 0)
        ++added;
    ASSERT_LT(added, 1000) << "the disk never filled";
    EXPECT_EQ(refused.size(), 1);
    // The refused row must not stay in the grid, or the count would be one more than the database
    // holds.
    EXPECT_EQ(model.rows()->rowCount(), 1 + added);
    EXPECT_EQ(file.value(u"SELECT count(*) FROM Order_details"_s).toInt(), 1 + added);

    // A long label needs pages the file cannot have: it stays typed, and the stored row is as it was.
    const QString label(3000, u'x');
    type(0, u"label"_s, label);
    type(0, u"width"_s, u"75"_s);
    // The commit writes the width along with the label. The label does not fit, so the width is
    // refused too: 60 stays stored while 75 stays in the input.
    model.commit(row(0), u"label"_s);
    EXPECT_EQ(refused.size(), 2);
    EXPECT_EQ(stored(id, u"width"_s), u"60"_s);
    EXPECT_EQ(row(0)->texts()->value(u"width"_s).toString(), u"75"_s);

    // With room again the next commit writes what was typed.
    Database::freeDisk(connection);
    // Both fields were still pending, so no further keystroke is needed to store them.
    model.commitPending();
    EXPECT_EQ(stored(id, u"width"_s), u"75"_s);
    EXPECT_EQ(stored(id, u"label"_s), label);
    // SQLite's own check that the failed writes left the file whole.
    EXPECT_EQ(file.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
}

// The toast names what refused: a full disk in the editor's own words, any other cause in the words for that cause.
TEST_F(PieceModelTest, ARefusedWriteIsToldByWhatRefusedIt)
{
    const qint64 id = addPiece(60, 40, 2);
    model.open();
    const QSqlDatabase connection = DbTransaction::getInstance().connection();
    // Writes by the usual way of typing and leaving the field, so that each refusal meets an
    // ordinary commit.
    const auto commit = [&](const QString &label) {
        type(0, u"label"_s, label);
        model.commit(row(0), u"label"_s);
    };
    const struct
    {
        const char *name;
        // Each case puts an obstacle in place, makes one write and takes the obstacle away again.
        std::function<void()> refuse, write, allow;
        const char *told;
    } cases[] = {
        // A label longer than a page, which needs pages the file cannot have.
        {"the disk is full", [&] { Database::fillDisk(connection); }, [&] { commit(QString(20000, u'x')); },
         [&] { Database::freeDisk(connection); }, "newProject.saveError"},
        {"the database refuses the row",
         [&] {
             file.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON Order_details BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
         },
         [&] { commit(u"door"_s); }, [&] { file.exec(u"DROP TRIGGER refuse"_s); }, "common.saveError.general"},
        {"the database may not be written", [&] { QSqlQuery(connection).exec(u"PRAGMA query_only = 1"_s); },
         [&] { commit(u"shelf"_s); }, [&] { QSqlQuery(connection).exec(u"PRAGMA query_only = 0"_s); },
         "common.saveError.readOnly"},
        {"the settings file cannot be written", [&] { device.refuseStoreWrites(); },
         [&] { model.setPreference(u"rotation"_s, false); }, [&] { device.allowStoreWrites(); },
         "common.saveError.device"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // A new spy for each case, so its count starts at 0 and its first signal belongs to this
        // refusal.
        QSignalSpy refused(&model, &PieceModel::writeFailed);
        test.refuse();
        test.write();
        test.allow();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused.first().at(0).toString(), I18n::t(test.told));
    }
    // The refused labels went into the same input, each over the one before, so "shelf" is the
    // last text left to store.
    model.commitPending();
    EXPECT_EQ(stored(id, u"label"_s), u"shelf"_s) << "what was refused is written once it can be";
}

TEST_F(PieceModelTest, TextNotStoredStaysInItsRowAcrossEveryReload)
{
    const qint64 typed = addPiece(60, 40, 2);
    addPiece(30, 20, 1);
    addPiece(10, 10, 1);
    // Three ways in which the rows are read again while a write is refused. A refused switch
    // returns an empty key, as there is no change to announce.
    const std::pair<const char *, std::function<void()>> reloads[] = {
        {"a refused switch", [&] { EXPECT_EQ(model.toggleEnabled(row(1)), u""_s); }},
        {"an import", [&] { model.reload(); }},
        {"a refused rotation",
         [&] {
             row(1)->insert(u"typeRotate"_s, 3);
             model.rotationChanged(row(1));
         }},
    };
    model.open();
    QSignalSpy refused(&model, &PieceModel::writeFailed);
    // Updates alone are refused, so a typed text cannot be stored, while deleting a row further
    // down still works.
    file.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON Order_details BEGIN SELECT RAISE(ABORT, 'full'); END"_s);
    type(0, u"width"_s, u"75"_s);
    type(0, u"label"_s, u"door"_s);
    for (const auto &[name, reload] : reloads) {
        SCOPED_TRACE(name);
        reload();
        EXPECT_EQ(row(0)->texts()->value(u"width"_s).toString(), u"75"_s);
        EXPECT_EQ(row(0)->texts()->value(u"label"_s).toString(), u"door"_s);
        // The carried text belongs to its own row: a neighbour still shows what is stored for it.
        EXPECT_EQ(row(2)->texts()->value(u"width"_s).toString(), u"10"_s);
        EXPECT_EQ(stored(typed, u"width"_s), u"60"_s);
    }
    EXPECT_GE(refused.size(), 2);

    // Until it is stored.
    file.exec(u"DROP TRIGGER refuse"_s);
    // Deleting another row commits what is pending, and now that goes through.
    model.removeRow(row(2));
    EXPECT_EQ(stored(typed, u"width"_s), u"75"_s);
    EXPECT_EQ(stored(typed, u"label"_s), u"door"_s);
    model.reload();
    // Read back from the database this time, no longer carried over.
    EXPECT_EQ(row(0)->texts()->value(u"width"_s).toString(), u"75"_s);
    EXPECT_EQ(model.rows()->rowCount(), 2);
}

// A reload writes what is being typed first; what the database refuses is carried over and stays pending, also
// while no view has made its row again, so that the next commit stores what the row shows.
TEST_F(PieceModelTest, ShownIsStoredAcrossReloadsThatNoViewFollowed)
{
    const qint64 typed = addPiece(60, 40, 2);
    addPiece(30, 20, 1);
    model.open();
    type(0, u"width"_s, u"75"_s);
    // With nothing in the way the reload stores the 75 before it reads, so the typed text is not
    // replaced by the old 60.
    model.reload();
    EXPECT_EQ(stored(typed, u"width"_s), u"75"_s) << "an import, say, reloads after what is typed is written";

    // Two reloads in a row are the harder case: the second has to pass on a text that no item
    // holds, since the row was not made in between.
    for (const int reloads : {1, 2}) {
        SCOPED_TRACE(reloads);
        file.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON Order_details BEGIN SELECT RAISE(ABORT, 'full'); END"_s);
        type(0, u"width"_s, u"8,25"_s);
        for (int i = 0; i < reloads; ++i)
            model.reload();
        // madeAt looks without making the item. Asking by row(0) here would make it and the case
        // would no longer be tested.
        ASSERT_EQ(model.rows()->madeAt(0), nullptr);
        file.exec(u"DROP TRIGGER refuse"_s);
        model.commitPending();
        EXPECT_EQ(stored(typed, u"width"_s), u"8.2"_s);
        // Now the row is made, and it shows the 8.2 that was stored, not the 8,25 that was typed.
        EXPECT_EQ(row(0)->texts()->value(u"width"_s).toString(), u"8.2"_s);
    }
}

TEST_F(PieceModelTest, ARefusedPreferenceOrMethodIsToldAndHoldsForThisVisit)
{
    model.open();
    QSignalSpy refused(&model, &PieceModel::writeFailed);
    device.refuseStoreWrites();
    model.setPreference(u"rotation"_s, false);
    model.setPreference(u"edgeBand"_s, true);
    model.setPreference(u"rowEnabled"_s, true);
    model.setPreference(u"includeEdgeBand"_s, true);
    model.setMethod(1);
    // Four preferences and the method, each told once.
    EXPECT_EQ(refused.size(), 5);
    // The choices hold in the model although none was written, so the editor goes on as the user
    // set it.
    EXPECT_FALSE(model.showRotation());
    EXPECT_TRUE(model.includeEdgeBand());
    EXPECT_EQ(model.method(), 1);
    device.allowStoreWrites();
    // Lifting the refusal writes nothing afterwards: the keys are still absent, so the next visit
    // starts from the defaults.
    EXPECT_FALSE(PubValue::getSecureValue(u"OptimizeMethod"_s).has_value());
    EXPECT_FALSE(PubValue::getSecureValue(u"newProjectShowRotationColumn"_s).has_value());
}

// The workbook of a long project reads rows that no view has made without making them, and writes them as the rows
// themselves would: their labels, edges, switched-off rows and the text still being typed into a made one.
TEST_F(PieceModelTest, TheWorkbookReadsRowsThatNoViewMadeAsTheRowsWould)
{
    file.exec(u"UPDATE Orders SET showLabel = 'Components'"_s);
    addPiece(120.5, 80, 2);
    addPiece(300, 200, 1, 50, 3, 0);
    addPiece(45, 60, 7);
    // Sets what the added pieces lack: a label in Persian letters and two edges with a size, on
    // the third piece alone.
    file.exec(u"UPDATE Order_details SET label = 'در', edgeTop = 1, edgeLeft = 1, edgeSize = 4 WHERE width = 45"_s);
    // Stored before open, which is when the model reads its preferences.
    PubValue::setSecureValue(u"newProjectShowEdgeBandColumn"_s, u"true"_s);
    model.open();
    EditorWorkbook workbook;
    workbook.setProperty("pieces", QVariant::fromValue(&model));

    ASSERT_TRUE(workbook.build());
    const QByteArray unmade = workbook.data();
    // Building the workbook must not have made any item, or a long project would pay for all its
    // rows at each export.
    for (int position = 0; position < model.rows()->rowCount(); ++position)
        EXPECT_EQ(model.rows()->madeAt(position), nullptr) << position;

    // Asking for each row makes its item, so the second build reads the items instead of the
    // stored rows.
    for (int position = 0; position < model.rows()->rowCount(); ++position)
        row(position);
    ASSERT_TRUE(workbook.build());
    // Equal byte for byte, so both ways of reading a row agree on every cell that is written.
    EXPECT_EQ(workbook.data(), unmade);

    // The text is put in without telling the model, so the difference below shows that the build
    // reads the input itself.
    row(0)->texts()->insert(u"width"_s, u"130"_s);
    ASSERT_TRUE(workbook.build());
    EXPECT_NE(workbook.data(), unmade) << "the typed text is written";
}

TEST_F(PieceModelTest, AnUnreadableDatabaseEndsNoEntryAndKeepsTheRowsOnShow)
{
    addPiece(60, 40, 2);
    addPiece(30, 20, 1);
    model.open();
    // Left pending on purpose: none of the entries below may lose it, although none of them can
    // store it.
    type(0, u"width"_s, u"75"_s);
    QSignalSpy refused(&model, &PieceModel::writeFailed);
    // As a failed restore leaves it: every query is refused.
    DbTransaction::getInstance().closeDb();

    // Each entry has to give a harmless answer instead of throwing: an empty list, false, or -1
    // for the row that was not added.
    const std::pair<const char *, std::function<void()>> entries[] = {
        {"a reload", [&] { model.reload(); }},
        {"the marks", [&] { model.refreshMarks(true); }},
        {"the materials", [&] { EXPECT_TRUE(model.materials().isEmpty()); }},
        {"the priority", [&] { EXPECT_FALSE(model.manualPriority()); }},
        {"a new row", [&] { EXPECT_EQ(model.addRow(), -1); }},
        {"the project's save", [&] { model.saveProject(); }},
    };
    for (const auto &[name, entry] : entries) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(entry());
        // A reload that cannot read must keep the old rows, not replace them with an empty grid.
        EXPECT_EQ(model.rows()->rowCount(), 2);
        EXPECT_EQ(row(0)->texts()->value(u"width"_s).toString(), u"75"_s);
    }
    EXPECT_GE(refused.size(), 2) << "the new row and the project's save are told";

    // A visit that opens on it shows nothing to type into.
    PieceModel visit;
    // Unlike the model above, this one has no rows from before to keep, so it stays empty.
    EXPECT_NO_THROW(visit.open());
    EXPECT_EQ(visit.rows()->rowCount(), 0);
}
