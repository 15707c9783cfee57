// The group fetch on a small world with the demo tables: the chosen units leave the world as the
// spell takes effect and come down around the caster as its cast ends, and a cast called off
// lets them show again where they stood.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "object/object_creation.h"
#include "objectdata/object_data_test_support.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/transports/ability_auds_group_fetch.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

constexpr TypeCode kFootman = CodeFromString("kfot");

// Sets up a caster of player 0 at (1400, 1400) whose fetch reaches 200 around the point and takes
// two units. The tests drive the ability by hand: CastAt stands for the effect and
// AbilityCastEnded for the end of the cast.
struct GroupFetchTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        demo.emplace();
        caster = Walker({1400, 1400}, 0);
        fetch = dynamic_cast<AbilityAUds*>(CreateAgent(AbilityAUds::kTypeCode));
        ASSERT_NE(fetch, nullptr);
        fetch->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *fetch);
        fetch->area[0].SetValue(200.0f);
        fetch->dataA[0].SetValue(2.0f);
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the unit type data goes while the demo tables
        // still stand, and the world goes last.
        ReleaseUnitTypeData();
        demo.reset();
        AbilityWorldTest::TearDown();
    }
    // Gives the unit a move ability and links it in moveAbility. A bare PlacedUnit has none, and
    // the point check answers kTransportCannotMove for it.
    Unit* Walker(Vector2 at, std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = kFootman;
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(*unit, 200);
        AddAbility(*unit, *move);
        SetToLiveAgent(unit->moveAbility, move);
        return unit;
    }
    // Calls the effect directly, without the order check. No cast target is set, which SpellEffect
    // requires before it fetches anyone.
    void CastAt(Vector2 at) {
        fetch->targetX.SetValue(at.x);
        fetch->targetY.SetValue(at.y);
        fetch->SpellEffect();
    }
    static bool Away(const Unit& unit) { return (unit.Flags() & kAgentFlagOutOfWorld) != 0; }
    static Vector2 At(const Unit& unit) {
        const Vector3 p = unit.GetPositionRef()->GetPosition();
        return {p.x, p.y};
    }
    std::optional<testing::DemoDataScope> demo;
    Unit* caster = nullptr;
    AbilityAUds* fetch = nullptr;
};

// Adds one unit at a time around the same point. The other player's unit alone gives
// kTransportOtherPlayer; a unit of the caster's player that cannot move changes the answer to
// kTransportCannotMove, the smaller code; one walker that may come turns it to 0, whatever the
// others were refused for.
TEST_F(GroupFetchTest, ThePointCheckAnswersTheSmallestRefusalWhenNobodyMayCome) {
    Walker({500, 500}, 1);
    EXPECT_EQ(fetch->CheckPointOrderForm(AbilityAUds::kOrderId, 500, 500), kTransportOtherPlayer);
    PlacedUnit({520, 500}, 0)->typeRecord = kFootman;
    EXPECT_EQ(fetch->CheckPointOrderForm(AbilityAUds::kOrderId, 500, 500), kTransportCannotMove);
    Walker({480, 500}, 0);
    EXPECT_EQ(fetch->CheckPointOrderForm(AbilityAUds::kOrderId, 500, 500), 0);
}

TEST_F(GroupFetchTest, TheChosenLeaveTheWorldAndComeDownAroundTheCasterKeepingTheirPlaces) {
    Unit* const west = Walker({460, 500}, 0);
    Unit* const east = Walker({540, 500}, 0);
    // It stands 90 from the point against 40 for the other two, well within the reach of 200, so
    // the count of two is what leaves it behind.
    Unit* const third = Walker({500, 590}, 0);
    CastAt({500, 500});
    ASSERT_EQ(fetch->slotCount, 2) << "dataA keeps two";
    EXPECT_TRUE(Away(*west) && Away(*east)) << "the nearer two go";
    EXPECT_FALSE(Away(*third));
    EXPECT_NE(FindAbility(*west, kInTransitCode, false, false, true, true), nullptr);
    EXPECT_EQ(CanTransport(*west, *caster), kTransportInTransit) << "nobody is taken twice";

    fetch->AbilityCastEnded(true);
    // The slots empty as soon as the missiles start, although the units are still out of the
    // world.
    EXPECT_EQ(fetch->slotCount, 0) << "each flies in its missile now";
    for (Unit* const unit : {west, east}) {
        EXPECT_TRUE(Away(*unit)) << "hidden while it flies";
        EXPECT_NE(FindAbility(*unit, kInTransitCode, false, false, true, true), nullptr);
    }
    // Lets enough game time pass for both missiles to land.
    Seconds(1.5f);
    for (Unit* const unit : {west, east}) {
        EXPECT_FALSE(Away(*unit));
        EXPECT_EQ(FindAbility(*unit, kInTransitCode, false, false, true, true), nullptr);
        // The count is back at 0 only if the raise made at the effect was matched by exactly one
        // lowering.
        EXPECT_EQ(unit->disableCount[2], 0) << "its abilities go again";
    }
    // The shift is 1400 - 500 = 900, so 460 becomes 1360 and 540 becomes 1440. The tolerance of 16
    // allows for a landing on the nearest free spot.
    EXPECT_NEAR(At(*west).x, 1360, 16);
    EXPECT_NEAR(At(*east).x, 1440, 16);
    EXPECT_NEAR(At(*west).y, 1400, 16);
    EXPECT_EQ(fetch->slotCount, 0);
}

TEST_F(GroupFetchTest, ACastCalledOffShowsTheUnitsAgainWhereTheyStood) {
    Unit* const west = Walker({460, 500}, 0);
    Unit* const east = Walker({540, 500}, 0);
    CastAt({500, 500});
    ASSERT_TRUE(Away(*west) && Away(*east));
    // Passing false means the cast stopped before its end, so no missile flies and the release
    // shows at once, with no time to pass first.
    fetch->AbilityCastEnded(false);
    for (Unit* const unit : {west, east}) {
        EXPECT_FALSE(Away(*unit));
        EXPECT_EQ(FindAbility(*unit, kInTransitCode, false, false, true, true), nullptr);
        EXPECT_EQ(unit->disableCount[2], 0) << "its abilities go again";
    }
    // Shown again, each takes the free spot of the grid nearest to where it stood.
    EXPECT_NEAR(At(*west).x, 460, 16);
    EXPECT_NEAR(At(*east).x, 540, 16);
    // With the flag down the ability can fetch again; left up, SpellEffect would return early.
    EXPECT_EQ(fetch->flags & AbilityAUds::kFlagFetching, 0u);
}

}  // namespace
}  // namespace tessera
