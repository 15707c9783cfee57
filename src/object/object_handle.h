#pragma once

#include <cstdint>

namespace tessera {

// Names a game object by the index of its handle-table entry and the serial of the object that
// held it; (-1, -1) names nothing. Holders resolve it on use (ResolveHandle) and read null once
// the object is gone.
struct ObjectHandle {
    std::int32_t index = -1;
    std::int32_t serial = -1;

    constexpr bool IsNone() const { return index == -1 && serial == -1; }
    friend constexpr bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
    // Handle order: by index, then serial. Visits whose first hit decides something use it.
    friend constexpr bool operator<(const ObjectHandle& a, const ObjectHandle& b) {
        return a.index != b.index ? a.index < b.index : a.serial < b.serial;
    }
};

inline constexpr ObjectHandle kNoHandle{-1, -1};

// The handle order as one unsigned number (each signed half moved up by half its range), for the
// sorts of many handles that a step makes: one comparison, without a branch, per pair.
constexpr std::uint64_t HandleOrderKey(const ObjectHandle& handle) {
    constexpr std::uint32_t kHalf = 0x80000000u;
    return (std::uint64_t{static_cast<std::uint32_t>(handle.index) ^ kHalf} << 32) |
           (static_cast<std::uint32_t>(handle.serial) ^ kHalf);
}

struct HandleOrder {
    constexpr bool operator()(const ObjectHandle& a, const ObjectHandle& b) const {
        return HandleOrderKey(a) < HandleOrderKey(b);
    }
};

}  // namespace tessera
