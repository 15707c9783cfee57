#include "ai/ai_computer_players.h"

#include <vector>

#include "ai/ai_names.h"
#include "ai/ai_player.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_adoption.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "game/player.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

std::vector<Unit*> UnitsOwnedBy(const std::int32_t playerIndex) {
    std::vector<Unit*> units;
    const SearchWord options[] = {kSearchOwnedBy, static_cast<SearchWord>(playerIndex), kSearchEndOfOptions};
    FindUnits(
        [](Unit& unit, void* const context) -> std::int32_t {
            static_cast<std::vector<Unit*>*>(context)->push_back(&unit);
            return 1;
        },
        &units, options);
    return units;
}

}  // namespace

void ComputerPlayerService::AdoptUnit(Player& /*player*/, Agent& unit) {
    if (IsA(unit.GetTypeCode(), kUnitCode)) AIAdoptUnit(static_cast<Unit*>(&unit));
}

void ComputerPlayerService::ForgetUnit(Agent& unit) {
    if (!IsA(unit.GetTypeCode(), kUnitCode)) return;
    Unit& removed = static_cast<Unit&>(unit);
    if ((removed.unitFlags & Unit::kFlagComputerControlled) == 0) return;
    if (AIPlayer* const player = ComputerPlayerOf(removed.ownerIndex)) player->RemoveUnit(removed);
}

int StartComputerPlayers(Game& game, const char* const scriptName) {
    TraceStep("StartComputerPlayers");
    int made = 0;
    for (std::int32_t index = 0; index < kPlayerCount; ++index) {
        const Player* const player = game.GetPlayer(index);
        if (player == nullptr || player->GetController() != Controller::kComputer || !player->IsPlaying())
            continue;
        if (ComputerPlayerOf(index) != nullptr) continue;
        if (CreateAIPlayer(index) == nullptr) continue;
        ++made;
        // The units it was given before it existed (the map's) come under it now, in handle order.
        for (Unit* const unit : UnitsOwnedBy(index)) AIAdoptUnit(unit);
        StartAIScriptForPlayer(index, scriptName);
    }
    return made;
}

void EndComputerPlayers() {
    ClearAIGlobalTables();
    ClearComputerPlayerRoster();
}

}  // namespace tessera
