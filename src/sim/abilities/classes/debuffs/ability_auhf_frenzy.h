#pragma once
// The frenzy: "Auhf" (below "AAsm") puts "Buhf" (below "BlDT") on a unit, which then attacks
// faster by the frenzy's bonus and loses life each second for the frenzy's time (a tick may
// kill). A second frenzy renews the damage by the damage-over-time rule and keeps the bonus.
// Field block of "Buhf": the damage-over-time buff's, then frenzyAttackBonus and
// frenzyCasterPlayer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBuhf : public AgentClass<BuffBuhf, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Buhf");
    static constexpr const char* kClassName = "Buhf";

    // Attached for the duration, losing rate life a second from the caster, with the attack
    // rate raised by the bonus.
    void FrenzyAttach(Unit& target, Unit& caster, Real duration, Real rate, Real bonus);
    // The bonus comes off with the buff.
    void RemoveBuff() override;
    // The bonus as the card's attack rate bonus of both weapons.
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("frenzyAttackBonus", self.frenzyAttackBonus);
        v("frenzyCasterPlayer", self.frenzyCasterPlayer);
    }

    RealMember frenzyAttackBonus;
    std::int32_t frenzyCasterPlayer = 0;
};

class AbilityAuhf : public AgentClass<AbilityAuhf, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Auhf");
    static constexpr const char* kClassName = "Auhf";
    static constexpr std::uint32_t kOrderId = 0xD00F1;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
    // The frenzy on the unit, or the renewal of the one it carries.
    void FrenzyUnit(Unit& target);
};

}  // namespace tessera
