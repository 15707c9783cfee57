/*
 * Builds the front end's message, replay options and replay version dialogs from definitions
 * written in the test and checks how they find their parts and tell their listeners. The fixture
 * registers the control types and loads the definitions; each test then creates one dialog by
 * name, drives it through its methods, clicks or keys, and compares texts or event codes. The
 * events are collected in the shared listener_, whose codes keep the order in which they came.
 */
#include "ui/frontend/menu_message_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frames/button_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/replay_options_dialog.h"
#include "ui/frontend/replay_version_dialog.h"
#include "ui/frontend/tooltip_controls.h"

namespace tessera::frontend {
namespace {

class MenuDialogTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // The definitions below use the dialogs' own type names, so those types are registered
        // before a dialog is created from them.
        RegisterFrontEndControlTypes();
        LoadFrameDefinitionFiles(&sink);
        // Reports from loading the standard definition files are dropped, so that only later ones
        // remain in the sink.
        sink.reports.clear();
        // "NoButton" is "Notice" without its accept button, for the test of a missing part. The
        // other two hold the complete sets of parts that their dialogs are made with.
        Load(R"(
Define "MenuMessageDialog" "Notice" {
    Width 0.3, Height 0.2,
    Define "Backdrop" "MenuMessagePanel" { AllPoints, }
    Define "TextFrame" "MenuMessageText" { Text "first", }
    Define "Button" "MenuMessageAccept" { Width 0.1, Height 0.03, }
}
Define "MenuMessageDialog" "NoButton" {
    Width 0.3, Height 0.2,
    Define "Backdrop" "MenuMessagePanel" { AllPoints, }
    Define "TextFrame" "MenuMessageText" { Text "first", }
}
Define "ReplayOptionsDialog" "ReplayOptions" {
    Width 0.3, Height 0.2,
    Define "Backdrop" "ReplayOptionsPanel" { AllPoints, }
    Define "CheckBox" "ReplaySwitchOne" { Width 0.02, Height 0.02, }
    Define "CheckBox" "ReplaySwitchTwo" { Width 0.02, Height 0.02, }
    Define "CheckBox" "ReplaySwitchThree" { Width 0.02, Height 0.02, }
    Define "Button" "ReplayOptionsAccept" { Width 0.1, Height 0.03, }
    Define "Button" "ReplayOptionsCancel" { Width 0.1, Height 0.03, }
}
Define "ReplayVersionDialog" "ReplayVersion" {
    Width 0.3, Height 0.2,
    Define "Backdrop" "ReplayVersionPanel" { AllPoints, }
    Define "TextFrame" "ReplayFileVersion" { Text "-", }
    Define "TextFrame" "ReplayFileBuild" { Text "-", }
    Define "TextFrame" "ReplayProgramVersion" { Text "-", }
    Define "TextFrame" "ReplayProgramBuild" { Text "-", }
    Define "Button" "ReplayVersionAccept" { Width 0.1, Height 0.03, }
    Define "Button" "ReplayVersionCancel" { Width 0.1, Height 0.03, }
}
)");
    }

    // Records the code of each event it is registered for, so a test can check both what was told
    // and how often.
    testing::EventCodeLog listener_;
};

TEST_F(MenuDialogTest, TheDialogTakesItsPartsAndTellsItsAcceptButton) {
    const LayoutFramePtr made = CreateFrameFromDefinition("Notice", nullptr, 0, 0);
    auto* const dialog = dynamic_cast<MenuMessageDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    dialog->SetText("Connection lost");
    // A null text is ignored, so the text set just before is the one expected.
    dialog->SetText(nullptr);
    EXPECT_EQ(dialog->textFrame()->GetText(false), "Connection lost");
    dialog->RegisterHandler(kDialogAcceptEvent, &listener_, 1);
    // Registered although no cancel is expected: a stray one from Escape would then show up in the
    // codes.
    dialog->RegisterHandler(kDialogCancelEvent, &listener_, 1);
    ASSERT_NE(dialog->acceptButton(), nullptr);
    // The click gives the first accept code and the Enter key below the second, which makes the
    // two expected at the end.
    dialog->acceptButton()->FireClick(1);
    FrameKeyEvent enter(kKeyDownEvent, kKeyEnter);
    dialog->OnKeyDown(enter);
    // No cancel button: Escape cancels nothing.
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    dialog->OnKeyDown(escape);
    EXPECT_EQ(listener_.codes, (std::vector<std::uint32_t>{kDialogAcceptEvent, kDialogAcceptEvent}));
    made->Close(true);
}

TEST_F(MenuDialogTest, ADefinitionWithoutOneOfThePartsDoesNotOpen) {
    // The missing accept button makes the whole creation fail; the caller gets null and not a
    // dialog that lacks a part.
    EXPECT_EQ(CreateFrameFromDefinition("NoButton", nullptr, 0, 0), nullptr);
}

TEST_F(MenuDialogTest, TheReplayOptionsStartClearAndTellOnlyChanges) {
    const LayoutFramePtr made = CreateFrameFromDefinition("ReplayOptions", nullptr, 0, 0);
    auto* const dialog = dynamic_cast<ReplayOptionsDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    auto* const second = dynamic_cast<CheckBoxFrame*>(GetFrameByName(kReplaySwitchNames[1], 0));
    ASSERT_NE(second, nullptr);
    // The listener sits on the check box itself, so it hears each change that SetSwitch passes on.
    second->RegisterHandler(kCheckChangedEvent, &listener_, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dialog->IsSwitchChecked(i));
    // Only the first call changes the switch; the repeat tells nothing. The switches run from 0 to
    // 2, so index 3 is ignored and later reads as unchecked. That leaves a single event in the
    // log.
    dialog->SetSwitch(1, true);
    dialog->SetSwitch(1, true);
    dialog->SetSwitch(3, true);
    EXPECT_TRUE(dialog->IsSwitchChecked(1));
    EXPECT_FALSE(dialog->IsSwitchChecked(3));
    EXPECT_EQ(listener_.codes, std::vector<std::uint32_t>{kCheckChangedEvent});
    // Escape goes to the cancel button's listeners.
    dialog->RegisterHandler(kDialogCancelEvent, &listener_, 1);
    // The cancel code is compared with the last entry because the check box's event already stands
    // before it.
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    dialog->OnKeyDown(escape);
    EXPECT_EQ(listener_.codes.back(), kDialogCancelEvent);
    made->Close(true);
}

TEST_F(MenuDialogTest, TheReplayVersionDialogShowsBothVersionsAndBuilds) {
    const LayoutFramePtr made = CreateFrameFromDefinition("ReplayVersion", nullptr, 0, 0);
    auto* const dialog = dynamic_cast<ReplayVersionDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    // The setters fill texts 0 to 3 in this order. Versions appear as bare numbers and builds
    // after the word "build", so 4100 becomes "build 4100".
    dialog->SetFileVersion(3);
    dialog->SetFileBuild(4100);
    dialog->SetProgramVersion(4);
    dialog->SetProgramBuild(4262);
    EXPECT_EQ(dialog->text(0)->GetText(false), "3");
    EXPECT_EQ(dialog->text(1)->GetText(false), "build 4100");
    EXPECT_EQ(dialog->text(2)->GetText(false), "4");
    EXPECT_EQ(dialog->text(3)->GetText(false), "build 4262");
    // One past the last text gives null.
    EXPECT_EQ(dialog->text(4), nullptr);
    made->Close(true);
}

}  // namespace
}  // namespace tessera::frontend
