#pragma once
// The lights of the scene and the choice of the strongest of them per map cell. The device has
// eight lights; a scene may hold any number. Before a model or a chunk of terrain is drawn,
// SelectLights ranks the switched-on lights by their strength at the cell's grid point, keeps the
// strongest (directional lights first) and hands them to the device. The choice is cached per
// cell until any light changes: every creation, destruction and edit of a light raises the change
// counter, and a cell whose choice is older ranks again.
//
// A light is opened for writing with LightAddRef and closed with LightRelease; the brackets count
// and never destroy (DestroyLight does).

#include <cstddef>
#include <cstdint>

#include "base/graphics_hooks.h"

namespace tessera {

class Light {
  public:
    LightRecord record;
    std::int32_t referenceCount = 0;
    // The strength at the last ranked cell.
    float score = 0.0f;
};

// A light with the record's defaults (off, directional, (0, 0, 1)), appended to the list.
Light* CreateLight();
// Removes the light from the list (the last one takes its place) and frees it; a light the list
// does not hold is left alone. The last light's destruction empties the cell cache.
void DestroyLight(Light* light);
// Opens the record for writing and answers it.
LightRecord* LightAddRef(Light* light);
void LightRelease(Light* light);
// The switch is the record's enabled word, written and read inside an edit.
void SetLightSwitch(Light* light, int on);
int GetLightSwitch(Light* light);

// At most 8 lights per cell (a larger value keeps 8).
void SetMaxLights(int count);
int GetMaxLights();
// The next SelectLights sends its choice to the device even in the same cell.
void InvalidateAppliedLights();
// Chooses the lights of the cell holding (x, y) and, when the cell or the choice changed, sets
// them as device lights 0.. and switches the others off. Nothing happens without lights.
void SelectLights(int maximum, float x, float y, float z);

// The side of a light cell in world units.
inline constexpr float kLightCellSize = 512.0f;
// The cell key of a position: (cy << 16) | (cx & 0xFFFF), cells centred on their grid points.
std::uint32_t LightCellKey(float x, float y);

std::size_t GetLightListSize();
std::uint32_t GetLightChangeCount();
std::size_t GetLightCellCount();
// The cached choice of the cell holding (x, y), best first; empty when the cell has none.
std::size_t GetCellLights(float x, float y, Light** out, std::size_t capacity);
// Tests and restarts: frees every light, the cells and the counter.
void ResetLights();

}  // namespace tessera
