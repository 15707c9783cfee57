/*
 * Drives whole walks through a WorldEngine and checks where bodies end up, what their owners are
 * told, and that the same requests give the same result to the bit. A test builds a World, puts
 * bodies under Owner objects, submits walks as path requests and advances the clock in steps of
 * kStep; an outcome reaches the world's log during a step, not at the request. The fixture
 * registers the save hooks, and its Save and Load run pass one, the grid and pass two in the same
 * order. The later tests step two worlds side by side and compare their descriptions and logs.
 */
#include "pathing/path_move.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/real.h"
#include "pathing/cell_index.h"
#include "pathing/engine_save.h"
#include "pathing/handle_slots.h"
#include "pathing/motion_objects.h"
#include "pathing/move_group.h"
#include "pathing/move_group_set.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_request.h"
#include "pathing/shape.h"
#include "pathing/wall_maps.h"
#include "pathing/warp_region_table.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr TypeCode kOwner = CodeFromString("ownr");
// Forty steps make one time unit, so a body of speed 4 covers 0.1 cells a step. The step counts in
// the tests are chosen from this.
constexpr Real kStep = 0.025f;
// The largest finite single-precision value. Squared it overflows to infinity, and as a radius it
// is far beyond what a cell count can hold, so it probes both limits.
constexpr Real kLargest = 3.40282347e38f;

// What an owner was told: which of its bodies (by the owner's handle), what, and when.
struct Told {
    // The handle index of the owner, not of its body; tests compare it with body->owner->index.
    std::int32_t owner;
    TypeCode kind;
    std::uint64_t ticks;
    friend bool operator==(const Told&, const Told&) = default;
};

struct World;
// The world whose owners are being made (the engine's creation hook is a plain function).
World* gMaking = nullptr;

// Stands for the agent link a body hangs under: it records what the engine tells it.
class Owner : public HandleObject {
  public:
    // Keeps plain pointers to the engine and the log of the World that made it, so it must not be
    // notified once that World's members are gone.
    Owner(WorldEngine* engine, std::vector<Told>* log) : HandleObject(kOwner), engine_(engine), log_(log) {
        classCode = kOwner;
    }
    void OnEngineNotification(TypeCode kind, const EngineNotification& record) override {
        // The record has to name a body that hangs under this very owner; a null source fails here
        // too, as `this` is not null.
        EXPECT_EQ(record.source != nullptr ? record.source->owner : nullptr, this);
        // The motion clock is read at delivery, so comparing two logs compares when something was
        // told as well as what.
        log_->push_back({index, kind, engine_->MotionTicks()});
    }

  private:
    WorldEngine* engine_;
    std::vector<Told>* log_;
};

// One engine with its owners' log. The engine, the Worlds map and the owners hold addresses of
// this object or its members, so a World must stay where it was built. The slots are declared
// before the engine and therefore outlive it.
struct World {
    World() {
        engine.SetHandleSlots(&slots);
        engine.SetCallbacks(nullptr, &CreateHook);
        Worlds()[&engine] = this;
    }
    ~World() {
        // Members are destroyed in reverse order, the log before the engine. Emptying the engine
        // here lets that happen while the log and the map entry still exist.
        engine.Reset();
        Worlds().erase(&engine);
    }
    // Finds the World of an engine for the save hook, which is handed only the engine when it has
    // to make an owner during a load.
    static std::map<const WorldEngine*, World*>& Worlds() {
        static std::map<const WorldEngine*, World*> worlds;
        return worlds;
    }
    static HandleObject* CreateHook(const CreateRequest& request, int) {
        // gMaking is set only around the creation in Body, so a request that arrives at another
        // time makes no owner.
        if (request.category != kOwner || gMaking == nullptr) return nullptr;
        return new Owner(&gMaking->engine, &gMaking->log);
    }

    // A body with an occupant under a new owner, at a grid point, walking at `speed` cells a time unit.
    PathBody* Body(Vector2 at, Real speed = 4, Real radius = 0.25f) {
        // Set just before the engine calls the hook and cleared right after. With several worlds
        // alive in one test, this is what ties the new owner to the engine and log of this one.
        gMaking = this;
        CreateRequest request;
        request.category = kOwner;
        request.classCode = kOwner;
        HandleObject* const owner = engine.CreateFromRequest(request, 1, 1);
        gMaking = nullptr;
        PathBody* const body = CreatePathBody(engine, owner, true);
        body->PlaceAt(at);
        body->SetRadius(radius);
        body->SetSpeed(speed);
        return body;
    }

    // A request as the object model makes one: a point, or an offset from a target body.
    void Walk(PathBody& body, Vector2 goal, PathBody* target = nullptr, bool asNearAsCanBe = false,
              bool follow = false, const Shape* shape = nullptr) {
        // The request comes from the engine's pool and goes back to it after Submit; by then the
        // walk has been taken over by the body. For a target, `goal` is the offset from it, so {}
        // aims at its centre.
        PathRequest* const request = engine.RequestPool().Make(engine, 0, 0);
        request->Reset(0);
        request->SetGoal(goal, target);
        request->SetGoalShape(shape);
        request->SetMover(&body, 1);
        if (asNearAsCanBe) request->SetOptionB(1);
        // The stepping code reads only option C to decide whether to follow; D is set along with
        // it and just carried in the walk's options.
        if (follow) {
            request->SetOptionC(1);
            request->SetOptionD(1);
        }
        EXPECT_TRUE(request->Submit());
        engine.RequestPool().Release(request);
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.AdvanceClock(1, kStep);
    }

    // Every body's position and walk, to the bit.
    std::string Describe() const {
        std::string out;
        for (const PathBody* body : engine.Bodies()) {
            const Vector2 p = body->CurrentPosition();
            // The raw bits are printed, not decimals, so two positions that differ in the last bit
            // give different text. This relies on Vector2 being two 32-bit coordinates. The
            // corners of the path are not printed, only their count and the current leg.
            std::uint32_t bits[2];
            std::memcpy(bits, &p, sizeof bits);
            out +=
                std::to_string(body->index) + ":" + std::to_string(bits[0]) + "," + std::to_string(bits[1]);
            if (const PathMove* walk = body->Walk()) {
                out += " walk " + std::to_string(static_cast<int>(walk->phase)) + "/" +
                       std::to_string(walk->leg) + "/" + std::to_string(walk->points.size());
            }
            out += "\n";
        }
        return out;
    }

    HandleSlots slots;
    WorldEngine engine;
    std::vector<Told> log;
};

// The save hooks are one registry for the whole process, so they are cleared before and after each
// test and no test depends on what another registered.
struct WalkTest : ::testing::Test {
    void SetUp() override {
        ClearEngineSaveHooks();
        RegisterShapeSaveHooks();
        RegisterMotionSaveHooks();
        EngineSaveHooks owner;
        owner.make = [](WorldEngine& engine, TypeCode, TypeCode) -> HandleObject* {
            // The engine being loaded belongs to a World, whose constructor entered it in the map.
            // at() throws for an engine that is in no World.
            World* const world = World::Worlds().at(&engine);
            return new Owner(&world->engine, &world->log);
        };
        RegisterEngineSaveHooks(kOwner, owner);
    }
    void TearDown() override { ClearEngineSaveHooks(); }

    // The grid goes between the passes because pass two holds the walks: a walk is saved with
    // whether it was already checked against the grid's change serial, and it names its target by
    // a handle that pass one must have brought back. Load has to keep the same order.
    static void Save(World& world, MemoryStream& stream) {
        SaveEnginePass1(world.engine, stream);
        world.engine.Grid().Save(stream);
        SaveEnginePass2(world.engine, stream);
    }
    static void Load(World& world, MemoryStream& stream) {
        LoadEnginePass1(world.engine, stream);
        world.engine.Grid().Load(stream);
        LoadEnginePass2(world.engine, stream);
    }
};

std::vector<TypeCode> KindsOf(const std::vector<Told>& log) {
    std::vector<TypeCode> kinds;
    for (const Told& told : log) kinds.push_back(told.kind);
    return kinds;
}

// Looks only at the cell under the body's centre, whatever its radius. 0x02 in the flags is the
// bit 0x02000000 of the cell word, which the tests set to close a cell.
bool StandsFree(const PathGrid& grid, const PathBody& body) {
    const Vector2 p = body.CurrentPosition();
    return (grid.CellFlags(CellFloor(p.x), CellFloor(p.y)) & 0x02) == 0;
}

TEST_F(WalkTest, ClearanceCountsRingsOfCellsUpToTheLargestMap) {
    struct Case {
        Real radius;
        int clearance;
    };
    const Real infinity = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    // Half a cell is free, then whole rings count and a started one counts as full: 2.0 leaves
    // 1.5, which is one ring and a part, so 2; 1.5 leaves exactly 1. Large radii are held at 3.
    // NaN fails the first comparison and gives 0 without reaching the conversion to an integer.
    const Case cases[] = {{0.25f, 0},  {0.5f, 0},     {1.0f, 1},     {1.5f, 1}, {2.0f, 2},
                          {100.0f, 3}, {kLargest, 3}, {infinity, 3}, {nan, 0},  {-infinity, 0}};
    World world;
    PathBody* const body = world.Body({4, 4});
    for (const Case& c : cases) {
        body->SetRadius(c.radius);
        EXPECT_EQ(ClearanceOf(*body), c.clearance) << c.radius;
    }
}

TEST_F(WalkTest, EachWalkTellsItsOutcomeOnce) {
    const struct {
        Vector2 goal;
        bool asNearAsCanBe;
        TypeCode told;
        Vector2 end;
        const char* what;
    } cases[] = {
        {{28.5f, 20.25f}, false, kNotifyWalkEnded, {28.5f, 20.25f}, "reached: it stands on the goal"},
        {{20.5f, 5.5f},
         false,
         kNotifyWalkFailed,
         {20.5f, 9.5f},
         "behind a wall: the nearest cell, and a failure"},
        {{20.5f, 5.5f}, true, kNotifyWalkEnded, {20.5f, 9.5f}, "as near as can be: that counts as arrived"},
    };
    // The end points show the rule for each case: 20.25 proves that a reachable goal is met
    // exactly and not at a cell centre, and (20.5, 9.5) is the cell just outside the wall in row
    // 8.
    for (const auto& c : cases) {
        World world;
        PathGrid& grid = world.engine.Grid();
        grid.Resize(32, 32, 0);
        // A closed room in the top half: rows 1..8 between columns 10 and 30.
        for (std::int32_t col = 10; col <= 30; ++col) {
            for (std::int32_t row = 1; row <= 8; ++row) {
                if (row == 1 || row == 8 || col == 10 || col == 30) *grid.CellWord(col, row) |= 0x02000000u;
            }
        }
        PathBody* const body = world.Body({2.5f, 20.5f});
        world.Walk(*body, c.goal, nullptr, c.asNearAsCanBe);
        ASSERT_NE(body->Walk(), nullptr) << c.what;
        // 800 steps are 80 cells of way, more than these routes need. Standing free is asserted
        // after each step, so a path cutting through the wall is caught on the way and not only at
        // its end.
        for (int i = 0; i < 800; ++i) {
            world.Steps(1);
            ASSERT_TRUE(StandsFree(grid, *body)) << c.what;
        }
        EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{c.told}) << c.what;
        EXPECT_EQ(body->CurrentPosition(), c.end) << c.what;
        // Delivering the outcome of an ended walk also takes the walk off the body, and the engine
        // then lists no walker.
        EXPECT_EQ(body->Walk(), nullptr) << "a told walk is over: " << c.what;
        EXPECT_FALSE(body->InMotion());
        EXPECT_TRUE(world.engine.Walkers().empty());
    }
}

TEST_F(WalkTest, AWalkThatEndsWhereItStartsTellsAtTheNextStepEvenAfterAHalt) {
    World world;
    world.engine.Grid().Resize(16, 16, 0);
    PathBody* const body = world.Body({4.5f, 4.5f});
    // A turn asks for a point just beside the body.
    world.Walk(*body, {4.51f, 4.5f}, nullptr, true);
    // The walk was concluded when it was submitted and its outcome only noted. Halting now must
    // not drop that note, because the caller is still owed an answer.
    body->Halt();
    EXPECT_TRUE(world.log.empty()) << "nobody could listen yet";
    world.Steps(1);
    EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{kNotifyWalkEnded});
    world.Steps(20);
    EXPECT_EQ(world.log.size(), 1u);
    EXPECT_EQ(body->CurrentPosition(), (Vector2{4.5f, 4.5f}));

    // A walk halted on its way ends untold; a new request replaces an old one untold.
    world.Walk(*body, {12.5f, 4.5f});
    world.Steps(2);
    body->Halt();
    world.Walk(*body, {4.5f, 12.5f});
    world.Walk(*body, {12.5f, 12.5f});
    world.Steps(400);
    // Three more walks but one more outcome: the halted one and the replaced one leave nothing in
    // the log, only the last one arrives.
    EXPECT_EQ(KindsOf(world.log), (std::vector<TypeCode>{kNotifyWalkEnded, kNotifyWalkEnded}));
    EXPECT_EQ(body->CurrentPosition(), (Vector2{12.5f, 12.5f}));
}

TEST_F(WalkTest, OutcomesAreToldInHandleOrderEachOnceWhateverOrderTheWalksEndedIn) {
    World world;
    world.engine.Grid().Resize(32, 32, 0);
    PathBody* const first = world.Body({4.5f, 4.5f});
    PathBody* const far = world.Body({4.5f, 8.5f});
    PathBody* const last = world.Body({4.5f, 12.5f});
    world.Walk(*far, {28.5f, 8.5f});
    // Turns end at once: the last body's twice (the second replaces the first untold), then the
    // first body's.
    world.Walk(*last, {4.51f, 12.5f}, nullptr, true);
    world.Walk(*last, {4.5f, 12.51f}, nullptr, true);
    world.Walk(*first, {4.51f, 4.5f}, nullptr, true);
    // The requests ended in the order last, last, first, but the log has to follow the handles.
    // Even a body noted twice is told once: the first telling clears the pending outcome and ends
    // the walk, so a second entry finds nothing to tell.
    world.Steps(1);
    ASSERT_EQ(world.log.size(), 2u);
    EXPECT_EQ(world.log[0].owner, first->owner->index);
    EXPECT_EQ(world.log[1].owner, last->owner->index);
    // The far body has 24 cells to go at 0.1 a step, about 240 steps, so its outcome comes well
    // after the other two.
    world.Steps(400);
    ASSERT_EQ(world.log.size(), 3u);
    EXPECT_EQ(world.log[2].owner, far->owner->index);
}

TEST_F(WalkTest, ADeliveryLooksOnlyAtTheBodiesWhoseWalksEnded) {
    World world;
    world.engine.Grid().Resize(128, 64, 0);
    // Many long walks, and a few short ones ending one after another among them.
    for (std::int32_t row = 0; row < 64; ++row) {
        for (std::int32_t col = 0; col < 6; ++col) {
            const Vector2 at{static_cast<Real>(col) + 0.5f, static_cast<Real>(row) + 0.5f};
            PathBody* const body = world.Body(at, 2);
            // The eight short walks are 1 to 8 cells long. At speed 2, or 0.05 cells a step, they
            // end some 20 steps apart, the last near step 160. The long walks cover only 10 of
            // their 120 cells in the 200 steps.
            const bool shortWalk = col == 5 && row % 8 == 0;
            world.Walk(*body, {at.x + (shortWalk ? 1.0f + static_cast<Real>(row) / 8 : 120.0f), at.y});
        }
    }
    const std::uint64_t before = world.engine.OutcomeLooks();
    world.Steps(200);
    ASSERT_EQ(world.log.size(), 8u);
    // 384 bodies walk and 8 have arrived, which leaves 376 listed.
    EXPECT_EQ(world.engine.Walkers().size(), 6u * 64 - 8);
    // The counter goes up once for each noted handle that a delivery looks up. Going through the
    // walkers at each of the eight deliveries would count thousands.
    EXPECT_EQ(world.engine.OutcomeLooks() - before, 8u) << "not every walker, at every step a walk ended";
}

TEST_F(WalkTest, AResetForgetsTheOutcomesNotedForTheWorldItEmptied) {
    World world;
    world.engine.Grid().Resize(32, 32, 0);
    PathBody* const body = world.Body({4.5f, 4.5f});
    // A turn ends at once, between steps: its outcome waits for the next step.
    world.Walk(*body, {4.51f, 4.5f}, nullptr, true);
    world.engine.Reset();
    // `body` belonged to the emptied world and is not touched after the reset; only the engine's
    // counter and the log are read.
    const std::uint64_t before = world.engine.OutcomeLooks();
    world.Steps(1);
    EXPECT_EQ(world.engine.OutcomeLooks(), before) << "a note of the emptied world was looked up";
    EXPECT_TRUE(world.log.empty());
}

TEST_F(WalkTest, ArrivalDistancesStopWalksWithinReach) {
    World world;
    world.engine.Grid().Resize(40, 8, 0);
    PathBody* const body = world.Body({2.5f, 4.5f});
    body->SetArrivalDistance(5);
    // The path is cut where it enters the circle of the arrival distance, a small margin inside
    // it. The body thus stops just under 5 cells short of the goal, and the lower bound of 4
    // catches one that walks on into the circle.
    world.Walk(*body, {30.5f, 4.5f});
    world.Steps(400);
    EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{kNotifyWalkEnded});
    const Real left = 30.5f - body->CurrentPosition().x;
    EXPECT_GT(left, 4.0f);
    EXPECT_LE(left, 5.0f);
    // The largest distance arrives at once.
    body->SetArrivalDistance(kLargest);
    // The square of this reach is infinite, so a finite gap is always less. The walk ends without
    // a leg, which is why the body is not in motion, but its outcome still waits for the next
    // step.
    world.Walk(*body, {0.5f, 0.5f});
    EXPECT_FALSE(body->InMotion());
    world.Steps(1);
    EXPECT_EQ(world.log.size(), 2u);
}

TEST_F(WalkTest, SpeedZeroHoldsAWalkWhereItIs) {
    World world;
    world.engine.Grid().Resize(40, 8, 0);
    PathBody* const body = world.Body({2.5f, 4.5f});
    world.Walk(*body, {30.5f, 4.5f});
    world.Steps(40);  // one time unit: 4 cells
    EXPECT_FLOAT_EQ(body->CurrentPosition().x, 6.5f);
    body->SetSpeed(0);
    world.Steps(40);
    EXPECT_FLOAT_EQ(body->CurrentPosition().x, 6.5f);
    EXPECT_TRUE(world.log.empty());
    // The leg is begun again from where the body stands, so the 40 steps spent at speed 0 do not
    // count as walking time. One time unit at speed 8 then gives 6.5 + 8 = 14.5.
    body->SetSpeed(8);
    world.Steps(40);
    EXPECT_FLOAT_EQ(body->CurrentPosition().x, 14.5f);
    world.Steps(200);
    EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{kNotifyWalkEnded});
    EXPECT_EQ(body->CurrentPosition(), (Vector2{30.5f, 4.5f}));
}

TEST_F(WalkTest, AWallStampedAcrossAWalkIsWalkedAround) {
    World world;
    PathGrid& grid = world.engine.Grid();
    grid.Resize(40, 40, 0);
    PathBody* const body = world.Body({2.5f, 20.5f});
    world.Walk(*body, {37.5f, 20.5f});
    world.Steps(40);
    ASSERT_LT(body->CurrentPosition().x, 10.0f);
    // A footprint across the way, with a way round at the top.
    for (std::int32_t row = 6; row < 40; ++row) grid.StampFootprintCell(20, row, 0x02, true);
    // Stamping changes the grid's serial, so the next step checks the legs still ahead, finds
    // column 20 closed and searches again from the body's position. Only rows 0 to 5 are open
    // there; 80 cells of way cover the detour.
    for (int i = 0; i < 800; ++i) {
        world.Steps(1);
        ASSERT_TRUE(StandsFree(grid, *body)) << "step " << i;
    }
    EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{kNotifyWalkEnded});
    EXPECT_EQ(body->CurrentPosition(), (Vector2{37.5f, 20.5f}));
}

TEST_F(WalkTest, AWalkToABodyFollowsItAndFailsWhenItGoes) {
    World world;
    world.engine.Grid().Resize(60, 20, 0);
    PathBody* const target = world.Body({20.5f, 10.5f}, 2);
    PathBody* const walker = world.Body({2.5f, 10.5f}, 4);
    walker->SetArrivalDistance(1.5f);
    // With the follow option an arrival does not end the walk: the body keeps it and waits, which
    // is why one outcome is in the log and the walk is still there.
    world.Walk(*walker, {}, target, false, true);
    world.Steps(200);
    ASSERT_EQ(KindsOf(world.log), std::vector<TypeCode>{kNotifyWalkEnded});
    const Vector2 reached = walker->CurrentPosition();
    EXPECT_LE(Vector2::Subtract(reached, target->CurrentPosition()).LengthSquared(), 1.5f * 1.5f + 0.001f);

    // The target walks off: the follower walks after it and arrives again; once both stand
    // still, nobody is told anything more.
    world.Walk(*target, {50.5f, 10.5f});
    // The target needs 600 steps for its 30 cells at 0.05 a step. The follower is twice as fast,
    // so it can arrive several times on the way; the exact number is left open below.
    world.Steps(800);
    const auto toldTo = [&](const PathBody* body) {
        std::size_t n = 0;
        for (const Told& told : world.log) n += told.owner == body->owner->index ? 1 : 0;
        return n;
    };
    EXPECT_EQ(toldTo(target), 1u);
    EXPECT_GE(toldTo(walker), 2u);
    // A follower lets its target get half a cell beyond its reach before it walks again.
    EXPECT_LE(Vector2::Subtract(walker->CurrentPosition(), target->CurrentPosition()).LengthSquared(),
              2.0f * 2.0f + 0.001f);
    const std::size_t told = world.log.size();
    world.Steps(200);
    EXPECT_EQ(world.log.size(), told);
    ASSERT_NE(walker->Walk(), nullptr) << "still following";

    // The target goes away: the follow fails, once.
    world.engine.ReleaseObject(target);
    // The target is looked up by handle at each step. Once that finds nothing the walk fails, and
    // a failed walk ends even with the follow option, so it is told once and removed.
    world.Steps(10);
    EXPECT_EQ(world.log.back().kind, kNotifyWalkFailed);
    EXPECT_EQ(world.log.size(), told + 1);
    EXPECT_EQ(walker->Walk(), nullptr);
}

// A building's body stands among the cells it closes: a walk up to the body alone cannot reach it,
// one given the building's shape arrives at the shape's edge, and goes on only while the shape
// lives.
TEST_F(WalkTest, AWalkGivenItsTargetsShapeArrivesAtTheShapesEdge) {
    struct Case {
        const char* name;
        bool shape;
        bool released;
        TypeCode told;
    };
    for (const Case& c : {Case{"up to the body", false, false, kNotifyWalkFailed},
                          Case{"up to the shape", true, false, kNotifyWalkEnded},
                          Case{"up to a shape that is gone", true, true, kNotifyWalkFailed}}) {
        SCOPED_TRACE(c.name);
        World world;
        PathGrid& grid = world.engine.Grid();
        grid.Resize(40, 20, 0);
        // The upper bounds are exclusive: rows 8 to 12 and columns 20 to 24 are closed. A free
        // position is at least 2.5 cells from the centre at (22.5, 10.5), far beyond the arrival
        // distance of 0.75.
        const CellRect block{8, 20, 13, 25};
        for (std::int32_t row = block.row0; row < block.row1; ++row) {
            for (std::int32_t col = block.col0; col < block.col1; ++col)
                grid.StampFootprintCell(col, row, 0x02, true);
        }
        PathBody* const building = world.Body({22.5f, 10.5f}, 0);
        Shape* const shape = grid.NewShape(building->owner);
        ASSERT_NE(shape, nullptr);
        shape->SetFlagWord(0x02);
        grid.SetShapeRect(*shape, block);
        PathBody* const walker = world.Body({2.5f, 10.5f});
        walker->SetArrivalDistance(0.75f);
        world.Walk(*walker, {}, building, false, false, c.shape ? shape : nullptr);
        // The walk names the shape by index and serial. When that lookup finds nothing, the reach
        // is measured to the target's centre again, so this case ends like the one without a
        // shape.
        if (c.released) world.engine.ReleaseObject(shape);
        world.Steps(400);
        EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{c.told});
        EXPECT_TRUE(StandsFree(grid, *walker));
        if (c.told == kNotifyWalkEnded) {
            // The nearest point of the block seen from row 10.5 is (20, 10.5), and 20 - 0.75 =
            // 19.25 is where the reach begins.
            EXPECT_GE(walker->CurrentPosition().x, 19.25f - 0.001f) << "at the edge";
            EXPECT_LT(walker->CurrentPosition().x, 20.0f);
        }
    }
}

TEST_F(WalkTest, MoveGroupsTakeTwelveAndSpreadThemAtTheTarget) {
    World world;
    PathGrid& grid = world.engine.Grid();
    grid.Resize(64, 64, 0);
    for (std::int32_t row = 10; row < 50; ++row) *grid.CellWord(30, row) |= 0x02000000u;
    MoveGroup* const group = CreateMoveGroup(world.engine);
    ASSERT_NE(group, nullptr);
    group->SetTarget({50.5f, 50.5f}, 0);
    std::vector<PathBody*> bodies;
    for (int i = 0; i < 13; ++i) {
        PathBody* const body =
            world.Body({static_cast<Real>(2 + i % 4) + 0.5f, static_cast<Real>(2 + i / 4) + 0.5f});
        bodies.push_back(body);
        // Twelve is the limit: the calls for i = 0 to 11 succeed, and the one for i = 12 is
        // refused.
        EXPECT_EQ(group->AddBody(*body), i < 12) << i;
    }
    EXPECT_FALSE(group->Join(*bodies[12])) << "a thirteenth gets no group";
    EXPECT_EQ(MoveGroupOf(*bodies[12]), nullptr);
    // No walk is requested by hand for the members; after Join the steps below are enough to bring
    // them to their places.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(group->Join(*bodies[static_cast<std::size_t>(i)]));
    EXPECT_EQ(group->MemberCount(), 12u);
    EXPECT_EQ(MoveGroupOf(*bodies[0]), group);
    EXPECT_FALSE(group->IsClosed());
    world.Steps(2000);
    std::vector<CellPoint> cells;
    for (int i = 0; i < 12; ++i) {
        const Vector2 p = bodies[static_cast<std::size_t>(i)]->CurrentPosition();
        cells.push_back({CellFloor(p.x), CellFloor(p.y)});
        EXPECT_TRUE(StandsFree(world.engine.Grid(), *bodies[static_cast<std::size_t>(i)]));
        // A walk that is over takes its body out of the group, and with the last member gone the
        // group counts as closed.
        EXPECT_EQ(MoveGroupOf(*bodies[static_cast<std::size_t>(i)]), nullptr) << "arrived members leave";
    }
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = a + 1; b < cells.size(); ++b) EXPECT_NE(cells[a], cells[b]) << a << " and " << b;
    }
    EXPECT_EQ(world.log.size(), 12u) << "each member told once";
    EXPECT_TRUE(group->IsClosed());
    ReleaseMoveGroup(group);
}

// The groups of a formation stand spread round their point as one: 25 bodies in groups of 12, 12
// and 1, linked in that order, each in a cell of its own. Each group keeps its first place through
// a save; a set with nothing linked is of no use.
TEST_F(WalkTest, TheGroupsOfAFormationTakeThePlacesRoundTheirPointOneAfterTheOther) {
    EXPECT_FALSE(MoveGroupSet().Finish()) << "nothing linked";
    World world;
    world.engine.Grid().Resize(64, 64, 0);
    MoveGroupSet formation;
    std::vector<MoveGroup*> groups;
    std::vector<PathBody*> bodies;
    for (int i = 0; i < 25; ++i) {
        // A new group starts at bodies 0, 12 and 24. It is linked twice on purpose, and the count
        // of 3 below shows that the second link adds nothing.
        if (i % 12 == 0) {
            groups.push_back(CreateMoveGroup(world.engine));
            groups.back()->SetTarget({40.5f, 40.5f}, 0);
            formation.Link(groups.back());
            formation.Link(groups.back());
        }
        bodies.push_back(
            world.Body({static_cast<Real>(2 + i % 5) + 0.5f, static_cast<Real>(2 + i / 5) + 0.5f}));
        ASSERT_TRUE(groups.back()->AddBody(*bodies.back()));
    }
    EXPECT_EQ(formation.LinkedCount(), 3u) << "each group once";
    ASSERT_TRUE(formation.Finish());
    std::vector<std::uint32_t> firstPlaces;
    for (const MoveGroup* const group : groups) firstPlaces.push_back(group->FirstPlace());
    // Each first place is the number of bodies in the groups linked before it: 0, then 12, then 12
    // + 12 = 24. With these offsets the groups share one set of places instead of each starting at
    // the middle.
    EXPECT_EQ(firstPlaces, (std::vector<std::uint32_t>{0, 12, 24}));

    // Saved before the bodies join, so this checks the groups' own records and no walks. An object
    // keeps its index and serial through a load, which is how the loaded group is found.
    MemoryStream saved;
    Save(world, saved);
    World loaded;
    MemoryStream in(saved.Data(), saved.Length());
    Load(loaded, in);
    ASSERT_FALSE(in.Failed());
    for (const MoveGroup* const group : groups) {
        const auto* const again =
            static_cast<const MoveGroup*>(FindEngineObject(loaded.engine, {group->index, group->serial}));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->FirstPlace(), group->FirstPlace());
    }

    for (std::size_t i = 0; i < bodies.size(); ++i) ASSERT_TRUE(groups[i / 12]->Join(*bodies[i]));
    world.Steps(3000);
    std::vector<CellPoint> cells;
    for (const PathBody* const body : bodies) {
        const Vector2 p = body->CurrentPosition();
        cells.push_back({CellFloor(p.x), CellFloor(p.y)});
        const Real dx = p.x - 40.5f;
        const Real dy = p.y - 40.5f;
        // Less than 4 cells from the point. A compact block of 25 cells reaches under 3 cells from
        // its middle, so the limit leaves room for an uneven spread.
        EXPECT_LT(dx * dx + dy * dy, 16.0f) << "round the point";
    }
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = a + 1; b < cells.size(); ++b) EXPECT_NE(cells[a], cells[b]) << a << " and " << b;
    }
}

// A group that follows a body: its members take cells of their own round the leader and keep
// them as it walks on, members for as long as they follow. Its settings and leader are kept
// through a save; a group record saved before it had them loads as one that heads for its point.
TEST_F(WalkTest, AFollowingGroupsMembersKeepTheirPlacesRoundTheLeaderAsItWalksOn) {
    World world;
    world.engine.Grid().Resize(96, 96, 0);
    PathBody* const leader = world.Body({20.5f, 20.5f}, 2);
    MoveGroup* const group = CreateMoveGroup(world.engine);
    ASSERT_NE(group, nullptr);
    group->Follow(*leader);
    // The values 1 to 5 all differ, so a setting lost or swapped by the save shows up in the
    // comparison.
    for (std::size_t i = 0; i < MoveGroup::kSettingCount; ++i)
        group->SetSetting(i, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(group->Leader(), leader);
    std::vector<PathBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        bodies.push_back(world.Body({static_cast<Real>(4 + i) + 0.5f, 4.5f}, 6));
        ASSERT_TRUE(group->Join(*bodies.back(), true));
    }
    world.Walk(*leader, {70.5f, 60.5f});
    // The leader has about 64 cells to go at 0.05 a step, some 1300 steps. The rest of the time
    // lets the followers settle.
    world.Steps(4000);
    ASSERT_LT(Vector2::Subtract(leader->CurrentPosition(), {70.5f, 60.5f}).LengthSquared(), 0.01f);
    std::vector<CellPoint> cells;
    for (const PathBody* const body : bodies) {
        const Vector2 p = body->CurrentPosition();
        cells.push_back({CellFloor(p.x), CellFloor(p.y)});
        EXPECT_LT(Vector2::Subtract(p, leader->CurrentPosition()).LengthSquared(), 16.0f)
            << "beside the leader";
        // Following walks stay in their group when they arrive; members of a group that heads for
        // a point leave it then.
        EXPECT_EQ(MoveGroupOf(*body), group) << "a follower stays in its group";
    }
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = a + 1; b < cells.size(); ++b) EXPECT_NE(cells[a], cells[b]) << a << " and " << b;
    }

    MemoryStream saved;
    Save(world, saved);
    World loaded;
    MemoryStream in(saved.Data(), saved.Length());
    Load(loaded, in);
    ASSERT_FALSE(in.Failed());
    const auto* const again =
        static_cast<const MoveGroup*>(FindEngineObject(loaded.engine, {group->index, group->serial}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->AllSettings(), (MoveGroup::Settings{1, 2, 3, 4, 5}));
    ASSERT_NE(again->Leader(), nullptr);
    EXPECT_EQ(again->Leader()->index, leader->index);

    // The record as groups were saved before: up to the first place.
    const EngineSaveHooks* const hooks = FindEngineSaveHooks(kCategoryMoveGroup);
    ASSERT_NE(hooks, nullptr);
    MemoryStream full;
    hooks->save1(*group, full);
    // Cuts 24 bytes from the tail, four words and then two more. The first setting lies before the
    // cut and survives as 1; the other four come back as 0 and no leader is followed.
    MemoryStream older(full.Data(), full.Length() - 4 * 4 - 2 * 4);
    MoveGroup old(&loaded.engine);
    hooks->load1(old, older);
    ASSERT_FALSE(older.Failed());
    EXPECT_FALSE(old.Follows());
    EXPECT_EQ(old.AllSettings(), (MoveGroup::Settings{1, 0, 0, 0, 0}));
    ReleaseMoveGroup(group);
}

// Many walkers of every kind on a seeded map: the same requests give the same world.
void Populate(World& world) {
    MakeWallMap(world.engine.Grid(), 96, 96, 21, 25);
    std::vector<PathBody*> bodies;
    WallMapRandom random(22);
    // The coordinates are drawn inside braces, which evaluates them from left to right. The order
    // of the draws is part of the recorded results further down, so it must not change.
    for (int i = 0; i < 60; ++i) {
        const Vector2 at{static_cast<Real>(random.Below(96)) + 0.5f,
                         static_cast<Real>(random.Below(96)) + 0.5f};
        // Speeds run from 2 to 6. Every seventh body has radius 1 and so needs a ring of free
        // cells, which puts wider walkers among the narrow ones.
        bodies.push_back(world.Body(at, 2 + static_cast<Real>(i % 5), i % 7 == 0 ? 1.0f : 0.25f));
    }
    MoveGroup* group = nullptr;
    for (int i = 0; i < 60; ++i) {
        PathBody& body = *bodies[static_cast<std::size_t>(i)];
        // A goal is drawn for each body, even those that join a group or follow another. The
        // sequence of random numbers therefore does not depend on what kind of walk a body gets.
        const Vector2 goal{static_cast<Real>(random.Below(96)) + 0.5f,
                           static_cast<Real>(random.Below(96)) + 0.5f};
        if (i % 10 == 0) {
            group = CreateMoveGroup(world.engine);
            group->SetTarget(goal, 0);
        }
        // Of ten bodies the first six join one group, the seventh follows the sixth, two walk to
        // their goals, and the last takes as near as can be.
        if (i % 10 < 6) {
            group->Join(body);
        } else if (i % 10 == 6) {
            world.Walk(body, {}, bodies[static_cast<std::size_t>(i - 1)], false, true);
        } else {
            world.Walk(body, goal, nullptr, i % 10 == 9);
        }
    }
}

TEST_F(WalkTest, TwoWorldsMadeApartWalkAlike) {
    World first;
    Populate(first);
    // Blocks of growing size, held while the second world is built, so that its objects lie
    // differently in memory. A result that depended on addresses would then differ between the two
    // worlds.
    std::vector<std::unique_ptr<std::vector<char>>> churn;
    for (int i = 0; i < 40; ++i)
        churn.push_back(std::make_unique<std::vector<char>>(static_cast<std::size_t>(i * 1531)));
    auto second = std::make_unique<World>();
    Populate(*second);
    for (int round = 0; round < 6; ++round) {
        first.Steps(100);
        second->Steps(100);
        ASSERT_EQ(first.Describe(), second->Describe()) << "round " << round;
    }
    EXPECT_EQ(first.log, second->log);
    // Guards the comparison above, which two empty logs would also pass.
    EXPECT_FALSE(first.log.empty());
}

TEST_F(WalkTest, ALoadedGameWalksOnExactlyAsTheSavedOne) {
    World original;
    Populate(original);
    // The stamp comes after the last of these steps, so the walks are saved before they have
    // checked their paths against the changed grid. Both worlds must do that check at their next
    // step.
    original.Steps(150);
    // A footprint stamped after the walks began, and one walk held still.
    original.engine.Grid().StampFootprintCell(40, 40, 0x02, true);
    original.engine.Bodies()[3]->SetSpeed(0);
    MemoryStream saved;
    Save(original, saved);

    World restored;
    MemoryStream in(saved.Data(), saved.Length());
    Load(restored, in);
    ASSERT_FALSE(in.Failed());
    // Reading less than was written would also pass the check for failure, so the stream has to be
    // used up exactly.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(restored.Describe(), original.Describe());
    MemoryStream again;
    Save(restored, again);
    ASSERT_EQ(again.Length(), saved.Length());
    EXPECT_EQ(std::memcmp(again.Data(), saved.Data(), saved.Length()), 0) << "saved again, the same bytes";

    // The restored world starts with an empty log, so only what the original tells from here on
    // can be compared with it.
    const std::size_t toldBefore = original.log.size();
    for (int round = 0; round < 8; ++round) {
        original.Steps(100);
        restored.Steps(100);
        ASSERT_EQ(restored.Describe(), original.Describe()) << "round " << round;
    }
    const std::vector<Told> after(original.log.begin() + static_cast<std::ptrdiff_t>(toldBefore),
                                  original.log.end());
    EXPECT_EQ(restored.log, after);
    EXPECT_FALSE(after.empty());
}

// A cell test of the owner's, with its column in the data word: that column is closed but for
// its rows from 30 up.
bool ColumnClosedBelowRow30(std::int32_t column, std::int32_t row, void* data) {
    // The pointer carries a number and is never dereferenced. True means the cell may be entered.
    return column != static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data)) || row >= 30;
}

TEST_F(WalkTest, ABodysCellFilterKeepsItsDataAcrossALoadAndBothWorldsWalkOnAlike) {
    World original;
    PathBody* const body = original.Body({10.5f, 10.5f});
    body->SetCellFilter(1, 2, 3, 4, 5, &ColumnClosedBelowRow30, reinterpret_cast<void*>(std::intptr_t{20}));
    original.Steps(1);
    MemoryStream saved;
    Save(original, saved);

    World restored;
    MemoryStream in(saved.Data(), saved.Length());
    Load(restored, in);
    ASSERT_FALSE(in.Failed());
    PathBody* const loaded = restored.engine.Bodies().at(0);
    // The test itself is the owner's code: the body waits for it, with what it was given.
    EXPECT_TRUE(loaded->AwaitsCellFilter());
    EXPECT_EQ(loaded->filterMode, 5);
    // The fourth of the numbers given above; the fifth, 5, is the filter mode.
    EXPECT_EQ(loaded->filterSlot[3], 4);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(loaded->cellFilterData), 20);
    // Only the function is handed over again; the data word came back with the save. The walks are
    // requested after this, since the straight way along row 10 crosses column 20, which the
    // filter closes there.
    loaded->RestoreCellFilter(&ColumnClosedBelowRow30);
    ASSERT_TRUE(loaded->HasCellFilter());

    for (World* world : {&original, &restored}) world->Walk(*world->engine.Bodies().at(0), {30.5f, 10.5f});
    for (int round = 0; round < 10; ++round) {
        original.Steps(20);
        restored.Steps(20);
        ASSERT_EQ(restored.Describe(), original.Describe()) << "round " << round;
    }
}

TEST_F(WalkTest, DamagedWalksFailTheLoad) {
    World original;
    Populate(original);
    original.Steps(10);
    MemoryStream saved;
    Save(original, saved);
    // Saved bytes cut anywhere fail the load cleanly.
    for (std::uint32_t cut = 0; cut < saved.Length(); cut += 97) {
        World restored;
        MemoryStream in(saved.Data(), cut);
        Load(restored, in);
        EXPECT_TRUE(in.Failed()) << cut;
    }
}

// Every body's position and walk, and what the owners were told, as one FNV-1a hash.
std::uint64_t WorldHash(const World& world) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, const std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Each byte is mixed in first and multiplied after; the unsigned product wraps at 64 bits,
        // as the hash intends.
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const std::string described = world.Describe();
    mix(described.data(), described.size());
    // The record is hashed as it lies in memory, so a field added to Told changes the recorded
    // values, and padding between its fields would bring in undefined bytes.
    for (const Told& told : world.log) mix(&told, sizeof told);
    return hash;
}

// A dense crowd in move groups beside walkers of every kind, a footprint stamped across their way,
// a body gone and one halted on the way: hashed to the bit at three points of the walk. The
// recorded values pin the steps down, so that a faster step is seen to walk the same; a game
// saved and loaded on the way walks on alike, the outcome it still owes told at its next step.
TEST_F(WalkTest, ACrowdWalksAsRecorded) {
    World world;
    Populate(world);
    std::vector<PathBody*> crowd;
    for (std::int32_t col = 0; col < 24 && crowd.size() < 240; ++col) {
        for (std::int32_t row = 0; row < 96 && crowd.size() < 240; ++row) {
            // Takes the first 240 open cells, column by column from the left. Both loop conditions
            // check the size, so the crowd is exactly 240, or 20 full groups of twelve.
            if ((world.engine.Grid().CellFlags(col, row) & 0x02) != 0) continue;
            crowd.push_back(world.Body({static_cast<Real>(col) + 0.5f, static_cast<Real>(row) + 0.5f}, 3));
        }
    }
    WallMapRandom random(31);
    MoveGroup* group = nullptr;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        if (i % MoveGroup::kMaxMembers == 0) {
            group = CreateMoveGroup(world.engine);
            // The targets lie in columns 72 to 95 and the crowd starts left of column 24, so the
            // groups have to cross column 40, where the footprint is stamped later.
            group->SetTarget(
                {static_cast<Real>(72 + random.Below(24)) + 0.5f, static_cast<Real>(random.Below(96)) + 0.5f},
                0);
        }
        group->Join(*crowd[i]);
    }
    // The step counts are totals from the start: 60, then 180 more, then 660 more. The hashes
    // cover exact coordinate bits, so any change of arithmetic or of order in the steps changes
    // them.
    const struct {
        int steps;
        std::uint64_t hash;
    } points[] = {{60, 0x9e2477686155d6f0ull}, {240, 0x625143190dc108bdull}, {900, 0xd21bea068f6fc5b1ull}};
    std::unique_ptr<World> restored;
    int step = 0;
    for (const auto& point : points) {
        world.Steps(point.steps - step);
        if (restored != nullptr) restored->Steps(point.steps - step);
        step = point.steps;
        EXPECT_EQ(WorldHash(world), point.hash) << "step " << step << ": " << std::hex << WorldHash(world);
        // These changes come after the first hash, so that one pins the undisturbed walk and the
        // later two include the footprint, the missing body and the halted one.
        if (step == 60) {
            for (std::int32_t row = 20; row < 70; ++row)
                world.engine.Grid().StampFootprintCell(40, row, 0x02, true);
            world.engine.ReleaseObject(crowd[5]);
            crowd[17]->Halt();
        }
        if (step == 240) {
            PathBody& stays = *crowd[30];
            // A walk to where the body already stands concludes at once. The save below is taken
            // before its outcome is told, so both worlds must tell it at their next step.
            world.Walk(stays, stays.CurrentPosition());
            MemoryStream saved;
            Save(world, saved);
            restored = std::make_unique<World>();
            MemoryStream in(saved.Data(), saved.Length());
            Load(*restored, in);
            ASSERT_FALSE(in.Failed());
            // Gives the restored world the history told before the save. The logs can then be
            // compared whole at the end.
            restored->log = world.log;
        }
    }
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Describe(), world.Describe());
    EXPECT_EQ(restored->log, world.log);
}

// A gate's region on a grid of 32 by 32: columns 20..23 and rows 4..7, leading to (4.5, 28.5).
WarpRegionTable& GateRegion(World& world, const bool enabled) {
    world.engine.Grid().Resize(32, 32, 0);
    WarpRegionTable& warps = world.engine.Warps();
    const std::uint32_t slot = warps.AllocWarpSlot();
    // The upper bounds are exclusive, so row1 = 8 and col1 = 24 leave rows 4 to 7 and columns 20
    // to 23. The last two arguments repeat the grid's size from the Resize above.
    warps.SetWarpRect({.row0 = 4, .col0 = 20, .row1 = 8, .col1 = 24}, slot, 32, 32);
    warps.SetWarpDestination(slot, {4.5f, 28.5f});
    warps.SetWarpEnabled(slot, enabled);
    return warps;
}

struct WarpCase {
    const char* what;
    Vector2 goal;
    bool enabled;
    Vector2 end;
};

TEST_F(WalkTest, AWalkIntoAnEnabledRegionToItsOwnPointIsCarriedToTheDestination) {
    const WarpCase cases[] = {
        {"to the gate's point: carried", {21.5f, 5.5f}, true, {4.5f, 28.5f}},
        {"through the region to beyond it: walks on", {30.5f, 5.5f}, true, {30.5f, 5.5f}},
        {"a closed gate is walked up to", {21.5f, 5.5f}, false, {21.5f, 5.5f}},
    };
    // A body is carried only when the region is enabled and holds both the body and the goal of
    // its walk. The goal (30.5, 5.5) lies outside, so the second walk passes through. The outcome
    // is the same in the three cases; the end position tells them apart.
    for (const WarpCase& c : cases) {
        World world;
        GateRegion(world, c.enabled);
        PathBody* const body = world.Body({2.5f, 5.5f});
        world.Walk(*body, c.goal);
        world.Steps(400);
        EXPECT_EQ(KindsOf(world.log), std::vector<TypeCode>{kNotifyWalkEnded}) << c.what;
        EXPECT_EQ(body->CurrentPosition(), c.end) << c.what;
    }
}

TEST_F(WalkTest, AWalkerSavedOnItsWayToAGateIsCarriedAfterTheLoadAsBefore) {
    World world;
    WarpRegionTable& warps = GateRegion(world, true);
    PathBody* const body = world.Body({2.5f, 5.5f});
    world.Walk(*body, {21.5f, 5.5f});
    world.Steps(40);
    MemoryStream saved;
    Save(world, saved);
    MemoryStream table;
    // The warp table is not part of the fixture's Save, so it goes through a stream of its own. It
    // is loaded below before the restored world takes a step, or the walk would end at the gate's
    // point.
    warps.Save(table);

    World restored;
    MemoryStream in(saved.Data(), saved.Length());
    Load(restored, in);
    ASSERT_FALSE(in.Failed());
    MemoryStream tableIn(table.Data(), table.Length());
    ASSERT_TRUE(restored.engine.Warps().Load(tableIn));
    // After 40 steps the body is at column 6.5 and has 13.5 cells to the region, 135 steps, so
    // both worlds see it carried within these 200.
    world.Steps(200);
    restored.Steps(200);
    EXPECT_EQ(restored.Describe(), world.Describe());
    ASSERT_EQ(restored.engine.Bodies().size(), 1u);
    EXPECT_EQ(restored.engine.Bodies()[0]->CurrentPosition(), (Vector2{4.5f, 28.5f}));
}

}  // namespace
}  // namespace tessera
