/*
 * Checks the simulated platforms through a TestDevice, which sets what Platform::instance()
 * answers while the device lives. The tests change the phone's cutout, ratio and keyboard, then
 * read the result from C++ or through a QML binding.
 */
#include "platform/desktop/SystemKeyring.h"
#include "support/TestDevice.h"
#include "support/Testing.h"

#include <QQmlComponent>
#include <QQmlEngine>

TEST(Platform, EachNameGivesItsEdition)
{
    const std::pair<QString, int> cases[]
        = {{"", 1}, {"desktop", 1}, {"android-web", 1}, {"android-bazaar", 2}, {"android-myket", 103}, {"ios", 3}};
    for (const auto &[name, code] : cases) {
        const TestDevice device(name);
        EXPECT_EQ(int(Platform::instance().edition()), code) << name;
        EXPECT_EQ(Platform::instance().smsRetriever() != nullptr, name.startsWith("android")) << name;
    }
    EXPECT_EQ(Platform::fromName("amiga", {}), nullptr);
}

TEST(Platform, SafeAreaFollowsTheCutoutOnIosOnly)
{
    const struct
    {
        QString platform;
        Platform::Cutout cutout;
        double scale;
        // At ratio 2 an inset of 120 gives 60 but 80 stays 80; at ratio 1, 200 gives 90 and 44.2
        // rounds up to 45. With no inset, the cutout's flag alone decides between 54 and 0.
        int top;
    } cases[] = {
        {"ios", {120}, 2, 60},
        {"ios", {80}, 2, 80},
        {"ios", {200}, 1, 90},
        {"ios", {44.2}, 1, 45},
        {"ios", {0, true}, 1, 54},
        {"ios", {0, false}, 1, 0},
        {"android-web", {80, true}, 1, 0},
    };
    for (const auto &[platform, cutout, scale, top] : cases) {
        const TestDevice device(platform);
        device.phone().setCutout(cutout);
        device.phone().setViewportRatio(scale);
        EXPECT_EQ(device.phone().safeAreaTop(), top) << cutout.topInset;
    }
}

TEST(Platform, QmlFollowsTheKeyboard)
{
    const TestDevice device("ios");
    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine);
    component.setData("import QtQml; import Tavrin.Platform; QtObject { property real top: Platform.keyboardRect.y }",
                      {});
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString();

    // The rectangle changes after the object exists, so the binding must be notified to reach 500.
    device.phone().setKeyboardRect({0, 500, 360, 140});
    EXPECT_EQ(object->property("top").toDouble(), 500);
}

TEST(SystemKeyring, SaysSoWhenThereIsNone)
{
    SystemKeyring keyring;
    EXPECT_FALSE(keyring.write("name", "secret"));
    EXPECT_FALSE(keyring.read("name"));
}
