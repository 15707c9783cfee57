/*
 * Runs console lines, text blocks and files through the command registry and checks the returned
 * value, the handlers that ran and the text that was printed. Handlers append to the list behind
 * Ran(), and the print observer appends to the list behind Printed(). Both lists and the registry
 * outlive a single test, so the fixture resets them before each one. CommandFileTest builds on
 * that fixture with a temporary directory and a ready "give" command.
 */
#include "base/console_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/objects/command_arguments.h"
#include "platform/objects/system_services.h"
#include "platform/support/hash.h"

namespace tessera {
namespace {

using platform::objects::CommandArguments;
using platform::objects::kArgFixed;
using platform::objects::kArgInteger;

// What ran, in order: "<handler> <slot> <slot>...".
std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

std::vector<std::pair<std::string, int>>& Printed() {
    static std::vector<std::pair<std::string, int>> printed;
    return printed;
}

// Slots are written as unsigned decimals after the handler's name: slots 5 and 16 give "A 5 16",
// and a command without arguments gives just "A".
void RecordRun(const char* handler, const CommandArguments& args) {
    std::string entry = handler;
    for (const std::uint32_t slot : args.slots) entry += " " + std::to_string(slot);
    Ran().push_back(entry);
}

int HandlerA(const CommandArguments& args) {
    RecordRun("A", args);
    return 1;
}
int HandlerB(const CommandArguments& args) {
    RecordRun("B", args);
    return 1;
}
// Removes its own registration while it is still on the stack, so RunConsoleLine must get by
// without that command once the handler returns.
int SelfRemovingHandler(const CommandArguments& args) {
    RecordRun("self", args);
    UnregisterConsoleCommands(SelfRemovingHandler);
    return 1;
}

// These arrays last as long as the program, so the tests hold whether a registration copies them
// or keeps the pointers.
constexpr std::uint32_t kTwoInts[] = {kArgInteger, kArgInteger};
constexpr std::uint32_t kFixedType[] = {kArgFixed};
constexpr std::uint32_t kFixedDefault[] = {3};

class ConsoleCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DestroyConsoleRegistry();
        Ran().clear();
        Printed().clear();
        // The lambda captures nothing and reaches its list through Printed(). Each text is copied
        // into a std::string, so the pointer has to be valid only during the call.
        SetConsolePrintObserver([](const char* text, int kind) { Printed().emplace_back(text, kind); });
    }
    void TearDown() override { DestroyConsoleRegistry(); }
};

TEST_F(ConsoleCommandsTest, RunsRegisteredCommandWithArguments) {
    RegisterConsoleCommand("give", 2, kTwoInts, nullptr, HandlerA, nullptr, "cheats");
    RegisterConsoleCommand("flag", 1, kFixedType, nullptr, HandlerB, kFixedDefault, nullptr);
    struct Case {
        const char* line;
        int result;
        std::vector<std::string> ran;
        std::vector<std::string> printed;
    };
    // 0x10 is read as hexadecimal, hence slot 16. A wrong argument or an unknown name returns 0
    // with one message, while an empty or blank line returns 0 silently.
    const Case cases[] = {
        {"give 5 0x10", 1, {"A 5 16"}, {}},
        {"  GIVE\t7 8 9", 1, {"A 7 8"}, {}},  // names ignore case; extra tokens are ignored
        {"flag", 1, {"B 3"}, {}},             // a fixed argument is its default
        {"give 5", 0, {}, {"Bad arguments."}},
        {"give five 6", 0, {}, {"Bad arguments."}},
        {"nope 1", 0, {}, {"Unknown command: nope"}},
        {"", 0, {}, {}},
        {" \t ", 0, {}, {}},
    };
    for (const Case& c : cases) {
        Ran().clear();
        Printed().clear();
        EXPECT_EQ(RunConsoleLine(c.line), c.result) << c.line;
        EXPECT_EQ(Ran(), c.ran) << c.line;
        // The kind is dropped here: the table states only which texts appear, and in which order.
        std::vector<std::string> printed;
        for (const auto& [text, kind] : Printed()) printed.push_back(text);
        EXPECT_EQ(printed, c.printed) << c.line;
    }
    EXPECT_EQ(RunConsoleLine(nullptr), 0);
}

TEST_F(ConsoleCommandsTest, LaterRegistrationShadowsEarlier) {
    RegisterConsoleCommand("spawn", 0, nullptr, nullptr, HandlerA, nullptr, "debug");
    // "Spawn" is the same name as "spawn", yet it hides the first registration rather than
    // replacing it: once HandlerB is removed the same line reaches HandlerA, which gives "B" and
    // then "A".
    RegisterConsoleCommand("Spawn", 0, nullptr, nullptr, HandlerB, nullptr, "debug");
    EXPECT_EQ(RunConsoleLine("spawn"), 1);
    UnregisterConsoleCommands(HandlerB);
    EXPECT_EQ(RunConsoleLine("spawn"), 1);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"B", "A"}));
    UnregisterConsoleCommand("SPAWN");
    EXPECT_EQ(RunConsoleLine("spawn"), 0);
    UnregisterConsoleCommand("spawn");  // nothing left: nothing happens
}

TEST_F(ConsoleCommandsTest, UnregisterByHandlerRemovesEveryCommandOfIt) {
    RegisterConsoleCommand("one", 0, nullptr, nullptr, HandlerA, nullptr, "g");
    RegisterConsoleCommand("two", 0, nullptr, nullptr, HandlerB, nullptr, "g");
    // Another handler's command lies between the two of HandlerA, so a removal that stopped at the
    // first match would leave one of them runnable.
    RegisterConsoleCommand("three", 0, nullptr, nullptr, HandlerA, nullptr, nullptr);
    UnregisterConsoleCommands(HandlerA);
    EXPECT_EQ(RunConsoleLine("one"), 0);
    EXPECT_EQ(RunConsoleLine("three"), 0);
    EXPECT_EQ(RunConsoleLine("two"), 1);
    // A handler may remove itself while it runs.
    RegisterConsoleCommand("once", 0, nullptr, nullptr, SelfRemovingHandler, nullptr, "g");
    EXPECT_EQ(RunConsoleLine("once"), 1);
    EXPECT_EQ(RunConsoleLine("once"), 0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"B", "self"}));
}

TEST_F(ConsoleCommandsTest, CommandRegisteredByKeyRunsByTypedName) {
    const std::uint64_t key = platform::support::HashString64("secret");
    // The 64-bit key goes in as two halves, the low one first. No name text is passed, so the
    // typed "secret" can be found only through the same hash.
    RegisterConsoleCommandByKey(0, nullptr, static_cast<std::uint32_t>(key),
                                static_cast<std::uint32_t>(key >> 32), nullptr, HandlerA, nullptr, "hidden");
    EXPECT_EQ(RunConsoleLine("secret"), 1);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"A"}));
}

TEST_F(ConsoleCommandsTest, RepeatRunsLastSuccessfulLine) {
    // When other tests ran earlier in the process, this holds only if DestroyConsoleRegistry also
    // forgets the last line.
    EXPECT_EQ(RunConsoleLine("!!"), 0);
    ASSERT_EQ(Printed().size(), 1u);
    EXPECT_EQ(Printed()[0].first, "No command to repeat.");

    RegisterConsoleCommand("give", 2, kTwoInts, nullptr, HandlerA, nullptr, nullptr);
    EXPECT_EQ(RunConsoleLine("give 1 2"), 1);
    EXPECT_EQ(RunConsoleLine("nothing here"), 0);  // a failure keeps the last line
    // This failure differs from the one before: the command exists but lacks its second argument.
    // Neither replaces "give 1 2" as the line to repeat.
    EXPECT_EQ(RunConsoleLine("give 1"), 0);
    EXPECT_EQ(RunConsoleLine("!!"), 1);
    EXPECT_EQ(RunConsoleLine("!! "), 0);  // only the exact text repeats
    EXPECT_EQ(Ran(), (std::vector<std::string>{"A 1 2", "A 1 2"}));
}

TEST_F(ConsoleCommandsTest, NameIsCutTo31Characters) {
    const std::string name(31, 'n');
    RegisterConsoleCommand(name.c_str(), 0, nullptr, nullptr, HandlerA, nullptr, nullptr);
    // The typed name has 36 characters and matches after the cut to 31. The 30-character name
    // below must fail, which shows that a mere prefix does not match.
    EXPECT_EQ(RunConsoleLine((name + "extra").c_str()), 1);
    EXPECT_EQ(RunConsoleLine(name.substr(0, 30).c_str()), 0);
}

TEST_F(ConsoleCommandsTest, StopDisplayHooksRemovesCommandsWhenConsoleEnabled) {
    // Member functions of a local class cannot use the enclosing function's automatic variables,
    // so the list is static; clearing it lets the test be repeated in one process.
    static std::vector<std::string> hookCalls;
    hookCalls.clear();
    struct Recording final : DisplayHookCallbacks {
        void RegisterDisplayEventHandlers() const override { hookCalls.push_back("register"); }
        void UnregisterDisplayEventHandlers() const override { hookCalls.push_back("unregister"); }
        void CreateDefaultFonts() const override { hookCalls.push_back("fonts"); }
        void ReleaseDefaultFonts() const override { hookCalls.push_back("release fonts"); }
        void RenderFrame() const override { hookCalls.push_back("frame"); }
    };
    // This object ends with the test, so the port is taken back on the last line. The checks in
    // between are EXPECT, which carry on after a failure and still reach that call.
    const Recording hooks;
    DisplayHookPort::Install(hooks);

    RegisterConsoleCommand("keep", 0, nullptr, nullptr, HandlerA, nullptr, nullptr);
    StartDisplayHooks(0);
    StopDisplayHooks();
    EXPECT_EQ(RunConsoleLine("keep"), 1);  // console off: commands stay

    StartDisplayHooks(1);
    DrawFrameNow();
    StopDisplayHooks();
    EXPECT_EQ(RunConsoleLine("keep"), 0);
    // The registry must accept commands again after being emptied; HandlerB shows that the new
    // registration runs, not the old one.
    RegisterConsoleCommand("keep", 0, nullptr, nullptr, HandlerB, nullptr, "again");
    EXPECT_EQ(RunConsoleLine("keep"), 1);
    // Two full start and stop rounds. Stopping unregisters the event handlers before it releases
    // the fonts, and "frame" appears only in the second round, from DrawFrameNow.
    EXPECT_EQ(hookCalls,
              (std::vector<std::string>{"register", "fonts", "unregister", "release fonts", "register",
                                        "fonts", "frame", "unregister", "release fonts"}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"A", "B"}));
    DisplayHookPort::TakeBack();
}

TEST_F(ConsoleCommandsTest, ConsoleTargetReachesObjectSupportFlag) {
    int target = 0;
    SetConsoleTarget(&target);
    EXPECT_EQ(GetConsoleTarget(), &target);
    // The flag is read through the object support layer, so it shows that both layers see the same
    // target: 0 while one is set, 1 after it is cleared.
    EXPECT_EQ(platform::objects::IsConsoleWithoutTarget(), 0);
    ClearConsoleTarget();
    EXPECT_EQ(GetConsoleTarget(), nullptr);
    EXPECT_EQ(platform::objects::IsConsoleWithoutTarget(), 1);
}

class CommandFileTest : public ConsoleCommandsTest {
  protected:
    void SetUp() override {
        // The base goes first because it destroys the registry, which would take a "give"
        // registered earlier with it.
        ConsoleCommandsTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-console-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        RegisterConsoleCommand("give", 2, kTwoInts, nullptr, HandlerA, nullptr, nullptr);
    }
    void TearDown() override {
        // The error_code overload reports file errors instead of throwing them, so the base
        // TearDown is still reached.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        ConsoleCommandsTest::TearDown();
    }
    std::string Write(const char* name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end
        // of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<std::string> Echoed() const {
        std::vector<std::string> echoed;
        for (const auto& [text, kind] : Printed()) {
            if (kind == 1) echoed.push_back(text);
        }
        return echoed;
    }
    std::string dir_;
};

TEST_F(CommandFileTest, RunsEachLineOnceAndSkipsComments) {
    struct Case {
        const char* label;
        std::string text;
    };
    // Each text must come down to the same two commands. A commented "give" that ran would add an
    // entry such as "A 9 9", and blank lines must add nothing.
    const Case cases[] = {
        {"crlf", "give 1 2\r\n; give 9 9\r\n/ give 8 8\r\n\r\ngive 3 4\r\n"},
        {"lf, no final line end", "give 1 2\n;give 9 9\n//give 8 8\ngive 3 4"},
        {"cr", "give 1 2\r;x\rgive 3 4\r\r"},
    };
    for (const Case& c : cases) {
        Ran().clear();
        Printed().clear();
        RunConsoleFile(Write("commands.txt", c.text).c_str(), 1);
        EXPECT_EQ(Ran(), (std::vector<std::string>{"A 1 2", "A 3 4"})) << c.label;
        EXPECT_EQ(Echoed(), (std::vector<std::string>{"give 1 2", "give 3 4"})) << c.label;
    }
    Printed().clear();
    RunConsoleFile(Write("quiet.txt", "give 5 6\n").c_str(), 0);
    EXPECT_TRUE(Echoed().empty());
}

TEST_F(CommandFileTest, UnreadableFileAndEmbeddedZeroAreHarmless) {
    RunConsoleFile((dir_ + "/missing.txt").c_str(), 1);
    RunConsoleFile(nullptr, 1);
    EXPECT_TRUE(Ran().empty());
    // The length is explicit because a plain literal would end at the embedded zero. It counts 9 +
    // 1 + 9 characters and the literal's own terminator, 20 in all; nothing after the first zero
    // may run.
    const std::string text("give 1 2\n\0give 3 4\n", 20);
    RunConsoleText(text.data(), text.size(), 0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"A 1 2"}));
}

std::string gSelfRunningFile;
// Records its entry before it runs the file, so every nesting level that reaches the handler
// counts, even one whose own file run is refused.
int RunFileHandler(const CommandArguments&) {
    Ran().push_back("run");
    RunConsoleFile(gSelfRunningFile.c_str(), 0);
    return 1;
}

TEST_F(CommandFileTest, FileThatRunsItselfEnds) {
    gSelfRunningFile = Write("loop.txt", "again\n");
    RegisterConsoleCommand("again", 0, nullptr, nullptr, RunFileHandler, nullptr, nullptr);
    RunConsoleFile(gSelfRunningFile.c_str(), 0);
    // One run per nesting level until the depth limit stops it.
    EXPECT_GT(Ran().size(), 1u);
    // The bounds leave the exact depth limit open: 2 to 99 runs pass.
    EXPECT_LT(Ran().size(), 100u);
}

// Ignores the result of "!!" and returns 1, so the outer lines still succeed when the innermost
// repeat is refused.
int RepeatingHandler(const CommandArguments&) {
    Ran().push_back("repeat");
    RunConsoleLine("!!");
    return 1;
}

TEST_F(ConsoleCommandsTest, HandlerRepeatingItsOwnLineEnds) {
    RegisterConsoleCommand("echo", 0, nullptr, nullptr, RepeatingHandler, nullptr, nullptr);
    EXPECT_EQ(RunConsoleLine("echo"), 1);  // nothing to repeat yet
    Ran().clear();
    EXPECT_EQ(RunConsoleLine("echo"), 1);  // now "!!" runs "echo" again, and again...
    EXPECT_GT(Ran().size(), 1u);
    EXPECT_LT(Ran().size(), 100u);
    // A count left at the limit by the nested runs would make this call fail.
    EXPECT_EQ(RunConsoleLine("echo"), 1);  // the nesting count went back to zero
}

}  // namespace
}  // namespace tessera
