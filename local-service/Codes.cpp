#include "Codes.h"

#include <QRandomGenerator>

namespace {

std::uint64_t key(const QString &phone)
{
    return phone.toULongLong();
}

QString text(std::uint16_t code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

} // namespace

Codes::Codes(Clock clock, int phones, int phonesPerSender)
    : m_clock(std::move(clock))
    , m_phones(std::size_t(std::max(1, phones)))
    , m_phonesPerSender(std::max(1, phonesPerSender))
{
    m_pending.reserve(m_phones);
}

Codes::Issue Codes::issue(const QString &phone, const std::string &sender)
{
    const qint64 now = m_clock();
    const std::lock_guard lock(m_mutex);
    // Every phone held is looked at once a second at most, not at each request: with many phones asking, a look at
    // each request made every request slower than the one before.
    if (now >= m_nextPrune) {
        prune(now);
        m_nextPrune = now + 1;
    }
    auto found = m_pending.find(key(phone));
    if (found == m_pending.end()) {
        // Only a phone not held yet costs room, so one that is held always gets its next code.
        if (m_pending.size() >= m_phones)
            return {Outcome::Full};
        auto &held = *m_heldBy.try_emplace(sender, 0).first;
        if (held.second >= m_phonesPerSender)
            return {Outcome::SenderFull};
        ++held.second;
        found = m_pending.emplace(key(phone), Pending{}).first;
        found->second.sender = &held;
    }
    Pending &pending = found->second;
    forget(now, pending);
    if (pending.asked >= requestsPerWindow)
        return {Outcome::TooOften};
    pending.requests[std::size_t(pending.asked++)] = now;
    pending.code = std::uint16_t(QRandomGenerator::system()->bounded(10000));
    pending.expires = now + lifetime;
    pending.triesLeft = tries;
    return {Outcome::Issued, text(pending.code)};
}

Codes::Check Codes::check(const QString &phone, const QString &code)
{
    const qint64 now = m_clock();
    const std::lock_guard lock(m_mutex);
    const auto found = m_pending.find(key(phone));
    if (found == m_pending.end() || found->second.triesLeft <= 0 || now >= found->second.expires)
        return Check::Void;
    Pending &pending = found->second;
    if (!Secrets::same(code.toUtf8(), text(pending.code).toUtf8())) {
        --pending.triesLeft;
        return Check::Wrong;
    }
    pending.triesLeft = 0;
    return Check::Right;
}

// Drops the requests that have left the window.
void Codes::forget(qint64 now, Pending &pending) const
{
    int gone = 0;
    while (gone < pending.asked && pending.requests[std::size_t(gone)] <= now - requestWindow)
        ++gone;
    if (gone == 0)
        return;
    std::copy(pending.requests.begin() + gone, pending.requests.begin() + pending.asked, pending.requests.begin());
    pending.asked = std::int8_t(pending.asked - gone);
}

void Codes::prune(qint64 now)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        Pending &pending = it->second;
        forget(now, pending);
        if (pending.asked > 0 || now < pending.expires) {
            ++it;
            continue;
        }
        if (--pending.sender->second <= 0)
            m_heldBy.erase(std::string(pending.sender->first));
        it = m_pending.erase(it);
    }
}
