#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// The nonces used in the last minutes, a few bytes each: at the rate the service can sign for, whole texts would take
// gigabytes. Each is kept as a 64-bit keyed hash in an open table, with the second at which it may be used again; the
// key is drawn at start, so no sender can aim at another's nonces or crowd one place of the table. Two nonces share a
// hash once in 2^64 / (nonces kept), which at most refuses one sound request as a replay.
class Nonces
{
public:
    Nonces();

    // False when the nonce is still in use; otherwise it is kept until `until`.
    bool remember(const QByteArray &nonce, std::int64_t now, std::int64_t until);

private:
    std::uint64_t hash(const QByteArray &nonce) const;
    // Keeps only what is still in use.
    void rebuild(std::int64_t now);

    QByteArray m_key;
    // Slots: a hash (0 for none) and the second it is free again, counted from m_base.
    std::vector<std::uint64_t> m_hashes;
    std::vector<std::uint32_t> m_until;
    std::size_t m_used = 0;
    std::int64_t m_base = 0;
    std::int64_t m_nextSweep = 0;
};
