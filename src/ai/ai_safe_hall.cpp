// A hall to flee to: the first of the computer player's halls with no enemy around it; the unit's
// group regroups there.

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

constexpr Real kSafeHallReach = 1000.0f;

bool EnemyNear(const Unit& hall, const std::int32_t playerIndex) {
    const SearchWord options[] = {kSearchNotRelationA,           SearchInt(playerIndex),
                                  kSearchWithinRadiusOfRef,      SearchReal(kSafeHallReach),
                                  SearchPointer(&hall.position), kSearchEndOfOptions};
    return !FoundUnits(options).empty();
}

}  // namespace

Unit* AIPlayer::FindSafeHall(Unit& unit) {
    if ((aiFlags & kFlagHeroesStepBack) == 0) return nullptr;
    Unit* safe = nullptr;
    ForEachUnit(*this, [&](Unit& hall) {
        if (!IsHallLikeUnit(hall) || EnemyNear(hall, playerIndex)) return true;
        safe = &hall;
        return false;
    });
    if (safe == nullptr) return nullptr;
    for (AICaptain* const captain : {AttackCaptain(), DefenseCaptain()})
        if (captain != nullptr) captain->JumpToWidgetIfMember(unit, *safe);
    return safe;
}

}  // namespace tessera
