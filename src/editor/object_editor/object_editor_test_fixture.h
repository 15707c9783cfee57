#pragma once
// For the object editor's tests: the demo map open in the main window with the object editor
// shown and active, and a desktop that answers questions and file dialogs as told and counts them.

#include <gtest/gtest.h>

#include <string>

#include "editor/app/editor_command_ids.h"
#include "editor/app/module_window_makers.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/object_editor/object_editor_window.h"
#include "editor/object_editor/object_editor_windows.h"
#include "platform/toolkit/toolkit.h"

namespace tessera::testing_support {

class AnsweringDesktop final : public platform::toolkit::DesktopServices {
  public:
    int ShowMessageBox(int, std::string_view, std::string_view) override {
        ++questions;
        return answer;
    }
    bool ShowFileDialog(const platform::toolkit::FileDialogAsk&, std::string* chosen) override {
        ++fileDialogs;
        if (path.empty()) return false;
        *chosen = path;
        return true;
    }
    // 0 the first button (yes).
    int answer = 0;
    int questions = 0;
    int fileDialogs = 0;
    // Empty: the dialog is cancelled.
    std::string path;
};

class ObjectEditorTest : public ModuleWindowTest {
  protected:
    void SetUp() override {
        ModuleWindowMakerPort::Install(ObjectEditorWindows());
        ModuleWindowTest::SetUp();
        platform::toolkit::GetToolkit().SetDesktopServices(&desktop_);
        editor_ = &OpenModule<ObjectEditorWindow>(command_ids::kCommandShowObjectEditor, 1);
        editor_->Activate();
    }
    void TearDown() override {
        editor_ = nullptr;
        platform::toolkit::GetToolkit().SetDesktopServices(nullptr);
        ModuleWindowTest::TearDown();
        ModuleWindowMakerPort::TakeBack();
    }
    ObjectEditorWindow& Editor() { return *editor_; }
    bool Send(const std::int32_t command) { return main_->Dispatcher().SendCommand(command); }

    AnsweringDesktop desktop_;
    ObjectEditorWindow* editor_ = nullptr;
};

}  // namespace tessera::testing_support
