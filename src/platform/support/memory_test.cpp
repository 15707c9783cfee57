/*
 * Drives the tagged allocator through its public calls and checks contents, sizes, alignment and
 * live counts. Counts are shared by the whole process, so a test that reads them uses a tag text
 * of its own, and most expect that tag to start with no live blocks. The later tests move blocks
 * between threads, where a tag's count is right only as the sum over running and ended threads.
 */
#include "platform/support/memory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace tessera::platform::support {
namespace {

bool IsAligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % kMemAlignment == 0;
}

TEST(MemoryTest, TagCountsFollowAllocFreeAndRealloc) {
    const char* tag = "MemoryTest.Counts";
    const MemTagCounts before = GetMemTagCounts(tag);
    void* a = MemAlloc(100, tag, __LINE__);
    void* b = MemAlloc(28, tag, kMemLineTypeTag);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, before.liveBlocks + 2);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, before.liveBytes + 128);

    // A 100-byte block can hold at most 112 bytes in place, so this one moves. The move is counted
    // as a resize of 900 bytes, not as a free and an allocation, which is why the number of blocks
    // stays the same.
    a = MemRealloc(a, 1000, tag, __LINE__);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, before.liveBlocks + 2);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, before.liveBytes + 1028);

    // The counts belong to the allocation's tag, whatever the free names.
    MemFree(a, "some other tag", kMemLinePlainFree);
    MemFree(b);
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, before.liveBlocks);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, before.liveBytes);
}

TEST(MemoryTest, TagsAreComparedByText) {
    char dynamicTag[] = "MemoryTest.Text";
    void* p = MemAlloc(8, dynamicTag, 1);
    EXPECT_EQ(GetMemTagCounts("MemoryTest.Text").liveBlocks, 1u);
    MemFree(p);
    EXPECT_EQ(GetMemTagCounts("MemoryTest.Text").liveBlocks, 0u);
}

TEST(MemoryTest, ZeroFillAndAlignment) {
    void* p = MemAlloc(64, "MemoryTest", __LINE__, kMemZeroFill);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p));
    const std::vector<char> zeros(64, 0);
    EXPECT_EQ(std::memcmp(p, zeros.data(), 64), 0);

    // The nonzero fill tells kept bytes from cleared ones: byte 63 is the last that must survive
    // the move, byte 64 the first that must be zero.
    std::memset(p, 0x55, 64);
    p = MemRealloc(p, 4096, "MemoryTest", __LINE__, kMemZeroFill);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p));
    const auto* bytes = static_cast<const unsigned char*>(p);
    EXPECT_EQ(bytes[63], 0x55);  // old contents kept
    for (int i = 64; i < 4096; ++i) ASSERT_EQ(bytes[i], 0) << i;
    MemFree(p);
}

TEST(MemoryTest, ResizeInPlaceNeverMoves) {
    auto* p = static_cast<char*>(MemAlloc(32, "MemoryTest", __LINE__));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "keep", 5);
    // Shrinking always fits in place.
    EXPECT_EQ(MemRealloc(p, 16, "MemoryTest", __LINE__, kMemResizeInPlace), p);
    // Shrinking also gives up room: a small block's capacity follows from its current size, so
    // later growth is measured from 16 bytes, not from the 32 first asked for.
    EXPECT_EQ(MemBlockSize(p), 16u);
    // A growth far beyond the block cannot stay in place: null, and the old block is untouched.
    EXPECT_EQ(MemRealloc(p, 1 << 20, "MemoryTest", __LINE__, kMemResizeInPlace), nullptr);
    EXPECT_STREQ(p, "keep");
    EXPECT_EQ(MemBlockSize(p), 16u);
    MemFree(p);
}

TEST(MemoryTest, BlocksGrownInPlaceThenFreedAreReusedWithoutOverlap) {
    // Each block grows in place as far as it will, is filled to the end and freed; the blocks made
    // afterwards (some from the freed ones) must each own every byte they were given.
    for (const std::size_t size : {0u, 1u, 20u, 40u, 100u, 480u, 496u, 500u, 1000u}) {
        // Requests up to 496 bytes fall into the cached classes, larger ones go straight to
        // malloc. With the cache on, 20 bytes plus the 16-byte header round up to 48, so that
        // block grows to 32 and is refused 33.
        auto* p = static_cast<char*>(MemAlloc(size, "MemoryTest.Grow", __LINE__));
        ASSERT_NE(p, nullptr);
        std::size_t capacity = size;
        // Growing by one byte at a time finds the exact limit. A refusal leaves the block as it
        // was, so capacity ends at the last size granted.
        while (capacity < size + 4096 &&
               MemRealloc(p, capacity + 1, "MemoryTest.Grow", __LINE__, kMemResizeInPlace))
            ++capacity;
        EXPECT_EQ(MemBlockSize(p), capacity);
        std::memset(p, 0xAB, capacity);
        MemFree(p);
    }
    std::vector<char*> blocks;
    for (int i = 0; i < 700; ++i) {
        // Sizes 32 down to 17 share one class, and 32 comes first. It needs the whole block, so a
        // spare filed under too large a class would be overrun here.
        const auto size = static_cast<std::size_t>(699 - i);  // the largest of each size first
        auto* p = static_cast<char*>(MemAlloc(size, "MemoryTest.Grow", __LINE__));
        ASSERT_NE(p, nullptr);
        // Neighbours in the sequence get different patterns, and seven bits keep the value the
        // same whether char is signed or not.
        std::memset(p, i & 0x7F, size);
        blocks.push_back(p);
    }
    // Checking starts only after all the fills, so a later block that wrote into an earlier one is
    // noticed.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t b = 0; b < MemBlockSize(blocks[i]); ++b)
            ASSERT_EQ(blocks[i][b], static_cast<char>(i & 0x7F));
        MemFree(blocks[i]);
    }
    EXPECT_EQ(GetMemTagCounts("MemoryTest.Grow").liveBlocks, 0u);
}

TEST(MemoryTest, LargeBlocksGrowWithTheirContentsAndCounts) {
    const char* tag = "MemoryTest.Large";
    auto* p = static_cast<unsigned char*>(MemAlloc(3000, tag, __LINE__));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 3000; ++i) p[i] = static_cast<unsigned char>(i * 7);
    // Two growths, then a shrink. Both growths stay above the cached classes and so may go through
    // realloc. The shrink to 5000 stays in place and adds a negative difference as a wrapped
    // unsigned number, which the byte count must absorb.
    for (const std::size_t size : {std::size_t{100000}, std::size_t{1} << 22, std::size_t{5000}}) {
        p = static_cast<unsigned char*>(MemRealloc(p, size, tag, __LINE__, kMemZeroFill));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p));
        EXPECT_EQ(MemBlockSize(p), size);
        EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, 1u);
        EXPECT_EQ(GetMemTagCounts(tag).liveBytes, size);
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << size;
    }
    for (std::size_t i = 3000; i < 5000; ++i) ASSERT_EQ(p[i], 0) << i;  // zero-filled on the way up
    MemFree(p);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, 0u);
}

TEST(MemoryTest, EdgeSizes) {
    void* empty = MemAlloc(0, "MemoryTest", __LINE__);
    EXPECT_NE(empty, nullptr);
    MemFree(empty);
    MemFree(nullptr);
    // Adding the 16-byte header to this size would wrap round to 11, a request malloc could well
    // meet, so the size has to be refused before the addition.
    EXPECT_EQ(MemAlloc(SIZE_MAX - 4, "MemoryTest", __LINE__), nullptr);
    void* p = MemRealloc(nullptr, 10, "MemoryTest.Realloc", __LINE__);  // null block allocates
    EXPECT_EQ(GetMemTagCounts("MemoryTest.Realloc").liveBlocks, 1u);
    EXPECT_EQ(MemRealloc(p, SIZE_MAX - 4, "MemoryTest", __LINE__), nullptr);  // failure keeps the block
    EXPECT_EQ(MemBlockSize(p), 10u);
    MemFree(p);
}

TEST(MemoryTest, CountsStayRightAcrossThreads) {
    const char* tag = "MemoryTest.Threads";
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([tag] {
            for (int i = 0; i < 2000; ++i) MemFree(MemAlloc(static_cast<std::size_t>(i % 64), tag, __LINE__));
        });
    }
    // After the joins, what the four threads counted must still add up, although their own
    // counters are retired when they exit.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, 0u);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, 0u);
}

TEST(MemoryTest, CountsFollowBlocksThatChangeThreadsAndOutliveTheirThread) {
    const char* tag = "MemoryTest.Crossing";
    std::vector<void*> blocks;
    // Made on a thread that ends while they are live, freed here.
    std::thread([&] {
        for (int i = 0; i < 100; ++i) blocks.push_back(MemAlloc(10, tag, __LINE__));
    }).join();
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, 100u);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, 1000u);
    // This thread now has 50 frees of the tag and no allocations, so its own difference wraps
    // below zero. Only the sum with the ended thread's 100 allocations gives 50.
    for (int i = 0; i < 50; ++i) MemFree(blocks[static_cast<std::size_t>(i)]);
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, 50u);
    // Made here, grown and freed on another thread that stays alive while the counts are read.
    void* mine = MemAlloc(4, tag, __LINE__);
    // The flag passes back and forth: the other thread sets it when its work is done, then waits
    // until this one has read the counts and cleared it. Taking the mutex also makes the other
    // thread's counter updates visible here.
    bool freed = false;
    std::mutex m;
    std::condition_variable changed;
    std::thread other([&] {
        for (int i = 50; i < 100; ++i) MemFree(blocks[static_cast<std::size_t>(i)]);
        mine = MemRealloc(mine, 64, tag, __LINE__);
        std::unique_lock lock(m);
        freed = true;
        changed.notify_all();
        changed.wait(lock, [&] { return !freed; });
    });
    {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return freed; });
        EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, 1u);
        // The 4 bytes were counted on this thread and the 60 bytes of growth on the other one.
        EXPECT_EQ(GetMemTagCounts(tag).liveBytes, 64u);
        freed = false;
        changed.notify_all();
    }
    other.join();
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, 64u);
    MemFree(mine);
    EXPECT_EQ(GetMemTagCounts(tag).liveBlocks, 0u);
    EXPECT_EQ(GetMemTagCounts(tag).liveBytes, 0u);
}

TEST(MemoryTest, ReportNamesTagsStillHoldingBlocks) {
    void* p = MemAlloc(7, "MemoryTest.Report", __LINE__);
    char text[4096] = {};
    // One byte is held back so that the text stays terminated for strstr.
    std::FILE* out = fmemopen(text, sizeof text - 1, "w");
    ASSERT_NE(out, nullptr);
    EXPECT_GE(ReportLiveMemory(out), 1);
    // Closing flushes the stream; before that the report may not have reached the array.
    std::fclose(out);
    EXPECT_NE(std::strstr(text, "MemoryTest.Report: 1 blocks, 7 bytes"), nullptr) << text;
    MemFree(p);
}

}  // namespace
}  // namespace tessera::platform::support
