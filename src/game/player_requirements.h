#pragma once
// What a player may use: whether a code is allowed to the player, and whether the requirements of
// a code at a level are met (with whether the missing ones are of the kind a game setting may
// waive). The codes a code requires come from the object data, which this layer does not read:
// the layer that has it installs a TypeRequirements at a game's start. Without one nothing is
// required, and every code is allowed.

#include <cstdint>
#include <vector>

#include "base/port.h"
#include "base/type_code.h"

namespace tessera {

class Player;

// One code that a code requires at a level: `needed` finished units of a unit type, or the
// upgrade at level `needed` (1 when the data names none).
struct RequiredCode {
    TypeCode code = 0;
    std::int32_t needed = 1;
    bool upgrade = false;
};

class TypeRequirements {
  public:
    virtual ~TypeRequirements() = default;
    // The codes the code requires at the level (0 the first; past the last, the last).
    virtual std::vector<RequiredCode> RequiredAt(TypeCode /*code*/, std::int32_t /*level*/) const {
        return {};
    }
    // Whether the code names a unit type (the player's second counts hold upgrades too).
    virtual bool NamesUnitType(TypeCode /*code*/) const { return false; }
};

using TypeRequirementsPort = Port<TypeRequirements>;

bool PlayerAllowsCode(const Player& player, TypeCode code);

struct RequirementsAnswer {
    bool met = true;
    bool waivable = false;
};
// Met when the player has every code the code requires at the level. What the data requires may
// be waived by the game setting that waives requirements.
RequirementsAnswer PlayerRequirementsMet(const Player& player, TypeCode code, std::int32_t level);

// The player's count of heroes ("HERO"): those it lists (alive or fallen: a fallen hero may come
// back) and those in training. A hero type's requirements are read at that level, so that each
// further hero asks more of the player.
inline constexpr TypeCode kHeroCountCode = CodeFromString("HERO");
std::int32_t PlayerHeroCount(const Player& player);
// The player's heroes of the type, listed (alive or fallen) and in training. A player has one
// hero of a type at a time.
std::int32_t PlayerHeroesOfType(const Player& player, TypeCode type);

}  // namespace tessera
