/*
 * Checks the service switches, whole-file loading and the millisecond clock. The switches are
 * process-wide, so the fixture resets them before and after each test, which keeps one test's
 * settings out of the next.
 */
#include "platform/objects/system_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/objects/clock.h"
#include "platform/support/files.h"

namespace tessera::platform::objects {
namespace {

class SystemServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetSystemServices(); }
    void TearDown() override { ResetSystemServices(); }
};

TEST_F(SystemServicesTest, StatesStartAtTheirDefaultsAndKeepWhatIsSet) {
    EXPECT_EQ(IsModifierKeyDown(0), 0);
    SetModifierKeyDown(1, true);
    EXPECT_NE(IsModifierKeyDown(1), 0);
    EXPECT_EQ(IsModifierKeyDown(0), 0);
    // Keys outside 0 to 2 read as not held and cannot be set.
    EXPECT_EQ(IsModifierKeyDown(7), 0);
    SetModifierKeyDown(-1, true);  // ignored

    EXPECT_EQ(IsConsoleWithoutTarget(), 1);
    SetConsoleWithoutTarget(0);
    EXPECT_EQ(IsConsoleWithoutTarget(), 0);

    EXPECT_EQ(GetDataLoadMode(), 0);
    SetDataLoadMode(3);
    EXPECT_EQ(GetDataLoadMode(), 3);
    ResetSystemServices();
    EXPECT_EQ(GetDataLoadMode(), 0);
    EXPECT_EQ(IsModifierKeyDown(1), 0);
}

TEST_F(SystemServicesTest, LoadDataFileGivesTheTerminatedBytes) {
    // This must be a writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/tessera-objects-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/data.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite("abc", 1, 3, f);
    std::fclose(f);

    char* data = nullptr;
    std::size_t size = 0;
    ASSERT_NE(LoadDataFile(path.c_str(), &data, &size), 0);
    EXPECT_EQ(size, 3u);
    EXPECT_STREQ(data, "abc");
    support::FreeFileData(data);

    // A junk non-null value, never dereferenced, makes it visible that a failed load sets the
    // pointer to null.
    data = reinterpret_cast<char*>(1);
    EXPECT_EQ(LoadDataFile((std::string(dir) + "/missing").c_str(), &data, &size), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(LoadDataFile(path.c_str(), nullptr, &size), 0);
    std::remove(path.c_str());
    // rmdir removes only an empty directory, so the file has to go first.
    rmdir(dir);
}

TEST(ClockTest, MillisecondsMoveForward) {
    const std::uint32_t first = GetClockMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint32_t elapsed = GetClockMs() - first;  // wrap-safe difference
    // One millisecond of slack allows for rounding in the clock. The upper bound would catch a
    // clock counting microseconds, where a 20 ms sleep reads as about 20000.
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 10000u);
}

}  // namespace
}  // namespace tessera::platform::objects
