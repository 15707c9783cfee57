#pragma once
// Blowing a unit up where it stands: the explosion art of the ability type "Arng" at the unit,
// a ripple of the ground there, the unit marked (0x2000) with its life set to zero and, when
// asked, area damage around it with the unit as its source.

#include <cstdint>

#include "base/real.h"
#include "base/vector3.h"
#include "sim/units/area_damage.h"

namespace tessera {

class Agent;
class Unit;

// What the detonation asks of the effect objects, the damage rules and the model. The defaults make
// the point effects (widget_effects.h), deal the area damage (kind 32, flags 10, attack type 1,
// targets 346) and take the unit's height as the ground's.
class DetonationServices {
  public:
    virtual ~DetonationServices() = default;
    // A point effect showing the model art at the point, started; `held` tells the form the
    // caller keeps a reference to. Null when none was made.
    virtual Agent* CreatePointEffect(const Vector3& point, const char* art, bool held);
    virtual void StartEffect(Agent& effect);
    // Damage around (x, y) in bands, the source unit named as its cause (area_damage.h).
    virtual void DamageArea(Real x, Real y, const DamageBand* bands, std::int32_t count, Unit& source);
    // The height of the unit's model over the point.
    virtual float UnitHeightAt(const Unit& unit, const Vector3& point);
};
// Not owned; null puts the defaults back.
void SetDetonationServices(DetonationServices* services);
DetonationServices& GetDetonationServices();

void DetonateUnit(Unit& unit, bool dealDamage);

}  // namespace tessera
