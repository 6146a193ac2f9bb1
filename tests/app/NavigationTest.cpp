/*
 * Checks the routing table of Navigation without loading a screen. Both tests hand route() a
 * screen and an event and look at the optional result: a listed pair must give its target and its
 * transition, and a pair that is not listed must give nothing.
 */
#include "app/Navigation.h"
#include "support/Testing.h"

using Navigation::Transition;

TEST(Navigation, EachScreenEventLeadsToItsScreen)
{
    using enum Transition;
    // The transition is listed per row because one event can animate differently by the screen
    // that sends it: newProject is a BlackFade from mainMenu but a CubeLeft from duzova.
    const struct
    {
        QString screen, event, target;
        Transition transition;
    } cases[] = {
        {"login", "startScreen", "mainMenu", BlackFade},
        {"guide", "guideCompleted", "login", WhiteFade},
        {"mainMenu", "newProject", "newProject", BlackFade},
        {"mainMenu", "viewMap", "duzova", CubeRight},
        {"mainMenu", "settingsPage", "settings", BlackFade},
        {"mainMenu", "pagesPage", "pages", BlackFade},
        {"mainMenu", "storePage", "store", BlackFade},
        {"mainMenu", "notificationsPage", "notifications", Slide},
        {"mainMenu", "projectsLoginRequired", "login", BlackFade},
        {"notifications", "complete", "mainMenu", Slide},
        {"duzova", "newProject", "newProject", CubeLeft},
        {"newProject", "complete", "mainMenu", BlackFade},
        {"newProject", "duzovaPage", "duzova", CubeRight},
        {"newProject", "pagesPage", "pages", BlackFade},
        {"newProject", "storePage", "store", BlackFade},
        {"settings", "complete", "mainMenu", Slide},
        {"settings", "newProject", "newProject", BlackFade},
        {"store", "complete", "mainMenu", Slide},
        {"store", "newProject", "newProject", BlackFade},
        {"store", "warehouseReportPage", "warehouseReport", BlackFade},
        {"warehouseReport", "storePage", "store", BlackFade},
        {"pages", "complete", "mainMenu", Slide},
        {"pages", "newProject", "newProject", BlackFade},
    };
    for (const auto &[screen, event, target, transition] : cases) {
        const auto route = Navigation::route(screen, event);
        // This has to be an ASSERT: the next lines dereference route, so an empty one must end the
        // test here.
        ASSERT_TRUE(route) << screen << " " << event;
        EXPECT_EQ(route->target, target) << screen << " " << event;
        EXPECT_EQ(route->transition, transition) << screen << " " << event;
        // Targets are plain strings, so a misspelt one could agree in both tables; screenIds() is
        // the separate list that a target must also be in.
        EXPECT_TRUE(Navigation::screenIds().contains(route->target));
    }
}

// A lookup by event name alone would fail here: complete leads from store to mainMenu, yet from
// login it must give nothing.
TEST(Navigation, AnEventMeansNothingOnAScreenThatDoesNotSendIt)
{
    // The event belongs to the screen that sent it: the same name elsewhere, or an unknown one, goes nowhere.
    for (const auto &[screen, event] : {std::pair{"login", "complete"},
                                        {"guide", "startScreen"},
                                        {"notifications", "newProject"},
                                        {"mainMenu", "complete"},
                                        {"duzova", "duzovaPage"},
                                        {"mainMenu", "showMenu"},
                                        {"nowhere", "complete"}})
        EXPECT_FALSE(Navigation::route(screen, event)) << screen << " " << event;
}
