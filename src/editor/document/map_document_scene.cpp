// The map document's scene: its terrain, doodads and units drawn through the same world frame
// steps the game draws its world with, and the camera objects, which only the editor has, in the
// same passes beside them.
#include <cmath>

#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/region_weather.h"
#include "model/model_draw_state.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/view/view_volume.h"

namespace tessera {

namespace {

// The world frame's layers the document draws.
constexpr std::int32_t kGroundLayer = 0;
constexpr std::int32_t kPlacedObjectsLayer = 3;
constexpr std::int32_t kWaterLayer = 6;
constexpr std::int32_t kWeatherLayer = 7;

}  // namespace

WorldScene MapDocument::Scene() {
    WorldScene scene;
    scene.terrain = &GetTerrain();
    scene.doodads = &Doodads();
    scene.units = &Units();
    return scene;
}

void MapDocument::UpdateScene(const Vector3& eye, const Vector3& target, const float elapsedSeconds) {
    const WorldScene scene = Scene();
    Vector3 corners[8];
    ComputeViewCorners(corners);
    UpdateFrustumPlanes();
    Vector3 direction{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 0.0f) direction = {direction.x / length, direction.y / length, direction.z / length};
    FollowRegionWeather();
    WorldFrameStart(scene);
    WorldSetView(scene, corners, 8);
    // The chunks the view reaches are known now: the cameras in them become drawn and pickable.
    ViewVolume view;
    BuildViewVolume(corners, 8, view);
    Cameras().UpdateVisibility(view);
    WorldUpdate(scene, eye, direction, elapsedSeconds);
    Cameras().DrawVisibleObjects(eye, direction, elapsedSeconds);
}

void MapDocument::DrawSkyAndTerrain() {
    const WorldScene scene = Scene();
    WorldDrawLayer(scene, kGroundLayer);
    WorldDrawLayer(scene, kWaterLayer);
}

void MapDocument::DrawQueuedModels() {
    // Queued before the placed objects' layer flushes the model queues.
    Cameras().UpdateVisibleModels(false);
    WorldDrawLayer(Scene(), kPlacedObjectsLayer);
}

void MapDocument::FollowRegionWeather() {
    if (regionWeather_ == nullptr) regionWeather_ = std::make_unique<RegionWeather>();
    regionWeather_->Follow(Regions(), GetTerrain().GetWeatherGrid());
}

void MapDocument::DrawWeather() {
    WorldDrawLayer(Scene(), kWeatherLayer);
}

}  // namespace tessera
