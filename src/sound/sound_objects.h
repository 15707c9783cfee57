#pragma once
// Sounds that live longer than one play (looping ambient sounds, sounds a script starts and
// stops, the music object, the voices of agent sound sets): made from a sound name or a bare file
// path, started, stopped with or without a fade, let go once ended, and changed by setters. The
// update moves them through their states.

#include <cstdint>

#include "object/object_handle.h"
#include "sound/sound_voice.h"

namespace tessera {

class Agent;

// The creator holds the one reference; null when the name is unknown, has no file or the file
// does not open (notes go to the sound log).
SoundObject* CreateSound(const char* name, std::int32_t parameter, bool looping, bool positional, int fadeInStep,
                         int fadeOutStep, std::uint32_t flags, const char* effectSetName);
int StartSound(SoundObject* sound, bool fadeIn);
void StopSound(SoundObject* sound, bool fadeOut);
// The caller's reference goes now (not playing) or once the sound has ended.
void ReleaseSoundWhenDone(SoundObject* sound);
int IsSoundFadingOut(const SoundObject* sound);
// Only units are followed; anything else detaches.
void AttachSoundToAgent(SoundObject* sound, const Agent* agent);
void SetSoundPosition(SoundObject* sound, const float* position, const float* orientation, const float* second);
// Setters of local definitions (a shared definition never changes).
void SetSoundChannel(SoundObject* sound, int channel);
void SetSoundVolumeAndPitch(SoundObject* sound, int volume, const float* pitch);
void SetSoundDistances(SoundObject* sound, const float* minMax, const float* cutoff);
void SetSoundCone(SoundObject* sound, const float* angles, int outsideVolume);
void ReplaceSoundSettings(SoundObject* sound, const char* name);
int IsSoundPlaying(const SoundObject* sound);
// The play length of the sound's file in milliseconds; 0 for a null sound.
std::uint32_t GetSoundLength(const SoundObject* sound);

// Streamed voices: made from a streamed sound definition; the update starts them.
StreamVoice* CreateStreamVoice(const char* name, std::int32_t parameter, int fadeInStep, int fadeOutStep,
                               std::uint32_t flags);
int StartStreamVoice(StreamVoice* voice);
void StopStreamVoice(StreamVoice* voice);
void SetStreamVolumeAndPitch(StreamVoice* voice, int volume, const float* pitch);
void SetStreamPoint(StreamVoice* voice, float x, float y, float z);
void ReleaseStreamWhenDone(StreamVoice* voice);

}  // namespace tessera
