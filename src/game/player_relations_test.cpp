/*
 * Checks the player relation functions against a table of player pairs, then checks the relations
 * a new Game starts with. SetUpAlliances gives one Game a few one-way and two-way grants, and each
 * table row calls one function through a pointer, since all of them share the signature Relation.
 * The second test skips that setup, so its answers come from the defaults alone.
 */
#include "game/player_relations.h"

#include <gtest/gtest.h>

#include "game/game.h"

namespace tessera {
namespace {

// Players 0 and 1 are allies; 2 is friendly to 0 but not 0 to 2; 0 shares its vision with 3 and
// its control with 4; 5 grants nothing.
void SetUpAlliances(Game& game) {
    // Each player holds only its own grants, so the alliance of 0 and 1 takes two calls, one from
    // each side.
    game.GetPlayer(0)->SetAlliance(Alliance::kFriendly, 1, true);
    game.GetPlayer(1)->SetAlliance(Alliance::kFriendly, 0, true);
    // Left without an answering grant from 0, so (2, 0) is friendly while (0, 2) is not, and
    // PlayersSecondRelation, which needs both directions, is false for the pair.
    game.GetPlayer(2)->SetAlliance(Alliance::kFriendly, 0, true);
    game.GetPlayer(0)->SetAlliance(Alliance::kSharedVision, 3, true);
    game.GetPlayer(0)->SetAlliance(Alliance::kSharedControl, 4, true);
}

using Relation = bool (*)(const Game&, int, int);

struct Case {
    const char* name;
    Relation relation;
    int a;
    int b;
    bool expected;
};

// Rows with 5 and 5 expect their answer although the setup gives player 5 nothing. The indices -1
// and 16 lie just outside 0..15 and yield false, even when 16 is asked about itself.
TEST(PlayerRelations, EachRelationMeansWhatItsHeaderSays) {
    const Case cases[] = {
        {"friendly ally", PlayersFriendly, 0, 1, true},
        {"friendly one way", PlayersFriendly, 2, 0, true},
        {"friendly not back", PlayersFriendly, 0, 2, false},
        {"friendly to self", PlayersFriendly, 5, 5, true},
        {"friendly to nobody", PlayersFriendly, 0, -1, false},
        {"friendly from nobody", PlayersFriendly, 16, 16, false},
        {"second: allies", PlayersSecondRelation, 1, 0, true},
        {"second: neutral", PlayersSecondRelation, 2, 0, false},
        {"second: self", PlayersSecondRelation, 3, 3, true},
        {"control granted", PlayerSharesUnitControl, 0, 4, true},
        {"control not back", PlayerSharesUnitControl, 4, 0, false},
        {"control of own units", PlayerSharesUnitControl, 5, 5, true},
        {"share set", PlayerShareSetHas, 0, 3, true},
        {"share set not back", PlayerShareSetHas, 3, 0, false},
        {"share set holds self", PlayerShareSetHas, 5, 5, true},
        {"F same", PlayerRelationF, 4, 4, true},
        {"F other", PlayerRelationF, 0, 1, false},
        {"F nobody", PlayerRelationF, -1, -1, false},
        {"G vision", PlayerRelationG, 0, 3, true},
        {"G no vision", PlayerRelationG, 0, 4, false},
        {"H control", PlayerRelationH, 0, 4, true},
        {"H no control", PlayerRelationH, 0, 3, false},
        {"I hostile", PlayerRelationI, 0, 2, true},
        {"I ally", PlayerRelationI, 0, 1, false},
        {"I self", PlayerRelationI, 5, 5, false},
        {"I nobody", PlayerRelationI, 0, 16, false},
        {"J control", PlayerRelationJ, 0, 4, true},
        {"J ally only", PlayerRelationJ, 1, 0, false},
        // Player to unit: (player, the unit's owner).
        {"A ally's unit", PlayerUnitRelationA, 0, 1, true},
        {"A enemy unit", PlayerUnitRelationA, 5, 0, false},
        {"B ally's unit", PlayerUnitRelationB, 0, 1, true},
        {"B neutral's unit", PlayerUnitRelationB, 0, 2, false},
        {"C shared unit", PlayerUnitRelationC, 4, 0, true},
        {"C owner's own", PlayerUnitRelationC, 0, 0, true},
        {"C not shared", PlayerUnitRelationC, 0, 4, false},
        {"D hostile unit", PlayerUnitRelationD, 2, 0, true},
        {"D neutral unit", PlayerUnitRelationD, 0, 2, false},
        {"E shared sight", PlayerUnitRelationE, 3, 0, true},
        {"E no sight", PlayerUnitRelationE, 0, 3, false},
    };
    Game game;
    SetUpAlliances(game);
    // One Game serves every row because the relations take it as const. EXPECT_EQ lets later rows
    // run after a failure, and the name tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(c.relation(game, c.a, c.b), c.expected) << c.name;
}

TEST(PlayerRelations, ThePassiveNeutralPlayerIsNobodysEnemy) {
    Game game;
    for (int p = 0; p < kPlayerCount; ++p) {
        EXPECT_TRUE(PlayersSecondRelation(game, p, kPassiveNeutralPlayer)) << p;
    }
    // Asked in both orders, because a relation can hold one way only.
    EXPECT_TRUE(PlayerRelationI(game, 0, kHostileNeutralPlayer));
    EXPECT_TRUE(PlayerRelationI(game, kHostileNeutralPlayer, 0));
    EXPECT_TRUE(PlayerRelationI(game, 0, 1)) << "players start as enemies";
}

}  // namespace
}  // namespace tessera
