// Who a group transport takes along, and in which order the kept ones are chosen.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using TransportChoiceTest = testing::AbilityWorldTest;

// Each case keeps the first of two candidates that differ in one respect and are alike in those
// that come before it.
TEST_F(TransportChoiceTest, KeptUnitsAreLikeTheCasterThenHeroesThenHigherThenNearerThenLaterHandles) {
    // The fields a case leaves out keep their defaults, so both candidates tie on them and the
    // named one decides.
    struct Case {
        const char* what;
        TransportCandidate first, second;
    };
    const Case cases[] = {
        {"like the caster beats a hero", {.level = 1, .matchesCaster = true}, {.level = 9, .isHero = true}},
        {"a hero beats a higher level", {.level = 1, .isHero = true}, {.level = 9}},
        {"a higher level beats a nearer one", {.distance = 900, .level = 3}, {.distance = 1, .level = 2}},
        {"nearer beats a higher handle",
         {.distance = 4, .handleIndex = 1},
         {.distance = 9, .handleIndex = 7}},
        {"between equals the higher handle", {.handleIndex = 8}, {.handleIndex = 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both input orders are tried, so a result that merely kept the front element would fail
        // one of them.
        for (const bool reversed : {false, true}) {
            std::vector<TransportCandidate> both =
                reversed ? std::vector{c.second, c.first} : std::vector{c.first, c.second};
            KeepFirstChosen(both, 1);
            // An assertion that stops the test, because the lines below index the first element.
            ASSERT_EQ(both.size(), 1u);
            // These three values are enough to tell the pair apart in each case: the two cases
            // decided by a flag also differ in level, 1 against 9.
            EXPECT_EQ(both[0].handleIndex, c.first.handleIndex);
            EXPECT_EQ(both[0].distance, c.first.distance);
            EXPECT_EQ(both[0].level, c.first.level);
        }
    }
}

// Guards the early return of KeepFirstChosen when the count equals the limit.
TEST_F(TransportChoiceTest, NoneIsDroppedOrReorderedWhenAllMayGo) {
    std::vector<TransportCandidate> found = {{.handleIndex = 1}, {.handleIndex = 9}, {.handleIndex = 5}};
    KeepFirstChosen(found, 3);
    // Sorting would have given 9, 5, 1, so a 1 in front and a 5 at the end show that the order
    // found was kept.
    EXPECT_EQ(found[0].handleIndex, 1u);
    EXPECT_EQ(found[2].handleIndex, 5u);
}

// A gathering that took nobody reports the smallest refusal it saw, from 97.
TEST_F(TransportChoiceTest, AGatheringWithoutTakersReportsItsSmallestRefusal) {
    Unit* const caster = PlacedUnit({300, 300}, 0);
    Unit* const foreign = PlacedUnit({320, 300}, 1);
    Unit* const standing = PlacedUnit({340, 300}, 0);
    Unit* const onItsWay = PlacedUnit({360, 300}, 0);
    // The marker ability alone makes the unit count as in transit, since CanTransport looks it up
    // by this code before it asks about movement.
    auto* const marker = CreateAgent(kInTransitCode);
    ASSERT_NE(marker, nullptr);
    static_cast<UnitOwnedAgent*>(marker)->SetOwnerUnit(onItsWay, nullptr);
    AddAbility(*onItsWay, *static_cast<UnitOwnedAgent*>(marker));

    EXPECT_EQ(CanTransport(*foreign, *caster), kTransportOtherPlayer);
    EXPECT_EQ(CanTransport(*standing, *caster), kTransportCannotMove);
    EXPECT_EQ(CanTransport(*onItsWay, *caster), kTransportInTransit);

    TransportGathering nobody;
    // A gathering that considered nobody keeps its starting value.
    EXPECT_EQ(nobody.bestRefusal, kTransportOtherPlayer);
    TransportGathering gathering;
    // The refusals come as 97, 170, 95. The smallest stays 97 after the second and drops to 95
    // with the third, so neither the first nor the largest would pass.
    for (Unit* const unit : {foreign, onItsWay, standing}) gathering.Consider(*unit, *caster, 300, 300, 0);
    EXPECT_TRUE(gathering.candidates.empty());
    EXPECT_EQ(gathering.bestRefusal, kTransportCannotMove);
}

}  // namespace
}  // namespace tessera
