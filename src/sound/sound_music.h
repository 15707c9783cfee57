#pragma once
// The music: tracks of a play list played one after another on one library stream, with 20 s
// between tracks and fades of 1 s, and a music object that can sound over it.

#include <cstdint>

namespace tessera {

// Play modes: kMusicLoop loops the track; kMusicLoopSingle loops it when the list has one entry.
inline constexpr int kMusicLoopSingle = 0;
inline constexpr int kMusicOnce = 1;
inline constexpr int kMusicLoop = 2;

// key: an INI key whose value is the list, or the list itself. start -1 picks at random.
int PlayMusicList(const char* key, int mode, std::int32_t start);
int PlayMusicFile(const char* file, int mode);
void StopMusic(bool fade);
void StopMusicNow();
void ResumeMusic(bool fadeIn);
void SetMusicOn(int on, bool force);
void SetMusicVolume(std::uint32_t volume);
int GetMusicVolume();
int IsMusicPlaying();
void ClearMusicList();
void SetMusicList(const char* key, std::int32_t start);
int ReplayMusicList();
int ReplayMusicListAtCurrent();
const char* GetMusicListKey();
std::int32_t GetMusicListStart();
const char* GetCurrentMusicName();
int PlayMusicObject(const char* file);
void StopMusicObject();
void EndMusicObject();

}  // namespace tessera
