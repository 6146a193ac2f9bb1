#include "ResultViewer.h"

#include "core/Failure.h"
#include "data/DbTransaction.h"
#include "data/InventoryLabel.h"
#include "localization/I18n.h"
#include "state/OptimizationReviewState.h"
#include "state/OptimizationTourState.h"
#include "state/PubValue.h"

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;
using ResultReading::summaryNumber;

namespace {

QVariantMap row(const QString &key, const QString &value, const QString &icon = {})
{
    return {{u"label"_s, I18n::t(key)}, {u"value"_s, value}, {u"icon"_s, icon}};
}

double toNumber(const QVariant &value)
{
    if (!value.isValid())
        return std::nan("");
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? number : std::nan("");
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : std::nan("");
}

} // namespace

ResultViewer::ResultViewer(QObject *parent)
    : QObject(parent)
{
}

void ResultViewer::load()
{
    auto unit = ResultReading::LengthUnit::Centimetres;
    try {
        const QList<SettingsRow> settings = DbTransaction::getInstance().loadFanniSettings();
        if (!settings.isEmpty())
            unit = ResultReading::unitOf(settings.first().unit);
    } catch (const Failure &) {
        // Without settings the unit is centimetres.
    }
    load(PubValue::JSON, PubValue::PROJECT_ID, unit);
}

void ResultViewer::load(const std::optional<QJsonObject> &result, qint64 projectId, ResultReading::LengthUnit unit)
{
    m_projectId = projectId;
    m_unit = unit;
    m_result.reset();
    if (result)
        m_result = OptimizationResult(*result);
    m_oneDimensional = m_result && !m_result->pages().isEmpty() && m_result->pages().first().isOneDimensional;
    m_groups = m_oneDimensional ? groupOneDimensionalPages(m_result->pages()) : QList<BarMaterialGroup>{};
    redraw();
}

void ResultViewer::redraw()
{
    // A snapshot of another project means nothing here.
    if (PubValue::INVENTORY_CONTEXT
        && summaryNumber(*PubValue::INVENTORY_CONTEXT, {u"orderId"}, 0) != double(PubValue::PROJECT_ID))
        PubValue::INVENTORY_CONTEXT.reset();
    m_context = PubValue::INVENTORY_CONTEXT;
    m_registered = false;
    if (m_context) {
        try {
            m_registered = DbTransaction::getInstance().isInventoryOperationRegistered(
                ResultReading::firstText(*m_context, {u"operationId"}));
        } catch (const Failure &) {
        }
    }
    const int count = m_result ? int(m_oneDimensional ? m_groups.size() : m_result->pages().size()) : 0;
    if (m_selected >= count)
        m_selected = std::max(0, count - 1);
    ++m_revision;
    Q_EMIT changed();
}

void ResultViewer::select(int index)
{
    if (index == m_selected || index < 0)
        return;
    m_selected = index;
    redraw();
}

const ResultPage *ResultViewer::selectedPage() const
{
    if (!m_result)
        return nullptr;
    if (m_oneDimensional)
        return m_selected < m_groups.size() && !m_groups[m_selected].pages.isEmpty()
            ? &m_groups[m_selected].pages.first()
            : nullptr;
    return m_selected < m_result->pages().size() ? &m_result->pages()[m_selected] : nullptr;
}

QString ResultViewer::unitWord() const
{
    return I18n::t(m_unit == ResultReading::LengthUnit::Millimetres ? u"pages.unit.mm"_s : u"pages.unit.cm"_s);
}

QVariantList ResultViewer::tabs() const
{
    QVariantList list;
    if (!m_result)
        return list;
    if (m_oneDimensional) {
        for (qsizetype i = 0; i < m_groups.size(); ++i)
            list.append(QVariantMap{{u"title"_s, m_groups[i].name},
                                    {u"count"_s, fmtFa(m_groups[i].count)},
                                    {u"unit"_s, I18n::t(u"duzova.branch.tab.unit"_s)},
                                    {u"wide"_s, true}});
        return list;
    }
    const QList<ResultPage> &pages = m_result->pages();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const bool bar = pages[i].isOneDimensional;
        list.append(QVariantMap{
            {u"title"_s, I18n::t(bar ? u"duzova.profileLabel"_s : u"duzova.pageLabel"_s) + u' ' + fmtFa(int(i + 1))},
            {u"count"_s, bar ? fmtFa(pages[i].length) : fmtFa(pages[i].count)},
            {u"unit"_s, bar ? QString() : I18n::t(u"duzova.pageLabel"_s)},
            {u"wide"_s, false}});
    }
    return list;
}

QVariantMap ResultViewer::heading() const
{
    const ResultPage *page = selectedPage();
    if (!page)
        return {};
    const int total = int(m_oneDimensional ? m_groups.size() : m_result->pages().size());
    const bool bar = page->isOneDimensional;
    const QString title = I18n::t(bar ? u"duzova.profileLabel"_s : u"duzova.pageLabel"_s) + u' ' + fmtFa(m_selected + 1)
        + u' ' + I18n::t(u"duzova.pageOf"_s) + u' ' + fmtFa(total);
    const QString size = bar ? I18n::t(u"duzova.profileLength"_s) + u": "_s + fmtFa(page->length) + u' ' + unitWord()
                             : I18n::t(u"duzova.sheetDimensions"_s) + u": "_s + fmtFa(page->width) + u" × "_s
            + fmtFa(page->height) + u' ' + unitWord();
    const QJsonValue context = m_context ? QJsonValue(*m_context) : QJsonValue();
    QString material = page->materialName;
    if (material.isEmpty())
        material = InventoryLabel::materialForPage(page->json, context);
    if (material.isEmpty())
        material = page->code;
    return {{u"title"_s, title},
            {u"size"_s, size},
            {u"material"_s, material},
            {u"inventory"_s, InventoryLabel::forPage(page->json, context)}};
}

QVariantList ResultViewer::barPages() const
{
    QVariantList list;
    if (!m_result)
        return list;
    if (m_oneDimensional) {
        const QList<ResultPage> &pages = m_result->pages();
        if (m_selected < m_groups.size())
            for (const ResultPage &page : m_groups[m_selected].pages)
                for (qsizetype i = 0; i < pages.size(); ++i)
                    if (pages[i].json == page.json && !list.contains(int(i))) {
                        list.append(int(i));
                        break;
                    }
        return list;
    }
    if (const ResultPage *page = selectedPage(); page && page->isOneDimensional)
        list.append(m_selected);
    return list;
}

void ResultViewer::setColorMode(bool on)
{
    m_options.colorMode = on;
    redraw();
}

void ResultViewer::setShowDims(bool on)
{
    m_options.showDims = on;
    redraw();
}

void ResultViewer::setShowTags(bool on)
{
    m_options.showTags = on;
    redraw();
}

void ResultViewer::increaseFonts()
{
    m_options.fontScale = clamp(std::floor((m_options.fontScale + 0.1) * 10 + 0.5) / 10, FontScaleMin, FontScaleMax);
    redraw();
}

void ResultViewer::decreaseFonts()
{
    m_options.fontScale = clamp(std::floor((m_options.fontScale - 0.1) * 10 + 0.5) / 10, FontScaleMin, FontScaleMax);
    redraw();
}

void ResultViewer::resetFonts()
{
    m_options.fontScale = 1;
    redraw();
}

LayoutDrawing ResultViewer::sheetLayout(double viewWidth) const
{
    const ResultPage *page = selectedPage();
    if (!page || page->isOneDimensional || m_oneDimensional)
        return {};
    return LayoutDrawing::sheet(*page, viewWidth, m_options);
}

QVariant ResultViewer::sheetDrawing(double viewWidth) const
{
    return QVariant::fromValue(sheetLayout(viewWidth));
}

QVariant ResultViewer::barDrawing(int page, double viewWidth) const
{
    if (!m_result || page < 0 || page >= m_result->pages().size())
        return QVariant::fromValue(LayoutDrawing{});
    return QVariant::fromValue(LayoutDrawing::bar(m_result->pages()[page], viewWidth, m_options,
                                                  I18n::t(u"duzova.branch.map.waste"_s),
                                                  I18n::t(u"duzova.branch.map.scrap"_s)));
}

QVariantMap ResultViewer::barInfo(int index) const
{
    if (!m_result || index < 0 || index >= m_result->pages().size())
        return {};
    const ResultPage &page = m_result->pages()[index];
    const double L = page.length > 0 ? page.length : 1;
    const double c = std::max(1.0, std::floor(summaryNumber(page.json, {u"Count"}, 1)));
    const QJsonObject report = ResultReading::reportOf(page.json);
    double cuts = summaryNumber(report, {u"CountCuts", u"CutCount"}, double(page.lines.size()));
    if (c > 1 && summaryNumber(report, {u"LengthSheet"}, L) > 1.5 * L)
        cuts /= c;
    const QString unit = I18n::t(u"duzova.branch.map.countUnit"_s);
    return {{u"length"_s,
             I18n::t(u"duzova.branch.map.length"_s) + u" : "_s
                 + fmtFa(ResultReading::sourceLengthToCentimeters(L, m_unit)) + u" cm"_s},
            {u"cuts"_s, I18n::t(u"duzova.branch.map.cuts"_s) + u" : "_s + fmtFa(std::round(cuts)) + u' ' + unit},
            {u"count"_s, I18n::t(u"duzova.branch.map.count"_s) + u" : "_s + fmtFa(c) + u' ' + unit}};
}

QVariantList ResultViewer::pageReport() const
{
    const ResultPage *page = selectedPage();
    if (!page || !page->report.present || m_oneDimensional)
        return {};
    const PageReport &r = page->report;
    if (page->isOneDimensional)
        return {row(u"duzova.branch.report.profileLength"_s, fmtFa(r.lengthSheet)),
                row(u"duzova.branch.report.piecesLength"_s, fmtFa(r.lengthParts)),
                row(u"duzova.branch.report.wasteLength"_s, fmtFa(r.lengthWeasts))};
    return {row(u"duzova.report.sheetSize"_s, fmtFa(page->width) + u" × "_s + fmtFa(page->height)),
            row(u"duzova.report.sheetCount"_s, fmtFa(page->count)),
            row(u"duzova.report.sheetArea"_s, fmtFa(r.areaSheet)),
            row(u"duzova.report.pieceArea"_s, fmtFa(r.areaParts)),
            row(u"duzova.report.pieceCount"_s, r.countParts ? fmtFa(*r.countParts) : fmtFa(page->pieces.size())),
            row(u"duzova.report.piecePercent"_s, fmtFa(r.percentParts) + u'%'),
            row(u"duzova.report.wasteArea"_s, fmtFa(r.areaWeasts)),
            row(u"duzova.report.wastePercent"_s, fmtFa(r.percentWeasts) + u'%'),
            row(u"duzova.report.cutCount"_s, fmtFa(r.countCuts)),
            row(u"duzova.report.cutLength"_s, fmtFa(r.lengthCuts))};
}

QVariantList ResultViewer::groupReport() const
{
    if (!m_oneDimensional || m_selected >= m_groups.size())
        return {};
    double parts = 0, lengthParts = 0, lengthSheet = 0, lengthWeasts = 0, lengthScraps = 0;
    for (const ResultPage &page : m_groups[m_selected].pages) {
        const QJsonObject r = ResultReading::reportOf(page.json);
        const double f = r.isEmpty() ? std::max(1.0, summaryNumber(page.json, {u"Count"}, 1))
                                     : ResultReading::oneDimensionalReportMultiplier(page.json, r);
        parts += summaryNumber(r, {u"CountParts"}, double(page.pieces.size())) * f;
        lengthParts += summaryNumber(r, {u"LengthParts"}, 0) * f;
        lengthSheet += summaryNumber(r, {u"LengthSheet", u"ProfileLength"}, page.length) * f;
        lengthWeasts += summaryNumber(r, {u"LengthWeasts", u"LengthRemnants"}, 0) * f;
        lengthScraps += summaryNumber(r, {u"LengthScraps", u"LengthWastes"}, 0) * f;
    }
    const double percent = lengthSheet > 0 ? std::round(10000 * lengthParts / lengthSheet) / 100 : 0;
    return {row(u"duzova.branch.summary.placedPiece"_s, fmtFa(parts)),
            row(u"duzova.branch.report.profileLength"_s, fmtFa(lengthSheet)),
            row(u"duzova.branch.report.piecesLength"_s, fmtFa(lengthParts)),
            row(u"duzova.branch.summary.remnantLength"_s, fmtFa(lengthWeasts)),
            row(u"duzova.branch.summary.wasteLength"_s, fmtFa(lengthScraps)),
            row(u"duzova.branch.summary.piecePercent"_s, fmtFa(percent) + u'%')};
}

QVariantList ResultViewer::usedPieces() const
{
    const ResultPage *page = selectedPage();
    if (!page || m_oneDimensional)
        return {};
    QVariantList list;
    QHash<QString, int> seen;
    for (const PlacedPiece &p : page->pieces) {
        const QString key = p.code + u'|' + plainNumber(p.width) + u'|' + plainNumber(p.height);
        if (auto it = seen.find(key); it != seen.end()) {
            QVariantMap card = list[*it].toMap();
            card[u"count"_s] = card[u"count"_s].toInt() + 1;
            card[u"countText"_s] = fmtFa(card[u"count"_s]);
            list[*it] = card;
            continue;
        }
        seen.insert(key, int(list.size()));
        list.append(QVariantMap{{u"code"_s, p.code},
                                {u"size"_s, fmtFa(p.width) + u" × "_s + fmtFa(p.height)},
                                {u"color"_s, QColor::fromRgb(p.color)},
                                {u"count"_s, 1},
                                {u"countText"_s, fmtFa(1)}});
    }
    return list;
}

QVariantList ResultViewer::consumedRows() const
{
    if (!m_result)
        return {};
    QVariantList rows;
    QHash<QString, int> seen;
    const QString unit = ResultReading::firstText(m_context.value_or(QJsonObject()), {u"unit"}).toLower();
    for (const ResultPage &page : m_result->pages()) {
        const bool bar = DbTransaction::isBranchInventoryPage(page.json);
        const double height = bar ? 0 : page.height;
        const QString key = QString::number(page.idProduct) + u'|' + plainNumber(page.width) + u'|'
            + plainNumber(height) + u'|' + (bar ? u"1"_s : u"0"_s);
        const double count = summaryNumber(page.json, {u"Count"}, 0);
        if (auto it = seen.find(key); it != seen.end()) {
            QVariantMap r = rows[*it].toMap();
            r[u"count"_s] = r[u"count"_s].toDouble() + count;
            r[u"quantity"_s]
                = u"\u202B"_s + fmtFa(r[u"count"_s]) + u' ' + I18n::t(u"duzova.inventory.quantityUnit"_s) + u"\u202C"_s;
            rows[*it] = r;
            continue;
        }
        seen.insert(key, int(rows.size()));
        const QString size = fmt(page.width) + (bar ? QString() : u"×"_s + fmt(height));
        rows.append(QVariantMap{
            {u"name"_s, !page.name.isEmpty() ? page.name : page.code},
            {u"size"_s, u"\u202A"_s + size + u' ' + unit + u"\u202C"_s},
            {u"count"_s, count},
            {u"quantity"_s,
             u"\u202B"_s + fmtFa(count) + u' ' + I18n::t(u"duzova.inventory.quantityUnit"_s) + u"\u202C"_s}});
    }
    return rows;
}

QString ResultViewer::historyText() const
{
    InventoryHistory history;
    try {
        history = DbTransaction::getInstance().getInventoryOperationHistory(m_projectId);
    } catch (const Failure &) {
        return {};
    }
    if (history.count <= 0)
        return {};
    const QDate date
        = history.lastRegisteredAt ? QDateTime::fromMSecsSinceEpoch(*history.lastRegisteredAt).date() : QDate();
    const QString when = date.isValid() ? date.toString(u"yyyy/MM/dd"_s) : QString();
    return I18n::format(u"duzova.inventory.history"_s,
                        {{u"count"_s, fmtFa(history.count)},
                         {u"date"_s, u"\u202A"_s + (I18n::isRTL() ? toFaDigits(when) : when) + u"\u202C"_s}});
}

QString ResultViewer::book(bool returnRemnants)
{
    if (m_registered || !m_context || !m_result)
        return u"duzova.inventory.alreadyRegistered"_s;
    try {
        DbTransaction::getInstance().registerInventoryOperation(
            m_projectId, m_result->document().value(u"Pages"_s).toArray(), m_context, returnRemnants);
    } catch (const Failure &failure) {
        const QString message = failure.message();
        return message.startsWith(u"duzova.inventory."_s) ? message : u"duzova.inventory.error"_s;
    }
    m_registered = true;
    redraw();
    m_registered = true;
    return {};
}

QVariantList ResultViewer::statistics() const
{
    if (!m_result || !m_result->summary())
        return {};
    const ResultSummary &s = *m_result->summary();
    if (m_oneDimensional)
        return {row(u"duzova.branch.summary.profileCount"_s, fmtFa(s.countBars), u"sheets"_s),
                row(u"duzova.branch.summary.profileLength"_s, fmtFa(s.lengthBars), u"report"_s),
                row(u"duzova.branch.summary.pieceLength"_s, fmtFa(s.lengthParts), u"report"_s),
                row(u"duzova.branch.summary.piecePercent"_s, fmtFa(s.percentParts) + u'%', u"info"_s),
                row(u"duzova.branch.summary.remnantCount"_s, fmtFa(s.countWeasts), u"inventory"_s),
                row(u"duzova.branch.summary.scrapCount"_s, fmtFa(s.countScraps), u"delete"_s)};
    QVariantList rows{row(u"duzova.summary.sheetCount"_s, fmtFa(s.countSheets), u"sheets"_s),
                      row(u"duzova.summary.sheetArea"_s, fmtFa(s.areaSheets), u"sheets"_s),
                      row(u"duzova.summary.pieceCount"_s, fmtFa(s.countParts), u"report"_s),
                      row(u"duzova.summary.pieceArea"_s, fmtFa(s.areaParts), u"report"_s),
                      row(u"duzova.summary.usePercent"_s, fmtFa(s.percentParts) + u'%', u"info"_s),
                      row(u"duzova.summary.remnantCount"_s, fmtFa(s.countWeasts), u"inventory"_s),
                      row(u"duzova.summary.remnantArea"_s, fmtFa(s.areaWeasts), u"inventory"_s),
                      row(u"duzova.summary.wasteArea"_s, fmtFa(s.areaScraps), u"delete"_s),
                      row(u"duzova.summary.wastePercent"_s, fmtFa(s.percentScraps) + u'%', u"delete"_s)};
    for (const BoundLengthTotal &b : s.boundLengths)
        rows.append(row(b.boundId >= 4 ? u"duzova.summary.edgeBand4mm"_s : u"duzova.summary.edgeBand2mm"_s,
                        fmtFa(b.totalLengthMeters) + u" m"_s, u"edit"_s));
    return rows;
}

QVariantMap ResultViewer::invoice() const
{
    if (!m_result || !m_result->summary())
        return {};
    const ResultSummary &s = *m_result->summary();
    QVariantList rows;
    double net = 0, gross = 0, total = 0;
    for (const InvoiceRow &r : s.rows) {
        const double first = m_oneDimensional ? r.netLength : r.netArea;
        const double second = m_oneDimensional ? r.length : r.area;
        net += std::isfinite(first) ? first : 0;
        gross += std::isfinite(second) ? second : 0;
        total += std::isfinite(r.price) ? r.price : 0;
        rows.append(QVariantMap{{u"name"_s, r.name},
                                {u"net"_s, fmtFa(first)},
                                {u"gross"_s, fmtFa(second)},
                                {u"unitPrice"_s, fmtFa(r.unitPrice)},
                                {u"price"_s, fmtFa(r.price)}});
    }
    const bool bars = m_oneDimensional;
    return {{u"title"_s, I18n::t(bars ? u"duzova.branch.invoiceTitle"_s : u"duzova.invoiceTitle"_s)},
            {u"subtitle"_s, I18n::t(bars ? u"duzova.branch.invoiceSubtitle"_s : u"duzova.invoiceSubtitle"_s)},
            {u"netHeader"_s, I18n::t(bars ? u"duzova.column.netLength"_s : u"duzova.column.netArea"_s)},
            {u"grossHeader"_s, I18n::t(bars ? u"duzova.column.length"_s : u"duzova.column.area"_s)},
            {u"rows"_s, rows},
            {u"netTotal"_s, fmtFa(net)},
            {u"grossTotal"_s, fmtFa(gross)},
            {u"total"_s, fmtFa(std::isfinite(s.prices) && s.prices > 0 ? s.prices : total)}};
}

QVariantList ResultViewer::unplaced() const
{
    QVariantList list;
    if (!m_result || !m_result->summary())
        return list;
    for (const UnplacedProduct &product : m_result->summary()->unplacedProducts)
        for (const UnplacedPiece &piece : product.pieces)
            list.append(QVariantMap{{u"material"_s, product.name},
                                    {u"code"_s, piece.code},
                                    {u"size"_s, fmtFa(piece.width) + u" × "_s + fmtFa(piece.height)},
                                    {u"count"_s, fmtFa(piece.unplacedCount)}});
    return list;
}

QVariantList ResultViewer::unplacedMatching(const QString &text) const
{
    const QString needle = text.trimmed();
    QVariantList list;
    for (const QVariant &entry : unplaced()) {
        const QVariantMap piece = entry.toMap();
        const QString haystack
            = piece[u"material"_s].toString() + u' ' + piece[u"code"_s].toString() + u' ' + piece[u"size"_s].toString();
        if (needle.isEmpty() || haystack.contains(needle, Qt::CaseInsensitive))
            list.append(piece);
    }
    return list;
}

double ResultViewer::unplacedCount() const
{
    return m_result && m_result->summary() ? m_result->summary()->countUnplaced : 0;
}

QString ResultViewer::elapsedText() const
{
    if (!m_result || !m_result->summary() || !std::isfinite(m_result->summary()->elapsedMs))
        return {};
    return I18n::t(u"duzova.elapsedPrefix"_s) + u' ' + fmtFa(m_result->summary()->elapsedMs / 1000) + u' '
        + I18n::t(u"duzova.seconds"_s);
}

QString ResultViewer::fmtFa(const QVariant &value)
{
    return fmtFa(value, I18n::isRTL());
}

QString ResultViewer::fmtFa(const QVariant &value, bool rightToLeft)
{
    double number = toNumber(value);
    if (std::isnan(number))
        return {};
    if (std::abs(number) < 0.005)
        number = 0;
    QString text = QString::number(number, 'f', 2);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0"_s)
        text = u"0"_s;
    const bool negative = text.startsWith(u'-');
    QString whole = text.mid(negative ? 1 : 0).section(u'.', 0, 0);
    const QString fraction = text.contains(u'.') ? u'.' + text.section(u'.', 1) : QString();
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    text = (negative ? u"-"_s : QString()) + whole + fraction;
    return rightToLeft ? toFaDigits(text) : text;
}

QString ResultViewer::fmt(const QVariant &value)
{
    const double number = toNumber(value);
    if (std::isnan(number))
        return {};
    QString text = QString::number(number, 'f', 2);
    if (text.endsWith(u".00"_s))
        text.chop(3);
    return text == u"-0"_s ? u"0"_s : text;
}

bool ResultViewer::nativeShareActive()
{
    return PubValue::NATIVE_SHARE_ACTIVE;
}

QString ResultViewer::toFaDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    return out;
}

bool ResultViewer::canShowBazaarReview()
{
    return PubValue::platform() == EditionCode::Bazaar && Platform::instance().isAndroid();
}

bool ResultViewer::tryShowOptimizationReview(bool somethingInFront)
{
    // An edition without the store's prompt ends the attempt at once instead of waiting for the screen to clear.
    if (!canShowBazaarReview())
        return false;
    if (somethingInFront || nativeShareActive() || OptimizationTourState::active)
        return true;
    if (!OptimizationReviewState::claimPrompt())
        return false;
    try {
        Platform::instance().openReview();
    } catch (const std::exception &error) {
        qInfo().noquote() << "Could not open optimization review:" << error.what();
    }
    return false;
}
