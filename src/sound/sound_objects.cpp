/*
 * Creates, starts, stops and adjusts the two kinds of voices: sounds, made from a named definition
 * or a bare file path, and streams, made from the stream table. Creation opens a library voice
 * without starting it and gives the caller one reference. The start functions check the feature
 * switches and the range, then record what should happen as a state number; sounds are started in
 * the library directly, while streams are left in state 0 for the update. The caller ends with a
 * release function, which lets a voice that still plays finish first.
 */
#include "sound/sound_objects.h"

#include <algorithm>
#include <cstring>

#include "object/agent.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_tables.h"

namespace tessera {
namespace {

using platform::sound::SoundLibrary;

constexpr std::size_t kPathLength = 260;
constexpr std::uint32_t kMusicLibraryFlags = 0x10010;

SoundLibrary* Library() {
    return SoundState().library.get();
}

bool SoundIsOff() {
    return (SoundState().flags & kSoundOn) == 0;
}

// A kind switched off while its category is.
bool KindSwitchedOff(const std::uint32_t flags) {
    const std::uint32_t on = SoundState().flags;
    return ((flags & kVoiceKindInterface) != 0 && (on & kSoundInterface) == 0) ||
           ((flags & kVoiceKindUnit) != 0 && (on & kSoundUnits) == 0) ||
           ((flags & kVoiceKindStream) != 0 && (on & kSoundStreams) == 0);
}

// The definition for a bare file path: its only file is the path, and the sound owns it.
NamedSoundEntry* MakePathDefinition(SoundObject& sound, const char* path, const bool positional,
                                    const char* effectSetName) {
    // Filled first because the definition's name points into this string; localName must not
    // change while the definition is in use.
    sound.localName.assign(path, strnlen(path, kPathLength - 1));
    auto* const d = new NamedSoundEntry;
    d->name = sound.localName.c_str();
    d->files.assign(1, sound.localName.c_str());
    d->effectSet = effectSetName != nullptr && *effectSetName != '\0' ? FindSoundEffectSet(effectSetName) : nullptr;
    if (positional) d->flags |= kSoundPositional;
    return d;
}

// The caller's reference goes now (not playing) or becomes the end marker.
void ReleaseVoiceWhenDone(SoundVoice& voice) {
    // A voice that is silent has no end to wait for, so the reference goes at once.
    if (!voice.IsPlaying()) {
        voice.Release();
        return;
    }
    if (voice.HasEndMarker()) {
        // The marker already holds the voice: only a reference beside it goes.
        if (voice.RefCount() > 1) voice.Release();
        return;
    }
    // The marker must hold the voice before the caller's reference goes, or the count could reach
    // zero while it still plays.
    voice.SetEndMarker();
    voice.Release();
}

// Guards the setters that write to the definition: a borrowed table definition is shared, and a
// change to it would reach other sounds of that name.
bool IsLocal(const SoundObject* sound) {
    return sound != nullptr && sound->definitionIsLocal && sound->definition != nullptr;
}

}  // namespace

// Returns a sound in state 3 with its voice open at volume 0 and one reference for the caller, or
// null when the name, the definition, the file or the voice is missing. StartSound makes it
// audible.
SoundObject* CreateSound(const char* name, const std::int32_t parameter, const bool looping, const bool positional,
                         const int fadeInStep, const int fadeOutStep, std::uint32_t flags,
                         const char* effectSetName) {
    ManagerState& s = SoundState();
    if (name == nullptr || *name == '\0' || !s.library) return nullptr;
    // A caller that names no kind gets the general one, which KindSwitchedOff does not test.
    if ((flags & kVoiceKinds) == 0) flags |= kVoiceKindOther;
    NamedSoundEntry* definition = nullptr;
    bool local = false;
    auto* sound = new SoundObject(s.objects, nullptr, (flags & kVoiceFileName) != 0);
    // This is the reference the caller receives; on the error paths fail gives it back.
    sound->AddRef();
    sound->SetState(3);
    sound->flags = flags;
    if (effectSetName != nullptr) sound->effectSetName.assign(effectSetName, strnlen(effectSetName, kPathLength - 1));
    // With kVoiceFileName the name is taken as a path and no definition is looked up.
    if ((flags & kVoiceFileName) != 0) {
        definition = MakePathDefinition(*sound, name, positional, effectSetName);
        local = true;
    } else {
        int foundLocally = 0;
        definition = FindSoundDefinition(name, &foundLocally, (flags & kVoiceQuiet) != 0);
        local = foundLocally != 0;
    }
    sound->definition = definition;
    sound->definitionIsLocal = local;
    auto fail = [&](const char* why) -> SoundObject* {
        SoundNote(5, "sound: %s: %s", name, why);
        sound->Release();
        return nullptr;
    };
    if (definition == nullptr) return fail("no sound definition");
    char path[kPathLength] = {};
    definition->PickFile(path, sizeof path, kPickNextInOrder, 0, GetSoundTables().random);
    if (path[0] == '\0') return fail("no file to play");
    sound->file = path;
    // Steps are at least 1, since a fade with a step of 0 would never move.
    sound->fadeInStep = std::max(fadeInStep, 1);
    sound->fadeOutStep = std::max(fadeOutStep, 1);
    sound->looping = looping;
    sound->params.flags = 0;
    CopyDefinitionToParams(*definition, sound->params);
    ApplySoundEffectSet(sound->params, *definition, DistanceEffectAllowed(), s.listener);
    int priority = definition->priority;
    // Later files rank differently: priority 10 with lastChosenFile 2 gives 12. The value -1 means
    // no file was chosen and adds nothing.
    if ((definition->flags & kSoundPriorityByFile) != 0 && definition->lastChosenFile != -1) {
        priority += definition->lastChosenFile;
    }
    std::uint32_t libraryFlags = SoundLibraryFlags(definition->flags) | (looping ? platform::sound::kVoiceLoops : 0);
    if ((flags & kVoiceKindMusic) != 0) {
        libraryFlags |= kMusicLibraryFlags;
        // A path definition is the sound's own; a table's definition is only borrowed here.
        if (local) definition->channel = kMusicChannel;
        // Replaces the definition's priority, including any amount added for the file.
        priority = -1;
    }
    (void)parameter;  // what the library may use to tell its callers apart; this mixer has none
    const auto voice = s.library->OpenVoice(path, definition->channel, libraryFlags, priority);
    if (voice == 0) return fail("the file does not open");
    s.library->SetPitch(voice, definition->GetPitch(GetSoundTables().random));
    // Silent until started, which is also the level from which a fade in normally begins.
    s.library->SetVolume(voice, 0);
    sound->SetVoice(voice);
    SoundNote(5, "sound: made %s", name);
    return sound;
}

// Returns 0 only for null. A result of 1 means the request was taken, not that the sound can be
// heard: it may be switched off, out of range or without a channel.
int StartSound(SoundObject* sound, const bool fadeIn) {
    if (sound == nullptr) return 0;
    // The state for a sound that is switched off: 8 for a looping one, 3 for one that plays once.
    const int rest = sound->looping ? 8 : 3;
    if (SoundIsOff()) {
        SoundNote(5, "sound: %s waits for sound to be switched on", sound->file.c_str());
        sound->SetState(rest);
        return 1;
    }
    if (KindSwitchedOff(sound->flags)) {
        sound->SetState(rest);
        return 1;
    }
    if (sound->UpdatePosition() == 0) {
        // Out of range, a playing sound goes to 5, which IsSoundFadingOut counts as fading. A
        // silent one goes to 6 if it loops and to 8 if not.
        sound->SetState(sound->IsPlaying() ? 5 : sound->looping ? 6 : 8);
        return 1;
    }
    // Starting again withdraws an end that was requested earlier, so the sound is not dropped when
    // this run finishes.
    sound->ClearEndMarker();
    ManagerState& s = SoundState();
    // Applied again here because the listener may have moved since the sound was created.
    ApplySoundEffectSet(sound->params, *sound->definition, DistanceEffectAllowed(), s.listener);
    SoundLibrary* const library = Library();
    // With kVoiceKeepVolume a fade in continues from the voice's present level; without it the
    // fade begins at 0.
    const int volume = (sound->flags & kVoiceKeepVolume) != 0 && library ? library->GetVolume(sound->Voice()) : 0;
    // A voice that already plays is not restarted. Only its state changes below, which turns a
    // fade out back into a fade in or normal play.
    if (!sound->IsPlaying() && library != nullptr) {
        if (sound->definition->volume == 0) SoundNote(4, "sound: %s has a volume of 0", sound->file.c_str());
        if ((sound->params.flags & SoundPlayParams::kDistances) != 0) {
            library->SetDistances(sound->Voice(), sound->params.minDistance, sound->params.maxDistance);
        }
        const int result = library->StartVoice(sound->Voice(), fadeIn ? volume : sound->definition->volume);
        // Having no free channel is not an error for the caller: the sound goes to state 0 and the
        // result is still 1.
        if (result == platform::sound::kStartNoFreeChannel) {
            sound->SetState(0);
            return 1;
        }
    }
    sound->SetState(fadeIn ? 1 : 2);
    return 1;
}

// With fadeOut a playing sound is only marked with state 4 and is still audible when this returns.
// Otherwise the voice stops at once.
void StopSound(SoundObject* sound, const bool fadeOut) {
    if (sound == nullptr) return;
    if (fadeOut && sound->IsPlaying()) {
        sound->SetState(4);
        return;
    }
    if (SoundLibrary* const library = Library()) library->StopVoice(sound->Voice());
    sound->SetState(3);
}

// Takes over the caller's reference, so the pointer must not be used afterwards unless another
// reference is held.
void ReleaseSoundWhenDone(SoundObject* sound) {
    if (sound == nullptr) return;
    // Without a library voice (the library was restarted under it) it plays no more: the caller's
    // reference goes now rather than never.
    if (sound->Voice() == 0) {
        sound->Release();
        return;
    }
    ReleaseVoiceWhenDone(*sound);
}

// State 4 comes from StopSound, state 5 from a playing sound found out of range.
int IsSoundFadingOut(const SoundObject* sound) {
    return sound != nullptr && (sound->State() == 4 || sound->State() == 5) ? 1 : 0;
}

std::uint32_t GetSoundLength(const SoundObject* sound) {
    return sound != nullptr ? sound->FileLength() : 0;
}

int IsSoundPlaying(const SoundObject* sound) {
    return sound != nullptr && sound->IsPlaying() ? 1 : 0;
}

void AttachSoundToAgent(SoundObject* sound, const Agent* agent) {
    if (sound == nullptr) return;
    // Null or an agent that is not a unit clears the link. A handle is stored, not the pointer.
    const bool unit = agent != nullptr && GetSoundAgentView().IsUnit(*agent);
    sound->agent = unit ? agent->Handle() : ObjectHandle{};
}

// Each pointer refers to three floats, and null leaves that vector as it was. Only the position is
// sent to the library here; the other two are stored in the parameters.
void SetSoundPosition(SoundObject* sound, const float* position, const float* orientation, const float* second) {
    if (sound == nullptr) return;
    SoundLibrary* const library = Library();
    if (position != nullptr) {
        // A fixed position replaces following an agent.
        sound->agent = ObjectHandle{};
        sound->params.flags |= SoundPlayParams::kPosition;
        std::copy(position, position + 3, sound->params.position);
        if (library != nullptr) library->SetPosition(sound->Voice(), position[0], position[1], position[2]);
    }
    if (orientation != nullptr) {
        sound->params.flags |= SoundPlayParams::kConeOrientation;
        std::copy(orientation, orientation + 3, sound->params.coneOrientation);
    }
    if (second != nullptr) {
        sound->params.flags |= SoundPlayParams::kSecondVector;
        std::copy(second, second + 3, sound->params.secondVector);
    }
}

void SetSoundChannel(SoundObject* sound, const int channel) {
    // Channels outside 0..kLibraryChannels - 1 are ignored without a message.
    if (IsLocal(sound) && channel >= 0 && channel < platform::sound::kLibraryChannels) {
        sound->definition->channel = channel;
    }
}

void SetSoundVolumeAndPitch(SoundObject* sound, const int volume, const float* pitch) {
    if (!IsLocal(sound)) return;
    SoundLibrary* const library = Library();
    // The value -1 means no change; other values are clamped, so -5 becomes 0 and 200 becomes 127.
    if (volume != -1) {
        sound->definition->volume = std::clamp(volume, 0, platform::sound::kMaxVoiceVolume);
        if (library != nullptr) library->SetVolume(sound->Voice(), sound->definition->volume);
    }
    if (pitch != nullptr) {
        sound->definition->pitch = *pitch;
        // The library gets the result of GetPitch, which takes the random source, and not the raw
        // value.
        if (library != nullptr) library->SetPitch(sound->Voice(), sound->definition->GetPitch(GetSoundTables().random));
    }
}

void SetSoundDistances(SoundObject* sound, const float* minMax, const float* cutoff) {
    if (!IsLocal(sound)) return;
    if (minMax != nullptr) {
        sound->params.flags |= SoundPlayParams::kDistances;
        sound->params.minDistance = minMax[0];
        sound->params.maxDistance = minMax[1];
        if (SoundLibrary* const library = Library()) library->SetDistances(sound->Voice(), minMax[0], minMax[1]);
    }
    if (cutoff != nullptr) {
        sound->definition->cutoffDistance = *cutoff;
        // The square is stored beside the distance and must change with it: a cutoff of 50 gives
        // 2500.
        sound->definition->cutoffDistanceSquared = *cutoff * *cutoff;
    }
}

void SetSoundCone(SoundObject* sound, const float* angles, const int outsideVolume) {
    if (!IsLocal(sound)) return;
    if (angles != nullptr) {
        sound->definition->coneInside = angles[0];
        sound->definition->coneOutside = angles[1];
    }
    // As with the volume, -1 leaves the present value; here other values are stored unclamped.
    if (outsideVolume != -1) sound->definition->coneOutsideVolume = outsideVolume;
}

// Takes over the settings of another definition while the sound keeps its own name, files and
// positional flag. The copied volume is used at the next StartSound.
void ReplaceSoundSettings(SoundObject* sound, const char* name) {
    if (!IsLocal(sound)) return;
    int local = 0;
    const NamedSoundEntry* const from = FindSoundDefinition(name, &local, false);
    // Nothing to copy if the name is unknown or leads back to the sound's own definition.
    if (from == nullptr || from == sound->definition) return;
    NamedSoundEntry& to = *sound->definition;
    // Saved before the whole-structure copy below, which overwrites them. The name must go on
    // pointing at the sound's own text.
    const char* const keepName = to.name;
    const auto keepFiles = to.files;
    const std::uint32_t keepPositional = to.flags & kSoundPositional;
    to = *from;
    to.name = keepName;
    to.files = keepFiles;
    // Clears the copied positional bit and puts the sound's own back; all other flags come from
    // the other definition.
    to.flags = (to.flags & ~kSoundPositional) | keepPositional;
}

// Works like CreateSound, but the name must be in the stream table, and the voice always loops and
// streams. The caller receives one reference, or null on failure.
StreamVoice* CreateStreamVoice(const char* name, const std::int32_t parameter, const int fadeInStep,
                               const int fadeOutStep, const std::uint32_t flags) {
    ManagerState& s = SoundState();
    if (!s.library) return nullptr;
    const StreamDefinition* const definition = FindStreamDefinition(name, (flags & kVoiceQuiet) != 0);
    if (definition == nullptr) return nullptr;
    auto* const voice = new StreamVoice(s.streams, *definition);
    voice->AddRef();
    voice->SetState(3);
    voice->flags = flags;
    char path[kPathLength] = {};
    definition->PickRandomFile(path, sizeof path, GetSoundTables().random);
    if (path[0] == '\0') {
        voice->Release();
        return nullptr;
    }
    voice->file = path;
    voice->fadeInStep = std::max(fadeInStep, 1);
    voice->fadeOutStep = std::max(fadeOutStep, 1);
    (void)parameter;
    const std::uint32_t libraryFlags =
        SoundLibraryFlags(definition->flags) | platform::sound::kVoiceLoops | platform::sound::kVoiceStreams;
    const auto handle = s.library->OpenVoice(path, definition->channel, libraryFlags, definition->priority);
    if (handle == 0) {
        voice->Release();
        return nullptr;
    }
    s.library->SetPitch(handle, definition->pitch);
    // Unlike a sound, a stream has its full volume set here, though it stays silent until it is
    // started.
    s.library->SetVolume(handle, definition->volume);
    voice->SetVoice(handle);
    return voice;
}

// Returns 0 for null, or for a stream without a library voice while its sounds are switched on.
int StartStreamVoice(StreamVoice* voice) {
    if (voice == nullptr) return 0;
    voice->ClearEndMarker();
    if (SoundIsOff() || ((voice->flags & kVoiceKindStream) != 0 && (SoundState().flags & kSoundStreams) == 0)) {
        SoundNote(5, "sound: %s waits for its sounds to be switched on", voice->file.c_str());
        voice->SetState(8);
        return 1;
    }
    if (voice->Voice() == 0) return 0;
    // Out of range, a playing stream is stopped at once and goes to 3, while a silent one goes to
    // 6.
    if (voice->IsInRange() == 0) {
        if (voice->IsPlaying()) {
            if (SoundLibrary* const library = Library()) library->StopVoice(voice->Voice());
            voice->SetState(3);
        } else {
            voice->SetState(6);
        }
        return 1;
    }
    // Bound before state 0 is set, so the companion is in place when SoundUpdate starts the voice.
    // A companion that cannot be read does not prevent the start.
    voice->BindCompanion();
    voice->SetState(0);
    return 1;
}

void StopStreamVoice(StreamVoice* voice) {
    if (voice == nullptr) return;
    if (SoundLibrary* const library = Library()) library->StopVoice(voice->Voice());
    voice->SetState(3);
    // StartStreamVoice binds the companion again, so a stopped stream can be restarted.
    voice->ReleaseCompanion();
}

void SetStreamVolumeAndPitch(StreamVoice* voice, const int volume, const float* pitch) {
    if (voice == nullptr) return;
    SoundLibrary* const library = Library();
    if (volume != -1) {
        // The clamped volume is kept in the voice itself, and -1 leaves it alone.
        voice->volume = std::clamp(volume, 0, platform::sound::kMaxVoiceVolume);
        if (library != nullptr) library->SetVolume(voice->Voice(), voice->volume);
    }
    if (pitch != nullptr) {
        voice->definition->pitch = *pitch;
        if (library != nullptr) library->SetPitch(voice->Voice(), *pitch);
    }
}

void SetStreamPoint(StreamVoice* voice, const float x, const float y, const float z) {
    if (voice == nullptr) return;
    // The flag marks the stream as positional from now on; nothing here clears it again.
    voice->flags |= kVoicePositionalStream;
    voice->position[0] = x;
    voice->position[1] = y;
    voice->position[2] = z;
    if (SoundLibrary* const library = Library()) library->SetPosition(voice->Voice(), x, y, z);
}

void ReleaseStreamWhenDone(StreamVoice* voice) {
    if (voice != nullptr) ReleaseVoiceWhenDone(*voice);
}

}  // namespace tessera
