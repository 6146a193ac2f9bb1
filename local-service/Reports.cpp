#include "Reports.h"

#include "Secrets.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

Reports::Reports(const QString &folder)
    : m_folder(QDir(folder).filePath(u"reports"_s))
{
}

void Reports::keep(qint64 userId, qint64 now, const QByteArray &json)
{
    const std::lock_guard lock(m_mutex);
    // Named by account, then by time and order of arrival, so that the names sort from the oldest to the newest.
    const QString prefix = QString::number(userId) + u'-';
    const QString name = prefix + u"%1-%2.json"_s.arg(now, 11, 10, QChar(u'0')).arg(m_sequence++, 9, 10, QChar(u'0'));
    PrivateFile::write(QDir(m_folder).filePath(name), json);

    const QFileInfoList kept
        = QDir(m_folder).entryInfoList({prefix + u"*.json"_s}, QDir::Files, QDir::Name | QDir::Reversed);
    qint64 bytes = 0;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        bytes += kept[i].size();
        // The newest always stays.
        if (i > 0 && (i >= perAccount || bytes > bytesPerAccount))
            QFile::remove(kept[i].filePath());
    }
}
