/*
 * Checks the checksum fold, the resizing of the table and the life of the context in its global
 * slot. The checksum cases are parameterised and build a GameContext on the stack, so they never
 * touch the slot. The lifetime test goes through the slot, and its fixture empties the slots
 * before and after so that no state leaks into another test.
 */
#include "base/game_context.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "platform/app/global_slots.h"

namespace tessera {
namespace {

class FixedEntry final : public ContextEntry {
  public:
    explicit FixedEntry(const std::uint32_t checksum) : checksum_(checksum) {}
    std::uint32_t Checksum() const override { return checksum_; }

  private:
    std::uint32_t checksum_;
};

struct ChecksumCase {
    const char* name;
    // {entry index, checksum}
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    std::uint32_t expected;
};

class ContextChecksumTest : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(ContextChecksumTest, FoldsFromTheLastEntryToTheFirst) {
    GameContext context;
    context.singletons.SetCapacity(kContextEntryCount);
    context.singletons.Clear();
    std::vector<FixedEntry> entries;
    // The table keeps addresses of these elements, so the vector must not reallocate while it is
    // filled.
    entries.reserve(GetParam().entries.size());
    for (const auto& [index, checksum] : GetParam().entries) {
        entries.emplace_back(checksum);
        ASSERT_TRUE(context.singletons.Set(index, &entries.back()));
    }
    EXPECT_EQ(GameContext::Checksum(context), GetParam().expected);
}

// In the single-entry case 0x80000001 rotated left by 3 moves bit 31 to bit 2 and bit 0 to bit 3,
// giving 4 + 8 = 0x0C. In the two-entry case folding upwards would give 0x50, so 0x88 proves the
// direction.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContextChecksumTest,
    ::testing::Values(
        ChecksumCase{"all_null", {}, 0u},
        ChecksumCase{"single_entry_rotates_left_3", {{4, 0x80000001u}}, 0x0000000Cu},
        // Entry 9 is folded first: rotl(rotl(0 ^ 2, 3) ^ 1, 3) = rotl(0x11, 3).
        ChecksumCase{"last_entry_first", {{0, 1u}, {9, 2u}}, 0x88u},
        ChecksumCase{"nulls_between_are_skipped", {{2, 1u}, {12, 1u}}, std::rotl(std::rotl(1u, 3) ^ 1u, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextArrayTest, SetCapacityKeepsLeadingEntriesAndNullsNewOnes) {
    FixedEntry a(1), b(2);
    ContextArray array;
    array.SetCapacity(3);
    array.Clear();
    array.Set(0, &a);
    array.Set(2, &b);

    array.SetCapacity(3);  // same count: nothing changes
    EXPECT_EQ(array.Get(2), &b);

    array.SetCapacity(2);
    EXPECT_EQ(array.count(), 2u);
    EXPECT_EQ(array.Get(0), &a);
    EXPECT_EQ(array.Get(2), nullptr);  // outside the table

    array.SetCapacity(5);
    EXPECT_EQ(array.count(), 5u);
    EXPECT_EQ(array.Get(0), &a);
    // Index 2 held b before the table shrank to 2, so a null here shows that growth does not bring
    // old pointers back.
    for (std::uint32_t i = 1; i < 5; ++i) EXPECT_EQ(array.Get(i), nullptr) << i;

    EXPECT_FALSE(array.Set(5, &a));
    array.SetCapacity(0);
    EXPECT_EQ(array.count(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(array.Get(0), nullptr);
}

class GameContextLifetimeTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::app::ResetGlobalSlots(); }
    void TearDown() override {
        // The test may have destroyed the context already; a second call finds no owned context
        // and just empties the slot again.
        DestroyGameContext();
        platform::app::ResetGlobalSlots();
    }
};

TEST_F(GameContextLifetimeTest, LivesInSlot13WithThirteenNullEntries) {
    EXPECT_EQ(GetGameContext(), nullptr);
    EXPECT_EQ(GetContextEntry(kContextNetSession), nullptr);
    EXPECT_FALSE(SetContextEntry(kContextNetSession, nullptr));

    GameContext* const context = CreateGameContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(platform::app::GetGlobalSlot(13), context);
    EXPECT_EQ(context->constants, nullptr);
    ASSERT_EQ(context->singletons.count(), 13u);
    for (std::uint32_t i = 0; i < 13; ++i) EXPECT_EQ(context->singletons.Get(i), nullptr);

    // The entry lives on the stack, which works because destroying the context drops its table
    // without deleting entries.
    FixedEntry session(5);
    EXPECT_TRUE(SetContextEntry(kContextNetSession, &session));
    // A context that already exists is kept, with its entries.
    EXPECT_EQ(CreateGameContext(), context);
    EXPECT_EQ(GetContextEntry(kContextNetSession), &session);

    DestroyGameContext();
    EXPECT_EQ(GetGameContext(), nullptr);
    EXPECT_EQ(platform::app::GetGlobalSlot(13), nullptr);
}

}  // namespace
}  // namespace tessera
