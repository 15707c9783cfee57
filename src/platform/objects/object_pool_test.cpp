/*
 * Exercises a pool of fixed-size objects through its public calls: Init takes the object size and
 * the number of objects per block, and Alloc, Free, Purge and Destroy are then judged by LiveCount
 * and BlockCount. Some tests also ask the support layer how many memory blocks are live under a
 * tag. Each of those uses a tag no other test here uses, so the expected counts stay independent
 * of test order.
 */
#include "platform/objects/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/support/memory.h"

namespace tessera::platform::objects {
namespace {

// Pools live at namespace scope and are set up by static initialisers.
constinit ObjectPool g_staticPool;
// The comma expression runs Init before main and yields true. The pool is constant-initialised, so
// it already exists when this initialiser runs.
const bool g_staticPoolReady = (g_staticPool.Init(24, 4), true);

TEST(ObjectPoolTest, StaticPoolIsUsable) {
    ASSERT_TRUE(g_staticPoolReady);
    void* const p = g_staticPool.Alloc(0, "StaticPoolTag", -2);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(g_staticPool.Free(p, nullptr, 0));
    // The only object is back, so its block is wholly free and the purge leaves none behind.
    g_staticPool.Purge("StaticPoolTag", -2);
    EXPECT_EQ(g_staticPool.BlockCount(), 0u);
}

TEST(ObjectPoolTest, HandsOutDistinctAlignedObjectsAndTakesThemBack) {
    ObjectPool pool;
    // Nine objects at three per block fill exactly three blocks. Since 40 is not a multiple of 16,
    // neighbouring objects can both be aligned only if their slots are at least 48 bytes apart.
    pool.Init(40, 3);
    std::vector<void*> objects;
    std::set<std::uintptr_t> seen;
    for (int i = 0; i < 9; ++i) {
        void* const p = pool.Alloc(0, "PoolTestObj", -2);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        std::memset(p, 0xA5, 40);  // the whole object is usable (the sanitizer build checks)
        EXPECT_TRUE(seen.insert(reinterpret_cast<std::uintptr_t>(p)).second);
        objects.push_back(p);
    }
    EXPECT_EQ(pool.LiveCount(), 9u);
    EXPECT_EQ(pool.BlockCount(), 3u);
    for (void* p : objects) EXPECT_TRUE(pool.Free(p));
    EXPECT_EQ(pool.LiveCount(), 0u);
    // Given-back memory is reused before any new block is taken.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(seen.count(reinterpret_cast<std::uintptr_t>(pool.Alloc(0, "PoolTestObj", -2))));
    EXPECT_EQ(pool.BlockCount(), 3u);
    // Nine objects are out again here; Destroy must return their blocks all the same.
    pool.Destroy();
    EXPECT_EQ(support::GetMemTagCounts("PoolTestObj").liveBlocks, 0u);
}

TEST(ObjectPoolTest, PurgeFreesOnlyWhollyFreeBlocks) {
    ObjectPool pool;
    // At two per block the five objects lie as a0 a1, b0 b1 and c0 with one unused slot, which
    // makes three blocks.
    pool.Init(16, 2);
    void* a0 = pool.Alloc(0, "PoolPurge", -2);
    void* a1 = pool.Alloc(0, "PoolPurge", -2);
    void* b0 = pool.Alloc(0, "PoolPurge", -2);
    void* b1 = pool.Alloc(0, "PoolPurge", -2);
    void* c0 = pool.Alloc(0, "PoolPurge", -2);
    ASSERT_EQ(pool.BlockCount(), 3u);
    pool.Free(a0);
    pool.Free(a1);  // block a wholly free
    pool.Free(b0);  // block b half free
    EXPECT_EQ(pool.Purge("PoolPurge", -2), 1u);
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(support::GetMemTagCounts("PoolPurge").liveBlocks, 2u);
    // The free list no longer names block a's memory: the next object is b0's slot.
    EXPECT_EQ(pool.Alloc(0, "PoolPurge", -2), b0);
    // With b0 handed out again, both remaining blocks hold live objects, so nothing can go.
    EXPECT_EQ(pool.Purge(), 0u);
    pool.Free(b0);
    pool.Free(b1);
    pool.Free(c0);
    EXPECT_EQ(pool.Purge(), 2u);
    EXPECT_EQ(pool.BlockCount(), 0u);
    EXPECT_EQ(support::GetMemTagCounts("PoolPurge").liveBlocks, 0u);
    EXPECT_NE(pool.Alloc(0, "PoolPurge", -2), nullptr) << "a purged pool grows again";
}

TEST(ObjectPoolTest, ExhaustedPoolGivesNullUntilAnObjectComesBack) {
    ObjectPool pool;
    pool.Init(8, 4);
    // The limit is below the four slots of one block, so the null comes from the limit and not
    // from a lack of room.
    pool.SetMaxLiveObjects(2);
    void* const a = pool.Alloc();
    void* const b = pool.Alloc();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.LiveCount(), 2u);
    pool.Free(a);
    EXPECT_NE(pool.Alloc(), nullptr);
}

TEST(ObjectPoolTest, UninitialisedPoolGivesNull) {
    ObjectPool pool;
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.Purge(), 0u);
}

TEST(ObjectPoolTest, StrayFreesAreRefusedAndLeaveThePoolIntact) {
    ObjectPool pool;
    pool.Init(32, 4);
    auto* const p = static_cast<unsigned char*>(pool.Alloc());
    int outside = 0;
    EXPECT_FALSE(pool.Free(nullptr));
    EXPECT_FALSE(pool.Free(&outside));
    // This address lies inside the 32-byte object, so a check against the block's bounds alone
    // would accept it.
    EXPECT_FALSE(pool.Free(p + 8)) << "not the start of an object";
    EXPECT_TRUE(pool.Free(p));
    // Block and slot start are both right this time; only knowing that the slot is already free
    // can refuse it.
    EXPECT_FALSE(pool.Free(p)) << "given back twice";
    EXPECT_EQ(pool.LiveCount(), 0u);
    // A double free would have put p on the free list twice: two allocations would share it.
    void* const x = pool.Alloc();
    void* const y = pool.Alloc();
    EXPECT_NE(x, y);
}

TEST(ObjectPoolTest, DestroyForgetsEverythingAndInitStartsOver) {
    ObjectPool pool;
    // Three objects at two per block take two blocks, and none is given back before Destroy.
    pool.Init(100, 2);
    pool.Alloc(0, "PoolDestroy", -2);
    pool.Alloc(0, "PoolDestroy", -2);
    pool.Alloc(0, "PoolDestroy", -2);
    pool.Destroy();
    EXPECT_EQ(support::GetMemTagCounts("PoolDestroy").liveBlocks, 0u);
    EXPECT_FALSE(pool.IsInitialized());
    EXPECT_EQ(pool.Alloc(), nullptr);
    // A different size and block count show that nothing of the first set-up survives.
    pool.Init(8, 1);
    EXPECT_NE(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.ObjectSize(), 8u);
}

}  // namespace
}  // namespace tessera::platform::objects
