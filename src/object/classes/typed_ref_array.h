#pragma once
// Lists of typed references in saved state: the element count, then each element's agent link
// index and serial, or (-1, -1) for an empty element.
//
//   WriteTypedRefArray(stream, effectRefs);
//   ReadTypedRefArray(stream, effectRefs);   // each entry kept only when it names a "+EIm"

#include <cstdint>
#include <vector>

#include "object/object_handle.h"
#include "object/typed_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

// A stored list longer than this (or than the current list, when it has elements) fails the load.
inline constexpr std::uint32_t kMaxTypedRefArrayOnLoad = 0xFFFF0;

template <TypeCode Code>
platform::objects::MemoryStream& WriteTypedRefArray(platform::objects::MemoryStream& stream,
                                                    const std::vector<TypedRef<Code>>& array) {
    stream.WriteUInt32(static_cast<std::uint32_t>(array.size()));
    for (const TypedRef<Code>& entry : array) {
        const ObjectHandle handle = entry ? entry.Get()->Handle() : kNoHandle;
        stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
        stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
    }
    return stream;
}

// Entries are resolved at once through the handle table; one that names nothing of the class is
// left empty. A count beyond the limit, or beyond what the rest of the stream can hold, fails the
// stream and leaves the array as it was: no list is grown from a count the data cannot back.
template <TypeCode Code>
platform::objects::MemoryStream& ReadTypedRefArray(platform::objects::MemoryStream& stream,
                                                   std::vector<TypedRef<Code>>& array) {
    constexpr std::uint32_t kEntryBytes = 8;
    const std::uint32_t stored = stream.ReadUInt32();
    if (stream.Failed()) return stream;
    const std::uint32_t limit =
        array.empty() ? kMaxTypedRefArrayOnLoad : static_cast<std::uint32_t>(array.size());
    if (stored > limit || stored > stream.Remaining() / kEntryBytes) {
        stream.MarkFailed();
        return stream;
    }
    array.resize(stored);
    for (TypedRef<Code>& entry : array) {
        const auto index = static_cast<std::int32_t>(stream.ReadUInt32());
        const auto serial = static_cast<std::int32_t>(stream.ReadUInt32());
        if (stream.Failed()) return stream;
        entry.FromHandle(index, serial);
    }
    return stream;
}

}  // namespace tessera
