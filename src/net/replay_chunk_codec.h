#pragma once
// The chunk compressor of streamed games: raw deflate, no header or trailer, one chunk at a time.
// A chunk is at most 1021 bytes and decompresses into at most 1024.

#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

inline constexpr std::uint32_t kMaxReplayChunkBytes = 1021;
inline constexpr std::uint32_t kMaxInflatedChunkBytes = 1024;

// The compressed bytes; empty when compression fails or saves nothing (a chunk that does not
// shrink is sent as it is).
std::vector<std::uint8_t> CompressReplayChunk(std::span<const std::uint8_t> chunk);
// False when the data is not one whole raw deflate stream or inflates beyond the cap; out is
// empty then.
bool DecompressReplayChunk(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                           std::uint32_t cap = kMaxInflatedChunkBytes);

}  // namespace tessera
