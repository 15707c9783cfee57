// Which neutral camp an attack captain goes for, and what the choice asks of a camp.

#include <limits>

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_unit_facts.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

// Scans the neutral camps once and keeps three running bests: the shortest way at or above the
// preferred level, the shortest way below it, and the smallest straight-line distance where
// WayLength answers negative. The camp queries walk the member slots through ForEachLiveMember, so
// dead or unresolved members count for nothing. The choice is handed back as a unit of the camp,
// or null.
constexpr std::int32_t kCampWayLimit = 5000;
// Starting value of both way minimums: a way must be strictly below it to be chosen.
constexpr std::int32_t kNoWay = 99999;
constexpr Real kGoldMineReach = 800.0f;
constexpr TypeCode kCampGoldMineType = CodeFromString("ngol");

template <typename Visit>
void ForEachLiveMember(const AINeutralCamp& camp, Visit visit) {
    for (std::int32_t i = 0; i < AINeutralCamp::kMemberSlots; ++i)
        if (Unit* const unit = ResolveAs<Unit>(camp.slots[i]); unit != nullptr && !unit->IsDead())
            visit(*unit);
}

}  // namespace

std::int32_t AINeutralCamp::LevelSum() const {
    std::int32_t sum = 0;
    ForEachLiveMember(*this, [&](const Unit& unit) { sum += GetUnitLevel(unit); });
    return sum;
}

bool AINeutralCamp::IsHiddenFrom(const std::int32_t player) const {
    // Starts true, so a camp without live members counts as hidden; a single member that is not
    // faded, or is detected, reveals the whole camp.
    bool hidden = true;
    ForEachLiveMember(*this, [&](const Unit& unit) {
        if ((unit.unitFlags & Unit::kFlagFaded) == 0 || IsUnitDetectedByPlayer(unit, player)) hidden = false;
    });
    return hidden;
}

// The flag is flight: one live flyer is enough.
bool AINeutralCamp::HasFlaggedMember() const {
    bool flagged = false;
    ForEachLiveMember(*this, [&](const Unit& unit) { flagged = flagged || IsFlyingUnit(unit); });
    return flagged;
}

// Measured from the first live member in slot order, not from the camp's middle.
bool AINeutralCamp::IsNearGoldMine() const {
    Unit* first = nullptr;
    ForEachLiveMember(*this, [&](Unit& unit) {
        if (first == nullptr) first = &unit;
    });
    if (first == nullptr) return false;
    const SearchWord options[] = {
        kSearchWithinRadiusOfRef, SearchReal(kGoldMineReach), SearchPointer(&first->position), kSearchTypeIs,
        kCampGoldMineType,        kSearchEndOfOptions};
    return !FoundUnits(options).empty();
}

Unit* ChooseNeutralCamp(const AICaptain& captain, const std::int32_t preferredLevel,
                        const std::int32_t maxLevel, const bool includeFlagged) {
    std::int32_t bestWay = kNoWay;
    std::int32_t lowWay = kNoWay;
    Real bestDistance = std::numeric_limits<Real>::max();
    Unit* atLevel = nullptr;
    Unit* belowLevel = nullptr;
    Unit* unreachable = nullptr;
    const Vector2 from = captain.Position();
    for (std::int32_t i = 0; i < NeutralCampCount(); ++i) {
        const AINeutralCamp* const camp = GetNeutralCamp(i);
        if (camp == nullptr || camp->memberCount == 0) continue;
        const std::int32_t level = camp->LevelSum();
        // Levels add up: live members of 3, 3 and 5 make 11, which a maxLevel of 10 rules out.
        if (level > maxLevel) continue;
        if (!includeFlagged && camp->HasFlaggedMember()) continue;
        if (camp->IsHiddenFrom(captain.playerIndex)) continue;
        Unit* const first = camp->FirstMember();
        if (first == nullptr) continue;
        const Vector2 to = UnitPoint(*first);
        const std::int32_t way = WayLength(from, to, kCampWayLimit);
        if (way < 0) {
            // Only compared with other squared distances, so no root is needed.
            const Real distance = SquaredDistance(from, to);
            if (distance < bestDistance) {
                bestDistance = distance;
                unreachable = first;
            }
        } else if (level < preferredLevel) {
            if (way < lowWay) {
                lowWay = way;
                belowLevel = first;
            }
        } else if (way < bestWay) {
            bestWay = way;
            atLevel = first;
        }
    }
    // Level goes before nearness: with preferredLevel 10, a camp of 12 at way 4000 beats one of 9
    // at way 300.
    if (atLevel != nullptr) return atLevel;
    if (belowLevel != nullptr) return belowLevel;
    return (captain.captainFlags & AICaptain::kFlagFreeTransport) != 0 ? unreachable : nullptr;
}

}  // namespace tessera
