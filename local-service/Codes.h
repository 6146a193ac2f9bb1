#pragma once

#include "Secrets.h"

#include <QString>
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// One-time sign-in codes, kept in memory only: each lives two minutes and allows a few tries, and a phone may ask
// for only a few of them in a quarter of an hour. A caller who has not signed in decides which phones are held, so
// they are held in a table of a fixed size, about a hundred bytes each, of which one sender fills only its share.
class Codes
{
public:
    static constexpr qint64 lifetime = 120;
    static constexpr int tries = 5;
    static constexpr int requestsPerWindow = 5;
    static constexpr qint64 requestWindow = 15 * 60;

    Codes(Clock clock, int phones, int phonesPerSender);

    enum class Outcome { Issued, TooOften, SenderFull, Full };
    struct Issue
    {
        Outcome outcome = Outcome::Full;
        QString code; // when issued
    };
    // A new code for the phone (eleven digits), replacing its earlier one. A phone not held yet is counted against
    // the sender that first asks for it, until its last request leaves the window.
    Issue issue(const QString &phone, const std::string &sender);

    enum class Check { Right, Wrong, Void };
    // A right code is used up; Void: none was issued, it expired or its tries are spent.
    Check check(const QString &phone, const QString &code);

private:
    struct Pending
    {
        std::array<qint64, requestsPerWindow> requests{}; // the latest, oldest first
        qint64 expires = 0;
        std::pair<const std::string, int> *sender = nullptr; // in m_heldBy, whose elements stay where they are
        std::uint16_t code = 0;
        std::int8_t triesLeft = 0; // 0: no code to try
        std::int8_t asked = 0; // requests in the window
    };

    void forget(qint64 now, Pending &pending) const;
    void prune(qint64 now);

    Clock m_clock;
    const std::size_t m_phones;
    const int m_phonesPerSender;
    std::mutex m_mutex;
    std::unordered_map<std::uint64_t, Pending> m_pending;
    std::unordered_map<std::string, int> m_heldBy; // phones held for each sender
    qint64 m_nextPrune = 0;
};
