#pragma once
// Missiles in flight and the markers of orders.
// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser
// includes this header and game/simulation_events_raise.h.

#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// A missile's model follows its flight from now on: launched, or loaded on its way.
struct MissileFlightShown {
    ObjectHandle missile;
    friend bool operator==(const MissileFlightShown&, const MissileFlightShown&) = default;
};
// A missile flying a route: its model follows the route from now on (launched, or loaded on its
// way or landed).
struct MissileRouteShown {
    ObjectHandle missile;
    friend bool operator==(const MissileRouteShown&, const MissileRouteShown&) = default;
};

// The gathering point of the unit the local player has selected shows on the unit it follows
// (target), or at its point when it follows none (target kNoHandle).
struct RallyMarkerShown {
    ObjectHandle owner;
    ObjectHandle target = kNoHandle;
    Vector3 point;
    friend bool operator==(const RallyMarkerShown&, const RallyMarkerShown&) = default;
};
// The local player's gathering point marker goes.
struct RallyMarkerHidden {
    friend bool operator==(const RallyMarkerHidden&, const RallyMarkerHidden&) = default;
};

}  // namespace tessera
