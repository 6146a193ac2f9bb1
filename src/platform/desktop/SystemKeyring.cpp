/*
 * Runs the keychain library's asynchronous jobs as blocking calls, each waiting in a local event
 * loop.
 */
#include "platform/desktop/SystemKeyring.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

constexpr QLatin1StringView Service("Tavrin");

bool run(QKeychain::Job &job, const QString &name)
{
    QEventLoop loop;
    // Queued, so that a job finishing inside start() still ends the loop: a quit() before exec()
    // would be lost.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The job is a caller's local, so it must not delete itself.
    job.setAutoDelete(false);
    job.setKey(name);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

std::optional<QByteArray> SystemKeyring::read(const QString &name)
{
    QKeychain::ReadPasswordJob job(Service);
    if (!run(job, name))
        return std::nullopt;
    return job.binaryData();
}

bool SystemKeyring::write(const QString &name, const QByteArray &secret)
{
    QKeychain::WritePasswordJob job(Service);
    job.setBinaryData(secret);
    return run(job, name);
}
