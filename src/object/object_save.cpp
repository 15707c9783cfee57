/*
 * Writes the object model to a stream and rebuilds it from one. The registry's part comes first:
 * engine objects, class table, timer queues, markers, numbered members and map settings; one
 * length-prefixed record per agent follows, in handle order. Loading reads in the same order,
 * because later parts name objects by handle and these must exist again. Errors travel in the
 * stream: a part that finds bad data marks it failed, and the steps after it check that mark. Any
 * change to a write must be matched in its read.
 */
#include "object/object_save.h"

#include <set>
#include <utility>
#include <vector>

#include "object/agent.h"
#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/marker_table.h"
#include "object/ref_member_context.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "pathing/engine_save.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace po = platform::objects;
using po::MemoryStream;

namespace {

constexpr std::uint32_t kSubscriptionLimit = 1024;
constexpr std::uint32_t kFirstEngineEventCode = kEventAgentRemoved;
// Save and load both cover this run of codes. Each code takes up a block even when empty, so
// changing the number shifts everything after it.
constexpr std::uint32_t kEngineEventCodes = 5;
// A handle of 8 bytes and a value of 4. The sizes here bound a stored count by the bytes left in
// the stream.
constexpr std::uint32_t kSubscriptionBytes = 12;
// The smallest listener entry: a code and a subscription count of zero.
constexpr std::uint32_t kListenerCodeBytes = 8;
// index, serial, record length
constexpr std::uint32_t kAgentRecordHeaderBytes = 12;
// Class code, parent code, and the index and serial of the class info, 4 bytes each.
constexpr std::uint32_t kClassEntryBytes = 16;
// Saved queues run with the full horizon; far smaller ones are damage.
constexpr Real kSmallestHorizon = 1.0f;

void WriteHandle(MemoryStream& stream, ObjectHandle handle) {
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}

// The result means something only if the stream has not failed, so callers check Failed() before
// they use it.
ObjectHandle ReadHandle(MemoryStream& stream) {
    ObjectHandle handle;
    handle.index = stream.ReadInt32();
    handle.serial = stream.ReadInt32();
    return handle;
}

// The agent of the "+agl" link at a stored handle, or null.
Agent* AgentAtHandle(ObjectHandle handle) {
    HandleObject* const object = LookupHandle(handle.index, handle.serial);
    // A stored handle can name an object of any category, so this check comes before the agent is
    // asked for.
    if (object == nullptr || object->category != kCategoryAgentLink) return nullptr;
    return object->CarriedAgent();
}

// Writes the subscriptions of a record that have an agent listener; returns how many.
std::uint32_t WriteSubscriptions(MemoryStream& stream, const po::DispatchRecord* record) {
    std::uint32_t written = 0;
    if (record == nullptr) return written;
    record->ForEachSubscription([&](std::int32_t value, po::EventListener* listener, po::EventHandlerFn) {
        // Handler subscriptions belong to the process, not to the game: they are not saved.
        if (listener == nullptr) return;
        // Every listener in a saved record is taken to be an Agent. One of another type would make
        // this cast invalid.
        const Agent* const agent = static_cast<const Agent*>(listener);
        WriteHandle(stream, agent->Handle());
        stream.WriteUInt32(static_cast<std::uint32_t>(value));
        // Counted while writing, because skipped handlers make the record's own count too high.
        // Callers write a zero first and patch it with this result.
        ++written;
    });
    return written;
}

// Five words are written even without a queue, so the layout does not depend on which queues
// exist. Scheduled nodes are not part of it; each timer member saves its own.
void WriteQueueState(MemoryStream& stream, const TimerQueue* queue) {
    stream.WriteFloat(queue != nullptr ? queue->CurrentTime() : 0);
    stream.WriteUInt32(queue != nullptr ? static_cast<std::uint32_t>(queue->WrapCount()) : 0);
    stream.WriteFloat(queue != nullptr ? queue->Horizon() : TimerQueue::kHorizon);
    stream.WriteUInt32(queue != nullptr ? queue->Flags() : 0);
    stream.WriteUInt32(queue != nullptr ? queue->SequenceCounter() : 0);
}

void ReadQueueState(MemoryStream& stream, TimerQueue* queue) {
    const Real time = stream.ReadFloat();
    const std::int32_t wraps = stream.ReadInt32();
    const Real horizon = stream.ReadFloat();
    const std::uint32_t flags = stream.ReadUInt32();
    const std::uint32_t sequence = stream.ReadUInt32();
    // All five words have been read by now, so the stream is at the next part even when there is
    // no queue to restore.
    if (stream.Failed() || queue == nullptr) return;
    // A tiny horizon would make every advance wrap without end.
    if (!(horizon >= kSmallestHorizon && horizon <= TimerQueue::kHorizon) || !(time >= 0 && time < horizon)) {
        stream.MarkFailed();
        return;
    }
    queue->RestoreState(time, wraps, horizon, flags, sequence);
}

// --- Agent links in the engine's passes. ---

HandleObject* MakeRestoredLink(WorldEngine& /*engine*/, TypeCode /*category*/, TypeCode classCode) {
    const TypeRecord* const record = FindTypeRecordByCode(classCode);
    // A class that is not registered, or has no create function, gets no link.
    if (record == nullptr || !record->registered || record->create == nullptr) return nullptr;
    // Filled by hand because InitCreateRequest would make a class info where none exists, while
    // the class table read later assigns the saved ones.
    CreateRequest request;
    request.category = kCategoryAgentLink;
    request.classCode = classCode;
    request.create = record->create;
    return CreateAgentLink(request, 1);
}

void LinkRestored(HandleObject& object) {
    AgentLink& link = static_cast<AgentLink&>(object);
    // A link that already carries an agent keeps it; creating a second would replace the first.
    if (link.GetAgent() != nullptr) return;
    const TypeRecord* const record = FindTypeRecordByCode(link.classCode);
    Agent* const agent = record != nullptr && record->create != nullptr ? record->create() : nullptr;
    link.SetAgent(agent);
    if (agent != nullptr) Agent::AttachLink(agent, &link);
}

// Pass 2 of a link: the handles its agent's numbered members name, in number order.
void SaveLinkMembers(const HandleObject& object, MemoryStream& stream) {
    RefMemberContext context;
    // A link without an agent writes a count of zero, so the loading side finds a count either
    // way.
    if (Agent* const agent = object.CarriedAgent()) agent->ListRefMembers(&context);
    const std::vector<ObjectHandle>& handles = context.Handles();
    stream.WriteUInt32(static_cast<std::uint32_t>(handles.size()));
    for (const ObjectHandle handle : handles) WriteHandle(stream, handle);
}

// Every engine object exists again by now, so the members take their handles at once.
void LoadLinkMembers(HandleObject& object, MemoryStream& stream) {
    // Each handle takes 8 bytes, so a count the remaining bytes cannot hold is refused before
    // memory is reserved for it.
    const std::int32_t count = ReadCheckedCount(stream, 8);
    if (count < 0) return;
    if (static_cast<std::uint32_t>(count) > RefMemberContext::kMaxMembers) {
        stream.MarkFailed();
        return;
    }
    std::vector<ObjectHandle> handles;
    handles.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) handles.push_back(ReadHandle(stream));
    // Members are visited only after all handles have been read, so a stream that ends early
    // changes none of them.
    if (stream.Failed()) return;
    RefMemberContext context(std::move(handles));
    // Without an agent the handles are dropped, but they have been read and the stream stays in
    // step.
    if (Agent* const agent = object.CarriedAgent()) agent->VisitRefMembers(&context);
}

// Save and Load both call this before their first engine pass, since the passes reach agent links
// through these hooks.
void InstallLinkSaveHooks() {
    EngineSaveHooks hooks;
    hooks.make = &MakeRestoredLink;
    hooks.restored = &LinkRestored;
    hooks.save2 = &SaveLinkMembers;
    hooks.load2 = &LoadLinkMembers;
    RegisterEngineSaveHooks(kCategoryAgentLink, hooks);
}

// Live agents in handle order: the order of the per-agent records.
std::vector<Agent*> AgentsInHandleOrder(const HandleTable& table) {
    // The list is complete before a caller runs any agent's code. Saving writes the records in
    // this order and loading expects them in it, so the walk must be the same on both sides: first
    // array, then second, each by slot.
    std::vector<Agent*> agents;
    const HandleSlots& slots = table.Slots();
    for (int array = 0; array < 2; ++array) {
        for (std::size_t i = 0; i < slots.Size(array); ++i) {
            // Slots of the second array are named by their position with kSecondArrayBit set, so
            // slot 3 there is a different index from slot 3 of the first array.
            const std::int32_t index = static_cast<std::int32_t>(
                array == 0 ? static_cast<std::uint32_t>(i)
                           : static_cast<std::uint32_t>(i) | HandleSlots::kSecondArrayBit);
            const HandleObject* const object = table.GetObject(index);
            if (object == nullptr || object->category != kCategoryAgentLink ||
                object->CarriedAgent() == nullptr)
                continue;
            agents.push_back(object->CarriedAgent());
        }
    }
    return agents;
}

}  // namespace

// --- Numbered members. ---

void RefMemberContext::Record(const std::int32_t number, const HandleRef& member) {
    // A number outside the range is left out of the save, and its member comes back empty.
    if (number < 0 || static_cast<std::uint32_t>(number) >= kMaxMembers) return;
    const auto at = static_cast<std::size_t>(number);
    // Gaps are filled with kNoHandle: recording numbers 0 and 3 gives four entries, with 1 and 2
    // naming nothing. A number recorded twice keeps the later handle.
    if (handles_.size() <= at) handles_.resize(at + 1, kNoHandle);
    handles_[at] = member.Handle();
}

// The member is set in every case. A number beyond the saved list, or a handle that no longer
// resolves, clears it instead of leaving its old value.
void RefMemberContext::Attach(const std::int32_t number, HandleRef& member) const {
    const ObjectHandle saved = number >= 0 && static_cast<std::size_t>(number) < handles_.size()
                                   ? handles_[static_cast<std::size_t>(number)]
                                   : kNoHandle;
    member.SetHandle(HandleResolves(saved) ? saved : kNoHandle);
}

// --- Helpers. ---

bool ReadMarkerFlagArray(MemoryStream& stream, std::vector<std::uint8_t>& flags) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return false;
    // An array that already has entries sets the limit itself: with 8 flags a stored count of 5
    // shrinks it to 5, and 9 is refused. An empty array accepts up to the fixed maximum. The flags
    // are one byte each, so the count is also compared with the bytes left.
    const std::uint32_t bound =
        flags.empty() ? kMaxMarkerFlagsOnLoad : static_cast<std::uint32_t>(flags.size());
    if (count > bound || count > stream.Remaining()) {
        stream.MarkFailed();
        return false;
    }
    flags.resize(count);
    return count == 0 || stream.ReadBytes(flags.data(), count);
}

// Gives the stored count, or -1 when it cannot be read or exceeds the bound. The bound is the
// current count, or the capacity when the array is empty. Unlike ReadCheckedCount, it does not
// compare the count with the bytes left.
std::int32_t ReadCountedArrayCount(MemoryStream& stream, std::uint32_t currentCount, std::uint32_t capacity) {
    const std::uint32_t bound = currentCount != 0 ? currentCount : capacity;
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return -1;
    if (count > bound) {
        stream.MarkFailed();
        return -1;
    }
    return static_cast<std::int32_t>(count);
}

std::int32_t ReadCheckedCount(MemoryStream& stream, std::uint32_t itemBytes) {
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return -1;
    // Multiplied in 64 bits, since a 32-bit product could wrap: 0x20000001 items of 8 bytes would
    // look like 8 bytes.
    const std::uint64_t needed = static_cast<std::uint64_t>(count) * itemBytes;
    // Counts above 0x7FFFFFFF are refused so that the signed result is negative only for a
    // failure.
    if (count > 0x7FFFFFFFu || needed > stream.Remaining()) {
        stream.MarkFailed();
        return -1;
    }
    return static_cast<std::int32_t>(count);
}

void WriteVector2(MemoryStream& stream, Real x, Real y) {
    stream.WriteFloat(x);
    stream.WriteFloat(y);
}
void WriteVector3(MemoryStream& stream, Real x, Real y, Real z) {
    WriteVector2(stream, x, y);
    stream.WriteFloat(z);
}
void WriteRect4(MemoryStream& stream, const Real (&rect)[4]) {
    for (const Real value : rect) stream.WriteFloat(value);
}
// The targets are assigned without a look at the stream's state, so a caller that must keep old
// values on failure reads into locals first.
void ReadVector2(MemoryStream& stream, Real& x, Real& y) {
    x = stream.ReadFloat();
    y = stream.ReadFloat();
}
void ReadVector3(MemoryStream& stream, Real& x, Real& y, Real& z) {
    ReadVector2(stream, x, y);
    z = stream.ReadFloat();
}
void ReadRect4(MemoryStream& stream, Real (&rect)[4]) {
    for (Real& value : rect) value = stream.ReadFloat();
}

// --- Agent records. ---

void Agent::SaveState(MemoryStream& stream) {
    // The class's own data comes first, then the listeners by code, then the subscription blocks;
    // LoadState reads them in the same order.
    SaveHook(stream);
    const std::vector<std::uint32_t> codes = ListenerCodes();
    stream.WriteUInt32(static_cast<std::uint32_t>(codes.size()));
    for (const std::uint32_t code : codes) {
        stream.WriteUInt32(code);
        const std::uint32_t countAt = stream.Length();
        stream.WriteUInt32(0);
        // The subscriptions are written while the arguments are evaluated, so their number is
        // known when the zero placed before them is overwritten.
        stream.PatchUInt32(countAt, WriteSubscriptions(stream, FindListenerRecord(code)));
    }
    SaveSubscriptionBlocks(stream, kFirstEngineEventCode, kEngineEventCodes, kSubscriptionLimit);
}

void Agent::LoadState(MemoryStream& stream) {
    LoadHook(stream);
    const std::int32_t codes = ReadCheckedCount(stream, kListenerCodeBytes);
    // A refused count is -1, which skips the loop.
    for (std::int32_t c = 0; c < codes && !stream.Failed(); ++c) {
        const std::uint32_t code = stream.ReadUInt32();
        const std::int32_t count = ReadCheckedCount(stream, kSubscriptionBytes);
        for (std::int32_t s = 0; s < count && !stream.Failed(); ++s) {
            const ObjectHandle handle = ReadHandle(stream);
            const std::int32_t value = stream.ReadInt32();
            if (stream.Failed()) break;
            // A listener that is gone is dropped.
            if (Agent* const listener = AgentAtHandle(handle)) AddListener(code, value, listener);
        }
    }
    LoadSubscriptionBlocks(stream, kFirstEngineEventCode, kEngineEventCodes, kSubscriptionLimit);
}

// A code without a record takes up exactly one zero word. SaveSubscriptionBlocks writes that same
// word directly for codes it skips, so the two must agree.
void Agent::SaveSubscriptions(MemoryStream& stream, std::uint32_t code, std::uint32_t /*limit*/) {
    const po::DispatchRecord* const record = po::GetSubscriptionTable().Find(this, code);
    const std::uint32_t countAt = stream.Length();
    stream.WriteUInt32(0);
    // Most codes of an agent have no subscriptions (a unit saves a thousand such blocks).
    if (record != nullptr) stream.PatchUInt32(countAt, WriteSubscriptions(stream, record));
}

// Reads one block as SaveSubscriptions writes it. A zero count registers nothing and uses up 4
// bytes.
void Agent::LoadSubscriptions(MemoryStream& stream, std::uint32_t code, std::uint32_t /*limit*/) {
    const std::int32_t count = ReadCheckedCount(stream, kSubscriptionBytes);
    for (std::int32_t s = 0; s < count && !stream.Failed(); ++s) {
        const ObjectHandle handle = ReadHandle(stream);
        const std::int32_t value = stream.ReadInt32();
        if (stream.Failed()) break;
        if (Agent* const listener = AgentAtHandle(handle)) RegisterSubscription(code, value, listener);
    }
}

void Agent::SaveSubscriptionBlocks(MemoryStream& stream, const std::uint32_t first, const std::uint32_t count,
                                   const std::uint32_t limit) {
    if (HandlesSubscriptionBlocksItself()) {
        // Measuring the distance from first keeps the test right even if first + count would pass
        // the top of the 32-bit range.
        for (std::uint32_t code = first; code - first < count; ++code) SaveSubscriptions(stream, code, limit);
        return;
    }
    std::vector<std::uint32_t> codes;
    po::GetSubscriptionTable().CodesInRange(this, first, count, codes);
    std::uint32_t next = first;
    // The codes must come in ascending order, as code - next is unsigned and would wrap otherwise.
    // With first 100, count 5 and only 102 in use, 8 zero bytes stand for 100 and 101, then comes
    // the block of 102, then 8 zero bytes for 103 and 104.
    for (const std::uint32_t code : codes) {
        stream.WriteZeroBytes(4 * (code - next));  // the empty blocks before it: a zero count each
        SaveSubscriptions(stream, code, limit);
        next = code + 1;
    }
    stream.WriteZeroBytes(4 * (first + count - next));
}

void Agent::LoadSubscriptionBlocks(MemoryStream& stream, const std::uint32_t first, const std::uint32_t count,
                                   const std::uint32_t limit) {
    const std::uint32_t end = first + count;
    // An agent that handles its blocks itself gets one call per code, empty or not, to match the
    // way it was saved.
    if (HandlesSubscriptionBlocksItself()) {
        for (std::uint32_t code = first; code < end && !stream.Failed(); ++code)
            LoadSubscriptions(stream, code, limit);
        return;
    }
    for (std::uint32_t code = first; code < end && !stream.Failed(); ++code) {
        // A zero word is an empty block, so a run of them is passed over at once. For codes 100 to
        // 104 with only 102 in use, 2 words are skipped, 102 is loaded, and 2 more bring code to
        // the end.
        code += stream.SkipZeroWords(end - code);
        // The skip can reach the end of the range, and then there is no block left to load.
        if (code < end) LoadSubscriptions(stream, code, limit);
    }
}

// --- Timer members. ---

void TimerMember::Save(MemoryStream& stream) const {
    const Agent* const target = target_.Get();
    WriteHandle(stream, target != nullptr ? target->Handle() : kNoHandle);
    stream.WriteUInt32(flags_);
    // A cancelled node can still be attached to the member; it is saved as idle.
    const bool pending = node_ != nullptr && !node_->IsCancelled();
    stream.WriteUInt32(pending ? 1 : 0);
    // An idle record ends here after 16 bytes. A pending one adds five more words, and ReadRecord
    // decides by the pending word whether to read them.
    if (!pending) return;
    stream.WriteFloat(node_->due);
    stream.WriteFloat(node_->period);
    stream.WriteUInt32(node_->sequence);
    stream.WriteUInt32(node_->argument);
    stream.WriteUInt32(node_->IsRepeating() ? 1 : 0);
}

SavedTimerRecord TimerMember::ReadRecord(MemoryStream& stream) {
    SavedTimerRecord record;
    record.target = ReadHandle(stream);
    record.flags = stream.ReadUInt32();
    const std::uint32_t pending = stream.ReadUInt32();
    if (stream.Failed()) return record;
    // Tells Load that target, flags and pending state are usable even if the rest of the record is
    // cut short.
    record.headerRead = true;
    if (pending == 0) return record;
    record.pending = true;
    record.due = stream.ReadFloat();
    record.period = stream.ReadFloat();
    record.sequence = stream.ReadUInt32();
    record.argument = stream.ReadUInt32();
    const std::uint32_t repeat = stream.ReadUInt32();
    record.repeat = repeat != 0;
    if (stream.Failed()) return record;
    // The queue is chosen by the flags in the record, not by those of the member, which still
    // holds its old state.
    const TimerQueue* const queue = PickQueue((record.flags & kSecondQueue) != 0);
    // Without a queue there is nothing to check the times against, and Restore schedules nothing
    // in that case either.
    if (queue == nullptr) return record;
    if (pending > 1 || repeat > 1 || !queue->AcceptsSavedNode(record.due, record.period, record.repeat))
        stream.MarkFailed();
    return record;
}

void TimerMember::Restore(const SavedTimerRecord& record) {
    // The member may be running when it is loaded. Its old schedule has to go before the flags are
    // replaced, since the flags say which queue it belongs to.
    Cancel();
    flags_ = record.flags;
    // Only a scheduled member holds a target (every way to idle releases it), so an idle record
    // keeps none: a target held without a node would never be released.
    if (!record.pending) return;
    TimerQueue* const queue = PickQueue((record.flags & kSecondQueue) != 0);
    if (queue == nullptr) return;
    // The target may be null here when its agent is gone.
    KeepTarget(AgentAtHandle(record.target));
    TimerNode* const node = queue->TakeNode();
    node->due = record.due;
    node->period = record.period;
    node->queue = queue;
    node->flags = TimerNode::kInHeap | (record.repeat ? TimerNode::kRepeating : 0);
    // The due time and sequence are taken over as saved; they fit because the queue's clock and
    // counter were restored from the same save.
    node->sequence = record.sequence;
    node->timer = this;
    node->argument = record.argument;
    // The node is pushed after its fields are filled in, because a heap places an entry by its
    // contents.
    queue->Push(node);
    node_ = node;
}

void TimerMember::Load(MemoryStream& stream) {
    const SavedTimerRecord record = ReadRecord(stream);
    // Without a complete header the member is left exactly as it was.
    if (!record.headerRead) return;
    if (!stream.Failed()) {
        Restore(record);
        return;
    }
    // A record cut after its header, or refused by its queue, still stops the member.
    Cancel();
    flags_ = record.flags;
}

// Adds 8 bytes after the base record, idle or not, so LongTimerMember::Load can read them without
// looking at the pending state.
void LongTimerMember::Save(MemoryStream& stream) const {
    TimerMember::Save(stream);
    stream.WriteInt16(stepCount_);
    stream.WriteInt16(stepsLeft_);
    stream.WriteFloat(remainder_);
}

void LongTimerMember::Load(MemoryStream& stream) {
    TimerMember::Load(stream);
    const std::int16_t steps = stream.ReadInt16();
    const std::int16_t left = stream.ReadInt16();
    const Real remainder = stream.ReadFloat();
    // The base part may have failed already; in that case the step fields keep their old values.
    if (stream.Failed()) return;
    // Steps count down from the step count; the remainder is what a delay leaves after them.
    if (steps < 0 || left < 0 || left > steps || !(remainder >= 0 && remainder <= TimerQueue::kHorizon)) {
        stream.MarkFailed();
        return;
    }
    stepCount_ = steps;
    stepsLeft_ = left;
    remainder_ = remainder;
    // The argument is taken from the restored node, so the member and its node agree; an idle
    // member gets 0.
    argument_ = node_ != nullptr ? node_->argument : 0;
}

// --- The object-system part. ---

int TypeRegistry::Save(MemoryStream& stream) {
    InstallLinkSaveHooks();
    if (engine_ != nullptr) SaveEnginePass1(*engine_, stream);

    // The number of classes is not known yet, because records without a class info are skipped. A
    // 16-bit zero holds the place until the loop is done.
    const std::uint32_t countAt = stream.Length();
    stream.WriteInt16(0);
    std::uint16_t classes = 0;
    for (const std::unique_ptr<TypeRecord>& record : order_) {
        if (record->classInfo == nullptr) continue;
        stream.WriteUInt32(record->code);
        stream.WriteUInt32(record->parentCode);
        stream.WriteUInt32(static_cast<std::uint32_t>(record->classInfo->index));
        stream.WriteUInt32(static_cast<std::uint32_t>(record->classInfo->serial));
        ++classes;
    }
    stream.PatchUInt16(countAt, classes);

    WriteQueueState(stream, queue1_.get());
    WriteQueueState(stream, queue2_.get());

    SaveMarkers(stream);

    // The second pass holds links between objects, so it is kept apart from the first, which
    // brings the objects themselves back.
    if (engine_ != nullptr) SaveEnginePass2(*engine_, stream);

    stream.WriteInt32(clock1Paused_ ? 1 : 0);
    stream.WriteInt32(clock2Paused_ ? 1 : 0);
    stream.WriteFloat(mapMinX);
    stream.WriteFloat(mapMinY);
    stream.WriteFloat(mapMaxX);
    stream.WriteFloat(mapMaxY);
    stream.WriteFloat(derivedPathScale);
    return 1;
}

// Replaces the registry's world with the one in the stream. The result is 1 whether or not it
// worked; a failure shows in stream.Failed(), and the world may then be half restored.
int TypeRegistry::Load(MemoryStream& stream, void (*progress)(Real increment), void (*reregister)()) {
    Reset(true, nullptr);
    InstallLinkSaveHooks();
    if (progress != nullptr) progress(0.01f);
    if (engine_ != nullptr) LoadEnginePass1(*engine_, stream);
    if (progress != nullptr) progress(0.1f);

    const std::int16_t classes = stream.ReadInt16();
    // The sign is tested first, since a negative count cast to unsigned would be huge. The product
    // is taken in 64 bits.
    if (classes < 0 || static_cast<std::uint64_t>(classes) * kClassEntryBytes > stream.Remaining()) {
        stream.MarkFailed();
    }
    std::set<const ClassInfo*> claimed;
    for (std::int16_t i = 0; i < classes && !stream.Failed(); ++i) {
        const TypeCode code = stream.ReadUInt32();
        stream.ReadUInt32();  // the parent code: the registration's own stands
        const ObjectHandle handle = ReadHandle(stream);
        if (stream.Failed()) break;
        TypeRecord* const record = FindTypeRecordByCode(code);
        // The 16 bytes of an unknown class have been read, so skipping it leaves the stream at the
        // next entry.
        if (record == nullptr) continue;
        HandleObject* const object = LookupHandle(handle.index, handle.serial);
        // A handle that names nothing, or something other than a class info, leaves the class
        // without one.
        ClassInfo* const info = object != nullptr && object->category == kCategoryClassInfo
                                    ? static_cast<ClassInfo*>(object)
                                    : nullptr;
        // One class's record each: a second class naming the same one would release it twice.
        if (info != nullptr && !claimed.insert(info).second) {
            stream.MarkFailed();
            break;
        }
        record->classInfo = info;
    }
    if (progress != nullptr) progress(0.03f);

    // The queues come back before the agent records, because each saved timer is checked against
    // its queue's restored state.
    ReadQueueState(stream, queue1_.get());
    ReadQueueState(stream, queue2_.get());

    if (!stream.Failed()) {
        LoadMarkers(stream);
    }
    if (!stream.Failed() && engine_ != nullptr) LoadEnginePass2(*engine_, stream);

    // The flag is up only while the callback runs, which happens even after a failure above.
    loading_ = true;
    if (reregister != nullptr) reregister();
    loading_ = false;

    const std::int32_t paused1 = stream.ReadInt32();
    const std::int32_t paused2 = stream.ReadInt32();
    const Real minX = stream.ReadFloat();
    const Real minY = stream.ReadFloat();
    const Real maxX = stream.ReadFloat();
    const Real maxY = stream.ReadFloat();
    const Real scale = stream.ReadFloat();
    // The values were read into locals, so a stream that ends among them leaves the clocks and the
    // map bounds unchanged.
    if (!stream.Failed()) {
        SetFirstClockPaused(paused1 != 0);
        SetSecondClockPaused(paused2 != 0);
        mapMinX = minX;
        mapMinY = minY;
        mapMaxX = maxX;
        mapMaxY = maxY;
        derivedPathScale = scale;
    }
    if (progress != nullptr) progress(0.1f);
    return 1;
}

// --- The whole object model. ---

int SaveObjectModel(MemoryStream& stream) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr) return 1;
    registry->Save(stream);
    HandleTable* const table = registry->Handles();
    // Without a handle table the list is empty and a count of zero is written.
    const std::vector<Agent*> agents = table != nullptr ? AgentsInHandleOrder(*table) : std::vector<Agent*>{};
    stream.WriteUInt32(static_cast<std::uint32_t>(agents.size()));
    for (Agent* const agent : agents) {
        WriteHandle(stream, agent->Handle());
        const std::uint32_t lengthAt = stream.Length();
        stream.WriteUInt32(0);
        agent->SaveState(stream);
        // The length leaves out its own 4 bytes: with the field at 20 and the record ending at 50,
        // it is 50 - 20 - 4 = 26.
        stream.PatchUInt32(lengthAt, stream.Length() - lengthAt - 4);
    }
    return 1;
}

namespace {

// Reads a whole object model into the registry's world. False (the stream failed) when a part
// fails, when the records are not those of the restored agents, one each in handle order, or
// when bytes are left after the last record.
bool LoadWholeModel(TypeRegistry& registry, MemoryStream& stream, LoadProgressFunction progress,
                    ReregisterFunction reregister) {
    registry.Load(stream, progress, reregister);
    if (stream.Failed()) return false;
    const HandleTable* const table = registry.Handles();
    const std::vector<Agent*> agents = table != nullptr ? AgentsInHandleOrder(*table) : std::vector<Agent*>{};
    const std::int32_t count = ReadCheckedCount(stream, kAgentRecordHeaderBytes);
    if (count < 0) return false;
    // Checked before any record is read, so a surplus or a shortage of records is refused without
    // touching an agent.
    if (static_cast<std::size_t>(count) != agents.size()) {
        stream.MarkFailed();
        return false;
    }
    for (Agent* const agent : agents) {
        const ObjectHandle handle = ReadHandle(stream);
        const std::uint32_t length = stream.ReadUInt32();
        if (stream.Failed()) return false;
        // The stored handle must lead to this very agent, and the agent must report the same
        // handle. Records in another order are refused here.
        if (length > stream.Remaining() || AgentAtHandle(handle) != agent || !(agent->Handle() == handle)) {
            stream.MarkFailed();
            return false;
        }
        // The record is read from a view of its own bytes, so a class that misreads its record
        // can neither run into the next one nor leave part of it unread unnoticed.
        po::MemoryStream record(stream.Data() + stream.Position(), length);
        agent->LoadState(record);
        // Bytes left over count as an error just like a read past the end, since both mean that
        // the class and its record disagree.
        if (record.Failed() || !record.AtEnd()) {
            stream.MarkFailed();
            return false;
        }
        // The view has a position of its own, so the main stream still stands at the start of the
        // record and is moved past it here.
        stream.ReadBytes(nullptr, length);
    }
    if (!stream.AtEnd()) {
        stream.MarkFailed();
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Every agent hears that the load is done once the whole world is back.
void TellAgentsTheLoadIsDone(const TypeRegistry& registry) {
    const HandleTable* const table = registry.Handles();
    if (table == nullptr) return;
    // The list is made before the first call, so an agent created by some AfterLoad is not told.
    for (Agent* const agent : AgentsInHandleOrder(*table)) agent->AfterLoad();
}

}  // namespace

// Loads a world, or brings back the current one when that fails. The result is 1 in all cases;
// stream stays failed after a fallback, which is how a caller can tell the two apart.
int LoadObjectModel(MemoryStream& stream, LoadProgressFunction progress, ReregisterFunction reregister) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr) {
        stream.MarkFailed();
        return 1;
    }
    // A load replaces the world before it knows whether the stream is whole: the world as it was
    // is kept as a save of its own and comes back when the load fails.
    MemoryStream before;
    SaveObjectModel(before);
    bool loaded = LoadWholeModel(*registry, stream, progress, reregister);
    if (!loaded) {
        MemoryStream again(before.Data(), before.Length());
        // The same path reads the backup, but without progress, which was already reported for the
        // first attempt.
        loaded = LoadWholeModel(*registry, again, nullptr, reregister);
        // If the backup cannot be read either, the registry is reset, so no half-built world
        // remains.
        if (!loaded) registry->Reset(true, nullptr);
    }
    // This runs after a fallback too, because those agents were rebuilt from a save like any
    // others.
    if (loaded) TellAgentsTheLoadIsDone(*registry);
    return 1;
}

// Takes no backup, which saves the cost of a full save beforehand. The price is that a failed load
// leaves a reset registry instead of the earlier world.
int LoadObjectModelOrReset(MemoryStream& stream, LoadProgressFunction progress,
                           ReregisterFunction reregister) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr) {
        stream.MarkFailed();
        return 1;
    }
    if (LoadWholeModel(*registry, stream, progress, reregister)) {
        TellAgentsTheLoadIsDone(*registry);
    } else {
        registry->Reset(true, nullptr);
    }
    return 1;
}

}  // namespace tessera
