// The fades and shields a unit carries, on a small world: the fade spells' buff and its renewal,
// the casts that break a completed fade, the passive fade that each action of its owner starts
// anew, and the self-cast shields that a second cast only renews.

#include <gtest/gtest.h>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_aemb_mana_burning_beam.h"
#include "sim/abilities/classes/buffs/buff_bvul_item_invulnerability.h"
#include "sim/abilities/classes/items/ability_aipm_item_invulnerability.h"
#include "sim/abilities/classes/passives/ability_aami_self_spell_shield.h"
#include "sim/abilities/classes/passives/ability_agho_passive_fade_variant.h"
#include "sim/abilities/classes/passives/ability_aivi_self_fade.h"
#include "sim/abilities/classes/passives/ability_aivs_fade_spell.h"
#include "sim/abilities/classes/passives/ability_apiv_passive_fade.h"
#include "sim/abilities/classes/passives/buff_bams_spell_shield.h"
#include "sim/abilities/classes/passives/buff_binv_fading_invisibility.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct FadeClassTest : testing::AbilityWorldTest {
    template <typename T>
    T* Added(Unit& unit) {
        // EXPECT_NE does not stop the helper, so a code that yields no T returns null here, and
        // the calling test has to end itself with an ASSERT on the result.
        auto* const ability = dynamic_cast<T*>(CreateAgent(T::kTypeCode));
        EXPECT_NE(ability, nullptr);
        if (ability == nullptr) return nullptr;
        // The ability is attached before a test can set its level values. Whatever the attach
        // itself reads is still the value from before, which matters for the passive fade below.
        ability->AttachAbilityToOwner(unit);
        AddAbility(unit, *ability);
        return ability;
    }
    // Null means the unit carries no fade. The tests look the buff up through the unit after a
    // possible break instead of touching a pointer that may be gone.
    static BuffBinv* FadeOn(const Unit& unit) {
        return dynamic_cast<BuffBinv*>(FindAbility(unit, BuffBinv::kTypeCode, false, false, true, true));
    }
    // Reads the unit's flag, not the buff: during the fade FadeOn already finds the buff while
    // this is still false.
    static bool Faded(const Unit& unit) { return (unit.unitFlags & Unit::kFlagFaded) != 0; }
};

TEST_F(FadeClassTest, ASecondVeilRenewsTheTimeAndKeepsTheFirstFadeTime) {
    Unit* const caster = PlacedUnit({300, 300}, 0);
    Unit* const target = PlacedUnit({400, 300}, 0);
    auto* const veil = Added<AbilityAivs>(*caster);
    ASSERT_NE(veil, nullptr);
    veil->duration[0].SetValue(10.0f);
    veil->dataA[0].SetValue(1.0f);
    GiveFadeOfSpell(*veil, *target);
    BuffBinv* const fade = FadeOn(*target);
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->fadeTime, 1.0f);
    // 1.5 seconds is past the fade time of 1 and well inside the duration of 10, so the unit is
    // faded and the buff still runs.
    Seconds(1.5f);
    EXPECT_TRUE(Faded(*target));

    veil->duration[0].SetValue(20.0f);
    veil->dataA[0].SetValue(3.0f);
    // By the second cast 6.5 of the first 10 seconds are used and 3.5 remain, so a remaining time
    // near 20 can come only from the renewal.
    Seconds(5.0f);
    GiveFadeOfSpell(*veil, *target);
    EXPECT_EQ(FadeOn(*target), fade) << "one fade on the unit";
    // The spell now says 3, yet the buff keeps the 1 it was first given: a renewal changes the
    // expiry and leaves the fade time alone.
    EXPECT_FLOAT_EQ(fade->fadeTime, 1.0f);
    EXPECT_NEAR(fade->expiryTimer.GetRemaining(), 20.0f, 0.1f);
}

// Which casts of the carrier break its fade: any spell once the fade completed, none while it
// still fades, and never the fade spells that renew it.
TEST_F(FadeClassTest, ACastBreaksACompletedFadeUnlessItIsAFadeSpell) {
    struct Case {
        const char* what;
        TypeCode spell;
        Real waited;
        bool breaks;
    };
    // The waits of 0.5 and 1.5 lie on either side of the fade time of 1 given below, so the first
    // two rows differ only in whether the fade has completed.
    const Case cases[] = {
        {"a spell while it fades", AbilityAEmb::kTypeCode, 0.5f, false},
        {"a spell once it faded", AbilityAEmb::kTypeCode, 1.5f, true},
        {"the self veil once it faded", AbilityAIvi::kTypeCode, 1.5f, false},
        {"the veil once it faded", AbilityAivs::kTypeCode, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const carrier = PlacedUnit({300, 300}, 0);
        auto* const fade = dynamic_cast<BuffBinv*>(CreateAgent(BuffBinv::kTypeCode));
        ASSERT_NE(fade, nullptr);
        // A lifetime of 60 outlasts each wait, so a buff that is missing afterwards was broken and
        // did not expire.
        fade->BinvAttach(*carrier, 60.0f, 1.0f);
        AddAbility(*carrier, *fade);
        // The spell is never attached to the carrier and goes straight to the cast notice, so what
        // is tested is the kind of spell. No unit owns it, hence the removal at the end of the
        // loop.
        auto* const spell = dynamic_cast<Ability*>(CreateAgent(c.spell));
        ASSERT_NE(spell, nullptr);
        Seconds(c.waited);
        fade->OnOwnerCast(*spell);
        EXPECT_EQ(FadeOn(*carrier) == nullptr, c.breaks);
        // Faded needs both a completed fade and an unbroken buff: after 0.5 the buff is there but
        // the flag is not, and after 1.5 the flag depends on the break.
        EXPECT_EQ(Faded(*carrier), c.waited > 1.0f && !c.breaks);
        RemoveAgent(spell);
    }
}

TEST_F(FadeClassTest, APassiveFadeHoldsWhileEnabledAndStartsAnewAfterEachAction) {
    Unit* const owner = PlacedUnit({300, 300}, 0);
    auto* const lurk = Added<AbilityAgho>(*owner);
    ASSERT_NE(lurk, nullptr);
    lurk->duration[0].SetValue(1.0f);
    // Attached before its duration was set: the first fade was at once.
    Seconds(0.1f);
    EXPECT_TRUE(Faded(*owner));

    // Called directly in place of a real attack. The 0.1 seconds after it are too short for the
    // new fade of 1 second, the further 1.5 are enough.
    lurk->OnUnitNotification(nullptr);
    Seconds(0.1f);
    EXPECT_FALSE(Faded(*owner)) << "the owner shows itself as it attacks";
    Seconds(1.5f);
    EXPECT_TRUE(Faded(*owner)) << "and fades again over the duration";

    lurk->AbilityAddDisable(false, 1);
    Seconds(0.1f);
    EXPECT_FALSE(Faded(*owner)) << "a disabled one lets the owner be seen";
    // The wait after this action is longer than the fade's duration, so a fade wrongly started
    // while disabled would show up in the check.
    lurk->OnUnitNotification(nullptr);
    Seconds(1.5f);
    EXPECT_FALSE(Faded(*owner)) << "an action while disabled starts no fade";
    // No action follows the enabling, so the enabling itself has to start the fade that completes
    // within the next 1.5 seconds.
    lurk->AbilityRemoveDisable(false, 1);
    Seconds(1.5f);
    EXPECT_TRUE(Faded(*owner));

    RemoveAbility(*owner, lurk);
    Seconds(0.1f);
    EXPECT_FALSE(Faded(*owner)) << "the owner shows again as the ability goes";
}

// The spells that give their owner a timed buff: a second cast keeps the one buff and renews its
// time.
TEST_F(FadeClassTest, ASecondSelfShieldOrStoneSkinOnlyRenewsTheBuffsTime) {
    struct Case {
        const char* what;
        TypeCode spell;
        TypeCode buff;
    };
    const Case cases[] = {
        {"the self ward", AbilityAami::kTypeCode, BuffBams::kTypeCode},
        {"the stone skin", AbilityAIpm::kTypeCode, BuffBvul::kTypeCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = PlacedUnit({300, 300}, 0);
        // Both spells derive from AbilityAAsm, which lets one loop drive them through the same
        // duration and SpellEffect.
        auto* const spell = dynamic_cast<AbilityAAsm*>(CreateAgent(c.spell));
        ASSERT_NE(spell, nullptr);
        spell->AttachAbilityToOwner(*owner);
        AddAbility(*owner, *spell);
        spell->duration[0].SetValue(10.0f);
        spell->SpellEffect();
        auto* const buff = dynamic_cast<Buff*>(FindAbility(*owner, c.buff, false, false, true, true));
        ASSERT_NE(buff, nullptr);
        // After 4 seconds the first buff has 6 left, so about 20 after the second cast shows a
        // renewed time and not a kept one.
        Seconds(4.0f);
        spell->duration[0].SetValue(20.0f);
        spell->SpellEffect();
        EXPECT_EQ(FindAbility(*owner, c.buff, false, false, true, true), buff) << "one buff on the unit";
        EXPECT_NEAR(buff->expiryTimer.GetRemaining(), 20.0f, 0.1f);
        // 21 seconds run past the renewed 20, so the one buff must end by its own timer.
        Seconds(21.0f);
        EXPECT_EQ(FindAbility(*owner, c.buff, false, false, true, true), nullptr);
    }
}

}  // namespace
}  // namespace tessera
