#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

// The inventory report's aggregates and number texts, apart from any screen.
namespace ReportFigures {

struct Item
{
    qint64 id = 0;
    QString name;
    double count = 0;
    double metric = 0;
    double unitPrice = 0;
    double value = 0;
    QSet<QString> sizes;
    double share = 0;
    quint32 color = 0;
};

struct Slice
{
    QString name;
    double metric = 0;
    double share = 0;
    quint32 color = 0;
};

// Point sizes of the donut's centre figure and its unit.
struct CentreSizes
{
    int value = 22;
    int unit = 12;
    bool operator==(const CentreSizes &) const = default;
};

quint32 chartColor(int place);
// The figure starts at 22 with its unit at 12, and shrinks a point at a time, down to 12, only while figure, gap and
// unit are wider than the room; `width` measures them at the sizes it is given.
CentreSizes centreSizes(const std::function<double(const CentreSizes &)> &width, double room);
// A price without its "," or "٬" grouping; 0 when it is no number.
double parsePrice(const QString &price);
// Square metres of a sheet row or metres of a bar row.
double metric(bool profiles, bool millimetres, double width, double height, double count);
// Gives each item its share and the colour of its place by metric.
void finish(QList<Item> &items);
// The eight largest, then the rest as one slice.
QList<Slice> slices(const QList<Item> &items, const QString &otherName);

QString formatMoney(double value, bool rtl);
QString formatMetric(double value, bool rtl);
QString formatPercent(double share, const QString &sign, bool rtl);
QString localizeDigits(const QString &text);
quint32 lighten(quint32 color);
// For search: lower case, trimmed, and the Persian yeh and kaf as the Arabic ones.
QString folded(const QString &text);

} // namespace ReportFigures
