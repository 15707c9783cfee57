#include "editor/app/editor_sound.h"

#include <algorithm>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/sound_data_table.h"
#include "platform/sound/sound_library.h"

namespace tessera {
namespace {

namespace sound = platform::sound;

// Preferences 40 and 41: the two channels' volumes, 0 to 100.
constexpr int kFirstVolumePref = 40;
constexpr int kSecondVolumePref = 41;
constexpr float kVolumeFactor = 0.01f;
constexpr int kStreamPriority = 1;
constexpr const char* kNoSoundWarning = "The map editor found no sound device and plays no sound.";
// The tag of every stream's one-shot voice (the library tells its end by it).
constexpr std::uintptr_t kStreamTag = 0x53747265u;

struct EditorSound {
    std::unique_ptr<sound::SoundLibrary> library;
    int streams = 0;
    std::function<void(void*)> done;
    void* doneData = nullptr;
};

EditorSound& State() {
    static EditorSound state;
    return state;
}

void OnStreamEnded(std::uintptr_t) {
    EditorSound& state = State();
    state.streams = std::max(0, state.streams - 1);
    if (state.done) state.done(state.doneData);
}

}  // namespace

std::uintptr_t StartEditorSound(std::unique_ptr<sound::SoundLibrary> library) {
    EditorSound& state = State();
    if (state.library != nullptr) return IsEditorSoundStarted();
    if (library == nullptr) library = sound::MakeDeviceSoundLibrary();
    if (library == nullptr || !library->Start()) {
        WarnOnce(kNoSoundWarning, 1);
        return 0;
    }
    state.library = std::move(library);
    state.library->SetOnceCallbacks(nullptr, &OnStreamEnded);
    ApplySoundVolumes();
    return IsEditorSoundStarted();
}

void ApplySoundVolumes() {
    sound::SoundLibrary* const library = State().library.get();
    if (library == nullptr) return;
    library->SetChannelVolume(0,
                              static_cast<float>(GetEditorPrefInt(kFirstVolumePref, false)) * kVolumeFactor);
    library->SetChannelVolume(1,
                              static_cast<float>(GetEditorPrefInt(kSecondVolumePref, false)) * kVolumeFactor);
}

void StopEditorSound() {
    EditorSound& state = State();
    if (state.library != nullptr) state.library->Shutdown();
    state.library.reset();
    state.streams = 0;
}

std::uintptr_t IsEditorSoundStarted() {
    return reinterpret_cast<std::uintptr_t>(State().library.get());
}

void SetSoundDoneCallback(std::function<void(void*)> callback, void* const data) {
    State().done = std::move(callback);
    State().doneData = data;
}

int OpenSoundStream(const char* const file, const SoundStreamParameters& parameters) {
    EditorSound& state = State();
    if (state.library == nullptr || file == nullptr) return 1;
    const std::uint32_t flags = sound::kVoiceStreams | (parameters.flag != 0 ? sound::kVoiceLoops : 0u);
    const int volume = static_cast<int>(std::clamp(parameters.second, 0.0f, 1.0f) *
                                        static_cast<float>(sound::kMaxVoiceVolume));
    const int played = state.library->PlayOnce(file, parameters.first, flags, kStreamPriority, volume, 1.0f,
                                               nullptr, kStreamTag);
    if (played != sound::kOncePlayed) return 1;
    ++state.streams;
    return 0;
}

int PlayNamedSound(const char* const name) {
    EditorSound& state = State();
    if (state.library == nullptr || name == nullptr) return 1;
    const SoundDataTable* const table = GetSoundDataTable();
    const int entry = table != nullptr ? table->FindByName(name) : -1;
    if (entry < 0 || table->GetFileCount(entry) == 0) return 1;
    const std::string file = std::string(table->GetFolder(entry)) + table->GetFileName(entry, 0);
    const int played = state.library->PlayOnce(file.c_str(), 0, 0u, kStreamPriority,
                                               static_cast<int>(sound::kMaxVoiceVolume), 1.0f, nullptr, 0);
    return played == sound::kOncePlayed ? 0 : 1;
}

int GetSoundStreamCount() {
    return State().streams;
}

void ResetSoundStreamCount() {
    State().streams = 0;
}

void UpdateEditorSound() {
    if (sound::SoundLibrary* const library = State().library.get()) library->Update();
}

}  // namespace tessera
