// Changes of form, a faded unit and the Warden's rally call in a game, with commands sent through
// the session as the command card's buttons and the aiming cursor send them, each through a save
// taken in the middle of what it shows.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_abrf_caster_form_change.h"
#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"
#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"
#include "sim/abilities/classes/transports/ability_auds_group_fetch.h"

namespace tessera {
namespace {

using namespace scenario;

using MorphTransportScenarioTest = testing::ScenarioTest;

constexpr OrderId kBurrow = AbilityAbrf::kAnswers[0];
constexpr OrderId kSurface = AbilityAbrf::kAnswers[1];

// The crawler burrows and comes up again; a crawler made burrowed is burrowed at once, so that
// its first order is the way up. The save falls inside the first change.
TEST_F(MorphTransportScenarioTest, ACrawlerBurrowsAndSurfacesAndOneMadeBurrowedIsBurrowedAtOnce) {
    const Scenario scenario{
        .name = "two crawlers change their form",
        .units = {{.name = "crawler", .type = "fcrw", .at = {0, 0}},
                  {.name = "burrowed", .type = "fcrx", .at = {300, 0}}},
        .commands = {{.step = Seconds(1), .select = {"crawler"}, .order = kBurrow},
                     {.step = Seconds(1), .select = {"burrowed"}, .order = kSurface},
                     {.step = Seconds(5), .select = {"crawler"}, .order = kSurface}},
        .expectations = {{.step = Seconds(1.5), .unit = "crawler", .type = "fcrw"},
                         {.step = Seconds(4), .unit = "crawler", .alive = true, .type = "fcrx"},
                         {.step = Seconds(4), .unit = "burrowed", .type = "fcrw"},
                         {.step = Seconds(8), .unit = "crawler", .type = "fcrw"}},
        .steps = Seconds(9),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// A faded footman stands next to a warrior of the enemy, who does not see it and leaves it alone.
TEST_F(MorphTransportScenarioTest, AFadedUnitIsLeftAloneByAnEnemyThatCannotSeeIt) {
    const Scenario scenario{
        .name = "a faded footman beside an enemy warrior",
        .units =
            {{.name = "footman", .type = "kfot", .at = {0, 0}, .classes = {"Binv"}, .classBuffSeconds = 60},
             {.name = "warrior", .type = "kwar", .owner = 1, .at = {120, 0}}},
        .expectations = {{.step = Seconds(1), .unit = "footman", .carries = {"Binv"}},
                         {.step = Seconds(8), .unit = "footman", .life = AtLeast(450)}},
        .steps = Seconds(8),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// The Commander veils a footman, who fades out and stays unseen while he waits; his first attack
// once the fade is done shows him again. The save falls while he still fades.
TEST_F(MorphTransportScenarioTest, AVeiledFootmanStaysUnseenUntilHeAttacks) {
    const Scenario scenario{
        .name = "the Commander veils a footman",
        .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .at = {150, 0}},
                  {.name = "warrior", .type = "kwar", .owner = 1, .at = {1400, 0}}},
        .commands = {{.step = Seconds(1),
                      .select = {"commander"},
                      .order = AbilityAivs::kOrderId,
                      .target = "footman"},
                     {.step = Seconds(5),
                      .select = {"footman"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "warrior"}},
        .expectations = {{.step = Seconds(1), .unit = "footman", .lacks = {"Binv"}},
                         {.step = Seconds(2), .unit = "footman", .carries = {"Binv"}},
                         {.step = Seconds(4.5), .unit = "footman", .carries = {"Binv"}},
                         {.step = Seconds(12), .unit = "footman", .lacks = {"Binv"}}},
        .steps = Seconds(12),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The Warden, given the archers' rally call, calls the two footmen by the point: they leave as the spell
// takes effect and stand around him a second later, in the same places around him as they stood around the
// point.
TEST_F(MorphTransportScenarioTest, TheRallyCallBringsTheUnitsAroundThePointToTheWarden) {
    const Scenario scenario{
        .name = "the Warden rallies two footmen",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .abilities = {"Arly"}},
                  {.name = "north", .type = "kfot", .at = {600, 60}},
                  {.name = "south", .type = "kfot", .at = {600, -60}}},
        .commands = {{.step = Seconds(1),
                      .select = {"warden"},
                      .order = AbilityAUds::kOrderId,
                      .point = Point{600, 0}}},
        .expectations =
            {{.step = Seconds(1.6), .unit = "north", .carries = {"Btrv"}},
             {.step = Seconds(4), .unit = "north", .position = Near(0, 60, 48), .lacks = {"Btrv"}},
             {.step = Seconds(4), .unit = "south", .position = Near(0, -60, 48), .lacks = {"Btrv"}}},
        .steps = Seconds(5),
        .saveAt = Seconds(1.7),
    };
    Run(scenario);
}

// Stopped while the footmen are on their way, the Warden lets them show again where they stood (on
// the free spot of the grid nearest to it).
TEST_F(MorphTransportScenarioTest, ARallyCallCalledOffLeavesTheUnitsWhereTheyStood) {
    const Scenario scenario{
        .name = "the Warden's rally call called off",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .abilities = {"Arly"}},
                  {.name = "north", .type = "kfot", .at = {600, 60}},
                  {.name = "south", .type = "kfot", .at = {600, -60}}},
        .commands = {{.step = Seconds(1),
                      .select = {"warden"},
                      .order = AbilityAUds::kOrderId,
                      .point = Point{600, 0}},
                     {.step = Seconds(1.7), .select = {"warden"}, .order = order_ids::kStop}},
        .expectations =
            {{.step = Seconds(1.6), .unit = "south", .carries = {"Btrv"}},
             {.step = Seconds(3), .unit = "north", .position = Near(600, 60, 20), .lacks = {"Btrv"}},
             {.step = Seconds(3), .unit = "south", .position = Near(600, -60, 20), .lacks = {"Btrv"}}},
        .steps = Seconds(4),
        .saveAt = Seconds(1.65),
    };
    Run(scenario);
}

// The Commander marches with the footman beside him to a footman far off, named or as the unit
// nearest to a point: as the cast ends they stand by the far one, each keeping his place; a march
// called off moves nobody, and a point with no unit of his side within 1000 is refused. The save
// falls within the cast.
TEST_F(MorphTransportScenarioTest, TheMarchTakesTheCommanderAndTheUnitsAroundHimToAUnitOfHisSide) {
    struct Case {
        const char* what;
        const char* target;
        std::optional<Point> point;
        bool calledOff;
        bool moves;
    };
    const Case cases[] = {
        {"the Commander marches", "far", std::nullopt, false, true},
        {"the Commander marches to the unit nearest a point", "", Point{1300, -100}, false, true},
        {"the Commander's march called off", "far", std::nullopt, true, false},
        {"the Commander's march to a point with nobody near", "", Point{1500, 1400}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CommandRow> commands = {{.step = Seconds(1),
                                             .select = {"commander"},
                                             .order = AbilityAHmt::kOrderId,
                                             .target = c.target,
                                             .point = c.point}};
        if (c.calledOff)
            commands.push_back({.step = Seconds(1.6), .select = {"commander"}, .order = order_ids::kStop});
        const Point commanderAt = c.moves ? Point{1500, -200} : Point{0, 0};
        const Point besideAt = c.moves ? Point{1500, -80} : Point{0, 120};
        const Scenario scenario{
            .name = c.what,
            .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}},
                      {.name = "beside", .type = "kfot", .at = {0, 120}},
                      {.name = "far", .type = "kfot", .at = {1500, -200}}},
            .commands = commands,
            .expectations = {{.step = Seconds(1.2), .unit = "commander", .position = Near(0, 0, 16)},
                             {.step = Seconds(4),
                              .unit = "commander",
                              .position = Near(commanderAt.x, commanderAt.y, 96)},
                             {.step = Seconds(4),
                              .unit = "beside",
                              .position = Near(besideAt.x, besideAt.y, 96)}},
            .steps = Seconds(5),
            .saveAt = Seconds(1.5),
        };
        Run(scenario);
    }
}

// The rally call, the march and a change of form in one game play alike in a second game of the
// process and in a second process.
TEST_F(MorphTransportScenarioTest, TheRallyCallTheMarchAndABurrowPlayAlikeInASecondGameAndProcess) {
    Scenario scenario{
        .name = "a rally call, a march and a burrow side by side",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .abilities = {"Arly"}},
                  {.name = "north", .type = "kfot", .at = {600, 60}},
                  {.name = "south", .type = "kfot", .at = {600, -60}},
                  {.name = "commander", .type = "Kcmd", .at = {0, -900}},
                  {.name = "beside", .type = "kfot", .at = {0, -780}},
                  {.name = "far", .type = "kfot", .at = {1500, -1100}},
                  {.name = "crawler", .type = "fcrw", .at = {-600, 0}}},
        .commands =
            {{.step = Seconds(1),
              .select = {"warden"},
              .order = AbilityAUds::kOrderId,
              .point = Point{600, 0}},
             {.step = Seconds(1), .select = {"commander"}, .order = AbilityAHmt::kOrderId, .target = "far"},
             {.step = Seconds(1), .select = {"crawler"}, .order = kBurrow}},
        .expectations = {{.step = Seconds(4), .unit = "north", .position = Near(0, 60, 48)},
                         {.step = Seconds(4), .unit = "commander", .position = Near(1500, -1100, 96)},
                         {.step = Seconds(4), .unit = "crawler", .type = "fcrx"}},
        .steps = Seconds(5),
    };
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "MorphTransportScenarioTest.TheRallyCallTheMarch*",
                                       "TESSERA_TRANSPORT_DIGEST");
}

}  // namespace
}  // namespace tessera
