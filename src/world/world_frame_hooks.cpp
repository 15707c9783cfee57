/*
 * Passes each step of a frame on to the terrain, the placed-object layers and the effect modules.
 * Every step has a short form that fetches the game's scene anew and a form that takes the
 * caller's scene; no state is kept here between calls. Without a terrain the frame start and the
 * layer drawing do nothing, while the view and the update still serve the object layers, and the
 * update the effects too.
 */
#include "world/world_frame_hooks.h"

#include "base/editor_mode.h"
#include "model/model_view.h"
#include "world/placed/doodad_layer.h"
#include "world/effects/ground_marks.h"
#include "world/effects/model_effects.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/terrain/terrain_weather.h"
#include "world/effects/textured_effects.h"
#include "world/view/view_volume.h"
#include "world/world_facade.h"
#include "world/map/world_map_load.h"

namespace tessera {

// The doodad layer is asked for only once a terrain exists. Units stay null, which the loops over
// both layers skip.
WorldScene GameWorldScene() {
    WorldScene scene;
    scene.terrain = GetWorld();
    if (scene.terrain != nullptr) scene.doodads = GetWorldDoodadLayer();
    return scene;
}

void WorldFrameStart() {
    WorldFrameStart(GameWorldScene());
}

// In the editor the decal bits stay as they are, but the occluder clock steps in both modes.
void WorldFrameStart(const WorldScene& scene) {
    Terrain* const world = scene.terrain;
    if (world == nullptr) return;
    if (GetEditorModeFlag() == 0) {
        const auto count = static_cast<std::int32_t>(world->Decals().Decals().size());
        for (std::int32_t i = 0; i < count; ++i) world->Decals().SetDecalFlag(i, kDecalDrawnThisFrame, false);
    }
    world->Occluders().TickOcclusion();
}

void WorldSetView(const Vector3* const corners, const std::int32_t count) {
    WorldSetView(GameWorldScene(), corners, count);
}

// One volume is built and shared, so terrain, doodads and units are tested against the same view.
void WorldSetView(const WorldScene& scene, const Vector3* const corners, const std::int32_t count) {
    ViewVolume view;
    BuildViewVolume(corners, count, view);
    if (scene.terrain != nullptr) scene.terrain->Update(view);
    for (PlacedObjectLayer* const layer : {scene.doodads, scene.units}) {
        if (layer != nullptr) layer->UpdateVisibility(view);
    }
}

void WorldUpdate(const Vector3& cameraPosition, const Vector3& cameraDirection, const float elapsed) {
    WorldUpdate(GameWorldScene(), cameraPosition, cameraDirection, elapsed);
}

void WorldUpdate(const WorldScene& scene, const Vector3& cameraPosition, const Vector3& cameraDirection,
                 const float elapsed) {
    Terrain* const world = scene.terrain;
    if (world != nullptr) world->Animate(elapsed);
    // The camera position and time step go to the model view before the object layers draw, so
    // that no object is handled with the last frame's values.
    BeginModelView(cameraPosition);
    SetModelViewStep(elapsed);
    for (PlacedObjectLayer* const layer : {scene.doodads, scene.units}) {
        if (layer != nullptr) layer->DrawVisibleObjects(cameraPosition, cameraDirection, elapsed);
    }
    UpdateGroundMarks(cameraPosition, cameraDirection, elapsed);
    UpdateModelEffects(cameraPosition, cameraDirection, elapsed);
    UpdateWorldText(elapsed);
    if (world != nullptr) world->AdvanceTimedSplats(elapsed);
    UpdateTexturedEffects(elapsed);
}

std::int32_t WorldDrawLayer(const std::int32_t layer) {
    // Tested before the scene is fetched, because GameWorldScene makes the world on first use: a
    // bad layer number must not create one.
    if (layer < 0 || layer > 15) return 0;
    return WorldDrawLayer(GameWorldScene(), layer);
}

std::int32_t WorldDrawLayer(const WorldScene& scene, const std::int32_t layer) {
    // Repeated for callers that bring their own scene. A valid layer also answers 0 when the scene
    // has no terrain.
    if (layer < 0 || layer > 15) return 0;
    Terrain* const world = scene.terrain;
    if (world == nullptr) return 0;
    switch (layer) {
        case 0:
            world->DrawGround();
            break;
        case 1:
            world->Shadows().DrawShadows(true, false);
            break;
        case 2:
            world->Shadows().DrawShadows(false, true);
            break;
        case 3:
            for (PlacedObjectLayer* const objects : {scene.doodads, scene.units}) {
                if (objects != nullptr) objects->UpdateVisibleModels(false);
            }
            // Flushed once after the loop, so doodads and units go out together; it runs even when
            // both layers are null.
            FlushModelDrawQueues();
            break;
        case 4:
            world->Blight().FlushBlightEffects();
            break;
        case 5:
            DrawGroundMarks();
            break;
        case 6:
            world->Water().QueueWater();
            break;
        case 7:
            // With the option off or no weather grid nothing is drawn, yet the layer still answers
            // 1.
            if ((world->Options() & kOptionWeather) != 0) {
                if (WeatherGrid* const weather = world->FindWeatherGrid()) weather->DrawVisibleCells(0.0f);
            }
            break;
        case 8:
        case 9:
        case 10:
            // Layers 8, 9 and 10 become kinds 1, 2 and 3.
            world->Decals().DrawDecalsOfKind(layer - 7);
            break;
        case 11:
            DrawModelEffects();
            break;
        case 12:
            DrawWorldText();
            break;
        case 13:
            world->DrawTimedSplats();
            break;
        case 14:
            DrawTexturedEffects();
            break;
        case 15:
            // Kind 5 needs its own case, as the subtraction above would turn 15 into 8.
            world->Decals().DrawDecalsOfKind(5);
            break;
    }
    return 1;
}

}  // namespace tessera
