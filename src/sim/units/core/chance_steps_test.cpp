/*
 * Checks the rounding and clamping of chance steps, the marks and permissions of a unit's
 * computer-player record, and the effect class list. The record test takes one unit through having
 * no record, a live one and one whose link has gone, switching the unit to computer control on the
 * way.
 */
#include "sim/units/core/chance_steps.h"

#include <gtest/gtest.h>

#include "object/classes/game_agent.h"
#include "object/object_creation.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

TEST(ChanceSteps, AChanceIsRoundedToItsStepOfFive) {
    struct Case {
        Real percent;
        std::int32_t numerator;
    };
    // 2.4 and 2.5 lie on either side of the first rounding border; 250 and -30 reach the two
    // clamps.
    const Case cases[] = {{2.4f, 0}, {2.5f, 38}, {5, 38}, {50, 2562}, {100, 10000}, {250, 10000}, {-30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ChanceStep(c.percent), Real(c.numerator) / Real(10000)) << c.percent;
}

struct AIRecordTest : testing::OrderRoadTest {};

TEST_F(AIRecordTest, TheRecordsMarksAnswerOnlyForAComputerControlledUnit) {
    Unit* const unit = NewUnit(1);
    // Without a record nothing is marked, and everything is allowed.
    MarkUnitAIRecord(*unit);
    EXPECT_FALSE(IsUnitAIRecordMarked(*unit));
    EXPECT_TRUE(UnitAIAllowsA(*unit));

    // Any game agent keeps the flag word the marks live in.
    GameAgent* const record = testing::GiveTestAbility(*NewUnit(2), "record");
    ASSERT_NE(record, nullptr);
    SetUnitAIRecord(*unit, record);
    ASSERT_EQ(GetUnitAIRecord(*unit), record);
    MarkUnitAIRecord(*unit);
    EXPECT_TRUE(IsUnitAIRecordMarked(*unit));
    UnmarkUnitAIRecord(*unit);
    EXPECT_FALSE(IsUnitAIRecordMarked(*unit));

    // Bit 0x20 clear and 0x40 set refuse both A and B, yet neither counts until the unit is
    // computer-controlled.
    record->SetFlags(0x40);
    EXPECT_TRUE(UnitAIAllowsA(*unit)) << "a user's unit";
    EXPECT_TRUE(UnitAIAllowsB(*unit));
    unit->unitFlags |= Unit::kFlagComputerControlled;
    EXPECT_FALSE(UnitAIAllowsA(*unit));
    EXPECT_FALSE(UnitAIAllowsB(*unit));
    // SetFlags replaces the whole word, so 0x40 goes as 0x20 comes and both answers turn.
    record->SetFlags(0x20);
    EXPECT_TRUE(UnitAIAllowsA(*unit));
    EXPECT_TRUE(UnitAIAllowsB(*unit));

    EXPECT_FALSE(IsInEffectClassList(*record));
    // After the link operation the stored handle no longer resolves, although the field itself is
    // not yet emptied.
    record->ApplyLinkOp();
    EXPECT_EQ(GetUnitAIRecord(*unit), nullptr);
    SetUnitAIRecord(*unit, nullptr);
    // Setting null empties the field, which a handle that merely fails to resolve does not show.
    EXPECT_TRUE(unit->aiRecord.IsEmpty());
}

TEST_F(AIRecordTest, TheListedEffectClassesAreFound) {
    Agent* const poison = CreateAgent(CodeFromString("Bpoi"));
    ASSERT_NE(poison, nullptr);
    EXPECT_TRUE(IsInEffectClassList(*poison));
    EXPECT_FALSE(IsInEffectClassList(*NewUnit(1)));
    RemoveAgent(poison);
}

}  // namespace
}  // namespace tessera
