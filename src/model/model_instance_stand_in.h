/*
 * Keeps a model instance's state in public fields that a test reads after a static_cast to the
 * concrete class. Most setters only store their argument, a few append to a list, and both flag
 * words go through one bit helper. The colour, alpha and replaceable texture setters also pass the
 * look on to the held model. The service class creates such instances and fills them from a path;
 * it has to be installed before the code under test asks for an instance, and removed when the
 * test ends.
 */
#pragma once
// A recording model instance for tests of the instance's callers: it keeps what it is told and
// holds its model file's model from the model cache, and the services that make it. The running
// game installs the real instances (scene_model_services.h); tests install these themselves.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/matrix4.h"
#include "base/vector3.h"
#include "model/model.h"
#include "object/classes/visible_model.h"

namespace tessera {

// Fields hold the last value set, except the lists of tags and float properties, which keep the
// calls in order, repeats included.
class StandInModelInstance final : public ModelInstance {
  public:
    explicit StandInModelInstance(std::int32_t kind);
    ~StandInModelInstance() override;

    void SetHighFlags(std::uint32_t mask, bool on) override { Change(highFlags, mask, on); }
    void SetFlags(std::uint32_t bits, bool on) override { Change(flags, bits, on); }
    // Shares the word that SetFlags writes, so a test comparing flags has to count this bit in.
    void SetSharedAdvance(bool on) override { Change(flags, 0x40000, on); }
    void ApplyTaggedSequences(std::uint32_t tag) override { appliedTags.push_back(tag); }
    void SetTimeScale(float scale) override { timeScale = scale; }
    void SetScaledSetting(float value) override { scaledSetting = value; }
    void SetColor(std::uint32_t value) override;
    void SetPosition(const Vector3& value) override { position = value; }
    void SetRotation(const Matrix4& value) override { rotation = value; }
    void SetSubValue(std::int32_t value) override { subValue = value; }
    // Fixed answer: callers see an instance without a detail part whatever was loaded.
    bool HasDetailPart() const override { return false; }
    // Returns the last rotation set, or identity before the first.
    Matrix4 GetOrientation() const override { return rotation; }
    float GetTimeScale() const override { return timeScale; }
    std::uint32_t GetFlags() const override { return flags; }
    std::uint32_t GetHighFlags() const override { return highFlags; }
    // Appends instead of overwriting: setting index 2 twice leaves two pairs, the later one last.
    void SetFloatProperty(std::int32_t index, float value) override {
        floatProperties.emplace_back(index, value);
    }
    void PlayAnimation(const std::uint32_t* tokens, std::int32_t count,
                       std::uint32_t animationFlags) override;
    void SetAlpha(std::uint32_t value) override;
    void SetHiddenSwitch(bool on) override { hiddenSwitch = on; }
    void SetLightsEnabled(bool on) override { lightsEnabled = on; }
    void SetEmittersEnabled(bool on) override { emittersEnabled = on; }
    std::uint32_t GetColor() const override { return colour; }
    std::uint32_t GetAlpha() const override { return alpha; }
    void SetReplaceableTexture(const platform::objects::RefObject* texture, std::int32_t id) override;
    // Only one overlay is remembered; laying a second replaces the first even under another id.
    void SetTextureOverlay(const platform::objects::RefObject* texture, std::int32_t id) override {
        overlayTexture = texture;
        overlayId = id;
    }
    void ClearTextureOverlay(std::int32_t id) override {
        if (id == overlayId) overlayTexture = nullptr;
        overlayId = -1;
    }
    void SetOptionalValue(float value) override { optionalValue = value; }
    void SetOptionalValueEnabled(bool on) override { optionalValueEnabled = on; }

    // Has no default; the constructor is the one place that gives it a value.
    std::int32_t kind;
    std::string path;
    // The model of the path from the model cache (null when its file does not load).
    ModelRef model;
    // The flags the caller asked for, without the collision bit that the load adds.
    std::uint32_t loadFlags = 0;
    std::uint32_t playerColour = 0;
    std::uint32_t highFlags = 0;
    std::uint32_t flags = 0;
    std::vector<std::uint32_t> appliedTags;
    float timeScale = 1;
    float scaledSetting = 0;
    // The starting look is full colour and alpha 0xFF, which reaches the model as 255 / 255 = 1.0.
    // The list tests compare against this colour to see that an instance was left alone.
    std::uint32_t colour = 0xFFFFFFFFu;
    std::uint32_t alpha = 0xFF;
    bool hiddenSwitch = false;
    bool lightsEnabled = true;
    bool emittersEnabled = true;
    // A plain pointer that holds no reference. The texture must stay alive while it is set,
    // because every later look change or load wraps it again.
    const platform::objects::RefObject* replaceableTexture = nullptr;
    std::int32_t replaceableTextureId = 0;
    // The overlay laid last (-1: none).
    const platform::objects::RefObject* overlayTexture = nullptr;
    std::int32_t overlayId = -1;
    float optionalValue = 0;
    bool optionalValueEnabled = false;
    Vector3 position;
    Matrix4 rotation = Matrix4::Identity();
    std::int32_t subValue = 0;
    std::vector<std::pair<std::int32_t, float>> floatProperties;
    // The last animation asked for.
    std::vector<std::uint32_t> animationTokens;
    std::uint32_t animationFlags = 0;

  private:
    // Touches only the bits in the mask: with word 0x5, turning 0x2 on gives 0x7, and turning 0x4
    // off gives 0x1.
    static void Change(std::uint32_t& word, std::uint32_t bits, bool on) {
        word = on ? word | bits : word & ~bits;
    }
};

// Holds no state of its own; everything a call learns goes into the instance passed in, so one
// object can serve every test.
class StandInModelServices final : public VisibleModelServices {
  public:
    platform::objects::RefPtr<ModelInstance> CreateModelInstance(std::int32_t kind) override;
    void LoadModelWithPlayerColour(ModelInstance& model, const char* path, bool withAttachmentTags,
                                   std::uint32_t loadFlags, std::int32_t colourPlayer) override;
    // The last argument decides how the value is read: as a colour index when true, as a player
    // number when false.
    void ApplyPlayerColour(ModelInstance& model, std::uint32_t value, bool isIndex) override;
};

// The port is shared by the whole process, so a test that installs the services pairs it with the
// removal below.
void InstallStandInModelServices();
void RemoveStandInModelServices();

}  // namespace tessera
