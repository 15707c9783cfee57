#pragma once

namespace tessera {

struct CreateRequest;
class HandleObject;
class WorldEngine;

// The engine's own objects of moving things (bodies, linear values, move groups) for a request of
// their category; null for any other category.
HandleObject* CreateMotionObject(WorldEngine& engine, const CreateRequest& request);

}  // namespace tessera

namespace tessera {

class PathGrid;

// The engine's path grid, or null while it has none.
PathGrid* EngineGrid(const WorldEngine& engine);

}  // namespace tessera

namespace tessera {

// Save hooks of bodies (with their walks), value objects and move groups for the engine's save
// passes. A load continues every movement, walk and value where it was.
void RegisterMotionSaveHooks();

}  // namespace tessera
