#pragma once
// Two auras whose buffs are the damage aura's buff on other weapon kinds: "Aakb" raises melee and
// missile weapons ("Bakb") and shows its owner with its own stance while it runs; "AEar" raises
// missile weapons only ("BEar") and passes over units that have no missile weapon.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"
#include "sim/abilities/classes/auras/buff_boac_weapon_damage_aura.h"

namespace tessera {

class BuffBakb : public AgentClass<BuffBakb, BuffBOac> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bakb");
    static constexpr const char* kClassName = "Bakb";
};

class BuffBEar : public AgentClass<BuffBEar, BuffBOac> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEar");
    static constexpr const char* kClassName = "BEar";
};

// Makes a weapon buff of the aura's code, attached from the owner for the given weapon kinds.
BuffBAUR* CreateWeaponAuraBuff(AuraAbility& aura, Unit& unit, bool melee, bool missile);

class AbilityAakb : public AgentClass<AbilityAakb, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aakb");
    static constexpr const char* kClassName = "Aakb";
    // The owner's stance while the aura runs, and the animation it plays when the aura stops.
    static constexpr std::uint32_t kStanceTag = 20;
    static constexpr std::int32_t kStanceEndAnimation = 4;

    std::uint32_t GetAuraOrderId() const override { return 0xD0082; }
    TypeCode GetAuraBuffCode() const override { return BuffBakb::kTypeCode; }
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateWeaponAuraBuff(*this, unit, true, true); }
    // The aura's start and stop: the stance tag goes on and comes off again.
    void OnEnabled() override;
    void OnDisabled() override;
};

class AbilityAEar : public AgentClass<AbilityAEar, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEar");
    static constexpr const char* kClassName = "AEar";

    std::uint32_t GetAuraOrderId() const override { return 0xD00CA; }
    TypeCode GetAuraBuffCode() const override { return BuffBEar::kTypeCode; }
    // Refuses a unit without a missile weapon.
    std::int32_t AuraCheckTarget(Unit& unit) override;
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateWeaponAuraBuff(*this, unit, false, true); }
};

// True when the unit has an attack ability with a weapon of the kind.
bool UnitHasMeleeWeapon(const Unit& unit);
bool UnitHasMissileWeapon(const Unit& unit);

}  // namespace tessera
