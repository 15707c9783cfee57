#pragma once
// What a player may use: whether a code is allowed to the player, and whether the requirements of
// a code at a level are met (with whether the missing ones are of the kind a game setting may
// waive). No game data forbids codes or names requirements yet, so every code is allowed and its
// requirements are met.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

class Player;

bool PlayerAllowsCode(const Player& player, TypeCode code);

struct RequirementsAnswer {
    bool met = true;
    bool waivable = false;
};
RequirementsAnswer PlayerRequirementsMet(const Player& player, TypeCode code, std::int32_t level);

}  // namespace tessera
