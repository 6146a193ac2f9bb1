#pragma once

#include "data/Rows.h"
#include "optimization/OptimizationPayload.h"

#include <QJsonObject>
#include <optional>

class DbTransaction;

// The five technical settings that live in the encrypted store, as stored texts.
struct StoredTechnicalSettings
{
    std::optional<QString> profileBlade;
    std::optional<QString> sheetWasteLength;
    std::optional<QString> sheetWasteWidth;
    std::optional<QString> profileWasteLength;
    std::optional<QString> minimumOneDimensionalRemnantLength;

    static StoredTechnicalSettings stored();
};

// What a request is made from, as the database and the store hold it at one moment.
struct PayloadSources
{
    OrderRow order;
    QList<SettingsRow> settings;
    QList<ProductRow> products;
    // The project's piece rows in storage order.
    QList<OrderDetailRow> rows;
    // The stock of the project's type, in ascending id; read in inventory mode only.
    QList<StoreRow> stock;
    StoredTechnicalSettings stored;
};

// The editor's choices that reach the request.
struct PayloadOptions
{
    bool inventoryMode = false;
    bool showRotationColumn = true;
    bool showEdgeBandColumn = false;
    bool includeEdgeBandSizeInCut = false;

    // As the editor last stored them, with the method choice.
    static PayloadOptions stored();
    // The stored "OptimizeMethod": a number held to 0..1 and its whole part taken, so "2" is the inventory (1);
    // absent, empty or no number is the standard stock (0).
    static int storedMethod();
};

struct BuiltPayload
{
    OptimizationPayload payload;
    // The snapshot of the stock offered to an inventory-mode run; none in standard mode.
    std::optional<QJsonObject> inventoryContext;
};

struct StoreSheets
{
    QList<PayloadSheet> sheets;
    QJsonObject inventoryContext;
};

// Turns one stored project into the request of an optimization run. Every call reads afresh and keeps nothing.
class ProjectOptimizationPayload
{
public:
    ProjectOptimizationPayload() = delete;

    // Throws Failure "Project not found" without the project's row, and fails without a settings row.
    static BuiltPayload build(DbTransaction &db, qint64 orderId, const PayloadOptions &options);
    static BuiltPayload build(const PayloadSources &sources, const PayloadOptions &options);

    // The request alone, with the editor's stored choices: what a problem report attaches.
    static QString reportJson(DbTransaction &db, qint64 orderId);

    // The 2 mm and 4 mm bands, named in the current language.
    static QList<EdgeBandOption> edgeBandOptions();

    // The inventory-mode sheets: equal stock merged into one record, every offered row in the snapshot.
    static StoreSheets buildStoreSheets(const PayloadSources &sources);

    static PieceBound pieceBound(int enabled, int size, bool branch);

    // A fresh id for a snapshot: project, milliseconds since 1970 and a random number, joined by "-".
    static QString newOperationId(qint64 orderId);

    static PayloadSources read(DbTransaction &db, qint64 orderId, bool inventoryMode);
};
