// The arrow a computer-controlled unit with both arrows shoots: the frost shots only while they are
// learned further than the other's.

#include "sim/abilities/autouse/arrow_choice.h"

#include <gtest/gtest.h>

#include <optional>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_ahfa_attack_modifier.h"
#include "sim/abilities/classes/attack_modifiers/ability_ahca_frost_shots.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct ArrowChoiceTest : testing::AbilityWorldTest {
    template <typename Class>
    static Class& Give(Unit& unit, const std::int32_t level) {
        // The agent is made from the class's own type code, so the cast succeeds only when that
        // code is bound to this class or one derived from it.
        auto* const ability = dynamic_cast<Class*>(CreateAgent(Class::kTypeCode));
        EXPECT_NE(ability, nullptr);
        ability->SetOwnerUnit(&unit, nullptr);
        AddAbility(unit, *ability);
        // Written straight to the field, so a case can use any level, 0 included.
        ability->level = level;
        return *ability;
    }
};

TEST_F(ArrowChoiceTest, TheFrostShotsOnlyWhileLearnedFurtherThanTheOtherArrow) {
    struct Case {
        const char* name;
        // An empty value means the unit lacks the arrow, while 0 means it has the arrow at level
        // 0.
        std::optional<std::int32_t> frost;
        std::optional<std::int32_t> other;
        std::uint32_t order;
    };
    // The lone arrows stand at level 0 to show that having the ability is enough when there is
    // nothing to compare it with.
    const Case cases[] = {
        {"frost further", 2, 1, kFrostArrowOnOrder},
        {"equal levels", 1, 1, kOtherArrowOnOrder},
        {"other further", 0, 2, kOtherArrowOnOrder},
        {"frost alone", 0, std::nullopt, kFrostArrowOnOrder},
        {"other alone", std::nullopt, 0, kOtherArrowOnOrder},
        {"neither", std::nullopt, std::nullopt, 0},
    };
    Real y = 0;
    for (const Case& c : cases) {
        // Each case gets a fresh unit, at y 300, 600 and so on, so no ability carries over from
        // the case before.
        Unit* const unit = PlacedUnit({0, y += 300}, 0);
        if (c.frost) Give<AbilityAHca>(*unit, *c.frost);
        if (c.other) Give<AbilityAHfa>(*unit, *c.other);
        EXPECT_EQ(ChosenArrowOrder(*unit), c.order) << c.name;
    }
}

TEST_F(ArrowChoiceTest, TheChoiceSwitchesTheChosenArrowsAutomaticUseOn) {
    Unit* const unit = PlacedUnit({0, 0}, 0);
    AbilityAHca& frost = Give<AbilityAHca>(*unit, 2);
    AbilityAHfa& other = Give<AbilityAHfa>(*unit, 1);
    ChooseArrow(*unit);
    // Looking at the abilities themselves covers the whole path: level 2 beats 1, and the order is
    // made and carried out.
    EXPECT_TRUE(frost.AutocastOn());
    EXPECT_FALSE(other.AutocastOn());
}

}  // namespace
}  // namespace tessera
