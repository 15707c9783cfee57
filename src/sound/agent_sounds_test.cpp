/*
 * Places looping emitters through the public add and remove calls, runs SoundUpdate, and then
 * reads the set itself: its emitters, the current one and the voice. The fixture starts the
 * manager on a table with one looping sound, so there is at most one set to look at. Voices are
 * compared by place and by object identity, which tells a voice that moved from one made again.
 */
#include "sound/agent_sounds.h"

#include <gtest/gtest.h>

#include "sound/sound_manager_state.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

class AgentSoundTest : public testing::SoundManagerFixture {
  protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        StartWithSurf();
    }
    // A looping positional sound with a cut-off of 100.
    void StartWithSurf() {
        // By column, 3 holds the volume, 8 the flags and 11 the cut-off distance, so the two
        // values of 100 have nothing to do with each other.
        WriteTable(sound_names::kDefinitionFiles[1],
                   {{"Surf", "surf.wav", "ambient", "100", "", "", "", "", "POSITIONAL,LOOP", "", "", "100"}});
        Mount();
        Start();
        SetListenerMode(0);
    }
    static AgentSoundSet& Set() { return *SoundState().agentSets.at(0); }
    static std::string VoicePlace() {
        const SoundPlayParams& p = Set().voice->params;
        return std::to_string(static_cast<int>(p.position[0])) + "," + std::to_string(static_cast<int>(p.position[1]));
    }
};

TEST_F(AgentSoundTest, EmittersAreKeptOncePerPlaceWithPositiveSizes) {
    AddNamedAgentSound("Surf", nullptr, 0, 0, 10, 10, 0, 0);
    AddNamedAgentSound("Surf", nullptr, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(GetAgentSoundEmitterCount("Surf"), 1);
    AddNamedAgentSound("Surf", nullptr, 0, 0, 10, 10, -4, -6);
    EXPECT_EQ(GetAgentSoundEmitterCount("Surf"), 2);
    EXPECT_FLOAT_EQ(Set().emitters.back().width, 4.0f);
    EXPECT_FLOAT_EQ(Set().emitters.back().height, 6.0f);
    // The negative size names the same region.
    RemoveNamedAgentSound("Surf", nullptr, 10, 10, 4, 6);
    RemoveNamedAgentSound("Surf", nullptr, 10, 10, 0, 0);
    EXPECT_EQ(GetAgentSoundSetCount(), 0);
    AddNamedAgentSound("Surf", nullptr, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(GetAgentSoundSetCount(), 1);
}

TEST_F(AgentSoundTest, TheNearestEmitterIsHeardAndARegionAroundTheListenerAtTheListener) {
    struct Case {
        const char* name;
        float listener[2];
        std::string heardAt;
    };
    // A point at (30, 0); a region from x 80 to 120 around (100, 0), 40 by 40.
    const Case cases[] = {
        {"the point is nearer", {10, 0}, "30,0"},
        {"the region's nearest edge", {50, 30}, "80,20"},
        {"inside the region", {110, 5}, "110,5"},
    };
    // From (50, 30) the point is about 36 away and the region's clamped point (80, 20) about 32,
    // so the region wins; from (110, 5) the region is at distance 0.
    for (const Case& c : cases) {
        // A fresh manager per case keeps the emitters and voice of the case before out of the
        // comparison.
        ResetSoundManager();
        SoundManagerFixture::SetUp();
        StartWithSurf();
        AddNamedAgentSound("Surf", nullptr, 0, 0, 30, 0, 0, 0);
        AddNamedAgentSound("Surf", nullptr, 0, 0, 100, 0, 40, 40);
        SetListenerPosition(c.listener[0], c.listener[1], 0);
        SoundUpdate();
        ASSERT_TRUE(Set().voice) << c.name;
        EXPECT_EQ(VoicePlace(), c.heardAt) << c.name;
    }
}

TEST_F(AgentSoundTest, AnEmitterExactlyAtTheCutOffIsHeard) {
    AddNamedAgentSound("Surf", nullptr, 0, 0, 100, 0, 0, 0);
    SoundUpdate();
    EXPECT_TRUE(Set().voice);
    ASSERT_NE(Set().current, nullptr);
    // Heights do not count.
    float p[3] = {};
    bool fixed = false;
    SetListenerPosition(0, 0, 5000);
    // The limit is a squared distance, 10000 here, and the emitter lies exactly on it, so the
    // comparison has to include the limit.
    EXPECT_NE(Set().FindNearestEmitter(100.0f * 100.0f, p, fixed), nullptr);
    EXPECT_TRUE(fixed);
}

TEST_F(AgentSoundTest, MovingBetweenPointsMovesTheVoiceAndRevivesItsFade) {
    AddNamedAgentSound("Surf", nullptr, 0, 0, 20, 0, 0, 0);
    AddNamedAgentSound("Surf", nullptr, 0, 0, -20, 0, 0, 0);
    SetListenerPosition(15, 0, 0);
    SoundUpdate();
    SoundObject* const voice = Set().voice.get();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(VoicePlace(), "20,0");
    // Out of range of both: the voice fades out but stays.
    SetListenerPosition(0, 500, 0);
    SoundUpdate();
    EXPECT_EQ(Set().current, nullptr);
    EXPECT_EQ(Set().voice.get(), voice);
    SetListenerPosition(-15, 0, 0);
    SoundUpdate();
    EXPECT_EQ(Set().voice.get(), voice) << "not made again";
    EXPECT_EQ(VoicePlace(), "-20,0");
    for (int i = 0; i < 12; ++i) SoundUpdate();
    // Pinned before the stop, so that the state of 1 at the end can only be a change made
    // afterwards.
    ASSERT_EQ(voice->State(), 2);
    StopSound(voice, true);
    SetListenerPosition(15, 0, 0);
    SoundUpdate();
    EXPECT_EQ(VoicePlace(), "20,0");
    EXPECT_EQ(voice->State(), 1) << "a fading voice comes back";
}

TEST(ClampPointToRectTest, ClampsEachAxisAlone) {
    float x = 50;
    float y = 5;
    // The rectangle spans 80 to 120 in x and -20 to 20 in y: x moves to the edge, y is inside
    // already.
    ClampPointToRect(100, 0, x, y, 40, 40);
    EXPECT_FLOAT_EQ(x, 80);
    EXPECT_FLOAT_EQ(y, 5);
}

}  // namespace
}  // namespace tessera
