/*
 * Reads the grid's texts as numbers and works out how its rows merge. The field texts of a row
 * pass through one reader that makes 0 of what is no finite number, so merging, measuring and
 * storing agree on each value. Arranging only returns a plan of rows to delete and rows to keep;
 * turning a kept row into a store row is a separate step. Nothing is remembered between calls.
 */
#include "inventory/StockRules.h"

#include "core/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace StockRules {

namespace {

double number(const QString &text)
{
    return Numbers::finiteOr(Numbers::fromText(text.trimmed()), 0);
}

// The shortest decimal form, so that 250 and 250.0 make one key.
QString shortest(const QString &text)
{
    return Numbers::toText(number(text));
}

// Lets the JSON writer quote and escape the text as a one-element array, then cuts off the two
// brackets.
QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The optional is always filled, so a trim that cannot be read is stored as 0 and not as absent.
std::optional<double> trim(const QString &text)
{
    return number(text);
}

} // namespace

QString committed(const QString &typed)
{
    QString text;
    text.reserve(typed.size());
    for (const QChar c : typed)
        if (!c.isSpace())
            text.append(c);
    if (text.isEmpty())
        return u"0"_s;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    // What follows a second point is dropped, and the fraction is cut, not rounded: "12,57"
    // becomes "12.57" and then "12.5", while ".5" becomes "0.5".
    const QStringList parts = text.split(u'.');
    QString whole = parts.first();
    QString fraction;
    // Only a digit may follow the point: "1,," or "1.x" must not store a text that is no number.
    if (parts.size() > 1 && !parts.at(1).isEmpty() && parts.at(1).at(0).isDigit())
        fraction = parts.at(1).left(1);
    bool ok = false;
    const qlonglong integer = whole.isEmpty() ? 0 : whole.toLongLong(&ok);
    if (!whole.isEmpty() && !ok)
        return u"0"_s;
    // Writing the parsed integer back drops leading zeros: "007" becomes "7".
    const QString integerText = QString::number(integer);
    return fraction.isEmpty() ? integerText : integerText + u'.' + fraction;
}

double typedValue(const QString &typed)
{
    QString text = typed;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    if (text.trimmed().isEmpty())
        return 0;
    return Numbers::fromText(text.trimmed());
}

bool boundsByHeight(const QString &trimField)
{
    return trimField == u"trimTop" || trimField == u"trimBottom";
}

// Bars add up by length and sheets by area, so the divisors differ: two sheets of 1000 by 500
// millimetres give 1000 * 500 * 2 / 1000000 = 1, two bars of 1000 give 2.
Totals totals(const QList<Sizes> &rows, bool profiles, bool millimetres)
{
    Totals sums;
    sums.rows = int(rows.size());
    for (const Sizes &row : rows) {
        const double count = Numbers::finiteOr(row.count);
        const double width = Numbers::finiteOr(row.width);
        const double height = Numbers::finiteOr(row.height);
        sums.pieces += count;
        if (profiles)
            sums.metric += width * count / (millimetres ? 1000.0 : 100.0);
        else
            sums.metric += width * height * count / (millimetres ? 1000000.0 : 10000.0);
    }
    return sums;
}

QString metricText(double metric)
{
    return Numbers::toText(Numbers::rounded(Numbers::finiteOr(metric), 2));
}

// A bar is matched without height and trims: width "250.0", product 7 and label A give
// branch_250_7_"A". Count and priority stay out of both keys, because rows that differ only there
// must still merge.
QString Arranged::mergeKey() const
{
    const QString labelKey = jsonString(label);
    if (profile())
        return QStringList{u"branch"_s, shortest(width), QString::number(productId), labelKey}.join(u'_');
    return QStringList{shortest(width),      shortest(height),   QString::number(productId), shortest(trimTop),
                       shortest(trimBottom), shortest(trimLeft), shortest(trimRight),        labelKey}
        .join(u'_');
}

double Arranged::measure() const
{
    return profile() ? number(width) : number(width) * number(height);
}

StoreRow Arranged::stored() const
{
    StoreRow row;
    row.width = number(width);
    row.height = number(height);
    row.count = Numbers::toInt(number(count));
    row.productId = productId;
    row.priority = Numbers::toInt(number(priority));
    row.trimTop = trim(trimTop);
    row.trimBottom = trim(trimBottom);
    row.trimLeft = trim(trimLeft);
    row.trimRight = trim(trimRight);
    row.type = type;
    row.label = label;
    return row;
}

ArrangePlan arrange(const QList<Arranged> &rows)
{
    ArrangePlan plan;
    QHash<QString, qsizetype> kept;
    for (const Arranged &row : rows) {
        // Noted before the check for empty rows, so that a dropped row is deleted as well.
        plan.deleted.append(row.id);
        if (number(row.width) == 0 || number(row.count) == 0 || (!row.profile() && number(row.height) == 0))
            continue;
        const QString key = row.mergeKey();
        const auto found = kept.constFind(key);
        if (found == kept.cend()) {
            // An index survives the list growing, where a pointer might not. It is valid only
            // until the sort, which therefore has to follow the loop.
            kept.insert(key, plan.kept.size());
            plan.kept.append(row);
            continue;
        }
        Arranged &first = plan.kept[*found];
        first.count = Numbers::toText(number(first.count) + number(row.count));
        // A bar keeps the priority of its first listed row.
        if (!row.profile())
            first.priority = Numbers::toText(std::min(number(first.priority), number(row.priority)));
    }
    // The stable sort leaves rows of equal measure in their listed order.
    std::stable_sort(plan.kept.begin(), plan.kept.end(),
                     [](const Arranged &a, const Arranged &b) { return a.measure() > b.measure(); });
    return plan;
}

} // namespace StockRules
