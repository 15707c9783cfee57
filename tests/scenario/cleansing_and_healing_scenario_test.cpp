// The dryad's cleansing, the vinekeeper's regrowth and sap mending and the mending items in a
// game, each through a save taken while its effect lasts.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"
#include "sim/abilities/classes/cleansing/ability_aprg_purge.h"
#include "sim/abilities/classes/debuffs/ability_aslo_slow.h"
#include "sim/abilities/classes/healing/ability_ahea_heal.h"
#include "sim/abilities/classes/healing/ability_arej_heal_over_time.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

using CleansingAndHealingScenarioTest = testing::ScenarioTest;

// The cleansed footman walks at the least speed at first (16 in 0.8 s, where he walks 270 a
// second) and is still held after the load; once the hold is over he walks up to the dryad. A
// skeleton the warden calls and hands to the foe is a summoned enemy: cleansed, it loses 200 (it lost some to
// a fight before).
TEST_F(CleansingAndHealingScenarioTest, TheCleansingHoldsAFoeAndHurtsASummonedOneThroughASave) {
    const Scenario scenario{
        .name = "the dryad cleanses a footman and a skeleton",
        .units = {{.name = "dryad", .type = "sdry", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {450, 0}},
                  {.name = "warden", .type = "Kpal", .at = {-300, 0}, .items = {"irob"}}},
        .made = {{.name = "skeleton", .type = "nske"}},
        .commands =
            {{.step = Seconds(0.2), .select = {"dryad"}, .order = AbilityAprg::kOrderId, .target = "footman"},
             {.step = Seconds(0.5), .select = {"warden"}, .order = kItemUseFirstOrder},
             {.step = Seconds(8), .select = {"dryad"}, .order = AbilityAprg::kOrderId, .target = "skeleton"}},
        .handovers = {{.step = Seconds(7.5), .unit = "skeleton", .owner = 1}},
        .expectations =
            {{.step = Seconds(0.4), .unit = "footman", .position = Near(439.9f, 0, 1), .carries = {"Bprg"}},
             {.step = Seconds(1.2), .unit = "footman", .position = Near(423.9f, 0, 1)},
             {.step = Seconds(3), .unit = "footman", .carries = {"Bprg"}},
             {.step = Seconds(7.9), .unit = "skeleton", .life = AtLeast(300), .owner = 1},
             {.step = Seconds(8.8), .unit = "skeleton", .life = AtMost(125), .carries = {"Bprg"}},
             {.step = Seconds(9), .unit = "footman", .position = Near(0, 0, 300), .lacks = {"Bprg"}}},
        .steps = Seconds(9),
        .saveAt = Seconds(2.2),
    };
    Run(scenario);
}

// Our warden blesses a swordsman and our dryad slows one of the foe's; then the first goes over to
// the foe and the second to us. After a save our two dryads cleanse both: the foe loses his
// blessing (his armor is his own again) and our swordsman his slow, each held by the cleansing
// instead. (The commands of a scenario go to our units only, so the buffs are given before the
// units change sides.)
TEST_F(CleansingAndHealingScenarioTest, TheCleansingTakesAFoesBlessingAndAFriendsSlowOffThroughASave) {
    const Scenario scenario{
        .name = "two dryads cleanse a blessed foe and a slowed friend",
        .units = {{.name = "dryad", .type = "sdry", .at = {0, 0}},
                  {.name = "second dryad", .type = "sdry", .at = {0, -150}},
                  {.name = "warden", .type = "Kpal", .at = {-300, 300}},
                  {.name = "foe", .type = "kspr", .at = {400, 0}},
                  {.name = "friend", .type = "kspr", .owner = 1, .at = {-150, -400}}},
        .commands =
            {{.step = Seconds(0.2),
              .select = {"warden"},
              .order = AbilityAinf::kCastOrderId,
              .target = "foe"},
             {.step = Seconds(0.2),
              .select = {"dryad"},
              .order = AbilityAslo::kCastOrderId,
              .target = "friend"},
             {.step = Seconds(2), .select = {"dryad"}, .order = AbilityAprg::kOrderId, .target = "foe"},
             {.step = Seconds(2),
              .select = {"second dryad"},
              .order = AbilityAprg::kOrderId,
              .target = "friend"}},
        .handovers = {{.step = Seconds(1.2), .unit = "foe", .owner = 1},
                      {.step = Seconds(1.2), .unit = "friend", .owner = 0}},
        .expectations =
            {{.step = Seconds(1.5), .unit = "foe", .armor = Exactly(6), .carries = {"Binf"}, .owner = 1},
             {.step = Seconds(1.5), .unit = "friend", .carries = {"Bslo"}, .owner = 0},
             {.step = Seconds(3), .unit = "foe", .armor = Exactly(3), .carries = {"Bprg"}, .lacks = {"Binf"}},
             {.step = Seconds(3), .unit = "friend", .carries = {"Bprg"}, .lacks = {"Bslo"}}},
        .steps = Seconds(3.5),
        .saveAt = Seconds(1.8),
    };
    Run(scenario);
}

// The regrowth heals a wounded footman by 20 a second, saved in its middle; with its sap mending
// let go by itself the vinekeeper then heals a second wounded footman, leaving his marker on him.
TEST_F(CleansingAndHealingScenarioTest, TheRegrowthAndTheSapMendingHealFriendsThroughASave) {
    const Scenario scenario{
        .name = "the vinekeeper heals two footmen",
        .units = {{.name = "vinekeeper", .type = "svin", .at = {0, 0}},
                  {.name = "first", .type = "kfot", .at = {150, 0}, .life = Real(100)},
                  {.name = "second", .type = "kfot", .at = {-150, 0}, .life = Real(200)}},
        .commands = {{.step = Seconds(0.2),
                      .select = {"vinekeeper"},
                      .order = AbilityArej::kOrderId,
                      .target = "first"},
                     {.step = Seconds(6),
                      .select = {"vinekeeper"},
                      .order = AbilityAnhe::kAutocastOnOrderId}},
        .expectations =
            {{.step = Seconds(3), .unit = "first", .life = Between(130, 180), .carries = {"Brej"}},
             {.step = Seconds(5.5), .unit = "first", .life = Between(180, 230), .carries = {"Brej"}},
             {.step = Seconds(5.5), .unit = "second", .life = AtMost(215)},
             {.step = Seconds(9), .unit = "second", .life = AtLeast(340)},
             {.step = Seconds(12), .unit = "first", .life = AtLeast(300), .lacks = {"Brej"}}},
        .steps = Seconds(12),
        .saveAt = Seconds(3.5),
    };
    Run(scenario);
}

// The salve heals the warden by 250; the horn heals him and a footman beside him by 100 each.
TEST_F(CleansingAndHealingScenarioTest, TheMendingItemsHealTheirCarrierAndHisFriendsThroughASave) {
    const Scenario scenario{
        .name = "the warden uses a salve and a horn",
        .units =
            {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"isal", "ihrn"}, .life = Real(200)},
             {.name = "footman", .type = "kfot", .at = {200, 0}, .life = Real(100)},
             {.name = "far footman", .type = "kfot", .at = {900, 0}, .life = Real(100)}},
        .commands = {{.step = Seconds(1), .select = {"warden"}, .order = kItemUseFirstOrder},
                     {.step = Seconds(2), .select = {"warden"}, .order = kItemUseFirstOrder + 1}},
        .expectations = {{.step = Seconds(1.5), .unit = "warden", .life = Between(445, 470)},
                         {.step = Seconds(3), .unit = "warden", .life = Between(545, 580)},
                         {.step = Seconds(3), .unit = "footman", .life = Between(195, 215)},
                         {.step = Seconds(3), .unit = "far footman", .life = AtMost(115)}},
        .steps = Seconds(4),
        .saveAt = Seconds(1.7),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
