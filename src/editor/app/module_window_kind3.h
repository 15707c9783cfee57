#pragma once
// The module window of kind 3 (a notes window): its own menus and toolbar over a fixed text, and no commands
// of its own; it keeps its place in placement slot 2.

#include "editor/app/framed_module_window.h"

namespace tessera {

inline constexpr int kKind3PlacementSlot = 2;

class ModuleWindowKind3 final : public FramedModuleWindow {
  public:
    explicit ModuleWindowKind3(InputDispatcher& dispatcher);
};

}  // namespace tessera
