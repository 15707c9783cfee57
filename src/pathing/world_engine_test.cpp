/*
 * Exercises the world engine together with the handle table it fills, then the table alone. The
 * engine tests share a fixture that plugs a creation hook and a lifecycle callback into the
 * engine; the callback records what the table held at that moment, and a test can hang more work
 * on it to call back into the engine. The table tests need no engine: they compare the chain of
 * free entries with a list kept by hand or spelled out as runs.
 */
#include "pathing/world_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "pathing/handle_slots.h"

namespace tessera {
namespace {

constexpr TypeCode kThing = CodeFromString("thng");

// Counts its live instances, so an object the engine failed to delete shows up as a nonzero count.
// Timer values are kept in order of arrival.
class Thing : public HandleObject {
  public:
    Thing() : HandleObject(kThing) { ++live; }
    ~Thing() override { --live; }
    void OnTimer(std::uint32_t value) override { timers.push_back(value); }

    static inline int live = 0;
    std::vector<std::uint32_t> timers;
};

struct LifecycleCall {
    int kind;
    std::int32_t index;
    std::int32_t serial;
    bool entryInUse;  // whether the object still held its entry during the call
};

// The engine's callbacks are plain functions: the fixture in use is reached through this.
struct EngineFixture;
EngineFixture* gFixture = nullptr;

struct EngineFixture : ::testing::Test {
    EngineFixture() {
        gFixture = this;
        engine.SetHandleSlots(&slots);
        engine.SetCallbacks(&Lifecycle, &CreateHook);
    }
    ~EngineFixture() override {
        // Hooks set by a test capture its local variables, which are gone by now, so the hook is
        // cleared before Reset releases what is left. The fixture pointer goes last, because
        // Lifecycle reads it for each call the engine makes.
        onLifecycle = nullptr;
        engine.Reset();
        gFixture = nullptr;
    }

    static HandleObject* CreateHook(const CreateRequest& request, int) {
        return request.category == kThing ? new Thing() : nullptr;
    }
    static void Lifecycle(int kind, std::int32_t index, std::int32_t serial, AgentCreateFunction) {
        const HandleEntry* entry = gFixture->slots.Find(index);
        // An index the table doesn't know counts as not in use. The record is stored before the
        // hook runs, so a release made inside the hook is listed after the one that caused it.
        gFixture->calls.push_back(
            {kind, index, serial, entry != nullptr && entry->state == HandleEntry::kInUse});
        if (gFixture->onLifecycle) gFixture->onLifecycle(kind, index);
    }

    Thing* Make(ClassInfo* info = nullptr, bool second = false) {
        CreateRequest request;
        request.category = kThing;
        request.classInfo = info;
        // This word selects the table's array: -1 gives indices counted from 0, -2 gives indices
        // with the top bit set, the first being 0x80000000.
        request.engineWord1 = second ? -2 : -1;
        return static_cast<Thing*>(engine.CreateFromRequest(request, 1, 1));
    }
    // CreateHook returns null for this category, so the engine has to make the object itself. It
    // takes its handle from the second array, like Make with `second` set.
    ClassInfo* MakeClassInfo() {
        CreateRequest request;
        request.category = kCategoryClassInfo;
        request.classCode = kCategoryClassInfo;
        request.engineWord1 = -2;
        return static_cast<ClassInfo*>(engine.CreateFromRequest(request, 1, 1));
    }

    HandleSlots slots;
    WorldEngine engine;
    std::vector<LifecycleCall> calls;
    std::function<void(int, std::int32_t)> onLifecycle;
};

TEST_F(EngineFixture, NewObjectsGetHandlesAndReportKindTwo) {
    Thing* const a = Make();
    Thing* const b = Make(nullptr, true);
    ClassInfo* const info = MakeClassInfo();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(b->index), 0x80000000u);
    EXPECT_EQ(static_cast<std::uint32_t>(info->index), 0x80000001u);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, kLifecycleCreated);
    EXPECT_EQ(calls[0].index, a->index);
    EXPECT_EQ(calls[0].serial, a->serial);
    EXPECT_EQ(slots.Find(a->index)->object, a);
    EXPECT_EQ(slots.Find(b->index)->object, b);
    // The second array counts its own serials: the first array's go on as if it held nothing.
    Thing* const c = Make();
    ASSERT_NE(c, nullptr);
    // Two objects were made in the second array between these two, yet the serials are neighbours.
    EXPECT_EQ(c->serial, a->serial + 1);
}

TEST_F(EngineFixture, UnknownCategoryMakesNothing) {
    CreateRequest request;
    request.category = CodeFromString("none");
    EXPECT_EQ(engine.CreateFromRequest(request, 1, 1), nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(slots.InUseCount(), 0u);
}

TEST_F(EngineFixture, ReleaseReportsKindOneBeforeTheEntryIsFreedAndNeverReusesASerial) {
    Thing* const a = Make();
    // Index and serial are copied first, since the release deletes the object and `a` can't be
    // read afterwards.
    const std::int32_t index = a->index;
    const std::int32_t serial = a->serial;
    engine.ReleaseObject(a);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, kLifecycleReleased);
    EXPECT_TRUE(calls[1].entryInUse);
    EXPECT_EQ(slots.Find(index)->state == HandleEntry::kInUse, false);
    EXPECT_EQ(Thing::live, 0);
    Thing* const b = Make();
    EXPECT_EQ(b->index, index);    // the freed entry is reused ...
    EXPECT_NE(b->serial, serial);  // ... under a new serial
}

TEST_F(EngineFixture, ReleaseDuringItsOwnReleaseHappensOnce) {
    Thing* const a = Make();
    // The object still exists while its release is reported, so the nested call reaches the engine
    // with a valid pointer. It must do nothing: a second pass would report again, call this hook
    // again and delete twice.
    onLifecycle = [&](int kind, std::int32_t) {
        if (kind == kLifecycleReleased) engine.ReleaseObject(a);
    };
    engine.ReleaseObject(a);
    EXPECT_EQ(Thing::live, 0);
    EXPECT_EQ(engine.LiveObjectCount(), 0);
}

TEST_F(EngineFixture, AttachAndDetachUnderOwners) {
    Thing* const owner = Make();
    Thing* const a = Make();
    Thing* const b = Make();
    engine.AttachLink(a, owner);
    engine.AttachLink(b, owner);
    EXPECT_TRUE(owner->HasAttachedLinks());
    EXPECT_EQ(a->owner, owner);
    engine.AttachLink(owner, b);  // would make a cycle: refused
    EXPECT_EQ(owner->owner, nullptr);
    engine.DetachLink(a);
    EXPECT_EQ(a->owner, nullptr);
    // With `a` detached, `b` is the one child left, so the owner's list must start there whichever
    // of the two was at its head before.
    EXPECT_EQ(owner->firstChild, b);
    // Releasing an owner leaves its attached objects without owner.
    engine.ReleaseObject(owner);
    EXPECT_EQ(b->owner, nullptr);
}

TEST_F(EngineFixture, RemovingAClassInfoReleasesItsObjectsEvenWhenOneReleasesAnother) {
    ClassInfo* const info = MakeClassInfo();
    std::vector<Thing*> things;
    for (int i = 0; i < 4; ++i) things.push_back(Make(info));
    EXPECT_EQ(info->Count(), 4);
    // Releasing the first also releases the third.
    const std::int32_t firstIndex = things[0]->index;
    Thing* const third = things[2];
    // The nested release takes an object out of the class's list while the engine is working
    // through that list. A position remembered across the callback could point at the deleted
    // third object.
    onLifecycle = [&](int kind, std::int32_t index) {
        if (kind == kLifecycleReleased && index == firstIndex) engine.ReleaseObject(third);
    };
    RemovalContext context;
    engine.RemoveClassInfo(info, context);
    EXPECT_EQ(Thing::live, 0);
    EXPECT_EQ(slots.InUseCount(), 0u);
    EXPECT_EQ(context.releasedClasses, 1u);
}

TEST_F(EngineFixture, ResetReleasesEverything) {
    ClassInfo* const info = MakeClassInfo();
    Make(info);
    Make();
    engine.Reset();
    EXPECT_EQ(Thing::live, 0);
    EXPECT_EQ(engine.LiveObjectCount(), 0);
    EXPECT_EQ(slots.InUseCount(), 0u);
}

TEST_F(EngineFixture, ObjectTimersRelayWhileTheObjectLivesAndFollowTheirClock) {
    Thing* const a = Make();
    Thing* const gone = Make();
    // Timer clock 0 is driven by AdvanceClock(1), timer clock 3 by AdvanceClock(2). Each advance
    // of 2.0 passes the due time of 1.0, so only the pause can hold 22 back, and only the release
    // can silence 33.
    engine.ScheduleObjectTimer(0, *a, 1.0f, 11);
    engine.ScheduleObjectTimer(3, *a, 1.0f, 22);  // second clock
    engine.ScheduleObjectTimer(0, *gone, 1.0f, 33);
    engine.ReleaseObject(gone);
    engine.PauseClock(2, true);
    engine.AdvanceClock(1, 2.0f);
    engine.AdvanceClock(2, 2.0f);
    EXPECT_EQ(a->timers, (std::vector<std::uint32_t>{11}));
    engine.PauseClock(2, false);
    engine.AdvanceClock(2, 2.0f);
    EXPECT_EQ(a->timers, (std::vector<std::uint32_t>{11, 22}));
}

TEST_F(EngineFixture, TheMotionClockStaysExactAtLargeTimesAndOnlyRunsForward) {
    for (int i = 0; i < 1100; ++i) engine.AdvanceClock(1, 1000.0f);  // past 2^20 time units
    const std::uint64_t start = engine.MotionTicks();
    for (int i = 0; i < 40; ++i) engine.AdvanceClock(1, 0.025f);
    // A float clock would fail here: near 2^20 neighbouring floats lie 0.125 apart, so adding
    // 0.025 would change nothing. Whole ticks add up exactly, and 40 steps of 0.025 come to 1.0.
    EXPECT_EQ(engine.MotionTicks() - start, 40 * WorldEngine::TicksOf(0.025f));
    EXPECT_NEAR(engine.MotionSince(start), 1.0f, 1e-6f);
    EXPECT_EQ(engine.MotionSince(engine.MotionTicks() + 5), 0.0f) << "a time ahead reads 0";
    // NaN needs its own case because every ordered comparison with it is false: a test for `<= 0`
    // alone would let it through.
    for (const Real odd : {-3.0f, 0.0f, std::numeric_limits<Real>::quiet_NaN()}) {
        const std::uint64_t now = engine.MotionTicks();
        engine.AdvanceClock(1, odd);
        EXPECT_EQ(engine.MotionTicks(), now) << odd;
    }
    engine.PauseClock(1, true);
    const std::uint64_t paused = engine.MotionTicks();
    engine.AdvanceClock(1, 5.0f);
    EXPECT_EQ(engine.MotionTicks(), paused);
    // Across the counter's wrap, differences stay right.
    engine.SetMotionTicks(~std::uint64_t{0} - WorldEngine::TicksOf(0.5f) + 1);
    const std::uint64_t beforeWrap = engine.MotionTicks();
    engine.PauseClock(1, false);
    engine.AdvanceClock(1, 2.0f);
    EXPECT_EQ(engine.MotionSince(beforeWrap), 2.0f);
}

TEST(HandleSlots, AssignAtRestoresSavedHandlesAndRefusesBadOnes) {
    HandleSlots slots;
    Thing a;
    Thing b;
    Thing c;
    EXPECT_TRUE(slots.AssignAt(a, 5, 77));
    EXPECT_EQ(slots.Find(5)->object, &a);
    EXPECT_FALSE(slots.AssignAt(b, 5, 78));          // in use
    EXPECT_FALSE(slots.AssignAt(b, 0x7FFFFFFF, 1));  // absurd index from a bad file
    EXPECT_FALSE(slots.AssignAt(b, -1, -1));
    // New handles avoid the restored entry and serial.
    slots.Assign(c, false);
    EXPECT_NE(c.index, 5);
    // Restoring serial 77 moves the counter on, so a later handle can't repeat a serial from the
    // saved game.
    EXPECT_GT(c.serial, 77);
    slots.Free(a);
    slots.Free(c);
    EXPECT_EQ(slots.InUseCount(), 0u);
}

// The free chain decides which entry each new handle gets, and a saved game stores it: restoring
// entries out of order, freeing and assigning must leave it as a plain list kept by hand would.
TEST(HandleSlots, TheFreeChainKeepsItsOrderThroughRestoresFreesAndAssigns) {
    HandleSlots slots;
    std::vector<std::int32_t> model;  // the chain, head first
    std::vector<std::unique_ptr<Thing>> held;
    // New entries go in front of the chain in ascending order: growing from 2048 to 4096 puts 2048
    // to 4095 ahead of whatever was still free.
    const auto grow = [&model](std::size_t from, std::size_t to) {
        std::vector<std::int32_t> fresh;
        for (std::size_t i = from; i < to; ++i) fresh.push_back(static_cast<std::int32_t>(i));
        model.insert(model.begin(), fresh.begin(), fresh.end());
    };
    const auto restore = [&](std::int32_t index) {
        const std::size_t before = slots.Size(0);
        held.push_back(std::make_unique<Thing>());
        ASSERT_TRUE(slots.AssignAt(*held.back(), index, index + 1000));
        // The model grows before the index is erased, since the restored entry may lie in the new
        // block, as 3000 does.
        if (slots.Size(0) > before) grow(before, slots.Size(0));
        std::erase(model, index);
    };
    // The chain's head, its tail, the middle, an entry of a second block (which grows the table),
    // then neighbours of entries already taken.
    for (const std::int32_t index : {0, 2047, 700, 3000, 1, 699, 701, 2046, 2048}) {
        restore(index);
        ASSERT_EQ(slots.FreeChain(0), model) << "after restoring " << index;
    }
    // Frees push at the head; assigns take the head.
    for (const std::size_t at : {2u, 0u, 5u}) {
        const std::int32_t index = held[at]->index;
        slots.Free(*held[at]);
        model.insert(model.begin(), index);
        ASSERT_EQ(slots.FreeChain(0), model) << "after freeing " << index;
    }
    for (int n = 0; n < 4; ++n) {
        held.push_back(std::make_unique<Thing>());
        slots.Assign(*held.back(), false);
        EXPECT_EQ(held.back()->index, model.front());
        model.erase(model.begin());
        ASSERT_EQ(slots.FreeChain(0), model);
    }
    // A saved chain in another order, then restores and assigns through it.
    std::vector<std::int32_t> saved(model.rbegin(), model.rend());
    std::vector<FreeRun> runs;
    for (const std::int32_t entry : saved) runs.push_back({entry, 1});
    ASSERT_TRUE(slots.RestoreFreeRuns(0, slots.Size(0), runs));
    model = saved;
    // The three indices are copied into the list before the loop starts, so erasing from the model
    // doesn't shift the later picks.
    for (const std::int32_t index : {model[0], model[model.size() / 2], model.back()}) {
        restore(index);
        ASSERT_EQ(slots.FreeChain(0), model) << "after restoring " << index << " over a saved chain";
    }
    held.push_back(std::make_unique<Thing>());
    slots.Assign(*held.back(), false);
    EXPECT_EQ(held.back()->index, model.front());
    for (const auto& thing : held) slots.Free(*thing);
}

// Runs restore the chain in their order, each run ascending; runs that miss, repeat or overlap an
// entry, or name one in use, are refused and leave the chain as it was.
TEST(HandleSlots, FreeRunsRestoreTheChainInTheirOrderAndRefuseRunsThatDoNotCoverTheFreeEntries) {
    constexpr auto kSize = static_cast<std::int32_t>(HandleSlots::kGrowthStep);
    // With entry 5 taken, a valid set covers kSize - 1 entries of one block. Several bad sets keep
    // that total, so counting isn't enough: 5 + (kSize - 7) + 1 fits, yet names entry 6 twice and
    // misses the last one. In the case of the odd size the runs do cover each free entry, and only
    // the size is wrong.
    struct Case {
        const char* name;
        std::size_t size;
        std::vector<FreeRun> runs;
        bool restores;
    };
    // Entry 5 is in use throughout.
    const std::vector<Case> cases = {
        {"two runs, the later first", kSize, {{6, kSize - 6}, {0, 5}}, true},
        {"a run of none among them", kSize, {{0, 0}, {0, 5}, {6, kSize - 6}}, true},
        {"grown to a second block", 2 * kSize, {{0, 5}, {6, 2 * kSize - 6}}, true},
        {"one entry missing", kSize, {{0, 4}, {6, kSize - 6}}, false},
        {"an entry twice, the count kept", kSize, {{0, 5}, {6, kSize - 7}, {6, 1}}, false},
        {"overlapping runs", kSize, {{0, 5}, {3, 2}, {6, kSize - 8}}, false},
        {"the entry in use", kSize, {{0, kSize - 1}}, false},
        {"past the end", kSize, {{0, 5}, {7, kSize - 6}}, false},
        {"a negative start", kSize, {{-1, 6}, {6, kSize - 6}}, false},
        {"a size that is no whole block", kSize + 1, {{0, 5}, {6, kSize - 5}}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        HandleSlots slots;
        Thing held;
        ASSERT_TRUE(slots.AssignAt(held, 5, 1));
        const std::vector<std::int32_t> before = slots.FreeChain(0);
        ASSERT_EQ(slots.RestoreFreeRuns(0, test.size, test.runs), test.restores);
        if (!test.restores) {
            EXPECT_EQ(slots.FreeChain(0), before);
        } else {
            std::vector<std::int32_t> chain;
            for (const FreeRun& run : test.runs) {
                for (std::uint32_t i = 0; i < run.length; ++i)
                    chain.push_back(run.start + static_cast<std::int32_t>(i));
            }
            EXPECT_EQ(slots.FreeChain(0), chain);
            // Reading the chain back drops empty runs. The others stay apart, because the entry in
            // use lies between them.
            std::vector<FreeRun> merged;
            for (const FreeRun& run : test.runs) {
                if (run.length != 0) merged.push_back(run);
            }
            EXPECT_EQ(slots.FreeRuns(0), merged);
            // The head is taken first.
            Thing next;
            // For the case with the later run first this takes entry 6, not the lowest free index
            // 0.
            slots.Assign(next, false);
            EXPECT_EQ(next.index, chain.front());
            slots.Free(next);
        }
        slots.Free(held);
    }
}

}  // namespace
}  // namespace tessera
