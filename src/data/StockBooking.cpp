/*
 * Books the stock that a result used, as one transaction. registerInventoryOperation() first plans
 * in memory: it matches each page to the snapshot rows in the context, checks those against the
 * current Store and collects the remnants. Only when every page is covered does it deduct the
 * counts, put the remnants back through addInventoryRemnant() and record the operation. Pages
 * share the tally in taken, so two of them cannot claim the same piece.
 */
#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "data/InventoryLabel.h"
#include "localization/I18n.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// The booking of a result's consumption: the stock that its pages used leaves Store, their remnants come back, and
// Inventory_operations remembers the context so that it is booked once.

namespace {

// Invalid stands for input that is malformed or belongs to another project, AlreadyRegistered for
// a repeated operation, and Changed for a unit or stock that no longer covers the result.
const QString Invalid = u"duzova.inventory.invalid"_s;
const QString AlreadyRegistered = u"duzova.inventory.alreadyRegistered"_s;
const QString Changed = u"duzova.inventory.changed"_s;

// A NULL or absent value is 0 here.
double size(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() ? 0 : Numbers::fromJson(value);
}

// An absent trim counts as 0, so it equals a source row's missing, null or 0 trim.
double size(const std::optional<double> &value)
{
    return value.value_or(0);
}

// Absorbs rounding: 600 and 600.0000004 are the same size, 600.00001 is not. With a NaN on either
// side the result is false, so an unreadable size does not match.
bool sameInventorySize(double a, double b)
{
    return std::abs(a - b) < 0.000001;
}

// Holds the priority beside its row, so that it is parsed once and not at each comparison of the
// sort.
struct Source
{
    QJsonObject row;
    double priority;
};

// A source row still describes the stock row when nothing but its count has changed.
bool unchanged(const QJsonObject &source, const StoreRow &current)
{
    // The count is left out on purpose, because the booking limits itself to the smaller of the
    // two counts. A type that is missing on both sides counts as equal.
    return InventoryLabel::value(source) == InventoryLabel::value(current)
        && Numbers::fromJson(source.value(u"productId"_s)) == double(current.productId)
        && sameInventorySize(size(source.value(u"width"_s)), current.width)
        && sameInventorySize(size(source.value(u"height"_s)), current.height)
        && size(source.value(u"type"_s)) == current.type.value_or(0)
        && sameInventorySize(size(source.value(u"trimTop"_s)), size(current.trimTop))
        && sameInventorySize(size(source.value(u"trimBottom"_s)), size(current.trimBottom))
        && sameInventorySize(size(source.value(u"trimLeft"_s)), size(current.trimLeft))
        && sameInventorySize(size(source.value(u"trimRight"_s)), size(current.trimRight));
}

} // namespace

// Without a context there is nothing to match the pages against, so the optional must be filled
// even though the signature lets it be empty.
void DbTransaction::registerInventoryOperation(qint64 orderId, const QJsonArray &pages,
                                               const std::optional<QJsonObject> &context, bool returnRemnants)
{
    if (orderId <= 0 || pages.isEmpty() || !context)
        throw Failure(Invalid);
    const QString operationId = Numbers::jsonToText(context->value(u"operationId"_s));
    const QJsonValue sourceRows = context->value(u"sourceRows"_s);
    // The context has to belong to this very project. An orderId that converts to NaN differs from
    // any number and is refused as well.
    if (operationId.isEmpty() || Numbers::fromJson(context->value(u"orderId"_s)) != double(orderId)
        || !sourceRows.isArray())
        throw Failure(Invalid);

    transaction([&] {
        // Checked up front for a message of its own; otherwise a repeat would fail later, on the
        // stock or on the primary key.
        if (isInventoryOperationRegistered(operationId))
            throw Failure(AlreadyRegistered);
        const bool branchProject = isBranchInventoryProject(orderId);

        const QList<SettingsRow> settings = loadFanniSettings();
        // Sizes are compared below as bare numbers, so a changed unit would give them another
        // meaning. Case does not matter, and without a settings row the check is skipped.
        if (!settings.isEmpty()
            && settings.first().unit.toUpper() != Numbers::jsonToText(context->value(u"unit"_s)).toUpper())
            throw Failure(Changed);

        // Keyed by id, to find the current state of a source row. With no stock the table is empty
        // and the first valid page fails with Changed.
        QHash<qint64, StoreRow> stock;
        for (const StoreRow &row : loadStore(0).rows())
            stock.insert(row.id, row);

        QList<Source> sources;
        for (const QJsonValue &row : sourceRows.toArray()) {
            const double priority = Numbers::fromJson(row.toObject().value(u"priority"_s));
            // A NaN would break the ordering that the sort requires, so a row without a readable
            // priority goes last.
            sources.append({row.toObject(), std::isnan(priority) ? INFINITY : priority});
        }
        // Lower numbers are used up first, and equal ones keep the order of the context.
        // Priorities 2, none, 1 are tried as 1, 2, none.
        std::stable_sort(sources.begin(), sources.end(),
                         [](const Source &a, const Source &b) { return a.priority < b.priority; });

        // Pieces claimed so far by stock id, across all pages.
        QHash<qint64, int> taken;
        QList<StoreRow> remnants;
        for (const QJsonValue &entry : pages) {
            const QJsonObject page = entry.toObject();
            const bool bars = isBranchInventoryPage(page, branchProject);
            const int type = int(bars ? ProductType::Profile : ProductType::Sheet);
            const double width = Numbers::fromJson(page.value(u"Width"_s));
            // Bars have no height, so whatever the page says is ignored and 0 is used for them.
            const double height = bars ? 0 : Numbers::fromJson(page.value(u"Height"_s));
            const double count = Numbers::fromJson(page.value(u"Count"_s));
            // The count must be a whole number from 1 to INT_MAX, which makes the conversion to
            // int below exact. A count of 2.5 or NaN is refused.
            if (!std::isfinite(width) || width <= 0 || !std::isfinite(height) || (!bars && height <= 0)
                || !std::isfinite(count) || count < 1 || count != std::trunc(count) || count > INT_MAX)
                throw Failure(Invalid);
            // Not checked here: a NaN equals no source row, so such a page ends in Changed below
            // and its value is not converted for a remnant.
            const double productId = Numbers::fromJson(page.value(u"IdProduct"_s));

            // One page may draw on several rows. With 5 needed and rows offering 3 and 4, it takes
            // 3 from the first and 2 from the second.
            int needed = int(count);
            for (const Source &source : std::as_const(sources)) {
                if (needed == 0)
                    break;
                const QJsonObject &row = source.row;
                // The type must agree exactly. A source row without one counts as 0 and so fits
                // neither sheets nor bars.
                if (!InventoryLabel::matchesSource(row, page) || size(row.value(u"type"_s)) != type
                    || Numbers::fromJson(row.value(u"productId"_s)) != productId
                    || !sameInventorySize(size(row.value(u"width"_s)), width)
                    || (!bars && !sameInventorySize(size(row.value(u"height"_s)), height)))
                    continue;
                // A stock row that is gone or altered is passed over and not treated as an error,
                // because a later source row may still cover the page.
                const auto current = stock.constFind(qint64(Numbers::fromJson(row.value(u"id"_s))));
                if (current == stock.constEnd() || !unchanged(row, *current))
                    continue;
                const double offered = Numbers::finiteOr(Numbers::fromJson(row.value(u"count"_s)));
                // Neither more than is in stock nor more than the snapshot offered, less what is
                // claimed already. With 10 in stock, 6 offered and 4 taken, 2 are left. The floor
                // of 0 matters when two source rows share an id: 3 offered after 4 taken would
                // give -1.
                const int available
                    = std::max(0, int(std::min<double>(current->count, offered)) - taken.value(current->id));
                const int take = std::min(needed, available);
                taken[current->id] += take;
                needed -= take;
            }
            // A page that is covered in part fails the whole booking; nothing has been deducted at
            // this point.
            if (needed > 0)
                throw Failure(Changed);

            const QJsonValue rects = page.value(u"WeastRects"_s);
            if (!returnRemnants || !rects.isArray())
                continue;
            for (const QJsonValue &rect : rects.toArray()) {
                const double remnantWidth = Numbers::fromJson(rect.toObject().value(u"Width"_s));
                const double remnantHeight = bars ? 0 : Numbers::fromJson(rect.toObject().value(u"Height"_s));
                if (!std::isfinite(remnantWidth) || !std::isfinite(remnantHeight) || remnantWidth <= 0
                    || (!bars && remnantHeight <= 0))
                    throw Failure(Invalid);
                StoreRow remnant;
                remnant.productId = qint64(productId);
                remnant.width = remnantWidth;
                remnant.height = remnantHeight;
                // Each copy of the page leaves the same offcuts, so a Count of 3 with two
                // rectangles gives two remnants of 3 pieces each.
                remnant.count = int(count);
                remnant.label = I18n::t(u"duzova.inventory.remnantLabel"_s);
                remnant.type = type;
                // Set to 0 and not left absent, since an absent trim would mean the fixed trim of
                // the settings.
                remnant.trimTop = remnant.trimBottom = remnant.trimLeft = remnant.trimRight = 0.0;
                remnants.append(remnant);
            }
        }

        for (auto row = taken.cbegin(); row != taken.cend(); ++row) {
            // A matching row with nothing left to give still gets an entry, with 0 taken.
            if (row.value() == 0)
                continue;
            // The condition on count keeps the stock from going below zero: if too few are left,
            // no row changes and the booking fails below.
            QSqlQuery &update = run(uR"(UPDATE Store SET count = count - :amount,
                    height = CASE WHEN type = 2 THEN 0 ELSE height END
                WHERE id = :id AND count >= :amount)"_s,
                                    {{":amount", row.value()}, {":id", row.key()}});
            // Read before finish(), which ends the statement.
            const int changed = update.numRowsAffected();
            update.finish();
            if (changed != 1)
                throw Failure(Changed);
        }

        // Remnants come back after the deductions and are not in the table that the pages drew on,
        // so no page can be served from an offcut of the same result.
        for (const StoreRow &remnant : std::as_const(remnants))
            addInventoryRemnant(remnant);

        write(uR"(INSERT INTO Inventory_operations (operationId, orderId, returnedRemnants, registeredAt)
                VALUES (:operationId, :orderId, :returnedRemnants, :registeredAt))"_s,
              {
                  {":operationId", operationId},
                  {":orderId", orderId},
                  {":returnedRemnants", returnRemnants ? 1 : 0},
                  {":registeredAt", QDateTime::currentMSecsSinceEpoch()},
              });
    });
}

// Joins the first untrimmed stock row of the same material, size and label, or becomes a row of its own.
void DbTransaction::addInventoryRemnant(StoreRow remnant)
{
    // The remnant is passed by value, so setting its height does not touch the caller's row.
    const bool bar = remnant.type == int(ProductType::Profile);
    if (bar)
        remnant.height = 0;
    // The type must be set, as it is dereferenced below. Sizes use the same tolerance as
    // sameInventorySize(), and a NULL label in Store equals "". Ordering by id makes the choice
    // among several matches repeatable.
    QSqlQuery &match = run(uR"(SELECT id FROM Store WHERE productId = :productId AND type = :type
            AND abs(width - :width) < 0.000001 AND (:type = 2 OR abs(height - :height) < 0.000001)
            AND COALESCE(trimTop, 0) = 0 AND COALESCE(trimBottom, 0) = 0
            AND COALESCE(trimLeft, 0) = 0 AND COALESCE(trimRight, 0) = 0
            AND COALESCE(label, '') = :label
        ORDER BY id LIMIT 1)"_s,
                           {
                               {":productId", remnant.productId},
                               {":type", *remnant.type},
                               {":width", remnant.width},
                               {":height", remnant.height},
                               {":label", InventoryLabel::value(remnant)},
                           });
    // The id is copied out before finish() gives up the record, and stays null when no row
    // matched.
    const QVariant id = match.next() ? match.value(0) : QVariant();
    match.finish();
    if (id.isNull()) {
        addItemToStore(remnant);
        return;
    }
    // Raises the count of the found row: 4 in stock and a remnant of 3 give 7. A bar's stored
    // height is reset to 0 along the way.
    write(uR"(UPDATE Store SET count = count + :count, height = CASE WHEN type = 2 THEN 0 ELSE height END
        WHERE id = :id)"_s,
          {{":count", remnant.count}, {":id", id}});
}
