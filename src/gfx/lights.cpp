#include "gfx/lights.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tessera {
namespace {

struct LightList {
    std::vector<std::unique_ptr<Light>> lights;
    std::uint32_t changes = 0;
};

LightList& List() {
    static LightList list;
    return list;
}

}  // namespace

Light* CreateLight() {
    LightList& list = List();
    ++list.changes;
    list.lights.push_back(std::make_unique<Light>());
    return list.lights.back().get();
}

void DestroyLight(Light* const light) {
    LightList& list = List();
    ++list.changes;
    const auto at = std::find_if(list.lights.begin(), list.lights.end(),
                                 [light](const std::unique_ptr<Light>& held) { return held.get() == light; });
    if (at == list.lights.end()) return;
    // The last light takes the freed place.
    std::swap(*at, list.lights.back());
    list.lights.pop_back();
}

LightRecord* LightAddRef(Light* const light) {
    if (light == nullptr) return nullptr;
    ++List().changes;
    ++light->editCount;
    return &light->record;
}

void LightRelease(Light* const light) {
    if (light == nullptr || light->editCount <= 0) return;
    --light->editCount;
}

void SetLightSwitch(Light* const light, const int on) {
    LightRecord* const record = LightAddRef(light);
    if (record == nullptr) return;
    record->enabled = on;
    LightRelease(light);
}

int GetLightSwitch(Light* const light) {
    const LightRecord* const record = LightAddRef(light);
    if (record == nullptr) return 0;
    const int on = record->enabled;
    LightRelease(light);
    return on;
}

std::size_t GetLightListSize() {
    return List().lights.size();
}

std::uint32_t GetLightChangeCount() {
    return List().changes;
}

void ResetLights() {
    List().lights.clear();
    List().changes = 0;
}

}  // namespace tessera
