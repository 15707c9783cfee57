#pragma once
// The module window of kind 3 (a notes window): its own menus and toolbar over a fixed text, and no commands
// of its own; it keeps its place in placement slot 2.

#include "editor/app/module_window.h"
#include "editor/app/window_placement.h"

namespace tessera {

class ModuleWindowKind3 final : public ModuleWindow, private PlacedWindow {
  public:
    explicit ModuleWindowKind3(InputDispatcher& dispatcher);
    ~ModuleWindowKind3() override;

    int GetUndoSlot() const override { return 3; }
    int GetWorkspaceMenuIndex() const override { return 3; }
    int GetWorkspaceMenuStart() const override { return 0; }
    CommandState GetCommandState(std::int32_t command) const override;
    bool IsReady() const { return ready_; }

  protected:
    bool HandleModuleCommand(std::int32_t, const InputRecord*, CompoundUndoAction&) override { return false; }
    void Layout() override;
    int OnEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;

    bool layoutSuppressed_ = true;
    bool ready_ = false;
};

inline constexpr int kKind3PlacementSlot = 2;

}  // namespace tessera
