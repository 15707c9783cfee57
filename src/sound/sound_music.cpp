/*
 * Plays tracks one at a time through a single library voice whose handle, names, list and timers
 * all live in the shared MusicState. PlayMusicList splits the text into tracks and hands one to
 * PlayMusicFile, which opens and starts the voice. When the library reports the end of a track,
 * OnMusicNotification picks the next one and sets a timer, and PlayPendingMusic plays it. Ordinary
 * fades advance one timer step at a time in MusicFadeStep, while replacing an open track fades it
 * in a blocking loop. A music object can take over, and ending it brings the list's music back.
 */
#include "sound/sound_music.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/ini_registry.h"
#include "sound/sound_clock.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_objects.h"
#include "sound/sound_tables.h"

namespace tessera {
namespace {

using platform::sound::SoundLibrary;

constexpr std::size_t kNameLength = 260;
constexpr const char* kListSeparators = ";,";
constexpr std::size_t kMaxListEntries = 64;
constexpr std::uint32_t kLoopFlags = 0x11;
constexpr std::uint32_t kOnceFlags = 0x10010;
constexpr int kBlockingFadeStep = 5;
constexpr std::uint32_t kBlockingFadeStepMs = 20;
constexpr std::uint32_t kBlockingFadeSleepMs = 10;

MusicState& Music() {
    return SoundState().music;
}

SoundLibrary* Library() {
    return SoundState().library.get();
}

// Copies at most 259 characters, and null becomes an empty string.
std::string Bounded(const char* text) {
    return text != nullptr ? std::string(text, strnlen(text, kNameLength - 1)) : std::string();
}

void CancelTimers() {
    Music().nextTrack.Cancel();
    Music().fade.Cancel();
}

void CloseHandle() {
    MusicState& m = Music();
    if (m.handle != 0 && Library() != nullptr) Library()->CloseVoice(m.handle);
    m.handle = 0;
}

// The first MusicFadeStep only records the start time, so a late first step does not shorten the
// fade.
void StartFade(const bool out) {
    MusicState& m = Music();
    m.fadeStartPending = true;
    m.fadeDuration = kMusicFadeMs;
    m.fadeOut = out;
    m.fade.Schedule(SoundNow(), kMusicFadeStepMs);
}

void FadeOutMusic() {
    CancelTimers();
    if (IsMusicPlaying() != 0) StartFade(true);
}

// Holds the caller until the fade is done. From volume 127 it takes 26 steps of at least 20 ms, a
// little over half a second.
void BlockingMusicFadeOut(const platform::sound::VoiceHandle handle, int volume) {
    SoundLibrary* const library = Library();
    if (library == nullptr) return;
    std::uint32_t last = SoundNow();
    for (;;) {
        while (SoundNow() - last < kBlockingFadeStepMs) SoundSleep(kBlockingFadeSleepMs);
        last = SoundNow();
        volume -= kBlockingFadeStep;
        if (volume <= 0) break;
        library->SetVolume(handle, volume);
    }
    // The loop leaves before it sets a volume of zero or less, so silence is set here.
    library->SetVolume(handle, 0);
}

}  // namespace

void ResetMusicState() {
    MusicState& m = Music();
    CancelTimers();
    // Volume and the on switch are the user's settings and outlive the reset; everything else
    // returns to its defaults.
    const std::int32_t volume = m.volume;
    const int on = m.on;
    m.object.Reset();
    m = MusicState{};
    m.volume = volume;
    m.on = on;
}

void OnMusicNotification(const int kind) {
    ManagerState& s = SoundState();
    MusicState& m = s.music;
    if (s.draining || kind != platform::sound::kNotifyDone) return;
    // SetMusicList leaves a key without tracks, so a list set during a track starts here when that
    // track ends.
    if (m.playList.empty()) {
        ReplayMusicList();
        return;
    }
    if (m.playList.size() == 1) {
        s.deferredClose.push_back(m.handle);
        m.handle = 0;
        m.currentName.clear();
        return;
    }
    // Wraps after the last track: with three tracks, position 2 becomes (2 + 1) % 3 = 0.
    m.position = (m.position + 1) % static_cast<std::int32_t>(m.playList.size());
    m.pendingName = m.playList[static_cast<std::size_t>(m.position)];
    // The track's voice has ended: it closes with the next update.
    s.deferredClose.push_back(m.handle);
    m.handle = 0;
    m.nextTrack.Schedule(SoundNow(), kMusicTrackPauseMs);
}

void PlayPendingMusic() {
    Music().nextTrack.Cancel();
    // The argument points into pendingName itself, which is fine because PlayMusicFile copies the
    // text before it assigns that member.
    PlayMusicFile(Music().pendingName.c_str(), kMusicLoopSingle);
}

// Each step schedules the next one, so a return without Schedule ends the fade.
void MusicFadeStep() {
    MusicState& m = Music();
    m.fade.Cancel();
    const std::uint32_t now = SoundNow();
    if (m.fadeStartPending) {
        m.fadeStart = now;
        m.fadeStartPending = false;
        m.fade.Schedule(now, kMusicFadeStepMs);
        return;
    }
    if (IsMusicPlaying() == 0) return;
    const std::uint32_t elapsed = now - m.fadeStart;
    if (elapsed > m.fadeDuration) {
        if (m.fadeOut) {
            // The voice is stopped but its handle stays open, which lets ResumeMusic start the
            // same track again.
            StopMusic(false);
        } else {
            Library()->SetVolume(m.handle, m.volume);
        }
        return;
    }
    // With volume 100 and 250 of 1000 ms gone, v is 25 for a fade in and 100 - 25 = 75 for a fade
    // out.
    int v = static_cast<int>(static_cast<float>(elapsed) / static_cast<float>(m.fadeDuration) * m.volume);
    if (m.fadeOut) v = m.volume - v;
    Library()->SetVolume(m.handle, v);
    m.fade.Schedule(now, kMusicFadeStepMs);
}

// A null file means the pending name, or the current one if none is pending. Returns 1 when the
// track plays, including when it was already playing.
int PlayMusicFile(const char* file, const int mode) {
    ManagerState& s = SoundState();
    MusicState& m = s.music;
    CancelTimers();
    if (file != nullptr) m.pendingName = Bounded(file);
    // With music off the request is still remembered: pendingName is not cleared, so a later call
    // with null can play it.
    if ((s.flags & kSoundMusic) == 0 || m.on == 0 || !s.library) {
        m.currentName = m.pendingName;
        CloseHandle();
        return 0;
    }
    if (IsMusicPlaying() != 0 && m.pendingName == m.currentName) {
        m.pendingName.clear();
        return 1;
    }
    // A copy is needed because pendingName is cleared before the last use of name.
    const std::string name = m.pendingName.empty() ? m.currentName : m.pendingName;
    // The old voice must be closed before its handle is overwritten; if it still plays, this waits
    // for the blocking fade.
    if (m.handle != 0) StopMusicNow();
    const bool loop = mode == kMusicLoop || (mode == kMusicLoopSingle && m.playList.size() == 1);
    m.handle = s.library->OpenVoice(name.c_str(), kMusicChannel, loop ? kLoopFlags : kOnceFlags, -1);
    if (m.handle == 0) {
        m.currentName.clear();
        return 0;
    }
    if (s.library->StartVoice(m.handle, m.volume) != platform::sound::kStartPlayed) {
        CloseHandle();
        m.currentName.clear();
        return 0;
    }
    m.currentName = name;
    m.pendingName.clear();
    SoundNote(2, "sound: music plays %s", name.c_str());
    return 1;
}

int PlayMusicList(const char* key, const int mode, const std::int32_t start) {
    if (key == nullptr) return PlayMusicFile(nullptr, mode);
    const char* const value = GetIniRegistry().Lookup(key);
    const std::string text = value != nullptr ? value : key;
    SetMusicList(key, start);
    MusicState& m = Music();
    std::size_t at = 0;
    // Empty entries are skipped, as are names of 260 characters or more; spaces are kept.
    // "a.wav;;b.wav" gives two tracks.
    while (at <= text.size() && m.playList.size() < kMaxListEntries) {
        const std::size_t end = std::min(text.find_first_of(kListSeparators, at), text.size());
        std::string token = text.substr(at, end - at);
        if (!token.empty() && token.size() < kNameLength) m.playList.push_back(std::move(token));
        at = end + 1;
    }
    if (m.playList.empty()) return 0;
    const auto count = static_cast<std::int32_t>(m.playList.size());
    // A start past the end wraps: 5 in a list of three gives 2. A negative start scales a 32-bit
    // random value to 0..count - 1; half the range with three tracks gives 1.
    m.position = start >= 0 ? start % count
                            : static_cast<std::int32_t>((static_cast<std::uint64_t>(GetSoundTables().random.Next()) *
                                                         static_cast<std::uint64_t>(count)) >> 32);
    return PlayMusicFile(m.playList[static_cast<std::size_t>(m.position)].c_str(), mode);
}

void StopMusic(const bool fade) {
    if (Music().handle == 0) return;
    CancelTimers();
    if (IsMusicPlaying() == 0) return;
    if (fade) {
        FadeOutMusic();
    } else {
        Library()->StopVoice(Music().handle);
    }
}

void StopMusicNow() {
    StopMusicObject();
    MusicState& m = Music();
    if (IsMusicPlaying() != 0) BlockingMusicFadeOut(m.handle, m.volume);
    CancelTimers();
    CloseHandle();
}

// Restarts the open voice if there is one. Without a handle it replays the stored key or, when the
// list has tracks, asks for the pending or current name.
void ResumeMusic(const bool fadeIn) {
    MusicState& m = Music();
    if (m.on == 0) return;
    if (m.object && m.object->IsPlaying()) return;
    if (m.handle != 0) {
        if (IsMusicPlaying() != 0 || Library() == nullptr) return;
        // A fade in starts the voice silent, and the timer steps then raise it to m.volume.
        Library()->StartVoice(m.handle, fadeIn ? 0 : m.volume);
        if (fadeIn) {
            CancelTimers();
            StartFade(false);
        }
        return;
    }
    if (m.playList.empty()) {
        ReplayMusicList();
    } else {
        PlayMusicList(nullptr, kMusicLoopSingle, -1);
    }
}

void SetMusicOn(const int on, const bool force) {
    MusicState& m = Music();
    if (on == m.on && !force) return;
    // Set before ResumeMusic, which returns at once while the switch is off.
    m.on = on;
    if (on != 0) {
        ResumeMusic(false);
    } else if (IsMusicPlaying() != 0) {
        StopMusic(false);
    }
}

void SetMusicVolume(const std::uint32_t volume) {
    MusicState& m = Music();
    // The parameter is unsigned, so a negative number passed in becomes huge and is clamped to the
    // maximum.
    m.volume = static_cast<std::int32_t>(std::min<std::uint32_t>(volume, platform::sound::kMaxVoiceVolume));
    if (m.handle != 0 && Library() != nullptr) Library()->SetVolume(m.handle, m.volume);
}

int GetMusicVolume() {
    return Music().volume;
}

int IsMusicPlaying() {
    const MusicState& m = Music();
    return m.handle != 0 && Library() != nullptr && Library()->IsPlaying(m.handle) ? 1 : 0;
}

void ClearMusicList() {
    MusicState& m = Music();
    m.playList.clear();
    m.listKey.clear();
    m.listStart = -1;
}

// Stores the key but does not read its tracks; PlayMusicList does that. The voice now playing is
// not touched.
void SetMusicList(const char* key, const std::int32_t start) {
    MusicState& m = Music();
    m.playList.clear();
    m.listKey = Bounded(key);
    m.listStart = start;
}

int ReplayMusicList() {
    const MusicState& m = Music();
    if (m.listKey.empty()) return 0;
    const std::string key = m.listKey;
    return PlayMusicList(key.c_str(), kMusicLoopSingle, m.listStart);
}

int ReplayMusicListAtCurrent() {
    const MusicState& m = Music();
    if (m.listKey.empty()) return 0;
    const std::string key = m.listKey;
    // The current position becomes the list's new stored start as well.
    return PlayMusicList(key.c_str(), kMusicLoopSingle, m.position);
}

const char* GetMusicListKey() {
    return Music().listKey.c_str();
}
std::int32_t GetMusicListStart() {
    return Music().listStart;
}
const char* GetCurrentMusicName() {
    return Music().currentName.c_str();
}

int PlayMusicObject(const char* file) {
    if (file == nullptr) return 0;
    StopMusicObject();
    if ((SoundState().flags & kSoundOn) == 0) return 0;
    SoundObject* const sound = CreateSound(file, 0, false, false, 127, 10, kVoiceFileName | kVoiceKindMusic, "");
    if (sound == nullptr) return 0;
    // The music object holds the creator's reference.
    Music().object = SoundRef<SoundObject>(sound);
    sound->Release();
    const int result = StartSound(sound, false);
    // Only the list's track fades here. Its handle stays open for EndMusicObject to resume.
    FadeOutMusic();
    return result;
}

void StopMusicObject() {
    MusicState& m = Music();
    if (!m.object) return;
    SoundObject* const sound = m.object.get();
    StopSound(sound, true);
    // Reset drops the music state's reference, so this extra one keeps the sound alive while it
    // fades. ReleaseSoundWhenDone then takes it over.
    sound->AddRef();
    m.object.Reset();
    ReleaseSoundWhenDone(sound);
}

void EndMusicObject() {
    // Must come first: it empties m.object, so an object that is still fading out does not make
    // ResumeMusic return early.
    StopMusicObject();
    ResumeMusic(true);
}

}  // namespace tessera
