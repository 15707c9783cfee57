/*
 * Runs the music and stream code against a scripted library and a clock moved by hand. The fixture
 * writes a stream table and starts the manager; tests then end voices with ScriptEnd, advance time
 * with Run, and check the recorded library calls and voice states.
 */
#include "sound/sound_music.h"

#include <gtest/gtest.h>

#include "base/console_commands.h"
#include "base/ini_registry.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

class MusicTest : public testing::SoundManagerFixture {
  protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        // The table is written before Mount and Start, so that it is there when the manager
        // starts.
        WriteTable(sound_names::kStreamFile, {{"Wind", "ambient", "wind.ogg", "", "90", "", "1", "3"},
                                              {"Rain", "ambient", "rain.ogg", "rain.bank", "90"},
                                              {"Sleet", "ambient", "sleet.ogg", "sleet.bank", "90"}});
        Mount();
        Start();
    }
    // Runs the manager's timers for ms of the clock, a frame every 10 ms.
    void Run(const std::uint32_t ms) {
        // Time moves in steps of 10 ms, so a timer fires at most one step late and ms is rounded
        // up to a multiple of ten.
        for (std::uint32_t t = 0; t < ms; t += 10) {
            Advance(10);
            RunSoundTimers();
        }
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> tracks;
        for (const std::string& call : Library().calls) {
            if (call.rfind("open ", 0) == 0 && call.find(".wav") != std::string::npos) {
                // The name runs from after the second space through ".wav". In "open 1 a.wav" the
                // space is at 6 and the dot at 8, so the length is 8 - 6 + 3 = 5.
                tracks.push_back(call.substr(call.find(' ', 5) + 1, call.find(".wav") - call.find(' ', 5) + 3));
            }
        }
        return tracks;
    }
};

TEST_F(MusicTest, AListOfThreePlaysInOrderWith20SecondPausesAndWrapsAround) {
    ASSERT_EQ(PlayMusicList("a.wav;b.wav;c.wav", kMusicLoopSingle, 0), 1);
    EXPECT_EQ(Opened(), std::vector<std::string>{"a.wav"});
    for (const char* next : {"b.wav", "c.wav", "a.wav"}) {
        Library().ScriptEnd(SoundState().music.handle);
        // Counted after the end is scripted, so the check below shows that nothing opened during
        // the pause.
        const std::size_t opens = Opened().size();
        Run(100);
        EXPECT_EQ(IsMusicPlaying(), 0);
        // With the 100 ms above this makes 19.9 s, just short of the pause; the next 200 ms cross
        // it.
        Run(19800);
        EXPECT_EQ(Opened().size(), opens) << "not before 20 s";
        Run(200);
        EXPECT_EQ(Opened().back(), next);
        EXPECT_EQ(IsMusicPlaying(), 1);
    }
}

TEST_F(MusicTest, ListsStartWhereAskedAndTheTrackPlayingIsNotRestarted) {
    // Start 5 wraps in a list of three: 5 % 3 = 2, the third track.
    ASSERT_EQ(PlayMusicList("a.wav,b.wav,c.wav", kMusicOnce, 5), 1);
    EXPECT_STREQ(GetCurrentMusicName(), "c.wav");
    const std::size_t opens = Opened().size();
    EXPECT_EQ(PlayMusicFile("c.wav", kMusicOnce), 1);
    // An equal count of opens proves that the playing voice was kept.
    EXPECT_EQ(Opened().size(), opens);
    SetMusicVolume(200);
    EXPECT_EQ(GetMusicVolume(), 127);
    // A list of one loops its track in the library.
    ASSERT_EQ(PlayMusicList("solo.wav", kMusicLoopSingle, 0), 1);
    EXPECT_TRUE(CountContaining("solo.wav channel 7 flags 0x11 priority -1") == 1u);
    // Music switched off stops it; on again plays the list's track.
    DisableSoundFeatures(kSoundMusic, 0);
    EXPECT_EQ(IsMusicPlaying(), 0);
    EnableSoundFeatures(kSoundMusic, 0);
    EXPECT_EQ(IsMusicPlaying(), 1);
}

TEST_F(MusicTest, TheMusicCommandPlaysAnObjectOverTheMusicAndResumesItAfter) {
    ASSERT_EQ(PlayMusicList("a.wav", kMusicLoopSingle, 0), 1);
    RunConsoleLine("soundmusic fanfare.wav");
    ASSERT_TRUE(SoundState().music.object);
    // Kept now because the music state lets go of the object once it ends.
    const auto voice = SoundState().music.object->Voice();
    // Longer than the fade of 1 s plus its first step, which only records the start.
    Run(1200);
    EXPECT_EQ(IsMusicPlaying(), 0) << "the music fades out under the object";
    Library().ScriptEnd(voice);
    Run(200);
    EXPECT_FALSE(SoundState().music.object);
    // A voice fading in from volume 0 already counts as playing.
    EXPECT_EQ(IsMusicPlaying(), 1);
}

TEST_F(MusicTest, AStreamEndsThroughItsMarkerOrStartsAgain) {
    StreamVoice* const wind = CreateStreamVoice("Wind", 0, 10, 10, 0);
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(CountContaining("ambient\\wind.ogg channel 3 flags 0x2011 priority 0") == 1u);
    StartStreamVoice(wind);
    EXPECT_EQ(wind->State(), 0);
    SoundUpdate();
    EXPECT_EQ(wind->State(), 2);
    EXPECT_TRUE(Called("start " + std::to_string(wind->Voice()) + " volume 90"));
    // Without an end marker, a loop's end puts the stream back to state 0, and the next
    // SoundUpdate starts it again.
    Library().ScriptEnd(wind->Voice(), platform::sound::kNotifyLooped);
    Library().Update();
    EXPECT_EQ(wind->State(), 0);
    SoundUpdate();
    EXPECT_EQ(wind->State(), 2);
    // ReleaseStreamWhenDone uses up one reference; this second one keeps the voice valid for the
    // state check after its end.
    wind->AddRef();
    ReleaseStreamWhenDone(wind);
    Library().ScriptEnd(wind->Voice(), platform::sound::kNotifyLooped);
    Library().Update();
    EXPECT_EQ(wind->State(), 9);
    wind->Release();
}

TEST_F(MusicTest, AStreamBindsItsCompanionAsItStartsAndPlaysOnWithoutOneThatCannotBeRead) {
    // The bank that fails belongs to Sleet, so only Rain is expected to bind one.
    Library().badFiles = {"ambient\\sleet.bank"};
    struct Case {
        const char* name;
        bool bound;
    };
    for (const Case c : {Case{"Rain", true}, Case{"Sleet", false}}) {
        StreamVoice* const voice = CreateStreamVoice(c.name, 0, 0, 0, 0);
        ASSERT_NE(voice, nullptr) << c.name;
        // Saved because the library is still asked about this handle after the voice has been
        // released.
        const platform::sound::VoiceHandle handle = voice->Voice();
        StartStreamVoice(voice);
        EXPECT_EQ(voice->HasCompanion(), c.bound) << c.name;
        EXPECT_EQ(Library().HasCompanion(handle), c.bound) << c.name;
        SoundUpdate();
        EXPECT_EQ(voice->State(), 2) << c.name << " plays either way";
        StopStreamVoice(voice);
        EXPECT_FALSE(voice->HasCompanion()) << c.name;
        voice->Release();
        EXPECT_FALSE(Library().HasCompanion(handle)) << c.name << " goes with the voice";
    }
}

}  // namespace
}  // namespace tessera
