// The target debuffs and holds in a game, cast from the command card: each shows on its unit and
// ends on time, also through a save taken while it lasts.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/debuffs/ability_aeev_evasion_and_curse.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"
#include "sim/abilities/classes/debuffs/ability_aufa_frost_armor.h"

namespace tessera {
namespace {

using namespace scenario;

using DebuffScenarioTest = testing::ScenarioTest;

// The Ghast's rime armor on a swordsman of his side: 3 more armor for 30 seconds, and the foe that
// strikes it is slowed by frost; when the armor runs out the swordsman's armor is what it was.
TEST_F(DebuffScenarioTest, TheRimeArmorRaisesArmorSlowsTheStrikerAndEndsOnTime) {
    const Scenario scenario{
        .name = "the Ghast armors a swordsman that a foe strikes",
        .units = {{.name = "ghast", .type = "hgst", .at = {0, 0}},
                  {.name = "ally", .type = "kspr", .at = {300, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {420, 0}}},
        .commands =
            {{.step = Seconds(0.5), .select = {"ghast"}, .order = AbilityAUfa::kOrderId, .target = "ally"}},
        .expectations = {{.step = Seconds(0.4), .unit = "ally", .armor = Exactly(0), .lacks = {"BUfa"}},
                         {.step = Seconds(1.5), .unit = "ally", .armor = Exactly(3), .carries = {"BUfa"}},
                         {.step = Seconds(4), .unit = "foe", .carries = {"Bfro"}},
                         {.step = Seconds(4), .unit = "ghast", .lacks = {"Bfro"}},
                         {.step = Seconds(29), .unit = "ally", .armor = Exactly(3), .carries = {"BUfa"}},
                         {.step = Seconds(32), .unit = "ally", .armor = Exactly(0), .lacks = {"BUfa"}}},
        .steps = Seconds(33),
        .saveAt = Seconds(10),
    };
    Run(scenario);
}

// The Bandit Lord's stun bolt: the footman takes 75 where it lands and is held for 4 seconds; the
// foe's hero, struck after the cooldown, for 2.
TEST_F(DebuffScenarioTest, TheStunBoltStrikesAndHoldsItsTargetAHeroForLess) {
    const Scenario scenario{
        .name = "the Bandit Lord throws his bolt at a footman, then at a hero",
        .units = {{.name = "bandit lord", .type = "nbdl", .at = {0, 0}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {560, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-560, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"bandit lord"}, .order = AbilityAHtb::kOrderId, .target = "foe"},
             {.step = Seconds(11),
              .select = {"bandit lord"},
              .order = AbilityAHtb::kOrderId,
              .target = "foe hero"}},
        .expectations =
            {{.step = Seconds(0.9), .unit = "foe", .life = Exactly(450), .lacks = {"BPSE"}},
             {.step = Seconds(2.5), .unit = "foe", .life = Exactly(375), .carries = {"BPSE"}},
             // Held where the bolt found it: it neither walks to the thrower nor away.
             {.step = Seconds(3.5), .unit = "foe", .position = Near(560, 0, 2), .carries = {"BPSE"}},
             {.step = Seconds(4.5), .unit = "foe", .position = Near(560, 0, 2), .carries = {"BPSE"}},
             {.step = Seconds(5.5), .unit = "foe", .position = Near(560, 0, 2), .carries = {"BPSE"}},
             {.step = Seconds(7), .unit = "foe", .lacks = {"BPSE"}},
             {.step = Seconds(12.5), .unit = "foe hero", .carries = {"BPSE"}},
             {.step = Seconds(15), .unit = "foe hero", .lacks = {"BPSE"}}},
        .steps = Seconds(15.5),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// The Bandit evades some of a footman's blows: the footman shows his misses, while the Bandit's
// own blows, on even ground, all land.
TEST_F(DebuffScenarioTest, AttacksOnTheEvadingBanditMissNowAndThen) {
    const Scenario scenario{
        .name = "a footman fights the Bandit",
        .units = {{.name = "bandit", .type = "nbnd", .owner = 1, .at = {100, 0}},
                  {.name = "footman", .type = "kfot", .at = {0, 0}}},
        .expectations = {{.step = Seconds(20),
                          .unit = "footman",
                          .events = EventCount{EventOf<MissTextShown>(), 0, AtLeast(2)}},
                         {.step = Seconds(20),
                          .unit = "bandit",
                          .events = EventCount{EventOf<MissTextShown>(), 0, Exactly(0)}}},
        .steps = Seconds(20),
        .saveAt = Seconds(8),
    };
    Run(scenario);
}

// The Ghast's curse on a footman fighting one of his side: the cursed footman misses now and then
// for the curse's 20 seconds, his foe never; then the curse is gone.
TEST_F(DebuffScenarioTest, TheCursedFootmanMissesUntilTheCurseEnds) {
    const Scenario scenario{
        .name = "the Ghast curses a footman that fights another",
        .units = {{.name = "ghast", .type = "hgst", .at = {-300, 0}},
                  {.name = "ally", .type = "kfot", .at = {0, 0}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {100, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"ghast"}, .order = AbilityAcrs::kCastOrderId, .target = "foe"}},
        .expectations = {{.step = Seconds(2.5), .unit = "foe", .carries = {"Bcrs"}},
                         {.step = Seconds(20),
                          .unit = "foe",
                          .carries = {"Bcrs"},
                          .events = EventCount{EventOf<MissTextShown>(), Seconds(2.5), AtLeast(2)}},
                         {.step = Seconds(20),
                          .unit = "ally",
                          .events = EventCount{EventOf<MissTextShown>(), 0, Exactly(0)}},
                         {.step = Seconds(23), .unit = "foe", .lacks = {"Bcrs"}}},
        .steps = Seconds(24),
        .saveAt = Seconds(8),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
