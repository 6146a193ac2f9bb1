/*
 * Drives the account sheets of the running app through clicks, keys and drags, against a service
 * inside the test process. Each test starts signed in on the home screen, opens a sheet from the
 * drawer, and then waits on visible items, toasts or stored values, because sheets animate and
 * requests answer later. The tests cover completing the profile, closing a sheet by drag or
 * Escape, and sending a report and feedback.
 */
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

// Signed in with the code that the service printed, on the home screen.
struct AccountJourney : testing::Test
{
    // The service address has to be set before the number is submitted, or the sign-in request
    // would not go to the test's own service. A failed ASSERT here keeps the test body from
    // running. jobRecords is empty until the records arrive, so having a value, even an empty
    // list, ends the wait.
    void SetUp() override
    {
        journey.start();
        ASSERT_TRUE(journey.passSplash());
        PubValue::baseURL = service.url;
        journey.click(journey.item(u"_mobileInput"_s));
        journey.type(u"09120000002"_s);
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.enterCode([&] { return service.code(); }));
        ASSERT_TRUE(journey.waitFor([] { return PubValue::jobRecords.has_value(); }, 5000));
        // The home screen's fade has ended.
        journey.wait(1000);
        journey.screenshot(u"account-home"_s);
    }

    // Gives an empty string while no toast exists, so a wait can poll it from before the toast
    // appears.
    QString toastText()
    {
        const QQuickItem *toast = journey.find(u"shellToastText"_s);
        return toast ? toast->property("text").toString() : QString();
    }

    // Takes the screen as it stands, then at 360 and 1280 wide, and ends at 480 x 840, so that the
    // caller's next clicks meet a known size. Each pause lets the layout settle.
    void screenshots(const QString &name)
    {
        journey.wait(700);
        journey.screenshot(name);
        journey.resize({360, 640});
        journey.wait(300);
        journey.screenshot(name + u"-360"_s);
        journey.resize({1280, 800});
        journey.wait(300);
        journey.screenshot(name + u"-1280"_s);
        journey.resize({480, 840});
        journey.wait(300);
    }

    // Members are destroyed in reverse order, so the journey ends while the service it talks to
    // still exists.
    InProcessService service;
    Journey journey;
};

} // namespace

TEST_F(AccountJourney, TheProfileIsCompletedAndTheDrawerForgetsTheRow)
{
    // The account sheet is 480 high, so a slow drag must pass max(80, 0.18 x 480) = 86.4 to close it.
    struct Drag
    {
        double distance;
        bool closes;
    };
    for (const Drag drag : {Drag{86, false}, Drag{88, true}}) {
        ASSERT_TRUE(journey.openFromDrawer(u"profile"_s));
        QObject *sheet = journey.window()->findChild<QObject *>(u"profileSheet"_s);
        ASSERT_TRUE(sheet);
        // The drag below starts from the sheet's y, which is read only once the sheet is open.
        ASSERT_TRUE(journey.waitFor([&] { return sheet->property("opened").toBool(); }));
        EXPECT_EQ(sheet->property("height").toDouble(), 480);
        // A second request while the sheet is shown opens nothing.
        Q_EMIT journey.shell().sheetRequested(u"profile"_s);
        EXPECT_EQ(journey.window()->findChildren<QObject *>(u"profileSheet"_s).size(), 1);
        const QPointF strip(240, sheet->property("y").toDouble() + 30);
        journey.drag(strip, strip + QPointF(0, drag.distance), 20, 60);
        // Read straight after the release, without a wait: 86 falls just short of the threshold
        // and 88 just passes it.
        EXPECT_EQ(sheet->property("closing").toBool(), drag.closes) << drag.distance;
        // A drag that was too short leaves the sheet up, so it is dismissed here; either way the
        // next pass, and the form below, start without one.
        if (!drag.closes)
            QMetaObject::invokeMethod(sheet, "dismiss", Q_ARG(QVariant, 0));
        ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"profileWorkshopName"_s); }));
    }

    ASSERT_TRUE(journey.openFromDrawer(u"profile"_s));
    QQuickItem *name = journey.item(u"profileWorkshopName"_s);
    ASSERT_TRUE(name);
    // The name stands at the reading start, like its prompt.
    EXPECT_EQ(name->property("effectiveHorizontalAlignment").toInt(), Qt::AlignRight);
    EXPECT_TRUE(journey.item(u"profileWorkshopNamePrompt"_s));
    const QQuickItem *picker = journey.item(u"profileJobCategory"_s);
    ASSERT_TRUE(picker);
    // Equal padding puts the typed name and the picker's text on one line at the reading edge.
    EXPECT_EQ(name->property("rightPadding"),
              picker->property("contentItem").value<QQuickItem *>()->property("rightPadding"));
    journey.click(name);
    journey.type(u"نجاری-نو"_s);
    // The dash is not a name's character.
    EXPECT_EQ(name->property("text").toString(), u"نجارینو"_s);
    const QQuickItem *submit = journey.item(u"profileInformationSubmit"_s);
    ASSERT_TRUE(journey.pick(u"profileJobCategory"_s, 1));
    ASSERT_TRUE(journey.pick(u"profileProvince"_s, 1));
    // Name, category and province are already given, so this shows that the city is required too.
    EXPECT_FALSE(submit->isEnabled());
    ASSERT_TRUE(journey.pick(u"profileCity"_s, 1));
    ASSERT_TRUE(journey.waitFor([&] { return submit->isEnabled(); }));
    screenshots(u"profile-sheet"_s);

    journey.click(submit);
    ASSERT_TRUE(journey.waitFor([&] { return toastText() == I18n::t(u"projects.profile.saved"_s); }, 5000));
    // Checked after the saved toast, when the service has answered. The stored name is the
    // filtered one, without the dash.
    EXPECT_EQ(PubValue::getSecureValue(u"isComplateProfile"_s), u"true"_s);
    EXPECT_EQ(PubValue::getSecureValue(u"fullName"_s), u"نجارینو"_s);
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"profileWorkshopName"_s); }));
    // The drawer's items are asked for again on each poll, and the wait ends when none of them has
    // the profile action.
    EXPECT_TRUE(journey.waitFor([&] {
        for (const QVariant &item : journey.shell().drawerItems())
            if (item.toMap().value(u"action"_s) == u"profile"_s)
                return false;
        return true;
    }));
}

TEST_F(AccountJourney, EscapeClosesTheDrawersSheetBeforeAskingToLeave)
{
    for (const auto &[action, sheetName] :
         {std::pair{u"profile"_s, u"profileWorkshopName"_s}, {u"feedback"_s, u"feedbackDescription"_s}}) {
        ASSERT_TRUE(journey.openFromDrawer(action));
        ASSERT_TRUE(journey.waitFor([&] { return journey.find(sheetName); })) << action.toStdString();
        journey.wait(700);
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !journey.find(sheetName); })) << action.toStdString();
        // The one Escape must be used up by the sheet; if it also reached the home screen, the
        // question about leaving would show.
        EXPECT_FALSE(journey.find(u"homeExitQuestion"_s)) << action.toStdString();
    }
}

TEST_F(AccountJourney, AReportAndFeedbackReachTheService)
{
    // Stored before the sheet opens, so that the project picker has a project to choose.
    OrderRow project;
    project.name = u"کابینت آشپزخانه"_s;
    DbTransaction::getInstance().addOrder(project);

    ASSERT_TRUE(journey.openFromDrawer(u"reportBug"_s));
    QQuickItem *submit = journey.item(u"reportSubmit"_s);
    ASSERT_TRUE(submit);
    ASSERT_TRUE(journey.pick(u"reportProject"_s, 1));
    journey.click(journey.item(u"reportDescription"_s));
    journey.type(u"برش دوم اشتباه است"_s);
    ASSERT_TRUE(journey.waitFor([&] { return submit->isEnabled(); }));
    screenshots(u"report-sheet"_s);
    journey.click(submit);
    ASSERT_TRUE(journey.waitFor([&] { return toastText() == I18n::t(u"report.saved"_s); }, 5000))
        << journey.find(u"reportError"_s)->property("text").toString().toStdString();
    // The report sheet has to be gone before the drawer is used again for feedback, and its submit
    // button goes with it, so submit is looked up anew below.
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"reportSubmit"_s); }));

    ASSERT_TRUE(journey.openFromDrawer(u"feedback"_s));
    submit = journey.item(u"feedbackSubmit"_s);
    ASSERT_TRUE(submit);
    journey.click(journey.item(u"feedbackDescription"_s));
    journey.type(u"عالی است"_s);
    ASSERT_TRUE(journey.waitFor([&] { return submit->isEnabled(); }));
    screenshots(u"feedback-sheet"_s);
    journey.click(submit);
    ASSERT_TRUE(journey.waitFor([&] { return toastText() == I18n::t(u"feedback.saved"_s); }, 5000));
}
