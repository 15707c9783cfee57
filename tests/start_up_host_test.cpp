// The program as a user starts it, with bad inputs: settings that cannot be read or are damaged,
// data folders without the data, damaged archives, extreme display values, no home folder, and
// many copies started at once. Each run has a private home.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host_process.h"
#include "platform/support/test_temp_dir.h"
#include "platform/support/test_zip.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace fs = std::filesystem;
using testing::HostProcess;
using testing::ReadWholeFile;

// The folder comes from the environment when it is set; otherwise it is the working directory, so
// without the variable the tests must be started from the source tree's root.
std::string SourceFolder() {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

std::string DemoData() {
    return SourceFolder() + "/data";
}

// Parent folders are made first, because opening an output stream does not create them. Binary
// mode keeps the bytes exactly as given, which the tests that compare whole files rely on, and a
// file already there is replaced.
void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
long Count(const std::string& text, const std::string& part) {
    long n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A scripted run on the demo data with the given extra options.
std::vector<std::string> DemoRun(std::vector<std::string> extra = {}) {
    // The limit of two frames makes the program end by itself, so a test can wait for its exit
    // status. Extra options go after these.
    std::vector<std::string> args = {"-datadir", DemoData(), "-frames", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

constexpr const char* kSettingsWithAlice =
    "# tessera settings 1\n[Tessera\\Interface]\nPlayerName=Alice\n[Tessera\\Video]\nDisplayWidth=1024\n";

// --- Settings that cannot be read -------------------------------------------------------------

TEST(StartUpHostTest, ASettingsFileThatCannotBeReadIsLeftAlone) {
    // A folder in the file's place cannot be read by anyone, root included.
    HostProcess host;
    fs::create_directories(host.SettingsFile());
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    EXPECT_NE(host.Stderr().find("settings: cannot read " + host.SettingsFile()), std::string::npos)
        << host.Stderr();
    // Exactly one match: the program must say that nothing is saved, and must not repeat it for
    // later attempts.
    EXPECT_EQ(Count(host.Stderr(), "changes are not saved"), 1) << host.Stderr();
    // The folder must still be there and still be empty, so the program neither replaced it with a
    // new settings file nor wrote anything inside it.
    EXPECT_TRUE(fs::is_directory(host.SettingsFile()));
    EXPECT_TRUE(fs::is_empty(host.SettingsFile()));
}

TEST(StartUpHostTest, ASettingsFileWithoutReadPermissionKeepsItsBytes) {
    HostProcess host;
    WriteFile(host.SettingsFile(), kSettingsWithAlice);
    chmod(host.SettingsFile().c_str(), 0);
    // Root reads through permission bits: the program runs as an unprivileged user then.
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0) host.RunAs(kNobody, kNobody);
    const int status = host.Run(TESSERA_HOST_PATH, DemoRun());
    // 126 and 127 are the usual statuses for a program that cannot be executed or is not found.
    // The other user may have no access to the build folder, which says nothing about settings, so
    // the test is skipped rather than failed.
    if (status == 126 || status == 127 || status == app::kExitHostFailure) {
        GTEST_SKIP() << "the build cannot be run by an unprivileged user here: " << host.Stderr();
    }
    EXPECT_EQ(status, app::kExitNormal) << host.Stderr();
    EXPECT_NE(host.Stderr().find("settings: cannot read " + host.SettingsFile() + " (Permission denied)"),
              std::string::npos)
        << host.Stderr();
    // The test reads the file itself next and, unless it runs as root, needs the permission back
    // for that.
    chmod(host.SettingsFile().c_str(), 0600);
    EXPECT_EQ(ReadWholeFile(host.SettingsFile()), kSettingsWithAlice);
}

// --- Damaged settings -------------------------------------------------------------------------

TEST(StartUpHostTest, AMalformedLineLosesOnlyItselfAndEveryDamagedVersionIsKept) {
    HostProcess host;
    const std::string first = std::string(kSettingsWithAlice) + "this line is not a setting\n";
    WriteFile(host.SettingsFile(), first);
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    EXPECT_NE(host.Stderr().find("line 6 skipped"), std::string::npos) << host.Stderr();
    const std::string saved = ReadWholeFile(host.SettingsFile());
    EXPECT_NE(saved.find("PlayerName=Alice"), std::string::npos) << saved;
    EXPECT_NE(saved.find("DisplayWidth=1024"), std::string::npos) << saved;
    // The copy set aside holds the complete damaged text, bad line included, while the settings
    // file itself has been written anew.
    EXPECT_EQ(ReadWholeFile(host.SettingsFile() + ".corrupt-1"), first);

    // A second, different damage replaces the file saved by the first run. It has to go to the
    // next free number, .corrupt-2, and leave the bytes in .corrupt-1 as they were.
    const std::string second = "[Tessera\\Interface]\nPlayerName=Bob\n[broken\n";
    WriteFile(host.SettingsFile(), second);
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    EXPECT_NE(ReadWholeFile(host.SettingsFile()).find("PlayerName=Bob"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(host.SettingsFile() + ".corrupt-1"), first);
    EXPECT_EQ(ReadWholeFile(host.SettingsFile() + ".corrupt-2"), second);
}

TEST(StartUpHostTest, AHundredThousandSettingsStartQuicklyAndAreAllKept) {
    HostProcess host;
    std::string content = kSettingsWithAlice;
    content += "[Many]\n";
    for (int i = 0; i < 100000; ++i) content += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    WriteFile(host.SettingsFile(), content);
    // The temporary file of a save that was killed: its process has ended.
    const std::string stale = host.SettingsFile() + ".tmp999999999.0";
    WriteFile(stale, "half a file");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    // Finding each key by a scan took about 25 s; the sanitizer build needs well under 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const std::string saved = ReadWholeFile(host.SettingsFile());
    // The newlines on both sides make this match a whole line, and it is the last key written, so
    // a list cut short would fail here.
    EXPECT_NE(saved.find("\nKey99999=99999\n"), std::string::npos);
    EXPECT_NE(saved.find("PlayerName=Alice"), std::string::npos);
    // The leftover carries a process number in its name. A start has to remove it, or such files
    // would pile up beside the settings.
    EXPECT_FALSE(fs::exists(stale));
}

// --- Exit status of a failed start ------------------------------------------------------------

TEST(StartUpHostTest, EveryFailedStartEndsWithItsOwnExitStatus) {
    const platform::support::TestTempDir folders;
    const std::string empty = folders / "empty";
    // The folder must exist, or the run would fail earlier with the "no such folder" status of the
    // command line check.
    fs::create_directories(empty);
    const std::string notAnArchive = folders / "garbage";
    // Here "base" is a plain file, so it is opened as an archive and refused. In the next folder
    // "base" is a directory, which the program accepts as well.
    WriteFile(notAnArchive + "/base", "plain text where the base archive should be");
    const std::string noFont = folders / "nofont";
    // This data can be opened, so the run gets past the check for game data and fails only in a
    // later start step, the one that needs a font name.
    WriteFile(noFont + "/base/constants/misc.txt", "[Misc]\nNothing=0\n");

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Several causes share kExitNoGameData, so the status alone cannot tell them apart; the
    // message looked for in the error output does. The good run at the end shows that the same
    // check passes when nothing is wrong.
    const Case cases[] = {
        {"a data folder without the data",
         {"-datadir", empty, "-frames", "1"},
         app::kExitNoGameData,
         "The game data could not be opened."},
        {"a damaged base archive",
         {"-datadir", notAnArchive, "-frames", "1"},
         app::kExitNoGameData,
         "not an archive, or a damaged one"},
        // The program's own folder in the build tree holds no data.
        {"no -datadir where the program's folder has none",
         {"-frames", "1"},
         app::kExitNoGameData,
         "no base archive"},
        {"a failed start step", {"-datadir", noFont, "-frames", "1"}, app::kExitStartFailed, "name no font"},
        {"a -datadir that does not exist",
         {"-datadir", folders / "missing"},
         app::kExitBadCommandLine,
         "no such folder"},
        {"a good run", DemoRun(), app::kExitNormal, "game constants:"},
    };
    for (const Case& c : cases) {
        // A new host for each case gives it a private home, so no settings or state left by one
        // case can affect the next.
        HostProcess host;
        EXPECT_EQ(host.Run(TESSERA_HOST_PATH, c.args), c.status) << c.what << "\n" << host.Stderr();
        EXPECT_NE(host.Stderr().find(c.message), std::string::npos) << c.what << "\n" << host.Stderr();
    }
}

// --- Errors reach a log -----------------------------------------------------------------------

TEST(StartUpHostTest, TheLibrarysErrorsReachTheErrorLogInTheStateFolder) {
    for (const bool ownStateFolder : {false, true}) {
        HostProcess host;
        const std::string state = host.HomeFolder() + "/state";
        // With the variable set, the program adds its own "tessera" folder below the given one;
        // without it, the log belongs in the default state folder of the private home. The path
        // read below follows the same choice.
        if (ownStateFolder) host.SetEnv("XDG_STATE_HOME", state);
        // Unlike the other settings texts, this one lacks the opening "# tessera settings 1" line,
        // though each of its lines is well formed. The log is expected to call the file damaged.
        WriteFile(host.SettingsFile(), "[Tessera\\Interface]\nPlayerName=Alice\n");
        EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
        const std::string log =
            ReadWholeFile((ownStateFolder ? state + "/tessera" : host.StateFolder()) + "/errors.log");
        EXPECT_NE(log.find("settings: " + host.SettingsFile() + " is damaged"), std::string::npos)
            << "state folder " << (ownStateFolder ? state : host.StateFolder()) << ":\n"
            << log;
    }
}

TEST(StartUpHostTest, ADamagedEntryOfTheBaseArchiveIsAFailedLoadThatSaysWhere) {
    const platform::support::TestTempDir data;
    // The demo base folder as a zip, one entry with damaged compressed bytes.
    std::vector<std::pair<std::string, std::string>> entries;
    const fs::path base = DemoData() + "/base";
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (!entry.is_regular_file()) continue;
        // Names are taken relative to the base folder and with forward slashes, as entries in a
        // zip are named, so "constants/combat.txt" below matches one of them.
        entries.emplace_back(fs::relative(entry.path(), base).generic_string(), ReadWholeFile(entry.path()));
    }
    WriteFile(data / "base", platform::support::MakeZip(entries, "", "constants/combat.txt"));
    // This file lies beside the base folder, not in it, so the zip does not contain it and it has
    // to be copied on its own.
    WriteFile(data / "startup_messages.txt", ReadWholeFile(DemoData() + "/startup_messages.txt"));
    // An optional archive that is damaged is named too.
    WriteFile(data / "patch", "not an archive");
    HostProcess host;
    // The run still ends normally: a damaged entry or optional archive costs a warning that names
    // it, not the start.
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, {"-datadir", data.path(), "-frames", "1"}), app::kExitNormal)
        << host.Stderr();
    EXPECT_NE(host.Stderr().find("[warning] archives: cannot read constants/combat.txt in " + data.path() +
                                 "/base"),
              std::string::npos)
        << host.Stderr();
    EXPECT_NE(host.Stderr().find("from 3 files"), std::string::npos) << host.Stderr();
    EXPECT_NE(host.Stderr().find("[warning] archives: cannot open " + data.path() + "/patch"),
              std::string::npos)
        << host.Stderr();
}

// --- Display values ---------------------------------------------------------------------------

TEST(StartUpHostTest, ExtremeDisplayValuesAndAMissingAdapterStillStart) {
    HostProcess host;
    // The numbers are the largest and smallest 32-bit signed integers, where adding one or
    // changing the sign overflows. Adapter 1 is asked for as well, although it turns out to have
    // no display mode.
    WriteFile(host.SettingsFile(),
              "# tessera settings 1\n[Tessera\\Video]\nDisplayWidth=2147483647\nDisplayHeight=-2147483648\n"
              "DisplayBits=2147483647\nRefreshRate=-2147483648\nDisplayAdapter=1\n");
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    const std::string log = host.Stderr();
    // "runtime error" is how the undefined behaviour sanitizer begins its reports, so in a build
    // with it an overflow in the display arithmetic fails the test.
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    EXPECT_NE(log.find("DisplayWidth=2147483647"), std::string::npos) << log;
    EXPECT_NE(log.find("adapter 1 has no display mode"), std::string::npos) << log;
    // The missing adapter is reported, yet a display mode must still be found in some other way.
    EXPECT_EQ(log.find("could not set up a display mode"), std::string::npos) << log;
}

// --- Folders that are missing or unusable -----------------------------------------------------

TEST(StartUpHostTest, AFirstRunMakesTheFoldersItWritesTo) {
    HostProcess host;
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    // The demo data's definition files load without a single error.
    EXPECT_EQ(ReadWholeFile(host.StateFolder() + "/definition_errors.log"), "");
    EXPECT_TRUE(fs::exists(host.SettingsFile()));
}

// The intro movie plays to its end on the first start only (headless it runs at once).
TEST(StartUpHostTest, TheIntroMoviePlaysOnTheFirstStartOnly) {
    // Both runs use one host and therefore one home, where the first run leaves its mark. A second
    // host would be a first start again.
    HostProcess host;
    ASSERT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    EXPECT_NE(host.Stderr().find("intro.movie: 50 pictures shown"), std::string::npos) << host.Stderr();
    ASSERT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << host.Stderr();
    EXPECT_EQ(host.Stderr().find("pictures shown"), std::string::npos) << host.Stderr();
}

// A damaged definition file in a copy of the demo data: its errors go to the definition error log
// with file and line, the other files load and the game runs.
TEST(StartUpHostTest, DamagedDefinitionFilesAreLoggedAndTheGameRuns) {
    platform::support::TestTempDir copy;
    fs::copy(DemoData(), copy.path(), fs::copy_options::recursive);
    const std::string frames = copy.path() + "/base/ui/frames/";
    WriteFile(frames + "main_menu.frames", "Define \"Frame\" \"Fine\" { }\nDefine \"Gadget\" \"Broken\" { }\n");
    // Appending keeps the files already listed, which must still load, and adds one name that has
    // no file behind it.
    std::ofstream(frames + "frame_files.list", std::ios::app) << "ui\\frames\\missing.frames\n";
    HostProcess host;
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, {"-datadir", copy.path(), "-frames", "2"}), app::kExitNormal)
        << host.Stderr();
    const std::string log = ReadWholeFile(host.StateFolder() + "/definition_errors.log");
    EXPECT_NE(log.find("ui\\frames\\main_menu.frames(2): unknown definition type \"Gadget\""), std::string::npos)
        << log;
    EXPECT_NE(log.find("cannot read the definition file ui\\frames\\missing.frames"), std::string::npos) << log;
    // One newline per error: the two faults planted above and nothing else, so the first fault
    // sets off no further errors.
    EXPECT_EQ(Count(log, "\n"), 2) << log;
}

TEST(StartUpHostTest, SettingsThatCannotBeSavedAreReportedOnce) {
    struct Case {
        const char* what;
        bool noHome;
    };
    for (const Case c : {Case{"no HOME", true}, Case{"a file where the settings folder should be", false}}) {
        HostProcess host;
        if (c.noHome) {
            // An empty optional takes HOME out of the program's environment altogether.
            host.SetEnv("HOME", std::nullopt);
        } else {
            // A plain file at the folder's path means that the folder cannot be created, so no
            // settings file can be written in it.
            WriteFile(host.SettingsFolder(), "in the way");
        }
        EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun()), app::kExitNormal) << c.what << "\n"
                                                                            << host.Stderr();
        EXPECT_EQ(Count(host.Stderr(), "changes are not saved"), 1) << c.what << "\n" << host.Stderr();
        // "from ," would appear if a message were put together with an empty path, as could happen
        // when there is no home.
        EXPECT_EQ(host.Stderr().find("from ,"), std::string::npos) << c.what << "\n" << host.Stderr();
    }
}

// --- One instance at a time -------------------------------------------------------------------

// Copies of the program started at one instant on one lock folder: the number that ran.
int CopiesThatRun(const int copies) {
    const platform::support::TestTempDir runtime;
    int gate[2];
    // -1 can never equal the one running copy that the caller expects, so a failed pipe fails the
    // test.
    if (pipe(gate) != 0) return -1;
    std::vector<std::unique_ptr<HostProcess>> hosts;
    for (int i = 0; i < copies; ++i) {
        auto host = std::make_unique<HostProcess>();
        // Each copy has its own home but all share this runtime folder, so the lock in it is the
        // only thing they compete for.
        host->SetEnv("XDG_RUNTIME_DIR", runtime.path());
        host->SetStartGate(gate);
        // No frame limit: the copy that runs holds the claim until it is told to stop.
        EXPECT_TRUE(host->Start(TESSERA_HOST_PATH, {"-datadir", DemoData(), "-loglevel", "debug"}));
        hosts.push_back(std::move(host));
    }
    // A reader of a pipe sees its end only after every write end is closed, so this process must
    // close its own too, and only after all copies have been started.
    close(gate[0]);
    close(gate[1]);  // all start at once

    // Every copy but one gives up on its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With 8 copies the wait ends as soon as 7 have exited. If two were running, only 6 would
    // exit, the 30 seconds would pass, and the count below would give 2.
    while (std::chrono::steady_clock::now() < deadline &&
           std::count_if(hosts.begin(), hosts.end(), [](auto& host) { return host->Poll().has_value(); }) <
               copies - 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Give a second winner the time to show itself by running on.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int running = 0;
    for (auto& host : hosts) {
        // A copy that has ended must have done so because it found another one running, and that
        // counts as a normal exit, not a failure.
        if (host->Poll()) {
            EXPECT_EQ(*host->Poll(), app::kExitNormal) << host->Stderr();
            EXPECT_NE(host->Stderr().find("already running"), std::string::npos) << host->Stderr();
            continue;
        }
        ++running;
        // Signals end the loop once it runs.
        EXPECT_TRUE(host->WaitForOutput("step: SetMainThreadIdentity")) << host->Stderr();
        // The signal is sent only after the awaited step has been logged; an earlier one could
        // arrive before the program is ready to end its loop in good order.
        host->Signal(SIGINT);
        EXPECT_EQ(host->Wait(), app::kExitNormal) << host->Stderr();
        EXPECT_EQ(host->Stderr().find("already running"), std::string::npos) << host->Stderr();
    }
    return running;
}

TEST(StartUpHostTest, OfManyCopiesStartedAtOnceExactlyOneRuns) {
    // Which copy wins is a race that may come out right by luck, so it is run several times, each
    // on a new lock folder.
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(CopiesThatRun(8), 1) << "round " << round;
    }
}

// --- Diagnostics and documentation -------------------------------------------------------------

TEST(StartUpHostTest, TheLogLevelHoldsFromTheFirstStep) {
    HostProcess host;
    EXPECT_EQ(host.Run(TESSERA_HOST_PATH, DemoRun({"-loglevel", "debug"})), app::kExitNormal);
    const std::vector<std::string> steps = testing::LoggedSteps(host.Stderr());
    // The size is asserted first because the next lines index the list. The first steps can appear
    // in it only if the level was already in force when they ran.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "SetFrameClock");
    EXPECT_EQ(steps[1], "RegisterApplication");
}

TEST(StartUpHostTest, TheReadmeDescribesEveryOptionAsTheHelpDoes) {
    HostProcess host;
    ASSERT_EQ(host.Run(TESSERA_HOST_PATH, {"-help"}), app::kExitNormal);
    const std::string readme = ReadWholeFile(SourceFolder() + "/README.md");
    std::istringstream lines(host.Stdout());
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only lines that begin with two spaces and a dash describe an option; headings and other
        // text are passed over.
        if (line.rfind("  -", 0) != 0) continue;
        // "  -name ARG    description": the README row is "| `-name ARG` | description...".
        const std::size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        // For "  -name ARG    description" the gap is at 11, so 9 characters from position 2 give
        // "-name ARG". The single space inside it does not end the name, and the description
        // starts at 15.
        const std::string option = line.substr(2, gap - 2);
        const std::string description = line.substr(line.find_first_not_of(' ', gap));
        ++options;
        const std::string row = "| `" + option + "` | ";
        const std::size_t at = readme.find(row);
        ASSERT_NE(at, std::string::npos) << "no README row for " << option;
        // This takes the rest of the row up to its newline. On a last line without one the length
        // becomes huge, and substr stops at the end of the text.
        std::string documented = readme.substr(at + row.size(), readme.find('\n', at) - at - row.size());
        // The README may set words in backticks that the plain help text does not have, so they
        // are dropped before comparing.
        std::erase(documented, '`');
        // Finding the text at position 0 is a test for a prefix: the README may say more than the
        // help, but must begin with the same words.
        EXPECT_EQ(documented.rfind(description, 0), 0u)
            << "README row of " << option << " should begin: " << description << "\nit is: " << documented;
    }
    // If the layout of the help changed and no line matched, the loop would check nothing and
    // pass; at least six options must have been compared.
    EXPECT_GT(options, 5);
}

}  // namespace
}  // namespace tessera
