#include "data/DbTransaction.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "viewer/PlanFixtures.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Resident memory of this process, in megabytes.
double residentMegabytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Goes to a screen by the navigator's event and waits until it is settled there.
bool go(Journey &journey, const QString &event, const QString &screen)
{
    journey.shell().dispatch(event);
    if (!journey.waitFor([&] { return journey.shell().screen() == screen; }, 5000))
        return false;
    // Lets the transition end, as a person would, so that the screen left behind is gone.
    QQuickItem *navigator = journey.find(u"screenNavigator"_s);
    return navigator && journey.waitFor([&] { return !navigator->property("busy").toBool(); }, 5000);
}

// Home, editor, viewer, editor, home, inventory, home, settings, home: every screen of a signed-in user, round and
// round. The resident memory after the first rounds and after the last is reported; the two should be about the same.
void BM_RoundsOfAllScreens(benchmark::State &state)
{
    const int rounds = int(state.range(0));
    for (auto _ : state) {
        Journey journey;
        journey.options().hooks.prepareStartup = [] { return false; };
        PubValue::setSecureValue("VerifyLogin", "True");
        PubValue::setSecureValue("UserPhone", "09121234567");
        PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
        journey.start();
        if (!journey.passSplash()) {
            state.SkipWithError("the first screen did not come");
            return;
        }
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, u"کابینت"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
        const qint64 project = db.getLastOrderId();

        auto round = [&] {
            PubValue::PROJECT_ID = project;
            PubValue::PROJECT_NAME = u"کابینت"_s;
            PubValue::JSON = PlanFixtures::sheets();
            PubValue::INVENTORY_CONTEXT.reset();
            return go(journey, u"newProject"_s, u"newProject"_s) && go(journey, u"duzovaPage"_s, u"duzova"_s)
                && go(journey, u"newProject"_s, u"newProject"_s) && go(journey, u"complete"_s, u"mainMenu"_s)
                && go(journey, u"storePage"_s, u"store"_s) && go(journey, u"complete"_s, u"mainMenu"_s)
                && go(journey, u"settingsPage"_s, u"settings"_s) && go(journey, u"complete"_s, u"mainMenu"_s);
        };
        // The first rounds fill the caches that are meant to stay: fonts, pictures, compiled QML.
        const int warmUp = 5;
        for (int r = 0; r < warmUp; ++r)
            if (!round()) {
                state.SkipWithError("a screen did not come");
                return;
            }
        const double start = residentMegabytes();
        for (int r = warmUp; r < rounds; ++r)
            if (!round()) {
                state.SkipWithError("a screen did not come");
                return;
            }
        const double end = residentMegabytes();
        state.counters["rss_start_MB"] = start;
        state.counters["rss_end_MB"] = end;
        state.counters["growth_kB_per_round"] = (end - start) * 1024.0 / (rounds - warmUp);
    }
}

} // namespace

BENCHMARK(BM_RoundsOfAllScreens)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);
