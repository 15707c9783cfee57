// Whom the last rites take: the caster's own living units to heal while hurt, undead enemies to
// harm; the rest are refused.

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/areas/ability_ahhb_heal_or_harm.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_rules.h"

namespace tessera {
namespace {

using HealOrHarmTest = testing::AbilityWorldTest;

// Calls CheckUnitTarget directly, without casting, once per row. Owner 0 is the caster's own
// player and owner 1 the enemy; status 0 means the target is accepted, anything else is the reason
// it is not. The undead enemy is accepted at full life, since full life only rules out healing.
TEST_F(HealOrHarmTest, TheTargetsSideAndKindDecideTheAnswer) {
    const struct {
        const char* what;
        std::int32_t owner;
        bool undead;
        Real life;
        std::uint32_t agentFlags;
        std::uint32_t unitFlags;
        std::int32_t status;
    } cases[] = {
        {"a hurt living unit of his", 0, false, 50, 0, 0, 0},
        {"a living unit of his at full life", 0, false, 100, 0, 0, AbilityAHhb::kStatusLifeFull},
        {"an image of his", 0, false, 50, 0, kUnitFlagSecondRecord, AbilityAHhb::kStatusImage},
        {"an undead unit of his", 0, true, 50, 0, 0, AbilityAHhb::kStatusRefused},
        {"a living enemy", 1, false, 50, 0, 0, AbilityAHhb::kStatusRefused},
        {"an undead enemy", 1, true, 100, 0, 0, 0},
        {"an undead enemy that cannot be harmed", 1, true, 100, kAgentFlagDamageImmune, 0,
         AbilityAHhb::kStatusUnharmable},
    };
    // One caster and one ability serve all rows, so a row must leave nothing behind that changes
    // the next answer.
    Unit* const caster = PlacedUnit({1000, 1000}, 0);
    auto* const rites = Make<AbilityAHhb>(AbilityAHhb::kTypeCode);
    rites->AttachAbilityToOwner(*caster);
    AddAbility(*caster, *rites);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const target = PlacedUnit({1100, 1000}, c.owner);
        // The maximum is 100 in every row, so a life of 50 is hurt and 100 is full.
        ASSERT_TRUE(target->life.Create(target, c.life, 0.0f, 0.0f, 100.0f));
        // This bit is what makes the unit undead for the check; without it the unit counts as
        // living.
        if (c.undead) target->interfaceBits |= 0x2;
        // The row's flags are added to those the unit was placed with, so rows with 0 leave it as
        // it was.
        target->SetFlags(target->Flags() | c.agentFlags);
        target->unitFlags |= c.unitFlags;
        EXPECT_EQ(rites->CheckUnitTarget(*target), c.status);
        // The unit stays in the world, so it is moved off the spot where the next row places its
        // own.
        target->position.SetPosition({200, 200});
    }
}

// The coil's rules are the other way round: undead units of the caster's side are healed, living
// enemies harmed, and the rest refused with its own status.
TEST_F(HealOrHarmTest, TheCoilHealsItsSidesUndeadAndHarmsLivingEnemies) {
    // Full life has the same status here as in the last rites, while a refusal has the coil's own.
    // The undead enemy is hurt and still refused, so side and kind decide before life does.
    const struct {
        const char* what;
        std::int32_t owner;
        bool undead;
        Real life;
        std::int32_t status;
    } cases[] = {
        {"a hurt undead unit of hers", 0, true, 50, 0},
        {"an undead unit of hers at full life", 0, true, 100, AbilityAHhb::kStatusLifeFull},
        {"a living unit of hers", 0, false, 50, AbilityAUdc::kStatusRefused},
        {"a living enemy", 1, false, 100, 0},
        {"an undead enemy", 1, true, 50, AbilityAUdc::kStatusRefused},
    };
    Unit* const caster = PlacedUnit({1000, 1000}, 0);
    auto* const coil = Make<AbilityAUdc>(AbilityAUdc::kTypeCode);
    coil->AttachAbilityToOwner(*caster);
    AddAbility(*caster, *coil);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const target = PlacedUnit({1100, 1000}, c.owner);
        // Again out of 100, so only the rows with 50 have life to restore.
        ASSERT_TRUE(target->life.Create(target, c.life, 0.0f, 0.0f, 100.0f));
        if (c.undead) target->interfaceBits |= 0x2;
        EXPECT_EQ(coil->CheckUnitTarget(*target), c.status);
        target->position.SetPosition({200, 200});
    }
}

}  // namespace
}  // namespace tessera
