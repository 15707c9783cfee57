#pragma once
// The editor's own sound, without the game's sound manager: the sound library started for the
// previews, the two volume preferences, and streamed sound files with a completion callback. A
// failed start leaves the editor silent.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sound/sound_library.h"

namespace tessera {

// {flag, first value, second value}: the flag plays the stream looped when 1, the first value is
// its channel and the second its volume in hundredths (0..100).
struct SoundStreamParameters {
    std::int32_t flag = 0;
    std::int32_t first = 0;
    float second = 1.0f;
};

// The device's library, or the one given (tests hand in a recording one). Non-zero when it
// started; a warning once, and 0, when it did not.
std::uintptr_t StartEditorSound(std::unique_ptr<platform::sound::SoundLibrary> library = nullptr);
void ApplySoundVolumes();
void StopEditorSound();
std::uintptr_t IsEditorSoundStarted();
// One callback for the whole editor, told when a stream ends.
void SetSoundDoneCallback(std::function<void(void* data)> callback, void* data);
// 0 when the stream plays (and counts), else non-zero.
int OpenSoundStream(const char* file, const SoundStreamParameters& parameters);
// Plays one file of the sound table's entry of that name (letter case ignored), each of its files
// with the same chance from the editor's own random stream (never the game's synchronized ones),
// at the entry's volume and pitch; it counts as a stream until it ends. 0 when it plays, else
// non-zero (no entry, no sound).
int PlaySoundSetPreview(const char* name);
// The preview volumes, editor preferences 40 and 41: a value is clamped to 0..100 and stored, and
// both reach the library's two channels again.
void SetPreviewVolume1(int value);
int GetPreviewVolume1();
void SetPreviewVolume2(int value);
int GetPreviewVolume2();
// Streams that play now; the sound preview resets it when it stops every sound.
int GetSoundStreamCount();
void ResetSoundStreamCount();
// Once a frame: what ended since the last call.
void UpdateEditorSound();

}  // namespace tessera
