#include "sound/sound_voice.h"

#include <gtest/gtest.h>

#include "platform/sound/recording_sound_library.h"
#include "sound/sound_definition.h"

namespace tessera {
namespace {

class SoundVoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        library_.Start();
        definition_.volume = 127;
        definition_.name = "Voice";
    }
    std::unique_ptr<SoundObject> MakeVoice(const int volume) {
        auto voice = std::make_unique<SoundObject>(library_, library_.OpenVoice("a.wav", 0, 0, 0), definition_);
        voice->fadeInStep = 50;
        voice->fadeOutStep = 50;
        library_.SetVolume(voice->Voice(), volume);
        voice->SetState(3);
        return voice;
    }
    platform::sound::RecordingSoundLibrary library_;
    NamedSoundEntry definition_;
};

TEST_F(SoundVoiceTest, FadeInRampsToTheTargetAndPlays) {
    auto voice = MakeVoice(0);
    voice->SetState(1);
    std::vector<int> volumes;
    std::vector<int> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(voice->FadeInStep());
        volumes.push_back(library_.GetVolume(voice->Voice()));
    }
    EXPECT_EQ(volumes, (std::vector<int>{50, 100, 127}));
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(voice->State(), 2);
}

TEST_F(SoundVoiceTest, FadeOutRampsDownThenStops) {
    struct Case {
        int state;
        std::uint32_t flags;
        int endState;
    };
    for (const Case c : {Case{4, 0, 3}, Case{5, 0, 6}, Case{5, kVoiceStopAfterFade, 3}, Case{9, kVoiceStopAfterFade, 9}}) {
        auto voice = MakeVoice(120);
        voice->flags = c.flags;
        voice->SetState(c.state);
        EXPECT_EQ(voice->FadeOutStep(), 1);
        EXPECT_EQ(library_.GetVolume(voice->Voice()), 70);
        EXPECT_EQ(voice->FadeOutStep(), 1);
        EXPECT_EQ(library_.GetVolume(voice->Voice()), 20);
        EXPECT_EQ(voice->FadeOutStep(), 0);
        EXPECT_EQ(voice->State(), c.endState) << c.state;
        EXPECT_FALSE(library_.IsPlaying(voice->Voice()));
    }
}

TEST_F(SoundVoiceTest, APositionalSoundStartsOnlyStrictlyInsideItsCutOff) {
    definition_.flags = kSoundPositional;
    definition_.cutoffDistanceSquared = 100.0f * 100.0f;
    const float listener[3] = {0, 0, 0};
    auto voice = MakeVoice(0);
    EXPECT_EQ(voice->UpdatePosition(0, listener), 0);  // no position yet
    voice->params.flags |= SoundPlayParams::kPosition;
    voice->params.position[0] = 99.0f;
    EXPECT_EQ(voice->UpdatePosition(0, listener), 1);
    voice->params.position[0] = 100.0f;
    EXPECT_EQ(voice->UpdatePosition(0, listener), 0);
    EXPECT_EQ(voice->UpdatePosition(1, listener), 1);
    voice->flags = kVoiceNoCutoff;
    EXPECT_EQ(voice->UpdatePosition(0, listener), 1);
}

}  // namespace
}  // namespace tessera
