#pragma once
// The light list: every light of the scene, created and destroyed explicitly. A light is opened
// for writing with LightAddRef and closed with LightRelease; the brackets count edits and never
// destroy. Every creation, destruction and edit raises the change counter, by which the light
// selection knows its cached choices are stale.

#include <cstddef>
#include <cstdint>

#include "base/graphics_hooks.h"

namespace tessera {

class Light {
  public:
    LightRecord record;
    std::int32_t editCount = 0;
};

// A light with the record's defaults, appended to the list.
Light* CreateLight();
// Removes the light from the list and frees it; a light the list does not hold is left alone.
void DestroyLight(Light* light);
// Opens the record for writing and answers it.
LightRecord* LightAddRef(Light* light);
void LightRelease(Light* light);
// The switch is the record's enabled word, written and read inside an edit.
void SetLightSwitch(Light* light, int on);
int GetLightSwitch(Light* light);

std::size_t GetLightListSize();
std::uint32_t GetLightChangeCount();
// Tests and restarts: frees every light and zeroes the counter.
void ResetLights();

}  // namespace tessera
