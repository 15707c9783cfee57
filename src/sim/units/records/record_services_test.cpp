// The position of a named engine object, which projectiles follow: a unit's body stands where the
// unit stands; a name that resolves to nothing stands at the origin.
#include "sim/units/records/record_services.h"

#include <gtest/gtest.h>

#include "object/classes/ref_member_numbering.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"

namespace tessera {
namespace {

using RecordServicesTest = testing::UnitCreationTest;

TEST_F(RecordServicesTest, ANamedBodyStandsWhereItsUnitStands) {
    Real x = 96, y = -64, facing = 0;
    Unit* const unit = CreateUnit(0, CodeFromString("hpea"), x, y, facing, 0, 0, 0);
    ASSERT_NE(unit, nullptr);
    made.push_back(unit);
    ObjectHandleMember member;
    member.SetHandle(unit->position.Handle());
    const Vector3 at = unit->position.GetPosition();
    ASSERT_NE(at.x, 0.0f);
    EXPECT_EQ(GetRecordServices().PositionOfNamedObject(member), at);
    member.SetHandle(kNoHandle);
    EXPECT_EQ(GetRecordServices().PositionOfNamedObject(member), Vector3{});
}

}  // namespace
}  // namespace tessera
