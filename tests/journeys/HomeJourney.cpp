/*
 * Drives the home screen by clicks, keys and drags, and checks both what it shows and what the
 * database holds. Tests call open() first, seed projects straight into the database where they
 * need them, then reload() so that the cards follow. Outcomes that take time are awaited with
 * waitFor. When a project opens, its id and list position are read from the static fields of
 * PubValue.
 */
#include "data/DbTransaction.h"
#include "localization/I18n.h"
#include "state/PubValue.h"
#include "support/Journey.h"
#include "support/Testing.h"

#include <QQuickItem>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// A signed-in user whose account information was fetched already, on the home screen.
struct HomeJourney : testing::Test
{
    // Only stores the values; the app starts in open(), which therefore finds them already set.
    void SetUp() override
    {
        PubValue::setSecureValue("VerifyLogin", "True");
        PubValue::setSecureValue("UserPhone", "09121234567");
        PubValue::setSecureValue("swipeDeleteAnimationHintShown", "true");
    }

    void open()
    {
        ASSERT_TRUE(journey.startOnHome());
        ASSERT_TRUE(journey.item("homeScreen"));
    }

    // Writes behind the screen's back, so a card appears only after reload(). The pieces go in as
    // one row with that count: 24 gives one row of 24, and 0 gives a project without rows.
    qint64 addProject(const QString &name, int pieces)
    {
        DbTransaction &db = DbTransaction::getInstance();
        db.addOrder({0, name, "1405/10/08", "None", int(ProjectKind::Sheets)});
        // Read straight after addOrder, before another insert could change which id is the last.
        const qint64 id = db.getLastOrderId();
        if (pieces > 0) {
            OrderDetailRow piece;
            piece.orderId = id;
            piece.count = pieces;
            piece.width = 60;
            piece.height = 40;
            piece.productId = 1;
            db.addOrderDetails(piece);
        }
        return id;
    }

    void openSheet() { ASSERT_TRUE(journey.openAddProjectSheet()); }

    // The question on show has that title.
    bool asks(const QString &titleKey)
    {
        return journey.waitFor([&] {
            // Looked up on every try, as the title does not exist until the question opens.
            const QQuickItem *title = journey.find("homeQuestionTitle");
            return title && title->property("text").toString() == I18n::t(titleKey);
        });
    }

    // Reads the projects again, as a fresh visit would.
    void reload()
    {
        QObject *controller = journey.item("homeScreen")->property("controller").value<QObject *>();
        ASSERT_TRUE(QMetaObject::invokeMethod(controller, "reload"));
        // The old cards go at the next turn of the event loop.
        journey.wait(200);
    }

    // Counts the stored projects, not the cards, so a search that hides cards does not change it.
    int projects() { return int(DbTransaction::getInstance().getOrders().rows().size()); }

    Journey journey;
};

} // namespace

TEST_F(HomeJourney, AnEmptyListSaysHowToBegin)
{
    open();
    EXPECT_TRUE(journey.item("homeEmpty"));
    EXPECT_EQ(journey.item("homeFilterReady")->property("text").toString(), I18n::t("home.filter.ready") + " (۰)");
    journey.resize({360, 640});
    journey.wait(100);
    journey.screenshot("home-empty");
    journey.resize({1280, 800});
    journey.wait(100);
    journey.screenshot("home-empty-wide");
}

TEST_F(HomeJourney, TheAddSheetCreatesAProjectAndOpensTheEditor)
{
    open();
    openSheet();
    QQuickItem *submit = journey.item("addProjectSubmit");
    EXPECT_FALSE(submit->isEnabled());
    // The prompt stands in the empty field, its dots at the reading start.
    EXPECT_EQ(journey.item("addProjectNamePrompt")->property("text").toString(), u"... نام پروژه"_s);
    const QStringList shown = journey.shownTexts();
    for (const char *key : {"projects.add.sheetTitle", "projects.add.sheetSubtitle", "projects.add.sheetType",
                            "projects.add.branchType", "projects.add.sheetSubmit"})
        EXPECT_TRUE(shown.contains(I18n::t(QString::fromLatin1(key)))) << key;
    journey.screenshot("home-add-sheet-empty");
    journey.click(journey.item("addProjectName"));
    journey.type(u"کابینت-1"_s);
    ASSERT_TRUE(journey.waitFor([&] { return submit->isEnabled(); }));
    // The hyphen is not a character of a name.
    EXPECT_EQ(journey.item("addProjectName")->property("text").toString(), u"کابینت1"_s);
    journey.click(journey.item("addProjectBarKind"));
    journey.screenshot("home-add-sheet");
    journey.click(submit);
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "newProject"; }));
    // Creating the project leaves its id in PubValue::PROJECT_ID, which leads the test to the
    // stored row.
    const auto order = DbTransaction::getInstance().getOrder(PubValue::PROJECT_ID).rows();
    ASSERT_EQ(order.size(), 1);
    EXPECT_EQ(order.first().name, u"کابینت1"_s);
    EXPECT_EQ(order.first().typeOptimal, int(ProjectKind::Bars));
    // The user added no piece; the new project comes with one blank row.
    EXPECT_EQ(DbTransaction::getInstance().getOrderDetails(PubValue::PROJECT_ID).rows().size(), 1);
    // A new project has no place in the list yet, hence -1. Opening an existing card sets its
    // position instead, as ATapOnACardOpensItsProject checks.
    EXPECT_EQ(PubValue::PROJECT_INDEX, -1);
}

TEST_F(HomeJourney, AProjectTheStoreCannotKeepOnShowKeepsTheHomeAndSaysWhy)
{
    open();
    openSheet();
    journey.click(journey.item("addProjectName"));
    journey.type(u"کمد"_s);
    // Refused only from here on, so the home screen opens normally. The database still takes the
    // project: one is stored and gets a card, though the editor does not open.
    journey.device().refuseStoreWrites();
    journey.click(journey.item("addProjectSubmit"));
    ASSERT_TRUE(journey.waitFor([&] {
        const QQuickItem *toast = journey.find("homeToast");
        return toast && toast->property("text").toString() == I18n::t("common.saveError.device");
    }));
    journey.device().allowStoreWrites();
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("addProjectSubmit"); }));
    EXPECT_EQ(journey.shell().screen(), "mainMenu");
    EXPECT_EQ(projects(), 1);
    EXPECT_TRUE(journey.waitFor([&] { return journey.find("projectCard_0"); }));
    journey.wait(300);
    journey.screenshot("home-add-index-refused");
}

TEST_F(HomeJourney, BackClosesTheSheetFirstThenAsksToLeave)
{
    open();
    openSheet();
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find("addProjectSubmit"); }));
    // The first back key was used up by the sheet and must not raise the question as well.
    EXPECT_FALSE(journey.find("homeQuestionTitle"));
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(asks("projects.exit.title"));
    journey.wait(300);
    journey.screenshot("home-exit");
    journey.click(journey.item("homeQuestionNo"));
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find("homeQuestionTitle"); }));
    journey.key(Qt::Key_Escape);
    EXPECT_TRUE(asks("projects.exit.title"));
}

TEST_F(HomeJourney, ASwipeDeletesAProjectAfterTheQuestion)
{
    open();
    const qint64 done = addProject(u"کابینت آشپزخانه طبقه دوم با نام بلند"_s, 24);
    // The saved result is what makes this project count as optimized, so the filter shows one
    // although three projects exist.
    DbTransaction::getInstance().saveOrderResult(done, u"{\"Pages\":[{}]}"_s, u"{}"_s, 87.46, 12);
    addProject(u"میز تحریر"_s, 2);
    const qint64 doomed = addProject(u"کمد دیواری"_s, 0);
    journey.resize({360, 640});
    reload();
    // The newest project comes first: card 0 is the one added last, card 2 the one added first.
    QQuickItem *card = journey.item("projectCard_0");
    EXPECT_EQ(journey.item("homeFilterOptimized")->property("text").toString(),
              I18n::t("home.filter.optimized") + " (۱)");
    journey.screenshot("home-cards");

    // A typed Arabic kaf is shown as the Persian one, and the search finds by it.
    journey.click(journey.item("homeSearch"));
    journey.type(u"كمد"_s);
    EXPECT_TRUE(journey.waitFor([&] { return journey.item("homeSearch")->property("text").toString() == u"کمد"_s; }));
    // Only one of the three names contains the search text, so card 0 alone remains.
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("projectCard_1"); }));
    // One Backspace for each of the three letters, which empties the search and brings all three
    // cards back.
    journey.key(Qt::Key_Backspace);
    journey.key(Qt::Key_Backspace);
    journey.key(Qt::Key_Backspace);
    ASSERT_TRUE(journey.waitFor([&] { return journey.find("projectCard_2"); }));
    // Fetched again, since filtering may have replaced the card that the earlier pointer named.
    card = journey.item("projectCard_0");
    // Measured while the card is at rest and used for both drags, which start from the same place.
    const QPointF middle = card->mapToScene({card->width() / 2, 50});
    journey.drag(middle, middle - QPointF(60, 0));
    // A drag of 60 is enough: the card moves on by itself and rests at -72.
    ASSERT_TRUE(journey.waitFor([&] { return card->property("swipeOffset").toDouble() == -72; }));
    journey.screenshot("home-swiped");
    // The uncovered strip is 72 wide at the right edge, so 36 from that edge is its middle.
    journey.clickAt(card->mapToScene({card->width() - 36, 70}));
    ASSERT_TRUE(asks("projects.delete.singleTitle"));
    // No slides the card back and deletes nothing.
    journey.click(journey.item("homeQuestionNo"));
    ASSERT_TRUE(journey.waitFor([&] { return card->property("swipeOffset").toDouble() == 0; }));
    EXPECT_EQ(projects(), 3);

    journey.drag(middle, middle - QPointF(60, 0));
    ASSERT_TRUE(journey.waitFor([&] { return card->property("swipeOffset").toDouble() == -72; }));
    journey.clickAt(card->mapToScene({card->width() - 36, 70}));
    ASSERT_TRUE(asks("projects.delete.singleTitle"));
    journey.click(journey.item("homeQuestionYes"));
    ASSERT_TRUE(journey.waitFor([&] { return projects() == 2; }));
    // The count alone would not tell which project went.
    EXPECT_TRUE(DbTransaction::getInstance().getOrder(doomed).isEmpty());
    EXPECT_TRUE(journey.waitFor([&] { return !journey.find("projectCard_2"); }));
    journey.resize({1280, 800});
    journey.wait(100);
    journey.screenshot("home-cards-wide");
}

TEST_F(HomeJourney, FoldingTheSearchKeepsTheCaretWhereTheUserTypes)
{
    open();
    addProject(u"کمد دیواری"_s, 0);
    reload();
    QQuickItem *search = journey.item("homeSearch");
    journey.click(search);
    journey.type(u"مد"_s);
    // With the caret at the front, the kaf lands before the two letters already there, giving
    // three letters and a caret at 1.
    search->setProperty("cursorPosition", 0);
    // An Arabic kaf, then an Arabic yeh, typed before the rest.
    journey.type(u"ك"_s);
    EXPECT_EQ(search->property("text").toString(), u"کمد"_s);
    EXPECT_EQ(search->property("cursorPosition").toInt(), 1);
    search->setProperty("cursorPosition", 3);
    journey.type(u"ي"_s);
    search->setProperty("cursorPosition", 1);
    // Two letters in one go show whether the caret survives folding. Typed at 1, they must take
    // places 1 and 2 and leave the caret at 3. Had folding the yeh sent the caret to the end, the
    // alef would land after the last letter.
    journey.type(u"يا"_s);
    EXPECT_EQ(search->property("text").toString(), u"کیامدی"_s);
    EXPECT_EQ(search->property("cursorPosition").toInt(), 3);
}

TEST_F(HomeJourney, DeletingFromASearchEmptiesTheSearchField)
{
    open();
    addProject(u"میز تحریر"_s, 2);
    addProject(u"کمد دیواری"_s, 0);
    addProject(u"کمد حمام"_s, 1);
    journey.resize({360, 640});
    reload();
    journey.click(journey.item("homeSearch"));
    journey.type(u"دیواری"_s);
    // Before the filter acts, card 0 is the project added last, not the one searched for. Once
    // card 1 is gone, card 0 is the match.
    ASSERT_TRUE(journey.waitFor([&] { return !journey.find("projectCard_1"); }));
    QQuickItem *card = journey.item("projectCard_0");
    const QPointF middle = card->mapToScene({card->width() / 2, 50});
    journey.drag(middle, middle - QPointF(60, 0));
    ASSERT_TRUE(journey.waitFor([&] { return card->property("swipeOffset").toDouble() == -72; }));
    journey.clickAt(card->mapToScene({card->width() - 36, 70}));
    ASSERT_TRUE(asks("projects.delete.singleTitle"));
    journey.click(journey.item("homeQuestionYes"));
    ASSERT_TRUE(journey.waitFor([&] { return projects() == 2; }));
    // Neither remaining name contains the search text, so a second card can show only if the
    // filter was cleared too.
    EXPECT_TRUE(journey.waitFor([&] { return journey.find("projectCard_1"); })) << "every project shows again";
    EXPECT_EQ(journey.item("homeSearch")->property("text").toString(), u""_s);
}

TEST_F(HomeJourney, AFailedSaveKeepsTheSheetAndSaysSo)
{
    open();
    // Without any product the blank piece has none to refer to.
    QSqlQuery(DbTransaction::getInstance().connection()).exec(u"DELETE FROM Products"_s);
    openSheet();
    journey.click(journey.item("addProjectName"));
    journey.type(u"در"_s);
    journey.click(journey.item("addProjectSubmit"));
    ASSERT_TRUE(journey.waitFor([&] {
        const QQuickItem *toast = journey.find("homeToast");
        return toast && toast->property("text").toString() == I18n::t("projects.add.failed");
    }));
    // The project must not stay behind without its piece, so the failed save leaves no order at
    // all.
    EXPECT_EQ(projects(), 0);
    EXPECT_EQ(journey.shell().screen(), "mainMenu");
    QQuickItem *submit = journey.item("addProjectSubmit");
    // The button works again and the name is kept, so the user can try again without typing.
    EXPECT_TRUE(journey.waitFor([&] { return submit->isEnabled(); }));
    EXPECT_EQ(journey.item("addProjectName")->property("text").toString(), u"در"_s);
}

TEST_F(HomeJourney, AnOptimizedCardOpensItsMap)
{
    open();
    addProject(u"قفسه"_s, 3);
    // Added last, so it becomes card 0, and the plain project becomes card 1.
    const qint64 done = addProject(u"کابینت"_s, 4);
    DbTransaction::getInstance().saveOrderResult(done, u"{\"Pages\":[{}]}"_s, u"{\"Sheets\":[]}"_s, 80, 4);
    reload();
    QQuickItem *first = journey.item("projectCard_0");
    // In right to left the map action stands at the left end of the footer.
    journey.clickAt(first->mapToScene({40, 115}));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "duzova"; }));
    EXPECT_EQ(PubValue::PROJECT_ID, done);
    // The third argument given to saveOrderResult comes back unchanged.
    EXPECT_EQ(PubValue::Payload, u"{\"Sheets\":[]}"_s);
    EXPECT_TRUE(PubValue::JSON.has_value());
}

TEST_F(HomeJourney, ATapOnACardOpensItsProject)
{
    open();
    // Added first, so it stands second, at position 1, which PROJECT_INDEX must report below.
    const qint64 plain = addProject(u"قفسه"_s, 3);
    addProject(u"کابینت"_s, 4);
    reload();
    // The same place on a card that is not optimized opens the project.
    journey.clickAt(journey.item("projectCard_1")->mapToScene({40, 115}));
    ASSERT_TRUE(journey.waitFor([&] { return journey.shell().screen() == "newProject"; }));
    EXPECT_EQ(PubValue::PROJECT_ID, plain);
    EXPECT_EQ(PubValue::PROJECT_INDEX, 1);
    EXPECT_TRUE(PubValue::CHECK_UPDATE_PROJECT);
}
