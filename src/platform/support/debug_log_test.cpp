/*
 * Captures stderr while moving the threshold, and checks that filtered calls print nothing and the
 * others print one line each.
 */
#include "platform/support/debug_log.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera::platform::support {
namespace {

TEST(DebugLogTest, MinimumLevelFiltersAndEachCallIsOneLine) {
    // Put back after the capture, because the level is process-wide and would leak into later
    // tests.
    const LogLevel saved = GetDebugLogLevel();
    EXPECT_EQ(saved, LogLevel::kInfo);  // the default
    testing::internal::CaptureStderr();
    DebugLog(LogLevel::kDebug, "hidden %d", 1);
    DebugLog(LogLevel::kInfo, "start step %s\n", "options");
    DebugLog(LogLevel::kError, "bad %d", 2);
    SetDebugLogLevel(LogLevel::kDebug);
    DebugLog(LogLevel::kDebug, "shown %d", 3);
    SetDebugLogLevel(LogLevel::kError);
    DebugLog(LogLevel::kWarning, "hidden %d", 4);
    // Over four times the line buffer, yet dropped by the kError threshold before formatting.
    DebugLog(LogLevel::kDebug, "%s", std::string(5000, 'x').c_str());
    const std::string out = testing::internal::GetCapturedStderr();
    SetDebugLogLevel(saved);
    EXPECT_EQ(out, "[info] start step options\n[error] bad 2\n[debug] shown 3\n");
}

}  // namespace
}  // namespace tessera::platform::support
