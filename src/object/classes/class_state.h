#pragma once
// The saved state of a class beyond its field block, declared once as a list of members, as
// OwnFields declares the field block (class_factory.h):
//
//   class AbilityAesn : public AgentClass<AbilityAesn, AbilityAAsm> {
//       template <typename Self, typename Visitor>
//       static void OwnState(Self& self, Visitor& v) {
//           v(self.watchRef);       // a handle-reference pointer: index and serial, or -1, -1
//           v(self.sentinelTimer);  // a timer's own record
//       }
//   };
//
// SaveState writes the state of the class's state base (its C++ base, or the class a
// `using StateBase = ...;` names, such as GameAgent where the layout skips the bases' states) and
// then the items in order; LoadState reads them in the same order. The load reads nothing more once
// the stream has failed, and a word or Real is stored only when it was read whole.
//
// Item kinds and their forms:
//   std::uint32_t, std::int32_t, Real      one word
//   std::uint8_t, std::uint16_t            one byte, two bytes
//   RealMember                             its value (loaded through SetValue)
//   AgentHandleField                       index, serial (unsigned), extra (signed), read straight in
//   RefPtr<Kind> (a HandleRef kind)        WriteHandleRefPtr / ReadHandleRefPtr
//   TypedRef<Code>, TypedRefArray<Code>    WriteTypedRef(Array) / ReadTypedRef(Array)
//   HandleArray                            WriteHandleArray / ReadHandleArray
//   CountedArray<T, N>                     the counted-array forms
//   anything with Save(stream) const and Load(stream): timers, and forms a class's layer defines
//
// A class whose layout is conditional or computed (presence bytes, a count bounded by what the
// data holds) writes SaveState and LoadState by hand; its load checks the stream's failed state
// after its base's state and before each item, as the pattern does, by loading its plain items
// through a StateLoader.

#include <concepts>
#include <cstdint>

#include "base/real.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/typed_ref_io.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"

namespace tessera {

template <typename T>
concept SavesItself = requires(const T& item, platform::objects::MemoryStream& stream) {
    item.Save(stream);
};
template <typename T>
concept LoadsItself = requires(T& item, platform::objects::MemoryStream& stream) {
    item.Load(stream);
};

inline void SaveStateItem(platform::objects::MemoryStream& stream, std::uint8_t item) {
    stream.WriteUInt8(item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, std::uint8_t& item) {
    const std::uint8_t read = stream.ReadUInt8();
    if (!stream.Failed()) item = read;
}
inline void SaveStateItem(platform::objects::MemoryStream& stream, std::uint16_t item) {
    stream.WriteUInt16(item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, std::uint16_t& item) {
    const std::uint16_t read = stream.ReadUInt16();
    if (!stream.Failed()) item = read;
}
inline void SaveStateItem(platform::objects::MemoryStream& stream, std::uint32_t item) {
    stream.WriteUInt32(item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, std::uint32_t& item) {
    const std::uint32_t read = stream.ReadUInt32();
    if (!stream.Failed()) item = read;
}
inline void SaveStateItem(platform::objects::MemoryStream& stream, std::int32_t item) {
    stream.WriteInt32(item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, std::int32_t& item) {
    const std::int32_t read = stream.ReadInt32();
    if (!stream.Failed()) item = read;
}
inline void SaveStateItem(platform::objects::MemoryStream& stream, Real item) {
    stream.WriteFloat(item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, Real& item) {
    const Real read = stream.ReadFloat();
    if (!stream.Failed()) item = read;
}
inline void SaveStateItem(platform::objects::MemoryStream& stream, const RealMember& item) {
    WriteRealMember(stream, item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, RealMember& item) {
    ReadRealMember(stream, item);
}
inline void SaveStateItem(platform::objects::MemoryStream& stream, const AgentHandleField& item) {
    WriteAgentHandleField(stream, item);
}
inline void LoadStateItem(platform::objects::MemoryStream& stream, AgentHandleField& item) {
    ReadAgentHandleField(stream, item);
}
template <typename Kind>
void SaveStateItem(platform::objects::MemoryStream& stream, const platform::objects::RefPtr<Kind>& item) {
    WriteHandleRefPtr(stream, item.Get());
}
template <typename Kind>
void LoadStateItem(platform::objects::MemoryStream& stream, platform::objects::RefPtr<Kind>& item) {
    ReadHandleRefPtr(stream, item);
}
template <TypeCode Code>
void SaveStateItem(platform::objects::MemoryStream& stream, const TypedRef<Code>& item) {
    WriteTypedRef(stream, item);
}
template <TypeCode Code>
void LoadStateItem(platform::objects::MemoryStream& stream, TypedRef<Code>& item) {
    ReadTypedRef(stream, item);
}
template <TypeCode Code, typename Allocator>
void SaveStateItem(platform::objects::MemoryStream& stream, const TypedRefArray<Code, Allocator>& item) {
    WriteTypedRefArray(stream, item);
}
template <TypeCode Code, typename Allocator>
void LoadStateItem(platform::objects::MemoryStream& stream, TypedRefArray<Code, Allocator>& item) {
    ReadTypedRefArray(stream, item);
}
template <typename Allocator>
void SaveStateItem(platform::objects::MemoryStream& stream, const BasicHandleArray<Allocator>& item) {
    WriteHandleArray(stream, item);
}
template <typename Allocator>
void LoadStateItem(platform::objects::MemoryStream& stream, BasicHandleArray<Allocator>& item) {
    ReadHandleArray(stream, item);
}
template <typename T, std::int32_t N>
void SaveStateItem(platform::objects::MemoryStream& stream, const CountedArray<T, N>& item) {
    WriteCountedArray(stream, item);
}
template <typename T, std::int32_t N>
void LoadStateItem(platform::objects::MemoryStream& stream, CountedArray<T, N>& item) {
    ReadCountedArray(stream, item);
}
template <SavesItself T>
void SaveStateItem(platform::objects::MemoryStream& stream, const T& item) {
    item.Save(stream);
}
template <LoadsItself T>
void LoadStateItem(platform::objects::MemoryStream& stream, T& item) {
    item.Load(stream);
}

struct StateSaver {
    platform::objects::MemoryStream& stream;

    template <typename T>
    void operator()(const T& item) {
        SaveStateItem(stream, item);
    }
};

struct StateLoader {
    platform::objects::MemoryStream& stream;

    template <typename T>
    void operator()(T&& item) {
        if (stream.Failed()) return;
        LoadStateItem(stream, item);
    }
};

}  // namespace tessera
