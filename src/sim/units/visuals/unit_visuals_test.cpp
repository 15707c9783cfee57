// A unit's animation tags, its type's tags across a change of type, and its attachment.
#include "sim/units/visuals/unit_visuals.h"

#include <gtest/gtest.h>

#include "object/agent_event.h"

#include <vector>

#include "objectdata/type_ui_records.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_type_change.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Copies just the entries in use; what lies past animTagCount in the array is left out of a
// comparison.
std::vector<std::uint32_t> Tags(const Unit& unit) {
    return {unit.animTags.begin(), unit.animTags.begin() + unit.animTagCount};
}

struct UnitVisualsTest : testing::UnitCreationTest {
    void SetUp() override {
        // The base fixture comes first, then the text file, which must be there before a unit is
        // made: the type's records are read with the first one.
        UnitCreationTest::SetUp();
        // The worker shows its "gold" and "rally" tags; the barracks "large".
        WriteFile("text/units.txt",
                  "[hpea]\nBuilds=hbar\nExtraTags=gold,rally\n"
                  "[hbar]\nTrains=hpea\nExtraTags=large\n");
    }
    // Asks for a unit of player 0 at (10, 20) and notes it in the base fixture's list. A null
    // result fails the expectation here, is not noted, and still goes back to the caller.
    Unit* Make(const char* type) {
        Real x = 10, y = 20, facing = 0;
        Unit* const unit = CreateUnit(0, Code(type), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
};

TEST_F(UnitVisualsTest, TagsKeepTheMainAnimationAndAtMostSixEntries) {
    Unit* const unit = Make("nwlf");
    // This type has no ExtraTags in the file written above, so the list starts with the main
    // animation alone.
    ASSERT_EQ(unit->animTagCount, 1);
    unit->animTags[0] = 5;
    EXPECT_FALSE(RemoveUnitAnimTag(*unit, 5)) << "the main animation stays";
    EXPECT_FALSE(AddUnitAnimTag(*unit, 5)) << "already there";
    // Tags 10 to 14 take entries 1 to 5; with the main animation in entry 0 the list is then full.
    for (std::uint32_t tag = 10; tag < 15; ++tag) EXPECT_TRUE(AddUnitAnimTag(*unit, tag)) << tag;
    EXPECT_FALSE(AddUnitAnimTag(*unit, 99)) << "a seventh";
    EXPECT_FALSE(AddUnitAnimTag(*unit, 12)) << "a duplicate of a full list";
    // The list is 5, 10, 11, 12, 13, 14 here. The last entry, 14, moves into the gap left by 11,
    // so the order of modifier tags is not kept.
    EXPECT_TRUE(RemoveUnitAnimTag(*unit, 11));
    EXPECT_EQ(Tags(*unit), (std::vector<std::uint32_t>{5, 10, 14, 12, 13})) << "the last took its place";
    EXPECT_FALSE(HasUnitAnimTag(*unit, 11));
    EXPECT_EQ(GetUnitMainAnimTag(*unit), 5u);
    SetUnitMainAnimation(*unit, 7, 0, false);
    EXPECT_EQ(GetUnitMainAnimTag(*unit), 7u);
    // With a count of 0 the main tag reads as 0, and not as the 7 set just before.
    unit->animTagCount = 0;
    EXPECT_EQ(GetUnitMainAnimTag(*unit), 0u);
}

TEST_F(UnitVisualsTest, TheTypesTagsFollowAChangeOfType) {
    Unit* const unit = Make("hpea");
    const std::uint32_t gold = Code("gold");
    // A tag's code is made from its first four letters: "rally" in the file is found as "rall",
    // and "large" below as "larg".
    const std::uint32_t rally = Code("rall");
    EXPECT_TRUE(HasUnitAnimTag(*unit, gold));
    EXPECT_TRUE(HasUnitAnimTag(*unit, rally));
    ChangeUnitType(*unit, Code("hbar"), 0, false, false);
    EXPECT_FALSE(HasUnitAnimTag(*unit, gold));
    EXPECT_FALSE(HasUnitAnimTag(*unit, rally));
    EXPECT_TRUE(HasUnitAnimTag(*unit, Code("larg")));
}

TEST_F(UnitVisualsTest, TheTypesInterfaceWordIsTakenWithItsVisuals) {
    ASSERT_NE(Make("hpea"), nullptr);  // the type's records are read with the first one
    // Two different values, so that the word read back tells which type's record it came from.
    // They are set before the second worker is made, because a unit takes the word at its
    // creation.
    GetTypeUIRecord(Code("hpea"))->blendMode = 3;
    GetTypeUIRecord(Code("hbar"))->blendMode = 7;
    Unit* const unit = Make("hpea");
    EXPECT_EQ(unit->typeInterfaceWord, 3);
    ChangeUnitType(*unit, Code("hbar"), 0, false, false);
    EXPECT_EQ(unit->typeInterfaceWord, 7) << "the new type's";
}

TEST_F(UnitVisualsTest, AnAttachedUnitStandsAtItsOffsetWhileBothLive) {
    Unit* const carrier = Make("hpea");
    Unit* const rider = Make("nwlf");
    AttachUnitToUnit(*rider, carrier, 1, 2, 3);
    // The -1 values mark a point nobody wrote to, which tells a detached rider from one that was
    // given a position.
    Vector3 point{-1, -1, -1};
    AttachedPositionProvider(*rider, point);
    const Vector3 at = carrier->GetPositionRef()->GetPosition();
    EXPECT_EQ(point.x, at.x + 1);
    EXPECT_EQ(point.z, at.z + 3);
    // Not a unit: nothing kept.
    AttachUnitToUnit(*carrier, nullptr, 1, 2, 3);
    // The carrier never had a target, so the offset passed with the null one must not stick: x
    // stays 0, not 1.
    EXPECT_FALSE(carrier->linkedUnit);
    EXPECT_EQ(carrier->attachOffset[0], 0.0f);
    DetachUnit(*rider);
    point = Vector3{-1, -1, -1};
    AttachedPositionProvider(*rider, point);
    EXPECT_EQ(point.x, -1.0f) << "untouched once detached";
}

// The rider hears of the unit it rides (0xD01A4) and lets go of it once that unit is dead; news
// of another unit changes nothing.
TEST_F(UnitVisualsTest, ARiderLetsGoOfAUnitThatDied) {
    Unit* const carrier = Make("hpea");
    Unit* const rider = Make("nwlf");
    Unit* const other = Make("hpea");
    AttachUnitToUnit(*rider, carrier, 1, 2, 3);
    AgentEvent aboutCarrier(0xD01A4, carrier);
    rider->DeliverEvent(aboutCarrier);
    EXPECT_TRUE(rider->linkedUnit) << "the carrier lives";
    // The flag alone makes a unit count as dead here, with no death event sent. Both units get it
    // before the next delivery, so the two events differ only in the unit they are about.
    carrier->unitFlags |= Unit::kFlagRefusesOrders;
    other->unitFlags |= Unit::kFlagRefusesOrders;
    AgentEvent aboutOther(0xD01A4, other);
    rider->DeliverEvent(aboutOther);
    EXPECT_TRUE(rider->linkedUnit) << "not the unit it rides";
    rider->DeliverEvent(aboutCarrier);
    EXPECT_FALSE(rider->linkedUnit);
    EXPECT_EQ(rider->attachOffset[2], 0.0f);
}

// The rider listens to the unit it rides, so that unit's own death reaches it; it stops listening
// when it lets go or rides another.
TEST_F(UnitVisualsTest, ARiderHearsTheDeathOfTheUnitItRides) {
    Unit* const carrier = Make("hpea");
    Unit* const other = Make("hpea");
    Unit* const rider = Make("nwlf");
    AttachUnitToUnit(*rider, other, 1, 2, 3);
    // Riding a second unit has to end the first ride, listener included; otherwise the death of
    // the first would still reach the rider.
    AttachUnitToUnit(*rider, carrier, 1, 2, 3);
    EXPECT_FALSE(other->HasListeners(kEventWidgetGone)) << "the first ride was let go";
    KillUnit(*other);
    EXPECT_TRUE(rider->linkedUnit) << "news of a unit it no longer rides";
    // No event is delivered by hand: the death itself has to reach the rider through the listener
    // that attaching set up.
    KillUnit(*carrier);
    EXPECT_FALSE(rider->linkedUnit) << "the carrier's death detached it";
    EXPECT_FALSE(carrier->HasListeners(kEventWidgetGone));
}

}  // namespace
}  // namespace tessera
