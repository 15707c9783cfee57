#pragma once
// A voice: one sound that is starting, playing or fading, owning one voice of the sound library.
// A voice moves through ten numbered states (0 waiting for a library channel, 1 fading in,
// 2 playing, 3 stopped, 4 fading out then stopped, 5 fading out because inaudible, 6 and 7
// inaudible, 8 suspended, 9 ending); a fresh voice is in state -1 until it is first placed.

#include <cstdint>
#include <string>

#include "platform/sound/sound_library.h"
#include "sound/sound_effects.h"

namespace tessera {

struct NamedSoundEntry;

// Creation flags of voices.
inline constexpr std::uint32_t kVoiceStopAfterFade = 0x100;
inline constexpr std::uint32_t kVoiceNoCutoff = 0x200;

class SoundVoice {
  public:
    SoundVoice(platform::sound::SoundLibrary& library, platform::sound::VoiceHandle voice);
    virtual ~SoundVoice();
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    // A fading state takes its ramp step: 1 the fade-in step, 4, 5 and 9 the fade-out step.
    void SetState(int state);
    // 1 while ramping, 0 when the target volume was reached (then playing, state 2).
    int FadeInStep();
    // 1 while ramping, 0 when the voice was stopped (4 gives 3, 5 gives 6, 9 stays 9).
    int FadeOutStep();
    virtual int TargetVolume() const = 0;

    int State() const { return state_; }
    platform::sound::VoiceHandle Voice() const { return voice_; }
    std::uint32_t flags = 0;
    int fadeInStep = 1;
    int fadeOutStep = 1;
    std::string file;

  protected:
    platform::sound::SoundLibrary& library_;

  private:
    platform::sound::VoiceHandle voice_;
    int currentStep_ = 1;
    int state_ = -1;
};

class SoundObject final : public SoundVoice {
  public:
    SoundObject(platform::sound::SoundLibrary& library, platform::sound::VoiceHandle voice,
                const NamedSoundEntry& definition);

    int TargetVolume() const override;
    // Whether a positional sound may start or keep playing where it is: strictly inside the
    // cut-off distance from the listener, unless the listener mode is not 0 or the voice has no
    // cut-off. A sound without a position is refused and moved to the origin.
    int UpdatePosition(int listenerMode, const float listener[3]);

    const NamedSoundEntry* definition;
    SoundPlayParams params;
    bool looping = false;
};

}  // namespace tessera
