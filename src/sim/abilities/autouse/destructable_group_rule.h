#pragma once
// A computer-controlled unit with the trees-into-units spell answers an enemy on the ground that
// attacks it or a friend: it looks round itself for the destructable nearest the attacker with
// enough others around it and casts the spell there. The search takes at most 99 places that
// could be the best; the hundredth ends it untaken, so that a wide forest costs a bounded search.

#include <cstdint>

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class AbilityAEfn;
class Unit;
class Widget;

// The search over the destructables in reach: the best so far and what ranks it.
struct DestructableGroupSearch {
    Real groupRadius = 0;
    std::int32_t wanted = 0;
    Vector3 attackerAt{};
    Widget* best = nullptr;
    std::int32_t bestCount = 0;
    Real bestDistance2 = 0;
    std::int32_t acceptedTries = 0;
};

inline constexpr std::int32_t kDestructableTriesLimit = 100;

// One destructable of the search: 1 goes on, 0 ends the search (at the hundredth accepted try,
// which is not taken). `countAround` counts the destructables within the group radius of it.
std::int32_t ConsiderDestructableGroup(Widget& destructable, DestructableGroupSearch& search,
                                       std::int32_t (*countAround)(const Widget&, Real radius));

// The whole rule on the running game.
void DestructableGroupHeardAttacker(AbilityAEfn& spell, Unit& owner, Unit* attacker, Unit& victim);

}  // namespace tessera
