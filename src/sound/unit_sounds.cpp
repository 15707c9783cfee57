/*
 * These default services record each request with KeepSoundRequest and start no sound.
 * GetUnitSoundServices hands out whatever the port holds, so callers need no check for a running
 * sound manager.
 */
#include "sound/unit_sounds.h"

#include "sound/agent_sounds.h"
#include "sound/sound_manager.h"

namespace tessera {

bool UnitSoundServices::UnitMaySpeak(const Agent& /*unit*/) {
    return true;
}

int UnitSoundServices::PlayUnitSound(const Agent& unit, const TypeCode unitType, const int kind,
                                     const Vector3& position, const int variant, const int mode,
                                     int& lastVariant, const Agent* /*source*/) {
    // The four floats hold x, y, variant and mode, in that order; the height of the position is
    // not kept.
    KeepSoundRequest({SoundRequest::kUnit,
                      GetTypeSoundSet(unitType),
                      &unit,
                      static_cast<std::uint32_t>(kind),
                      {position.x, position.y, static_cast<float>(variant), static_cast<float>(mode)}});
    // Nothing plays until the sound library is wired in, so every set is at its end.
    lastVariant = -1;
    return kUnitSoundNotPlayed;
}

void UnitSoundServices::PlaySoundByName(const char* const name) {
    if (name == nullptr || name[0] == '\0') return;
    KeepSoundRequest({SoundRequest::kInterface, name, nullptr, 0, {}});
}

void UnitSoundServices::PlayInterfaceSoundB() {
    // The number 1 and the empty name tell this request from one made by PlaySoundByName, which
    // carries 0 and a name.
    KeepSoundRequest({SoundRequest::kInterface, "", nullptr, 1, {}});
}

void UnitSoundServices::PlayConstructionAcknowledgement(const Agent& unit) {
    KeepSoundRequest({SoundRequest::kUnit, "", &unit, 0, {}});
}

UnitSoundServices& GetUnitSoundServices() {
    return UnitSoundPort::Get();
}

}  // namespace tessera
