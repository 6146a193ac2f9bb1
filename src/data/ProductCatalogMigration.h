#pragma once

#include <QSqlDatabase>

// Brings the profiles and edge bands into a catalogue that has none, once per file.
class ProductCatalogMigration
{
public:
    static inline const QString ID = QStringLiteral("products-types-2-and-3-v1");
    // The most products that it adds.
    static int size();

    // The number of products added, 0 when the file had the migration already. All or nothing.
    static int apply(const QSqlDatabase &db);
};
