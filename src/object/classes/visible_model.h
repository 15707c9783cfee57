#pragma once
// The model a visible agent shows. The model layer makes the instances and loads model files into
// them; the in-game interface gives players their colours. Both reach the object model through
// the services below, which the model layer installs at start-up (VisibleModelPort).
// Without them an agent gets no model, and a player number is its own colour index.

#include <cstdint>

#include "base/matrix4.h"
#include "base/port.h"
#include "base/real.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// A model instance: reference-counted, changed only through these operations.
class ModelInstance : public platform::objects::RefObject {
  public:
    virtual void SetHighFlags(std::uint32_t mask, bool on) = 0;
    virtual void SetFlags(std::uint32_t bits, bool on) = 0;
    // The instance is advanced, and drawn with the world's models, by the shared animation step
    // rather than a step of its own.
    virtual void SetSharedAdvance(bool on) = 0;
    // Steps the animation state for each sequence tagged with the tag, from the last to the first.
    virtual void ApplyTaggedSequences(std::uint32_t tag) = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual void SetScaledSetting(float value) = 0;
    virtual void SetColor(std::uint32_t colour) = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    // The upper 3 x 3 part of the matrix is the rotation.
    virtual void SetRotation(const Matrix4& rotation) = 0;
    virtual void SetSubValue(std::int32_t value) = 0;
    virtual bool HasDetailPart() const = 0;
    // Requests an animation by its name tokens.
    virtual void PlayAnimation(const std::uint32_t* tokens, std::int32_t count, std::uint32_t flags) = 0;
    // What world effects take from the instance they start from: its rotation (upper 3 x 3) and
    // animation time scale; and a float property of its model (an explosion's size, say).
    virtual Matrix4 GetOrientation() const { return Matrix4::Identity(); }
    virtual float GetTimeScale() const { return 1.0f; }
    // The two flag words that SetFlags and SetHighFlags change, which a copy of the model takes.
    virtual std::uint32_t GetFlags() const { return 0; }
    virtual std::uint32_t GetHighFlags() const { return 0; }
    virtual void SetFloatProperty(std::int32_t /*index*/, float /*value*/) {}
    // What a unit's state and the local player's sight make of its model: its alpha (0 to 255),
    // the switch that hides it, its lights and its particle emitters.
    virtual void SetAlpha(std::uint32_t /*alpha*/) {}
    virtual void SetHiddenSwitch(bool /*on*/) {}
    virtual void SetLightsEnabled(bool /*on*/) {}
    virtual void SetEmittersEnabled(bool /*on*/) {}
    // The colour and alpha the model shows now (what SetColor and SetAlpha gave it last).
    virtual std::uint32_t GetColor() const { return 0xFFFFFFFFu; }
    virtual std::uint32_t GetAlpha() const { return 0xFF; }
    // The texture that takes the place of the model's replaceable texture of the id.
    virtual void SetReplaceableTexture(const platform::objects::RefObject* /*texture*/, std::int32_t /*id*/) {
    }
    // A texture laid over the replaceable texture of the id (a target's flash), and its removal.
    virtual void SetTextureOverlay(const platform::objects::RefObject* /*texture*/, std::int32_t /*id*/) {}
    virtual void ClearTextureOverlay(std::int32_t /*id*/) {}
    // The model's optional value (0 to 1) and the switch that makes the model use it.
    virtual void SetOptionalValue(float /*value*/) {}
    virtual void SetOptionalValueEnabled(bool /*on*/) {}
};

// Instance kinds: a plain instance, and the full form with properties.
inline constexpr std::int32_t kPlainModelInstance = 0;
inline constexpr std::int32_t kFullModelInstance = 1;

// What a visible agent is set up from (VisibleAgent::InitModelFromSpec).
struct ModelSpec {
    Vector3 position;
    float facing = 0;
    float timeScale = 1;
    // -1: none.
    std::uint32_t colour = 0xFFFFFFFFu;
    // With user option 7 nonzero, the model is loaded with its detail part.
    std::uint32_t detailFlag = 0;
    // Applied when it differs from the model layer's default.
    float scaleValue = 0;
    std::int32_t instanceKind = kFullModelInstance;
    std::uint32_t stateBits = 0;
    // The player whose colour the model shows.
    std::int32_t colourPlayer = 0;
    // Empty: no model is loaded.
    const char* modelPath = nullptr;
};

// The load flags of the three model loads.
inline constexpr std::uint32_t kModelLoadLowDetail = 0x200;
inline constexpr std::uint32_t kModelLoadDetailPart = 0x8;

class VisibleModelServices {
  public:
    virtual ~VisibleModelServices() = default;

    // A new instance of the kind; null when none can be made.
    virtual platform::objects::RefPtr<ModelInstance> CreateModelInstance(std::int32_t kind);
    // Loads the model file into the instance with the animation-sequence and extended
    // attachment-tag name tables, the attachment-tag table too when asked, the load flags, and
    // the colour of the player number colourPlayer.
    virtual void LoadModelWithPlayerColour(ModelInstance& model, const char* path, bool withAttachmentTags,
                                           std::uint32_t loadFlags, std::int32_t colourPlayer);
    // The colour index of a player number.
    virtual std::uint32_t GetPlayerColourIndex(std::int32_t player);
    // Puts the colour (a player number, converted first, unless isIndex) on the model.
    virtual void ApplyPlayerColour(ModelInstance& model, std::uint32_t value, bool isIndex);
    // The scale value a model has unless its model setup gives another.
    virtual float DefaultScaleValue();
};

// The registered services, or the defaults.
VisibleModelServices& GetVisibleModelServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
using VisibleModelPort = Port<VisibleModelServices>;

}  // namespace tessera
