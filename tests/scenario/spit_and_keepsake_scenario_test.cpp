// A marking spit, a hatching egg cluster and the summoning keepsakes, in a game. The Bone
// Spitter's spit hurts the sheep it strikes and marks it; the sheep then goes over to his side, and
// with no further spit the mark runs out and a gob flies from the sheep back to the spitter,
// hurting nobody. Broken, the egg cluster lets
// out its spiderlings for their time. Each keepsake, used from its slot, calls its creatures in
// front of the Warden for 40 seconds. Each game is saved half-way.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/units/orders/order_id.h"

namespace tessera {
namespace {

using namespace scenario;

using SpitAndKeepsakeScenarioTest = testing::ScenarioTest;

// The mark is put on at about 1.2 s and goes at about 6.2 s; the gob back lands and is gone by
// 7.5 s. A spitter who has walked off beyond twice his reach (900) gets nothing back.
TEST_F(SpitAndKeepsakeScenarioTest, TheSpitMarksWhatItStrikesAndFliesBackAsTheMarkGoes) {
    const struct {
        const char* name;
        std::optional<Point> walk;
        Range returning;
    } cases[] = {{"the spitter stays", std::nullopt, Exactly(1)},
                 {"the spitter walks off", Point{-1500, 0}, Exactly(0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CommandRow> commands = {
            {.step = Seconds(0.2),
             .select = {"spitter"},
             .order = AttackAbility::kOrderAttack,
             .target = "sheep"},
            {.step = Seconds(1.2), .select = {"spitter"}, .order = order_ids::kStop}};
        if (c.walk)
            commands.push_back(
                {.step = Seconds(1.4), .select = {"spitter"}, .order = move_plan::kMove, .point = c.walk});
        const Scenario scenario{
            .name = std::string("the bone spitter marks a sheep: ") + c.name,
            .units = {{.name = "spitter", .type = "hbsp", .at = {0, 0}},
                      {.name = "sheep", .type = "nshe", .owner = 1, .at = {300, 0}}},
            .commands = commands,
            // Ours after the first spit, the sheep is spat at no more.
            .handovers = {{.step = Seconds(1.2), .unit = "sheep", .owner = 0}},
            .expectations = {{.step = Seconds(0.6), .live = LiveAgents{"Mspa", Exactly(0)}},
                             {.step = Seconds(1.2), .live = LiveAgents{"Mspa", Exactly(1)}},
                             {.step = Seconds(2), .unit = "sheep", .life = AtMost(99), .carries = {"Bspa"}},
                             {.step = Seconds(5.8), .unit = "sheep", .carries = {"Bspa"}},
                             {.step = Seconds(5.8), .live = LiveAgents{"Mspa", Exactly(0)}},
                             {.step = Seconds(6.6), .unit = "sheep", .lacks = {"Bspa"}},
                             {.step = Seconds(6.6), .live = LiveAgents{"Mspa", c.returning}},
                             {.step = Seconds(8), .live = LiveAgents{"Mspa", Exactly(0)}}},
            .steps = Seconds(8),
            .saveAt = Seconds(3),
        };
        Run(scenario);
    }
}

TEST_F(SpitAndKeepsakeScenarioTest, TheBrokenEggClusterLetsOutSpiderlingsForTheirTime) {
    const Scenario scenario{
        .name = "warriors break the egg cluster",
        .units = {{.name = "warrior", .type = "kwar", .at = {-100, 0}},
                  {.name = "eggs", .type = "nsec", .owner = 1, .at = {0, 0}, .life = 1}},
        .made = {{.name = "spiderling", .type = "nspr", .owner = 1}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"warrior"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "eggs"}},
        .expectations =
            {{.step = Seconds(5), .unit = "eggs", .alive = false},
             {.step = Seconds(5), .live = LiveAgents{"BFig", Exactly(3)}},
             {.step = Seconds(5), .unit = "spiderling", .alive = true, .carries = {"BFig"}, .owner = 1},
             {.step = Seconds(33), .live = LiveAgents{"BFig", Exactly(0)}}},
        .steps = Seconds(34),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

TEST_F(SpitAndKeepsakeScenarioTest, EachKeepsakeCallsItsCreaturesInFrontOfItsCarrierForTheirTime) {
    const struct {
        const char* item;
        const char* called;
        std::int32_t count;
    } keepsakes[] = {{"ihbl", "ogru", 2}, {"idrk", "nrdr", 1}, {"icns", "nfrl", 1},
                     {"istn", "ngst", 1}, {"iurn", "nbal", 1}, {"ihnd", "nfel", 1}};
    for (const auto& k : keepsakes) {
        SCOPED_TRACE(k.item);
        const Scenario scenario{
            .name = std::string("the Warden uses his ") + k.item,
            .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {k.item}}},
            .made = {{.name = "called", .type = k.called}},
            .commands = {{.step = Seconds(0.5), .select = {"warden"}, .order = kItemUseFirstOrder}},
            .expectations =
                {{.step = Seconds(0.4), .live = LiveAgents{"BFig", Exactly(0)}},
                 {.step = Seconds(2), .unit = "called", .alive = true, .carries = {"BFig"}, .owner = 0},
                 {.step = Seconds(2), .live = LiveAgents{"BFig", Exactly(static_cast<Real>(k.count))}},
                 {.step = Seconds(42), .live = LiveAgents{"BFig", Exactly(0)}}},
            .steps = Seconds(42),
            .saveAt = Seconds(3),
        };
        Run(scenario);
    }
}

}  // namespace
}  // namespace tessera
