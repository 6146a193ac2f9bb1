#pragma once

#include "data/Rows.h"

#include <QJsonObject>

// The label that tells equal stock apart, and how it ties a result page back to the stock that it was cut from.
class InventoryLabel
{
public:
    InventoryLabel() = delete;

    // The label as text, "" when there is none.
    static QString value(const StoreRow &row);
    static QString value(const QJsonValue &row);
    // True for a source row without a code, else when its code is the page's.
    static bool matchesSource(const QJsonObject &source, const QJsonObject &page);
    // The page's code: Code, else code, else "". A Code of "" counts even beside a code.
    static QString pageCode(const QJsonObject &page);
    // The label to show for a page, "" when no source row of its material and size has one.
    static QString forPage(const QJsonValue &page, const QJsonValue &context);
    // The material name that the snapshot recorded for the page's material and code.
    static QString materialForPage(const QJsonValue &page, const QJsonValue &context);
};
