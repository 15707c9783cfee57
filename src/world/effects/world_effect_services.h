#pragma once
// What the world's effects need of the model layer and of the managers that draw textured effects
// and floating text. The model layer installs its services at start-up (WorldEffectPort);
// until it does, no effect model loads, the particle emitters do nothing, and the two managers are
// stand-ins that keep what they are told (ids, end points, texts) and draw nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "base/matrix4.h"
#include "base/port.h"
#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// A model played once at a place: an explosion and the like.
class EffectModel : public platform::objects::RefObject {
  public:
    // False when the model has no animation.
    virtual bool SetSequence(std::int32_t sequence) = 0;
    // end runs when the sequence ends; event runs for each animation event the model passes,
    // with the event's name and world position. Either may be null.
    using SequenceEndCallback = void (*)(void* context);
    using EventCallback = void (*)(void* context, const char* name, const Vector3& position);
    virtual void SetCallbacks(SequenceEndCallback end, EventCallback event, void* context) = 0;
    virtual void PrepareFrame() = 0;
    // Stores the world matrix and uniform scale and runs the model's per-frame pass.
    virtual void Draw(const Matrix4& matrix, float scale, const Vector3& cameraPosition,
                      const Vector3& cameraDirection) = 0;
    virtual void ApplyMatrix(const Matrix4& matrix) = 0;
    // Whether the model's bounds lie in the view frustum.
    virtual bool TestInView(const Matrix4& matrix) = 0;
    // Geometry, lights and emitters of a model that is seen this frame.
    virtual void Update() = 0;

  protected:
    ~EffectModel() override = default;
};

// Fills an effect's end points for the frame; the ability framework supplies it.
using TexturedEffectCallback = void (*)(void* context, Vector3& from, Vector3& to);

// Textured effects stretched between two points.
class TexturedEffectManager {
  public:
    virtual ~TexturedEffectManager() = default;
    // The new effect's id. a to e are the definition's values (widths, speeds, fades: the
    // manager's meaning); texture may be null.
    virtual std::int32_t Create(const Vector3& from, const Vector3& to, float a, float b,
                                std::uint32_t colour, float c, float d, float e,
                                platform::objects::RefPtr<platform::objects::RefObject> texture) = 0;
    virtual void SetCallback(std::int32_t id, TexturedEffectCallback callback, void* context) = 0;
    virtual void Destroy(std::int32_t id) = 0;
    virtual void Operation(std::int32_t id) = 0;
    virtual void Operation3(float a, float b, float c) = 0;
    virtual void Update(float elapsed) = 0;
    virtual void Draw() = 0;
};

// A text that rises from a point of the world and fades: its size and drift are in interface
// units (the drift per second), its colour is alpha, red, green, blue, and its fade starts
// fadeStart seconds into its lifetime.
struct WorldFloatingText {
    std::string text;
    Vector3 point;
    std::uint32_t color = 0xFFFFFFFF;
    float size = 0.02f;
    Vector3 drift;
    float lifetime = 1.0f;
    float fadeStart = 1.0f;
};

// Floating texts shown in the world.
class WorldTextManager {
  public:
    virtual ~WorldTextManager() = default;
    virtual void Create(float a, float b, float c, float d, float e, float f, float g, float h) = 0;
    virtual void Add(const WorldFloatingText& /*text*/) {}
    virtual void Update(float elapsed) = 0;
    virtual void Draw() = 0;
};

class WorldEffectServices {
  public:
    virtual ~WorldEffectServices() = default;
    // Null when the model cannot be loaded.
    virtual platform::objects::RefPtr<EffectModel> LoadEffectModel(const char* path);
    // The view frustum's planes from the current view and projection.
    virtual void UpdateFrustumPlanes() {}
    virtual void UpdateEmitters(float elapsed, const Vector3& cameraPosition, const Vector3& cameraDirection);
    virtual void ReleaseEmitters() {}
    // 1 when taken; 0 for a scale outside 0 to 1.
    virtual std::int32_t SetEmitterDensityScale(float scale);
    virtual std::unique_ptr<TexturedEffectManager> CreateTexturedEffectManager();
    virtual std::unique_ptr<WorldTextManager> CreateWorldTextManager(const char* font, float height);
};

// Not owned; null puts the defaults back.
using WorldEffectPort = Port<WorldEffectServices>;
WorldEffectServices& GetWorldEffectServices();

}  // namespace tessera
