#pragma once
// Whether attacks land:
//   "AEev" (below "APas")  evasion: an attack on the owner misses with the level's chance, drawn
//                          from stream 2, and the evasion art shows on the owner
//   "Acrs" (below "AAat")  the curse, cast by hand or by itself on an enemy that is fighting a unit
//                          of a player the caster's side is at war with; a second curse only
//                          restarts the time
//   "Bcrs" (below "buff")  the curse on its unit: its attacks miss with the curse's chance, drawn
//                          from stream 2 (a draw within 0.001 of the chance hits). Field block:
//                          the buff's, then curseMissChance and curseSourcePlayer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class Unit;

// The stream both tests draw from.
inline constexpr std::uint32_t kEvasionStream = 2;

class AbilityAEev : public AgentClass<AbilityAEev, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEev");
    static constexpr const char* kClassName = "AEev";
    static constexpr std::uint32_t kOrderId = 0xD00CC;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Asked of the attacked owner: true when the attack is evaded.
    bool CheckA(std::uint32_t asked, std::uint32_t unused) override;
};

class BuffBcrs : public AgentClass<BuffBcrs, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcrs");
    static constexpr const char* kClassName = "Bcrs";
    // A draw this near the chance hits.
    static constexpr Real kChanceTolerance = 0.001f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("curseMissChance", self.curseMissChance);
        v("curseSourcePlayer", self.curseSourcePlayer);
    }

    void CurseAttach(Unit& unit, Real duration, Real chance, const Unit& source);
    // Whether a draw misses against the chance.
    static bool Misses(Real draw, Real chance);
    // Asked of the attacking owner: true when its attack misses.
    bool CheckB(std::uint32_t asked, std::uint32_t unused) override;

    RealMember curseMissChance;
    std::int32_t curseSourcePlayer = 0;
};

class AbilityAcrs : public AgentClass<AbilityAcrs, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acrs");
    static constexpr const char* kClassName = "Acrs";
    static constexpr std::uint32_t kCastOrderId = 0xD00DE;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD00DF;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD00E0;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }

    void SpellEffect() override;
    // The curse on the unit, or the restart of the one it carries.
    void CurseUnit(Unit& target);
    // A free target, not cursed yet, whose attack is aimed at a unit of a player the caster's
    // owner is at war with.
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

}  // namespace tessera
