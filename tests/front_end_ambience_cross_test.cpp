// The front end's ambience as the audio library plays it: the program runs on the demo data with
// the library's file output (the wave writer), the music off, and what it writes is listened to.
// Behind the main menu the wind plays; the ambience a campaign's backdrop asks for (the second
// campaign's rain) takes its place.
#include <gtest/gtest.h>

#include "front_end_road_fixture.h"
#include "second_process.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/fixed_names.h"
#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frontend/campaign/campaign_missions.h"
#include "ui/frontend/frontend_audio.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where the road stands, with the sizes the output file had at its moments.
struct AmbienceRoad {
    fs::path output;
    Clock::time_point started{};
    Clock::time_point switched{};
    std::uintmax_t atStart = 0;
    std::uintmax_t atSwitch = 0;
    std::uintmax_t atEnd = 0;
    std::string firstAmbience;
    std::string secondAmbience;
    bool done = false;
};
AmbienceRoad* gRoad = nullptr;

constexpr auto kListen = std::chrono::milliseconds(1500);

std::uintmax_t OutputSize() {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(gRoad->output, error);
    return error ? 0 : size;
}

// Frames keep real time while the road listens; the wave writer writes as the device plays.
int StepAmbienceRoad(std::int32_t, platform::objects::Event*) {
    AmbienceRoad& road = *gRoad;
    if (road.done) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const Clock::time_point now = Clock::now();
    if (road.firstAmbience.empty()) {
        if (!GetFrontEndAudio().HasAmbience()) return 1;
        road.firstAmbience = GetScreenAmbienceName();
        road.started = now;
        road.atStart = OutputSize();
        return 1;
    }
    if (road.secondAmbience.empty()) {
        if (now - road.started < kListen) return 1;
        road.atSwitch = OutputSize();
        road.switched = now;
        // The campaign screen's call for the backdrop of its second campaign.
        SetScreenAmbience(frontend::campaign_keys::kAmbiences[1]);
        road.secondAmbience = GetScreenAmbienceName();
        return 1;
    }
    if (now - road.switched < kListen) return 1;
    road.atEnd = OutputSize();
    road.done = true;
    return 1;
}

// The samples of the wave writer's file, mixed to one channel, and its rate.
struct Heard {
    std::vector<float> samples;
    int rate = 0;
    std::size_t dataAt = 0;
    int bytesPerFrame = 0;
};

Heard ReadWave(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Heard heard;
    const auto u16 = [&bytes](const std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](const std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return heard;
    int channels = 0;
    int bits = 0;
    bool floats = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string tag(bytes.data() + at, 4);
        const std::uint32_t size = u32(at + 4);
        if (tag == "fmt " && at + 24 <= bytes.size()) {
            std::uint32_t format = u16(at + 8);
            channels = static_cast<int>(u16(at + 10));
            heard.rate = static_cast<int>(u32(at + 12));
            bits = static_cast<int>(u16(at + 22));
            // The extensible form names the sample kind in its sub-format's first word.
            if (format == 0xFFFE && at + 34 <= bytes.size()) format = u16(at + 32);
            floats = format == 3;
        }
        if (tag == "data") {
            heard.dataAt = at + 8;
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (heard.dataAt == 0 || channels <= 0 || (bits != 16 && bits != 32)) return heard;
    heard.bytesPerFrame = channels * bits / 8;
    // The data's size is written when the file closes; what is there is what was played.
    for (std::size_t frame = heard.dataAt; frame + heard.bytesPerFrame <= bytes.size();
         frame += heard.bytesPerFrame) {
        float mixed = 0;
        for (int c = 0; c < channels; ++c) {
            const std::size_t sample = frame + static_cast<std::size_t>(c * bits / 8);
            if (floats && bits == 32) {
                float value = 0;
                const std::uint32_t word = u32(sample);
                std::memcpy(&value, &word, 4);
                mixed += value;
            } else if (bits == 16) {
                mixed += static_cast<float>(static_cast<std::int16_t>(u16(sample))) / 32768.0f;
            } else {
                mixed += static_cast<float>(static_cast<std::int32_t>(u32(sample))) / 2147483648.0f;
            }
        }
        heard.samples.push_back(mixed / static_cast<float>(channels));
    }
    return heard;
}

// Loudness and zero crossings a second over the stretch of samples.
struct Stretch {
    float rms = 0;
    float crossingsPerSecond = 0;
};

Stretch Listen(const Heard& heard, const std::uintmax_t endByte, const double seconds) {
    Stretch stretch;
    if (heard.bytesPerFrame == 0 || endByte <= heard.dataAt) return stretch;
    const std::size_t end =
        std::min<std::size_t>((endByte - heard.dataAt) / heard.bytesPerFrame, heard.samples.size());
    const std::size_t count = static_cast<std::size_t>(seconds * heard.rate);
    // A tenth of a second kept clear of the moment itself, for the writer's buffering.
    const std::size_t margin = static_cast<std::size_t>(heard.rate / 10);
    if (end < count + margin) return stretch;
    const std::size_t from = end - margin - count;
    double power = 0;
    int crossings = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        power += static_cast<double>(heard.samples[i]) * heard.samples[i];
        if (i > from && (heard.samples[i] >= 0) != (heard.samples[i - 1] >= 0)) ++crossings;
    }
    stretch.rms = static_cast<float>(std::sqrt(power / static_cast<double>(count)));
    stretch.crossingsPerSecond = static_cast<float>(crossings / seconds);
    return stretch;
}

// Names the wave file of the road's own process; the road is skipped without it.
constexpr const char* kHeardOutputVariable = "TESSERA_AMBIENCE_HEARD_FILE";

class FrontEndAmbienceHeardTest : public testing::FrontEndRoadTest {
  protected:
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        const char* const output = std::getenv(kHeardOutputVariable);
        if (output == nullptr) GTEST_SKIP() << "run by FrontEndAmbienceTest";
        road_.output = output;
        files_.Write("openal.conf",
                     "[general]\ndrivers = wave\n[wave]\nfile = " + road_.output.string() + "\n");
        ::setenv("ALSOFT_CONF", (fs::path(files_.path()) / "openal.conf").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        // Without music the ambience is what plays behind the menu.
        const std::string sound = std::string(fixed_names::kRegistryProductSection) + "\\Sound";
        ASSERT_TRUE(platform::support::RegistrySetNumber(sound.c_str(), "Music", 0));
        gRoad = &road_;
        WalkEveryFrame(StepAmbienceRoad);
    }
    void TearDown() override {
        FrontEndRoadTest::TearDown();
        gRoad = nullptr;
        ::unsetenv("ALSOFT_CONF");
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }

    platform::support::TestTempDir files_;
    AmbienceRoad road_;
};

TEST_F(FrontEndAmbienceHeardTest, TheMenusWindAndACampaignsRainPlayThroughTheDevice) {
    ASSERT_EQ(RunGameMain({"-frames", "600"}), 0);
    ASSERT_TRUE(road_.done) << "the road ran out of frames";
    EXPECT_EQ(road_.firstAmbience, "WindLoop");
    EXPECT_EQ(road_.secondAmbience, "RainLoop");
    const Heard heard = ReadWave(road_.output);
    ASSERT_GT(heard.rate, 0) << "the audio library wrote no wave file (was it started before this test?)";
    ASSERT_GE(road_.atEnd, road_.atSwitch);

    const Stretch wind = Listen(heard, road_.atSwitch, 0.8);
    const Stretch rain = Listen(heard, road_.atEnd, 0.8);
    // The music is off, so the wind is heard alone: a soft noise.
    EXPECT_GT(wind.rms, 0.005f) << "the wind is heard";
    EXPECT_GT(rain.rms, 0.005f) << "the rain is heard";
    // The rain is the brighter noise: many more sign changes a second than the wind's.
    EXPECT_GT(rain.crossingsPerSecond, 2.0f * wind.crossingsPerSecond)
        << "wind " << wind.crossingsPerSecond << ", rain " << rain.crossingsPerSecond;
    if (road_.atStart > heard.dataAt + static_cast<std::uintmax_t>(heard.rate * heard.bytesPerFrame)) {
        EXPECT_LT(Listen(heard, road_.atStart, 0.5).rms, 0.2f * wind.rms) << "before the ambience, silence";
    }
}

// The audio library reads its output settings once a process, as it first starts: after any
// earlier test started it, the wave writer would never be chosen. So the road runs in a process
// of its own.
TEST(FrontEndAmbienceTest, TheMenusWindAndACampaignsRainPlayThroughTheDevice) {
    const platform::support::TestTempDir folder;
    testing::SecondProcess road("FrontEndAmbienceHeardTest.TheMenusWindAndACampaignsRainPlayThroughTheDevice",
                                kHeardOutputVariable, folder / "heard.wav");
    ASSERT_TRUE(road.Started());
    EXPECT_TRUE(road.Passed())
        << "the menu's wind and the campaign's rain were heard (the road's output above)";
}

}  // namespace
}  // namespace tessera
