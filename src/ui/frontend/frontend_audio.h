#pragma once
// What the front end asks of the sound service: the music lists of its screens and the one
// looping ambience sound. The defaults are the sound service, which the running program uses;
// tests install their own.

#include <cstddef>
#include <string>

#include "base/port.h"

namespace tessera {

class SoundObject;

class FrontEndAudio {
  public:
    virtual ~FrontEndAudio() = default;
    // Starts the music list named by the INI key at a random position.
    virtual void PlayMusicList(const char* key);
    virtual void StopMusic(bool fade);
    // Makes the ambience sound when none exists; false when the name gives no sound.
    virtual bool CreateAmbience(const char* name);
    virtual bool HasAmbience() const { return ambience_ != nullptr; }
    virtual void StartAmbience();
    // Stops and lets the sound go.
    virtual void ReleaseAmbience(bool fade);
    // True while sounds are still fading in or out, which a screen change would cut off.
    virtual bool IsSoundBusy();

  private:
    SoundObject* ambience_ = nullptr;
};
using FrontEndAudioPort = Port<FrontEndAudio>;
FrontEndAudio& GetFrontEndAudio();
bool IsSoundBusy();

// The screen ambience: one looping sound by name that survives screen changes while the name
// stays the same.
inline constexpr std::size_t kAmbienceNameSize = 260;
void SetScreenAmbience(const char* name);
void StartScreenAmbience();
void StopScreenAmbience(bool fade);
void ClearScreenAmbience(bool fade);
const std::string& GetScreenAmbienceName();
// The sound service's feature switches: with the music or ambience bits changed, the ambience
// follows the switch while a screen is shown.
void ReregisterSoundSettingsHandler();
void UnregisterSoundSettingsHandler();
void OnSoundSettingsChanged(unsigned changed, int on, void* context);

}  // namespace tessera
