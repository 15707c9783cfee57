#pragma once
// Arrays of references in saved state.
//
//   TypedRefArray<Code>   typed references of a class: the count, then each element's agent link
//                         index and serial, or (-1, -1) for an empty element
//   HandleArray           plain handles: the count, then each index and serial
//
//   WriteTypedRefArray(stream, effectRefs);
//   ReadTypedRefArray(stream, effectRefs);   // each entry kept only when it names an agent of Code
//
// Loading resizes the array first, under a limit: the count it holds now, or kMaxRefArrayOnLoad
// when it is empty. Growth rounds the capacity up to the array's growth step (at most 64 elements
// for typed references, 32 for handles); an array that cannot grow keeps its block and fails the
// load.

#include <cstdint>

#include "base/container_allocator.h"
#include "base/growable_array.h"
#include "object/object_handle.h"
#include "object/typed_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

// A stored list longer than this (or than the current list, when it has elements) fails the load.
inline constexpr std::uint32_t kMaxRefArrayOnLoad = 0xFFFF0;

template <TypeCode Code, typename Allocator = TaggedAllocator>
class TypedRefArray : public GrowableArray<TypedRef<Code>, Allocator> {
  public:
    static constexpr std::uint32_t kGrowthStepCap = 64;
    TypedRefArray()
        : GrowableArray<TypedRef<Code>, Allocator>(ContainerTypeTag<TypedRef<Code>>(), kGrowthStepCap) {}
};

template <typename Allocator = TaggedAllocator>
class BasicHandleArray : public GrowableArray<ObjectHandle, Allocator> {
  public:
    static constexpr std::uint32_t kGrowthStepCap = 32;
    BasicHandleArray()
        : GrowableArray<ObjectHandle, Allocator>(ContainerTypeTag<ObjectHandle>(), kGrowthStepCap) {}
};
using HandleArray = BasicHandleArray<>;

namespace ref_array_detail {

// Bytes of one stored element: index and serial.
inline constexpr std::uint32_t kElementBytes = 8;

// Reads the stored count and makes room for it: the count, or -1 when the stream failed, the count
// passes the limit or what the stream still holds, or the array could not grow (the stream is then
// failed and the array as it was).
template <typename Array>
std::int64_t ReadCountAndGrow(platform::objects::MemoryStream& stream, Array& array) {
    const std::uint32_t stored = stream.ReadUInt32();
    if (stream.Failed()) return -1;
    const std::uint32_t limit = array.IsEmpty() ? kMaxRefArrayOnLoad : array.Count();
    if (stored > limit || stored > stream.Remaining() / kElementBytes) {
        stream.MarkFailed();
        return -1;
    }
    if (stored > array.Capacity() && !array.Reserve(stored - array.Count(), true)) {
        stream.MarkFailed();
        return -1;
    }
    return stored;
}

}  // namespace ref_array_detail

template <TypeCode Code, typename Allocator>
platform::objects::MemoryStream& WriteTypedRefArray(platform::objects::MemoryStream& stream,
                                                    const TypedRefArray<Code, Allocator>& array) {
    stream.WriteUInt32(array.Count());
    for (const TypedRef<Code>& entry : array) {
        const ObjectHandle handle = entry ? entry.Get()->Handle() : kNoHandle;
        stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
        stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
    }
    return stream;
}

// Elements are resolved at once through the handle table; one that names nothing of the class is
// left empty. A shorter stored list releases the elements beyond it (the capacity stays); a
// stream that fails part way leaves the elements not yet read empty (new ones) or as they were.
template <TypeCode Code, typename Allocator>
platform::objects::MemoryStream& ReadTypedRefArray(platform::objects::MemoryStream& stream,
                                                   TypedRefArray<Code, Allocator>& array) {
    const std::int64_t stored = ref_array_detail::ReadCountAndGrow(stream, array);
    if (stored < 0) return stream;
    array.Resize(static_cast<std::uint32_t>(stored));
    for (TypedRef<Code>& entry : array) {
        const auto index = static_cast<std::int32_t>(stream.ReadUInt32());
        const auto serial = static_cast<std::int32_t>(stream.ReadUInt32());
        if (stream.Failed()) return stream;
        entry.FromHandle(index, serial);
    }
    return stream;
}

template <typename Allocator>
platform::objects::MemoryStream& WriteHandleArray(platform::objects::MemoryStream& stream,
                                                  const BasicHandleArray<Allocator>& array) {
    stream.WriteUInt32(array.Count());
    for (const ObjectHandle& handle : array) {
        stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
        stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
    }
    return stream;
}

// The handles are kept as stored, resolved by their holder on use. A stream that fails part way
// leaves the elements not yet read as they were ((-1, -1) for new ones).
template <typename Allocator>
platform::objects::MemoryStream& ReadHandleArray(platform::objects::MemoryStream& stream,
                                                 BasicHandleArray<Allocator>& array) {
    const std::int64_t stored = ref_array_detail::ReadCountAndGrow(stream, array);
    if (stored < 0) return stream;
    array.Resize(static_cast<std::uint32_t>(stored));
    for (ObjectHandle& handle : array) {
        const auto index = static_cast<std::int32_t>(stream.ReadUInt32());
        const auto serial = static_cast<std::int32_t>(stream.ReadUInt32());
        if (stream.Failed()) return stream;
        handle = ObjectHandle{index, serial};
    }
    return stream;
}

}  // namespace tessera
