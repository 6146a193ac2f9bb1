/*
 * Builds the request of an optimization run from one project's rows, the technical settings and
 * the stored options. read() gathers the sources, and build() turns them into pieces, sheets,
 * infos and the setting. Sheets come from the product sizes in standard mode and from the stock in
 * inventory mode, where buildStoreSheets() also makes the snapshot. build() over given sources
 * works on these alone, apart from the translated band names and, in inventory mode, a fresh
 * operation id.
 */
#include "optimization/ProjectOptimizationPayload.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "data/InventoryLabel.h"
#include "localization/I18n.h"
#include "optimization/JsonText.h"
#include "state/PubValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool isBars(const OrderRow &order)
{
    return order.typeOptimal == int(ProjectKind::Bars);
}

// A bar row needs no height, since only its length matters. Rows with isSheet 1 count only when
// countSheetRows is set, which build() does for the infos but not for pieces or standard sheets.
bool isPiece(const OrderDetailRow &row, bool bars, bool countSheetRows)
{
    return row.width > 0 && (bars || row.height > 0) && row.count > 0 && row.isEnable != 0
        && (countSheetRows || row.isSheet != 1);
}

// An absent, blank or unreadable stored number is 0.
double storedNumber(const std::optional<QString> &text)
{
    return text ? Numbers::finiteOr(Numbers::fromText(*text)) : 0;
}

// The pointer leads into the given list, so the list must outlive it and stay unchanged meanwhile.
const ProductRow *findProduct(const QList<ProductRow> &products, qint64 id)
{
    for (const ProductRow &product : products) {
        if (product.id == id)
            return &product;
    }
    return nullptr;
}

// Each material that the chosen rows use, in the order in which they first use it.
QList<const ProductRow *> materialsInUse(const PayloadSources &sources, bool countSheetRows)
{
    const bool bars = isBars(sources.order);
    QList<const ProductRow *> used;
    QSet<qint64> seen;
    for (const OrderDetailRow &row : sources.rows) {
        if (!isPiece(row, bars, countSheetRows) || seen.contains(row.productId))
            continue;
        // A row whose product is not in the list adds no material, though build() still sends its
        // piece. In standard mode that piece then has no sheet, which the fit check reports as
        // NoSheet.
        if (const ProductRow *product = findProduct(sources.products, row.productId)) {
            seen.insert(row.productId);
            used.append(product);
        }
    }
    return used;
}

// Two adjoining automatic sides name the corner, and the order of the tests settles overlaps: with
// all four on, top and left win. Top with right, a single side or none at all ends at TopRight.
QString cuttingOrigin(const SettingsRow &settings)
{
    const bool top = settings.auto_top > 0, bottom = settings.auto_bottom > 0;
    const bool left = settings.auto_left > 0, right = settings.auto_right > 0;
    if (top && left)
        return u"TopLeft"_s;
    if (bottom && right)
        return u"BottomRight"_s;
    if (bottom && left)
        return u"BottomLeft"_s;
    return u"TopRight"_s;
}

PayloadSetting setting(const PayloadSources &sources, const SettingsRow &row, const PayloadOptions &options)
{
    const bool bars = isBars(sources.order);
    // A flag becomes a gutter of 0 or 10, whatever its non-zero value.
    const auto automatic = [](int flag) { return std::optional<double>(flag == 0 ? 0 : 10); };
    // NAN marks a missing value; the finite test below then turns it into 0, as it does unreadable
    // text. Negative lengths and sheet projects give 0 as well.
    const double remnant = sources.stored.minimumOneDimensionalRemnantLength
        ? Numbers::fromText(*sources.stored.minimumOneDimensionalRemnantLength)
        : NAN;
    return {
        .manulGutter = {row.fixed_left, row.fixed_right, row.fixed_top, row.fixed_bottom},
        .autoGutter
        = {automatic(row.auto_left), automatic(row.auto_right), automatic(row.auto_top), automatic(row.auto_bottom)},
        .minEdge = row.min_cut_margin,
        .thickness = row.thickBlade,
        .thicknessBranch = storedNumber(sources.stored.profileBlade),
        .weastWidth = storedNumber(sources.stored.sheetWasteLength),
        .weastHeight = storedNumber(sources.stored.sheetWasteWidth),
        .weastWidthBranch = storedNumber(sources.stored.profileWasteLength),
        .minimumOneDimensionalRemnantLength = bars && std::isfinite(remnant) && remnant >= 0 ? remnant : 0,
        .unit = row.unit,
        .sheetPriority = row.sheetPriority,
        .piecePriority = row.piecePriority,
        .lessThan = row.lessThan,
        .isRotateManual = options.showRotationColumn && !bars,
        .isDecAutoBoundPiece = options.showEdgeBandColumn && options.includeEdgeBandSizeInCut && !bars,
        .cuttingOrigin = cuttingOrigin(row),
    };
}

// Null keeps a trim that was not set on the stock row apart from one set to 0.
QJsonValue nullable(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Records the stock row with its own trims, not the ones filled in from the settings, and with the
// priority that buildStoreSheets() worked out for it. A product that is not in the list leaves the
// material name empty.
QJsonObject sourceRow(const StoreRow &row, int priority, const QList<ProductRow> &products)
{
    const ProductRow *product = findProduct(products, row.productId);
    return {
        {u"id"_s, row.id},
        {u"count"_s, row.count},
        {u"width"_s, row.width},
        {u"height"_s, row.height},
        {u"productId"_s, row.productId},
        {u"priority"_s, priority},
        {u"trimTop"_s, nullable(row.trimTop)},
        {u"trimBottom"_s, nullable(row.trimBottom)},
        {u"trimLeft"_s, nullable(row.trimLeft)},
        {u"trimRight"_s, nullable(row.trimRight)},
        {u"type"_s, row.type ? QJsonValue(*row.type) : QJsonValue(QJsonValue::Null)},
        {u"label"_s, row.label.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.label)},
        {u"inventoryCode"_s, InventoryLabel::value(row)},
        {u"inventoryMaterialName"_s, product ? product->name : u""_s},
    };
}

} // namespace

StoredTechnicalSettings StoredTechnicalSettings::stored()
{
    return {
        .profileBlade = PubValue::getSecureValue(u"settingsProfileBlade"_s),
        .sheetWasteLength = PubValue::getSecureValue(u"settingsSheetWasteLength"_s),
        .sheetWasteWidth = PubValue::getSecureValue(u"settingsSheetWasteWidth"_s),
        .profileWasteLength = PubValue::getSecureValue(u"settingsProfileWasteLength"_s),
        .minimumOneDimensionalRemnantLength = PubValue::getSecureValue(u"MinimumOneDimensionalRemnantLength"_s),
    };
}

PayloadOptions PayloadOptions::stored()
{
    const auto is = [](const QString &key, const QString &value) { return PubValue::getSecureValue(key) == value; };
    // An absent setting shows the rotation column, while the edge-band settings count as off until
    // they hold exactly "true".
    const bool rotation = !PubValue::getSecureValue(u"newProjectShowRotationColumn"_s)
        || is(u"newProjectShowRotationColumn"_s, u"true"_s);
    const bool edgeBands = is(u"newProjectShowEdgeBandColumn"_s, u"true"_s);
    return {
        .inventoryMode = storedMethod() == 1,
        .showRotationColumn = rotation,
        .showEdgeBandColumn = edgeBands,
        .includeEdgeBandSizeInCut = edgeBands && is(u"newProjectIncludeEdgeBandSizeInCut"_s, u"true"_s),
    };
}

int PayloadOptions::storedMethod()
{
    const double value = Numbers::fromText(PubValue::getSecureValue(u"OptimizeMethod"_s).value_or(QString()));
    // NaN must be caught first, because clamp lets it through and converting it to int is
    // undefined. A value of 0.7 is floored to 0.
    return std::isnan(value) ? 0 : int(std::floor(std::clamp(value, 0.0, 1.0)));
}

PayloadSources ProjectOptimizationPayload::read(DbTransaction &db, qint64 orderId, bool inventoryMode)
{
    const QList<OrderRow> orders = db.getOrder(orderId).rows();
    // Must come before orders.first(), which needs a non-empty list.
    if (orders.isEmpty())
        throw Failure(u"Project not found"_s);
    PayloadSources sources{
        .order = orders.first(),
        .settings = db.loadFanniSettings(),
        .products = db.loadProducts().rows(),
        .rows = db.getOrderDetails(orderId).rows(),
        .stored = StoredTechnicalSettings::stored(),
    };
    if (inventoryMode) {
        // Stock is read by product type, and the type follows from the order, so the order has to
        // be loaded first.
        const auto type = isBars(sources.order) ? ProductType::Profile : ProductType::Sheet;
        sources.stock = db.loadStore(0, int(type)).rows();
    }
    return sources;
}

BuiltPayload ProjectOptimizationPayload::build(DbTransaction &db, qint64 orderId, const PayloadOptions &options)
{
    // The same inventoryMode must steer both reading and building: sources read without stock and
    // built in inventory mode would give a request without sheets.
    return build(read(db, orderId, options.inventoryMode), options);
}

BuiltPayload ProjectOptimizationPayload::build(const PayloadSources &sources, const PayloadOptions &options)
{
    // Guards the settings.first() below and stops before any work is done.
    if (sources.settings.isEmpty())
        throw Failure(u"Technical settings not found"_s);
    const bool bars = isBars(sources.order);
    BuiltPayload built;
    OptimizationPayload &payload = built.payload;

    for (const OrderDetailRow &row : sources.rows) {
        if (!isPiece(row, bars, false))
            continue;
        payload.pieces.append({
            .idProduct = row.productId,
            .width = row.width,
            .height = row.height,
            .count = double(row.count),
            .code = row.label,
            .isRotate = row.typeRotate > 0,
            .boundLeft = pieceBound(row.edgeLeft, row.edgeSize, bars),
            .boundRight = pieceBound(row.edgeRight, row.edgeSize, bars),
            .boundTop = pieceBound(row.edgeTop, row.edgeSize, bars),
            .boundBot = pieceBound(row.edgeBottom, row.edgeSize, bars),
        });
    }

    if (options.inventoryMode) {
        StoreSheets store = buildStoreSheets(sources);
        payload.sheets = std::move(store.sheets);
        built.inventoryContext = std::move(store.inventoryContext);
    } else {
        // Standard mode offers one sheet record per material, sized and named by its product, and
        // leaves inventoryContext unset.
        for (const ProductRow *product : materialsInUse(sources, false)) {
            double count = 0;
            for (const OrderDetailRow &row : sources.rows) {
                if (row.productId == product->id)
                    count += row.count;
            }
            payload.sheets.append({
                .idProduct = product->id,
                .width = product->width,
                .height = product->height,
                .code = product->name,
                .count = count,
            });
        }
    }

    // Infos also cover materials used only by rows with isSheet 1, so there can be more infos than
    // materials with pieces.
    for (const ProductRow *product : materialsInUse(sources, true)) {
        payload.infos.append({
            .name = product->name,
            .idProduct = product->id,
            .isRotate = ProductRow::rotates(product->isRotate),
            .price = QString(product->price).remove(u','),
        });
    }

    payload.setting = setting(sources, sources.settings.first(), options);
    return built;
}

// Walks the stock once. Each usable row is added to the snapshot as it stands, then either joins
// the sheet record with the same key or starts a new one. Two rows of 3 and 2 equal sheets thus
// give one record with count 5 but two snapshot entries.
StoreSheets ProjectOptimizationPayload::buildStoreSheets(const PayloadSources &sources)
{
    const bool bars = isBars(sources.order);
    // Without settings this is a default row rather than a failure; build() has already refused
    // that case.
    const SettingsRow settings = sources.settings.value(0);
    QJsonArray sourceRows;
    StoreSheets result;
    result.inventoryContext = {
        {u"orderId"_s, sources.order.id},
        {u"operationId"_s, newOperationId(sources.order.id)},
        {u"unit"_s, settings.unit},
    };

    // Stock of a material that no enabled piece row uses is not offered.
    QSet<qint64> allowed;
    for (const OrderDetailRow &row : sources.rows) {
        if (row.isSheet == 0 && row.isEnable == 1)
            allowed.insert(row.productId);
    }

    QHash<QString, qsizetype> groups;
    int position = 0;
    for (const StoreRow &row : sources.stock) {
        // Counted before the filter, so a skipped row still uses up its position: a third row
        // without its own priority gets 3 even if the first two were left out.
        ++position;
        if (row.width <= 0 || (!bars && row.height <= 0) || row.count <= 0 || !allowed.contains(row.productId))
            continue;
        const int priority = row.priority.value_or(position);
        // The row's own trim wins, even when it is 0; the fixed trim from the settings fills in
        // only when the row has none.
        const auto trim = [](const std::optional<double> &own, const std::optional<double> &fixed) {
            return Numbers::finiteOr(own ? *own : fixed.value_or(0));
        };
        const double left = trim(row.trimLeft, settings.fixed_left), right = trim(row.trimRight, settings.fixed_right);
        const double top = trim(row.trimTop, settings.fixed_top), bottom = trim(row.trimBottom, settings.fixed_bottom);
        const QString label = InventoryLabel::value(row);
        // The key uses the trims in effect. A row with its own left trim of 10 and one without,
        // under a fixed left trim of 10, can therefore merge. Priority is left out, so it does not
        // keep equal stock apart.
        const QString key
            = QStringList{QString::number(row.productId), Numbers::toText(row.width), Numbers::toText(row.height),
                          Numbers::toText(left),          Numbers::toText(right),     Numbers::toText(top),
                          Numbers::toText(bottom),        JsonText::string(label)}
                  .join(u'|');

        sourceRows.append(sourceRow(row, priority, sources.products));
        if (const auto group = groups.constFind(key); group != groups.cend()) {
            PayloadSheet &sheet = result.sheets[*group];
            sheet.count += row.count;
            // The merged record takes the lowest priority number of its rows; the snapshot keeps
            // each row's own.
            sheet.priority = std::min(sheet.priority, priority);
            continue;
        }
        // The size before the append is the index of the new record. An index stays valid while
        // the list grows, where a pointer or reference might not.
        groups.insert(key, result.sheets.size());
        result.sheets.append({
            .idProduct = row.productId,
            .width = row.width,
            .height = row.height,
            .code = label,
            .count = double(row.count),
            .priority = priority,
            .trimLeft = left,
            .trimRight = right,
            .trimTop = top,
            .trimBottom = bottom,
        });
    }
    // Inserted last, because the context would otherwise hold a copy of the array without the rows
    // added later.
    result.inventoryContext.insert(u"sourceRows"_s, sourceRows);
    return result;
}

QString ProjectOptimizationPayload::reportJson(DbTransaction &db, qint64 orderId)
{
    // Only the payload is written out; a snapshot built in inventory mode is dropped.
    return build(db, orderId, PayloadOptions::stored()).payload.toJson();
}

// Built anew on each call, so the names follow a change of language. The label starts with a
// right-to-left mark that the name lacks, so the two texts are not equal.
QList<EdgeBandOption> ProjectOptimizationPayload::edgeBandOptions()
{
    const QString mm = I18n::t(u"newProject.edgeBand.mm"_s);
    QList<EdgeBandOption> options;
    for (const int size : {2, 4}) {
        const QString name = QString::number(size) + u' ' + mm;
        options.append({.id = size, .name = name, .value = double(size), .label = QChar(0x200F) + name});
    }
    return options;
}

// Gives a band only for an enabled value of exactly 1, a project without bars and a size among the
// options. A size of 3, for example, yields the default PieceBound.
PieceBound ProjectOptimizationPayload::pieceBound(int enabled, int size, bool branch)
{
    if (enabled == 1 && !branch) {
        for (const EdgeBandOption &option : edgeBandOptions()) {
            if (option.value == size)
                return {.id = option.id, .name = option.name, .value = option.value};
        }
    }
    return {};
}

// The random part, from 0 to 999999999, tells apart ids made for one project within the same
// millisecond.
QString ProjectOptimizationPayload::newOperationId(qint64 orderId)
{
    return u"%1-%2-%3"_s.arg(orderId)
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QRandomGenerator::global()->bounded(1000000000));
}
