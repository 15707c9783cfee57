#pragma once
// One hit handed to a unit's damage operation, and the damage kinds of the hits.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;

struct DamageInfo {
    Agent* source = nullptr;
    std::uint32_t soundWord = 0;
    // Bit 0x02: no alert.
    std::uint32_t flags = 0;
    Real amount = 0.0f;
    // Bit 16: armor applies.
    std::uint32_t kind = 0;
    Real extraAmount = 0.0f;
    std::uint32_t extraWord = 0;
    std::int32_t attackType = 1;
};

inline DamageInfo InitDamageInfo(Real amount, std::uint32_t kind, Agent* source, std::uint32_t flags,
                                 std::uint32_t soundWord) {
    DamageInfo info;
    info.source = source;
    info.soundWord = soundWord;
    info.flags = flags;
    info.amount = amount;
    info.kind = kind;
    return info;
}

// Damage kinds the spell bases hand to the hits they deal.
inline constexpr std::uint32_t kDamageKindSpell = 512;

}  // namespace tessera
