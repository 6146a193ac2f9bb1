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
