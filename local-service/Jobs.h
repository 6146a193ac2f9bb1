#pragma once

#include "Limits.h"
#include "Secrets.h"

#include <QHash>
#include <QJsonObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Queued plans, worked off the request threads by a few workers. A job belongs to the user who posted it; ended ones
// are kept for a while so that their results can be fetched, but only the newest few of each account and only so many
// bytes of results in all: a job dropped sooner is answered as one that never was.
class Jobs
{
public:
    static constexpr int openPerOwner = 4;
    static constexpr qint64 kept = 30 * 60;
    static constexpr int pollDelayMs = 500;

    using Completed = std::function<void(qint64 owner)>;

    Jobs(Clock clock, Completed completed, int workers = 2, const Limits &limits = {});
    ~Jobs();

    // The accepted-job reply; none while the owner has too many jobs open.
    std::optional<QJsonObject> submit(qint64 owner, const QJsonObject &request);
    std::optional<QJsonObject> status(qint64 owner, const QString &id) const;

    enum class Fetch { Ready, Pending, Failed, Canceled, Missing };
    // The plan as compact JSON text.
    Fetch result(qint64 owner, const QString &id, QByteArray &result) const;

    bool cancel(qint64 owner, const QString &id);

private:
    enum class State { Queued, Running, Completed, Failed, Canceled };
    struct Job
    {
        qint64 owner = 0;
        QJsonObject request;
        State state = State::Queued;
        double done = 0;
        bool cancel = false;
        QByteArray result;
        qint64 finished = 0;
        // The order in which jobs ended.
        qint64 ended = 0;
    };

    QJsonObject describe(const QString &id, const Job &job) const;
    void work();
    void prune(qint64 now);
    // Drops the oldest ended jobs past the caps.
    void cap();

    Clock m_clock;
    Completed m_completed;
    const int m_keptPerAccount;
    const std::size_t m_keptBytes;
    qint64 m_ended = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::deque<QString> m_queue;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
    std::vector<std::thread> m_workers;
};
