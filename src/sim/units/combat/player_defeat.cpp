#include "sim/units/combat/player_defeat.h"

#include "game/game.h"
#include "game/player_results.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"

namespace tessera {

std::uint16_t OwnersOfLivingUnits() {
    std::uint16_t owners = 0;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* user) {
            const auto* const unit = static_cast<const Unit*>(agent);
            const std::int32_t owner = unit->OwnerPlayerIndex();
            if ((unit->unitFlags & Unit::kFlagDead) == 0 && owner >= 0 && owner < kPlayerCount)
                *static_cast<std::uint16_t*>(user) |= static_cast<std::uint16_t>(1u << owner);
            return 1;
        },
        &owners, true);
    return owners;
}

void DecideStepResults() {
    if (Game* const game = GetGame()) DecidePlayerResults(*game, OwnersOfLivingUnits());
}

}  // namespace tessera
