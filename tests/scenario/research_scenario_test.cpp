// Research on the scenario field: the kindred's barracks researches the blades by its player's
// order of the upgrade's code. The player pays when the research starts, and after its minute the
// barracks is pinged on its owner's minimap, and the footman that was there and a footman the barracks trains
// afterwards strike one point harder, through a save taken while the research runs. A cancelled research
// gives three quarters of its costs back; a barracks handed to another player while it researches gives them
// back to the player who paid, and nobody gains the level. The barracks' other researches (the drill,
// clarity) reach the units they name the same way.

#include <gtest/gtest.h>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "base/type_code.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {
namespace {

using namespace scenario;

using ResearchScenarioTest = testing::ScenarioTest;

constexpr OrderId kBlades = CodeFromString("Rkrg");
constexpr OrderId kTrainFootman = CodeFromString("kfot");
constexpr std::int32_t kGold = 500;
constexpr std::int32_t kLumber = 200;

Scenario ABarracksWithAFootman() {
    return Scenario{
        .units = {{.name = "barracks", .type = "kbar", .at = {300, 0}},
                  {.name = "footman", .type = "kfot", .at = {-300, 0}},
                  {.name = "other footman", .type = "kfot", .owner = 1, .at = {-300, 300}}},
        .resources = {{.player = 0, .gold = kGold, .lumber = kLumber},
                      {.player = 1, .gold = kGold, .lumber = kLumber}},
    };
}

TEST_F(ResearchScenarioTest, TheBladesResearchedAtTheBarracksSharpenOldAndNewFootmenThroughASave) {
    const std::int32_t gold = GetUpgradeGoldCost(kBlades, 1);
    const std::int32_t lumber = GetUpgradeLumberCost(kBlades, 1);
    const double researchSeconds = GetUpgradeResearchTime(kBlades, 1);
    ASSERT_EQ(gold, 100);
    ASSERT_EQ(lumber, 50);
    ASSERT_GT(researchSeconds, 10.0);
    const double done = 0.5 + researchSeconds;
    const double trained = done + 1 + GetUnitTypeBuildTime(kTrainFootman);
    Scenario scenario = ABarracksWithAFootman();
    scenario.name = "the barracks researches the blades";
    // The hall gives the food the recruit needs.
    scenario.units.push_back({.name = "hall", .type = "khal", .at = {300, -400}});
    scenario.made = {{.name = "recruit", .type = "kfot"}};
    scenario.commands = {{.step = Seconds(0.5), .select = {"barracks"}, .order = kBlades},
                         {.step = Seconds(done + 1), .select = {"barracks"}, .order = kTrainFootman}};
    const EventKind pinged = EventOf<ResearchNoticeDue>();
    scenario.expectations = {
        {.step = Seconds(1), .player = 0, .gold = Exactly(kGold - gold), .lumber = Exactly(kLumber - lumber)},
        {.step = Seconds(done - 1), .unit = "footman", .damageBonus = Exactly(0)},
        {.step = Seconds(done - 1),
         .unit = "barracks",
         .events = EventCount{.kind = pinged, .count = Exactly(0)}},
        {.step = Seconds(done + 0.5), .unit = "footman", .damageBonus = Exactly(1)},
        {.step = Seconds(done + 0.5),
         .unit = "barracks",
         .events = EventCount{.kind = pinged, .count = Exactly(1)}},
        {.step = Seconds(done + 0.5), .unit = "other footman", .damageBonus = Exactly(0)},
        {.step = Seconds(trained + 1), .unit = "recruit", .alive = true, .damageBonus = Exactly(1)},
        {.step = Seconds(trained + 1),
         .player = 0,
         .gold = Exactly(kGold - gold - GetUnitTypeGoldCost(kTrainFootman))},
    };
    scenario.steps = Seconds(trained + 1);
    scenario.saveAt = Seconds(20);
    scenario.compareEvery = Seconds(5);
    Run(scenario);
}

// One level is researched at one place at a time: a second barracks of the player is refused the
// blades while the first researches them, also after a save taken meanwhile (the player counts
// what its structures research), and takes them up once the first is done.
TEST_F(ResearchScenarioTest, ASecondBarracksIsRefusedWhatTheFirstResearchesUntilItIsDone) {
    const std::int32_t gold = GetUpgradeGoldCost(kBlades, 1);
    const double done = 0.5 + GetUpgradeResearchTime(kBlades, 1);
    ASSERT_GT(GetUpgradeMaxLevel(kBlades), 1);
    const std::int32_t secondGold = GetUpgradeGoldCost(kBlades, 2);
    Scenario scenario = ABarracksWithAFootman();
    scenario.name = "two barracks of one player research the blades";
    scenario.units.push_back({.name = "second barracks", .type = "kbar", .at = {300, 500}});
    scenario.resources[0].gold = 1000;
    scenario.commands = {{.step = Seconds(0.5), .select = {"barracks"}, .order = kBlades},
                         {.step = Seconds(1), .select = {"second barracks"}, .order = kBlades},
                         {.step = Seconds(5), .select = {"second barracks"}, .order = kBlades},
                         {.step = Seconds(done + 1), .select = {"second barracks"}, .order = kBlades}};
    scenario.expectations = {
        {.step = Seconds(2), .player = 0, .gold = Exactly(1000 - gold)},
        {.step = Seconds(6), .player = 0, .gold = Exactly(1000 - gold)},
        {.step = Seconds(done + 2), .player = 0, .gold = Exactly(1000 - gold - secondGold)},
    };
    scenario.steps = Seconds(done + 2);
    scenario.saveAt = Seconds(3);
    Run(scenario);
}

// The barracks' other researches, each in a game of its own: the drill speeds the laborer and
// sharpens the footman, clarity deepens the bane archer's mana (it fills up to the new maximum).
TEST_F(ResearchScenarioTest, TheBarracksOtherResearchesReachTheUnitsTheyName) {
    const Real speed = GetUnitTypeMoveSpeed(CodeFromString("kwkr"));
    ASSERT_GT(speed, 0.0f);
    struct Case {
        const char* what;
        OrderId upgrade;
        UnitRow unit;
        std::vector<ExpectRow> before;
        std::vector<ExpectRow> after;
    };
    const Case cases[] = {
        {"the drill",
         CodeFromString("Rkdr"),
         {.name = "laborer", .type = "kwkr", .at = {-300, -300}},
         {{.unit = "laborer", .moveSpeed = Exactly(speed)}, {.unit = "footman", .damageBonus = Exactly(0)}},
         {{.unit = "laborer", .moveSpeed = Exactly(speed + 20)},
          {.unit = "footman", .damageBonus = Exactly(1)},
          {.unit = "other footman", .damageBonus = Exactly(0)}}},
        {"clarity",
         CodeFromString("Rkcl"),
         {.name = "archer", .type = "kbna", .at = {-300, -300}},
         {{.unit = "archer", .mana = Exactly(200)}},
         {{.unit = "archer", .mana = Between(200.5f, 245.01f)}}},
    };
    const double researchSeconds = GetUpgradeResearchTime(CodeFromString("Rkdr"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario = ABarracksWithAFootman();
        scenario.name = std::string("the barracks researches ") + c.what;
        scenario.units.push_back(c.unit);
        scenario.commands = {{.step = Seconds(0.5), .select = {"barracks"}, .order = c.upgrade}};
        for (ExpectRow row : c.before) {
            row.step = Seconds(researchSeconds - 1);
            scenario.expectations.push_back(row);
        }
        for (ExpectRow row : c.after) {
            row.step = Seconds(researchSeconds + 10);
            scenario.expectations.push_back(row);
        }
        scenario.steps = Seconds(researchSeconds + 10);
        scenario.saveAt = Seconds(30);
        scenario.compareEvery = Seconds(5);
        Run(scenario);
    }
}

// Each other race researches at its own building by the same order: the forgeborn's Workshop its
// steam cores (the gyro walks a tenth faster), the sylvan Grove its deep roots (the vinekeeper
// heals half a point a second more), the hollow's Graveyard its bone binding (the ghast's armor).
TEST_F(ResearchScenarioTest, EachRacesBuildingResearchesItsUpgradesForItsUnits) {
    const TypeCode gyro = CodeFromString("fgol");
    const TypeCode vinekeeper = CodeFromString("svin");
    const TypeCode ghast = CodeFromString("hgst");
    struct Case {
        const char* building;
        const char* upgrade;
        const char* unitType;
        ExpectRow before;
        ExpectRow after;
    };
    const Case cases[] = {
        {"fwks",
         "Rfst",
         "fgol",
         {.moveSpeed = Exactly(GetUnitTypeMoveSpeed(gyro), 0.01f)},
         {.moveSpeed = Exactly(GetUnitTypeMoveSpeed(gyro) * 1.1f, 0.01f)}},
        {"sgro",
         "Rsvr",
         "svin",
         {.lifeRate = Exactly(GetUnitTypeLifeRegen(vinekeeper), 0.01f)},
         {.lifeRate = Exactly(GetUnitTypeLifeRegen(vinekeeper) + 0.5f, 0.01f)}},
        {"hgrh",
         "Rhbx",
         "hgst",
         {.armor = Exactly(GetUnitTypeArmor(ghast), 0.01f)},
         {.armor = Exactly(GetUnitTypeArmor(ghast) + 1, 0.01f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        const TypeCode upgrade = CodeFromString(c.upgrade);
        const double researchSeconds = GetUpgradeResearchTime(upgrade, 1);
        ExpectRow before = c.before;
        before.step = Seconds(researchSeconds - 1);
        before.unit = "unit";
        ExpectRow after = c.after;
        after.step = Seconds(researchSeconds + 3);
        after.unit = "unit";
        Scenario scenario{
            .name = std::string("the ") + c.building + " researches " + c.upgrade,
            .units = {{.name = "building", .type = c.building, .at = {300, 0}},
                      {.name = "unit", .type = c.unitType, .at = {-300, 0}}},
            .resources = {{.player = 0, .gold = kGold, .lumber = kLumber}},
            .commands = {{.step = Seconds(0.5), .select = {"building"}, .order = upgrade}},
            .expectations = {before, after},
            .steps = Seconds(researchSeconds + 3),
            .saveAt = Seconds(20),
            .compareEvery = Seconds(5),
        };
        Run(scenario);
    }
}

// Clarity, as it is learned, takes the spells off the kindred's units: a footman's blessing and
// the slow on him go, magic buffs of his and of his foes alike; the warding of the Warden's aura
// beside him, no spell, stays.
TEST_F(ResearchScenarioTest, ClarityTakesTheSpellsOffTheKindredAndLeavesTheAuras) {
    const TypeCode clarity = CodeFromString("Rkcl");
    const double researchSeconds = GetUpgradeResearchTime(clarity, 1);
    Scenario scenario = ABarracksWithAFootman();
    scenario.name = "clarity takes the spells off the footman";
    scenario.units[1].classes = {"Binf", "Bslo"};
    scenario.units[1].classBuffSeconds = Real(researchSeconds + 60);
    scenario.units.push_back({.name = "warden", .type = "Kpal", .at = {-300, -150}});
    scenario.commands = {{.step = Seconds(0.5), .select = {"barracks"}, .order = clarity}};
    scenario.expectations = {
        {.step = Seconds(researchSeconds - 1), .unit = "footman", .carries = {"Binf", "Bslo", "BHad"}},
        {.step = Seconds(researchSeconds + 5),
         .unit = "footman",
         .carries = {"BHad"},
         .lacks = {"Binf", "Bslo"}}};
    scenario.steps = Seconds(researchSeconds + 5);
    scenario.saveAt = Seconds(30);
    scenario.compareEvery = Seconds(5);
    Run(scenario);
}

// Each road that ends a research before its time: the refund of three quarters (37.5 lumber is
// 37) goes to the player who paid, and no footman of either player gains the level nor is the
// barracks pinged as done. A player short of gold is refused before anything is paid.
TEST_F(ResearchScenarioTest, AResearchEndedEarlyGivesItsPayerTheRefundAndNobodyTheLevel) {
    struct Case {
        const char* what;
        std::int32_t gold;
        std::vector<CommandRow> stop;
        std::vector<HandRow> handovers;
        std::int32_t goldAfter;
        std::int32_t lumberAfter;
    };
    const Case cases[] = {
        {"cancelled by its player",
         kGold,
         {{.step = Seconds(5), .select = {"barracks"}, .order = AbilityARes::kCancelOrder}},
         {},
         kGold - 25,
         kLumber - 13},
        {"its barracks handed to another player",
         kGold,
         {},
         {{.step = Seconds(5), .unit = "barracks", .owner = 1}},
         kGold - 25,
         kLumber - 13},
        {"refused for want of gold", 99, {}, {}, 99, kLumber},
    };
    const double researchSeconds = GetUpgradeResearchTime(kBlades, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario = ABarracksWithAFootman();
        scenario.name = std::string("a research ") + c.what;
        scenario.resources[0].gold = c.gold;
        scenario.commands = {{.step = Seconds(0.5), .select = {"barracks"}, .order = kBlades}};
        scenario.commands.insert(scenario.commands.end(), c.stop.begin(), c.stop.end());
        scenario.handovers = c.handovers;
        scenario.expectations = {
            {.step = Seconds(6), .player = 0, .gold = Exactly(c.goldAfter), .lumber = Exactly(c.lumberAfter)},
            {.step = Seconds(6), .player = 1, .gold = Exactly(kGold), .lumber = Exactly(kLumber)},
            {.step = Seconds(researchSeconds + 3), .unit = "footman", .damageBonus = Exactly(0)},
            {.step = Seconds(researchSeconds + 3), .unit = "other footman", .damageBonus = Exactly(0)},
            {.step = Seconds(researchSeconds + 3), .player = 0, .gold = Exactly(c.goldAfter)},
            {.step = Seconds(researchSeconds + 3),
             .unit = "barracks",
             .events = EventCount{.kind = EventOf<ResearchNoticeDue>(), .count = Exactly(0)}},
        };
        scenario.steps = Seconds(researchSeconds + 3);
        Run(scenario);
    }
}

}  // namespace
}  // namespace tessera
