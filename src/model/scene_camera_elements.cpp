/*
 * Pushes fog and light properties into the device's global state and takes them out again. A fog
 * keeps the settings it replaces and writes them back on Remove. A light holds its own handle from
 * construction to destruction: Apply opens the handle's record and fills it from the properties,
 * and Remove only switches the light off. Property values are read when Apply runs.
 */
#include "model/scene_camera_elements.h"

#include "gfx/device_facade.h"
#include "gfx/lights.h"

namespace tessera {
namespace {

constexpr int kFogStyleCount = 3;
constexpr Vector3 kWhite{1.0f, 1.0f, 1.0f};
constexpr Vector3 kBlack{0.0f, 0.0f, 0.0f};
constexpr std::int32_t kPointLight = 1;

// Truncates, so 0.5 gives 127, and wraps outside 0 to 1: 2.0 gives 510, kept as 0xFE. The signed
// step gives small negative values a defined result, which a direct cast to unsigned would not.
std::uint32_t ColorByte(const float unit) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(unit * 255.0f)) & 0xFFu;
}

template <typename Element>
Element* WithReference(Element* const element) {
    // This is the reference that the caller of Create takes over and must release.
    element->AddRef();
    return element;
}

}  // namespace

std::uint32_t PackLightColor(const Vector3& rgb) {
    return 0xFF000000u | ColorByte(rgb.z) << 16 | ColorByte(rgb.y) << 8 | ColorByte(rgb.x);
}

SceneFog::SceneFog() : SceneElement(kSceneFogPropertyCount) {
    AttachProperty(color_, kFogColor, 0, kPropertyColor);
    AttachProperty(style_, kFogStyle, 0, kPropertyInt);
    AttachProperty(density_, kFogDensity, 0, kPropertyFloat);
    AttachProperty(start_, kFogStart, 0, kPropertyFloat);
    AttachProperty(end_, kFogEnd, 0, kPropertyFloat);
}

SceneFog* SceneFog::Create() {
    return WithReference(new SceneFog());
}

void SceneFog::Apply() {
    // Must come before SetFog, or Remove would put back the fog's own values.
    saved_ = GetFog();
    SetFog(GetIntProperty(kFogStyle) % kFogStyleCount, GetFloatProperty(kFogStart), GetFloatProperty(kFogEnd),
           GetFloatProperty(kFogDensity), GetColorProperty(kFogColor));
}

void SceneFog::Remove() {
    SetFog(saved_.mode, saved_.start, saved_.end, saved_.density, saved_.color);
}

// One colour starts both the ambient and the diffuse node, and the light stays switched off until
// Apply.
SceneLight::SceneLight(const int propertyCount, const Vector3& colors, const Vector3& vector)
    : SceneElement(propertyCount), light_(CreateLight()), ambientColor_(colors), color_(colors),
      direction_(vector) {
    AttachProperty(ambientColor_, kLightAmbientColor, 0, kPropertyColor3);
    AttachProperty(color_, kLightColor, 0, kPropertyColor3);
    AttachProperty(ambientIntensity_, kLightAmbientIntensity, 0, kPropertyFloat);
    AttachProperty(intensity_, kLightIntensity, 0, kPropertyFloat);
    AttachProperty(direction_, kLightDirection, 0, kPropertyVector3);
    SetLightSwitch(light_, 0);
}

SceneLight::~SceneLight() {
    DestroyLight(light_);
}

SceneLight* SceneLight::Create() {
    return WithReference(new SceneLight(kSceneLightPropertyCount, kWhite, kWhite));
}

// A property whose getter answers false leaves that part of the record as it was.
void SceneLight::Fill(LightRecord& record) {
    Vector3 value;
    record.enabled = 1;
    if (GetVector3Property(kLightAmbientColor, value)) record.ambientColor = PackLightColor(value);
    if (GetVector3Property(kLightColor, value)) record.diffuseColor = PackLightColor(value);
    record.ambientIntensity = GetFloatProperty(kLightAmbientIntensity);
    record.diffuseIntensity = GetFloatProperty(kLightIntensity);
    if (GetVector3Property(kLightDirection, value)) {
        record.x = value.x;
        record.y = value.y;
        record.z = value.z;
    }
}

// Fill is virtual, so a point light's position gets into the record through this same path.
void SceneLight::Apply() {
    LightRecord* const record = LightAddRef(light_);
    if (record == nullptr) return;
    Fill(*record);
    LightRelease(light_);
}

void SceneLight::Remove() {
    SetLightSwitch(light_, 0);
}

ScenePointLight::ScenePointLight() : SceneLight(kPointLightPropertyCount, kBlack, kBlack) {
    AttachProperty(position_, kLightPosition, 0, kPropertyVector3);
    LightRecord* const record = LightAddRef(light());
    // Set once here, as neither Fill writes the kind.
    if (record != nullptr) record->kind = kPointLight;
    LightRelease(light());
}

ScenePointLight* ScenePointLight::Create() {
    return WithReference(new ScenePointLight());
}

void ScenePointLight::Fill(LightRecord& record) {
    // The base writes the direction into x, y and z first and the position then replaces it, so
    // the order matters.
    SceneLight::Fill(record);
    Vector3 position;
    if (!GetVector3Property(kLightPosition, position)) return;
    record.x = position.x;
    record.y = position.y;
    record.z = position.z;
}

SceneFog* CreateSceneFog() {
    return SceneFog::Create();
}

SceneLight* CreateSceneLight() {
    return SceneLight::Create();
}

ScenePointLight* CreatePointLight() {
    return ScenePointLight::Create();
}

void ApplySceneElement(SceneElement& element) {
    element.Apply();
}

void RemoveSceneElement(SceneElement& element) {
    element.Remove();
}

void UpdateSceneElement(SceneElement& element, const float step) {
    element.Update(step);
}

// Compares addresses, not property values; two nulls count as the same.
bool IsSameSceneElement(const SceneElement* const a, const SceneElement* const b) {
    return a == b;
}

}  // namespace tessera
