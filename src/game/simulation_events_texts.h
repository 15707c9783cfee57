#pragma once
// Floating texts and effects over the world.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>

#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// A kill paid the gainer a bounty: where floating texts are shown, the bounty effect plays at the
// point and, for the machine's own player, "+N" floats there.
struct BountyShown {
    Vector3 point;
    std::int32_t bounty = 0;
    std::int32_t gainer = 0;
    friend bool operator==(const BountyShown&, const BountyShown&) = default;
};

// An attack missed: where floating texts are shown, the miss text rises over the attacker.
struct MissTextShown {
    ObjectHandle unit;
    friend bool operator==(const MissTextShown&, const MissTextShown&) = default;
};

// An attack struck a multiplied blow: where floating texts are shown and the attacker is seen,
// the multiplied amount rises over it.
struct CriticalHitTextShown {
    ObjectHandle unit;
    std::int32_t amount = 0;
    friend bool operator==(const CriticalHitTextShown&, const CriticalHitTextShown&) = default;
};

// A beam burned a unit's mana: where floating texts are shown and the unit is seen, the amount
// rises over it.
struct ManaBurnTextShown {
    ObjectHandle unit;
    std::int32_t amount = 0;
    friend bool operator==(const ManaBurnTextShown&, const ManaBurnTextShown&) = default;
};

// A worker's load was credited to its player: the player's machine floats the amount over the
// worker.
struct ResourceTextDue {
    ObjectHandle worker;
    std::int32_t player = 0;
    std::int32_t amount = 0;
    bool lumber = false;
    friend bool operator==(const ResourceTextDue&, const ResourceTextDue&) = default;
};

}  // namespace tessera
