#pragma once
// The world facade's ground decals and timed splats: object shadows, selection circles, the mark
// decal and timed splats, placed and changed by index. Decal indices are the terrain's, splat
// slots those of its timed-splat set; -1 names none, and every splat operation ignores it. Splats
// can also be made from the splat table by name (cached like the other world effects).

#include <cstdint>

#include "base/vector3.h"

namespace tessera {

std::int32_t WorldAddDecal(const char* texture, float width, float height, const Vector3& position,
                           float offsetX, float offsetY, std::int32_t kind);
// Kind 0; the terrain takes the texture from its shadow folder.
std::int32_t WorldAddShadowDecal(const char* texture, float width, float height, float offsetX, float offsetY,
                                 const Vector3& position);
// Kind 1, centred on the position, its texture chosen by size (and the alternative set); -1 when
// the texture cannot be loaded.
std::int32_t WorldAddSelectionDecal(float width, float height, const Vector3& position,
                                    std::int32_t alternative);
// Kind 3, with the texture and colour of the game constants.
std::int32_t WorldAddMarkDecal(float width, float height, const Vector3& position);
void WorldRemoveDecal(std::int32_t index);
void WorldDrawDecal(std::int32_t index);
void WorldSetDecalShown(std::int32_t index, std::int32_t on);
void WorldSetDecalDrawnInGame(std::int32_t index, std::int32_t on);
void WorldSetDecalAlwaysDrawn(std::int32_t index, std::int32_t on);
void WorldSetDecalFlatHeight(std::int32_t index, std::int32_t flat, float height);
void WorldSetDecalPosition(std::int32_t index, const Vector3& position);
void WorldSetDecalColor(std::int32_t index, std::uint32_t colour);
void WorldSetDecalKind(std::int32_t index, std::int32_t kind);
// Recentres the decal and chooses its selection texture again, keeping its alternative choice.
void WorldSetDecalSize(std::int32_t index, float width, float height);

std::int32_t WorldAddTimedSplat(const Vector3& position, const char* texture, float radius,
                                std::uint32_t start, std::uint32_t middle, std::uint32_t end, float fadeIn,
                                float hold, float fadeOut);
// From the splat table's row of the name; with endless the splat holds until WorldFadeOutSplat.
// -1 for a name the table lacks.
std::int32_t WorldCreateSplat(const Vector3& position, const char* name, std::int32_t endless);
std::int32_t WorldCopySplat(std::int32_t slot);
void WorldRestartSplatPhase(std::int32_t slot);
// Keeps the splat drawn while it fades out from now.
void WorldFadeOutSplat(std::int32_t slot);
std::int32_t WorldDestroySplat(std::int32_t slot);
void WorldSetSplatShown(std::int32_t slot, std::int32_t on);
void WorldSetSplatDrawnInGame(std::int32_t slot, std::int32_t on);
void WorldSetSplatAlwaysDrawn(std::int32_t slot, std::int32_t on);
void ReleaseSplatDefinitions();

}  // namespace tessera
