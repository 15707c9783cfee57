#pragma once
// Three abilities that one caster type carries side by side, and the one chooser that picks
// among them when a friend is in a fight: the heal over time on a hurt friend, the roar when at
// least three friends around are fighting, and the caster's other form when another caster of its
// type with at least as much mana stands near. The heal comes first, then the roar, then the form.

#include <cstdint>

namespace tessera {

class Agent;
class Ability;
class Unit;

enum class SupportCast : std::int32_t { kNone = 0, kRejuvenate = 1, kRoar = 2, kCasterForm = 3 };

SupportCast ChooseSupportCast(Unit& caster, Unit& target);

// The rules of the three abilities when their computer-controlled owner hears of an attacker of
// the victim (the owner itself, or a friend calling for help). Each answers whether the ability
// was one of the three.
bool SupportCastHeardAttacker(Ability& ability, Unit& owner, Unit* attacker, Unit& victim);

}  // namespace tessera
