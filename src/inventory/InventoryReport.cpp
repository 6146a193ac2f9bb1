/*
 * Sums the stock by product for one mode, values it at catalogue prices, and turns the sums into
 * texts, donut slices and cards for the screen. The constructor and setMode() call load(), which
 * fills m_items and the totals through read(); the getters then work from those members without
 * touching the database. Sorting and searching change the cards alone, so they emit cardsChanged()
 * and need no new read. ReportFigures supplies the arithmetic, colours and number formats.
 */
#include "inventory/InventoryReport.h"

#include "core/Guarded.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString colorName(quint32 rgb)
{
    return QColor::fromRgb(rgb).name();
}

// A NaN or infinite figure counts as 0, since adding it would spoil every total it reached.
double safe(double value)
{
    return Numbers::finiteOr(value, 0);
}

} // namespace

InventoryReport::InventoryReport(QObject *parent)
    : QObject(parent)
    , m_rtl(I18n::isRTL())
{
    load();
}

// Measures both texts in their own fonts at each pair of sizes that ReportFigures::centreSizes()
// tries, adding the gap of 4, until the sum fits the room.
QVariantMap InventoryReport::centreSizes(const QString &value, const QString &unit, double room)
{
    const auto measure = [](const QString &family, int size, const QString &text) {
        QFont font(family);
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(text);
    };
    const ReportFigures::CentreSizes sizes = ReportFigures::centreSizes(
        [&](const ReportFigures::CentreSizes &at) {
            return measure(I18n::boldFont2(), at.value, value) + 4 + measure(I18n::regularFont2(), at.unit, unit);
        },
        room);
    return {{u"value"_s, sizes.value}, {u"unit"_s, sizes.unit}};
}

void InventoryReport::setMode(int mode)
{
    mode = mode == 2 ? 2 : 1;
    if (mode == m_mode)
        return;
    m_mode = mode;
    // A new mode starts with the default order and no search. Loading comes before both signals,
    // so that bindings read the new figures when they update; cards need their own signal because
    // they are not tied to changed().
    m_sort = u"share"_s;
    m_search.clear();
    load();
    Q_EMIT changed();
    Q_EMIT cardsChanged();
}

void InventoryReport::setSortMode(const QString &sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    Q_EMIT cardsChanged();
}

void InventoryReport::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT cardsChanged();
}

void InventoryReport::load()
{
    // An unreadable database shows an empty report.
    if (!guardedRead("InventoryReport", [this] { read(); })) {
        // read() may have failed halfway, after filling some of these, so all are cleared
        // together.
        m_items.clear();
        m_overall = m_metric = m_count = m_value = 0;
    }
}

// Makes two passes over the stock: the first groups the rows of the current mode by product, the
// second values both kinds for the overall figure, which therefore does not depend on the mode.
void InventoryReport::read()
{
    DbTransaction &db = DbTransaction::getInstance();
    QHash<qint64, ProductRow> products;
    for (const ProductRow &product : db.loadProducts().rows())
        products.insert(product.id, product);
    const QList<SettingsRow> settings = db.loadFanniSettings();
    const bool millimetres = !settings.isEmpty() && settings.first().unit == u"MM";
    const bool profiles = m_mode == 2;

    m_items.clear();
    QHash<qint64, qsizetype> places;
    for (const StoreRow &row : db.loadStore(0, m_mode).rows()) {
        // A stock row whose product is not in the catalogue has no name or price, and is skipped.
        const auto product = products.constFind(row.productId);
        if (product == products.cend())
            continue;
        const double count = safe(row.count);
        const double metric = ReportFigures::metric(profiles, millimetres, safe(row.width), safe(row.height), count);
        // Rows without a positive count and measure are dropped before an item is made for them,
        // so a product with no usable stock gets no card.
        if (!(count > 0 && metric > 0))
            continue;
        auto place = places.constFind(row.productId);
        if (place == places.cend()) {
            ReportFigures::Item item;
            item.id = row.productId;
            item.name = product->name;
            item.unitPrice = ReportFigures::parsePrice(product->price);
            // Places are indexes into m_items, which stay right when an append moves the list's
            // storage. The index is taken before the append, when the size equals the new item's
            // place.
            place = places.insert(row.productId, m_items.size());
            m_items.append(item);
        }
        ReportFigures::Item &item = m_items[*place];
        item.count += count;
        item.metric += metric;
        // Prices are per square metre for sheets and per metre for profiles. Two sheets of 100 by
        // 50 in centimetres measure 1, so at a price of 300 they add 300.
        item.value += metric * item.unitPrice;
        const QString width = Numbers::toText(row.width);
        item.sizes.insert(profiles ? width : width + u'\u00D7' + Numbers::toText(row.height));
    }
    // Shares and colours depend on the complete sums, so this has to wait until every row is
    // added.
    ReportFigures::finish(m_items);
    m_metric = m_count = m_value = 0;
    for (const ReportFigures::Item &item : std::as_const(m_items)) {
        m_metric += item.metric;
        m_count += item.count;
        m_value += item.value;
    }

    m_overall = 0;
    for (const StoreRow &row : db.loadStore(0, 0).rows()) {
        const auto product = products.constFind(row.productId);
        if (product == products.cend())
            continue;
        // The stock row's own type wins; the product's type is used where the row has none.
        const int kind = row.type ? *row.type : product->type;
        if (kind != 1 && kind != 2)
            continue;
        m_overall += ReportFigures::metric(kind == 2, millimetres, safe(row.width), safe(row.height), safe(row.count))
            * ReportFigures::parsePrice(product->price);
    }
}

QString InventoryReport::overallValue() const
{
    return ReportFigures::formatMoney(m_overall, m_rtl);
}

QString InventoryReport::modeValue() const
{
    return ReportFigures::formatMoney(m_value, m_rtl);
}

QString InventoryReport::totalCount() const
{
    return ReportFigures::formatMoney(m_count, m_rtl);
}

QString InventoryReport::totalMetric() const
{
    return ReportFigures::formatMetric(m_metric, m_rtl);
}

QVariantList InventoryReport::slices() const
{
    QVariantList out;
    // Leaves the donut empty and keeps the division below from dividing by zero.
    if (m_metric <= 0)
        return out;
    double start = 0;
    const QString sign = I18n::t(u"warehouseReport.percent"_s);
    for (const ReportFigures::Slice &slice : ReportFigures::slices(m_items, I18n::t(u"warehouseReport.other"_s))) {
        // Each slice begins where the last ended. A slice measuring 3 out of 12 spans 90 degrees,
        // so the next one starts 90 degrees further on.
        const double span = 360 * slice.metric / m_metric;
        out.append(QVariantMap{{u"name"_s, slice.name},
                               {u"share"_s, slice.share},
                               {u"percent"_s, ReportFigures::formatPercent(slice.share, sign, m_rtl)},
                               {u"color"_s, colorName(slice.color)},
                               {u"start"_s, start},
                               {u"span"_s, span}});
        start += span;
    }
    return out;
}

QVariantList InventoryReport::cards() const
{
    // Needle and names are folded alike, so letter case and the Persian or Arabic form of yeh and
    // kaf make no difference.
    const QString needle = ReportFigures::folded(m_search);
    // Points into m_items, which stays unchanged while this method runs, so sorting moves no
    // items.
    QList<const ReportFigures::Item *> shown;
    for (const ReportFigures::Item &item : m_items)
        if (needle.isEmpty() || ReportFigures::folded(item.name).contains(needle))
            shown.append(&item);
    // The sort is ascending, so keys are negated to put the largest first; "minCount" alone keeps
    // its sign. An unknown sort name falls back to the share.
    const auto key = [this](const ReportFigures::Item *item) {
        if (m_sort == u"metric")
            return -item->metric;
        if (m_sort == u"maxCount")
            return -item->count;
        if (m_sort == u"minCount")
            return item->count;
        return -item->share;
    };
    // Being stable, the sort leaves cards with equal keys in the order of m_items.
    std::stable_sort(shown.begin(), shown.end(), [&](auto *a, auto *b) { return key(a) < key(b); });
    const QString sign = I18n::t(u"warehouseReport.percent"_s);
    QVariantList out;
    for (const ReportFigures::Item *item : shown)
        out.append(QVariantMap{{u"name"_s, item->name},
                               {u"color"_s, colorName(item->color)},
                               {u"badgeColor"_s, colorName(ReportFigures::lighten(item->color))},
                               {u"percent"_s, ReportFigures::formatPercent(item->share, sign, m_rtl)},
                               {u"metric"_s, ReportFigures::formatMetric(item->metric, m_rtl)},
                               {u"count"_s, ReportFigures::formatMoney(item->count, m_rtl)},
                               {u"sizeCount"_s, ReportFigures::formatMoney(double(item->sizes.size()), m_rtl)},
                               {u"unitPrice"_s, ReportFigures::formatMoney(item->unitPrice, m_rtl)},
                               {u"value"_s, ReportFigures::formatMoney(item->value, m_rtl)}});
    return out;
}
