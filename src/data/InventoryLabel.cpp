/*
 * Ties a result page back to the stock snapshot in its context and reads the label or material
 * name off the first row that fits. Both page lookups take their rows from sourceRows(), let
 * matchesSource() compare the codes and then compare the numbers exactly. A page or context of the
 * wrong shape gives "", as does a search without a match.
 */
#include "data/InventoryLabel.h"

#include "core/Numbers.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// An empty string counts as present; a missing key and a JSON null do not.
bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// Exact, with no tolerance. A side that converts to NaN equals nothing, not even another NaN.
bool sameNumber(const QJsonValue &a, const QJsonValue &b)
{
    return Numbers::fromJson(a) == Numbers::fromJson(b);
}

// The snapshot's rows, or none when the page or the context is not one.
std::optional<QJsonArray> sourceRows(const QJsonValue &page, const QJsonValue &context)
{
    // A context that is no object turns into an empty one here, so the lookup yields undefined and
    // fails the array test below.
    const QJsonValue rows = context.toObject().value(u"sourceRows"_s);
    if (!page.isObject() || !rows.isArray())
        return std::nullopt;
    return rows.toArray();
}

} // namespace

QString InventoryLabel::value(const StoreRow &row)
{
    return row.label.isNull() ? u""_s : row.label;
}

QString InventoryLabel::value(const QJsonValue &row)
{
    const QJsonValue label = row.toObject().value(u"label"_s);
    return present(label) ? Numbers::jsonToText(label) : u""_s;
}

QString InventoryLabel::pageCode(const QJsonObject &page)
{
    for (const QString &name : {u"Code"_s, u"code"_s}) {
        if (const QJsonValue code = page.value(name); present(code))
            return Numbers::jsonToText(code);
    }
    return u""_s;
}

bool InventoryLabel::matchesSource(const QJsonObject &source, const QJsonObject &page)
{
    // A code of "" is still a code: it fits a page whose pageCode() is "", while a null code fits
    // every page.
    const QJsonValue code = source.value(u"inventoryCode"_s);
    return !present(code) || Numbers::jsonToText(code) == pageCode(page);
}

QString InventoryLabel::forPage(const QJsonValue &page, const QJsonValue &context)
{
    const auto rows = sourceRows(page, context);
    if (!rows)
        return u""_s;
    const QJsonObject p = page.toObject();
    for (const QJsonValue &entry : *rows) {
        const QJsonObject row = entry.toObject();
        const QString label = value(row);
        // matchesSource() lets a row without a code through, so the code is asked for separately
        // here; materialForPage() does accept such rows. Height is skipped for profiles: a row of
        // type 2 and width 600 fits a page of width 600 whatever the page's height.
        if (!label.isEmpty() && present(row.value(u"inventoryCode"_s)) && matchesSource(row, p)
            && sameNumber(row.value(u"productId"_s), p.value(u"IdProduct"_s))
            && sameNumber(row.value(u"width"_s), p.value(u"Width"_s))
            && (Numbers::fromJson(row.value(u"type"_s)) == int(ProductType::Profile)
                || sameNumber(row.value(u"height"_s), p.value(u"Height"_s))))
            return label;
    }
    return u""_s;
}

QString InventoryLabel::materialForPage(const QJsonValue &page, const QJsonValue &context)
{
    const auto rows = sourceRows(page, context);
    if (!rows)
        return u""_s;
    const QJsonObject p = page.toObject();
    for (const QJsonValue &entry : *rows) {
        const QJsonObject row = entry.toObject();
        const QJsonValue name = row.value(u"inventoryMaterialName"_s);
        if (present(name) && matchesSource(row, p) && sameNumber(row.value(u"productId"_s), p.value(u"IdProduct"_s)))
            return Numbers::jsonToText(name);
    }
    return u""_s;
}
