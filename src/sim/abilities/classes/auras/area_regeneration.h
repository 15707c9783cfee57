#pragma once
// "ANre" (below "abil"): every unit that comes within the owner's cast range regains life and mana
// for as long as it stays. Unlike an aura it hands out no short-lived buffs: it counts the units
// it has heard enter and takes its share back when they leave or it stops. Several of them add
// up on one unit through one life holder "ANrl" (below "Arel") and one mana holder "ANrm" (below
// "Arem"), whose amount is the sum of the shares of every "ANre" counting the unit; a holder whose
// sum falls back to zero is removed. A level value of 0 leaves that pool alone.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/bonuses/regeneration_bonus.h"

namespace tessera {

class Unit;

// Adds delta to the holder's sum and puts the sum on its pool; whether the sum is still nonzero.
bool AddToRegenerationSum(AbilityAREB& holder, LinearValueRef* pool, Real delta);

// A regeneration bonus whose amount is the sum of the shares of the renewals that count its unit.
template <typename Derived, typename Bonus>
class RegenerationSum : public AgentClass<Derived, Bonus> {
  public:
    bool RegenAddAmount(Real delta) {
        Unit* const owner = this->OwnerUnitOfAbility();
        return AddToRegenerationSum(*this, owner != nullptr ? this->Pool(*owner) : nullptr, delta);
    }
};

class AbilityANrl : public RegenerationSum<AbilityANrl, AbilityArel> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANrl");
    static constexpr const char* kClassName = "ANrl";
};

class AbilityANrm : public RegenerationSum<AbilityANrm, AbilityArem> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANrm");
    static constexpr const char* kClassName = "ANrm";
};

class AbilityANre : public AgentClass<AbilityANre, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANre");
    static constexpr const char* kClassName = "ANre";
    static constexpr std::uint32_t kUnitEntersEvent = 0xD01B4;
    static constexpr std::uint32_t kUnitLeavesEvent = 0xD01B5;

    // The enabled hook (the attach runs it) starts listening; the disabled hook, the owner
    // leaving play and the removal take every share back.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // Counts the unit once, however often it is reported; nothing for a unit the target classes
    // refuse.
    void UnitEnters(Unit& unit);
    void UnitLeaves(Unit& unit);
    bool IsCounting(const Unit& unit) const;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.rangeListener);
    }

    // Reports the units that come within range; null while the ability does not run.
    platform::objects::RefPtr<ListenerRef> rangeListener;

  private:
    void StartListening();
    void StopListening();
    void ListenOnOwner(Unit& owner, bool on);
};

}  // namespace tessera
