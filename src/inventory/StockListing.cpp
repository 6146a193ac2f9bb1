/*
 * Turns stock records into editable grid rows and writes edits back to the database. Reading fills
 * m_listed, and the grid builds a row from it by key when the row is first needed. Typing changes
 * a row's texts and values, settle cleans them, and store writes the whole record and snapshots
 * its texts in m_stored. The difference between texts and snapshot marks what is still to be
 * written. Before a reload drops the rows, load moves such leftovers into m_pending and m_carried
 * by record id, so that a refused write survives a change of sort, material or mode.
 */
#include "inventory/StockListing.h"

#include "core/Failure.h"
#include "core/Guarded.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "data/InventoryLabel.h"
#include "inventory/StockRules.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include <QDebug>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The fields that edit checks against the row's own width or height.
const QStringList trimFields{u"trimTop"_s, u"trimBottom"_s, u"trimLeft"_s, u"trimRight"_s};
// The typedFields list below is built from this one during static initialisation, which follows
// the order of definition, so this list has to stay above it.
const QStringList numericFields{u"width"_s,   u"height"_s,     u"count"_s,    u"priority"_s,
                                u"trimTop"_s, u"trimBottom"_s, u"trimLeft"_s, u"trimRight"_s};
// What a refused write can leave pending: the numbers and the label.
const QStringList typedFields = numericFields + QStringList{u"label"_s};

// Puts a text typed and not yet stored back into a row; an empty number reads as 0, a label as it was typed.
void restoreTyped(GridRowItem *row, const QString &field, const QString &typed)
{
    // The text stays empty even where the value becomes 0; settle compares texts, so a cleared
    // number still counts as typed and not stored.
    row->texts()->insert(field, typed);
    row->insert(field, typed.isEmpty() && field != u"label" ? QVariant(0) : QVariant(typed));
}

// An unset number becomes an invalid QVariant and not 0, which keeps "no trim of its own" apart
// from "a trim of 0".
QVariant optional(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariantMap storedMap(const StoreRow &row)
{
    return {{u"id"_s, row.id},
            {u"width"_s, row.width},
            {u"height"_s, row.height},
            {u"count"_s, row.count},
            {u"productId"_s, row.productId},
            {u"priority"_s, row.priority ? QVariant(*row.priority) : QVariant()},
            {u"trimTop"_s, optional(row.trimTop)},
            {u"trimBottom"_s, optional(row.trimBottom)},
            {u"trimLeft"_s, optional(row.trimLeft)},
            {u"trimRight"_s, optional(row.trimRight)},
            {u"type"_s, row.type ? QVariant(*row.type) : QVariant()},
            {u"label"_s, row.label}};
}

// The parsed text can be NaN, as the checks in edit show; finiteOr keeps that out of the sums, the
// limits and the stored record.
double value(const QVariant &v)
{
    return Numbers::finiteOr(StockRules::typedValue(v.toString()));
}

QString text(const QVariant &v)
{
    return GridRowItem::inputText(v);
}

// A preference that is missing, or holds anything but exactly "true", reads as off.
bool readPreference(const char *key)
{
    return PubValue::getSecureValue(QString::fromLatin1(key)).value_or(QString()) == u"true";
}

} // namespace

// Reads the preferences, settings and products but no stock: the grid has no rows until load()
// runs.
StockListing::StockListing(QObject *parent)
    : QObject(parent)
    , m_rows(new GridRowModel(this))
{
    m_showTrims = readPreference("storeShowTrimColumns");
    m_showLabel = readPreference("storeShowLabelColumn");
    // An unreadable database leaves the screen with no materials, and so with nothing to insert into.
    guardedRead("Inventory", [this] { readSources(); });
}

void StockListing::readSources()
{
    DbTransaction &db = DbTransaction::getInstance();
    const QList<SettingsRow> settings = db.loadFanniSettings();
    if (!settings.isEmpty()) {
        const SettingsRow &first = settings.first();
        // Only the first settings row counts. Without one, the priority column stays hidden, the
        // unit stays CM and m_settings stays empty, so that the fixed trims read as 0 in blankRow.
        m_showPriority = first.sheetPriority == u"Manual";
        if (!first.unit.isEmpty())
            m_unit = first.unit;
        m_settings = {{u"fixed_top"_s, optional(first.fixed_top)},
                      {u"fixed_bottom"_s, optional(first.fixed_bottom)},
                      {u"fixed_left"_s, optional(first.fixed_left)},
                      {u"fixed_right"_s, optional(first.fixed_right)}};
    }
    // With a project open, the screen starts in the mode of that project's kind. The member is set
    // directly because this runs in the constructor, before anything can be connected to the
    // signals.
    if (PubValue::PROJECT_ID > 0) {
        const QList<OrderRow> project = db.getOrder(PubValue::PROJECT_ID).rows();
        if (!project.isEmpty() && project.first().typeOptimal == int(ProjectKind::Bars))
            m_mode = 2;
    }
    // The products come last, so an exception in either read above also leaves the list empty;
    // firstMaterial then gives 0 and no blank row is written.
    for (const ProductRow &product : db.loadProducts().rows())
        m_products.append(QVariantMap{{u"id"_s, product.id},
                                      {u"name"_s, product.name},
                                      {u"type"_s, product.type},
                                      {u"width"_s, product.width},
                                      {u"height"_s, product.height},
                                      {u"isRotate"_s, product.isRotate}});
}

void StockListing::setMode(int mode)
{
    // Two stands for bars, and every other number falls back to 1, the sheets.
    mode = mode == 2 ? 2 : 1;
    if (mode == m_mode)
        return;
    // The edit under way ends in the mode that it was typed in.
    commitPending();
    m_mode = mode;
    // Material and sort are reset directly and not through their setters, each of which would load
    // the listing by itself. The one load at the end then sees all three new values.
    m_materialId = 0;
    m_sort = u"all"_s;
    Q_EMIT modeChanged();
    Q_EMIT materialsChanged();
    Q_EMIT materialIdChanged();
    Q_EMIT activeSortChanged();
    Q_EMIT columnsChanged();
    load();
}

void StockListing::setMaterialId(qint64 id)
{
    if (id == m_materialId)
        return;
    // The old rows are still in the grid here. load() commits them before it reads, and that
    // commit does not look at m_materialId, so changing it first does no harm.
    m_materialId = id;
    Q_EMIT materialIdChanged();
    load();
}

void StockListing::setActiveSort(const QString &sort)
{
    if (sort == m_sort)
        return;
    // The name is not checked; sortRows puts the rows in id order for one that it does not know.
    m_sort = sort;
    Q_EMIT activeSortChanged();
    load();
}

// A refused switch still changes this visit's grid; only the next visit does not remember it.
void StockListing::setShowTrimColumns(bool show)
{
    write([&] { PubValue::setSecureValue(u"storeShowTrimColumns"_s, show ? u"true"_s : u"false"_s); });
    m_showTrims = show;
    Q_EMIT columnsChanged();
    load();
}

void StockListing::setShowLabelColumn(bool show)
{
    write([&] { PubValue::setSecureValue(u"storeShowLabelColumn"_s, show ? u"true"_s : u"false"_s); });
    m_showLabel = show;
    Q_EMIT columnsChanged();
    load();
}

QStringList StockListing::fields() const
{
    // For sheets with every column shown this gives width, height, count, label, priority,
    // trimTop, trimBottom, trimLeft, trimRight; for bars with only the trims shown, width, count,
    // trimLeft, trimRight. The width has to stay first, since commit sends Enter there when it
    // moves to another row.
    QStringList order{u"width"_s};
    if (m_mode == 1)
        order << u"height"_s;
    order << u"count"_s;
    if (m_showLabel)
        order << u"label"_s;
    if (m_showPriority)
        order << u"priority"_s;
    if (m_showTrims) {
        if (m_mode == 1)
            order << u"trimTop"_s << u"trimBottom"_s;
        order << u"trimLeft"_s << u"trimRight"_s;
    }
    return order;
}

QVariantList StockListing::materials() const
{
    // The first item's id 0 is the value of m_materialId that means no material is chosen, so
    // picking it lifts the filter.
    QVariantList items{QVariantMap{{u"label"_s, I18n::t(m_mode == 2 ? u"store.groupBranchesBy"_s : u"store.groupBy"_s)},
                                   {u"id"_s, 0}}};
    for (const QVariant &product : m_products) {
        const QVariantMap map = product.toMap();
        if (map.value(u"type"_s).toInt() == m_mode)
            items.append(QVariantMap{
                {u"label"_s, map.value(u"name"_s)}, {u"id"_s, map.value(u"id"_s)}, {u"type"_s, map.value(u"type"_s)}});
    }
    return items;
}

QVariantMap StockListing::productNames() const
{
    // The keys are the ids as text, because a QVariantMap takes only strings as keys.
    QVariantMap names;
    for (const QVariant &product : m_products) {
        const QVariantMap map = product.toMap();
        if (map.value(u"type"_s).toInt() == m_mode)
            names.insert(map.value(u"id"_s).toString(), map.value(u"name"_s));
    }
    return names;
}

QVariantList StockListing::materialChoices() const
{
    QVariantList choices;
    for (const QVariant &product : m_products) {
        QVariantMap map = product.toMap();
        if (map.value(u"type"_s).toInt() != m_mode)
            continue;
        const QString width = Numbers::toText(map.value(u"width"_s).toDouble());
        map.insert(u"sizes"_s,
                   m_mode == 2 ? width : width + u'\u00D7' + Numbers::toText(map.value(u"height"_s).toDouble()));
        map.insert(u"rotatable"_s, ProductRow::rotates(map.value(u"isRotate"_s).toString()));
        choices.append(map);
    }
    return choices;
}

QList<StockRules::Sizes> StockListing::sizes() const
{
    // Rows that the grid has not built are summed from m_listed instead of being built, so the
    // footer does not undo the lazy building. A position with neither a built row nor a key of 0
    // or more adds nothing.
    QList<StockRules::Sizes> sizes;
    sizes.reserve(m_rows->rowCount());
    for (int position = 0; position < m_rows->rowCount(); ++position) {
        if (const GridRowItem *row = m_rows->builtRowAt(position))
            sizes.append(
                {value(row->value(u"width"_s)), value(row->value(u"height"_s)), value(row->value(u"count"_s))});
        else if (const int key = m_rows->keyAt(position); key >= 0) {
            // A row not built yet shows the text carried over a reload where it holds some.
            const StoreRow &stored = m_listed.at(key);
            // For example, a stored count of 5 with a carried text "7" is summed as 7, the same
            // number that the row gives once it is built.
            const QHash<QString, QString> typed = m_pending.value(stored.id);
            const auto shown = [&](const QString &field, double storedValue) {
                return typed.contains(field) ? value(typed.value(field)) : storedValue;
            };
            sizes.append({shown(u"width"_s, stored.width), shown(u"height"_s, stored.height),
                          shown(u"count"_s, double(stored.count))});
        }
    }
    return sizes;
}

QString StockListing::piecesText() const
{
    return Numbers::toText(StockRules::totals(sizes(), m_mode == 2, m_unit == u"MM").pieces);
}

QString StockListing::metricText() const
{
    return StockRules::metricText(StockRules::totals(sizes(), m_mode == 2, m_unit == u"MM").metric);
}

// Takes the first product of the mode in the order they were read. The callers treat the 0 for
// "none" as no material and insert nothing.
qint64 StockListing::firstMaterial() const
{
    for (const QVariant &product : m_products)
        if (product.toMap().value(u"type"_s).toInt() == m_mode)
            return product.toMap().value(u"id"_s).toLongLong();
    return 0;
}

// Writes the empty record at once, so that the grid row has a database id and later commits can be
// plain updates. With added false the trims stay unset; with it true they are fixed at the
// settings' present values. Gives null when the write is refused.
GridRowItem *StockListing::blankRow(qint64 productId, bool added)
{
    StoreRow stored;
    stored.productId = productId;
    stored.type = m_mode;
    if (added) {
        // A new row keeps the trims that it shows.
        for (const char *side : {"top", "bottom", "left", "right"}) {
            // The first letter is enough to tell the four sides apart: t, b, l, and r as the
            // remaining case. A setting that is missing or unset gives 0.
            const double fixed = m_settings.value(u"fixed_"_s + QString::fromLatin1(side)).toDouble();
            std::optional<double> &trim = side[0] == 't' ? stored.trimTop
                : side[0] == 'b'                         ? stored.trimBottom
                : side[0] == 'l'                         ? stored.trimLeft
                                                         : stored.trimRight;
            trim = fixed;
        }
    }
    if (!write([&] {
            DbTransaction &db = DbTransaction::getInstance();
            db.addItemToStore(stored);
            // The id is read back as that of the newest store row, so this has to follow the
            // insert directly, with no other insert between them.
            const QList<StoreRow> last = db.getLastStoreId().rows();
            if (!last.isEmpty())
                stored.id = last.first().id;
        }))
        return nullptr;
    return GridRowItem::stock(storedMap(stored), m_mode, m_settings, nullptr, added);
}

// The order matters: commit first, so that only refused texts are left, then save those by id,
// then read, which forgets the rows and their snapshots. The loop reads through the row pointers
// in m_stored, so a row must leave that hash before it is destroyed.
void StockListing::load()
{
    // A chip, a mode, the material picker or a switch takes no focus: the edit under way ends as the focus leaving
    // would end it, before the rows go.
    commitPending();
    // What a refused write left goes back into its row of the new listing, still to be stored by its next commit.
    for (const auto &[row, stored] : m_stored.asKeyValueRange())
        for (const QString &field : typedFields)
            if (const QString typed = row->texts()->value(field).toString(); typed != stored.value(field)) {
                // With a snapshot count of "5" and a refused "7", m_pending holds "7" under count
                // for this id, and m_carried holds the whole record, in case the next listing does
                // not include the row.
                const qint64 id = row->value(u"id"_s).toLongLong();
                m_pending[id].insert(field, typed);
                m_carried.insert(id, record(row));
            }
    read();
}

void StockListing::read()
{
    // The old rows' keys no longer fit m_listed from here until setRows below, so nothing in
    // between may look up a row by its key.
    m_listed.clear();
    m_stored.clear();
    QueryResult<StoreRow> found;
    try {
        found = DbTransaction::getInstance().loadStore(m_materialId, m_mode);
    } catch (const Failure &failure) {
        // An unreadable listing shows nothing, and nothing is inserted into it.
        qWarning().noquote() << "[Inventory] the stock could not be read:" << failure.message();
        found.data.emplace();
    }
    if (found.isEmpty()) {
        // Reading can write: an empty listing gets a real blank record in the database. It is made
        // for the chosen material, or for the mode's first one when none is chosen; with no
        // material at all the grid stays empty.
        const qint64 material = m_materialId != 0 ? m_materialId : firstMaterial();
        QList<GridRowItem *> rows;
        if (GridRowItem *row = material > 0 ? blankRow(material, false) : nullptr) {
            markStored(row);
            rows.append(row);
        }
        m_rows->setRows(rows);
    } else {
        // A row belongs to the mode by the type of its product, not by its own type field. A
        // product id that is not in the list gives -1, which matches neither mode, so that row is
        // left out.
        QHash<qint64, int> types;
        for (const QVariant &product : m_products)
            types.insert(product.toMap().value(u"id"_s).toLongLong(), product.toMap().value(u"type"_s).toInt());
        for (const StoreRow &stored : found.rows())
            if (types.value(stored.productId, -1) == m_mode)
                m_listed.append(stored);
        sortRows(m_listed);
        // The grid calls this builder later, with positions in m_listed as keys. The list must
        // therefore not be reordered or shortened until the next setRows; that is also why
        // deleteRow leaves its entry in place.
        m_rows->setRows(int(m_listed.size()), [this](int key) { return build(m_listed.at(key)); });
    }
    Q_EMIT totalsChanged();
}

GridRowItem *StockListing::build(const StoreRow &stored)
{
    auto *row = GridRowItem::stock(storedMap(stored), m_mode, m_settings);
    row->insert(u"label"_s, InventoryLabel::value(stored));
    // The snapshot is taken before the carried texts go in. Taken afterwards, it would equal them,
    // and the next commit would see nothing to store.
    markStored(row);
    m_carried.remove(stored.id);
    // take() empties the entry: from here on the text lives in the row itself, and load collects
    // it again if it is still not stored.
    for (const auto &[field, typed] : m_pending.take(stored.id).asKeyValueRange())
        restoreTyped(row, field, typed);
    return row;
}

void StockListing::sortRows(QList<StoreRow> &rows) const
{
    const bool profiles = m_mode == 2;
    // A sheet counts by area and a bar by length, each for a single piece: 200 by 100 gives 20000
    // whatever the count is.
    const auto metric = [profiles](const StoreRow &row) { return profiles ? row.width : row.width * row.height; };
    const auto count = [](const StoreRow &row) { return double(row.count); };
    // The sort is stable, so rows with equal keys keep the order in which the database gave them.
    // The keys are the stored numbers; a carried text does not move its row.
    const auto by = [&rows](auto key, bool descending) {
        std::stable_sort(rows.begin(), rows.end(), [&](const StoreRow &a, const StoreRow &b) {
            return descending ? key(a) > key(b) : key(a) < key(b);
        });
    };
    if (m_sort == u"maxCount")
        by(count, true);
    else if (m_sort == u"minCount")
        by(count, false);
    else if (m_sort == u"maxMetric")
        by(metric, true);
    else if (m_sort == u"minMetric")
        by(metric, false);
    else
        by([](const StoreRow &row) { return double(row.id); }, false);
}

QVariant StockListing::edit(GridRowItem *row, const QString &field, const QString &typed)
{
    // A row that is no longer in the grid is ignored. settle also calls this for the temporary
    // rows of commitPending, which are not in the grid either, and writes their texts itself.
    if (!row || m_rows->indexOf(row) < 0)
        return {};
    row->texts()->insert(field, typed);
    // A label needs no cleaning and is written with every keystroke, whereas a number waits for
    // the commit. After a refused write its text still differs from the snapshot, so a later
    // commit tries again.
    if (field == u"label") {
        row->insert(u"label"_s, typed);
        store(row);
        return {};
    }
    if (!numericFields.contains(field))
        return {};
    const double number = StockRules::typedValue(typed);
    if (trimFields.contains(field)) {
        // Each trim is compared with the whole side by itself, not together with the opposite
        // trim. Text that is no number passes here and is left to the cleaning at commit.
        const double limit = value(row->value(StockRules::boundsByHeight(field) ? u"height"_s : u"width"_s));
        if (!std::isnan(number) && number > limit) {
            // The row's value still holds the last accepted input. On a side of 100, typing "120"
            // after "12" puts "12" back. If the side has since shrunk to 10, the old 12 is too
            // large as well, and the limit of 10 is put in instead.
            const double current = StockRules::typedValue(text(row->value(field)));
            const QString restore
                = !std::isnan(current) && current <= limit ? text(row->value(field)) : Numbers::toText(limit);
            row->insert(field, restore);
            row->texts()->insert(field, restore);
            const char *key = StockRules::boundsByHeight(field) ? "store.validation.verticalTrimTooLarge"
                : m_mode == 2                                   ? "store.validation.branchTrimTooLarge"
                                                                : "store.validation.horizontalTrimTooLarge";
            Q_EMIT message(I18n::t(QString::fromLatin1(key)));
            return restore;
        }
    }
    // A cleared field counts as 0 in the sums while its text stays empty, so the user can go on
    // typing. Nothing is written to the database here.
    row->insert(field, typed.isEmpty() ? QVariant(0) : QVariant(typed));
    Q_EMIT totalsChanged();
    return {};
}

bool StockListing::settle(GridRowItem *row)
{
    bool changed = false;
    for (const QString &field : numericFields) {
        const QString typed = row->texts()->value(field).toString();
        // A field passed through keeps its text, also an empty priority, which keeps the stored one.
        if (typed == m_stored.value(row).value(field))
            continue;
        const QString committed = StockRules::committed(typed);
        // The cleaned text goes through edit again so that a trim in a listed row meets the same
        // limit as a keystroke; a valid result is the text that was put back.
        const QVariant restored = edit(row, field, committed);
        const QString shown = restored.isValid() ? restored.toString() : committed;
        // Both are set here because edit returns before changing anything for a row outside the
        // grid.
        row->texts()->insert(field, shown);
        row->insert(field, shown);
        // This holds even when cleaning brings back the stored text, so such a row is written once
        // more. The snapshot is not touched here; store renews it after a write that succeeded.
        changed = true;
    }
    // A label is used as typed; one that a write refused is still to be stored.
    return changed || row->texts()->value(u"label"_s).toString() != m_stored.value(row).value(u"label"_s);
}

void StockListing::commitPending()
{
    for (int position = 0; position < m_rows->rowCount(); ++position) {
        GridRowItem *row = m_rows->builtRowAt(position);
        // Text carried over a reload is pending whether or not a view has built its row again.
        if (const int key = m_rows->keyAt(position); !row && key >= 0 && m_pending.contains(m_listed.at(key).id))
            row = m_rows->rowAt(position);
        // Building a row above moved its carried text out of m_pending, so the loop below meets
        // only ids that this listing does not show.
        if (row && settle(row))
            store(row);
    }
    // A row of another mode or material is stored as it was left, its carried text with it.
    for (const qint64 id : m_pending.keys()) {
        // The loop runs over the copy that keys() returns, which is why entries can be removed
        // from m_pending inside it.
        const auto carried = m_carried.constFind(id);
        if (carried == m_carried.cend())
            continue;
        // A temporary row, owned here and unknown to the grid, lets the same settle and store do
        // the work. Its mode comes from the carried record, since m_mode may already be another
        // one.
        std::unique_ptr<GridRowItem> row(
            GridRowItem::stock(storedMap(*carried), carried->type.value_or(1) == 2 ? 2 : 1, m_settings));
        const QHash<QString, QString> typed = m_pending.value(id);
        for (const auto &[field, text] : typed.asKeyValueRange())
            restoreTyped(row.get(), field, text);
        settle(row.get());
        const bool stored = store(row.get());
        // store puts a snapshot under this row's address. It has to go before the row is destroyed
        // at the end of the pass, because load reads through every pointer in m_stored.
        m_stored.remove(row.get());
        // A refused write keeps both entries, so the next commit tries again.
        if (stored) {
            m_pending.remove(id);
            m_carried.remove(id);
        }
    }
}

QVariantMap StockListing::commit(GridRowItem *row, const QString &field, bool enter)
{
    const int position = m_rows->indexOf(row);
    if (position < 0)
        return {};
    // The whole record is stored, with what the row shows: trims that follow the settings are written as shown,
    // and a text that an earlier write refused goes with it.
    settle(row);
    // settle has to come first, since record() reads the row's values and settle is what puts the
    // cleaned texts there. A refused write has been told by then, and the focus still moves on.
    store(row);
    m_rows->refresh(row);
    Q_EMIT totalsChanged();
    if (!enter)
        return {};
    const QStringList order = fields();
    // With width, height and count shown, Enter in height goes to count of the same row, and Enter
    // in count to width of the next row. A field that is not shown gives -1 and also moves on to
    // the next row.
    const qsizetype at = order.indexOf(field);
    if (at >= 0 && at + 1 < order.size())
        return {{u"position"_s, position}, {u"field"_s, order.at(at + 1)}};
    if (position + 1 < rowCount())
        return {{u"position"_s, position + 1}, {u"field"_s, u"width"_s}};
    const int added = addRow();
    if (added < 0)
        return {};
    return {{u"position"_s, added}, {u"field"_s, u"width"_s}};
}

// Builds the record from the row's values, not its texts. All four trims come out set, even where
// the stored record had none.
StoreRow StockListing::record(const GridRowItem *row) const
{
    StoreRow stored;
    stored.id = row->value(u"id"_s).toLongLong();
    stored.width = value(row->value(u"width"_s));
    // A bar has no height, so whatever the row holds there is stored as 0.
    stored.height = row->value(u"type"_s).toInt() == 2 ? 0 : value(row->value(u"height"_s));
    stored.count = Numbers::toInt(value(row->value(u"count"_s)));
    stored.productId = row->value(u"productId"_s).toLongLong();
    const QVariant priority = row->value(u"priority"_s);
    // An empty priority stays unset in the record, while "0" is stored as the number 0.
    if (!priority.isNull() && !priority.toString().isEmpty())
        stored.priority = Numbers::toInt(value(priority));
    stored.trimTop = value(row->value(u"trimTop"_s));
    stored.trimBottom = value(row->value(u"trimBottom"_s));
    stored.trimLeft = value(row->value(u"trimLeft"_s));
    stored.trimRight = value(row->value(u"trimRight"_s));
    stored.type = row->value(u"type"_s).toInt() == 2 ? 2 : 1;
    stored.label = row->value(u"label"_s).toString();
    return stored;
}

bool StockListing::store(GridRowItem *row)
{
    const StoreRow stored = record(row);
    if (!write([&] { DbTransaction::getInstance().updateStore(stored); }))
        return false;
    // Only a successful write renews the snapshot; after a refused one the difference stays, and
    // that is what makes the row pending.
    markStored(row);
    return true;
}

void StockListing::markStored(GridRowItem *row)
{
    QHash<QString, QString> &texts = m_stored[row];
    for (const QString &field : typedFields)
        texts.insert(field, row->texts()->value(field).toString());
}

int StockListing::addRow()
{
    // The new row takes the material of the last one, so that a run of Enter keys stays with one
    // material. The chosen material and then the mode's first one stand in when there is no such
    // row.
    const GridRowItem *last = m_rows->rowAt(rowCount() - 1);
    qint64 material = last ? last->value(u"productId"_s).toLongLong() : 0;
    if (material <= 0)
        material = m_materialId != 0 ? m_materialId : firstMaterial();
    if (material <= 0)
        return -1;
    GridRowItem *row = blankRow(material, true);
    // A refused insert gives -1 too, after write has told it, so commit then returns no input to
    // focus.
    if (!row)
        return -1;
    markStored(row);
    m_rows->append(row);
    Q_EMIT totalsChanged();
    return rowCount() - 1;
}

void StockListing::deleteRow(GridRowItem *row)
{
    if (m_rows->indexOf(row) < 0)
        return;
    // The last row stays, so deleting cannot leave the grid without an input row.
    if (rowCount() <= 1) {
        Q_EMIT message(I18n::t(m_mode == 2 ? u"store.delete.branchMinimum"_s : u"store.delete.minimum"_s));
        return;
    }
    // Read before the removal, because the row may not be used after it has left the grid and the
    // message at the end still needs its kind.
    const bool profile = row->value(u"type"_s).toInt() == 2;
    if (!write([&] { DbTransaction::getInstance().deleteItemStore(row->value(u"id"_s).toLongLong()); }))
        return;
    // The snapshot goes before the row does, or the next load would read through a pointer to a
    // removed row.
    m_stored.remove(row);
    m_rows->remove(row);
    Q_EMIT totalsChanged();
    Q_EMIT message(I18n::t(profile ? u"store.delete.branchSuccess"_s : u"store.delete.sheetSuccess"_s));
}

void StockListing::chooseMaterial(GridRowItem *row, qint64 productId)
{
    if (m_rows->indexOf(row) < 0 || productId <= 0 || row->value(u"productId"_s).toLongLong() == productId)
        return;
    // The product is written at once and by itself, so text typed in the row stays pending. The
    // listing is not read again: under a material filter the row remains in view until the next
    // load.
    if (!write(
            [&] { DbTransaction::getInstance().updateIdProductInStore(productId, row->value(u"id"_s).toLongLong()); }))
        return;
    row->insert(u"productId"_s, productId);
    m_rows->refresh(row);
}

// Collects one row's texts from the best source at hand: the built row, then the text carried over
// a reload, then the stored fields. No row is built for it, so arranging a long listing stays
// light.
StockRules::Arranged StockListing::arranged(int position) const
{
    GridRowItem *row = m_rows->builtRowAt(position);
    // A row not built yet shows what its stored fields give.
    const QVariantHash fields = row
        ? QVariantHash()
        : GridRowItem::stockFields(storedMap(m_listed.at(m_rows->keyAt(position))), m_mode, m_settings);
    const auto field = [&](const QString &name) { return row ? row->value(name) : fields.value(name); };
    // A row not built yet shows the text carried over a reload where it holds some.
    const QHash<QString, QString> carried
        = row ? QHash<QString, QString>() : m_pending.value(field(u"id"_s).toLongLong());
    const auto committed = [&](const QString &name) {
        const QString typed = row    ? row->texts()->value(name).toString()
            : carried.contains(name) ? carried.value(name)
                                     : text(fields.value(name));
        // The plan works with cleaned texts. In a built row the cleaned text is also put back, so
        // that the input agrees with what was arranged.
        const QString text = StockRules::committed(typed);
        if (row && text != typed)
            row->texts()->insert(name, text);
        return text;
    };
    StockRules::Arranged arranged;
    arranged.id = field(u"id"_s).toLongLong();
    arranged.type = field(u"type"_s).toInt() == 2 ? 2 : 1;
    arranged.width = committed(u"width"_s);
    arranged.height = arranged.profile() ? u"0"_s : committed(u"height"_s);
    arranged.count = committed(u"count"_s);
    arranged.priority = committed(u"priority"_s);
    arranged.trimTop = committed(u"trimTop"_s);
    arranged.trimBottom = committed(u"trimBottom"_s);
    arranged.trimLeft = committed(u"trimLeft"_s);
    arranged.trimRight = committed(u"trimRight"_s);
    arranged.label = row               ? row->value(u"label"_s).toString()
        : carried.contains(u"label"_s) ? carried.value(u"label"_s)
                                       : InventoryLabel::value(m_listed.at(m_rows->keyAt(position)));
    arranged.productId = field(u"productId"_s).toLongLong();
    return arranged;
}

bool StockListing::arrange()
{
    QList<StockRules::Arranged> listed;
    listed.reserve(rowCount());
    for (int position = 0; position < rowCount(); ++position)
        listed.append(arranged(position));
    // The plan is complete before the database is touched, and it is made from the typed texts
    // directly, so no commit is needed first.
    const StockRules::ArrangePlan plan = StockRules::arrange(listed);
    // One transaction: a failure part of the way through loses no stock. Nothing changed then, so the rows stay as
    // they are, with what was typed into them.
    const bool done = write([&] {
        DbTransaction &db = DbTransaction::getInstance();
        db.transaction([&] {
            for (const qint64 id : plan.deleted)
                db.deleteItemStore(id);
            for (const StockRules::Arranged &kept : plan.kept) {
                // Kept rows are inserted as new records after the deletes, so they come back with
                // new ids.
                StoreRow row = kept.stored();
                db.addItemToStore(row);
            }
        });
    });
    if (done) {
        // Every row is written as arranged: nothing typed is left to store, and the ids listed are gone.
        for (const StockRules::Arranged &row : listed) {
            // Only the ids listed are dropped; text carried for a row of another mode or material
            // remains to be stored.
            m_pending.remove(row.id);
            m_carried.remove(row.id);
        }
        m_stored.clear();
        // This calls read and not load, which would first commit the old grid rows, whose records
        // have just been deleted.
        read();
    }
    return done;
}

bool StockListing::write(const std::function<void()> &work)
{
    // The engine's own words and paths stay in the log.
    return guarded("Inventory", work, [this](const QString &key) { Q_EMIT message(I18n::t(key)); });
}

QString StockListing::backEvent()
{
    if (PubValue::RETURN_TO_NEW_PROJECT_PAGE) {
        // The flag works once: the first back action gives "newProject", and the next gives
        // "complete" unless the flag is set again.
        PubValue::RETURN_TO_NEW_PROJECT_PAGE = false;
        return u"newProject"_s;
    }
    return u"complete"_s;
}
