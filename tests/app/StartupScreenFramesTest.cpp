#include "app/Startup.h"
#include "platform/AppDistribution.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// The start-up of each platform against the figures it is built to: the display state set on the window as it is
// made; the phone's display modes and status bar, set once the root view exists; the viewport guard, made with the
// root view and timed by the runtime's clock.
namespace {

QStringList logged;
QtMessageHandler passOn = nullptr;

// Keeps each line and hands it on, so that the journey still sees every warning.
void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &line)
{
    logged.append(line);
    if (passOn)
        passOn(type, context, line);
}

} // namespace

TEST(ScreenFrames, StartUpOnEachPlatform)
{
    const struct
    {
        const char *platform;
        bool guarded;
        QList<QPair<QString, QString>> modes;
        QList<quint32> statusBar;
        QStringList displayState;
    } rows[] = {
        {"android-web", true, {{"normal", "cutout_never"}}, {0x3F51B5}, {"normal"}},
        {"android-myket", true, {{"normal", "cutout_never"}}, {0x3F51B5}, {"normal"}},
        {"android-bazaar", true, {{"normal", "cutout_never"}}, {0x3F51B5}, {"normal"}},
        {"ios", false, {}, {}, {"fullScreenInteractive"}},
        {"desktop", false, {}, {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.platform);
        Journey journey(QString::fromLatin1(row.platform));
        auto *phone = dynamic_cast<SimulatedPlatform *>(&Platform::instance());
        // Well into the program's life: the guard's lines say so.
        journey.advanceClock(5000);
        logged.clear();
        passOn = qInstallMessageHandler(keepLine);
        journey.start();
        EXPECT_FALSE(journey.startup().viewportGuard()) << "not before the root view is wanted";
        if (phone) {
            EXPECT_EQ(phone->displayStates, row.displayState) << "set once, on the window as it is made";
        }
        // A test's window, and a desktop's, keep their normal state.
        EXPECT_EQ(journey.window()->windowState(), Qt::WindowNoState);
        // A phone's window must stand still for 200 ms first.
        ASSERT_TRUE(journey.waitFor([&] {
            journey.advanceClock(20);
            return journey.startup().rootWanted();
        }));
        EXPECT_EQ(journey.startup().viewportGuard() != nullptr, row.guarded);
        if (phone) {
            EXPECT_TRUE(phone->displayModes.isEmpty()) << "set when the root view exists";
        }
        ASSERT_TRUE(journey.passSplash());
        qInstallMessageHandler(passOn);
        if (phone) {
            EXPECT_EQ(phone->displayModes, row.modes);
            EXPECT_EQ(phone->statusBarColors, row.statusBar);
        }
        QList<double> times;
        for (const QString &line : std::as_const(logged))
            if (line.startsWith(u"[AndroidViewport] {"))
                times << QJsonDocument::fromJson(line.mid(18).toUtf8()).object().value(u"ms").toDouble();
        EXPECT_EQ(times.isEmpty(), !row.guarded);
        for (const double ms : std::as_const(times))
            EXPECT_GE(ms, 5000) << "the runtime's clock, not one of the guard's own";
    }
}

TEST(ScreenFrames, TheDescriptorNamesTheWebStore)
{
    const QString additions = AppDistribution::manifestAdditions(Startup::descriptor());
    EXPECT_TRUE(AppDistribution::read(additions, u"AND 34,0"_s, u"Android 14"_s, {}).isWeb);
    EXPECT_EQ(AppDistribution::read(additions, u"AND 34,0"_s, u"Android 14"_s, {}).edition(), EditionCode::Web);
}
