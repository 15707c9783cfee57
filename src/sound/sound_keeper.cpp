/*
 * Maps handles to counted references in the kept map of SoundState(), so the keeper has no state
 * of its own. Keeping a voice moves the creator's reference into the map, and releasing it passes
 * that reference on to the release-when-done calls. Saving walks the map in ascending handle
 * order, and loading relies on that order to detect damage. A load builds a second map and swaps
 * it in only after the last record was read.
 */
#include "sound/sound_keeper.h"

#include <map>

#include "object/object_save.h"
#include "platform/objects/memory_stream.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_objects.h"
#include "sound/sound_save.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// The kind word before each record.
constexpr std::uint32_t kKeptSoundObject = 1;
constexpr std::uint32_t kKeptStreamVoice = 2;
// An entry's least bytes: its handle and kind, then the shorter record (a streamed voice's with
// an empty name).
constexpr std::uint32_t kEntryBytes = 8 + 29;

std::map<std::uint32_t, KeptVoice>& Kept() {
    return SoundState().kept;
}

// The counter may wrap to 0 after the highest handle; the loop then steps over 0 and over handles
// still in use.
KeptSoundHandle NextHandle() {
    ManagerState& s = SoundState();
    // Handles are not given twice while the game runs; 0 is none.
    while (s.nextKeptHandle == kNoKeptSound || s.kept.contains(s.nextKeptHandle)) ++s.nextKeptHandle;
    return s.nextKeptHandle++;
}

// The member pointer picks the slot, so an entry has exactly one of sound and stream set.
// SaveKeptSounds depends on this when it treats an entry without a sound as a stream.
template <class Voice>
KeptSoundHandle Keep(Voice* voice, SoundRef<Voice> KeptVoice::*slot) {
    if (voice == nullptr) return kNoKeptSound;
    const KeptSoundHandle handle = NextHandle();
    (Kept()[handle].*slot) = SoundRef<Voice>(voice);
    // The keeper's reference stands for the creator's.
    voice->Release();
    return handle;
}

// The keeper's reference goes as a holder's would: at once, or once the voice has ended.
void LetGo(KeptVoice& kept) {
    if (SoundObject* const sound = kept.sound.get()) {
        // The extra reference keeps the sound alive while the keeper's own is reset, and
        // ReleaseSoundWhenDone then takes it over. Resetting first could destroy the sound before
        // that call. The stream below follows the same order.
        sound->AddRef();
        kept.sound.Reset();
        ReleaseSoundWhenDone(sound);
    }
    if (StreamVoice* const voice = kept.stream.get()) {
        voice->AddRef();
        kept.stream.Reset();
        ReleaseStreamWhenDone(voice);
    }
}

void LetAllGo(std::map<std::uint32_t, KeptVoice>& kept) {
    for (auto& [handle, voice] : kept) LetGo(voice);
    kept.clear();
}

}  // namespace

KeptSoundHandle KeepSound(SoundObject* const sound) {
    return Keep(sound, &KeptVoice::sound);
}

KeptSoundHandle KeepStream(StreamVoice* const voice) {
    return Keep(voice, &KeptVoice::stream);
}

SoundObject* GetKeptSound(const KeptSoundHandle handle) {
    const auto found = Kept().find(handle);
    return found != Kept().end() ? found->second.sound.get() : nullptr;
}

StreamVoice* GetKeptStream(const KeptSoundHandle handle) {
    const auto found = Kept().find(handle);
    return found != Kept().end() ? found->second.stream.get() : nullptr;
}

void ReleaseKeptSound(const KeptSoundHandle handle) {
    const auto found = Kept().find(handle);
    if (found == Kept().end()) return;
    // The entry leaves the map before the voice is let go, so the handle already finds nothing
    // while the release runs.
    KeptVoice voice = std::move(found->second);
    Kept().erase(found);
    LetGo(voice);
}

void ReleaseKeptSounds() {
    std::map<std::uint32_t, KeptVoice> kept;
    // Swapping first empties the shared map, so lookups made while the voices stop find nothing
    // and the loop's map cannot change under it.
    kept.swap(Kept());
    for (auto& [handle, voice] : kept) {
        // An entry has one kind of voice, so one of these two calls gets null. The voices are
        // stopped before they are let go, since a loop would otherwise not reach an end.
        StopSound(voice.sound.get(), true);
        StopStreamVoice(voice.stream.get());
    }
    LetAllGo(kept);
}

std::size_t GetKeptSoundCount() {
    return Kept().size();
}

void SaveKeptSounds(MemoryStream& stream) {
    // The next handle is saved too, so that handles released before the save are not given out
    // again after a load.
    stream.WriteUInt32(SoundState().nextKeptHandle);
    stream.WriteUInt32(static_cast<std::uint32_t>(Kept().size()));
    for (const auto& [handle, voice] : Kept()) {
        stream.WriteUInt32(handle);
        if (const SoundObject* const sound = voice.sound.get()) {
            stream.WriteUInt32(kKeptSoundObject);
            SaveSoundObject(stream, *sound);
        } else {
            stream.WriteUInt32(kKeptStreamVoice);
            SaveStreamVoice(stream, *voice.stream.get());
        }
    }
}

bool LoadKeptSounds(MemoryStream& stream) {
    const std::uint32_t next = stream.ReadUInt32();
    // The count is checked against the bytes left, at 37 for each entry, before the loop trusts
    // it.
    const std::int32_t count = ReadCheckedCount(stream, kEntryBytes);
    if (count < 0) return false;
    std::map<std::uint32_t, KeptVoice> loaded;
    // Voices already made from earlier records are let go here, while the map in use has not been
    // touched yet.
    auto fail = [&] {
        stream.MarkFailed();
        LetAllGo(loaded);
        return false;
    };
    // Starting at 0 makes the ascending test refuse handle 0 as well as repeats. With next 3,
    // handles 1 and 2 pass and 3 fails. A next of 0 means the counter has wrapped, so there is no
    // upper bound to test.
    std::uint32_t last = kNoKeptSound;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t handle = stream.ReadUInt32();
        const std::uint32_t kind = stream.ReadUInt32();
        if (stream.Failed()) return fail();
        // Written in handle order, each below the next one to give: anything else is damage.
        if (handle <= last || (next != kNoKeptSound && handle >= next)) return fail();
        last = handle;
        KeptVoice voice;
        if (kind == kKeptSoundObject) {
            SoundObject* sound = nullptr;
            if (!LoadSoundObject(stream, &sound)) return fail();
            voice.sound = SoundRef<SoundObject>(sound);
            // The SoundRef has its own reference by now, so the one that came from the loader is
            // given back.
            if (sound != nullptr) sound->Release();
        } else if (kind == kKeptStreamVoice) {
            StreamVoice* streamVoice = nullptr;
            if (!LoadStreamVoice(stream, &streamVoice)) return fail();
            voice.stream = SoundRef<StreamVoice>(streamVoice);
            if (streamVoice != nullptr) streamVoice->Release();
        } else {
            return fail();
        }
        // One that was not made again leaves its handle holding nothing.
        if (voice.sound || voice.stream) loaded[handle] = std::move(voice);
    }
    // Past this point nothing can fail. The old voices are stopped first, and the swap then leaves
    // loaded with an empty map.
    ReleaseKeptSounds();
    Kept().swap(loaded);
    SoundState().nextKeptHandle = next;
    return true;
}

}  // namespace tessera
