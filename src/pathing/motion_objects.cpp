#include "pathing/motion_objects.h"

#include "pathing/linear_value.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"

namespace tessera {

HandleObject* CreateMotionObject(WorldEngine& engine, const CreateRequest& request) {
    if (request.category == kCategoryPathBody) return CreatePathBodyObject(engine, request);
    if (request.category == kCategoryLinearValue) return new LinearValue(&engine);
    if (request.category == kCategoryMoveGroup) return new MoveGroup(&engine);
    return nullptr;
}

PathGrid* EngineGrid(const WorldEngine& engine) {
    // The grid is the engine's; bodies change it through their const engine pointer.
    return &const_cast<WorldEngine&>(engine).Grid();
}

}  // namespace tessera
