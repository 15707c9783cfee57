/*
 * Tests the decoding, the reverberation values, the recording fake and the device back end, the
 * last over a null output. DeviceSoundLibraryTest puts sound files in a temporary directory opened
 * as an archive, and its tests open them by archive path. Device voices end in real time and their
 * notifications come from Update, so those tests sleep and call Update in a loop until a callback
 * has filled a local variable or a deadline passes, and the assertion after the loop tells which
 * it was. The recording fake needs no waiting, as its ends are scripted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/sound/recording_sound_library.h"
#include "platform/sound/reverb_settings.h"
#include "platform/sound/sound_file_decode.h"
#include "platform/sound/sound_library.h"
#include "platform/sound/sound_test_wav.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::sound {
namespace {

TEST(SoundFileDecodeTest, AcceptsAWholeWavAndRefusesDamagedOrCutOnes) {
    const std::string wav = MakeTestWav(0.1);
    // The same object serves every decode below: the first refusal meets it still holding 2205
    // samples, so the check for empty samples also covers the reset at the top of DecodeSoundFile.
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(DecodeSoundFile(wav.data(), wav.size(), sound, error)) << error;
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.sampleRate, 22050);
    EXPECT_EQ(sound.samples.size(), 2205u);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Just the form name changes. The length still agrees with the size field, so CutRiff lets it
    // by as it did the whole file, and the refusal has to come from a later step.
    std::string badFormat = wav;
    badFormat[8] = 'X';  // "WAVE" no more
    const Case cases[] = {
        {"empty", ""},
        {"cut in the samples", wav.substr(0, wav.size() / 2)},
        {"cut in the header", wav.substr(0, 30)},
        {"not a sound", std::string(200, 'z')},
        {"unknown form", badFormat},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(DecodeSoundFile(c.bytes.data(), c.bytes.size(), sound, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(sound.samples.empty()) << c.name;
    }
}

// The device back end on the null output of the audio library: no sound card needed.
class DeviceSoundLibraryTest : public ::testing::Test {
  protected:
    // The driver variable has to be set before a test opens the device, as OpenAL Soft reads it
    // when it looks for its outputs. cut.wav is the same sound as beep.wav without its last 100
    // bytes. A failed assertion here keeps the test body from running.
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        dir_.Write("tones/beep.wav", MakeTestWav(0.05));
        std::string cut = MakeTestWav(0.05);
        dir_.Write("tones/cut.wav", cut.substr(0, cut.size() - 100));
        ASSERT_TRUE(support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_));
    }
    void TearDown() override { support::CloseArchive(archive_); }

    support::TestTempDir dir_;
    support::ArchiveHandle archive_{};
};

TEST_F(DeviceSoundLibraryTest, PlaysAGeneratedWavAndReportsItsEnd) {
    auto library = MakeDeviceSoundLibrary(2);
    ASSERT_TRUE(library->Start());
    int provider = 0;
    library->EnumerateProviders([&provider](const char*, const int handle) { provider = handle; });
    EXPECT_TRUE(library->OpenProvider(provider, 0.0254f));
    std::vector<VoiceHandle> ended;
    library->SetEndCallback([&ended](const VoiceHandle voice, int) { ended.push_back(voice); });

    // The file was written as tones/beep.wav: the lookup has to overlook case and take a backslash
    // as a separator.
    const VoiceHandle voice = library->OpenVoice("TONES\\beep.wav", 0, 0, 100);
    ASSERT_NE(voice, 0u);
    ASSERT_EQ(library->StartVoice(voice, 100), kStartPlayed);
    EXPECT_EQ(library->GetVolume(voice), 100);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ended.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        library->Update();
    }
    ASSERT_EQ(ended, std::vector<VoiceHandle>{voice});
    EXPECT_FALSE(library->IsPlaying(voice));
    library->CloseVoice(voice);
    library->Shutdown();
}

TEST_F(DeviceSoundLibraryTest, AStreamsCompanionFileIsReadBoundAndLetGoWithItsVoice) {
    // Written after SetUp opened the archive, so this also relies on the archive finding files
    // added to its directory later.
    dir_.Write("tones/beep.bank", "bank");
    auto library = MakeDeviceSoundLibrary(2);
    ASSERT_TRUE(library->Start());
    const VoiceHandle voice = library->OpenVoice("tones\\beep.wav", 7, kVoiceStreams, 0);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(library->LoadCompanion("tones\\missing.bank"), nullptr);
    const SoundLibrary::Companion companion = library->LoadCompanion("tones\\beep.bank");
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(std::string(companion->begin(), companion->end()), "bank");
    library->BindCompanion(voice, companion);
    EXPECT_TRUE(library->HasCompanion(voice));
    EXPECT_EQ(library->StartVoice(voice, 127), kStartPlayed);
    library->CloseVoice(voice);
    EXPECT_FALSE(library->HasCompanion(voice));
    // Closing has to drop the binding and whatever the started voice kept, or the count would stay
    // above 1.
    EXPECT_EQ(companion.use_count(), 1) << "only the caller holds it now";
    library->Shutdown();
}

// Runs updates until a voice ends (or 5 s pass).
void RunUntilEnd(SoundLibrary& library, const std::vector<int>& kinds) {
    // kinds must be the vector the library's end callback appends to: it grows inside Update, so
    // the search is repeated on each turn. Looped notifications alone do not stop the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::find(kinds.begin(), kinds.end(), kNotifyDone) == kinds.end() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        library.Update();
    }
}

TEST_F(DeviceSoundLibraryTest, AStreamedVoicePlaysItsPiecesToTheEndAndALoopGoesRound) {
    // Longer than one streamed piece, so the queue is refilled on the updates.
    dir_.Write("tones/long.wav", MakeTestWav(1.2, 22050));
    auto library = MakeDeviceSoundLibrary(2);
    ASSERT_TRUE(library->Start());
    std::vector<int> kinds;
    library->SetEndCallback([&kinds](VoiceHandle, const int kind) { kinds.push_back(kind); });
    const VoiceHandle streamed = library->OpenVoice("tones\\long.wav", 7, kVoiceStreams, 0);
    ASSERT_NE(streamed, 0u);
    ASSERT_EQ(library->StartVoice(streamed, 127), kStartPlayed);
    EXPECT_TRUE(library->IsPlaying(streamed));
    RunUntilEnd(*library, kinds);
    // Exactly one notification: refilling the queue must not be reported as an end or a round.
    EXPECT_EQ(kinds, std::vector<int>{kNotifyDone});
    EXPECT_FALSE(library->IsPlaying(streamed));

    kinds.clear();
    const VoiceHandle loop = library->OpenVoice("tones\\beep.wav", 0, kVoiceLoops, 0);
    ASSERT_EQ(library->StartVoice(loop, 127), kStartPlayed);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (kinds.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        library->Update();
    }
    EXPECT_EQ(kinds, (std::vector<int>{kNotifyLooped, kNotifyLooped}));
    EXPECT_TRUE(library->IsPlaying(loop)) << "a loop plays on";
    library->Shutdown();
}

TEST_F(DeviceSoundLibraryTest, AOneShotClosesItselfAndTellsItsEnd) {
    auto library = MakeDeviceSoundLibrary(2);
    ASSERT_TRUE(library->Start());
    std::vector<std::uintptr_t> started;
    std::vector<std::uintptr_t> ended;
    library->SetOnceCallbacks([&started](const std::uintptr_t tag) { started.push_back(tag); },
                              [&ended](const std::uintptr_t tag) { ended.push_back(tag); });
    const float at[3] = {10, 0, 0};
    ASSERT_EQ(library->PlayOnce("tones\\beep.wav", 0, 0, 0, 100, 1.0f, at, 42), kOncePlayed);
    // OpenVoice answers 0 for the missing file, so PlayOnce returns before either callback can
    // hear of tag 43.
    EXPECT_EQ(library->PlayOnce("tones\\gone.wav", 0, 0, 0, 100, 1.0f, nullptr, 43), kOnceNotPlayed);
    // The started callback runs inside PlayOnce, so this holds before any Update; the ended one
    // has to wait for the loop below.
    EXPECT_EQ(started, std::vector<std::uintptr_t>{42});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ended.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        library->Update();
    }
    EXPECT_EQ(ended, std::vector<std::uintptr_t>{42});
    // NotifyEnd took the entry out before it called back, so the count is 0 as soon as ended is
    // filled.
    EXPECT_EQ(library->OnceVoiceCount(), 0);
}

TEST_F(DeviceSoundLibraryTest, ASampleVoicePlaysWhatItIsFedAndTakesItsBuffersBack) {
    auto library = MakeDeviceSoundLibrary(2);
    ASSERT_TRUE(library->Start());
    // 882 samples are 441 stereo frames, 20 ms at 22050 Hz; the three queued below make 60 ms.
    const std::vector<std::int16_t> tone(2 * 441, 1000);
    const VoiceHandle voice = library->OpenSampleVoice(7, 22050, 2);
    ASSERT_NE(voice, 0u);
    // Nothing is taken before the voice starts, nor half a frame, nor by a file voice.
    EXPECT_FALSE(library->QueueSamples(voice, tone.data(), tone.size()));
    ASSERT_EQ(library->StartVoice(voice, 100), kStartPlayed);
    EXPECT_FALSE(library->QueueSamples(voice, tone.data(), 3));
    const VoiceHandle file = library->OpenVoice("TONES\\beep.wav", 0, 0, 100);
    ASSERT_EQ(library->StartVoice(file, 100), kStartPlayed);
    EXPECT_FALSE(library->QueueSamples(file, tone.data(), tone.size()));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(library->QueueSamples(voice, tone.data(), tone.size()));
    EXPECT_TRUE(library->IsPlaying(voice));
    std::vector<VoiceHandle> ended;
    library->SetEndCallback([&ended](const VoiceHandle v, int) { ended.push_back(v); });
    // Played out, it waits for more without ending, and takes more again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (library->IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        library->Update();
    }
    library->Update();
    // Only this voice is counted: the file voice may well end during the loop and put its own
    // handle in ended.
    EXPECT_EQ(std::count(ended.begin(), ended.end(), voice), 0);
    // No second StartVoice: queuing alone has to set the waiting voice going again.
    EXPECT_TRUE(library->QueueSamples(voice, tone.data(), tone.size()));
    EXPECT_TRUE(library->IsPlaying(voice));
    library->CloseVoice(voice);
    library->CloseVoice(file);
}

TEST_F(DeviceSoundLibraryTest, APoolWithNoFreeSourceAnswersThree) {
    auto library = MakeDeviceSoundLibrary(1);
    ASSERT_TRUE(library->Start());
    const VoiceHandle first = library->OpenVoice("tones\\beep.wav", 0, 0, 0);
    // Opening takes no source, so two voices can be open on a pool of one; StartVoice is what
    // claims it.
    const VoiceHandle second = library->OpenVoice("tones\\beep.wav", 0, 0, 0);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(library->StartVoice(first, 127), kStartPlayed);
    EXPECT_EQ(library->StartVoice(second, 127), kStartNoFreeChannel);
    // Stopping the first frees its source for the second.
    library->StopVoice(first);
    // No Update lies between, so StopVoice itself has to give the source back.
    EXPECT_EQ(library->StartVoice(second, 127), kStartPlayed);
}

TEST_F(DeviceSoundLibraryTest, ACutOrMissingFileIsRefusedWithItsName) {
    auto library = MakeDeviceSoundLibrary(1);
    ASSERT_TRUE(library->Start());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(library->OpenVoice("tones\\cut.wav", 0, 0, 0), 0u);
    EXPECT_EQ(library->OpenVoice("tones\\gone.wav", 0, 0, 0), 0u);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The log has to name the file as the caller spelled it, backslash included.
    EXPECT_NE(log.find("tones\\cut.wav"), std::string::npos) << log;
    EXPECT_NE(log.find("tones\\gone.wav"), std::string::npos) << log;
    // 0 is no voice, so this fails although the one source is free; the answer must not be
    // kStartNoFreeChannel.
    EXPECT_EQ(library->StartVoice(0, 127), kStartFailed);
}

// Every environment, adjusted by a preset, reverberates what plays on a device with the effect
// extension (the null output has it); the voice still plays to its end.
TEST_F(DeviceSoundLibraryTest, AVoicePlaysThroughEveryEnvironmentsReverberation) {
    auto library = MakeDeviceSoundLibrary(2);
    ASSERT_TRUE(library->Start());
    if (!library->HasReverb()) GTEST_SKIP() << "the audio library here has no effect extension";
    // The game's distance factor: a world unit is small, so sound is very fast.
    int provider = 0;
    library->EnumerateProviders([&provider](const char*, const int handle) { provider = handle; });
    ASSERT_TRUE(library->OpenProvider(provider, 0.0254f));
    bool ended = false;
    library->SetEndCallback([&ended](VoiceHandle, int) { ended = true; });
    // One voice serves all 26 rounds, so each start after the first also tests that an ended voice
    // can start again without being reopened.
    const VoiceHandle voice = library->OpenVoice("tones\\beep.wav", 0, 0, 100);
    ASSERT_NE(voice, 0u);
    for (int environment = 0; environment < kEnvironmentCount; ++environment) {
        library->SetEnvironment(environment);
        // Odd environments are also adjusted: diffusion 0.5, decay 2 s and late gain
        // 10^(-200/2000), about 0.79. Even ones sound with their own values.
        if (environment % 2 == 1) library->SetEnvironmentParams({{1, 0.5f}, {5, 2.0f}, {10, -200.0f}});
        // Reset before the start; left true from the round before, it would end the wait at once.
        ended = false;
        ASSERT_EQ(library->StartVoice(voice, 127), kStartPlayed) << environment;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            library->Update();
        }
        EXPECT_TRUE(ended) << environment;
    }
    library->Shutdown();
}

TEST(ReverbSettingsTest, PresetParametersAdjustTheEnvironmentWithinTheDevicesRanges) {
    struct Case {
        const char* name;
        std::pair<int, float> param;
        float ReverbSettings::*field;
        float expected;
    };
    // Millibels become gain as 10^(value / 2000): -1000 gives 10^-0.5 = 0.316, and 500 gives 1.78,
    // held to 1. The size is multiplied by 0.1 for density: 25 m gives 2.5, held to 1, and 2.5 m
    // gives 0.25.
    const Case cases[] = {
        {"room level in millibels", {2, -1000.0f}, &ReverbSettings::gain, 0.316228f},
        {"room level above 0 mB is held at full", {2, 500.0f}, &ReverbSettings::gain, 1.0f},
        {"high frequencies", {3, -2000.0f}, &ReverbSettings::gainHF, 0.1f},
        {"a large space is dense", {0, 25.0f}, &ReverbSettings::density, 1.0f},
        {"a small one less so", {0, 2.5f}, &ReverbSettings::density, 0.25f},
        {"diffusion", {1, 0.4f}, &ReverbSettings::diffusion, 0.4f},
        {"a decay too long", {5, 40.0f}, &ReverbSettings::decayTime, 20.0f},
        {"a decay too short", {5, 0.0f}, &ReverbSettings::decayTime, 0.1f},
        {"decay ratio", {6, 1.5f}, &ReverbSettings::decayHFRatio, 1.5f},
        {"reflections", {8, 0.0f}, &ReverbSettings::reflectionsGain, 1.0f},
        {"reflections' delay held", {9, 2.0f}, &ReverbSettings::reflectionsDelay, 0.3f},
        {"late reverberation", {10, 2000.0f}, &ReverbSettings::lateReverbGain, 10.0f},
        {"late delay", {11, 0.05f}, &ReverbSettings::lateReverbDelay, 0.05f},
    };
    for (const Case& c : cases) {
        // A fresh copy per row keeps the rows apart. Each expected value differs from environment
        // 3's own by more than the tolerance (the closest is gain, 0.32 against 0.3162), so a
        // parameter that was ignored would fail.
        ReverbSettings settings = EnvironmentReverb(3);
        AdjustReverb(settings, {c.param});
        EXPECT_NEAR(settings.*c.field, c.expected, 1e-4f) << c.name;
    }
    // Echo, low frequencies, unknown ids and values that are no number change nothing.
    ReverbSettings settings = EnvironmentReverb(3);
    // Ids 5 and 2 do have rules, so there it is the finite check that holds the values back: NAN
    // would pass through std::clamp and INFINITY would end at the upper bound, 1.
    AdjustReverb(settings,
                 {{4, -500.0f}, {7, 1.2f}, {12, 0.25f}, {13, 1.0f}, {99, 3.0f}, {5, NAN}, {2, INFINITY}});
    EXPECT_EQ(settings, EnvironmentReverb(3));
    EXPECT_EQ(EnvironmentReverb(-1), EnvironmentReverb(0));
    EXPECT_EQ(EnvironmentReverb(kEnvironmentCount), EnvironmentReverb(0));
    EXPECT_NE(EnvironmentReverb(5), EnvironmentReverb(0)) << "a cave is not the default";
}

TEST(RecordingSoundLibraryTest, KeepsItsChannelLimitAndDeliversScriptedEnds) {
    // One channel, so the second start is refused while the first voice plays.
    RecordingSoundLibrary library(1);
    ASSERT_TRUE(library.Start());
    std::vector<VoiceHandle> ended;
    library.SetEndCallback([&ended](const VoiceHandle voice, int) { ended.push_back(voice); });
    const VoiceHandle a = library.OpenVoice("a.wav", 0, 0, 0);
    const VoiceHandle b = library.OpenVoice("b.wav", 0, 0, 0);
    EXPECT_EQ(library.StartVoice(a, 127), kStartPlayed);
    EXPECT_EQ(library.StartVoice(b, 127), kStartNoFreeChannel);
    library.ScriptEnd(a);
    EXPECT_TRUE(ended.empty());  // only at the update
    library.Update();
    EXPECT_EQ(ended, std::vector<VoiceHandle>{a});
    // The delivered end frees the channel by itself; a is not closed in this test.
    EXPECT_EQ(library.StartVoice(b, 127), kStartPlayed);
}

}  // namespace
}  // namespace tessera::platform::sound
