/*
 * Drives the counters with a hand-moved clock, so that times are exact, and reads the reports back
 * from a file in a temporary folder. The counters, clock and report file name are global, so the
 * fixture resets all three after each test.
 */
#include "base/profiling_counters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/desktop_files.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

// Static because the counter clock is a plain function pointer: the lambda that reads it can
// capture nothing.
std::uint32_t& ClockMs() {
    static std::uint32_t now = 0;
    return now;
}

class ProfilingCountersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClockMs() = 1000;
        SetCounterClock([] { return ClockMs(); });
        SetCounterReportFile(report_.c_str());
    }
    void TearDown() override {
        FreeCounters();
        SetCounterClock(nullptr);
        SetCounterReportFile(nullptr);
    }

    std::string Report() const {
        std::ifstream in(report_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Must stay above report_, whose initial value is built from it.
    platform::support::TestTempDir dir_;
    std::string report_ = dir_ / "counters.txt";
};

TEST_F(ProfilingCountersTest, CountersAddTheTimeBetweenStartsAndStops) {
    SetCounterCount(2);
    StartCounter(0);
    ClockMs() += 30;
    StartCounter(0);  // already running: neither restarted nor counted
    ClockMs() += 20;
    StopCounter(0);
    StopCounter(0);  // not running: nothing added
    ClockMs() += 500;
    StartCounter(0);
    ClockMs() += 10;
    StopCounter(0);
    // 30 + 20 from the first run and 10 from the second; the 500 ms in between passed while the
    // counter was stopped.
    EXPECT_EQ(GetCounterTotal(0), 60u);
    EXPECT_EQ(GetCounterStarts(0), 2u);
    EXPECT_EQ(GetCounterTotal(1), 0u);
    // The clock wraps: the unsigned difference still counts.
    ClockMs() = 0xFFFFFFF0u;
    StartCounter(1);
    ClockMs() = 0x10;
    StopCounter(1);
    // 0x10 minus 0xFFFFFFF0 is 0x20 in 32-bit arithmetic.
    EXPECT_EQ(GetCounterTotal(1), 0x20u);
    // Counters that do not exist are left alone.
    StartCounter(2);
    StartCounter(-1);
    EXPECT_EQ(GetCounterTotal(2), 0u);
    // A new count zeroes every counter.
    SetCounterCount(3);
    EXPECT_EQ(GetCounterCount(), 3);
    EXPECT_EQ(GetCounterTotal(0), 0u);
    EXPECT_EQ(GetCounterStarts(0), 0u);
}

TEST_F(ProfilingCountersTest, ReportsGiveTotalsAndAveragesWithTheirLabel) {
    SetCounterCount(3);
    for (const std::uint32_t ms : {10u, 25u}) {
        StartCounter(0);
        ClockMs() += ms;
        StopCounter(0);
    }
    StartCounter(1);
    ClockMs() += 7;
    StopCounter(1);
    ReportCounter(0, kReportToFile, "draw");
    ReportCounter(1, kReportToFile, nullptr);
    ReportCounter(2, kReportToFile, "never started");
    ReportCounter(-1, kReportToFile, "all");
    ReportCounter(3, kReportToFile, "missing");
    ReportCounter(0, kReportNowhere, "nowhere");
    // Counter 0 has 10 + 25 = 35 ms over two starts, 17 on average. The line for all adds 35 + 7 +
    // 0 = 42 and 17 + 7 + 0 = 24. The missing counter and the report to nowhere leave no line.
    EXPECT_EQ(Report(),
              "draw: 35 ms total, 17 ms average\n"
              ": 7 ms total, 7 ms average\n"
              "never started: 0 ms total, 0 ms average\n"
              "all: 42 ms total, 24 ms average\n");
}

TEST_F(ProfilingCountersTest, FreedCountersAreGone) {
    SetCounterCount(1);
    StartCounter(0);
    FreeCounters();
    EXPECT_EQ(GetCounterCount(), 0);
    // The counter was running when it was freed; stopping it now finds no record and does nothing.
    StopCounter(0);
    EXPECT_EQ(GetCounterTotal(0), 0u);
}

}  // namespace
}  // namespace tessera
