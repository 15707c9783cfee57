/*
 * Tests the saved record of a game agent and its small count and block operations. A probe class
 * notes each subscription code as it is saved or loaded and passes the call on, so one run checks
 * both the order of the blocks and the real bytes. The block checks compare live counts under one
 * heap tag before and after a call to see whether the memory was released.
 */
#include "object/classes/game_agent.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "object/class_pool.h"
#include "object/field_dump.h"
#include "object/object_test_support.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/memory.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Records the codes of every subscription block it is asked to save or load.
class BlockProbe : public AgentClass<BlockProbe, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tblk");
    static constexpr const char* kClassName = "BlockProbe";

    void SaveSubscriptions(MemoryStream& stream, std::uint32_t code, std::uint32_t limit) override {
        saved.push_back(code);
        limits.push_back(limit);
        GameAgent::SaveSubscriptions(stream, code, limit);
    }
    void LoadSubscriptions(MemoryStream& stream, std::uint32_t code, std::uint32_t limit) override {
        // Noted before the read, so a block whose read fails is still in the list.
        loaded.push_back(code);
        GameAgent::LoadSubscriptions(stream, code, limit);
    }

    std::vector<std::uint32_t> saved;
    std::vector<std::uint32_t> limits;
    std::vector<std::uint32_t> loaded;
};

using GameAgentTest = testing::RegistryTest;

// Agent's five engine-event blocks, then every order id once, ascending, each with limit 1024.
std::vector<std::uint32_t> ExpectedBlockCodes() {
    // 5 event codes and 1024 order ids make 1029 entries; the first loop includes its last code,
    // the second stops before 0xD0400.
    std::vector<std::uint32_t> codes;
    for (std::uint32_t code = 0x40190064; code <= 0x40190068; ++code) codes.push_back(code);
    for (std::uint32_t id = 0xD0000; id < 0xD0400; ++id) codes.push_back(id);
    return codes;
}

TEST_F(GameAgentTest, StateSavesOneBlockPerOrderIdInAscendingOrder) {
    BlockProbe probe;
    probe.SetFlags(0x12345678);
    MemoryStream stream;
    probe.SaveState(stream);
    EXPECT_EQ(probe.saved, ExpectedBlockCodes());
    // If the comparison above holds, 1029 limits are checked here, as limits grows together with
    // saved.
    for (const std::uint32_t limit : probe.limits) EXPECT_EQ(limit, 1024u);

    // Field block (flags), an empty listener table, then one empty block per code.
    const std::uint32_t expectedWords = 1 + 1 + static_cast<std::uint32_t>(ExpectedBlockCodes().size());
    EXPECT_EQ(stream.Length(), expectedWords * 4);
    EXPECT_EQ(stream.ReadUInt32(), 0x12345678u);

    BlockProbe loaded;
    // A new stream over the same bytes starts at the front, so the word read above does not shift
    // the load.
    MemoryStream input(stream.Data(), stream.Length());
    loaded.LoadState(input);
    EXPECT_FALSE(input.Failed());
    // Catches a load that reads less than was saved, which would not fail the stream.
    EXPECT_TRUE(input.AtEnd());
    EXPECT_EQ(loaded.Flags(), 0x12345678u);
    EXPECT_EQ(loaded.loaded, ExpectedBlockCodes());
}

TEST_F(GameAgentTest, CutStateFailsTheLoadWithoutReadingOn) {
    BlockProbe probe;
    MemoryStream stream;
    probe.SaveState(stream);
    BlockProbe loaded;
    // The full record is 1031 words, or 4124 bytes, so half is 2062: 515 whole words and half of
    // another. After the flags and the listener table that covers 513 blocks, and the data runs
    // out in the 514th.
    MemoryStream input(stream.Data(), stream.Length() / 2);
    loaded.LoadState(input);
    EXPECT_TRUE(input.Failed());
    EXPECT_LT(loaded.loaded.size(), ExpectedBlockCodes().size());
}

TEST(GameAgent, FieldBlockIsTheFlagsWord) {
    GameAgent agent;
    EXPECT_EQ(agent.GetTypeCode(), CodeFromString("+q5a"));
    EXPECT_EQ(agent.OwnerPlayerIndex(), -1);
    EXPECT_EQ(agent.CountFields(0), 1);
    agent.SetFlags(7);
    DumpSink sink;
    agent.DumpFields(sink);
    EXPECT_EQ(sink.ItemCount(), 1);
    EXPECT_EQ(sink.Text(), "flags: 7\n");
}

// The block-taking operations give a non-null block back to the tagged heap and keep their answers.
TEST(GameAgent, FurtherOperationsKeepTheirAnswersAndFreeTheirBlocks) {
    namespace support = platform::support;
    static constexpr const char* kTag = "GameAgentTestBlock";
    GameAgent agent;

    const struct {
        std::int32_t count, result;
    } plusOne[] = {{0, 1}, {-1, 0}, {41, 42}, {INT32_MAX, INT32_MIN}};
    for (const auto& c : plusOne) EXPECT_EQ(agent.CountPlusOne(99, c.count), c.result) << c.count;

    // The row with count zero carries a block to show that it is freed even when nothing is added.
    const struct {
        std::int32_t count, total, result;
        bool withBlock;
    } added[] = {
        {0, 7, 7, true},
        {3, 7, 10, true},
        {-2, 7, 5, false},
        {5, 0, 5, false},
        {1, INT32_MAX, INT32_MIN, true},
    };
    for (const auto& c : added) {
        void* const block = c.withBlock ? support::MemAlloc(24, kTag, __LINE__) : nullptr;
        // Taken after the allocation, so it includes this row's block: a row with one must go from
        // 1 to 0, a row without must stay at 0.
        const std::size_t before = support::GetMemTagCounts(kTag).liveBlocks;
        EXPECT_EQ(agent.AddCountAndFreeBlock(99, c.count, block, c.total), c.result)
            << c.count << " " << c.total;
        EXPECT_EQ(support::GetMemTagCounts(kTag).liveBlocks, before - (c.withBlock ? 1 : 0));
    }

    void* const block = support::MemAlloc(8, kTag, __LINE__);
    ASSERT_EQ(support::GetMemTagCounts(kTag).liveBlocks, 1u);
    agent.FreeBlock(1, 2, block);
    EXPECT_EQ(support::GetMemTagCounts(kTag).liveBlocks, 0u);
    agent.FreeBlock(1, 2, nullptr);

    // A nonzero value set beforehand makes a change to flags by IgnoreValues visible.
    agent.SetFlags(0x30);
    agent.IgnoreValues(5, 6);
    EXPECT_EQ(agent.Flags(), 0x30u);
    EXPECT_EQ(support::GetMemTagCounts(kTag).liveBlocks, 0u);
}

}  // namespace
}  // namespace tessera
