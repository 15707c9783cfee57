#include "ui/game/world/target_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tessera {
namespace {

// Decals by number, with where they lie and whether they show; every agent is live at a point
// of its index.
class RecordedDecals final : public TargetMarkDecals {
  public:
    std::int32_t Create(float /*size*/, const Vector3& position) override {
        if (refuse) return -1;
        const std::int32_t decal = next++;
        live[decal] = position;
        return decal;
    }
    void Remove(const std::int32_t decal) override {
        EXPECT_EQ(live.erase(decal), 1u) << "a decal removed twice";
        shown.erase(decal);
    }
    void Place(const std::int32_t decal, const Vector3& position) override { live.at(decal) = position; }
    void SetColour(std::int32_t /*decal*/, std::uint32_t /*colour*/) override {}
    void SetShown(const std::int32_t decal, const bool on) override {
        if (on) {
            shown.insert(decal);
        } else {
            shown.erase(decal);
        }
    }
    bool AgentPoint(const ObjectHandle& agent, Vector3& point) const override {
        point = {static_cast<float>(agent.index), 0.0f, 0.0f};
        return true;
    }
    std::int32_t next = 0;
    bool refuse = false;
    std::map<std::int32_t, Vector3> live;
    std::set<std::int32_t> shown;
};

ObjectHandle Agent(const int i) {
    return ObjectHandle{i, 1};
}

class TargetMarkRingTest : public ::testing::Test {
  protected:
    void MarkAgent(const int i) { ring.Mark(Agent(i), {static_cast<float>(i), 0.0f, 0.0f}, 64.0f, 0xFF00FF00u); }
    RecordedDecals decals;
    TargetMarkRing ring{&decals};
};

TEST_F(TargetMarkRingTest, ARemarkRenewsAndTheNinthMarkTakesTheFirstRecordWithItsDecal) {
    MarkAgent(1);
    ring.Update(0.2f);
    const std::size_t first = ring.cursor();
    MarkAgent(1);
    EXPECT_EQ(ring.cursor(), first) << "renewed, no new record";
    EXPECT_EQ(ring.records()[first].age, 0.0f);
    EXPECT_EQ(decals.live.size(), 1u);

    for (int i = 2; i <= 9; ++i) MarkAgent(i);
    EXPECT_EQ(ring.cursor(), first) << "the ring wrapped";
    EXPECT_EQ(ring.records()[first].agent, Agent(9));
    EXPECT_EQ(decals.live.size(), 8u) << "the first mark's decal went to the ninth agent";
    EXPECT_EQ(decals.live.at(ring.records()[first].decal).x, 9.0f);
}

TEST_F(TargetMarkRingTest, MarksBlinkFollowTheirAgentAndGoWhenTheirLifeEnds) {
    MarkAgent(3);
    const std::int32_t decal = ring.records()[ring.cursor()].decal;
    ring.Update(0.01f);
    EXPECT_TRUE(decals.shown.contains(decal)) << "on in the first blink";
    ring.Update(TargetMarkRing::kBlinkPeriod);
    EXPECT_FALSE(decals.shown.contains(decal)) << "off in the second";
    ring.Update(TargetMarkRing::kLifetime + 0.1f);
    EXPECT_EQ(decals.live.size(), 1u) << "a frame longer than a mark's life changes nothing";
    for (int frame = 0; frame < 20; ++frame) ring.Update(0.1f);
    EXPECT_TRUE(decals.live.empty());
    EXPECT_EQ(ring.records()[ring.cursor()].agent, kNoHandle);
}

TEST_F(TargetMarkRingTest, RemovingAnAgentOrClearingTakesTheirDecalsAndAFailedDecalLeavesAFreeRecord) {
    MarkAgent(1);
    MarkAgent(2);
    ring.Remove(Agent(1));
    EXPECT_EQ(decals.live.size(), 1u);
    ring.Clear();
    EXPECT_TRUE(decals.live.empty());

    decals.refuse = true;
    MarkAgent(5);
    EXPECT_EQ(ring.records()[ring.cursor()].decal, -1);
    ring.Update(0.1f);
    MarkAgent(5);
    EXPECT_TRUE(decals.live.empty());
}

}  // namespace
}  // namespace tessera
