/*
 * Prices the service by counting the other playing players, and carries it out by giving each
 * living unit of the player slots its own sharing buff for the buyer. Units are gathered as
 * handles in one pass; a second pass resolves each handle again and skips those that no longer
 * lead to a unit.
 */
#include "sim/abilities/classes/detection/ability_ansp_map_reveal.h"

#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// The other players of the playing slots that take part in the game.
std::int32_t OtherPlayersInGame(const std::int32_t buyer) {
    const Game* const game = GetGame();
    if (game == nullptr) return 0;
    std::int32_t count = 0;
    for (int slot = 0; slot < kPlayingSlotCount; ++slot) {
        const Player* const player = game->GetPlayer(slot);
        if (slot != buyer && player != nullptr && player->IsPlaying()) ++count;
    }
    return count;
}

}  // namespace

std::int32_t AbilityANsp::GoldAmountFor(const std::int32_t player) const {
    // The unit price loses its fraction before it is multiplied: 50.9 with three other players
    // gives 150, not 152. With no other player the price is 0.
    return OtherPlayersInGame(player) * static_cast<std::int32_t>(serviceValue3.Value());
}

void AbilityANsp::ExecuteNoTarget(const std::int32_t player) {
    Pay(player);
    // Collected first: each new buff joins the agents the walk visits.
    std::vector<ObjectHandle> units;
    ForEachAgentOfType(
        Unit::kTypeCode,
        [](Agent* agent, void* data) -> int {
            const auto* const unit = dynamic_cast<const Unit*>(agent);
            // Owner indices 0 to 15 pass. The buyer's own units are not left out.
            if (unit != nullptr && !unit->IsDead() && unit->ownerIndex >= 0 &&
                unit->ownerIndex < kFirstUnrevealedOwner)
                static_cast<std::vector<ObjectHandle>*>(data)->push_back(unit->Handle());
            return 1;
        },
        &units, true);
    const Real duration = serviceValue1.Value();
    for (const ObjectHandle handle : units) {
        auto* const unit = dynamic_cast<Unit*>(ResolveHandle(handle));
        auto* const share =
            unit != nullptr ? dynamic_cast<BuffBsha*>(CreateAgent(BuffBsha::kTypeCode)) : nullptr;
        if (share == nullptr) continue;
        // The buyer and the duration are put in before the buff joins the unit's abilities and is
        // announced.
        share->ShareAttach(*unit, player, duration);
        AddAbilityAndNotify(*unit, *share);
    }
}

TESSERA_BIND_CLASS(AbilityANsp, "ANsp")

}  // namespace tessera
