#include "data/DbTransaction.h"
#include "service/SignInCredentials.h"
#include "state/OptimizationTourState.h"
#include "state/PubValue.h"
#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/Testing.h"
#include "tour/OptimizationTour.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace {

const QString Phone = u"09120000002"_s;
const QSize Phone360(360, 640);
const QSize Wide(1280, 800);

// A signed-in user with one project of two pieces, on a device where the tour was never taken.
struct TourJourney : testing::Test
{
    explicit TourJourney(const QString &platform = {}, const QString &deviceId = u"desktop-windowsId"_s)
        : journey(platform)
        , deviceId(deviceId)
    {
    }

    void SetUp() override
    {
        PubValue::baseURL = service.url;
        ASSERT_TRUE(signIn());
        PubValue::setSecureValue(u"swipeDeleteAnimationHintShown"_s, u"true"_s);
        journey.options().hooks.tourMarker = [] { return std::optional<OptimizationTourState>(std::in_place); };
        ASSERT_TRUE(journey.startOnHome());
        journey.resize(Phone360);

        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, u"کمد دیواری"_s, u"1405/10/08"_s, u"None"_s, int(ProjectKind::Sheets)});
        project = db.getLastOrderId();
        for (const auto &[width, height, count] : {std::tuple(60, 40, 2), std::tuple(120, 30, 1)}) {
            OrderDetailRow piece;
            piece.orderId = project;
            piece.width = width;
            piece.height = height;
            piece.count = count;
            piece.productId = 1;
            db.addOrderDetails(piece);
        }
        QObject *home = journey.item(u"homeScreen"_s)->property("controller").value<QObject *>();
        ASSERT_TRUE(QMetaObject::invokeMethod(home, "reload"));
    }

    bool signIn()
    {
        if (post(u"/auth/request-otp"_s, {{u"phoneOrEmail"_s, Phone}}).isEmpty()
            || !journey.waitFor([&] { return !service.code().isEmpty(); }))
            return false;
        const QByteArray verified = post(u"/auth/verify-otp"_s,
                                         {{u"phoneOrEmail"_s, Phone},
                                          {u"code"_s, service.code()},
                                          {u"deviceId"_s, deviceId},
                                          {u"deviceInfo"_s, u"journey"_s},
                                          {u"reprovision"_s, true}});
        return SignInCredentials::acceptVerification(
                   verified, {{SignInCredentials::VerifyLogin, u"True"_s}, {SignInCredentials::UserPhone, Phone}})
            == SignInCredentials::Acceptance::Stored;
    }

    QByteArray post(const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(service.url + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        request.setRawHeader("X-Master", "20");
        request.setRawHeader("X-Platform", "1");
        QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 ? reply->readAll()
                                                                                         : QByteArray();
    }

    OptimizationTour *tour() { return journey.shell().tour(); }

    // In the stage's units, where the overlay lies; a phone's window scales the stage.
    QQuickItem *stage() const { return journey.window()->contentItem(); }
    QRectF sceneRect(const QQuickItem *item) const
    {
        return item->mapRectToItem(stage(), QRectF(0, 0, item->width(), item->height()));
    }

    // The bubble of that step on that screen, resting, with the spotlight around the target that the step names.
    bool atStep(int step, const QString &screen, int timeoutMs = 8000)
    {
        const bool shown = journey.waitFor(
            [&] {
                const QQuickItem *bubble = journey.find(u"tourBubble"_s);
                return tour() && tour()->currentStep() == step && tour()->overlayShown() && bubble
                    && journey.shell().screen() == screen;
            },
            timeoutMs);
        if (!shown) {
            ADD_FAILURE() << "step " << step << " did not show on " << screen.toStdString() << "; at step "
                          << (tour() ? tour()->currentStep() : 0) << " on " << journey.shell().screen().toStdString();
            return false;
        }
        const QRectF spot = tour()->spotlight();
        const QRectF window(QPointF(), stage()->size());
        EXPECT_TRUE(window.contains(sceneRect(journey.item(u"tourBubble"_s)))) << "the bubble stays in the window";
        EXPECT_TRUE(OptimizationTourState::active);
        EXPECT_GE(spot.height(), 16);
        EXPECT_TRUE(window.contains(spot));
        // In right to left the buttons' labels stand 3 (times the bubble's scale) above their plates' middle.
        for (const QString &name : {u"tourSkipButton"_s, u"tourNextButton"_s}) {
            const QQuickItem *button = journey.item(name);
            const double scale = button->property("textScale").toDouble();
            EXPECT_GT(scale, 0.8);
            const auto *label = button->property("contentItem").value<QQuickItem *>();
            EXPECT_NEAR(label->y() + label->height() / 2 - button->height() / 2, -3 * scale, 0.01)
                << name.toStdString();
        }
        return true;
    }

    // The target is wholly in the window's height, and the spotlight holds what the window shows of it.
    bool spotlightAround(const QString &objectName)
    {
        const QRectF target = sceneRect(journey.item(objectName));
        if (target.top() < 0 || target.bottom() > stage()->height())
            return false;
        const QRectF spot = tour()->spotlight();
        const QRectF frame(8, 4, stage()->width() - 16, stage()->height() - 8);
        return spot.contains(target.intersected(frame).adjusted(1, 1, -1, -1));
    }

    // A picture at phone width and one in a wide window, where the spotlight must follow its target at once.
    void pictures(const QString &name, const QString &target)
    {
        journey.wait(900);
        journey.screenshot(u"tour-%1-360"_s.arg(name));
        journey.resize(Wide);
        EXPECT_TRUE(journey.waitFor([&] { return spotlightAround(target); })) << name.toStdString();
        journey.wait(900);
        journey.screenshot(u"tour-%1-wide"_s.arg(name));
        journey.resize(Phone360);
        EXPECT_TRUE(journey.waitFor([&] { return spotlightAround(target); })) << name.toStdString();
    }

    void press(const QString &objectName) { journey.click(journey.item(objectName)); }
    // As a desk user: Tab to the button, which shows its ring, and Enter.
    void pressByKeys(const QString &objectName)
    {
        QQuickItem *button = journey.item(objectName);
        for (int step = 0; step < 8 && journey.window()->activeFocusItem() != button; ++step)
            journey.key(Qt::Key_Tab);
        ASSERT_EQ(journey.window()->activeFocusItem(), button) << objectName.toStdString();
        const QQuickItem *ring = button->findChild<QQuickItem *>(u"focusRing"_s);
        EXPECT_TRUE(ring && ring->isVisible()) << objectName.toStdString();
        journey.key(Qt::Key_Return);
    }

    InProcessService service{2};
    QNetworkAccessManager network;
    Journey journey;
    QString deviceId;
    qint64 project = 0;
};

// The same on the simulated Android phone, whose 360 points wide window shows a stage of 390.
struct AndroidTourJourney : TourJourney
{
    AndroidTourJourney()
        : TourJourney(u"android-web"_s, u"simulated-android"_s)
    {
    }
};

} // namespace

TEST_F(TourJourney, LeadsFromAProjectToItsResultAndBackAndIsRememberedWhenTaken)
{
    // Offered once the home screen has stood still with a project on it.
    ASSERT_TRUE(atStep(1, u"mainMenu"_s));
    EXPECT_EQ(journey.item(u"tourProgress"_s)->property("text").toString(), u"۱ از ۶"_s);
    EXPECT_FALSE(journey.find(u"tourPreviousButton"_s)) << "nothing comes before the first step";
    EXPECT_TRUE(spotlightAround(u"projectCard_0"_s));
    pictures(u"1"_s, u"projectCard_0"_s);

    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(2, u"newProject"_s));
    EXPECT_EQ(PubValue::PROJECT_ID, project);
    EXPECT_TRUE(spotlightAround(u"gridScroller"_s));
    pictures(u"2"_s, u"gridScroller"_s);
    // A tap inside the spotlight at this step reaches neither the tour nor the grid.
    journey.click(journey.item(u"tourSpotlight"_s));
    journey.wait(200);
    EXPECT_EQ(tour()->currentStep(), 2);

    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(3, u"newProject"_s));
    EXPECT_TRUE(spotlightAround(u"optimizeButton"_s));
    // The back key steps back while the bubble is shown, and the editor stays.
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(atStep(2, u"newProject"_s));
    pressByKeys(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(3, u"newProject"_s));
    pictures(u"3"_s, u"optimizeButton"_s);

    // The tour presses the optimize button and waits for the run, the viewer and its preview of the result.
    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(4, u"duzova"_s, 60000));
    EXPECT_FALSE(DbTransaction::getInstance().getOrderResult(project).rows().isEmpty());
    EXPECT_TRUE(spotlightAround(u"statisticsSummaryCard"_s));
    pictures(u"4"_s, u"statisticsSummaryCard"_s);
    // A tap on the spotlight opens the card, and the spotlight grows with it.
    const qreal collapsed = tour()->spotlight().height();
    journey.click(journey.item(u"tourSpotlight"_s));
    EXPECT_TRUE(journey.waitFor([&] { return tour()->spotlight().height() > collapsed + 40; }));
    journey.wait(700);
    journey.screenshot(u"tour-4-open-360"_s);

    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(5, u"duzova"_s));
    EXPECT_TRUE(spotlightAround(u"invoiceSummaryCard"_s));
    pictures(u"5"_s, u"invoiceSummaryCard"_s);

    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(6, u"mainMenu"_s));
    EXPECT_TRUE(spotlightAround(u"navigationAddProject"_s));
    pictures(u"6"_s, u"navigationAddProject"_s);

    // Back from the last step: the same result again, at the invoice.
    PubValue::PROJECT_ID = 0;
    pressByKeys(u"tourPreviousButton"_s);
    ASSERT_TRUE(atStep(5, u"duzova"_s));
    EXPECT_EQ(PubValue::PROJECT_ID, project);
    EXPECT_TRUE(spotlightAround(u"invoiceSummaryCard"_s));
    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(6, u"mainMenu"_s));

    // The last Next ends the tour for good, then presses the add button for the user.
    press(u"tourNextButton"_s);
    EXPECT_TRUE(journey.item(u"addProjectSubmit"_s));
    EXPECT_TRUE(tour()->isStopped());
    EXPECT_FALSE(OptimizationTourState::active);
    EXPECT_TRUE(journey.shell().drawerGesture()) << "the drawer's swipe is back";
    EXPECT_FALSE(journey.find(u"tourBubble"_s));

    // A restart reads the marker: no tour is offered again.
    journey.shell().start();
    ASSERT_TRUE(journey.item(u"homeScreen"_s));
    ASSERT_TRUE(tour());
    EXPECT_TRUE(tour()->isStopped());
    journey.wait(2500);
    EXPECT_FALSE(journey.find(u"tourBubble"_s));
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

TEST_F(TourJourney, LeavingTheRoadStartsAgainAndTheBackKeyAtTheFirstStepEndsIt)
{
    ASSERT_TRUE(atStep(1, u"mainMenu"_s));
    EXPECT_FALSE(journey.shell().drawerGesture()) << "no swipe opens the drawer while the tour holds the screen";
    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(2, u"newProject"_s));
    // Back to the home screen by the tour's Previous; the tour, still active, is offered again at once.
    press(u"tourPreviousButton"_s);
    ASSERT_TRUE(atStep(1, u"mainMenu"_s, 3000));
    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(2, u"newProject"_s));

    // Leaving the editor by another way sends the tour back to step 1, let go of the screen, and offers it again.
    journey.shell().dispatch(u"complete"_s);
    EXPECT_TRUE(journey.waitFor([&] { return !OptimizationTourState::active; }));
    EXPECT_EQ(tour()->currentStep(), 1);
    EXPECT_TRUE(journey.shell().drawerGesture());
    ASSERT_TRUE(atStep(1, u"mainMenu"_s));

    // Whatever comes in front, a sheet or the drawer, takes the spotlight away until it has gone again.
    QQuickItem *home = journey.item(u"homeScreen"_s);
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "showModal"));
    EXPECT_TRUE(journey.waitFor([&] { return !tour()->overlayShown(); }));
    journey.wait(700);
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "back"));
    ASSERT_TRUE(atStep(1, u"mainMenu"_s));
    journey.shell().dispatch(u"showMenu"_s);
    EXPECT_TRUE(journey.waitFor([&] { return !tour()->overlayShown(); }));
    journey.wait(500);
    journey.shell().dispatch(u"showMenu"_s);
    ASSERT_TRUE(atStep(1, u"mainMenu"_s));

    // The back key at step 1 ends the tour, and the home screen asks nothing.
    journey.key(Qt::Key_Escape);
    journey.wait(300);
    EXPECT_TRUE(tour()->isStopped());
    EXPECT_FALSE(journey.find(u"homeQuestionTitle"_s));
    EXPECT_TRUE(OptimizationTourState().completed());
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

TEST_F(AndroidTourJourney, TheSpotlightSitsOnItsTargetOnTheScaledStageAndTheBackKeyStepsBack)
{
    ASSERT_TRUE(journey.waitFor([&] { return stage()->width() == 390; })) << "the phone widens its stage";
    ASSERT_TRUE(atStep(1, u"mainMenu"_s));
    EXPECT_TRUE(spotlightAround(u"projectCard_0"_s));
    // Grown by 4 around the card, as the user sees it.
    const QRectF card = sceneRect(journey.item(u"projectCard_0"_s));
    EXPECT_NEAR(tour()->spotlight().top(), card.top() - 4, 0.5);
    EXPECT_NEAR(tour()->spotlight().bottom(), card.bottom() + 4, 0.5);
    journey.wait(900);
    journey.screenshot(u"tour-1-android"_s);

    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(2, u"newProject"_s));
    press(u"tourNextButton"_s);
    ASSERT_TRUE(atStep(3, u"newProject"_s));
    EXPECT_TRUE(spotlightAround(u"optimizeButton"_s));
    journey.wait(900);
    journey.screenshot(u"tour-3-android"_s);

    // The phone's back key steps back while the bubble is shown, and at the first step ends the tour.
    journey.key(Qt::Key_Back);
    ASSERT_TRUE(atStep(2, u"newProject"_s));
    journey.key(Qt::Key_Back);
    ASSERT_TRUE(atStep(1, u"mainMenu"_s, 3000));
    journey.key(Qt::Key_Back);
    journey.wait(300);
    EXPECT_TRUE(tour()->isStopped());
    EXPECT_EQ(journey.shell().screen(), u"mainMenu"_s);
    EXPECT_FALSE(journey.find(u"homeQuestionTitle"_s)) << "the key went to the tour alone";
    EXPECT_TRUE(OptimizationTourState().completed());
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}
