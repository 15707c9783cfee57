#include "pathing/watcher_objects.h"

#include "pathing/engine_save.h"
#include "pathing/handle_slots.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

constexpr TypeCode kNotifyListener = 0x6072746C;
// Members beyond this are refused on load: no watcher watches that many objects.
constexpr std::uint32_t kMaxMembers = 1u << 20;

HandleObject* Find(const WorldEngine& engine, ObjectHandle handle) {
    const HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) return nullptr;
    const HandleEntry* const entry = slots->Find(handle.index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    return entry->object->serial == handle.serial ? entry->object : nullptr;
}

void WriteHandle(MemoryStream& stream, ObjectHandle handle) {
    stream.WriteInt32(handle.index);
    stream.WriteInt32(handle.serial);
}

ObjectHandle ReadHandle(MemoryStream& stream) {
    ObjectHandle handle;
    handle.index = stream.ReadInt32();
    handle.serial = stream.ReadInt32();
    return handle;
}

HandleObject* MakeWatcher(WorldEngine& engine, TypeCode category, TypeCode classCode) {
    if (category == kCategoryListener) return new ListenerObject(engine, classCode);
    if (category == kCategoryValueWatch) return new ValueWatchObject(classCode);
    return nullptr;
}

void SaveListener1(const HandleObject& object, MemoryStream& stream) {
    const auto& listener = static_cast<const ListenerObject&>(object);
    stream.WriteUInt32(listener.watchValue);
    stream.WriteInt32(listener.listenerValue);
    stream.WriteFloat(listener.range);
    stream.WriteUInt32(listener.flags);
    stream.WriteFloat(listener.parameterA);
    stream.WriteFloat(listener.parameterB);
}

void LoadListener1(HandleObject& object, MemoryStream& stream) {
    auto& listener = static_cast<ListenerObject&>(object);
    listener.watchValue = stream.ReadUInt32();
    listener.listenerValue = stream.ReadInt32();
    listener.range = stream.ReadFloat();
    listener.flags = stream.ReadUInt32();
    listener.parameterA = stream.ReadFloat();
    listener.parameterB = stream.ReadFloat();
}

// Handles are stored as saved, stale ones included: they resolve (or not) on use as before.
void SaveListener2(const HandleObject& object, MemoryStream& stream) {
    const auto& listener = static_cast<const ListenerObject&>(object);
    WriteHandle(stream, listener.watchTarget);
    WriteHandle(stream, listener.currentTarget);
    stream.WriteUInt32(static_cast<std::uint32_t>(listener.members.size()));
    for (const ListenerObject::Member& member : listener.members) {
        WriteHandle(stream, member.handle);
        stream.WriteInt32(member.word);
    }
}

void LoadListener2(HandleObject& object, MemoryStream& stream) {
    auto& listener = static_cast<ListenerObject&>(object);
    listener.watchTarget = ReadHandle(stream);
    listener.currentTarget = ReadHandle(stream);
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    if (count > kMaxMembers || static_cast<std::uint64_t>(count) * 12 > stream.Remaining()) {
        stream.MarkFailed();
        return;
    }
    listener.members.resize(count);
    for (ListenerObject::Member& member : listener.members) {
        member.handle = ReadHandle(stream);
        member.word = stream.ReadInt32();
    }
}

void SaveValueWatch1(const HandleObject& object, MemoryStream& stream) {
    const auto& watch = static_cast<const ValueWatchObject&>(object);
    for (const Real value : watch.parameters) stream.WriteFloat(value);
    stream.WriteFloat(watch.threshold);
}

void LoadValueWatch1(HandleObject& object, MemoryStream& stream) {
    auto& watch = static_cast<ValueWatchObject&>(object);
    for (Real& value : watch.parameters) value = stream.ReadFloat();
    watch.threshold = stream.ReadFloat();
}

void SaveValueWatch2(const HandleObject& object, MemoryStream& stream) {
    WriteHandle(stream, static_cast<const ValueWatchObject&>(object).currentTarget);
}

void LoadValueWatch2(HandleObject& object, MemoryStream& stream) {
    static_cast<ValueWatchObject&>(object).currentTarget = ReadHandle(stream);
}

}  // namespace

HandleObject* ListenerObject::CurrentTarget() const {
    return Find(*engine_, currentTarget);
}

bool ListenerObject::Contains(const HandleObject* object) const {
    if (object == nullptr) return false;
    for (const Member& member : members) {
        if (member.handle.index == object->index && member.handle.serial == object->serial) return true;
    }
    return false;
}

void ListenerObject::Link(HandleObject& target, std::int32_t word) {
    currentTarget = {target.index, target.serial};
    if (Contains(&target)) return;
    for (Member& member : members) {
        if (member.handle.index == -1) {
            member = {currentTarget, word};
            return;
        }
    }
    members.push_back({currentTarget, word});
}

void ListenerObject::Unlink(const HandleObject& target) {
    for (Member& member : members) {
        if (member.handle.index == target.index && member.handle.serial == target.serial) member = {};
    }
    if (currentTarget.index == target.index && currentTarget.serial == target.serial) currentTarget = {};
}

void ListenerObject::Notify() {
    if (owner == nullptr) return;
    EngineNotification record;
    record.kind = kNotifyListener;
    record.value = listenerValue;
    record.source = this;
    owner->OnEngineNotification(kNotifyListener, record);
}

HandleObject* CreateWatcherObject(WorldEngine& engine, const CreateRequest& request) {
    return MakeWatcher(engine, request.category, request.classCode);
}

void RegisterWatcherSaveHooks() {
    EngineSaveHooks listener;
    listener.make = &MakeWatcher;
    listener.save1 = &SaveListener1;
    listener.load1 = &LoadListener1;
    listener.save2 = &SaveListener2;
    listener.load2 = &LoadListener2;
    RegisterEngineSaveHooks(kCategoryListener, listener);
    EngineSaveHooks value;
    value.make = &MakeWatcher;
    value.save1 = &SaveValueWatch1;
    value.load1 = &LoadValueWatch1;
    value.save2 = &SaveValueWatch2;
    value.load2 = &LoadValueWatch2;
    RegisterEngineSaveHooks(kCategoryValueWatch, value);
}

}  // namespace tessera
