#pragma once
// The ring of eight marks that make the targets of the local player's orders blink for a short
// while: as a ground decal under them, or as a tint of their model. A new mark takes the next
// record, whatever it held; a record taken again has what it laid before cleaned up first (its
// old agent gets its own colour back, a tint mark lays no decal).

#include <array>
#include <cstdint>

#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// The decals and model tints of the marks: the world's mark decals and the agents' models in the
// game, a recorder in tests. Only this machine's view changes: nothing here touches the
// simulation.
class TargetMarkDecals {
  public:
    virtual ~TargetMarkDecals() = default;
    // -1 when none can be made.
    virtual std::int32_t Create(float size, const Vector3& position);
    virtual void Remove(std::int32_t decal);
    virtual void Place(std::int32_t decal, const Vector3& position);
    virtual void SetColour(std::int32_t decal, std::uint32_t colour);
    virtual void SetShown(std::int32_t decal, bool shown);
    // The marked agent's point while it is live.
    virtual bool AgentPoint(const ObjectHandle& agent, Vector3& point) const;
    // The colour of the live agent's shown model; false without one.
    virtual bool ModelColour(const ObjectHandle& agent, std::uint32_t& colour) const;
    // The live agent's shown model takes the colour (a destructable's at full alpha).
    virtual void Tint(const ObjectHandle& agent, std::uint32_t colour);
    // The live agent's model takes its own colour back.
    virtual void RestoreColour(const ObjectHandle& agent);
};

struct TargetMark {
    std::int32_t decal = -1;
    ObjectHandle agent = kNoHandle;
    float age = 0.0f;
    bool isTint = false;
    std::uint32_t tintColour = 0;
    // The model's colour when the tint was set; kNoModelColour without a model.
    std::uint32_t savedColour = 0;

    // A decal mark without a decal holds nothing.
    bool IsFree() const { return !isTint && decal == -1; }
};

inline constexpr std::uint32_t kNoModelColour = 0xFFFFFFFFu;

class TargetMarkRing {
  public:
    static constexpr std::size_t kSize = 8;
    // Seconds of one blink (on, then off) and of a mark's whole life.
    static constexpr float kBlinkPeriod = 0.15f;
    static constexpr float kLifetime = kBlinkPeriod * 6.0f - 0.01f;

    explicit TargetMarkRing(TargetMarkDecals* decals = nullptr);
    void SetDecals(TargetMarkDecals* decals);

    // A mark under the agent at the point; a mark the agent has already is renewed instead.
    void Mark(const ObjectHandle& agent, const Vector3& point, float size, std::uint32_t colour);
    // A tint of the agent's model in the colour, blinking as the decals do; every tint mark takes
    // a record of its own.
    void Tint(const ObjectHandle& agent, std::uint32_t colour);
    // Ages the marks: expired ones go, live ones follow their agent and blink. A frame longer
    // than a mark's life changes nothing.
    void Update(float seconds);
    // Every mark of the agent goes (it left the game).
    void Remove(const ObjectHandle& agent);
    // Every decal goes (the world view lets go of its scene).
    void Clear();

    const std::array<TargetMark, kSize>& records() const { return records_; }
    std::size_t cursor() const { return cursor_; }

  private:
    void Free(TargetMark& record);
    // The next record, cleaned of what it held: a tint it put on a live agent is taken off, and
    // its decal stays only when keepDecal is set (a decal mark reuses it).
    TargetMark& Take(bool keepDecal);

    TargetMarkDecals ownDecals_;
    TargetMarkDecals* decals_;
    std::array<TargetMark, kSize> records_{};
    std::size_t cursor_ = 0;
};

}  // namespace tessera
