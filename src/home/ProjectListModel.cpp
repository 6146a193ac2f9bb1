/*
 * Keeps all project records and, beside them, those shown after filter, search and direction.
 * setRows and the setters lead to rebuild(), which resets the model, then chooses the current
 * project and writes it to the shared PubValue state. The records' status and efficiency in turn
 * draw on the result held in that state. A rebuild is therefore more than a redraw: it can move
 * the current project.
 */
#include "ProjectListModel.h"

#include "core/Guarded.h"
#include "core/Numbers.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool hasPages(const std::optional<QJsonObject> &result)
{
    return result && result->value(u"Pages").isArray() && !result->value(u"Pages").toArray().isEmpty();
}

} // namespace

// The four values go together; afterwards resultOnShowBelongsTo is false for every id. The current
// project itself is kept.
void ProjectListModel::clearResultOnShow()
{
    PubValue::JSON.reset();
    PubValue::Payload.clear();
    PubValue::INVENTORY_CONTEXT.reset();
    PubValue::RESULT_PROJECT_ID = 0;
}

// The project must be both the current one and the result's owner. With project 7 current and a
// result of project 5, neither 5 nor 7 qualifies until 5 is current again.
bool ProjectListModel::resultOnShowBelongsTo(qint64 id)
{
    return id > 0 && PubValue::PROJECT_ID == id && PubValue::RESULT_PROJECT_ID == id && hasPages(PubValue::JSON);
}

// One decimal, so 87.46 gives "87.5"; a missing, infinite or NaN value gives the empty text.
QString ProjectListModel::efficiencyText(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return {};
    return QString::number(*value, 'f', 1);
}

ProjectRecord ProjectRecord::from(const OrderSummaryRow &row)
{
    ProjectRecord record;
    record.id = row.order.id;
    record.label = row.order.name;
    record.date = row.order.date;
    record.typeOptimal = row.order.typeOptimal;
    record.pieceCount = row.pieceCount;
    record.materialCount = row.materialCount;
    // 0 stands for no known duration, and footerLabel then leaves the time out.
    record.durationSeconds = row.durationSeconds.value_or(0);
    const bool onShow = ProjectListModel::resultOnShowBelongsTo(record.id);
    // A project also counts as optimized when only the result in memory says so. Otherwise a
    // single piece is enough to lift it from draft to ready.
    if (row.resultStatus == u"optimized" || onShow)
        record.status = u"optimized"_s;
    else
        record.status = record.pieceCount > 0 ? u"ready"_s : u"draft"_s;
    // The stored value goes first. The fallback may dereference JSON because onShow is true only
    // when it holds a result with pages.
    if (row.efficiency) {
        record.efficiency = ProjectListModel::efficiencyText(row.efficiency);
    } else if (record.status == u"optimized" && onShow && PubValue::JSON->value(u"Summery").isObject()) {
        // The service may send the share as a number or as its text.
        const QJsonValue parts = PubValue::JSON->value(u"Summery").toObject().value(u"PercentParts");
        record.efficiency = ProjectListModel::efficiencyText(Numbers::fromJson(parts));
    }
    return record;
}

QString ProjectListModel::statusLabel(const QString &status)
{
    if (status == u"optimized")
        return I18n::t(u"home.status.optimized"_s);
    if (status == u"ready")
        return I18n::t(u"home.status.ready"_s);
    return I18n::t(u"home.status.draft"_s);
}

QString ProjectListModel::footerLabel(const QString &status, qint64 durationSeconds)
{
    if (status == u"optimized") {
        if (durationSeconds > 0)
            return I18n::format(u"home.card.optimizedTime"_s,
                                {{u"seconds"_s, I18n::digits(QString::number(durationSeconds))}});
        return I18n::t(u"home.card.optimized"_s);
    }
    if (status == u"ready")
        return I18n::t(u"home.card.ready"_s);
    return I18n::t(u"home.card.continue"_s);
}

// Turns the Arabic letters yeh and kaf into their Persian forms, since keyboards differ in which
// they type. Only the search text is converted; labels are compared as stored.
QString ProjectListModel::normalizeSearch(QString text)
{
    text.replace(QChar(0x064A), QChar(0x06CC));
    text.replace(QChar(0x0643), QChar(0x06A9));
    return text;
}

int ProjectListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant ProjectListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const ProjectRecord &record = m_shown.at(index.row());
    switch (role) {
    case IdRole:
        return record.id;
    case LabelRole:
        return record.label;
    case DateCaptionRole:
        // Without a date the caption goes too, so it never stands alone.
        return record.date.isEmpty() ? QString() : I18n::t(u"home.card.date"_s);
    case DateRole:
        return I18n::digits(record.date);
    case StatusRole:
        return record.status;
    case StatusLabelRole:
        return statusLabel(record.status);
    case FooterLabelRole:
        return footerLabel(record.status, record.durationSeconds);
    case ActionLabelRole:
        return I18n::t(record.status == u"optimized" ? u"home.card.viewMap"_s : u"home.card.open"_s);
    case PiecesRole:
        return I18n::digits(QString::number(record.pieceCount));
    case MaterialsRole:
        return I18n::digits(QString::number(record.materialCount));
    case EfficiencyRole:
        return record.efficiency.isEmpty()
            ? QString()
            : I18n::format(u"home.card.efficiencyValue"_s, {{u"value"_s, I18n::digits(record.efficiency)}});
    case BarProjectRole:
        return record.typeOptimal == int(ProjectKind::Bars);
    default:
        return {};
    }
}

QHash<int, QByteArray> ProjectListModel::roleNames() const
{
    return {{IdRole, "projectId"},
            {LabelRole, "label"},
            {DateCaptionRole, "dateCaption"},
            {DateRole, "dateText"},
            {StatusRole, "status"},
            {StatusLabelRole, "statusLabel"},
            {FooterLabelRole, "footerLabel"},
            {ActionLabelRole, "actionLabel"},
            {PiecesRole, "pieces"},
            {MaterialsRole, "materials"},
            {EfficiencyRole, "efficiency"},
            {BarProjectRole, "barProject"}};
}

void ProjectListModel::setRows(const QList<OrderSummaryRow> &rows)
{
    m_records.clear();
    m_records.reserve(rows.size());
    // Walks backwards, so rows with ids 1, 2, 3 are listed as 3, 2, 1. Status and efficiency are
    // fixed here: a later change of the result on show reaches the cards only when rows are set
    // again.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_records.append(ProjectRecord::from(*row));
    Q_EMIT recordsChanged();
    rebuild();
}

void ProjectListModel::setFilter(const QString &filter)
{
    // Any other word, "draft" included, means "all".
    const QString value = filter == u"ready" || filter == u"optimized" ? filter : u"all"_s;
    if (value == m_filter)
        return;
    m_filter = value;
    rebuild();
}

void ProjectListModel::setReversed(bool reversed)
{
    if (reversed == m_reversed)
        return;
    m_reversed = reversed;
    rebuild();
}

QString ProjectListModel::setSearch(const QString &text)
{
    const QString normalized = normalizeSearch(text);
    // When this ends a search, the rebuild below replaces the -1 with the real position, unless no
    // row is shown.
    if (normalized.isEmpty())
        storeProjectIndex(-1);
    if (normalized != m_search) {
        m_search = normalized;
        rebuild();
    }
    return normalized;
}

void ProjectListModel::clearSearch()
{
    // The caller sets fresh rows next, which shows the list once.
    m_search.clear();
}

// Counts all records, whatever the filter and search hide.
int ProjectListModel::readyCount() const
{
    return int(std::ranges::count(m_records, u"ready"_s, &ProjectRecord::status));
}

int ProjectListModel::optimizedCount() const
{
    return int(std::ranges::count(m_records, u"optimized"_s, &ProjectRecord::status));
}

qint64 ProjectListModel::idAt(int position) const
{
    return position >= 0 && position < m_shown.size() ? m_shown.at(position).id : 0;
}

// Looks only among the shown rows: a project hidden by the filter or search gives -1.
int ProjectListModel::positionOf(qint64 id) const
{
    const auto found = std::ranges::find(m_shown, id, &ProjectRecord::id);
    return found == m_shown.cend() ? -1 : int(found - m_shown.cbegin());
}

QString ProjectListModel::statusAt(int position) const
{
    return position >= 0 && position < m_shown.size() ? m_shown.at(position).status : QString();
}

QString ProjectListModel::labelAt(int position) const
{
    return position >= 0 && position < m_shown.size() ? m_shown.at(position).label : QString();
}

bool ProjectListModel::matches(const ProjectRecord &record) const
{
    if (m_filter != u"all" && record.status != m_filter)
        return false;
    if (m_search.isEmpty())
        return true;
    // The search ignores case and also looks in the id's digits, so "12" finds project 312.
    const QString needle = m_search.toLower();
    return record.label.toLower().contains(needle) || QString::number(record.id).contains(needle);
}

void ProjectListModel::rebuild()
{
    beginResetModel();
    m_shown.clear();
    for (const ProjectRecord &record : std::as_const(m_records))
        if (matches(record))
            m_shown.append(record);
    if (m_reversed)
        std::ranges::reverse(m_shown);
    endResetModel();
    // Runs after the reset, since positions refer to the new m_shown, and before the signal, so
    // that listeners find the current project already chosen.
    chooseCurrentProject();
    Q_EMIT shownChanged();
}

void ProjectListModel::chooseCurrentProject()
{
    // With nothing shown, the current project and its stored position stay as they are.
    if (m_shown.isEmpty())
        return;
    // If project 7 is current but hidden by the filter, the first shown row becomes the current
    // project, with position 0.
    int position = PubValue::PROJECT_ID > 0 ? positionOf(PubValue::PROJECT_ID) : -1;
    // The result on show stays its own project's, to be found again when that project is current once more.
    if (position < 0)
        position = 0;
    PubValue::PROJECT_ID = m_shown.at(position).id;
    PubValue::PROJECT_NAME = m_shown.at(position).label;
    storeProjectIndex(position);
}

// The position counts within the shown rows, so it changes with filter, search and direction and
// is written at each rebuild that shows any. A refused write is told through writeRefused, while
// the id and name set by chooseCurrentProject remain.
bool ProjectListModel::storeProjectIndex(int position)
{
    return guarded(
        "Home", [&] { PubValue::setSecureValue(u"ProjectIndex"_s, QString::number(position)); },
        [this](const QString &key) { Q_EMIT writeRefused(I18n::t(key)); });
}
