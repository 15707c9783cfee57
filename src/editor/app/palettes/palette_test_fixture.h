/*
 * Tests built on this fixture drive the real main window with a map open. SetUp clears cached
 * data, installs the bridges and the screen, and then creates the window and opens the map;
 * TearDown destroys the window before it removes what the window was built on. The page accessors
 * switch the current palette to their page as a side effect.
 */
#pragma once
// For the palettes' tests: the demo map open in the editor's main window, laid out on a screen of
// 1024 by 768, with the palettes' pages at hand.

#include <gtest/gtest.h>

#include <memory>

#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/palettes/camera_palette_panel.h"
#include "editor/app/palettes/doodad_palette_panel.h"
#include "editor/app/palettes/region_palette_panel.h"
#include "editor/app/palettes/terrain_palette_panel.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/palettes/unit_palette_panel.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/window_placement.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/tool_record.h"
#include "platform/app/window_geometry.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::testing_support {

namespace tk = platform::toolkit;

class PaletteWindowTest : public DemoDocumentTest {
  protected:
    void SetUp() override {
        // An earlier test without the demo data may have left its empty tables and its maps.
        ReleaseObjectDataTables();
        ClearMapCaches();
        DemoDocumentTest::SetUp();
        InstallDesktopBridges();
        // Static, so that the address handed over stays valid after SetUp returns.
        static const platform::app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        main_ = std::make_unique<EditorMainWindow>();
        main_->Window().Show(true);
        main_->Layout(1024, 768);
        ASSERT_TRUE(main_->OpenMapFile(SourcePath("data/maps/demo.tmap").c_str()));
        // Set() and the page accessors dereference this pointer without a check of their own.
        ASSERT_NE(main_->Palettes(), nullptr);
    }
    void TearDown() override {
        // Harmless when SetUp stopped early, since TearDown runs then too and main_ may be null.
        main_.reset();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        RemoveDesktopBridges();
        tk::ResetToolkit();
        DemoDocumentTest::TearDown();
    }
    ToolPaletteSet& Set() { return *main_->Palettes(); }
    ToolPalette& Current() { return *Set().GetCurrent(); }
    TerrainPalettePanel& Terrain() {
        // The page is switched first because CurrentPanel() follows the selector. If the index and
        // the class ever disagree, the reference cast throws std::bad_cast instead of giving a
        // wrong page.
        Current().Selector().UserSelect(0);
        return dynamic_cast<TerrainPalettePanel&>(*Current().CurrentPanel());
    }
    UnitPalettePanel& Units() {
        // Units are page 2 and doodads page 1, the same numbering as in PalettePageOfEditMode.
        Current().Selector().UserSelect(2);
        return dynamic_cast<UnitPalettePanel&>(*Current().CurrentPanel());
    }
    DoodadPalettePanel& DoodadPage() {
        Current().Selector().UserSelect(1);
        return dynamic_cast<DoodadPalettePanel&>(*Current().CurrentPanel());
    }
    CameraPalettePanel& CameraPage() {
        Current().Selector().UserSelect(4);
        return dynamic_cast<CameraPalettePanel&>(*Current().CurrentPanel());
    }
    RegionPalettePanel& RegionPage() {
        Current().Selector().UserSelect(3);
        return dynamic_cast<RegionPalettePanel&>(*Current().CurrentPanel());
    }
    // Reads the tool without switching pages, so it shows the effect of what the test did last.
    const ToolRecord& Tool() { return main_->WorldView().Tool(); }
    EditorWorkspace& Workspace() { return *main_->GetCurrentWorkspace(); }

    std::unique_ptr<EditorMainWindow> main_;
};

}  // namespace tessera::testing_support
