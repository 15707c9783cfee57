/*
 * Builds small worlds, saves them, loads the bytes into fresh worlds and checks that both look and
 * behave alike afterwards. Sameness is tested in three ways: a text description, the bytes of a
 * second save, and what happens when time runs on or new objects are made. The later tests cut the
 * stream or overwrite words in it and expect a refusal, or at least a load that returns. The
 * fixture's hooks live in the process-wide table, so they are set before a test and cleared after
 * it.
 */
#include "pathing/engine_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pathing/handle_slots.h"
#include "pathing/linear_value.h"
#include "pathing/motion_objects.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr TypeCode kThing = CodeFromString("thng");

// An engine object with a value of its own (pass 1) and a partner handle (pass 2).
class Thing : public HandleObject {
  public:
    Thing() : HandleObject(kThing) {}
    // Timers and notifications are just recorded, so a test can compare what two worlds delivered.
    void OnTimer(std::uint32_t value) override { fired.push_back(value); }
    void OnEngineNotification(TypeCode, const EngineNotification& record) override {
        told.push_back(record.value);
    }
    std::int32_t value = 0;
    ObjectHandle partner;
    std::vector<std::uint32_t> fired;
    std::vector<std::int32_t> told;
};

HandleObject* CreateHook(const CreateRequest& request, int) {
    return request.category == kThing ? new Thing() : nullptr;
}

struct EngineSaveTest : ::testing::Test {
    void SetUp() override {
        // The table outlasts a single test, so hooks left by other code in the process are dropped
        // first.
        ClearEngineSaveHooks();
        EngineSaveHooks hooks;
        hooks.make = [](WorldEngine&, TypeCode, TypeCode) -> HandleObject* { return new Thing(); };
        hooks.save1 = [](const HandleObject& o, MemoryStream& s) {
            s.WriteInt32(static_cast<const Thing&>(o).value);
        };
        hooks.load1 = [](HandleObject& o, MemoryStream& s) { static_cast<Thing&>(o).value = s.ReadInt32(); };
        // The partner is saved as plain numbers without a lookup, so a Thing that has no partner
        // goes through the same path.
        hooks.save2 = [](const HandleObject& o, MemoryStream& s) {
            s.WriteInt32(static_cast<const Thing&>(o).partner.index);
            s.WriteInt32(static_cast<const Thing&>(o).partner.serial);
        };
        hooks.load2 = [](HandleObject& o, MemoryStream& s) {
            static_cast<Thing&>(o).partner.index = s.ReadInt32();
            static_cast<Thing&>(o).partner.serial = s.ReadInt32();
        };
        RegisterEngineSaveHooks(kThing, hooks);
        // Without hooks these categories would come back as bare HandleObjects, and the casts to
        // LinearValue in the tests would be invalid.
        RegisterWatcherSaveHooks();
        RegisterMotionSaveHooks();
    }
    void TearDown() override { ClearEngineSaveHooks(); }

    struct World {
        World() {
            engine.SetHandleSlots(&slots);
            engine.SetCallbacks(nullptr, &CreateHook);
        }
        // Resets the engine while the slots still exist; they are declared before the engine and
        // so are destroyed after it.
        ~World() { engine.Reset(); }
        // With second set the object goes into the second handle array, so a test can cover both
        // index ranges.
        Thing* Make(ClassInfo* info, bool second = false) {
            CreateRequest request;
            request.category = kThing;
            request.classInfo = info;
            request.engineWord1 = second ? -2 : -1;
            return static_cast<Thing*>(engine.CreateFromRequest(request, 1, 1));
        }
        ClassInfo* MakeInfo() {
            CreateRequest request;
            request.category = kCategoryClassInfo;
            request.engineWord1 = -2;
            return static_cast<ClassInfo*>(engine.CreateFromRequest(request, 1, 1));
        }
        HandleSlots slots;
        WorldEngine engine;
    };

    static void Save(World& world, MemoryStream& out) {
        SaveEnginePass1(world.engine, out);
        SaveEnginePass2(world.engine, out);
    }
    // Pass 2 runs even after pass 1 failed. It then returns at its first check of the stream, so a
    // failure in either pass is still visible to the caller.
    static void Load(World& world, MemoryStream& in) {
        LoadEnginePass1(world.engine, in);
        LoadEnginePass2(world.engine, in);
    }

    // Class infos, objects in both arrays, freed entries between them, owners, a watcher and
    // pending object timers with time run.
    static void Populate(World& world) {
        ClassInfo* const info = world.MakeInfo();
        Thing* const a = world.Make(info);
        Thing* const gone = world.Make(info);
        Thing* const b = world.Make(nullptr);
        Thing* const c = world.Make(info, true);
        Thing* const d = world.Make(info);
        world.engine.ReleaseObject(gone);
        Thing* const e = world.Make(info);  // reuses gone's entry: class order is not handle order
        a->value = 10;
        b->value = -5;
        c->partner = {a->index, a->serial};
        // Builds a chain of owners: a holds b and d, b holds e, and e later holds the listener.
        // Two children under one owner also bring the order of siblings into the test.
        world.engine.AttachLink(b, a);
        world.engine.AttachLink(d, a);
        world.engine.AttachLink(e, b);
        world.engine.MarkDead(d);
        CreateRequest watch;
        watch.category = kCategoryListener;
        watch.classCode = 0x6070696C;
        auto* const listener = static_cast<ListenerObject*>(world.engine.CreateFromRequest(watch, 1, 1));
        listener->Link(*c, 1);
        listener->range = 3;
        world.engine.AttachLink(listener, e);
        // The clock runs before the timers are set, so the save is not one of untouched queues.
        world.engine.AdvanceClock(1, 1.5f);
        world.engine.ScheduleObjectTimer(0, *a, 2.0f, 7);
        world.engine.ScheduleObjectTimer(0, *c, 1.0f, 8);
        world.engine.ScheduleObjectTimer(4, *e, 5.0f, 9);
    }

    // Writes the lists and child chains in their own order, so a change of order alone makes the
    // text differ. For the queues it gives just the time and the number of timers; their due times
    // are left to the byte comparison.
    static std::string Describe(World& world) {
        std::string out;
        const auto add = [&](const HandleObject& object) {
            out += std::to_string(object.index) + "/" + std::to_string(object.serial) + " " +
                   std::to_string(object.category) + " dead " + std::to_string(object.IsDead()) + " owner " +
                   (object.owner ? std::to_string(object.owner->index) : "-") + " children";
            for (const HandleObject* child = object.firstChild; child; child = child->nextSibling) {
                out += " " + std::to_string(child->index);
            }
            if (object.category == kThing) {
                const auto& thing = static_cast<const Thing&>(object);
                out += " value " + std::to_string(thing.value) + " partner " +
                       std::to_string(thing.partner.index);
            }
            out += "\n";
        };
        for (const HandleObject* o = world.engine.LooseObjects().First(); o; o = o->nextInClass) {
            add(*o);
            if (o->category != kCategoryClassInfo) continue;
            for (const HandleObject* m = static_cast<const ClassInfo*>(o)->First(); m; m = m->nextInClass) {
                out += "  ";
                add(*m);
            }
        }
        for (int q = 0; q < WorldEngine::kQueueCount; ++q) {
            out += "queue " + std::to_string(world.engine.Queue(q).CurrentTime()) + " timers " +
                   std::to_string(world.engine.PendingObjectTimers(q).size()) + "\n";
        }
        return out;
    }
};

std::vector<std::uint8_t> Bytes(const MemoryStream& stream) {
    return {stream.Data(), stream.Data() + stream.Length()};
}

TEST_F(EngineSaveTest, PassesRestoreHandlesListsOwnersAndTimers) {
    World original;
    Populate(original);
    MemoryStream saved;
    Save(original, saved);

    World restored;
    MemoryStream in(saved.Data(), saved.Length());
    Load(restored, in);
    ASSERT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Describe(restored), Describe(original));
    MemoryStream again;
    Save(restored, again);
    // Covers what Describe leaves out, such as the free chains, the next serial and the due times
    // of the timers.
    EXPECT_EQ(Bytes(again), Bytes(saved));

    // Both worlds fire the same timers as time runs on.
    for (World* world : {&original, &restored}) {
        world->engine.AdvanceClock(1, 3.0f);
        world->engine.AdvanceClock(2, 6.0f);
    }
    EXPECT_EQ(Describe(restored), Describe(original));
    const auto fired = [](World& world) {
        std::vector<std::uint32_t> all;
        for (const HandleObject* o = world.engine.LooseObjects().First(); o; o = o->nextInClass) {
            // Skips loose objects such as b and reads members of the class info alone. Those are
            // all Things here, which the cast below relies on.
            if (o->category != kCategoryClassInfo) continue;
            for (const HandleObject* m = static_cast<const ClassInfo*>(o)->First(); m; m = m->nextInClass) {
                for (const std::uint32_t value : static_cast<const Thing*>(m)->fired) all.push_back(value);
            }
        }
        return all;
    };
    EXPECT_EQ(fired(restored), fired(original));
    // The values are gathered object by object and not by time of firing: c's timer was set for
    // 1.0 and a's for 2.0, yet 7 stands before 8.
    EXPECT_EQ(fired(original), (std::vector<std::uint32_t>{7, 8, 9})) << "in class order: a, c, e";
}

TEST_F(EngineSaveTest, AValueWatchWaitingForItsCrossingReportsAfterALoadAsBefore) {
    World original;
    ClassInfo* const info = original.MakeInfo();
    Thing* const owner = original.Make(info);
    LinearValue* const value = CreateLinearValue(original.engine, owner);
    ASSERT_NE(value, nullptr);
    value->SetBounds(0, 100);
    value->AdjustBase(10);
    value->SetRate(-1);
    CreateRequest watch;
    watch.category = kCategoryListener;
    watch.classCode = 0x6072746C;
    auto* const listener = static_cast<ListenerObject*>(original.engine.CreateFromRequest(watch, 1, 1));
    original.engine.AttachLink(listener, owner);
    listener->listenerValue = 55;
    listener->parameterA = 0.4f;
    listener->parameterB = -1;
    listener->Link(*value, 1);
    // The value starts at 10 and falls by 1 per unit of time, so it is about 5 when saved, well
    // above the watched 0.4. The save is taken while the watch is still waiting.
    original.engine.AdvanceClock(1, 5);
    MemoryStream saved;
    Save(original, saved);
    World restored;
    MemoryStream in(saved.Data(), saved.Length());
    Load(restored, in);
    ASSERT_FALSE(in.Failed());
    const auto told = [](World& world) {
        // The class info was the first object made and the owner its first member, so both are
        // found by position, without pointers into the other world.
        const auto* const info = static_cast<const ClassInfo*>(world.engine.LooseObjects().First());
        return static_cast<const Thing*>(info->First())->told;
    };
    for (World* world : {&original, &restored}) {
        // After 9.5 units the value is 0.5 and nothing is reported. The next 0.2 takes it to 0.3,
        // past 0.4, and the report comes. A load that lost the elapsed time would miss this narrow
        // window.
        world->engine.AdvanceClock(1, 4.5f);
        EXPECT_TRUE(told(*world).empty());
        world->engine.AdvanceClock(1, 0.2f);
        EXPECT_EQ(told(*world), (std::vector<std::int32_t>{55}));
    }
    // The loaded value knows its watcher: a set reports at once.
    for (World* world : {&original, &restored}) {
        // The index comes from the original world but serves both, since a load gives objects
        // their old handles.
        const HandleObject* const link = world->engine.Slots()->Find(value->index)->object;
        auto* const loaded = const_cast<LinearValue*>(static_cast<const LinearValue*>(link));
        // Lifts the value from 0.3 to about 50 and then drops it below 0.4 again. Just the fall
        // reports, so one more 55 is expected and not two.
        loaded->AdjustBase(50);
        loaded->AdjustBase(-60);
        EXPECT_EQ(told(*world), (std::vector<std::int32_t>{55, 55}));
    }
}

TEST_F(EngineSaveTest, NextHandlesAfterALoadMatchTheSavedWorld) {
    World original;
    Populate(original);
    MemoryStream saved;
    Save(original, saved);
    World restored;
    MemoryStream in(saved.Data(), saved.Length());
    Load(restored, in);
    ASSERT_FALSE(in.Failed());
    // The third object goes into the second array. Matching indices need the free chains in their
    // old order, and matching serials need the restored counter.
    for (int i = 0; i < 4; ++i) {
        const Thing* const x = original.Make(nullptr, i == 2);
        const Thing* const y = restored.Make(nullptr, i == 2);
        EXPECT_EQ(x->index, y->index) << i;
        EXPECT_EQ(x->serial, y->serial) << i;
    }
}

TEST_F(EngineSaveTest, CutOrDamagedPassesFailCleanly) {
    World original;
    Populate(original);
    MemoryStream saved;
    Save(original, saved);
    // Every shorter length has to fail, even a cut exactly between the passes: pass 1 then
    // succeeds and pass 2 fails on its first read.
    for (std::uint32_t length = 0; length < saved.Length(); ++length) {
        World restored;
        MemoryStream in(saved.Data(), length);
        Load(restored, in);
        ASSERT_TRUE(in.Failed()) << "cut at " << length;
    }
    for (std::uint32_t offset = 0; offset + 4 <= saved.Length(); offset += 4) {
        for (const std::uint32_t value : {0xFFFFFFFFu, 0x00FFFFFFu, 0x80000000u, 0u}) {
            std::vector<std::uint8_t> bytes = Bytes(saved);
            // Stores the word with its lowest byte first: 0x00FFFFFF becomes FF FF FF 00.
            for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
            World restored;
            MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            // The result is not checked, because some changed words still make a valid save, such
            // as another value for a Thing. What is asked is that the load returns and the world
            // can be torn down.
            Load(restored, in);
        }
    }
}

TEST_F(EngineSaveTest, BadStructureIsRefused) {
    World original;
    Populate(original);
    MemoryStream pass1;
    SaveEnginePass1(original.engine, pass1);
    // The loose list's first record sits after the slots header (3 words) and its count.
    const std::uint32_t firstRecord = 16;
    // The offset counts bytes from the start of pass 1, and the word found there is replaced.
    // Offset 4 is the size of the first array, right after the next serial.
    struct Case {
        const char* what;
        std::uint32_t offset;
        std::uint32_t value;
    };
    const std::uint32_t secondRecordIndex = firstRecord + 24 + 4;  // the first record holds no data
    const Case cases[] = {
        {"two objects on one entry", secondRecordIndex,
         MemoryStream(pass1.Data() + firstRecord, 4).ReadUInt32()},
        {"an index beyond any array", firstRecord, 0x7FFFFFF0u},
        {"a table size beyond the limit", 4, 0x7FFFFFFFu},
        {"a table size that is not a whole step", 4, 1000},
        // Within the table's own limit, so refused only by what the file itself says.
        {"an index past the saved table", firstRecord, 4 * HandleSlots::kGrowthStep},
        {"a table size that its free entries do not fill", 4, 256 * HandleSlots::kGrowthStep},
    };
    const std::size_t savedSize = original.engine.Slots()->Size(0);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = Bytes(pass1);
        for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        World restored;
        MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        LoadEnginePass1(restored.engine, in);
        EXPECT_TRUE(in.Failed()) << c.what;
        // A refused file allocates no more table than the good one would.
        EXPECT_LE(restored.engine.Slots()->Size(0), savedSize) << c.what;
    }
    // The stream is intact this time, so the refusal can come only from the object already in the
    // engine.
    World busy;
    busy.Make(nullptr);
    MemoryStream in(pass1.Data(), pass1.Length());
    LoadEnginePass1(busy.engine, in);
    EXPECT_TRUE(in.Failed()) << "a load needs an empty engine";
}

}  // namespace
}  // namespace tessera
