#pragma once
// What an attack hands, shot by shot, to an ability of its unit that may take the shot over: the
// attack ability fills it and fires the shot as the record then says.

#include <cstdint>

#include "base/real.h"

namespace tessera {

struct AttackLaunchRecord {
    // Bit kFlagAutomatic: the shot may be taken over by an automatically cast ability.
    static constexpr std::uint32_t kFlagAutomatic = 0x80;

    std::uint32_t flags = 0;
    // The art the shot is fired with: the taking ability's interface text.
    const char* missileArt = nullptr;
};

}  // namespace tessera
