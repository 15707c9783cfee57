#include "ui/game/world/world_scene_light.h"

#include "gfx/device_facade.h"
#include "gfx/lights.h"

namespace tessera {
namespace {

// From above and behind the usual camera's left shoulder, with an ambient share so that the
// faces turned away from it still show their texture.
constexpr float kSunX = -0.35f;
constexpr float kSunY = 0.45f;
constexpr float kSunZ = -0.82f;
constexpr std::uint32_t kSunAmbient = 0xFF707070u;
constexpr std::uint32_t kSunDiffuse = 0xFFE8E4DCu;

bool IsSceneSet(const std::int32_t set) {
    return set == 1 || set == 2;
}

}  // namespace

WorldSceneLight::WorldSceneLight() : sun_(CreateLight()) {
    if (sun_ == nullptr) return;
    LightRecord& record = *LightAddRef(sun_);
    record.enabled = 0;
    record.kind = 0;
    record.x = kSunX;
    record.y = kSunY;
    record.z = kSunZ;
    record.ambientColor = kSunAmbient;
    record.diffuseColor = kSunDiffuse;
    record.ambientIntensity = 1.0f;
    record.diffuseIntensity = 1.0f;
    LightRelease(sun_);
}

WorldSceneLight::~WorldSceneLight() {
    DestroyLight(sun_);
}

void WorldSceneLight::SetLightSet(const std::int32_t set, const bool on) {
    if (!IsSceneSet(set) || sun_ == nullptr) return;
    if (on == on_) return;
    on_ = on;
    SetLightSwitch(sun_, on ? 1 : 0);
}

void WorldSceneLight::BeginShading() {
    if (on_) SetRenderFlag(kRenderFlagLighting, true);
}

void WorldSceneLight::EndShading() {
    SetRenderFlag(kRenderFlagLighting, false);
}

}  // namespace tessera
