/*
 * Runs the debug commands through the real console registry and checks flags and printed lines,
 * then calls the flag functions with numbers just outside the table. Registry, flags and captured
 * lines are shared by the process, so the fixture resets them before each test.
 */
#include "base/debug_flags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/console_commands.h"

namespace tessera {
namespace {

// Static, so the list exists whenever the observer is called, even after a fixture is gone.
std::vector<std::string>& Printed() {
    static std::vector<std::string> printed;
    return printed;
}

class DebugFlagsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DestroyConsoleRegistry();
        ResetDebugFlags();
        Printed().clear();
        // The lambda captures nothing and reaches the list through Printed().
        SetConsolePrintObserver([](const char* text, int) { Printed().emplace_back(text); });
    }
    void TearDown() override {
        DestroyConsoleRegistry();
        ResetDebugFlags();
    }
};

TEST_F(DebugFlagsTest, EachCommandTogglesItsOwnFlagAndSaysTheNewState) {
    RegisterDebugFlagCommands();
    std::set<std::string> names;
    for (int n = 0; n < kDebugFlagCount; ++n) {
        const std::string name = GetDebugFlagName(n);
        names.insert(name);
        ASSERT_EQ(RunConsoleLine(name.c_str()), 1) << name;
        // Exactly one flag may be 1 here, because each earlier round switched its own flag off
        // again.
        for (int other = 0; other < kDebugFlagCount; ++other) {
            EXPECT_EQ(GetDebugFlag(other), other == n ? 1 : 0) << name << " flag " << other;
        }
        ASSERT_EQ(RunConsoleLine(name.c_str()), 1);
        EXPECT_EQ(GetDebugFlag(n), 0);
        // Guards the index below: with fewer than two lines, size() - 2 would wrap around.
        ASSERT_GE(Printed().size(), 2u);
        EXPECT_EQ(Printed()[Printed().size() - 2], name + " on");
        EXPECT_EQ(Printed().back(), name + " off");
    }
    // A duplicate name would make the set smaller than six.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kDebugFlagCount));
    // Unregistered, the commands are gone and the flags stay as they are.
    UnregisterDebugFlagCommands();
    EXPECT_EQ(RunConsoleLine(GetDebugFlagName(2)), 0);
    EXPECT_EQ(GetDebugFlag(2), 0);
}

TEST_F(DebugFlagsTest, FlagsOutsideTheTableAreZeroAndUnchangeable) {
    for (const int n : {-1, kDebugFlagCount}) {
        EXPECT_EQ(ToggleDebugFlag(n), 0);
        EXPECT_EQ(GetDebugFlag(n), 0);
        EXPECT_EQ(GetDebugFlagName(n), nullptr);
        EXPECT_EQ(GetDebugFlagHelp(n), nullptr);
    }
    EXPECT_EQ(ToggleDebugFlag(4), 1);
    EXPECT_EQ(ToggleDebugFlag(4), 0);
}

}  // namespace
}  // namespace tessera
