/*
 * Filters units for a group transport and ranks those that pass. Consider asks CanTransport about
 * one unit at a time, and either lowers the kept refusal or adds a described candidate.
 * KeepFirstChosen then trims the gathered list by the order of GoesFirst.
 */
#include "sim/abilities/classes/transports/transport_choice.h"

#include <algorithm>
#include <tuple>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {

std::int32_t CanTransport(const Unit& unit, const Unit& caster) {
    if (unit.ownerIndex != caster.ownerIndex) return kTransportOtherPlayer;
    if (FindAbility(unit, kInTransitCode, false, false, true, true) != nullptr) return kTransportInTransit;
    if (!UnitCanMove(unit, false, false)) return kTransportCannotMove;
    return 0;
}

TransportCandidate DescribeCandidate(Unit& unit, const Unit& caster, const Real x, const Real y,
                                     const Real z) {
    TransportCandidate candidate;
    candidate.unit = &unit;
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const Real dx = at.x - x;
    const Real dy = at.y - y;
    const Real dz = at.z - z;
    // Left squared, since only the order matters: offsets of 30, 40 and 0 give 2500. The fraction
    // is cut, so near ties fall through to the handle index.
    candidate.distance = static_cast<std::int32_t>(dx * dx + dy * dy + dz * dz);
    const auto type = static_cast<TypeCode>(unit.typeRecord);
    candidate.isHero = IsHeroTypeCode(type);
    // The hero's own level counts only when both the type code and the ability say hero; otherwise
    // the data table answers, and without a table the level stays 0.
    if (const auto* const hero = dynamic_cast<const AbilityAHer*>(
            FindAbility(unit, AbilityAHer::kTypeCode, false, false, true, false));
        candidate.isHero && hero != nullptr) {
        candidate.level = hero->HeroLevel();
    } else if (const UnitDataTable* const table = GetUnitDataTable()) {
        candidate.level = table->GetLevel(type);
    }
    candidate.matchesCaster = unit.typeRecord == caster.typeRecord;
    if (const AgentLink* const link = GetAgentLink(&unit))
        candidate.handleIndex = static_cast<std::uint32_t>(link->index);
    return candidate;
}

void TransportGathering::Consider(Unit& unit, const Unit& caster, const Real x, const Real y, const Real z) {
    const std::int32_t refusal = CanTransport(unit, caster);
    if (refusal != 0) {
        // Starting from 97, a refusal of 170 changes nothing and one of 95 lowers it to 95.
        bestRefusal = std::min(bestRefusal, refusal);
        return;
    }
    // Zero is below every refusal, so units refused later cannot raise it again.
    bestRefusal = 0;
    candidates.push_back(DescribeCandidate(unit, caster, x, y, z));
}

// A strict comparison, as std::sort requires. The distance is negated so that nearer compares
// larger: -4 beats -9.
bool GoesFirst(const TransportCandidate& a, const TransportCandidate& b) {
    // Larger first for all but the distance.
    return std::make_tuple(a.matchesCaster, a.isHero, a.level, -a.distance, a.handleIndex) >
           std::make_tuple(b.matchesCaster, b.isHero, b.level, -b.distance, b.handleIndex);
}

void KeepFirstChosen(std::vector<TransportCandidate>& candidates, const std::size_t kept) {
    if (candidates.size() <= kept) return;
    std::sort(candidates.begin(), candidates.end(), GoesFirst);
    candidates.resize(kept);
}

}  // namespace tessera
