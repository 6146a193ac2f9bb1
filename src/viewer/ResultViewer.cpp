/*
 * Turns an optimization result into the texts, lists and drawings of the result screen. load()
 * takes the result, project and unit, groups one-dimensional pages by material and hands the
 * result to the booking. redraw() then refreshes the booking, brings the selection back into
 * range, raises m_revision and emits changed(). The const methods work out their answers at each
 * call from the result, the groups, the selection, the options and the unit. m_selected counts
 * groups when m_oneDimensional is set and pages otherwise, so code that indexes by it has to tell
 * the two apart.
 */
#include "ResultViewer.h"

#include "core/Failure.h"
#include "core/Numbers.h"
#include "data/DbTransaction.h"
#include "data/InventoryLabel.h"
#include "localization/I18n.h"
#include "optimization/BarSummary.h"
#include "state/PubValue.h"

#include <QColor>
#include <QJsonArray>
#include <QLocale>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;
using ResultReading::summaryNumber;

namespace {

QVariantMap row(const QString &key, const QString &value, const QString &icon = {})
{
    return {{u"label"_s, I18n::t(key)}, {u"value"_s, value}, {u"icon"_s, icon}};
}

// An invalid variant and text that is no number give NaN, while null and blank text give 0.
// fmtFa() and fmt() turn NaN into an empty text, so a value that isn't there shows as blank and
// not as 0.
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
    , m_booking(new InventoryBooking(this))
{
    // The booking is the viewer's child and lives as long as it does. redraw() refreshes the
    // booking, so its registered flag is read again before the screen hears changed().
    connect(m_booking, &InventoryBooking::booked, this, &ResultViewer::redraw);
}

void ResultViewer::load()
{
    auto unit = ResultReading::LengthUnit::Centimetres;
    try {
        const QList<SettingsRow> settings = DbTransaction::getInstance().loadFanniSettings();
        // Only the first settings row counts; an empty list keeps centimetres.
        if (!settings.isEmpty())
            unit = ResultReading::unitOf(settings.first().unit);
    } catch (const Failure &) {
        // Without settings the unit is centimetres.
    }
    // The result and the project come from shared state, so both must be set before this runs.
    load(PubValue::JSON, PubValue::PROJECT_ID, unit);
}

void ResultViewer::load(const std::optional<QJsonObject> &result, qint64 projectId, ResultReading::LengthUnit unit)
{
    m_unit = unit;
    m_result.reset();
    if (result)
        m_result = OptimizationResult(*result);
    // The first page decides for the whole result. If it is a sheet, the result is shown page by
    // page, and a bar page among the others is recognised by its own isOneDimensional.
    m_oneDimensional = m_result && !m_result->pages().isEmpty() && m_result->pages().first().isOneDimensional;
    m_groups = m_oneDimensional ? groupOneDimensionalPages(m_result->pages()) : QList<BarMaterialGroup>{};
    // The booking keeps this bare pointer, so it must be handed over again whenever m_result
    // changes, and before redraw() lets the screen read the booking's rows.
    m_booking->setResult(m_result ? &*m_result : nullptr, projectId);
    redraw();
}

void ResultViewer::redraw()
{
    // Comes first, so that whoever reads the booking on changed() finds it up to date.
    m_booking->refresh();
    const int count = m_result ? int(m_oneDimensional ? m_groups.size() : m_result->pages().size()) : 0;
    // After a shorter result the last tab is chosen: index 5 of 3 tabs becomes 2, and with no tabs
    // it becomes 0.
    if (m_selected >= count)
        m_selected = std::max(0, count - 1);
    ++m_revision;
    Q_EMIT changed();
}

void ResultViewer::select(int index)
{
    // An index past the end isn't refused here; redraw() brings it back to the last tab.
    if (index == m_selected || index < 0)
        return;
    m_selected = index;
    redraw();
}

// The pointer leads into m_result or m_groups, so it must not be kept beyond the next load(). In a
// one-dimensional result the first page stands for its whole group. Null means that there is no
// result or nothing at the selected index.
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
        // A bar's tab shows the profile's length where a sheet's shows its count, so it goes
        // without the unit word.
        const bool bar = pages[i].isOneDimensional;
        list.append(QVariantMap{
            {u"title"_s, I18n::t(bar ? u"duzova.profileLabel"_s : u"duzova.pageLabel"_s) + u' ' + fmtFa(int(i + 1))},
            {u"count"_s, bar ? fmtFa(pages[i].length) : fmtFa(pages[i].count)},
            {u"unit"_s, bar ? QString() : I18n::t(u"duzova.pageLabel"_s)},
            {u"wide"_s, false}});
    }
    return list;
}

namespace {
constexpr QStringView NameFields[] = {u"MaterialName", u"materialName", u"Name", u"name"};
} // namespace

QVariantMap ResultViewer::heading() const
{
    const ResultPage *page = selectedPage();
    if (!page)
        return {};
    // Counts what m_selected indexes, groups or pages, so that position and total agree with the
    // tabs.
    const int total = int(m_oneDimensional ? m_groups.size() : m_result->pages().size());
    const bool bar = page->isOneDimensional;
    const QString title = I18n::t(bar ? u"duzova.profileLabel"_s : u"duzova.pageLabel"_s) + u' ' + fmtFa(m_selected + 1)
        + u' ' + I18n::t(u"duzova.pageOf"_s) + u' ' + fmtFa(total);
    const QString size = bar ? I18n::t(u"duzova.profileLength"_s) + u": "_s + fmtFa(page->length) + u' ' + unitWord()
                             : I18n::t(u"duzova.sheetDimensions"_s) + u": "_s + fmtFa(page->width) + u" × "_s
            + fmtFa(page->height) + u' ' + unitWord();
    // A JSON null stands for having no snapshot; the inventory labels then have only the page to
    // go by.
    const QJsonValue context = m_booking->snapshot() ? QJsonValue(*m_booking->snapshot()) : QJsonValue();
    // A name field that is there, even empty, is the answer.
    const bool named = std::any_of(std::begin(NameFields), std::end(NameFields), [&](QStringView field) {
        const QJsonValue v = page->json.value(field);
        return !v.isUndefined() && !v.isNull();
    });
    QString material = page->materialName;
    if (!named)
        material = InventoryLabel::materialForPage(page->json, context);
    // The last resort, when neither the page nor the inventory names the material.
    if (!named && material.isEmpty())
        material = ResultReading::firstText(page->json, {u"Code", u"code"}, u""_s);
    return {{u"title"_s, title},
            {u"size"_s, size},
            {u"material"_s, material},
            {u"inventory"_s, InventoryLabel::forPage(page->json, context)}};
}

// Gives indexes into m_result->pages(), the form barDrawing() and barInfo() expect. A group holds
// its own page objects, so each one is looked up again by comparing its JSON. Indexes already in
// the list are passed over: two equal pages at 0 and 3 give 0 and then 3, not 0 twice.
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
    // In a result shown page by page a bar stands alone, and a sheet gives an empty list.
    if (const ResultPage *page = selectedPage(); page && page->isOneDimensional)
        list.append(m_selected);
    return list;
}

void ResultViewer::setColorMode(bool on)
{
    // Unlike select(), the option setters redraw even when the value stays the same.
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
    // Rounding to one decimal keeps repeated steps from gathering floating-point error: 1.1 + 0.1
    // gives 1.2000000000000002 and is stored as 1.2. The clamp makes a step past the limit stay at
    // the limit.
    m_options.fontScale = clamp(Numbers::rounded(m_options.fontScale + 0.1, 1), FontScaleMin, FontScaleMax);
    redraw();
}

void ResultViewer::decreaseFonts()
{
    m_options.fontScale = clamp(Numbers::rounded(m_options.fontScale - 0.1, 1), FontScaleMin, FontScaleMax);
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
    // Bars have no sheet layout; they are drawn one by one through barDrawing().
    if (!page || page->isOneDimensional || m_oneDimensional)
        return {};
    return LayoutDrawing::sheet(*page, viewWidth, m_options);
}

QVariant ResultViewer::sheetDrawing(double viewWidth) const
{
    return QVariant::fromValue(sheetLayout(viewWidth));
}

// The index counts the result's pages and not the groups, so it has to come from barPages(). One
// out of range gives an empty drawing, which clears the canvas that receives it.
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
    // A page without a positive length counts as 1 long, both in the comparison below and in the
    // text.
    const double L = page.length > 0 ? page.length : 1;
    // One page can stand for several equal bars; the number is brought to a whole one of at least
    // 1, so that it can divide the cuts.
    const double c = std::max(1.0, std::floor(summaryNumber(page.json, {u"Count"}, 1)));
    const QJsonObject report = ResultReading::reportOf(page.json);
    double cuts = summaryNumber(report, {u"CountCuts", u"CutCount"}, double(page.lines.size()));
    // The report may cover all the bars together, which shows in a length well above that of one
    // bar. The cuts are then shared out: for 4 bars of 600 a reported length of 2400 is above 900,
    // so 12 cuts become 3 for each bar.
    if (c > 1 && summaryNumber(report, {u"LengthSheet"}, L) > 1.5 * L)
        cuts /= c;
    const QString unit = I18n::t(u"duzova.branch.map.countUnit"_s);
    const QString title = I18n::t(u"duzova.branch.map.length"_s);
    // Converted from the project's unit, because the text always ends in cm.
    const QString length = fmtFa(ResultReading::sourceLengthToCentimeters(L, m_unit));
    // Right to left, the length row sets its parts one by one: the unit stands smaller at the value's left.
    return {
        {u"length"_s, title + u" : "_s + length + u" cm"_s},
        {u"lengthTitle"_s, title},
        {u"lengthValue"_s, length},
        {u"cuts"_s, I18n::t(u"duzova.branch.map.cuts"_s) + u" : "_s + fmtFa(Numbers::rounded(cuts, 0)) + u' ' + unit},
        {u"count"_s, I18n::t(u"duzova.branch.map.count"_s) + u" : "_s + fmtFa(c) + u' ' + unit}};
}

// Serves the results shown page by page, with sheet cells or, for a single bar page, bar cells. A
// one-dimensional result gets nothing here, as groupReport() covers it.
QVariantList ResultViewer::pageReport() const
{
    const ResultPage *page = selectedPage();
    if (!page || m_oneDimensional)
        return {};
    if (page->isOneDimensional)
        return barReport(page->json, ResultReading::reportOf(page->json));
    const QJsonObject r = ResultReading::reportOf(page->json);
    // A report that is present but empty still gives cells; only a page without the field gives no
    // report at all.
    if (r.isEmpty() && !page->json.contains(u"report"_s) && !page->json.contains(u"Report"_s))
        return {};
    // Without a reported number of cuts, the page's own lines are counted.
    const double cuts = summaryNumber(r, {u"CountCuts", u"CutCount"}, double(page->lines.size()));
    const double cutLength = summaryNumber(r, {u"LenCuts", u"LengthCuts", u"CutLength", u"TotalCutLength"}, 0);
    // A cut length of 1250 is 12.5 m when the project is in centimetres and 1.25 m when it is in
    // millimetres.
    const double metres
        = Numbers::rounded(cutLength / (m_unit == ResultReading::LengthUnit::Millimetres ? 1000 : 100), 2);
    return {reportCell(u"duzova.report.cutCount"_s, fmtFa(cuts), {}, u"cut"_s),
            reportCell(u"duzova.report.cutLength"_s, fmtFa(metres), u"m"_s, u"ruler"_s),
            reportCell(u"duzova.report.pieceArea"_s, fmtFa(ResultReading::direct(r, u"AreaParts")), u"m\u00B2"_s,
                       u"pieces"_s),
            reportCell(u"duzova.report.sheetArea"_s, fmtFa(ResultReading::direct(r, u"AreaSheet")), u"m\u00B2"_s,
                       u"area"_s),
            usageCell(fmtFa(ResultReading::direct(r, u"PercentParts")))};
}

QVariantMap ResultViewer::reportCell(const QString &key, const QString &value, const QString &unit, const QString &icon)
{
    return {{u"label"_s, I18n::t(key)}, {u"value"_s, value}, {u"unit"_s, unit}, {u"icon"_s, icon}, {u"usage"_s, false}};
}

QVariantMap ResultViewer::usageCell(const QString &value)
{
    // An empty value gets no percent sign, so an unknown share shows as blank and not as a lone
    // sign.
    QVariantMap cell
        = reportCell(u"duzova.report.usePercent"_s, value.isEmpty() ? value : value + percentSign(), {}, {});
    cell[u"usage"_s] = true;
    return cell;
}

QString ResultViewer::percentSign()
{
    // U+066A is the Arabic percent sign, which goes with the Persian digits that fmtFa() writes
    // right to left.
    return I18n::isRTL() ? u"\u066A"_s : u"%"_s;
}

// Page and report are passed separately so that groupReport() can hand in totals in place of a
// real page. The page only fills in a missing piece count or profile length. Lengths arrive in the
// project's unit and are shown in metres.
QVariantList ResultViewer::barReport(const QJsonObject &page, const QJsonObject &report) const
{
    const auto metres = [&](double v) { return fmtFa(ResultReading::sourceLengthToMeters(v, m_unit)); };
    const double pieces = summaryNumber(report, {u"CountParts"}, double(page.value(u"Pieces"_s).toArray().size()));
    const double profile
        = summaryNumber(report, {u"LengthSheet", u"ProfileLength"}, ResultReading::oneDimensionalLength(page));
    return {reportCell(u"duzova.report.pieceCount"_s, fmtFa(pieces), {}, u"pieces"_s),
            reportCell(u"duzova.branch.report.piecesLength"_s, metres(summaryNumber(report, {u"LengthParts"}, 0)),
                       u"m"_s, u"ruler"_s),
            reportCell(u"duzova.branch.report.profileLength"_s, metres(profile), u"m"_s, u"length"_s),
            reportCell(u"duzova.branch.report.wasteLength"_s, metres(ResultReading::unusedLength(report)), u"m"_s,
                       u"delete"_s),
            usageCell(fmtFa(summaryNumber(report, {u"PercentLengthParts", u"PercentParts"}, 0)))};
}

// Adds up the reports of the selected group's pages, each weighted by the bars it stands for, and
// shows the totals through barReport().
QVariantList ResultViewer::groupReport() const
{
    if (!m_oneDimensional || m_selected >= m_groups.size())
        return {};
    double parts = 0, lengthParts = 0, lengthSheet = 0, lengthWeasts = 0, lengthScraps = 0;
    for (const ResultPage &page : m_groups[m_selected].pages) {
        const QJsonObject r = ResultReading::reportOf(page.json);
        // A page without a report counts as often as its Count says, at least once. With a report,
        // the factor comes from page and report together, because a report may already cover
        // several bars.
        const double f = r.isEmpty() ? std::max(1.0, summaryNumber(page.json, {u"Count"}, 1))
                                     : ResultReading::oneDimensionalReportMultiplier(page.json, r);
        parts += summaryNumber(r, {u"CountParts"}, double(page.json.value(u"Pieces"_s).toArray().size())) * f;
        lengthParts += summaryNumber(r, {u"LengthParts"}, 0) * f;
        lengthSheet += summaryNumber(r, {u"LengthSheet", u"ProfileLength"}, page.length) * f;
        lengthWeasts += summaryNumber(r, {u"LengthWeasts", u"LengthRemnants"}, 0) * f;
        lengthScraps += summaryNumber(r, {u"LengthScraps", u"LengthWastes"}, 0) * f;
    }
    // Taken from the sums and not averaged over the pages: bars of 600 and 300 with 540 and 150
    // used give 690 / 900, or 76.67, where the mean of 90 and 50 would be 70. A group without any
    // length gives 0.
    const double percent = lengthSheet > 0 ? Numbers::rounded(100 * lengthParts / lengthSheet, 2) : 0;
    // The totals bear the field names of a page's report, so barReport() can read them like any
    // other.
    const QJsonObject totals{{u"CountParts"_s, parts},          {u"LengthParts"_s, lengthParts},
                             {u"LengthSheet"_s, lengthSheet},   {u"LengthWeasts"_s, lengthWeasts},
                             {u"LengthScraps"_s, lengthScraps}, {u"PercentLengthParts"_s, percent},
                             {u"PercentParts"_s, percent}};
    return barReport(QJsonObject{{u"Report"_s, totals}}, totals);
}

// Gathers the selected sheet's pieces into cards, one for each code and size, in the order in
// which they first appear. Bars give nothing.
QVariantMap ResultViewer::usedPieces() const
{
    const ResultPage *page = selectedPage();
    if (!page || m_oneDimensional || page->isOneDimensional)
        return {};
    const QJsonArray pieces = page->json.value(u"Pieces"_s).toArray();
    QVariantList cards;
    QHash<QString, qsizetype> seen;
    for (const QJsonValue &value : pieces) {
        const QJsonObject p = value.toObject();
        const auto side = [&](const char16_t *name, const char16_t *from, const char16_t *to) {
            // A side that is given counts even when it is 0. Otherwise it is the distance between
            // the corners, in whichever order they come: TopX 10 and BottomX 70 give 60.
            const QJsonValue v = p.value(QStringView(name));
            return !v.isUndefined() && !v.isNull()
                ? summaryNumber(p, {QStringView(name)}, 0)
                : std::abs(summaryNumber(p, {QStringView(from)}, 0) - summaryNumber(p, {QStringView(to)}, 0));
        };
        const double w = side(u"Width", u"TopX", u"BottomX"), h = side(u"Height", u"TopY", u"BottomY");
        // With the sides in order of length, a turned piece falls on the same card: 40 × 60 and 60
        // × 40 with one code share a key.
        const double shorter = std::min(w, h), longer = std::max(w, h);
        const QString code = ResultReading::firstText(p, {u"Code"}).trimmed();
        const QString key = code + u'|' + plainNumber(shorter) + u'|' + plainNumber(longer);
        if (auto it = seen.find(key); it != seen.end()) {
            // Only the count changes; the card keeps the colour of the first piece that had this
            // key.
            QVariantMap card = cards[*it].toMap();
            card[u"count"_s] = card[u"count"_s].toInt() + 1;
            card[u"countText"_s] = I18n::t(u"duzova.countLabel"_s) + u' ' + fmtFa(card[u"count"_s]);
            cards[*it] = card;
            continue;
        }
        // Noted before the append, while the list's size is still the index the new card will get.
        seen.insert(key, cards.size());
        // A piece without the field is white; a null that is present goes to the parser as it is.
        const QJsonValue color = p.contains(u"Color"_s) ? p.value(u"Color"_s) : QJsonValue(u"#FFFFFF"_s);
        cards.append(QVariantMap{{u"code"_s, code},
                                 {u"size"_s, fmtFa(shorter) + u" × "_s + fmtFa(longer)},
                                 {u"color"_s, QColor::fromRgb(ResultReading::parseColorAny(color))},
                                 {u"count"_s, 1},
                                 {u"countText"_s, I18n::t(u"duzova.countLabel"_s) + u' ' + fmtFa(1)}});
    }
    const QJsonObject r = ResultReading::reportOf(page->json);
    const QJsonValue reported = r.value(u"CountParts"_s);
    // The title prefers the report's count to the number of entries, so it can differ from the sum
    // of the cards, which are counted from the entries.
    const double count
        = !reported.isUndefined() && !reported.isNull() ? summaryNumber(r, {u"CountParts"}, 0) : double(pieces.size());
    return {{u"title"_s,
             I18n::t(u"duzova.pieceDetails"_s) + u" ("_s + fmtFa(count) + u' ' + I18n::t(u"duzova.pieceUnit"_s) + u')'},
            {u"cards"_s, cards}};
}

QVariantList ResultViewer::statistics() const
{
    if (!m_result || !m_result->summary())
        return {};
    const ResultSummary &s = *m_result->summary();
    const QString percent = percentSign();
    // Remnant and waste figures that aren't finite show as 0. The sheet and piece figures go
    // without this and show as blank when they are NaN, and withUnit() then leaves out the unit as
    // well.
    const auto or0 = [](double v) { return std::isfinite(v) ? v : 0.0; };
    const auto cell = [](const QString &key, const QString &value, const QString &icon, const QString &color = {}) {
        QVariantMap item = row(key, value, icon);
        item[u"color"_s] = color;
        return QVariant(item);
    };
    if (summaryIsBars()) {
        // The metrics are worked out from the pages together with the summary; the lengths are in
        // the project's unit until metres() converts them.
        const BarMetrics m
            = BarSummary::buildOneDimensionalSummaryMetrics(m_result->document().value(u"Pages"_s).toArray(), &s.json);
        const auto metres = [&](double v) { return fmtFa(ResultReading::sourceLengthToMeters(v, m_unit)) + u" m"_s; };
        return {cell(u"duzova.branch.summary.profileCount"_s, fmtFa(m.profileCount), u"length"_s),
                cell(u"duzova.branch.summary.profileLength"_s, metres(m.profileLength), u"ruler"_s),
                cell(u"duzova.summary.pieceCount"_s, fmtFa(m.pieceCount), u"pieces"_s),
                cell(u"duzova.branch.summary.pieceLength"_s, metres(m.usefulLength), u"ruler"_s),
                cell(u"duzova.branch.summary.remnantCount"_s, fmtFa(m.remnantCount), u"inventory"_s),
                cell(u"duzova.branch.summary.remnantLength"_s, metres(m.remnantLength), u"inventory"_s),
                cell(u"duzova.branch.summary.scrapCount"_s, fmtFa(m.scrapCount), u"delete"_s),
                cell(u"duzova.branch.summary.wasteLength"_s, metres(m.scrapLength), u"delete"_s),
                cell(u"duzova.branch.summary.piecePercent"_s, fmtFa(m.usefulPercent) + percent, u"percent"_s),
                cell(u"duzova.branch.summary.remnantPercent"_s, fmtFa(m.remnantPercent) + percent, u"percent"_s),
                cell(u"duzova.branch.summary.wastePercent"_s, fmtFa(m.scrapPercent) + percent, u"percent"_s),
                cell(u"duzova.branch.summary.placedPiece"_s, fmtFa(m.placedPieceCount), u"check"_s)};
    }
    const auto withUnit
        = [](const QString &number, const QString &unit) { return number.isEmpty() ? number : number + unit; };
    QVariantList cells{cell(u"duzova.summary.sheetCount"_s, fmtFa(s.countSheets), u"sheets"_s),
                       cell(u"duzova.summary.sheetArea"_s, withUnit(fmtFa(s.areaSheets), u" m\u00B2"_s), u"area"_s),
                       cell(u"duzova.summary.pieceCount"_s, fmtFa(s.countParts), u"pieces"_s),
                       cell(u"duzova.summary.pieceArea"_s, withUnit(fmtFa(s.areaParts), u" m\u00B2"_s), u"area"_s),
                       cell(u"duzova.summary.usePercent"_s, withUnit(fmtFa(s.percentParts), percent), u"percent"_s),
                       cell(u"duzova.summary.remnantCount"_s, fmtFa(or0(s.countWeasts)), u"inventory"_s),
                       cell(u"duzova.summary.remnantArea"_s, fmtFa(or0(s.areaWeasts)) + u" m\u00B2"_s, u"inventory"_s),
                       cell(u"duzova.summary.remnantPercent"_s, fmtFa(or0(s.percentWeasts)) + percent, u"percent"_s),
                       cell(u"duzova.summary.wasteCount"_s, fmtFa(or0(s.countScraps)), u"delete"_s),
                       cell(u"duzova.summary.wasteArea"_s, fmtFa(or0(s.areaScraps)) + u" m\u00B2"_s, u"delete"_s),
                       cell(u"duzova.summary.wastePercent"_s, fmtFa(or0(s.percentScraps)) + percent, u"percent"_s),
                       cell(u"duzova.summary.totalPriceWithUnit"_s,
                            std::isfinite(s.prices) ? fmtFa(Numbers::rounded(s.prices, 0)) : QString(), u"coin"_s,
                            u"#009966"_s)};
    double band2 = 0, band4 = 0;
    // Bound 4 goes into one total and every other id into the second; a total of 0 gets no cell.
    for (const BoundLengthTotal &b : s.boundLengths)
        (b.boundId == 4 ? band4 : band2) += b.totalLengthMeters;
    if (band2 > 0)
        cells.append(cell(u"duzova.summary.edgeBand2mm"_s, fmtFa(band2) + u" m"_s, u"length"_s));
    if (band4 > 0)
        cells.append(cell(u"duzova.summary.edgeBand4mm"_s, fmtFa(band4) + u" m"_s, u"length"_s));
    return cells;
}

// Judged from the whole document, whereas m_oneDimensional goes by the first page, so the two must
// not be exchanged for each other.
bool ResultViewer::summaryIsBars() const
{
    return m_result && ResultReading::isOneDimensionalJson(m_result->document());
}

// Builds the invoice's rows, headers and totals. Bars are measured by length and sheets by area,
// and the totals come from different places: for bars they are summed over the rows, for sheets
// they are taken from the summary.
QVariantMap ResultViewer::invoice() const
{
    if (!m_result || !m_result->summary())
        return {};
    const ResultSummary &s = *m_result->summary();
    const bool bars = summaryIsBars();
    QList<InvoiceRow> source = s.rows;
    // Rows are built from the pages and the product prices only for bars whose summary brings
    // none; a sheet result without rows shows an empty table.
    if (bars && s.json.value(u"Rows"_s).toArray().isEmpty())
        source = BarSummary::buildOneDimensionalInvoiceRows(m_result->document().value(u"Pages"_s).toArray(),
                                                            BarSummary::productPrices(), m_unit);
    const QString squareMetres = u" m\u00B2"_s;
    // A length that isn't finite counts as 0, so one such row can't make the whole total NaN.
    const auto metres = [&](double v) { return ResultReading::sourceLengthToMeters(std::isfinite(v) ? v : 0, m_unit); };
    const auto withUnit
        = [](const QString &number, const QString &unit) { return number.isEmpty() ? number : number + unit; };
    QVariantList rows;
    double net = 0, gross = 0, total = 0;
    for (const InvoiceRow &r : source) {
        QString first, second;
        if (bars) {
            net += metres(r.netLength);
            gross += metres(r.length);
            first = fmtFa(metres(r.netLength)) + u" m"_s;
            second = fmtFa(metres(r.length)) + u" m"_s;
        } else {
            first = withUnit(fmtFa(r.netArea), squareMetres);
            second = withUnit(fmtFa(r.area), squareMetres);
        }
        // A row without a finite price adds nothing here and shows a blank price below.
        total += std::isfinite(r.price) ? r.price : 0;
        rows.append(
            QVariantMap{{u"name"_s, r.name},
                        {u"net"_s, first},
                        {u"gross"_s, second},
                        {u"unitPrice"_s, fmtFa(r.unitPrice)},
                        {u"price"_s, std::isfinite(r.price) ? fmtFa(Numbers::rounded(r.price, 0)) : QString()}});
    }
    // The sheets' totals are the service's: its pieces area twice and its price.
    const QString area = withUnit(fmtFa(s.areaParts), squareMetres);
    // Used for sheets only; bars show the sum of their rows, which may have been built above.
    const double prices = summaryNumber(s.json, {u"Prices"}, 0);
    return {{u"title"_s, I18n::t(bars ? u"duzova.branch.invoiceTitle"_s : u"duzova.invoiceTitle"_s)},
            {u"subtitle"_s, I18n::t(bars ? u"duzova.branch.invoiceSubtitle"_s : u"duzova.invoiceSubtitle"_s)},
            {u"netHeader"_s, I18n::t(bars ? u"duzova.column.netLength"_s : u"duzova.column.netArea"_s)},
            {u"grossHeader"_s, I18n::t(bars ? u"duzova.column.length"_s : u"duzova.column.area"_s)},
            {u"rows"_s, rows},
            {u"rowCount"_s, fmtFa(rows.size()) + u' ' + I18n::t(u"duzova.rows"_s)},
            {u"netTotal"_s, bars ? fmtFa(net) + u" m"_s : area},
            {u"grossTotal"_s, bars ? fmtFa(gross) + u" m"_s : area},
            {u"total"_s, fmtFa(Numbers::rounded(bars ? total : prices, 0))}};
}

// The first chip has the id 0, which unplacedRows() takes as no filter, so the list is never
// empty. After it comes one chip for each product id, under the first name found for it.
QVariantList ResultViewer::unplacedChips() const
{
    QVariantList chips{QVariantMap{{u"id"_s, 0}, {u"name"_s, I18n::t(u"duzova.unplacedSheet.all"_s)}}};
    if (!m_result || !m_result->summary())
        return chips;
    QSet<qint64> seen;
    for (const UnplacedProduct &product : m_result->summary()->unplacedProducts)
        if (!seen.contains(product.idProduct)) {
            seen.insert(product.idProduct);
            chips.append(QVariantMap{{u"id"_s, product.idProduct}, {u"name"_s, product.name}});
        }
    return chips;
}

// Lists the pieces that found no place, narrowed by product and by search text; both filters must
// agree. An empty query lets every piece of the chosen product through.
QVariantList ResultViewer::unplacedRows(const QString &query, qint64 productId) const
{
    QVariantList rows;
    if (!m_result || !m_result->summary())
        return rows;
    // Compared as typed: Persian digits in the query stay as they are.
    const QString needle = query.trimmed().toLower();
    const auto cm
        = [&](double v) { return fmtFa(ResultReading::sourceLengthToCentimeters(std::isfinite(v) ? v : 0, m_unit)); };
    for (const UnplacedProduct &product : m_result->summary()->unplacedProducts) {
        if (productId != 0 && product.idProduct != productId)
            continue;
        for (const UnplacedPiece &piece : product.pieces) {
            // The sizes are searched in the project's unit and not in the centimetres shown: with
            // millimetres, 600 finds a piece that reads 60 cm. Joining the fields with spaces lets
            // a query run from one into the next.
            const QString searched = (product.name + u' ' + piece.code + u' ' + plainNumber(piece.width) + u' '
                                      + plainNumber(piece.height))
                                         .toLower();
            // The negation drops a count that is NaN as well as one of 0 or less.
            if (!(piece.unplacedCount > 0) || (!needle.isEmpty() && !searched.contains(needle)))
                continue;
            const QString code = piece.code.trimmed();
            rows.append(QVariantMap{
                {u"count"_s, fmtFa(piece.unplacedCount) + u' ' + I18n::t(u"duzova.unplacedSheet.countUnit"_s)},
                {u"size"_s, cm(piece.width) + u"×"_s + cm(piece.height) + u" cm"_s},
                {u"code"_s, code.isEmpty() ? u"—"_s : code},
                {u"material"_s, product.name}});
        }
    }
    return rows;
}

// Adds up the counts of the single products, whereas unplacedCount() passes on the summary's own
// figure; the two are read separately and may differ.
double ResultViewer::unplacedTotal() const
{
    double total = 0;
    if (m_result && m_result->summary())
        for (const UnplacedProduct &product : m_result->summary()->unplacedProducts)
            total += std::isfinite(product.count) ? product.count : 0;
    return total;
}

double ResultViewer::unplacedCount() const
{
    const double count = m_result && m_result->summary() ? m_result->summary()->countUnplaced : 0;
    return std::isfinite(count) ? count : 0;
}

QString ResultViewer::elapsedText() const
{
    if (!m_result || !m_result->summary() || !std::isfinite(m_result->summary()->elapsedMs))
        return {};
    // A negative time counts as 0; 1234 ms reads as 1.23 seconds.
    const double seconds = Numbers::rounded(std::max(0.0, m_result->summary()->elapsedMs) / 1000, 2);
    return I18n::t(u"duzova.elapsedPrefix"_s) + u' ' + fmtFa(seconds) + u' ' + I18n::t(u"duzova.seconds"_s);
}

QString ResultViewer::fmtFa(const QVariant &value)
{
    return fmtFa(value, I18n::isRTL());
}

// Writes a number with at most two decimals and commas between the thousands, in Persian digits
// when right to left: -1234567.5 becomes -1,234,567.5. NaN gives an empty text, which callers test
// before they add a unit.
QString ResultViewer::fmtFa(const QVariant &value, bool rightToLeft)
{
    double number = toNumber(value);
    if (std::isnan(number))
        return {};
    QString text = Numbers::toTrimmed(number, 2);
    // The sign is set aside so that the grouping counts digits only; with it, -123 would become
    // -,123.
    const bool negative = text.startsWith(u'-');
    QString whole = text.mid(negative ? 1 : 0).section(u'.', 0, 0);
    const QString fraction = text.contains(u'.') ? u'.' + text.section(u'.', 1) : QString();
    // Goes from right to left, so that a comma put in doesn't shift the places still to come:
    // 1234567 gets one at 4 and then one at 1.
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
    // A small negative such as -0.001 comes out as -0.00 and loses its decimals above, which would
    // leave a zero with a sign.
    return text == u"-0"_s ? u"0"_s : text;
}

// The Persian digits follow one another from U+06F0 just as the ASCII ones do, so an offset is
// enough: 7 becomes U+06F7. Commas, points and signs stay as they are.
QString ResultViewer::toFaDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    return out;
}
