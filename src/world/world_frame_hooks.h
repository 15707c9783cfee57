#pragma once
// The world's entry points of one frame, which the world view calls in this order: the frame
// start, the view, the update, then the layers it draws (0 to 15) in its own order.
//
//   WorldDrawLayer:  0 ground            1 chunk shadows      2 shadow decals
//                    3 placed objects    4 blight effects     5 ground marks
//                    6 water             7 weather            8-10 decals of kinds 1-3
//                    11 model effects    12 world text        13 timed splats and decals of kind 4
//                    14 textured effects 15 decals of kind 5
//
// The update hands the camera position and the device's current frustum to the models; layer 3
// queues the placed objects' models and the scene's model instances and flushes the model queues.
//
// The start and stop hooks of the application are PrepareWorldFacade and ReleaseWorldFacade
// (world_facade.h).

#include <cstdint>

#include "base/vector3.h"

namespace tessera {

class PlacedObjectLayer;
class Terrain;

// What one frame draws: a terrain and the placed objects over it. The game draws its one world;
// the editor draws the map it holds open, whose parts are its own.
struct WorldScene {
    Terrain* terrain = nullptr;
    PlacedObjectLayer* doodads = nullptr;
    // The editor's placed units; the game's units are the simulation's and draw themselves.
    PlacedObjectLayer* units = nullptr;
};
// The world and its doodads, made on first use.
WorldScene GameWorldScene();

// Outside the editor the decals' shown-this-frame bit is cleared (their owners set it again while
// they want them drawn); then the occluder clock steps.
void WorldFrameStart();
void WorldFrameStart(const WorldScene& scene);
// The frame's view volume from the corner points of the view, handed to the terrain and to the
// doodad layer.
void WorldSetView(const Vector3* corners, std::int32_t count);
void WorldSetView(const WorldScene& scene, const Vector3* corners, std::int32_t count);
void WorldUpdate(const Vector3& cameraPosition, const Vector3& cameraDirection, float elapsed);
void WorldUpdate(const WorldScene& scene, const Vector3& cameraPosition, const Vector3& cameraDirection,
                 float elapsed);
// 1 when the layer exists (0 to 15); any other value draws nothing and answers 0.
std::int32_t WorldDrawLayer(std::int32_t layer);
std::int32_t WorldDrawLayer(const WorldScene& scene, std::int32_t layer);

}  // namespace tessera
