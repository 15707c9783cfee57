// Two participants, each in its own process, fed the same 1,000-turn stream at their own paces and
// as different local players, end in the same state.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host_process.h"
#include "lockstep_stream.h"

namespace tessera {
namespace {

using testing::HostProcess;

TEST(SessionLockstep, TwoProcessesFedTheSameTurnsEndIdentical) {
    const std::vector<std::uint8_t> bytes = testing::StreamBytes(testing::MakeLockstepStream(20240611, 1000));
    HostProcess first;
    HostProcess second;
    const std::string streamFile = first.HomeFolder() + "/stream.bin";
    {
        std::ofstream out(streamFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Different local players, frame lengths and arrival patterns.
    ASSERT_TRUE(first.Start(TESSERA_SESSION_PEER_PATH, {streamFile, "1", "16", "7"}));
    ASSERT_TRUE(second.Start(TESSERA_SESSION_PEER_PATH, {streamFile, "3", "41", "12345"}));
    ASSERT_EQ(first.Wait(std::chrono::seconds(240)), 0) << first.Stderr();
    ASSERT_EQ(second.Wait(std::chrono::seconds(240)), 0) << second.Stderr();
    const std::string a = first.Stdout();
    const std::string b = second.Stdout();
    EXPECT_EQ(a, b);
    unsigned turns = 0, time = 0, checksum = 0, random = 0, state = 0, reports = 0, digest = 0, desyncs = 0;
    ASSERT_EQ(std::sscanf(a.c_str(),
                          "turns=%u time=%u checksum=%x random=%x state=%x reports=%u digest=%x desyncs=%u",
                          &turns, &time, &checksum, &random, &state, &reports, &digest, &desyncs),
              8)
        << a;
    EXPECT_EQ(turns, 1000u);
    EXPECT_GT(time, 0u);
    EXPECT_NE(random, 0u);
    EXPECT_GT(reports, 900u) << "a report after every turn with time";
    EXPECT_EQ(desyncs, 0u);
}

}  // namespace
}  // namespace tessera
