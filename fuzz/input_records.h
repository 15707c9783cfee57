#pragma once
// Fuzz inputs made of records: the next {u16 length, that many bytes}, cut short where the input
// ends.

#include <cstdint>
#include <vector>

#include "platform/objects/memory_stream.h"

namespace tessera::fuzzing {

inline std::vector<std::uint8_t> TakeLengthPrefixed(platform::objects::MemoryStream& in) {
    const std::uint16_t length = in.ReadUInt16();
    if (in.Failed()) return {};
    const std::uint32_t taken = length < in.Remaining() ? length : in.Remaining();
    std::vector<std::uint8_t> bytes(in.Data() + in.Position(), in.Data() + in.Position() + taken);
    in.ReadBytes(nullptr, taken);
    return bytes;
}

}  // namespace tessera::fuzzing
