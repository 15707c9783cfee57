// The Grave Warden's Stillness on the demo data answers about his other abilities: while it can
// be used it refuses the critical strike, an item's damage orb, frost missiles and spells, and
// nothing once it is disabled or his current form flies.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cstdint>
#include <vector>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/forms/ability_arav_astn_morph_variants.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using StillnessAnswersCrossTest = testing::GameInterfaceTest;

constexpr std::int32_t kRefused = AbilityAstn::kStatusRefusesOther;

TEST_F(StillnessAnswersCrossTest, TheUsableFormRefusesTheListedClassesAndSpellsOnly) {
    Unit* const warden = MakeUnit(0, 0, 0, "hgwd");
    ASSERT_NE(warden, nullptr);
    auto* const stillness = dynamic_cast<AbilityAstn*>(FindAbility(*warden, AbilityAstn::kTypeCode));
    ASSERT_NE(stillness, nullptr) << "the warden carries the Stillness";
    const struct {
        const char* other;
        std::int32_t answer;
    } cases[] = {
        {"AOcr", kRefused},  // the critical strike
        {"AIfb", kRefused},  // an item's damage orb, below "AIDB"
        {"Afrb", kRefused},  // frost missiles
        {"Aasp", kRefused},  // a spell
        {"Adet", 0},         // a passive of none of these
    };
    std::vector<Agent*> made;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        auto* const other = dynamic_cast<Ability*>(CreateAgent(CodeFromString(c.other)));
        ASSERT_NE(other, nullptr);
        made.push_back(other);
        EXPECT_EQ(stillness->CheckOtherAbility(0, other), c.answer);
    }
    auto* const spell = static_cast<Ability*>(made[3]);
    EXPECT_EQ(stillness->CheckOtherAbility(0, nullptr), 0) << "no ability";

    stillness->AbilityAddDisable(false, 1);
    EXPECT_EQ(stillness->CheckOtherAbility(0, spell), 0) << "disabled";
    stillness->AbilityRemoveDisable(false, 1);
    ASSERT_EQ(stillness->CheckOtherAbility(0, spell), kRefused);

    // The warden stands in the second form, and that form flies.
    const std::uint32_t formA = stillness->formA;
    const std::uint32_t formB = stillness->formB;
    stillness->formA = CodeFromString("hgws");
    stillness->formB = CodeFromString("nshf");
    EXPECT_EQ(stillness->CheckOtherAbility(0, spell), 0) << "a flying form";
    stillness->formA = formA;
    stillness->formB = formB;

    for (Agent* const agent : made) RemoveAgent(agent);
}

}  // namespace
}  // namespace tessera
