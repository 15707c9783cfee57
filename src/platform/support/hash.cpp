#include "platform/support/hash.h"

#include <cstring>

namespace tessera::platform::support {
namespace {

// FNV-1a over the case-folded bytes, then a murmur-style finaliser so that the low bits (which
// pick hash-table buckets) depend on every byte.
constexpr std::uint32_t kFnv32Offset = 2166136261u;
constexpr std::uint32_t kFnv32Prime = 16777619u;
constexpr std::uint64_t kFnv64Offset = 14695981039346656037ull;
constexpr std::uint64_t kFnv64Prime = 1099511628211ull;

constexpr unsigned char FoldCase(const unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

constexpr std::uint32_t Finish32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

constexpr std::uint64_t Finish64(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::uint32_t HashString(const char* text, const std::size_t length) {
    std::uint32_t h = kFnv32Offset;
    for (std::size_t i = 0; i < length; ++i) {
        h ^= FoldCase(static_cast<unsigned char>(text[i]));
        h *= kFnv32Prime;
    }
    return Finish32(h);
}

std::uint64_t HashString64(const char* text, const std::size_t length) {
    std::uint64_t h = kFnv64Offset;
    for (std::size_t i = 0; i < length; ++i) {
        h ^= FoldCase(static_cast<unsigned char>(text[i]));
        h *= kFnv64Prime;
    }
    return Finish64(h);
}

std::uint32_t HashString(const char* text) {
    return text ? HashString(text, std::strlen(text)) : HashString("", 0);
}
std::uint64_t HashString64(const char* text) {
    return text ? HashString64(text, std::strlen(text)) : HashString64("", 0);
}

}  // namespace tessera::platform::support
