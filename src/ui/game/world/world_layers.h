#pragma once
// The order in which the world view draws the layers of one frame, and the light and render-state
// sets each layer runs with. A set is switched only when it changes, the model queues are flushed
// at fixed points so that queued geometry of many layers is sorted and drawn together, and no set
// stays switched on after the frame.
//
// Layer ids: 0 sky, 1..9 and 13, 16, 18, 19 world layers, 10 model effects and the drawn agents,
// 11 the highlighted agents, 12 the special group, 14 the interface overlays, 15 debug overlays
// (never in the frame's order), 17 the overlay model, 20 world text and the cursor decal.

#include <cstdint>

namespace tessera {

inline constexpr std::int32_t kWorldLayerCount = 21;
inline constexpr std::int32_t kNoSet = -1;

// What drawing a layer does; the world view binds it to the world, the models and the device.
class WorldLayerOutput {
  public:
    virtual void SwitchOffSceneLights() = 0;
    virtual void MarkCursorDecal(std::int32_t decal) = 0;
    virtual void SetLightSet(std::int32_t set, bool on) = 0;
    // Every attached render-state object whose mask holds all bits of the set.
    virtual void SetStateSet(std::int32_t set, bool on) = 0;
    virtual void FlushModelQueues() = 0;
    virtual void TintHighlightList(bool on) = 0;
    virtual void DrawSky() = 0;
    virtual void DrawWorldLayer(std::int32_t worldLayer) = 0;
    // Draw list 0, 1 or 2.
    virtual void DrawList(std::int32_t list) = 0;
    virtual void DrawInterfaceOverlays() = 0;
    virtual void DrawDebugOverlays() = 0;
    virtual void DrawOverlayInstance() = 0;
    virtual void DrawCursorDecal(std::int32_t decal) = 0;
    virtual void DrawScreenOverlay() = 0;
    // Told before each layer, so that a recording knows which layer is drawn.
    virtual void BeginLayer(std::int32_t /*layer*/) {}

  protected:
    ~WorldLayerOutput() = default;
};

struct WorldLayerState {
    bool skyShown = false;
    bool layer16Enabled = false;
    bool overrideScene = false;
    bool overlayShown = false;
    bool cursorOverView = false;
    std::int32_t cursorDecal = -1;
    std::int32_t currentLightSet = kNoSet;
    std::int32_t currentStateSet = kNoSet;
};

// One frame of the world view's layers.
void DrawWorldLayers(WorldLayerState& state, WorldLayerOutput& out);
// One layer with its sets; an id outside 0..20 draws nothing but still switches the sets.
void DrawWorldLayer(std::uint32_t layer, std::int32_t lightSet, std::int32_t stateSet, bool overrideScene,
                    WorldLayerState& state, WorldLayerOutput& out);

}  // namespace tessera
