/*
 * Drives the ring with a recorder in place of the world's decals and models, then compares the
 * ring's records with what the recorder was told. RecordedDecals keeps the existing decals, the
 * shown ones and the tinted agents in separate containers, so a leftover of any kind can be seen.
 * The tests cover renewal, wrapping, blinking, expiry, removal and a decal that cannot be made.
 */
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
        // Numbers are not used twice, so a call with the number of a removed decal cannot hit a
        // newer one by chance.
        const std::int32_t decal = next++;
        live[decal] = position;
        return decal;
    }
    void Remove(const std::int32_t decal) override {
        EXPECT_EQ(live.erase(decal), 1u) << "a decal removed twice";
        shown.erase(decal);
    }
    // Placing a decal that does not exist makes at() throw, which fails the test.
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
    // Every agent's model shows its own colour, kOwnColour, until a tint changes it.
    bool ModelColour(const ObjectHandle& agent, std::uint32_t& colour) const override {
        const auto it = colours.find(agent.index);
        colour = it != colours.end() ? it->second : kOwnColour;
        return true;
    }
    void Tint(const ObjectHandle& agent, const std::uint32_t colour) override {
        colours[agent.index] = colour;
    }
    // An agent without an entry has its own colour, so the tests check a restored tint by the
    // entry being gone.
    void RestoreColour(const ObjectHandle& agent) override { colours.erase(agent.index); }

    static constexpr std::uint32_t kOwnColour = 0xFFFFFFFFu;
    std::int32_t next = 0;
    std::map<std::int32_t, std::uint32_t> colours;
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
    // The ring keeps a pointer to the recorder, which is declared first and so outlives it.
    TargetMarkRing ring{&decals};
};

TEST_F(TargetMarkRingTest, ARemarkRenewsAndTheNinthMarkTakesTheFirstRecordWithItsDecal) {
    MarkAgent(1);
    // Gives the mark an age, so that the zero checked below can only come from the renewal.
    ring.Update(0.2f);
    const std::size_t first = ring.cursor();
    MarkAgent(1);
    EXPECT_EQ(ring.cursor(), first) << "renewed, no new record";
    EXPECT_EQ(ring.records()[first].age, 0.0f);
    EXPECT_EQ(decals.live.size(), 1u);

    // Eight more marks take records 2 to 7, then 0, then 1, which is the first mark's. Its decal
    // is moved to x = 9 rather than made anew, so there are eight decals and not nine.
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
    // The age goes from 0.01 to 0.16, which is in the second period.
    ring.Update(TargetMarkRing::kBlinkPeriod);
    EXPECT_FALSE(decals.shown.contains(decal)) << "off in the second";
    ring.Update(TargetMarkRing::kLifetime + 0.1f);
    EXPECT_EQ(decals.live.size(), 1u) << "a frame longer than a mark's life changes nothing";
    // From 0.16 the mark reaches 0.86 after seven frames and goes on the eighth. The other frames
    // run over a free record, and the recorder would report a second removal.
    for (int frame = 0; frame < 20; ++frame) ring.Update(0.1f);
    EXPECT_TRUE(decals.live.empty());
    EXPECT_EQ(ring.records()[ring.cursor()].agent, kNoHandle);
}

TEST_F(TargetMarkRingTest, ATintMarkBlinksTheModelAndGivesItsOwnColourBackWhenItEnds) {
    constexpr std::uint32_t kTint = 0xFFFF3C3Cu;
    ring.Tint(Agent(4), kTint);
    const TargetMark& record = ring.records()[ring.cursor()];
    EXPECT_TRUE(record.isTint);
    EXPECT_EQ(record.savedColour, RecordedDecals::kOwnColour);
    EXPECT_EQ(record.decal, -1) << "a tint lays no decal";
    EXPECT_EQ(decals.colours.at(4), kTint);
    // Age 0.16 is in the off period, so Update gives the colour back although the mark is still
    // alive.
    ring.Update(TargetMarkRing::kBlinkPeriod + 0.01f);
    EXPECT_FALSE(decals.colours.contains(4)) << "off in the second blink";
    // Age 0.31 is just past two periods of 0.15, so the tint is on again.
    ring.Update(TargetMarkRing::kBlinkPeriod);
    EXPECT_EQ(decals.colours.at(4), kTint) << "on again in the third";
    // The tint reaches 0.81 after five of these frames and ends on the sixth. That age is again in
    // an off period, and expiry restores the colour as well.
    for (int frame = 0; frame < 20; ++frame) ring.Update(0.1f);
    EXPECT_FALSE(decals.colours.contains(4)) << "its own colour once the mark ends";
    EXPECT_TRUE(ring.records()[ring.cursor()].IsFree());
}

// The ninth mark takes the first mark's record again, whatever the two kinds: nothing of the
// old mark may be left, neither its decal (a tint lays none) nor its colour on the old agent.
TEST_F(TargetMarkRingTest, TheNinthMarkTakesTheFirstRecordWithNoLeftoverDecalOrTint) {
    constexpr std::uint32_t kTint = 0xFFFF3C3Cu;
    struct Case {
        const char* name;
        bool firstTint;
        bool ninthTint;
    };
    for (const Case& c : {Case{"decal then tint", false, true}, Case{"tint then decal", true, false},
                          Case{"tint then tint", true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own recorder and ring, so the cursor starts at 0 and no decal or
        // colour carries over.
        RecordedDecals recorded;
        TargetMarkRing marks{&recorded};
        const auto mark = [&](const int i, const bool tint) {
            if (tint) {
                marks.Tint(Agent(i), kTint);
            } else {
                marks.Mark(Agent(i), {static_cast<float>(i), 0.0f, 0.0f}, 64.0f, 0xFF00FF00u);
            }
        };
        mark(1, c.firstTint);
        const std::size_t first = marks.cursor();
        EXPECT_EQ(first, 1u);
        // Seven decal marks fill the other records, 2 to 7 and then 0, so the next mark has to
        // take record 1.
        for (int i = 2; i <= 8; ++i) mark(i, false);
        mark(9, c.ninthTint);
        EXPECT_EQ(marks.cursor(), first) << "the ring wrapped";
        const TargetMark& record = marks.records()[first];
        EXPECT_EQ(record.agent, Agent(9));
        EXPECT_EQ(record.isTint, c.ninthTint);
        EXPECT_FALSE(recorded.colours.contains(1)) << "the first agent has its own colour back";
        // The seven marks in between keep their decals. The ninth adds one if it is a decal mark;
        // as a tint it adds none, and a decal the first mark had must be gone.
        EXPECT_EQ(recorded.live.size(), c.ninthTint ? 7u : 8u) << "no decal left of the first mark";
        if (c.ninthTint) {
            EXPECT_EQ(record.decal, -1);
            EXPECT_EQ(recorded.colours.at(9), kTint);
        } else {
            // The reset in Take clears the old tint colour, which Mark itself does not write.
            EXPECT_EQ(record.tintColour, 0u);
            EXPECT_EQ(recorded.live.at(record.decal).x, 9.0f);
        }
    }
}

TEST_F(TargetMarkRingTest, RemovingAnAgentOrClearingTakesTheirDecalsAndAFailedDecalLeavesAFreeRecord) {
    MarkAgent(1);
    MarkAgent(2);
    ring.Remove(Agent(1));
    EXPECT_EQ(decals.live.size(), 1u);
    ring.Clear();
    EXPECT_TRUE(decals.live.empty());

    // From here Create returns -1, as it does when no decal can be made.
    decals.refuse = true;
    MarkAgent(5);
    EXPECT_EQ(ring.records()[ring.cursor()].decal, -1);
    // The record must be skipped: placing decal -1 would throw in the recorder.
    ring.Update(0.1f);
    // The failed record is no mark to renew, so this takes the next record and tries Create again,
    // which also fails.
    MarkAgent(5);
    EXPECT_TRUE(decals.live.empty());
}

}  // namespace
}  // namespace tessera
