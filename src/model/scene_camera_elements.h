#pragma once
// The fog and the lights of a model scene: property hosts that the scene's owner (a model frame,
// the world view) applies before drawing its models and removes afterwards.

#include <cstdint>

#include "base/graphics_hooks.h"
#include "base/vector3.h"
#include "gfx/render_device.h"
#include "model/property_host.h"

namespace tessera {

class Light;

class SceneElement : public PropertyHost {
  public:
    virtual void Apply() = 0;
    virtual void Remove() = 0;

  protected:
    using PropertyHost::PropertyHost;
};

enum SceneFogProperty : int {
    kFogColor = 0,
    kFogStyle = 1,
    kFogDensity = 2,
    kFogStart = 3,
    kFogEnd = 4,
    kSceneFogPropertyCount = 5,
};

class SceneFog final : public SceneElement {
  public:
    // Holds one reference for the caller.
    static SceneFog* Create();
    // Keeps the device's fog settings (a second Apply without Remove keeps only the newer ones)
    // and sets the fog's own; the style is taken modulo 3 with its sign.
    void Apply() override;
    // Puts the kept settings back.
    void Remove() override;

    const FogSettings& saved() const { return saved_; }

  private:
    SceneFog();
    ~SceneFog() override = default;

    ColorNode color_{0};
    IntNode style_{0};
    FloatNode density_{0.0f};
    FloatNode start_{0.0f};
    FloatNode end_{0.0f};
    FogSettings saved_;
};

enum SceneLightProperty : int {
    kLightAmbientColor = 0,
    kLightColor = 1,
    kLightAmbientIntensity = 2,
    kLightIntensity = 3,
    kLightDirection = 4,
    kLightPosition = 5,
    kSceneLightPropertyCount = 5,
    kPointLightPropertyCount = 6,
};

// A directional light owning one record of the global light list, off until applied.
class SceneLight : public SceneElement {
  public:
    static SceneLight* Create();
    void Apply() override;
    void Remove() override;

    Light* light() const { return light_; }

  protected:
    SceneLight(int propertyCount, const Vector3& colors, const Vector3& vector);
    ~SceneLight() override;
    // Writes the properties into the open record.
    virtual void Fill(LightRecord& record);

  private:
    Light* light_ = nullptr;
    Color3Node ambientColor_;
    Color3Node color_;
    FloatNode ambientIntensity_{1.0f};
    FloatNode intensity_{1.0f};
    Vector3Node direction_;
};

// A light weakened with distance by the light selection, placed at its position.
class ScenePointLight final : public SceneLight {
  public:
    static ScenePointLight* Create();

  protected:
    void Fill(LightRecord& record) override;

  private:
    ScenePointLight();
    ~ScenePointLight() override = default;

    Vector3Node position_;
};

SceneFog* CreateSceneFog();
SceneLight* CreateSceneLight();
ScenePointLight* CreatePointLight();
void ApplySceneElement(SceneElement& element);
void RemoveSceneElement(SceneElement& element);
void UpdateSceneElement(SceneElement& element, float step);
bool IsSameSceneElement(const SceneElement* a, const SceneElement* b);

// 0xFFBBGGRR from unit floats, each channel truncated and kept to 8 bits.
std::uint32_t PackLightColor(const Vector3& rgb);

}  // namespace tessera
