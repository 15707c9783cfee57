#pragma once
// The models of placed objects as the placed-object layers see them. The model layer registers a
// loader; until it does, no model loads and records stay without one (they are then neither
// drawn nor picked).

#include <cstdint>
#include <functional>
#include <string>

#include "base/matrix4.h"
#include "base/port.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// Two parameter records of the layer handed to model drawing.
struct PlacedDrawParams {
    std::int32_t words[3] = {};
};

// One sequence of a model as picking sees it: its name, how common it is, and whether it plays
// once (flag bit 0).
struct PlacedSequence {
    std::string name;
    float rarity = 0.0f;
    std::uint32_t flags = 0;
};

class PlacedModel : public platform::objects::RefObject {
  public:
    // Two opposite corners of the model's bounding box, in model space.
    virtual void GetBounds(Vector3& a, Vector3& b) const = 0;
    // Whether the segment from start to end (world space) hits the model placed by transform and
    // scaled uniformly by scale; t is the hit's fraction along the segment.
    virtual bool IntersectSegment(const Matrix4& transform, float scale, const Vector3& start,
                                  const Vector3& end, float& t) const = 0;
    virtual void SetColour(std::uint32_t argb) = 0;
    // See-through from 0 (invisible) to 255 (opaque, the model's own blending).
    virtual void SetAlpha(std::uint8_t /*alpha*/) {}
    virtual void SetShown(bool shown) = 0;
    virtual void SetSwitch(int value) = 0;
    virtual bool HasSequences() const = 0;
    // Selects the first sequence and freezes it there.
    virtual void FreezeFirstSequence() = 0;
    // Every notification of the model's animation reaches notify.
    virtual void BindNotifications(std::function<void(int)> notify) = 0;
    // The named animation (an empty name: the model's default), in the alternate form when asked.
    virtual void StartAnimation(const char* name, bool alternate) = 0;
    // The player's team colour and glow on the model's team-coloured parts; a model without them
    // ignores it.
    virtual void SetPlayerColour(int /*player*/) {}
    virtual void Draw(const Matrix4& transform, float drawScale, const PlacedDrawParams& a,
                      const PlacedDrawParams& b) = 0;

    // The map editor's sequence operations and the rest of what doodads ask; a model that knows
    // none of them answers as one without sequences or textures.
    virtual bool HasSequence(const char* /*name*/) const { return false; }
    // Plays the named sequence from its start, or holds its last frame with atEnd; false when the
    // model has no sequence of that name.
    virtual bool PlaySequence(const char* /*name*/, bool /*atEnd*/) { return false; }
    // A random sequence whose name begins with prefix; false when none does.
    virtual bool PlayRandomSequence(const char* /*prefix*/) { return false; }
    // Whether the sequence playing now starts again at its end.
    virtual bool CurrentSequenceLoops() const { return true; }
    // The sequences one by one, for picking among them by name and rarity: false past the last.
    virtual bool GetSequence(std::int32_t /*index*/, PlacedSequence& /*out*/) const { return false; }
    // Plays the sequence from its start; false when the model has no such sequence.
    virtual bool SwitchToSequence(std::int32_t /*index*/) { return false; }
    virtual void SetTimeFactor(float /*factor*/) {}
    // The average of its textures' texels with alpha 255; false when they have no texels.
    virtual bool AverageTextureColour(std::uint32_t& /*argb*/) const { return false; }
    // Shows texture as the replaceable texture of the id (null: the model's own).
    virtual void SetReplaceableTexture(std::int32_t /*id*/, platform::objects::RefObject* /*texture*/) {}
    // The view's per-frame update, and the animation's advance by whole milliseconds.
    virtual void Update() {}
    virtual void Advance(std::uint32_t /*milliseconds*/) {}

  protected:
    ~PlacedModel() override = default;
};

// Load option bits.
inline constexpr std::uint32_t kPlacedModelLowDetail = 512;
inline constexpr std::uint32_t kPlacedModelOption = 0x80;

class PlacedModelLoader {
  public:
    virtual ~PlacedModelLoader() = default;
    // Null when the model cannot be loaded.
    virtual platform::objects::RefPtr<PlacedModel> Load(const char* /*name*/, std::uint32_t /*options*/) {
        return nullptr;
    }
    // Drops the model file from the model cache.
    virtual void Evict(const char* /*name*/) {}
};

// The model layer's loader, installed by the entry at start-up; the default loads nothing.
using PlacedModelLoaderPort = Port<PlacedModelLoader>;
// Null while the port is at its default.
PlacedModelLoader* GetPlacedModelLoader();

}  // namespace tessera
