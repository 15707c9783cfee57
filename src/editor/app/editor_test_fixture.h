#pragma once
// For the editor's tests: the game text with the dialog layouts of the fixture below, and a fresh
// toolkit and dialog services afterwards.

#include <gtest/gtest.h>

#include <string>

#include "base/editor_support/dialog_services.h"
#include "base/editor_support/file_dialog.h"
#include "base/editor_support/wait_panels.h"
#include "base/game_text.h"
#include "base/key_value_file.h"
#include "editor/app/editor_desktop.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/toolkit.h"

namespace tessera::testing_support {

inline constexpr const char* kEditorLayoutFixture = R"([EditorLayout]
LabelHeight=16
ScrollBarWidth=16
[DialogButtons]
Button_size=75,23
First_pos=170,31
Second_pos=85,31
[ValueField]
EditHeight=20
SpinHeight=21
DisplayHeight=18
SpinBesideDisplayHeight=19
[WaitPanel]
Panel_size=300,100
HeightWithAbort=140
Progress_pos=10,40
Progress_size=280,16
Message_pos=10,8
Message_size=280,16
Detail_pos=10,64
Detail_size=280,16
Abort_pos=110,100
Abort_size=80,23
[Strings]
EDITOR_OK=OK
EDITOR_CANCEL=Cancel
EDITOR_LABEL_SUFFIX=:
EDITOR_NO_SELECTION=None
EDITOR_WAIT_TITLE=Working
EDITOR_YES=Yes
EDITOR_NO=No
[MessageBox]
Window_size=400,130
Text_pos=16,16
Text_size=368,60
Button_size=80,24
ButtonGap=8
[FileDialog]
Window_size=480,380
Entries_pos=12,40
Entries_size=456,240
)";

// The desktop bridges as the editor program installs them: the base layer's file dialogs and
// message boxes ask the toolkit's desktop services.
inline void InstallDesktopBridges() {
    FileDialogPort::Install(ToolkitFileDialogs());
    platform::app::SetMessageBoxResponder(&AnswerMessageBoxWithToolkit, nullptr);
}
inline void RemoveDesktopBridges() {
    FileDialogPort::TakeBack();
    platform::app::SetMessageBoxResponder(nullptr, nullptr);
}

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadStringTable();
        ASSERT_NE(StringTable::Get(), nullptr);
        Strings(kEditorLayoutFixture);
    }
    void TearDown() override {
        ResetWaitPanels();
        ResetDialogServiceHooks();
        RemoveDesktopBridges();
        platform::toolkit::ResetToolkit();
        ReleaseStringTable();
        ClearWarnOnceSet();
    }
    static void Strings(const std::string& text) { StringTable::Get()->Parse(text.data(), text.size()); }
};

}  // namespace tessera::testing_support
