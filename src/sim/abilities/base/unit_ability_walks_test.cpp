// A unit's whole-list operations for the framework: pausing its buffs and the type it counts as.

#include "sim/abilities/base/unit_ability_walks.h"

#include <gtest/gtest.h>

#include "object/classes/class_test_fixture.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct UnitAbilityWalksTest : testing::ClassRegistryTest {
    testing::FakeAbilityServices services;
};

TEST_F(UnitAbilityWalksTest, PausedBuffsHoldTheirTimeAndOtherAbilitiesRunOn) {
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const buff = Make<Buff>(Buff::kTypeCode);
    auto* const ability = Make<Ability>(kAbilityCode);
    // The buff gets its owner and its 10 second duration first and joins the unit's list after
    // that.
    buff->BuffAttach(*unit, 10.0f, false);
    AddAbility(*unit, *buff);
    ability->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *ability);

    SetBuffsPaused(*unit, true);
    EXPECT_EQ(buff->pauseCount, 1);
    EXPECT_EQ(ability->pauseCount, 0) << "only buffs pause";
    EXPECT_FALSE(buff->expiryTimer.IsScheduled());
    // Added while the unit's pause count is 1. The walk in SetBuffsPaused ran before this buff
    // existed, so its count has to come from the unit.
    auto* const later = Make<Buff>(Buff::kTypeCode);
    later->BuffAttach(*unit, 10.0f, false);
    AddAbility(*unit, *later);
    EXPECT_EQ(later->pauseCount, 1) << "a buff added while the unit's buffs are paused starts paused";

    // Twice the 10 second duration: an expiry timer that had kept running would have fired by now.
    AdvanceFirstClock(20.0f);
    // One resume matches the one pause, which brings the buff's count and the unit's count back to
    // 0.
    SetBuffsPaused(*unit, false);
    EXPECT_EQ(buff->pauseCount, 0);
    EXPECT_EQ(unit->buffPauseCount, 0);
    EXPECT_TRUE(buff->expiryTimer.IsScheduled()) << "the paused time did not run out";
    RemoveAllAbilities(*unit);
    RemoveAgent(unit);
}

TEST_F(UnitAbilityWalksTest, BuffsAreFoundAndRemovedOnlyByAClassQueryAsked) {
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const buff = Make<Buff>(Buff::kTypeCode);
    auto* const ability = Make<Ability>(kAbilityCode);
    buff->BuffAttach(*unit, 10.0f, false);
    AddAbility(*unit, *buff);
    ability->AttachAbilityToOwner(*unit);
    AddAbility(*unit, *ability);
    // Compares addresses without reading through the pointer, so it can still be asked about the
    // buff after its removal.
    const auto holds = [&](const Agent* agent) {
        bool held = false;
        ForEachAbility(*unit, [&](UnitOwnedAgent& member, AbilityOperations&) {
            held = held || &member == agent;
            return true;
        });
        return held;
    };

    // A default filter asks neither class query, so the filter test refuses every buff before it
    // looks at any other field.
    const BuffFilter neither{};
    EXPECT_FALSE(UnitHasBuffMatching(*unit, neither));
    RemoveBuffsMatching(*unit, neither);
    EXPECT_TRUE(holds(buff)) << "without a class query asked nothing is a candidate";
    BuffFilter byFirst;
    // One class query is enough to make the plain buff a candidate. The filter still leaves
    // includeThird false, so a match also shows that the buff does not answer the third query.
    byFirst.byFirst = true;
    EXPECT_TRUE(UnitHasBuffMatching(*unit, byFirst));
    RemoveBuffsMatching(*unit, byFirst);
    EXPECT_FALSE(holds(buff));
    EXPECT_TRUE(holds(ability)) << "an ability that is no buff stays";
    RemoveAllAbilities(*unit);
    RemoveAgent(unit);
}

TEST_F(UnitAbilityWalksTest, AnUntransformedUnitCountsAsItsOwnTypeOrNone) {
    auto* const unit = Make<Unit>(kUnitCode);
    // A new unit has neither a transform buff nor a type record, so both sources give 0 and the
    // result is -1.
    EXPECT_EQ(GetEffectiveUnitTypeCode(*unit), static_cast<TypeCode>(-1));
    // With the record set and still no transform buff, the unit's own type is returned.
    unit->typeRecord = CodeFromString("kfot");
    EXPECT_EQ(GetEffectiveUnitTypeCode(*unit), CodeFromString("kfot"));
    RemoveAgent(unit);
}

}  // namespace
}  // namespace tessera
