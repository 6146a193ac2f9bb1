#pragma once

#include "Secrets.h"

#include <QHash>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

// One-time sign-in codes, kept in memory only: each lives two minutes and allows a few tries, and a phone may ask
// for only a few of them in a quarter of an hour.
class Codes
{
public:
    static constexpr qint64 lifetime = 120;
    static constexpr int tries = 5;
    static constexpr int requestsPerWindow = 5;
    static constexpr qint64 requestWindow = 15 * 60;

    explicit Codes(Clock clock);

    // A new code for the phone, replacing its earlier one; none while the phone has asked too often.
    std::optional<QString> issue(const QString &phone);

    enum class Check { Right, Wrong, Void };
    // A right code is used up; Void: none was issued, it expired or its tries are spent.
    Check check(const QString &phone, const QString &code);

private:
    struct Pending
    {
        QString code;
        qint64 expires = 0;
        int triesLeft = 0;
        QList<qint64> requests;
    };

    void prune(qint64 now);

    Clock m_clock;
    std::mutex m_mutex;
    QHash<QString, Pending> m_pending;
    qint64 m_nextPrune = 0;
};
