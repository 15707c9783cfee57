#pragma once
// A textured rectangle over the whole screen, drawn after every world layer, whose texture
// coordinates and vertex colours move from a start set to an end set over a duration: it fades
// the screen in or out, tints it or slides a texture across it. The game state sets it up and
// switches it on; the world view's owner advances its clock and draws it each frame.

#include <array>
#include <cstdint>
#include <string>

#include "base/graphics_hooks.h"

namespace tessera {

class ScreenFilter {
  public:
    static constexpr int kVertices = 4;
    struct TexCoord {
        float u = 0.0f;
        float v = 0.0f;
        friend bool operator==(const TexCoord&, const TexCoord&) = default;
    };
    using TexCoords = std::array<TexCoord, kVertices>;
    using Colours = std::array<std::uint32_t, kVertices>;

    ScreenFilter();

    void SetTextureName(const char* name) { textureName_ = name != nullptr ? name : ""; }
    // Taken into the drawing state at the next switch-on.
    void SetBlendMode(std::int32_t mode) { blendMode_ = mode; }
    // b and d the u of the left and right edge, a and c the v of the bottom and top edge.
    void SetStartTexCoords(float a, float b, float c, float d) { start_ = Corners(a, b, c, d); }
    void SetEndTexCoords(float a, float b, float c, float d) { end_ = Corners(a, b, c, d); }
    void SetStartColours(const Colours& colours) { startColours_ = colours; }
    void SetEndColours(const Colours& colours) { endColours_ = colours; }
    // Its users write it before switching on.
    void SetDuration(float seconds) { duration_ = seconds; }
    // On loads the texture and restarts from the start set; off stops drawing and drops it.
    void SetEnabled(bool on);
    void Advance(float seconds) { elapsed_ += seconds; }
    void Draw();

    bool enabled() const { return enabled_; }
    // How far the interpolation is: 0 at the start set, 1 at the end set.
    float Progress() const;
    // The set the next draw shows.
    TexCoords CurrentTexCoords() const;
    Colours CurrentColours() const;

  private:
    static TexCoords Corners(float a, float b, float c, float d);

    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    bool enabled_ = false;
    std::string textureName_;
    TextureRef texture_;
    TextureBlendState state_{};
    std::int32_t blendMode_ = 2;
    TexCoords start_{};
    TexCoords end_{};
    Colours startColours_{};
    Colours endColours_{};
};

}  // namespace tessera
