/*
 * Merges the loosely typed status values of a run into the state of a three-stage loading view:
 * waiting in the queue, running, finishing. update() keeps the old value wherever a new one is
 * unusable, finish() and restart() set the two ends, and the badge and connector getters derive
 * what is drawn from that state.
 */
#include "optimization/OptimizationLoadingState.h"

#include "core/Numbers.h"
#include "localization/I18n.h"

using namespace Qt::StringLiterals;

bool OptimizationLoadingState::queueKnown() const
{
    // NaN, the mark of an unknown place, fails each comparison; a place such as 3 of 2 counts as
    // unknown too.
    return m_queuePosition >= 1 && m_queueTotal >= 1 && m_queuePosition <= m_queueTotal;
}

double OptimizationLoadingState::parseNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return NAN;
    QString text = value.typeId() == QMetaType::Double ? Numbers::toText(value.toDouble()) : value.toString();
    if (text.trimmed().isEmpty())
        return NAN;
    // Drops the Latin and the Arabic percent sign, then spaces, so "45 %" reads as 45.
    text.remove(u'%').remove(QChar(0x066A));
    text.removeIf([](QChar c) { return c.isSpace(); });
    return Numbers::fromText(text);
}

void OptimizationLoadingState::update(const QString &value, const QVariant &position, const QVariant &total,
                                      const QVariant &percent)
{
    if (!value.isEmpty())
        m_status = value.toLower();
    // 3.7 becomes 3; 0, negatives and NaN keep the old place.
    const auto place
        = [](double number, double old) { return std::isfinite(number) && number >= 1 ? std::floor(number) : old; };
    m_queuePosition = place(parseNumber(position), m_queuePosition);
    m_queueTotal = place(parseNumber(total), m_queueTotal);
    if (const double number = parseNumber(percent); std::isfinite(number))
        m_progress = std::clamp(number, 0.0, 100.0);

    // Any other status leaves the stage where it was.
    if (m_status == u"queued")
        m_stageIndex = 0;
    else if (m_status == u"running" || m_status == u"processing")
        m_stageIndex = 1;
    else if (m_status == u"completed" || m_status == u"finalizing") {
        m_stageIndex = 2;
        m_progress = 100;
    }
    Q_EMIT changed();
}

void OptimizationLoadingState::finish()
{
    update(u"completed"_s);
    // update() never sets this one, so the last stage fills only here.
    m_finalProgress = 100;
    Q_EMIT changed();
}

void OptimizationLoadingState::restart()
{
    m_status = u"queued"_s;
    m_stageIndex = 0;
    m_queuePosition = m_queueTotal = NAN;
    m_progress = m_finalProgress = 0;
    Q_EMIT changed();
}

double OptimizationLoadingState::connectorFraction(int step) const
{
    if (step < m_stageIndex)
        return 1;
    // At stage 1 the connectors read 1, 0.25 and 0.
    return step == m_stageIndex ? 0.25 : 0;
}

QString OptimizationLoadingState::badge(int step) const
{
    if (step == 0) {
        // Also keeps NaN out of the integer casts below.
        if (!queueKnown())
            return I18n::t(u"newProject.loading.queueWaiting"_s);
        return I18n::digits(I18n::format(u"newProject.loading.queueBadge"_s,
                                         {{u"position"_s, QString::number(qint64(m_queuePosition))},
                                          {u"total"_s, QString::number(qint64(m_queueTotal))}}));
    }
    const double percent = isDone(step) ? 100 : step == 1 ? m_progress : m_finalProgress;
    const QString sign = I18n::isRTL() ? QString(QChar(0x066A)) : u"%"_s;
    return I18n::digits(QString::number(qint64(std::round(percent)))) + sign;
}
