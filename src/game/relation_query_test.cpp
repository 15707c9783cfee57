/*
 * Checks whether a player sees a widget through its owner, through shared vision or through the
 * fog. Each case runs through PlayerSeesWidget and GameRelationQuery, and both must return the
 * same answer.
 */
#include "game/relation_query.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/player.h"

namespace tessera {
namespace {

TEST(RelationQuery, APlayerSeesItsOwnAndSharedWidgetsAndWhatItsFogShows) {
    Game game;
    // 1 shares its vision with 0; 2 shares with nobody.
    game.GetPlayer(1)->SetAlliance(Alliance::kSharedVision, 0, true);
    struct Case {
        const char* name;
        int player;
        SeenWidget widget;
        bool expected;
    };
    // The fog cases take their expected value from PlayerSeesPoint, so they check that the query
    // follows the fog whatever it shows there. The first two lie far off the map, where ownership
    // or sharing must decide.
    const Case cases[] = {
        {"its own, far outside the map", 0, {-1e6f, 1e6f, 0}, true},
        {"a sharing player's", 0, {-1e6f, 1e6f, 1}, true},
        {"not the other way round", 1, {-1e6f, 1e6f, 0}, game.PlayerSeesPoint(1, -1e6f, 1e6f)},
        {"another's, where the fog is visible", 0, {100, 100, 2}, game.PlayerSeesPoint(0, 100, 100)},
        {"a widget of nobody", 0, {100, 100, -1}, game.PlayerSeesPoint(0, 100, 100)},
        {"nobody sees", -1, {100, 100, -1}, false},
        {"nor a player beyond the sixteen", 16, {100, 100, 16}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerSeesWidget(game, c.player, c.widget, 0, 4), c.expected) << c.name;
        EXPECT_EQ(GameRelationQuery(game, c.player, c.widget, 1, 4), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tessera
