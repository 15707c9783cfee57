/*
 * Raises three hero attributes by amounts fixed at load when the item is used. The derived manuals
 * inherit the whole path from LoadData to Use and add just their order ids. Activation and timer
 * events pass through the read-at-once functions, as for the tomes.
 */
#include "sim/abilities/classes/tomes/ability_aixm_attribute_manual.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/abilities/classes/tomes/hero_attributes.h"
#include "sim/abilities/classes/tomes/read_at_once.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAIxm::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    agilityGain = RealToInt32(LevelOneReal(row, ItemValueColumns::kAmount));
    intelligenceGain = RealToInt32(LevelOneReal(row, ItemValueColumns::kSecond));
    strengthGain = RealToInt32(LevelOneReal(row, ItemValueColumns::kThird));
}

void AbilityAIxm::Use() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    // All three gains are plain integers, so swapping two arguments would compile and raise the
    // wrong attributes; the order is agility, intelligence, strength.
    AddHeroAttributes(*owner, agilityGain, intelligenceGain, strengthGain);
}

void AbilityAIxm::Activate() {
    AbilityAAsm::Activate();
    ReadAtOnceWhenActive(*this);
}

void AbilityAIxm::DeliverEvent(platform::objects::Event& event) {
    // The base sees an event only when the read at once has not taken it.
    if (!ReadAtOnceOnEvent(*this, event)) AbilityAAsm::DeliverEvent(event);
}

TESSERA_BIND_CLASS(AbilityAIxm, "AIxm")
TESSERA_BIND_CLASS(AbilityAIam, "AIam")
TESSERA_BIND_CLASS(AbilityAIim, "AIim")
TESSERA_BIND_CLASS(AbilityAIsm, "AIsm")

}  // namespace tessera
