/*
 * Sorts what is offered to a unit's abilities for the blockers: whether the offer carries an
 * ability, whether its class may pass, and whether it is a spell at all.
 */
#include "sim/abilities/classes/passives/spell_block.h"

#include <algorithm>
#include <array>

#include "object/type_registry.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/abilities/ability_ahfa_attack_modifier.h"
#include "sim/abilities/classes/summons/buff_bnin_summon_impact.h"

namespace tessera {

namespace {

// The codes are compared for equality, so a class derived from a listed one does not pass unless
// it is listed too.
constexpr std::array<TypeCode, 5> kPassingSpells = {CodeFromString("Adis"), CodeFromString("AIdi"),
                                                    CodeFromString("Aadm"), CodeFromString("Adtn"),
                                                    CodeFromString("Aprg")};

}  // namespace

const Ability* OfferedAbility(const std::uint32_t code, void* const data) {
    // The codes are tested before the cast because data is untyped: under these two codes it is no
    // ability, and reading it as an Agent would be undefined.
    if (data == nullptr || code == AbilityAHfa::kOfferedOrderId || code == BuffBNin::kImpactOrderId)
        return nullptr;
    return dynamic_cast<const Ability*>(static_cast<const Agent*>(data));
}

bool PassesSpellBlock(const TypeCode abilityClass) {
    return std::find(kPassingSpells.begin(), kPassingSpells.end(), abilityClass) != kPassingSpells.end();
}

bool SpellBlockRefuses(const Ability& incoming) {
    return IsA(incoming.GetTypeCode(), AbilityAAsp::kTypeCode);
}

}  // namespace tessera
