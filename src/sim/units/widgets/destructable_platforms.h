#pragma once
// Walkable destructables (bridges and the like: the walkable flag of their type's destructable
// data) are the world's walkable platforms while their footprint stands. The world's platform
// list holds them, and these services answer what the list asks of them (world/placed/walkable_platforms.h).

namespace tessera {

class Destructable;

// Lists the destructable (worked out afresh) when it stands and its type is walkable, else takes
// it out of the list.
void SetDestructablePlatform(Destructable& destructable, bool standing);
// The platform services of destructables, registered while the destructable module runs.
void RegisterDestructablePlatformServices(bool on);

}  // namespace tessera
