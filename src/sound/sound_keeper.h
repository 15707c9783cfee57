#pragma once
// The sounds that the game holds across a saved game (the looping sounds and streamed voices that a
// map script starts and keeps): each is kept under a handle of the keeper's own, which its holder
// stores in place of the voice. A saved game writes them with their records and makes them again
// under the same handles when it loads; the holder lets go of its sound through the keeper.

#include <cstddef>
#include <cstdint>

// The records each kept voice is saved with.
#include "sound/sound_save.h"

namespace tessera {

using KeptSoundHandle = std::uint32_t;
inline constexpr KeptSoundHandle kNoKeptSound = 0;

// Takes over the creator's reference; kNoKeptSound for null.
KeptSoundHandle KeepSound(SoundObject* sound);
KeptSoundHandle KeepStream(StreamVoice* voice);
// Null for a handle that holds no voice of that kind: never given, released, or not made again by
// a load (a sound that was ending, or whose name no longer plays).
SoundObject* GetKeptSound(KeptSoundHandle handle);
StreamVoice* GetKeptStream(KeptSoundHandle handle);
// The handle holds nothing more; the voice goes once it has ended (a looping one is stopped by
// its holder first).
void ReleaseKeptSound(KeptSoundHandle handle);
// Stops every kept voice with its fade and lets it go: the game that held them ended.
void ReleaseKeptSounds();
std::size_t GetKeptSoundCount();

// The kept voices in handle order, each with its handle and kind, then its record.
void SaveKeptSounds(platform::objects::MemoryStream& stream);
// Replaces the kept voices with the saved ones (after the game's objects have loaded: a sound
// names its unit by handle). False, with the stream failed and the kept voices as they were, when
// the record is damaged.
bool LoadKeptSounds(platform::objects::MemoryStream& stream);

}  // namespace tessera
