/*
 * Drives one OpenAL reverb effect and the auxiliary slot that plays it, through the EFX extension.
 * Open looks up the entry points and creates both objects, Feed routes a source into the slot,
 * Apply changes the reverb's values, and Close deletes what Open made. A non-null calls_ marks the
 * reverb as open; while it is null, Feed, Apply and Close do nothing. The context the objects
 * belong to must be current during these calls.
 */
#include "platform/sound/device_reverb.h"

#include <AL/efx.h>

namespace tessera::platform::sound {

struct DeviceReverb::Calls {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;

    // A single missing entry point makes Open fail, so later calls need not test each pointer.
    bool Complete() const {
        return genEffects && deleteEffects && effecti && effectf && genSlots && deleteSlots && sloti;
    }
};

namespace {

template <typename Function>
Function Lookup(const char* name) {
    // EFX functions belong to an extension, so their addresses are asked for at run time.
    return reinterpret_cast<Function>(alGetProcAddress(name));
}

}  // namespace

bool DeviceReverb::Open(ALCdevice* const device) {
    Close();
    if (device == nullptr || alcIsExtensionPresent(device, "ALC_EXT_EFX") != ALC_TRUE) return false;
    // Feed uses send 0 of a source, so the device must offer at least one send.
    ALCint sends = 0;
    alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    if (sends < 1) return false;
    // Static because calls_ keeps pointing here after Open returns; all instances share this
    // table.
    static Calls calls;
    calls.genEffects = Lookup<LPALGENEFFECTS>("alGenEffects");
    calls.deleteEffects = Lookup<LPALDELETEEFFECTS>("alDeleteEffects");
    calls.effecti = Lookup<LPALEFFECTI>("alEffecti");
    calls.effectf = Lookup<LPALEFFECTF>("alEffectf");
    calls.genSlots = Lookup<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
    calls.deleteSlots = Lookup<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
    calls.sloti = Lookup<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
    if (!calls.Complete()) return false;
    // Clears an error left by earlier calls, which the check below would otherwise take for its
    // own.
    alGetError();
    calls.genEffects(1, &effect_);
    calls.effecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    // The high-frequency decay limit follows the speed of sound, which the world's small distance
    // unit makes very large: the limit then drives the library's shelf filter to a zero gain, on
    // which it aborts. Without the limit the decay ratio is the environment's own.
    calls.effecti(effect_, AL_REVERB_DECAY_HFLIMIT, AL_FALSE);
    if (alGetError() != AL_NO_ERROR) {
        // Creating the effect may itself have failed, hence the test for a zero handle.
        if (effect_ != 0) calls.deleteEffects(1, &effect_);
        effect_ = 0;
        return false;
    }
    calls.genSlots(1, &slot_);
    if (alGetError() != AL_NO_ERROR) {
        calls.deleteEffects(1, &effect_);
        effect_ = 0;
        slot_ = 0;
        return false;
    }
    // Set last, so a failed Open leaves the reverb closed.
    calls_ = &calls;
    return true;
}

void DeviceReverb::Close() {
    if (calls_ == nullptr) return;
    // Unloads the effect before either object is deleted. OpenAL refuses to delete a slot that a
    // source still sends to, so sources must be disconnected before Close.
    calls_->sloti(slot_, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    calls_->deleteSlots(1, &slot_);
    calls_->deleteEffects(1, &effect_);
    slot_ = 0;
    effect_ = 0;
    calls_ = nullptr;
}

void DeviceReverb::Feed(const ALuint source) const {
    if (calls_ == nullptr) return;
    // The zero after the slot is the send index; the null filter passes the signal unchanged.
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot_), 0, AL_FILTER_NULL);
}

void DeviceReverb::Apply(const ReverbSettings& settings) const {
    if (calls_ == nullptr) return;
    const auto set = [this](const ALenum parameter, const float value) {
        calls_->effectf(effect_, parameter, value);
    };
    set(AL_REVERB_DENSITY, settings.density);
    set(AL_REVERB_DIFFUSION, settings.diffusion);
    set(AL_REVERB_GAIN, settings.gain);
    set(AL_REVERB_GAINHF, settings.gainHF);
    set(AL_REVERB_DECAY_TIME, settings.decayTime);
    set(AL_REVERB_DECAY_HFRATIO, settings.decayHFRatio);
    set(AL_REVERB_REFLECTIONS_GAIN, settings.reflectionsGain);
    set(AL_REVERB_REFLECTIONS_DELAY, settings.reflectionsDelay);
    set(AL_REVERB_LATE_REVERB_GAIN, settings.lateReverbGain);
    set(AL_REVERB_LATE_REVERB_DELAY, settings.lateReverbDelay);
    // The slot takes the effect's values when the effect is loaded into it again.
    calls_->sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
}

}  // namespace tessera::platform::sound
