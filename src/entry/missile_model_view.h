#pragma once
// The model side of a flying missile: a launched missile's model instance has its position and
// rotation bound to the missile's flight, so each frame draws it where its flight has got to,
// facing along its course. It only reads the simulation; a missile gone by the time the record
// is drained is left alone.

#include "game/simulation_events_missiles.h"

namespace tessera {

void ShowMissileFlight(const MissileFlightShown& shown);
void ShowMissileRoute(const MissileRouteShown& shown);

}  // namespace tessera
