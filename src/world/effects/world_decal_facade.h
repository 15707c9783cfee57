#pragma once
// The world facade's ground decals and timed splats: object shadows, selection circles, the mark
// decal and timed splats, placed and changed by index. Decal indices are the terrain's, splat
// slots those of its timed-splat set; -1 names none, and every splat operation ignores it. Splats
// can also be made from the splat table by name (cached like the other world effects).

#include <cstdint>

#include "base/port.h"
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

// The marks units and items lay on the ground: their shadows, selection circles and decals (the
// world's ground decals above), their type splats, the ground images of buildings and the ground
// light under a unit. The defaults use the world's decals and splats; the terrain does not paint
// ground images into a running game nor answer its light yet, so the defaults lay none and answer
// full light. A later layer, or a test, installs its own (GroundMarkPort).
class GroundMarkServices {
  public:
    virtual ~GroundMarkServices() = default;

    // A selection-kind decal centred on the position (alternative: the other-player textures).
    virtual std::int32_t CreateDecal(float width, float height, const Vector3& position,
                                     std::int32_t alternative);
    // A decal of the image (a shadow) with its size and offset.
    virtual std::int32_t CreateImageDecal(const char* image, float width, float height, float offsetX,
                                          float offsetY, const Vector3& position);
    virtual void RemoveDecal(std::int32_t index);
    virtual void ShowDecal(std::int32_t index, bool shown);
    virtual void SetDecalColor(std::int32_t index, std::uint32_t colour);
    // Raised: the decal lies flat at the height over the ground instead of following it.
    virtual void SetDecalMode(std::int32_t index, bool raised, float height);
    virtual void SetDecalSize(std::int32_t index, float width, float height);
    virtual void SetDecalPosition(std::int32_t index, const Vector3& position);

    // The splat of the splat table's name (-1 for none); endless holds it until it goes.
    virtual std::int32_t CreateSplat(const Vector3& position, const char* name, std::int32_t endless);
    virtual void DestroySplat(std::int32_t slot);
    // Lets the splat play out its fade.
    virtual void FadeOutSplat(std::int32_t slot);
    virtual void ShowSplat(std::int32_t slot, bool shown);

    // Lays (on) or lifts the ground image at the position.
    virtual void SetGroundImage(const char* /*image*/, const Vector3& /*position*/, bool /*on*/) {}
    // The ground light (0xAARRGGBB) at the point.
    virtual std::uint32_t GetGroundLight(float /*x*/, float /*y*/) { return 0xFFFFFFFFu; }
    // The world's tint (0xAARRGGBB) at the point: what tinted destructables take their colour from.
    virtual std::uint32_t GetTint(float /*x*/, float /*y*/) { return 0xFFFFFFFFu; }
    // The colour darkened by the shade of the terrain height mark and the light on it.
    virtual std::uint32_t ShadeColorByHeightMark(std::int32_t /*mark*/, std::uint32_t colour) {
        return colour;
    }
};

// The registered services, or the defaults.
GroundMarkServices& GetGroundMarkServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
using GroundMarkPort = Port<GroundMarkServices>;

}  // namespace tessera
