// The demo's bonus items in a game, through a save: the Warden picks the runed blade and the
// amulet up from the ground, walks to the market and buys the windstride boots, a healing draught
// and a clarity draught, then drinks from the draughts by their slots' use orders (what their
// hot keys send). Each bonus shows in his values for as long as he carries it; the healing draught
// goes with its one charge, the clarity draught keeps its last.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "base/type_code.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

using ItemBonusScenarioTest = testing::ScenarioTest;

constexpr OrderId kBoots = CodeFromString("iwbt");
constexpr OrderId kHealing = CodeFromString("ihpt");
constexpr OrderId kClarity = CodeFromString("imnp");
constexpr std::int32_t kNeutral = 15;
// The Warden's own damage bonus (from his primary attribute), armor and speed.
constexpr Real kOwnDamage = 19;
constexpr Real kOwnArmor = 8.9f;
constexpr Real kOwnSpeed = 270;

TEST_F(ItemBonusScenarioTest, PickedUpAndBoughtBonusesShowOnTheWardenAndHisDraughtsAreDrunkFromTheirSlots) {
    const std::vector<std::string> warden = {"warden"};
    const std::vector<std::string> market = {"market"};
    const Scenario scenario{
        .name = "the Warden's bonus items",
        .units = {{.name = "market", .type = "nmkt", .owner = kNeutral, .at = {500, 0}},
                  {.name = "warden", .type = "Kpal", .at = {-400, 0}, .life = 400}},
        .groundItems = {{.name = "blade", .type = "iswd", .at = {-300, 0}},
                        {.name = "amulet", .type = "iamu", .at = {-300, 120}}},
        .resources = {{.player = 0, .gold = 1000, .lumber = 100}},
        .commands =
            {{.step = Seconds(0.5), .select = warden, .order = AbilityAInv::kPickUpOrder, .target = "blade"},
             {.step = Seconds(2.5), .select = warden, .order = AbilityAInv::kPickUpOrder, .target = "amulet"},
             {.step = Seconds(4.5), .select = warden, .order = move_plan::kMove, .point = Point{250, 0}},
             {.step = Seconds(10), .select = market, .order = kBoots},
             {.step = Seconds(10.3), .select = market, .order = kHealing},
             {.step = Seconds(10.6), .select = market, .order = kClarity},
             // Slots 0 and 1 hold the blade and the amulet, 2 the boots.
             {.step = Seconds(12), .select = warden, .order = kItemUseFirstOrder + 3},
             {.step = Seconds(13), .select = warden, .order = kItemUseFirstOrder + 4},
             {.step = Seconds(14), .select = warden, .order = kItemUseFirstOrder + 4}},
        .expectations =
            {{.step = Seconds(0.4), .unit = "warden", .damageBonus = Exactly(kOwnDamage), .lacks = {"Aisw"}},
             {.step = Seconds(2.4),
              .unit = "warden",
              .damageBonus = Exactly(kOwnDamage + 6),
              .carries = {"Aisw"}},
             {.step = Seconds(4.4),
              .unit = "warden",
              .armor = Exactly(kOwnArmor + 3),
              .carries = {"Aisw", "Aiar"}},
             {.step = Seconds(9.9), .unit = "warden", .moveSpeed = Exactly(kOwnSpeed), .lacks = {"Aiwb"}},
             {.step = Seconds(11.5),
              .unit = "warden",
              .moveSpeed = Exactly(kOwnSpeed + 50),
              .carries = {"Aiwb", "Aipt", "Aimp"}},
             {.step = Seconds(11.5), .player = 0, .gold = Exactly(1000 - 100 - 50 - 70)},
             {.step = Seconds(12.5), .unit = "warden", .life = AtLeast(650), .lacks = {"Aipt"}},
             {.step = Seconds(15),
              .unit = "warden",
              .damageBonus = Exactly(kOwnDamage + 6),
              .carries = {"Aimp", "Aiwb"}}},
        .steps = Seconds(15),
        .saveAt = Seconds(11),
        .compareEvery = Seconds(1),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
