/*
 * Covers the request for a store review, from the stored counter up to the open result page.
 * Successful runs raise a counter in secure storage, the seventh makes the prompt available, and
 * claiming it marks it as shown for good. The first tests work on that state and on the
 * distribution check alone. The ReviewScreen tests load the real page and read from the simulated
 * phone how many reviews were opened, while a tour, a suspended application or a pop-up holds the
 * prompt back.
 */
#include "PlanFixtures.h"
#include "data/Database.h"
#include "data/DbTransaction.h"
#include "platform/AppDistribution.h"
#include "state/OptimizationReviewState.h"
#include "state/OptimizationTourState.h"
#include "state/PubValue.h"
#include "support/LogLines.h"
#include "support/QmlFixture.h"
#include "support/Testing.h"
#include "viewer/ReviewPrompt.h"

using namespace Qt::StringLiterals;

// Stored text that is not a JSON object counts as nothing. The count may be a number or a numeric
// string, loses its fraction (4.9 gives 4) and is held between 0 and 7, so -1 gives 0 and 12 gives
// 7. Only a JSON true sets the shown flag; the string "true" does not.
TEST(ReviewState, ReadsOnlyWhatItCanTrust)
{
    TestDevice device{u"android-bazaar"_s};
    struct Case
    {
        const char *stored;
        int count;
        bool shown;
    } cases[] = {
        {"not json", 0, false},
        {"[3]", 0, false},
        {R"({"count":3,"shown":false})", 3, false},
        {R"({"count":"5","shown":"true"})", 5, false},
        {R"({"count":"abc"})", 0, false},
        {R"({"count":-1})", 0, false},
        {R"({"count":4.9})", 4, false},
        {R"({"count":12,"shown":true})", 7, true},
        {R"({"count":7,"shown":"true"})", 7, false},
    };
    // Each pass overwrites the stored value of the one before, so the cases do not depend on their
    // order.
    for (const Case &c : cases) {
        PubValue::setSecureValue(OptimizationReviewState::STORAGE_KEY, QString::fromUtf8(c.stored));
        const auto state = OptimizationReviewState::read();
        EXPECT_EQ(state.count, c.count) << c.stored;
        EXPECT_EQ(state.shown, c.shown) << c.stored;
    }
}

TEST(ReviewState, GrantsThePromptOnceAfterTheSeventhRun)
{
    TestDevice device{u"android-bazaar"_s};
    // The refused claims must not use the prompt up, as the claim after the seventh run still has
    // to succeed.
    for (int run = 1; run <= 6; ++run) {
        OptimizationReviewState::recordSuccess();
        EXPECT_FALSE(OptimizationReviewState::claimPrompt()) << run;
    }
    // These are the seventh and eighth success; the counter stops at 7.
    OptimizationReviewState::recordSuccess();
    OptimizationReviewState::recordSuccess();
    EXPECT_EQ(OptimizationReviewState::read().count, 7);
    EXPECT_TRUE(OptimizationReviewState::claimPrompt());
    EXPECT_FALSE(OptimizationReviewState::claimPrompt());
    // A success recorded after the claim rewrites the state and must keep the shown flag.
    OptimizationReviewState::recordSuccess();
    EXPECT_TRUE(OptimizationReviewState::read().shown);
}

TEST(ReviewState, OtherEditionsCountNothing)
{
    for (const QString &name : {u"android-web"_s, u"android-myket"_s, u""_s}) {
        TestDevice device{name};
        for (int run = 0; run < 8; ++run)
            OptimizationReviewState::recordSuccess();
        // Not even a zero is stored: the key has to be absent altogether.
        EXPECT_FALSE(PubValue::getSecureValue(OptimizationReviewState::STORAGE_KEY)) << name;
        EXPECT_FALSE(OptimizationReviewState::claimPrompt()) << name;
    }
}

// The review is Bazaar's: a package that names Myket as well has the Bazaar edition but still offers none.
TEST(ReviewPrompt, OnlyABuildForBazaarAloneOffersTheReview)
{
    // Flags left out of the braces take their defaults, and those given must follow the order in
    // which AppDistribution declares them.
    const struct
    {
        const char *name;
        AppDistribution stores;
        int opened;
    } cases[] = {
        {"Bazaar", {.isBazaar = true}, 1},
        {"Bazaar and Myket", {.isMyket = true, .isBazaar = true}, 0},
        {"Myket", {.isMyket = true}, 0},
        {"web", {.isWeb = true}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the phone, so the folder outlives the platform that works in it.
        QTemporaryDir folder;
        SimulatedPlatform phone(Platform::Kind::Android, c.stores, TestDevice::hostIn(folder.path()));
        // Seven successes satisfy the counter in an edition that counts, which leaves the stores
        // as the deciding difference between the cases.
        for (int run = 0; run < 7; ++run)
            OptimizationReviewState::recordSuccess();
        EXPECT_EQ(ReviewPrompt::canShowBazaarReview(), c.opened == 1);
        // The answer is false in all four cases, even where a review opens, so the phone's own
        // counter has to tell them apart.
        EXPECT_FALSE(ReviewPrompt::tryShowOptimizationReview(false));
        EXPECT_EQ(phone.openedReviews, c.opened);
    }
}

namespace {

// Holds a database file and a QML fixture for the page tests. Members are destroyed in reverse
// order, so the page and its engine go before the file.
struct ReviewScreen : testing::Test
{
    void SetUp() override
    {
        DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
        // Without an inventory context the page shows a plain result with nothing to book.
        PubValue::INVENTORY_CONTEXT.reset();
        PubValue::PROJECT_ID = 0;
        PubValue::JSON = PlanFixtures::sheets();
    }

    void TearDown() override
    {
        // The flag is static and would otherwise hold back the prompt of a later test.
        OptimizationTourState::active = false;
        // The instance is dropped here, while the file it works on still exists.
        DbTransaction::setInstance(nullptr);
    }

    void succeed(int runs)
    {
        for (int run = 0; run < runs; ++run)
            OptimizationReviewState::recordSuccess();
    }

    void open() { fixture.load("import Tavrin.Viewer\nDuzovaPage {}", {360, 640}); }

    Database file;
    QmlFixture fixture{u"android-bazaar"_s};
};

} // namespace

TEST_F(ReviewScreen, OpensTheStoreAfterTheSeventhSuccess)
{
    succeed(7);
    open();
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.device().phone().openedReviews == 1; }));
    // The next visit is not asked again.
    fixture.load("import Tavrin.Viewer\nDuzovaPage {}", {360, 640});
    // A prompt that must not come can only be given time to appear.
    fixture.wait(1500);
    EXPECT_EQ(fixture.device().phone().openedReviews, 1);
}

TEST_F(ReviewScreen, WaitsForTheTourAndAsksNothingBeforeTheSeventh)
{
    succeed(6);
    open();
    fixture.wait(1500);
    EXPECT_EQ(fixture.device().phone().openedReviews, 0);

    succeed(1);
    // Set before the page opens, so the prompt finds the tour already running.
    OptimizationTourState::active = true;
    open();
    fixture.wait(1800);
    EXPECT_EQ(fixture.device().phone().openedReviews, 0);
    // The prompt is not claimed while it waits; otherwise the end of the tour would find it
    // already spent.
    EXPECT_FALSE(OptimizationReviewState::read().shown);
    OptimizationTourState::active = false;
    // The page is not loaded again: it has to notice the end of the tour by itself.
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.device().phone().openedReviews == 1; }));
}

// Away from the application the review waits and the automatic scroll neither starts nor goes on.
TEST_F(ReviewScreen, NothingMovesWhileTheApplicationIsAway)
{
    succeed(7);
    open();
    QObject *scroller = fixture.item(u"optimizationResultScroller"_s);
    const auto scrolled = [&] { return scroller->property("contentY").toDouble(); };
    Platform::instance().setSuspended(true);
    fixture.wait(2500);
    EXPECT_EQ(fixture.device().phone().openedReviews, 0);
    EXPECT_EQ(scrolled(), 0);

    Platform::instance().setSuspended(false);
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.device().phone().openedReviews == 1; }));
    // The checks below need a scroll under way, so the test ends here if none starts.
    ASSERT_TRUE(fixture.waitFor([&] { return scrolled() > 0; }));
    Platform::instance().setSuspended(true);
    // Read after the suspension, as the scroll may still move up to that moment.
    const double held = scrolled();
    fixture.wait(500);
    EXPECT_EQ(scrolled(), held) << "a scroll under way stops where it stands";
    EXPECT_FALSE(fixture.root()->property("entryScrollFinished").toBool());
    Platform::instance().setSuspended(false);
    EXPECT_TRUE(fixture.waitFor([&] { return fixture.root()->property("entryScrollFinished").toBool(); }, 6000));
    // The scroll goes on to its end from where it was held.
    EXPECT_GT(scrolled(), held);
}

// Any pop-up in front holds the prompt back; a failing store extension is logged by its error number.
TEST_F(ReviewScreen, WaitsForAnyPopUpAndLogsAFailureByItsNumber)
{
    succeed(7);
    fixture.device().phone().reviewError = 13;
    // Listens before the page loads, so that an early message would be caught too.
    const LogLines log(u"Could not open optimization review"_s);
    // The pop-up has an opacity of 0 and still holds the prompt back: its visible property
    // decides, not what can be seen.
    QQuickItem *root = fixture.load(R"(import QtQuick.Templates as T
        import Tavrin.Viewer
        DuzovaPage {
            T.Popup {
                objectName: "frontPopup"
                parent: T.Overlay.overlay
                width: 120
                height: 60
                opacity: 0
                visible: true
            }
        })",
                                    {360, 640});
    fixture.wait(1800);
    EXPECT_FALSE(OptimizationReviewState::read().shown);
    root->findChild<QObject *>("frontPopup")->setProperty("visible", false);
    EXPECT_TRUE(fixture.waitFor([&] { return !log.lines().isEmpty(); }));
    const QStringList logged = log.lines();
    EXPECT_EQ(logged, QStringList{u"Could not open optimization review: 13"_s});
    EXPECT_EQ(fixture.device().phone().openedReviews, 0);
    // A failed attempt spends the prompt as well, so the user is not asked again after an error.
    EXPECT_TRUE(OptimizationReviewState::read().shown);
}
