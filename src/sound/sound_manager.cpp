#include "sound/sound_manager.h"

#include <map>
#include <string>

#include "base/option_store.h"
#include "base/step_trace.h"

namespace tessera {
namespace {

constexpr std::uint32_t kKnownFeatures = 0x1 | 0x2 | 0x8 | 0x10 | 0x20 | 0x200 | 0x400;

struct SoundState {
    bool started = false;
    int mode = 0;
    std::int32_t startParameters[2] = {};
    std::uint32_t features = 0;
    float volumes[2] = {1.0f, 1.0f};
    std::map<TypeCode, std::string> soundSets;
};

SoundState& State() {
    static SoundState state;
    return state;
}

std::int32_t ReadOption(const int n) {
    std::int32_t value = 0;
    if (OptionStore* const store = GetOptionStore()) store->GetNumber(n, value);
    return value;
}

}  // namespace

void SoundStartup(int /*bufferMs*/, int /*flags*/, int /*device*/) {
    TraceStep("SoundStartup");
    SoundState& s = State();
    const std::int32_t mode = ReadOption(16);
    s.mode = (mode < 0 || mode > 2) ? 0 : mode;
    s.startParameters[0] = ReadOption(27);
    s.startParameters[1] = ReadOption(28);
    s.started = true;
}

int GetSoundMode() {
    return State().mode;
}

void SoundModeThreeStep(const char* /*name*/) {
    TraceStep("SoundModeThreeStep");
}

void SoundShutdown(int /*flags*/) {
    TraceStep("SoundShutdown");
    State().started = false;
}

bool IsSoundStarted() {
    return State().started;
}

void SetSoundFeature(const std::uint32_t feature, const int on, int /*extra*/) {
    if ((feature & kKnownFeatures) != feature) return;
    SoundState& s = State();
    s.features = on != 0 ? (s.features | feature) : (s.features & ~feature);
}

std::uint32_t GetSoundFeatures() {
    return State().features;
}
void SetFirstSoundVolume(const float volume) {
    State().volumes[0] = volume;
}
void SetSecondSoundVolume(const float volume) {
    State().volumes[1] = volume;
}
float GetFirstSoundVolume() {
    return State().volumes[0];
}
float GetSecondSoundVolume() {
    return State().volumes[1];
}

void RegisterTypeSoundSet(const TypeCode code, const char* name) {
    State().soundSets[code] = name != nullptr ? name : "";
}

const char* GetTypeSoundSet(const TypeCode code) {
    const auto& sets = State().soundSets;
    const auto found = sets.find(code);
    return found != sets.end() ? found->second.c_str() : "";
}

void ResetSoundManager() {
    State() = SoundState{};
}

}  // namespace tessera
