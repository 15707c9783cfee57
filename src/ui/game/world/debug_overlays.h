#pragma once
// Movement diagnostics the world view draws over the ground (its debug layer): the paths units
// walk, their collision squares, arrows to where they walk and where they face. Each drawing has a
// bit of the debug draw word; the console switches debugpaths and debugbounds set the paths and
// arrows, and the squares. Every line is a flat quad on the ground, in one colour.
//
// The subjects are the local player's selected units, or (kDebugDrawAllUnits) every unit the
// view drew this frame.

#include <cstdint>
#include <span>

#include "base/vector3.h"
#include "object/object_handle.h"
#include "pathing/vector2.h"

namespace tessera {

class Unit;

inline constexpr std::uint32_t kDebugDrawPaths = 0x10;
inline constexpr std::uint32_t kDebugDrawWalkArrows = 0x20;
inline constexpr std::uint32_t kDebugDrawFacing = 0x100;
inline constexpr std::uint32_t kDebugDrawCollision = 0x200;
inline constexpr std::uint32_t kDebugDrawAllUnits = 0x1000;

// The word set here, with the bits of the console switches that are on.
std::uint32_t GetDebugDrawFlags();
void SetDebugDrawFlags(std::uint32_t flags);

// Where the drawings go; the world view binds it to the device.
class DebugOverlayOutput {
  public:
    // A quad of the given half width from one world point to another, lifted by height above the
    // ground under each end.
    virtual void DrawGroundLine(const Vector2& from, const Vector2& to, float halfWidth, float height,
                                std::uint32_t colour) = 0;

  protected:
    ~DebugOverlayOutput() = default;
};

// The drawings of one unit, by the flags.
void DrawUnitDebugOverlays(const Unit& unit, std::uint32_t flags, DebugOverlayOutput& out);
// The debug layer of one frame: the subjects picked by the flags, each drawn. Nothing without a
// drawing bit.
void DrawDebugOverlays(std::uint32_t flags, std::span<const ObjectHandle> drawnUnits,
                       DebugOverlayOutput& out);

// The world view's binding: quads through the device, on the ground's height.
DebugOverlayOutput& GetDeviceDebugOverlayOutput();

}  // namespace tessera
