#pragma once

#include "data/DbTransaction.h"
#include "state/PubValue.h"

#include <tuple>

// Opens the shared database on the file and makes a sheet project of two pieces the current one, as the home would.
inline void openTwoPieceProject(const QString &databaseFile, const QString &name)
{
    DbTransaction::setInstance(std::make_unique<DbTransaction>(databaseFile));
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, name, QString(), QStringLiteral("None"), int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = name;
    for (const auto &[width, height, count] : {std::tuple{60.5, 40.0, 2}, std::tuple{400.0, 300.0, 1}}) {
        OrderDetailRow row;
        row.orderId = PubValue::PROJECT_ID;
        row.width = width;
        row.height = height;
        row.count = count;
        row.productId = 1;
        db.addOrderDetails(row);
    }
}
