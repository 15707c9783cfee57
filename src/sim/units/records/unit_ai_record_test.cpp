/*
 * Checks the marks and permissions on a single unit, first without a record, then with a borrowed
 * ability as the record, and last after that record has gone. The unit turns computer-controlled
 * halfway, so the same flag word is read under both kinds of control.
 */
#include "sim/units/records/unit_ai_record.h"

#include <gtest/gtest.h>

#include "object/classes/game_agent.h"
#include "sim/units/abilities/effect_class_list.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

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

    // 0x40 lacks A's bit and has B's forbidding bit, so it refuses both once the unit is
    // computer-controlled; until then neither bit is looked at.
    record->SetFlags(0x40);
    EXPECT_TRUE(UnitAIAllowsA(*unit)) << "a user's unit";
    EXPECT_TRUE(UnitAIAllowsB(*unit));
    unit->unitFlags |= Unit::kFlagComputerControlled;
    EXPECT_FALSE(UnitAIAllowsA(*unit));
    EXPECT_FALSE(UnitAIAllowsB(*unit));
    record->SetFlags(0x20);
    EXPECT_TRUE(UnitAIAllowsA(*unit));
    EXPECT_TRUE(UnitAIAllowsB(*unit));

    EXPECT_FALSE(IsInEffectClassList(*record));
    record->ApplyLinkOp();
    EXPECT_EQ(GetUnitAIRecord(*unit), nullptr);
    // Null must leave the field itself empty, not just holding a handle that resolves to nothing.
    SetUnitAIRecord(*unit, nullptr);
    EXPECT_TRUE(unit->aiRecord.IsEmpty());
}

}  // namespace
}  // namespace tessera
