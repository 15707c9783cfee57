/*
 * Finds units around a point and shifts a chosen group across the map. Both searches hand
 * FindUnits a callback with a context struct that lives on the stack for that call: ChooseGroup
 * gathers candidates by the transports' rules and then trims them, while FindNearestAcceptableUnit
 * remembers the closest unit its spell accepts. Moves go through PlaceWithOffset, which works from
 * the place where the unit stands at that moment.
 */
#include "sim/abilities/classes/teleports/group_teleport.h"

#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {

namespace {

// Workers by their class word.
constexpr std::uint32_t kWorkerClass = 0x10;
constexpr Real kNearestUnitRadius = 1000.0f;

struct Gather {
    TransportGathering gathering;
    const Unit* caster = nullptr;
    const GroupSearch* search = nullptr;
};

std::int32_t OnFound(Unit& unit, void* context) {
    auto& gather = *static_cast<Gather*>(context);
    if (&unit == gather.caster) return 1;
    // A worker skipped here never reaches Consider, so it adds no refusal and takes none of the
    // kept places.
    if (gather.search->leaveOutWorkers && (unit.interfaceBits & kWorkerClass) != 0 &&
        (unit.unitFlags & kWorkerGoesAlong) == 0)
        return 1;
    gather.gathering.Consider(unit, *gather.caster, gather.search->x, gather.search->y, kRealZero);
    return 1;
}

struct Nearest {
    AbilityAAsm* spell = nullptr;
    Real x = kRealZero;
    Real y = kRealZero;
    Unit* best = nullptr;
    Real bestDistance = kRealZero;
};

std::int32_t OnCandidate(Unit& unit, void* context) {
    auto& nearest = *static_cast<Nearest*>(context);
    if (nearest.spell->AbilityCheckTarget(&unit) != 0) return 1;
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const Real dx = at.x - nearest.x;
    const Real dy = at.y - nearest.y;
    // Squared distances sort units as true distances do, so no root is needed: offsets (30, 40)
    // give 2500 and beat (60, 0) with 3600.
    const Real distance = dx * dx + dy * dy;
    if (nearest.best == nullptr || distance < nearest.bestDistance) {
        nearest.best = &unit;
        nearest.bestDistance = distance;
    }
    return 1;
}

}  // namespace

GroupChoice ChooseGroup(const Unit& caster, const GroupSearch& search, const std::size_t kept) {
    Gather gather;
    gather.caster = &caster;
    gather.search = &search;
    UnitSearch area;
    area.radius = search.radius;
    area.x = search.x;
    area.y = search.y;
    area.abilityWord = search.abilityWord;
    area.owner = const_cast<Unit*>(&caster);
    GetUnitServices().FindUnits(area, OnFound, &gather);
    KeepFirstChosen(gather.gathering.candidates, kept);
    GroupChoice choice;
    // Looked at after the cut: with a candidate left the answer is 0, with an empty list it is the
    // refusal gathered during the search.
    choice.bestRefusal = gather.gathering.candidates.empty() ? gather.gathering.bestRefusal : 0;
    for (const TransportCandidate& candidate : gather.gathering.candidates)
        choice.units.push_back(candidate.unit);
    return choice;
}

void PlaceWithOffset(Unit& unit, const Vector3& offset, const std::int32_t level, const bool stop) {
    const Vector3 stood = unit.GetPositionRef()->GetPosition();
    Real x = stood.x + offset.x;
    Real y = stood.y + offset.y;
    PlaceUnitAtPoint(unit, x, y, 1, true, level);
    if (stop) IssueStopOrder(unit, true);
}

void MoveCasterAndGroup(Unit& caster, const std::vector<Unit*>& group, const Vector3& destination) {
    // Taken before the caster is moved, since the group's shift is measured from here.
    const Vector3 from = caster.GetPositionRef()->GetPosition();
    const std::int32_t level = GetTerrainLevelAtPoint(destination.x, destination.y);
    PlaceWithOffset(caster, {destination.x - from.x, destination.y - from.y, kRealZero}, level, false);
    // The caster may be set down beside the destination, so his place is read again and the group
    // follows the way he really went. If he goes from (1400, 1400) to (520, 500), the shift is
    // (-880, -900), and a companion who stood 60 to his right is aimed 60 to his right again.
    const Vector3 arrived = caster.GetPositionRef()->GetPosition();
    const Vector3 moved{arrived.x - from.x, arrived.y - from.y, kRealZero};
    for (Unit* const unit : group) PlaceWithOffset(*unit, moved, level, true);
}

Unit* FindNearestAcceptableUnit(AbilityAAsm& spell, const Real x, const Real y) {
    Unit* const caster = spell.OwnerUnitOfAbility();
    if (caster == nullptr) return nullptr;
    Nearest nearest;
    nearest.spell = &spell;
    nearest.x = x;
    nearest.y = y;
    UnitSearch area;
    area.radius = kNearestUnitRadius;
    area.x = x;
    area.y = y;
    area.abilityWord = spell.targetFlags;
    area.owner = caster;
    GetUnitServices().FindUnits(area, OnCandidate, &nearest);
    return nearest.best;
}

}  // namespace tessera
