#include "Codes.h"

#include <QRandomGenerator>

Codes::Codes(Clock clock)
    : m_clock(std::move(clock))
{
}

std::optional<QString> Codes::issue(const QString &phone)
{
    const qint64 now = m_clock();
    const std::lock_guard lock(m_mutex);
    // Every phone that asked is looked at once a second at most, not at each request: with many phones asking, a
    // look at each request made every request slower than the one before.
    if (now >= m_nextPrune) {
        prune(now);
        m_nextPrune = now + 1;
    }
    Pending &pending = m_pending[phone];
    pending.requests.removeIf([&](qint64 at) { return at <= now - requestWindow; });
    if (pending.requests.size() >= requestsPerWindow)
        return std::nullopt;
    pending.requests.append(now);
    pending.code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), 4, 10, QLatin1Char('0'));
    pending.expires = now + lifetime;
    pending.triesLeft = tries;
    return pending.code;
}

Codes::Check Codes::check(const QString &phone, const QString &code)
{
    const qint64 now = m_clock();
    const std::lock_guard lock(m_mutex);
    const auto found = m_pending.find(phone);
    if (found == m_pending.end() || found->code.isEmpty() || now >= found->expires || found->triesLeft <= 0)
        return Check::Void;
    if (!Secrets::same(code.toUtf8(), found->code.toUtf8())) {
        if (--found->triesLeft == 0)
            found->code.clear();
        return Check::Wrong;
    }
    found->code.clear();
    return Check::Right;
}

void Codes::prune(qint64 now)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        it->requests.removeIf([&](qint64 at) { return at <= now - requestWindow; });
        if (it->requests.isEmpty() && now >= it->expires)
            it = m_pending.erase(it);
        else
            ++it;
    }
}
