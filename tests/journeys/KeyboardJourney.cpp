#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

using namespace Qt::StringLiterals;

namespace {

// Opens a new sheet project in the editor of a signed-in user.
bool openEditor(Journey &journey)
{
    DbTransaction &db = DbTransaction::getInstance();
    db.addOrder({0, u"کمد"_s, u""_s, u"None"_s, int(ProjectKind::Sheets)});
    PubValue::PROJECT_ID = db.getLastOrderId();
    PubValue::PROJECT_NAME = u"کمد"_s;
    journey.shell().dispatch(u"newProject"_s);
    if (!journey.waitFor([&] { return journey.shell().screen() == u"newProject"; })
        || !journey.item(u"newProjectScreen"_s))
        return false;
    // The black fade ends before the first key.
    journey.wait(700);
    return true;
}

// Whether the home's question with that title is on show.
bool open(Journey &journey, const QString &titleKey)
{
    const QQuickItem *title = journey.find(u"homeQuestionTitle"_s);
    return title && title->property("text").toString() == I18n::t(titleKey);
}

} // namespace

// The back key closes what stands on top before a screen is left: the delete question over the editor, the home's
// question, and on a phone the soft keyboard before the editor.
TEST(KeyboardJourney, BackClosesTheTopFirst)
{
    {
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        ASSERT_TRUE(openEditor(journey));
        journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
        // The row's actions stand at the grid's far end.
        journey.item(u"gridScroller"_s)->setProperty("contentX", 0.0);
        journey.wait(100);
        journey.click(journey.shown(u"gridDeleteButton"_s, u"editorPage"_s));
        ASSERT_TRUE(journey.item(u"deleteQuestionNo"_s));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !journey.find(u"deleteQuestionNo"_s); }));
        journey.wait(600);
        EXPECT_EQ(journey.shell().screen(), u"newProject"_s) << "the question closes, the editor stays";
        EXPECT_EQ(DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows().size(), 1u)
            << "the back key answers no";

        // The home's delete question: the back key answers it, and does not ask to leave the application over it.
        journey.key(Qt::Key_Escape);
        ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
        journey.wait(700);
        QQuickItem *card = journey.item(u"projectCard_0"_s);
        ASSERT_TRUE(card);
        QMetaObject::invokeMethod(card, "deleteRequested", Q_ARG(int, 0));
        ASSERT_TRUE(journey.waitFor([&] { return open(journey, u"projects.delete.singleTitle"_s); }));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !open(journey, u"projects.delete.singleTitle"_s); }));
        journey.wait(400);
        EXPECT_FALSE(open(journey, u"projects.exit.title"_s));
        // Only then does it ask.
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return open(journey, u"projects.exit.title"_s); }));
        journey.key(Qt::Key_Escape);
        EXPECT_TRUE(journey.waitFor([&] { return !open(journey, u"projects.exit.title"_s); }));
    }
    {
        Journey journey(u"android-web"_s);
        journey.device().phone().setKeyboardFollowsFocus(true);
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        ASSERT_TRUE(openEditor(journey));
        journey.click(journey.shown(u"addRowButton"_s, u"editorPage"_s));
        ASSERT_TRUE(journey.waitFor([&] { return !journey.device().phone().keyboardRect().isEmpty(); }));
        journey.key(Qt::Key_Back);
        EXPECT_TRUE(journey.waitFor([&] { return journey.device().phone().keyboardRect().isEmpty(); }));
        journey.wait(600);
        EXPECT_EQ(journey.shell().screen(), u"newProject"_s) << "the keyboard closes, the editor stays";
        journey.key(Qt::Key_Back);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"mainMenu"; }));
    }
}

// From the home, by keys alone: Tab reaches the bottom bar's add button, Enter opens the add sheet, a typed name and
// Enter on the submit button make the project and open the editor.
TEST(KeyboardJourney, MakesAProjectByKeysAlone)
{
    for (const QSize size : {QSize(360, 640), QSize(1280, 800)}) {
        Journey journey;
        Journey::storeSignIn();
        ASSERT_TRUE(journey.startOnHome());
        journey.resize(size);
        journey.wait(300);
        QStringList reached;
        for (int step = 0; step < 20 && !reached.contains(u"navigationAddProject"_s); ++step) {
            journey.key(Qt::Key_Tab);
            const QQuickItem *focused = journey.window()->activeFocusItem();
            reached << (focused ? focused->objectName() : QString());
        }
        ASSERT_TRUE(reached.contains(u"navigationAddProject"_s)) << reached.join(u' ').toStdString();
        EXPECT_TRUE(reached.contains(u"settingsPage"_s)) << reached.join(u' ').toStdString();
        EXPECT_TRUE(reached.contains(u"storePage"_s)) << reached.join(u' ').toStdString();
        journey.screenshot(u"keyboard-home-focus-%1"_s.arg(size.width()));
        journey.key(Qt::Key_Return);
        ASSERT_TRUE(journey.waitFor([&] { return journey.find(u"addProjectSubmit"_s); }));
        journey.wait(800);
        const auto focusedName = [&] {
            const QQuickItem *focused = journey.window()->activeFocusItem();
            return focused ? focused->objectName() : QString();
        };
        for (int step = 0; step < 4 && focusedName() != u"addProjectName"; ++step)
            journey.key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), u"addProjectName"_s);
        journey.type(u"desk"_s);
        QStringList inSheet;
        for (int step = 0; step < 6 && !inSheet.contains(u"addProjectSubmit"_s); ++step) {
            journey.key(Qt::Key_Tab);
            const QQuickItem *focused = journey.window()->activeFocusItem();
            inSheet << (focused ? focused->objectName() : QString());
        }
        ASSERT_TRUE(inSheet.contains(u"addProjectSubmit"_s)) << inSheet.join(u' ').toStdString();
        journey.screenshot(u"keyboard-add-sheet-focus-%1"_s.arg(size.width()));
        journey.key(Qt::Key_Return);
        EXPECT_TRUE(journey.waitFor([&] { return journey.shell().screen() == u"newProject"; }));
    }
}
