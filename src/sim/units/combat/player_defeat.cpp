#include "sim/units/combat/player_defeat.h"

#include "game/game.h"
#include "game/player_results.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"

namespace tessera {

std::uint16_t OwnersOfLivingUnits(const std::uint16_t wanted) {
    struct Search {
        std::uint16_t wanted;
        std::uint16_t owners;
    } search{wanted, 0};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* user) {
            auto& search = *static_cast<Search*>(user);
            const auto* const unit = static_cast<const Unit*>(agent);
            const std::int32_t owner = unit->OwnerPlayerIndex();
            if ((unit->unitFlags & Unit::kFlagDead) == 0 && owner >= 0 && owner < kPlayerCount)
                search.owners |= static_cast<std::uint16_t>(1u << owner);
            // The walk only reads, so ending it early changes nothing but its length.
            return (search.owners & search.wanted) == search.wanted ? 0 : 1;
        },
        &search, true);
    return search.owners;
}

void DecideStepResults() {
    Game* const game = GetGame();
    if (game == nullptr) return;
    // Only the players taking part are decided: once each of them is known to own a living unit,
    // no further unit changes a result.
    std::uint16_t taking = 0;
    for (int p = 0; p < kPlayingSlotCount; ++p) {
        if (TakesPartInResults(*game->GetPlayer(p))) taking |= static_cast<std::uint16_t>(1u << p);
    }
    DecidePlayerResults(*game, OwnersOfLivingUnits(taking));
}

}  // namespace tessera
