/*
 * Tests the registry through its public functions against real files in a temporary folder. The
 * fixture points XDG_CONFIG_HOME at that folder and resets the shared registry around each test,
 * as the cache outlives a single test. Within a test, ResetRegistry stands for a restart: it drops
 * the cache, so the values read next must come from the file. Tests of failures provoke them with
 * the file system, the environment or process limits, and some count the reports that reach the
 * error callback.
 */
#include "platform/support/registry.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {
namespace {

// A missing file and an empty one both read as "", so tests that care about the difference ask
// std::filesystem::exists.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points the settings at a temporary configuration folder and puts the environment back after.
class RegistryTest : public testing::Test {
  protected:
    // The old values are saved before the override. The reset comes last, so the next access loads
    // from the new folder and not from a cache the test before left behind.
    void SetUp() override {
        Save("XDG_CONFIG_HOME", savedConfig_);
        Save("HOME", savedHome_);
        ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        ResetRegistry();
    }
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", savedConfig_);
        Restore("HOME", savedHome_);
        // Without this the registry would keep values from a folder that belongs to the finished
        // test.
        ResetRegistry();
    }
    std::string SettingsPath() const { return dir_ / "tessera/settings.cfg"; }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // folder.
    TestTempDir dir_;

  private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        // An unset variable leaves the slot without a value, which Restore turns into unsetenv. A
        // variable set to "" is kept apart from that and comes back as "".
        if (const char* value = std::getenv(name)) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> savedConfig_;
    std::optional<std::string> savedHome_;
};

TEST_F(RegistryTest, ABatchWritesItsChangesOnceWhenItEnds) {
    ASSERT_TRUE(RegistrySetNumber("Video", "Width", 800));
    const std::string before = ReadWhole(SettingsPath());
    {
        // The depth goes 1, 2 and back to 1 when nested ends, which must not write. Only the end
        // of this outer batch brings it to 0 and saves both changes.
        const RegistryBatch batch;
        {
            const RegistryBatch nested;
            ASSERT_TRUE(RegistrySetNumber("Video", "Width", 1024));
        }
        ASSERT_TRUE(RegistrySetText("Video", "Mode", "full"));
        EXPECT_EQ(ReadWhole(SettingsPath()), before) << "nothing reaches the file inside a batch";
    }
    // Dropping the cache makes the checks below prove what the file holds.
    ResetRegistry();
    std::int32_t width = 0;
    char mode[16] = {};
    EXPECT_TRUE(RegistryGetNumber("Video", "Width", &width));
    EXPECT_EQ(width, 1024);
    EXPECT_TRUE(RegistryGetText("Video", "Mode", mode, sizeof mode));
    EXPECT_STREQ(mode, "full");
}

TEST_F(RegistryTest, ValuesSurviveAResetAndReloadFromTheFile) {
    EXPECT_EQ(RegistryFilePath(), SettingsPath());
    ASSERT_TRUE(RegistrySetNumber("Video", "Width", 1024));
    ASSERT_TRUE(RegistrySetNumber("Video", "Gamma", -3));
    ASSERT_TRUE(RegistrySetText("Game\\Paths", "Log File", "C:\\logs\\game.log"));
    // Hard for a format of one value per line: a real line break, an equals sign, a backslash
    // followed by the letter n, and a carriage return at the end must all come back unchanged.
    ASSERT_TRUE(RegistrySetText("Misc", "Odd", "line1\nline2 = \\n not an escape\r"));
    ASSERT_TRUE(RegistrySetText("Misc", "Empty", ""));
    ResetRegistry();

    std::int32_t number = 0;
    EXPECT_TRUE(RegistryGetNumber("video", "WIDTH", &number));  // letter case does not matter
    EXPECT_EQ(number, 1024);
    EXPECT_TRUE(RegistryGetNumber("Video", "Gamma", &number));
    EXPECT_EQ(number, -3);
    char text[64];
    EXPECT_TRUE(RegistryGetText("Game\\Paths", "Log File", text, sizeof text));
    EXPECT_STREQ(text, "C:\\logs\\game.log");
    EXPECT_TRUE(RegistryGetText("Misc", "Odd", text, sizeof text));
    EXPECT_STREQ(text, "line1\nline2 = \\n not an escape\r");
    EXPECT_TRUE(RegistryGetText("Misc", "Empty", text, sizeof text));
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(RegistryGetText("Video", "Width", text, sizeof text));  // a number reads as text
    EXPECT_STREQ(text, "1024");
    // Five bytes hold four characters and the terminator, so the text is cut to "C:\l" and the
    // call still returns true.
    EXPECT_TRUE(RegistryGetText("Game\\Paths", "Log File", text, 5));  // bounded
    EXPECT_STREQ(text, "C:\\l");

    EXPECT_FALSE(RegistryGetNumber("Game\\Paths", "Log File", &number));  // not a number
    EXPECT_FALSE(RegistryGetNumber("Video", "Missing", &number));
    EXPECT_FALSE(RegistryGetText("Nowhere", "Width", text, sizeof text));
    // The buffer held "C:\l" from the bounded read, so this shows that a miss empties it.
    EXPECT_STREQ(text, "");
}

TEST_F(RegistryTest, OverwriteAndDelete) {
    ASSERT_TRUE(RegistrySetNumber("S", "v", 1));
    // Differs from the line above only in letter case, so it must replace the value and not add a
    // second one.
    ASSERT_TRUE(RegistrySetNumber("s", "V", 2));
    ResetRegistry();
    std::int32_t number = 0;
    EXPECT_TRUE(RegistryGetNumber("S", "v", &number));
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(RegistryDeleteValue("S", "V"));
    // The first call has removed the value, so there is nothing left to delete and the result is
    // false.
    EXPECT_FALSE(RegistryDeleteValue("S", "V"));
    ResetRegistry();
    EXPECT_FALSE(RegistryGetNumber("S", "v", &number));
}

TEST_F(RegistryTest, NumbersParseWholeTextsWithinThirtyTwoBits) {
    // The limits are taken from both sides: 4294967295 wraps to -1 and one more is refused;
    // -2147483648 is the lowest value and one less is refused. Leading spaces, trailing letters
    // and texts without digits are no numbers.
    const struct {
        const char* text;
        bool found;
        std::int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"-2147483648", true, INT32_MIN},
        {"4294967295", true, -1},
        {"4294967296", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 5", false, 0},
        {"-2147483649", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(RegistrySetText("N", "v", c.text));
        // Not among the expected values, so a call that returns true without storing anything
        // would be noticed.
        std::int32_t value = 12345;
        EXPECT_EQ(RegistryGetNumber("N", "v", &value), c.found);
        if (c.found) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_F(RegistryTest, UnusableNamesAreRefused) {
    EXPECT_FALSE(RegistrySetText("", "v", "x"));
    EXPECT_FALSE(RegistrySetText("S", "", "x"));
    EXPECT_FALSE(RegistrySetText(nullptr, "v", "x"));
    EXPECT_FALSE(RegistrySetText("Bad]", "v", "x"));
    EXPECT_FALSE(RegistrySetText("S", "a=b", "x"));
    EXPECT_FALSE(RegistrySetText("S", "a\nb", "x"));
    // Set turns these names down before it loads or saves, so not even an empty settings file
    // appears.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(RegistryTest, ADamagedFileKeepsWhatCanBeReadAndACopyOfItself) {
    using namespace std::string_literals;
    // Two contents hold a zero byte, so they are built with an explicit length or the s suffix;
    // from a plain literal the string would end at that byte. In the broken section case the
    // Width=1 after "[Sound" must be dropped: if it fell to the section before, Video/Width would
    // read 1 and not 800.
    const struct {
        const char* what;
        std::string content;
        bool widthRead;  // Video/Width=800 survives
    } cases[] = {
        {"binary", std::string("\x7f\x45LF\0\x01\x02", 7), false},
        {"no header", "[Video]\nWidth=800\n", true},
        {"line without value", "# tessera settings 1\n[Video]\nWidth=800\nDepth\n", true},
        {"value outside a section", "# tessera settings 1\nDepth=32\n[Video]\nWidth=800\n", true},
        {"broken section and its values", "# tessera settings 1\n[Video]\nWidth=800\n[Sound\nWidth=1\n",
         true},
        {"zero byte in a line", "# tessera settings 1\n[Video]\nWidth=800\nDe\0pth=1\n"s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copies of the case before as well, so each case finds its own copy under
        // number 1.
        std::filesystem::remove_all(dir_ / "tessera");
        dir_.Write("tessera/settings.cfg", c.content);
        ResetRegistry();
        std::int32_t number = 0;
        EXPECT_EQ(RegistryGetNumber("Video", "Width", &number), c.widthRead);
        if (c.widthRead) {
            EXPECT_EQ(number, 800);
        }
        EXPECT_FALSE(RegistryGetNumber("Sound", "Width", &number))
            << "values of a broken section are skipped";
        // The first change is what triggers the copy; reading a damaged file alone writes nothing.
        ASSERT_TRUE(RegistrySetNumber("Video", "Height", 600));
        EXPECT_EQ(ReadWhole(SettingsPath() + ".corrupt-1"), c.content);
        ResetRegistry();
        EXPECT_TRUE(RegistryGetNumber("Video", "Height", &number));
        // Read from the rewritten file: the values that survived the damage were saved along with
        // the new one.
        EXPECT_EQ(RegistryGetNumber("Video", "Width", &number), c.widthRead);
    }
}

TEST_F(RegistryTest, EveryDamagedVersionGetsItsOwnCopy) {
    const std::string first = "[Video]\nWidth=800\n";
    const std::string second = "# tessera settings 1\n[Video]\nWidth\n";
    // Each round saves twice. The first save copies the damaged text and writes a sound file; the
    // second, after a reset, must find no damage. Two rounds therefore leave exactly two copies.
    for (const std::string& content : {first, second}) {
        dir_.Write("tessera/settings.cfg", content);
        ResetRegistry();
        ASSERT_TRUE(RegistrySetNumber("Video", "Height", 600));
        // Written clean: the next run has nothing to copy.
        ResetRegistry();
        // A value other than 600, so that this is a real change and the file is written again.
        ASSERT_TRUE(RegistrySetNumber("Video", "Height", 601));
    }
    EXPECT_EQ(ReadWhole(SettingsPath() + ".corrupt-1"), first);
    EXPECT_EQ(ReadWhole(SettingsPath() + ".corrupt-2"), second);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".corrupt-3"));
    // An empty file is no damage worth a copy.
    dir_.Write("tessera/settings.cfg", "");
    ResetRegistry();
    ASSERT_TRUE(RegistrySetNumber("Video", "Height", 602));
    EXPECT_FALSE(std::filesystem::exists(SettingsPath() + ".corrupt-3"));
}

// Counts the reports of one code that reach the error callback.
struct ReportCounter {
    static inline std::uint32_t code = 0;
    static inline int count = 0;
    static int Callback(const std::uint32_t reported, std::uintptr_t text, std::uintptr_t, std::uintptr_t,
                        std::uintptr_t) {
        EXPECT_TRUE(IsLibraryTextError(reported));
        EXPECT_NE(text, 0u);
        if (reported == code) ++count;
        return 1;
    }
    explicit ReportCounter(const std::uint32_t wanted) {
        code = wanted;
        count = 0;
        SetErrorCallback(Callback);
    }
    ~ReportCounter() { RemoveErrorCallback(Callback); }
};

TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverWritten) {
    // A folder in the file's place cannot be read by anyone, root included.
    std::filesystem::create_directories(SettingsPath());
    ResetRegistry();
    // Set up before the first access, because the report is made while the file loads.
    const ReportCounter unreadable(kLibraryErrorSettingsUnreadable);
    std::int32_t number = 0;
    // On Linux a folder can be opened for reading but the read itself fails, so this goes through
    // the read error in ReadWhole; the part with permission bits below fails at open.
    EXPECT_FALSE(RegistryGetNumber("Video", "Width", &number));
    EXPECT_EQ(ReportCounter::count, 1);
    // False because nothing reached the disk, although the cache has taken the value, as the last
    // check of this part shows.
    EXPECT_FALSE(RegistrySetNumber("Video", "Width", 1024));
    EXPECT_FALSE(RegistryFlush());
    EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
    // Neither a copy nor a temporary file may be put inside the folder that stands in the file's
    // place.
    EXPECT_TRUE(std::filesystem::is_empty(SettingsPath()));
    // The change is kept for this run.
    EXPECT_TRUE(RegistryGetNumber("Video", "Width", &number));
    EXPECT_EQ(number, 1024);

    // Permission bits stop every user but root.
    if (::geteuid() == 0) return;
    std::filesystem::remove(SettingsPath());
    const std::string content = "# tessera settings 1\n[Interface]\nPlayerName=Alice\n";
    dir_.Write("tessera/settings.cfg", content);
    ::chmod(SettingsPath().c_str(), 0);
    ResetRegistry();
    char name[16] = {};
    EXPECT_FALSE(RegistryGetText("Interface", "PlayerName", name, sizeof name));
    EXPECT_FALSE(RegistrySetText("Interface", "PlayerName", "Player"));
    ::chmod(SettingsPath().c_str(), 0600);
    // The permission is given back first, since the test could not read the file either. The same
    // content proves that the refused Set left it alone.
    EXPECT_EQ(ReadWhole(SettingsPath()), content);
}

TEST_F(RegistryTest, ASaveThatCannotHappenIsReportedOnce) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    ResetRegistry();
    EXPECT_EQ(RegistryFilePath(), "");
    // Three saves fail below, from two sets and a flush, but the warning is given again only after
    // a save has succeeded, so the count stays 1.
    const ReportCounter notSaved(kLibraryErrorSettingsNotSaved);
    EXPECT_FALSE(RegistrySetNumber("Video", "Width", 1024));
    EXPECT_FALSE(RegistrySetNumber("Video", "Height", 768));
    EXPECT_FALSE(RegistryFlush());
    EXPECT_EQ(ReportCounter::count, 1);
    std::int32_t number = 0;
    // With no folder at all the registry still works from its cache for this run.
    EXPECT_TRUE(RegistryGetNumber("Video", "Height", &number));
}

TEST_F(RegistryTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
    // A process that has ended left its temporary file; a running one keeps its own.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _exit ends the child at once, so it runs neither the rest of the test nor the exit handlers
    // it inherited.
    if (ended == 0) ::_exit(0);
    // Waiting also reaps the child. Until then its process number would still exist, and its file
    // could pass for that of a running process.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string stale = dir_.Write("tessera/settings.cfg.tmp" + std::to_string(ended) + ".0", "half");
    // The parent of the test is still running, so its number stands for a live process.
    const std::string live = dir_.Write("tessera/settings.cfg.tmp" + std::to_string(::getppid()) + ".3", "x");
    // Carries the number of the ended process but another base name, so the clean-up must leave it
    // alone.
    const std::string other = dir_.Write("tessera/notes.tmp" + std::to_string(ended) + ".0", "mine");
    ResetRegistry();
    // Any first access will do, as the clean-up is part of loading; a null out is allowed.
    EXPECT_FALSE(RegistryGetNumber("Video", "Width", nullptr));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST_F(RegistryTest, AHundredThousandValuesLoadAndSaveQuickly) {
    constexpr int kValues = 100000;
    std::string content = "# tessera settings 1\n[Many]\n";
    for (int i = 0; i < kValues; ++i) content += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    dir_.Write("tessera/settings.cfg", content);
    ResetRegistry();
    // CPU time of this thread: a loaded machine stretches wall time, not the work done.
    const auto cpuSeconds = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    // Taken before the first access, so the measured time covers the parsing of the whole file,
    // the lookups and one full save.
    const double start = cpuSeconds();
    std::int32_t number = 0;
    ASSERT_TRUE(RegistryGetNumber("many", "KEY99999", &number));
    EXPECT_EQ(number, 99999);
    // The step of 997 spreads 101 lookups over the whole table.
    for (int i = 0; i < kValues; i += 997) {
        ASSERT_TRUE(RegistryGetNumber("Many", ("Key" + std::to_string(i)).c_str(), &number));
        ASSERT_EQ(number, i);
    }
    ASSERT_TRUE(RegistrySetNumber("Many", "Key5", -5));
    // A lookup by scanning took tens of seconds here.
    EXPECT_LT(cpuSeconds() - start, 2.0);
    ResetRegistry();
    ASSERT_TRUE(RegistryGetNumber("Many", "Key5", &number));
    EXPECT_EQ(number, -5);
    // A value that was not touched must survive the rewrite of the whole file.
    ASSERT_TRUE(RegistryGetNumber("Many", "Key99999", &number));
}

TEST_F(RegistryTest, MissingFolderReadsAsEmptyAndIsCreatedOnWrite) {
    ResetRegistry((dir_ / "deep/er/folder").c_str());
    std::int32_t number = 0;
    // A missing folder counts as a missing file, not as a failed read; otherwise the Set below
    // would be refused.
    EXPECT_FALSE(RegistryGetNumber("A", "b", &number));
    ASSERT_TRUE(RegistrySetNumber("A", "b", 7));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "deep/er/folder/settings.cfg"));
}

TEST_F(RegistryTest, FallsBackToHomeWithoutXdgConfigHome) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", dir_.path().c_str(), 1);
    ResetRegistry();
    // The file need not exist: the path is built from the environment without loading anything.
    EXPECT_EQ(RegistryFilePath(), dir_ / ".config/tessera/settings.cfg");
    // A relative XDG_CONFIG_HOME is ignored, as the convention asks.
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);
    ResetRegistry();
    EXPECT_EQ(RegistryFilePath(), dir_ / ".config/tessera/settings.cfg");
}

TEST_F(RegistryTest, FailedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(RegistrySetText("Keep", "me", "safe"));
    const std::string before = ReadWhole(SettingsPath());

    // Make every write beyond a few bytes fail (this works for any user, root included).
    struct sigaction ignore {};
    struct sigaction previous {};
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, write fails with an error and the code under test can handle it.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Only the soft limit is lowered, so a process without privileges can raise it again
    // afterwards.
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = RegistrySetText("Keep", "big", std::string(4000, 'z').c_str());
    const bool flushed = RegistryFlush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    // Checked only after the limit is lifted, because test output that goes to a file would hit
    // the limit too.
    EXPECT_FALSE(written);
    EXPECT_FALSE(flushed);
    EXPECT_EQ(ReadWhole(SettingsPath()), before);
    int entries = 0;  // no temporary file left behind
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_ / "tessera"))
        ++entries;
    // Just settings.cfg itself: the failed saves removed their temporary files.
    EXPECT_EQ(entries, 1);

    // The value is still known, and the next flush puts it on disk.
    char text[8];
    EXPECT_TRUE(RegistryGetText("Keep", "big", text, sizeof text));
    // The failed save left the change pending, so this flush writes it without another Set.
    EXPECT_TRUE(RegistryFlush());
    ResetRegistry();
    EXPECT_TRUE(RegistryGetText("Keep", "big", text, sizeof text));
    EXPECT_TRUE(RegistryGetText("Keep", "me", text, sizeof text));
    EXPECT_STREQ(text, "safe");
}

}  // namespace
}  // namespace tessera::platform::support
