// The area hits in a game: the Commander's war stomp and quake stomp hit the enemies around him
// as the command card casts them, the Smith's frost blast an enemy and those around it. A unit
// that keeps spells off itself takes an empty hit and no buff; each buff shows on its unit and
// runs out on time, also through a save taken while it lasts.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/debuffs/ability_aslo_slow.h"
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"

namespace tessera {
namespace {

using namespace scenario;

using AreaHitScenarioTest = testing::ScenarioTest;

// The war stomp: 30 and a 3-second stun for the swordsman, 1.5 seconds for the foe's hero; the
// bonewalker keeps it off: no damage, no stun.
TEST_F(AreaHitScenarioTest, TheWarStompStunsTheFoesAroundAndSparesTheOneThatKeepsSpellsOff) {
    const Scenario scenario{
        .name = "the Marshal stomps among a swordsman, a hero and a bonewalker",
        .units = {{.name = "commander", .type = "Kmar", .at = {0, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {150, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-150, 0}},
                  {.name = "bonewalker", .type = "hbon", .owner = 1, .at = {0, 150}}},
        .commands = {{.step = Seconds(1), .select = {"commander"}, .order = AbilityAOws::kOrderId}},
        .expectations = {{.step = Seconds(1.8), .unit = "foe", .life = Exactly(70), .carries = {"BPSE"}},
                         {.step = Seconds(1.8), .unit = "foe hero", .carries = {"BPSE"}},
                         {.step = Seconds(1.8), .unit = "bonewalker", .lacks = {"BPSE"}},
                         {.step = Seconds(4), .unit = "foe hero", .lacks = {"BPSE"}},
                         {.step = Seconds(4), .unit = "foe", .carries = {"BPSE"}},
                         {.step = Seconds(5.5), .unit = "foe", .lacks = {"BPSE"}}},
        .steps = Seconds(6),
        .saveAt = Seconds(2.5),
    };
    Run(scenario);
}

// The frost blast on the swordsman: 60 more for it, 30 for the one beside it (before the Smith
// goes on to fight them), both slowed for 5 seconds.
TEST_F(AreaHitScenarioTest, TheFrostBlastHitsItsTargetHarderAndSlowsTheUnitsAroundIt) {
    const Scenario scenario{
        .name = "the Smith's frost blast on a swordsman beside another",
        .units = {{.name = "smith", .type = "Fsmt", .at = {0, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {400, 0}},
                  {.name = "beside", .type = "kspr", .owner = 1, .at = {400, 120}}},
        .commands =
            {{.step = Seconds(1), .select = {"smith"}, .order = AbilityAUfn::kOrderId, .target = "foe"}},
        .expectations = {{.step = Seconds(1.5), .unit = "foe", .life = Exactly(10), .carries = {"Bfro"}},
                         {.step = Seconds(1.5), .unit = "beside", .life = Exactly(70), .carries = {"Bfro"}},
                         {.step = Seconds(8.5), .unit = "beside", .lacks = {"Bfro"}}},
        .steps = Seconds(9),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// The quake stomp: 50 and a slow of half the movement and attack rate for 4 seconds, a hero 2.
TEST_F(AreaHitScenarioTest, TheQuakeStompSlowsTheFoesAroundForTheirTime) {
    const Scenario scenario{
        .name = "the Commander's quake stomp among a swordsman and a hero",
        .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}, .abilities = {"AKqs"}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {150, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-150, 0}}},
        .commands = {{.step = Seconds(1), .select = {"commander"}, .order = AbilityAHtc::kOrderId}},
        .expectations = {{.step = Seconds(1.5), .unit = "foe", .life = Exactly(50), .carries = {"BHtc"}},
                         {.step = Seconds(1.5), .unit = "foe hero", .carries = {"BHtc"}},
                         {.step = Seconds(4), .unit = "foe hero", .lacks = {"BHtc"}},
                         {.step = Seconds(4), .unit = "foe", .carries = {"BHtc"}},
                         {.step = Seconds(5.8), .unit = "foe", .lacks = {"BHtc"}}},
        .steps = Seconds(6),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The dryad's slow: 10 seconds on the swordsman, renewed in place by a second cast 4 seconds on
// (so it still holds past the first cast's end); 4 seconds on the hero.
TEST_F(AreaHitScenarioTest, TheSlowHoldsItsTimeARecastRenewsItAndAHeroTakesItsOwnTime) {
    const Scenario scenario{
        .name = "the dryad slows a swordsman twice and a hero once",
        .units = {{.name = "dryad", .type = "sdry", .at = {0, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {400, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-400, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"dryad"}, .order = AbilityAslo::kCastOrderId, .target = "foe"},
             {.step = Seconds(5), .select = {"dryad"}, .order = AbilityAslo::kCastOrderId, .target = "foe"},
             {.step = Seconds(8),
              .select = {"dryad"},
              .order = AbilityAslo::kCastOrderId,
              .target = "foe hero"}},
        .expectations = {{.step = Seconds(2.5), .unit = "foe", .carries = {"Bslo"}},
                         {.step = Seconds(13), .unit = "foe", .carries = {"Bslo"}},
                         {.step = Seconds(9.5), .unit = "foe hero", .carries = {"Bslo"}},
                         {.step = Seconds(14), .unit = "foe hero", .lacks = {"Bslo"}},
                         {.step = Seconds(16.5), .unit = "foe", .lacks = {"Bslo"}}},
        .steps = Seconds(17),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
