/*
 * Writes sounds, streamed voices and the manager's state into a memory stream and makes them again
 * from it. The records carry no field names, so each load must read the same fields in the same
 * order and width as its save. A load reads its record whole and checks it before it creates or
 * changes a sound, so a damaged record leaves nothing half done. False means damage, while true
 * with a null result means that the record was sound but gave no voice. Agent handles are looked
 * up while reading, so the agents must be in place before the sounds are loaded.
 */
#include "sound/sound_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "object/object_save.h"
#include "platform/objects/memory_stream.h"
#include "sound/agent_sounds.h"
#include "sound/sound_agent_view.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_music.h"
#include "sound/sound_objects.h"
#include "sound/sound_tables.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// Texts are read back with at most this many characters.
constexpr std::uint32_t kTextLimit = 1024;
// The bytes of one saved emitter.
constexpr std::uint32_t kEmitterBytes = 48;
// A set's least bytes: an empty name and its count.
constexpr std::uint32_t kSetBytes = 5;

std::string ReadText(MemoryStream& stream) {
    // One byte more than the limit holds the closing zero. The buffer starts as zeros, so it is a
    // valid text even if a failed read stores nothing.
    char buffer[kTextLimit + 1] = {};
    stream.ReadText(buffer, sizeof buffer);
    return buffer;
}

// The signed parts are stored by their bits, so an index of -1 is written as 0xFFFFFFFF and read
// back as -1.
void WriteHandle(MemoryStream& stream, const ObjectHandle handle) {
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}

// Resolved now: a handle that no longer names a live unit gives no agent.
ObjectHandle ReadUnitHandle(MemoryStream& stream) {
    ObjectHandle handle;
    // Both words are read before any check, so the stream stands behind the handle whether or not
    // the unit is still there.
    handle.index = static_cast<std::int32_t>(stream.ReadUInt32());
    handle.serial = static_cast<std::int32_t>(stream.ReadUInt32());
    const SoundAgentView& view = GetSoundAgentView();
    // After a failed read the two words mean nothing, so they are not looked up. The caller finds
    // the failure through the stream.
    const Agent* const agent = stream.Failed() ? nullptr : view.Resolve(handle);
    return agent != nullptr && view.IsUnit(*agent) ? handle : ObjectHandle{};
}

void WriteFloats(MemoryStream& stream, const float* values, const int count) {
    for (int i = 0; i < count; ++i) stream.WriteFloat(values[i]);
}

void ReadFloats(MemoryStream& stream, float* values, const int count) {
    for (int i = 0; i < count; ++i) values[i] = stream.ReadFloat();
}

// For values that were read well but are out of range. It marks the stream as failed too, so the
// false result and stream.Failed() agree for the caller.
bool Fail(MemoryStream& stream) {
    stream.MarkFailed();
    return false;
}

// The state comes from the record as a plain number. It is checked here before a load compares it
// with the states it treats specially: 3, 4 and 9.
bool ValidState(const std::int32_t state) {
    return state >= 0 && state < kVoiceStates;
}

// The values of a local definition, as row 8 of the record keeps them.
struct DefinitionBlock {
    std::int32_t volume = 0;
    float pitch = 1.0f;
    float pitchVariance = 0.0f;
    std::int32_t priority = 0;
    std::int32_t channel = 0;
    std::uint32_t flags = 0;
    float distances[4] = {};
    float cone[2] = {};
    std::int32_t coneOutsideVolume = 0;
    float orientation[3] = {};
};

// Sixteen values of 4 bytes, 64 in all. ReadDefinitionBlock takes them in this order, so a field
// added here has to be added there at the same place.
void WriteDefinitionBlock(MemoryStream& stream, const NamedSoundEntry& d) {
    stream.WriteInt32(d.volume);
    stream.WriteFloat(d.pitch);
    stream.WriteFloat(d.pitchVariance);
    stream.WriteInt32(d.priority);
    stream.WriteInt32(d.channel);
    stream.WriteInt32(static_cast<std::int32_t>(d.flags));
    // The cut-off and its square are both stored and both restored as read. The square is not
    // worked out again on load, so the two must agree when they are saved.
    const float distances[4] = {d.minDistance, d.maxDistance, d.cutoffDistance, d.cutoffDistanceSquared};
    WriteFloats(stream, distances, 4);
    stream.WriteFloat(d.coneInside);
    stream.WriteFloat(d.coneOutside);
    stream.WriteInt32(d.coneOutsideVolume);
    WriteFloats(stream, d.coneOrientation, 3);
}

bool ReadDefinitionBlock(MemoryStream& stream, DefinitionBlock& b) {
    b.volume = stream.ReadInt32();
    b.pitch = stream.ReadFloat();
    b.pitchVariance = stream.ReadFloat();
    b.priority = stream.ReadInt32();
    b.channel = stream.ReadInt32();
    b.flags = static_cast<std::uint32_t>(stream.ReadInt32());
    ReadFloats(stream, b.distances, 4);
    ReadFloats(stream, b.cone, 2);
    b.coneOutsideVolume = stream.ReadInt32();
    ReadFloats(stream, b.orientation, 3);
    // The ranges are tested after this check, since values from a failed read say nothing.
    if (stream.Failed()) return false;
    // The channel must be below the number of library channels, while the volume may equal its
    // maximum. Both must be at least 0.
    const bool inRange = b.channel >= 0 && b.channel < platform::sound::kLibraryChannels && b.volume >= 0 &&
                         b.volume <= platform::sound::kMaxVoiceVolume;
    // Fail runs just when the values are out of range, and its false is then the result.
    return inRange || Fail(stream);
}

// Copies the saved values and nothing else: the entry keeps its name and whatever else CreateSound
// gave it.
void ApplyDefinitionBlock(const DefinitionBlock& b, NamedSoundEntry& d) {
    d.volume = b.volume;
    d.pitch = b.pitch;
    d.pitchVariance = b.pitchVariance;
    d.priority = b.priority;
    d.channel = b.channel;
    d.flags = b.flags;
    d.minDistance = b.distances[0];
    d.maxDistance = b.distances[1];
    d.cutoffDistance = b.distances[2];
    d.cutoffDistanceSquared = b.distances[3];
    d.coneInside = b.cone[0];
    d.coneOutside = b.cone[1];
    d.coneOutsideVolume = b.coneOutsideVolume;
    std::copy(b.orientation, b.orientation + 3, d.coneOrientation);
}

// The flags go first because they tell the reader which groups follow. With kPosition alone the
// record is 4 + 12 = 16 bytes; with kDistances as well it is 24, the two distances ahead of the
// position. ReadParams must test the bits in this same order, or each later value would be read
// from the wrong place.
void WriteParams(MemoryStream& stream, const SoundPlayParams& p) {
    stream.WriteUInt32(p.flags);
    if ((p.flags & SoundPlayParams::kDistances) != 0) {
        stream.WriteFloat(p.minDistance);
        stream.WriteFloat(p.maxDistance);
    }
    if ((p.flags & SoundPlayParams::kPosition) != 0) WriteFloats(stream, p.position, 3);
    if ((p.flags & SoundPlayParams::kSecondVector) != 0) WriteFloats(stream, p.secondVector, 3);
    if ((p.flags & SoundPlayParams::kConeAngles) != 0) {
        stream.WriteFloat(p.coneInside);
        stream.WriteFloat(p.coneOutside);
        stream.WriteInt32(p.coneOutsideVolume);
    }
    if ((p.flags & SoundPlayParams::kConeOrientation) != 0) WriteFloats(stream, p.coneOrientation, 3);
    if ((p.flags & SoundPlayParams::kLevel) != 0) stream.WriteFloat(p.level);
    if ((p.flags & SoundPlayParams::kSecondValue) != 0) stream.WriteFloat(p.secondValue);
    if ((p.flags & SoundPlayParams::kEffectAmount) != 0) stream.WriteFloat(p.effectAmount);
    if ((p.flags & SoundPlayParams::kIntegerValue) != 0) stream.WriteInt32(p.integerValue);
}

// Fields whose flag is clear are 0; the effect list is empty.
SoundPlayParams ReadParams(MemoryStream& stream) {
    SoundPlayParams p;
    p.flags = stream.ReadUInt32();
    if ((p.flags & SoundPlayParams::kDistances) != 0) {
        p.minDistance = stream.ReadFloat();
        p.maxDistance = stream.ReadFloat();
    }
    if ((p.flags & SoundPlayParams::kPosition) != 0) ReadFloats(stream, p.position, 3);
    if ((p.flags & SoundPlayParams::kSecondVector) != 0) ReadFloats(stream, p.secondVector, 3);
    if ((p.flags & SoundPlayParams::kConeAngles) != 0) {
        p.coneInside = stream.ReadFloat();
        p.coneOutside = stream.ReadFloat();
        p.coneOutsideVolume = stream.ReadInt32();
    }
    if ((p.flags & SoundPlayParams::kConeOrientation) != 0) ReadFloats(stream, p.coneOrientation, 3);
    if ((p.flags & SoundPlayParams::kLevel) != 0) p.level = stream.ReadFloat();
    if ((p.flags & SoundPlayParams::kSecondValue) != 0) p.secondValue = stream.ReadFloat();
    if ((p.flags & SoundPlayParams::kEffectAmount) != 0) p.effectAmount = stream.ReadFloat();
    if ((p.flags & SoundPlayParams::kIntegerValue) != 0) p.integerValue = stream.ReadInt32();
    // Failure is not reported here. LoadSoundObject checks the stream after this call, before it
    // uses the values.
    return p;
}

// The sound's own name goes first, then that of its definition, and an empty text if there is
// neither. The pointer belongs to the sound or its definition, so it is to be used at once, as
// SaveSoundObject does.
const char* SavedName(const SoundObject& sound) {
    if (!sound.localName.empty()) return sound.localName.c_str();
    return sound.definition != nullptr && sound.definition->name != nullptr ? sound.definition->name : "";
}

}  // namespace

void SaveSoundObject(MemoryStream& stream, const SoundObject& sound) {
    stream.WriteText(SavedName(sound));
    WriteHandle(stream, sound.agent);
    stream.WriteInt32(sound.looping ? 1 : 0);
    stream.WriteInt32(sound.fadeInStep);
    stream.WriteInt32(sound.fadeOutStep);
    stream.WriteInt32(static_cast<std::int32_t>(sound.flags));
    stream.WriteInt32(sound.State());
    stream.WriteText(sound.effectSetName.c_str());
    // Both conditions are needed: the flag says that the definition belongs to this sound, and the
    // pointer is followed on the next lines. A shared definition is not written, since it is found
    // again by its name.
    const bool local = sound.definitionIsLocal && sound.definition != nullptr;
    stream.WriteInt32(local ? 1 : 0);
    if (local) WriteDefinitionBlock(stream, *sound.definition);
    WriteParams(stream, sound.params);
}

// Takes the fields in the order of SaveSoundObject. A damaged record returns false with out null.
// A sound that was ending, or that CreateSound does not give, returns true with out null, and the
// stream then already stands behind the record, so the next one can be read.
bool LoadSoundObject(MemoryStream& stream, SoundObject** out) {
    *out = nullptr;
    const std::string name = ReadText(stream);
    const ObjectHandle agent = ReadUnitHandle(stream);
    const bool looping = stream.ReadInt32() != 0;
    const std::int32_t fadeIn = stream.ReadInt32();
    const std::int32_t fadeOut = stream.ReadInt32();
    const auto flags = static_cast<std::uint32_t>(stream.ReadInt32());
    const std::int32_t state = stream.ReadInt32();
    const std::string effectSet = ReadText(stream);
    const bool local = stream.ReadInt32() != 0;
    DefinitionBlock block;
    // The block is in the record only if the word before it was not 0. Reading it regardless would
    // take the parameters for a definition.
    if (local && !ReadDefinitionBlock(stream, block)) return false;
    const SoundPlayParams params = ReadParams(stream);
    if (stream.Failed()) return false;
    // Tested after the whole record is read and before CreateSound, so there is no voice to
    // release on any path that returns false.
    if (!ValidState(state)) return Fail(stream);
    // A sound that was ending is not made again.
    if (state == 9) return true;
    // The positional flag is known here just for a sound with a definition of its own. For a
    // shared one false is passed.
    const bool positional = local && (block.flags & kSoundPositional) != 0;
    SoundObject* const sound = CreateSound(name.c_str(), 0, looping, positional, fadeIn, fadeOut, flags,
                                           effectSet.c_str());
    if (sound == nullptr) return true;
    sound->agent = agent;
    // Only a definition of the sound's own takes the saved values: a shared one stays as loaded.
    if (local && sound->definitionIsLocal) ApplyDefinitionBlock(block, *sound->definition);
    // Replaces the parameters as a whole, their flags included, so nothing set by CreateSound
    // remains in them.
    sound->params = params;
    // A loop that was in use goes to the waiting state 0, from which updates start it again. A
    // loop saved in state 3 or 4, and any sound that does not loop, stays as CreateSound left it.
    // A loop saved in state 2 therefore comes back in 0, and one saved in 4 does not play on.
    if (state != 3 && state != 4 && sound->looping) sound->SetState(0);
    *out = sound;
    return true;
}

// The voice must have a definition, as its name is read without a test. The name is followed by 28
// bytes: two fade steps, the flags, three coordinates and the state. The position is written even
// for a voice without a place, which keeps the length fixed.
void SaveStreamVoice(MemoryStream& stream, const StreamVoice& voice) {
    stream.WriteText(voice.definition->name.c_str());
    stream.WriteInt32(voice.fadeInStep);
    stream.WriteInt32(voice.fadeOutStep);
    stream.WriteInt32(static_cast<std::int32_t>(voice.flags));
    WriteFloats(stream, voice.position, 3);
    stream.WriteInt32(voice.State());
}

bool LoadStreamVoice(MemoryStream& stream, StreamVoice** out) {
    *out = nullptr;
    const std::string name = ReadText(stream);
    const std::int32_t fadeIn = stream.ReadInt32();
    const std::int32_t fadeOut = stream.ReadInt32();
    const auto flags = static_cast<std::uint32_t>(stream.ReadInt32());
    float position[3] = {};
    ReadFloats(stream, position, 3);
    const std::int32_t state = stream.ReadInt32();
    if (stream.Failed()) return false;
    if (!ValidState(state)) return Fail(stream);
    if (state == 9) return true;
    StreamVoice* const voice = CreateStreamVoice(name.c_str(), 0, fadeIn, fadeOut, flags);
    if (voice == nullptr) return true;
    // The three coordinates are read in any case, but they are applied just to a voice saved with
    // a place. Otherwise setting them would give a place to a stream that had none.
    if ((flags & kVoicePositionalStream) != 0) SetStreamPoint(voice, position[0], position[1], position[2]);
    // There is no test for looping here, unlike for sound objects: a stream goes back to waiting
    // unless it was stopped or fading out to stop.
    if (state != 3 && state != 4) voice->SetState(0);
    *out = voice;
    return true;
}

void SaveSoundManagerState(MemoryStream& stream) {
    const ManagerState& s = SoundState();
    stream.WriteUInt32(kSoundGroups);
    // A group in the middle of a fade is saved with the volume it is heading for. A fade from 0.5
    // to 1.0 is written as 1.0 at any point on the way, so the load needs no fade to continue.
    for (int g = 0; g < kSoundGroups; ++g) stream.WriteFloat(s.fades[g].active ? s.fades[g].to : s.groupVolumes[g]);
    stream.WriteText(GetMusicListKey());
    stream.WriteInt32(GetMusicListStart());
    // The number of sets is not known yet, as sets without a saved emitter are left out. A 0 holds
    // the place, and PatchUInt32 writes the number over it at the end.
    const std::uint32_t setCountAt = stream.Length();
    stream.WriteUInt32(0);
    std::uint32_t sets = 0;
    for (const auto& set : s.agentSets) {
        std::uint32_t saved = 0;
        // Counted ahead of writing, because a set with nothing to save must not leave its name in
        // the record.
        for (const AgentSoundEmitter& e : set->emitters) saved += (e.flags & kAgentSoundSaved) != 0 ? 1 : 0;
        if (saved == 0) continue;
        ++sets;
        stream.WriteText(set->name.c_str());
        const std::uint32_t emitterCountAt = stream.Length();
        stream.WriteUInt32(0);
        std::uint32_t written = 0;
        for (const AgentSoundEmitter& e : set->emitters) {
            if ((e.flags & kAgentSoundSaved) == 0) continue;
            ++written;
            // From here to the chosen point one emitter takes 8 + 16 + 4 + 4 + 4 + 12 = 48 bytes,
            // which is kEmitterBytes. The two have to change together, since the load checks its
            // count against that size.
            WriteHandle(stream, e.agent);
            const float place[4] = {e.x, e.y, e.width, e.height};
            WriteFloats(stream, place, 4);
            stream.WriteInt32(e.parameter);
            stream.WriteInt32(static_cast<std::int32_t>(e.flags));
            stream.WriteInt32(e.followsAgent ? 1 : 0);
            WriteFloats(stream, e.chosen, 3);
        }
        stream.PatchUInt32(emitterCountAt, written);
    }
    stream.PatchUInt32(setCountAt, sets);
}

bool LoadSoundManagerState(MemoryStream& stream) {
    ManagerState& s = SoundState();
    // The second argument is the least size of one item, here a float. A count that the rest of
    // the stream cannot hold comes back negative, before any loop relies on it.
    const std::int32_t groups = ReadCheckedCount(stream, 4);
    if (groups < 0) return false;
    float volumes[kSoundGroups] = {};
    for (std::int32_t g = 0; g < groups; ++g) {
        const float v = stream.ReadFloat();
        // Values past the known groups are read and dropped, so that the music key behind them is
        // found. With 10 saved and 8 known, the last two are skipped.
        if (g < kSoundGroups) volumes[g] = v;
    }
    if (stream.Failed()) return false;
    // Just the volumes that will be applied are checked. If fewer than kSoundGroups were saved,
    // the remaining groups keep the volume they have.
    for (int g = 0; g < std::min<std::int32_t>(groups, kSoundGroups); ++g) {
        if (!std::isfinite(volumes[g])) return Fail(stream);
    }
    const std::string key = ReadText(stream);
    const std::int32_t start = stream.ReadInt32();
    const std::int32_t sets = ReadCheckedCount(stream, kSetBytes);
    if (sets < 0) return false;
    struct Emitter {
        ObjectHandle agent;
        float place[4];
        std::int32_t parameter;
        std::uint32_t flags;
    };
    struct Set {
        std::string name;
        std::vector<Emitter> emitters;
    };
    // Read whole before anything changes, so a damaged record leaves the sounds as they were.
    std::vector<Set> loaded;
    for (std::int32_t i = 0; i < sets && !stream.Failed(); ++i) {
        Set& set = loaded.emplace_back();
        set.name = ReadText(stream);
        const std::int32_t count = ReadCheckedCount(stream, kEmitterBytes);
        if (count < 0) return false;
        for (std::int32_t j = 0; j < count; ++j) {
            Emitter& e = set.emitters.emplace_back();
            e.agent = ReadUnitHandle(stream);
            ReadFloats(stream, e.place, 4);
            // A place that is no number would never be nearest and never be let go.
            if (!std::all_of(e.place, e.place + 4, [](const float v) { return std::isfinite(v); })) {
                return Fail(stream);
            }
            e.parameter = stream.ReadInt32();
            e.flags = static_cast<std::uint32_t>(stream.ReadInt32());
            // These 16 bytes are the follows-agent word and the three floats of the chosen point.
            // They are read to step over them and are not handed to AddNamedAgentSoundAt.
            float ignored[4] = {};
            ReadFloats(stream, ignored, 4);
        }
    }
    // The last point at which the load can refuse the record. What follows changes the manager and
    // has no way to fail.
    if (stream.Failed()) return false;
    for (int g = 0; g < std::min<std::int32_t>(groups, kSoundGroups); ++g) {
        // A fade still running from before the load would otherwise pull the group away from the
        // loaded volume at the next update.
        s.fades[g].active = false;
        SetSoundGroupVolume(g, volumes[g]);
    }
    SetMusicList(key.c_str(), start);
    for (const Set& set : loaded) {
        // The emitters are added to those the sets already hold, as nothing here removes any. A
        // set read with a count of 0 adds nothing.
        for (const Emitter& e : set.emitters) {
            AddNamedAgentSoundAt(set.name.c_str(), e.agent, e.flags, e.parameter, e.place[0], e.place[1], e.place[2],
                                 e.place[3]);
        }
    }
    return true;
}

}  // namespace tessera
