/*
 * Ties the result on show to the run's stock snapshot and books its consumption through the
 * database. setResult() only stores the pointer and the project; refresh() brings m_snapshot and
 * m_registered up to date and emits changed(). The rows and the history text turn a database
 * failure into a default or an empty text, while book() reports it as a text key.
 */
#include "viewer/InventoryBooking.h"

#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "localization/PersianCalenderNuv.h"
#include "localization/PersianNumberWords.h"
#include "optimization/LayoutDrawing.h"
#include "optimization/OptimizationResult.h"
#include "state/PubValue.h"
#include "viewer/ResultViewer.h"

#include <QDateTime>
#include <QJsonArray>

using namespace Qt::StringLiterals;
using ResultReading::summaryNumber;

void InventoryBooking::setResult(const OptimizationResult *result, qint64 projectId)
{
    m_result = result;
    m_projectId = projectId;
}

void InventoryBooking::refresh()
{
    // A snapshot of another project means nothing here.
    if (PubValue::INVENTORY_CONTEXT
        && summaryNumber(*PubValue::INVENTORY_CONTEXT, {u"orderId"}, 0) != double(PubValue::PROJECT_ID))
        PubValue::INVENTORY_CONTEXT.reset();
    // Taken over as it is now; later changes of the shared context show here only after the next
    // refresh().
    m_snapshot = PubValue::INVENTORY_CONTEXT;
    m_registered = false;
    if (m_snapshot) {
        try {
            // A failed read leaves m_registered false, the value set above.
            m_registered = DbTransaction::getInstance().isInventoryOperationRegistered(
                ResultReading::firstText(*m_snapshot, {u"operationId"}));
        } catch (const Failure &) {
        }
    }
    Q_EMIT changed();
}

QVariantList InventoryBooking::consumedRows() const
{
    if (!m_result)
        return {};
    QVariantList rows;
    QHash<QString, int> seen;
    const QString unit = ResultReading::firstText(m_snapshot.value_or(QJsonObject()), {u"unit"}).toLower();
    bool barProject = false;
    try {
        barProject = DbTransaction::getInstance().isBranchInventoryProject(m_projectId);
    } catch (const Failure &) {
    }
    for (const ResultPage &page : m_result->pages()) {
        const bool bar = DbTransaction::isBranchInventoryPage(page.json, barProject);
        // A bar's height is dropped from the key, so bars of one product and width merge whatever
        // height their pages carry.
        const double height = bar ? 0 : page.height;
        // Product 7 as a sheet of 366 by 183 gives 7|366|183|0; pages with the same key become one
        // row with their counts added.
        const QString key = QString::number(page.idProduct) + u'|' + plainNumber(page.width) + u'|'
            + plainNumber(height) + u'|' + (bar ? u"1"_s : u"0"_s);
        const double count = summaryNumber(page.json, {u"Count"}, 0);
        if (auto it = seen.find(key); it != seen.end()) {
            // toMap() gives a copy, so the changed row has to be written back below.
            QVariantMap r = rows[*it].toMap();
            r[u"count"_s] = r[u"count"_s].toDouble() + count;
            // The marks U+202B and U+202C hold number and unit in right-to-left order whatever
            // text surrounds them; the size uses U+202A for left to right.
            r[u"quantity"_s] = u"\u202B"_s + ResultViewer::fmtFa(r[u"count"_s]) + u' '
                + I18n::t(u"duzova.inventory.quantityUnit"_s) + u"\u202C"_s;
            rows[*it] = r;
            continue;
        }
        seen.insert(key, int(rows.size()));
        const QString size = ResultViewer::fmt(page.width) + (bar ? QString() : u"×"_s + ResultViewer::fmt(height));
        rows.append(QVariantMap{{u"name"_s, productName(page)},
                                {u"size"_s, u"\u202A"_s + size + u' ' + unit + u"\u202C"_s},
                                {u"count"_s, count},
                                {u"quantity"_s,
                                 u"\u202B"_s + ResultViewer::fmtFa(count) + u' '
                                     + I18n::t(u"duzova.inventory.quantityUnit"_s) + u"\u202C"_s}});
    }
    return rows;
}

// A labelled stock shows its label; a page without name or code, its material's name.
QString InventoryBooking::productName(const ResultPage &page)
{
    const QString name = ResultReading::firstText(page.json, {u"Name"}).trimmed();
    if (!name.isEmpty())
        return name;
    const QString code = ResultReading::firstText(page.json, {u"Code"}).trimmed();
    if (!code.isEmpty())
        return code;
    try {
        return DbTransaction::getInstance().getProductName(page.idProduct);
    } catch (const Failure &) {
        return {};
    }
}

QString InventoryBooking::historyText() const
{
    InventoryHistory history;
    // A failed read and a project without bookings look the same to the caller: an empty text.
    try {
        history = DbTransaction::getInstance().getInventoryOperationHistory(m_projectId);
    } catch (const Failure &) {
        return {};
    }
    if (history.count <= 0)
        return {};
    const bool rtl = I18n::isRTL();
    const QDateTime at
        = history.lastRegisteredAt ? QDateTime::fromMSecsSinceEpoch(*history.lastRegisteredAt) : QDateTime();
    // Right to left the date is Jalali and the count a word.
    const QString when = !at.isValid() ? QString()
        : rtl                          ? ResultViewer::toFaDigits(PersianCalenderNuv::PersianCalenderNuv1(at))
                                       : at.date().toString(u"yyyy/MM/dd"_s);
    const QString text = I18n::format(
        u"duzova.inventory.history"_s,
        {{u"count"_s, rtl ? PersianNumberWords::format(history.count) : ResultViewer::fmtFa(history.count)},
         {u"date"_s, u"\u202A"_s + when + u"\u202C"_s}});
    return rtl ? u"\u202B"_s + text + u"\u202C"_s : text;
}

QString InventoryBooking::book(bool returnRemnants)
{
    // A missing snapshot or result answers with the same key as a booking already made.
    if (m_registered || !m_snapshot || !m_result)
        return u"duzova.inventory.alreadyRegistered"_s;
    try {
        DbTransaction::getInstance().registerInventoryOperation(
            m_projectId, m_result->document().value(u"Pages"_s).toArray(), m_snapshot, returnRemnants);
    } catch (const Failure &failure) {
        const QString message = failure.message();
        // Only a message that is itself an inventory text key passes through; any other becomes
        // the general error key, so the caller always gets a key it can translate.
        return message.startsWith(u"duzova.inventory."_s) ? message : u"duzova.inventory.error"_s;
    }
    // Set before the signal, so that a handler asking at once finds the run booked. The viewer's
    // handler ends in refresh(), which clears the flag and reads it from the database again.
    m_registered = true;
    Q_EMIT booked();
    // Booked stays booked, even when reading it back fails.
    m_registered = true;
    return {};
}
