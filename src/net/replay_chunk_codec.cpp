#include "net/replay_chunk_codec.h"

#include <zlib.h>

namespace tessera {

namespace {

// Negative window bits select raw deflate.
constexpr int kRawWindowBits = -15;

}  // namespace

std::vector<std::uint8_t> CompressReplayChunk(std::span<const std::uint8_t> chunk) {
    if (chunk.empty() || chunk.size() > kMaxReplayChunkBytes) return {};
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Room for less than the input only: output that does not shrink counts as a failure.
    std::vector<std::uint8_t> out(chunk.size() - 1);
    z.next_in = const_cast<Bytef*>(chunk.data());
    z.avail_in = static_cast<uInt>(chunk.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    const std::size_t written = out.size() - z.avail_out;
    deflateEnd(&z);
    if (result != Z_STREAM_END || written == 0) return {};
    out.resize(written);
    return out;
}

bool DecompressReplayChunk(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                           std::uint32_t cap) {
    out.clear();
    if (data.empty()) return false;
    z_stream z{};
    if (inflateInit2(&z, kRawWindowBits) != Z_OK) return false;
    // One byte beyond the cap tells an oversized chunk from one that fills it exactly.
    std::vector<std::uint8_t> buffer(std::size_t{cap} + 1);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    const int result = inflate(&z, Z_FINISH);
    const std::size_t written = buffer.size() - z.avail_out;
    const bool whole = result == Z_STREAM_END && z.avail_in == 0 && written <= cap;
    inflateEnd(&z);
    if (!whole) return false;
    buffer.resize(written);
    out = std::move(buffer);
    return true;
}

}  // namespace tessera
