/*
 * Plays sound previews for the editor through one sound library that is held in a single shared
 * state. StartEditorSound must succeed before anything can be heard; until then the play functions
 * return 1 and the volume and update calls do nothing to the library. Each accepted play raises a
 * stream count, and the library's end callback lowers it and then tells the registered listener.
 * Volumes live in the editor preferences and are pushed to the library at the start and after each
 * change.
 */
#include "editor/app/editor_sound.h"

#include <algorithm>
#include <random>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "base/text_utilities.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/sound_data_table.h"
#include "platform/sound/sound_library.h"

namespace tessera {
namespace {

namespace sound = platform::sound;

// Preferences 40 and 41: the two channels' volumes, 0 to 100.
constexpr int kFirstVolumePref = 40;
constexpr int kSecondVolumePref = 41;
constexpr int kMaxPreviewVolume = 100;
// Turns a preference of 0 to 100 into a channel volume of 0 to 1, so 40 becomes 0.4.
constexpr float kVolumeFactor = 0.01f;
constexpr int kStreamPriority = 1;
constexpr const char* kNoSoundWarning = "The map editor found no sound device and plays no sound.";
// The tag of every stream's one-shot voice (the library tells its end by it).
constexpr std::uintptr_t kStreamTag = 0x53747265u;

// A null library is the one sign that sound is not started. The stream count covers voices the
// library accepted and has not yet reported as ended.
struct EditorSound {
    std::unique_ptr<sound::SoundLibrary> library;
    int streams = 0;
    // Which file of a sound set a preview plays: the editor's own, seeded anew at each start.
    std::minstd_rand choice{std::random_device{}()};
    std::function<void(void*)> done;
    void* doneData = nullptr;
};

EditorSound& State() {
    static EditorSound state;
    return state;
}

// All voices carry the same tag, so the argument is ignored. The count is lowered before the
// listener runs, so a listener that asks for it after the last voice sees 0. The floor at 0
// matters after ResetSoundStreamCount, when voices counted earlier may still end.
void OnStreamEnded(std::uintptr_t) {
    EditorSound& state = State();
    state.streams = std::max(0, state.streams - 1);
    if (state.done) state.done(state.doneData);
}

}  // namespace

// Returns the library's address as a number, or 0 on failure. If sound is already started, the
// library passed in is dropped and the running one stays. A failed start leaves the state without
// a library, so a later call can try again.
std::uintptr_t StartEditorSound(std::unique_ptr<sound::SoundLibrary> library) {
    EditorSound& state = State();
    if (state.library != nullptr) return IsEditorSoundStarted();
    if (library == nullptr) library = sound::MakeDeviceSoundLibrary();
    if (library == nullptr || !library->Start()) {
        WarnOnce(kNoSoundWarning, 1);
        return 0;
    }
    // The library must be stored before the volumes are applied, because ApplySoundVolumes looks
    // it up in the state and returns early when it finds none.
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

// The listener and its data survive a stop and serve again after the next start.
void StopEditorSound() {
    EditorSound& state = State();
    if (state.library != nullptr) state.library->Shutdown();
    state.library.reset();
    state.streams = 0;
}

std::uintptr_t IsEditorSoundStarted() {
    return reinterpret_cast<std::uintptr_t>(State().library.get());
}

// An empty callback turns the notice off. The data pointer is only stored and handed back, never
// freed, so it must stay valid until it is replaced.
void SetSoundDoneCallback(std::function<void(void*)> callback, void* const data) {
    State().done = std::move(callback);
    State().doneData = data;
}

// Returns 0 when the sound plays and 1 when it does not, so the result must not be read as a
// success flag.
int OpenSoundStream(const char* const file, const SoundStreamParameters& parameters) {
    EditorSound& state = State();
    if (state.library == nullptr || file == nullptr) return 1;
    const std::uint32_t flags = sound::kVoiceStreams | (parameters.flag != 0 ? sound::kVoiceLoops : 0u);
    // The requested volume is a fraction: 0.5 gives half of kMaxVoiceVolume, and values outside 0
    // to 1 are clamped.
    const int volume = static_cast<int>(std::clamp(parameters.second, 0.0f, 1.0f) *
                                        static_cast<float>(sound::kMaxVoiceVolume));
    const int played = state.library->PlayOnce(file, parameters.first, flags, kStreamPriority, volume, 1.0f,
                                               nullptr, kStreamTag);
    if (played != sound::kOncePlayed) return 1;
    // Counted only once the library has accepted the voice; a refused play would bring no end
    // callback to lower the count again.
    ++state.streams;
    return 0;
}

int PlaySoundSetPreview(const char* const name) {
    EditorSound& state = State();
    if (state.library == nullptr || name == nullptr) return 1;
    const SoundDataTable* const table = GetSoundDataTable();
    if (table == nullptr) return 1;
    int entry = table->FindByName(name);
    // Runs only if the direct lookup gave a negative index, and stops at the first match because
    // entry is then no longer negative.
    for (int n = 0; entry < 0 && n < table->GetCount(); ++n)
        if (TextEquals(table->GetEntry(n).name.c_str(), name, false)) entry = n;
    // The empty set must be turned away here, since the distribution below needs an upper bound of
    // at least 0. With three files it picks 0, 1 or 2.
    if (entry < 0 || table->GetFileCount(entry) == 0) return 1;
    std::uniform_int_distribution<int> pick(0, table->GetFileCount(entry) - 1);
    // Folder and file name are joined as they are, so the folder must bring its own closing
    // separator.
    const std::string file =
        std::string(table->GetFolder(entry)) + table->GetFileName(entry, pick(state.choice));
    const SoundSettings& settings = table->GetEntry(entry).settings;
    // An unset volume plays at full volume, an unset pitch at the file's own.
    const int volume = settings.volume < 0
                           ? sound::kMaxVoiceVolume
                           : std::min(settings.volume, static_cast<int>(sound::kMaxVoiceVolume));
    // Zero, negative values and anything from kUnsetFloat upward count as unset.
    const float pitch =
        settings.pitch > 0.0f && settings.pitch < SoundSettings::kUnsetFloat ? settings.pitch : 1.0f;
    // No flags are passed, so a preview neither streams nor loops, yet it carries the stream tag
    // and is counted like a stream.
    const int played = state.library->PlayOnce(file.c_str(), settings.channel < 0 ? 0 : settings.channel, 0u,
                                               kStreamPriority, volume, pitch, nullptr, kStreamTag);
    if (played != sound::kOncePlayed) return 1;
    ++state.streams;
    return 0;
}

namespace {

// The preference is written first because ApplySoundVolumes reads it back. A value of 130 is
// stored as 100 and -5 as 0, and the setting is kept even when no library is running.
void SetPreviewVolume(const int pref, const int value) {
    SetEditorPrefInt(pref, std::clamp(value, 0, kMaxPreviewVolume));
    ApplySoundVolumes();
}

}  // namespace

void SetPreviewVolume1(const int value) {
    SetPreviewVolume(kFirstVolumePref, value);
}

int GetPreviewVolume1() {
    return GetEditorPrefInt(kFirstVolumePref, false);
}

void SetPreviewVolume2(const int value) {
    SetPreviewVolume(kSecondVolumePref, value);
}

int GetPreviewVolume2() {
    return GetEditorPrefInt(kSecondVolumePref, false);
}

int GetSoundStreamCount() {
    return State().streams;
}

// Clears only the counter; voices that are playing go on and still report their end.
void ResetSoundStreamCount() {
    State().streams = 0;
}

void UpdateEditorSound() {
    if (sound::SoundLibrary* const library = State().library.get()) library->Update();
}

}  // namespace tessera
