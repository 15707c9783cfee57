// A computer player's unit uses its abilities by itself in a fight: on the computer field the east
// seat's Ember Adept stands guard and the west player's footmen come at it. Struck with three
// of them around it, it switches its Ember Veil on; once they strike no more (they are handed to
// its side), the veil goes out five seconds after the last hit. Struck by one, it keeps the veil off.
// The east seat's footman shot at by an archer takes its defensive stance and gives it up three
// seconds after the last arrow; in its stance it loses half of what a footman out of it loses to
// each arrow. The east seat's Commander among three footmen stamps the ground,
// slowing them all; against one he does not. The east seat's Warden blesses its footman fighting
// three. A wolf of the hostile neutrals struck by a footman swallows it. A neutral Bandit Lord
// struck by a Warden, who cost his side much, throws his stun bolt at him; struck by a footman, not. The
// games saved during the fight go on alike after the load.

#include <gtest/gtest.h>

#include <vector>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_id.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
constexpr const char* kVeil = "BEim";
constexpr OrderId kMove = 0xD0012;
constexpr OrderId kAttack = AttackAbility::kOrderAttack;
constexpr const char* kDefend = "Adef";
constexpr const char* kStompSlow = "BHtc";
constexpr const char* kSwallowed = "Bdig";
constexpr const char* kBlessing = "Binf";
constexpr const char* kStunned = "BPSE";
constexpr std::int32_t kHostileNeutrals = 12;

class ComputerAbilityUseScenarioTest : public testing::ScenarioTest {};

// The east seat's Commander, standing guard, who has learned his stomp.
const UnitRow kCommander{.name = "commander",
                         .type = "Kcmd",
                         .owner = kComputer,
                         .at = {0, 1400},
                         .abilities = {"AKqs"},
                         .standsGuard = true};

// The guard and three footmen of the west player just east of it, who close in on it.
std::vector<UnitRow> AmongThreeFootmen(const UnitRow& guard) {
    return {guard,
            {.name = "first", .type = "kfot", .at = {150, 1400}},
            {.name = "second", .type = "kfot", .at = {120, 1500}},
            {.name = "third", .type = "kfot", .at = {120, 1300}}};
}
const CommandRow kThreeFootmenCloseIn{
    .step = Seconds(0.2), .select = {"first", "second", "third"}, .order = kMove, .point = Point{0, 1400}};

TEST_F(ComputerAbilityUseScenarioTest,
       AnEmberAdeptAmongThreeAttackersVeilsItselfUntilFiveSecondsAfterTheLastHit) {
    const Scenario scenario{
        .name = "a computer's adept veils itself among three footmen",
        .mapSeats = true,
        .units = AmongThreeFootmen(
            {.name = "adept", .type = "kemb", .owner = kComputer, .at = {0, 1400}, .standsGuard = true}),
        .commands = {kThreeFootmenCloseIn},
        // Handed to the computer, the footmen strike no more: the last hit falls just before 4 s.
        .handovers = {{.step = Seconds(4), .unit = "first", .owner = kComputer},
                      {.step = Seconds(4), .unit = "second", .owner = kComputer},
                      {.step = Seconds(4), .unit = "third", .owner = kComputer}},
        .expectations = {{.step = Seconds(3.5), .unit = "adept", .carries = {kVeil}},
                         {.step = Seconds(7.5), .unit = "adept", .carries = {kVeil}},
                         {.step = Seconds(9.5), .unit = "adept", .lacks = {kVeil}}},
        .steps = Seconds(10),
        .saveAt = Seconds(3),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, AnEmberAdeptStruckByOneFootmanKeepsItsVeilOff) {
    const Scenario scenario{
        .name = "a computer's adept keeps its veil off against one footman",
        .mapSeats = true,
        .units = {{.name = "adept", .type = "kemb", .owner = kComputer, .at = {0, 1400}, .standsGuard = true},
                  {.name = "footman", .type = "kfot", .at = {150, 1400}}},
        .commands = {{.step = Seconds(0.2), .select = {"footman"}, .order = kMove, .point = Point{0, 1400}}},
        .expectations = {{.step = Seconds(3.5), .unit = "adept", .life = Range{0, 449}, .lacks = {kVeil}}},
        .steps = Seconds(4),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, AFootmanShotAtTakesItsStanceUntilThreeSecondsAfterTheLastArrow) {
    const Scenario scenario{
        .name = "a computer's footman defends itself against an archer",
        .mapSeats = true,
        .units =
            {{.name = "footman", .type = "kfot", .owner = kComputer, .at = {0, 1400}, .standsGuard = true},
             {.name = "archer", .type = "karc", .at = {350, 1400}}},
        .commands = {{.step = Seconds(0.2), .select = {"archer"}, .order = kAttack, .target = "footman"}},
        // Handed to the computer, the archer shoots no more: its last arrow lands by 4.5 s.
        .handovers = {{.step = Seconds(4), .unit = "archer", .owner = kComputer}},
        .expectations = {{.step = Seconds(0.1), .unit = "footman", .switchedOff = {kDefend}},
                         {.step = Seconds(3.5), .unit = "footman", .switchedOn = {kDefend}},
                         {.step = Seconds(8.5), .unit = "footman", .switchedOff = {kDefend}}},
        .steps = Seconds(9),
        .saveAt = Seconds(3),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, ACommanderAmongThreeFootmenStampsTheGroundAndSlowsThemAll) {
    const Scenario scenario{
        .name = "a computer's commander stamps among three footmen",
        .mapSeats = true,
        .units = AmongThreeFootmen(kCommander),
        .commands = {kThreeFootmenCloseIn},
        .expectations = {{.step = Seconds(0.1), .unit = "first", .lacks = {kStompSlow}},
                         {.step = Seconds(3.5), .unit = "first", .carries = {kStompSlow}},
                         {.step = Seconds(3.5), .unit = "second", .carries = {kStompSlow}},
                         {.step = Seconds(3.5), .unit = "third", .carries = {kStompSlow}}},
        .steps = Seconds(4),
        .saveAt = Seconds(1),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, ACommanderStruckByOneFootmanKeepsHisStomp) {
    const Scenario scenario{
        .name = "a computer's commander keeps his stomp against one footman",
        .mapSeats = true,
        .units = {kCommander, {.name = "footman", .type = "kfot", .at = {150, 1400}}},
        .commands = {{.step = Seconds(0.2), .select = {"footman"}, .order = kMove, .point = Point{0, 1400}}},
        .expectations = {{.step = Seconds(3.5), .unit = "footman", .lacks = {kStompSlow}}},
        .steps = Seconds(4),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, AWolfStruckByAFootmanSwallowsIt) {
    const Scenario scenario{
        .name = "a neutral wolf swallows the footman that strikes it",
        .mapSeats = true,
        // Under the hostile neutrals' computer player, as the map's own creeps come at the start.
        .units = {{.name = "wolf",
                   .type = "nwlf",
                   .owner = kHostileNeutrals,
                   .at = {0, 1400},
                   .unitFlags = Unit::kFlagComputerControlled},
                  {.name = "footman", .type = "kfot", .at = {200, 1400}}},
        .commands = {{.step = Seconds(0.2), .select = {"footman"}, .order = kAttack, .target = "wolf"}},
        .expectations = {{.step = Seconds(0.1), .unit = "footman", .lacks = {kSwallowed}},
                         {.step = Seconds(6), .unit = "footman", .carries = {kSwallowed}}},
        .steps = Seconds(6),
        .saveAt = Seconds(2),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityUseScenarioTest, TheComputersWardenBlessesAFootmanFightingBesideHim) {
    std::vector<UnitRow> units = AmongThreeFootmen(
        {.name = "guard", .type = "kfot", .owner = kComputer, .at = {0, 1400}, .standsGuard = true});
    units.push_back(
        {.name = "warden", .type = "Kpal", .owner = kComputer, .at = {-150, 1400}, .standsGuard = true});
    const Scenario scenario{
        .name = "a computer's warden blesses his footman in a fight",
        .mapSeats = true,
        .units = units,
        .commands = {kThreeFootmenCloseIn},
        .expectations = {{.step = Seconds(0.1), .unit = "guard", .lacks = {kBlessing}},
                         {.step = Seconds(5), .unit = "guard", .carries = {kBlessing}}},
        .steps = Seconds(5),
        .saveAt = Seconds(1),
    };
    RunScenario(scenario, kComputerField, folder_.path());
}

// A Bandit Lord of the hostile neutrals and an attacker of the west player struck at him.
Scenario BanditLordStruckBy(const char* const name, const char* const attackerType) {
    return Scenario{
        .name = name,
        .mapSeats = true,
        .units = {{.name = "lord",
                   .type = "nbdl",
                   .owner = kHostileNeutrals,
                   .at = {0, 1400},
                   .unitFlags = Unit::kFlagComputerControlled},
                  {.name = "attacker", .type = attackerType, .at = {200, 1400}}},
        .commands = {{.step = Seconds(0.2), .select = {"attacker"}, .order = kAttack, .target = "lord"}},
        .steps = Seconds(4),
        .saveAt = Seconds(1),
    };
}

TEST_F(ComputerAbilityUseScenarioTest, ANeutralBanditLordStunsACostlyAttackerButNotAFootman) {
    Scenario costly = BanditLordStruckBy("a neutral bandit lord stuns the warden striking him", "Kpal");
    costly.expectations = {{.step = Seconds(0.1), .unit = "attacker", .lacks = {kStunned}},
                           {.step = Seconds(2), .unit = "attacker", .carries = {kStunned}}};
    RunScenario(costly, kComputerField, folder_.path());

    Scenario cheap = BanditLordStruckBy("a neutral bandit lord spares his bolt for a footman", "kfot");
    cheap.expectations = {{.step = Seconds(4), .unit = "attacker", .lacks = {kStunned}}};
    RunScenario(cheap, kComputerField, folder_.path());
}

// The same three arrows on a footman at full life (450): the computer's footman, who defends from
// the first arrow on, loses half of what the west player's footman, who does not, loses to each.
TEST_F(ComputerAbilityUseScenarioTest, ADefendingComputerFootmanLosesHalfOfEachArrow) {
    const struct {
        const char* name;
        bool computerFootman;
        // The footman's life after one arrow, after two and after three.
        Range lives[3];
    } cases[] = {
        {"the computer's defending footman", true, {{444.0f, 444.4f}, {436.9f, 437.2f}, {431.1f, 431.4f}}},
        {"the west player's footman", false, {{438.2f, 438.6f}, {423.9f, 424.3f}, {412.3f, 412.7f}}},
    };
    for (const auto& c : cases) {
        // The west player's archer is told to shoot; the computer's archer, standing guard, shoots
        // at once, with the same timing.
        Scenario scenario{
            .name = c.name,
            .mapSeats = true,
            .units = {{.name = "footman",
                       .type = "kfot",
                       .owner = c.computerFootman ? kComputer : 0,
                       .at = {0, 1400},
                       .standsGuard = c.computerFootman},
                      {.name = "archer",
                       .type = "karc",
                       .owner = c.computerFootman ? 0 : kComputer,
                       .at = {350, 1400},
                       .standsGuard = !c.computerFootman}},
            .expectations = {{.step = Seconds(1), .unit = "footman", .life = c.lives[0]},
                             {.step = Seconds(3), .unit = "footman", .life = c.lives[1]},
                             {.step = Seconds(5), .unit = "footman", .life = c.lives[2]}},
            .steps = Seconds(5),
        };
        if (c.computerFootman)
            scenario.commands = {
                {.step = Seconds(0.2), .select = {"archer"}, .order = kAttack, .target = "footman"}};
        RunScenario(scenario, kComputerField, folder_.path());
    }
}

}  // namespace
}  // namespace tessera
