/*
 * Keeps a ring of segment slots, each an age with a lower and an upper vertex, and turns a node's
 * movement into a band drawn from that ring. Init sizes the ring and comes first; each frame then
 * runs SetNodeMatrix, Update and Draw in that order. SetNodeMatrix keeps two placements, Update
 * fills slots along the curve between them and ages the live ones, and Draw sends the run from
 * tail_ to head_. The slot at head_ is the open end, rewritten at the node until the next segment
 * is due; head_ == tail_ means an empty ring.
 */
#include "model/ribbon_emitter.h"

#include <algorithm>
#include <cmath>

#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "model/model.h"
#include "platform/app/application.h"

namespace tessera {
namespace {

// Shared by all emitters; while it is null, RibbonNowMs reads the application's clock.
RibbonClock gClock = nullptr;

Vector3 Add(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 Scaled(const Vector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
// Gives previous at t = 0 and current at t = 1; between them the offsets bend the path by t * (1 -
// t) * (previousOffset - currentOffset). Equal offsets cancel out, so a node that keeps its
// tangent leaves a straight band.
Vector3 Lerp(const Vector3& previous, const Vector3& previousOffset, const Vector3& current,
             const Vector3& currentOffset, float t) {
    return Add(Scaled(Add(previous, Scaled(previousOffset, t)), 1 - t),
               Scaled(Add(current, Scaled(currentOffset, -(1 - t))), t));
}

}  // namespace

void SetRibbonClock(const RibbonClock clock) {
    gClock = clock;
}

std::uint32_t RibbonNowMs() {
    return gClock != nullptr ? gClock() : platform::app::GetTimeMs();
}

void RibbonEmitter::Init(const float rate, float lifetime, const std::uint32_t colour,
                         const std::vector<TextureBlendState>& blends, const std::vector<std::int32_t>& replaceableIds,
                         const std::vector<std::int32_t>& unshaded, const float topV, const float leftU,
                         const float bottomV, const float rightU, const std::int32_t rows,
                         const std::int32_t columns) {
    // The negated test also catches NaN, and the minimum keeps inverseLifetime_ finite.
    if (!(lifetime >= kRibbonMinimumLifetime)) lifetime = kRibbonMinimumLifetime;
    const float wholeRate = rate > 0 ? std::ceil(rate) : 0;
    // Worked out in double and clamped before the cast, since a rate of 1e9 over 1000 seconds
    // would overflow the 32-bit count. Rate 2.5 and lifetime 1.5 give ceil(3 * 1.5) + 2 = 7 slots.
    const double wanted = std::ceil(static_cast<double>(wholeRate) * lifetime) + kRibbonSpareSlots;
    const auto n = static_cast<std::int32_t>(std::min<double>(wanted, kRibbonMaxSlots));
    if (static_cast<std::int32_t>(ages_.size()) < n) ages_.resize(static_cast<std::size_t>(n));
    ages_.resize(static_cast<std::size_t>(n));
    std::fill(ages_.begin(), ages_.end(), 0.0f);
    head_ = tail_ = 0;
    // The first Update therefore measures from clock zero; if that span reaches the lifetime, it
    // restarts the ribbon at the node.
    lastTime_ = 0;
    fraction_ = 0;
    hasNode_ = false;
    vertices_.assign(static_cast<std::size_t>(2 * n), Vertex{});
    indices_.resize(static_cast<std::size_t>(4 * n));
    // Holds 0 to 2n - 1 twice over, so a strip that runs past the end of the ring still reads one
    // unbroken stretch of the list. The largest ring ends at vertex 65535, the last that 16 bits
    // can hold.
    for (std::size_t k = 0; k < indices_.size(); ++k) indices_[k] = static_cast<std::uint16_t>(k % (2 * static_cast<std::size_t>(n)));
    rate_ = wholeRate;
    lifetime_ = lifetime;
    inverseLifetime_ = 1 / lifetime;
    rows_ = std::max(rows, 1);
    columns_ = std::max(columns, 1);
    cellWidth_ = (rightU - leftU) / static_cast<float>(columns_);
    cellHeight_ = (bottomV - topV) / static_cast<float>(rows_);
    blends_ = blends;
    replaceableIds_ = replaceableIds;
    unshaded_ = unshaded;
    // Pads short lists with 0, because the loops over the layers index both by the size of
    // blends_.
    replaceableIds_.resize(blends_.size(), 0);
    unshaded_.resize(blends_.size(), 0);
    colour_ = colour;
    rect_ = {topV, leftU, bottomV, rightU};
    flags_ = kRibbonVisible | kRibbonEnabled;
    // SetTextureSlot returns early on an unchanged slot; -1 makes it compute the cell from the
    // rectangle and grid just stored.
    slot_ = -1;
    SetTextureSlot(0);
    heightAbove_ = heightBelow_ = 10.0f;
    gravity_ = 0;
    initialised_ = true;
}

void RibbonEmitter::InitFromSettings(const RibbonEmitterSettings& s) {
    std::vector<TextureBlendState> blends;
    std::vector<std::int32_t> ids, unshaded;
    for (const RibbonLayer& layer : s.layers) {
        blends.push_back(layer.blend);
        ids.push_back(layer.replaceableId);
        unshaded.push_back(layer.unshaded);
    }
    // Init puts the heights, gravity and slot back to its own defaults, so the setters have to
    // follow it.
    Init(s.rate, s.lifetime, s.colour, blends, ids, unshaded, s.textureRect[0], s.textureRect[1], s.textureRect[2],
         s.textureRect[3], s.rows, s.columns);
    SetHeightAbove(s.heightAbove);
    SetHeightBelow(s.heightBelow);
    SetGravity(s.gravity);
    SetTextureSlot(s.textureSlot);
    // Built hidden: the pose shows it in the frames it is drawn.
    SetVisible(false);
    SetEnabled(s.enabled);
}

void RibbonEmitter::SetTextureSlot(const std::int32_t slot) {
    if (slot == slot_) return;
    slot_ = slot;
    // Slots count along a row first: with 4 columns, slot 5 is column 1 of row 1. A negative slot
    // shows cell 0.
    const std::int32_t s = std::max(slot, 0);
    cell_[1] = static_cast<float>(s % columns_) * cellWidth_ + rect_[1];
    cell_[0] = static_cast<float>(s / columns_) * cellHeight_ + rect_[0];
    cell_[3] = cell_[1] + cellWidth_;
    cell_[2] = cell_[0] + cellHeight_;
}

void RibbonEmitter::SetVisible(const bool on) {
    flags_ = on ? flags_ | kRibbonVisible : flags_ & ~kRibbonVisible;
    // Forgetting the node makes the next placement start afresh, so no band is stretched across
    // the time the ribbon was off.
    if ((flags_ & (kRibbonVisible | kRibbonEnabled)) != (kRibbonVisible | kRibbonEnabled)) hasNode_ = false;
}

void RibbonEmitter::SetEnabled(const bool on) {
    flags_ = on ? flags_ | kRibbonEnabled : flags_ & ~kRibbonEnabled;
    if ((flags_ & (kRibbonVisible | kRibbonEnabled)) != (kRibbonVisible | kRibbonEnabled)) hasNode_ = false;
}

void RibbonEmitter::SetColor(const float red, const float green, const float blue) {
    // Packed as alpha, red, green, blue from the top byte down; the alpha byte is left to
    // SetAlpha.
    colour_ = (colour_ & 0xFF000000u) | std::uint32_t{ChannelToByte(red)} << 16 |
              std::uint32_t{ChannelToByte(green)} << 8 | ChannelToByte(blue);
}

void RibbonEmitter::SetAlpha(const float alpha) {
    colour_ = (colour_ & 0x00FFFFFFu) | std::uint32_t{ChannelToByte(alpha)} << 24;
}

void RibbonEmitter::SetReplaceableTexture(const std::int32_t id, DeviceTexture* const texture) {
    for (std::size_t i = 0; i < blends_.size(); ++i) {
        if (replaceableIds_[i] == id) blends_[i].stage0Texture = texture;
    }
}

// Call it once before each Update: a second call would push out the placement not yet drawn from,
// and an Update without a call goes over the last stretch again.
void RibbonEmitter::SetNodeMatrix(const Matrix4& m) {
    if ((flags_ & (kRibbonVisible | kRibbonEnabled)) != (kRibbonVisible | kRibbonEnabled)) return;
    const Vector3 direction{m.m[4], m.m[5], m.m[6]};
    const Vector3 tangent{m.m[8], m.m[9], m.m[10]};
    const Vector3 position{m.m[12], m.m[13], m.m[14]};
    if (!hasNode_) {
        // Both placements start equal, which gives a stretch of no length instead of one from a
        // stale position.
        previousDirection_ = direction;
        previousTangent_ = tangent;
        previousPosition_ = position;
        fraction_ = 0;
        hasNode_ = true;
    } else {
        previousDirection_ = direction_;
        previousTangent_ = tangent_;
        previousPosition_ = position_;
    }
    direction_ = direction;
    tangent_ = tangent;
    position_ = position;
}

void RibbonEmitter::CurvePoints() {
    const Vector3 d{position_.x - previousPosition_.x, position_.y - previousPosition_.y,
                    position_.z - previousPosition_.z};
    // Tangents are scaled by half the distance moved, so the bend grows with the step and a node
    // at rest gets none.
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * kRibbonTangentScale;
    previousLower_ = Add(previousPosition_, Scaled(previousDirection_, -heightBelow_));
    lower_ = Add(position_, Scaled(direction_, -heightBelow_));
    previousUpper_ = Add(previousPosition_, Scaled(previousDirection_, heightAbove_));
    upper_ = Add(position_, Scaled(direction_, heightAbove_));
    previousOffset_ = Scaled(previousTangent_, distance);
    offset_ = Scaled(tangent_, distance);
}

// Fills the slot at head_ from the points CurvePoints left behind, so that must run first. Without
// advance the slot stays open and the next write replaces it.
void RibbonEmitter::WriteSlot(const float t, const float age, const bool advance) {
    const auto h = static_cast<std::size_t>(head_);
    const Vector3 low = Lerp(previousLower_, previousOffset_, lower_, offset_, t);
    const Vector3 up = Lerp(previousUpper_, previousOffset_, upper_, offset_, t);
    Vertex& lowerVertex = vertices_[2 * h];
    Vertex& upperVertex = vertices_[2 * h + 1];
    lowerVertex.x = low.x, lowerVertex.y = low.y, lowerVertex.z = low.z;
    upperVertex.x = up.x, upperVertex.y = up.y, upperVertex.z = up.z;
    ages_[h] = age;
    if (!advance) return;
    const std::int32_t n = RingSize();
    head_ = (head_ + 1) % n;
    // A full ring drops its oldest slot rather than reading as empty.
    if (head_ == tail_) tail_ = (tail_ + 1) % n;
}

void RibbonEmitter::Update() {
    if (!initialised_ || ages_.empty()) return;
    const std::int32_t n = RingSize();
    const std::uint32_t now = RibbonNowMs();
    // The unsigned difference read as signed survives a wrap of the 32-bit clock; a clock that
    // steps back gives a negative value, cut to 0 below.
    float dt = static_cast<float>(static_cast<std::int32_t>(now - lastTime_)) * kRibbonSecondsPerMs;
    if (!(dt > 0)) dt = 0;
    lastTime_ = now;
    // No slot can outlive such a gap. Previous takes the current placement so that the band does
    // not bridge it, and dt = 0 keeps this call from emitting.
    if (dt >= lifetime_) {
        previousPosition_ = position_;
        previousDirection_ = direction_;
        previousTangent_ = tangent_;
        fraction_ = 0;
        head_ = tail_ = 0;
        dt = 0;
    }
    while (tail_ != head_ && lifetime_ - dt <= ages_[static_cast<std::size_t>(tail_)]) tail_ = (tail_ + 1) % n;
    if ((flags_ & (kRibbonVisible | kRibbonEnabled)) == (kRibbonVisible | kRibbonEnabled) && hasNode_) {
        // Segments due, counting the part carried over. With dt 0.1, rate 20 and no carry, e = 2:
        // slots go to t = 0.5 and t = 1.
        const float e = dt * rate_ + fraction_;
        CurvePoints();
        if (e >= 1) {
            // This is 1 / (dt * rate_). It can't divide by zero here, as the carry stays below 1
            // and e is at least 1.
            const float step = 1 / (e - fraction_);
            // More slots than the ring holds would only write over each other.
            const auto count = static_cast<std::int32_t>(std::min<double>(std::floor(e - 1) + 1.0, n));
            for (std::int32_t j = 1; j <= count; ++j) {
                const float t = (static_cast<float>(j) - fraction_) * step;
                // The ageing loop below adds the whole dt to new slots too. Starting at -(dt * t)
                // leaves dt * (1 - t), the time since the node passed that point.
                WriteSlot(t, -(dt * t), true);
            }
        }
        fraction_ = e - std::floor(e);
        // Pins the open end to the node. The loop below stops before head_, so its texture
        // coordinates are set here, at age 0.
        WriteSlot(1, 0, false);
        const auto h = static_cast<std::size_t>(head_);
        vertices_[2 * h].u = cell_[1];
        vertices_[2 * h].v = cell_[0];
        vertices_[2 * h + 1].u = cell_[1];
        vertices_[2 * h + 1].v = cell_[2];
    }
    for (std::int32_t i = tail_; i != head_; i = (i + 1) % n) {
        const auto s = static_cast<std::size_t>(i);
        float& age = ages_[s];
        // This is gravity_ * ((age + dt)^2 - age^2), so it needs the age from before the step.
        // From age 0.2 to 0.3 with gravity 3 it adds 0.1 * 0.5 * 3 = 0.15.
        const float lift = dt * (dt + 2 * age) * gravity_;
        vertices_[2 * s].z += lift;
        vertices_[2 * s + 1].z += lift;
        age += dt;
        // Slides from the cell's left edge at age 0 towards its right edge at the full lifetime.
        const float u = age * cellWidth_ * inverseLifetime_ + cell_[1];
        vertices_[2 * s].u = vertices_[2 * s + 1].u = u;
        vertices_[2 * s].v = cell_[0];
        vertices_[2 * s + 1].v = cell_[2];
    }
}

std::array<std::int32_t, 2> RibbonEmitter::StripRange() const {
    if (tail_ == head_) return {2 * tail_, 0};
    // With 7 slots, tail 5 and head 2 there are 2 + 7 - 5 = 4 segments: 10 entries from entry 10,
    // naming vertices 10 to 13 and then 0 to 5. The extra 2 are the open end's pair.
    const std::int32_t segments = tail_ < head_ ? head_ - tail_ : head_ + RingSize() - tail_;
    return {2 * tail_, 2 * segments + 2};
}

void RibbonEmitter::Draw() {
    const auto [first, count] = StripRange();
    if (count == 0) return;
    // The slots are in world space.
    SetWorldMatrix(Matrix4::Identity());
    SetVertexMode(0);
    SetVertexLayout(3);
    SetVertexArrays(static_cast<int>(vertices_.size()), &vertices_[0].x, 20, nullptr, 0, &colour_, 0, nullptr, 0,
                    &vertices_[0].u, 20, nullptr, 0);
    BeginPrimitives(4, count, indices_.data() + first);
    for (std::size_t i = 0; i < blends_.size(); ++i) {
        // Pushed and popped around each layer so that its states don't carry over to the next.
        PushRenderStates();
        // An unshaded layer shows its colour as emission and keeps only the alpha in the material;
        // a shaded one does the reverse and emits nothing.
        if (unshaded_[i] != 0) {
            SetRenderStateValue(kRenderStateEmissiveColor, colour_);
            SetRenderStateValue(kRenderStateMaterialColor, colour_ & 0xFF000000u);
        } else {
            SetRenderStateValue(kRenderStateMaterialColor, colour_);
            SetRenderStateValue(kRenderStateEmissiveColor, 0);
        }
        SetTextureBlendState(&blends_[i]);
        DrawPrimitives();
        PopRenderStates();
    }
    EndPrimitives();
    ReleaseVertexArrays();
}

}  // namespace tessera
