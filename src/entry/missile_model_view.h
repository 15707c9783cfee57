#pragma once
// The model side of a flying missile: a launched missile's model instance has its position and
// rotation bound to the missile's flight, so each frame draws it where its flight has got to,
// facing along its course. It only reads the simulation.

namespace tessera {

void InstallMissileModelView();
void RemoveMissileModelView();

}  // namespace tessera
