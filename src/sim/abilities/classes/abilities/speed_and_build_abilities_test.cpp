// The value and speed buffs, the speed and invisibility abilities and the build base.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "object/classes/class_test_fixture.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/ref_member_recorder.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/abilities/classes/abilities/ability_alit_beam_bolt.h"
#include "sim/abilities/classes/abilities/ability_amor_morph_base.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/ability_aren_repair_variant.h"
#include "sim/abilities/classes/abilities/ability_arst_repair_variant.h"
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"
#include "sim/abilities/classes/buffs/buff_bspe_speed.h"
#include "sim/abilities/classes/call_to_arms/buff_bmil_armed_form.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/abilities/classes/items/ability_aisp_item_speed.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::RealBits;
using testing::WordsFrom;

using AbilityClassTest = testing::ClassRegistryTest;

using testing::kNone;

using testing::ClassLayoutCase;

// Two buff classes take the value through the same BuffAttachTo call, and each must hold it in its
// own barValue with the sign kept. The values differ so that a value shared between the two
// objects would be noticed.
TEST_F(AbilityClassTest, ValueBuffsKeepTheAttachValueInTheirBlock) {
    auto* const mil = Make<BuffBmil>(CodeFromString("Bmil"));
    auto* const hav = Make<BuffBHav>(CodeFromString("BHav"));
    auto* const unit = Make<Agent>(CodeFromString("Alit"));
    ASSERT_TRUE(mil && hav && unit);
    mil->BuffAttachTo(*unit, 2.5f);
    hav->BuffAttachTo(*unit, -4.0f);
    EXPECT_EQ(mil->barValue.Value(), 2.5f);
    EXPECT_EQ(hav->barValue.Value(), -4.0f);

    // barValue is the BBAR item: after remaining, ahead of the class's own items.
    MemoryStream milBlock;
    mil->SaveFields(milBlock);
    // Three items of the class follow barValue, which puts it fourth from the end. In Bmil they
    // are two kNone words and a zero, in BHav three zeros. An item added behind barValue in either
    // class shifts this tail and breaks the comparison.
    EXPECT_EQ(testing::LastWords(milBlock, 4), (std::vector<std::uint32_t>{RealBits(2.5f), kNone, kNone, 0}));
    MemoryStream havBlock;
    hav->SaveFields(havBlock);
    EXPECT_EQ(testing::LastWords(havBlock, 4), (std::vector<std::uint32_t>{RealBits(-4.0f), 0, 0, 0}));
}

// The level is a zero-based index into the per-level arrays. GetLevelSpeed reads the duration
// array and adds durationBonus, while GetLevelDuration reads dataA and leaves the bonus out. At
// level 1 that gives 20.0 + 0.5 = 20.5 and a plain 2.0.
TEST_F(AbilityClassTest, SpeedOfTheLevelAddsTheDurationBonus) {
    auto* const speed = Make<AbilityAIsp>(CodeFromString("AIsp"));
    ASSERT_NE(speed, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) {
        // Every level gets its own numbers, 10, 20, 30 here and 1, 2, 3 in dataA, so reading a
        // neighbouring level or the wrong array changes the answer.
        speed->duration[level].SetValue(10.0f * (level + 1));
        speed->dataA[level].SetValue(1.0f + level);
    }
    speed->durationBonus.SetValue(0.5f);
    speed->level = 1;
    EXPECT_EQ(speed->GetLevelSpeed(), 20.5f);
    EXPECT_EQ(speed->GetLevelDuration(), 2.0f);
    // Without an owner nothing is made or attached.
    speed->ApplySpeedToOwner();
}

// A new "Bspe" is attached to the owner (as its own source) and added to its abilities; one the
// owner already has is changed instead.
TEST_F(AbilityClassTest, SpeedGoesToTheOwnersSpeedBuff) {
    // The fake is never handed to the ability, so it has to exist before the calls it is meant to
    // record.
    testing::FakeAbilityServices services;
    auto* const owner = Make<Unit>(kUnitCode);
    auto* const speed = Make<AbilityAIsp>(CodeFromString("AIsp"));
    ASSERT_TRUE(owner && speed);
    // The owner must be set first, because ApplySpeedToOwner does nothing without one.
    speed->SetOwnerUnit(owner, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) {
        speed->duration[level].SetValue(10.0f * (level + 1));
        speed->dataA[level].SetValue(1.0f + level);
    }
    speed->durationBonus.SetValue(0.5f);
    speed->level = 1;

    speed->ApplySpeedToOwner();
    ASSERT_EQ(services.speedAttaches.size(), 1u);
    // The record shows that the results of GetLevelSpeed and GetLevelDuration are passed on
    // unchanged: 20.5 from the duration array with its bonus, 2.0 from dataA.
    const auto& attach = services.speedAttaches[0];
    EXPECT_EQ(attach.buffCode, AbilityAIsp::kSpeedBuffCode);
    EXPECT_EQ(attach.target, owner);
    EXPECT_EQ(attach.source, owner);
    EXPECT_EQ(attach.speed, 20.5f);
    EXPECT_EQ(attach.duration, 2.0f);
    EXPECT_EQ(attach.extra, 0.0f);
    // The buff added to the owner must be the very object that was attached, not a second one made
    // from the same code.
    EXPECT_EQ(services.added, (std::vector<std::pair<Agent*, Agent*>>{{owner, attach.buff}}));
    EXPECT_TRUE(services.speedChanges.empty());

    auto* const existing = Make<BuffBspe>(AbilityAIsp::kSpeedBuffCode);
    ASSERT_NE(existing, nullptr);
    // Lookups in the fake are keyed by unit and ability code, so this entry makes the owner appear
    // to carry a speed buff already.
    services.abilities[{owner, AbilityAIsp::kSpeedBuffCode}] = existing;
    // The records of the first call are dropped so that the empty checks below speak for the
    // second call alone.
    services.speedAttaches.clear();
    services.added.clear();
    speed->ApplySpeedToOwner();
    // The second path hands the same 20.5 and 2.0 to the existing buff. Nothing is attached or
    // added, so the owner does not end up with two buffs of one code.
    ASSERT_EQ(services.speedChanges.size(), 1u);
    EXPECT_EQ(services.speedChanges[0].buff, existing);
    EXPECT_EQ(services.speedChanges[0].speed, 20.5f);
    EXPECT_EQ(services.speedChanges[0].duration, 2.0f);
    EXPECT_EQ(services.speedChanges[0].extra, 0.0f);
    EXPECT_TRUE(services.speedAttaches.empty());
    EXPECT_TRUE(services.added.empty());
}

// Each attach raises the target's hide counter; the detach lowers the owner's, and does nothing
// without one.
TEST_F(AbilityClassTest, InvisibilityHidesItsUnitWhileAttached) {
    testing::FakeAbilityServices services;
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const invisibility = Make<BuffBINV>(CodeFromString("BINV"));
    ASSERT_TRUE(unit && invisibility);
    // Neither attach call sets the buff's owner here, which is why the first BuffDetach below
    // finds nobody to lower. The counter runs 1, 2, stays at 2, and drops to 1 once SetOwnerUnit
    // has been called.
    invisibility->BuffAttachTo(*unit, 3.0f);
    ASSERT_EQ(services.attaches.size(), 1u);
    EXPECT_EQ(services.attaches[0].target, unit);
    EXPECT_EQ(services.attaches[0].time, 3.0f);
    EXPECT_EQ(services.attaches[0].flag, 1);
    EXPECT_EQ(services.hideCounts[unit], 1);
    // The attach with a level raises the same counter as the timed attach, so two attaches need
    // two detaches to bring the unit back to zero.
    invisibility->BuffAttachWithLevelTo(*unit);
    EXPECT_EQ(services.hideCounts[unit], 2);
    invisibility->BuffDetach();
    EXPECT_EQ(services.hideCounts[unit], 2);
    invisibility->SetOwnerUnit(unit, nullptr);
    invisibility->BuffDetach();
    EXPECT_EQ(services.hideCounts[unit], 1);
}

// SetOwnerSubscription takes 1 to register the ability for its owner's event and 0 to withdraw it.
// The owner has to be set beforehand, as it is half of the key under which the subscription is
// stored.
TEST_F(AbilityClassTest, BuildBaseSubscribesToItsOwner) {
    auto* const build = Make<AbilityABbs>(CodeFromString("ABbs"));
    auto* const owner = Make<Agent>(CodeFromString("Alit"));
    ASSERT_TRUE(build && owner);
    // Without an owner nothing is registered.
    build->SetOwnerSubscription(1);
    build->SetOwnerUnit(owner, nullptr);
    ASSERT_EQ(GetOwnerAgent(build), owner);

    auto& table = platform::objects::GetSubscriptionTable();
    build->SetOwnerSubscription(1);
    // The table is searched by the owner and the event code together, so a registration under
    // another agent or another event would not be found.
    const platform::objects::DispatchRecord* const record = table.Find(owner, AbilityABbs::kOwnerEventCode);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SubscriptionCount(), 1u);
    build->SetOwnerSubscription(0);
    const platform::objects::DispatchRecord* const after = table.Find(owner, AbilityABbs::kOwnerEventCode);
    // Both outcomes of the last withdrawal are accepted: the table may drop the record or keep it
    // with a count of zero.
    EXPECT_TRUE(after == nullptr || after->SubscriptionCount() == 0u);
}

TEST_F(AbilityClassTest, BuildBaseNumbersItsLinearValue) {
    testing::RefMemberRecorder recorder;
    auto* const upgrade = Make<AbilityAupg>(CodeFromString("Aupg"));
    ASSERT_NE(upgrade, nullptr);
    // Clearing here keeps whatever was recorded while the ability was made out of the count below.
    recorder.Clear();
    // The qualified call bypasses the override and yields the first number the parent leaves free.
    // The override must give that number to progressLeft and return the one after it, or a class
    // further down would reuse a number.
    const std::int32_t parentNext = upgrade->AbilityAAin::ListRefMembers(nullptr);
    EXPECT_EQ(upgrade->ListRefMembers(nullptr), parentNext + 1);

    // Both listing calls ran since the clear, yet one request is expected, so the parent's part of
    // the list records nothing.
    ASSERT_EQ(recorder.registered.size(), 1u);
    const testing::RecordedRefMember& request = recorder.registered[0];
    EXPECT_EQ(request.kind, RefMemberKind::kLinearValue);
    EXPECT_EQ(request.member, &upgrade->progressLeft);
    EXPECT_EQ(request.number, parentNext);
    EXPECT_EQ(request.parameters[0], kRealZero);
    EXPECT_EQ(request.parameters[1], kRealLowest);
    EXPECT_EQ(request.parameters[2], kRealHighest);
    EXPECT_EQ(request.extra, 0);
}

}  // namespace
}  // namespace tessera
