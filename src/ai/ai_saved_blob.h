#pragma once
// A byte string saved as its length and its bytes: the saved form of a script context or thread
// inside a computer player's record. A length beyond the bytes left fails the stream.

#include <cstdint>
#include <vector>

#include "platform/objects/memory_stream.h"

namespace tessera {

inline void WriteSavedBlob(platform::objects::MemoryStream& stream, const std::vector<std::uint8_t>& bytes) {
    stream.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty()) stream.WriteBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

inline bool ReadSavedBlob(platform::objects::MemoryStream& stream, std::vector<std::uint8_t>& bytes) {
    const std::uint32_t length = stream.ReadUInt32();
    if (stream.Failed()) return false;
    if (length > stream.Remaining()) {
        stream.MarkFailed();
        return false;
    }
    std::vector<std::uint8_t> read(length);
    if (length != 0 && !stream.ReadBytes(read.data(), length)) return false;
    bytes.swap(read);
    return true;
}

}  // namespace tessera
