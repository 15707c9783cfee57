#pragma once
// The word rotation that the checksums of the data tables and of the session's turns share.

#include <bit>
#include <cstdint>

namespace tessera {

constexpr std::uint32_t RotateLeft3(const std::uint32_t value) {
    return std::rotl(value, 3);
}

}  // namespace tessera
