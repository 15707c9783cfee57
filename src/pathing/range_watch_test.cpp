// Range watches as the first clock evaluates them: who is listed in range and in what order (the
// order a saved list must keep to load), and who is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "pathing/handle_slots.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

constexpr TypeCode kOwner = CodeFromString("ownr");
constexpr Real kStep = 0.025f;

// The owner of a body or of the watch: it notes what it is told, by the subject's name.
class Owner : public HandleObject {
  public:
    Owner() : HandleObject(kOwner) {}
    void OnEngineNotification(TypeCode, const EngineNotification& record) override {
        told.push_back({record.subject, record.value});
        if (onTold) onTold();
    }
    struct Told {
        HandleObject* subject;
        std::int32_t value;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> told;
    // Runs on each report (after it is noted).
    std::function<void()> onTold;
};

HandleObject* MakeOwner(const CreateRequest& request, int) {
    return request.category == kOwner ? new Owner() : nullptr;
}

struct RangeWatchTest : ::testing::Test {
    RangeWatchTest() {
        engine.SetHandleSlots(&slots);
        engine.SetCallbacks(nullptr, &MakeOwner);
        watcher = MakeObject<Owner>(kOwner);
        centre = Body(0, 0);
        CreateRequest request;
        request.category = kCategoryListener;
        request.classCode = 0x6070696C;
        watch = static_cast<ListenerObject*>(engine.CreateFromRequest(request, 1, 1));
        watch->Link(*centre, 0);
        watch->listenerValue = 6;
        watch->range = 3;
        engine.AttachLink(watch, watcher);
        EngineSetRangeWatch(engine, *watch, true);
    }
    ~RangeWatchTest() override { engine.Reset(); }

    // A second watch round its own centre body, reporting to an owner of its own.
    ListenerObject* Watch(PathBody* centreBody, Real reach, Owner*& watchOwner) {
        watchOwner = MakeObject<Owner>(kOwner);
        CreateRequest request;
        request.category = kCategoryListener;
        request.classCode = 0x6070696C;
        auto* const made = static_cast<ListenerObject*>(engine.CreateFromRequest(request, 1, 1));
        made->Link(*centreBody, 0);
        made->range = reach;
        engine.AttachLink(made, watchOwner);
        EngineSetRangeWatch(engine, *made, true);
        return made;
    }
    // A body with an occupant on the grid, listed where it stands.
    PathBody* GroundBody(Real x, Real y) {
        Owner* const owner = MakeObject<Owner>(kOwner);
        PathBody* const body = CreatePathBody(engine, owner, true);
        body->SetRadius(0.4f);
        body->StopAt({x, y});
        body->Commit();
        owners.push_back(owner);
        return body;
    }
    // What a look at every body gives: those within reach of the centre, in handle order.
    std::vector<ObjectHandle> Expected(const ListenerObject& of) {
        const auto* const centreBody =
            static_cast<const PathBody*>(FindEngineObject(engine, of.members[0].handle));
        const Vector2 at = centreBody->CurrentPosition();
        std::vector<ObjectHandle> in;
        for (const PathBody* const body : BodiesInHandleOrder(engine)) {
            const Vector2 p = body->CurrentPosition();
            const Real dx = p.x - at.x;
            const Real dy = p.y - at.y;
            if (body != centreBody && body->owner != nullptr && dx * dx + dy * dy <= of.range * of.range)
                in.push_back(HandleOf(body));
        }
        return in;
    }

    template <typename T>
    T* MakeObject(TypeCode category, bool second = false) {
        CreateRequest request;
        request.category = category;
        request.engineWord1 = second ? -2 : -1;
        return static_cast<T*>(engine.CreateFromRequest(request, 1, 1));
    }
    // A body at rest at the grid point, with an owner of its own.
    PathBody* Body(Real x, Real y) {
        Owner* const owner = MakeObject<Owner>(kOwner);
        PathBody* const body = CreatePathBody(engine, owner, false);
        body->StopAt({x, y});
        owners.push_back(owner);
        return body;
    }
    static ObjectHandle HandleOf(const HandleObject* object) { return {object->index, object->serial}; }
    std::vector<ObjectHandle> InRangeSorted(std::vector<const PathBody*> bodies) const {
        std::vector<ObjectHandle> handles;
        for (const PathBody* body : bodies) handles.push_back(HandleOf(body));
        std::sort(handles.begin(), handles.end(), HandleOrderBefore);
        return handles;
    }

    HandleSlots slots;
    WorldEngine engine;
    Owner* watcher = nullptr;
    PathBody* centre = nullptr;
    ListenerObject* watch = nullptr;
    std::vector<Owner*> owners;
};

TEST_F(RangeWatchTest, BodiesInRangeAreListedAndReportedInHandleOrderWhateverOrderTheyCameIn) {
    PathBody* const far = Body(10, 0);
    PathBody* const edge = Body(0, 10);
    PathBody* const walker = Body(-10, 0);
    engine.AdvanceClock(1, kStep);
    EXPECT_TRUE(watch->inRange.empty());

    // The last made comes first, by motion time alone; the others are put in place.
    walker->SetSpeed(100);
    walker->StartStraightMove({-1, 0});
    engine.AdvanceClock(1, kStep);
    EXPECT_TRUE(watch->inRange.empty()) << "2.5 units on, still out of range";
    engine.AdvanceClock(1, 0.05f);
    ASSERT_EQ(watch->inRange, InRangeSorted({walker}));
    edge->StopAt({0, 3});  // the boundary counts
    far->StopAt({2, 2});
    engine.AdvanceClock(1, kStep);
    EXPECT_EQ(watch->inRange, InRangeSorted({walker, edge, far}));
    EXPECT_EQ(watcher->told, (std::vector<Owner::Told>{{walker, 6}, {far, 6}, {edge, 6}}))
        << "each once, in handle order within a step";
}

TEST_F(RangeWatchTest, OnlyAttachedBodiesAreToldOfLeavingWithTheValueOfTheirLastEntry) {
    PathBody* const attached = Body(1, 0);
    PathBody* const twice = Body(0, 1);
    PathBody* const loose = Body(1, 1);
    watch->Link(*attached, 5);
    // A loaded member list may name a body twice: its last entry holds.
    watch->members.push_back({HandleOf(twice), 7});
    watch->members.push_back({HandleOf(twice), 8});
    engine.AdvanceClock(1, kStep);
    ASSERT_EQ(watch->inRange.size(), 3u);
    for (PathBody* const body : {attached, twice, loose}) body->StopAt({20, 20});
    engine.AdvanceClock(1, kStep);
    EXPECT_TRUE(watch->inRange.empty());
    EXPECT_EQ(owners[1]->told, (std::vector<Owner::Told>{{attached, 5}}));
    EXPECT_EQ(owners[2]->told, (std::vector<Owner::Told>{{twice, 8}}));
    EXPECT_TRUE(owners[3]->told.empty());
}

// Bodies of every kind a watch meets: without an occupant, listed where they stand, put somewhere
// without being listed there again, taken off the grid, off the grid's edge, and walking. Each step
// both watches list what a look at every body lists, and are told of the same comings.
TEST_F(RangeWatchTest, AWatchFindsWhatALookAtEveryBodyFindsWhereverTheBodiesStand) {
    engine.Grid().Resize(40, 40, 0);
    // Both reach past the grid's edges.
    centre->StopAt({4, 2});
    watch->range = 6;
    Owner* otherOwner = nullptr;
    PathBody* const otherCentre = GroundBody(37, 38);
    ListenerObject* const other = Watch(otherCentre, 4.5f, otherOwner);
    std::uint32_t seed = 12345;
    const auto next = [&seed](const std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    const auto somewhere = [&next]() {
        // Some off the grid's edges.
        return Vector2{static_cast<Real>(next(460)) / 10.0f - 3.0f,
                       static_cast<Real>(next(460)) / 10.0f - 3.0f};
    };
    std::vector<PathBody*> bodies;
    for (int i = 0; i < 80; ++i) {
        const Vector2 at = somewhere();
        bodies.push_back(i % 4 == 0 ? Body(at.x, at.y) : GroundBody(at.x, at.y));
    }
    std::vector<ObjectHandle> before, otherBefore;
    for (int step = 0; step < 120; ++step) {
        for (int change = 0; change < 6; ++change) {
            PathBody* const body = bodies[next(static_cast<std::uint32_t>(bodies.size()))];
            const Vector2 to = somewhere();
            switch (next(5)) {
                case 0:  // placed and listed there
                    body->StopAt(to);
                    body->Commit();
                    break;
                case 1:  // placed; the grid still lists it where it stood
                    body->StopAt(to);
                    break;
                case 2:
                    body->SetSpeed(20);
                    body->StartStraightMove(to);
                    break;
                case 3:
                    body->OccupantRelease(0);
                    break;
                default:
                    body->Halt();
            }
        }
        const std::size_t told = watcher->told.size();
        const std::size_t otherTold = otherOwner->told.size();
        engine.AdvanceClock(1, kStep);
        const std::vector<ObjectHandle> expected = Expected(*watch);
        const std::vector<ObjectHandle> otherExpected = Expected(*other);
        ASSERT_EQ(watch->inRange, expected) << "step " << step;
        ASSERT_EQ(other->inRange, otherExpected) << "step " << step;
        std::vector<ObjectHandle> came;
        for (std::size_t i = told; i < watcher->told.size(); ++i)
            came.push_back(HandleOf(watcher->told[i].subject));
        std::vector<ObjectHandle> cameExpected;
        std::set_difference(expected.begin(), expected.end(), before.begin(), before.end(),
                            std::back_inserter(cameExpected), HandleOrderBefore);
        ASSERT_EQ(came, cameExpected) << "step " << step;
        ASSERT_EQ(otherOwner->told.size() - otherTold,
                  [&] {
                      std::vector<ObjectHandle> d;
                      std::set_difference(otherExpected.begin(), otherExpected.end(), otherBefore.begin(),
                                          otherBefore.end(), std::back_inserter(d), HandleOrderBefore);
                      return d.size();
                  }())
            << "step " << step;
        before = expected;
        otherBefore = otherExpected;
    }
}

// A report may move a body: the watches evaluated after it in the same step see it where it went.
TEST_F(RangeWatchTest, AWatchAfterAReportSeesTheBodiesTheReportMoved) {
    engine.Grid().Resize(40, 40, 0);
    watch->range = 3;
    Owner* otherOwner = nullptr;
    ListenerObject* const other = Watch(GroundBody(30, 30), 3, otherOwner);
    PathBody* const comer = Body(1, 0);
    PathBody* const moved = GroundBody(20, 5);
    // Put where the second watch is, and not listed there.
    watcher->onTold = [&] { moved->StopAt({30, 31}); };
    engine.AdvanceClock(1, kStep);
    ASSERT_EQ(watch->inRange, InRangeSorted({comer}));
    EXPECT_EQ(other->inRange, InRangeSorted({moved}));
}

// Asked to look again, a watch reports every body within range once more; leaving still reports.
TEST_F(RangeWatchTest, LookingAgainReportsEveryBodyInRangeAsComingInOnce) {
    PathBody* const staying = Body(1, 0);
    PathBody* const going = Body(0, 1);
    watch->Link(*going, 9);
    engine.AdvanceClock(1, kStep);
    ASSERT_EQ(watch->inRange, InRangeSorted({staying, going}));
    watcher->told.clear();
    watch->LookAgain();
    going->StopAt({20, 20});
    engine.AdvanceClock(1, kStep);
    EXPECT_EQ(watcher->told, (std::vector<Owner::Told>{{staying, 6}}));
    EXPECT_EQ(owners[2]->told, (std::vector<Owner::Told>{{going, 9}})) << "its leaving was told";
    engine.AdvanceClock(1, kStep);
    EXPECT_EQ(watcher->told.size(), 1u) << "once";
}

}  // namespace
}  // namespace tessera
