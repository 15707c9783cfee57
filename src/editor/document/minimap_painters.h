#pragma once
// What the placed objects and the regions add to the minimap and the map's preview picture, after
// the terrain has painted it: pixels of one minimap cell each (a pathing cell under debug flag 1,
// else a terrain cell), 0xAARRGGBB words row by row from the rectangle's first row; alpha 0 marks
// a pixel nothing has painted yet.

#include <cstdint>

#include "world/terrain/texel_rect.h"

namespace tessera {

class PlacedObjectLayer;
class RegionLayer;
struct PlacedObject;

// The minimap flag of the placed objects, and the regions' (which, with the terrain-options flag,
// the region layer's shown flag takes the place of).
inline constexpr std::uint32_t kMinimapPlacedObjects = 0x08;
inline constexpr std::uint32_t kMinimapRegions = 0x20;

// A region's colour blended into a painted pixel: old * (1 - weight) + colour * weight.
inline constexpr float kMinimapRegionWeight = 0.25f;

// The object's minimap colour (0xRRGGBB) for the flags: a unit or building in its player's colour,
// a destructable in the destructables' colour; items, start locations, doodads and cameras paint
// none (the preview's markers show the start locations).
bool PlacedMinimapColour(const PlacedObjectLayer& layer, const PlacedObject& object, std::uint32_t flags,
                         std::uint32_t& colour);

// Every object of the layer that is not floating and has a colour paints the cells of its
// footprint that block something, or the one cell it stands in, replacing the pixel (alpha 255).
void PaintPlacedObjectsMinimap(const PlacedObjectLayer& layer, const TexelRect& rect, std::uint32_t* pixels,
                               std::uint32_t flags);

// With the terrain-options flag only a shown region layer paints, without it only flag 0x20 asks
// for the regions: every region that is not floating blends its colour into each cell under it,
// or gives an unpainted cell its colour at alpha 0x40.
void PaintRegionsMinimap(const RegionLayer& regions, const TexelRect& rect, std::uint32_t* pixels,
                         std::uint32_t flags);

}  // namespace tessera
