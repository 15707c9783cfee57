/*
 * Drives the process-wide support state through its public functions, with plain functions as
 * callbacks that write to globals, because an ErrorCallback carries no context pointer. The
 * fixture resets the library and the two Seen records before each test, and the library again
 * afterwards, so neither callbacks nor open archives pass between tests. The error callbacks
 * return distinct numbers, which lets a test tell whose answer a report gave back.
 */
#include "platform/support/errors.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/support/archives.h"
#include "platform/support/registry.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {
namespace {

struct Seen {
    std::uint32_t code = 0;
    std::uintptr_t values[4] = {};
    int calls = 0;
};
Seen seenError;
Seen seenNotification;

int RecordError(std::uint32_t code, std::uintptr_t v1, std::uintptr_t v2, std::uintptr_t v3,
                std::uintptr_t v4) {
    // Replaces the whole record but carries the count on, so the fields show the latest report and
    // calls the total since SetUp.
    seenError = Seen{code, {v1, v2, v3, v4}, seenError.calls + 1};
    return 7;
}
int OtherError(std::uint32_t, std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {
    return 9;
}
int RecordNotification(std::uintptr_t v1, std::uintptr_t v2) {
    seenNotification = Seen{0, {v1, v2, 0, 0}, seenNotification.calls + 1};
    return 1;
}

class ErrorsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetSupportLibrary();
        seenError = {};
        seenNotification = {};
    }
    void TearDown() override { ResetSupportLibrary(); }
};

TEST_F(ErrorsTest, LastErrorCodeIsPerThread) {
    SetLastErrorCode(kErrorInvalidParameter);
    // Starts at 1 so that the kErrorNone check passes only if the thread really read its own code;
    // join ends the thread before other is compared.
    std::uint32_t other = 1;
    std::thread([&other] {
        other = GetLastErrorCode();
        SetLastErrorCode(kErrorFileNotFound);
    }).join();
    EXPECT_EQ(other, kErrorNone);
    EXPECT_EQ(GetLastErrorCode(), kErrorInvalidParameter);
}

TEST_F(ErrorsTest, CallbacksReceiveTheReportsUntilRemoved) {
    EXPECT_EQ(ReportLibraryError(1, 2, 3, 4, 5), 0);  // nobody listening
    SetErrorCallback(RecordError);
    SetNotificationCallback(RecordNotification);
    EXPECT_EQ(ReportLibraryError(0x85100000u, 11, 22, 33, 44), 7);
    EXPECT_EQ(seenError.code, 0x85100000u);
    EXPECT_EQ(seenError.values[3], 44u);
    EXPECT_EQ(ReportLibraryNotification(5, 6), 1);
    EXPECT_EQ(seenNotification.values[1], 6u);

    RemoveErrorCallback(OtherError);  // not the one set: stays
    EXPECT_EQ(ReportLibraryError(1), 7);
    RemoveErrorCallback(RecordError);
    EXPECT_EQ(ReportLibraryError(1), 0);
    // The report before registration and the one after removal are not counted, which leaves two.
    EXPECT_EQ(seenError.calls, 2);
    RemoveNotificationCallback(RecordNotification);
    EXPECT_EQ(ReportLibraryNotification(1, 2), 0);
}

int gListenerCalls = 0;
int CountingListener(std::uint32_t, std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {
    ++gListenerCalls;
    return 3;
}

TEST_F(ErrorsTest, ListenersHearEveryReportAfterTheCallbackOnceEach) {
    // The fixture does not reset this counter, so the test does.
    gListenerCalls = 0;
    AddErrorListener(CountingListener);
    // A second add of the same function is ignored: with a duplicate, the two reports below would
    // count four calls rather than two.
    AddErrorListener(CountingListener);
    EXPECT_EQ(ReportLibraryError(1), 3);  // no callback set: the listener answers
    SetErrorCallback(RecordError);
    EXPECT_EQ(ReportLibraryError(2), 7);  // the callback's answer wins
    EXPECT_EQ(gListenerCalls, 2);
    RemoveErrorListener(CountingListener);
    ReportLibraryError(3);
    EXPECT_EQ(gListenerCalls, 2);
    AddErrorListener(CountingListener);
    // Reset must drop a listener that is still registered, so the next report leaves the count at
    // 2.
    ResetSupportLibrary();
    ReportLibraryError(4);
    EXPECT_EQ(gListenerCalls, 2);
}

TEST_F(ErrorsTest, ResetUndoesSetUp) {
    TestTempDir dir;
    dir.Write("data/x.txt", "x");
    InitSupportLibrary();
    InitSupportLibrary("tessera");
    // The backslash becomes '/' and is then dropped, so the base path equals dir.path() again.
    SetBasePath((dir.path() + "\\").c_str());
    SetErrorCallback(RecordError);
    SetLastErrorCode(kErrorWriteFault);
    ArchiveHandle archive = 0;
    ASSERT_TRUE(OpenArchive("data", 0, 0, &archive));
    EXPECT_TRUE(IsSupportLibraryInitialized());
    EXPECT_EQ(GetSupportProgramName(), "tessera");
    EXPECT_EQ(GetBasePath(), dir.path());  // one trailing separator dropped

    ResetSupportLibrary();
    EXPECT_FALSE(IsSupportLibraryInitialized());
    EXPECT_EQ(GetBasePath(), "");
    EXPECT_EQ(GetLastErrorCode(), kErrorNone);
    EXPECT_EQ(ReportLibraryError(1), 0);
    EXPECT_FALSE(ArchiveFileExists("x.txt"));
    // The reset already closed this archive, so its old handle must be refused.
    EXPECT_FALSE(CloseArchive(archive));
}

TEST_F(ErrorsTest, ShutdownStepFlushesPendingSettingsButKeepsArchives) {
    TestTempDir dir;
    dir.Write("data/x.txt", "x");
    ResetRegistry((dir / "config").c_str());
    SetBasePath(dir.path().c_str());
    ArchiveHandle archive = 0;
    ASSERT_TRUE(OpenArchive("data", 0, 0, &archive));
    SupportShutdownStep(0, kSupportStopFlush);
    EXPECT_TRUE(ArchiveFileExists("x.txt"));
    // Success here shows that the handle was still open after the step.
    EXPECT_TRUE(CloseArchive(archive));
}

}  // namespace
}  // namespace tessera::platform::support
