#include "ui/frontend/frontend_audio.h"

#include <cstring>

#include "sound/sound_manager.h"
#include "sound/sound_music.h"
#include "sound/sound_objects.h"
#include "sound/sound_voice.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

// The feature switches the ambience follows: sound on and streamed sounds.
constexpr std::uint32_t kAmbienceFeatures = kSoundOn | kSoundStreams;
constexpr int kAmbienceFadeStep = 6;

class SoundServiceAudio final : public FrontEndAudio {
  public:
    void PlayMusicList(const char* const key) override { tessera::PlayMusicList(key, kMusicLoop, -1); }
    void StopMusic(const bool fade) override { tessera::StopMusic(fade); }
    bool CreateAmbience(const char* const name) override {
        if (sound_ == nullptr)
            sound_ = CreateSound(name, 0, true, false, kAmbienceFadeStep, kAmbienceFadeStep, kVoiceKindStream, nullptr);
        return sound_ != nullptr;
    }
    bool HasAmbience() const override { return sound_ != nullptr; }
    void StartAmbience() override {
        if (sound_ != nullptr) StartSound(sound_, true);
    }
    void ReleaseAmbience(const bool fade) override {
        if (sound_ == nullptr) return;
        StopSound(sound_, fade);
        ReleaseSoundWhenDone(sound_);
        sound_ = nullptr;
    }
    bool IsSoundBusy() override { return SoundVoicesBusy() != 0; }

  private:
    SoundObject* sound_ = nullptr;
};

struct AmbienceState {
    FrontEndAudio* installed = nullptr;
    std::string name;
};

AmbienceState& State() {
    static AmbienceState state;
    return state;
}

SoundServiceAudio& ServiceAudio() {
    static SoundServiceAudio audio;
    return audio;
}

}  // namespace

void SetFrontEndAudio(FrontEndAudio* const audio) {
    State().installed = audio;
}

FrontEndAudio& GetFrontEndAudio() {
    if (State().installed != nullptr) return *State().installed;
    return ServiceAudio();
}

bool IsSoundBusy() {
    return GetFrontEndAudio().IsSoundBusy();
}

void StartScreenAmbience() {
    FrontEndAudio& audio = GetFrontEndAudio();
    if (!audio.HasAmbience() && !audio.CreateAmbience(State().name.c_str())) return;
    audio.StartAmbience();
}

void StopScreenAmbience(const bool fade) {
    GetFrontEndAudio().ReleaseAmbience(fade);
}

void SetScreenAmbience(const char* const name) {
    const char* const text = name != nullptr ? name : "";
    const std::size_t length = strnlen(text, kAmbienceNameSize - 1);
    if (State().name.compare(0, std::string::npos, text, length) == 0) {
        // The same name: a running sound goes on, a missing one starts.
        if (!GetFrontEndAudio().HasAmbience()) StartScreenAmbience();
        return;
    }
    if (GetFrontEndAudio().HasAmbience()) ClearScreenAmbience(true);
    State().name.assign(text, length);
    StartScreenAmbience();
}

void ClearScreenAmbience(const bool fade) {
    State().name.clear();
    StopScreenAmbience(fade);
}

const std::string& GetScreenAmbienceName() {
    return State().name;
}

void OnSoundSettingsChanged(const unsigned changed, const int on, void* /*context*/) {
    if ((changed & kAmbienceFeatures) == 0) return;
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr) return;
    if (manager->currentRow() >= kNoScreenRow || State().name.empty()) {
        StopScreenAmbience(true);
        return;
    }
    if (on != 0) {
        StartScreenAmbience();
    } else {
        StopScreenAmbience(false);
    }
}

namespace {
void SoundFeatureListener(const std::uint32_t changed, const int on, void* const context) {
    OnSoundSettingsChanged(changed, on, context);
}
}  // namespace

void ReregisterSoundSettingsHandler() {
    RemoveSoundFeatureListener(SoundFeatureListener);
    AddSoundFeatureListener(SoundFeatureListener, nullptr);
}

void UnregisterSoundSettingsHandler() {
    RemoveSoundFeatureListener(SoundFeatureListener);
}

}  // namespace tessera
