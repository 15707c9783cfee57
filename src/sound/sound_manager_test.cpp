/*
 * Drives the sound manager through its public functions and checks what it reports, what it asks
 * of the library and what it writes to the console and to stderr. The fixture installs a factory
 * that builds a recording library from the fixture's own fields, so a test sets those fields first
 * and then calls SoundStartup, which makes the library. Results are read back through the
 * manager's getters, the recorded call list or the captured console lines. One test hands the
 * factory back and runs on the device back end with null output instead.
 */
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/console_commands.h"
#include "base/option_store.h"
#include "platform/sound/recording_sound_library.h"
#include "platform/sound/sound_test_wav.h"
#include "sound/sound_names.h"
#include "sound/sound_objects.h"
#include "sound/sound_plays.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

using platform::sound::RecordingSoundLibrary;

// The print observer is a lambda without captures and cannot reach the fixture, so the lines go to
// a static list. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& PrintedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class SoundManagerTest : public testing::SoundDataTest {
  protected:
    void SetUp() override {
        SoundDataTest::SetUp();
        // The lambda copies the fields when it runs, not here: changes to providers_, failing_ or
        // badFiles_ count only if made before SoundStartup.
        libraries_ = SoundLibraryMadeBy([this] {
            auto library = std::make_unique<RecordingSoundLibrary>(channels_);
            library->providers = providers_;
            library->failingProviders = failing_;
            library->badFiles = badFiles_;
            return library;
        });
        SoundLibraryPort::Install(libraries_);
        PrintedLines().clear();
        SetConsolePrintObserver([](const char* text, int) { PrintedLines().emplace_back(text); });
    }
    void TearDown() override {
        SetConsolePrintObserver(nullptr);
        SoundDataTest::TearDown();
        // Option 16 holds the stored provider index, and putting it back to 0 keeps one test's
        // choice from steering the next start.
        SetOption(16, 0);
        SoundLibraryPort::TakeBack();
    }
    SoundLibraryMadeBy libraries_;
    static void SetOption(const int n, const std::int32_t value) {
        if (OptionStore* const store = GetOptionStore()) store->SetNumber(n, value);
    }
    // Valid only between a successful start and the shutdown, and only with the fixture's factory:
    // the pointer is null otherwise, and the device back end is not a recording library.
    static RecordingSoundLibrary& Library() { return *static_cast<RecordingSoundLibrary*>(GetSoundLibrary()); }
    bool WasPrinted(const char* text) const {
        return std::any_of(PrintedLines().begin(), PrintedLines().end(),
                           [text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    int channels_ = 4;
    std::vector<std::string> providers_{"stereo", "positional", "surround"};
    std::set<std::string> failing_;
    std::set<std::string> badFiles_;
};

TEST_F(SoundManagerTest, AStoredProviderOutOfRangeStartsWithProviderZero) {
    ASSERT_NE(GetOptionStore(), nullptr);
    // Providers run from 0 to 2, so 5 names none. The start still succeeds, unlike one with a bad
    // override.
    SetOption(16, 5);
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    EXPECT_EQ(GetSoundProviderIndex(), 0);
    EXPECT_EQ(GetSoundLibraryState(), kSoundLibraryStarted | kSoundProviderOpen);
    SoundShutdown(0);
    EXPECT_EQ(GetSoundLibraryState(), 0);
}

TEST_F(SoundManagerTest, AnOverrideOutOfRangeRefusesTheStartBeforeTheLibrary) {
    EXPECT_EQ(SoundStartup(5000, kSoundStartUseOverride, 3), 0);
    EXPECT_EQ(GetSoundLibrary(), nullptr);
    EXPECT_FALSE(IsSoundStarted());
}

TEST_F(SoundManagerTest, AProviderThatFailsFallsBackPastOnesTheLibraryLacks) {
    // The manager's index 1, positional, is absent here. Surround (index 2) is tried first and
    // fails, index 1 is passed over, and stereo (index 0) opens. The recorded numbers count the
    // library's list from one, so surround is "provider 2" and stereo "provider 1".
    providers_ = {"stereo", "surround"};
    failing_ = {"surround"};
    SetOption(16, 2);
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    EXPECT_EQ(GetSoundProviderIndex(), 0);
    EXPECT_TRUE(SoundProviderFailed());
    std::int32_t stored = -1;
    GetOptionStore()->GetNumber(16, stored);
    // The fallback is also written to the option, replacing the 2 that failed.
    EXPECT_EQ(stored, 0);
    const auto& calls = Library().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "open provider 2 failed"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "open provider 1"), calls.end());
}

TEST_F(SoundManagerTest, NoDeviceLeavesTheGameSilentAndSaysSoOnce) {
    // Assigning after SetUp is enough, because the port refers to libraries_ itself.
    libraries_ = SoundLibraryMadeBy([] {
        auto library = std::make_unique<RecordingSoundLibrary>();
        library->startFails = true;
        return library;
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SoundStartup(5000, 0, 0), 0);
    EXPECT_EQ(SoundStartup(5000, 0, 0), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string note = "no audio device";
    ASSERT_NE(log.find(note), std::string::npos);
    // The second search starts one character past the first match, so it finds the note only if
    // the second start repeated it.
    EXPECT_EQ(log.find(note, log.find(note) + 1), std::string::npos) << log;
    EXPECT_FALSE(PlaySoundByName("Anything"));
    SoundUpdate();
}

TEST_F(SoundManagerTest, ADamagedSoundFileIsRefusedAndTheGamePlaysOn) {
    WriteTable(sound_names::kDefinitionFiles[0], {{"Broken", "broken.wav", "tones"}, {"Click", "click.wav", "tones"}});
    Mount();
    // The key is the table row's directory and file name joined by a backslash.
    badFiles_ = {"tones\\broken.wav"};
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    EXPECT_FALSE(PlaySoundByName("Broken"));
    EXPECT_TRUE(PlaySoundByName("Click"));
    SoundUpdate();
}

TEST_F(SoundManagerTest, FeatureAndChannelCommandsRefuseBadArguments) {
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    struct Case {
        const char* line;
        const char* message;
    };
    const Case refused[] = {
        {"soundon 32", "bit number from 0 to 31"},       {"soundoff -1", "bit number from 0 to 31"},
        {"soundchannel 16 0.5", "channel is a number"},   {"soundchannel -1 0.5", "channel is a number"},
        {"soundchannel 3 1.5", "volume is a number"},     {"soundchannel 3 -0.1", "volume is a number"},
        {"soundon", "Bad arguments"},                     {"soundoff many", "Bad arguments"},
        {"soundchannel 3", "Bad arguments"},              {"soundchannel 3 loud", "Bad arguments"},
    };
    const std::uint32_t flags = GetSoundFlags(~0u);
    for (const Case& c : refused) {
        // Several cases share a message, so an earlier case's line could otherwise satisfy this
        // one.
        PrintedLines().clear();
        RunConsoleLine(c.line);
        EXPECT_TRUE(WasPrinted(c.message)) << c.line;
    }
    // No refused line may have changed a switch, even in part.
    EXPECT_EQ(GetSoundFlags(~0u), flags);
    // The argument is a bit number, not a mask: bit 3 is 1 << 3 = 0x8, which is kSoundOn.
    RunConsoleLine("soundoff 3");
    EXPECT_EQ(GetSoundFlags(kSoundOn), 0u);
    RunConsoleLine("soundon 3");
    EXPECT_EQ(GetSoundFlags(kSoundOn), kSoundOn);
    // Drops the calls made during the start, so that the comparison below can demand exactly one.
    Library().calls.clear();
    RunConsoleLine("soundchannel 3 0.5");
    EXPECT_EQ(Library().calls, std::vector<std::string>{"channel 3 volume 0.500"});
    SoundShutdown(0);
    // The commands go with the manager.
    EXPECT_EQ(RunConsoleLine("soundon 3"), 0);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The device back end on the audio library's null output, through the manager.
TEST_F(SoundManagerTest, OnTheDeviceADamagedFileIsRefusedByNameAndTheNextSoundPlays) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    SoundLibraryPort::TakeBack();
    // 0.05 s at 22,050 Hz is 1102.5 frames, cut to 1102. Those last 49.98 ms, hence 49 and not 50
    // below.
    const std::string wav = platform::sound::MakeTestWav(0.05);
    Write("tones/good.wav", wav);
    // The front half keeps the header but ends before the promised samples do, while the noise
    // file has no valid header at all.
    Write("tones/cut.wav", wav.substr(0, wav.size() / 2));
    Write("tones/noise.wav", std::string(300, '\x7f'));
    WriteTable(sound_names::kDefinitionFiles[0],
               {{"Cut", "cut.wav", "tones"}, {"Noise", "noise.wav", "tones"}, {"Good", "good.wav", "tones"}});
    Mount();
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PlaySoundByName("Cut"));
    EXPECT_FALSE(PlaySoundByName("Noise"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("tones\\cut.wav"), std::string::npos) << log;
    EXPECT_NE(log.find("tones\\noise.wav"), std::string::npos) << log;
    EXPECT_TRUE(PlaySoundByName("Good"));

    // Play lengths come from the files' headers in whole milliseconds (1102 frames at 22,050 Hz);
    // a refused or missing file has none.
    EXPECT_EQ(GetSoundFileLength("tones\\good.wav"), 49u);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetSoundFileLength("tones\\cut.wav"), 0u);
    EXPECT_EQ(GetSoundFileLength("tones\\gone.wav"), 0u);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("tones\\gone.wav"), std::string::npos);
    SoundObject* const good = CreateSound("Good", 0, false, false, 1, 1, 0, nullptr);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(GetSoundLength(good), 49u);
    EXPECT_EQ(GetSoundLength(nullptr), 0u);
    // Gives back the reference from CreateSound while the library still runs.
    good->Release();
    SoundShutdown(0);
    EXPECT_EQ(GetSoundFileLength("tones\\good.wav"), 0u) << "no library once shut down";
}

TEST_F(SoundManagerTest, TheMusicVolumeInPercentIsClampedToTheFullVolume) {
    ASSERT_EQ(SoundStartup(5000, 0, 0), 1);
    // Covers both ends and a value beyond each: 250 ends at 1.0 and -5 at 0.0, while 40 becomes
    // 0.4.
    const struct {
        int percent;
        float volume;
    } cases[] = {{40, 0.4f}, {0, 0.0f}, {100, 1.0f}, {250, 1.0f}, {-5, 0.0f}};
    for (const auto& c : cases) {
        SetMusicChannelVolumePercent(c.percent);
        EXPECT_FLOAT_EQ(GetMusicChannelVolume(), c.volume) << c.percent;
    }
    SoundShutdown(0);
}

}  // namespace
}  // namespace tessera
