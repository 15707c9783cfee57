/*
 * Turns links and agents into index and serial pairs, and moves the small member objects to and
 * from a memory stream. Each Write function has a Read partner that takes the words in the same
 * order, with no tags between them, so a pair can only change together. Loads of real values go
 * through the member's own store, which lets a bounded member apply its limits.
 */
#include "object/classes/value_members.h"

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "pathing/handle_object.h"

namespace tessera {

void AgentHandleField::Set(const HandleObject* link, std::int32_t extraWord) {
    index = link != nullptr ? link->index : -1;
    serial = link != nullptr ? link->serial : -1;
    extra = extraWord;
}

void AgentHandleField::Set(const AgentLink* link, std::int32_t extraWord) {
    // The cast selects the HandleObject overload; without it the call would choose this same
    // function again and never end. A null link stays null through the cast and gives (-1, -1).
    Set(static_cast<const HandleObject*>(link), extraWord);
}

std::int32_t SetHandleFromLink(ObjectHandle& handle, const AgentLink* link) {
    return SetHandleFromLink(handle, static_cast<const HandleObject*>(link));
}

std::int32_t SetHandleFromLink(ObjectHandle& handle, const HandleObject* link) {
    handle.index = link != nullptr ? link->index : -1;
    handle.serial = link != nullptr ? link->serial : -1;
    return handle.serial;
}

MemoryStream& WriteRealMember(MemoryStream& stream, const RealMember& member) {
    stream.WriteFloat(member.Value());
    return stream;
}

MemoryStream& ReadRealMember(MemoryStream& stream, RealMember& member) {
    // SetValue is virtual, so a RealMember16 passed as its base still clamps.
    const Real value = stream.ReadFloat();
    member.SetValue(value);
    return stream;
}

MemoryStream& WriteRealMember16Bounds(MemoryStream& stream, const RealMember16& member) {
    stream.WriteFloat(member.Value());
    stream.WriteFloat(member.Minimum());
    stream.WriteFloat(member.Maximum());
    return stream;
}

MemoryStream& ReadRealMember16Bounds(MemoryStream& stream, RealMember16& member) {
    // Three separate statements fix the read order, which function arguments would not. Stored 50,
    // -1, 10 gives the value 10; stored 5, 5, 2 has its bounds out of order and keeps 5.
    const Real value = stream.ReadFloat();
    const Real minimum = stream.ReadFloat();
    const Real maximum = stream.ReadFloat();
    member.RestoreSaved(value, minimum, maximum);
    return stream;
}

MemoryStream& StreamReadIntTo(MemoryStream& stream, std::uint32_t& field) {
    field = stream.ReadUInt32();
    return stream;
}

MemoryStream& StreamReadIntTo(MemoryStream& stream, std::int32_t& field) {
    field = stream.ReadInt32();
    return stream;
}

MemoryStream& WriteAgentHandleField(MemoryStream& stream, const AgentHandleField& field) {
    stream.WriteUInt32(static_cast<std::uint32_t>(field.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(field.serial));
    platform::objects::StreamWriteInt(stream, field.extra);
    return stream;
}

MemoryStream& ReadAgentHandleField(MemoryStream& stream, AgentHandleField& field) {
    field.index = static_cast<std::int32_t>(stream.ReadUInt32());
    field.serial = static_cast<std::int32_t>(stream.ReadUInt32());
    field.extra = platform::objects::StreamReadInt(stream);
    return stream;
}

MemoryStream& ReadAgentHandleFieldCopy(MemoryStream& stream, AgentHandleField& field) {
    AgentHandleField read;
    ReadAgentHandleField(stream, read);
    field = read;
    return stream;
}

void SetToLiveAgent(AgentHandleField& field, const Agent* agent) {
    // Null is tested first, as the handle is read through the pointer. Comparing the resolved
    // agent with this one also turns down a handle that now leads to nothing or to a different
    // agent.
    if (agent == nullptr || ResolveHandle(agent->Handle()) != agent) {
        // The extra word is passed by value, so it outlives the overwrite of the whole field.
        field.Set(nullptr, field.extra);
        return;
    }
    field.index = agent->Handle().index;
    field.serial = agent->Handle().serial;
}

}  // namespace tessera
