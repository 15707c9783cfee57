// The upgrade record and effect classes as objects: defaults, saved state (with its bounded and
// whole-or-nothing load), field blocks and the values of an effect by level.
#include "sim/units/upgrades/upgrade_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::LastWords;
using testing::RealBits;

using UpgradeClassTest = testing::ClassRegistryTest;

using testing::kNone;

TEST_F(UpgradeClassTest, FreshRecordHoldsItsDefaultsAndDumpsTenItems) {
    PlayerUpgrade* const record = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->player, 0);
    EXPECT_EQ(record->code, 0u);
    EXPECT_EQ(record->level, 0);
    EXPECT_EQ(record->bits, 0u);
    EXPECT_EQ(record->race, 0);
    // The count is the number of slots, not of effects held, so it is 4 even while each handle is
    // empty.
    EXPECT_EQ(record->effects.count, 4);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(record->effects[i], AgentHandleField{}) << i;
        EXPECT_EQ(record->GetEffect(i), nullptr) << i;
    }

    EXPECT_EQ(record->CountFields(0), 10);
    // The dump puts level and race before bits, while the saved state puts bits before level and
    // race. The two orders are separate and each has its own test.
    const std::vector<std::string> expected = {"flags",      "player",    "code",       "level",
                                               "race",       "bits",      "effects[0]", "effects[1]",
                                               "effects[2]", "effects[3]"};
    EXPECT_EQ(testing::DumpLabels(*record), expected);
}

TEST_F(UpgradeClassTest, StateWritesTheNumbersInTheirOwnOrderAfterTheGameAgentPart) {
    PlayerUpgrade* const record = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(record, nullptr);
    // Every number differs from the others, so two members written in swapped order would show.
    record->player = 3;
    record->code = CodeFromString("Rhme");
    record->level = 2;
    record->bits = 0x41;
    record->race = 5;
    // Filling only the second slot shows where a handle's three words fall; the -4 is stored as
    // 0xFFFFFFFC.
    record->effects[1] = AgentHandleField{7, 9, -4};

    MemoryStream stream;
    record->SaveState(stream);
    // player, code, bits, level, race, count, four handles of three words.
    const std::vector<std::uint32_t> expected = {3,     CodeFromString("Rhme"),
                                                 0x41,  2,
                                                 5,     4,
                                                 kNone, kNone,
                                                 0,     7,
                                                 9,     0xFFFFFFFCu,
                                                 kNone, kNone,
                                                 0,     kNone,
                                                 kNone, 0};
    // 5 numbers + 1 count + 4 x 3 handle words = 18. Only the end of the stream is compared, so
    // the test does not depend on the length of GameAgent's part.
    EXPECT_EQ(LastWords(stream, 18), expected);
}

TEST_F(UpgradeClassTest, StateRoundTripRestoresEveryNumberAndHandle) {
    PlayerUpgrade* const from = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    PlayerUpgrade* const to = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    // A flags word other than the default brings GameAgent's part into the round trip too.
    from->flags = 0x30;
    from->player = 11;
    from->code = CodeFromString("Rura");
    from->level = 3;
    from->bits = 0xFFFFFFFFu;
    from->race = 2;
    from->effects[0] = AgentHandleField{1, 2, 3};
    from->effects[3] = AgentHandleField{40, 50, 60};
    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_EQ(to->code, CodeFromString("Rura"));
    EXPECT_EQ(to->bits, 0xFFFFFFFFu);
    EXPECT_EQ(to->effects[3], (AgentHandleField{40, 50, 60}));
}

// A record whose every number and handle differs from the saved ones, to show what a failed
// load keeps.
void FillWithOtherValues(PlayerUpgrade& record, std::int32_t count) {
    record.player = 9;
    record.code = CodeFromString("Xold");
    record.bits = 0x800;
    record.level = 77;
    record.race = 6;
    record.effects.count = count;
    // Fills all four slots even when the count is smaller, so the check afterwards also covers
    // handles beyond the count.
    for (std::int32_t i = 0; i < 4; ++i) record.effects[i] = AgentHandleField{-7 - i, -8, -9};
}

void ExpectOtherValuesKept(const PlayerUpgrade& record, std::int32_t count) {
    EXPECT_EQ(record.player, 9);
    EXPECT_EQ(record.code, CodeFromString("Xold"));
    EXPECT_EQ(record.bits, 0x800u);
    EXPECT_EQ(record.level, 77);
    EXPECT_EQ(record.race, 6);
    EXPECT_EQ(record.effects.count, count);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(record.effects[i], (AgentHandleField{-7 - i, -8, -9})) << i;
}

// The stored count against the bound: the current count, or 4 when the record holds 0.
TEST_F(UpgradeClassTest, StoredEffectCountAboveTheBoundFailsAndKeepsTheRecord) {
    struct Case {
        std::int32_t currentCount;
        std::uint32_t storedCount;
        bool fails;
    };
    // {2, 3} fails although four slots exist, because the bound is the current count. {0, 4}
    // passes because a current count of 0 falls back to the capacity. 0xFFFFFFFF would be -1 as a
    // signed number and must not slip under the bound.
    const Case cases[] = {
        {4, 0, false}, {4, 2, false}, {4, 4, false}, {4, 5, true}, {4, 0xFFFFFFFFu, true},
        {2, 3, true},  {2, 2, false}, {0, 4, false}, {0, 5, true},
    };
    PlayerUpgrade* const source = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(source, nullptr);
    source->player = 1;
    source->level = 2;
    for (const Case& c : cases) {
        MemoryStream stream;
        source->SaveState(stream);
        // Replace the count and the handles with the case's count and that many (capacity at
        // most, plus one) recognisable handles.
        const std::uint32_t tail = 1 + 4 * 3;
        MemoryStream cut;
        // Drops the last 13 words, 52 bytes, and keeps GameAgent's part and the five numbers, so
        // each case differs only from the count onwards.
        cut.WriteBytes(stream.Data(), stream.Length() - 4 * tail);
        cut.WriteUInt32(c.storedCount);
        // For a stored count of 5 all five handles are present, so the load fails because of the
        // bound and not because the stream ends early. The limit also keeps the 0xFFFFFFFF case
        // from writing without end.
        const std::uint32_t written = c.storedCount > 5 ? 5 : c.storedCount;
        for (std::uint32_t i = 0; i < written; ++i) {
            // Each word tells both its slot and its place in the handle: slot 1 reads 101, 201,
            // 301.
            cut.WriteUInt32(100 + i);
            cut.WriteUInt32(200 + i);
            cut.WriteUInt32(300 + i);
        }

        PlayerUpgrade* const target = Make<PlayerUpgrade>(kPlayerUpgradeCode);
        ASSERT_NE(target, nullptr);
        // The current count is set before the load, since it is what the stored count is measured
        // against.
        FillWithOtherValues(*target, c.currentCount);
        MemoryStream reader(cut.Data(), cut.Length());
        target->LoadState(reader);
        SCOPED_TRACE(std::to_string(c.currentCount) + " / " + std::to_string(c.storedCount));
        EXPECT_EQ(reader.Failed(), c.fails);
        if (c.fails) {
            ExpectOtherValuesKept(*target, c.currentCount);
        } else {
            // The saved level 2 must have replaced the 77 filled in above.
            EXPECT_EQ(target->level, 2);
            // A smaller stored count is taken over as it is: 2 in a record of 4 leaves a count of
            // 2.
            EXPECT_EQ(target->effects.count, static_cast<std::int32_t>(c.storedCount));
            for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.storedCount); ++i) {
                EXPECT_EQ(target->effects[i], (AgentHandleField{100 + i, 200 + i, 300 + i}));
            }
        }
        RemoveAgent(target);
    }
}

// A state that ends anywhere in the record's own part fails and keeps every number and handle.
TEST_F(UpgradeClassTest, CutStateFailsAndKeepsTheRecordAsItWas) {
    PlayerUpgrade* const source = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(source, nullptr);
    source->player = 2;
    source->code = CodeFromString("Rnew");
    source->level = 4;
    source->effects[0] = AgentHandleField{1, 2, 3};
    source->effects[1] = AgentHandleField{4, 5, 6};
    MemoryStream stream;
    source->SaveState(stream);
    // Own part: five numbers, the count, four handles of three words.
    const std::uint32_t ownWords = 5 + 1 + 4 * 3;
    // Inside the numbers, right after the count, inside the second handle, right after it, one
    // word short.
    for (const std::uint32_t missingWords : {ownWords - 2, ownWords - 6, 8u, 6u, 1u}) {
        SCOPED_TRACE(missingWords);
        MemoryStream reader(stream.Data(), stream.Length() - 4 * missingWords);
        PlayerUpgrade* const target = Make<PlayerUpgrade>(kPlayerUpgradeCode);
        ASSERT_NE(target, nullptr);
        // The target's count equals the stored 4, so the bound is met and only the early end can
        // fail the load.
        FillWithOtherValues(*target, 4);
        target->LoadState(reader);
        EXPECT_TRUE(reader.Failed());
        // Even where the cut falls after all the numbers, none of the new ones may stay in the
        // record.
        ExpectOtherValuesKept(*target, 4);
        RemoveAgent(target);
    }
}

TEST_F(UpgradeClassTest, EveryEffectCodeMakesAnEffectWithItsTwoValues) {
    std::set<TypeCode> seen;
    for (const TypeCode code : kUpgradeEffectCodes) {
        // The set refuses a code it already holds, so a code listed twice fails.
        EXPECT_TRUE(seen.insert(code).second) << "code twice";
        UpgradeEffect* const effect = Make<UpgradeEffect>(code);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTypeCode(), code);
        EXPECT_TRUE(IsA(code, kUpgradeEffectCode));
        // The flags word, base and step; an effect class that added a field of its own would fail
        // here.
        EXPECT_EQ(effect->CountFields(0), 3);

        MemoryStream fresh;
        effect->SaveFields(fresh);
        // A fresh effect's block is three words, all zero: flags, base, step.
        EXPECT_EQ(testing::WordsFrom(fresh, 0),
                  (std::vector<std::uint32_t>{0, RealBits(0.0f), RealBits(0.0f)}));

        effect->flags = 2;
        // Both values are exact in binary, so they can be compared with == after the round trip.
        effect->Init(1.5f, -0.25f);
        UpgradeEffect* const copy = Make<UpgradeEffect>(code);
        ASSERT_NE(copy, nullptr);
        testing::ExpectFieldBlockRoundTrip(*effect, *copy);
        EXPECT_EQ(copy->base.Value(), 1.5f);
        EXPECT_EQ(copy->step.Value(), -0.25f);
        EXPECT_EQ(testing::DumpLabels(*copy), (std::vector<std::string>{"flags", "base", "step"}));
    }
}

// The table registers the 29 effect classes under "+Wue" in the listed order and nothing else.
TEST(UpgradeClasses, TableRegistersTheEffectsInOrderUnderTheEffectBase) {
    std::vector<TypeCode> children;
    for (const AgentClassStep& step : AgentClassSteps()) {
        // Only direct children are gathered, in table order, so the comparison fails for a missing
        // class, an extra one or a changed order.
        if (step.parent == kUpgradeEffectCode) children.push_back(step.code);
    }
    EXPECT_EQ(children, std::vector<TypeCode>(kUpgradeEffectCodes.begin(), kUpgradeEffectCodes.end()));
    // Neither the effect base nor the record counts as an effect code, so a table row naming one
    // of them would get no effect agent.
    EXPECT_FALSE(IsUpgradeEffectCode(kUpgradeEffectCode));
    EXPECT_FALSE(IsUpgradeEffectCode(kPlayerUpgradeCode));
}

TEST_F(UpgradeClassTest, TheValueIsZeroAtLevelZeroAndGrowsByTheStep) {
    struct Case {
        Real base;
        Real step;
        std::vector<Real> byLevel;  // levels 0, 1, 2, 3
    };
    // Covers a falling step as well: base 7 and step -2 give 7, 5, 3. Level 0 is zero even for a
    // negative base.
    const Case cases[] = {
        {2.0f, 1.0f, {0.0f, 2.0f, 3.0f, 4.0f}},
        {-1.5f, 0.5f, {0.0f, -1.5f, -1.0f, -0.5f}},
        {0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {7.0f, -2.0f, {0.0f, 7.0f, 5.0f, 3.0f}},
    };
    // Any effect class would serve: GetValue is not virtual, so through this pointer the same code
    // runs for all of them.
    UpgradeEffect* const effect = Make<UpgradeEffect>(CodeFromString("rhpx"));
    ASSERT_NE(effect, nullptr);
    for (const Case& c : cases) {
        effect->Init(c.base, c.step);
        for (std::int32_t level = 0; level < 4; ++level) {
            EXPECT_EQ(effect->GetValue(level), c.byLevel[static_cast<std::size_t>(level)])
                << c.base << " + " << c.step << " at " << level;
        }
        // The change between two levels, both ways.
        EXPECT_EQ(effect->GetValueChange(2, 3), c.byLevel[3] - c.byLevel[2]);
        // Falling to level 0 takes back the whole value, not just the steps: for base 2 and step 1
        // that is -4.
        EXPECT_EQ(effect->GetValueChange(3, 0), -c.byLevel[3]);
    }
}

}  // namespace
}  // namespace tessera
