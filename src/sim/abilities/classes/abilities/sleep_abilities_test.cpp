// The sleep abilities and the sleepers they keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/abilities/ability_acsp_structure_sleep.h"
#include "sim/abilities/classes/abilities/ability_alam_sacrifice_worker.h"
#include "sim/abilities/classes/abilities/ability_asla_night_sleep.h"
#include "sim/abilities/classes/abilities/unit_holding_ability_test.h"
#include "sim/abilities/classes/buffs/buff_bdef_armor_bonus.h"
#include "sim/abilities/classes/items/ability_aida_item_area_armor.h"
#include "sim/abilities/classes/items/ability_aidm_item_unit_spell.h"
#include "sim/abilities/classes/items/ability_aima_item_mana.h"
#include "sim/abilities/classes/items/ability_aimr_item_area_mana.h"
#include "sim/abilities/classes/items/ability_aira_item_area_restore.h"
#include "sim/abilities/classes/items/ability_aire_item_restore.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

using SleepAbilityTest = testing::UnitHoldingAbilityTest;

// Each row puts one obstacle on the owner and checks that OnDisturbed then asks the services for
// no wake-up. OnWoken is called next on the same ability and adds one wake-up in every row,
// obstacle or not.
TEST_F(SleepAbilityTest, SleepWakesOnlyAnOwnerThatCanReact) {
    struct Case {
        const char* name;
        std::uint32_t unitFlags;
        std::int32_t holdCounter;
        bool blocking;
        bool wakes;
    };
    // The hold counter blocks only while positive: 3 keeps the sleeper asleep, while the smallest
    // 32-bit value still lets it wake, so a test for nonzero would fail the last row.
    const Case cases[] = {
        {"free", 0, 0, false, true},
        {"paused", 0x100000, 0, false, false},
        {"changing", 0x200000, 0, false, false},
        {"busy", 0, 3, false, false},
        {"blocked", 0, 0, true, false},
        {"negative count", 0, std::numeric_limits<std::int32_t>::min(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* const sleep = Make<AbilityACsp>(CodeFromString("ACsp"));
        ASSERT_NE(sleep, nullptr);
        Unit* const unit = NewUnit(50.0f, 100.0f, 0.0f, 0.0f, sleep);
        ASSERT_NE(unit, nullptr);
        unit->unitFlags = c.unitFlags;
        unit->holdCounter = c.holdCounter;
        // The fixture's services outlive a single pass of the loop, so both the blocking answer
        // and the wake-up count are set afresh for each row.
        services.blocking = c.blocking;
        services.wakeUps = 0;
        sleep->OnDisturbed();
        EXPECT_EQ(services.wakeUps, c.wakes ? 1 : 0);
        sleep->OnWoken();
        // A free owner reaches 2, one from each call; a held one reaches 1, from OnWoken alone.
        EXPECT_EQ(services.wakeUps, c.wakes ? 2 : 1);
    }
}

TEST_F(SleepAbilityTest, CampSleepSetsAndClearsItsFlagBit) {
    auto* const sleep = Make<AbilityACsp>(CodeFromString("ACsp"));
    ASSERT_NE(sleep, nullptr);
    // Bits that have nothing to do with sleep are set first, to show that only bit 0x100 changes:
    // 0x5 becomes 0x105 and then 0x5 again.
    sleep->flags = 0x5;
    sleep->Sleep();
    EXPECT_EQ(sleep->flags, 0x105u);
    EXPECT_EQ(services.fallAsleeps, 1);
    sleep->Wake();
    EXPECT_EQ(sleep->flags, 0x5u);
    EXPECT_EQ(services.wakeUps, 1);
}

TEST_F(SleepAbilityTest, ANightSleeperIsCountedOnceAndAPauseTakesItsArtUntilTheResume) {
    auto* const sleep = Make<AbilityAsla>(CodeFromString("Asla"));
    ASSERT_NE(sleep, nullptr);
    Unit* const unit = NewUnit(50.0f, 100.0f, 0.0f, 0.0f, sleep);
    ASSERT_NE(unit, nullptr);
    unit->ownerIndex = 12;

    // The second call must not count the unit again: noticeCount stays at 1, so that one wake-up
    // can bring it back to 0.
    sleep->FallAsleep(true);
    sleep->FallAsleep(true);
    ASSERT_TRUE(sleep->IsSleeping());
    EXPECT_EQ(unit->noticeCount, 1u);

    Agent* const effect = CreateAgent(EffectObject::kTypeCode);
    ASSERT_NE(effect, nullptr);
    // The effect is put into the list by hand, which gives the pause something to remove.
    ASSERT_TRUE(sleep->sleepers.Resize(1));
    sleep->sleepers[0].Assign(effect);
    // Pausing empties the effect list and sets the paused flag but leaves the sleep state alone;
    // the flag is what tells a resume that there is art to bring back.
    sleep->AbilityPause(1);
    EXPECT_TRUE(sleep->sleepers.IsEmpty());
    EXPECT_NE(sleep->flags & AbilityAsla::kFlagVisualsPaused, 0u);
    EXPECT_TRUE(sleep->IsSleeping());
    sleep->AbilityResume(1);
    EXPECT_EQ(sleep->flags & AbilityAsla::kFlagVisualsPaused, 0u);

    // The repeated wake-up must not take the count below zero; noticeCount is unsigned in these
    // checks, so one decrement too many would show as a huge number.
    sleep->WakeUp(true);
    sleep->WakeUp(true);
    EXPECT_FALSE(sleep->IsSleeping());
    EXPECT_EQ(unit->noticeCount, 0u);

    // A pause while awake has no art to take and nothing to bring back.
    sleep->AbilityPause(1);
    EXPECT_EQ(sleep->flags & AbilityAsla::kFlagVisualsPaused, 0u);
    sleep->AbilityResume(1);
}

// Saves a list holding an effect, an empty slot and a unit, and expects a load to keep the three
// positions while only the effect comes back.
TEST_F(SleepAbilityTest, SleepersAreSavedAsHandlesAndKeptOnlyWhenTheyAreEffects) {
    auto* const sleep = Make<AbilityAsla>(CodeFromString("Asla"));
    Agent* const effect = CreateAgent(EffectObject::kTypeCode);
    Agent* const notEffect = CreateAgent(kUnitCode);
    ASSERT_TRUE(sleep && effect && notEffect);
    ASSERT_TRUE(sleep->sleepers.Resize(3));
    sleep->sleepers[0].Assign(effect);
    sleep->sleepers[2].FromPointer(notEffect);
    sleep->sleepValue.SetValue(8.0f);

    MemoryStream state;
    sleep->SaveState(state);
    // The list is the last thing in the state: one word for the count, then an index and a serial
    // for each of the 3 slots, which makes 1 + 3 * 2 = 7 words.
    const std::vector<std::uint32_t> tail = testing::LastWords(state, 7);
    EXPECT_EQ(tail[0], 3u);
    EXPECT_EQ(tail[1], static_cast<std::uint32_t>(effect->Handle().index));
    // The empty slot 1 is written as a pair of all-ones words, so it still takes its place and
    // slot 2 keeps its position.
    EXPECT_EQ(tail[3], 0xFFFFFFFFu);
    EXPECT_EQ(tail[4], 0xFFFFFFFFu);

    auto* const copy = Make<AbilityAsla>(CodeFromString("Asla"));
    ASSERT_NE(copy, nullptr);
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // Ending exactly at the end of the stream shows that the load reads as many words as the save
    // wrote.
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(copy->sleepers.Count(), 3u);
    EXPECT_EQ(copy->sleepers[0].Get(), effect);
    EXPECT_FALSE(copy->sleepers[1]);
    EXPECT_FALSE(copy->sleepers[2]);

    // A count the rest of the stream cannot hold fails the load without growing the list.
    MemoryStream cut;
    // 28 bytes are the 7 words of the list, so the cut stream holds everything before the list,
    // and the count written next has no handles after it.
    cut.WriteBytes(state.Data(), state.Length() - 28);
    cut.WriteUInt32(1000);
    auto* const target = Make<AbilityAsla>(CodeFromString("Asla"));
    ASSERT_NE(target, nullptr);
    MemoryStream bad(cut.Data(), cut.Length());
    target->LoadState(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_TRUE(target->sleepers.IsEmpty());
}

}  // namespace
}  // namespace tessera
