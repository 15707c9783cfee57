/*
 * Tests upgrade records and effects from their stored form up to the lookup and apply functions.
 * The state tests check the words a record writes, then load streams with altered counts or a cut
 * end, so they depend on the order of members in OwnState. The tests that make agents run on the
 * class registry fixture, while the last one runs without a registry and expects null or 0.
 */
#include "sim/units/upgrade_objects.h"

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

using UpgradeTest = testing::ClassRegistryTest;

// The stored word of -1, which an empty handle has as both index and serial.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

TEST_F(UpgradeTest, FreshRecordHoldsItsDefaultsAndDumpsTenItems) {
    PlayerUpgrade* const record = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->player, 0);
    EXPECT_EQ(record->upgradeCode, 0u);
    EXPECT_EQ(record->level, 0);
    EXPECT_EQ(record->rowValue, 0);
    EXPECT_EQ(record->rowKind, 0);
    // The count starts at the full four although no slot is filled yet.
    EXPECT_EQ(record->effects.count, 4);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(record->effects[i], AgentHandleField{}) << i;

    EXPECT_EQ(record->CountFields(0), 10);
    // The dump puts level and rowKind before rowValue, whereas the saved state puts rowValue
    // first, so the two orders are tested separately.
    const std::vector<std::string> expected = {"flags",      "player",    "upgradeCode", "level",
                                               "rowKind",    "rowValue",  "effects[0]",  "effects[1]",
                                               "effects[2]", "effects[3]"};
    EXPECT_EQ(testing::DumpLabels(*record), expected);
}

// Each number is different, so two members written in the wrong order would show up in the
// comparison.
TEST_F(UpgradeTest, StateWritesTheNumbersInTheirOwnOrderAfterTheGameAgentPart) {
    PlayerUpgrade* const record = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(record, nullptr);
    record->player = 3;
    record->upgradeCode = CodeFromString("Rhme");
    record->level = 2;
    record->rowValue = 0x41;
    record->rowKind = 5;
    // The third word is negative to check its bit pattern: -4 is written as 0xFFFFFFFC.
    record->effects[1] = AgentHandleField{7, 9, -4};

    MemoryStream stream;
    record->SaveState(stream);
    // player, code, rowValue, level, rowKind, count, four handles of three words.
    const std::vector<std::uint32_t> expected = {3,     CodeFromString("Rhme"),
                                                 0x41,  2,
                                                 5,     4,
                                                 kNone, kNone,
                                                 0,     7,
                                                 9,     0xFFFFFFFCu,
                                                 kNone, kNone,
                                                 0,     kNone,
                                                 kNone, 0};
    // Six single words and four handles of three words make 18. Reading from the end leaves
    // GameAgent's part out of the comparison.
    EXPECT_EQ(LastWords(stream, 18), expected);
}

TEST_F(UpgradeTest, StateRoundTripRestoresEveryNumberAndHandle) {
    PlayerUpgrade* const from = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    PlayerUpgrade* const to = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    // The flags belong to GameAgent's part, so the round trip covers the base state as well.
    from->flags = 0x30;
    from->player = 11;
    from->upgradeCode = CodeFromString("Rura");
    from->level = 3;
    from->rowValue = -1;
    from->rowKind = 2;
    // The first and last slots are filled and the middle two left empty, so a handle restored to
    // the wrong slot would be noticed.
    from->effects[0] = AgentHandleField{1, 2, 3};
    from->effects[3] = AgentHandleField{40, 50, 60};
    testing::ExpectStateRoundTrip(*from, *to);
    EXPECT_EQ(to->upgradeCode, CodeFromString("Rura"));
    EXPECT_EQ(to->rowValue, -1);
    EXPECT_EQ(to->effects[3], (AgentHandleField{40, 50, 60}));
}

// The stored count against the bound: the current count, or 4 when the record holds 0.
TEST_F(UpgradeTest, StoredEffectCountAboveTheBoundFailsWithoutTouchingTheHandles) {
    struct Case {
        std::int32_t currentCount;
        std::uint32_t storedCount;
        bool fails;
    };
    // A stored 3 fails against a current 2 although it would fit the capacity, while 4 passes
    // against 0 because the bound is then 4. 0xFFFFFFFF has to fail as a huge count; read as -1 it
    // would slip under a signed upper bound.
    const Case cases[] = {
        {4, 0, false}, {4, 2, false}, {4, 4, false}, {4, 5, true}, {4, 0xFFFFFFFFu, true},
        {2, 3, true},  {2, 2, false}, {0, 4, false}, {0, 5, true},
    };
    PlayerUpgrade* const source = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(source, nullptr);
    for (const Case& c : cases) {
        MemoryStream stream;
        source->SaveState(stream);
        // Replace the count and the handles with the case's count and that many (capacity at
        // most, plus one) recognisable handles.
        const std::uint32_t tail = 1 + 4 * 3;
        // The tail is 1 + 4 * 3 = 13 words, so 52 bytes are dropped and the stream ends just
        // before the effects count.
        MemoryStream cut;
        cut.WriteBytes(stream.Data(), stream.Length() - 4 * tail);
        cut.WriteUInt32(c.storedCount);
        // At most five handles are written. For a stored count of 5 all five are present, so that
        // load fails because of the bound and not because the stream ran out.
        const std::uint32_t written = c.storedCount > 5 ? 5 : c.storedCount;
        for (std::uint32_t i = 0; i < written; ++i) {
            // Handle i holds 100 + i, 200 + i and 300 + i, so a wrong value tells both the slot
            // and the word it came from.
            cut.WriteUInt32(100 + i);
            cut.WriteUInt32(200 + i);
            cut.WriteUInt32(300 + i);
        }

        PlayerUpgrade* const target = Make<PlayerUpgrade>(kPlayerUpgradeCode);
        ASSERT_NE(target, nullptr);
        // Sets the bound the load is checked against, since a fresh record would have 4 in each
        // case.
        target->effects.count = c.currentCount;
        // Negative words cannot equal the stored ones, which start at 100, so an overwritten slot
        // is recognisable.
        const AgentHandleField sentinel{-7, -8, -9};
        // All four slots are filled, even those beyond a smaller current count, so that writes
        // past the count are seen too.
        for (std::int32_t i = 0; i < 4; ++i) target->effects[i] = sentinel;

        MemoryStream reader(cut.Data(), cut.Length());
        target->LoadState(reader);
        EXPECT_EQ(reader.Failed(), c.fails) << c.currentCount << " / " << c.storedCount;
        if (c.fails) {
            // A rejected count must not be stored either; otherwise it would become the bound for
            // the next load.
            EXPECT_EQ(target->effects.count, c.currentCount);
            for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(target->effects[i], sentinel) << i;
        } else {
            EXPECT_EQ(target->effects.count, static_cast<std::int32_t>(c.storedCount));
            for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.storedCount); ++i) {
                EXPECT_EQ(target->effects[i], (AgentHandleField{100 + i, 200 + i, 300 + i}));
            }
            // Loading fewer handles does not clear the rest: with a stored count of 2, slots 0 and
            // 1 come from the stream and slots 2 and 3 keep the sentinel.
            for (std::int32_t i = static_cast<std::int32_t>(c.storedCount); i < 4; ++i) {
                EXPECT_EQ(target->effects[i], sentinel);
            }
        }
        RemoveAgent(target);
    }
}

TEST_F(UpgradeTest, CutStateFailsAndStopsReadingHandles) {
    PlayerUpgrade* const source = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(source, nullptr);
    source->effects[0] = AgentHandleField{1, 2, 3};
    source->effects[1] = AgentHandleField{4, 5, 6};
    MemoryStream stream;
    // The state ends in four handles of 12 bytes. The reader below drops 24 bytes for the last two
    // handles and 4 more for the final word of the second, so only the first handle is complete.
    source->SaveState(stream);
    // Ends inside the second handle.
    MemoryStream reader(stream.Data(), stream.Length() - 4 * 3 * 2 - 4);
    PlayerUpgrade* const target = Make<PlayerUpgrade>(kPlayerUpgradeCode);
    ASSERT_NE(target, nullptr);
    target->LoadState(reader);
    EXPECT_TRUE(reader.Failed());
    // Unlike a rejected count, a stream that runs out midway keeps the handles read before its
    // end.
    EXPECT_EQ(target->effects[0], (AgentHandleField{1, 2, 3}));
}

TEST_F(UpgradeTest, EveryEffectCodeMakesAnEffectWithTwoValues) {
    std::set<TypeCode> seen;
    for (const TypeCode code : kUpgradeEffectCodes) {
        // insert reports false for a code already in the set, so a repeated table entry fails
        // here.
        EXPECT_TRUE(seen.insert(code).second) << "code twice";
        UpgradeEffect* const effect = Make<UpgradeEffect>(code);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTypeCode(), code);
        EXPECT_TRUE(IsA(code, kUpgradeEffectCode));
        // The flags word and the two values make three items.
        EXPECT_EQ(effect->CountFields(0), 3);

        MemoryStream fresh;
        effect->SaveFields(fresh);
        // A fresh effect's field block is the flags word followed by the bits of the two values,
        // all at their defaults.
        EXPECT_EQ(testing::WordsFrom(fresh, 0),
                  (std::vector<std::uint32_t>{0, RealBits(0.0f), RealBits(0.0f)}));

        effect->flags = 2;
        // 1.5 and -0.25 are exact in binary floating point, so the copies can be compared for
        // equality.
        effect->value1.SetValue(1.5f);
        effect->value2.SetValue(-0.25f);
        UpgradeEffect* const copy = Make<UpgradeEffect>(code);
        ASSERT_NE(copy, nullptr);
        testing::ExpectFieldBlockRoundTrip(*effect, *copy);
        EXPECT_EQ(copy->value2.Value(), -0.25f);
        EXPECT_EQ(testing::DumpLabels(*copy), (std::vector<std::string>{"flags", "value1", "value2"}));
    }
}

// The table registers the 29 effect classes under "+Wue" in the listed order and nothing else.
TEST(UpgradeClasses, TableRegistersTheEffectsInOrderUnderTheEffectBase) {
    std::vector<TypeCode> children;
    for (const AgentClassStep& step : AgentClassSteps()) {
        // The codes are gathered in step order and compared as a sequence, so a class registered
        // out of order fails as surely as one left out.
        if (step.parent == kUpgradeEffectCode) children.push_back(step.code);
    }
    EXPECT_EQ(children, std::vector<TypeCode>(kUpgradeEffectCodes.begin(), kUpgradeEffectCodes.end()));
    // The base code does not count as an effect code, so a data row naming it leaves its slot
    // empty.
    EXPECT_FALSE(IsUpgradeEffectCode(kUpgradeEffectCode));
    EXPECT_FALSE(IsUpgradeEffectCode(kPlayerUpgradeCode));
}

// The effects keep their default code 0, which is not in the effect table, so a record made from
// these values has four empty slots unless a test fills some in.
UpgradeRecordValues Values(std::int32_t player, const char* code, std::int32_t level) {
    UpgradeRecordValues values;
    values.player = player;
    values.upgradeCode = CodeFromString(code);
    values.level = level;
    return values;
}

TEST_F(UpgradeTest, ApplyMakesOneRecordPerPlayerAndCodeWithItsEffects) {
    UpgradeRecordValues values = Values(1, "Rhar", 2);
    values.rowValue = 0x10;
    values.rowKind = 3;
    // Slot 1 gets an unknown code and slot 2 is left at its default, so the effect in slot 3 shows
    // that rejected entries do not shift later ones forward.
    values.effects[0] = {CodeFromString("rarm"), 1.5f, 2.5f};
    values.effects[1] = {CodeFromString("xxxx"), 9.0f, 9.0f};  // none of the effect codes
    values.effects[3] = {CodeFromString("rhpx"), 50.0f, 0.0f};

    PlayerUpgrade* const record = ApplyUpgradeEffect(values);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->player, 1);
    EXPECT_EQ(record->upgradeCode, CodeFromString("Rhar"));
    EXPECT_EQ(record->level, 2);
    EXPECT_EQ(record->rowValue, 0x10);
    EXPECT_EQ(record->rowKind, 3);

    // The slot stores only a handle, so the effect agent is reached through the handle table
    // before its type and values are checked.
    const Agent* const first = ResolveHandle(record->effects[0].Handle());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTypeCode(), CodeFromString("rarm"));
    EXPECT_EQ(static_cast<const UpgradeEffect*>(first)->value1.Value(), 1.5f);
    EXPECT_EQ(static_cast<const UpgradeEffect*>(first)->value2.Value(), 2.5f);
    EXPECT_TRUE(record->effects[1].IsEmpty());
    EXPECT_TRUE(record->effects[2].IsEmpty());
    const Agent* const fourth = ResolveHandle(record->effects[3].Handle());
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->GetTypeCode(), CodeFromString("rhpx"));

    // A later level keeps the record and its effects.
    const AgentHandleField effectBefore = record->effects[0];
    UpgradeRecordValues next = Values(1, "Rhar", 3);
    // Slot 2 was empty on the first call. It must stay empty now, because effects are built only
    // when the record is made.
    next.effects[2] = {CodeFromString("rmov"), 1.0f, 1.0f};
    EXPECT_EQ(ApplyUpgradeEffect(next), record);
    EXPECT_EQ(record->level, 3);
    EXPECT_EQ(record->effects[0], effectBefore);
    EXPECT_TRUE(record->effects[2].IsEmpty());

    // The same code for another player must give a separate record, as the player is part of the
    // key.
    PlayerUpgrade* const other = ApplyUpgradeEffect(Values(2, "Rhar", 1));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, record);
}

TEST_F(UpgradeTest, FindAndLevelAnswerThePlayersOwnRecord) {
    // Two players share one code and one player has two codes, so a lookup that compared only half
    // of the key would return the wrong level.
    ApplyUpgradeEffect(Values(0, "Rhar", 1));
    ApplyUpgradeEffect(Values(1, "Rhar", 3));
    ApplyUpgradeEffect(Values(1, "Rhme", 2));

    struct Case {
        std::int32_t player;
        const char* code;
        std::int32_t level;
    };
    // The rows with level 0 are misses: player 0 lacks the second code, and players 2 and -1 have
    // no records at all.
    const Case cases[] = {
        {0, "Rhar", 1}, {1, "Rhar", 3}, {1, "Rhme", 2}, {0, "Rhme", 0}, {2, "Rhar", 0}, {-1, "Rhar", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPlayerUpgradeLevel(c.player, CodeFromString(c.code)), c.level)
            << c.player << " " << c.code;
        const PlayerUpgrade* const found = FindPlayerUpgrades(c.player, CodeFromString(c.code));
        // A level of 0 can stand for a missing record here because the three records were all made
        // with levels above 0.
        EXPECT_EQ(found != nullptr, c.level != 0);
        if (found == nullptr) continue;
        EXPECT_EQ(found->player, c.player);
        EXPECT_EQ(found->upgradeCode, CodeFromString(c.code));
    }
}

// With no registry the walk finds no record and no agent can be created, so ApplyUpgradeEffect
// returns null before writing any number.
TEST(UpgradeServices, AnswerNothingWithoutARegistry) {
    EXPECT_EQ(FindPlayerUpgrades(0, CodeFromString("Rhar")), nullptr);
    EXPECT_EQ(GetPlayerUpgradeLevel(0, CodeFromString("Rhar")), 0);
    EXPECT_EQ(ApplyUpgradeEffect(Values(0, "Rhar", 1)), nullptr);
}

}  // namespace
}  // namespace tessera
