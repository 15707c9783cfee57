#pragma once
// What the bonuses an item gives while it is carried share (the "APbo" classes): the data load
// reads one bonus amount (the level-1 first value), attaches the holder with its effects and
// listening for the owner's change of type, then runs the class's own step (ApplyBonus); leaving
// its owner, the holder runs the step backwards (RemoveBonus) and is detached, so the unit gets
// back exactly what the load gave. Each class lists bonusAmount first among its own fields.

#include "base/real.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {

class AbilityDataRow;

template <typename Derived>
class ItemBonus : public AgentClass<Derived, AbilityABon> {
  public:
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override {
        bonusAmount.SetValue(LevelOneReal(&row, ItemValueColumns::kAmount));
        AbilityABon::AbilityLoadData(unit, row);
        this->AbonCreateEffects(0, true);
        ListenForUnitTypeChange(unit, this, true);
        LoadBonusValues(row);
        ApplyBonus(unit);
    }
    void OnAbilityRemoved(const Agent& leaving) override {
        if (&leaving != this) return;
        if (Unit* const owner = this->OwnerUnitOfAbility()) RemoveBonus(*owner);
        this->AbonDetach();
    }
    // The class's own values from the row (after the bonus amount), then their change on the
    // owner, and its reverse.
    virtual void LoadBonusValues(const AbilityDataRow& /*row*/) {}
    virtual void ApplyBonus(Unit& /*owner*/) {}
    virtual void RemoveBonus(Unit& /*owner*/) {}

    RealMember bonusAmount;
};

}  // namespace tessera
