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

constexpr std::uint32_t Finish32(const std::uint32_t h) {
    return MixBits32(h);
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

// One pass over a terminated text: the same values as the counted form.
std::uint32_t HashString(const char* text) {
    std::uint32_t h = kFnv32Offset;
    if (text != nullptr) {
        for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
            h ^= FoldCase(*p);
            h *= kFnv32Prime;
        }
    }
    return Finish32(h);
}
std::uint64_t HashString64(const char* text) {
    return text ? HashString64(text, std::strlen(text)) : HashString64("", 0);
}

}  // namespace tessera::platform::support
