/*
 * Starts a Server on a temporary folder and records the codes and requests it reports through two
 * callbacks. The callbacks and the getters share one mutex, and the getters return copies taken
 * under it.
 */
#include "support/InProcessService.h"

#include "Server.h"

using namespace Qt::StringLiterals;

InProcessService::InProcessService(int planWorkers)
{
    Server::Options options;
    options.planWorkers = planWorkers;
    options.deliverCode = [this](const QString &, const QString &code) {
        const QMutexLocker lock(&m_mutex);
        m_code = code;
    };
    options.observe = [this](const QString &method, const QString &path, const QHash<QByteArray, QByteArray> &headers) {
        const QMutexLocker lock(&m_mutex);
        m_requests.append({method, path, headers});
    };
    m_server = std::make_unique<Server>(m_folder.path(), options);
    url = u"http://127.0.0.1:%1"_s.arg(m_server->start(0));
}

// Defined here because destroying the unique_ptr needs the complete Server, which the header only
// declares.
InProcessService::~InProcessService() = default;

QString InProcessService::code() const
{
    const QMutexLocker lock(&m_mutex);
    return m_code;
}

QList<InProcessService::Request> InProcessService::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}
