// Range watches as the first clock evaluates them: who is listed in range and in what order (the
// order a saved list must keep to load), and who is told.

#include <gtest/gtest.h>

#include <algorithm>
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
    }
    struct Told {
        HandleObject* subject;
        std::int32_t value;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> told;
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

}  // namespace
}  // namespace tessera
