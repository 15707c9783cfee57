/*
 * Draws one frame of the world view by walking fixed tables of steps, each naming a layer, a light
 * set and a state set. DrawWorldLayers runs the tables in order, and DrawWorldLayer switches sets
 * where a step differs from the one before, then calls the output for that layer. The sets now on
 * are remembered in the shared WorldLayerState, so a frame starts by clearing that record and ends
 * by switching off what is still on.
 */
#include "ui/game/world/world_layers.h"

namespace tessera {
namespace {

// The light set every layer takes while the interface root overrides the scene.
constexpr std::int32_t kOverrideLightSet = 3;

// The world layer each layer id asks the world for (-1: none).
constexpr std::int32_t kWorldLayerOf[kWorldLayerCount] = {-1, 0, 1, 2, 4, 7, 8, 9, 5, 3, 11,
                                                          -1, -1, 6, -1, -1, 10, -1, 13, 14, 12};

// One row of the draw order; kNoSet as light or state switches off the set that is on and puts
// none in its place.
struct Step {
    std::uint32_t layer;
    std::int32_t light;
    std::int32_t state;
};

void DrawSteps(const Step* const steps, const int count, WorldLayerState& state, WorldLayerOutput& out) {
    for (int i = 0; i < count; ++i) DrawWorldLayer(steps[i].layer, steps[i].light, steps[i].state, state.overrideScene, state, out);
}

}  // namespace

void DrawWorldLayer(const std::uint32_t layer, std::int32_t lightSet, const std::int32_t stateSet,
                    const bool overrideScene, WorldLayerState& state, WorldLayerOutput& out) {
    if (overrideScene) lightSet = kOverrideLightSet;
    // The old set goes off before the new one comes on, and an unchanged set costs no call: from
    // the sky (light 0, state 1) to layer 1 (light 1, state 2) both switch, then layer 12 switches
    // nothing.
    if (stateSet != state.currentStateSet) {
        if (state.currentStateSet != kNoSet) out.SetStateSet(state.currentStateSet, false);
        if (stateSet != kNoSet) out.SetStateSet(stateSet, true);
        state.currentStateSet = stateSet;
    }
    if (lightSet != state.currentLightSet) {
        if (state.currentLightSet != kNoSet) out.SetLightSet(state.currentLightSet, false);
        if (lightSet != kNoSet) out.SetLightSet(lightSet, true);
        state.currentLightSet = lightSet;
    }
    // The sets have already changed by here, so an id out of range still switches them but draws
    // nothing.
    if (layer >= static_cast<std::uint32_t>(kWorldLayerCount)) return;
    out.BeginLayer(static_cast<std::int32_t>(layer));
    switch (layer) {
        case 0:
            out.DrawSky();
            break;
        case 10:
            out.DrawWorldLayer(kWorldLayerOf[layer]);
            out.DrawList(0);
            break;
        case 11:
            out.DrawList(1);
            break;
        case 12:
            out.DrawList(2);
            break;
        case 14:
            out.DrawInterfaceOverlays();
            break;
        case 15:
            out.DrawDebugOverlays();
            break;
        case 17:
            if (state.overlayShown) out.DrawOverlayInstance();
            break;
        case 20:
            out.DrawWorldLayer(kWorldLayerOf[layer]);
            if (state.cursorDecal != -1 && state.cursorOverView) out.DrawCursorDecal(state.cursorDecal);
            break;
        default:
            out.DrawWorldLayer(kWorldLayerOf[layer]);
            break;
    }
}

void DrawWorldLayers(WorldLayerState& state, WorldLayerOutput& out) {
    out.SwitchOffSceneLights();
    state.currentStateSet = kNoSet;
    state.currentLightSet = kNoSet;
    const bool decal = state.cursorDecal != -1;
    if (decal) out.MarkCursorDecal(state.cursorDecal);
    // The sky never takes the override light set.
    if (state.skyShown) DrawWorldLayer(0, 0, 1, false, state, out);

    constexpr Step kGround[] = {{1, 1, 2}, {12, 1, 2}};
    DrawSteps(kGround, 2, state, out);
    out.FlushModelQueues();
    constexpr Step kSurface[] = {{18, 1, 2}, {8, 1, 2}, {2, 1, 2}, {3, 1, 2}, {7, 1, 2}};
    DrawSteps(kSurface, 5, state, out);
    if (state.layer16Enabled) DrawWorldLayer(16, 1, 2, state.overrideScene, state, out);
    constexpr Step kObjects[] = {{13, 2, 4}, {4, 2, 4}, {9, 2, 4}, {10, 2, 4}};
    DrawSteps(kObjects, 4, state, out);
    if (decal) {
        // Models queued by the earlier layers must go out before the tint comes on, and list 1
        // before it goes off again, or the tint would reach the wrong models.
        out.FlushModelQueues();
        out.TintHighlightList(true);
        DrawWorldLayer(11, 2, 4, state.overrideScene, state, out);
    }
    out.FlushModelQueues();
    if (decal) out.TintHighlightList(false);
    constexpr Step kAbove[] = {{6, 1, 2}, {5, 1, 2}, {19, 2, 4}};
    DrawSteps(kAbove, 3, state, out);
    if (!state.overrideScene) {
        constexpr Step kOverlays[] = {{14, kNoSet, kNoSet}, {17, 2, 4}, {20, kNoSet, kNoSet}};
        DrawSteps(kOverlays, 3, state, out);
    }
    // Needed when the scene is overridden: the last step is then layer 19, which leaves state set
    // 4 and light set 3 on. Otherwise layer 20 has already switched both off.
    if (state.currentStateSet != kNoSet) {
        out.SetStateSet(state.currentStateSet, false);
        state.currentStateSet = kNoSet;
    }
    if (state.currentLightSet != kNoSet) {
        out.SetLightSet(state.currentLightSet, false);
        state.currentLightSet = kNoSet;
    }
    out.DrawScreenOverlay();
}

}  // namespace tessera
