/*
 * Drives sounds through creation, fading, looping and release, and checks the outcome by voice
 * state, reference count and the calls and volumes the test library records. Some tests step a
 * voice directly, so each ramp value can be compared; others run SoundUpdate, so notifications,
 * state lists and destruction work together. ScriptEnd prepares a notification that arrives only
 * with the next library update. Tests that expect a voice to be destroyed copy its library handle
 * beforehand.
 */
#include "sound/sound_voice.h"

#include <gtest/gtest.h>

#include "sound/sound_definition.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

// Supplies two definitions: Hum, which has no position and a volume of 127, and Far, which is
// positional with a cut-off of 100.
class SoundObjectTest : public testing::SoundManagerFixture {
  protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        WriteTable(sound_names::kDefinitionFiles[0], {{"Hum", "hum.wav", "tones", "127"},
                                                      {"Far", "far.wav", "tones", "127", "", "", "", "",
                                                       "POSITIONAL", "", "", "100"}});
        Mount();
        Start();
    }
    // A voice of the definition at the volume, in state 3.
    SoundObject* MakeVoice(const int volume, const char* name = "Hum") {
        // Both fade steps are 50, which the ramp values in the tests below rely on.
        SoundObject* const voice = CreateSound(name, 0, false, false, 50, 50, 0, nullptr);
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        EXPECT_NE(voice, nullptr);
        Library().SetVolume(voice->Voice(), volume);
        return voice;
    }
};

// The third step would reach 150 and is clamped to 127; only that call returns 0 and changes the
// state.
TEST_F(SoundObjectTest, FadeInRampsToTheTargetAndPlays) {
    SoundObject* const voice = MakeVoice(0);
    voice->SetState(1);
    std::vector<int> volumes;
    std::vector<int> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(voice->FadeInStep());
        volumes.push_back(Library().GetVolume(voice->Voice()));
    }
    EXPECT_EQ(volumes, (std::vector<int>{50, 100, 127}));
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(voice->State(), 2);
    voice->Release();
}

TEST_F(SoundObjectTest, FadeOutRampsDownThenStops) {
    struct Case {
        int state;
        std::uint32_t flags;
        int endState;
    };
    // The stop flag changes the end of state 5 from 6 to 3, but leaves state 9 alone, which the
    // last case pins down.
    for (const Case c : {Case{4, 0, 3}, Case{5, 0, 6}, Case{5, kVoiceStopAfterFade, 3}, Case{9, kVoiceStopAfterFade, 9}}) {
        SoundObject* const voice = MakeVoice(120);
        voice->flags = c.flags;
        voice->SetState(c.state);
        EXPECT_EQ(voice->FadeOutStep(), 1);
        EXPECT_EQ(Library().GetVolume(voice->Voice()), 70);
        EXPECT_EQ(voice->FadeOutStep(), 1);
        EXPECT_EQ(Library().GetVolume(voice->Voice()), 20);
        EXPECT_EQ(voice->FadeOutStep(), 0);
        EXPECT_EQ(voice->State(), c.endState) << c.state;
        EXPECT_FALSE(Library().IsPlaying(voice->Voice()));
        voice->Release();
    }
}

// Distance 99 passes and 100 fails, which fixes the comparison as strict. The listener mode and
// the no-cut-off flag are then each tried alone at the refused distance, and either one is enough
// to let the sound play.
TEST_F(SoundObjectTest, APositionalSoundStartsOnlyStrictlyInsideItsCutOff) {
    SoundObject* const voice = MakeVoice(0, "Far");
    EXPECT_EQ(voice->UpdatePosition(), 0);  // no position yet
    voice->params.flags |= SoundPlayParams::kPosition;
    voice->params.position[0] = 99.0f;
    SetListenerMode(0);
    EXPECT_EQ(voice->UpdatePosition(), 1);
    voice->params.position[0] = 100.0f;
    EXPECT_EQ(voice->UpdatePosition(), 0);
    SetListenerMode(1);
    EXPECT_EQ(voice->UpdatePosition(), 1);
    SetListenerMode(0);
    voice->flags |= kVoiceNoCutoff;
    EXPECT_EQ(voice->UpdatePosition(), 1);
    voice->Release();
}

TEST_F(SoundObjectTest, CreationStoresKindsStepsAndTheMusicChannel) {
    SoundObject* const plain = CreateSound("Hum", 0, false, false, 0, 0, 0, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->flags, kVoiceKindOther);
    // A requested step of 0 is stored as 1; with 0, a fade-in from silence would not move and the
    // voice would stay in state 1.
    EXPECT_EQ(plain->fadeInStep, 1);
    EXPECT_EQ(plain->fadeOutStep, 1);
    EXPECT_EQ(plain->State(), 3);
    // The flags 0x21 combine kVoiceFileName and kVoiceKindMusic, so the name is taken as a path
    // and needs no table entry.
    SoundObject* const music = CreateSound("tunes\\song.wav", 0, false, false, 127, 10, 0x21, "");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->definition->channel, 7);
    EXPECT_TRUE(Called("open 2 tunes\\song.wav channel 7 flags 0x12010 priority -1"));
    EXPECT_EQ(CreateSound("Missing", 0, false, false, 1, 1, 0, nullptr), nullptr);
    plain->Release();
    music->Release();
}

TEST_F(SoundObjectTest, StartingWhileSwitchedOffSuspendsLoopsAndStopsTheRest) {
    SoundObject* const loop = CreateSound("Hum", 0, true, false, 10, 10, 0, nullptr);
    SoundObject* const once = CreateSound("Hum", 0, false, false, 10, 10, 0, nullptr);
    // Both sounds are started while sound is off, so the different states below come from the
    // looping argument alone.
    DisableSoundFeatures(kSoundOn, 0);
    StartSound(loop, true);
    StartSound(once, true);
    EXPECT_EQ(loop->State(), 8);
    EXPECT_EQ(once->State(), 3);
    // Switching sound on resumes what was suspended, fading it in.
    EnableSoundFeatures(kSoundOn, 0);
    EXPECT_EQ(loop->State(), 1);
    EXPECT_EQ(once->State(), 3);
    // And switching it off again suspends a playing loop where it stops the rest.
    StartSound(once, false);
    DisableSoundFeatures(kSoundOn, 0);
    EXPECT_EQ(loop->State(), 8);
    EXPECT_EQ(once->State(), 3);
    loop->Release();
    once->Release();
}

// The count is 2 after AddRef. The first call adds the marker's reference and drops one, leaving
// 2; the second finds the marker set and only drops one, leaving 1, the marker's own.
TEST_F(SoundObjectTest, ReleasingTwiceWhilePlayingHoldsOneEndMarker) {
    SoundObject* const sound = CreateSound("Hum", 0, false, false, 10, 10, 0, nullptr);
    sound->AddRef();
    StartSound(sound, false);
    ReleaseSoundWhenDone(sound);
    ReleaseSoundWhenDone(sound);
    EXPECT_EQ(sound->RefCount(), 1);
    EXPECT_TRUE(sound->HasEndMarker());
    // Its end hands it to the update, which lets it go.
    Library().ScriptEnd(sound->Voice());
    // Read before the update, which destroys the sound: the end moves it to state 9, and clearing
    // its marker drops the last reference.
    const auto voice = sound->Voice();
    SoundUpdate();
    EXPECT_TRUE(Called("close " + std::to_string(voice)));
    EXPECT_TRUE(SoundState().objects[9].empty());
}

TEST_F(SoundObjectTest, ASoundWhoseLibraryWentAwayIsLetGoAtOnce) {
    SoundObject* const sound = CreateSound("Hum", 0, true, false, 10, 10, 0, nullptr);
    StartSound(sound, false);
    // The extra reference keeps the object alive after ReleaseSoundWhenDone, so its count can
    // still be read.
    sound->AddRef();
    // A restart of the library (another provider) takes the voices of the sounds held.
    SoundShutdown(kSoundShutdownKeepData);
    Start();
    // The object outlived its library voice. With nothing left to play, no end could be reported,
    // so the release must not wait for one.
    ASSERT_EQ(sound->Voice(), 0u);
    ReleaseSoundWhenDone(sound);
    EXPECT_EQ(sound->RefCount(), 1) << "the caller's reference went";
    sound->Release();
}

TEST_F(SoundObjectTest, ALoopThatGoesRoundRestartsThroughTheWaitingState) {
    SoundObject* const loop = CreateSound("Hum", 0, true, false, 127, 10, 0, nullptr);
    StartSound(loop, false);
    Library().ScriptEnd(loop->Voice(), platform::sound::kNotifyLooped);
    // Updating the library alone delivers the notification without the manager's step, so the
    // waiting state can be seen before it is left.
    Library().Update();
    EXPECT_EQ(loop->State(), 0);
    EXPECT_EQ(Library().GetVolume(loop->Voice()), 0);
    // One update is enough: the loop starts silent in state 1, and its fade-in step of 127 reaches
    // the target in the same pass, giving state 2.
    SoundUpdate();
    EXPECT_EQ(loop->State(), 2);
    loop->Release();
}

// Hum's definition is shared through the table, so a setter on one sound must not alter others. A
// sound made from a file name has its own definition, and there the change also reaches the
// library voice.
TEST_F(SoundObjectTest, SettersChangeOnlyADefinitionOfTheSoundsOwn) {
    SoundObject* const shared = CreateSound("Hum", 0, false, false, 1, 1, 0, nullptr);
    SetSoundVolumeAndPitch(shared, 20, nullptr);
    SetSoundChannel(shared, 3);
    EXPECT_EQ(shared->definition->volume, 127);
    EXPECT_EQ(shared->definition->channel, 0);
    SoundObject* const own = CreateSound("tones\\own.wav", 0, false, false, 1, 1, kVoiceFileName, nullptr);
    SetSoundVolumeAndPitch(own, 20, nullptr);
    EXPECT_EQ(own->definition->volume, 20);
    EXPECT_EQ(Library().GetVolume(own->Voice()), 20);
    shared->Release();
    own->Release();
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A fade from 127 with step 64 goes to 63 and stops on the second update. The third finds a marked
// voice in state 3 that no longer plays, moves it to 9 and lets it go, so five updates leave some
// to spare.
TEST_F(SoundObjectTest, ASoundLetGoWhileFadingOutEndsWhenTheFadeDoes) {
    SoundObject* const sound = CreateSound("Hum", 0, true, false, 127, 64, 0, nullptr);
    StartSound(sound, false);
    StopSound(sound, true);
    ReleaseSoundWhenDone(sound);
    const auto voice = sound->Voice();
    for (int i = 0; i < 5; ++i) SoundUpdate();
    EXPECT_TRUE(Called("close " + std::to_string(voice)));
    // Empty lists in all states show that the sound was destroyed and not just moved, since a
    // living voice would still be linked.
    for (const auto& list : SoundState().objects) EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tessera
