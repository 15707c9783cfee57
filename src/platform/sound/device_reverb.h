#pragma once
// The device's reverberation through the audio library's effect extension: one reverberation
// effect in one effect slot, fed by every source of the back end. Devices without the extension
// (or without an auxiliary send) have none, and every call then does nothing.

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/sound/reverb_settings.h"

namespace tessera::platform::sound {

class DeviceReverb {
  public:
    DeviceReverb() = default;
    DeviceReverb(const DeviceReverb&) = delete;
    DeviceReverb& operator=(const DeviceReverb&) = delete;
    ~DeviceReverb() { Close(); }

    // Call with the device's context current. False (and nothing made) when the device has no
    // effect extension or no auxiliary send.
    bool Open(ALCdevice* device);
    // Call before the context goes.
    void Close();
    bool IsOpen() const { return slot_ != 0; }
    // The source's first send goes to the reverberation.
    void Feed(ALuint source) const;
    void Apply(const ReverbSettings& settings) const;

  private:
    struct Calls;
    const Calls* calls_ = nullptr;
    ALuint effect_ = 0;
    ALuint slot_ = 0;
};

}  // namespace tessera::platform::sound
