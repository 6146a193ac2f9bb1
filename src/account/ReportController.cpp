#include "ReportController.h"

#include "data/DbTransaction.h"
#include "localization/I18n.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

ReportController::RequestText &requestText()
{
    static ReportController::RequestText text;
    return text;
}

} // namespace

void ReportController::setRequestText(RequestText text)
{
    requestText() = std::move(text);
}

ReportController::ReportController(QObject *parent)
    : QObject(parent)
{
}

bool ReportController::loadProjects()
{
    try {
        m_projects.clear();
        for (const OrderRow &row : DbTransaction::getInstance().getOrders().rows())
            m_projects.append({row.id, row.name});
    } catch (...) {
        m_projects.clear();
        return false;
    }
    setProjects(m_projects);
    return true;
}

void ReportController::setProjects(QList<QPair<qint64, QString>> projects)
{
    std::sort(projects.begin(), projects.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    m_projects = std::move(projects);
    m_projectIndex = 0;
    Q_EMIT changed();
}

QVariantList ReportController::projects() const
{
    const QString first = I18n::t(m_projects.isEmpty() ? u"report.noProjects"_s : u"report.selectProject"_s);
    QVariantList items{QVariantMap{{u"id"_s, QVariant()}, {u"name"_s, first}}};
    for (const auto &[id, name] : m_projects)
        items.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}});
    return items;
}

void ReportController::setFeedbackMode(bool feedback)
{
    if (feedback == m_feedback)
        return;
    m_feedback = feedback;
    Q_EMIT changed();
}

void ReportController::setProjectIndex(int index)
{
    if (index == m_projectIndex || index < 0 || index > m_projects.size())
        return;
    m_projectIndex = index;
    edited();
}

void ReportController::setDescription(const QString &text)
{
    if (text == m_description)
        return;
    m_description = text;
    edited();
}

void ReportController::edited()
{
    m_error.clear();
    Q_EMIT changed();
}

bool ReportController::canSubmit() const
{
    return !m_closed && !m_busy && (m_feedback || m_projectIndex > 0) && !m_description.trimmed().isEmpty();
}

QString ReportController::submitLabel() const
{
    if (m_busy)
        return I18n::t(u"report.sending"_s);
    return I18n::t(m_feedback ? u"feedback.submit"_s : u"report.submit"_s);
}

void ReportController::submit()
{
    if (!canSubmit())
        return;
    QJsonObject body{{u"Describtion"_s, m_description.trimmed()}};
    if (!m_feedback) {
        try {
            if (!requestText())
                throw std::runtime_error("no request builder");
            body.insert(u"Request"_s, requestText()(m_projects[m_projectIndex - 1].first));
        } catch (...) {
            m_error = I18n::t(u"report.projectUnavailable"_s);
            Q_EMIT changed();
            return;
        }
    }
    m_error.clear();
    m_busy = true;
    Q_EMIT changed();
    const QString saved = I18n::t(m_feedback ? u"feedback.saved"_s : u"report.saved"_s);
    const QString failed = I18n::t(m_feedback ? u"feedback.sendError"_s : u"report.sendError"_s);
    m_cancel = m_api.send(
        u"/api/v1/request"_s, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact),
        [this, saved](const QString &) {
            m_cancel = {};
            m_busy = false;
            m_closed = true;
            Q_EMIT changed();
            Q_EMIT sent(saved);
        },
        [this, failed] {
            m_cancel = {};
            m_busy = false;
            m_error = failed;
            Q_EMIT changed();
        },
        [this](const QString &savingKey) {
            m_cancel = {};
            m_busy = false;
            m_error = I18n::t(savingKey);
            Q_EMIT changed();
        });
}

void ReportController::cancel()
{
    m_closed = true;
    if (m_cancel)
        std::exchange(m_cancel, {})();
    Q_EMIT changed();
}
