// More of a computer player's abilities used by themselves in a fight, on the computer field. The
// east seat's Commander, struck by the west player's footmen until they leave him at 100 life or
// less, takes his Bulwark up; struck while higher, he keeps it for later. The same Commander,
// carrying a healing draught, drinks it as soon as he misses what it gives back; carrying a
// sentinel stone or a rod of bones, he calls the stone sentinel once the hits leave him at 250
// life or less, the skeletons once they leave him badly hurt, and neither while he is well. A neutral Bandit
// Lord throws his stun bolt at a west Warden who only comes within 800 of him, and not at a
// footman who does. The games saved during the fight go on alike after the load.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kComputerField = "maps\\computer.tmap";
constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kHostileNeutrals = 12;
constexpr OrderId kMove = 0xD0012;
constexpr OrderId kAttack = AttackAbility::kOrderAttack;
constexpr const char* kShield = "BHds";
constexpr const char* kDraught = "Aipt";
constexpr const char* kStunned = "BPSE";

class ComputerAbilityRulesScenarioTest : public testing::ScenarioTest {};

// The Commander standing guard with his Bulwark learned (and whatever he carries) at the life
// given, and three west footmen beside him who strike at him.
Scenario CommanderStruck(const char* const name, const Real life, std::vector<const char*> items = {}) {
    return Scenario{
        .name = name,
        .mapSeats = true,
        .units = {{.name = "commander",
                   .type = "Kcmd",
                   .owner = kComputer,
                   .at = {0, 1400},
                   .abilities = {"AKbw"},
                   .items = std::move(items),
                   .life = life,
                   .standsGuard = true},
                  {.name = "first", .type = "kfot", .at = {120, 1400}},
                  {.name = "second", .type = "kfot", .at = {100, 1500}},
                  {.name = "third", .type = "kfot", .at = {100, 1300}}},
        .commands = {{.step = Seconds(0.2),
                      .select = {"first", "second", "third"},
                      .order = kAttack,
                      .target = "commander"}},
        .steps = Seconds(4),
        .saveAt = Seconds(1),
    };
}

TEST_F(ComputerAbilityRulesScenarioTest, TheComputersCommanderTakesHisBulwarkUpOnlyOnceTheHitsLeaveHimLow) {
    Scenario low = CommanderStruck("the commander at 130 life takes his bulwark up", 130);
    low.expectations = {{.step = Seconds(0.1), .unit = "commander", .lacks = {kShield}},
                        {.step = Seconds(4), .unit = "commander", .alive = true, .carries = {kShield}}};
    RunScenario(low, kComputerField, folder_.path());

    Scenario high = CommanderStruck("the commander at 500 life keeps his bulwark", 500);
    high.steps = Seconds(2);
    high.expectations = {{.step = Seconds(2), .unit = "commander", .lacks = {kShield}}};
    RunScenario(high, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityRulesScenarioTest, TheComputersCommanderDrinksHisDraughtOnceHeMissesWhatItGivesBack) {
    Scenario scenario = CommanderStruck("the commander drinks his draught", 300, {"ihpt"});
    scenario.expectations = {
        {.step = Seconds(0.1), .unit = "commander", .carries = {kDraught}},
        {.step = Seconds(2), .unit = "commander", .life = Range{450, 600}, .lacks = {kDraught}}};
    scenario.steps = Seconds(2);
    RunScenario(scenario, kComputerField, folder_.path());
}

TEST_F(ComputerAbilityRulesScenarioTest, TheCommanderCallsHisHelpersOnlyOnceTheHitsLeaveHimLowEnough) {
    const struct {
        const char* what;
        const char* item;
        const char* called;
        Real life;
        bool calls;
    } cases[] = {
        {"the sentinel at 300 life", "istn", "ngst", 300, true},
        {"no sentinel at 600 life", "istn", "ngst", 600, false},
        {"the skeletons at 230 life", "irob", "nske", 230, true},
        {"no skeletons at 600 life", "irob", "nske", 600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario = CommanderStruck(c.what, c.life, {c.item});
        scenario.made = {{.name = "called", .type = c.called, .owner = kComputer}};
        scenario.expectations = {{.step = Seconds(0.1), .unit = "called", .present = false},
                                 {.step = Seconds(4), .unit = "called", .present = c.calls}};
        if (!c.calls)
            scenario.expectations.push_back({.step = Seconds(4), .unit = "commander", .alive = true});
        RunScenario(scenario, kComputerField, folder_.path());
    }
}

// A Bandit Lord of the hostile neutrals and a west unit that walks up to about 350 from him and
// stops there, out of his fight.
Scenario ComesNearTheBanditLord(const char* const name, const char* const walkerType) {
    return Scenario{
        .name = name,
        .mapSeats = true,
        .units = {{.name = "lord",
                   .type = "nbdl",
                   .owner = kHostileNeutrals,
                   .at = {0, 1400},
                   .unitFlags = Unit::kFlagComputerControlled},
                  {.name = "walker", .type = walkerType, .at = {1000, 1900}}},
        .commands = {{.step = Seconds(0.2), .select = {"walker"}, .order = kMove, .point = Point{200, 1650}}},
        .steps = Seconds(6),
        .saveAt = Seconds(1),
    };
}

TEST_F(ComputerAbilityRulesScenarioTest, ANeutralBanditLordStunsAnEnemyHeroComingNearButNotAFootman) {
    Scenario hero = ComesNearTheBanditLord("a neutral bandit lord stuns a warden coming near", "Kpal");
    hero.expectations = {{.step = Seconds(0.1), .unit = "walker", .life = Range{1125, 1125}},
                         // One bolt's 75, less his armor, off his 1125.
                         {.step = Seconds(6), .unit = "walker", .life = Range{1045, 1060}}};
    RunScenario(hero, kComputerField, folder_.path());

    Scenario footman = ComesNearTheBanditLord("a neutral bandit lord lets a footman come near", "kfot");
    footman.expectations = {{.step = Seconds(6), .unit = "walker", .lacks = {kStunned}}};
    RunScenario(footman, kComputerField, folder_.path());
}

}  // namespace
}  // namespace tessera
