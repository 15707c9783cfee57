#pragma once
// "Ahea" (below "AAat") and "Anhe" (below "Ahea"): the heal a unit casts on a wounded friend, by
// hand or by itself; each heal leaves the marker "Bhea", and while another healer's marker is on
// a unit this one passes it by.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAhea : public AgentClass<AbilityAhea, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahea");
    static constexpr const char* kClassName = "Ahea";
    static constexpr std::uint32_t kCastOrderId = 0xD0060;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD0061;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD005F;
    // Refused: another healer's marker is on the target.
    static constexpr std::int32_t kStatusOtherHealer = 157;
    // Flag of an owner its computer player runs.
    static constexpr std::uint32_t kFlagComputerOwner = 0x2;
    // The marker outlasts the delay after the heal by this much.
    static constexpr Real kMarkerMargin = 1.0f;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }

    // The delay after the heal comes from the dataB column's first level, not the owner's type.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::int32_t CheckUnitTarget(Agent& target) override;
    bool AutocastIsBeneficial() const override { return true; }
    // A friend the owner may help, marked by no other healer.
    bool IsAutocastTargetAcceptable(Unit& unit) override;
    // Within the limit the weaker by life fraction; beyond it the nearer.
    Unit* ChooseAutocastTarget(Unit& a, Real da, Unit& b, Real db, Real p) const override;
    // dataA life, then the marker for the delay after the heal plus kMarkerMargin.
    void SpellEffect() override;
    // A heal given by hand goes again on the same target while it still needs one; one the
    // autocast gave, or one of a computer's unit, does not.
    void AbilityCastEnded(bool reachedEnd) override;
    bool CastsAgain() const override { return castAgain_; }

    void HealUnit(Unit& target);

  private:
    // Set only while the end of a cast is worked out.
    bool castAgain_ = false;
};

class AbilityAnhe : public AgentClass<AbilityAnhe, AbilityAhea> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Anhe");
    static constexpr const char* kClassName = "Anhe";
    static constexpr std::uint32_t kCastOrderId = 0xD0119;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD011A;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0118;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
};

}  // namespace tessera
