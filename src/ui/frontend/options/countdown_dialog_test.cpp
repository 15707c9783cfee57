/*
 * Builds a countdown dialog from a definition text and drives it by calling Advance and OnKeyDown
 * directly, so that seconds pass without waiting. The fixture logs the accept and cancel events in
 * answers_, and the tests compare that log, the number shown and the key bindings.
 */
#include "ui/frontend/options/countdown_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"

namespace tessera::frontend {
namespace {

class CountdownDialogTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterFrontEndControlTypes();
        LoadFrameDefinitionFiles(&sink);
        sink.reports.clear();
        // The first definition is complete; the second lacks the text, and only the last test
        // tries to create it.
        Load(R"(
Define "CountdownDialog" "KeepMode" {
    Width 0.3, Height 0.2,
    Define "TextFrame" "CountdownText" { Width 0.1, Height 0.03, }
    Define "Button" "CountdownAcceptButton" { Width 0.1, Height 0.03, }
    Define "Button" "CountdownCancelButton" { Width 0.1, Height 0.03, }
}
Define "CountdownDialog" "NoText" {
    Width 0.3, Height 0.2,
    Define "Button" "CountdownAcceptButton" { Width 0.1, Height 0.03, }
    Define "Button" "CountdownCancelButton" { Width 0.1, Height 0.03, }
}
)");
        made_ = CreateFrameFromDefinition("KeepMode", nullptr, 0, 0);
        // A plain pointer to the frame that made_ holds; it must not be used once made_ is closed.
        dialog_ = dynamic_cast<CountdownDialog*>(made_.Get());
        ASSERT_NE(dialog_, nullptr);
        dialog_->RegisterHandler(kDialogAcceptEvent, &answers_, 1);
        dialog_->RegisterHandler(kDialogCancelEvent, &answers_, 1);
    }
    void TearDown() override {
        // The last test closes the dialog itself and leaves made_ null.
        if (made_ != nullptr) made_->Close(true);
        FrontEndFixture::TearDown();
    }
    std::string Shown() const { return dialog_->countdownText()->GetText(false); }

    LayoutFramePtr made_;
    CountdownDialog* dialog_ = nullptr;
    testing::EventCodeLog answers_;
};

TEST_F(CountdownDialogTest, WithoutAnAnswerItCountsFifteenToZeroThenCancelsOnce) {
    std::vector<std::string> shown = {Shown()};
    // Twenty rounds of one second run past the fifteen, so a number below zero or a second cancel
    // would show up.
    for (int second = 0; second < 20; ++second) {
        // Uneven frames: the steps still fall on whole seconds.
        dialog_->Advance(0.4f);
        dialog_->Advance(0.6f);
        if (Shown() != shown.back()) shown.push_back(Shown());
    }
    std::vector<std::string> expected;
    // Sixteen texts, 15 down to 0: the first was taken before any time passed.
    for (int n = 15; n >= 0; --n) expected.push_back(std::to_string(n));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(answers_.codes, std::vector<std::uint32_t>{kDialogCancelEvent});
    EXPECT_FALSE(dialog_->counting());
}

TEST_F(CountdownDialogTest, EnterInTheLastSecondAcceptsAndNoCancelFollows) {
    // Fourteen steps leave 1 showing and half a second carried over. The 5 seconds after Enter
    // would run the count out if it were still going.
    dialog_->Advance(14.5f);
    EXPECT_EQ(Shown(), "1");
    FrameKeyEvent enter(kKeyDownEvent, kKeyEnter);
    dialog_->OnKeyDown(enter);
    dialog_->Advance(5.0f);
    EXPECT_EQ(answers_.codes, std::vector<std::uint32_t>{kDialogAcceptEvent});
    EXPECT_EQ(Shown(), "1");
}

TEST_F(CountdownDialogTest, ShowingItAgainStartsAtFifteenAndHidingUnbindsItsKeys) {
    EXPECT_EQ(FrameRegistry::Find(kKeyEscape), dialog_);
    dialog_->Advance(6.0f);
    EXPECT_EQ(Shown(), "9");
    dialog_->Hide();
    EXPECT_EQ(FrameRegistry::Find(kKeyEscape), nullptr);
    // Twice the full count, to show that hiding stops it rather than letting it cancel unseen.
    dialog_->Advance(30.0f);
    EXPECT_TRUE(answers_.codes.empty()) << "a hidden dialog does not count";
    dialog_->Show();
    EXPECT_EQ(Shown(), "15");
    EXPECT_EQ(FrameRegistry::Find(kKeyEnter), dialog_);
}

TEST_F(CountdownDialogTest, ADefinitionWithoutItsTextDoesNotOpen) {
    // Names are found in the context: the dialog of the fixture goes first, and its keys with it.
    made_->Close(true);
    made_ = nullptr;
    // Closing has to give the keys back even though Hide was not called by the test.
    EXPECT_EQ(FrameRegistry::Find(kKeyEscape), nullptr);
    EXPECT_EQ(CreateFrameFromDefinition("NoText", nullptr, 0, 0), nullptr);
}

}  // namespace
}  // namespace tessera::frontend
