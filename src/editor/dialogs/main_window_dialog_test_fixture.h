#pragma once
// The demo map open in the editor's main window, with the settings dialogs installed as the
// program installs them and a desktop that answers the message boxes: the fixture of the tests
// that open the main window's dialogs through their commands.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_text.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/settings_dialogs.h"
#include "editor/app/window_placement.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/toolkit.h"

namespace tessera::testing_support {

// Answers message boxes from a queue, then with a fixed button; counts them and keeps their texts.
class AnsweringDesktop final : public platform::toolkit::DesktopServices {
  public:
    int ShowMessageBox(int /*style*/, std::string_view text, std::string_view /*caption*/) override {
        ++asked;
        messages.emplace_back(text);
        if (answers.empty()) return answer;
        const int next = answers.front();
        answers.pop_front();
        return next;
    }
    std::deque<int> answers;
    int answer = 1;
    int asked = 0;
    std::vector<std::string> messages;
};

class MainWindowDialogTest : public DemoDocumentTest {
  protected:
    void SetUp() override {
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        InstallDesktopBridges();
        platform::toolkit::GetToolkit().SetDesktopServices(&desktop_);
        static const platform::app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        SettingsDialogPort::Install(SettingsDialogMakers());
        main_ = std::make_unique<EditorMainWindow>();
        main_->Window().Show(true);
        ASSERT_TRUE(main_->OpenMapFile(SourcePath("data/maps/demo.tmap").c_str()));
    }
    void TearDown() override {
        main_.reset();
        SettingsDialogPort::TakeBack();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        RemoveDesktopBridges();
        platform::toolkit::ResetToolkit();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    MapDocument& Document() { return *main_->GetCurrentWorkspace()->GetDocument(); }
    // The dialog the command opened (a test failure when it opened none of the kind).
    template <typename Dialog>
    Dialog& OpenDialog(const std::int32_t command) {
        EXPECT_TRUE(main_->Dispatcher().SendCommand(command));
        auto* const dialog = dynamic_cast<Dialog*>(main_->ModelessDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    AnsweringDesktop desktop_;
    std::unique_ptr<EditorMainWindow> main_;
};

}  // namespace tessera::testing_support
