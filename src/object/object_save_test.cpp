/*
 * Builds a small world, saves it, loads it back and compares the two, then feeds the loader
 * streams that are cut, patched or written word by word. Populate makes the world, DumpModel turns
 * it into text and StreamBytes gives the saved bytes, so a test can ask both whether the model
 * came back and whether it saves the same again. Saver adds fields, timers and a watcher to the
 * agent records, and logs what it sees when a load is done. The registry, the clocks and the logs
 * are shared state, so tests reset the world or clear a log before they measure.
 */
#include "object/object_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/marker_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "object/region_agent.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "pathing/engine_save.h"
#include "pathing/handle_slots.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"

namespace tessera {
namespace {

namespace po = platform::objects;
using po::MemoryStream;
using testing::Probe;
using testing::RegistryTest;

// A class with one member of each saved kind: field block items, timers, a counted handle
// reference and a handle field.
class Saver : public Probe {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tsav");
    static constexpr const char* kClassName = "Saver";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    // Three items, though SaveFields writes four words: the handle counts once but takes an index
    // and a serial. DumpFields adds the same three items, so a new field needs a change in all
    // four overrides.
    std::int32_t CountFields(std::int32_t context) const override { return Probe::CountFields(context) + 3; }
    void SaveFields(MemoryStream& stream) override {
        Probe::SaveFields(stream);
        stream.WriteUInt32(word);
        stream.WriteInt32(other.index);
        stream.WriteInt32(other.serial);
        stream.WriteFloat(speed);
    }
    // The words carry no names, so the order must match SaveFields exactly, parent first. Swapping
    // two reads would put one member's bits into another without failing the stream.
    void LoadFields(MemoryStream& stream) override {
        Probe::LoadFields(stream);
        word = stream.ReadUInt32();
        other.index = stream.ReadInt32();
        other.serial = stream.ReadInt32();
        speed = stream.ReadFloat();
    }
    void DumpFields(DumpSink& sink) const override {
        Probe::DumpFields(sink);
        DumpInt(sink, "word", static_cast<std::int32_t>(word));
        DumpHandle(sink, "other", other);
        DumpRealMember(sink, "speed", speed);
    }
    // After the parent's part come the timer, the long timer and the watcher reference, and
    // LoadState reads them in that order. The watcher may be null: the second Saver that Populate
    // makes does not set one, so the record has to carry an empty reference too.
    void SaveState(MemoryStream& stream) override {
        Probe::SaveState(stream);
        timer.Save(stream);
        longTimer.Save(stream);
        WriteHandleRefPtr(stream, watch.Get());
    }
    void LoadState(MemoryStream& stream) override {
        Probe::LoadState(stream);
        timer.Load(stream);
        longTimer.Load(stream);
        ReadThresholdListenerRefPtr(stream, watch);
    }
    // What the agent sees when it hears that the load is done: its word and the other's.
    void AfterLoad() override {
        // The cast gives null when the handle names an agent of another class, and a null result
        // is logged as "none". A Saver whose handle was left as constructed logs that too.
        const auto* const seen = dynamic_cast<const Saver*>(ResolveHandle(other));
        AfterLoadLog().push_back(std::to_string(word) + " sees " +
                                 (seen != nullptr ? std::to_string(seen->word) : "none"));
    }
    // One log for all Savers, kept for the life of the program. It outlasts a world reset, which
    // lets a test read what agents of a loaded world said, but a test must clear it before the
    // load it wants to watch.
    static std::vector<std::string>& AfterLoadLog() {
        static std::vector<std::string> log;
        return log;
    }

    std::uint32_t word = 0;
    ObjectHandle other;
    Real speed = 0;
    TimerMember timer;
    LongTimerMember longTimer;
    po::RefPtr<ThresholdListenerRef> watch;
};

using SaverPool = ClassPool<Saver, 8>;

// Formats one line and appends it with a newline. Text past 255 characters is cut off by snprintf,
// so two dumps that differ only beyond that point would compare equal; keep lines short.
void AppendLine(std::string& out, const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    out += line;
    out += '\n';
}

void DumpTimer(std::string& out, const char* name, const TimerMember& timer) {
    const TimerNode* const node = timer.Node();
    const Agent* const target = timer.Target();
    AppendLine(out, "  %s flags %u target %d/%d", name, timer.Flags(), target ? target->Handle().index : -1,
               target ? target->Handle().serial : -1);
    // A cancelled node gets no line, because a cancelled timer is saved as an idle one and comes
    // back without a node. Printing it would make the dumps before and after a load differ.
    if (node != nullptr && !node->IsCancelled()) {
        AppendLine(out, "    due %.4f period %.4f seq %u arg %u flags %x", node->due, node->period,
                   node->sequence, node->argument, node->flags);
    }
}

void DumpQueue(std::string& out, const char* name, const TimerQueue* queue) {
    // Cancelled nodes wait in the heap until they come due; they are not part of the state.
    std::size_t pending = 0;
    queue->ForEachQueued([&](const TimerNode& node) { pending += node.IsCancelled() ? 0 : 1; });
    AppendLine(out, "%s time %.4f wraps %d horizon %.1f flags %x seq %u pending %zu", name,
               queue->CurrentTime(), queue->WrapCount(), queue->Horizon(), queue->Flags(),
               queue->SequenceCounter(), pending);
}

// Everything a load must give back, as text: class entries, queues, every handle object with its
// owner and children, and each agent's field dump, listener table and timers.
std::string DumpModel() {
    std::string out;
    TypeRegistry* const registry = GetTypeRegistry();
    for (const auto& record : registry->Records()) {
        // A type without class info writes no entry into the save, so there is nothing of it to
        // compare.
        if (record->classInfo == nullptr) continue;
        AppendLine(out, "class %08x parent %08x info %d/%d count %d", record->code, record->parentCode,
                   record->classInfo->index, record->classInfo->serial, record->classInfo->Count());
        // The members are printed in list order, so a load has to give back the order of the list
        // as well as who is in it.
        for (const HandleObject* object = record->classInfo->First(); object; object = object->nextInClass) {
            AppendLine(out, "  member %d/%d", object->index, object->serial);
        }
    }
    DumpQueue(out, "queue1", registry->FirstQueue());
    DumpQueue(out, "queue2", registry->SecondQueue());
    AppendLine(out, "paused %d %d bounds %.2f %.2f %.2f %.2f scale %.3f", registry->IsFirstClockPaused(),
               registry->IsSecondClockPaused(), registry->mapMinX, registry->mapMinY, registry->mapMaxX,
               registry->mapMaxY, registry->derivedPathScale);
    AppendLine(out, "markers in use %d", MarkersInUse());
    // Populate allocates two markers; numbers 3 and 4 show that the load leaves the ones beyond
    // them alone.
    for (int number = 1; number <= 4; ++number) {
        Vector2 point;
        GetMarkerPoint(point, number);
        AppendLine(out, "  marker %d active %d at %.2f %.2f", number, IsMarkerActive(number), point.x,
                   point.y);
    }
    const HandleSlots& slots = registry->Handles()->Slots();
    // The array sizes and the next serial belong to the state: with a different serial counter, an
    // agent made after the load would get another handle than in the saved world.
    AppendLine(out, "slots %zu %zu next serial %u", slots.Size(0), slots.Size(1), slots.NextSerial());
    for (int array = 0; array < 2; ++array) {
        for (std::size_t i = 0; i < slots.Size(array); ++i) {
            // An index in the second array is the slot number with the array bit set: slot 3 is
            // index 3 in the first array and 3 | kSecondArrayBit in the second. The bit is added
            // in unsigned arithmetic and the result then cast to the signed index type.
            const std::int32_t index = static_cast<std::int32_t>(
                array == 0 ? static_cast<std::uint32_t>(i)
                           : static_cast<std::uint32_t>(i) | HandleSlots::kSecondArrayBit);
            const HandleObject* const object = registry->Handles()->GetObject(index);
            if (object == nullptr) continue;
            AppendLine(out, "object %d/%d cat %08x class %08x dead %d owner %d", object->index,
                       object->serial, object->category, object->classCode, object->IsDead(),
                       object->owner ? object->owner->index : -1);
            for (const HandleObject* child = object->firstChild; child; child = child->nextSibling) {
                AppendLine(out, "  child %d", child->index);
            }
            // The category decides the class of the object, so it must be tested before the cast.
            if (object->category == kCategoryListener) {
                const auto* listener = static_cast<const ListenerObject*>(object);
                AppendLine(out, "  listener value %d range %.3f flags %u target %d/%d members %zu",
                           listener->listenerValue, listener->range, listener->flags,
                           listener->currentTarget.index, listener->currentTarget.serial,
                           listener->members.size());
            }
            const Agent* const agent = object->CarriedAgent();
            // The rest of the loop body needs an agent, so engine objects and links that carry
            // none stop here, after their common part is printed.
            if (object->category != kCategoryAgentLink || agent == nullptr) continue;
            DumpSink sink;
            agent->DumpFields(sink);
            AppendLine(out, "  agent %s fields %d", agent->GetClassName(), sink.ItemCount());
            out += sink.Text();
            for (const std::uint32_t code : agent->ListenerCodes()) {
                agent->FindListenerRecord(code)->ForEachSubscription(
                    [&](std::int32_t value, po::EventListener* listener, po::EventHandlerFn) {
                        // The cast holds while the subscribers are agents. A listener of some
                        // other class in the test world would make it undefined behaviour, so such
                        // a listener needs its own way of being printed.
                        const ObjectHandle h = static_cast<Agent*>(listener)->Handle();
                        AppendLine(out, "  listens %u value %d by %d/%d", code, value, h.index, h.serial);
                    });
            }
            for (std::uint32_t code = kEventAgentRemoved; code <= kEventEngineExtra; ++code) {
                // Find gives null for a code that nobody subscribed to on this agent, so such
                // codes leave no trace in the text.
                if (const po::DispatchRecord* record = po::GetSubscriptionTable().Find(agent, code)) {
                    record->ForEachSubscription(
                        [&](std::int32_t value, po::EventListener* listener, po::EventHandlerFn) {
                            const ObjectHandle h = static_cast<Agent*>(listener)->Handle();
                            AppendLine(out, "  engine event %x value %d by %d/%d", code, value, h.index,
                                       h.serial);
                        });
                }
            }
            if (agent->GetTypeCode() == RegionAgent::kTypeCode) {
                const auto* const region = static_cast<const RegionAgent*>(agent);
                // Two sample points stand for the region's cells: Populate sets the cell at 48, 80
                // and leaves the one at 500, 80 alone, so the expected line is "region has 1 0".
                AppendLine(out, "  region has %d %d", region->ContainsXY(48.0f, 80.0f),
                           region->ContainsXY(500.0f, 80.0f));
            }
            if (agent->GetTypeCode() == Saver::kTypeCode) {
                const Saver* const saver = static_cast<const Saver*>(agent);
                DumpTimer(out, "timer", saver->timer);
                DumpTimer(out, "long", saver->longTimer);
                AppendLine(out, "  long steps %d left %d", saver->longTimer.StepCount(),
                           saver->longTimer.StepsLeft());
                // A missing watcher prints as -9, which keeps it apart from the -1 printed for a
                // missing owner or timer target.
                AppendLine(out, "  watch %d/%d", saver->watch ? saver->watch->index : -9,
                           saver->watch ? saver->watch->serial : -9);
            }
        }
    }
    return out;
}

using testing::StreamBytes;

// The record of a timer member with a pending node, as a saved game holds it.
struct PendingTimerRecord {
    ObjectHandle target;
    std::uint32_t flags = 0;
    Real due = 0;
    Real period = 0;
    std::uint32_t argument = 0;
    std::uint32_t repeat = 0;

    // Writes the target's index and serial, the member's flags and a 1 that says a node follows,
    // then the node's due time, period, sequence, argument and repeat word. An idle member's
    // record has 0 in the fourth word and ends there. A long timer's record goes on with two
    // 16-bit step counts and a float, which the caller adds.
    void Write(MemoryStream& stream) const {
        for (const std::uint32_t word : {static_cast<std::uint32_t>(target.index),
                                         static_cast<std::uint32_t>(target.serial), flags, 1u}) {
            stream.WriteUInt32(word);
        }
        stream.WriteFloat(due);
        stream.WriteFloat(period);
        stream.WriteUInt32(1);  // sequence
        stream.WriteUInt32(argument);
        stream.WriteUInt32(repeat);
    }
};

// Fixture that adds Saver and the watcher hooks to the registry fixture. Tests that need a full
// world call Populate themselves; the others start from the bare registered classes.
struct ObjectSaveTest : RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        // The base set-up has to run first, since Saver names Probe as its parent class. The 8
        // must match the one in SaverPool: another number would name another ClassPool type, and
        // the leak checks would look at a pool no Saver came from.
        RegisterPooledClass<Saver, 8>(Probe::kTypeCode);
        // Watchers are engine objects, so the engine's save passes handle them through these hooks
        // and not through an agent's record.
        RegisterWatcherSaveHooks();
    }
    void TearDown() override {
        RegistryTest::TearDown();
        // Checked after the base tear-down, because tests end with Savers still alive in the
        // world; before it they would all count as leaks.
        EXPECT_EQ(SaverPool::Pool().LiveCount(), 0u) << "savers leaked";
    }

    static Saver* MakeSaver() { return static_cast<Saver*>(CreateAgent(Saver::kTypeCode)); }

    // Several classes, listeners, engine-event subscriptions, owners, timers in both queues (one
    // cancelled, one long), a threshold watcher, a listener watcher, a freed handle in the middle
    // and time already run on both clocks.
    void Populate() {
        // The order of creation fixes the handles and with them the order of the records. The
        // first Saver comes before the second, and the AfterLoad tests rely on that order in the
        // log.
        Saver* const a = MakeSaver();
        Probe* const gone = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        Saver* const b = MakeSaver();
        Probe* const p = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        Agent* const s = CreateAgent(testing::SubProbe::kTypeCode);
        ASSERT_TRUE(a && gone && b && p && s);
        // Removed after the later agents exist, so that its freed slot lies between used ones and
        // none of those agents could take it over.
        RemoveAgent(gone);

        a->word = 7;
        a->speed = 1.5f;
        a->other = b->Handle();
        // All bits set shows that the word survives as unsigned: the AfterLoad log must read
        // 4294967295.
        b->word = 0xFFFFFFFFu;
        b->speed = -0.25f;
        // Code 7 gets two subscribers, so the load has to restore a list under one code and not
        // just a single entry; code 9 adds a second code to the same agent.
        a->AddListener(7, 3, b);
        a->AddListener(7, 4, p);
        a->AddListener(9, 5, s);
        b->AddListener(1, 1, a);
        a->SubscribeEngineEvent(kEventAgentRemoved, 12, p);
        b->SubscribeEngineEvent(kEventEngineExtra, 13, a);
        // Two children under one owner, so the sibling list has an order that the dump can check.
        b->SetOwner(a);
        p->SetOwner(a);

        // The clocks run before the timers start, so due times differ from delays: with both
        // clocks starting at 0, the timer of 5 on the first queue is due at 7.5 and the one of 3
        // on the second queue at 4. A loader that mixed up the due time and the delay would show.
        AdvanceFirstClock(2.5f);
        AdvanceSecondClock(1.0f);
        a->timer.Start(5.0f, 11, b, true, false);
        b->timer.Start(2.0f, 12, a, false, true);
        // The cancelled node stays in the second queue beside the one started next, so the saved
        // queue holds a node that is not part of the state.
        b->timer.Cancel();
        b->timer.Start(3.0f, 13, nullptr, false, true);
        // A delay of 400 lies beyond 299.999, the farthest due time that the timer record test
        // accepts, so this timer has to run in steps and its step counts get saved.
        a->longTimer.Schedule(p, 400.0f, 14, false, false);
        b->longTimer.Schedule(b, 1.0f, 15, true, true);

        a->watch = po::RefPtr<ThresholdListenerRef>(new ThresholdListenerRef());
        HandleRef bRef;
        bRef.SetFromLink(GetAgentLink(b));
        a->watch->Register(a, &bRef, 2.0f, 0.5f);
        // No agent holds this watcher, so the fixture keeps a reference to it after Populate
        // returns.
        listener = po::RefPtr<ListenerRef>(new ListenerRef());
        listener->Register(b, &bRef, 1.0f, 2.0f, 77, p, 0);
        listener->SetRange(96.0f);

        TypeRegistry* const registry = GetTypeRegistry();
        // Four different bounds, so a load that swapped two of them would show in the dump.
        registry->mapMinX = -256;
        registry->mapMinY = -128;
        registry->mapMaxX = 512;
        registry->mapMaxY = 640;
        registry->derivedPathScale = 0.5f;
        registry->Engine()->Grid().Resize(24, 24, 0);
        const int marker = AllocateMarker();
        AllocateMarker();
        SetMarkerPoint(Vector2{96.0f, 160.0f}, marker);
        SetMarkerActive(true, marker);
        auto* const region = static_cast<RegionAgent*>(CreateAgent(RegionAgent::kTypeCode));
        ASSERT_NE(region, nullptr);
        region->SetCellAt(48.0f, 80.0f, 1);
        region->SubscribeEnter(3, p);

        // Pausing comes last, after the second clock has been advanced. One paused and one running
        // clock also tell the two flags apart. A test that wants the second clock to run must
        // resume it.
        PauseSecondClock();
    }

    po::RefPtr<ListenerRef> listener;
};

TEST_F(ObjectSaveTest, LoadIntoAFreshWorldGivesTheSameModelAndTheSameBytes) {
    Populate();
    const std::string before = DumpModel();
    // These checks make sure the dump shows the region and the markers at all. If both dumps
    // lacked them, the comparison after the load would pass without having tested anything.
    ASSERT_NE(before.find("region has 1 0"), std::string::npos) << before;
    ASSERT_NE(before.find("markers in use 1"), std::string::npos) << before;
    ASSERT_NE(before.find("marker 1 active 1 at 96.00 160.00"), std::string::npos) << before;
    ASSERT_NE(before.find("marker 2 active 0"), std::string::npos) << before;
    MemoryStream first;
    SaveObjectModel(first);

    ResetObjectWorld(nullptr);
    // Shows that the reset really took the model away, so the match after the load cannot come
    // from leftovers.
    ASSERT_NE(DumpModel(), before);
    MemoryStream in(first.Data(), first.Length());
    std::vector<Real> progress;
    // The callback is a plain function pointer, which a lambda with captures cannot convert to. A
    // static pointer can be used without a capture, so it leads to the local vector; it is set
    // anew before the load.
    static std::vector<Real>* progressOut = nullptr;
    progressOut = &progress;
    LoadObjectModel(in, [](Real step) { progressOut->push_back(step); });
    ASSERT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    // The steps are compared exactly, in order. They add up to 0.24, so a progress display cannot
    // count on this load alone to reach 1.
    EXPECT_EQ(progress, (std::vector<Real>{0.01f, 0.1f, 0.03f, 0.1f}));
    EXPECT_EQ(DumpModel(), before);

    MemoryStream second;
    SaveObjectModel(second);
    // The bytes catch what the text rounds away, such as a due time that differs beyond the fourth
    // decimal.
    EXPECT_EQ(StreamBytes(second), StreamBytes(first));
}

TEST_F(ObjectSaveTest, LoadedWorldRunsOnLikeTheSavedOne) {
    Populate();
    ResumeSecondClock();
    MemoryStream saved;
    SaveObjectModel(saved);

    // Runs both clocks, then makes a new agent: its handle and serial must match as well.
    const auto runOn = [] {
        testing::ProbeLog().clear();
        // Thirty rounds move the first clock by 30 and the second by 15, so the repeating timer of
        // 5 comes round several times and the short timers fire, while the one of 400 is still on
        // its way.
        for (int i = 0; i < 30; ++i) {
            AdvanceFirstClock(1.0f);
            AdvanceSecondClock(0.5f);
        }
        Agent* const fresh = CreateAgent(Probe::kTypeCode);
        std::string out = DumpModel();
        AppendLine(out, "fresh %d/%d", fresh->Handle().index, fresh->Handle().serial);
        for (const std::string& line : testing::ProbeLog()) out += line + "\n";
        return out;
    };
    // The saved world itself runs on first to give the expected text. The save was made before
    // that, so the loaded world starts from the same moment.
    const std::string expected = runOn();
    ResetObjectWorld(nullptr);
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(runOn(), expected);
}

TEST_F(ObjectSaveTest, EveryCutOfASavedStreamFailsCleanly) {
    Populate();
    MemoryStream saved;
    SaveObjectModel(saved);
    // Starts at an empty stream and stops one byte short of the whole, so each cut lacks
    // something. A failed load puts the populated world back, which means every cut is tried over
    // the same model.
    for (std::uint32_t length = 0; length < saved.Length(); ++length) {
        MemoryStream in(saved.Data(), length);
        LoadObjectModel(in);
        ASSERT_TRUE(in.Failed()) << "cut at " << length << " of " << saved.Length();
    }
}

TEST_F(ObjectSaveTest, ChangedCountsFailTheLoad) {
    Populate();
    MemoryStream system;
    // Saved alone, the object-system part shows how long it is, and the whole stream begins with
    // the same part, so its length is where the agent count stands. If that were 1000, the count
    // would be at 1000, the first record's handle at 1004 and its length word at 1012.
    GetTypeRegistry()->Save(system);
    MemoryStream saved;
    SaveObjectModel(saved);
    const std::uint32_t agentCountAt = system.Length();
    const std::uint32_t firstRecordLengthAt = agentCountAt + 4 + 8;

    struct Case {
        const char* what;
        std::uint32_t offset;
        std::uint32_t value;
    };
    const std::uint32_t agents = MemoryStream(saved.Data() + agentCountAt, 4).ReadUInt32();
    const std::uint32_t recordLength = MemoryStream(saved.Data() + firstRecordLengthAt, 4).ReadUInt32();
    // The lowered and the zero agent count leave whole records unread behind the last one, and the
    // raised one asks for a record that is not there. The two changed lengths no longer agree with
    // what the first agent reads.
    const Case cases[] = {
        {"one agent record more", agentCountAt, agents + 1},
        {"one agent record fewer", agentCountAt, agents - 1},
        {"no agent records", agentCountAt, 0},
        {"a huge agent count", agentCountAt, 0x7FFFFFFF},
        {"a record shorter than its fields", firstRecordLengthAt, recordLength - 1},
        {"a record longer than its fields", firstRecordLengthAt, recordLength + 4},
        {"loose object count", 12, 0xFFFFFF00u},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = StreamBytes(saved);
        MemoryStream patch;
        patch.WriteUInt32(c.value);
        std::copy(patch.Data(), patch.Data() + 4, bytes.begin() + c.offset);
        // Each case loads over an empty world, so a failure of one case cannot carry over into the
        // next.
        ResetObjectWorld(nullptr);
        MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        LoadObjectModel(in);
        EXPECT_TRUE(in.Failed()) << c.what;
    }
}

TEST_F(ObjectSaveTest, AFailedLoadLeavesTheWorldAsItWas) {
    Populate();
    const std::string before = DumpModel();
    MemoryStream saved;
    SaveObjectModel(saved);
    MemoryStream system;
    GetTypeRegistry()->Save(system);
    const std::uint32_t agentCountAt = system.Length();
    const std::uint32_t firstRecordAt = agentCountAt + 4;

    std::vector<std::vector<std::uint8_t>> damaged;
    // The last record cut off by a lowered count: its bytes are left over.
    damaged.push_back(StreamBytes(saved));
    // Takes one from the low byte, which is stored first: a count of 5 becomes 4. That suffices
    // while the byte is not 0, where the subtraction would wrap to 255 and raise the count.
    damaged.back()[agentCountAt] -= 1;
    // A word after the last record.
    damaged.push_back(StreamBytes(saved));
    damaged.back().insert(damaged.back().end(), {1, 2, 3, 4});
    // The first record's handle names the second agent: one agent gets two records, one none.
    damaged.push_back(StreamBytes(saved));
    {
        MemoryStream header(saved.Data() + firstRecordAt, 12);
        header.ReadUInt32();
        header.ReadUInt32();
        const std::uint32_t length = header.ReadUInt32();
        // A record's header is 12 bytes: index, serial and length. With a first record of 100
        // bytes, the second header starts 112 bytes after the first, and its 8 handle bytes go
        // over the first one's.
        std::copy_n(saved.Data() + firstRecordAt + 12 + length, 8, damaged.back().begin() + firstRecordAt);
    }
    // The second class entry names the first one's class record: putting the world back after the
    // load would release that record twice.
    damaged.push_back(StreamBytes(saved));
    {
        MemoryStream pass1;
        SaveEnginePass1(*GetTypeRegistry()->Engine(), pass1);
        // The class entries follow the engine's first pass and begin with a 16-bit count. The
        // damage needs two of them, so fewer than two stops the test here.
        ASSERT_GE(MemoryStream(saved.Data() + pass1.Length(), 2).ReadInt16(), 2);
        const std::uint32_t entriesAt = pass1.Length() + 2;
        constexpr std::uint32_t kEntryBytes = 16;  // code, parent, class record handle
        // The handle is the last 8 of an entry's 16 bytes: the first one starts 8 bytes into the
        // entries, the second 24.
        std::copy_n(saved.Data() + entriesAt + 8, 8, damaged.back().begin() + entriesAt + kEntryBytes + 8);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        MemoryStream in(damaged[i].data(), static_cast<std::uint32_t>(damaged[i].size()));
        LoadObjectModel(in);
        EXPECT_TRUE(in.Failed()) << i;
        EXPECT_EQ(DumpModel(), before) << i;
        MemoryStream again;
        SaveObjectModel(again);
        // Each damaged stream is loaded over the world that the one before it left, so the same
        // bytes again mean that nothing drifts over several failed loads.
        EXPECT_EQ(StreamBytes(again), StreamBytes(saved)) << i;
    }
}

// The agents hear that a load is done once the whole world is back: the first in handle order
// already sees what a later one read. A failed load puts the world back, and that world hears it.
TEST_F(ObjectSaveTest, AfterALoadEveryAgentHearsItOnceTheWholeWorldIsBack) {
    Populate();
    MemoryStream saved;
    SaveObjectModel(saved);
    // The first Saver has word 7 and refers to the second, whose record is read later; it can
    // print 4294967295 only when both records are in. The second refers to no one.
    const std::vector<std::string> expected = {"7 sees 4294967295", "4294967295 sees none"};

    ResetObjectWorld(nullptr);
    Saver::AfterLoadLog().clear();
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(Saver::AfterLoadLog(), expected);

    Saver::AfterLoadLog().clear();
    std::vector<std::uint8_t> damaged = StreamBytes(saved);
    damaged.insert(damaged.end(), {1, 2, 3, 4});
    MemoryStream bad(damaged.data(), static_cast<std::uint32_t>(damaged.size()));
    LoadObjectModel(bad);
    EXPECT_TRUE(bad.Failed());
    // The extra word is found after every record has been read, yet the log holds two lines and
    // not four: agents read from the bad stream must not hear AfterLoad, only those of the world
    // put back.
    EXPECT_EQ(Saver::AfterLoadLog(), expected) << "the world put back hears it";
}

// A saved game's start throws its world away when the load fails, so nothing is put back: the
// world is left as a reset leaves it, and no agent hears of a load. A whole stream loads as above.
TEST_F(ObjectSaveTest, ALoadThatResetsOnFailureLeavesAFreshWorldAndLoadsAWholeOneAlike) {
    Populate();
    const std::string populated = DumpModel();
    MemoryStream saved;
    SaveObjectModel(saved);
    ResetObjectWorld(nullptr);
    const std::string fresh = DumpModel();
    ASSERT_NE(fresh, populated);

    std::vector<std::uint8_t> cut = StreamBytes(saved);
    // Half a stream fails somewhere in the middle, while the longer one fails after all the
    // records have been read, so the reset is tried on a partly loaded world and on a complete
    // one.
    cut.resize(cut.size() / 2);
    std::vector<std::uint8_t> longer = StreamBytes(saved);
    longer.insert(longer.end(), {1, 2, 3, 4});
    for (const std::vector<std::uint8_t>* const damaged : {&cut, &longer}) {
        // Loaded over the populated world: a failure must not leave any of it behind.
        MemoryStream whole(saved.Data(), saved.Length());
        LoadObjectModel(whole);
        ASSERT_EQ(DumpModel(), populated);
        // The load just above has filled the log, so it is cleared here; otherwise the check that
        // no agent heard anything would fail.
        Saver::AfterLoadLog().clear();
        MemoryStream in(damaged->data(), static_cast<std::uint32_t>(damaged->size()));
        LoadObjectModelOrReset(in);
        EXPECT_TRUE(in.Failed()) << damaged->size();
        EXPECT_EQ(DumpModel(), fresh) << damaged->size();
        EXPECT_TRUE(Saver::AfterLoadLog().empty()) << damaged->size();
    }

    Saver::AfterLoadLog().clear();
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModelOrReset(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(DumpModel(), populated);
    EXPECT_EQ(Saver::AfterLoadLog(), (std::vector<std::string>{"7 sees 4294967295", "4294967295 sees none"}));
    MemoryStream again;
    SaveObjectModel(again);
    EXPECT_EQ(StreamBytes(again), StreamBytes(saved));
}

TEST_F(ObjectSaveTest, OverwrittenWordsNeverBreakTheLoader) {
    Populate();
    MemoryStream saved;
    SaveObjectModel(saved);
    // Any outcome is fine except a crash, a hang or a sanitizer report.
    for (std::uint32_t offset = 0; offset + 4 <= saved.Length(); offset += 4) {
        // The values try the edges of a 32-bit count: -1 as signed or the largest unsigned, a
        // large positive number, and one close to the lowest signed. The stream also holds 16-bit
        // values, so some overwrites straddle two neighbouring values.
        for (const std::uint32_t value : {0xFFFFFFFFu, 0x7FFFFFF0u, 0x80000001u}) {
            std::vector<std::uint8_t> bytes = StreamBytes(saved);
            for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
            MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            LoadObjectModel(in);
        }
    }
    // A changed word can still load, for instance in a plain field, and leave an altered world;
    // the last check starts from a reset one.
    ResetObjectWorld(nullptr);
    MemoryStream in(saved.Data(), saved.Length());
    LoadObjectModel(in);
    EXPECT_FALSE(in.Failed()) << "the intact stream still loads after the damaged ones";
}

TEST_F(ObjectSaveTest, AgentWithoutListenersWritesZeroCounts) {
    Probe* const probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    MemoryStream stream;
    probe->SaveState(stream);
    // Six zero words make the 24 bytes: the count of listener codes and one count for each of the
    // five engine event blocks.
    EXPECT_EQ(StreamBytes(stream), std::vector<std::uint8_t>(24, 0)) << "C = 0 and five empty blocks";
}

TEST_F(ObjectSaveTest, ListenerRecordsAreStoredByHandle) {
    Probe* const subject = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    Probe* const listener = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    subject->AddListener(0x20, 9, listener);
    MemoryStream stream;
    subject->SaveState(stream);
    MemoryStream expected;
    // One code, 0x20, with one subscription, stored as index, serial and value 9, then the five
    // empty engine event blocks. The listener's pointer does not appear, since it would mean
    // nothing in another run.
    for (const std::uint32_t word :
         {1u, 0x20u, 1u, static_cast<std::uint32_t>(listener->Handle().index),
          static_cast<std::uint32_t>(listener->Handle().serial), 9u, 0u, 0u, 0u, 0u, 0u}) {
        expected.WriteUInt32(word);
    }
    EXPECT_EQ(StreamBytes(stream), StreamBytes(expected));
}

TEST_F(ObjectSaveTest, SubscriptionsOfFreedListenersAreReadAndDropped) {
    Probe* const subject = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    Probe* const listener = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    // The handle is copied before the removal, because the pointer must not be used after it.
    const ObjectHandle freed = listener->Handle();
    RemoveAgent(listener);
    MemoryStream stream;
    // C = 1: code 5 with one subscription by the freed handle; then five empty blocks, the first
    // holding one entry by the freed handle too; then a marker word.
    for (const std::uint32_t word :
         {1u, 5u, 1u, static_cast<std::uint32_t>(freed.index), static_cast<std::uint32_t>(freed.serial), 3u,
          1u, static_cast<std::uint32_t>(freed.index), static_cast<std::uint32_t>(freed.serial), 4u, 0u, 0u,
          0u, 0u, 0xABCDu}) {
        stream.WriteUInt32(word);
    }
    subject->LoadState(stream);
    EXPECT_FALSE(stream.Failed());
    EXPECT_FALSE(subject->HasListeners(5));
    EXPECT_EQ(po::GetSubscriptionTable().Find(subject, kEventAgentRemoved), nullptr);
    // A dropped subscription still takes up three words. If the reader skipped reading them, it
    // would take the index for the next count and miss this word.
    EXPECT_EQ(stream.ReadUInt32(), 0xABCDu) << "each entry was read whole";
}

TEST_F(ObjectSaveTest, CountsBeyondTheStreamFailWithoutReading) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> words;
    };
    // The last case claims two subscriptions of three words each but holds words for one: 24 bytes
    // needed, 12 left. The counts are tested before anything is built, so no listener table may
    // appear.
    const Case cases[] = {
        {"listener codes", {0x7FFFFFFF}},
        {"subscriptions of a code", {1, 5, 0x10000000}},
        {"an engine event block", {0, 0x7FFFFFFF}},
        {"a count one beyond", {1, 5, 2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Probe* const probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
        MemoryStream stream;
        for (const std::uint32_t word : c.words) stream.WriteUInt32(word);
        probe->LoadState(stream);
        EXPECT_TRUE(stream.Failed()) << c.what;
        EXPECT_FALSE(probe->HasListenerTable()) << c.what;
        RemoveAgent(probe);
    }
}

TEST_F(ObjectSaveTest, TimerRecordsThatCouldNotRunAreRefused) {
    Saver* const saver = MakeSaver();
    const ObjectHandle self = saver->Handle();
    // Every comparison with NaN is false, so a check that rejects values outside a range lets it
    // through; the loader has to ask whether the value lies inside.
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    struct Case {
        const char* what;
        Real due;
        Real period;
        std::uint32_t repeat;
        bool loads;
    };
    const Case cases[] = {
        {"a repeating timer every 5", 5, 5, 1, true},
        {"a one-shot timer of period 0", 5, 0, 0, true},
        {"due at the farthest a schedule reaches", 299.999f, 299.999f, 0, true},
        {"a repeating timer of period 0", 5, 0, 1, false},
        {"a repeating timer below the minimum delay", 5, 0.00001f, 1, false},
        {"due beyond the horizon", 1.0e9f, 5, 0, false},
        {"due before the queue began", -1, 5, 0, false},
        {"a due time that is no number", nan, 5, 0, false},
        {"a period that is no number", 5, nan, 0, false},
        {"a repeat word that is no flag", 5, 5, 2, false},
    };
    for (const Case& c : cases) {
        MemoryStream record;
        PendingTimerRecord{self, 0, c.due, c.period, 21, c.repeat}.Write(record);
        saver->delivered.clear();
        saver->timer.Load(record);
        EXPECT_EQ(!record.Failed(), c.loads) << c.what;
        EXPECT_EQ(saver->timer.IsScheduled(), c.loads) << c.what;
        if (saver->timer.IsScheduled() != c.loads) {
            saver->timer.Cancel();  // an advance might not return
            continue;
        }
        // A refused record leaves nothing that could keep an advance from returning.
        AdvanceFirstClock(20);
        // The clock moves on by 20 with each case. The first two timers are due at 5 and fire, but
        // the third is due at 299.999 while the clock stands at 60, so nothing may have been
        // delivered.
        const bool due = c.loads && c.due <= GetTypeRegistry()->FirstQueue()->CurrentTime();
        EXPECT_EQ(saver->delivered.empty(), !due) << c.what;
        saver->timer.Cancel();
    }

    // Long timers: the steps left lie between 0 and the step count, the remainder is a delay.
    const struct {
        const char* what;
        std::int16_t steps;
        std::int16_t left;
        Real remainder;
        bool loads;
    } longCases[] = {
        {"two steps, one left", 2, 1, 10, true},
        {"negative steps", -1, 0, 10, false},
        {"more steps left than counted", 1, 2, 10, false},
        {"a negative remainder", 1, 1, -3, false},
        {"a remainder that is no number", 1, 1, nan, false},
    };
    for (const auto& c : longCases) {
        MemoryStream record;
        // These four words are an idle member's record. The step counts and the remainder must be
        // checked even though no node is pending.
        for (const std::uint32_t word : {0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 0u}) record.WriteUInt32(word);
        record.WriteInt16(c.steps);
        record.WriteInt16(c.left);
        record.WriteFloat(c.remainder);
        saver->longTimer.Load(record);
        EXPECT_EQ(!record.Failed(), c.loads) << c.what;
    }
}

// A record may say its member repeats while its node is one-shot (as a repeating long timer's
// last stretch is), or count steps on a node that does not come back. The queue lets such a node
// go once it fires, so the member must let it go too: a member left pointing at it would cancel
// whichever timer the node is handed to next, or write into a queue already torn down.
TEST_F(ObjectSaveTest, ALoadedTimerLetsGoOfItsNodeOnceTheNodeIsDone) {
    Saver* const saver = MakeSaver();
    const ObjectHandle self = saver->Handle();
    struct Case {
        const char* what;
        bool isLong;
        std::uint32_t flags;
        std::uint32_t repeat;
        std::int16_t steps;
        std::int16_t left;
    };
    const Case cases[] = {
        {"a repeating timer on a one-shot node", false, TimerMember::kRepeating, 0, 0, 0},
        {"a repeating long timer without steps on a one-shot node", true, TimerMember::kRepeating, 0, 0, 0},
        {"a long timer counting steps on a one-shot node", true, TimerMember::kCountingSteps, 0, 3, 2},
        {"a long timer counting with no step left", true, TimerMember::kCountingSteps, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimerMember& member = c.isLong ? saver->longTimer : saver->timer;
        MemoryStream record;
        // Due one unit from now with period 1, while the clock then moves by 2. A node that
        // wrongly came back would deliver 21 a second time, which the exact comparison below
        // catches.
        PendingTimerRecord{self, c.flags, GetTypeRegistry()->FirstQueue()->CurrentTime() + 1, 1, 21, c.repeat}
            .Write(record);
        if (c.isLong) {
            record.WriteInt16(c.steps);
            record.WriteInt16(c.left);
            record.WriteFloat(0.5f);
        }
        member.Load(record);
        ASSERT_FALSE(record.Failed());
        saver->delivered.clear();
        AdvanceFirstClock(2);
        EXPECT_EQ(saver->delivered, (std::vector<std::uint32_t>{21}));
        EXPECT_FALSE(member.IsScheduled());
        // What it saves now loads again.
        MemoryStream saved;
        member.Save(saved);
        MemoryStream again(saved.Data(), saved.Length());
        member.Load(again);
        EXPECT_FALSE(again.Failed());
        // The next timer takes a recycled node; the member idling or going does not touch it.
        TimerMember next;
        next.Start(1, 22, saver, false, false);
        // The new timer is already running. If the member still held the old node, this call could
        // cancel it, and 22 would be missing from the deliveries.
        member.Cancel();
        AdvanceFirstClock(2);
        EXPECT_EQ(saver->delivered, (std::vector<std::uint32_t>{21, 22}));
    }
    RemoveAgent(saver);
}

// A load that fails part way leaves members loaded from the damaged stream, and the reset that
// follows runs what is due before it drops the rest: here a one-shot node whose record says it
// repeats, in an agent that only its own timer on the other queue keeps alive. The agent goes
// when that queue is dropped, after the first one is gone.
TEST_F(ObjectSaveTest, TheResetAfterAPartialLoadFreesTimersAndTheirAgentsOnce) {
    Saver* const saver = MakeSaver();
    Agent* const other = CreateAgent(Probe::kTypeCode);
    // The clock passes 0 before a record due at 0 is loaded, so the node is overdue and the reset
    // has to fire it.
    AdvanceFirstClock(2);
    MemoryStream record;
    PendingTimerRecord{other->Handle(), TimerMember::kRepeating, 0, 0, 21, 0}.Write(record);
    saver->timer.Load(record);
    ASSERT_FALSE(record.Failed());
    saver->longTimer.Start(50, 1, saver, false, true);
    RemoveAgent(saver);
    // The Saver has been removed but is still alive, because its long timer targets it from the
    // second queue. Without that the test would not reach the case it is about.
    ASSERT_EQ(SaverPool::Pool().LiveCount(), 1u);
    ResetObjectWorld(nullptr);
    EXPECT_EQ(SaverPool::Pool().LiveCount(), 0u);
}

TEST_F(ObjectSaveTest, CancelledTimerIsSavedIdle) {
    Saver* const saver = MakeSaver();
    saver->timer.Start(4.0f, 3, saver, false, false);
    saver->timer.Cancel();
    MemoryStream stream;
    saver->timer.Save(stream);
    MemoryStream expected;
    // Cancelling drops the target as well as the node: both handle words are -1, although the
    // timer was started on a live agent.
    for (const std::uint32_t word : {0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 0u}) expected.WriteUInt32(word);
    EXPECT_EQ(StreamBytes(stream), StreamBytes(expected));
}

TEST_F(ObjectSaveTest, MarkerFlagArrayCountIsBounded) {
    struct Case {
        const char* what;
        std::size_t current;
        std::uint32_t stored;
        bool fails;
    };
    const Case cases[] = {
        {"within the current length", 16, 4, false},
        {"above the current length", 16, 17, true},
        {"zero resizes to zero", 16, 0, false},
        {"empty array takes the fixed bound", 0, 8, false},
        {"empty array above the fixed bound", 0, kMaxMarkerFlagsOnLoad + 1, true},
    };
    for (const Case& c : cases) {
        MemoryStream stream;
        stream.WriteUInt32(c.stored);
        // At most 64 bytes are written, so the huge count has to be refused by its size alone.
        // Each byte is its position plus one, which makes the last byte read equal to the count: 4
        // stored bytes end in 4.
        for (std::uint32_t i = 0; i < c.stored && i < 64; ++i)
            stream.WriteUInt8(static_cast<std::uint8_t>(i + 1));
        std::vector<std::uint8_t> flags(c.current, 0xEE);
        ReadMarkerFlagArray(stream, flags);
        EXPECT_EQ(stream.Failed(), c.fails) << c.what;
        if (c.fails) {
            EXPECT_EQ(flags.size(), c.current) << c.what;
        } else {
            ASSERT_EQ(flags.size(), c.stored) << c.what;
            // back() on an empty vector is undefined, so the zero case checks the size only.
            if (c.stored > 0) {
                EXPECT_EQ(flags.back(), c.stored) << c.what;
            }
        }
    }
}

TEST_F(ObjectSaveTest, ClassesWithoutClassInfoWriteNoEntry) {
    // Without a create function no prototype is made, so the class has no class info.
    RegisterType(CodeFromString("Tnon"), kAgentCode, nullptr, nullptr, nullptr);
    std::int16_t withInfo = 0;
    for (const auto& record : GetTypeRegistry()->Records()) withInfo += record->classInfo != nullptr ? 1 : 0;
    // Makes sure that at least one registered type lacks class info; otherwise the count would
    // match even if every type wrote an entry.
    ASSERT_LT(static_cast<std::size_t>(withInfo), GetTypeRegistry()->Records().size());
    MemoryStream pass1;
    SaveEnginePass1(*GetTypeRegistry()->Engine(), pass1);
    MemoryStream system;
    GetTypeRegistry()->Save(system);
    // The engine's first pass comes first in the object-system part, so its length is the offset
    // of the 16-bit entry count. Both saves are taken from the same unchanged world, so the
    // lengths agree.
    MemoryStream in(system.Data() + pass1.Length(), 2);
    EXPECT_EQ(in.ReadInt16(), withInfo);
}

}  // namespace
}  // namespace tessera
