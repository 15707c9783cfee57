// A laborer repairs a damaged barracks of his player in a game, sent by the right click as the
// session sends it, through a save taken while he works: its life rises to the whole over at least
// five seconds and his player pays for it piece by piece until it is whole. A site its builder
// left is taken up by a laborer's repair and finished, paid for as it grows; one whose builder
// still works it is joined, and taken up the moment that builder leaves. The tinker's and the
// tender's repairs are the laborer's under their own orders.

#include <gtest/gtest.h>

#include <algorithm>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aren_repair_variant.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"
#include "sim/abilities/classes/abilities/ability_arst_repair_variant.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

using namespace scenario;

using RepairScenarioTest = testing::ScenarioTest;

// The barracks (1200 life, built in 60 seconds, 160 gold and 60 lumber) is repaired whole in 6
// seconds for a quarter of its cost: from 100 life that is 5.5 seconds, and 40 gold and 15 lumber
// for the whole would be about 37 and 14 for what is missing, paid from the first second on.
TEST_F(RepairScenarioTest, ALaborerRepairsADamagedBarracksAndHisPlayerPaysAsHeWorks) {
    const Scenario scenario{
        .name = "a laborer repairs a barracks",
        .units = {{.name = "barracks", .type = "kbar", .at = {0, 0}, .life = 100},
                  {.name = "laborer", .type = "kwkr", .at = {300, 0}}},
        .resources = {{.player = 0, .gold = 100, .lumber = 100}},
        .commands = {{.step = Seconds(1),
                      .select = {"laborer"},
                      .order = AbilityArep::kDefaultTargetOrder,
                      .target = "barracks"}},
        .expectations =
            {{.step = Seconds(1), .unit = "barracks", .life = AtMost(101)},
             {.step = Seconds(4), .unit = "barracks", .life = Between(300, 1000)},
             {.step = Seconds(4), .player = 0, .gold = Between(70, 95), .lumber = Between(88, 98)},
             // Not whole within five seconds of the right click.
             {.step = Seconds(6), .unit = "barracks", .life = Between(700, 1199)},
             {.step = Seconds(10), .unit = "barracks", .life = AtLeast(1199)},
             {.step = Seconds(10), .player = 0, .gold = Between(55, 68), .lumber = Between(82, 90)},
             {.step = Seconds(13), .player = 0, .gold = Between(55, 68), .lumber = Between(82, 90)}},
        .steps = Seconds(13),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

// The builder of a barracks is called off at 10 s: the site waits, neither growing nor paid for,
// until a second laborer's repair takes it up at 16 s; it then grows on and is finished some six
// seconds after the 60 of its build time, and its player has paid its cost once, no more. The
// game is saved while the site waits for a builder.
TEST_F(RepairScenarioTest, ALaborersRepairTakesUpASiteItsBuilderLeftAndFinishesIt) {
    const TypeCode barracks = CodeFromString("kbar");
    ASSERT_EQ(GetUnitTypeBuildTime(barracks), 60);
    const Real gold = 500.0f - static_cast<Real>(GetUnitTypeGoldCost(barracks));
    const Real lumber = 500.0f - static_cast<Real>(GetUnitTypeLumberCost(barracks));
    const EventKind finished = EventOf<ConstructionNoticeDue>();
    const Scenario scenario{
        .name = "a laborer's repair takes up a site its builder left",
        .units = {{.name = "builder", .type = "kwkr", .at = {0, 0}},
                  {.name = "mender", .type = "kwkr", .at = {400, 400}}},
        .made = {{.name = "site", .type = "kbar"}},
        .resources = {{.player = 0, .gold = 500, .lumber = 500}},
        .commands = {{.step = 2, .select = {"builder"}, .order = barracks, .point = Point{400, 0}},
                     {.step = Seconds(10), .select = {"builder"}, .order = order_ids::kStop},
                     {.step = Seconds(16),
                      .select = {"mender"},
                      .order = AbilityArep::kCastOrderId,
                      .target = "site"}},
        .expectations =
            {
                {.step = Seconds(11), .unit = "site", .life = Between(150, 400)},
                {.step = Seconds(16), .unit = "site", .life = Between(150, 400)},
                {.step = Seconds(16), .player = 0, .gold = Between(gold + 100, gold + 150)},
                {.step = Seconds(25), .unit = "site", .life = Between(400, 700)},
                {.step = Seconds(64), .events = EventCount{.kind = finished, .count = Exactly(0)}},
                {.step = Seconds(72),
                 .player = 0,
                 .gold = Exactly(gold),
                 .lumber = Exactly(lumber),
                 .events = EventCount{.kind = finished, .count = Exactly(1)}},
            },
        .steps = Seconds(74),
        .saveAt = Seconds(13),
        .compareEvery = Seconds(5),
    };
    Run(scenario);
}

// A second laborer's repair joins the barracks' site at 5 s while its builder works it: he stands
// by, paying nothing (the site grows at its own rate). The builder is called off at 10 s; within
// the next check the helper is sent at the site again and takes it up, so that it is finished
// hardly later than its 60 seconds, its cost paid once. The game is saved while both work it.
TEST_F(RepairScenarioTest, ALaborersRepairJoinsASiteAndTakesItUpWhenItsBuilderLeaves) {
    const TypeCode barracks = CodeFromString("kbar");
    const Real gold = 500.0f - static_cast<Real>(GetUnitTypeGoldCost(barracks));
    const Real lumber = 500.0f - static_cast<Real>(GetUnitTypeLumberCost(barracks));
    const EventKind finished = EventOf<ConstructionNoticeDue>();
    const Scenario scenario{
        .name = "a laborer's repair joins a site and takes it up when its builder leaves",
        .units = {{.name = "builder", .type = "kwkr", .at = {0, 0}},
                  {.name = "helper", .type = "kwkr", .at = {400, 400}}},
        .made = {{.name = "site", .type = "kbar"}},
        .resources = {{.player = 0, .gold = 500, .lumber = 500}},
        .commands =
            {{.step = 2, .select = {"builder"}, .order = barracks, .point = Point{400, 0}},
             {.step = Seconds(5), .select = {"helper"}, .order = AbilityArep::kCastOrderId, .target = "site"},
             {.step = Seconds(10), .select = {"builder"}, .order = order_ids::kStop}},
        .expectations =
            {
                {.step = Seconds(9), .unit = "helper", .order = AbilityArep::kCastOrderId},
                {.step = Seconds(14), .unit = "helper", .order = AbilityArep::kCastOrderId},
                {.step = Seconds(14), .unit = "site", .life = Between(250, 450)},
                {.step = Seconds(25), .unit = "site", .life = Between(450, 700)},
                {.step = Seconds(66),
                 .player = 0,
                 .gold = Exactly(gold),
                 .lumber = Exactly(lumber),
                 .events = EventCount{.kind = finished, .count = Exactly(1)}},
            },
        .steps = Seconds(68),
        .saveAt = Seconds(7),
        .compareEvery = Seconds(5),
    };
    Run(scenario);
}

// The tinker mends a damaged workshop and the tender restores a damaged grove, each sent by its
// repair's own cast order, through a save taken while they work: the repair runs under it, the structure is
// whole within a tenth of its build time (at least 5 seconds) and its player pays for it as the work goes on.
TEST_F(RepairScenarioTest, TheTinkersAndTheTendersRepairsRunUnderTheirOwnOrdersAndArePaidAsTheyGo) {
    struct Case {
        const char* worker;
        const char* structure;
        OrderId castOrder;
    };
    for (const Case& c :
         {Case{"fwkr", "fwks", AbilityAren::kCastOrderId}, Case{"swkr", "sgro", AbilityArst::kCastOrderId}}) {
        SCOPED_TRACE(c.worker);
        const TypeCode type = CodeFromString(c.structure);
        const Real whole = GetUnitTypeBaseLife(type);
        ASSERT_GT(whole, 500.0f);
        const Real time = std::max(5.0f, 0.1f * static_cast<Real>(GetUnitTypeBuildTime(type)));
        const Real gold = 0.25f * static_cast<Real>(GetUnitTypeGoldCost(type));
        const Scenario scenario{
            .name = "a race's worker repairs its structure",
            .units = {{.name = "structure", .type = c.structure, .at = {0, 0}, .life = 100},
                      {.name = "worker", .type = c.worker, .at = {350, 0}}},
            .resources = {{.player = 0, .gold = 500, .lumber = 500}},
            .commands =
                {{.step = Seconds(1), .select = {"worker"}, .order = c.castOrder, .target = "structure"}},
            .expectations = {{.step = Seconds(3), .unit = "worker", .order = c.castOrder},
                             {.step = Seconds(3), .unit = "structure", .life = Between(101, whole - 100)},
                             {.step = Seconds(3), .player = 0, .gold = Between(500 - gold, 499)},
                             {.step = Seconds(3 + time), .unit = "structure", .life = AtLeast(whole - 1)},
                             {.step = Seconds(4 + time),
                              .player = 0,
                              .gold = Between(500 - gold - 1, 500 - 0.7f * gold)}},
            .steps = Seconds(5 + time),
            .saveAt = Seconds(2.5),
        };
        Run(scenario);
    }
}

}  // namespace
}  // namespace tessera
