/*
 * Runs the application on a simulated phone and checks that the keyboard leaves the edited field
 * in view and that the stage has the right size. The parameterised tests run once as android-web
 * and once as ios, because the two make room differently: iOS pans the view by a measured
 * distance, while Android ends the window at the keyboard and scrolls the row into what is left.
 * Positions are compared in window pixels, with y growing downwards, so a smaller value is higher
 * up. The last test reads the order of the viewport's events from the log, through a message
 * handler that lives as long as its ViewportLog.
 */
#include "app/display/IOSKeyboardLayout.h"
#include "data/DbTransaction.h"
#include "state/PubValue.h"
#include "support/InProcessService.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The real application on a phone of 360 x 640 whose keyboard opens while a field has the focus.
class PhoneDisplayJourney : public testing::TestWithParam<QString>
{
protected:
    // The keyboard is tied to the focus before the start, so the first field already opens it. A
    // failed ASSERT in here keeps the test's body from running.
    void SetUp() override
    {
        journey.device().phone().setKeyboardFollowsFocus(true);
        journey.start();
        journey.resize({360, 640});
        ASSERT_TRUE(journey.passSplash());
        journey.wait(300);
    }

    // Carries the parameter so that the two runs do not overwrite each other's pictures: "home"
    // becomes phone-ios-home or phone-android-web-home.
    QString shot(const QString &name) const { return u"phone-%1-%2"_s.arg(GetParam(), name); }

    bool keyboardUp() { return !journey.device().phone().keyboardRect().isEmpty(); }
    // The keyboard's type and its return key, as the field with the focus asks for them.
    std::pair<QString, QString> keyboard()
    {
        const SimulatedPlatform::Keyboard shown = journey.device().phone().keyboard();
        return {shown.type, shown.returnKey};
    }

    // Where the field's bottom lies on the window, which a pan moves.
    double bottomOnWindow(const QQuickItem *field) const { return field->mapToScene({0, field->height()}).y(); }

    // Declared before the journey, so the service is still there while the application is torn
    // down.
    InProcessService service;
    Journey journey{GetParam()};
};

} // namespace

TEST_P(PhoneDisplayJourney, TheKeyboardNeverHidesTheFieldBeingEdited)
{
    const bool ios = GetParam() == u"ios";
    PubValue::baseURL = service.url;
    journey.screenshot(shot(u"sign-in"_s));
    journey.click(journey.item(u"_mobileInput"_s));
    ASSERT_TRUE(journey.waitFor([&] { return keyboardUp(); }));
    EXPECT_EQ(keyboard(), std::pair(u"number"_s, u"go"_s)) << "the number keyboard, whose return key is go";
    journey.type(u"09120000001"_s);
    journey.wait(400);
    journey.screenshot(shot(u"sign-in-keyboard"_s));
    const QQuickItem *submit = journey.item(u"getCode"_s);
    EXPECT_LE(bottomOnWindow(submit), journey.device().phone().keyboardRect().top()) << "the form rose above it";
    if (ios) {
        EXPECT_EQ(journey.startup().keyboardLayout()->panPixels(), 0) << "the sign-in form is never panned for";
    }
    journey.click(journey.item(u"getCode"_s));
    // The code is handed over as a function, so it is read when enterCode calls it and not when
    // this line is reached.
    ASSERT_TRUE(journey.enterCode([&] { return service.code(); }));
    ASSERT_TRUE(journey.waitFor([&] { return !keyboardUp(); }));
    journey.wait(1000);
    journey.screenshot(shot(u"home"_s));

    // The add sheet rises above the keyboard by itself.
    journey.click(journey.item(u"navigationAddProject"_s));
    journey.wait(700);
    journey.click(journey.item(u"addProjectName"_s));
    ASSERT_TRUE(journey.waitFor([&] { return keyboardUp(); }));
    EXPECT_EQ(keyboard(), std::pair(u"default"_s, u"go"_s));
    const QQuickItem *save = journey.item(u"addProjectSubmit"_s);
    EXPECT_TRUE(journey.waitFor([&] {
        return bottomOnWindow(save) <= journey.device().phone().keyboardRect().top() + 0.5;
    })) << bottomOnWindow(save);
    if (ios) {
        EXPECT_EQ(journey.startup().keyboardLayout()->panPixels(), 0) << "a sheet that follows the keyboard";
    }
    journey.wait(500);
    journey.screenshot(shot(u"home-add-keyboard"_s));
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find(u"addProjectSubmit"_s); }));

    // A project of a dozen pieces, so that the lower rows lie under the keyboard.
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"کمد دیواری"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کمد دیواری"_s;
    QList<qint64> ids;
    for (int i = 0; i < 12; ++i) {
        OrderDetailRow piece;
        piece.orderId = PubValue::PROJECT_ID;
        piece.count = 1;
        // Widths run from 60 to 71, so the rows can be told apart in the pictures.
        piece.width = 60 + i;
        piece.height = 40;
        piece.productId = 1;
        db.addOrderDetails(piece);
        // Relies on the listing ending with the piece just added; the editor's fields are found by
        // this id below.
        ids << db.getOrderDetails(PubValue::PROJECT_ID).rows().last().id;
    }
    journey.shell().dispatch(u"newProject"_s);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    journey.item(u"newProjectScreen"_s);
    journey.wait(800);

    QQuickItem *field = nullptr;
    for (const qint64 id : ids) {
        // A field is named by its row's id, so row 7 has 7Width. A row for which no item is found
        // is passed over, and if several lie between 330 and 420 the last one is taken.
        QQuickItem *candidate = journey.find(QString::number(id) + u"Width"_s);
        if (candidate && bottomOnWindow(candidate) > 330 && bottomOnWindow(candidate) < 420)
            field = candidate;
    }
    ASSERT_TRUE(field) << "no row lies where the keyboard will be";
    journey.screenshot(shot(u"editor"_s));
    journey.click(field);
    ASSERT_TRUE(journey.waitFor([&] { return keyboardUp(); }))
        << bottomOnWindow(field) << " " << journey.window()->activeFocusItem()->objectName();
    // Read once while the keyboard is up; the checks in both branches measure against this value.
    const double keyboardTop = journey.device().phone().keyboardRect().top();
    // A length takes a decimal point: the iPhone's decimal keypad, Android's number keyboard with its decimal key.
    EXPECT_EQ(keyboard(), std::pair(ios ? u"decimalpad"_s : u"decimal"_s, u"go"_s));
    // The check is for equality and not just for clearance, so panning too far fails as well: with
    // a keyboard top of 400, the field's bottom has to settle at 348.
    if (ios) {
        // The decimal keypad carries its bar of 44 above it, and the field clears both by 8.
        EXPECT_TRUE(journey.waitFor([&] { return std::abs(bottomOnWindow(field) + 52 - keyboardTop) < 0.5; }))
            << bottomOnWindow(field) << " " << keyboardTop << " " << journey.startup().keyboardLayout()->panPixels()
            << " " << field->height();
        EXPECT_GT(journey.startup().keyboardLayout()->panPixels(), 0);
        // The keypad has no return key: the bar's button moves on along the row.
        const QString id = field->objectName().chopped(5);
        journey.click(journey.item(u"gridKeyboardNext"_s));
        EXPECT_TRUE(journey.waitFor([&] {
            return journey.window()->activeFocusItem()
                && journey.window()->activeFocusItem()->objectName() == id + u"Height"_s;
        }));
        EXPECT_TRUE(keyboardUp());
    } else {
        // The window ends at the keyboard's top, and the row being edited is scrolled into what is left.
        EXPECT_TRUE(journey.waitFor([&] {
            // The content's height is in stage units, and the scale turns it into window pixels: a
            // full stage of 693 at 360/390 is about 640.
            return journey.window()->contentItem()->height() * journey.window()->contentItem()->scale()
                <= keyboardTop + 0.5;
        }));
        // The gap of 8 is in stage units too, about 7.4 pixels on the window.
        EXPECT_TRUE(journey.waitFor([&] { return bottomOnWindow(field) + 8 * 360.0 / 390 <= keyboardTop + 0.5; }))
            << bottomOnWindow(field) << " " << keyboardTop;
        // The row must not be scrolled out at the top either.
        EXPECT_GT(field->mapToScene({0, 0}).y(), 0);
    }
    journey.wait(300);
    journey.screenshot(shot(u"editor-keyboard"_s));

    // The keyboard closes and the view comes back in the same step.
    journey.device().phone().setKeyboardFollowsFocus(false);
    // Checked without waiting, here and for the pan and the content's y, so a view that came back
    // only a moment later would fail.
    EXPECT_FALSE(keyboardUp());
    if (ios) {
        EXPECT_EQ(journey.startup().keyboardLayout()->panPixels(), 0);
    }
    EXPECT_EQ(journey.window()->contentItem()->y(), 0);

    journey.pressOptimize();
    ASSERT_TRUE(journey.viewerDrawn());
    journey.wait(1100);
    journey.screenshot(shot(u"viewer"_s));
    EXPECT_TRUE(journey.takeWarnings().isEmpty());
}

// On Android 360 pixels show 390 units, a scale of about 0.923, and the height grows alike: 640 x
// 390 / 360 is 693.3, kept as 693. On iOS the content stays at the window's own size.
TEST_P(PhoneDisplayJourney, AndroidWidensTheNarrowPhoneToA390Stage)
{
    const QQuickItem *content = journey.window()->contentItem();
    if (GetParam() == u"ios") {
        EXPECT_EQ(content->width(), 360);
        EXPECT_EQ(content->scale(), 1);
        return;
    }
    EXPECT_EQ(content->width(), 390);
    EXPECT_EQ(content->height(), 693);
    EXPECT_NEAR(content->scale(), 360.0 / 390, 1e-9);
    // The screens, and the popups' layer, fill the stage.
    EXPECT_EQ(journey.item(u"rootView"_s)->width(), 390);
    ASSERT_TRUE(journey.startup().viewportGuard());
    // A window of 400 is already wider than 390, so the content takes its width as it is.
    journey.resize({400, 700});
    EXPECT_TRUE(journey.waitFor([&] { return content->width() == 400; }));
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneDisplayJourney, testing::Values(u"android-web"_s, u"ios"_s),
                         [](const testing::TestParamInfo<QString> &info) {
                             // A test's name may not hold a hyphen, so android-web becomes
                             // androidweb.
                             return QString(info.param).remove(u'-').toStdString();
                         });

namespace {

// The viewport guard's lines, while it lives.
class ViewportLog
{
public:
    ViewportLog()
    {
        s_lines = &m_lines;
        // Qt takes a plain function pointer here, so the lambda can capture nothing and reaches
        // the lines through the statics. That allows one ViewportLog at a time. Lines with the
        // prefix are kept and not passed on.
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &line) {
            if (line.startsWith(u"[AndroidViewport] "_s))
                s_lines->append(line);
            else
                s_previous(type, context, line);
        });
        s_previous = m_previous;
    }
    ~ViewportLog()
    {
        // The handler goes before s_lines is cleared, because it writes through that pointer.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }

    // The events in the order they were written.
    QStringList events() const
    {
        QStringList names;
        // The prefix is 18 characters long with its space, and the rest is read as JSON. A line
        // without an event gives an empty name, so the count still matches the lines.
        for (const QString &line : m_lines)
            names << QJsonDocument::fromJson(line.mid(18).toUtf8()).object().value(u"event"_s).toString();
        return names;
    }

private:
    static inline QStringList *s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(AndroidViewport, TheStageIsSetAgainBeforeTheHandOverAndAfterEachInsetsReport)
{
    // Made before the journey, so the handler is in place for the lines of the startup.
    const ViewportLog log;
    Journey journey(u"android-bazaar"_s);
    journey.start();
    journey.resize({360, 640});
    ASSERT_TRUE(journey.passSplash());
    const QStringList events = log.events();
    ASSERT_TRUE(events.contains(u"startup"_s)) << events.join(u' ');
    EXPECT_TRUE(events.contains(u"native-surface-ready"_s));
    EXPECT_EQ(journey.window()->contentItem()->width(), 390);

    journey.device().phone().insets.report(u"windowSynchronized"_s);
    // The count runs over the whole log since the start, not just over what this report caused.
    EXPECT_TRUE(journey.waitFor([&] { return log.events().count(u"native-window-insets:settled"_s) == 3; }))
        << log.events().join(u' ');
    journey.device().phone().insets.report(u"navigationBarShown"_s);
    // Leaves time for an unwanted fourth event to show up before the count is compared.
    journey.wait(700);
    EXPECT_EQ(log.events().count(u"native-window-insets:settled"_s), 3) << "other codes start nothing";
}
