/*
 * Builds the message, replay and account dialogs from small definition texts and checks what they
 * show, which events they send and when they refuse to open. The fixtures register the frame types
 * and load the shared definitions first; a test then creates its dialog by definition name, casts
 * it to the expected class and drives it through public calls and key events. Events are logged in
 * the order they arrive, so a test can compare the whole list and notice an extra or missing one.
 */
#include "ui/frontend/menus/menu_message_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frames/button_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/online/account_dialog.h"
#include "ui/frontend/replays/replay_options_dialog.h"
#include "ui/frontend/replays/replay_version_dialog.h"
#include "ui/frontend/screen_table.h"

namespace tessera::frontend {
namespace {

// Loads one definition text for the message and replay dialogs. GoogleTest makes a new fixture
// object for each test, so listener_ starts without codes from an earlier one.
class MenuDialogTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // The control types are registered before any test creates a frame from a definition that
        // uses them.
        RegisterFrontEndControlTypes();
        LoadFrameDefinitionFiles(&sink);
        // Drops what loading the shared definition files reported, so later entries come from the
        // definitions the test itself loads.
        sink.reports.clear();
        // "Notice" and "NoButton" differ in the accept button alone, so a refusal to open
        // "NoButton" can be put down to that missing part.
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

    testing::EventCodeLog listener_;
};

// Covers the text, the accept button and the two keys in one run. The button's click and Enter
// must each give one accept event, and Escape must add nothing, which leaves exactly two codes in
// the log.
TEST_F(MenuDialogTest, TheDialogTakesItsPartsAndTellsItsAcceptButton) {
    const LayoutFramePtr made = CreateFrameFromDefinition("Notice", nullptr, 0, 0);
    auto* const dialog = dynamic_cast<MenuMessageDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    dialog->SetText("Connection lost");
    // A null text must leave "Connection lost" standing instead of clearing it.
    dialog->SetText(nullptr);
    EXPECT_EQ(dialog->textFrame()->GetText(false), "Connection lost");
    dialog->RegisterHandler(kDialogAcceptEvent, &listener_, 1);
    // Cancel is listened to as well, so a cancel event sent by mistake would show up in the log
    // and fail the comparison.
    dialog->RegisterHandler(kDialogCancelEvent, &listener_, 1);
    ASSERT_NE(dialog->acceptButton(), nullptr);
    dialog->acceptButton()->FireClick(1);
    FrameKeyEvent enter(kKeyDownEvent, kKeyEnter);
    dialog->OnKeyDown(enter);
    // No cancel button: Escape cancels nothing.
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    dialog->OnKeyDown(escape);
    EXPECT_EQ(listener_.codes, (std::vector<std::uint32_t>{kDialogAcceptEvent, kDialogAcceptEvent}));
    made->Close(true);
}

// LoadFromDefinition returns false when the accept button isn't found, and the creation then gives
// a null pointer instead of a half-filled dialog.
TEST_F(MenuDialogTest, ADefinitionWithoutOneOfThePartsDoesNotOpen) {
    EXPECT_EQ(CreateFrameFromDefinition("NoButton", nullptr, 0, 0), nullptr);
}

// The listener sits on the second check box itself, so the log shows what the box sends and not
// just what the dialog reports about its state.
TEST_F(MenuDialogTest, TheReplayOptionsStartClearAndTellOnlyChanges) {
    const LayoutFramePtr made = CreateFrameFromDefinition("ReplayOptions", nullptr, 0, 0);
    auto* const dialog = dynamic_cast<ReplayOptionsDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    // Looks the box up by the name at index 1, the same index the calls to SetSwitch use below;
    // this ties the order of the names to the switch numbers.
    auto* const second = dynamic_cast<CheckBoxFrame*>(GetFrameByName(kReplaySwitchNames[1], 0));
    ASSERT_NE(second, nullptr);
    second->RegisterHandler(kCheckChangedEvent, &listener_, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dialog->IsSwitchChecked(i));
    // The first call changes the box and sends one event; the second sets the value it already has
    // and must send none. Index 3 is past the last switch (0 to 2), so it changes nothing and
    // reads as unchecked.
    dialog->SetSwitch(1, true);
    dialog->SetSwitch(1, true);
    dialog->SetSwitch(3, true);
    EXPECT_TRUE(dialog->IsSwitchChecked(1));
    EXPECT_FALSE(dialog->IsSwitchChecked(3));
    EXPECT_EQ(listener_.codes, std::vector<std::uint32_t>{kCheckChangedEvent});
    // Escape goes to the cancel button's listeners.
    dialog->RegisterHandler(kDialogCancelEvent, &listener_, 1);
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    dialog->OnKeyDown(escape);
    EXPECT_EQ(listener_.codes.back(), kDialogCancelEvent);
    made->Close(true);
}

// The four texts are numbered file version, file build, program version, program build. Versions
// appear as the bare number (3 gives "3"), builds with a word in front (4100 gives "build 4100"),
// and an index past 3 gives null.
TEST_F(MenuDialogTest, TheReplayVersionDialogShowsBothVersionsAndBuilds) {
    const LayoutFramePtr made = CreateFrameFromDefinition("ReplayVersion", nullptr, 0, 0);
    auto* const dialog = dynamic_cast<ReplayVersionDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    dialog->SetFileVersion(3);
    dialog->SetFileBuild(4100);
    dialog->SetProgramVersion(4);
    dialog->SetProgramBuild(4262);
    EXPECT_EQ(dialog->text(0)->GetText(false), "3");
    EXPECT_EQ(dialog->text(1)->GetText(false), "build 4100");
    EXPECT_EQ(dialog->text(2)->GetText(false), "4");
    EXPECT_EQ(dialog->text(3)->GetText(false), "build 4262");
    EXPECT_EQ(dialog->text(4), nullptr);
    made->Close(true);
}

}  // namespace
}  // namespace tessera::frontend

namespace tessera::frontend {
namespace {

// The titles and texts all differ, so the words on the dialog tell a test which mode filled them.
constexpr const char* kAccountStrings = R"(
Strings {
    AccountProgressTitle "Connecting",
    AccountStepTitle "Account",
    AccountStepText "Choose a name",
    AccountErrorTitle "Failed",
    AccountErrorText "The name is taken",
}
)";

// Leaves the dialog's definition to Open instead of loading it in SetUp, because its text depends
// on the part a test wants left out.
class AccountDialogTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterScreenCreators();
        LoadFrameDefinitionFiles(&sink);
        sink.reports.clear();
    }
    // The dialog with every part, less the one named.
    LayoutFramePtr Open(const std::string& without = "") {
        // Puts the definition together piece by piece. The parameter is a std::string, so the
        // comparisons with the part names go by characters and not by pointer.
        std::string text = std::string(kAccountStrings) + "Define \"Frame\" \"AccountDialog\" { Width 0.3, Height 0.2,\n";
        for (const char* const part : {account_dialog_names::kTitle, account_dialog_names::kSecondText,
                                       account_dialog_names::kPercentage}) {
            if (without != part) text += std::string("Define \"TextFrame\" \"") + part + "\" { }\n";
        }
        if (without != account_dialog_names::kProgressModel)
            text += std::string("Define \"ModelFrame\" \"") + account_dialog_names::kProgressModel + "\" { }\n";
        if (without != account_dialog_names::kAccept)
            text += std::string("Define \"Button\" \"") + account_dialog_names::kAccept + "\" { Width 0.1, Height 0.03, }\n";
        text += "}\n";
        Load(text.c_str());
        return CreateFrameFromDefinition("AccountDialog", nullptr, 0, 0);
    }
    // A frame that is missing or isn't a text gives "(none)", so a test fails with a readable
    // mismatch instead of reading through a null pointer.
    static std::string TextOf(const char* const name) {
        auto* const frame = dynamic_cast<TextFrame*>(GetFrameByName(name, 0));
        return frame != nullptr ? frame->GetText(false) : "(none)";
    }
};

// The limits themselves count as valid: 1.0 shows "100%". Values just outside, 1.01 and -0.01, are
// ignored rather than clamped; clamping -0.01 would have given 0.
TEST_F(AccountDialogTest, ProgressTakesFractionsFromZeroToOneOnly) {
    const LayoutFramePtr made = Open();
    auto* const dialog = dynamic_cast<AccountDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), AccountDialog::kProgressMode);
    EXPECT_EQ(TextOf(account_dialog_names::kTitle), "Connecting");
    EXPECT_FALSE(GetFrameByName(account_dialog_names::kSecondText, 0)->IsVisible());
    dialog->SetProgress(1.0f);
    EXPECT_FLOAT_EQ(dialog->GetProgress(), 1.0f);
    EXPECT_EQ(TextOf(account_dialog_names::kPercentage), "100%");
    for (const float ignored : {1.01f, -0.01f}) {
        dialog->SetProgress(ignored);
        EXPECT_FLOAT_EQ(dialog->GetProgress(), 1.0f) << ignored;
    }
    // A valid value after the refused ones must still be taken, also when it is lower than the one
    // before.
    dialog->SetProgress(0.25f);
    EXPECT_EQ(TextOf(account_dialog_names::kPercentage), "25%");
    made->Close(true);
}

// Walks from the step mode to the error mode and checks that the second text is replaced, and that
// the progress model goes away once the progress mode is left.
TEST_F(AccountDialogTest, TheSecondStepAndTheErrorShowTheirOwnTexts) {
    const LayoutFramePtr made = Open();
    auto* const dialog = dynamic_cast<AccountDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr);
    dialog->SetMode(AccountDialog::kStepMode);
    EXPECT_EQ(TextOf(account_dialog_names::kTitle), "Account");
    EXPECT_EQ(TextOf(account_dialog_names::kSecondText), "Choose a name");
    EXPECT_TRUE(GetFrameByName(account_dialog_names::kSecondText, 0)->IsVisible());
    EXPECT_FALSE(GetFrameByName(account_dialog_names::kProgressModel, 0)->IsVisible());
    dialog->SetMode(AccountDialog::kErrorMode);
    EXPECT_EQ(TextOf(account_dialog_names::kSecondText), "The name is taken");
    // 7 is not a mode of the dialog, so the call must leave the error mode in place.
    dialog->SetMode(7);
    EXPECT_EQ(dialog->mode(), AccountDialog::kErrorMode);
    made->Close(true);
}

TEST_F(AccountDialogTest, ADefinitionWithoutOneOfItsPartsDoesNotOpen) {
    EXPECT_EQ(Open(account_dialog_names::kPercentage), nullptr);
}

}  // namespace
}  // namespace tessera::frontend
