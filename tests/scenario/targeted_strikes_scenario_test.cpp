// Targeted strikes in a game, cast through the session as the aiming cursor sends them: the
// Commander's hailstorm rains on a point while he channels and the Ember Adept's arc bolt jumps
// from foe to foe; the Marshal's sapping curse, updraft and binding hold their targets, and the
// bound wolf comes back on his side; the Ember Adept's dart and the Marshal's cinder rain hurt
// theirs. Each goes through a save taken while its effects last.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_acri_slowing_spell.h"
#include "sim/abilities/classes/abilities/ability_acyc_lift_out_of_play.h"
#include "sim/abilities/classes/owner/ability_ansl_capture_spell.h"
#include "sim/abilities/classes/rains/ability_ahbz_wave_rain_spell.h"
#include "sim/abilities/classes/strikes/ability_anfd_direct_damage.h"
#include "sim/abilities/classes/strikes/ability_aocl_chain_bolt_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using TargetedStrikesScenarioTest = testing::ScenarioTest;

// The hail falls on two foes while he channels (saved mid-rain), then the bolt strikes a third
// for its whole damage and jumps to a fourth for 85 of it. Everyone stands beyond the others'
// reach of sight, so that nobody fights until the spells strike.
Scenario HailAndBolt() {
    return Scenario{
        .name = "the Commander rains hail, then the Ember Adept casts his bolt",
        .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}},
                  {.name = "adept", .type = "kemb", .at = {0, 60}},
                  {.name = "foe", .type = "kwar", .owner = 1, .at = {700, 0}},
                  {.name = "second foe", .type = "kwar", .owner = 1, .at = {700, 100}},
                  {.name = "far foe", .type = "kwar", .owner = 1, .at = {-560, 0}},
                  {.name = "last foe", .type = "kwar", .owner = 1, .at = {-560, 150}}},
        .commands =
            {{.step = Seconds(1),
              .select = {"commander"},
              .order = AbilityAHbz::kOrderId,
              .point = Point{700, 50}},
             {.step = Seconds(6), .select = {"adept"}, .order = AbilityAOcl::kOrderId, .target = "far foe"}},
        .expectations = {{.step = Seconds(2), .unit = "commander", .order = AbilityAHbz::kOrderId},
                         {.step = Seconds(4.5), .unit = "foe", .life = AtMost(530)},
                         {.step = Seconds(4.5), .unit = "second foe", .life = AtMost(530)},
                         {.step = Seconds(5.5), .unit = "far foe", .life = AtLeast(549)},
                         {.step = Seconds(7.5), .unit = "far foe", .life = AtMost(450)},
                         {.step = Seconds(7.5), .unit = "last foe", .life = Between(450, 466)}},
        .steps = Seconds(8),
        .saveAt = Seconds(2.5),
    };
}

TEST_F(TargetedStrikesScenarioTest, TheHailstormAndTheArcBoltHurtTheFoesThroughASave) {
    Run(HailAndBolt());
}

// The hail's impacts are shuffled and scattered by draws of the game's stream: a second game and
// a second process fed the same commands rain and strike alike.
TEST_F(TargetedStrikesScenarioTest, TheSameHailAndBoltFallInASecondGameAndASecondProcess) {
    Scenario scenario = HailAndBolt();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "TargetedStrikesScenarioTest.TheSameHail*",
                                       "TESSERA_TARGETED_STRIKES_DIGEST");
}

// The Marshal's curse slows a foe, his updraft lifts it out of play and puts it back, and his
// binding holds a wolf that then belongs to his player; saved while both are held.
TEST_F(TargetedStrikesScenarioTest, TheCurseTheUpdraftAndTheBindingHoldTheirTargetsThroughASave) {
    const Scenario scenario{
        .name = "the Marshal curses and lifts a foe and binds a wolf",
        .units = {{.name = "marshal", .type = "Kmar", .at = {0, 0}},
                  {.name = "foe", .type = "kwar", .owner = 1, .at = {350, 0}},
                  {.name = "wolf", .type = "nwlf", .owner = 1, .at = {0, 350}}},
        .commands =
            {{.step = Seconds(1), .select = {"marshal"}, .order = AbilityAcri::kAnswers[0], .target = "foe"},
             {.step = Seconds(3), .select = {"marshal"}, .order = AbilityAcyc::kAnswers[0], .target = "foe"},
             {.step = Seconds(5), .select = {"marshal"}, .order = AbilityANsl::kOrderId, .target = "wolf"}},
        .expectations = {{.step = Seconds(2.5), .unit = "foe", .carries = {"Bcri"}},
                         {.step = Seconds(4.5), .unit = "foe", .carries = {"Bcyc"}},
                         {.step = Seconds(6.5), .unit = "wolf", .carries = {"BNsl"}, .owner = 1},
                         {.step = Seconds(9.5), .unit = "foe", .lacks = {"Bcyc"}},
                         {.step = Seconds(10), .unit = "wolf", .lacks = {"BNsl"}, .owner = 0}},
        .steps = Seconds(11),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

// The Ember Adept's dart strikes its foe for its 60 in the step it takes effect, and its glow goes
// by its own times. The Marshal's cinder rain falls twice while he channels: it strikes the foe's
// barracks for its 25 at each tick, and the swordsman it strikes first (who then walks off at the
// Marshal) is marked for an interval; the rain goes after its last tick. Saved while it falls.
TEST_F(TargetedStrikesScenarioTest, TheEmberDartAndTheCinderRainHurtTheirFoesThroughASave) {
    const Scenario scenario{
        .name = "the Ember Adept casts his dart, then the Marshal rains cinders",
        .units = {{.name = "adept", .type = "kemb", .at = {0, 900}},
                  {.name = "marshal", .type = "Kmar", .at = {0, -900}},
                  {.name = "dart foe", .type = "kwar", .owner = 1, .at = {560, 900}},
                  {.name = "rain foe", .type = "kwar", .owner = 1, .at = {700, -900}},
                  {.name = "barracks", .type = "kbar", .owner = 1, .at = {760, -860}}},
        .commands =
            {{.step = Seconds(1), .select = {"adept"}, .order = AbilityANfd::kOrderId, .target = "dart foe"},
             {.step = Seconds(3),
              .select = {"marshal"},
              .order = AbilityANrf::kOrderId,
              .point = Point{700, -860}}},
        .expectations =
            {{.step = Seconds(1), .unit = "dart foe", .life = AtLeast(549)},
             {.step = Seconds(1.4),
              .unit = "dart foe",
              .life = Between(489, 491),
              .live = LiveAgents{"MNfd", Exactly(1)}},
             {.step = Seconds(2.5), .unit = "dart foe", .life = Between(489, 493)},
             {.step = Seconds(2.5), .live = LiveAgents{"MNfd", Exactly(0)}},
             {.step = Seconds(3.5), .unit = "marshal", .order = AbilityANrf::kOrderId},
             {.step = Seconds(3.5), .unit = "barracks", .life = Exactly(1200, 0.5)},
             {.step = Seconds(4.5), .unit = "barracks", .life = Exactly(1175, 0.5)},
             {.step = Seconds(4.5), .unit = "rain foe", .life = Between(520, 530), .carries = {"BNrf"}},
             {.step = Seconds(5.5), .unit = "barracks", .life = Exactly(1150, 0.5)},
             {.step = Seconds(5.5), .unit = "rain foe", .lacks = {"BNrf"}},
             {.step = Seconds(7), .unit = "barracks", .life = Exactly(1150, 0.5)},
             {.step = Seconds(7), .unit = "marshal", .order = order_ids::kNone},
             {.step = Seconds(7), .live = LiveAgents{"XErf", Exactly(0)}}},
        .steps = Seconds(8),
        .saveAt = Seconds(4.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
