#pragma once

#include "data/Database.h"
#include "data/DbTransaction.h"
#include "state/PubValue.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"
#include "viewer/ResultViewer.h"

#include <QQuickItem>

// Repeaters and lists leave their rows out of the object tree; the item tree has them.
inline QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found += itemsNamed(child, name);
    }
    return found;
}

// The result screen in a window, over a database of its own, with no snapshot of the stock left from before.
struct ViewerScreenOn : testing::Test
{
    explicit ViewerScreenOn(const QString &platformName = {})
        : fixture(platformName)
    {
    }

    void SetUp() override
    {
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        PubValue::INVENTORY_CONTEXT.reset();
        PubValue::PROJECT_ID = 0;
    }

    void TearDown() override { DbTransaction::setInstance(nullptr); }

    QQuickItem *open(const QJsonObject &result, QSize size = {360, 640})
    {
        PubValue::JSON = result;
        QQuickItem *root = fixture.load("import Tavrin.Viewer\nDuzovaPage {}", size);
        EXPECT_TRUE(fixture.waitFor([&] { return root->property("drawn").toBool(); }));
        QQuickItem *content = itemsNamed(root, "resultContent").value(0);
        EXPECT_TRUE(content && fixture.waitFor([&] { return content->opacity() == 1; }));
        return root;
    }

    // The automatic scroll would carry the header row away from the taps.
    void stayAtTheTop()
    {
        QMetaObject::invokeMethod(fixture.root(), "cancelEntryScroll");
        fixture.root()->property("scroller").value<QObject *>()->setProperty("contentY", 0);
        fixture.wait(50);
    }

    // Sheets, alerts and toasts are pop-ups, not items.
    bool shown(const char *name) const
    {
        const QObject *popup = fixture.root()->findChild<QObject *>(QString::fromLatin1(name));
        return popup && popup->property("visible").toBool();
    }

    ResultViewer *viewer() const { return fixture.root()->property("viewer").value<ResultViewer *>(); }

    Database file;
    QmlFixture fixture;
};

struct ViewerScreen : ViewerScreenOn
{
};

struct ViewerScreenOnAndroid : ViewerScreenOn
{
    ViewerScreenOnAndroid()
        : ViewerScreenOn(QStringLiteral("android-web"))
    {
    }
};
