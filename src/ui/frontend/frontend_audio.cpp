/*
 * Keeps at most one ambience sound for the front end and passes music requests on to the sound
 * functions. The wanted name is stored apart from the sound, so the sound can be stopped and later
 * started again under the same name. SetScreenAmbience and ClearScreenAmbience change the name;
 * the settings listener only starts or stops the sound.
 */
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

struct AmbienceState {
    std::string name;
};

AmbienceState& State() {
    static AmbienceState state;
    return state;
}

}  // namespace

void FrontEndAudio::PlayMusicList(const char* const key) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    tessera::PlayMusicList(key, kMusicLoop, -1);
}

void FrontEndAudio::StopMusic(const bool fade) {
    tessera::StopMusic(fade);
}

bool FrontEndAudio::CreateAmbience(const char* const name) {
    // An existing sound is kept whatever name is passed, so a change of name has to release the
    // old one first.
    if (ambience_ == nullptr)
        ambience_ = CreateSound(name, 0, true, false, kAmbienceFadeStep, kAmbienceFadeStep, kVoiceKindStream,
                                nullptr);
    return ambience_ != nullptr;
}

void FrontEndAudio::StartAmbience() {
    if (ambience_ != nullptr) StartSound(ambience_, true);
}

void FrontEndAudio::ReleaseAmbience(const bool fade) {
    if (ambience_ == nullptr) return;
    // The sound is stopped, handed over to be released when done, and forgotten at once, so a new
    // one can be created while the old fades.
    StopSound(ambience_, fade);
    ReleaseSoundWhenDone(ambience_);
    ambience_ = nullptr;
}

bool FrontEndAudio::IsSoundBusy() {
    return SoundVoicesBusy() != 0;
}

FrontEndAudio& GetFrontEndAudio() {
    return FrontEndAudioPort::Get();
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
    // Comparison and storage use the same cut, so an overlong name given twice still counts as the
    // same.
    const std::size_t length = strnlen(text, kAmbienceNameSize - 1);
    if (State().name.compare(0, std::string::npos, text, length) == 0) {
        // The same name: a running sound goes on, a missing one starts.
        if (!GetFrontEndAudio().HasAmbience()) StartScreenAmbience();
        return;
    }
    // Comes before the assignment because clearing also empties the stored name.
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
    // The name is kept here, so a later change of the settings can start the ambience again.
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
    // Removing first keeps repeated calls from adding the listener twice.
    RemoveSoundFeatureListener(SoundFeatureListener);
    AddSoundFeatureListener(SoundFeatureListener, nullptr);
}

void UnregisterSoundSettingsHandler() {
    RemoveSoundFeatureListener(SoundFeatureListener);
}

}  // namespace tessera
