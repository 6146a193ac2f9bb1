/*
 * Runs plans on worker threads and keeps their state for polling. A submitted job enters the map
 * and the queue together; a worker takes it from the queue, plans without the lock, then records
 * how it ended and trims the ended jobs. One mutex guards the map, the queue and the fields of the
 * jobs, and is released while a plan or the completion callback runs.
 */
#include "Jobs.h"

#include "planner/Planner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

Jobs::Jobs(Clock clock, Completed completed, int workers, const Limits &limits)
    : m_clock(std::move(clock))
    , m_completed(std::move(completed))
    , m_keptPerAccount(limits.keptPerAccount)
    , m_keptBytes(limits.keptBytes)
{
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { work(); });
}

// Queued jobs are never started, and running ones see their cancel flag at the next progress call.
// The join happens outside the lock because a worker needs the mutex to finish.
Jobs::~Jobs()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const auto &job : std::as_const(m_jobs))
            job->cancel = true;
    }
    m_wake.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

// Counting and inserting under one lock keeps parallel posts of one owner from passing the limit
// together.
std::optional<QJsonObject> Jobs::submit(qint64 owner, const QJsonObject &request)
{
    const std::lock_guard lock(m_mutex);
    prune(m_clock());
    const auto open = std::count_if(m_jobs.cbegin(), m_jobs.cend(), [&](const std::shared_ptr<Job> &job) {
        return job->owner == owner && (job->state == State::Queued || job->state == State::Running);
    });
    if (open >= openPerOwner)
        return std::nullopt;
    const QString id = Secrets::randomHex(16);
    auto job = std::make_shared<Job>();
    job->owner = owner;
    job->request = request;
    m_jobs.insert(id, job);
    m_queue.push_back(id);
    m_wake.notify_one();
    QJsonObject reply = describe(id, *job);
    reply["checkAfterMs"] = pollDelayMs;
    return reply;
}

std::optional<QJsonObject> Jobs::status(qint64 owner, const QString &id) const
{
    const std::lock_guard lock(m_mutex);
    const auto job = m_jobs.value(id);
    if (!job || job->owner != owner)
        return std::nullopt;
    return describe(id, *job);
}

Jobs::Fetch Jobs::result(qint64 owner, const QString &id, QByteArray &result) const
{
    const std::lock_guard lock(m_mutex);
    const auto job = m_jobs.value(id);
    if (!job || job->owner != owner)
        return Fetch::Missing;
    // A job that ended without a plan will never have one; saying "not ready" would be a lie.
    if (job->state == State::Failed)
        return Fetch::Failed;
    if (job->state == State::Canceled)
        return Fetch::Canceled;
    if (job->state != State::Completed)
        return Fetch::Pending;
    result = job->result;
    return Fetch::Ready;
}

// A queued job ends here at once; a running one is only flagged and ends later in its worker. For
// a job that has already ended the flag changes nothing, yet the answer is true.
bool Jobs::cancel(qint64 owner, const QString &id)
{
    const std::lock_guard lock(m_mutex);
    const auto job = m_jobs.value(id);
    if (!job || job->owner != owner)
        return false;
    if (job->state == State::Queued) {
        // Leaving the id in the queue would let a worker run the canceled job.
        std::erase(m_queue, id);
        job->state = State::Canceled;
        job->finished = m_clock();
        job->ended = ++m_ended;
        cap();
    }
    job->cancel = true;
    return true;
}

QJsonObject Jobs::describe(const QString &id, const Job &job) const
{
    // The words stand in the order of State, whose value is the index; change both together.
    static constexpr const char *words[] = {"queued", "running", "completed", "failed", "canceled"};
    QJsonObject reply{{"operationId", id}, {"status", words[int(job.state)]}};
    // Below 100 until the result is there, since the client fetches it at 100.
    reply["progress"] = job.state == State::Completed ? 100 : std::clamp(int(job.done * 100), 0, 99);
    if (job.state == State::Queued) {
        // The second of three waiting jobs gets position 2, total 3.
        const auto place = std::find(m_queue.cbegin(), m_queue.cend(), id) - m_queue.cbegin();
        reply["queue"] = QJsonObject{{"position", qint64(place) + 1}, {"total", qint64(m_queue.size())}};
    }
    return reply;
}

void Jobs::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const QString id = m_queue.front();
        m_queue.pop_front();
        // Never null: prune and cap pass over queued jobs, and cancel takes the id out of the
        // queue.
        const std::shared_ptr<Job> job = m_jobs.value(id);
        job->state = State::Running;
        const QJsonObject request = job->request;
        lock.unlock();

        State end = State::Completed;
        QJsonObject result;
        try {
            result = planner::plan(request, [&](double done) {
                // The planner calls this while the worker holds no lock, so the mutex can be taken
                // here.
                const std::lock_guard progress(m_mutex);
                // Converting a NaN or infinity to int in describe would be undefined, so such
                // progress counts as 0.
                job->done = std::isfinite(done) ? done : 0;
                return !job->cancel;
            });
        } catch (const planner::Cancelled &) {
            end = State::Canceled;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "a plan failed: %s\n", error.what());
            end = State::Failed;
        } catch (...) {
            end = State::Failed;
        }

        lock.lock();
        // A cancel that came too late to stop the plan still wins, and its result is thrown away.
        if (job->cancel && end == State::Completed)
            end = State::Canceled;
        job->state = end;
        job->result = end == State::Completed ? QJsonDocument(result).toJson(QJsonDocument::Compact) : QByteArray();
        job->request = {};
        job->finished = m_clock();
        // A running number orders the ended jobs even when several finish at the same clock value.
        job->ended = ++m_ended;
        cap();
        if (end == State::Completed && m_completed) {
            // The callback runs unlocked, so it may call back into this class without deadlock.
            // The shared pointer keeps the job alive even if cap has just dropped it.
            lock.unlock();
            m_completed(job->owner);
            lock.lock();
        }
    }
}

// Called only from submit, with the lock held. With kept at 1800, a job finished at 1000 goes at
// the first submit from 2800 on.
void Jobs::prune(qint64 now)
{
    m_jobs.removeIf([&](const auto &entry) {
        const State state = entry.value()->state;
        return state != State::Queued && state != State::Running && entry.value()->finished <= now - kept;
    });
}

// Needs the lock held, and runs each time a job ends. Failed and canceled jobs hold no bytes but
// still count toward their account's share.
void Jobs::cap()
{
    std::vector<std::pair<QString, std::shared_ptr<Job>>> ended;
    for (auto it = m_jobs.cbegin(); it != m_jobs.cend(); ++it)
        if (it.value()->state != State::Queued && it.value()->state != State::Running)
            ended.emplace_back(it.key(), it.value());
    // Newest first, so that what is kept is counted before what is dropped.
    std::sort(ended.begin(), ended.end(),
              [](const auto &a, const auto &b) { return a.second->ended > b.second->ended; });
    QHash<qint64, int> kept;
    std::size_t bytes = 0;
    for (const auto &[id, job] : ended) {
        const std::size_t size = std::size_t(job->result.size());
        // A job that does not fit is skipped, not the end of the loop. With room for 100 bytes,
        // results of 60, 50 and 30, newest first, keep the 60 and the 30.
        if (kept[job->owner] >= m_keptPerAccount || bytes + size > m_keptBytes) {
            m_jobs.remove(id);
            continue;
        }
        ++kept[job->owner];
        bytes += size;
    }
}
