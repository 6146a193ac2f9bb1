#pragma once

#include "data/Rows.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>

// The one way to the program's data: one connection to one database file, used on the application's thread.
// Opening brings an older file up to date. Every failure throws Failure: its message is a text key where the user can
// be told the cause, else the engine's own error. Values are always bound, never written into statement text.
class DbTransaction
{
public:
    // Opens an existing file, which is never created or overwritten, and brings its schema up to date.
    explicit DbTransaction(const QString &databaseFile);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    // The shared instance, opened on the live file at first use. A failed open is tried again at the next call.
    static DbTransaction &getInstance();
    // A restore hands in an instance on another file; null closes the shared one, and the next call opens the live
    // file.
    static void setInstance(std::unique_ptr<DbTransaction> instance);
    static bool hasInstance();
    // Where start-up puts the live file.
    static QString liveFile();

    QString dbFile() const { return m_file; }
    bool isOpen() const;
    bool inTransaction() const { return m_depth > 0; }
    // For a second look at the same file, such as a backup's check. Writes go through the operations below.
    QSqlDatabase connection() const { return m_db; }

    // Runs the writes as one: every one is kept, or none when one throws. Nested calls keep their own part whole.
    void transaction(const std::function<void()> &work);

    // Afterwards every operation fails.
    void closeDb();
    // Copies the file to a new file. Throws "backup.databaseBusy" inside a transaction or after closeDb.
    void snapshotTo(const QString &target);

    // True for a bar project, or a page that says that it is one-dimensional.
    static bool isBranchInventoryPage(const QJsonValue &page, bool branchProject = false);

    // Settings. Inserts the row when there is none, else updates every row. Automatic trims are stored as 10 or 0.
    void saveFanniSettings(const SettingsRow &settings);
    // Empty, not absent, when the table is.
    QList<SettingsRow> loadFanniSettings();

    // Products: all of them by id for 0, else the one.
    QueryResult<ProductRow> loadProducts(qint64 id = 0);
    QString getProductName(qint64 productId);
    QString getTypeRotateId(qint64 productId);
    void updateRotateProduct(qint64 productId, bool isRotate);
    // Name, price, sizes and rotation of the catalogue row row.id. isRotate is stored as "true" or "false".
    void updateProduct(const ProductRow &row);

    // Stock of one product and one type, 0 meaning any; a type filter never matches a NULL type.
    QueryResult<StoreRow> loadStore(qint64 productId, int storeType = 0);
    // Without a priority the row gets the next free one of its type, also in the caller's row.
    void addItemToStore(StoreRow &row);
    // Keeps the stored priority when row has none.
    void updateStore(const StoreRow &row);
    QueryResult<StoreRow> getLastStoreId();
    void updateIdProductInStore(qint64 productId, qint64 id);
    void deleteItemStore(qint64 id);

    // Projects.
    void addOrder(const OrderRow &row);
    qint64 getLastOrderId();
    QueryResult<OrderRow> getOrder(qint64 orderId);
    QueryResult<OrderRow> getOrders();
    QueryResult<OrderSummaryRow> getOrdersWithSummary();
    // Name and showLabel of the project row.id.
    void updateOrders(const OrderRow &row);
    // The project with its pieces and its stored result, all or nothing. Its bookings stay.
    void deleteOrder(qint64 id);
    bool isBranchInventoryProject(qint64 orderId);

    // Pieces.
    void addOrderDetails(const OrderDetailRow &row);
    QueryResult<OrderDetailRow> getOrderDetails(qint64 orderId);
    // The project's row of the highest id, as a row just added: one row read, not the project's.
    QueryResult<OrderDetailRow> getLastOrderDetail(qint64 orderId);
    // The product of the project's last piece, 1 when it has none.
    qint64 getLastProductId(qint64 orderId);
    // Width and height are read as numbers; count is stored as passed.
    void updateOrderDetails(qint64 id, const QString &width, const QString &height, const QString &count, int enabled,
                            qint64 productId, int typeRotate, const QString &label = {});
    void updateOrderDetailTypeRotate(qint64 id, int typeRotate);
    void updateOrderDetailEdgeBand(qint64 id, bool edgeTop, bool edgeBottom, bool edgeLeft, bool edgeRight,
                                   int edgeSize);
    void updateIdProduct(qint64 productId, qint64 id);
    void deleteOrderDetails(qint64 id);
    void deleteOrderDetailsWithOrderId(qint64 orderId);

    // Results and bookings.
    void saveOrderResult(qint64 orderId, const QString &resultJson, const QString &payloadJson, double efficiency,
                         qint64 durationSeconds, const std::optional<QJsonObject> &inventoryContext = std::nullopt);
    QueryResult<OrderResultRow> getOrderResult(qint64 orderId);
    bool isInventoryOperationRegistered(const QString &operationId);
    InventoryHistory getInventoryOperationHistory(qint64 orderId);
    // Takes what the result's pages used out of the stock and returns their remnants, once per context, all or
    // nothing. Fails with "duzova.inventory.invalid", "duzova.inventory.alreadyRegistered" or
    // "duzova.inventory.changed".
    void registerInventoryOperation(qint64 orderId, const QJsonArray &pages, const std::optional<QJsonObject> &context,
                                    bool returnRemnants);

private:
    using Bindings = std::initializer_list<std::pair<const char *, QVariant>>;

    void open();
    void upgrade();
    QSqlQuery &run(const QString &sql, Bindings bindings = {});
    void write(const QString &sql, Bindings bindings = {});
    template <typename Row, typename Read = Row (*)(const QSqlQuery &)>
    QList<Row> select(const QString &sql, Bindings bindings = {}, Read read = &Row::read);
    template <typename Row>
    QueryResult<Row> listing(const QString &sql, Bindings bindings = {});
    QVariant single(const QString &sql, Bindings bindings, const char *missing);
    int nextPriority(const std::optional<int> &type, qint64 productId);
    void addInventoryRemnant(StoreRow remnant);

    QString m_file;
    QString m_name;
    QSqlDatabase m_db;
    // Prepared once for each statement text.
    QHash<QString, QSqlQuery> m_statements;
    int m_depth = 0;
    // The file counts the ids that it handed out (AUTOINCREMENT).
    bool m_keepsIdCount = false;
};
