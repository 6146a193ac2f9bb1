#include "Nonces.h"

#include "Secrets.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t smallest = 1024;
// How often a table that has grown is fitted again to what it still holds.
constexpr std::int64_t sweepSeconds = 10 * 60;

} // namespace

Nonces::Nonces()
    : m_key(Secrets::random(32))
{
}

std::uint64_t Nonces::hash(const QByteArray &nonce) const
{
    const QByteArray mac = Secrets::hmac(m_key, nonce);
    std::uint64_t value = 0;
    std::memcpy(&value, mac.constData(), sizeof value);
    // 0 marks an empty slot.
    return value ? value : 1;
}

bool Nonces::remember(const QByteArray &nonce, std::int64_t now, std::int64_t until)
{
    if (m_hashes.empty()) {
        m_base = now;
        m_nextSweep = now + sweepSeconds;
        m_hashes.assign(smallest, 0);
        m_until.assign(smallest, 0);
    }
    if (now >= m_nextSweep)
        rebuild(now);
    const std::uint64_t h = hash(nonce);
    const auto second
        = [&](std::int64_t t) { return std::uint32_t(std::clamp<std::int64_t>(t - m_base, 0, UINT32_MAX)); };
    const std::uint32_t current = second(now);
    for (;;) {
        const std::size_t mask = m_hashes.size() - 1;
        std::size_t free = SIZE_MAX;
        std::size_t i = h & mask;
        for (; m_hashes[i] != 0; i = (i + 1) & mask) {
            const bool live = m_until[i] > current;
            if (live && m_hashes[i] == h)
                return false;
            if (!live && free == SIZE_MAX)
                free = i;
        }
        if (free == SIZE_MAX) {
            // A new slot is taken only while the table stays at most half full, so that probes stay short.
            if (2 * (m_used + 1) > m_hashes.size()) {
                rebuild(now);
                continue;
            }
            free = i;
            ++m_used;
        }
        m_hashes[free] = h;
        m_until[free] = second(until);
        return true;
    }
}

void Nonces::rebuild(std::int64_t now)
{
    const std::uint32_t current = std::uint32_t(std::clamp<std::int64_t>(now - m_base, 0, UINT32_MAX));
    std::size_t live = 0;
    for (std::size_t i = 0; i < m_hashes.size(); ++i)
        live += m_hashes[i] != 0 && m_until[i] > current;
    // A third full at most, so that it takes many nonces before the next rebuild.
    const std::size_t size = std::max(smallest, std::bit_ceil(3 * live + 3));
    std::vector<std::uint64_t> hashes(size, 0);
    std::vector<std::uint32_t> until(size, 0);
    for (std::size_t i = 0; i < m_hashes.size(); ++i) {
        if (m_hashes[i] == 0 || m_until[i] <= current)
            continue;
        std::size_t j = m_hashes[i] & (size - 1);
        while (hashes[j] != 0)
            j = (j + 1) & (size - 1);
        hashes[j] = m_hashes[i];
        until[j] = m_until[i];
    }
    m_hashes = std::move(hashes);
    m_until = std::move(until);
    m_used = live;
    m_nextSweep = now + sweepSeconds;
}
