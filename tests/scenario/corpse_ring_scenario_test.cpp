// The hollow's charnel pit lays a husk at each place of its ring of four, one every five seconds,
// at 0, 90, 180 and 270 degrees around it, and stops once the ring is full; a husk taken away
// frees its place, which is filled again five seconds later; the pit's fall releases the husks
// (they die and decay) and takes its markers. The ring's husks are corpses to the corpse takers:
// a ghast raises skeletons from one and a feeding ghast feeds on another.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "base/real_math.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/corpse_ring/ability_agyc_held_corpse.h"
#include "sim/abilities/classes/corpse_ring/ability_agyd_corpse_spawner.h"
#include "sim/abilities/classes/corpses/ability_aacs_corpse_target_spell.h"
#include "sim/abilities/classes/raise/ability_arai_raise_skeletons.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using namespace scenario;

using CorpseRingScenarioTest = testing::ScenarioTest;

constexpr Real kPitX = -300;
constexpr Real kPitY = -300;
constexpr Real kDistance = 200;

Scenario ACharnelPit() {
    return Scenario{
        .name = "a charnel pit fills its ring of husks",
        .units = {{.name = "pit", .type = "hgyd", .at = {kPitX, kPitY}}},
        .made = {{.name = "east", .type = "ugho", .owner = 15},
                 {.name = "north", .type = "ugho", .owner = 15},
                 {.name = "west", .type = "ugho", .owner = 15},
                 {.name = "south", .type = "ugho", .owner = 15}},
        .expectations = {{.step = Seconds(4), .live = LiveAgents{"Agyc", Exactly(0, 0)}},
                         {.step = Seconds(6), .live = LiveAgents{"Agyc", Exactly(1, 0)}},
                         {.step = Seconds(21), .live = LiveAgents{"Agyc", Exactly(4, 0)}},
                         {.step = Seconds(30), .live = LiveAgents{"Agyc", Exactly(4, 0)}},
                         {.step = Seconds(30), .unit = "south", .alive = true}},
        .steps = Seconds(31),
        .saveAt = Seconds(12),
    };
}

TEST_F(CorpseRingScenarioTest, ThePitFillsItsRingOneHuskAtATimeThroughASave) {
    Run(ACharnelPit());
}

// The husks laid at 5 s (east) and 10 s (north): at 11 s the ghast raises skeletons from the east
// one and the feeding ghast is sent to feed where the north one lies. Each husk leaves the ring as
// it is taken, and the pit lays new ones in their places.
TEST_F(CorpseRingScenarioTest, TheRingsHusksAreRaisedAndFedOnAsCorpses) {
    Scenario scenario = ACharnelPit();
    scenario.name = "the corpse takers take the ring's husks";
    scenario.units.push_back({.name = "ghast", .type = "hgst", .at = {kPitX + kDistance, kPitY - 300}});
    scenario.units.push_back(
        {.name = "feeder", .type = "hgsf", .at = {kPitX - 200, kPitY + kDistance}, .life = 250});
    scenario.commands = {
        {.step = Seconds(11), .select = {"ghast"}, .order = AbilityArai::kCastOrderId, .target = "east"},
        {.step = Seconds(11),
         .select = {"feeder"},
         .order = AbilityAcan::kOrderId,
         .point = Point{kPitX, kPitY + kDistance + 20}}};
    scenario.expectations = {
        {.step = Seconds(10.5), .live = LiveAgents{"Agyc", Exactly(2, 0)}},
        {.step = Seconds(14), .live = LiveAgents{"Brai", AtLeast(1)}},
        {.step = Seconds(14), .unit = "east", .present = false},
        {.step = Seconds(14), .unit = "feeder", .lifeRate = AtLeast(14.9)},
        {.step = Seconds(14), .unit = "north", .alive = false},
    };
    scenario.steps = Seconds(15);
    scenario.saveAt = Seconds(12);
    Run(scenario);
}

AbilityAgyd* RingOf(Unit& pit) {
    return dynamic_cast<AbilityAgyd*>(FindAbility(pit, AbilityAgyd::kTypeCode, true, false, true, false));
}

TEST_F(CorpseRingScenarioTest, TheRingLiesAtTheFourQuartersStopsWhenFullAndFillsAPlaceThatIsFreed) {
    const Scenario scenario = ACharnelPit();
    ScenarioGame game(scenario);
    ASSERT_TRUE(game.Start(kScenarioMap));
    ASSERT_TRUE(game.PlayTo(Seconds(21)));
    Unit* const pit = game.FindUnit("pit");
    AbilityAgyd* const ring = RingOf(*pit);
    ASSERT_NE(ring, nullptr);
    const Vector3 centre = pit->position.GetPosition();
    // Place s at 2π·s/4: east, north, west, south, filled in that order.
    const struct {
        const char* name;
        Real dx;
        Real dy;
    } places[] = {
        {"east", kDistance, 0}, {"north", 0, kDistance}, {"west", -kDistance, 0}, {"south", 0, -kDistance}};
    for (std::int32_t place = 0; place < 4; ++place) {
        SCOPED_TRACE(places[place].name);
        Unit* const husk = game.FindUnit(places[place].name);
        ASSERT_NE(husk, nullptr);
        EXPECT_EQ(ring->CorpseAt(place), husk);
        const Vector3 at = husk->position.GetPosition();
        EXPECT_NEAR(at.x, centre.x + places[place].dx, 33.0f);
        EXPECT_NEAR(at.y, centre.y + places[place].dy, 33.0f);
        const auto* const held =
            dynamic_cast<AbilityAgyc*>(FindAbility(*husk, AbilityAgyc::kTypeCode, true, false, true, false));
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(held->IsHeld());
    }
    EXPECT_GT(ring->AbilityDisableCount(), 0) << "a full ring disables the pit";
    EXPECT_FALSE(ring->spawnTimer.IsScheduled());

    // A husk taken away (its hold removed first, as every taker does): its place is filled again
    // one interval later.
    Unit* const north = game.FindUnit("north");
    const ObjectHandle taken = north->Handle();
    RemoveHeldCorpseAbility(*north);
    EXPECT_EQ(ring->AbilityDisableCount(), 0);
    EXPECT_EQ(ring->CorpseAt(1), nullptr);
    ASSERT_TRUE(game.PlayTo(Seconds(25)));
    EXPECT_EQ(ring->CorpseAt(1), nullptr) << "not before the interval";
    ASSERT_TRUE(game.PlayTo(Seconds(27)));
    ASSERT_NE(ring->CorpseAt(1), nullptr);
    EXPECT_NE(ring->CorpseAt(1)->Handle(), taken);
    EXPECT_GT(ring->AbilityDisableCount(), 0) << "full again";

    // The pit's fall releases every husk: each dies.
    Unit* const east = game.FindUnit("east");
    pit->SetLife(kRealZero);
    ASSERT_TRUE(game.PlayTo(Seconds(28)));
    EXPECT_TRUE(east->IsDead());
    for (const AbilityAgyc* const held : CollectAgentsOfType<AbilityAgyc>(AbilityAgyc::kTypeCode, true))
        EXPECT_FALSE(held->IsHeld());
    game.End();
}

}  // namespace
}  // namespace tessera
