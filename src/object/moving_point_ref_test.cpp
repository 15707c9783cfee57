/*
 * Exercises point bodies through MovingPointRef against a registry, engine and path grid that the
 * fixture sets up. Bodies are made under fresh probe agents, moved or configured through their
 * refs, and then checked either through the ref again or straight on the PathBody fields, which
 * hold grid units. One grid unit is 32 world units, so most expected numbers are a world value
 * divided by 32. The movement tests order a walk first and then advance the first clock by hand,
 * which makes positions at a given time exact. Tests that change cell flags and then order a walk
 * refresh the path region in between.
 */
#include "object/moving_point_ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/real_math.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "object/watcher_ref.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_request.h"
#include "pathing/shape.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::RegistryTest;

// A 32 x 32 cell map from (0, 0) to (1024, 1024) world units, no speed cap worth the name.
struct MovingPointTest : RegistryTest {
    // The base fixture runs first because the registry and the grid are used straight after it.
    // 1024 world units over 32 cells makes a cell 32 units wide, which the n * 32 expressions in
    // the tests rely on: cell n has its centre at (n + 0.5) * 32.
    void SetUp() override {
        RegistryTest::SetUp();
        TypeRegistry* const registry = GetTypeRegistry();
        registry->mapMinX = 0;
        registry->mapMinY = 0;
        registry->mapMaxX = 1024;
        registry->mapMaxY = 1024;
        registry->derivedPathScale = 10000;
        GetPathGrid()->Resize(32, 32, 0x11223344);
    }

    // A body at a world point, hung under a new probe's link, named by ref.
    PathBody* MakeBody(MovingPointRef& ref, Vector2 world, Real radiusWorld = 0, bool occupant = true) {
        Agent* const owner = CreateAgent(Probe::kTypeCode);
        PathBody* const body = CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), occupant);
        EXPECT_NE(body, nullptr);
        // Position and radius are set through the ref, so it has to name the body before either
        // call.
        ref.SetFromBody(body);
        ref.SetPosition(world);
        ref.SetRadius(radiusWorld);
        return body;
    }
};

// The class steps up at 16, 32 and 48 world units, and the lower bound belongs to the higher
// class: 15.9 gives 0 while 16 gives 1. Large radii stay at 3, as 500 shows. The radius must also
// read back in world units whatever class was chosen.
TEST_F(MovingPointTest, SizeClassFollowsRadiusInWorldUnits) {
    const struct {
        Real radius;
        int sizeClass;
    } cases[] = {{15.9f, 0}, {16, 1}, {31.9f, 1}, {32, 2}, {47.9f, 2}, {48, 3}, {0, 0}, {500, 3}};
    MovingPointRef ref;
    MakeBody(ref, {100, 100});
    for (const auto& c : cases) {
        ref.SetRadius(c.radius);
        EXPECT_EQ(ref.GetSizeClass(), c.sizeClass) << c.radius;
        EXPECT_FLOAT_EQ(ref.GetRadius(), c.radius);
    }
}

// Inputs more than one turn out are included, so a single addition or subtraction is not enough:
// -7 needs two turns added and becomes about 5.57, and 13 needs two taken off and becomes about
// 0.43.
TEST(WrapAngle, BringsAnglesIntoOneTurn) {
    const struct {
        Real in;
        Real out;
    } cases[] = {
        {-1, kRealTwoPi - 1},     {7, 7 - kRealTwoPi},       {0, 0}, {1, 1},
        {-7, 2 * kRealTwoPi - 7}, {13, 13 - 2 * kRealTwoPi},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(WrapAngle(c.in), c.out) << c.in;
        // The half-open range is checked exactly, because the tolerant comparison above would
        // accept a result a hair below zero or equal to a full turn.
        EXPECT_GE(WrapAngle(c.in), 0.0f);
        EXPECT_LT(WrapAngle(c.in), kRealTwoPi);
    }
}

TEST_F(MovingPointTest, RangeTestsAllowTheToleranceAndTheMinimum) {
    MovingPointRef a;
    MovingPointRef b;
    MakeBody(a, {320, 320});
    MakeBody(b, {320, 320});
    // Same point, no radius, no range: the minimum reach of 0.49 grid units keeps them in range.
    EXPECT_TRUE(a.IsWithinRange(b, 0));

    const struct {
        Real distance;  // world units between the two bodies
        Real range;
        bool inRange;
        bool pointInRange;  // the point form has no minimum reach
    } cases[] = {
        {64, 64, true, true},  // exactly at the range
        {64, 63.9f, false, false}, {64, 65, true, true},
        {8, 0, true, false},  // within the minimum reach (15.68 world units)
        {20, 0, false, false},
    };
    for (const auto& c : cases) {
        // b moves along x alone, so the offset is the distance. 8 world units are 0.25 grid units,
        // under the 0.49 minimum reach, and 20 are 0.625, over it; with a range of 0 the point
        // form refuses both.
        b.SetPosition({320 + c.distance, 320});
        EXPECT_EQ(a.IsWithinRange(b, c.range), c.inRange) << c.distance << " / " << c.range;
        EXPECT_EQ(a.IsWithinRangeOfPoint(c.range, 320 + c.distance, 320), c.pointInRange)
            << "point " << c.distance << " / " << c.range;
    }
}

// The units differ between the calls. 64 world units are 2 grid units, so the squared distance is
// 4, while the other results are in world units: 64 - 16 = 48 beyond the radius, and 96 - 16 - 16
// = 64 between the two edges.
TEST_F(MovingPointTest, DistancesAndGaps) {
    MovingPointRef a;
    MovingPointRef b;
    MakeBody(a, {320, 320}, 16);
    MakeBody(b, {320 + 96, 320}, 16);
    EXPECT_FLOAT_EQ(a.GetDistanceToPoint(320 + 64, 320), 4.0f);  // squared, grid units
    EXPECT_FLOAT_EQ(a.GetDistanceBeyondRadius(320 + 64, 320), 48.0f);
    // A point 8 units away lies inside the radius of 16, and the result stops at 0 instead of
    // going to -8.
    EXPECT_FLOAT_EQ(a.GetDistanceBeyondRadius(320 + 8, 320), 0.0f);
    EXPECT_FLOAT_EQ(a.GetGapToBody(b), 64.0f);
}

TEST_F(MovingPointTest, SettingsClampAndWrap) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100});
    // A distance of zero is raised to the 0.49 minimum; 64 is above it and is stored as 64 / 32 =
    // 2.
    ref.SetArrivalDistance(0);
    EXPECT_FLOAT_EQ(body->arrivalDistance, 0.49f);
    ref.SetArrivalDistance(64);
    EXPECT_FLOAT_EQ(body->arrivalDistance, 2.0f);
    // Angle A has a small positive floor, so zero does not stay zero. Angle B is wrapped into one
    // turn instead.
    ref.SetAngleA(0);
    EXPECT_FLOAT_EQ(body->angleA, 0.001f);
    ref.SetAngleB(-1);
    EXPECT_FLOAT_EQ(body->angleB, kRealTwoPi - 1);
    // The cap drops from the fixture's 10000 to 100 before the call, so that 320 exceeds it. The
    // cap is in world units and the stored speeds are in grid units: 100 / 32 = 3.125.
    GetTypeRegistry()->derivedPathScale = 100;
    ref.SetSpeedBoth(320);  // capped at 100 world units, 3.125 grid units
    EXPECT_FLOAT_EQ(body->speed, 3.125f);
    EXPECT_FLOAT_EQ(body->secondSpeed, 3.125f);
}

TEST_F(MovingPointTest, MasksKeepTheirBits) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100});
    ASSERT_NE(body->collisionShape, nullptr);
    // 0x7E000000 covers bits 25 to 30 and kCreatedBit supplies bit 24, so each bit the setter has
    // to keep starts out set. The low 24 bits start as 5 and must all change; bit 31 starts clear
    // and must stay so although the mask passed in has it.
    body->collisionShape->SetFlagWord(0x7E000000u | Shape::kCreatedBit | 0x5);
    ref.SetCollisionMask(0xFFFFFFFFu);
    EXPECT_EQ(body->collisionShape->FlagWord(), 0x7FFFFFFFu);  // bit 31 clear, 24..30 kept
    EXPECT_EQ(ref.GetCollisionMask(), 0xFFFFFFu);

    ref.SetOccupancyMask(0x12);
    // The mask is held twice, once in the low bits and once moved up 24 bits: 0x12 gives
    // 0x12000000 | 0x12. The getter answers with the low copy.
    EXPECT_EQ(body->occupant->mask, 0x12000012u);
    EXPECT_EQ(ref.GetOccupancyMask(), 0x12u);

    // The bit has the opposite sense to the argument: it is set while collision is off and clear
    // while it is on.
    ref.SetCollisionEnabled(0);
    EXPECT_NE(body->collisionShape->FlagWord() & Shape::kCreatedBit, 0u);
    ref.SetCollisionEnabled(1);
    EXPECT_EQ(body->collisionShape->FlagWord() & Shape::kCreatedBit, 0u);

    // This body is made without an occupant, so both occupancy calls must cope with a null
    // pointer.
    MovingPointRef bare;
    MakeBody(bare, {200, 200}, 0, false);
    bare.SetOccupancyMask(0x12);  // no occupant: nothing to do
    EXPECT_EQ(bare.GetOccupancyMask(), 0u);
}

TEST_F(MovingPointTest, FlagsAndLayerDefaults) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100});
    ref.SetMoveFlagB(1);
    // The whole word is compared here, so setting the flag must not bring other bits along, and
    // clearing it must leave zero.
    EXPECT_EQ(body->movement->flags, MovementRecord::kMoveFlagB);
    ref.SetMoveFlagB(0);
    EXPECT_EQ(body->movement->flags, 0u);
    ref.SetBodyFlag24(1);
    EXPECT_EQ(ref.GetBodyFlag24(), 1);
    ref.OccupantOpReset(1);
    EXPECT_NE(body->occupant->flags & PathBody::kOccupantFlagReset, 0u);
    ref.SetOccupantFlag23(1);
    EXPECT_NE(body->occupant->flags & PathBody::kOccupantFlagHeld, 0u);
    // With 0xFFFF in the low half the number is not stored as given: layer 3 ends up with 4, and
    // the upper half 0x1234 leaves no trace. An ordinary number such as 7 is stored unchanged.
    ref.SetOccupantLayer(3, 0x1234FFFF);
    EXPECT_EQ(body->occupantLayerValue, 0x0004);
    ref.SetOccupantLayer(3, 7);
    EXPECT_EQ(body->occupantLayerValue, 7);
    // The bit is set directly on the movement record, and the query must then answer 0, since its
    // sense is negated.
    body->movement->flags |= MovementRecord::kFlagged;
    EXPECT_EQ(ref.HasNoFlaggedMovement(), 0);
}

// True lets the cell through, so this filter closes column 5 in each row and leaves the other
// columns open.
bool RefuseColumnFive(std::int32_t column, std::int32_t /*row*/, void* /*data*/) {
    return column != 5;
}

TEST_F(MovingPointTest, CellFilterLeavesTheLiftCountAsItWas) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100});
    // The count is compared with its value before the call, because its absolute value is not what
    // matters here.
    const std::int32_t before = body->collisionShape->LiftCount();
    ref.EngineOpWithData(&RefuseColumnFive, nullptr);
    EXPECT_EQ(body->collisionShape->LiftCount(), before);
    EXPECT_EQ(body->filterMode, 5);
    EXPECT_FALSE(body->CellAllowed(5, 0));
    // A null function takes the filter away: the mode returns to 0 and the cell refused a moment
    // ago is allowed again.
    ref.EngineOpWithData(nullptr, nullptr);
    EXPECT_EQ(body->filterMode, 0);
    EXPECT_TRUE(body->CellAllowed(5, 0));
}

TEST_F(MovingPointTest, MoveToPointWalksAStraightLineAndIsReadLater) {
    MovingPointRef ref;
    // (48, 48) is the centre of cell (1, 1). The goal is 320 world units away, or 10 grid units,
    // which takes 5 time units at speed 64.
    PathBody* const body = MakeBody(ref, {48, 48});
    ref.StartMoveToPoint(48 + 320, 48, 1, 2, nullptr, 64, 1, 0);
    EXPECT_FLOAT_EQ(body->arrivalDistance, 0.49f);
    // 2 time units at 2 grid units each make 4 grid units, which is 128 world units.
    AdvanceFirstClock(2.0f);  // 2 grid units per time unit
    EXPECT_FLOAT_EQ(ref.GetPosition().x, 48 + 128);
    AdvanceFirstClock(100.0f);  // long past the goal: it stays there
    EXPECT_FLOAT_EQ(ref.GetPosition().x, 48 + 320);
    EXPECT_FLOAT_EQ(ref.GetPosition().y, 48);
    EXPECT_EQ(ref.GetCurrentSpeed(), 0.0f);
    // The path request must have gone back to the engine's pool once the walk is over; a leftover
    // would be counted here.
    EXPECT_EQ(GetTypeRegistry()->Engine()->RequestPool().LiveCount(), 0u);
}

TEST_F(MovingPointTest, RepeatedMoveOrdersLeaveOneSubscriptionEach) {
    MovingPointRef ref;
    MakeBody(ref, {48, 48});
    Probe* const listener = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    Agent* const owner = ref.GetOwnerAgent();
    for (int order = 0; order < 50; ++order) {
        // Each order passes different numbers, so a count of one cannot come from merging
        // identical subscriptions.
        ref.StartMoveToPoint(48 + 320, 48, 100 + order, 200 + order, listener, 64, 1, 0);
    }
    for (const std::uint32_t code : {MovingPointRef::kEventArrived, MovingPointRef::kEventReached}) {
        const platform::objects::DispatchRecord* const record =
            platform::objects::GetSubscriptionTable().Find(owner, code);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->SubscriptionCount(), 1u) << code;
    }
    AgentEvent arrived(MovingPointRef::kEventArrived, owner);
    owner->RaiseEvent(MovingPointRef::kEventArrived, arrived);
    // The event is raised by hand and the whole list is compared, so a listener left over from an
    // earlier order would show up as a second entry.
    EXPECT_EQ(listener->delivered, (std::vector<std::uint32_t>{MovingPointRef::kEventArrived}));
}

TEST_F(MovingPointTest, MoveToPointEndsAtTheNearestReachableCellAndGoesAroundCorners) {
    // A wall of blocked cells across column 6: the goal beyond it cannot be reached.
    for (std::int32_t row = 0; row < 32; ++row) SetCellFlagsAt(6, row, 0x02, true);
    RefreshPathRegion(nullptr);
    MovingPointRef ref;
    MakeBody(ref, {48, 48});  // cell (1, 1)
    // The goal x of 368 lies in column 11, behind the wall in column 6. The walk therefore ends in
    // cell (5, 1), whose centre is at 5.5 * 32 = 176.
    ref.StartMoveToPoint(48 + 320, 48, 1, 2, nullptr, 64, 1, 0);
    AdvanceFirstClock(100.0f);
    const Vector3 p = ref.GetPosition();
    EXPECT_FLOAT_EQ(p.x, 5.5f * 32);  // the centre of the open cell nearest the goal
    EXPECT_FLOAT_EQ(p.y, 48);

    // Two blocked cells that touch at a corner: the walk goes around them, not between them.
    for (std::int32_t row = 0; row < 32; ++row) SetCellFlagsAt(6, row, 0x02, false);
    SetCellFlagsAt(8, 7, 0x02, true);
    SetCellFlagsAt(9, 8, 0x02, true);
    RefreshPathRegion(nullptr);
    // From cell (8, 8) to cell (12, 4) the straight line is a diagonal whose first step passes
    // exactly through the corner shared by the blocked cells (8, 7) and (9, 8). Reaching the goal
    // proves that a way around was found.
    ref.SetPosition({8.5f * 32, 8.5f * 32});
    ref.StartMoveToPoint(12.5f * 32, 4.5f * 32, 1, 2, nullptr, 64, 1, 0);
    AdvanceFirstClock(100.0f);
    EXPECT_FLOAT_EQ(ref.GetPosition().x, 12.5f * 32);
    EXPECT_FLOAT_EQ(ref.GetPosition().y, 4.5f * 32);
}

TEST_F(MovingPointTest, TracesReportBlockedLinesAndCopyClearOnes) {
    // The trace mask 0x02000000 carries this cell flag in its top byte. Cell (10, 3) lies on the
    // first line, which runs along row 3, and its near edge is at x = 320.
    SetCellFlagsAt(10, 3, 0x02, true);
    Vector3 out{1, 2, 3};
    const Vector3 from{3.5f * 32, 3.5f * 32, 0};
    const Vector3 to{20.5f * 32, 3.5f * 32, 7};
    EXPECT_EQ(PathGridTraceLine(from, to, 0x02000000u, 0, nullptr, 0, nullptr, 0, &out), -1);
    EXPECT_LT(out.x, 10 * 32);
    EXPECT_EQ(out.z, 3);  // not written for a blocked line
    // This line runs down column 3 and misses the blocked cell, so the result is not negative and
    // the end point is copied whole, including its z of 7.
    const Vector3 clearTo{3.5f * 32, 20.5f * 32, 7};
    EXPECT_GE(PathGridTraceLine(from, clearTo, 0x02000000u, 0, nullptr, 0, nullptr, 0, &out), 0);
    EXPECT_EQ(out, clearTo);
}

TEST_F(MovingPointTest, FindOpenPointGivesUpAndLeavesThePoint) {
    for (std::int32_t row = 0; row < 32; ++row) {
        for (std::int32_t col = 0; col < 32; ++col) SetCellFlagsAt(col, row, 0x02, true);
    }
    Real x = 500;
    Real y = 500;
    // With each cell blocked the search has to end by itself, return false and leave both in-out
    // coordinates alone.
    EXPECT_FALSE(FindOpenPoint(x, y, 16, 0x02, 0, 0));
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 500);
    // (500, 500) lies in cell (15, 15), five columns from the one cell opened here. Only the cell
    // of the result is checked, not the exact point within it.
    SetCellFlagsAt(20, 15, 0x02, false);
    EXPECT_TRUE(FindOpenPoint(x, y, 16, 0x02, 0, 0));
    EXPECT_EQ(GridToCell(WorldToGridX(x)), 20);
    EXPECT_EQ(GridToCell(WorldToGridY(y)), 15);
}

TEST_F(MovingPointTest, AgentsNearABodyAreFoundByExactClassAndOptionallyByTheirRadii) {
    MovingPointRef self;
    MovingPointRef far;
    MovingPointRef sub;
    MakeBody(self, {100, 100}, 16);
    // The far body is 50 from self and the subclass's body is 30, so with a range of 40 the first
    // is out by distance and the second only by its class.
    MakeBody(far, {150, 100}, 16);
    // A body of a subclass's agent 30 away.
    Agent* const subAgent = CreateAgent(testing::SubProbe::kTypeCode);
    sub.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(subAgent), true));
    sub.SetPosition({130, 100});
    const struct {
        const char* what;
        std::int32_t includeSubclasses;
        int ownRadius;
        std::vector<Agent*> found;
    } cases[] = {
        {"exact class, range 40", 0, 0, {self.GetOwnerAgent()}},
        {"with subclasses", 1, 0, {self.GetOwnerAgent(), subAgent}},
        // 40 + 16 of its own, and 16 of the far body's: 50 away is near.
        {"radii counted", 0, 1, {self.GetOwnerAgent(), far.GetOwnerAgent()}},
    };
    for (const auto& c : cases) {
        std::vector<Agent*> found;
        self.ForEachAgentNear(
            40,
            [](Agent* agent, void* data) {
                static_cast<std::vector<Agent*>*>(data)->push_back(agent);
                // Returning 0 lets the visit go on, which the cases that expect two agents depend
                // on.
                return 0;
            },
            &found, 1, Probe::kTypeCode, c.includeSubclasses, c.ownRadius);
        // Both lists are sorted by address, since the order of the visit is not part of what is
        // tested.
        std::sort(found.begin(), found.end());
        std::vector<Agent*> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.what;
    }
}

TEST_F(MovingPointTest, ABodyWatchIsMadeForTheBodysOwner) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100});
    platform::objects::RefPtr<BodyWatchRef> out;
    BodyWatchRef* const watch = ref.CreateBodyWatchRef(out, 64, 96, 0);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(out.Get(), watch);
    EXPECT_EQ(watch->RefCount(), 1) << "the caller's reference";
    EXPECT_EQ(watch->GetLinkedAgent(), ref.GetOwnerAgent());
    const ValueWatchObject* const object = watch->Object();
    ASSERT_NE(object, nullptr);
    // The two distances are held in grid units: 64 / 32 = 2 and 96 / 32 = 3.
    EXPECT_EQ(object->pair[0], 2.0f);
    EXPECT_EQ(object->pair[1], 3.0f);
    EXPECT_EQ(object->parameters[0], std::numeric_limits<Real>::max()) << "0 means no limit";
    EXPECT_EQ(object->currentTarget, (ObjectHandle{body->index, body->serial}));

    GetTypeRegistry()->Engine()->ReleaseObject(body);
    // out still holds the first watch at this point, so the refused call has to empty it as well
    // as return null.
    EXPECT_EQ(ref.CreateBodyWatchRef(out, 64, 96, 5), nullptr);
    EXPECT_EQ(out.Get(), nullptr);
}

TEST_F(MovingPointTest, BodiesFarOffTheMapStayOnTheGridsTerms) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100}, 16);
    // Following a point no grid reaches is not walked cell by cell: the body stays.
    ref.FollowPoint({1.0e12f, -1.0e12f}, 0);
    AdvanceFirstClock(1.0f);
    EXPECT_FLOAT_EQ(ref.GetPosition().x, 100);
    // A body at a coordinate beyond every cell has a box at the saturated cells.
    body->PlaceAt({3.0e38f, 3.0e38f});
    body->Commit();
    std::int32_t column = 0;
    std::int32_t row = 0;
    ref.GetCell(column, row);
    EXPECT_EQ(column, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(row, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(body->occupant->cells.empty()) << "listed in no cell of the grid";
}

TEST_F(MovingPointTest, StaleReferenceReadsNothing) {
    MovingPointRef ref;
    PathBody* const body = MakeBody(ref, {100, 100}, 32);
    GetTypeRegistry()->Engine()->ReleaseObject(body);
    EXPECT_EQ(ref.ResolveBody(), nullptr);
    // The radius was 32 while the body lived, so 0 shows that nothing is remembered from it.
    EXPECT_EQ(ref.GetRadius(), 0.0f);
    ref.SetSpeed(5);  // handed to no body: nothing happens
    ref.Halt();
    // Even a ref compared with itself is out of range once its body is gone, though a live pair at
    // the same point is in range at 0.
    EXPECT_FALSE(ref.IsWithinRange(ref, 100));
}

}  // namespace
}  // namespace tessera
