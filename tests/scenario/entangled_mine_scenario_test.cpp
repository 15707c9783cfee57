// The hollow's tangle root binds a gold mine, and its sprites ride inside the entangled mine and
// mine it from there: the mine shows how many ride in it, only the root's own player's sprites
// get in, and the entangled mine dies with the root, leaving the gold mine standing again.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/dwelling/ability_awha_tree_dweller.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/entangled/ability_aegm_entangled_mine.h"
#include "sim/abilities/classes/entangled/ability_aenc_entangled_hold.h"
#include "sim/abilities/classes/entangled/ability_aent_entangle.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/upgrades/upgrade_targets.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

using namespace scenario;

using EntangledMineScenarioTest = testing::ScenarioTest;

constexpr std::int32_t kPassiveNeutral = 15;
constexpr const char* kSprites[] = {"sprite 1", "sprite 2", "sprite 3"};

Scenario ThreeSpritesInABoundMine() {
    Scenario scenario{
        .name = "a tangle root binds a gold mine and three sprites mine it from inside",
        .units = {{.name = "root", .type = "hent", .at = {-100, -300}},
                  {.name = "mine", .type = "ngol", .owner = kPassiveNeutral, .at = {400, -300}},
                  {.name = "stranger", .type = "ewsp", .owner = 1, .at = {-300, 100}},
                  {.name = "digger", .type = "hwkr", .at = {-300, 200}}},
        .made = {{.name = "bound", .type = "egol"}},
        .resources = {{.player = 0, .gold = 0, .lumber = 0}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"root"},
                      .order = AbilityAent::kOrderEntangle,
                      .target = "mine"}},
        .expectations = {{.step = Seconds(1), .unit = "bound", .alive = true, .owner = 0},
                         {.step = Seconds(2), .player = 0, .gold = Exactly(0)},
                         // Three of five places aboard: 3 gold a second in deliveries of 5.
                         {.step = Seconds(30), .player = 0, .gold = AtLeast(40)},
                         {.step = Seconds(30), .unit = "mine", .alive = true}},
        .steps = Seconds(32),
        .saveAt = Seconds(12),
    };
    std::vector<std::string> sprites;
    for (int i = 0; i < 3; ++i) {
        scenario.units.push_back({.name = kSprites[i], .type = "ewsp", .at = {-300, Real(-500 + 80 * i)}});
        sprites.emplace_back(kSprites[i]);
    }
    scenario.commands.push_back(
        {.step = Seconds(1.5), .select = sprites, .order = AbilityAhrb::kOrderSmart, .target = "bound"});
    for (const char* const sprite : kSprites)
        scenario.expectations.push_back({.step = Seconds(10), .unit = sprite, .carries = {"Acrg"}});
    return scenario;
}

TEST_F(EntangledMineScenarioTest, ThreeSpritesRideInTheBoundMineAndItsGoldComesInThroughASave) {
    Run(ThreeSpritesInABoundMine());
}

// A wandering root sent to a mine 1300 away, beyond its reach of 800: with its roots up it walks
// beside the mine, roots there and entangles it (through a save taken on the way); with its roots
// down it is refused and stays where it stands.
TEST_F(EntangledMineScenarioTest, AWanderingRootWalksToAMineBeyondItsReachOnlyWithItsRootsUp) {
    struct Case {
        const char* what;
        bool uproot;
    };
    for (const Case& c : {Case{"roots up", true}, Case{"roots down", false}}) {
        SCOPED_TRACE(c.what);
        Scenario scenario{
            .name = std::string("a wandering root sent to a far mine, ") + c.what,
            .units = {{.name = "root", .type = "hwrt", .at = {-900, -300}},
                      {.name = "mine", .type = "ngol", .owner = kPassiveNeutral, .at = {400, -300}}},
            .made = {{.name = "bound", .type = "egol"}},
            .commands = {{.step = Seconds(2),
                          .select = {"root"},
                          .order = AbilityAent::kOrderEntangle,
                          .target = "mine"}},
            .steps = Seconds(16),
            .saveAt = Seconds(5),
        };
        if (c.uproot) {
            scenario.commands.insert(
                scenario.commands.begin(),
                {.step = Seconds(0.5), .select = {"root"}, .order = AbilityAroo::kOrderUproot});
            scenario.expectations = {
                {.step = Seconds(4), .unit = "bound", .present = false},
                {.step = Seconds(4), .unit = "root", .position = Near(-900, -300, 700)},
                {.step = Seconds(15), .unit = "bound", .alive = true, .owner = 0},
                {.step = Seconds(15), .unit = "mine", .alive = true},
                {.step = Seconds(15), .unit = "root", .position = Near(400, -300, 260)},
            };
        } else {
            scenario.expectations = {{.step = Seconds(15), .unit = "bound", .present = false},
                                     {.step = Seconds(15), .unit = "root", .position = Near(-900, -300, 4)}};
        }
        Run(scenario);
    }
}

AbilityAenc* HoldOf(Unit& unit) {
    return dynamic_cast<AbilityAenc*>(FindAbility(unit, AbilityAenc::kTypeCode, true, false, true, false));
}

AbilityAegm* MineOf(Unit& unit) {
    return dynamic_cast<AbilityAegm*>(FindAbility(unit, AbilityAegm::kTypeCode, true, false, true, false));
}

// The mine's tags follow the riders (37 and 38 + their count); another player's sprite and a
// worker of the race that is no sprite are turned away; killing the root kills the bound mine, its
// riders come out and the gold mine stands in the open again.
TEST_F(EntangledMineScenarioTest, TheMineShowsItsRidersTurnsStrangersAwayAndDiesWithTheRoot) {
    const Scenario scenario = ThreeSpritesInABoundMine();
    ScenarioGame game(scenario);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(10)));
    Unit* const bound = game.FindUnit("bound");
    ASSERT_NE(bound, nullptr);
    AbilityAenc* const hold = HoldOf(*bound);
    AbilityAegm* const worked = MineOf(*bound);
    ASSERT_NE(hold, nullptr);
    ASSERT_NE(worked, nullptr);
    ASSERT_EQ(hold->usedCapacity, 3);
    EXPECT_TRUE(HasUnitAnimTag(*bound, 37));
    EXPECT_TRUE(HasUnitAnimTag(*bound, 41));
    EXPECT_FALSE(HasUnitAnimTag(*bound, 40));
    EXPECT_NEAR(worked->WorkerShare(), 0.6f, 0.001f);

    // Strangers: the same sprite of another player, and a worker of race 4 of another type.
    EXPECT_EQ(worked->CheckMineUser(*game.FindUnit("stranger")), AbilityApgm::kStatusOtherPlayer);
    EXPECT_EQ(worked->CheckMineUser(*game.FindUnit("digger")), kStatusWrongWorker);
    // The root holds one bound mine at a time.
    auto* const root = dynamic_cast<AbilityAent*>(
        FindAbility(*game.FindUnit("root"), AbilityAent::kTypeCode, true, false, true, false));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->CheckOrderForm(AbilityAent::kOrderEntangle), AbilityAent::kStatusRefused);
    Unit* const mine = game.FindUnit("mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine->Flags() & GameAgent::kFlagHidden, 0u) << "the bound mine hides the gold mine";

    // One rider put down: 37 and 40.
    Unit* const leaving = hold->FirstToUnload();
    ASSERT_NE(leaving, nullptr);
    ASSERT_TRUE(hold->QueueUnload(*leaving, 0));
    ASSERT_TRUE(game.PlayTo(Seconds(12)));
    EXPECT_EQ(hold->usedCapacity, 2);
    EXPECT_TRUE(HasUnitAnimTag(*bound, 37));
    EXPECT_TRUE(HasUnitAnimTag(*bound, 40));
    EXPECT_FALSE(HasUnitAnimTag(*bound, 41));
    EXPECT_NEAR(worked->WorkerShare(), 0.4f, 0.001f);

    // The mine link's upgrade makes each delivery bigger.
    const std::uint32_t load = worked->loadSize;
    GetUpgradeTargetValues().AddMineLinkValue(*worked, 3);
    EXPECT_EQ(worked->loadSize, load + 3);

    game.FindUnit("root")->SetLife(kRealZero);
    ASSERT_TRUE(game.PlayTo(Seconds(13)));
    Unit* const after = game.FindUnit("bound");
    EXPECT_TRUE(after == nullptr || after->IsDead()) << "the bound mine dies with its root";
    ASSERT_EQ(game.FindUnit("mine"), mine);
    EXPECT_EQ(mine->Flags() & GameAgent::kFlagHidden, 0u) << "the gold mine stands in the open again";
    auto* const gold =
        dynamic_cast<AbilityAgld*>(FindAbility(*mine, AbilityAgld::kTypeCode, true, false, true, false));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(ResolveHandle(gold->coverUnit.Handle()), nullptr);
    EXPECT_LT(gold->goldRemaining, 12500) << "the gold mined came out of the mine below";
    // The riders come out alive with the bound mine's death.
    for (const char* const name : kSprites) {
        SCOPED_TRACE(name);
        Unit* const sprite = game.FindUnit(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->IsDead());
        EXPECT_EQ(sprite->Flags() & GameAgent::kFlagHidden, 0u);
    }
    game.End();
}

}  // namespace
}  // namespace tessera
