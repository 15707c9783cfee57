// The timed change of form on a small world: in the alternate form the unit shows the form's time
// as a buff, has more life and may use the three abilities the normal form holds, until the
// form's time runs out.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/forms/ability_aeme_timed_form.h"
#include "sim/abilities/classes/forms/buff_beme_timed_form.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

constexpr std::uint32_t kFormA = CodeFromString("hfoo");
constexpr std::uint32_t kFormB = CodeFromString("hkni");
constexpr TypeCode kEvasion = CodeFromString("AEev");
constexpr TypeCode kManaBeam = CodeFromString("AEmb");

struct TimedFormTest : testing::AbilityWorldTest {
    Ability* Give(Unit& unit, const TypeCode code) {
        auto* const ability = dynamic_cast<Ability*>(CreateAgent(code));
        EXPECT_NE(ability, nullptr) << code;
        if (ability == nullptr) return nullptr;
        ability->AttachAbilityToOwner(unit);
        AddAbility(unit, *ability);
        return ability;
    }
    // A footman of 400 life with the two abilities of the alternate form, then the morph: a change
    // of half a second into a form of formTime seconds with 150 more life.
    AbilityAEme* Morphing(Unit& unit, const Real formTime) {
        unit.typeRecord = kFormA;
        EXPECT_TRUE(unit.life.Create(&unit, 300.0f, 0.0f, 0.0f, 400.0f));
        evasion = Give(unit, kEvasion);
        beam = Give(unit, kManaBeam);
        auto* const morph = dynamic_cast<AbilityAEme*>(CreateAgent(AbilityAEme::kTypeCode));
        EXPECT_NE(morph, nullptr);
        if (morph == nullptr) return nullptr;
        morph->AttachAbilityToOwner(unit);
        // The data load (of a row without values): the normal form will hold the two.
        morph->AbilityLoadData(unit, emptyRow);
        morph->formA = kFormA;
        morph->formB = kFormB;
        morph->duration[0].SetValue(0.5f);
        morph->heroDuration[0].SetValue(formTime);
        morph->dataD[0].SetValue(150.0f);
        AddAbility(unit, *morph);
        return morph;
    }
    static bool Usable(const Ability* ability) { return ability != nullptr && ability->AbilityIsUsable(); }
    // The world has no unit types to swap: the morph's flags tell the form.
    static bool InFormB(const AbilityAmor& morph) {
        return (morph.flags & AbilityAmor::kFlagFormBApplied) != 0;
    }
    static const Agent* FormBuff(const Unit& unit) {
        return FindAbility(unit, BuffBEme::kTypeCode, false, false, true, false);
    }

    AbilityDataRow emptyRow;
    Ability* evasion = nullptr;
    Ability* beam = nullptr;
};

TEST_F(TimedFormTest, TheAlternateFormGivesItsBuffLifeAndAbilitiesUntilItsTimeRunsOut) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    AbilityAEme* const morph = Morphing(*unit, 4.0f);
    ASSERT_NE(morph, nullptr);
    EXPECT_FALSE(Usable(evasion) || Usable(beam)) << "the normal form holds them";
    EXPECT_NE(evasion->hideCount, 0) << "and hides their buttons";
    EXPECT_TRUE(Usable(morph));

    morph->SpellEffect();
    Seconds(1.0f);
    ASSERT_TRUE(InFormB(*morph));
    EXPECT_NE(FormBuff(*unit), nullptr);
    EXPECT_EQ(unit->GetLifeMaximum(), Real(550));
    EXPECT_EQ(unit->GetLife(), Real(450)) << "the rise comes with life";
    EXPECT_TRUE(Usable(evasion) && Usable(beam));
    EXPECT_FALSE(Usable(morph)) << "held while the form lasts";

    // Hurt in the alternate form, the unit keeps what it has as the maximum falls back.
    unit->SetLife(520);
    Seconds(4.0f);
    EXPECT_FALSE(InFormB(*morph));
    EXPECT_EQ(FormBuff(*unit), nullptr);
    EXPECT_EQ(unit->GetLifeMaximum(), Real(400));
    EXPECT_LE(unit->GetLife(), unit->GetLifeMaximum());
    EXPECT_FALSE(Usable(evasion) || Usable(beam));
    EXPECT_TRUE(Usable(morph));
    EXPECT_EQ(morph->disableCount, 0);
    EXPECT_EQ(evasion->disableCount, 1) << "only the normal form's hold";
}

TEST_F(TimedFormTest, WithoutAFormTimeNoBuffComesYetTheLifeBonusDoes) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    AbilityAEme* const morph = Morphing(*unit, 0.0f);
    ASSERT_NE(morph, nullptr);
    morph->SpellEffect();
    Seconds(1.0f);
    ASSERT_TRUE(InFormB(*morph));
    EXPECT_EQ(FormBuff(*unit), nullptr);
    EXPECT_EQ(unit->GetLifeMaximum(), Real(550));
    EXPECT_FALSE(morph->formTimer.IsScheduled()) << "the form lasts";
}

TEST_F(TimedFormTest, TheBonusTakenBackIsTheOneGivenEvenAfterALevelChange) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    AbilityAEme* const morph = Morphing(*unit, 2.0f);
    ASSERT_NE(morph, nullptr);
    morph->dataD[1].SetValue(400.0f);
    morph->heroDuration[1].SetValue(2.0f);
    morph->SpellEffect();
    Seconds(1.0f);
    ASSERT_EQ(unit->GetLifeMaximum(), Real(550));
    morph->level = 1;
    Seconds(2.5f);
    ASSERT_FALSE(InFormB(*morph));
    EXPECT_EQ(unit->GetLifeMaximum(), Real(400));
}

TEST_F(TimedFormTest, AnAbilityOfTheFormAddedInEitherFormIsAsTheOthersAreThere) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    AbilityAEme* const morph = Morphing(*unit, 5.0f);
    ASSERT_NE(morph, nullptr);
    Ability* const before = Give(*unit, CodeFromString("AEim"));
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(Usable(before)) << "added in the normal form, held as the others";
    morph->SpellEffect();
    Seconds(1.0f);
    ASSERT_TRUE(InFormB(*morph));
    EXPECT_TRUE(Usable(before));

    RemoveAbility(*unit, evasion);
    Ability* const added = Give(*unit, kEvasion);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(Usable(added)) << "let through the form's hold as it joins";
    Ability* const other = Give(*unit, CodeFromString("AHbz"));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(Usable(other)) << "any other ability waits for the normal form";

    Seconds(5.0f);
    ASSERT_FALSE(InFormB(*morph));
    for (const Ability* const held : {before, added}) EXPECT_EQ(held->disableCount, 1) << held->GetTypeCode();
    EXPECT_TRUE(Usable(other));
}

}  // namespace
}  // namespace tessera
