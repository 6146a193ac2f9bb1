#pragma once

#include "../data/Database.h"
#include "TwoPieceProject.h"
#include "support/QmlFixture.h"

// A screen of the editor on a sheet project of two pieces. The project opens in open(), after whatever the derived
// fixture must set up first.
class ProjectScreen
{
public:
    explicit ProjectScreen(const QString &platform = {})
        : fixture(platform)
    {
    }

    ~ProjectScreen()
    {
        // Whatever a failed check left typed is written while the database is still there.
        QMetaObject::invokeMethod(part("pieces"), "commitPending");
        PubValue::resetProjectState();
        DbTransaction::setInstance(nullptr);
    }

    void open(const QByteArray &screen, const QString &project, QSize size)
    {
        openTwoPieceProject(file.path(), project);
        fixture.load(screen, size);
    }

    QObject *part(const char *name) { return fixture.root()->property(name).value<QObject *>(); }

    Database file;
    QmlFixture fixture;
};
