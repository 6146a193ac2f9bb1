#include "support/QmlFixture.h"
#include "support/Testing.h"

#include "localization/I18n.h"

#include <QScopeGuard>

namespace {

double sceneX(const QQuickItem *item)
{
    return item->mapToScene(QPointF()).x();
}

} // namespace

TEST(ScreenHeader, PutsTheMenuAtTheStartEdgeOfEitherDirection)
{
    const QScopeGuard restore([] { I18n::setLocale("fa"); });
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(locale);
        QmlFixture fixture;
        fixture.load(R"(Item {
            property int menus: 0
            property int backs: 0
            ScreenHeader { width: parent.width; topInset: 20; onMenuClicked: menus++; onBackClicked: backs++ }
        })",
                     {360, 640});
        QQuickItem *menu = fixture.item("screenMenuButton");
        QQuickItem *back = fixture.item("screenBackButton");
        QQuickItem *logo = fixture.item("screenLogo");
        ASSERT_TRUE(menu && back && logo);
        const bool rtl = QString(locale) == "fa";
        EXPECT_EQ(sceneX(menu) > sceneX(back), rtl) << locale;
        EXPECT_DOUBLE_EQ(fixture.centre(logo).x(), 180);
        EXPECT_DOUBLE_EQ(fixture.item("screenHeader")->height(), 78);
        fixture.click(menu);
        fixture.click(back);
        fixture.click(back);
        EXPECT_EQ(fixture.root()->property("menus").toInt(), 1);
        EXPECT_EQ(fixture.root()->property("backs").toInt(), 2);
        fixture.screenshot(QString("header-") + locale);
    }
}

TEST(Toast, FadesInHoldsAndFadesOutAboveAnOpenSheet)
{
    QmlFixture fixture;
    fixture.load(R"(Item {
        Popup { objectName: "sheet"; visible: true; modal: true; width: 300; height: 300 }
        Toast { id: toast; objectName: "toast"; text: "ذخیره شد" }
        function show(seconds) { toast.showToast(seconds) }
    })");
    QQuickItem *toast = fixture.root()->findChild<QQuickItem *>("toast");
    ASSERT_TRUE(toast);
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, 0.4));
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->parentItem()->metaObject()->className(), QByteArray("QQuickOverlay"));
    EXPECT_TRUE(fixture.waitFor([&] { return toast->opacity() == 1; }));
    fixture.screenshot("toast");
    // Shown again while it fades: the sequence starts over.
    fixture.wait(500);
    QMetaObject::invokeMethod(fixture.root(), "show", Q_ARG(QVariant, 0.2));
    EXPECT_LT(toast->opacity(), 0.2);
    EXPECT_TRUE(fixture.waitFor([&] { return !toast->isVisible(); }));
    EXPECT_DOUBLE_EQ(toast->y() + toast->height(), 840 - 82);
}
