#pragma once

#include <QList>
#include <QString>
#include <optional>

class QSqlQuery;

// What a listing query found: absent, not an empty list, when no row matched.
template <typename Row>
struct QueryResult
{
    std::optional<QList<Row>> data;

    bool isEmpty() const { return !data; }
    QList<Row> rows() const { return data.value_or(QList<Row>()); }
};

// ProjectKind, in Orders.typeOptimal: readers test for Bars, anything else is a sheet project.
enum class ProjectKind { Bars = 1, Sheets = 2 };
// ProductType, in Products.type and Store.type.
enum class ProductType { Sheet = 1, Profile = 2, EdgeBand = 3 };
// PieceRotation, in Order_details.typeRotate: readers treat anything but Fixed as rotatable.
enum class PieceRotation { Fixed = 0, Rotatable = 3 };

// Each row is one record of its table, with exactly the table's columns. A nullable column that callers tell apart
// from 0 is optional; a NULL text reads as a null QString. Every reader of a table goes through its read().

struct SettingsRow
{
    std::optional<double> fixed_top, fixed_bottom, fixed_left, fixed_right;
    // 10 when on, 0 when off; any non-zero value is on.
    int auto_top = 0, auto_bottom = 0, auto_left = 0, auto_right = 0;
    double min_cut_margin = 0;
    double thickBlade = 0;
    QString unit;
    QString sheetPriority;
    QString piecePriority;
    double lessThan = 0;

    static const char *const columns;
    static SettingsRow read(const QSqlQuery &query);
};

struct ProductRow
{
    qint64 id = 0;
    QString name;
    // Decimal digits, possibly grouped with ",".
    QString price;
    // "true" or "false"; old rows may hold "1" or "0".
    QString isRotate;
    int type = 0;
    double width = 0;
    double height = 0;

    // Whether a new piece of the material starts rotatable: "true" in any case, or the number 1. One reading for
    // every piece that is added, so that one material never gives both kinds.
    static bool rotates(const QString &isRotate);

    static const char *const columns;
    static ProductRow read(const QSqlQuery &query);
};

struct StoreRow
{
    qint64 id = 0;
    double width = 0;
    double height = 0;
    int count = 0;
    qint64 productId = 0;
    std::optional<int> priority;
    // Absent means the fixed trim of the technical settings.
    std::optional<double> trimTop, trimBottom, trimLeft, trimRight;
    std::optional<int> type;
    QString label;

    static const char *const columns;
    static StoreRow read(const QSqlQuery &query);
};

struct OrderRow
{
    qint64 id = 0;
    QString name;
    QString date;
    // "Components" or "None".
    QString showLabel;
    int typeOptimal = int(ProjectKind::Sheets);

    static const char *const columns;
    static OrderRow read(const QSqlQuery &query);
};

struct OrderDetailRow
{
    qint64 id = 0;
    int count = 0;
    double width = 0;
    double height = 0;
    QString label;
    int isEnable = 1;
    int isSheet = 0;
    qint64 orderId = 0;
    qint64 productId = 0;
    int typeRotate = int(PieceRotation::Fixed);
    int edgeTop = 0, edgeBottom = 0, edgeLeft = 0, edgeRight = 0;
    // Millimetres, 2 or 4.
    int edgeSize = 2;

    static const char *const columns;
    static OrderDetailRow read(const QSqlQuery &query);
};

struct OrderResultRow
{
    qint64 orderId = 0;
    QString status;
    QString resultJson;
    QString payloadJson;
    double efficiency = 0;
    qint64 durationSeconds = 0;
    qint64 optimizedAt = 0;
    // Null when the run did not draw on the inventory.
    QString inventoryContext;

    static const char *const columns;
    static OrderResultRow read(const QSqlQuery &query);
};

struct InventoryOperationRow
{
    QString operationId;
    qint64 orderId = 0;
    bool returnedRemnants = false;
    qint64 registeredAt = 0;

    static const char *const columns;
    static InventoryOperationRow read(const QSqlQuery &query);
};

// A project as the home lists it: its row, what its enabled pieces hold, and its stored result if any.
struct OrderSummaryRow
{
    OrderRow order;
    qint64 pieceCount = 0;
    int materialCount = 0;
    std::optional<QString> resultStatus;
    std::optional<double> efficiency;
    std::optional<qint64> durationSeconds;
    std::optional<qint64> optimizedAt;

    static OrderSummaryRow read(const QSqlQuery &query);
};

struct InventoryHistory
{
    int count = 0;
    std::optional<qint64> lastRegisteredAt;
};
