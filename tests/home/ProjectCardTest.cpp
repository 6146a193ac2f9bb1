#include "../data/Database.h"
#include "home/HomeController.h"
#include "localization/I18n.h"
#include "state/PubValue.h"

#include "support/QmlFixture.h"
#include "support/Testing.h"

#include <QFontMetricsF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tavrin_HomePlugin)

using namespace Qt::StringLiterals;

namespace {

// One card of an optimized project, with the width of a phone's list.
const QByteArray Card = R"(
import Tavrin.Home
Item {
    property alias card: card
    property int opened: 0
    property int maps: 0
    property int deletes: 0
    ProjectCard {
        id: card
        objectName: "card"
        x: 10; y: 10; width: 340
        index: 0; label: "کابینت"; dateCaption: "تاريخ ثبت:"; dateText: "۱۴۰۵/۱۰/۰۸"; status: "optimized"
        statusLabel: "بهينه سازي شده"; footerLabel: "x"; actionLabel: "y"; pieces: "۲"; materials: "۱"
        efficiency: ""; barProject: false
        onOpened: parent.opened++
        onViewMap: parent.maps++
        onDeleteRequested: parent.deletes++
    }
}
)";

struct ProjectCardTest : testing::Test
{
    ProjectCardTest()
    {
        I18n::setLocale(u"fa"_s);
        root = fixture.load(Card, {360, 640});
        card = fixture.item("card");
    }

    QPointF at(double x, double y) const { return card->mapToScene({x, y}); }
    double offset() const { return card->property("swipeOffset").toDouble(); }
    bool settlesAt(double value)
    {
        return fixture.waitFor([&] { return offset() == value; });
    }

    QmlFixture fixture;
    QQuickItem *root = nullptr;
    QQuickItem *card = nullptr;
};

} // namespace

TEST_F(ProjectCardTest, ASwipeOpensPastItsThresholdAndOnlyLeftward)
{
    const struct
    {
        double startOffset;
        double dx;
        double end;
    } cases[] = {
        {0, -20, 0}, {0, -40, -72}, {0, 60, 0}, {-72, 35, -72}, {-72, 45, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dx);
        card->setProperty("swipeOffset", c.startOffset);
        fixture.drag(at(170, 50), at(170 + c.dx, 50), 10);
        EXPECT_TRUE(settlesAt(c.end)) << offset();
        fixture.wait(250);
    }
    EXPECT_EQ(root->property("opened").toInt(), 0);
}

TEST_F(ProjectCardTest, TapsReachTheirAreasOnly)
{
    // In right to left the map action stands at the left end of the footer.
    fixture.clickAt(at(40, 115));
    EXPECT_EQ(root->property("maps").toInt(), 1);
    fixture.clickAt(at(200, 50));
    EXPECT_EQ(root->property("opened").toInt(), 1);
    // A drag that starts on the action is no swipe and no tap.
    fixture.drag(at(60, 115), at(20, 115));
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(root->property("maps").toInt(), 1);

    card->setProperty("swipeOffset", -72);
    fixture.clickAt(at(card->width() - 30, 70));
    EXPECT_EQ(root->property("deletes").toInt(), 1);
    // A tap on the face of an open card closes it, and opens nothing.
    fixture.clickAt(at(150, 50));
    EXPECT_TRUE(settlesAt(0));
    EXPECT_EQ(root->property("opened").toInt(), 1);
}

TEST_F(ProjectCardTest, TheHintOpensAndClosesByItself)
{
    QMetaObject::invokeMethod(card, "playDeleteHint");
    ASSERT_TRUE(settlesAt(-72));
    EXPECT_TRUE(fixture.waitFor([&] { return offset() == 0; }, 3000));
}

// A name stands at the reading start in either script, and the soft shadow is a stretched picture, no shader.
TEST(ProjectCardLook, TheNameStartsAtTheReadingSideAndTheShadowIsAPicture)
{
    for (const bool rtl : {true, false}) {
        I18n::setLocale(rtl ? u"fa"_s : u"en"_s);
        for (const char *name : {"Kitchen 2", "کابینت"}) {
            QmlFixture fixture;
            QByteArray qml = Card;
            qml.replace(R"(label: "کابینت")", QByteArray(R"(label: ")") + name + '"');
            fixture.load(qml, {360, 640});
            QQuickItem *label = fixture.item("projectCardName");
            EXPECT_EQ(label->property("effectiveHorizontalAlignment").toInt(), rtl ? Qt::AlignRight : Qt::AlignLeft)
                << rtl << name;
            QQuickItem *shadow = fixture.item("projectCardShadow");
            EXPECT_EQ(shadow->property("status").toInt(), 1) << "the picture is ready";
            EXPECT_GT(shadow->width(), fixture.item("card")->width());
            for (QObject *child : fixture.root()->findChildren<QObject *>())
                EXPECT_FALSE(child->inherits("QQuickShaderEffect")) << child->objectName().toStdString();
        }
    }
    I18n::setLocale(u"fa"_s);
}

// The efficiency's text is drawn on the line of the counts, its box 53 from the card's top and 31 high, in either
// language at a phone's widths and a wide one, and its words and the counts' captions whole.
TEST(ProjectCardLook, NothingCutShortInTheEfficiencyPill)
{
    for (const char *locale : {"fa", "en"}) {
        I18n::setLocale(QString::fromLatin1(locale));
        for (const int width : {340, 370, 460, 600}) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            QmlFixture fixture;
            QByteArray qml = Card;
            qml.replace(R"(efficiency: "")", R"(efficiency: "بهره وري: ۸۷.۵٪")");
            qml.replace("width: 340", "width: " + QByteArray::number(width));
            fixture.load(qml, {width + 20, 640});
            QQuickItem *card = fixture.item("card");
            QQuickItem *text = fixture.item("projectCardEfficiencyText");
            ASSERT_TRUE(text && text->isVisible());
            const QRectF box = text->mapRectToItem(card, QRectF(0, 0, text->width(), text->height()));
            EXPECT_NEAR(box.top(), 53, 0.01);
            EXPECT_NEAR(box.height(), 31, 0.01);
            EXPECT_FALSE(text->property("truncated").toBool());
            // Nor is any other text of the card cut: a count's caption, 42.7 wide at 10 px in Persian, has 40 in a
            // phone's card and is set smaller to fit.
            for (QQuickItem *t : card->findChildren<QQuickItem *>()) {
                if (t->inherits("QQuickText") && t->isVisible()) {
                    EXPECT_FALSE(t->property("truncated").toBool()) << t->property("text").toString();
                }
            }
        }
    }
    I18n::setLocale(u"fa"_s);
}

TEST(HomeScreenTest, LoadsWithoutWarnings)
{
    QmlFixture screen;
    Database file;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
    QQuickItem *home = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(home);
    EXPECT_TRUE(screen.item("homeEmpty"));
    // The header's buttons stand 16 from the sides: the menu at the reading start, on the right.
    QQuickItem *menu = screen.item("screenMenuButton");
    EXPECT_NEAR(menu->mapToScene({menu->width(), 0}).x(), 360 - 16, 0.5);
    QQuickItem *bell = screen.item("homeNotifications");
    EXPECT_NEAR(bell->mapToScene({0, 0}).x(), 16, 0.5);
    EXPECT_TRUE(screen.takeWarnings().isEmpty());
    DbTransaction::setInstance(nullptr);
}

TEST(HomeScreenTest, YesToTheExitQuestionQuits)
{
    QmlFixture screen;
    Database file;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
    QQuickItem *home = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(home);
    QSignalSpy quit(screen.view().engine(), &QQmlEngine::quit);
    QMetaObject::invokeMethod(home, "back");
    ASSERT_TRUE(screen.waitFor([&] { return screen.find("homeQuestionYes"); }));
    screen.wait(300);
    // A second back key while the question is shown asks nothing more.
    QMetaObject::invokeMethod(home, "back");
    screen.click(screen.item("homeQuestionYes"));
    EXPECT_TRUE(screen.waitFor([&] { return quit.size() == 1; }));
    DbTransaction::setInstance(nullptr);
}

TEST(HomeScreenTest, ALostSessionOpensTheCodeSheet)
{
    QmlFixture screen;
    Database file;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
    PubValue::setSecureValue(u"UserPhone"_s, u"09121234567"_s);
    QQuickItem *home = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(home);
    QObject *controller = home->property("controller").value<QObject *>();
    ASSERT_TRUE(controller);
    QMetaObject::invokeMethod(controller, "verificationNeeded");
    QObject *sheet = home->findChild<QObject *>(u"verificationSheet"_s);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(screen.waitFor([&] { return sheet->property("opened").toBool(); }));
    screen.screenshot(u"home-verification-sheet"_s);
    DbTransaction::setInstance(nullptr);
}

// A plain tap selects the card it opens, on a blue-white face; a new list selects nothing.
TEST(HomeScreenTest, ATapSelectsItsCardUntilTheListIsBuiltAgain)
{
    QmlFixture screen;
    Database file;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
    HomeController::saveAddOrder(u"میز"_s, false);
    HomeController::saveAddOrder(u"کمد"_s, false);
    QQuickItem *home = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(home);
    const auto surface = [&](int position) {
        return screen.find(u"projectCard_%1"_s.arg(position))->findChild<QQuickItem *>(u"projectCardSurface"_s);
    };
    ASSERT_TRUE(screen.waitFor([&] { return screen.find(u"projectCard_1"_s); }));
    EXPECT_EQ(surface(1)->property("color").value<QColor>(), QColor(Qt::white));

    screen.clickAt(surface(1)->mapToScene({150, 50}));
    EXPECT_EQ(surface(1)->property("color").value<QColor>(), QColor(0xF3F7FF));
    EXPECT_EQ(surface(0)->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(PubValue::PROJECT_INDEX, 1);

    QObject *projects = home->property("controller").value<QObject *>()->property("projects").value<QObject *>();
    projects->setProperty("reversed", true);
    EXPECT_TRUE(screen.waitFor([&] { return surface(1)->property("color").value<QColor>() == QColor(Qt::white); }));
    EXPECT_TRUE(screen.takeWarnings().isEmpty());
    DbTransaction::setInstance(nullptr);
}

// The first card's swipe hint opens it a second after the screen opened and closes it again; until it has closed,
// the home is not ready for the tour, whose spotlight on that card would show it half swiped.
TEST(HomeScreenTest, TheSwipeHintIsDoneBeforeTheTourIsOffered)
{
    QmlFixture screen;
    Database file;
    DbTransaction::setInstance(std::make_unique<DbTransaction>(file.path()));
    PubValue::setSecureValue(u"onceRun"_s, u"True"_s);
    HomeController::saveAddOrder(u"میز"_s, false);
    QQuickItem *home = screen.load("import Tavrin.Home\nHomeScreen {}", {360, 640});
    ASSERT_TRUE(home);
    ASSERT_TRUE(screen.waitFor([&] { return screen.find(u"projectCard_0"_s); }));
    QQuickItem *card = screen.find(u"projectCard_0"_s);
    EXPECT_TRUE(home->property("optimizationTourReady").toBool());
    ASSERT_TRUE(screen.waitFor([&] { return card->property("swipeOffset").toReal() < 0; }, 3000));
    int sampled = 0;
    while (card->property("swipeOffset").toReal() < 0 && sampled < 400) {
        ASSERT_FALSE(home->property("optimizationTourReady").toBool())
            << "at " << card->property("swipeOffset").toReal();
        screen.wait(10);
        ++sampled;
    }
    EXPECT_EQ(card->property("swipeOffset").toReal(), 0);
    EXPECT_TRUE(home->property("optimizationTourReady").toBool());
    EXPECT_TRUE(screen.takeWarnings().isEmpty());
    DbTransaction::setInstance(nullptr);
}
