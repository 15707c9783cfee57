#pragma once
// The world facade's one-line operations on the terrain's overlays and timed effects: occluders
// and lines of sight, shadow stamps, deformations, blight, weather, and their display switches.
// Each fetches the world (made on first use) unless it says it does nothing without one.

#include <cstdint>

#include "base/type_code.h"
#include "base/vector3.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/world_rect.h"

namespace tessera {

std::int32_t WorldLineOfSight(const Vector3& target, const Vector3& eye, std::int32_t markOnly);
void WorldApplyShadowStamp(const char* image, const Vector3& point, std::int32_t add);

std::int32_t WorldAddDeformation(const Vector3& point, const DeformationRequest& request, float radius);
std::int32_t WorldAddDeformationInRect(const WorldRect& area, const DeformationRequest& request);
void WorldStopDeformation(std::int32_t id, std::uint32_t fadeDuration);
void WorldClearDeformations();

// Nothing without a world.
void WorldSetOccluderSource(std::int32_t value);
void WorldEnableOccluders(std::int32_t on);
void WorldToggleOccluders();
std::int32_t WorldAddOccluder(const WorldRect& area, float top);
void WorldRemoveOccluder(std::int32_t index);
std::int32_t WorldIsOccluding(std::int32_t index);
void WorldGetOccluderRect(std::int32_t index, WorldRect& area, float& top);
void WorldApplyOccluderFade(std::int32_t index, std::uint32_t& colour);

void WorldSetBlight(std::int32_t column, std::int32_t row, std::int32_t on);
void WorldSetBlightInArea(const WorldRect& area, std::int32_t on);
void WorldSetBlightInCellRect(const TerrainCellRect& cells, std::int32_t on);
void WorldSetBlightInCircle(const Vector3& centre, std::int32_t on, float radius);
void WorldSetBlightFromMask(const std::uint16_t* masks, std::int32_t width, std::int32_t height,
                            std::int32_t stride, std::uint16_t mask);
std::int32_t WorldIsBlightNearPoint(const Vector3& point);
// The players whose blight sources claim the ground (bit 1 << player index mod 16).
void WorldSetBlightPlayerBitsInArea(const WorldRect& area, std::uint16_t bits, std::int32_t on);
std::uint16_t WorldBlightPlayerBitsNear(const Vector3& point);
// Non-zero when the world's blight was restored from a saved game's part as it was saved.
std::int32_t WorldBlightRestoredFromSave();

// code with its first character in the highest byte.
std::int32_t WorldAddWeather(const WorldRect& area, TypeCode code);
void WorldRemoveWeather(std::int32_t id);
void WorldEnableWeather(std::int32_t id, std::int32_t on);

void WorldToggleShadows();
void WorldToggleBlightOverlay();
// The setters do nothing without a world.
void WorldSetShadowDecals(std::int32_t on);
void WorldSetBlightEffects(std::int32_t on);
void WorldToggleWeatherShown();
void WorldSetWeatherShown(std::int32_t on);
void WorldSetSplatsShown(std::int32_t on);

}  // namespace tessera
