/*
 * Turns the current record of a query into the row structs of the data layer. The caller must have
 * moved the query onto a record, as read() does not advance it. The structs are filled as
 * aggregates, so the column list, the value positions and the order of the struct's members have
 * to change together. A mismatch between columns of like types compiles and silently swaps values.
 */
#include "data/Rows.h"

#include "core/Numbers.h"

#include <QSqlQuery>
#include <QVariant>

// Each query selects a table's columns in the order of its list, so a row is read by position.

namespace {

template <typename T>
std::optional<T> optional(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.value<T>();
}

// Goes through 64 bits because ids and millisecond times can exceed an int. NULL gives 0.
qint64 integer(const QVariant &value)
{
    return value.toLongLong();
}

} // namespace

const char *const SettingsRow::columns
    = "fixed_top, fixed_bottom, fixed_left, fixed_right, auto_top, auto_bottom, auto_left, auto_right, "
      "min_cut_margin, thickBlade, unit, sheetPriority, piecePriority, lessThan";

// Only the four fixed trims can be absent. A NULL in one of the other number columns reads as 0.
SettingsRow SettingsRow::read(const QSqlQuery &query)
{
    return {
        optional<double>(query.value(0)), optional<double>(query.value(1)), optional<double>(query.value(2)),
        optional<double>(query.value(3)), query.value(4).toInt(),           query.value(5).toInt(),
        query.value(6).toInt(),           query.value(7).toInt(),           query.value(8).toDouble(),
        query.value(9).toDouble(),        query.value(10).toString(),       query.value(11).toString(),
        query.value(12).toString(),       query.value(13).toDouble(),
    };
}

const char *const ProductRow::columns = "id, name, price, isRotate, type, width, height";

bool ProductRow::rotates(const QString &isRotate)
{
    // " TRUE " passes by the text test and "1" by the number test; "false" and "0" pass neither.
    return isRotate.trimmed().compare(u"true", Qt::CaseInsensitive) == 0 || Numbers::fromText(isRotate) == 1;
}

ProductRow ProductRow::read(const QSqlQuery &query)
{
    return {
        integer(query.value(0)), query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
        query.value(4).toInt(),  query.value(5).toDouble(), query.value(6).toDouble(),
    };
}

const char *const StoreRow::columns
    = "id, width, height, count, productId, priority, trimTop, trimBottom, trimLeft, trimRight, type, label";

// Priority, trims and type stay absent when NULL, while a NULL width, height or count becomes 0. A
// NULL label stays a null QString, which InventoryLabel::value() turns into "".
StoreRow StoreRow::read(const QSqlQuery &query)
{
    return {
        integer(query.value(0)),          query.value(1).toDouble(),        query.value(2).toDouble(),
        query.value(3).toInt(),           integer(query.value(4)),          optional<int>(query.value(5)),
        optional<double>(query.value(6)), optional<double>(query.value(7)), optional<double>(query.value(8)),
        optional<double>(query.value(9)), optional<int>(query.value(10)),   query.value(11).toString(),
    };
}

const char *const OrderRow::columns = "id, name, date, showLabel, typeOptimal";

// OrderSummaryRow::read() calls this for its first five positions, so a column added here also
// shifts the positions that it reads itself.
OrderRow OrderRow::read(const QSqlQuery &query)
{
    return {
        integer(query.value(0)),   query.value(1).toString(), query.value(2).toString(),
        query.value(3).toString(), query.value(4).toInt(),
    };
}

const char *const OrderDetailRow::columns = "id, count, width, height, label, isEnable, isSheet, orderId, productId, "
                                            "typeRotate, edgeTop, edgeBottom, edgeLeft, edgeRight, edgeSize";

// Each member gets a value from the query, so the defaults in the struct do not apply: a NULL
// isEnable reads as 0, not 1, and a NULL edgeSize as 0, not 2.
OrderDetailRow OrderDetailRow::read(const QSqlQuery &query)
{
    return {
        integer(query.value(0)),   query.value(1).toInt(),  query.value(2).toDouble(), query.value(3).toDouble(),
        query.value(4).toString(), query.value(5).toInt(),  query.value(6).toInt(),    integer(query.value(7)),
        integer(query.value(8)),   query.value(9).toInt(),  query.value(10).toInt(),   query.value(11).toInt(),
        query.value(12).toInt(),   query.value(13).toInt(), query.value(14).toInt(),
    };
}

const char *const OrderResultRow::columns
    = "orderId, status, resultJson, payloadJson, efficiency, durationSeconds, optimizedAt, inventoryContext";

// A NULL efficiency or optimizedAt becomes 0 here, whereas OrderSummaryRow keeps it absent.
OrderResultRow OrderResultRow::read(const QSqlQuery &query)
{
    return {
        integer(query.value(0)),   query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
        query.value(4).toDouble(), integer(query.value(5)),   integer(query.value(6)),   query.value(7).toString(),
    };
}

const char *const InventoryOperationRow::columns = "operationId, orderId, returnedRemnants, registeredAt";

InventoryOperationRow InventoryOperationRow::read(const QSqlQuery &query)
{
    return {
        query.value(0).toString(),
        integer(query.value(1)),
        query.value(2).toInt() != 0,
        integer(query.value(3)),
    };
}

// The project's columns, then pieceCount, materialCount, status, efficiency, durationSeconds and optimizedAt.
OrderSummaryRow OrderSummaryRow::read(const QSqlQuery &query)
{
    // Positions 0 to 4 belong to OrderRow, so the extra columns start at 5. The last four are
    // optional: a project without a stored result can then be told from one whose efficiency is 0.
    return {
        OrderRow::read(query),
        integer(query.value(5)),
        query.value(6).toInt(),
        optional<QString>(query.value(7)),
        optional<double>(query.value(8)),
        optional<qint64>(query.value(9)),
        optional<qint64>(query.value(10)),
    };
}
