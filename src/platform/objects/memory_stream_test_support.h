#pragma once
// What a memory stream holds, as a byte list that tests compare and print.

#include <cstdint>
#include <vector>

#include "platform/objects/memory_stream.h"

namespace tessera::testing {

inline std::vector<std::uint8_t> StreamBytes(const platform::objects::MemoryStream& stream) {
    return {stream.Data(), stream.Data() + stream.Length()};
}

}  // namespace tessera::testing
