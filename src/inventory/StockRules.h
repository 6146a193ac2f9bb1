#pragma once

#include "data/Rows.h"

#include <QList>
#include <QString>

// The rules of the inventory grid that need no screen: the committed form of a typed number, the limit of a trim,
// the footer's sums and how arranging merges rows.
namespace StockRules {

// The committed form of a typed number: one decimal at most, "0" for nothing; never a text that is no number.
QString committed(const QString &typed);

// A typed text read as a number: a first "," is the decimal point, a blank is 0, NaN when it is no number.
double typedValue(const QString &typed);

// The side that bounds a trim: the short side for the top and bottom trims, the long side otherwise.
bool boundsByHeight(const QString &trimField);

struct Totals
{
    int rows = 0;
    double pieces = 0;
    // Square metres of sheets or metres of bars.
    double metric = 0;
};

struct Sizes
{
    double width = 0;
    double height = 0;
    double count = 0;
};

Totals totals(const QList<Sizes> &rows, bool profiles, bool millimetres);
// Rounded half up to hundredths, without trailing zeros: 8.9304 is "8.93", 30.0 is "30".
QString metricText(double metric);

// One listed row as the arrange reads it, its values committed.
struct Arranged
{
    qint64 id = 0;
    QString width, height, count, priority;
    QString trimTop, trimBottom, trimLeft, trimRight;
    QString label;
    qint64 productId = 0;
    int type = 1;

    bool profile() const { return type == 2; }
    QString mergeKey() const;
    double measure() const;
    StoreRow stored() const;
};

struct ArrangePlan
{
    // Every listed row goes, and the kept ones come back in this order under new ids.
    QList<qint64> deleted;
    QList<Arranged> kept;
};

// Drops empty rows, merges equal ones (their counts added, a sheet keeping the smaller priority) and puts the
// largest first.
ArrangePlan arrange(const QList<Arranged> &rows);

} // namespace StockRules
