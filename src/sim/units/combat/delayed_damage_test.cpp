/*
 * Tests the delayed area damage as an agent of the class registry: the state of a new request,
 * what Init keeps, the trip through saved state with a pending timer, and loads whose band arrays
 * claim too many entries. No test lets a request fire. The last one edits saved bytes by offset,
 * so it depends on the order and size of the items in OwnState.
 */
#include "sim/units/combat/delayed_damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using DelayedAreaDamageTest = testing::ClassRegistryTest;

TEST_F(DelayedAreaDamageTest, ANewRequestHoldsFourEmptyBandsAndNoneInUse) {
    auto* const damage = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
    ASSERT_NE(damage, nullptr);
    EXPECT_FALSE(damage->timer.IsScheduled());
    EXPECT_EQ(damage->radii.count, 4);
    EXPECT_EQ(damage->amounts.count, 4);
    EXPECT_EQ(damage->count, 0);
    EXPECT_EQ(damage->source, AgentHandleField{});
    EXPECT_EQ(damage->CountFields(0), 1) << "its field block is the game agent's";
    // The agent's line, x and y, four radii with four amounts, the five words from count to
    // targetMask, then source and player: 18 labels.
    EXPECT_EQ(testing::DumpLabels(*damage).size(), 1u + 2 + 8 + 5 + 2);
}

TEST_F(DelayedAreaDamageTest, InitKeepsTheFirstFourBandsAndALiveSourceWithItsOwner) {
    auto* const source = Make<Unit>(kUnitCode);
    source->ownerIndex = 6;
    // One band more than fits: {50, 5} has to be dropped, which leaves {40, 4} in the last slot.
    const DamageBand bands[] = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}};
    auto* const damage = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
    damage->Init(2, 64, -32, bands, 5, 16, 0x2, 3, 0x20, source, 1);
    EXPECT_EQ(damage->count, 4);
    EXPECT_EQ(damage->radii[3].Value(), Real(40));
    EXPECT_EQ(damage->amounts[3].Value(), Real(4));
    EXPECT_EQ(damage->x.Value(), Real(64));
    EXPECT_EQ(damage->y.Value(), Real(-32));
    EXPECT_EQ(damage->source.Handle(), source->Handle());
    EXPECT_EQ(damage->player, 6) << "the source's owner, not the argument";
    EXPECT_TRUE(damage->timer.IsScheduled());
    EXPECT_EQ(damage->timer.GetRemaining(), Real(2));

    auto* const sourceless = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
    sourceless->Init(1, 0, 0, bands, 1, 0, 0, 0, 0, nullptr, 9);
    EXPECT_EQ(sourceless->player, 9);
    EXPECT_TRUE(sourceless->source.IsEmpty());
    // Removal takes the timer down with the object: the clock runs on without it.
    RemoveAgent(damage);
    RemoveAgent(sourceless);
    // Both delays, 2 and 1, lie within the 3 advanced here, so a timer that outlived its object
    // would come due.
    AdvanceFirstClock(3);
}

TEST_F(DelayedAreaDamageTest, ThePendingRequestTravelsInItsStateWithItsTimer) {
    auto* const source = Make<Unit>(kUnitCode);
    const DamageBand bands[] = {{300, 10}, {100, 50}};
    auto* const from = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
    from->Init(5, 128, 256, bands, 2, 32, 0x8, 2, 0x3E0, source, 4);
    // Init is not given this word, so it is set by hand for the round trip to carry.
    from->source.extra = -7;
    auto* const to = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_EQ(to->source, from->source);
    EXPECT_EQ(to->count, 2);
    EXPECT_EQ(to->damageFlags, 0x8u);
    EXPECT_EQ(to->timer.GetRemaining(), Real(5));
    RemoveAgent(from);
    RemoveAgent(to);
}

// The radii's length word sits after the agent's state, the timer's record and the point.
TEST_F(DelayedAreaDamageTest, AStoredBandArrayLongerThanFourFailsTheLoad) {
    auto* const from = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
    from->player = 3;
    MemoryStream saved;
    from->SaveState(saved);
    // Radii (1 + 4 words), amounts (1 + 4), five words, the source's three, the player.
    const std::uint32_t radiiAt = saved.Length() - 4 * (5 + 5 + 5 + 3 + 1);
    // The offset is 4 * 19 = 76 bytes back from the end. Finding the array length 4 there proves
    // it before any byte is changed.
    ASSERT_EQ(testing::WordsFrom(saved, radiiAt)[0], 4u);
    // The second offset lies 20 bytes on, past the length and four values of the radii, at the
    // length word of the amounts.
    for (const std::uint32_t at : {radiiAt, radiiAt + 4 * 5}) {
        std::vector<std::uint8_t> bytes(saved.Data(), saved.Data() + saved.Length());
        bytes[at] = 5;
        auto* const to = Make<DelayedAreaDamage>(CodeFromString("ddmg"));
        // Unlike the saved 3, so a load that read on after the failure would change it.
        to->player = 11;
        MemoryStream input(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        to->LoadState(input);
        EXPECT_TRUE(input.Failed()) << at;
        EXPECT_EQ(to->player, 11) << "nothing after the overrun is kept";
        EXPECT_EQ(to->radii.count, 4);
        EXPECT_EQ(to->amounts.count, 4);
    }
}

}  // namespace
}  // namespace tessera
