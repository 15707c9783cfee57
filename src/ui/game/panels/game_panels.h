#pragma once
// The running game's console panels: the console's layered host and the panels its definition
// makes (the resource bar, the menu bar, the idle workers' button), and the minimap. The root owns
// them for the game's length; callers reach them through root->panels().

#include "platform/objects/ref_object.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/panels/menu_button_bar.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/panels/unit_list_panel.h"

namespace tessera {

class GameUI;
class LayoutFrame;

class GamePanels {
  public:
    GamePanels() = default;
    GamePanels(const GamePanels&) = delete;
    GamePanels& operator=(const GamePanels&) = delete;

    // Makes the panels on the console frame, placed on the root: the menu bar's buttons and the
    // minimap's presses go to the root, and the minimap shows the root's camera and world view.
    void Build(GameUI& root, LayoutFrame& console);

    LayoutFrame* consoleLayers() const { return consoleLayers_.Get(); }
    // Null when their definitions are missing.
    ResourceBar* resourceBar() const { return resourceBar_.Get(); }
    MenuButtonBar* menuBar() const { return menuBar_.Get(); }
    UnitListPanel* unitList() const { return unitList_.Get(); }
    Minimap* minimap() const { return minimap_.Get(); }

  private:
    void BuildMinimap(GameUI& root, LayoutFrame& console);

    platform::objects::RefPtr<LayoutFrame> consoleLayers_;
    platform::objects::RefPtr<ResourceBar> resourceBar_;
    platform::objects::RefPtr<MenuButtonBar> menuBar_;
    platform::objects::RefPtr<UnitListPanel> unitList_;
    platform::objects::RefPtr<Minimap> minimap_;
};

}  // namespace tessera
