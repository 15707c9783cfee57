#pragma once
// What units ask of the sound manager: whether a unit may speak now, its acknowledgement sounds by
// kind from its type's sound set, sounds by name, the interface's refusal sound and the
// acknowledgement of a building under construction. The sound manager installs its services
// (UnitSoundPort) while it runs; without it (no device, tests of units) each request is
// only kept in the short list of agent_sounds.h, nothing plays and every unit may speak.

#include <cstdint>

#include "base/port.h"
#include "base/type_code.h"
#include "base/vector3.h"

namespace tessera {

class Agent;

// Answers of PlayUnitSound.
inline constexpr int kUnitSoundNotPlayed = 0;
inline constexpr int kUnitSoundPlayed = 1;
// The unit still speaks: the sound was not started.
inline constexpr int kUnitSoundBusy = 2;
// The set of variants is at its end.
inline constexpr int kUnitSoundSetEnded = 3;

class UnitSoundServices {
  public:
    virtual ~UnitSoundServices() = default;

    virtual bool UnitMaySpeak(const Agent& unit);
    // The sound of the kind from the sound set of the unit's type, at the position: the variant
    // and mode choose within the set; lastVariant receives the variant that played last, -1 at
    // the end of the set. source is the unit that speaks (the unit itself).
    virtual int PlayUnitSound(const Agent& unit, TypeCode unitType, int kind, const Vector3& position,
                              int variant, int mode, int& lastVariant, const Agent* source);
    virtual void PlaySoundByName(const char* name);
    // The interface's second fixed sound (a refusal).
    virtual void PlayInterfaceSoundB();
    virtual void PlayConstructionAcknowledgement(const Agent& unit);
};

// The registered services, or the defaults.
UnitSoundServices& GetUnitSoundServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
using UnitSoundPort = Port<UnitSoundServices>;

}  // namespace tessera
