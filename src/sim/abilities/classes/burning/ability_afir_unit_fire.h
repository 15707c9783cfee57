#pragma once
// "Afir" (below "abil") and its race variants "Afih", "Afio", "Afiu" and "Afin": the fire of a
// unit that can burn. On a repeating tick it compares the unit's life with its maximum and shows
// the fire of the band the life is in, one effect ability at a time: a small fire at three
// quarters or less, a medium one at half or less, a large one at a quarter or less, none above.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_afbs_fire_effects_base.h"

namespace tessera {

class Unit;

// The effect classes of a variant, small, medium and large.
using FireEffectCodes = std::array<TypeCode, 3>;

// The band of a life fraction: 0 none, 1 small, 2 medium, 3 large; a bound itself belongs to the
// larger fire.
std::int32_t FireBand(Real life, Real maximum);
// The tick interval for a maximum life: 1.5 s and 0.0005 s per point of it, within 1.5 and 3.
Real FireTickInterval(Real maximum);

class AbilityAfir : public AgentClass<AbilityAfir, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afir");
    static constexpr const char* kClassName = "Afir";
    static constexpr std::uint32_t kTickEvent = 0xD01C1;
    // A unit with either bit keeps the fire it shows, whatever its life.
    static constexpr std::uint32_t kUnitFlagsFireHeld = 0x100 | 0x2000000;

    // The base recognises and makes no fire.
    virtual const FireEffectCodes* FireCodes() const { return nullptr; }

    // The attach (the enabled hook runs with it) starts the tick, once, at the interval of the
    // unit's maximum life then, and listens for the unit leaving play.
    void OnEnabled() override;
    // The tick shows the band's fire; the unit leaving play takes the fire shown and this
    // ability away (nothing while no fire shows).
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // Shows the fire of the unit's band now: the one shown stays when it is the band's, else it
    // goes and the band's own comes.
    void UpdateFire();
    // The fire shown now, or null.
    AbilityAfbs* CurrentFire() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("currentFire", self.currentFire);
    }

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.tickTimer);
    }

    AgentHandleField currentFire;
    TimerMember tickTimer;

  private:
    void PutOutFire(Unit& unit);
};

// A variant: the three effect classes of its race.
template <typename Derived>
class FireVariant : public AgentClass<Derived, AbilityAfir> {
  public:
    const FireEffectCodes* FireCodes() const override { return &Derived::kFires; }
};

// The four variants, each with the effect classes of its race.
#define TESSERA_FIRE_VARIANT(Type, code, small, medium, large)                                    \
    class Type : public FireVariant<Type> {                                                       \
      public:                                                                                     \
        static constexpr TypeCode kTypeCode = CodeFromString(code);                               \
        static constexpr const char* kClassName = code;                                           \
        static constexpr FireEffectCodes kFires = {CodeFromString(small), CodeFromString(medium), \
                                                   CodeFromString(large)};                        \
    };
TESSERA_FIRE_VARIANT(AbilityAfih, "Afih", "Xfhs", "Xfhm", "Xfhl")
TESSERA_FIRE_VARIANT(AbilityAfio, "Afio", "Xfos", "Xfom", "Xfol")
TESSERA_FIRE_VARIANT(AbilityAfiu, "Afiu", "Xfus", "Xfum", "Xful")
TESSERA_FIRE_VARIANT(AbilityAfin, "Afin", "Xfns", "Xfnm", "Xfnl")
#undef TESSERA_FIRE_VARIANT

}  // namespace tessera
