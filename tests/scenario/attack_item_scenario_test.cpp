// What rides on attacks in a game, through a save: the orbs the Warden carries, the Venom Thrower's
// darts, the Bane Archer's poison arrows once their autocast is on, and the Frostcaller's freezing
// bolts and the Frost Catapult's frost shells, each ordered to attack an enemy sparring swordsman with a
// second one beside him.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/attack_modifiers/ability_aepa_poison_arrows.h"

namespace tessera {
namespace {

using namespace scenario;

using AttackItemScenarioTest = testing::ScenarioTest;

constexpr CommandFlags kSwitch = command_flags::kWholeSelection | command_flags::kOutsideQueue;

struct AttackCase {
    const char* what;
    const char* attacker;
    std::vector<const char*> items;
    // The struck unit's type: one that lasts the fight's first seconds against the attacker.
    const char* foe;
    // Sent before the attack order (0 for none).
    OrderId firstOrder;
    // What the struck swordsman carries a while into the fight.
    std::vector<const char*> struckCarries;
    // The life the swordsman beside him has left (whole: no splash reached him; a ranged attacker
    // has picked him by itself before the order comes, and its first shot still goes to him).
    Range besideLife;
};

Scenario AnAttack(const AttackCase& c) {
    std::vector<CommandRow> commands;
    // The autocast switch, as the button's right click sends it.
    if (c.firstOrder != 0)
        commands.push_back(
            {.step = Seconds(0.3), .select = {"attacker"}, .order = c.firstOrder, .flags = kSwitch});
    commands.push_back({.step = Seconds(0.5),
                        .select = {"attacker"},
                        .order = AttackAbility::kOrderAttack,
                        .target = "foe"});
    return Scenario{
        .name = c.what,
        .units = {{.name = "attacker", .type = c.attacker, .at = {0, 0}, .items = c.items},
                  {.name = "foe", .type = c.foe, .owner = 1, .at = {300, 0}},
                  {.name = "beside", .type = "kspr", .owner = 1, .at = {300, 100}}},
        .commands = commands,
        // Early, while the struck swordsman still stands and is the only one struck.
        .expectations = {{.step = Seconds(2), .unit = "beside", .life = c.besideLife},
                         {.step = Seconds(2.5), .unit = "foe", .alive = true, .carries = c.struckCarries}},
        .steps = Seconds(5),
        .saveAt = Seconds(2),
        .compareEvery = Seconds(0.5),
    };
}

TEST_F(AttackItemScenarioTest, TheOrbsPoisonsAndFreezesReachWhatTheAttacksStrike) {
    // The sparring swordsman's whole life; he does not regenerate.
    const Real whole = 100;
    const AttackCase cases[] = {
        {"the rime orb slows", "Kpal", {"iorm"}, "kfot", 0, {"Bfro"}, AtLeast(whole)},
        {"the still orb stops", "Kpal", {"iost"}, "kfot", 0, {"Bfre"}, AtLeast(whole)},
        {"the unmaking orb purges", "Kpal", {"ioun"}, "kfot", 0, {"Bprg"}, AtLeast(whole)},
        {"the might orb only adds", "Kpal", {"iomt"}, "kfot", 0, {}, AtLeast(whole)},
        {"the darts poison", "nvth", {}, "kspr", 0, {"Bspo"}, AtLeast(0)},
        {"the arrows poison once switched on",
         "kbna",
         {},
         "kspr",
         AbilityAEpa::kAutocastOnOrderId,
         {"Bpoi"},
         AtLeast(0)},
        {"the bolts freeze", "sfrc", {}, "kspr", 0, {"Bfrz"}, AtLeast(0)},
        {"the frost shells slow", "kfct", {}, "kfot", 0, {"Bfro"}, AtLeast(0)},
        // The swordsman beside is not the Warden's target: only the splash hurts him.
        {"the ember orb splashes", "Kpal", {"ioem"}, "kfot", 0, {}, AtMost(whole - 5)},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario = AnAttack(c);
        Run(scenario);
    }
}

}  // namespace
}  // namespace tessera
