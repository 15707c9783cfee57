#pragma once
// The stun bolt: "AHtb" (below "AAsm") throws the missile "MHtb" (below "B-Mi") at a target unit;
// the unit takes the bolt's damage where it lands and is held ("BPSE") for the bolt's time, a
// hero for a shorter one. "ANfb" (below "AHtb") is the same bolt under another code, order and
// damage kind. A unit that keeps effects off, a building, and a bolt whose thrower is gone when it
// lands, deal the damage and hold nothing. None of the three saves fields of its own: the hold's
// time travels in the missile's third value.
// The field block of "AHtb" has 58 items for the whole object.
//
// A computer player's bolt watches for enemy heroes within 800 of its thrower while the computer
// runs the unit, and asks the computer to throw it at each that it could be thrown at.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {

class Unit;

class MissileMHtb : public AgentClass<MissileMHtb, BasicMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("MHtb");
    static constexpr const char* kClassName = "MHtb";

    // The carried hit lands, then the target is held.
    void MissileArrive() override;
};

class AbilityAHtb : public AgentClass<AbilityAHtb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtb");
    static constexpr const char* kClassName = "AHtb";
    static constexpr std::uint32_t kOrderId = 0xD007F;
    // How fast the bolt flies (world units a second); the ability data gives no speed.
    static constexpr Real kBoltSpeed = 1000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The kind of the bolt's hit.
    virtual std::uint32_t GetDamageKind() const { return kDamageKindSpell; }
    void SpellEffect() override;
    // The bolt thrown at the unit: value 1 its damage, the hold value 6 for a hero, else value 5
    // and the extra duration.
    void ThrowBolt(Unit& target);

    static constexpr Real kHeroWatchRange = 800;
    static constexpr std::uint32_t kEventUnitNear = 0xD01AA;
    // The hero watch starts with the computer's running of the unit and ends with it.
    void Activate() override;
    void Deactivate() override;
    void OnRemoval() override;
    // A unit within the watch: an enemy hero the bolt may be thrown at is proposed to the
    // computer player.
    void DeliverEvent(platform::objects::Event& event) override;
    void HeroCameNear(Unit& unit);

    // AAsm's state, then the watch.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.heroWatch);
    }

    // Null while not watching.
    platform::objects::RefPtr<ListenerRef> heroWatch;

  private:
    void StopHeroWatch();
};

class AbilityANfb : public AgentClass<AbilityANfb, AbilityAHtb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANfb");
    static constexpr const char* kClassName = "ANfb";
    static constexpr std::uint32_t kOrderId = 0xD0107;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetDamageKind() const override { return 256; }
};

}  // namespace tessera
