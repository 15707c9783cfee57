// The saved states of the watching, cyclone, mana and bear-form abilities and the image buff's flags.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/abilities/ability_abrf_caster_form_change.h"
#include "sim/abilities/classes/abilities/ability_acyc_lift_out_of_play.h"
#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"
#include "sim/abilities/classes/abilities/ability_aesn_tree_sentry.h"
#include "sim/abilities/classes/abilities/ability_aeye_place_eye.h"
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"
#include "sim/abilities/classes/abilities/ability_ahfa_attack_modifier.h"
#include "sim/abilities/classes/abilities/ability_ahwd_healing_ward.h"
#include "sim/abilities/classes/abilities/ability_ambt_mana_transfer.h"
#include "sim/abilities/classes/abilities/ability_aomi_decoy_images.h"
#include "sim/abilities/classes/abilities/ability_aosf_summon_timed_units.h"
#include "sim/abilities/classes/buffs/buff_bcyc_out_of_play.h"
#include "sim/abilities/classes/buffs/buff_beye_eye_timed_life.h"
#include "sim/abilities/classes/buffs/buff_biil_item_illusion.h"
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"
#include "sim/abilities/classes/items/ability_aiil_item_illusion.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::IdleTimerBytes;
using testing::LastWords;

using SpellAbilityTest = testing::ClassRegistryTest;

using testing::kNone;

using testing::ClassLayoutCase;

// A watch pointer is saved as the two words of a handle, index and serial, with (-1, -1) standing
// for no pointer. Loading tells three cases apart: a live handle, a handle that names nothing
// live, and the empty pair; the last two are exercised here.
TEST_F(SpellAbilityTest, WatchPointersAreSavedAsHandlesBeforeTheTimers) {
    // The idle timer's size is asked for instead of written down, so the offsets counted from the
    // end follow the timer's format.
    const std::uint32_t timerWords = IdleTimerBytes() / 4;
    auto* const cyclone = Make<AbilityAcyc>(CodeFromString("Acyc"));
    auto* const sentinel = Make<AbilityAesn>(CodeFromString("Aesn"));
    auto* const illusion = Make<AbilityAIil>(CodeFromString("AIil"));
    ASSERT_TRUE(cyclone && sentinel && illusion);

    MemoryStream empty;
    sentinel->SaveState(empty);
    // In Aesn the handle pair comes just before one timer, so the tail holds two handle words and
    // then the timer's words.
    const std::vector<std::uint32_t> tail = LastWords(empty, 2 + timerWords);
    EXPECT_EQ(tail[0], kNone);
    EXPECT_EQ(tail[1], kNone);

    // A stored handle that names nothing live still gives a (new, empty) reference on load.
    auto* const watch = new PositionListenerRef();
    watch->SetHandle(ObjectHandle{12345, 6});
    cyclone->watchRef = platform::objects::RefPtr<PositionListenerRef>(watch);
    MemoryStream state;
    cyclone->SaveState(state);
    // In Acyc the pair is the very end of the state, with no timer behind it.
    EXPECT_EQ(LastWords(state, 2), (std::vector<std::uint32_t>{12345, 6}));
    auto* const copy = Make<AbilityAcyc>(CodeFromString("Acyc"));
    ASSERT_NE(copy, nullptr);
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    ASSERT_NE(copy->watchRef, nullptr);
    // The copy must own a reference object of its own. Its handle reads as kNoHandle because 12345
    // with serial 6 names no object here.
    EXPECT_NE(copy->watchRef.Get(), watch);
    EXPECT_EQ(copy->watchRef->Handle(), kNoHandle);

    // A stored (-1, -1) keeps what the loading ability holds.
    MemoryStream none;
    illusion->SaveState(none);
    auto* const holder = Make<AbilityAIil>(CodeFromString("AIil"));
    ASSERT_NE(holder, nullptr);
    holder->watchRef = platform::objects::RefPtr<PositionListenerRef>(new PositionListenerRef());
    // The address is remembered to prove that the load left the very same reference in place
    // instead of swapping in an equal, empty one.
    const PositionListenerRef* const kept = holder->watchRef.Get();
    MemoryStream noneReader(none.Data(), none.Length());
    holder->LoadState(noneReader);
    EXPECT_FALSE(noneReader.Failed());
    EXPECT_EQ(holder->watchRef.Get(), kept);
}

TEST_F(SpellAbilityTest, CycloneBuffSavesItsTwoEffectsThenItsTimer) {
    const std::uint32_t timerWords = IdleTimerBytes() / 4;
    auto* const buff = Make<BuffBcyc>(CodeFromString("Bcyc"));
    ASSERT_NE(buff, nullptr);
    MemoryStream empty;
    buff->SaveState(empty);
    // Two handles of two words each come before the timer. The ground effect is the first pair and
    // the body effect the second, and both are written as kNone when empty.
    const std::vector<std::uint32_t> tail = LastWords(empty, 4 + timerWords);
    EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 4),
              (std::vector<std::uint32_t>{kNone, kNone, kNone, kNone}));

    Agent* const effect = CreateAgent(CodeFromString("+EIm"));
    Agent* const notEffect = CreateAgent(CodeFromString("MOcl"));
    ASSERT_TRUE(effect && notEffect);
    buff->bodyEffect.Assign(effect);
    ASSERT_TRUE(buff->bodyEffect);
    auto* const copy = Make<BuffBcyc>(CodeFromString("Bcyc"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*buff, *copy);
    // One effect is set and the other is not, so a load that swapped the pairs would be caught.
    // The body effect resolves to the same live agent because the handle is looked up, not copied
    // as an object.
    EXPECT_FALSE(copy->groundEffect);
    EXPECT_EQ(copy->bodyEffect.Get(), effect);

    // A stored handle of an agent that is no effect object loads as empty.
    MemoryStream state;
    buff->SaveState(state);
    const ObjectHandle other = notEffect->Handle();
    // Skipping back over the timer and then 8 more bytes lands on the second pair, the body
    // effect. Its index is at this offset and its serial 4 bytes later.
    const std::uint32_t effectBAt = state.Length() - 4 * timerWords - 8;
    // The handle put in belongs to a live agent, so the lookup succeeds and it is the kind of
    // object that makes the result empty. Both words must be replaced, since an index with the
    // wrong serial would test a dead handle instead.
    ASSERT_TRUE(state.PatchUInt32(effectBAt, static_cast<std::uint32_t>(other.index)));
    ASSERT_TRUE(state.PatchUInt32(effectBAt + 4, static_cast<std::uint32_t>(other.serial)));
    MemoryStream reader(state.Data(), state.Length());
    copy->LoadState(reader);
    EXPECT_FALSE(reader.Failed());
    // A handle of the wrong kind is not a load error: the stream stays good, and the effect that
    // copy held from the earlier round trip is replaced by an empty one.
    EXPECT_FALSE(copy->bodyEffect);
    copy->bodyEffect.Release();
    buff->bodyEffect.Release();
}

// Ambt's state ends with its effect (index, serial), its timer, then its watch pointer.
TEST_F(SpellAbilityTest, ManaAbilitySavesEffectTimerThenPointerAndAnswersItsCastOrder) {
    const std::uint32_t timerWords = IdleTimerBytes() / 4;
    auto* const mana = Make<AbilityAmbt>(CodeFromString("Ambt"));
    ASSERT_NE(mana, nullptr);
    MemoryStream fresh;
    mana->SaveState(fresh);
    // The tail is two effect words, the timer and two watch words. The timer's words in the middle
    // are skipped by the two comparisons that follow.
    const std::vector<std::uint32_t> tail = LastWords(fresh, 4 + timerWords);
    EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 2),
              (std::vector<std::uint32_t>{kNone, kNone}));
    EXPECT_EQ(std::vector<std::uint32_t>(tail.end() - 2, tail.end()),
              (std::vector<std::uint32_t>{kNone, kNone}));

    Agent* const effect = CreateAgent(CodeFromString("+EIm"));
    ASSERT_NE(effect, nullptr);
    mana->manaEffect.Assign(effect);
    mana->manaValue.SetValue(7.5f);
    auto* const copy = Make<AbilityAmbt>(CodeFromString("Ambt"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*mana, *copy);
    EXPECT_EQ(copy->manaEffect.Get(), effect);
    copy->manaEffect.Release();
    mana->manaEffect.Release();

    // A state cut inside the effect fails the load rather than reading past the end.
    MemoryStream state;
    mana->SaveState(state);
    // The tail has 4 words besides the timer, so removing 3 plus the timer leaves one: the
    // effect's index without its serial.
    MemoryStream cut(state.Data(), state.Length() - 4 * (3 + timerWords));
    copy->LoadState(cut);
    EXPECT_TRUE(cut.Failed());

    struct StatusCase {
        std::uint32_t orderId;
        std::int32_t status;
    };
    // Order 0xD00BD alone answers 12 here. The two ids right after it and zero answer 0, so a
    // range check in place of an exact match would be noticed.
    for (const StatusCase& c :
         {StatusCase{0xD00BD, 12}, StatusCase{0xD00BE, 0}, StatusCase{0xD00BF, 0}, StatusCase{0, 0}}) {
        EXPECT_EQ(mana->GetOrderStatus(c.orderId), c.status) << std::hex << c.orderId;
    }
    for (std::int32_t level = 0; level < 3; ++level) mana->area[level].SetValue(2.0f * level);
    // The area values are 0, 2 and 4, so slot 7 at level 1 must be 2.0; reading castRange would
    // give 99.
    mana->castRange[1].SetValue(99.0f);
    mana->level = 1;
    EXPECT_EQ(mana->GetLevelSlot7(), 2.0f);
}

// Abrf writes every item of its base's state before its own timer.
TEST_F(SpellAbilityTest, BearFormTimerFollowsTheWholeMorphState) {
    auto* const morph = Make<AbilityAmor>(CodeFromString("Amor"));
    auto* const form = Make<AbilityAbrf>(CodeFromString("Abrf"));
    ASSERT_TRUE(morph && form);
    // Two entries make sure that the variable part of the base state is filled. Both abilities get
    // the same list, which leaves the timer as the whole difference between the two lengths.
    morph->snapshotSkills.assign(2, AbilityAmor::LearnedSkill{1, 2});
    form->snapshotSkills = morph->snapshotSkills;
    MemoryStream base;
    morph->SaveState(base);
    MemoryStream full;
    form->SaveState(full);
    ASSERT_EQ(full.Length(), base.Length() + IdleTimerBytes());

    auto* const copy = Make<AbilityAbrf>(CodeFromString("Abrf"));
    ASSERT_NE(copy, nullptr);
    testing::ExpectStateRoundTrip(*form, *copy);
    // The skills are compared on their own as well, to show that the list itself is restored along
    // with the timer.
    EXPECT_EQ(copy->snapshotSkills, form->snapshotSkills);
}

// BOmi's setters own one flag each; its damage pre-pass scales the hit's two amounts only.
TEST_F(SpellAbilityTest, ImageBuffFlagsAndDamageScaling) {
    auto* const image = Make<BuffBOmi>(CodeFromString("BOmi"));
    ASSERT_NE(image, nullptr);
    using Setter = std::uint32_t (BuffBOmi::*)(bool);
    // The setters are called through member pointers, so each one meets the same two starting
    // words.
    struct FlagCase {
        Setter set;
        std::uint32_t flag;
    };
    for (const FlagCase& c : {FlagCase{&BuffBOmi::SetFlagA, 0x2}, FlagCase{&BuffBOmi::SetFlagB, 0x4},
                              FlagCase{&BuffBOmi::SetFlagC, 0x8}}) {
        // The low digit 1 leaves bits 0x2, 0x4 and 0x8 clear, so each setter has something to set;
        // SetFlagA, for one, gives 0xF0F0F0F3. From all ones, clearing through SetFlagA gives
        // 0xFFFFFFFD. The returned word is the complete new flags value, not the previous one.
        image->flags = 0xF0F0F0F1;
        EXPECT_EQ((image->*c.set)(true), 0xF0F0F0F1 | c.flag);
        EXPECT_EQ(image->flags, 0xF0F0F0F1 | c.flag);
        image->flags = 0xFFFFFFFF;
        EXPECT_EQ((image->*c.set)(false), 0xFFFFFFFF & ~c.flag);
    }

    image->factor.SetValue(0.5f);
    DamageInfo damage;
    damage.flags = 0x12;
    damage.amount = 40.0f;
    damage.kind = 0x10000;
    damage.extraAmount = 6.0f;
    damage.extraWord = 9;
    // With a factor of 0.5 the amounts go from 40 to 20 and from 6 to 3, changed in place in the
    // caller's record. The flags, kind and extra word must come through untouched.
    EXPECT_EQ(image->PreDamage(damage), 0);
    EXPECT_EQ(damage.amount, 20.0f);
    EXPECT_EQ(damage.extraAmount, 3.0f);
    EXPECT_EQ(damage.flags, 0x12u);
    EXPECT_EQ(damage.kind, 0x10000u);
    EXPECT_EQ(damage.extraWord, 9u);

    // The illusion buff keeps its base's behaviour.
    auto* const illusion = Make<BuffBIil>(CodeFromString("BIil"));
    ASSERT_NE(illusion, nullptr);
    illusion->factor.SetValue(2.0f);
    damage.amount = 5.0f;
    // The factor is a plain multiplier and may also enlarge a hit: 5 times 2 gives 10.
    illusion->PreDamage(damage);
    EXPECT_EQ(damage.amount, 10.0f);
}

}  // namespace
}  // namespace tessera
