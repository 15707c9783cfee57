#pragma once
// A module window made of its frame alone: a title, menus and a toolbar from tables, an optional
// fixed text, its own undo slot and its placement slot. The object editor, the sound editor and the
// contents window stand in such frames until their contents exist; the notes window is one for good.

#include <cstdint>
#include <span>

#include "editor/app/module_window.h"
#include "editor/app/window_placement.h"

namespace tessera {

struct ModuleFrameSpec {
    const char* titleKey = nullptr;
    // Null for no text in the client area.
    const char* textKey = nullptr;
    std::span<const MenuRow> menus;
    std::span<const ToolbarEntry> toolbar;
    int undoSlot = 0;
    int workspaceMenuIndex = 0;
    int placementSlot = 0;
    // Shown checked in its own menus: the command that brings the window up.
    std::int32_t showCommand = 0;
};

class FramedModuleWindow : public ModuleWindow, private PlacedWindow {
  public:
    FramedModuleWindow(InputDispatcher& dispatcher, const ModuleFrameSpec& spec);
    ~FramedModuleWindow() override;

    int GetUndoSlot() const override { return spec_.undoSlot; }
    int GetWorkspaceMenuIndex() const override { return spec_.workspaceMenuIndex; }
    int GetWorkspaceMenuStart() const override { return 0; }
    CommandState GetCommandState(std::int32_t command) const override;
    bool IsReady() const { return ready_; }
    // The map's contents changed; the next tick of the main window's timer refreshes the window
    // once, however many changes came before it.
    void MarkContentsChanged() { contentsChanged_ = true; }
    void OnMapContentsChanged() override { MarkContentsChanged(); }
    void OnTimer() override;
    int ContentsRefreshes() const { return refreshes_; }

  protected:
    bool HandleModuleCommand(std::int32_t, const InputRecord*, CompoundUndoAction&) override { return false; }
    void Layout() override;
    // Events that arrive while the window is still being built are not its yet.
    int OnEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;

    ModuleFrameSpec spec_;
    bool layoutSuppressed_ = true;
    bool ready_ = false;
    bool contentsChanged_ = false;
    int refreshes_ = 0;
};

// The frames of module kinds 1 (object editor), 4 (sound editor) and 5 (contents): their
// placement slots 4, 3 and 5 and undo slots 1, 4 and 5 (the contents' edits go to the map's list).
ModuleFrameSpec ObjectEditorFrameSpec();
ModuleFrameSpec SoundEditorFrameSpec();
ModuleFrameSpec ContentsFrameSpec();

}  // namespace tessera
