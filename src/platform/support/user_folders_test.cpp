/*
 * Checks the folder lookup against combinations of set, relative and missing variables, then
 * checks folder creation on a real temporary folder. The lookup reads the process environment, so
 * ScopedEnv objects set it up for a single case and restore it before the next one.
 */
#include "platform/support/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {
namespace {

// Sets (or with nullopt removes) an environment variable for the test and puts it back after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into old_ before the change below, because setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* const old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was unset before is removed again rather than left empty, so absence is
    // restored exactly.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Each folder by its variable, else below HOME; a relative variable is ignored, as the
// base-directory rules ask; without either there is none.
TEST(UserFolders, EachFolderIsItsVariableElseBelowHomeElseNone) {
    const struct Folder {
        const char* variable;
        const char* belowHome;
        std::string (*folder)();
    } folders[] = {
        {"XDG_CONFIG_HOME", "/.config/tessera", &UserConfigFolder},
        {"XDG_STATE_HOME", "/.local/state/tessera", &UserStateFolder},
        {"XDG_DATA_HOME", "/.local/share/tessera", &UserDataFolder},
    };
    // An empty optional removes the variable, while an empty expected text means that no folder is
    // found.
    const struct Case {
        const char* name;
        std::optional<std::string> variable;
        std::optional<std::string> home;
        std::string expected;  // "HOME" stands for the default below the home
    } cases[] = {
        {"absolute variable", "/var/x/", "/home/u", "/var/x/tessera"},
        {"relative variable", "rel/x", "/home/u", "HOME"},
        {"no variable", std::nullopt, "/home/u/", "HOME"},
        {"relative home", std::nullopt, "home/u", ""},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const Folder& f : folders) {
        for (const Case& c : cases) {
            // Both guards live for one pass of the inner loop, so no case sees the environment of
            // the one before it.
            const ScopedEnv variable(f.variable, c.variable);
            const ScopedEnv home("HOME", c.home);
            const std::string expected =
                c.expected == "HOME" ? std::string("/home/u") + f.belowHome : c.expected;
            EXPECT_EQ(f.folder(), expected) << f.variable << ", " << c.name;
        }
    }
}

TEST(UserFolders, MakeFoldersMakesTheMissingOnesPrivate) {
    const TestTempDir dir;
    const std::string folder = dir.path() + "/a/b/tessera";
    ASSERT_TRUE(MakeFolders(folder));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mode is compared exactly: the owner has all three rights, group and others have none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(MakeFolders(folder)) << "an existing folder is fine";
    EXPECT_FALSE(MakeFolders(""));
    // mkdir on the file itself gives EEXIST and is passed over; the next mkdir, below the file, is
    // what fails.
    EXPECT_FALSE(MakeFolders(dir.Write("file", "x") + "/below")) << "a file stands in the way";
}

}  // namespace
}  // namespace tessera::platform::support
