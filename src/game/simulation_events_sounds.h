#pragma once
// Sounds the simulation's events make.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// A hit's impact sound at a widget the local player sees: the hit's sound word and attack type.
struct ImpactSoundDue {
    ObjectHandle widget;
    std::uint32_t soundWord = 0;
    std::int32_t attackType = 0;
    friend bool operator==(const ImpactSoundDue&, const ImpactSoundDue&) = default;
};
// A destructable fell where the local player sees it: its death sound at the point.
struct DestructableDeathSoundDue {
    ObjectHandle destructable;
    std::string sound;
    Vector3 point;
    friend bool operator==(const DestructableDeathSoundDue&, const DestructableDeathSoundDue&) = default;
};

// A unit died: the sound manager plays its death sound where it stood and lets go of the sounds
// bound to it (its type names the death sound).
struct UnitSoundsReleased {
    ObjectHandle unit;
    TypeCode type = 0;
    Vector3 point;
    friend bool operator==(const UnitSoundsReleased&, const UnitSoundsReleased&) = default;
};

// An item changed hands: the pick-up sound (for the local player's own unit) or the drop sound
// where the item now lies.
enum class ItemSound : std::uint8_t { kPickUp, kDrop };
struct ItemSoundDue {
    ItemSound sound = ItemSound::kPickUp;
    Vector3 point;
    friend bool operator==(const ItemSoundDue&, const ItemSoundDue&) = default;
};

// A worked mine's work is heard at the mine: its first worker took a place (the ability's loop
// sound), its last worker left, or the mine went (its effect sound).
enum class MineSound : std::uint8_t { kWorkStarts, kWorkStops, kMineGone };
struct MineSoundDue {
    MineSound sound = MineSound::kWorkStarts;
    ObjectHandle mine;
    TypeCode ability = 0;
    Vector3 point;
    friend bool operator==(const MineSoundDue&, const MineSoundDue&) = default;
};

}  // namespace tessera
