// The target debuffs and holds in a game, cast from the command card: each shows on its unit and
// ends on time, also through a save taken while it lasts.

#include <gtest/gtest.h>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

#include "sim/abilities/classes/abilities/ability_auns_unsummon.h"
#include "sim/abilities/classes/abilities/ability_ausl_sleep.h"
#include "sim/abilities/classes/debuffs/ability_aeer_roots.h"
#include "sim/abilities/classes/debuffs/ability_aeev_evasion_and_curse.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"
#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"
#include "sim/abilities/classes/debuffs/ability_aufa_frost_armor.h"
#include "sim/abilities/classes/debuffs/ability_auhf_frenzy.h"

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

// The Bloodcaller's frenzy on a footman of his side: it loses 10 life at once and 10 each second
// for 20 seconds, then no more.
TEST_F(DebuffScenarioTest, TheFrenzyDrainsItsUnitForItsTimeThenEnds) {
    const Scenario scenario{
        .name = "the Bloodcaller drives a footman into a frenzy",
        .units = {{.name = "bloodcaller", .type = "hbcl", .at = {0, 0}},
                  {.name = "ally", .type = "kfot", .at = {300, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"bloodcaller"},
                      .order = AbilityAuhf::kOrderId,
                      .target = "ally"}},
        .expectations =
            {{.step = Seconds(0.4), .unit = "ally", .life = Exactly(450), .lacks = {"Buhf"}},
             {.step = Seconds(5), .unit = "ally", .life = Between(390, 420), .carries = {"Buhf"}},
             {.step = Seconds(15), .unit = "ally", .life = Between(290, 320), .carries = {"Buhf"}},
             {.step = Seconds(23), .unit = "ally", .lacks = {"Buhf"}},
             {.step = Seconds(23), .unit = "ally", .life = Between(240, 260)},
             {.step = Seconds(26), .unit = "ally", .life = AtLeast(240)}},
        .steps = Seconds(26),
        .saveAt = Seconds(8),
    };
    Run(scenario);
}

// The Thornweaver's roots on a foe footman: it stays where it stands, loses 5 life a second and is
// seen by her side for 8 seconds; a foe hero, rooted after the cooldown, for 3.
TEST_F(DebuffScenarioTest, TheRootsHoldAndDrainTheirTargetAHeroForLess) {
    const Scenario scenario{
        .name = "the Thornweaver roots a footman, then a hero",
        .units = {{.name = "thornweaver", .type = "sthn", .at = {0, 0}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {560, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-560, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"thornweaver"},
                      .order = AbilityAEer::kOrderId,
                      .target = "foe"},
                     {.step = Seconds(10),
                      .select = {"thornweaver"},
                      .order = AbilityAEer::kOrderId,
                      .target = "foe hero"}},
        .expectations =
            {{.step = Seconds(0.4), .unit = "foe", .lacks = {"BEer"}},
             {.step = Seconds(2), .unit = "foe", .carries = {"BEer"}, .detectedFor = {0}},
             {.step = Seconds(5), .unit = "foe", .life = Between(420, 440), .carries = {"BEer"}},
             {.step = Seconds(7), .unit = "foe", .position = Near(560, 0, 1), .carries = {"BEer"}},
             {.step = Seconds(10), .unit = "foe", .lacks = {"BEer"}, .undetectedFor = {0}},
             {.step = Seconds(11.5), .unit = "foe hero", .carries = {"BEer"}},
             {.step = Seconds(15), .unit = "foe hero", .lacks = {"BEer"}}},
        .steps = Seconds(15.5),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

// The Thornweaver unmakes a grove of her side (1,200 life, cost 340 gold and 200 lumber): it loses
// 50 life a second until it is gone, and her side gets back half its cost as its life drains. A
// barracks of another race is not hers to unmake.
TEST_F(DebuffScenarioTest, TheUnmadeBuildingDrainsAwayAndPaysBackHalfItsCost) {
    const Scenario scenario{
        .name = "the Thornweaver unmakes a grove, and cannot unmake a barracks",
        .units = {{.name = "thornweaver", .type = "sthn", .at = {0, 0}},
                  {.name = "grove", .type = "sgro", .at = {256, 0}},
                  {.name = "barracks", .type = "kbar", .at = {-256, 0}}},
        .resources = {{.player = 0, .gold = 0, .lumber = 0}},
        .commands = {{.step = Seconds(0.2),
                      .select = {"thornweaver"},
                      .order = AbilityAuns::kOrderId,
                      .target = "barracks"},
                     {.step = Seconds(0.5),
                      .select = {"thornweaver"},
                      .order = AbilityAuns::kOrderId,
                      .target = "grove"}},
        .expectations =
            {{.step = Seconds(0.4), .unit = "grove", .player = 0, .lacks = {"Buns"}, .gold = Exactly(0)},
             {.step = Seconds(29),
              .unit = "barracks",
              .alive = true,
              .life = Exactly(1200),
              .lacks = {"Buns"}},
             {.step = Seconds(12), .unit = "grove", .alive = true, .carries = {"Buns"}},
             {.step = Seconds(12), .player = 0, .gold = Between(70, 100), .lumber = Between(40, 60)},
             {.step = Seconds(30), .unit = "grove", .alive = false},
             {.step = Seconds(30), .player = 0, .gold = Exactly(170), .lumber = Exactly(100)}},
        .steps = Seconds(30),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

// A building being unmade that passes to the neutral side is let go: it keeps the life it has left.
TEST_F(DebuffScenarioTest, AnUnmadeBuildingHandedToTheNeutralSideStopsDraining) {
    const Scenario scenario{
        .name = "the Thornweaver unmakes a grove that is handed to the neutral side",
        .units = {{.name = "thornweaver", .type = "sthn", .at = {0, 0}},
                  {.name = "grove", .type = "sgro", .at = {256, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"thornweaver"},
                      .order = AbilityAuns::kOrderId,
                      .target = "grove"}},
        .handovers = {{.step = Seconds(5), .unit = "grove", .owner = 13}},
        .expectations = {{.step = Seconds(4), .unit = "grove", .carries = {"Buns"}},
                         {.step = Seconds(6), .unit = "grove", .life = Between(900, 1050), .lacks = {"Buns"}},
                         {.step = Seconds(30), .unit = "grove", .alive = true, .life = AtLeast(900)}},
        .steps = Seconds(30),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// The Bloodcaller's slumber: the foe footman sleeps where it stands until the archer's arrow wakes
// it; the foe hero, put to sleep after the cooldown, sleeps its 5 seconds out.
TEST_F(DebuffScenarioTest, TheSlumberHoldsItsTargetUntilAHitOrItsTimeEnds) {
    const Scenario scenario{
        .name = "the Bloodcaller puts a footman and a hero to sleep",
        .units = {{.name = "bloodcaller", .type = "hbcl", .at = {0, 0}},
                  {.name = "archer", .type = "karc", .at = {-200, 600}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {560, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-560, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"bloodcaller"},
                      .order = AbilityAUsl::kOrderId,
                      .target = "foe"},
                     {.step = Seconds(3),
                      .select = {"archer"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "foe"},
                     {.step = Seconds(7.5),
                      .select = {"bloodcaller"},
                      .order = AbilityAUsl::kOrderId,
                      .target = "foe hero"}},
        .expectations = {{.step = Seconds(0.4), .unit = "foe", .lacks = {"BUsl"}},
                         {.step = Seconds(2), .unit = "foe", .carries = {"BUsl"}},
                         {.step = Seconds(3),
                          .unit = "foe",
                          .life = Exactly(450),
                          .position = Near(560, 0, 1),
                          .carries = {"BUsl"}},
                         {.step = Seconds(7.5), .unit = "foe", .life = AtMost(449), .lacks = {"BUsl"}},
                         {.step = Seconds(12), .unit = "foe hero", .carries = {"BUsl"}},
                         {.step = Seconds(15), .unit = "foe hero", .lacks = {"BUsl"}}},
        .steps = Seconds(15.5),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The Netcaster's net on a foe footman that goes for the swordsman beside it: it stops where the
// net caught it, short of the swordsman, and is seen by his side for 10 seconds; a foe hero,
// netted after the cooldown, is held for 3.
TEST_F(DebuffScenarioTest, TheNetHoldsItsTargetWhereItStandsAHeroForLess) {
    const Scenario scenario{
        .name = "the Netcaster nets a footman, then a hero",
        .units = {{.name = "netcaster", .type = "nntc", .at = {0, 0}},
                  {.name = "bait", .type = "kspr", .at = {560, 400}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {560, 0}},
                  {.name = "foe hero", .type = "Kpal", .owner = 1, .at = {-560, 0}}},
        .commands =
            {{.step = Seconds(0.2), .select = {"netcaster"}, .order = AbilityAens::kOrderId, .target = "foe"},
             {.step = Seconds(8),
              .select = {"netcaster"},
              .order = AbilityAens::kOrderId,
              .target = "foe hero"}},
        .expectations =
            {{.step = Seconds(0.1), .unit = "foe", .lacks = {"Beng"}},
             {.step = Seconds(2), .unit = "foe", .carries = {"Beng"}, .detectedFor = {0}},
             {.step = Seconds(7), .unit = "foe", .position = Near(560, 0, 250), .carries = {"Beng"}},
             {.step = Seconds(9.5), .unit = "foe hero", .carries = {"Beng"}},
             {.step = Seconds(12), .unit = "foe", .lacks = {"Beng"}, .undetectedFor = {0}},
             {.step = Seconds(13), .unit = "foe hero", .lacks = {"Beng"}}},
        .steps = Seconds(13.5),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

// The Netcaster's web on a foe footman, then his net on the same footman: the net only renews the
// web's hold (to the net's 10 seconds) and adds no second one.
TEST_F(DebuffScenarioTest, ANetOnAWebbedUnitOnlyRenewsTheHold) {
    const Scenario scenario{
        .name = "the Netcaster webs a footman, then nets it",
        .units = {{.name = "netcaster", .type = "nntc", .at = {0, 0}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {480, 0}}},
        .commands =
            {{.step = Seconds(0.2),
              .select = {"netcaster"},
              .order = AbilityAweb::kCastOrderId,
              .target = "foe"},
             {.step = Seconds(4), .select = {"netcaster"}, .order = AbilityAens::kOrderId, .target = "foe"}},
        .expectations = {{.step = Seconds(0.1), .unit = "foe", .lacks = {"Bweb"}},
                         {.step = Seconds(2), .unit = "foe", .carries = {"Bweb"}, .detectedFor = {0}},
                         {.step = Seconds(5.5), .unit = "foe", .carries = {"Bweb"}, .lacks = {"Beng"}},
                         {.step = Seconds(9), .unit = "foe", .carries = {"Bweb"}, .lacks = {"Beng"}},
                         {.step = Seconds(16), .unit = "foe", .lacks = {"Bweb", "Beng"}}},
        .steps = Seconds(16),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
