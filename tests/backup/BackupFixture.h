#pragma once

#include "data/DbTransaction.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QTemporaryDir>

// A device whose live database holds the project "old", with room for backups made beside it. The shared instance is
// closed at the start and at the end.
class BackupFixture : public testing::Test
{
protected:
    BackupFixture();
    ~BackupFixture() override;

    // An upgraded copy of the seed holding one project of that name, outside the device's folders.
    QString makeDatabase(const QString &project);
    // A file of these bytes outside the device's folders.
    QString makeFile(const QString &name, const QByteArray &bytes);
    QString besideLive(const QString &name) const;

    // Every row of every table and the schema, read without writing.
    static QStringList dump(const QString &file);
    static QStringList projects(const QString &file);

    TestDevice device;
    QTemporaryDir outside;
    QString live;
    // What the live file held at the start.
    QString oldFile;
    QStringList oldContent;
};
