// The manager's switches, listeners, volume keys, environment changes and its console commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "base/console_commands.h"
#include "base/option_store.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_state.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_tables.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

// One call of the listener: the mask of switches it was told about and whether they went on or
// off.
struct Heard {
    std::uint32_t changed;
    int on;
};
// A static of the process, so entries outlive a test; SetUp empties it before each one.
std::vector<Heard>& HeardSwitches() {
    static std::vector<Heard> heard;
    return heard;
}
// A plain function rather than a capturing lambda, since RemoveSoundFeatureListener finds the
// listener again by this function.
void Listen(const std::uint32_t changed, const int on, void*) {
    HeardSwitches().push_back({changed, on});
}

class SoundSwitchTest : public testing::SoundManagerFixture {
  protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        WriteTable(sound_names::kDefinitionFiles[0], {{"Hum", "hum.wav", "tones", "127"}});
        WriteTable(sound_names::kEnvironmentPresetFile, {{"cave", "cave"}, {"hall", "hall"}, {"room", "room"}});
        Mount();
        Start();
        // Cleared after Start, so that a test counts just the switches it makes itself.
        HeardSwitches().clear();
    }
};

// The second argument forces the call. The first enable changes nothing and stays silent, the
// forced one is heard although the switch was already on, and the disable is heard once with its
// whole mask. That makes the two entries checked below.
TEST_F(SoundSwitchTest, ListenersHearOnlyChangesUnlessForced) {
    AddSoundFeatureListener(Listen, nullptr);
    EnableSoundFeatures(kSoundInterface, 0);
    EXPECT_TRUE(HeardSwitches().empty()) << "already on";
    EnableSoundFeatures(kSoundInterface, 1);
    DisableSoundFeatures(kSoundInterface | kSoundCombat, 0);
    RemoveSoundFeatureListener(Listen);
    // This switch really changes from off to on, so a listener still registered would add a third
    // entry.
    EnableSoundFeatures(kSoundCombat, 0);
    ASSERT_EQ(HeardSwitches().size(), 2u);
    EXPECT_EQ(HeardSwitches()[0].changed, kSoundInterface);
    EXPECT_EQ(HeardSwitches()[1].changed, kSoundInterface | kSoundCombat);
    EXPECT_EQ(HeardSwitches()[1].on, 0);
    EXPECT_TRUE(Called("features 0x0 on")) << "the library hears every switch, even of no library bits";
}

// State 1 is a sound that plays and 8 one that its switch has stopped. The stream is stopped by
// its own category, the unit only by kSoundOn, so turning kSoundOn back on returns the unit to 1
// and must leave the stream at 8.
TEST_F(SoundSwitchTest, SoundOnResumesTheKindsWhoseCategoriesAreOn) {
    SoundObject* const unit = CreateSound("Hum", 0, true, false, 10, 10, kVoiceKindUnit, nullptr);
    SoundObject* const stream = CreateSound("Hum", 0, true, false, 10, 10, kVoiceKindStream, nullptr);
    StartSound(unit, true);
    StartSound(stream, true);
    DisableSoundFeatures(kSoundStreams, 0);
    EXPECT_EQ(stream->State(), 8);
    EXPECT_EQ(unit->State(), 1);
    DisableSoundFeatures(kSoundOn, 0);
    EXPECT_EQ(unit->State(), 8);
    EnableSoundFeatures(kSoundOn, 0);
    EXPECT_EQ(unit->State(), 1);
    EXPECT_EQ(stream->State(), 8) << "its category is still off";
    unit->Release();
    stream->Release();
}

TEST_F(SoundSwitchTest, VolumeKeysStopAtTheEndsAndTheMasterVolumeKeepsGroups) {
    SetMasterVolume(0.95f);
    EXPECT_EQ(HandleSoundKey(517, 2), 0);
    EXPECT_FLOAT_EQ(GetMasterVolume(), 1.0f);
    SetMasterVolume(0.0f);
    EXPECT_EQ(HandleSoundKey(519, 2), 0);
    EXPECT_FLOAT_EQ(GetMasterVolume(), 0.0f);
    EXPECT_EQ(HandleSoundKey(517, 4), 0);
    EXPECT_FLOAT_EQ(GetMusicChannelVolume(), 1.0f);
    EXPECT_EQ(HandleSoundKey(519, 4), 0);
    EXPECT_NEAR(GetMusicChannelVolume(), 0.9f, 1e-6);
    EXPECT_EQ(HandleSoundKey(600, 2), 1) << "not a sound key";
    // The master volume leaves the music's channel alone and scales the others by their group.
    SetSoundGroupVolume(0, 0.5f);
    Library().calls.clear();
    SetMasterVolume(0.8f);
    // Channel 0 gets master times group, 0.8 * 0.5 = 0.400. Channel 7 carries the music and gets
    // no call with the new master volume.
    EXPECT_TRUE(Called("channel 0 volume 0.400"));
    EXPECT_FALSE(Called("channel 7 volume 0.800"));
    EXPECT_TRUE(Called("master volume 101"));
}

TEST_F(SoundSwitchTest, AnEnvironmentChangeWaitsForItsIntervalAndTheLatestNameWins) {
    Library().calls.clear();
    Advance(6000);
    ApplyEnvironmentByName("cave");
    EXPECT_TRUE(Called("environment 5")) << "a change after the interval applies at once";
    Library().calls.clear();
    Advance(1000);
    ApplyEnvironmentByName("hall");
    ApplyEnvironmentByName("room");
    // Moves the test's clock in steps of 100 ms and runs the timers after each, so 4900 ms are 49
    // chances for the change to come too early.
    auto run = [this](const int ms) {
        for (int t = 0; t < ms; t += 100) {
            Advance(100);
            RunSoundTimers();
        }
    };
    // Nothing may happen up to 4900 ms after the two requests, and the change must have come by
    // 5100 ms. Only the name asked for last is applied: room is environment 2, hall would be 3.
    run(4900);
    EXPECT_EQ(CountContaining("environment"), 0u) << "not before the interval";
    run(200);
    EXPECT_TRUE(Called("environment 2"));
    EXPECT_FALSE(Called("environment 3")) << "the later name replaced it";
}

TEST_F(SoundSwitchTest, TheSinkAndSpeakerCommandsReachTheirTargets) {
    const char* const saved = std::getenv("XDG_STATE_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. The pointer itself is used
    // later only to tell an unset variable from a set one.
    const std::string keep = saved != nullptr ? saved : "";
    ::setenv("XDG_STATE_HOME", dir_.path().c_str(), 1);
    RunConsoleLine("soundlog 1");
    EXPECT_TRUE(SoundLogFileChosen());
    std::ifstream log(dir_.path() + "/tessera/sound.log");
    std::string line;
    EXPECT_TRUE(std::getline(log, line));
    EXPECT_EQ(line, "sound: notes go to the sound log file");
    // The environment belongs to the whole process, so without this later tests would write their
    // state into this test's folder.
    if (saved != nullptr) {
        ::setenv("XDG_STATE_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }
    RunConsoleLine("soundlog 0");
    EXPECT_FALSE(SoundLogFileChosen());
    RunConsoleLine("soundspeaker 2");
    EXPECT_TRUE(Called("speaker 2"));
    RunConsoleLine("soundmusic tunes\\fanfare.wav");
    EXPECT_EQ(CountContaining("tunes\\fanfare.wav channel 7"), 1u);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// Static so that the print observer, a lambda without captures, can reach it.
std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}

// Sounds read their definitions from the tables: a table that sounds use is not emptied.
TEST_F(SoundSwitchTest, TablesInUseAreNotEmptiedUnderTheirSounds) {
    WriteTable("local", {{"Near", "near.wav", "tones", "100"}});
    // The table was written after SetUp had mounted the folder, so it is found only after mounting
    // again.
    Mount();
    SetConsolePrintObserver([](const char* text, int) { Printed().emplace_back(text); });
    Printed().clear();
    RunConsoleLine("soundlocal local");
    SoundObject* const sound = CreateSound("Near", 0, false, false, 1, 1, 0, nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->definitionIsLocal);
    // The living sound makes both commands refuse. Each prints one line, and the two lines
    // expected below also show that soundlocal printed nothing.
    RunConsoleLine("soundclearlocal");
    RunConsoleLine("soundreload");
    ASSERT_EQ(Printed().size(), 2u);
    EXPECT_NE(Printed()[0].find("not emptied"), std::string::npos);
    EXPECT_NE(Printed()[1].find("not reloaded"), std::string::npos);
    int local = 0;
    // The same address as before proves that the entry was neither removed nor read anew.
    EXPECT_EQ(FindSoundDefinition("Near", &local, true), sound->definition);
    sound->Release();
    // With its last sound released, the table is emptied by the same command that was refused
    // above.
    RunConsoleLine("soundclearlocal");
    EXPECT_EQ(FindSoundDefinition("Near", &local, true), nullptr);
    // The observer would otherwise go on collecting the lines of later tests.
    SetConsolePrintObserver(nullptr);
}

}  // namespace
}  // namespace tessera
