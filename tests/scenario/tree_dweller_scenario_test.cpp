// A sprite sent to a tree of the field's tree line walks up, dwells in the tree and brings its
// player lumber every few seconds with no trip home; when the tree falls it steps back out where
// it stood and goes on to dwell in the next tree.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "scenario_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/dwelling/ability_awha_tree_dweller.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using namespace scenario;

using TreeDwellerScenarioTest = testing::ScenarioTest;

// Compares squared distances on the ground plane, which order the trees as true distances would
// and spare the square root. Dead trees are passed over, the first found wins a tie, and the
// result is null when no tree stands, so callers must check it.
Destructable* NearestTree(const Unit& unit) {
    Destructable* tree = nullptr;
    Real nearest = std::numeric_limits<Real>::max();
    const Vector3 from = unit.position.GetPosition();
    for (Destructable* const candidate : CollectAgentsOfType<Destructable>(kDestructableCode, true)) {
        const Vector3 at = candidate->GetPosition().GetPosition();
        const Real distance = (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
        if (!candidate->IsDead() && distance < nearest) {
            nearest = distance;
            tree = candidate;
        }
    }
    return tree;
}

// Gives null when the ability found is not an AbilityAwha, so both uses assert the result before
// they call it.
AbilityAwha* DwellerOf(const Unit& unit) {
    return dynamic_cast<AbilityAwha*>(FindAbility(unit, AbilityAwha::kTypeCode, true, false, true, false));
}

TEST_F(TreeDwellerScenarioTest, ASpriteDwellsInATreeBringsLumberAndMovesOnWhenTheTreeFalls) {
    // No commands, expectations or save time are set here: the test plays the game by hand,
    // because its order needs a tree that can only be looked up once the field is loaded.
    const Scenario woods{
        .name = "a sprite dwells in the tree line",
        .units = {{.name = "sprite", .type = "ewsp", .at = {-1200, 1100}},
                  {.name = "other", .type = "ewsp", .at = {-1100, 1150}},
                  {.name = "mine", .type = "ngol", .owner = 15, .at = {400, -300}}},
        .resources = {{.player = 0, .gold = 0, .lumber = 0}},
        .steps = Seconds(40),
    };
    ScenarioGame game(woods);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(0.5)));
    Unit* const sprite = game.FindUnit("sprite");
    ASSERT_NE(sprite, nullptr);
    Destructable* const tree = NearestTree(*sprite);
    ASSERT_NE(tree, nullptr) << "the field has its tree line";
    // Taken while the tree still stands, so that after the kill the tree can be looked up by
    // handle instead of through the old pointer.
    const ObjectHandle treeHandle = tree->Handle();
    const Vector3 treeAt = tree->GetPosition().GetPosition();
    std::vector<Unit*> selection = {sprite};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    // The order names no unit; it goes to the current selection, so the selection change has to be
    // sent first.
    ASSERT_TRUE(SendTargetOrder(AbilityAhrb::kOrderSmart, tree, command_flags::kWholeSelection));

    ASSERT_TRUE(game.PlayTo(Seconds(8)));
    AbilityAwha* const dweller = DwellerOf(*sprite);
    ASSERT_NE(dweller, nullptr);
    ASSERT_EQ(GetTreeOfDweller(*sprite), tree) << "the sprite dwells in the tree it was sent to";
    EXPECT_NE(tree->Flags() & AbilityAwha::kTreeOccupied, 0u);
    const Vector3 inside = sprite->position.GetPosition();
    EXPECT_NEAR(inside.x, treeAt.x, 1.0f);
    EXPECT_NEAR(inside.y, treeAt.y, 1.0f);
    // A tree with a dweller in it, and a plain gold mine, are no work for another sprite.
    AbilityAwha* const other = DwellerOf(*game.FindUnit("other"));
    ASSERT_NE(other, nullptr);
    // These checks only ask for the status an order would get. No order is sent, so the other
    // sprite stays idle and adds nothing to the lumber counted below.
    EXPECT_EQ(other->CheckTargetOrderForm(AbilityAhrb::kOrderSmart, tree), AbilityAwha::kStatusTreeBusy);
    EXPECT_EQ(other->CheckTargetOrderForm(AbilityAhrb::kOrderSmart, game.FindUnit("mine")),
              AbilityAwha::kStatusNotEntangled);
    const Player* const player = GetGame()->GetPlayer(0);
    // The stat holds lumber in tenths, so a stat of 50 reads as 5 lumber.
    const std::int32_t early = player->Stat(kStatLumber) / 10;
    ASSERT_TRUE(game.PlayTo(Seconds(20)));
    // 5 lumber every 4 seconds, with no trip home.
    EXPECT_GE(player->Stat(kStatLumber) / 10 - early, 10);
    // Twelve seconds lie between the two readings, about three payments or 15 lumber. The bounds
    // of 10 and 20 leave room for one payment more or less, depending on where the readings fall
    // in the cycle.
    EXPECT_LE(player->Stat(kStatLumber) / 10 - early, 20);

    KillDestructable(*tree);
    // Only a tenth of a second is played, so the sprite is seen just after it steps out, before it
    // can reach another tree.
    ASSERT_TRUE(game.PlayTo(Seconds(20.1)));
    EXPECT_FALSE(dweller->IsDwelling()) << "the fallen tree puts its dweller out";
    const Vector3 out = sprite->position.GetPosition();
    // Both sides are squared: 100 means more than 10 units from the tree's middle, where inside it
    // was within 1 on each axis.
    EXPECT_GT((out.x - treeAt.x) * (out.x - treeAt.x) + (out.y - treeAt.y) * (out.y - treeAt.y), 100.0f)
        << "back where it stood, off the tree";
    auto* const fallen = dynamic_cast<Destructable*>(ResolveHandle(treeHandle));
    // Either outcome passes: the tree object is gone, or it remains with its occupied mark
    // cleared.
    EXPECT_TRUE(fallen == nullptr || (fallen->Flags() & AbilityAwha::kTreeOccupied) == 0);

    ASSERT_TRUE(game.PlayTo(Seconds(30)));
    Destructable* const next = GetTreeOfDweller(*sprite);
    EXPECT_NE(next, nullptr) << "the sprite went on to the next tree";
    // The old pointer is only compared here, not followed, so it does not matter whether the tree
    // object still exists.
    EXPECT_NE(next, tree);
    game.End();
}

// A second sprite finds the first one's tree taken, and the scenario plays alike through a save
// taken while they dwell.
TEST_F(TreeDwellerScenarioTest, TwoSpritesDwellInTwoTreesThroughASave) {
    const Scenario woods{
        .name = "two sprites dwell in the tree line",
        .units = {{.name = "first", .type = "ewsp", .at = {-1200, 1100}},
                  {.name = "second", .type = "ewsp", .at = {-1180, 1120}}},
        .resources = {{.player = 0, .gold = 0, .lumber = 0}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"first", "second"},
                      .order = AbilityAhrb::kOrderGatherLumber}},
        .expectations = {{.step = Seconds(30), .player = 0, .lumber = AtLeast(40)}},
        .steps = Seconds(32),
        .saveAt = Seconds(12),
    };
    // This first game stops at 10 seconds, ahead of the save time, to compare the two trees, which
    // the expectation rows do not cover. Both lookups must be non-null first, or two idle sprites
    // could not be told from two that share a tree.
    ScenarioGame game(woods);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(10)));
    const Destructable* const first = GetTreeOfDweller(*game.FindUnit("first"));
    const Destructable* const second = GetTreeOfDweller(*game.FindUnit("second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "one dweller to a tree";
    game.End();
    // Plays the same scenario again from its start, now with the save at 12 seconds and the lumber
    // check at 30. At 5 lumber a payment, 40 takes eight payments, four from each sprite, or about
    // 16 seconds of dwelling out of the 29.5 after the order.
    Run(woods);
}

}  // namespace
}  // namespace tessera
