/*
 * Checks how a project turns into the optimizer's request, from rows, stock and settings to the
 * JSON text, and when a run is refused or an earlier result may be shown again. The helpers build
 * a complete set of sources in memory; a test changes the few fields it is about and passes them
 * to build or prepare. The last test takes the same path through a real database and the shared
 * PubValue state, which it resets at its end. Expected names and texts are English because the
 * fixture sets that locale before each test.
 */
#include "optimization/OptimizeAction.h"
#include "optimization/ProjectOptimizationPayload.h"

#include "../data/Database.h"
#include "core/Failure.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The grouping commas and the rotation flag stored as text are on purpose: the tests expect this
// price to be sent as 1250000 and the flag to be read as a boolean.
const ProductRow Mdf{
    .id = 7, .name = u"MDF"_s, .price = u"1,250,000"_s, .isRotate = u"true"_s, .type = 1, .width = 366, .height = 183};
const ProductRow Oak{
    .id = 9, .name = u"Oak"_s, .price = u"90"_s, .isRotate = u"false"_s, .type = 1, .width = 280, .height = 207};
// A bar has its length in width and no height, so bar pieces and bar stock in these tests are
// given height 0 as well.
const ProductRow Profile{
    .id = 11, .name = u"Bar"_s, .price = u"5"_s, .isRotate = u"false"_s, .type = 2, .width = 600, .height = 0};

// The first four arguments overwrite the same fields in more, so a size or count set there is
// lost. Use more for the other fields, such as flags, label or order id.
OrderDetailRow piece(qint64 productId, double width, double height, int count, OrderDetailRow more = {})
{
    more.productId = productId;
    more.width = width;
    more.height = height;
    more.count = count;
    return more;
}

// Works like piece: id, product, size and count come from the arguments, the rest from more. Trims
// and priority that a test does not name stay unset, which is what the fallback checks need.
StoreRow stock(qint64 id, qint64 productId, double width, double height, int count, StoreRow more = {})
{
    more.id = id;
    more.productId = productId;
    more.width = width;
    more.height = height;
    more.count = count;
    return more;
}

// The four fixed margins differ, 1 to 4, so a mix-up of sides shows as a wrong number. Stock and
// stored settings stay empty until a test fills them, and a product id other than 7, 9 or 11 is a
// missing material.
PayloadSources project(QList<OrderDetailRow> rows, ProjectKind kind = ProjectKind::Sheets)
{
    SettingsRow settings{.fixed_top = 1, .fixed_bottom = 2, .fixed_left = 3, .fixed_right = 4};
    settings.unit = u"CM"_s;
    settings.sheetPriority = u"Auto"_s;
    settings.piecePriority = u"Auto"_s;
    return {.order = {.id = 5, .name = u"Kitchen"_s, .typeOptimal = int(kind)},
            .settings = {settings},
            .products = {Mdf, Oak, Profile},
            .rows = std::move(rows)};
}

// A parse error is recorded together with the text but does not end the test; the caller then goes
// on with an empty object.
QJsonObject json(const OptimizationPayload &payload)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(payload.toJson().toUtf8(), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << payload.toJson();
    return object;
}

// Edge band names and stop texts depend on the locale, which is global. The destructor puts
// Persian back even when an ASSERT leaves the test early, so later tests do not inherit English.
class PayloadTest : public testing::Test
{
protected:
    PayloadTest() { I18n::setLocale(u"en"_s); }
    ~PayloadTest() override { I18n::setLocale(u"fa"_s); }
};

} // namespace

TEST_F(PayloadTest, OnlyQualifyingRowsBecomePieces)
{
    const OrderDetailRow disabled{.isEnable = 0};
    const OrderDetailRow sheetRow{.isSheet = 1};
    // Each rejected case spoils one thing in the plain 50 x 40 row with count 2, so the name of a
    // failing case points at the rule. Height 0 is refused for a sheet but accepted for a bar,
    // which has length alone.
    const struct
    {
        const char *name;
        OrderDetailRow row;
        ProjectKind kind;
        bool qualifies;
    } cases[] = {
        {"a plain row", piece(7, 50, 40, 2), ProjectKind::Sheets, true},
        {"no width", piece(7, 0, 40, 2), ProjectKind::Sheets, false},
        {"no height on a sheet", piece(7, 50, 0, 2), ProjectKind::Sheets, false},
        {"no height on a bar", piece(11, 50, 0, 2), ProjectKind::Bars, true},
        {"no count", piece(7, 50, 40, 0), ProjectKind::Sheets, false},
        {"disabled", piece(7, 50, 40, 2, disabled), ProjectKind::Sheets, false},
        {"a sheet row", piece(7, 50, 40, 2, sheetRow), ProjectKind::Sheets, false},
    };
    for (const auto &c : cases) {
        const BuiltPayload built = ProjectOptimizationPayload::build(project({c.row}, c.kind), {});
        EXPECT_EQ(built.payload.pieces.size(), c.qualifies ? 1 : 0) << c.name;
    }
}

TEST_F(PayloadTest, EdgeBandsGoOnlyToFlaggedSidesOfSheetPiecesWithAKnownSize)
{
    // The bottom side is unflagged while the size is valid; the next row is the reverse, a flagged
    // top with a size that is not offered. A band needs both.
    OrderDetailRow banded{.edgeTop = 1, .edgeBottom = 0, .edgeLeft = 1, .edgeRight = 1, .edgeSize = 4};
    OrderDetailRow odd{.edgeTop = 1, .edgeSize = 3};
    const PayloadSources sources = project({piece(7, 50, 40, 1, banded), piece(7, 50, 40, 1, odd)});
    const QList<PayloadPiece> pieces = ProjectOptimizationPayload::build(sources, {}).payload.pieces;
    // Id and value are both the stored size 4, while the name is the localized text.
    const PieceBound thick{4, u"4 mm"_s, 4};
    EXPECT_EQ(pieces[0].boundTop, thick);
    EXPECT_EQ(pieces[0].boundLeft, thick);
    EXPECT_EQ(pieces[0].boundBot, PieceBound{});
    EXPECT_EQ(pieces[1].boundTop, PieceBound{}) << "3 mm is no band we offer";

    // The flags and size that gave bands on the sheet piece give none here, so the project kind
    // decides.
    PayloadSources bars = project({piece(11, 50, 0, 1, banded)}, ProjectKind::Bars);
    EXPECT_EQ(ProjectOptimizationPayload::build(bars, {}).payload.pieces[0].boundTop, PieceBound{});
}

TEST_F(PayloadTest, StandardSheetsCountEveryRowOfTheirMaterial)
{
    const OrderDetailRow disabled{.isEnable = 0};
    const OrderDetailRow sheetRow{.isSheet = 1};
    // Oak is used first; MDF counts its disabled row too; the Oak-only sheet row gives an info but no sheet.
    const PayloadSources sources = project({
        piece(9, 10, 10, 1),
        piece(7, 50, 40, 5),
        piece(7, 50, 40, 3, disabled),
        piece(42, 10, 10, 1),
        piece(9, 10, 10, 6, sheetRow),
    });
    const OptimizationPayload payload = ProjectOptimizationPayload::build(sources, {}).payload;
    // A wrong size has to end the test here, because the lines below index into the list.
    ASSERT_EQ(payload.sheets.size(), 2);
    EXPECT_EQ(payload.sheets[0].idProduct, 9);
    // 1 from the piece row plus 6 from the sheet row: a sheet row does not become a piece, but it
    // adds to the count of a material that already has a sheet.
    EXPECT_EQ(payload.sheets[0].count, 7);
    EXPECT_EQ(payload.sheets[1].idProduct, 7);
    // 5 from the enabled row plus 3 from the disabled one.
    EXPECT_EQ(payload.sheets[1].count, 8);
    EXPECT_EQ(payload.sheets[1].code, u"MDF");
    // The enabled rows for products 9, 7 and 42 remain. Product 42 is not among the sources'
    // products, so it adds neither a sheet nor an info.
    EXPECT_EQ(payload.pieces.size(), 3) << "the piece of a missing material stays";
    ASSERT_EQ(payload.infos.size(), 2);
    EXPECT_EQ(payload.infos[1].price, u"1250000") << "grouping commas are dropped";
    EXPECT_TRUE(payload.infos[1].isRotate);

    // Without a piece row for Oak, its sheet row brings no standard sheet, yet the material is
    // still described in the infos.
    PayloadSources onlySheetRows = project({piece(9, 10, 10, 6, sheetRow)});
    const OptimizationPayload sheetOnly = ProjectOptimizationPayload::build(onlySheetRows, {}).payload;
    EXPECT_TRUE(sheetOnly.sheets.isEmpty());
    EXPECT_EQ(sheetOnly.infos.size(), 1);
}

// A material's rotation flag has one reading, whichever way the row stores it.
TEST_F(PayloadTest, AMaterialsInfoRotatesAsItsStoredFlagReads)
{
    // Letter case does not matter, and a flag that was never stored means no rotation.
    for (const auto &[stored, rotates] : {std::pair{u"true"_s, true},
                                          {u"1"_s, true},
                                          {u"TRUE"_s, true},
                                          {u"false"_s, false},
                                          {u"0"_s, false},
                                          {QString(), false}}) {
        SCOPED_TRACE(stored.toStdString());
        PayloadSources sources = project({piece(7, 50, 40, 1)});
        // The first product is MDF, the material of the piece above. The sources hold their own
        // copy, so the shared constant keeps its flag for the other tests.
        sources.products.first().isRotate = stored;
        const OptimizationPayload payload = ProjectOptimizationPayload::build(sources, {}).payload;
        ASSERT_EQ(payload.infos.size(), 1);
        EXPECT_EQ(payload.infos.first().isRotate, rotates);
    }
}

TEST_F(PayloadTest, InventoryStockMergesEqualRowsAndSnapshotsEveryOfferedRow)
{
    // Oak's single row is disabled, which is why its stock below is not offered.
    PayloadSources sources = project({piece(7, 50, 40, 1), piece(9, 50, 40, 1, {.isEnable = 0})});
    // Rows 1, 3 and 4 are one sheet: same material, size and label, and the trims stored in row 4
    // equal the fixed margins that the other two fall back to. Row 5 differs by label. Rows 6 and
    // 7 drop out for lack of a count and of a height.
    sources.stock = {
        stock(1, 7, 366, 183, 2, {.priority = 4, .label = u"A"_s}),
        stock(2, 9, 280, 207, 9), // a material that no enabled row uses: not offered, but counted in positions
        stock(3, 7, 366, 183, 1, {.priority = 2, .label = u"A"_s}),
        stock(4, 7, 366.0, 183, 3, {.trimTop = 1, .trimBottom = 2, .trimLeft = 3, .trimRight = 4, .label = u"A"_s}),
        stock(5, 7, 366, 183, 1, {.label = u"B"_s}),
        stock(6, 7, 366, 183, 0),
        stock(7, 7, 366, 0, 4),
    };
    const BuiltPayload built = ProjectOptimizationPayload::build(sources, {.inventoryMode = true});
    const QList<PayloadSheet> &sheets = built.payload.sheets;
    ASSERT_EQ(sheets.size(), 2);
    // 2 + 1 + 3 from rows 1, 3 and 4.
    EXPECT_EQ(sheets[0].count, 6);
    // The smallest priority in the merged group wins: row 1 has 4, row 3 has 2, and row 4 has none
    // and takes its position, 4.
    EXPECT_EQ(sheets[0].priority, 2);
    EXPECT_EQ(sheets[0].code, u"A");
    EXPECT_EQ(sheets[0].trimTop, 1) << "null trims take the fixed ones";
    EXPECT_EQ(sheets[0].trimRight, 4);
    EXPECT_EQ(sheets[1].code, u"B");
    EXPECT_EQ(sheets[1].priority, 5) << "no priority: its position among all stock rows";

    ASSERT_TRUE(built.inventoryContext);
    const QJsonObject context = *built.inventoryContext;
    EXPECT_EQ(context.value(u"orderId"_s).toInteger(), 5);
    EXPECT_EQ(context.value(u"unit"_s).toString(), u"CM");
    // The id differs from build to build, so its shape is matched instead of a fixed text: the
    // order id 5, thirteen digits, then one to nine more.
    EXPECT_TRUE(
        QRegularExpression(u"^5-\\d{13}-\\d{1,9}$"_s).match(context.value(u"operationId"_s).toString()).hasMatch());
    const QJsonArray rows = context.value(u"sourceRows"_s).toArray();
    // Stock rows 1, 3, 4 and 5. Merging applies to the sheets alone; the snapshot keeps the
    // offered rows apart, so index 2 is row 4 and index 3 is row 5.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].toObject().value(u"priority"_s).toInt(), 4) << "row 4 is the fourth stock row";
    // Row 1 stores no trims, although its merged sheet shows 1 to 4. isNull is false for an absent
    // key, so trimTop has to be written as an explicit null.
    EXPECT_TRUE(rows[0].toObject().value(u"trimTop"_s).isNull()) << "the snapshot keeps the stored trims";
    EXPECT_EQ(rows[3].toObject().value(u"inventoryCode"_s).toString(), u"B");
    EXPECT_EQ(rows[3].toObject().value(u"inventoryMaterialName"_s).toString(), u"MDF");

    // Inventory mode with nothing in stock does not fall back to standard sheets, and it still
    // yields a context, one with an empty row list.
    PayloadSources none = sources;
    none.stock.clear();
    const BuiltPayload empty = ProjectOptimizationPayload::build(none, {.inventoryMode = true});
    EXPECT_TRUE(empty.payload.sheets.isEmpty());
    EXPECT_TRUE(empty.inventoryContext->value(u"sourceRows"_s).toArray().isEmpty());
}

TEST_F(PayloadTest, SettingsFollowTheRowTheStoreAndTheProjectKind)
{
    PayloadSources sources = project({piece(7, 50, 40, 1)});
    // Two gutters that meet in a corner choose the cutting origin, here the top right one.
    sources.settings[0].auto_top = 10;
    sources.settings[0].auto_right = 10;
    // The store keeps numbers as text. One value is readable, one is no number and one is empty;
    // the waste length for bars is not set at all, and the checks below expect 0 for whatever
    // cannot be read.
    sources.stored = {.profileBlade = u"0.4"_s,
                      .sheetWasteLength = u"abc"_s,
                      .sheetWasteWidth = u""_s,
                      .minimumOneDimensionalRemnantLength = u"12"_s};
    const PayloadOptions all{.showRotationColumn = true, .showEdgeBandColumn = true, .includeEdgeBandSizeInCut = true};
    const PayloadSetting sheet = ProjectOptimizationPayload::build(sources, all).payload.setting;
    EXPECT_EQ(sheet.cuttingOrigin, u"TopRight");
    EXPECT_EQ(sheet.autoGutter.top, 10);
    EXPECT_EQ(sheet.autoGutter.left, 0);
    EXPECT_EQ(sheet.manulGutter.left, 3);
    EXPECT_EQ(sheet.thicknessBranch, 0.4);
    EXPECT_EQ(sheet.weastWidth, 0) << "not a number";
    EXPECT_EQ(sheet.weastHeight, 0) << "empty";
    EXPECT_EQ(sheet.weastWidthBranch, 0) << "absent";
    // The store does hold 12 here; the project kind suppresses it.
    EXPECT_EQ(sheet.minimumOneDimensionalRemnantLength, 0) << "sheets have no remnant length";
    EXPECT_TRUE(sheet.isRotateManual);
    EXPECT_TRUE(sheet.isDecAutoBoundPiece);

    // Same sources and same options, different kind: the stored 12 now counts, and the two column
    // flags are dropped although the options still ask for them.
    sources.order.typeOptimal = int(ProjectKind::Bars);
    const PayloadSetting bar = ProjectOptimizationPayload::build(sources, all).payload.setting;
    EXPECT_EQ(bar.minimumOneDimensionalRemnantLength, 12);
    EXPECT_FALSE(bar.isRotateManual);
    EXPECT_FALSE(bar.isDecAutoBoundPiece);

    // Top is chosen when both vertical gutters are set and also when neither is: 10, 10, 10, 0
    // gives TopLeft and 0, 0, 0, 10 gives TopRight. With all four at zero the origin is TopRight.
    const struct
    {
        int top, bottom, left, right;
        const char *origin;
    } corners[] = {
        {10, 0, 10, 0, "TopLeft"},    {10, 10, 10, 0, "TopLeft"}, {0, 10, 0, 10, "BottomRight"},
        {0, 10, 10, 0, "BottomLeft"}, {0, 0, 0, 10, "TopRight"},  {0, 0, 0, 0, "TopRight"},
    };
    for (const auto &c : corners) {
        // The sources are reused, so all four gutters are set each time; otherwise a value from
        // the case before would pick the corner.
        sources.settings[0].auto_top = c.top;
        sources.settings[0].auto_bottom = c.bottom;
        sources.settings[0].auto_left = c.left;
        sources.settings[0].auto_right = c.right;
        EXPECT_EQ(ProjectOptimizationPayload::build(sources, {}).payload.setting.cuttingOrigin,
                  QString::fromLatin1(c.origin));
    }
}

TEST_F(PayloadTest, TheTextIsTheSameForTheSameProjectAndReadsBackWhole)
{
    // The values are picked to strain the writer: 100000 could turn into an exponent, 0.5 needs
    // its fraction, and the label mixes Persian letters with quotes that must be escaped.
    PayloadSources sources = project({piece(7, 100000, 0.5, 3, {.label = u"در \"A\""_s, .typeRotate = 3})});
    // A margin that is not set has to reach the text as null, not as 0; it is read back below.
    sources.settings[0].fixed_top.reset();
    sources.stock = {stock(1, 7, 366, 183, 2)};
    const PayloadOptions options{.inventoryMode = true};
    const QString first = ProjectOptimizationPayload::build(sources, options).payload.toJson();
    // Two builds must agree to the character, since reuse of a result compares the request text.
    // The changing operation id does not disturb this, as it lives in the inventory context and
    // not in the payload.
    EXPECT_EQ(ProjectOptimizationPayload::build(sources, options).payload.toJson(), first);
    // This pins the order of the fields and the number format, which reading the text back cannot
    // show.
    EXPECT_TRUE(first.startsWith(uR"({"Pieces":[{"IdProduct":7,"Width":100000,"Height":0.5,"Count":3,)"_s)) << first;
    EXPECT_FALSE(first.contains(u"e+"_s));

    const QJsonObject read = json(ProjectOptimizationPayload::build(sources, options).payload);
    // QJsonObject returns its keys sorted, so this checks which sections exist, not the order in
    // which they were written.
    EXPECT_EQ(read.keys(), (QStringList{u"Infos"_s, u"Pieces"_s, u"Setting"_s, u"Sheets"_s}));
    const QJsonObject first_piece = read[u"Pieces"_s].toArray()[0].toObject();
    EXPECT_EQ(first_piece[u"Code"_s].toString(), u"در \"A\"");
    EXPECT_TRUE(first_piece[u"IsRotate"_s].toBool());
    EXPECT_EQ(first_piece[u"BoundTop"_s].toObject().keys(), (QStringList{u"Id"_s, u"Name"_s, u"Value"_s}));
    EXPECT_TRUE(read[u"Setting"_s][u"ManulGutter"_s][u"Top"_s].isNull());
    // The stock row has no priority, so it gets its position, the first.
    EXPECT_EQ(read[u"Sheets"_s].toArray()[0][u"Priority"_s].toInt(), 1);
}

TEST_F(PayloadTest, EdgeBandOptionsFollowTheLanguage)
{
    const QList<EdgeBandOption> english = ProjectOptimizationPayload::edgeBandOptions();
    ASSERT_EQ(english.size(), 2);
    EXPECT_EQ(english[0].id, 2);
    EXPECT_EQ(english[0].name, u"2 mm");
    // The label starts with a right-to-left mark that the plain name lacks.
    EXPECT_EQ(english[1].label, QChar(0x200F) + u"4 mm"_s);
    I18n::setLocale(u"fa"_s);
    EXPECT_EQ(ProjectOptimizationPayload::edgeBandOptions()[0].name, u"2 ميلي متر");
}

TEST_F(PayloadTest, TheActionStopsOnNoPiecesOnMisfitsAndOnAMissingProject)
{
    // When prepare returns a run instead of a stop, a default RunStop is handed back, so a project
    // accepted by mistake fails in the comparison and does not throw.
    const auto stopOf = [](const PayloadSources &sources) {
        const auto outcome = OptimizeAction::prepare(sources, {});
        return std::holds_alternative<RunStop>(outcome) ? std::get<RunStop>(outcome) : RunStop{};
    };
    // Width 0 disqualifies the single row, which leaves nothing to cut.
    EXPECT_EQ(stopOf(project({piece(7, 0, 1, 1)})).key, u"newProject.validation.invalidPieces");
    EXPECT_EQ(stopOf(project({piece(7, 0, 1, 1)})).holdMs, 3000);
    // The first piece fits and the second does not: 400 is longer than either side of the 366 x
    // 183 sheet. One misfit stops the whole run, and the message has to show the size.
    const RunStop tooBig = stopOf(project({piece(7, 10, 10, 1), piece(7, 400, 10, 1)}));
    EXPECT_EQ(tooBig.holdMs, 4000);
    EXPECT_TRUE(tooBig.text.contains(u"400"_s)) << tooBig.text;
    // A project without a settings row stops with the same key as an order id that does not exist.
    PayloadSources noSettings = project({piece(7, 10, 10, 1)});
    noSettings.settings.clear();
    EXPECT_EQ(stopOf(noSettings).key, u"newProject.optimizeError");

    PayloadSources bars = project({piece(11, 50, 0, 1)}, ProjectKind::Bars);
    // A bar keeps the trims at its two ends and loses the others: the stored top and bottom of 5
    // become 0, left stays 1, and the unset right takes the fixed margin 4.
    bars.stock = {stock(1, 11, 600, 0, 2, {.trimTop = 5, .trimBottom = 5, .trimLeft = 1})};
    const auto run = OptimizeAction::prepare(bars, {.inventoryMode = true});
    ASSERT_TRUE(std::holds_alternative<PreparedRun>(run));
    EXPECT_TRUE(
        std::get<PreparedRun>(run).payloadText.contains(uR"("TrimLeft":1,"TrimRight":4,"TrimTop":0,"TrimBottom":0)"_s));
}

// Reads the real tables; the result on show is re-used only for the same text and an unbooked, unchanged snapshot.
TEST_F(PayloadTest, TheDatabaseProjectIsBuiltAndItsResultReused)
{
    const TestDevice device;
    Database file;
    DbTransaction &db = file.open();
    // For an unknown order build throws, while prepare returns a stop that can be shown to the
    // user.
    EXPECT_THROW(ProjectOptimizationPayload::build(db, 999, {}), Failure);
    EXPECT_EQ(std::get<RunStop>(OptimizeAction::prepare(db, 999, {})).key, u"newProject.optimizeError");

    // The order is added with id 0 and its real id is read back afterwards; the detail row needs
    // that id to belong to the project.
    db.addOrder({0, u"Test"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    const qint64 orderId = db.getLastOrderId();
    const qint64 productId = db.loadProducts().rows().first().id;
    db.addOrderDetails(piece(productId, 10, 10, 2, {.orderId = orderId}));
    StoreRow row = stock(0, productId, 300, 200, 2, {.type = 1});
    db.addItemToStore(row);
    // Stored as text, the blade has to appear in the request as the bare number 0.3.
    PubValue::setSecureValue(u"settingsProfileBlade"_s, u"0.3"_s);

    const auto run = OptimizeAction::prepare(db, orderId, {.inventoryMode = true});
    ASSERT_TRUE(std::holds_alternative<PreparedRun>(run));
    const PreparedRun &prepared = std::get<PreparedRun>(run);
    EXPECT_TRUE(prepared.payloadText.contains(u"\"ThicknessBranch\":0.3"_s)) << prepared.payloadText;
    // The report text equals a build with default options, so inventory mode plays no part in it.
    EXPECT_EQ(ProjectOptimizationPayload::reportJson(db, orderId),
              ProjectOptimizationPayload::build(db, orderId, {}).payload.toJson());

    // Sets up a result on show for this project: the project ids, a document with one page, the
    // request text and the stock snapshot. Each check below breaks one of these.
    PubValue::PROJECT_ID = orderId;
    PubValue::RESULT_PROJECT_ID = orderId;
    PubValue::JSON = QJsonObject{{u"Pages"_s, QJsonArray{QJsonObject{}}}};
    PubValue::Payload = prepared.payloadText;
    PubValue::INVENTORY_CONTEXT = prepared.built.inventoryContext;
    // A second prepare of the unchanged project gets a new operation id, and reuse must still be
    // allowed, so the snapshot comparison cannot include that id.
    const auto again = std::get<PreparedRun>(OptimizeAction::prepare(db, orderId, {.inventoryMode = true}));
    EXPECT_NE(again.built.inventoryContext->value(u"operationId"_s),
              PubValue::INVENTORY_CONTEXT->value(u"operationId"_s));
    EXPECT_TRUE(OptimizeAction::canReuseResultOnShow(db, again));

    PubValue::INVENTORY_CONTEXT.reset();
    EXPECT_FALSE(OptimizeAction::canReuseResultOnShow(db, again)) << "a snapshot on one side only";
    PubValue::INVENTORY_CONTEXT = prepared.built.inventoryContext;
    // Changes go into copies so that again remains the matching run for the later checks.
    PreparedRun otherStock = again;
    otherStock.built.inventoryContext->insert(u"sourceRows"_s, QJsonArray{});
    EXPECT_FALSE(OptimizeAction::canReuseResultOnShow(db, otherStock)) << "the offered stock changed";
    PreparedRun otherText = again;
    // One trailing space is enough to refuse: the texts are compared as they stand, not as parsed
    // JSON.
    otherText.payloadText += u' ';
    EXPECT_FALSE(OptimizeAction::canReuseResultOnShow(db, otherText));
    // The same request from another project is not its run: the result on show is only its own project's.
    PubValue::RESULT_PROJECT_ID = orderId + 1;
    EXPECT_FALSE(OptimizeAction::canReuseResultOnShow(db, again));
    // These values are static and would otherwise leak into the tests that run after this one.
    PubValue::resetProjectState();
}
