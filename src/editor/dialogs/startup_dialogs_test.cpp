/*
 * Drives the start-up dialogs with a clock that moves just when a test moves it, a sound library
 * that records its calls, and scripted clicks. The fixture installs the clock and the library
 * before a dialog is built, because the splash's constructor reads the time and opens its sound.
 * The tests check the time limits on both sides, the results of the modal runs, and how a
 * document's leading bytes are treated.
 */
#include "editor/dialogs/startup_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/app/editor_sound.h"
#include "editor/app/editor_test_fixture.h"
#include "platform/sound/recording_sound_library.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

class SteppedClock final : public tk::DesktopServices {
  public:
    std::uint32_t NowMilliseconds() override { return now; }
    std::uint32_t now = 1000;
};

class StartupDialogsTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        tk::GetToolkit().SetDesktopServices(&clock_);
        auto library = std::make_unique<platform::sound::RecordingSoundLibrary>();
        // The plain pointer is taken before the library is moved into StartEditorSound, as the
        // unique_ptr is empty afterwards. It is for use between SetUp and TearDown.
        sounds_ = library.get();
        StartEditorSound(std::move(library));
    }
    void TearDown() override {
        StopEditorSound();
        // The toolkit holds a pointer to clock_, a member of the fixture, so it is taken back
        // before the fixture is destroyed.
        tk::GetToolkit().SetDesktopServices(nullptr);
        EditorTest::TearDown();
    }
    // The files the sound library was asked to open.
    bool Played(const std::string& file) const {
        for (const std::string& call : sounds_->calls) {
            if (call.rfind("open ", 0) == 0 && call.find(file) != std::string::npos) return true;
        }
        return false;
    }

    SteppedClock clock_;
    platform::sound::RecordingSoundLibrary* sounds_ = nullptr;
};

TEST_F(StartupDialogsTest, TheFirstStartsSplashHoldsTwelveSecondsThenWaitsForOk) {
    auto* const splash = new EditorSplashDialog(true);
    EXPECT_TRUE(Played("theme.wav"));
    EXPECT_FALSE(splash->OkButton()->IsEnabled());
    // Neither OK nor the close box ends it before its time.
    tk::ScriptedInput input(&splash->Window());
    // The clock goes from 1000 to 13000, which makes exactly 12000 ms, and the limit has to be
    // exceeded.
    clock_.now += kSplashFirstStartMs;
    tk::GetToolkit().QueueInput([] {});
    EXPECT_TRUE(splash->RunModalStep());
    EXPECT_FALSE(splash->OkButton()->IsEnabled()) << "at exactly 12 seconds it still waits";
    input.CloseBox();
    EXPECT_FALSE(splash->IsDone());
    // Now 12001 ms have passed, the first value that releases the splash.
    clock_.now += 1;
    // Past the time: OK is enabled and ends it with the accepting sound.
    tk::ScriptedInput().Later([](tk::ScriptedInput& in) { in.Click(kOkButtonId); });
    EXPECT_EQ(RunModalDialog(*splash), 1);
    EXPECT_TRUE(Played("done.wav"));
}

TEST_F(StartupDialogsTest, ALaterStartsSplashEndsItselfAfterFourSecondsEvenAcrossTheClocksWrap) {
    clock_.now = 0xFFFFF000u;
    auto* const splash = new EditorSplashDialog(false);
    EXPECT_TRUE(Played("chime_high.wav"));
    EXPECT_FALSE(splash->OkButton()->IsVisible());
    clock_.now += kSplashLaterStartMs;  // wraps past zero
    tk::GetToolkit().QueueInput([] {});
    EXPECT_TRUE(splash->RunModalStep());
    // At 4000 ms the splash was still up; 4001 is the first value past the limit.
    clock_.now += 1;
    // It ends itself: the modal run answers 0 and the dialog is gone.
    EXPECT_EQ(RunModalDialog(*splash), 0);
    // The splash ended through OnModalIdle and not through OnOk, which plays this sound.
    EXPECT_FALSE(Played("done.wav"));
}

TEST_F(StartupDialogsTest, TheFirstStartsTermsAreAcceptedOrDeclined) {
    struct Case {
        const char* name;
        std::function<void(tk::ScriptedInput&)> answer;
        int result;
    };
    const Case cases[] = {
        {"accept", [](tk::ScriptedInput& in) { in.Click(kOkButtonId); }, 1},
        {"decline", [](tk::ScriptedInput& in) { in.Click(kCancelButtonId); }, 0},
        {"close box", [](tk::ScriptedInput& in) { in.CloseBox(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* const terms = new TextDocumentDialog(true);
        EXPECT_TRUE(terms->Window().IsShown());
        ASSERT_NE(terms->CancelButton(), nullptr);
        // The answer is queued before the run, because RunModalDialog does not return until the
        // dialog has ended.
        tk::ScriptedInput().Later(c.answer);
        EXPECT_EQ(RunModalDialog(*terms), c.result);
    }
    // The ordinary form has one button and waits for its opener to show it.
    auto* const help = new TextDocumentDialog(false);
    EXPECT_EQ(help->CancelButton(), nullptr);
    EXPECT_FALSE(help->Window().IsShown());
    // No modal run ends this dialog, so the test has to do it.
    help->EndDialog();
}

TEST_F(StartupDialogsTest, ADocumentLosesItsByteOrderMarkOnlyWhenLongerThanTheMark) {
    const std::string folder = ::testing::TempDir();
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // The text after the mark starts with T, which is not a hexadecimal digit. A letter from A to
    // F there would be read as part of the \xBF escape.
    const Case cases[] = {
        {"marked", "\xEF\xBB\xBFTerms", "Terms"},
        {"the mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {"unmarked", "Terms\nmore", "Terms\nmore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so the pointer difference is the case's
        // index: the files are terms_0 to terms_2.
        const std::string path = folder + "/terms_" + std::to_string(&c - cases) + ".txt";
        // Binary mode keeps the bytes as given; text mode on Windows would write the line feed of
        // the third case as two bytes.
        FILE* const file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        EXPECT_EQ(LoadTextDocument(path.c_str()), c.shown);
    }
    // A file that cannot be read gives an empty text and no error.
    EXPECT_EQ(LoadTextDocument((folder + "/no_such_terms.txt").c_str()), "");
}

}  // namespace
}  // namespace tessera
