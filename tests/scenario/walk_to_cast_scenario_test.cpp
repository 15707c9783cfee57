// Orders that walk their unit into reach before it casts (an item's spell at a far point, a unit's
// own spell at a far point, a spell at a far unit), each through a save made on the walk: the
// loaded game walks and casts step for step as the game that was saved.

#include <gtest/gtest.h>

#include <vector>

#include "scenario_fixture.h"

#include "sim/abilities/classes/debuffs/ability_aslo_slow.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

// The Warden's beacon flare, aimed at the ground within 800.
constexpr OrderId kFlareOrder = 0xD005C;

using WalkToCastScenarioTest = testing::ScenarioTest;

TEST_F(WalkToCastScenarioTest, AUnitSavedOnItsWalkToCastWalksAndCastsOnAsBeforeAfterALoad) {
    struct Case {
        const char* what;
        std::vector<UnitRow> units;
        CommandRow command;
        std::vector<ExpectRow> expectations;
    };
    const Case cases[] = {
        // The horn reaches 1200: the Warden stops 1200 short of the footman and brings him over.
        {"the Warden walks to blow the horn of gathering",
         {{.name = "caster", .type = "Kpal", .at = {0, 0}, .items = {"ihog"}},
          {.name = "footman", .type = "kfot", .at = {1800, 0}}},
         {.step = Seconds(1), .select = {"caster"}, .order = kItemUseFirstOrder, .point = Point{1800, 0}},
         {{.step = Seconds(2), .unit = "caster", .position = Near(240, 0, 40)},
          {.step = Seconds(4), .unit = "caster", .position = Near(600, 0, 40)},
          {.step = Seconds(4.5), .unit = "footman", .position = Near(600, 0, 120)}}},
        {"the Warden walks to light a beacon flare",
         {{.name = "caster", .type = "Kpal", .at = {0, 0}}},
         {.step = Seconds(1), .select = {"caster"}, .order = kFlareOrder, .point = Point{1600, 0}},
         {{.step = Seconds(2), .unit = "caster", .position = Near(240, 0, 40)},
          {.step = Seconds(4.5), .unit = "caster", .position = Near(800, 0, 40)}}},
        {"the dryad walks to slow a far spearman",
         {{.name = "caster", .type = "sdry", .at = {0, 0}},
          {.name = "foe", .type = "kspr", .owner = 1, .at = {1600, 0}}},
         {.step = Seconds(1), .select = {"caster"}, .order = AbilityAslo::kCastOrderId, .target = "foe"},
         {{.step = Seconds(2), .unit = "caster", .position = Near(240, 0, 40)},
          {.step = Seconds(5), .unit = "foe", .carries = {"Bslo"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scenario scenario{
            .name = c.what,
            .units = c.units,
            .commands = {c.command},
            .expectations = c.expectations,
            .steps = Seconds(6),
            .saveAt = Seconds(1.5),
            .compareEvery = Seconds(0.25),
        };
        Run(scenario);
    }
}

// Saved before the order, the loaded game takes the order at the step the saved game took it: the
// loaded game holds as many turns in hand as the saved one did, not a fresh game's lead on top of
// the rest of its turn (which put every order given in the first half second after a load a turn
// late, a plain move as much as any cast).
TEST_F(WalkToCastScenarioTest, AnOrderGivenSoonAfterALoadReachesItAtTheSameStep) {
    const Scenario scenario{
        .name = "the Warden is told to blow the horn soon after a load",
        .units = {{.name = "caster", .type = "Kpal", .at = {0, 0}, .items = {"ihog"}},
                  {.name = "footman", .type = "kfot", .at = {1800, 0}}},
        .commands = {{.step = Seconds(1),
                      .select = {"caster"},
                      .order = kItemUseFirstOrder,
                      .point = Point{1800, 0}}},
        .expectations = {{.step = Seconds(2), .unit = "caster", .position = Near(240, 0, 10)}},
        .steps = Seconds(3),
        .saveAt = Seconds(0.75),
        .compareEvery = Seconds(0.25),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
