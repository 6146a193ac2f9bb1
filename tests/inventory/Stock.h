/*
 * Gives each inventory test a database of its own, reached in two ways: through file for direct
 * SQL, and through DbTransaction for the code under test. Both work on the same path, so rows put
 * in by stock() are seen by the listings, and what these store shows in storeRows(). The shared
 * instance is set before a test and dropped after it.
 */
#pragma once

#include "data/Database.h"
#include "state/PubValue.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <gtest/gtest.h>

// A seed copy as the shared database, with stock rows put straight into the file.
class StockTest : public testing::Test
{
protected:
    // The PubValue members are static and keep what an earlier test left in them, so they are set
    // back here.
    void SetUp() override
    {
        device = std::make_unique<TestDevice>();
        PubValue::PROJECT_ID = 0;
        PubValue::RETURN_TO_NEW_PROJECT_PAGE = false;
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    }

    // Runs before the members are destroyed, so the shared instance is gone while the file still
    // exists.
    void TearDown() override { DbTransaction::setInstance(nullptr); }

    // Type 1 for a sheet, 2 for a profile; a NULL priority and NULL trims unless given.
    void stock(int product, double width, double height, int count, int type = 1, const QString &label = {},
               const QString &more = {})
    {
        // When given, more holds five values as SQL text, from priority to trimRight in that
        // order. Names and values are added on the same condition, so their numbers agree.
        file.exec(QStringLiteral("INSERT INTO Store (productId, width, height, count, type, label%1) VALUES "
                                 "(%2, %3, %4, %5, %6, '%7'%8)")
                      .arg(more.isEmpty() ? QString() : u", priority, trimTop, trimBottom, trimLeft, trimRight"_qs)
                      .arg(product)
                      .arg(width)
                      .arg(height)
                      .arg(count)
                      .arg(type)
                      .arg(label)
                      .arg(more.isEmpty() ? QString() : u", "_qs + more));
    }

    QStringList storeRows() const
    {
        // Ordered by id, so that first() is the row put in first.
        return file.rows(QStringLiteral("SELECT productId, width, height, count, priority, trimTop, trimBottom, "
                                        "trimLeft, trimRight, type, label FROM Store ORDER BY id"));
    }

    std::unique_ptr<TestDevice> device;
    Database file;
};
