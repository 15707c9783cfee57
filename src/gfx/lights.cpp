#include "gfx/lights.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gfx/device_facade.h"

namespace tessera {
namespace {

constexpr int kLightLimit = kDeviceLightCount;
// A cell is the square of positions nearest its grid point (cx s, cy s).
constexpr float kCellCentreFactor = 0.5f;
constexpr float kStartScore = 0.0f;

struct LightCell {
    std::uint32_t key = 0;
    std::vector<Light*> chosen;
    std::uint32_t stamp = 0;
    bool ranked = false;
};

struct LightState {
    std::vector<std::unique_ptr<Light>> lights;
    std::uint32_t changes = 0;
    int limit = kLightLimit;
    // Used from index 1; element 0 only holds the place.
    std::vector<Light*> heap = {nullptr};
    std::unordered_map<std::uint32_t, LightCell> cells;
    bool hasAppliedCell = false;
    std::uint32_t appliedCell = 0;
    bool appliedInvalid = false;
};

// Never destroyed: models kept in the model cache give back their lights when the cache goes,
// which may be after this file's statics at the program's exit.
LightState& State() {
    static LightState* const state = new LightState;
    return *state;
}

bool IsDefaultPosition(const LightRecord& record) {
    return record.x == 0.0f && record.y == 0.0f && record.z == 1.0f;
}

// Directional lights rank above positional ones; among the same kind the score decides, a tie
// counting as ranking at least as high.
bool RanksAtLeastAsHigh(const Light* const a, const Light* const b) {
    const bool aDirectional = a->record.kind == 0;
    const bool bDirectional = b->record.kind == 0;
    if (aDirectional != bDirectional) return aDirectional;
    return !(a->score < b->score);
}

void HeapPush(std::vector<Light*>& heap, Light* const light) {
    heap.push_back(light);
    std::size_t i = heap.size() - 1;
    while (i > 1 && RanksAtLeastAsHigh(heap[i], heap[i / 2])) {
        std::swap(heap[i], heap[i / 2]);
        i /= 2;
    }
}

Light* HeapPop(std::vector<Light*>& heap) {
    Light* const top = heap[1];
    heap[1] = heap.back();
    heap.pop_back();
    const std::size_t count = heap.size() - 1;
    std::size_t i = 1;
    for (;;) {
        const std::size_t left = 2 * i;
        if (left > count) break;
        const std::size_t right = left + 1;
        const std::size_t child =
            right <= count && RanksAtLeastAsHigh(heap[right], heap[left]) ? right : left;
        if (RanksAtLeastAsHigh(heap[i], heap[child])) break;
        std::swap(heap[i], heap[child]);
        i = child;
    }
    return top;
}

float Score(const Light& light, const float x, const float y, const float z, const float a, const float b) {
    const LightRecord& r = light.record;
    if (r.kind == 0) return r.ambientIntensity + r.diffuseIntensity;
    const float dx = r.x - x;
    const float dy = r.y - y;
    const float dz = r.z - z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    return r.ambientIntensity + r.diffuseIntensity / (1.0f + a * d + b * d * d);
}

int CellCoordinate(const float v) {
    return static_cast<int>(std::floor((v + kCellCentreFactor * kLightCellSize) / kLightCellSize));
}

void Rank(LightState& state, LightCell& cell, const int maximum, const float x, const float y,
          const float z) {
    cell.stamp = state.changes;
    cell.ranked = true;
    float a = 0.0f;
    float b = 0.0f;
    GetLightAttenuation(&a, &b);
    for (const auto& owned : state.lights) {
        Light* const light = owned.get();
        if (light->record.enabled == 0) continue;
        // A positional light never placed lights nothing.
        if (light->record.kind != 0 && IsDefaultPosition(light->record)) continue;
        light->score = Score(*light, x, y, z, a, b);
        HeapPush(state.heap, light);
    }
    const std::size_t take = std::min(state.heap.size() - 1, static_cast<std::size_t>(std::max(maximum, 0)));
    cell.chosen.clear();
    for (std::size_t i = 0; i < take; ++i) cell.chosen.push_back(HeapPop(state.heap));
    state.heap.resize(1);
    state.appliedInvalid = true;
}

}  // namespace

Light* CreateLight() {
    LightState& state = State();
    ++state.changes;
    auto light = std::make_unique<Light>();
    light->score = kStartScore;
    state.lights.push_back(std::move(light));
    return state.lights.back().get();
}

void DestroyLight(Light* const light) {
    LightState& state = State();
    ++state.changes;
    const auto at = std::find_if(state.lights.begin(), state.lights.end(),
                                 [light](const std::unique_ptr<Light>& held) { return held.get() == light; });
    if (at == state.lights.end()) return;
    std::swap(*at, state.lights.back());
    state.lights.pop_back();
    if (state.lights.empty()) state.cells.clear();
}

LightRecord* LightAddRef(Light* const light) {
    if (light == nullptr) return nullptr;
    ++State().changes;
    ++light->referenceCount;
    return &light->record;
}

void LightRelease(Light* const light) {
    if (light == nullptr) return;
    --light->referenceCount;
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

void SetMaxLights(const int count) {
    State().limit = std::min(count, kLightLimit);
}

int GetMaxLights() {
    return State().limit;
}

void InvalidateAppliedLights() {
    State().appliedInvalid = true;
}

std::uint32_t LightCellKey(const float x, const float y) {
    const auto cx = static_cast<std::uint32_t>(CellCoordinate(x));
    const auto cy = static_cast<std::uint32_t>(CellCoordinate(y));
    return cy << 16 | (cx & 0xFFFFu);
}

void SelectLights(const int maximum, const float x, const float y, const float z) {
    LightState& state = State();
    if (state.lights.empty()) return;
    const int m = std::min(maximum, state.limit);
    const std::uint32_t key = LightCellKey(x, y);
    LightCell& cell = state.cells[key];
    cell.key = key;
    if (!cell.ranked || cell.stamp != state.changes) {
        const float sampleX = static_cast<float>(CellCoordinate(x)) * kLightCellSize;
        const float sampleY = static_cast<float>(CellCoordinate(y)) * kLightCellSize;
        Rank(state, cell, m, sampleX, sampleY, z);
    }
    if (state.hasAppliedCell && state.appliedCell == key && !state.appliedInvalid) return;
    const int chosen = static_cast<int>(cell.chosen.size());
    for (int i = 0; i < chosen; ++i) SetLight(i, cell.chosen[static_cast<std::size_t>(i)]->record);
    for (int i = chosen; i < kDeviceLightCount; ++i) SetLightEnabled(i, false);
    state.appliedInvalid = false;
    state.hasAppliedCell = true;
    state.appliedCell = key;
}

std::size_t GetLightListSize() {
    return State().lights.size();
}

std::uint32_t GetLightChangeCount() {
    return State().changes;
}

std::size_t GetLightCellCount() {
    return State().cells.size();
}

std::size_t GetCellLights(const float x, const float y, Light** const out, const std::size_t capacity) {
    const auto found = State().cells.find(LightCellKey(x, y));
    if (found == State().cells.end()) return 0;
    const std::vector<Light*>& chosen = found->second.chosen;
    const std::size_t count = std::min(capacity, chosen.size());
    std::copy_n(chosen.begin(), count, out);
    return count;
}

void ResetLights() {
    State() = LightState{};
}

}  // namespace tessera
