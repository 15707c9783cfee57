#pragma once

namespace tessera {

struct CreateRequest;
class HandleObject;
class WorldEngine;

// The engine's own objects of moving things (bodies, linear values) for a request of their
// category; null for any other category.
HandleObject* CreateMotionObject(WorldEngine& engine, const CreateRequest& request);

}  // namespace tessera

namespace tessera {

class PathGrid;

// The engine's path grid, or null while it has none.
PathGrid* EngineGrid(const WorldEngine& engine);

}  // namespace tessera

namespace tessera {

// Save hooks of bodies and value objects for the engine's save passes. Times are stored relative
// to the engine's time, so a load continues every movement and value where it was.
void RegisterMotionSaveHooks();

}  // namespace tessera
