// The enemy that has spread out: of the enemies with structures near more than one gold mine, the
// one nearest the attack group by way, and the structure by its richest mine to go for.

#include <algorithm>
#include <array>

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_facts.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

// The playing seats: the neutral owners (the mines' own among them) are no enemy to go for.
constexpr std::size_t kOwners = 12;
constexpr Real kNearMine = 1000.0f;
constexpr std::int32_t kTraceLimit = 5000;
constexpr std::int32_t kNoWay = 9999999;

// What one enemy has near the mines: the mines counted once each as they come, and the structure
// by the richest of them (its hall when it has one there).
struct OwnerNearMines {
    Unit* structure = nullptr;
    const Unit* lastMine = nullptr;
    std::int32_t mines = 0;
    std::int32_t bestGold = 0;
};

void CountStructureNearMine(OwnerNearMines& owner, const Unit& mine, const std::int32_t gold,
                            Unit& structure) {
    if (owner.lastMine != &mine) {
        owner.lastMine = &mine;
        ++owner.mines;
    }
    if (gold > owner.bestGold) {
        owner.bestGold = gold;
        owner.structure = &structure;
    } else if (gold == owner.bestGold) {
        if (IsHallLikeUnit(structure) || UnitTypeOf(structure) == kGoldMineTypeCode)
            owner.structure = &structure;
    }
}

}  // namespace

Unit* AIPlayer::FindEnemyExpansion() {
    std::array<OwnerNearMines, kOwners> owners{};
    const SearchWord structures[] = {kSearchStructuresOnly, kSearchAgentFlag8Clear, kSearchEndOfOptions};
    for (Unit* const mine : FoundUnits(structures)) {
        const auto* const gold =
            dynamic_cast<const AbilityAgmb*>(FindAbility(*mine, kMineAbilityCode, true, false, true, false));
        if (gold == nullptr) continue;
        const SearchWord near[] = {kSearchNotRelationA,    SearchInt(playerIndex),
                                   kSearchStructuresOnly,  kSearchWithinRadiusOfRef,
                                   SearchReal(kNearMine),  SearchPointer(&mine->position),
                                   kSearchAgentFlag8Clear, kSearchEndOfOptions};
        for (Unit* const structure : FoundUnits(near)) {
            const std::int32_t owner = structure->ownerIndex;
            if (owner < 0 || owner >= static_cast<std::int32_t>(kOwners)) continue;
            CountStructureNearMine(owners[static_cast<std::size_t>(owner)], *mine, gold->goldRemaining,
                                   *structure);
        }
    }
    const AICaptain* const captain = AttackCaptain();
    if (captain == nullptr) return nullptr;
    const Vector2 from = WidgetPoint(*const_cast<AICaptain*>(captain));
    Unit* nearest = nullptr;
    std::int32_t nearestWay = kNoWay;
    std::int32_t limit = kTraceLimit;
    for (const OwnerNearMines& owner : owners) {
        if (owner.mines <= 1 || owner.structure == nullptr) continue;
        const std::int32_t way = WayLength(from, UnitPoint(*owner.structure), limit);
        if (way < 0) continue;
        limit = std::min(limit, way + 100);
        if (way < nearestWay) {
            nearest = owner.structure;
            nearestWay = way;
        }
    }
    return nearest;
}

}  // namespace tessera
