#pragma once
// The path-map flags of a movement type: which flags block it and which it stands on.

#include <cstdint>

namespace tessera {

// Movement types are single bits (1, 2, 4, 8, 16, 32, 64); any other value has no flags. Type 2
// (flying) is the one whose flags are the same both ways.
constexpr std::int32_t PathFlagsForMoveType(const std::int32_t moveType, const bool blocking) {
    switch (moveType) {
        case 1:
        case 4:
        case 8:
            return blocking ? 202 : 2;
        case 2:
            return 4;
        case 16:
            return blocking ? 138 : 2;
        case 32:
            return blocking ? 74 : 2;
        case 64:
            return blocking ? 8 : 0;
        default:
            return 0;
    }
}

}  // namespace tessera
