/*
 * Draws a textured, coloured strip over the whole screen and moves its texture coordinates and
 * colours from a start set to an end set. SetEnabled loads the texture, builds the blend state and
 * resets the clock. Advance then moves the clock, and each Draw works out the present values from
 * it. Texture name and blend mode are read only at switch-on, while the sets and the duration
 * count from the next draw.
 */
#include "ui/game/command/screen_filter.h"

#include <cmath>

#include "base/matrix4.h"
#include "gfx/device_facade.h"

namespace tessera {
namespace {

// The corners of the screen in a space whose three matrices are identity: bottom-left,
// bottom-right, top-left, top-right, drawn as one strip.
constexpr float kPositions[ScreenFilter::kVertices][3] = {
    {-1.0f, -1.0f, 0.01f}, {1.0f, -1.0f, 0.01f}, {-1.0f, 1.0f, 0.01f}, {1.0f, 1.0f, 0.01f}};
// The indices follow the order of kPositions, which Corners and the colour sets must keep too.
constexpr std::uint16_t kIndices[ScreenFilter::kVertices] = {0, 1, 2, 3};
// The stage operation of a texture modulated by the vertex colour.
constexpr std::int32_t kModulate = 1;
// Lighting, fog and depth writes stay off while the filter draws.
constexpr std::uint32_t kFlagMask = 0x1C;
constexpr int kVertexLayoutColourTexture = 3;

float Lerp(const float from, const float to, const float t) {
    return from + t * (to - from);
}

}  // namespace

ScreenFilter::ScreenFilter() {
    InitTextureBlendState(state_);
}

// The first and third arguments are v and the other two are u, so each corner swaps them into {u,
// v}: bottom-left is {b, a} and top-right is {d, c}.
ScreenFilter::TexCoords ScreenFilter::Corners(const float a, const float b, const float c, const float d) {
    return {TexCoord{b, a}, TexCoord{d, a}, TexCoord{b, c}, TexCoord{d, c}};
}

void ScreenFilter::SetEnabled(const bool on) {
    texture_ = nullptr;
    if (on) {
        texture_ = graphics::LoadTextureByBaseName(textureName_.c_str());
        InitTextureBlendState(state_);
        state_.blendMode = blendMode_;
        state_.flagMask = kFlagMask;
        state_.stage0Operation = kModulate;
        state_.stage0Texture = graphics::GetDeviceTexture(texture_.Get());
        elapsed_ = 0.0f;
    }
    enabled_ = on;
}

float ScreenFilter::Progress() const {
    // With a duration of 0, any time above 0 gives infinity, which ends up as 1, the end set.
    const float t = elapsed_ / duration_;
    // 0/0 and a clock before the start show the start set.
    if (std::isnan(t) || t <= 0.0f) return 0.0f;
    return t >= 1.0f ? 1.0f : t;
}

ScreenFilter::TexCoords ScreenFilter::CurrentTexCoords() const {
    const float t = Progress();
    TexCoords out{};
    for (int i = 0; i < kVertices; ++i) {
        out[i].u = Lerp(start_[i].u, end_[i].u, t);
        out[i].v = Lerp(start_[i].v, end_[i].v, t);
    }
    return out;
}

ScreenFilter::Colours ScreenFilter::CurrentColours() const {
    const float t = Progress();
    Colours out{};
    for (int i = 0; i < kVertices; ++i) {
        std::uint32_t colour = 0;
        // Each byte is blended on its own so that none carries into its neighbour. From 0xFF to
        // 0x00 at half time gives 127.5, stored as 0x7F.
        for (int shift = 0; shift < 32; shift += 8) {
            const auto from = static_cast<float>((startColours_[i] >> shift) & 0xFFu);
            const auto to = static_cast<float>((endColours_[i] >> shift) & 0xFFu);
            // Cut toward zero, as a byte.
            colour |= (static_cast<std::uint32_t>(Lerp(from, to, t)) & 0xFFu) << shift;
        }
        out[i] = colour;
    }
    return out;
}

void ScreenFilter::Draw() {
    if (!enabled_) return;
    SetVertexMode(0);
    SetVertexLayout(kVertexLayoutColourTexture);
    // The three matrices are copied before identity replaces them and put back at the end, so
    // later drawing finds its own again.
    const Matrix4 projection = GetProjectionMatrix();
    const Matrix4 view = GetViewMatrix();
    const Matrix4 world = GetWorldMatrix();
    SetProjectionMatrix(Matrix4::Identity());
    SetViewMatrix(Matrix4::Identity());
    SetWorldMatrix(Matrix4::Identity());
    // These locals are handed over by pointer, so they must live until the strip is drawn and the
    // arrays are released. The strides are 12 bytes for a position, 4 for a colour and 8 for a
    // coordinate pair.
    const TexCoords coords = CurrentTexCoords();
    const Colours colours = CurrentColours();
    SetVertexArrays(kVertices, kPositions, 12, nullptr, 0, colours.data(), 4, nullptr, 0, coords.data(), 8, nullptr, 0);
    SetTextureBlendState(&state_);
    DrawIndexedPrimitives(kPrimitiveTriangleStrip, kVertices, kIndices);
    ReleaseVertexArrays();
    SetProjectionMatrix(projection);
    SetViewMatrix(view);
    SetWorldMatrix(world);
}

}  // namespace tessera
