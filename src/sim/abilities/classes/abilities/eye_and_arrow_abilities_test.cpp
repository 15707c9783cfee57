// The eye ability and its buff, and the arrow ability's shot take-over.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_ref.h"
#include "object/map_rect.h"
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
using testing::LastWords;

using SpellAbilityTest = testing::ClassRegistryTest;

using testing::kNone;

using testing::ClassLayoutCase;

// The eye is made for the owner's player at the point, then gets a "Beye" buff for the level's
// slot-5 value plus durationBonus, and the owner's unit event names it; without a unit nothing
// follows.
TEST_F(SpellAbilityTest, EyeIsMadeForTheOwnersPlayerAndGetsItsBuff) {
    testing::FakeAbilityServices services;
    auto* const owner = Make<Unit>(kUnitCode);
    auto* const eyeUnit = Make<Unit>(kUnitCode);
    auto* const eye = Make<AbilityAeye>(CodeFromString("Aeye"));
    ASSERT_TRUE(owner && eyeUnit && eye);
    owner->ownerIndex = 3;
    eye->SetOwnerUnit(owner, nullptr);
    for (std::int32_t level = 0; level < 3; ++level) eye->duration[level].SetValue(10.0f * (level + 1));
    eye->durationBonus.SetValue(0.5f);
    eye->level = 1;

    eye->PlaceEye(12.0f, -8.0f);
    ASSERT_EQ(services.unitsCreated.size(), 1u);
    const auto& made = services.unitsCreated[0];
    EXPECT_EQ(made.player, 3);
    EXPECT_EQ(made.unitType, AbilityAeye::kEyeUnitCode);
    EXPECT_EQ(made.x, 12.0f);
    EXPECT_EQ(made.y, -8.0f);
    EXPECT_EQ(made.facing, 0.0f);
    EXPECT_EQ(made.options, 0x502u);
    EXPECT_EQ(made.argument, 1);
    EXPECT_EQ(made.extra, -1);
    EXPECT_TRUE(services.buffsApplied.empty()) << "no unit was made";
    EXPECT_TRUE(services.added.empty());
    EXPECT_TRUE(services.posted.empty());

    services.unitToCreate = eyeUnit;
    eye->PlaceEye(12.0f, -8.0f);
    ASSERT_EQ(services.buffsApplied.size(), 1u);
    Agent* const buff = services.buffsApplied[0].buff;
    EXPECT_EQ(services.buffsApplied[0].buffCode, AbilityAeye::kEyeBuffCode);
    EXPECT_EQ(services.buffsApplied[0].unit, eyeUnit);
    EXPECT_EQ(services.buffsApplied[0].duration, 20.5f);
    EXPECT_EQ(services.added, (std::vector<std::pair<Agent*, Agent*>>{{eyeUnit, buff}}));
    EXPECT_EQ(services.posted, (std::vector<std::pair<Agent*, Agent*>>{{owner, eyeUnit}}));
}

// The eye's buff holds its unit in the timed state from its apply to its removal, and asks for the
// owner's refresh when it goes.
// The eye stands on ground that carries it: open ground takes it, a cell that refuses walkers does
// not.
TEST_F(SpellAbilityTest, EyeRefusesOnlyAPointTheGroundCannotCarry) {
    testing::FakeAbilityServices services;
    const Real a = 0.49f;
    const Real b = 2;
    ASSERT_TRUE(ReadPathMap({0, 0, 1024, 512}, nullptr, a, b));
    auto* const eye = Make<AbilityAeye>(CodeFromString("Aeye"));
    ASSERT_NE(eye, nullptr);
    SetCellFlagsAtPoint(600, 300, AbilityAeye::kPathFlags, true);
    EXPECT_EQ(eye->CheckPointTarget({100, 100}), 0) << "open ground";
    EXPECT_EQ(eye->CheckPointTarget({600, 300}), AbilityAeye::kStatusUnpathable) << "a blocked cell";
}

TEST_F(SpellAbilityTest, EyeBuffHoldsItsUnitsTimedState) {
    testing::FakeAbilityServices services;
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const buff = Make<BuffBeye>(CodeFromString("Beye"));
    ASSERT_TRUE(unit && buff);
    Buff& asBuff = *buff;
    asBuff.ApplyToUnit(*unit, 4.0f);
    ASSERT_EQ(services.buffsApplied.size(), 1u);
    EXPECT_EQ(services.buffsApplied[0].unit, unit);
    EXPECT_EQ(services.buffsApplied[0].duration, 4.0f);
    EXPECT_EQ(unit->fadeCount, 1u);
    EXPECT_NE(unit->unitFlags & Unit::kFlagFaded, 0u);

    buff->SetOwnerUnit(unit, nullptr);
    asBuff.RemoveBuff();
    EXPECT_EQ(unit->fadeCount, 0u);
    EXPECT_EQ(unit->unitFlags & Unit::kFlagFaded, 0u);
    EXPECT_EQ(services.abilityCalls, (std::vector<std::string>{"refreshAfterBuff"}));
    EXPECT_EQ(services.removals, 0) << "the eye's removal is its own";
}

// "AHfa" takes a shot over only when it is ready and takes the record's kind; a live target whose
// abilities accept the offered order keeps the shot's value, others get the level's slot-1 value.
TEST_F(SpellAbilityTest, ArrowAbilityTakesShotsOverAsItsChecksAllow) {
    testing::FakeAbilityServices services;
    services.uiString = "arrow art";
    auto* const arrows = Make<AbilityAHfa>(CodeFromString("AHfa"));
    auto* const target = Make<Unit>(kUnitCode);
    ASSERT_TRUE(arrows && target);
    for (std::int32_t level = 0; level < 3; ++level) arrows->dataA[level].SetValue(5.0f + level);
    arrows->level = 2;
    HandleRef none;
    HandleRef live;
    live.SetHandle(target->Handle());

    AttackLaunchRecord record;
    record.flags = AttackLaunchRecord::kFlagAutomatic;
    EXPECT_EQ(arrows->TakeOverShot(live, record), 0);
    EXPECT_TRUE(services.shotKinds.empty()) << "not ready: nothing more is asked";
    EXPECT_EQ(record.missileArt, nullptr);

    services.autoCastReady = 1;
    EXPECT_EQ(arrows->TakeOverShot(live, record), 0);
    EXPECT_EQ(services.shotKinds, std::vector<bool>{true});
    EXPECT_EQ(record.missileArt, nullptr) << "a shot it does not take keeps its art";

    services.takesShot = true;
    services.dispatchAnswer = 1;
    EXPECT_EQ(arrows->TakeOverShot(live, record), 0);
    EXPECT_STREQ(record.missileArt, "arrow art");
    EXPECT_EQ(services.dispatchedOrders, std::vector<std::uint32_t>{AbilityAHfa::kOfferedOrderId});
    EXPECT_TRUE(services.shotValues.empty()) << "the target's ability accepted";

    record.flags = 0;
    EXPECT_EQ(arrows->TakeOverShot(none, record), 0);
    EXPECT_EQ(services.shotKinds.back(), false);
    ASSERT_EQ(services.shotValues.size(), 1u);
    EXPECT_EQ(services.shotValues[0].first, 7.0f);
    EXPECT_EQ(services.shotValues[0].second, AbilityAHfa::kShotValueKind);
}

}  // namespace
}  // namespace tessera
