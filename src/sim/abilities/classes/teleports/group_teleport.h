#pragma once
// What the spells that move a group at once share: the units of the caster's player around a point
// that may go along, the chosen number of them in the transports' order, and the move of the
// caster (when it goes too) and of the group, each unit keeping its place relative to the others.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/shared_constants.h"
#include "base/vector3.h"

namespace tessera {

class AbilityAAsm;
class Unit;

struct GroupSearch {
    Real x = kRealZero;
    Real y = kRealZero;
    Real radius = kRealZero;
    std::uint32_t abilityWord = 0;
    // Workers stay behind unless their unit flag word has kWorkerGoesAlong.
    bool leaveOutWorkers = false;
};

// The flag of a worker that goes along with a group that leaves workers behind.
inline constexpr std::uint32_t kWorkerGoesAlong = 0x80000000;

struct GroupChoice {
    std::vector<Unit*> units;
    // The smallest refusal among the units that may not go (97 when nobody was seen); 0 when one
    // may.
    std::int32_t bestRefusal = 0;
};

// The caster is left out; the first `kept` of those that may go, in the transports' order.
GroupChoice ChooseGroup(const Unit& caster, const GroupSearch& search, std::size_t kept);

// The unit goes to the free spot nearest to where the offset moves it, on the cell level; a
// unit other than the caster is stopped there.
void PlaceWithOffset(Unit& unit, const Vector3& offset, std::int32_t level, bool stop);

// The caster goes to the free spot nearest the destination, and the group as far as the caster
// went, on the destination's cell level.
void MoveCasterAndGroup(Unit& caster, const std::vector<Unit*>& group, const Vector3& destination);

// Of the units within 1000 of the point that the spell may be cast at (its unit-target check
// answers 0), the nearest in x and y; null when there is none. Between equals the first found.
Unit* FindNearestAcceptableUnit(AbilityAAsm& spell, Real x, Real y);

}  // namespace tessera
