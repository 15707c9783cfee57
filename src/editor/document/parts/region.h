#pragma once
// A named rectangle of the map on the region grid (a quarter of a terrain cell, 32 world units),
// with an optional weather effect code, an ambient sound name and an overlay colour. The region
// layer owns regions, numbers them and saves them; the rectangle's world form is what the region
// file stores.

#include <cstdint>
#include <memory>
#include <string>

#include "base/type_code.h"
#include "world/world_rect.h"

namespace tessera {

// Grid units; the ends y1 and x1 are exclusive.
struct RegionGridRect {
    std::int32_t y0 = 0;
    std::int32_t x0 = 0;
    std::int32_t y1 = 0;
    std::int32_t x1 = 0;
    friend bool operator==(const RegionGridRect&, const RegionGridRect&) = default;
};

inline constexpr float kRegionGridUnit = 32.0f;
// Grid values lie within plus or minus this (far beyond any map).
inline constexpr std::int32_t kRegionGridLimit = 1 << 19;
// Stored texts hold one character less than these sizes.
inline constexpr std::size_t kRegionNameSize = 128;
inline constexpr std::size_t kRegionSoundNameSize = 100;

class Region {
  public:
    static constexpr std::uint32_t kVisible = 0x1;
    static constexpr std::uint32_t kHighlighted = 0x2;
    // A pasted region that is not yet part of the map.
    static constexpr std::uint32_t kTranslucent = 0x4;

    // The grid's origin is the terrain's minimum corner.
    Region(float originX, float originY);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    const std::string& SoundName() const { return soundName_; }
    void SetSoundName(const std::string& name);

    const RegionGridRect& GetRect() const { return rect_; }
    // Ends that do not lie beyond their starts are moved one unit past them.
    void SetRect(const RegionGridRect& rect);
    std::int64_t GetArea() const;
    bool ContainsGridPoint(std::int32_t x, std::int32_t y) const;
    WorldRect GetWorldRect() const;
    // Each corner moved half a unit inwards, then to the grid: the reverse of GetWorldRect.
    void SetRectFromWorldRect(const WorldRect& world);
    // The midpoint of the world rectangle.
    void GetWorldCentre(float& x, float& y) const;
    // The grid rectangle spanned by the two points' grid points (ends included); a zero width or
    // height becomes one unit.
    void SetRectFromWorldCorners(float ax, float ay, float bx, float by);
    // The world size kept, the centre moved to the point.
    void MoveCentreTo(float x, float y);
    // Whether the rectangle moved so would lie inside the bounds (edges included).
    bool CanMoveCentreTo(float x, float y, const WorldRect& bounds) const;
    // The overlay texture (0 to 13) of a piece kind (0 interior, 1 to 4 border strips, 5 to 8
    // corners) for the region's size; -1 for none.
    std::int32_t ChoosePieceTexture(std::int32_t kind, bool highlighted, bool selected) const;

    // The grid's origin moved (the map was resized); the rectangle stays in grid units.
    void SetOrigin(float originX, float originY) {
        originX_ = originX;
        originY_ = originY;
    }

    // The grid point of a world point: the offset from the origin floored to whole units.
    void WorldToGrid(float x, float y, std::int32_t& gx, std::int32_t& gy) const;

    std::int32_t Id() const { return id_; }
    void SetId(std::int32_t id) { id_ = id; }
    std::uint32_t Flags() const { return flags_; }
    bool IsFloating() const { return (flags_ & kTranslucent) != 0; }
    void SetFloating(bool on);
    // Selected by the user.
    bool IsHighlighted() const { return (flags_ & kHighlighted) != 0; }
    void SetHighlighted(bool on) { flags_ = on ? (flags_ | kHighlighted) : (flags_ & ~kHighlighted); }
    // A floating region's centre less its group's centre, so the group moves as one.
    float FloatOffsetX() const { return floatOffsetX_; }
    float FloatOffsetY() const { return floatOffsetY_; }
    void SetFloatOffset(float x, float y) {
        floatOffsetX_ = x;
        floatOffsetY_ = y;
    }
    // Draw order: 0 is the front.
    std::int32_t DrawOrder() const { return drawOrder_; }
    void SetDrawOrder(std::int32_t order) { drawOrder_ = order; }

    TypeCode Weather() const { return weather_; }
    bool WeatherSuppressed() const { return suppressWeather_; }
    // Nothing when the code is the current one.
    void SetWeather(TypeCode code, bool suppress);
    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour) { colour_ = colour; }

    // The same rectangle, name, id, sound name, colour and weather (shown unless suppress); flags,
    // draw order and floating start afresh.
    std::unique_ptr<Region> Clone(bool suppress) const;
    // Rectangle, name, weather, colour and sound name; the id is not compared.
    bool Equals(const Region& other) const;

  private:
    float originX_;
    float originY_;
    std::string name_;
    std::string soundName_;
    RegionGridRect rect_{0, 0, 1, 1};
    std::int32_t id_ = 0;
    std::uint32_t flags_ = kVisible;
    std::int32_t drawOrder_ = -1;
    TypeCode weather_ = 0;
    bool suppressWeather_ = false;
    std::uint32_t colour_;
    float floatOffsetX_ = 0.0f;
    float floatOffsetY_ = 0.0f;
};

}  // namespace tessera
