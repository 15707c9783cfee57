/*
 * Checks the error reporter from the call to its effects: the lines in the log, the choice of the
 * log file, and the reports that make the network session write its state file. The fixture
 * directs the settings and the user's state folder into a temporary folder and installs hooks that
 * count calls in place of the higher layers. The reporter keeps its log choice, fatal flag and
 * main thread identity for the whole process, so each test starts from a reset. The log is chosen
 * at the first report after that, so a test that names its own file must do so before it reports.
 */
#include "base/error_reporter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/fixed_names.h"
#include "platform/app/threads.h"
#include "platform/support/errors.h"
#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"
#include "platform/support/text_file.h"

namespace tessera {
namespace {

namespace support = platform::support;

// The hooks run on whichever thread reports, so the counters are atomic; being globals, they can
// also be changed from the const hook functions.
std::atomic<int> gStateFileWrites{0};
std::atomic<int> gCursorReleases{0};
std::uintptr_t gNotified[2];

// Counts the cursor releases and state file writes; hears notifications once listening.
struct RecordingHooks final : ErrorReporterHooks {
    void ReleaseCursor() const override { ++gCursorReleases; }
    void NetSessionFatalError() const override { ++gStateFileWrites; }
    bool NotifyGame(const std::uintptr_t a, const std::uintptr_t b) const override {
        if (!listening) return false;
        gNotified[0] = a;
        gNotified[1] = b;
        return true;
    }
    // False stands for having no current game object. A test can switch it on after the hooks are
    // installed.
    bool listening = false;
};

class ErrorReporterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string, because setenv may invalidate the pointer getenv returned. No
        // value means the variable was not set, and TearDown then removes it instead of leaving it
        // empty.
        if (const char* old = std::getenv("XDG_STATE_HOME")) savedState_ = old;
        ::setenv("XDG_STATE_HOME", (config_ / "state").c_str(), 1);
        // Must come before Install below: the reset ends by taking the port back and would remove
        // the hooks again.
        ResetErrorReporter();
        support::ResetRegistry(config_.path().c_str());
        gStateFileWrites = 0;
        gCursorReleases = 0;
        ErrorReporterPort::Install(hooks_);
    }
    void TearDown() override {
        // Goes first so that the reporter closes its log through its own handle before all text
        // files are closed, and lets go of hooks_ before the fixture is destroyed.
        ResetErrorReporter();
        support::CloseAllTextFiles();
        support::ResetRegistry();
        if (savedState_) {
            ::setenv("XDG_STATE_HOME", savedState_->c_str(), 1);
        } else {
            ::unsetenv("XDG_STATE_HOME");
        }
    }

    RecordingHooks hooks_;

    std::string UseLogFile() {
        const std::string path = config_ / "errors.log";
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(support::RegistrySetText(fixed_names::kRegistryErrorLogSection,
                                             fixed_names::kRegistryErrorLogValue, path.c_str()));
        return path;
    }

    // The log can be read while the reporter still has it open because each line is flushed as it
    // is written. A missing file gives an empty list.
    static std::vector<std::string> ReadLines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    support::TestTempDir config_;
    std::optional<std::string> savedState_;
};

TEST_F(ErrorReporterTest, EachReportIsOneLineWithTheCodeAndFourValues) {
    const std::string log = UseLogFile();
    EXPECT_EQ(ErrorReporter(0x12345678u, 1, 2, 3, 0xABCDu), 1);
    EXPECT_EQ(ErrorReporter(0x9u, 0, 0, 0, 0), 1);

    const std::vector<std::string> lines = ReadLines(log);
    ASSERT_EQ(lines.size(), 2u);
    // The code is padded to eight upper-case digits, so 0x9 appears as 00000009; the values are
    // lower-case without padding, so 0xABCD appears as abcd.
    EXPECT_NE(lines[0].find("12345678"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("abcd"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("00000009"), std::string::npos) << lines[1];
    EXPECT_EQ(gCursorReleases, 2);
}

TEST_F(ErrorReporterTest, ReportsFromManyThreadsNeverInterleave) {
    const std::string log = UseLogFile();
    constexpr int kThreads = 8;
    constexpr int kReports = 60;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value, as the loop goes on changing its own variable while the
        // thread runs.
        threads.emplace_back([t] {
            // Thread 3 writes code 0x1003 with first value 0x3, so a line mixed from two threads
            // would contradict itself.
            for (int i = 0; i < kReports; ++i) ErrorReporter(0x1000u + t, t, i, 0x7777, 0x8888);
        });
    }
    for (std::thread& thread : threads) thread.join();

    const std::vector<std::string> lines = ReadLines(log);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kReports));
    // Every line whole: its own code, thread and index, then the two fixed values, and nothing else.
    std::vector<int> perThread(kThreads, 0);
    for (const std::string& line : lines) {
        unsigned code = 0, thread = 0, index = 0;
        int consumed = 0;
        // %n stores how many characters were read and is not counted in the result, so a full
        // match returns 3. If the fixed tail differs, consumed stays 0 and the length check below
        // fails, as it does for extra text at the end.
        ASSERT_EQ(std::sscanf(line.c_str(), "error 0x%8X: 0x%x 0x%x 0x7777 0x8888%n", &code, &thread, &index,
                              &consumed),
                  3)
            << line;
        EXPECT_EQ(static_cast<std::size_t>(consumed), line.size()) << line;
        // Fatal, because the number read from the line is used as an index next.
        ASSERT_LT(thread, static_cast<unsigned>(kThreads));
        EXPECT_EQ(code, 0x1000u + thread) << line;
        ++perThread[thread];
    }
    for (const int count : perThread) EXPECT_EQ(count, kReports);
}

TEST_F(ErrorReporterTest, WithoutALogNameTheLogGoesToTheStateFolder) {
    // The folders do not exist yet, as on a first run.
    EXPECT_EQ(ErrorReporter(1, 0, 0, 0, 0), 1);
    // A name that appears later is not looked up again: the log was chosen once.
    const std::string named = UseLogFile();
    EXPECT_EQ(ErrorReporter(2, 0, 0, 0, 0), 1);
    EXPECT_TRUE(ReadLines(named).empty());
    // Both reports are here: the first made the folders and opened the file, the second found the
    // choice already made.
    EXPECT_EQ(ReadLines(config_ / "state/tessera/errors.log").size(), 2u);
}

TEST_F(ErrorReporterTest, AnEmptyLogNameTurnsTheLogOff) {
    // A stored empty name differs from having no name: the lookup succeeds, so the default file is
    // not considered and its folders are not made.
    ASSERT_TRUE(support::RegistrySetText(fixed_names::kRegistryErrorLogSection,
                                         fixed_names::kRegistryErrorLogValue, ""));
    EXPECT_EQ(ErrorReporter(1, 0, 0, 0, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(config_ / "state/tessera"));
}

TEST_F(ErrorReporterTest, TheSupportLibrarysOwnErrorsReachTheLogAsText) {
    const std::string log = UseLogFile();
    // With the reporter as callback, the warning arrives as a library text error whose first value
    // points to the finished text, so the line carries that text in place of four numbers.
    support::SetErrorCallback(ErrorReporter);
    support::ReportLibraryWarning(support::kLibraryErrorArchiveRead, "archives: cannot read %s",
                                  "a.txt in base");
    // Removed before the assertions, so a failing one cannot leave the callback registered for
    // later tests.
    support::RemoveErrorCallback(ErrorReporter);
    const std::vector<std::string> lines = ReadLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error 0x85300005: archives: cannot read a.txt in base");
}

TEST_F(ErrorReporterTest, AnUnwritableLogNameIsHarmless) {
    ASSERT_TRUE(support::RegistrySetText(fixed_names::kRegistryErrorLogSection,
                                         fixed_names::kRegistryErrorLogValue,
                                         (config_ / "missing/folder/\x01/errors.log").c_str()));
    // The log cannot be opened, yet the report still returns 1. The attempt is remembered, so the
    // next report does not try the file again.
    EXPECT_EQ(ErrorReporter(kFatalErrorCodeA, 0, 0, 0, 0), 1);
    EXPECT_EQ(ErrorReporter(3, 0, 0, 0, 0), 1);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct FatalCase {
    const char* name;
    std::uint32_t code;
    bool onMainThread;
    int stateFileWrites;
};

// Each case runs as a test with its own SetUp, which clears the fatal flag the case before may
// have set.
class FatalCodeTest : public ErrorReporterTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalCodeTest, StateFileOnlyForFatalCodesOnTheMainThread) {
    const FatalCase& c = GetParam();
    // Stands in for StartSubsystems, which stores the identity in the program.
    SetMainThreadIdentity(platform::app::GetCurrentThreadIdentity());
    if (c.onMainThread) {
        ErrorReporter(c.code, 0, 0, 0, 0);
    } else {
        // Joined at once, so the report is complete before the counter is read.
        std::thread([&] { ErrorReporter(c.code, 0, 0, 0, 0); }).join();
    }
    EXPECT_EQ(gStateFileWrites, c.stateFileWrites);
}

// The ordinary code is one above the first fatal code, which shows that codes must match exactly.
INSTANTIATE_TEST_SUITE_P(Codes, FatalCodeTest,
                         ::testing::Values(FatalCase{"first_fatal_code", kFatalErrorCodeA, true, 1},
                                           FatalCase{"second_fatal_code", kFatalErrorCodeB, true, 1},
                                           FatalCase{"ordinary_code", 0x85100001u, true, 0},
                                           FatalCase{"fatal_on_other_thread", kFatalErrorCodeA, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorReporterTest, FatalHandlingRunsAtMostOncePerProcess) {
    SetMainThreadIdentity(platform::app::GetCurrentThreadIdentity());
    ErrorReporter(kFatalErrorCodeA, 0, 0, 0, 0);
    // Both fatal codes share one flag, so the second code does nothing after the first.
    ErrorReporter(kFatalErrorCodeB, 0, 0, 0, 0);
    ErrorReporter(kFatalErrorCodeA, 0, 0, 0, 0);
    EXPECT_EQ(gStateFileWrites, 1);
}

TEST_F(ErrorReporterTest, AFirstFatalCodeOnAnotherThreadUsesUpTheOneChance) {
    SetMainThreadIdentity(platform::app::GetCurrentThreadIdentity());
    std::thread([] { ErrorReporter(kFatalErrorCodeB, 0, 0, 0, 0); }).join();
    // The right thread, but the flag is already set, so the call returns before it compares
    // threads.
    ErrorReporter(kFatalErrorCodeA, 0, 0, 0, 0);
    EXPECT_EQ(gStateFileWrites, 0);
}

TEST_F(ErrorReporterTest, NoMainThreadMeansNoStateFile) {
    // Before StartSubsystems finished (identity 0) the session does not exist to write it.
    ErrorReporter(kFatalErrorCodeA, 0, 0, 0, 0);
    // The report did set the fatal flag, but with identity 0 the handler returns before it reaches
    // the session's hook.
    EXPECT_EQ(gStateFileWrites, 0);
}

TEST_F(ErrorReporterTest, NotificationsReachTheGameWhenOneListens) {
    // The result is 1 whether or not a game took the values; the hook's own answer is not passed
    // on.
    EXPECT_EQ(ForwardLibraryNotification(1, 2), 1);  // no game: dropped
    hooks_.listening = true;
    EXPECT_EQ(ForwardLibraryNotification(7, 9), 1);
    EXPECT_EQ(gNotified[0], 7u);
    EXPECT_EQ(gNotified[1], 9u);
}

}  // namespace
}  // namespace tessera
