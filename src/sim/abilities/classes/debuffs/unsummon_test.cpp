// A building let go by the unmaking before its end gets its abilities back: the buff raises every
// ability's disable count once and lowers it once when it is removed.

#include <gtest/gtest.h>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"
#include "sim/abilities/classes/debuffs/ability_auhf_frenzy.h"
#include "sim/units/abilities/ability_list.h"

namespace tessera {
namespace {

using UnsummonTest = testing::AbilityWorldTest;

TEST_F(UnsummonTest, ABuildingLetGoGetsItsAbilitiesBack) {
    Unit* const building = PlacedUnit({500, 500}, 0);
    auto* const spell = Make<AbilityAuhf>(AbilityAuhf::kTypeCode);
    ASSERT_NE(spell, nullptr);
    spell->AttachAbilityToOwner(*building);
    AddAbility(*building, *spell);
    const std::int32_t before = spell->AbilityDisableCount();

    auto* const buff = Make<BuffBuns>(BuffBuns::kTypeCode);
    ASSERT_NE(buff, nullptr);
    buff->UnsummonAttach(*building, nullptr, 0.5f, 1.0f);
    AddAbilityAndNotify(*building, *buff);
    EXPECT_EQ(spell->AbilityDisableCount(), before + 1);

    RemoveAbility(*building, buff);
    EXPECT_EQ(spell->AbilityDisableCount(), before);
}

}  // namespace
}  // namespace tessera
