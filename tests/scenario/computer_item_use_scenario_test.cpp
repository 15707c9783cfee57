// A computer player's hero uses his items by himself when a friend is attacked, on the computer
// field, and the computer's own hiring post hires it flying transports. The east seat's
// Commander, standing by a computer footman that the west attacks, blows his mending horn at a
// player's attack, and calls his fell hound only when the attacker is a caster hero above level
// 2. The post hires barges while the player has fewer than three, whatever its stock. The games
// saved go on alike after the load.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "base/type_code.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/shops/ability_asel_sell_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
constexpr OrderId kAttack = AttackAbility::kOrderAttack;
constexpr OrderId kUseFirstSlot = kItemUseFirstOrder;

class ComputerItemUseScenarioTest : public testing::ScenarioTest {};

// The Commander at 300 life with the item beside a computer footman, and a west attacker who
// first does what `first` orders (0: nothing), then strikes the footman.
Scenario FriendAttacked(const char* const name, const char* const item, const char* const attackerType,
                        std::vector<const char*> attackerItems, const OrderId first) {
    Scenario scenario{
        .name = name,
        .mapSeats = true,
        .units =
            {{.name = "commander",
              .type = "Kcmd",
              .owner = kComputer,
              .at = {0, 1400},
              .items = {item},
              .life = 300,
              .standsGuard = true},
             {.name = "guard", .type = "kfot", .owner = kComputer, .at = {150, 1400}, .standsGuard = true},
             {.name = "attacker",
              .type = attackerType,
              .at = {400, 1400},
              .items = std::move(attackerItems)}},
        .made = {{.name = "hound", .type = "nfel", .owner = kComputer}},
        .commands = {{.step = Seconds(0.6), .select = {"attacker"}, .order = kAttack, .target = "guard"}},
        .steps = Seconds(4),
        .saveAt = Seconds(1),
    };
    if (first != 0)
        scenario.commands.insert(scenario.commands.begin(),
                                 {.step = Seconds(0.2), .select = {"attacker"}, .order = first});
    return scenario;
}

TEST_F(ComputerItemUseScenarioTest, TheCommanderBlowsHisHornWhenAPlayerAttacksHisFriend) {
    Scenario scenario = FriendAttacked("the commander blows his horn", "ihrn", "kfot", {}, 0);
    // Each blow heals him 100 too; alone he would hardly have regained 10.
    scenario.expectations = {{.step = Seconds(0.5), .unit = "commander", .life = AtMost(310)},
                             {.step = Seconds(4), .unit = "commander", .life = AtLeast(390)}};
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerItemUseScenarioTest, TheCommanderCallsHisHoundOnlyAgainstACasterHeroAboveTheSecondLevel) {
    // The warden reads his tome of ascension first: from level 1 to 3.
    Scenario risen =
        FriendAttacked("a risen warden meets the hound", "ihnd", "Kpal", {"itma"}, kUseFirstSlot);
    risen.expectations = {{.step = Seconds(0.5), .unit = "attacker", .level = Exactly(3)},
                          {.step = Seconds(4), .unit = "hound", .present = true}};
    RunScenario(risen, kComputerField, folder_.path());

    Scenario fresh = FriendAttacked("a warden of the first level meets none", "ihnd", "Kpal", {}, 0);
    fresh.expectations = {{.step = Seconds(4), .unit = "hound", .present = false}};
    RunScenario(fresh, kComputerField, folder_.path());
}

constexpr TypeCode kBarge = CodeFromString("nzep");

// The computer's hiring post with gold enough for many barges.
Scenario AComputersHiringPost() {
    return Scenario{
        .name = "a computer's hiring post hires barges",
        .mapSeats = true,
        .units = {{.name = "post", .type = "khir", .owner = kComputer, .at = {0, 1400}, .standsGuard = true}},
        .made = {{.name = "first", .type = "nzep", .owner = kComputer},
                 {.name = "second", .type = "nzep", .owner = kComputer},
                 {.name = "third", .type = "nzep", .owner = kComputer}},
        .resources = {{.player = kComputer, .gold = 5000, .lumber = 500}},
        .steps = Seconds(30),
        .saveAt = Seconds(5),
        .compareEvery = Seconds(3),
    };
}

TEST_F(ComputerItemUseScenarioTest, AComputersHiringPostHiresBargesUntilThePlayerHasThree) {
    // Two barges at hand at first, a third 10 seconds after the first sale.
    Scenario scenario = AComputersHiringPost();
    scenario.expectations = {{.step = Seconds(1), .unit = "first", .present = false},
                             {.step = Seconds(30), .unit = "first", .alive = true},
                             {.step = Seconds(30), .unit = "second", .alive = true},
                             {.step = Seconds(30), .unit = "third", .alive = true}};
    RunScenario(scenario, kComputerField, folder_.path());

    const Scenario played = AComputersHiringPost();
    ScenarioGame game(played);
    ASSERT_TRUE(game.Start(kComputerField));
    const auto barges = [] { return GetGame()->GetPlayer(kComputer)->TypeCount1().Get(kBarge); };
    ASSERT_TRUE(game.PlayTo(Seconds(5)));
    EXPECT_EQ(barges(), 2) << "the two at hand";
    ASSERT_TRUE(game.PlayTo(Seconds(30)));
    Unit* const post = game.FindUnit("post");
    ASSERT_NE(post, nullptr);
    const auto* const shop = dynamic_cast<const AbilityAsel*>(
        FindAbility(*post, AbilityAsel::kTypeCode, false, false, true, false));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(barges(), 3);
    EXPECT_GE(shop->StockCount(kBarge), 1) << "the stock came back, but a fourth is not hired";
}

}  // namespace
}  // namespace tessera
