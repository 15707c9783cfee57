#pragma once
// The dispels: a unit loses its removable magic buffs and some mana, and a summoned enemy of the
// caster takes damage besides.
//   "Adis" (below "AAsm")  every unit in an area around a point, and the blight there
//   "AIdi" (below "Adis")  the same under another order; an item carries it, used from its slot
//   "Adtn" (below "Adis")  aimed at a point it walks up to, the area around its owner, and the
//                          owner dies
//   "Aadm" (below "AAat")  one unit, and it may cast itself: an enemy loses its good buffs, any
//                          other unit its bad ones

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/abilities/classes/teleports/aimed_item_spell.h"

namespace tessera {

class Ability;
class Unit;

// What one dispel does to one unit.
struct DispelStrike {
    Unit* source = nullptr;
    std::uint32_t orderId = 0;
    Ability* ability = nullptr;
    bool positive = true;
    bool negative = true;
    bool holderQuery = false;
    Real summonedDamage = 0;
    Real mana = 0;
    std::uint32_t damageFlags = 0;
};

// True when the target refused the dispel (its life is locked, or one of its abilities took the
// order); an enemy of the source is told of the try with an empty hit even then.
bool DispelUnit(Unit& target, const DispelStrike& strike);

class AbilityAdis : public AgentClass<AbilityAdis, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adis");
    static constexpr const char* kClassName = "Adis";
    static constexpr std::uint32_t kOrderId = 0xD0059;
    static constexpr std::uint32_t kTargetKinds = 0x1100004;
    // The race whose dispels leave the blight.
    static constexpr std::int32_t kBlightKeepingRace = 3;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    void SpellEffect() override;
    // Every unit within the area of the point; the players that owned one see the caster.
    void DispelArea(Real x, Real y);

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.dispelTimer);
    }

    // The computer player's check timer; saved, and nothing here starts it.
    TimerMember dispelTimer;
};

class AbilityAIdi : public AimedItemSpell<AbilityAIdi, AbilityAdis> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIdi");
    static constexpr const char* kClassName = "AIdi";
    static constexpr std::uint32_t kOrderId = 0xD012F;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

class AbilityAdtn : public AgentClass<AbilityAdtn, AbilityAdis> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adtn");
    static constexpr const char* kClassName = "Adtn";
    static constexpr std::uint32_t kOrderId = 0xD00B1;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The point only brings the owner within reach: it spends itself where it then stands.
    void SpellEffect() override;
};

class AbilityAadm : public AgentClass<AbilityAadm, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aadm");
    static constexpr const char* kClassName = "Aadm";
    static constexpr std::uint32_t kCastOrderId = 0xD00A4;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD00A5;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD00A6;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    void SpellEffect() override;
    // A unit worth it: one of its owner's side with a bad magic buff, any other with a good one.
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

}  // namespace tessera
