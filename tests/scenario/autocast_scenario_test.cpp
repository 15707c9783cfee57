// Autocast and the attacks' own abilities in a game: the Warden's battle blessing, switched to
// autocast through the session as the command card's right button sends it, blesses a fighting
// sparring swordsman by itself (a quarter of its 10 damage, rounded, and 3 armor beside the
// Warden's warding aura's 3), and the
// warriors' multiplied blows float their amounts. Both go through a save half-way.

#include <gtest/gtest.h>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_abar_armor_buff_spell.h"
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using AutocastScenarioTest = testing::ScenarioTest;

// The swordsman 480 from the Warden fights a foe 580 from him, beyond his own reach for a
// fight: with autocast off nothing is cast; once it is on the swordsman is blessed.
TEST_F(AutocastScenarioTest, TheBlessingCastsItselfOnAFightingAllyOnceItsAutocastIsOn) {
    const Scenario scenario{
        .name = "the Warden blesses a fighting swordsman by himself",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}},
                  {.name = "swordsman", .type = "kspr", .at = {0, 480}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {0, 580}}},
        .commands = {{.step = Seconds(4),
                      .select = {"warden"},
                      .order = AbilityAinf::kAutocastOnOrderId,
                      .flags = command_flags::kWholeSelection | command_flags::kOutsideQueue}},
        .expectations = {{.step = Seconds(4),
                          .unit = "swordsman",
                          .armor = Exactly(3),
                          .damageBonus = Exactly(0),
                          .lacks = {"Binf"}},
                         {.step = Seconds(8),
                          .unit = "swordsman",
                          .armor = Exactly(6),
                          .damageBonus = Exactly(3),
                          .carries = {"Binf"}},
                         {.step = Seconds(8), .unit = "foe", .lacks = {"Binf"}}},
        .steps = Seconds(9),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// The Vinekeeper's bark ward, cast by hand on a swordsman of his side: 4 armor for its 20
// seconds, through a save, and none once it ran out.
TEST_F(AutocastScenarioTest, TheBarkWardArmorsASwordsmanForItsTime) {
    const Scenario scenario{
        .name = "the Vinekeeper wards a swordsman",
        .units = {{.name = "vinekeeper", .type = "svin", .at = {0, 0}},
                  {.name = "swordsman", .type = "kspr", .at = {0, 200}}},
        .commands = {{.step = Seconds(1),
                      .select = {"vinekeeper"},
                      .order = AbilityAbar::kCastOrderId,
                      .target = "swordsman"}},
        .expectations = {{.step = Seconds(1), .unit = "swordsman", .armor = Exactly(0), .lacks = {"Bbar"}},
                         {.step = Seconds(4), .unit = "swordsman", .armor = Exactly(4), .carries = {"Bbar"}},
                         {.step = Seconds(20), .unit = "swordsman", .armor = Exactly(4), .carries = {"Bbar"}},
                         {.step = Seconds(26), .unit = "swordsman", .armor = Exactly(0), .lacks = {"Bbar"}}},
        .steps = Seconds(26),
        .saveAt = Seconds(10),
    };
    Run(scenario);
}

// Against four sparring swordsmen, a dozen blows or so, some of each warrior's float their
// multiplied amount: the Warrior's telling blow and the Raging Warrior's heavy blow (a class of its
// own below the telling blow's, which keeps its attempt count through the save).
Scenario WarriorAmongFoes(const char* const name, const char* const type) {
    return Scenario{
        .name = name,
        .units = {{.name = "warrior", .type = type, .at = {0, 0}},
                  {.name = "foe 1", .type = "kspr", .owner = 1, .at = {110, 0}},
                  {.name = "foe 2", .type = "kspr", .owner = 1, .at = {110, 70}},
                  {.name = "foe 3", .type = "kspr", .owner = 1, .at = {110, -70}},
                  {.name = "foe 4", .type = "kspr", .owner = 1, .at = {180, 0}}},
        .expectations = {{.step = Seconds(20),
                          .unit = "warrior",
                          .events = EventCount{EventOf<CriticalHitTextShown>(), 0, AtLeast(1)}}},
        .steps = Seconds(20),
        .saveAt = Seconds(8),
    };
}

TEST_F(AutocastScenarioTest, EachWarriorsMultipliedBlowFloatsItsAmount) {
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"the Warrior's telling blow", "kwar"}, {"the Raging Warrior's heavy blow", "kwrr"}};
    for (const auto& c : cases) Run(WarriorAmongFoes(c.name, c.type));
}

// The blows' rolls draw only from the game's own streams: a second game and a second process fed
// the same commands strike, multiply and kill alike.
TEST_F(AutocastScenarioTest, TheTellingBlowsFallAlikeInASecondGameAndASecondProcess) {
    Scenario scenario = WarriorAmongFoes("the Warrior's telling blow, twice and elsewhere", "kwar");
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "AutocastScenarioTest.TheTellingBlowsFallAlike*",
                                       "TESSERA_TELLING_BLOWS_DIGEST");
}

// A swordsman with the battle frenzy (a fifth of his attacks, by the growing chance) fights a
// plain one: with this seed an attack a little after 12 s sets it off, its buff lasts 4 seconds and is gone
// by 18 s. Saved at 6 s, so the loaded game must go on from the attempt count it saved.
TEST_F(AutocastScenarioTest, TheBattleFrenzyComesByItsGrowingChanceAndRunsOutThroughASave) {
    const Scenario scenario{
        .name = "a frenzied swordsman",
        .units = {{.name = "frenzied", .type = "kspr", .at = {0, 0}, .abilities = {"Abfz"}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {0, 100}}},
        .expectations = {{.step = Seconds(12), .unit = "frenzied", .lacks = {"Bbsk"}},
                         {.step = Seconds(13), .unit = "frenzied", .carries = {"Bbsk"}},
                         {.step = Seconds(16), .unit = "frenzied", .carries = {"Bbsk"}},
                         {.step = Seconds(18), .unit = "frenzied", .lacks = {"Bbsk"}}},
        .steps = Seconds(18),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

// The Commander's titan form, cast by hand: a second of growth, then he wears it for its 30
// seconds, through a save, and not after.
TEST_F(AutocastScenarioTest, TheTitanFormTransformsTheCommanderForItsTimeThroughASave) {
    const Scenario scenario{
        .name = "the Commander takes his titan form",
        .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}, .abilities = {"AKtf"}}},
        .commands = {{.step = Seconds(1), .select = {"commander"}, .order = AbilityAHav::kCastOrderId}},
        .expectations = {{.step = Seconds(1), .unit = "commander", .lacks = {"BHav"}},
                         {.step = Seconds(3), .unit = "commander", .carries = {"BHav"}},
                         {.step = Seconds(30), .unit = "commander", .carries = {"BHav"}},
                         {.step = Seconds(34), .unit = "commander", .lacks = {"BHav"}}},
        .steps = Seconds(34),
        .saveAt = Seconds(10),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
