/*
 * Exercises the byte buffer's sizes, prefix handling, copying, comparison and transfer of
 * ownership. Two helpers fill and read the usable bytes; where the prefix matters, tests go
 * through the block pointer instead. The ownership test reads the memory layer's live block count
 * for the buffer's tag, which reveals both a leak and an early release.
 */
#include "base/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/support/memory.h"

namespace tessera {
namespace {

namespace support = platform::support;

// The size must match exactly. A failed ASSERT leaves only this helper, so the calling test runs
// on.
void Put(ByteBuffer& buffer, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(buffer.UsableSize(), bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.Data(), bytes.data(), bytes.size());
}

std::vector<uint8_t> Usable(const ByteBuffer& buffer) {
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.UsableSize());
}

TEST(ByteBufferTest, EmptyBufferOwnsNoBlockUntilResized) {
    ByteBuffer buffer(0, 0);
    EXPECT_FALSE(buffer.OwnsBlock());
    EXPECT_EQ(buffer.TotalSize(), 0u);
    // Resizing a buffer without a block has to work like a first allocation, cleared bytes
    // included.
    ASSERT_TRUE(buffer.Resize(8, true));
    EXPECT_TRUE(buffer.OwnsBlock());
    EXPECT_EQ(buffer.UsableSize(), 8u);
    EXPECT_EQ(Usable(buffer), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(support::MemBlockSize(buffer.Block()), 8u);
}

TEST(ByteBufferTest, ResizeKeepsPrefixAndOldBytes) {
    // Gives a block of 14 bytes: 4 of prefix, then 10 usable.
    ByteBuffer buffer(10, 4);
    EXPECT_EQ(buffer.Data(), buffer.Block() + 4);
    std::memcpy(buffer.Block(), "PREF", 4);
    for (int i = 0; i < 10; ++i) buffer.Data()[i] = static_cast<uint8_t>(i + 1);

    ASSERT_TRUE(buffer.Resize(20, true));
    EXPECT_EQ(buffer.TotalSize(), 24u);
    EXPECT_EQ(buffer.PrefixSize(), 4u);
    EXPECT_EQ(buffer.Data(), buffer.Block() + 4);
    EXPECT_EQ(std::memcmp(buffer.Block(), "PREF", 4), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(buffer.Data()[i], i + 1);
    // The ten bytes gained by growing arrive as zeros, although `keep` is set and Resize itself
    // clears nothing.
    for (int i = 10; i < 20; ++i) EXPECT_EQ(buffer.Data()[i], 0);

    EXPECT_FALSE(buffer.Resize(UINT32_MAX, true));  // prefix + size overflows: refused, unchanged
    EXPECT_EQ(buffer.UsableSize(), 20u);
    EXPECT_EQ(buffer.Data()[9], 10);

    // Shrinking cuts from the end, so the prefix and the first three values stay.
    ASSERT_TRUE(buffer.Resize(3, true));
    EXPECT_EQ(Usable(buffer), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(std::memcmp(buffer.Block(), "PREF", 4), 0);
}

TEST(ByteBufferTest, ResizeWithoutKeepClearsEvenAtTheSameSize) {
    ByteBuffer buffer(4, 2);
    Put(buffer, {9, 9, 9, 9});
    buffer.Block()[0] = 7;
    // Compared after the call to show that an unchanged size does not reallocate.
    const uint8_t* block = buffer.Block();
    ASSERT_TRUE(buffer.Resize(4, false));
    EXPECT_EQ(buffer.Block(), block);
    EXPECT_EQ(Usable(buffer), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(buffer.Block()[0], 7);  // the prefix is not usable data
}

TEST(ByteBufferTest, CopiesTakeTheWholeBlock) {
    ByteBuffer source(3, 2);
    // The prefix holds 1 and 2, the usable bytes 3, 4 and 5.
    std::memcpy(source.Block(), "\x01\x02\x03\x04\x05", 5);
    const ByteBuffer copy(source);
    EXPECT_EQ(copy.PrefixSize(), 2u);
    EXPECT_NE(copy.Block(), source.Block());
    EXPECT_EQ(std::memcmp(copy.Block(), "\x01\x02\x03\x04\x05", 5), 0);

    ByteBuffer shorter(2, 0);
    EXPECT_EQ(shorter.CopyData(source), 2u);
    EXPECT_EQ(Usable(shorter), (std::vector<uint8_t>{3, 4}));
    // CopyData took 3 and 4 from the start of the usable bytes; CopyBlock starts at the prefix and
    // so takes 1 and 2.
    EXPECT_EQ(shorter.CopyBlock(source), 2u);
    EXPECT_EQ(Usable(shorter), (std::vector<uint8_t>{1, 2}));

    // Starts with 100 bytes in all, so the assignment must replace both its size and its split.
    ByteBuffer assigned(50, 50);
    assigned = source;
    // Checked separately because CompareBlock looks only at the common beginning and would not
    // notice a wrong length.
    EXPECT_EQ(assigned.TotalSize(), 5u);
    EXPECT_EQ(assigned.CompareBlock(source), 0);
    assigned = ByteBuffer();
    EXPECT_FALSE(assigned.OwnsBlock());
}

TEST(ByteBufferTest, CompareLooksAtTheCommonBeginningAsUnsigned) {
    struct Case {
        std::vector<uint8_t> a, b;
        int expected;
    };
    // The 0x80 against 0x7f row would come out as -1 if bytes were compared as signed. Rows with a
    // shorter side expect 0 as long as the beginnings agree.
    const Case cases[] = {
        {{1, 2}, {1, 2, 3}, 0}, {{1, 2, 3}, {1, 2}, 0}, {{1, 2}, {1, 3}, -1},
        {{0x80}, {0x7f}, 1},    {{}, {5}, 0},           {{4, 0xff}, {4, 0x00}, 1},
    };
    for (const Case& c : cases) {
        // Only one side gets a prefix, which shows that CompareData ignores it.
        ByteBuffer a(static_cast<uint32_t>(c.a.size()), 1), b(static_cast<uint32_t>(c.b.size()), 0);
        Put(a, c.a);
        Put(b, c.b);
        EXPECT_EQ(a.CompareData(b), c.expected);
        // Swapping the sides must flip the sign; 0 stays 0.
        EXPECT_EQ(b.CompareData(a), -c.expected);
    }
}

TEST(ByteBufferTest, DetachAndAttachHandOverOwnership) {
    // Later counts are compared with this one, so blocks that were live beforehand do not matter.
    const auto before = support::GetMemTagCounts("ByteBuffer").liveBlocks;
    uint8_t* block = nullptr;
    uint32_t total = 0;
    {
        ByteBuffer buffer(6, 2);
        buffer.Detach(&block, &total);
        EXPECT_FALSE(buffer.OwnsBlock());
        EXPECT_EQ(buffer.UsableSize(), 0u);
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(total, 8u);
    EXPECT_EQ(support::GetMemTagCounts("ByteBuffer").liveBlocks, before + 1);  // the destructor freed nothing

    {
        ByteBuffer owner;
        // The usable area would end at byte 7 of 8. The refusal must leave `owner` empty and the
        // block with the test.
        EXPECT_FALSE(owner.AttachAll(block + 1, 6, block, total));  // usable area must end the block
        EXPECT_FALSE(owner.OwnsBlock());
        ASSERT_TRUE(owner.AttachAll(block + 2, 6, block, total));
        EXPECT_EQ(owner.PrefixSize(), 2u);
        ByteBuffer other(1, 0);
        // The 8-byte block moves to `other`, and `owner` gets the 1-byte block in exchange.
        owner.Swap(other);
        EXPECT_EQ(other.Block(), block);
        EXPECT_EQ(owner.UsableSize(), 1u);
        uint8_t *data, *whole;
        uint32_t usable, size;
        other.DetachAll(&data, &usable, &whole, &size);
        EXPECT_EQ(data, block + 2);
        EXPECT_EQ(usable, 6u);
        // Frees the 1-byte block that `owner` got from the swap, then takes all 8 bytes as usable.
        owner.Attach(whole, size);
        EXPECT_EQ(owner.PrefixSize(), 0u);
        EXPECT_EQ(owner.UsableSize(), 8u);
    }
    // Back at the starting count: both blocks were freed, each once.
    EXPECT_EQ(support::GetMemTagCounts("ByteBuffer").liveBlocks, before);
}

TEST(ByteBufferTest, FillBytesAtAnyAlignment) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
        for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 35u}) {
            // The furthest fill ends at byte 3 + 35 = 38, so untouched bytes always follow it and
            // a write past the end would show.
            uint8_t bytes[64];
            std::memset(bytes, 0xEE, sizeof bytes);
            FillBytes(bytes + offset, 0x5A, count);
            for (std::size_t i = 0; i < sizeof bytes; ++i) {
                const bool inside = i >= offset && i < offset + count;
                ASSERT_EQ(bytes[i], inside ? 0x5A : 0xEE) << offset << " " << count << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace tessera
