#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>

// Problem reports and feedback, one owner-only file each in the data folder's "reports". Of each account only the
// newest few are kept, within a budget of bytes, so that no account fills the disk however often it sends.
class Reports
{
public:
    static constexpr int perAccount = 10;
    static constexpr qint64 bytesPerAccount = 16 << 20;

    explicit Reports(const QString &folder);

    void keep(qint64 userId, qint64 now, const QByteArray &json);

private:
    QString m_folder;
    std::mutex m_mutex;
    quint64 m_sequence = 0;
};
