// The small services of the framework: slots, base directory, threads, streams, fonts, messages.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/font_files.h"
#include "platform/app/framework_steps.h"
#include "platform/app/global_slots.h"
#include "platform/app/message_box.h"
#include "platform/app/object_services.h"
#include "platform/app/system_info.h"
#include "platform/app/threads.h"
#include "platform/app/windows.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::app {
namespace {

// The framework's state is process-wide, so each test ends with a reset; otherwise a window, title
// or data folder set by one test would show up in the next.
class PlatformServicesTest : public ::testing::Test {
  protected:
    void TearDown() override { ResetApplicationFramework(); }

    void UseDataDirectory(const std::string& folder) {
        const char* argv[] = {"tessera", "-datadir", folder.c_str()};
        // A failed ASSERT leaves this helper only, not the test that called it; the failure is
        // still reported.
        ASSERT_TRUE(ParseCommandLine(3, argv).ok);
    }
};

TEST_F(PlatformServicesTest, GlobalSlotsHoldPointersUntilReset) {
    int context = 0;
    int other = 0;
    EXPECT_EQ(GetGlobalSlot(kGameContextSlot), nullptr);
    SetGlobalSlot(kGameContextSlot, &context);
    SetGlobalSlot(0, &other);
    // The first and last valid numbers, 0 and 15, are both used, so an error of one at either end
    // would show.
    SetGlobalSlot(kGlobalSlotCount - 1, &other);
    EXPECT_EQ(GetGlobalSlot(kGameContextSlot), &context);
    EXPECT_EQ(GetGlobalSlot(0), &other);
    // Slot 12 was not set; it shows that a store to slot 13 does not spill into its neighbour.
    EXPECT_EQ(GetGlobalSlot(12), nullptr);
    // Numbers outside the slots neither store nor read anything.
    SetGlobalSlot(kGlobalSlotCount, &other);
    SetGlobalSlot(-1, &other);
    EXPECT_EQ(GetGlobalSlot(kGlobalSlotCount), nullptr);
    EXPECT_EQ(GetGlobalSlot(-1), nullptr);
    // Storing null is the way to empty a single slot.
    SetGlobalSlot(kGameContextSlot, nullptr);
    EXPECT_EQ(GetGlobalSlot(kGameContextSlot), nullptr);
    // Filled again so that the reset has something to clear here as well as in slots 0 and 15.
    SetGlobalSlot(kGameContextSlot, &context);
    ResetGlobalSlots();
    for (int slot = 0; slot < kGlobalSlotCount; ++slot) {
        EXPECT_EQ(GetGlobalSlot(slot), nullptr) << slot;
    }
}

TEST_F(PlatformServicesTest, BaseDirectoryIsTheDataFolderWithASeparatorAndNeverCut) {
    support::TestTempDir dir;
    UseDataDirectory(dir.path());
    const std::string expected = dir.path() + "/";
    char buffer[260];
    // Filled with a visible character, so a missing terminator would make the string comparison
    // fail instead of passing on leftover zeros.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetBaseDirectory(buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);

    // Exactly enough room for the text and its terminator, then one less.
    std::vector<char> exact(expected.size() + 1, 'x');
    EXPECT_EQ(GetBaseDirectory(exact.data(), exact.size()), expected.size());
    EXPECT_EQ(std::string(exact.data()), expected);
    // One byte short: the result is 0 and an empty string, not a shortened path that could name
    // another folder.
    std::vector<char> small(expected.size(), 'x');
    EXPECT_EQ(GetBaseDirectory(small.data(), small.size()), 0u);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(small[1], 'x') << "nothing written past the terminator";
    EXPECT_EQ(GetBaseDirectory(buffer, 0), 0u);
    EXPECT_EQ(GetBaseDirectory(nullptr, 260), 0u);
}

// No data folder is given here, so the answer must be the folder of the running executable, which
// Linux exposes as the link /proc/self/exe.
TEST_F(PlatformServicesTest, BaseDirectoryDefaultsToTheProgramFolder) {
    char buffer[4096];
    ASSERT_GT(GetBaseDirectory(buffer, sizeof buffer), 0u);
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(buffer), program.parent_path().string() + "/");
}

TEST_F(PlatformServicesTest, ThreadIdentitiesAreNonZeroStableAndDistinct) {
    const std::uint32_t mine = GetCurrentThreadIdentity();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadIdentity(), mine);
    std::vector<std::uint32_t> others(4);
    std::vector<std::thread> threads;
    // Each thread writes its own element, so no lock is needed. The vector has its full size
    // beforehand, since growing it would move the elements the threads refer to.
    for (auto& identity : others) {
        threads.emplace_back([&identity] { identity = GetCurrentThreadIdentity(); });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::uint32_t> all(others.begin(), others.end());
    all.insert(mine);
    // Four threads and this one: a set drops duplicates, so a size of 5 proves that all the
    // identities differ.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(all.count(0u), 0u);
}

TEST_F(PlatformServicesTest, AtomicExchangeHandsOutTheOldValueExactlyOnce) {
    std::uint32_t flag = 0;
    EXPECT_EQ(AtomicExchange(&flag, 1), 0u);
    // The second exchange writes the same value and gets 1 back, which is how a caller learns that
    // the flag was already taken.
    EXPECT_EQ(AtomicExchange(&flag, 1), 1u);
    EXPECT_EQ(flag, 1u);
    // Many threads race for one flag: exactly one sees the old 0.
    std::uint32_t race = 0;
    // Atomic because several threads could count at once if the exchange were broken; the test
    // must then report a wrong number, not race itself.
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (AtomicExchange(&race, 1) == 0) ++winners;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(winners.load(), 1);
}

TEST_F(PlatformServicesTest, StreamValuesAreLittleEndianAndShortReadsFail) {
    objects::MemoryStream stream;
    ASSERT_TRUE(StreamWriteUInt32(stream, 0x11223344u));
    ASSERT_TRUE(StreamWriteUInt32(stream, 0xFFFFFFFEu));
    ASSERT_EQ(stream.Length(), 8u);
    const std::uint8_t expected[] = {0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(stream.Data(), expected, sizeof expected), 0);

    // Six bytes hold one whole value and two bytes of the next, so the first read succeeds and the
    // second runs short.
    objects::MemoryStream reader(expected, 6);
    std::uint32_t value = 0;
    EXPECT_TRUE(StreamReadUInt32(reader, &value));
    EXPECT_EQ(value, 0x11223344u);
    // A value other than 0 beforehand shows that the failed read really writes 0 and does not just
    // leave the variable alone.
    value = 7;
    EXPECT_FALSE(StreamReadUInt32(reader, &value)) << "two bytes left";
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.Failed());
}

// Counts its destructions in an int that outlives it, so the test can look at the result after the
// object is gone.
class Counted : public objects::RefObject {
  public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

TEST_F(PlatformServicesTest, ReleaseRefDestroysAtTheLastReference) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    // A new object starts with no references, so two AddRef calls are matched by exactly two
    // releases: the first leaves the object alive, the second destroys it.
    object->AddRef();
    object->AddRef();
    ReleaseRef(object);
    EXPECT_EQ(destroyed, 0);
    ReleaseRef(object);
    EXPECT_EQ(destroyed, 1);
    ReleaseRef(nullptr);
}

// Sets a flag outside itself when destroyed, which proves that destruction through the
// LibraryObject base reaches the derived destructor.
class LoggedObject : public LibraryObject {
  public:
    explicit LoggedObject(bool* gone) : gone_(gone) {}
    ~LoggedObject() override { *gone_ = true; }

  private:
    bool* gone_;
};

TEST_F(PlatformServicesTest, LibraryObjectDestroyEndsTheObject) {
    // The count is process-wide and other objects may be alive, so the test compares with the
    // value found at the start instead of 0.
    const unsigned before = LibraryObject::LiveCount();
    bool gone = false;
    auto object = std::make_unique<LoggedObject>(&gone);
    EXPECT_EQ(LibraryObject::LiveCount(), before + 1);
    LibraryObjectDestroy(std::move(object));
    EXPECT_TRUE(gone);
    EXPECT_EQ(LibraryObject::LiveCount(), before);
}

TEST_F(PlatformServicesTest, FontFilesResolveInTheDataFolderWithoutRegardToCase) {
    support::TestTempDir dir;
    const std::string font = dir.Write("fonts/Body.ttf", "font");
    const std::string nested = dir.Write("Art/Title.TTF", "font");
    UseDataDirectory(dir.path());
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"body.TTF", font},          // the fonts folder, any letter case
        {"Fonts\\BODY.ttf", font},   // a data-file name with a backslash
        {"art\\title.ttf", nested},  // a path below the data folder
        {font.c_str(), font},        // an absolute path that exists
    };
    for (const auto& c : cases) {
        char path[260];
        EXPECT_EQ(ResolveFontFile(c.name, path, sizeof path), 1) << c.name;
        // Compared as paths, not as text, so a doubled separator would not count as a difference.
        EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(c.expected)) << c.name;
    }
    // A missing font is handed back unchanged; so is one whose path would not fit.
    char path[260];
    EXPECT_EQ(ResolveFontFile("no-such-font-4711.ttf", path, sizeof path), 0);
    EXPECT_STREQ(path, "no-such-font-4711.ttf");
    // Eight bytes hold seven characters and the terminator, so even the name handed back is cut:
    // "body.ttf" becomes "body.tt". The result 0 tells the caller that no file was resolved.
    char tiny[8];
    EXPECT_EQ(ResolveFontFile("body.ttf", tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "body.tt");
    // A null name counts as not found and leaves an empty string, so the buffer can be read in
    // every case.
    EXPECT_EQ(ResolveFontFile(nullptr, path, sizeof path), 0);
    EXPECT_STREQ(path, "");
}

// The style starts at -1, a value no call here passes, so a responder that was not called would be
// noticed.
struct Asked {
    int style = -1;
    std::string text;
    std::string caption;
};

// Copies what it was asked into the context and answers 2, which differs from the default answer 0
// and so shows where the result came from.
int Answer(void* context, int style, const char* text, const char* caption) {
    auto* asked = static_cast<Asked*>(context);
    *asked = Asked{style, text, caption};
    return 2;
}

TEST_F(PlatformServicesTest, MessageBoxesGoToStandardErrorAndAnswerTheFirstButton) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox(GetAppWindow(kMessageBoxOwner), 3, "Save changes?", "Editor"), 0);
    // Null text and caption are allowed and print as empty strings.
    EXPECT_EQ(ShowMessageBox(nullptr, 0, nullptr, nullptr), 0);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Editor"), std::string::npos);
    EXPECT_NE(output.find("Save changes?"), std::string::npos);

    Asked asked;
    SetMessageBoxResponder(Answer, &asked);
    EXPECT_EQ(ShowMessageBox(nullptr, 3, "Quit?", "Game"), 2);
    EXPECT_EQ(asked.style, 3);
    EXPECT_EQ(asked.text, "Quit?");
    EXPECT_EQ(asked.caption, "Game");
}

TEST_F(PlatformServicesTest, WindowsAndTitleAreRecordedHeadless) {
    EXPECT_EQ(GetAppWindow(kMainWindow), nullptr);
    // The address of a plain int serves as the window handle, because the calls here store and
    // compare it without looking behind it.
    int window = 0;
    SetAppWindow(&window);
    for (const int kind : {kMainWindow, kActiveWindow, kMessageBoxOwner}) {
        EXPECT_EQ(GetAppWindow(kind), &window) << kind;
    }
    // The number 3 is none of the three window kinds and gives null, although a window is set.
    EXPECT_EQ(GetAppWindow(3), nullptr);
    SetWindowTitle(GetAppWindow(kMainWindow), "Tessera");
    EXPECT_STREQ(GetWindowTitle(), "Tessera");
    BeginMoviePlayback();
    EXPECT_TRUE(IsMoviePlaying());
    EndMoviePlayback();
    EndMoviePlayback();  // an unmatched end does not go below zero
    EXPECT_FALSE(IsMoviePlaying());
    // Called in the middle of the test, not left to TearDown, so that its effect on the window and
    // title can be checked.
    ResetApplicationFramework();
    EXPECT_EQ(GetAppWindow(kMainWindow), nullptr);
    EXPECT_STREQ(GetWindowTitle(), "");
}

TEST_F(PlatformServicesTest, ArchiveClosesAreCountedAndFileNamesKept) {
    EXPECT_EQ(GetArchiveClosedCount(), 0u);
    NotifyArchiveClosed();
    NotifyArchiveClosed();
    EXPECT_EQ(GetArchiveClosedCount(), 2u);
    // Stored with a backslash and mixed case, then asked for in other letter case: the lookup must
    // ignore case. The null name after it must be accepted without harm.
    AddLibraryFileName("Textures\\Grass.kvg");
    AddLibraryFileName(nullptr);
    EXPECT_TRUE(IsLibraryFileName("textures\\grass.KVG"));
    EXPECT_FALSE(IsLibraryFileName("other"));
    ResetApplicationFramework();
    EXPECT_EQ(GetArchiveClosedCount(), 0u);
    EXPECT_FALSE(IsLibraryFileName("textures\\grass.KVG"));
}

TEST_F(PlatformServicesTest, SystemInfoDescribesThisMachineOrTheOverride) {
    // Every x86-64 processor has SSE and SSE2.
    EXPECT_EQ(GetProcessorFeatures() & (kProcessorFeatureSse | kProcessorFeatureSse2),
              kProcessorFeatureSse | kProcessorFeatureSse2);
    // The bound is 64 MiB, 64 * 1,048,576 bytes: low enough for a real machine, yet it catches a
    // result of 0 or one counted in kilobytes or megabytes.
    EXPECT_GT(GetPhysicalMemoryBytes(), 64ull << 20);
    EXPECT_GE(GetProcessorClock(), 0);
    EXPECT_EQ(GetPlatformKind(), kPlatformKindLinux);
    // The values are features, clock, memory and platform kind, in that order. They are unlike a
    // current machine's, so each getter shows whether it reads the override.
    const SystemInfo slow{0, 300'000'000, 128ull << 20, 7};
    SetSystemInfoOverride(&slow);
    EXPECT_EQ(GetProcessorFeatures(), 0u);
    EXPECT_EQ(GetProcessorClock(), 300'000'000);
    EXPECT_EQ(GetPhysicalMemoryBytes(), 128ull << 20);
    EXPECT_EQ(GetPlatformKind(), 7);
    // Null takes the override away again; the features are then nonzero, as at the start of the
    // test.
    SetSystemInfoOverride(nullptr);
    EXPECT_NE(GetProcessorFeatures(), 0u);
}

}  // namespace
}  // namespace tessera::platform::app
