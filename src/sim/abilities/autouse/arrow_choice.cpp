/*
 * Picks which of a unit's two arrow abilities should be in automatic use by comparing their
 * levels, and can carry out the matching order at once.
 */
#include "sim/abilities/autouse/arrow_choice.h"

#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_ahfa_attack_modifier.h"
#include "sim/abilities/classes/attack_modifiers/ability_ahca_frost_shots.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

const Ability* ExactAbility(const Unit& owner, const TypeCode code) {
    // The cast turns both a missing ability and one of another class into null, so callers need
    // only one test.
    return dynamic_cast<const Ability*>(FindAbility(owner, code, false, false, true, false));
}

}  // namespace

std::uint32_t ChosenArrowOrder(const Unit& owner) {
    const Ability* const frost = ExactAbility(owner, AbilityAHca::kTypeCode);
    const Ability* const other = ExactAbility(owner, AbilityAHfa::kTypeCode);
    if (frost == nullptr && other == nullptr) return 0;
    // The null test on the other arrow must come before its level is read. Equal levels, say 1 and
    // 1, fail the comparison and go to the other arrow.
    if (frost != nullptr && (other == nullptr || frost->level > other->level)) return kFrostArrowOnOrder;
    return kOtherArrowOnOrder;
}

void ChooseArrow(Unit& owner) {
    const std::uint32_t order = ChosenArrowOrder(owner);
    if (order == 0) return;
    if (Order* const made = CreateOrder(order, owner.ownerIndex)) ExecuteOrderInstantly(owner, made);
}

}  // namespace tessera
