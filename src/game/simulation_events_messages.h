#pragma once
// Messages, pings and alerts for a player.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include <cstdint>

#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// A hero came back with its show: the revive effect of the revive ability's art at the hero, its
// ping on its owner's minimap and its sound of kind kHeroRevivedSoundKind.
inline constexpr std::int32_t kHeroRevivedSoundKind = 4;
struct HeroRevivalShown {
    ObjectHandle hero;
    std::int32_t owner = 0;
    friend bool operator==(const HeroRevivalShown&, const HeroRevivalShown&) = default;
};

// A structure's construction finished: its owner's minimap pings it and the notice of its race
// is heard.
struct ConstructionNoticeDue {
    ObjectHandle structure;
    const char* notice = nullptr;
    friend bool operator==(const ConstructionNoticeDue&, const ConstructionNoticeDue&) = default;
};

// A structure's research finished (or its level came some other way): its owner's minimap pings
// it and the notice of its race is heard.
struct ResearchNoticeDue {
    ObjectHandle structure;
    const char* notice = nullptr;
    friend bool operator==(const ResearchNoticeDue&, const ResearchNoticeDue&) = default;
};

// A worker took the last gold of a mine (171) or brought it to the low-gold warning (172): its
// owner's machine shows the message of the worker's race and pings the mine.
struct MineGoldMessageDue {
    ObjectHandle mine;
    std::int32_t player = 0;
    std::int32_t message = 0;
    std::int32_t race = 0;
    friend bool operator==(const MineGoldMessageDue&, const MineGoldMessageDue&) = default;
};

// A worker could not put its structure up (the answer of the placement, 61 when the spot stayed
// taken through every try): its owner's machine shows the answer for the worker's race and pings
// the worker.
struct PlacementRefusedDue {
    ObjectHandle worker;
    std::int32_t player = 0;
    std::int32_t answer = 0;
    std::int32_t race = 0;
    friend bool operator==(const PlacementRefusedDue&, const PlacementRefusedDue&) = default;
};

// An enemy's hit on a unit: its owner's machine flashes the hero's button and, unless the camera
// looks near or a warning was heard lately, pings the unit's place on the ground at the hit (the
// unit may have moved or left by the time the queue is drained).
struct UnitAttackedAlertDue {
    ObjectHandle unit;
    std::int32_t owner = 0;
    bool inPlay = false;
    Vector3 point;
    friend bool operator==(const UnitAttackedAlertDue&, const UnitAttackedAlertDue&) = default;
};

// A structure's job (training, research, revival) is held up: its owner's machine shows the
// message of the structure's race, with no place pinged.
struct JobMessageDue {
    std::int32_t player = 0;
    std::int32_t message = 0;
    std::int32_t race = 0;
    friend bool operator==(const JobMessageDue&, const JobMessageDue&) = default;
};

}  // namespace tessera
