// Picking under the cursor over units of a running game on the demo map: the models' ray tests
// are stood in for by given hit distances and the ground by a given distance, so that each case
// says exactly what the ray met and how far away.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <map>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "model/model_instance_list.h"
#include "model/model_resources.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/game/world/pick_heap.h"
#include "ui/game/world/world_pick.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace pt = pick_traits;

// One entry of the table that stands in for the models' ray tests. GiveHit files it under a unit's
// model, and GivenHits::HitTest returns its flags and distance when PickUnderCursor tests that
// instance. The ground distance and the valid target come from two static values in the same way,
// so a case is set up by filling these before calling Pick.
struct Hit {
    std::uint32_t flags;
    float d1;
};

// Every instance is visible; the hits are the table's.
class GivenHits final : public ModelInstanceScene {
  public:
    std::uint32_t HitTest(ModelInstance& instance, const Vector3&, const Vector3&, std::uint32_t,
                          float distances[3]) override {
        const auto found = hits.find(&instance);
        // An instance without an entry counts as missed, and its distances stay unwritten.
        if (found == hits.end()) return 0;
        // All three distances get the same value, so a case need not care which of them the
        // picking compares.
        distances[0] = distances[1] = distances[2] = found->second.d1;
        return found->second.flags;
    }
    std::map<const ModelInstance*, Hit> hits;
};

// Kept in a static because GivenGround is passed as a plain function and can carry no state of its
// own. A negative value means the ray meets no ground; zero is still a hit. The value outlives a
// test, so SetUp puts it back to -1.
float& GroundDistance() {
    static float distance = -1.0f;
    return distance;
}

std::int32_t GivenGround(const Vector3&, const Vector3&, float* const distance) {
    if (GroundDistance() < 0.0f) return 0;
    *distance = GroundDistance();
    return 1;
}

// SetUp does not reset this one: a test that picks for an aimed order sets it first.
ObjectHandle& ValidTarget() {
    static ObjectHandle handle;
    return handle;
}

bool OnlyTheValidTarget(const PickRequest&, Widget& widget, const Vector3&) {
    return widget.Handle() == ValidTarget();
}

class WorldPickTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        StartModelResources();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
        SetModelInstanceScene(&scene_);
        const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
        // Units 0 and 1 belong to player 0 and unit 2 to player 1, set 100 apart along x from the
        // middle of the camera bounds.
        for (int i = 0; i < 3; ++i) {
            Real x = 0.5f * (box.minX + box.maxX) + 100.0f * static_cast<float>(i);
            Real y = 0.5f * (box.minY + box.maxY);
            Real facing = 0;
            units_.push_back(CreateUnit(i == 2 ? 1 : 0, CodeFromString("kfot"), x, y, facing, 0, 0, 0));
            ASSERT_NE(units_.back(), nullptr);
            ASSERT_NE(units_.back()->GetModel(), nullptr);
            agents_.push_back(units_.back()->Handle());
            // The handle is pushed before this call, so the numbers passed are 1, 2 and 3: one
            // more than the handle's index in agents_.
            list_.Collect(*units_.back()->GetModel(), 0.0f, nullptr, static_cast<std::int32_t>(agents_.size()));
        }
        GroundDistance() = -1.0f;
    }
    void TearDown() override {
        // The scene is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetModelInstanceScene(nullptr);
        list_.Reset();
        EndSinglePlayerGame();
        SinglePlayerGameTest::TearDown();
        StopModelResources();
    }
    // A second call for the same unit replaces its hit.
    void GiveHit(const int unit, const std::uint32_t flags, const float d1) {
        scene_.hits[units_[static_cast<std::size_t>(unit)]->GetModel()] = {flags, d1};
    }
    int Pick(PickRequest& request, const bool noAimedOrder = true) {
        PickSource source{&list_, agents_, &GivenGround, &OnlyTheValidTarget};
        return PickUnderCursor({0, 0, 1000}, {0, 0, -1000}, request, noAimedOrder, false, source);
    }

    GivenHits scene_;
    ModelInstanceList list_;
    std::vector<Unit*> units_;
    std::vector<ObjectHandle> agents_;
};

TEST_F(WorldPickTest, AUnitBeforeTheGroundIsPickedAndOneBehindItGivesTheGround) {
    struct Case {
        const char* name;
        float unitDistance;
        float groundDistance;
        std::uint32_t wants;
        int answer;
        bool unitAnswered;
    };
    // The third case shows that the ground hides a unit even when it is not asked for: 150 lies
    // behind 100, so the answer is nothing, not the unit.
    const Case cases[] = {
        {"before the hill", 50, 100, kPickWantsObjects | kPickWantsGround, kPickObject, true},
        {"behind the hill, both wanted", 150, 100, kPickWantsObjects | kPickWantsGround, kPickGround, false},
        {"behind the hill, objects only", 150, 100, kPickWantsObjects, kPickNothing, false},
        {"no ground at all", 150, -1, kPickWantsObjects, kPickObject, true},
    };
    for (const Case& c : cases) {
        scene_.hits.clear();
        GiveHit(0, 8, c.unitDistance);
        GroundDistance() = c.groundDistance;
        PickRequest request;
        request.wants = c.wants;
        EXPECT_EQ(Pick(request), c.answer) << c.name;
        // A set outAgent therefore does not mean the unit was picked; the answer and outInstance
        // tell that.
        EXPECT_EQ(request.outAgent, units_[0]->Handle()) << c.name << ": the chosen agent is told either way";
        EXPECT_EQ(request.outInstance != nullptr, c.unitAnswered) << c.name;
    }
}

TEST_F(WorldPickTest, AValidAimedTargetBeatsANearerInvalidOne) {
    Selection& selection = GetGame()->GetPlayer(0)->GetSelection();
    selection.Add(units_[0]->Handle(), 1);
    // The ground distance is still -1 here, so nothing cuts off either unit, and the selected unit
    // 0 has no hit and cannot be picked.
    GiveHit(1, 8, 40);
    GiveHit(2, 8, 90);
    ValidTarget() = units_[2]->Handle();
    PickRequest aimed;
    aimed.wants = kPickWantsObjects;
    aimed.targetKind = kAimUnit;
    // Unit 1 is nearer, 40 against 90, but the rule accepts only unit 2.
    ASSERT_EQ(Pick(aimed, false), kPickObject);
    EXPECT_EQ(aimed.outAgent, units_[2]->Handle());

    PickRequest plain;
    plain.wants = kPickWantsObjects;
    // The hits and the valid target are unchanged, so the different result comes from the request
    // and the flag alone.
    ASSERT_EQ(Pick(plain, true), kPickObject);
    EXPECT_EQ(plain.outAgent, units_[1]->Handle()) << "without an aimed order the nearest wins";
    selection.Clear();
}

TEST_F(WorldPickTest, ARayThatMissesTheGroundLeavesTheFarPointWithoutTheFallback) {
    PickRequest request;
    request.wants = kPickWantsGround;
    // No hits were given and the ground distance is -1, so the ray meets nothing; outPoint then
    // holds the sentinel and is no usable position.
    EXPECT_EQ(Pick(request), kPickNothing);
    EXPECT_EQ(request.outPoint.x, kFarSentinel);
    EXPECT_EQ(request.outPoint.z, kFarSentinel);
}

}  // namespace

// The orders of the heaps, without a game.
TEST(PickCandidateOrderTest, HitKindsThenDistancesThenTheSortModesScores) {
    PickCandidate near8{nullptr, 10, 0, 0, 8, {}, 0};
    PickCandidate far8{nullptr, 20, 0, 0, 8, {}, 0};
    // Its distance of 0 beats both others, so losing to far8 proves that the hit kind is compared
    // before the distance.
    PickCandidate only4{nullptr, 0, 1, 0, 4, {}, 0};
    PickCandidate empty;
    EXPECT_TRUE(ComparePickCandidates(near8, far8, 0));
    EXPECT_FALSE(ComparePickCandidates(far8, near8, 0));
    EXPECT_TRUE(ComparePickCandidates(far8, only4, 0)) << "kind 8 ranks above kind 4 whatever the distance";
    EXPECT_TRUE(ComparePickCandidates(only4, empty, 0));
    // Answering true for equals means this is no strict weak ordering, so it must not be handed to
    // std::sort or std::priority_queue.
    EXPECT_TRUE(ComparePickCandidates(near8, near8, 0)) << "equal candidates answer true";

    // Mode 2 prefers an enemy unit, mode 1 an own one; mode 0 only the distances.
    PickCandidate own = far8;
    own.traits = pt::kLive | pt::kUnit | pt::kOwn | pt::kAlly;
    PickCandidate enemy = near8;
    enemy.traits = pt::kLive | pt::kUnit | pt::kOther;
    // The own unit is at 20 and the enemy at 10, so only the traits can put it first; mode 0 turns
    // the result round.
    EXPECT_TRUE(ComparePickCandidates(own, enemy, 1));
    EXPECT_TRUE(ComparePickCandidates(enemy, own, 0));
    PickCandidate ghost = far8;
    ghost.traits = pt::kLive | pt::kGhost;
    // The ghost wins in mode 2 from 20 against an enemy unit at 10.
    EXPECT_TRUE(ComparePickCandidates(ghost, enemy, 2));
}

TEST(PickHeapTest, EqualCandidatesPushedLaterRiseAboveEarlierOnes) {
    struct Tagged {
        PickCandidate candidate;
        // Not part of the comparison; it only tells equal candidates apart.
        int tag;
    };
    struct Order {
        bool operator()(const Tagged& a, const Tagged& b) const {
            return ComparePickCandidates(a.candidate, b.candidate, 0);
        }
    };
    PickHeap<Tagged, Order> heap;
    const PickCandidate same{nullptr, 10, 0, 0, 8, {}, 0};
    for (int tag = 0; tag < 40; ++tag) heap.Push({same, tag});
    // The last of the 40 equal pushes is on top.
    EXPECT_EQ(heap.Top().tag, 39);
    PickCandidate nearer = same;
    nearer.d1 = 5;
    // Tag 100 lies outside 0..39, so it cannot be mistaken for one of the equals.
    heap.Push({nearer, 100});
    std::vector<int> popped;
    while (!heap.Empty()) popped.push_back(heap.Pop().tag);
    // The 40 equals and the nearer one; the order among the equals after the first pop is not
    // checked.
    ASSERT_EQ(popped.size(), 41u);
    EXPECT_EQ(popped.front(), 100) << "the nearest first";
}

}  // namespace tessera
