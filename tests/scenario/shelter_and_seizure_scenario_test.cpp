// Three of the hollow's and the kindred's ways in a game, each also through a save, and alike in a
// second game and a second process fed the same commands:
// - the Grave Crawler heals only while it stands on the blight a spire spreads, and stops when it
//   walks off it;
// - a computer player's Laborers' Shelter under attack calls the Laborers near it inside ten
//   seconds after the last attack (until then they stay out);
// - once its side holds a Great Hall the shelter takes Laborers only: a footman told to board is
//   not taken, a laborer is;
// - the Haunt's soul seizure takes the enemy footman it is cast on for its side, and the haunt is
//   spent.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/possession/ability_apos_possession.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

class ShelterAndSeizureScenarioTest : public testing::ScenarioTest {
  protected:
    void ExpectAlike(Scenario scenario, const char* const filter, const char* const variable) {
        scenario.saveAt = 0;
        ExpectAlikeInASecondGameAndProcess(scenario, filter, variable);
    }
};

constexpr OrderId kMoveOrder = 0xD0012;
constexpr OrderId kAttackOrder = 0xD000F;
constexpr OrderId kBoardOrder = 0xD004B;
constexpr const char* kRiding = "Acrg";

Scenario CrawlersOnAndOffBlight() {
    return Scenario{
        .name = "grave crawlers heal on blight only",
        .units = {{.name = "spire", .type = "hbls", .at = {0, 0}},
                  {.name = "near", .type = "hgcr", .at = {0, -250}, .life = Real{100}},
                  {.name = "far", .type = "hgcr", .at = {1500, 0}, .life = Real{100}}},
        .commands =
            {{.step = Seconds(14), .select = {"near"}, .order = kMoveOrder, .point = Point{1500, -300}}},
        .expectations = {{.step = Seconds(10), .unit = "near", .carries = {"Ablr"}, .blighted = {{0, -250}}},
                         {.step = Seconds(10), .unit = "near", .lifeRate = Exactly(2.0f, 0.01f)},
                         {.step = Seconds(10), .unit = "far", .life = Exactly(100), .lifeRate = Exactly(0)},
                         {.step = Seconds(13), .unit = "near", .life = AtLeast(105)},
                         {.step = Seconds(22), .unit = "near", .lifeRate = Exactly(0)}},
        .steps = Seconds(22),
        .saveAt = Seconds(5),
    };
}

// The raider strikes the shelter until the shelter's bolts fell it; the laborer is called in ten
// seconds after the last blow, and not before. Without an attack nobody is called.
Scenario ShelterUnderAttack(const bool attacked = true) {
    Scenario scenario{
        .name = attacked ? "a computer's shelter calls its laborers in" : "a quiet shelter calls nobody",
        .units =
            {{.name = "shelter", .type = "ksht", .at = {0, 0}, .unitFlags = Unit::kFlagComputerControlled},
             {.name = "laborer", .type = "kwkr", .at = {350, 0}}},
        .expectations = {{.step = Seconds(6), .unit = "laborer", .present = true, .lacks = {kRiding}}},
        .steps = Seconds(40),
        .saveAt = Seconds(3),
    };
    if (!attacked) {
        scenario.expectations.push_back({.step = Seconds(40), .unit = "laborer", .lacks = {kRiding}});
        return scenario;
    }
    scenario.units.push_back(
        {.name = "raider", .type = "kfot", .owner = 1, .at = {0, 400}, .life = Real{30}});
    scenario.commands = {
        {.step = Seconds(0.5), .select = {"raider"}, .order = kAttackOrder, .target = "shelter"}};
    // Three bolts fell him by about 3 seconds, one blow of his landed before.
    scenario.expectations.push_back({.step = Seconds(5), .unit = "raider", .alive = false});
    scenario.expectations.push_back({.step = Seconds(10), .unit = "laborer", .lacks = {kRiding}});
    scenario.expectations.push_back(
        {.step = Seconds(40), .unit = "laborer", .present = true, .carries = {kRiding}});
    return scenario;
}

Scenario ShelterForLaborersOnly(const bool hall) {
    Scenario scenario{
        .name =
            hall ? "a shelter beside a hall takes laborers only" : "a shelter without a hall takes a footman",
        .units = {{.name = "shelter", .type = "ksht", .at = {0, 0}},
                  {.name = "laborer", .type = "kwkr", .at = {350, 0}},
                  {.name = "footman", .type = "kfot", .at = {-350, 0}}},
        .commands = {{.step = Seconds(1), .select = {"laborer"}, .order = kBoardOrder, .target = "shelter"},
                     {.step = Seconds(1), .select = {"footman"}, .order = kBoardOrder, .target = "shelter"}},
        .expectations = {{.step = Seconds(8), .unit = "laborer", .carries = {kRiding}},
                         hall ? ExpectRow{.step = Seconds(8), .unit = "footman", .lacks = {kRiding}}
                              : ExpectRow{.step = Seconds(8), .unit = "footman", .carries = {kRiding}}},
        .steps = Seconds(8),
        .saveAt = Seconds(2),
    };
    if (hall) scenario.units.push_back({.name = "hall", .type = "khal", .at = {0, -700}});
    return scenario;
}

Scenario HauntSeizesAFootman() {
    return Scenario{
        .name = "a haunt seizes a footman",
        .units = {{.name = "haunt", .type = "hhnt", .at = {-300, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {0, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"haunt"}, .order = AbilityApos::kOrderId, .target = "footman"}},
        .expectations = {{.step = Seconds(0.5), .unit = "footman", .owner = 1},
                         {.step = Seconds(5), .unit = "footman", .alive = true, .owner = 0},
                         {.step = Seconds(5), .unit = "haunt", .alive = false}},
        .steps = Seconds(5),
        .saveAt = Seconds(1.2),
    };
}

TEST_F(ShelterAndSeizureScenarioTest, TheGraveCrawlerHealsOnBlightOnly) {
    Run(CrawlersOnAndOffBlight());
}

TEST_F(ShelterAndSeizureScenarioTest, AnAttackedShelterCallsItsLaborersInAfterTheAttacks) {
    Run(ShelterUnderAttack());
    Run(ShelterUnderAttack(false));
}

TEST_F(ShelterAndSeizureScenarioTest, BesideAHallTheShelterTakesLaborersOnly) {
    Run(ShelterForLaborersOnly(true));
    Run(ShelterForLaborersOnly(false));
}

TEST_F(ShelterAndSeizureScenarioTest, TheHauntTakesTheFootmanForItsSide) {
    Run(HauntSeizesAFootman());
}

TEST_F(ShelterAndSeizureScenarioTest, TheCrawlersGoAlikeInASecondGameAndASecondProcess) {
    ExpectAlike(CrawlersOnAndOffBlight(), "ShelterAndSeizureScenarioTest.TheCrawlersGoAlike*",
                "TESSERA_CRAWLER_DIGEST");
}

TEST_F(ShelterAndSeizureScenarioTest, TheShelterGoesAlikeInASecondGameAndASecondProcess) {
    ExpectAlike(ShelterUnderAttack(), "ShelterAndSeizureScenarioTest.TheShelterGoesAlike*",
                "TESSERA_SHELTER_DIGEST");
}

TEST_F(ShelterAndSeizureScenarioTest, TheSeizureGoesAlikeInASecondGameAndASecondProcess) {
    ExpectAlike(HauntSeizesAFootman(), "ShelterAndSeizureScenarioTest.TheSeizureGoesAlike*",
                "TESSERA_SEIZURE_DIGEST");
}

}  // namespace
}  // namespace tessera
