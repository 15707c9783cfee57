// The change of form of the morph base on a small world: a unit made in its second form is in it
// at once, a timed change refuses the orders a changing unit may not take until it is done, and a
// hero comes out of the change with its experience and skills.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_abrf_caster_form_change.h"
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// A unit is given a morph between two forms, the change is started through SpellEffect or
// StartChangeToFormB, and the world's time is moved past the change. The morph's flags tell which
// form it is in and which way it is going, while its two timers cover the change itself and the
// time spent in the second form. The last test adds a hero ability and compares its export from
// before and after the change.
constexpr std::uint32_t kFormA = CodeFromString("hfoo");
constexpr std::uint32_t kFormB = CodeFromString("hkni");

struct MorphChangeTest : testing::AbilityWorldTest {
    // A morph with a way back by order (the caster form change), or the bare base, which changes
    // back only when its form's time runs out.
    AbilityAmor* MorphOn(Unit& unit, Real changeTime, TypeCode code = AbilityAbrf::kTypeCode) {
        // The helper returns a value, and gtest's ASSERT macros work only in functions that return
        // void. It therefore reports a failed creation with EXPECT and returns null, and each
        // caller asserts on the result before using it.
        auto* const morph = dynamic_cast<AbilityAmor*>(CreateAgent(code));
        EXPECT_NE(morph, nullptr);
        if (morph == nullptr) return nullptr;
        morph->AttachAbilityToOwner(unit);
        AddAbility(unit, *morph);
        morph->formA = kFormA;
        morph->formB = kFormB;
        morph->duration[0].SetValue(changeTime);
        return morph;
    }
    // True means that every listed order is refused with the changing status. False means only
    // that at least one is not; that order may still be refused for another reason.
    static bool RefusesAsChanging(AbilityAmor& morph) {
        bool all = true;
        for (const std::uint32_t order : AbilityAmor::kOrdersRefusedWhileChanging)
            all = all && morph.CheckOrderForm(order) == AbilityAmor::kStatusChanging;
        return all;
    }
};

TEST_F(MorphChangeTest, AUnitMadeInTheSecondFormIsInItAtOnce) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    unit->typeRecord = kFormB;
    AbilityAmor* const morph = MorphOn(*unit, 3.0f);
    ASSERT_NE(morph, nullptr);
    // The change time is 3 seconds, so without this flag the change would have to wait. The flag
    // serves one change: it is cleared once the form is applied, and later changes take their time
    // again.
    morph->flags |= AbilityAmor::kFlagInstant;
    morph->StartChangeToFormB();
    EXPECT_FALSE(morph->IsChanging());
    EXPECT_FALSE(morph->morphTimer.IsScheduled()) << "no wait";
    EXPECT_NE(morph->flags & AbilityAmor::kFlagAlternate, 0u);
    EXPECT_NE(morph->flags & AbilityAmor::kFlagFormBApplied, 0u);
    EXPECT_EQ(morph->flags & AbilityAmor::kFlagInstant, 0u);
    EXPECT_TRUE(morph->AbilityIsUsable()) << "the morph can be cast back";
}

TEST_F(MorphChangeTest, AChangingUnitRefusesTheFourOrdersUntilTheChangeIsDone) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    unit->typeRecord = kFormA;
    AbilityAmor* const morph = MorphOn(*unit, 1.0f);
    ASSERT_NE(morph, nullptr);
    EXPECT_FALSE(RefusesAsChanging(*morph));

    morph->SpellEffect();
    EXPECT_TRUE(morph->IsChanging());
    EXPECT_TRUE(RefusesAsChanging(*morph));
    // This order may still be refused, but not with the changing status, which is kept for the
    // listed orders.
    EXPECT_NE(morph->CheckOrderForm(0xD0004), AbilityAmor::kStatusChanging) << "other orders are the spell's";
    morph->AbilityAddDisable(false, 1);
    EXPECT_FALSE(RefusesAsChanging(*morph)) << "a disabled morph answers nothing";
    // The disable is taken back with the same arguments, or the count of 0 checked at the end of
    // the test could not be reached.
    morph->AbilityRemoveDisable(false, 1);

    Seconds(1.5f);
    EXPECT_FALSE(morph->IsChanging());
    EXPECT_FALSE(RefusesAsChanging(*morph));
    EXPECT_NE(morph->flags & AbilityAmor::kFlagAlternate, 0u);

    // The cast in form B starts the change back.
    morph->SpellEffect();
    // The same call serves both directions: the morph picks the way from the form it is in, and
    // this flag marks the way back to form A.
    EXPECT_NE(morph->flags & AbilityAmor::kFlagToFormA, 0u);
    Seconds(1.5f);
    EXPECT_FALSE(morph->IsChanging());
    EXPECT_EQ(morph->flags & (AbilityAmor::kFlagAlternate | AbilityAmor::kFlagFormBApplied), 0u);
    EXPECT_EQ(morph->disableCount, 0) << "every disable the change took is given back";
    EXPECT_EQ(morph->blockCount, 0);
}

TEST_F(MorphChangeTest, AFormWithATimeChangesBackWhenItRunsOut) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    unit->typeRecord = kFormA;
    AbilityAmor* const morph = MorphOn(*unit, 0.5f, AbilityAmor::kTypeCode);
    ASSERT_NE(morph, nullptr);
    // Two times are at work here: duration holds the 0.5 s the change takes, and heroDuration the
    // 2 s the second form lasts.
    morph->heroDuration[0].SetValue(2.0f);
    morph->SpellEffect();
    Seconds(1.0f);
    EXPECT_TRUE(morph->formTimer.IsScheduled());
    morph->SpellEffect();
    EXPECT_FALSE(morph->IsChanging()) << "the bare base has no way back by order, nor a second way in";
    // The first change ends at about 0.5 s, and 2 s in the form run out at about 2.5 s. The check
    // at 2.7 s falls inside the 0.5 s change back, while the flag for it is still set; a longer
    // wait could miss it.
    Seconds(1.7f);
    EXPECT_NE(morph->flags & AbilityAmor::kFlagToFormA, 0u) << "the change back has begun";
}

TEST_F(MorphChangeTest, AHeroKeepsItsExperienceAndSkillsThroughTheChange) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    unit->typeRecord = CodeFromString("Hpal");
    auto* const hero = dynamic_cast<AbilityAHer*>(CreateAgent(AbilityAHer::kTypeCode));
    ASSERT_NE(hero, nullptr);
    hero->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *hero);
    hero->experience = 640;
    hero->heroLevel = 3;
    hero->skillPoints = 1;
    hero->skillCodes[0] = static_cast<std::int32_t>(CodeFromString("AHhb"));
    hero->skillCodes[2] = static_cast<std::int32_t>(CodeFromString("AHds"));
    HeroSnapshot before;
    hero->HeroExport(before);
    // The count is later cast to an unsigned size, where a negative one would turn into a huge
    // number.
    ASSERT_GE(before.skillCount, 0);

    AbilityAmor* const morph = MorphOn(*unit, 0.5f);
    ASSERT_NE(morph, nullptr);
    // MorphOn has written the common form A, which is not this unit's type. The first form has to
    // be the hero's own type here, so it is replaced before the change starts.
    morph->formA = CodeFromString("Hpal");
    morph->SpellEffect();
    Seconds(1.0f);
    ASSERT_FALSE(morph->IsChanging());
    // The morph keeps its own copy of the hero's values. Checking it as well as the hero shows
    // whether a loss happened when the values were taken or when they were given back.
    EXPECT_EQ(morph->snapshotExperience, 640u);
    EXPECT_EQ(morph->snapshotLevel, 3u);
    EXPECT_EQ(morph->snapshotSkills.size(), static_cast<std::size_t>(before.skillCount));
    HeroSnapshot after;
    hero->HeroExport(after);
    EXPECT_EQ(after.experience, 640);
    EXPECT_EQ(after.level, 3);
    EXPECT_EQ(after.skillPoints, 1);
    EXPECT_EQ(after.skillCount, before.skillCount);
    // Skills are compared place by place, so a change in their order fails as well as a lost skill
    // or level.
    for (std::int32_t i = 0; i < after.skillCount; ++i) {
        EXPECT_EQ(after.skills[i].code, before.skills[i].code) << i;
        EXPECT_EQ(after.skills[i].level, before.skills[i].level) << i;
    }
}

}  // namespace
}  // namespace tessera
