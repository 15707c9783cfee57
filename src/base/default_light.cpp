/*
 * Owns a single default light through one shared pointer, null while there is none.
 * CreateDefaultLightSet replaces the light and fills its record; the later calls check the pointer
 * first and keep the record open through a LightEdit while they work.
 */
#include "base/default_light.h"

#include "base/graphics_hooks.h"

namespace tessera {
namespace {

struct DefaultLight {
    Light* light = nullptr;
};

DefaultLight& State() {
    static DefaultLight state;
    return state;
}

// Holds the light open for the scope, so no selection runs on a half-written record.
class LightEdit {
  public:
    explicit LightEdit(Light* const light) : light_(light), record_(graphics::LightAddRef(light)) {}
    ~LightEdit() {
        // Only a successful LightAddRef is paired with a release.
        if (record_ != nullptr) graphics::LightRelease(light_);
    }
    LightEdit(const LightEdit&) = delete;
    LightEdit& operator=(const LightEdit&) = delete;
    LightRecord* record() const { return record_; }

  private:
    Light* light_;
    LightRecord* record_;
};

}  // namespace

void CreateDefaultLightSet() {
    ReleaseDefaultLightSet();
    Light* const light = graphics::CreateLight();
    // Stored before the checks, so a failed creation leaves null and a light whose record did not
    // open can still be released.
    State().light = light;
    if (light == nullptr) return;
    const LightEdit edit(light);
    LightRecord* const record = edit.record();
    if (record == nullptr) return;
    record->enabled = 0;
    record->kind = 0;
    record->x = 0.0f;
    record->y = 0.0f;
    record->z = 1.0f;
    record->ambientColor = 0xFFFFFFFFu;
    record->diffuseColor = 0xFFFFFFFFu;
    record->ambientIntensity = 1.0f;
    record->diffuseIntensity = 0.0f;
}

void ReleaseDefaultLightSet() {
    Light* const light = State().light;
    // Cleared first, so GetDefaultLight cannot return a light being destroyed.
    State().light = nullptr;
    graphics::DestroyLight(light);
}

Light* GetDefaultLight() {
    return State().light;
}

void SetDefaultLightSwitch(const int on) {
    Light* const light = State().light;
    if (light == nullptr) return;
    const LightEdit edit(light);
    // Inverted: on = 1 sets the switch to 0, on = 0 sets it to 1.
    graphics::SetLightSwitch(light, on != 0 ? 0 : 1);
}

int RefreshLightSelection() {
    Light* const light = State().light;
    if (light == nullptr) return 0;
    const LightEdit edit(light);
    // The query runs before edit is destroyed, so the record is still open.
    return graphics::GetLightSwitch(light) == 0 ? 1 : 0;
}

void EnableModelLightsIfSettled(ModelInstance* const instance, const int on) {
    if (RefreshLightSelection() != 1) return;
    ModelLightsPort::Get().Switch(instance, on);
}

}  // namespace tessera
