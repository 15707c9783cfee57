/*
 * Exercises the one-instance lock with real processes: the tests fork children that claim a name
 * and talk to the parent over pipes. A child writes the outcome of its claim as one byte and then
 * blocks on a second pipe, so the parent decides how long the claim lives. The fixture points
 * XDG_RUNTIME_DIR at a temporary folder, which keeps these lock files apart from those in the
 * user's own runtime folder. Each child has to be reaped before its name is tried again, because
 * its claim can last until it exits.
 */
#include "platform/app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/app/application.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::app {
namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied into a string at once, since the setenv below may invalidate the
        // pointer that getenv returns.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
        ASSERT_FALSE(runtime_.path().empty());
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        // Runs while the variable still names the test folder.
        ResetApplicationFramework();
        // A variable that was unset and one that was set but empty both leave oldRuntime_ empty,
        // so both end up unset.
        if (oldRuntime_.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        }
    }

    support::TestTempDir runtime_;
    std::string oldRuntime_;
};

// A second process holds the name until the parent writes to `release`.
pid_t StartHolder(const char* name, int ready[2], int release[2]) {
    // Both pipes must be open before the fork so that the two processes share them. The parent
    // gets the fork result unchecked (negative on failure) and still has to close ready[0] and
    // release[1] itself.
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        // If the child kept its copy of the write end, its read below would not see end of file
        // should the parent die, and the child would hang.
        close(release[1]);
        const char answer = ClaimSingleInstance(name) != 0 ? '1' : '0';
        [[maybe_unused]] auto w = write(ready[1], &answer, 1);
        char go = 0;
        [[maybe_unused]] auto r = read(release[0], &go, 1);
        // _exit skips the exit handlers, static destructors and unflushed output copied from the
        // parent, and keeps the child from running on into the rest of the test.
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    return child;
}

TEST_F(SingleInstanceTest, SecondClaimFailsWhileAnotherProcessHoldsTheNameAndSucceedsAfter) {
    constexpr const char* kName = "tessera-game";
    EXPECT_EQ(IsOtherInstanceRunning(kName), 0) << "nobody ran yet";
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = StartHolder(kName, ready, release);
    ASSERT_GT(holder, 0);
    char answer = 0;
    // Blocks until the child has made its claim, so the checks below cannot run too early.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');

    EXPECT_NE(IsOtherInstanceRunning(kName), 0);
    EXPECT_EQ(ClaimSingleInstance(kName), 0);
    EXPECT_EQ(IsOtherInstanceRunning("another-name"), 0);

    const char go = 'g';
    ASSERT_EQ(write(release[1], &go, 1), 1);
    int status = 0;
    // The byte only tells the child to go on; the claim ends with the process, so the name may
    // still be held until waitpid returns.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    close(ready[0]);
    close(release[1]);

    // The holder's lock file is still there, but nobody holds it.
    EXPECT_EQ(IsOtherInstanceRunning(kName), 0);
    EXPECT_NE(ClaimSingleInstance(kName), 0);
    EXPECT_NE(ClaimSingleInstance(kName), 0) << "claiming again what this process holds";
    EXPECT_EQ(IsOtherInstanceRunning(kName), 0) << "our own claim is not another instance";
}

TEST_F(SingleInstanceTest, ReleaseAndUnregistrationLetTheNameGo) {
    constexpr const char* kName = "held";
    RegisterApplication(MakeAppTag("game"), nullptr);
    ASSERT_NE(ClaimSingleInstance(kName), 0);
    int ready[2];
    int release[2];
    // The first pass gives the name up by name, the second by unregistration. The second has to
    // claim again because the first let go, and it can, because the holder of the first pass has
    // been reaped by then.
    for (const bool unregister : {false, true}) {
        if (unregister) {
            ASSERT_NE(ClaimSingleInstance(kName), 0);
            UnregisterApplication(MakeAppTag("game"));
        } else {
            ReleaseSingleInstance(kName);
        }
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);
        const pid_t holder = StartHolder(kName, ready, release);
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, '1') << (unregister ? "after unregistration" : "after release");
        const char go = 'g';
        ASSERT_EQ(write(release[1], &go, 1), 1);
        waitpid(holder, nullptr, 0);
        close(ready[0]);
        close(release[1]);
    }
}

TEST_F(SingleInstanceTest, OfManySimultaneousClaimsExactlyOneWins) {
    constexpr int kClaimers = 16;
    // All rounds use the same name, so later rounds also race for a name that an earlier winner
    // has held. Repeating gives a rare ordering more chances to show up.
    for (int round = 0; round < 5; ++round) {
        // Every child waits at `go`, claims when it closes, answers, and holds its claim until
        // `release` closes, so a late claimer cannot win after the winner has let go.
        int go[2];
        int release[2];
        int answers[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(release), 0);
        ASSERT_EQ(pipe(answers), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kClaimers; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The read on `go` returns only when no process has its write end open. A child
                // that kept this copy would wait for itself and hold up all the others.
                close(go[1]);
                close(release[1]);
                close(answers[0]);
                char byte = 0;
                [[maybe_unused]] auto r = read(go[0], &byte, 1);
                // Compares with 1 and not with non-zero, so that kClaimUnavailable (-1) does not
                // count as a win.
                const char answer = ClaimSingleInstance("race") == 1 ? '1' : '0';
                [[maybe_unused]] auto w = write(answers[1], &answer, 1);
                [[maybe_unused]] auto r2 = read(release[0], &byte, 1);
                _exit(0);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(release[0]);
        close(answers[1]);
        close(go[1]);  // all claim at once
        int winners = 0;
        // Collects one answer per child before `release` closes, so all 16 claims are made while
        // the winner still holds the name.
        for (int i = 0; i < kClaimers; ++i) {
            char answer = 0;
            ASSERT_EQ(read(answers[0], &answer, 1), 1);
            winners += answer == '1' ? 1 : 0;
        }
        close(answers[0]);
        close(release[1]);
        for (const pid_t child : children) waitpid(child, nullptr, 0);
        EXPECT_EQ(winners, 1) << "round " << round;
    }
}

TEST_F(SingleInstanceTest, WithoutAPlaceForTheLockTheClaimSaysSoAndDoesNotBlock) {
    // The variable names a folder that does not exist. The answer must differ from 0, which a
    // caller would take for another running instance.
    setenv("XDG_RUNTIME_DIR", (runtime_.path() + "/missing").c_str(), 1);
    EXPECT_EQ(ClaimSingleInstance("nowhere"), kClaimUnavailable);
    EXPECT_EQ(IsOtherInstanceRunning("nowhere"), 0);
}

TEST_F(SingleInstanceTest, NameCannotLeaveTheLockFolder) {
    ASSERT_NE(ClaimSingleInstance("../../escape/me"), 0);
    // One regular file directly in the folder shows that the slashes in the name created no
    // sub-folders.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_.path())) {
        ++entries;
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_EQ(entry.path().filename().string().find('/'), std::string::npos);
    }
    EXPECT_EQ(entries, 1u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(runtime_.path()).parent_path() / "escape"));
    // Claimed after the count above, since the lock for this name could add an entry.
    EXPECT_NE(ClaimSingleInstance(""), 0) << "an empty name still gets a lock of its own";
}

}  // namespace
}  // namespace tessera::platform::app
