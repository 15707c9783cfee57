/*
 * Exercises the parser through its public functions and then through application registration.
 * Most tests build a small argument list, parse it and read the outcome back through the getters,
 * which share one process-wide command line. Failure cases therefore also check that an earlier
 * good command line survives a refused one. The last two tests hand the arguments over in a
 * HostArgs, where a bad command line or a help request ends the process.
 */
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/host_args.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::app {
namespace {

// The parsed command line outlives a test body, so the framework is reset after each test.
class CommandLineTest : public ::testing::Test {
  protected:
    void TearDown() override { ResetApplicationFramework(); }

    // Puts a program name first, because parsing starts at index 1. The list has no null
    // terminator; the parser stays within the given count. The argument strings need to live only
    // during the call, since the values are copied.
    static CommandLineResult Parse(std::initializer_list<const char*> arguments) {
        std::vector<const char*> argv{"tessera"};
        argv.insert(argv.end(), arguments);
        return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    }
};

// Mixes the two ways of giving a value, as the next argument and after '='. "-7" begins with a
// dash but matches no option name, so it is taken as the launch number.
TEST_F(CommandLineTest, SwitchesAndValuesAreFoundByNumber) {
    const auto result = Parse(
        {"-window", "-launch-text", "maps/first.map", "-archive-override=over", "-launch-number", "-7"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.help);
    EXPECT_EQ(HasCommandLineSwitch(kSwitchDirect3D), 0);
    EXPECT_EQ(HasCommandLineSwitch(kSwitchOpenGL), 0);
    EXPECT_NE(HasCommandLineSwitch(kSwitchWindowed), 0);
    EXPECT_STREQ(GetCommandLineValue(kValueArchiveOverride), "over");
    EXPECT_STREQ(GetCommandLineValue(kValueLaunchText), "maps/first.map");
    EXPECT_STREQ(GetCommandLineValue(kValueLaunchNumber), "-7");
    // Numbers outside the tables answer "absent", never read out of bounds.
    EXPECT_EQ(HasCommandLineSwitch(3), 0);
    EXPECT_EQ(HasCommandLineSwitch(-1), 0);
    // Number 2 belongs to a switch and lies just below the first value, so its index would be -1.
    EXPECT_EQ(GetCommandLineValue(2), nullptr);
    // Number 6 is -host and inside the value range; it is null because the option was not given,
    // not because of the bounds check.
    EXPECT_EQ(GetCommandLineValue(6), nullptr);
}

// Walks the table itself, so a new row is covered without a change here, provided that its check
// accepts the fallback value "1". Each option is parsed on its own, so -host and -join never meet
// on one command line.
TEST_F(CommandLineTest, EveryOptionOfTheTableIsAcceptedAlsoWithTwoDashes) {
    support::TestTempDir dir;
    for (const auto& option : CommandLineOptions()) {
        if (std::string(option.name) == "-help") {
            continue;
        }
        // "1" passes as plain text, as a port, as a frame count and as a launch number. The
        // options below check their value more strictly: -players, for instance, starts at 2.
        std::string value = "1";
        if (std::string(option.name) == "-datadir") value = dir.path();
        if (std::string(option.name) == "-loglevel") value = "debug";
        if (std::string(option.name) == "-join") value = "127.0.0.1";
        if (std::string(option.name) == "-players") value = "2";
        // The second name gets an extra dash in front, so "-window" is also tried as "--window".
        for (const std::string& name : {std::string(option.name), "-" + std::string(option.name)}) {
            const auto result =
                option.argument != nullptr ? Parse({name.c_str(), value.c_str()}) : Parse({name.c_str()});
            EXPECT_TRUE(result.ok) << name << ": " << result.error;
            if (option.kind == OptionKind::Switch) {
                EXPECT_NE(HasCommandLineSwitch(option.number), 0) << name;
            }
            if (option.kind == OptionKind::Value) {
                // The right side is a std::string, so this compares the text and not the pointers.
                EXPECT_EQ(GetCommandLineValue(option.number), value) << name;
            }
        }
    }
}

TEST_F(CommandLineTest, AbsentValuesAreNullAndFrameworkOptionsDefault) {
    // Only the program name is passed, which is a valid command line and replaces whatever was
    // stored before.
    ASSERT_TRUE(Parse({}).ok);
    for (const int value : {3, 4, 5}) {
        EXPECT_EQ(GetCommandLineValue(value), nullptr);
    }
    for (const int flag : {0, 1, 2}) {
        EXPECT_EQ(HasCommandLineSwitch(flag), 0);
    }
    EXPECT_EQ(GetDataDirectoryOption(), nullptr);
    EXPECT_EQ(GetFramesOption(), -1);
    EXPECT_EQ(GetLogLevelOption(), -1);
}

TEST_F(CommandLineTest, FrameworkOptionsAreParsed) {
    support::TestTempDir dir;
    // Two trailing slashes: normalising folds them into one and the loop in CheckDataDirectory
    // removes that one, so the stored path equals the plain folder path.
    const std::string trailing = dir.path() + "//";
    const auto result = Parse({"-frames", "12", "-loglevel", "error", "-datadir", trailing.c_str()});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(GetFramesOption(), 12);
    // "error" is the first level name and so has number 0, which differs from the -1 of an absent
    // option.
    EXPECT_EQ(GetLogLevelOption(), 0);
    ASSERT_NE(GetDataDirectoryOption(), nullptr);
    EXPECT_EQ(std::string(GetDataDirectoryOption()), dir.path());
    EXPECT_TRUE(Parse({"-help"}).help);
}

TEST_F(CommandLineTest, BadCommandLinesAreRefusedWithAClearMessage) {
    support::TestTempDir dir;
    // The folder must really exist, or the check would stop at "no such folder" before it reaches
    // the length. The slash and the 250 characters add 251, so any temporary folder path of 8 or
    // more characters goes over the limit of 258.
    const std::string longPath = dir.path() + "/" + std::string(250, 'x');
    std::filesystem::create_directories(longPath);
    struct Case {
        std::vector<const char*> arguments;
        // Compared as a part of the error text, so a case can leave out the offending value that
        // follows.
        const char* message;
    };
    // The large numbers aim at the narrowing: 99999999999 fits long long but not a 32-bit frame
    // count, 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, and 65536
    // would do so as a 16-bit port. The last two cases hold options that are valid alone and fail
    // only in the check of combinations.
    const Case cases[] = {
        {{"-bogus"}, "unknown option: -bogus"},
        {{"--nope=1"}, "unknown option: --nope=1"},
        {{"stray"}, "unexpected argument: stray"},
        {{"-frames"}, "-frames: missing N"},
        {{"-launch-text", "-window"}, "-launch-text: missing MAP"},
        {{"-datadir"}, "-datadir: missing DIR"},
        {{"-frames", "ten"}, "-frames: not a frame count"},
        {{"-frames", "-1"}, "-frames: not a frame count"},
        {{"-frames", "99999999999"}, "-frames: not a frame count"},
        {{"-launch-number", "3x"}, "-launch-number: not a whole number"},
        {{"-launch-number", "4294967296"}, "-launch-number: not a whole number"},
        {{"-loglevel", "loud"}, "-loglevel: not one of"},
        {{"-datadir", "/no/such/folder/here"}, "-datadir: no such folder"},
        {{"-datadir", longPath.c_str()}, "-datadir: the folder's path is too long"},
        {{"-window=1"}, "-window: takes no value"},
        {{"-port", "0"}, "-port: not a port"},
        {{"-port", "65536"}, "-port: not a port"},
        {{"-players", "1"}, "-players: not a player count"},
        {{"-players", "13"}, "-players: not a player count"},
        {{"-join", "somewhere"}, "-join: not a numeric address"},
        {{"-join", "127.0.0.1:"}, "-join: not a numeric address"},
        {{"-join", "127.0.0.1:70000"}, "-join: not a numeric address"},
        {{"-host", "maps/a.tmap", "-join", "127.0.0.1"}, "a game is hosted or joined, not both"},
        {{"-join", "127.0.0.1", "-launch-text", "maps/a.tmap"}, "-launch-text: not with a network game"},
    };
    for (const auto& c : cases) {
        // A good command line first: a refused one must leave it as it was.
        ASSERT_TRUE(Parse({"-opengl"}).ok);
        // Built by hand because the Parse helper takes an initializer list and the cases hold
        // vectors.
        std::vector<const char*> argv{"tessera"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const auto result = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(result.ok) << c.message;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << "got: " << result.error;
        // -opengl is on none of the refused command lines, so a switch still set can only come
        // from the good one before it.
        EXPECT_NE(HasCommandLineSwitch(kSwitchOpenGL), 0) << c.message;
    }
}

TEST_F(CommandLineTest, AJoinAddressTakesItsPortOrTheDefault) {
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        std::uint16_t port;
    };
    for (const Case& c :
         {Case{"10.1.2.3", true, "10.1.2.3", 4000}, Case{"127.0.0.1:26501", true, "127.0.0.1", 26501},
          Case{"127.0.0.1:0", false, "", 0}, Case{":26501", false, "", 0},
          Case{"host.example:1", false, "", 0}, Case{nullptr, false, "", 0}}) {
        SCOPED_TRACE(c.text ? c.text : "null");
        JoinAddress address;
        ASSERT_EQ(SplitJoinAddress(c.text, 4000, address), c.ok);
        // A refused text leaves the output untouched, so there is nothing more to compare.
        if (!c.ok) continue;
        EXPECT_EQ(address.address, c.address);
        EXPECT_EQ(address.port, c.port);
    }
}

TEST_F(CommandLineTest, HelpTextListsEveryOptionWithItsDescription) {
    const std::string help = CommandLineHelpText();
    for (const auto& option : CommandLineOptions()) {
        // The two leading spaces match the start of a row and skip mentions inside descriptions,
        // which have one space in front. The trailing space keeps "-join" from matching the row of
        // "-join-save".
        const auto at = help.find(std::string("  ") + option.name + (option.argument ? " " : ""));
        ASSERT_NE(at, std::string::npos) << option.name;
        const auto lineEnd = help.find('\n', at);
        // The search is cut off at the end of the line, so a description printed in another
        // option's row does not count.
        EXPECT_NE(help.substr(at, lineEnd - at).find(option.description), std::string::npos) << option.name;
    }
}

// Registration is where a host's command line is judged: the process ends before anything starts.
using CommandLineDeathTest = CommandLineTest;

// EXPECT_EXIT runs each registration in a child process, so the exits don't end the test run. With
// the "threadsafe" style the child starts the test program anew and runs this test up to the
// statement in question. A bad command line exits with 2 and its message on standard error, a help
// request with 0.
TEST_F(CommandLineDeathTest, RegistrationEndsTheProcessOnBadCommandLinesAndHelp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char program[] = "tessera";
    char bogus[] = "-bogus";
    char frames[] = "-frames";
    char help[] = "-help";
    char* badArgv[] = {program, bogus, nullptr};
    char* missingArgv[] = {program, frames, nullptr};
    char* helpArgv[] = {program, help, nullptr};
    HostArgs bad{2, badArgv};
    HostArgs missing{2, missingArgv};
    HostArgs helpArgs{2, helpArgv};
    EXPECT_EXIT(RegisterApplication(MakeAppTag("game"), &bad), ::testing::ExitedWithCode(2),
                "unknown option: -bogus");
    EXPECT_EXIT(RegisterApplication(MakeAppTag("game"), &missing), ::testing::ExitedWithCode(2),
                "-frames: missing N");
    EXPECT_EXIT(RegisterApplication(MakeAppTag("game"), &helpArgs), ::testing::ExitedWithCode(0), "");
}

// Registers twice, with an unregistration in between, to show that the second command line
// replaces the first. The frame limit follows along: 4 from "-frames 4", then -1 once no -frames
// is given.
TEST_F(CommandLineTest, RegistrationTakesTheCommandLineFromTheHostValue) {
    char program[] = "tessera";
    char d3d[] = "-d3d";
    char frames[] = "-frames";
    char four[] = "4";
    char* argv[] = {program, d3d, frames, four, nullptr};
    HostArgs args{4, argv};
    RegisterApplication(MakeAppTag("game"), &args);
    EXPECT_TRUE(IsApplicationRegistered());
    EXPECT_NE(HasCommandLineSwitch(kSwitchDirect3D), 0);
    EXPECT_EQ(GetFrameLimit(), 4);
    // A null host value is an empty command line.
    UnregisterApplication(MakeAppTag("game"));
    RegisterApplication(MakeAppTag("game"), nullptr);
    EXPECT_EQ(HasCommandLineSwitch(kSwitchDirect3D), 0);
    EXPECT_EQ(GetFrameLimit(), -1);
    // The wrong tag does not undo the registration; the right one does, with the command line.
    UnregisterApplication(MakeAppTag("edit"));
    EXPECT_TRUE(IsApplicationRegistered());
    UnregisterApplication(MakeAppTag("game"));
    EXPECT_FALSE(IsApplicationRegistered());
}

}  // namespace
}  // namespace tessera::platform::app
