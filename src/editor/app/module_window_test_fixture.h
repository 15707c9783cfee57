#pragma once
// For the tests of the main window's module windows over the demo map: every string file loaded,
// the document's triggers installed and the main window shown on a 1024 x 768 work area; all of it
// taken back afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "base/game_text.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/window_placement.h"
#include "editor/document/document_test_fixture.h"
#include "editor/triggers/trigger_set.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::testing_support {

class ModuleWindowTest : public DemoDocumentTest {
  protected:
    void SetUp() override {
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        DocumentTriggersPort::Install(TriggerSetMaker());
        InstallDesktopBridges();
        static const platform::app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        main_ = std::make_unique<EditorMainWindow>();
        main_->Window().Show(true);
    }
    void TearDown() override {
        main_.reset();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        RemoveDesktopBridges();
        platform::toolkit::ResetToolkit();
        DocumentTriggersPort::TakeBack();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    // Opens the demo map, then the module window that `command` shows in the main window's slot.
    template <typename Window>
    Window& OpenModule(const std::int32_t command, const int slot) {
        EXPECT_TRUE(main_->OpenMapFile(SourcePath("data/maps/demo.tmap").c_str()));
        main_->Dispatcher().SendCommand(command);
        auto* const window = dynamic_cast<Window*>(main_->GetModuleWindow(slot, false));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    std::unique_ptr<EditorMainWindow> main_;
};

}  // namespace tessera::testing_support
