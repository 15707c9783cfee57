#pragma once
// The plain item bonuses (below "APbo", item_bonus.h): while the item is carried each adds its
// bonus amount (the level-1 first value) to one value of its carrier, and takes exactly that away
// when the item leaves:
//   "AIat"  the damage bonus of the weapons its attack reports (none for a locked carrier; an
//           owner without an attack keeps an amount of 0, so nothing is taken back either)
//   "AIas"  the attack rate        "AIde"  the armor        "AIsi"  the ramped sight
//   "AIml"  the maximum life, keeping the life's share       "AImm"  the maximum mana, likewise
//   "AIms"  the base move speed
// A carrier without the attack or move ability a bonus needs keeps its values; the amount stays.
// "AIat", "AIas", "AIde" and "AIms" show their bonus on the carrier's card (the second record for
// a locked carrier).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/bonuses/item_bonus.h"

namespace tessera {

class AttackAbility;

// The weapons (bit 1 << i) an "AIat" adds to on its owner: none without an attack ability or for
// a locked owner, else its melee and ranged weapons.
std::uint32_t ItemDamageWeapons(const Unit& owner);
AttackAbility* OwnerAttack(const Unit& owner);

template <typename Derived>
class ItemStatBonus : public ItemBonus<Derived> {
  public:
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bonusAmount", self.bonusAmount);
    }

  protected:
    // The record the carrier's card reads: the second one for a locked carrier.
    static AbilityBonusRecord& RecordFor(const Unit& owner, AbilityBonusRecord& shown,
                                         AbilityBonusRecord& extra) {
        return (owner.unitFlags & kUnitFlagSecondRecord) != 0 ? extra : shown;
    }
};

class AbilityAIat : public ItemStatBonus<AbilityAIat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIat");
    static constexpr const char* kClassName = "AIat";

    void ApplyBonus(Unit& owner) override;
    void RemoveBonus(Unit& owner) override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;
    // The damage bonus the item gives.
    virtual Real GetBonusValue() const { return bonusAmount.Value(); }
};

class AbilityAIas : public ItemStatBonus<AbilityAIas> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIas");
    static constexpr const char* kClassName = "AIas";

    void ApplyBonus(Unit& owner) override { AddRate(owner, bonusAmount.Value()); }
    void RemoveBonus(Unit& owner) override { AddRate(owner, -bonusAmount.Value()); }
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

  private:
    static void AddRate(Unit& owner, Real delta);
};

class AbilityAIde : public ItemStatBonus<AbilityAIde> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIde");
    static constexpr const char* kClassName = "AIde";

    void ApplyBonus(Unit& owner) override;
    void RemoveBonus(Unit& owner) override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;
};

class AbilityAIsi : public ItemStatBonus<AbilityAIsi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIsi");
    static constexpr const char* kClassName = "AIsi";

    void ApplyBonus(Unit& owner) override;
    void RemoveBonus(Unit& owner) override;
};

class AbilityAIml : public ItemStatBonus<AbilityAIml> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIml");
    static constexpr const char* kClassName = "AIml";

    void ApplyBonus(Unit& owner) override;
    void RemoveBonus(Unit& owner) override;
};

class AbilityAImm : public ItemStatBonus<AbilityAImm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AImm");
    static constexpr const char* kClassName = "AImm";

    void ApplyBonus(Unit& owner) override;
    void RemoveBonus(Unit& owner) override;
};

class AbilityAIms : public ItemStatBonus<AbilityAIms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIms");
    static constexpr const char* kClassName = "AIms";

    void ApplyBonus(Unit& owner) override { AddSpeed(owner, bonusAmount.Value()); }
    void RemoveBonus(Unit& owner) override { AddSpeed(owner, -bonusAmount.Value()); }
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

  private:
    static void AddSpeed(Unit& owner, Real delta);
};

}  // namespace tessera
