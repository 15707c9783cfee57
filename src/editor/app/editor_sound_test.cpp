/*
 * Runs the editor's sound functions over a recording library that keeps its calls as text and lets
 * a test script the end of a voice. A test starts the sound with such a library, then compares the
 * recorded calls, the stream count and the returned codes. The started sound is shared by the
 * whole program, so both fixtures stop it in TearDown. A scripted end shows in the count once
 * UpdateEditorSound has run.
 */
#include "editor/app/editor_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/editor_support/editor_preferences.h"
#include "editor/document/document_test_fixture.h"
#include "platform/sound/recording_sound_library.h"

namespace tessera {
namespace {

namespace sound = platform::sound;

class EditorSoundTest : public testing_support::DocumentTest {
  protected:
    // The done callback is global too, and one test's lambda refers to a local counter, so it is
    // removed before another test can reach it.
    void TearDown() override {
        StopEditorSound();
        SetSoundDoneCallback(nullptr, nullptr);
        DocumentTest::TearDown();
    }
    // Starts over a recording library and keeps a view of it.
    sound::RecordingSoundLibrary* Start(const bool fails = false) {
        // Ownership moves into StartEditorSound, so the raw pointer is taken first; it must not be
        // used once the sound is stopped. A failed start gives null.
        auto library = std::make_unique<sound::RecordingSoundLibrary>();
        library->startFails = fails;
        sound::RecordingSoundLibrary* const view = library.get();
        started_ = StartEditorSound(std::move(library));
        return fails ? nullptr : view;
    }
    static bool Called(const sound::RecordingSoundLibrary& library, const std::string& call) {
        return std::find(library.calls.begin(), library.calls.end(), call) != library.calls.end();
    }
    std::uintptr_t started_ = 0;
};

TEST_F(EditorSoundTest, AFailedStartLeavesTheEditorSilent) {
    Start(true);
    EXPECT_EQ(started_, 0u);
    EXPECT_EQ(IsEditorSoundStarted(), 0u);
    EXPECT_NE(OpenSoundStream("sound\\confirm.wav", {}), 0);
    EXPECT_EQ(GetSoundStreamCount(), 0);
}

// The preferences are set before Start because the start itself hands them to the channels, as
// hundredths: 50 becomes 0.500 and 25 becomes 0.250.
TEST_F(EditorSoundTest, TheVolumesComeFromTheTwoPreferences) {
    SetEditorPrefInt(40, 50);
    SetEditorPrefInt(41, 25);
    sound::RecordingSoundLibrary* const library = Start();
    ASSERT_NE(started_, 0u);
    EXPECT_TRUE(Called(*library, "channel 0 volume 0.500"));
    EXPECT_TRUE(Called(*library, "channel 1 volume 0.250"));
}

TEST_F(EditorSoundTest, AStreamCountsWhilePlayingAndItsEndTellsTheCallback) {
    sound::RecordingSoundLibrary* const library = Start();
    int told = 0;
    SetSoundDoneCallback([&told](void*) { ++told; }, nullptr);
    ASSERT_EQ(OpenSoundStream("sound\\confirm.wav", {0, 0, 1.0f}), 0);
    EXPECT_EQ(GetSoundStreamCount(), 1);
    library->ScriptEnd(library->LastVoice());
    UpdateEditorSound();
    EXPECT_EQ(GetSoundStreamCount(), 0);
    EXPECT_EQ(told, 1);
    // After the preview reset the count, a late end does not take it below zero.
    ASSERT_EQ(OpenSoundStream("sound\\confirm.wav", {}), 0);
    ResetSoundStreamCount();
    library->ScriptEnd(library->LastVoice());
    UpdateEditorSound();
    EXPECT_EQ(GetSoundStreamCount(), 0);
    // The stream dropped from the count still reports its end, so the callback has now run twice.
    EXPECT_EQ(told, 2);
    // A file the library refuses plays nothing and counts nothing.
    library->badFiles.insert("sound\\missing.wav");
    EXPECT_NE(OpenSoundStream("sound\\missing.wav", {}), 0);
    EXPECT_EQ(GetSoundStreamCount(), 0);
}

// 150 is stored as 100 and sent as 1.000, while -5 becomes 0 and 0.000. Reading preference 40
// directly shows that the clamped value is the one stored.
TEST_F(EditorSoundTest, ThePreviewVolumesAreClampedToTheirRangeAndReachTheLibrary) {
    sound::RecordingSoundLibrary* const library = Start();
    SetPreviewVolume1(150);
    SetPreviewVolume2(-5);
    EXPECT_EQ(GetEditorPrefInt(40, false), 100);
    EXPECT_EQ(GetPreviewVolume1(), 100);
    EXPECT_EQ(GetPreviewVolume2(), 0);
    EXPECT_TRUE(Called(*library, "channel 0 volume 1.000"));
    EXPECT_TRUE(Called(*library, "channel 1 volume 0.000"));
}

class EditorSoundSetTest : public testing_support::DemoDocumentTest {
  protected:
    void TearDown() override {
        StopEditorSound();
        DemoDocumentTest::TearDown();
    }
};

// The demo's gate breaks with one of two files, at its entry's volume; its name is found whatever
// its letter case, and each play counts until it ends.
TEST_F(EditorSoundSetTest, ASoundSetPlaysEachOfItsFilesAtTheEntrysVolume) {
    auto owned = std::make_unique<sound::RecordingSoundLibrary>();
    sound::RecordingSoundLibrary* const library = owned.get();
    ASSERT_NE(StartEditorSound(std::move(owned)), 0u);
    // With two equally likely files, the chance that 64 plays miss one of them is 2 in 2^64, so
    // the checks below do not depend on luck in practice.
    constexpr int kPlays = 64;
    for (int n = 0; n < kPlays; ++n) {
        ASSERT_EQ(PlaySoundSetPreview(n % 2 == 0 ? "GateBreak" : "gatebreak"), 0);
        EXPECT_EQ(GetSoundStreamCount(), 1);
        library->ScriptEnd(library->LastVoice());
        UpdateEditorSound();
    }
    EXPECT_EQ(GetSoundStreamCount(), 0);
    int first = 0;
    int second = 0;
    for (const std::string& call : library->calls) {
        if (call.find("sound\\effects\\gate_break1.wav") != std::string::npos) ++first;
        if (call.find("sound\\effects\\gate_break2.wav") != std::string::npos) ++second;
    }
    // The sum shows that a play starts one file of the set, not both.
    EXPECT_EQ(first + second, kPlays);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_TRUE(std::any_of(library->calls.begin(), library->calls.end(),
                            [](const std::string& call) { return call.ends_with("volume 110"); }));

    // A single file always plays; an unknown set plays nothing.
    ASSERT_EQ(PlaySoundSetPreview("CrateBreak"), 0);
    EXPECT_NE(library->calls.back().find("volume 100"), std::string::npos);
    // The count stays at 1 from CrateBreak, whose end was not scripted; the unknown name adds
    // nothing.
    EXPECT_NE(PlaySoundSetPreview("NoSuchSet"), 0);
    EXPECT_EQ(GetSoundStreamCount(), 1);
}

}  // namespace
}  // namespace tessera
