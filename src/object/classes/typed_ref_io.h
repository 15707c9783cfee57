#pragma once
// One agent reference in saved state: its link index and serial, or (-1, -1) when empty. (Lists
// of them are in typed_ref_array.h.)

#include <cstdint>

#include "object/object_handle.h"
#include "object/typed_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

// A single agent reference in saved state: its link index and serial, or (-1, -1).
template <TypeCode Code>
void WriteTypedRef(platform::objects::MemoryStream& stream, const TypedRef<Code>& ref) {
    const ObjectHandle handle = ref ? ref.Get()->Handle() : kNoHandle;
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}
// Resolved at once; nothing of the class at the stored handle leaves the reference empty. A
// failed stream leaves it as it was.
template <TypeCode Code>
void ReadTypedRef(platform::objects::MemoryStream& stream, TypedRef<Code>& ref) {
    const auto index = static_cast<std::int32_t>(stream.ReadUInt32());
    const auto serial = static_cast<std::int32_t>(stream.ReadUInt32());
    if (stream.Failed()) return;
    ref.FromHandle(index, serial);
}

}  // namespace tessera
