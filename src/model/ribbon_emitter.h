#pragma once
// Ribbon emitters: a textured band left behind a moving node. Each update adds segments along a
// smooth curve between the node's previous and current placement, ages them, lifts them by the
// ribbon's gravity, slides their texture coordinate with age and drops those past the lifetime;
// the live ones draw as one triangle strip per material layer over a ring of segment slots.
#include <array>
#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/matrix4.h"
#include "base/vector3.h"
#include "model/model_loader.h"

namespace tessera {

struct RibbonEmitterSettings;

inline constexpr float kRibbonMinimumLifetime = 0.01f;
// Slots beyond rate * lifetime, so the head never writes over the tail within one lifetime.
inline constexpr std::int32_t kRibbonSpareSlots = 2;
inline constexpr float kRibbonSecondsPerMs = 0.001f;
inline constexpr float kRibbonTangentScale = 0.5f;
// The ring's vertices are indexed by 16 bits: 2 per slot.
inline constexpr std::int32_t kRibbonMaxSlots = 32768;

inline constexpr std::uint32_t kRibbonVisible = 0x1;
inline constexpr std::uint32_t kRibbonEnabled = 0x2;

// The clock ribbons age by, in milliseconds: the application's by default; tests set their own.
using RibbonClock = std::uint32_t (*)();
void SetRibbonClock(RibbonClock clock);
std::uint32_t RibbonNowMs();

struct RibbonLayer;

class RibbonEmitter {
  public:
    struct Vertex {
        float x = 0, y = 0, z = 0, u = 0, v = 0;
    };

    void Init(float rate, float lifetime, std::uint32_t colour, const std::vector<TextureBlendState>& blends,
              const std::vector<std::int32_t>& replaceableIds, const std::vector<std::int32_t>& unshaded, float topV,
              float leftU, float bottomV, float rightU, std::int32_t rows, std::int32_t columns);
    // Init from a model file's settings, with their heights, gravity and slot.
    void InitFromSettings(const RibbonEmitterSettings& settings);
    void SetHeightAbove(float h) { heightAbove_ = h; }
    void SetHeightBelow(float h) { heightBelow_ = h; }
    void SetGravity(float g) { gravity_ = g; }
    void SetTextureSlot(std::int32_t slot);
    void SetVisible(bool on);
    void SetEnabled(bool on);
    bool IsEnabled() const { return (flags_ & kRibbonEnabled) != 0; }
    void SetColor(float red, float green, float blue);
    void SetAlpha(float alpha);
    void SetReplaceableTexture(std::int32_t id, DeviceTexture* texture);
    void SetNodeMatrix(const Matrix4& matrix);
    void Update();
    void Draw();

    std::int32_t RingSize() const { return static_cast<std::int32_t>(ages_.size()); }
    std::int32_t Head() const { return head_; }
    std::int32_t Tail() const { return tail_; }
    float Age(std::int32_t slot) const { return ages_[static_cast<std::size_t>(slot)]; }
    const Vertex& SlotVertex(std::int32_t slot, bool upper) const {
        return vertices_[static_cast<std::size_t>(2 * slot + (upper ? 1 : 0))];
    }
    // The strip's first index list entry and index count (count 0 when empty).
    std::array<std::int32_t, 2> StripRange() const;
    const std::vector<std::uint16_t>& Indices() const { return indices_; }
    const std::array<float, 4>& CellRect() const { return cell_; }
    std::uint32_t GetColor() const { return colour_; }

  private:
    void CurvePoints();
    void WriteSlot(float t, float age, bool advance);

    std::vector<float> ages_;
    std::int32_t head_ = 0, tail_ = 0;
    std::uint32_t lastTime_ = 0;
    float fraction_ = 0;
    bool hasNode_ = false;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    float inverseLifetime_ = 1;
    float cellWidth_ = 1, cellHeight_ = 1;
    // top v, left u, bottom v, right u
    std::array<float, 4> cell_{0, 0, 1, 1};
    Vector3 previousPosition_, position_;
    Vector3 previousDirection_, direction_, previousTangent_, tangent_;
    Vector3 previousOffset_, offset_, previousLower_, lower_, previousUpper_, upper_;
    bool initialised_ = false;
    float rate_ = 0, lifetime_ = 0;
    std::vector<TextureBlendState> blends_;
    std::vector<std::int32_t> replaceableIds_, unshaded_;
    std::uint32_t colour_ = 0xFFFFFFFFu;
    std::array<float, 4> rect_{0, 0, 1, 1};
    std::int32_t rows_ = 1, columns_ = 1;
    std::uint32_t flags_ = 0;
    std::int32_t slot_ = -1;
    float heightAbove_ = 10, heightBelow_ = 10, gravity_ = 0;
};

}  // namespace tessera
