// The call to arms on the scenario field: the Great Hall calls its player's Laborers around it;
// each walks to the hall and takes up arms as a Militia for a while, and the hall's release sends
// them back to turn into Laborers again and go back to the mine they worked. A Laborer far from
// the hall, or of another player, is not called. The game is saved while they are armed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_fixture.h"

#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

using namespace scenario;

using CallToArmsScenarioTest = testing::ScenarioTest;

constexpr std::int32_t kPassiveNeutral = 15;
constexpr OrderId kCall = 0xD0072;
constexpr OrderId kRelease = 0xD0073;
constexpr Point kHall{-700, -300};
// How near an armed worker stands to the hall's centre: the call's 150 from the hall's walls.
constexpr Real kNearHall = 320;

// Gathering Laborers are called, armed, saved, released and go back to the mine; the gold comes
// in again after the release.
TEST_F(CallToArmsScenarioTest, CalledLaborersTakeUpArmsAtTheHallAndGoBackToTheMineWhenReleased) {
    const std::vector<std::string> workers = {"laborer 1", "laborer 2", "laborer 3"};
    Scenario call{
        .name = "the hall calls its laborers to arms and releases them",
        .units = {{.name = "hall", .type = "khal", .at = kHall},
                  {.name = "mine", .type = "ngol", .owner = kPassiveNeutral, .at = {200, -300}},
                  {.name = "far", .type = "kwkr", .at = {1400, 600}},
                  {.name = "stranger", .type = "kwkr", .owner = 1, .at = {-450, 0}}},
        .commands =
            {{.step = Seconds(0.5), .select = workers, .order = AbilityAhrb::kOrderSmart, .target = "mine"},
             {.step = Seconds(8), .select = {"hall"}, .order = kCall},
             {.step = Seconds(24), .select = {"hall"}, .order = kRelease}},
        .steps = Seconds(60),
        .saveAt = Seconds(16),
        .compareEvery = Seconds(2),
    };
    for (std::size_t i = 0; i < workers.size(); ++i)
        call.units.push_back(
            {.name = workers[i], .type = "kwkr", .at = {-350, Real(-500 + 80 * static_cast<int>(i))}});
    for (const std::string& worker : workers) {
        call.expectations.push_back(
            {.step = Seconds(7.5), .unit = worker, .lacks = {"Bmil"}, .type = "kwkr"});
        call.expectations.push_back({.step = Seconds(20),
                                     .unit = worker,
                                     .position = Near(kHall.x, kHall.y, kNearHall),
                                     .carries = {"Bmil"},
                                     .type = "kmil"});
        call.expectations.push_back({.step = Seconds(40), .unit = worker, .lacks = {"Bmil"}, .type = "kwkr"});
        call.expectations.push_back(
            {.step = Seconds(40), .unit = worker, .order = AbilityAhrb::kOrderResumeHarvest});
    }
    for (const char* other : {"far", "stranger"})
        call.expectations.push_back({.step = Seconds(20), .unit = other, .lacks = {"Bmil"}, .type = "kwkr"});
    call.expectations.push_back({.step = Seconds(60), .player = 0, .gold = AtLeast(540)});
    Run(call);
}

// An armed worker that is not released turns back when its time runs out and stands; a unit made
// in its armed form is armed from the start.
TEST_F(CallToArmsScenarioTest, TheArmedFormEndsWithItsTimeAndAUnitMadeArmedIsArmedAtOnce) {
    const double armedSeconds = 45;
    const Scenario expiry{
        .name = "an armed laborer's time runs out",
        .units = {{.name = "hall", .type = "khal", .at = kHall},
                  {.name = "laborer", .type = "kwkr", .at = {-200, -300}},
                  {.name = "militia", .type = "kmil", .at = {-200, 200}}},
        .commands = {{.step = Seconds(1), .select = {"hall"}, .order = kCall}},
        .expectations =
            {
                {.step = 1, .unit = "militia", .carries = {"Bmil"}, .type = "kmil"},
                {.step = Seconds(6), .unit = "laborer", .carries = {"Bmil"}, .type = "kmil"},
                {.step = Seconds(armedSeconds - 1), .unit = "militia", .carries = {"Bmil"}, .type = "kmil"},
                {.step = Seconds(armedSeconds + 1), .unit = "militia", .lacks = {"Bmil"}, .type = "kwkr"},
                {.step = Seconds(armedSeconds + 8), .unit = "laborer", .lacks = {"Bmil"}, .type = "kwkr"},
            },
        .steps = Seconds(armedSeconds + 8),
        .saveAt = Seconds(10),
        .compareEvery = Seconds(4),
    };
    Run(expiry);
}

}  // namespace
}  // namespace tessera
