/*
 * Plays and closes one-shot voices on top of the virtual calls a back end supplies, and keeps the
 * companion files bound to voices. PlayOnce records a started voice in onceVoices_; ends are
 * reported through NotifyEnd, which closes a recorded voice itself and hands any other to the end
 * callback.
 */
#include "platform/sound/sound_library.h"

#include "platform/support/debug_log.h"
#include "platform/support/files.h"

namespace tessera::platform::sound {

int SoundLibrary::PlayOnce(const char* path, const int channel, const std::uint32_t flags, const int priority,
                           const int volume, const float pitch, const float* position, const std::uintptr_t tag) {
    // A one-shot never loops: nothing would ever close it.
    const VoiceHandle voice = OpenVoice(path, channel, flags & ~kVoiceLoops, priority);
    if (voice == 0) return kOnceNotPlayed;
    SetPitch(voice, pitch);
    if (position != nullptr) SetPosition(voice, position[0], position[1], position[2]);
    if (StartVoice(voice, volume) != kStartPlayed) {
        CloseVoice(voice);
        return kOnceNotPlayed;
    }
    // Recorded before the started callback runs, so the callback already finds the voice counted.
    onceVoices_.insert({voice, tag});
    if (tag != 0 && onceStarted_) onceStarted_(tag);
    return kOncePlayed;
}

void SoundLibrary::NotifyEnd(const VoiceHandle voice, const int kind) {
    // OnceVoice orders by voice alone, so a tag of 0 finds the entry whatever its tag.
    const auto once = onceVoices_.find({voice, 0});
    if (once == onceVoices_.end()) {
        if (endCallback_) endCallback_(voice, kind);
        return;
    }
    // The tag is copied because erase destroys the entry it is read from.
    const std::uintptr_t tag = once->tag;
    onceVoices_.erase(once);
    CloseVoice(voice);
    if (tag != 0 && onceEnded_) onceEnded_(tag);
}

SoundLibrary::Companion SoundLibrary::LoadCompanion(const char* const path) {
    char* data = nullptr;
    std::size_t size = 0;
    if (path == nullptr || *path == '\0' || !support::LoadFile(path, &data, &size)) {
        support::DebugLog(support::LogLevel::kError, "sound: cannot read the companion file %s",
                          path != nullptr ? path : "");
        return nullptr;
    }
    auto bytes = std::make_shared<const std::vector<char>>(data, data + size);
    support::FreeFileData(data);
    return bytes;
}

void SoundLibrary::BindCompanion(const VoiceHandle voice, Companion companion) {
    if (voice == 0) return;
    if (companion == nullptr) {
        // Erased, not stored as null, because HasCompanion goes by the entry's presence.
        companions_.erase(voice);
    } else {
        companions_[voice] = std::move(companion);
    }
}

void SoundLibrary::ForgetOnceVoices() {
    onceVoices_.clear();
}

}  // namespace tessera::platform::sound
