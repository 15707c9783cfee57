/*
 * Writes an engine's objects, links, free handles and timers to a MemoryStream in two passes and
 * rebuilds them from it. The load functions read fields in exactly the order the save functions
 * write them, so a change to one side needs the same change on the other. Pass 1 has to come
 * first, because pass 2 finds its objects through the handle slots that pass 1 fills. State that
 * belongs to a category goes through a hook table shared by the whole process, in blocks framed by
 * their length. Errors travel in the stream's failed state, which the loops test before they go
 * on.
 */
#include "pathing/engine_save.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "pathing/handle_object.h"
#include "pathing/handle_slots.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

struct HookEntry {
    TypeCode category;
    EngineSaveHooks hooks;
};

// Few categories register; a vector in registration order is enough.
std::vector<HookEntry>& HookTable() {
    // Built on the first call, so registering works even from another source file's static
    // initialisation.
    static std::vector<HookEntry> table;
    return table;
}

// index, serial, category, class code, dead, data length
constexpr std::uint32_t kObjectRecordBytes = 24;
// Like the sizes around it, this is the least an item can take in the stream. A record with a data
// block is longer, but ReadCount needs just the lower bound.
constexpr std::uint32_t kHandleBytes = 8;
// handle, count
constexpr std::uint32_t kListHeaderBytes = 12;
// due, period, sequence, index, serial, value
constexpr std::uint32_t kObjectTimerBytes = 24;
// index, serial, length
constexpr std::uint32_t kPass2RecordBytes = 12;
// Saved queues run with the full horizon; far smaller ones are damage.
constexpr Real kSmallestHorizon = 1.0f;

// Reads an item count and refuses one that the rest of the stream could not hold. With 100 bytes
// left and 24 per item, 4 passes (96 bytes) and 5 fails (120). Failure gives 0, so a caller's loop
// does not run and nothing is sized from a bad count.
std::uint32_t ReadCount(MemoryStream& stream, std::uint32_t itemBytes) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return 0;
    // The product is taken in 64 bits: 0x20000000 items of 8 bytes would wrap to 0 in 32 bits and
    // pass.
    if (static_cast<std::uint64_t>(count) * itemBytes > stream.Remaining()) {
        stream.MarkFailed();
        return 0;
    }
    return count;
}

void WriteHandle(MemoryStream& stream, const HandleObject& object) {
    stream.WriteUInt32(static_cast<std::uint32_t>(object.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(object.serial));
}

// Resolves a saved handle. The serial must match as well as the index, since an entry may be in
// use by a later object than the one the handle named.
HandleObject* Lookup(HandleSlots& slots, std::int32_t index, std::int32_t serial) {
    const HandleEntry* const entry = slots.Find(index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    return entry->object->serial == serial ? entry->object : nullptr;
}

// Null means either that the stream failed or that the handle names no object in use. The second
// case does not mark the stream, so callers test Failed first and then decide what a null means to
// them.
HandleObject* ReadObject(MemoryStream& stream, HandleSlots& slots) {
    const std::int32_t index = stream.ReadInt32();
    const std::int32_t serial = stream.ReadInt32();
    if (stream.Failed()) return nullptr;
    return Lookup(slots, index, serial);
}

// Runs a hook over a length-framed block, on a view of the block's own bytes: a hook that
// misreads fails the load instead of shifting every later read.
void LoadFramed(MemoryStream& stream, HandleObject& object, void (*load)(HandleObject&, MemoryStream&)) {
    const std::uint32_t length = stream.ReadUInt32();
    if (stream.Failed()) return;
    if (length > stream.Remaining()) {
        stream.MarkFailed();
        return;
    }
    // A block of length 0 still goes to a hook, so a hook that expects data fails on the empty
    // view. Data without a hook to read it fails too, because the view is then not at its end.
    if (length != 0 || load != nullptr) {
        MemoryStream block(stream.Data() + stream.Position(), length);
        if (load != nullptr) load(object, block);
        if (block.Failed() || !block.AtEnd()) {
            stream.MarkFailed();
            return;
        }
    }
    // The hook read through its own view, so the outer stream still stands at the start of the
    // block and is moved past it here.
    stream.ReadBytes(nullptr, length);
}

// The length is known only after the hook has written, so a zero is put down first and patched.
// With the length word at 20 and 4 bytes of data the stream ends at 28, and 28 - 20 - 4 gives 4.
// Without a hook the length stays 0.
void SaveFramed(MemoryStream& stream, const HandleObject& object,
                void (*save)(const HandleObject&, MemoryStream&)) {
    const std::uint32_t lengthAt = stream.Length();
    stream.WriteUInt32(0);
    if (save != nullptr) save(object, stream);
    stream.PatchUInt32(lengthAt, stream.Length() - lengthAt - 4);
}

void SaveObjectRecord(MemoryStream& stream, const HandleObject& object) {
    WriteHandle(stream, object);
    stream.WriteUInt32(object.category);
    stream.WriteUInt32(object.classCode);
    stream.WriteInt32(object.IsDead() ? 1 : 0);
    const EngineSaveHooks* const hooks = FindEngineSaveHooks(object.category);
    SaveFramed(stream, object, hooks != nullptr ? hooks->save1 : nullptr);
}

// The saved table's sizes: every saved object's entry lies inside them.
using SavedTableSizes = std::uint32_t[2];

// The top bit picks the array and the other bits are the position in it. Raw 0x80000003 is
// position 3 of the second array, so it is accepted if sizes[1] is at least 4.
bool InSavedTable(const std::int32_t index, const SavedTableSizes& sizes) {
    const std::uint32_t raw = static_cast<std::uint32_t>(index);
    return (raw & ~HandleSlots::kSecondArrayBit) < sizes[raw >> 31];
}

// Makes, places and lists one saved object. Null (stream failed) when the record is refused.
HandleObject* LoadObjectRecord(MemoryStream& stream, WorldEngine& engine, ClassInfo* info,
                               const SavedTableSizes& sizes) {
    const std::int32_t index = stream.ReadInt32();
    const std::int32_t serial = stream.ReadInt32();
    const TypeCode category = stream.ReadUInt32();
    const TypeCode classCode = stream.ReadUInt32();
    const std::int32_t dead = stream.ReadInt32();
    if (stream.Failed()) return nullptr;
    // An entry past the saved table is damage; refused before the table grows to hold it.
    if (!InSavedTable(index, sizes)) {
        stream.MarkFailed();
        return nullptr;
    }
    // Class infos are loose objects: one listed in a class would outlive its own members.
    if (category == kCategoryClassInfo && info != nullptr) {
        stream.MarkFailed();
        return nullptr;
    }
    // The hooks are looked up for class infos too: their make hook is passed over below, but
    // restored and load1 still run if registered.
    const EngineSaveHooks* const hooks = FindEngineSaveHooks(category);
    HandleObject* object = nullptr;
    if (category == kCategoryClassInfo) {
        object = new ClassInfo();
    } else if (hooks != nullptr && hooks->make != nullptr) {
        object = hooks->make(engine, category, classCode);
    } else {
        object = new HandleObject(category);
    }
    // A make hook may return null or an object of another category. Until the engine adopts the
    // object it belongs to this function, so both refusals, here and after AdoptRestoredObject,
    // destroy it.
    if (object == nullptr || object->category != category) {
        if (object != nullptr) object->Destroy();
        stream.MarkFailed();
        return nullptr;
    }
    object->classCode = classCode;
    object->SetDead(dead != 0);
    if (!engine.AdoptRestoredObject(*object, index, serial, info)) {
        object->Destroy();
        stream.MarkFailed();
        return nullptr;
    }
    // Runs between adoption and load1: the hook sees an object with its saved handle, class code
    // and dead state, but not yet its pass-1 data.
    if (hooks != nullptr && hooks->restored != nullptr) hooks->restored(*object);
    LoadFramed(stream, *object, hooks != nullptr ? hooks->load1 : nullptr);
    // An object whose data block failed has already been adopted, so it is left to the engine and
    // not destroyed here.
    return stream.Failed() ? nullptr : object;
}

// Walks the first array and then the second, each by rising position. Indices from the second
// array, negative as int32, therefore come last. The order depends on the slots alone and not on
// the class lists.
std::vector<HandleObject*> ObjectsInHandleOrder(HandleSlots& slots) {
    std::vector<HandleObject*> objects;
    for (int array = 0; array < 2; ++array) {
        for (std::size_t i = 0; i < slots.Size(array); ++i) {
            const std::uint32_t raw = array == 0
                                          ? static_cast<std::uint32_t>(i)
                                          : static_cast<std::uint32_t>(i) | HandleSlots::kSecondArrayBit;
            const HandleEntry* const entry = slots.Find(static_cast<std::int32_t>(raw));
            if (entry != nullptr && entry->state == HandleEntry::kInUse) objects.push_back(entry->object);
        }
    }
    return objects;
}

// Records follow the list's own order, which need not be handle order, because loading adopts
// objects in the order it reads them. The count comes from the list and the records from the
// nextInClass chain; if the two differed, the loader would misread everything after them.
void SaveList(MemoryStream& stream, const ClassInfo& list) {
    stream.WriteUInt32(static_cast<std::uint32_t>(list.Count()));
    for (const HandleObject* object = list.First(); object != nullptr; object = object->nextInClass) {
        SaveObjectRecord(stream, *object);
    }
}

}  // namespace

void RegisterEngineSaveHooks(TypeCode category, const EngineSaveHooks& hooks) {
    std::vector<HookEntry>& table = HookTable();
    for (HookEntry& entry : table) {
        if (entry.category == category) {
            entry.hooks = hooks;
            return;
        }
    }
    table.push_back({category, hooks});
}

void UnregisterEngineSaveHooks(TypeCode category) {
    std::vector<HookEntry>& table = HookTable();
    table.erase(std::remove_if(table.begin(), table.end(),
                               [category](const HookEntry& entry) { return entry.category == category; }),
                table.end());
}

void ClearEngineSaveHooks() {
    HookTable().clear();
}

// The pointer leads into the table's vector, so it holds only until hooks are next registered,
// unregistered or cleared. LoadObjectRecord keeps it across several hook calls, so hooks must not
// change the table during a pass.
const EngineSaveHooks* FindEngineSaveHooks(TypeCode category) {
    for (const HookEntry& entry : HookTable()) {
        if (entry.category == category) return &entry.hooks;
    }
    return nullptr;
}

// Pass 1: slots header, the loose list (class infos among them), each class info's list, the
// attachment lists, then the free chains.
void SaveEnginePass1(WorldEngine& engine, MemoryStream& stream) {
    HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) {
        // An engine without a table holds nothing: an empty pass.
        stream.WriteUInt32(1);
        // Seven zeros: two array sizes, the loose count, the class list count, the owner count and
        // one free-run count per array. LoadEnginePass1 reads the same eight words.
        for (int i = 0; i < 7; ++i) stream.WriteUInt32(0);
        return;
    }
    stream.WriteUInt32(slots->NextSerial());
    stream.WriteUInt32(static_cast<std::uint32_t>(slots->Size(0)));
    stream.WriteUInt32(static_cast<std::uint32_t>(slots->Size(1)));

    const ClassInfo& loose = engine.LooseObjects();
    SaveList(stream, loose);
    std::vector<const ClassInfo*> infos;
    for (const HandleObject* object = loose.First(); object != nullptr; object = object->nextInClass) {
        if (object->category == kCategoryClassInfo) infos.push_back(static_cast<const ClassInfo*>(object));
    }
    stream.WriteUInt32(static_cast<std::uint32_t>(infos.size()));
    for (const ClassInfo* info : infos) {
        // Just the handle: the class info's own record is already in the loose list, so the loader
        // has made it by the time it reads this.
        WriteHandle(stream, *info);
        SaveList(stream, *info);
    }

    const std::vector<HandleObject*> objects = ObjectsInHandleOrder(*slots);
    std::uint32_t owners = 0;
    for (const HandleObject* object : objects) owners += object->firstChild != nullptr ? 1 : 0;
    stream.WriteUInt32(owners);
    for (const HandleObject* owner : objects) {
        if (owner->firstChild == nullptr) continue;
        WriteHandle(stream, *owner);
        // Children are counted while the chain is walked, so the count is patched in afterwards.
        // They are written in chain order, which is the order the loader attaches them in.
        const std::uint32_t countAt = stream.Length();
        stream.WriteUInt32(0);
        std::uint32_t children = 0;
        for (const HandleObject* child = owner->firstChild; child != nullptr; child = child->nextSibling) {
            WriteHandle(stream, *child);
            ++children;
        }
        stream.PatchUInt32(countAt, children);
    }

    // Free chains as runs of consecutive entries: a fresh array is one run however long it is.
    for (int array = 0; array < 2; ++array) {
        // Entries 5, 6 and 7 in sequence become start 5, length 3. The runs are written in the
        // order FreeRuns gives, since the chain decides which entry the next object receives.
        const std::vector<FreeRun> runs = slots->FreeRuns(array);
        stream.WriteUInt32(static_cast<std::uint32_t>(runs.size()));
        for (const auto& [start, length] : runs) {
            stream.WriteInt32(start);
            stream.WriteUInt32(length);
        }
    }
}

// Each step leans on the one before: class lists need their infos, attachments need both ends, and
// the free runs come after the entries in use are placed. A failure stops the load but does not
// take back the objects already restored.
void LoadEnginePass1(WorldEngine& engine, MemoryStream& stream) {
    // A guard object, so that the restoring state is switched off on the early returns as well.
    struct Restoring {
        WorldEngine& engine;
        explicit Restoring(WorldEngine& e) : engine(e) { engine.SetRestoring(true); }
        ~Restoring() { engine.SetRestoring(false); }
    } restoring(engine);
    HandleSlots* const slots = engine.Slots();
    const std::uint32_t nextSerial = stream.ReadUInt32();
    // The values of a braced list are evaluated from left to right, so the first array's size is
    // surely read first.
    const std::uint32_t sizes[2] = {stream.ReadUInt32(), stream.ReadUInt32()};
    if (stream.Failed()) return;
    if (slots == nullptr || slots->InUseCount() != 0 || engine.LiveObjectCount() != 0 ||
        sizes[0] > HandleSlots::kMaxRestoredEntries || sizes[1] > HandleSlots::kMaxRestoredEntries) {
        stream.MarkFailed();
        return;
    }

    const std::uint32_t looseCount = ReadCount(stream, kObjectRecordBytes);
    for (std::uint32_t i = 0; i < looseCount && !stream.Failed(); ++i)
        LoadObjectRecord(stream, engine, nullptr, sizes);

    const std::uint32_t lists = ReadCount(stream, kListHeaderBytes);
    for (std::uint32_t l = 0; l < lists && !stream.Failed(); ++l) {
        HandleObject* const info = ReadObject(stream, *slots);
        const std::uint32_t members = ReadCount(stream, kObjectRecordBytes);
        if (stream.Failed()) break;
        // The category check is what makes the cast to ClassInfo below valid, since the handle
        // could name an object of another kind.
        if (info == nullptr || info->category != kCategoryClassInfo) {
            stream.MarkFailed();
            break;
        }
        for (std::uint32_t m = 0; m < members && !stream.Failed(); ++m) {
            LoadObjectRecord(stream, engine, static_cast<ClassInfo*>(info), sizes);
        }
    }

    const std::uint32_t owners = ReadCount(stream, kListHeaderBytes);
    for (std::uint32_t o = 0; o < owners && !stream.Failed(); ++o) {
        HandleObject* const owner = ReadObject(stream, *slots);
        const std::uint32_t children = ReadCount(stream, kHandleBytes);
        if (stream.Failed()) break;
        // An owner that already has children has been read before, so a second record for it is
        // refused.
        if (owner == nullptr || owner->firstChild != nullptr) {
            stream.MarkFailed();
            break;
        }
        for (std::uint32_t c = 0; c < children && !stream.Failed(); ++c) {
            HandleObject* const child = ReadObject(stream, *slots);
            if (stream.Failed()) break;
            // Each object hangs under one owner, and no chain of owners leads back to it.
            if (child == nullptr || child->owner != nullptr) {
                stream.MarkFailed();
                break;
            }
            engine.AttachLink(child, owner);
            // The owner pointer tells whether AttachLink made the link; one it did not make fails
            // the load.
            if (child->owner != owner) stream.MarkFailed();
        }
    }

    for (int array = 0; array < 2 && !stream.Failed(); ++array) {
        const std::uint32_t count = ReadCount(stream, 8);
        std::vector<FreeRun> runs;
        std::uint64_t entries = 0;
        for (std::uint32_t r = 0; r < count && !stream.Failed(); ++r) {
            const std::int32_t start = stream.ReadInt32();
            const std::uint32_t length = stream.ReadUInt32();
            if (stream.Failed()) break;
            // The chain never holds more entries than the array.
            entries += length;
            // The running sum catches runs that fit one by one but not together: in an array of
            // 256, {0, 200} and {100, 100} both lie inside it, yet add up to 300.
            if (start < 0 || entries > sizes[array] ||
                static_cast<std::uint64_t>(start) + length > sizes[array]) {
                stream.MarkFailed();
                break;
            }
            runs.push_back({start, length});
        }
        // Called even without runs, because the array's size has to be restored and checked when
        // it has no free entry.
        if (stream.Failed() || !slots->RestoreFreeRuns(array, sizes[array], runs)) stream.MarkFailed();
    }
    // The larger value wins: with 9 in the slots and 5 in the file it stays 9, so the counter does
    // not step back over serials already reached.
    if (!stream.Failed()) slots->SetNextSerial(std::max(slots->NextSerial(), nextSerial));
}

// Pass 2: the engine's motion time, each category's pass-2 data in handle order, then the engine's
// time queues with their pending object timers.
void SaveEnginePass2(WorldEngine& engine, MemoryStream& stream) {
    // The low word goes first: 0x100000002 is written as 2 and then 1.
    stream.WriteUInt32(static_cast<std::uint32_t>(engine.MotionTicks()));
    stream.WriteUInt32(static_cast<std::uint32_t>(engine.MotionTicks() >> 32));
    HandleSlots* const slots = engine.Slots();
    const std::vector<HandleObject*> objects =
        slots != nullptr ? ObjectsInHandleOrder(*slots) : std::vector<HandleObject*>{};
    const std::uint32_t countAt = stream.Length();
    stream.WriteUInt32(0);
    std::uint32_t records = 0;
    for (const HandleObject* object : objects) {
        const EngineSaveHooks* const hooks = FindEngineSaveHooks(object->category);
        // An object without a pass-2 hook gets no record at all, so the count is that of records
        // and not of objects.
        if (hooks == nullptr || hooks->save2 == nullptr) continue;
        WriteHandle(stream, *object);
        SaveFramed(stream, *object, hooks->save2);
        ++records;
    }
    stream.PatchUInt32(countAt, records);

    // The number of queues is not written, so kQueueCount is part of the save layout, and so is
    // the order of the queues.
    for (int q = 0; q < WorldEngine::kQueueCount; ++q) {
        const TimerQueue& queue = engine.Queue(q);
        stream.WriteFloat(queue.CurrentTime());
        stream.WriteInt32(queue.WrapCount());
        stream.WriteFloat(queue.Horizon());
        stream.WriteUInt32(queue.Flags());
        stream.WriteUInt32(queue.SequenceCounter());
        const std::vector<WorldEngine::SavedObjectTimer> timers = engine.PendingObjectTimers(q);
        stream.WriteUInt32(static_cast<std::uint32_t>(timers.size()));
        for (const WorldEngine::SavedObjectTimer& timer : timers) {
            stream.WriteFloat(timer.due);
            stream.WriteFloat(timer.period);
            stream.WriteUInt32(timer.sequence);
            stream.WriteInt32(timer.index);
            stream.WriteInt32(timer.serial);
            stream.WriteUInt32(timer.value);
        }
    }
}

void LoadEnginePass2(WorldEngine& engine, MemoryStream& stream) {
    HandleSlots* const slots = engine.Slots();
    // Held in 64 bits so that the high word can be shifted by 32 below; that shift is undefined on
    // a 32-bit value.
    const std::uint64_t ticksLow = stream.ReadUInt32();
    const std::uint64_t ticksHigh = stream.ReadUInt32();
    if (slots == nullptr || stream.Failed()) {
        stream.MarkFailed();
        return;
    }
    // Before the objects: what they do on load may ask how far they have moved.
    engine.SetMotionTicks(ticksLow | (ticksHigh << 32));
    const std::uint32_t records = ReadCount(stream, kPass2RecordBytes);
    for (std::uint32_t r = 0; r < records && !stream.Failed(); ++r) {
        HandleObject* const object = ReadObject(stream, *slots);
        if (stream.Failed()) break;
        const EngineSaveHooks* const hooks =
            object != nullptr ? FindEngineSaveHooks(object->category) : nullptr;
        // One test covers three refusals: a handle that names no object, a category without hooks,
        // and hooks without load2.
        if (hooks == nullptr || hooks->load2 == nullptr) {
            stream.MarkFailed();
            break;
        }
        LoadFramed(stream, *object, hooks->load2);
    }

    for (int q = 0; q < WorldEngine::kQueueCount && !stream.Failed(); ++q) {
        const Real time = stream.ReadFloat();
        const std::int32_t wraps = stream.ReadInt32();
        const Real horizon = stream.ReadFloat();
        const std::uint32_t flags = stream.ReadUInt32();
        const std::uint32_t sequence = stream.ReadUInt32();
        const std::uint32_t timers = ReadCount(stream, kObjectTimerBytes);
        if (stream.Failed()) break;
        // A tiny horizon would make every advance wrap without end.
        if (!(horizon >= kSmallestHorizon && horizon <= TimerQueue::kHorizon) ||
            !(time >= 0 && time < horizon)) {
            // The ranges above are written as negated conditions, so NaN in either field ends up
            // here. So does a time equal to the horizon, since time has to lie below it.
            stream.MarkFailed();
            break;
        }
        TimerQueue& queue = engine.Queue(q);
        // The queue gets its clock and horizon before its timers, because it is the queue that
        // judges their times in AcceptsSavedNode.
        queue.RestoreState(time, wraps, horizon, flags, sequence);
        for (std::uint32_t t = 0; t < timers && !stream.Failed(); ++t) {
            WorldEngine::SavedObjectTimer timer;
            timer.due = stream.ReadFloat();
            timer.period = stream.ReadFloat();
            timer.sequence = stream.ReadUInt32();
            timer.index = stream.ReadInt32();
            timer.serial = stream.ReadInt32();
            timer.value = stream.ReadUInt32();
            if (stream.Failed()) break;
            if (!queue.AcceptsSavedNode(timer.due, timer.period, false)) {
                stream.MarkFailed();
                break;
            }
            engine.RestoreObjectTimer(q, timer);
        }
    }
}

}  // namespace tessera
