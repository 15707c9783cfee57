#pragma once
// What an ability fills to launch a missile: where it starts, what it carries and where it goes.
// Every word starts at zero (the reserved word at -1), so that a launch that sets only some of them
// hands the missile no leftover values.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;

struct MissileLaunchRecord {
    // The source's position and facing, and the height the missile leaves at.
    Real x = 0;
    Real y = 0;
    Real z = 0;
    Real facing = 0;
    Real launchHeight = 0;
    std::int32_t reserved = -1;
    std::int32_t ownerPlayer = 0;
    // The missile's model file; null or empty: it flies unseen.
    const char* model = nullptr;
    Agent* source = nullptr;
    // The hit it carries: armor applies unless the caller says otherwise.
    std::uint32_t damageKind = 16;
    std::uint32_t bonusKind = 0;
    Real damage = 0;
    Real bonusDamage = 0;
    // The launching ability's three launch values; the third becomes the hit's extra value.
    Real firstLaunchValue = 0;
    Real secondLaunchValue = 0;
    std::uint32_t thirdLaunchValue = 0;
    std::int32_t attackType = 1;
    std::uint32_t hitEffect = 0;
    std::uint32_t damageFlags = 0;
    // The target agent (null for a point) and the point it is aimed at.
    Agent* target = nullptr;
    Real targetX = 0;
    Real targetY = 0;
    Real targetZ = 0;
    std::uint32_t abilityFlags = 0;
    // 1 for an attack's launch: the miss by height is rolled.
    std::uint32_t roll = 0;
    // The missile's speed (world units a second).
    Real speed = 0;
};

}  // namespace tessera
