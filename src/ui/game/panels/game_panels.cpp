/*
 * Builds the console's panels from the root and the console frame. The layered host comes first,
 * because the resource bar, menu bar and unit list are looked up among the children it made; the
 * minimap is created directly on the console instead. A panel that cannot be had stays null and
 * the others are still built.
 */
#include "ui/game/panels/game_panels.h"

#include "net/net_session.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_names.h"
#include "ui/game/panels/hosted_panels.h"
#include "ui/game/panels/in_game_frame_classes.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// The idle workers' button's place on the console band.
constexpr float kUnitListX = 0.012f;
constexpr float kUnitListY = 0.085f;
// The minimap's square on the console band, right of the idle workers' button.
constexpr float kMinimapX = 0.06f;
constexpr float kMinimapY = 0.008f;
constexpr float kMinimapSide = 0.114f;

}  // namespace

void GamePanels::Build(GameUI& root, LayoutFrame& console) {
    consoleLayers_ = MakeLayeredHost(console, game_ui_names::kConsoleLayersDefinition);
    resourceBar_ = HostedPanel<ResourceBar>(consoleLayers_.Get(), game_ui_names::kResourceBarDefinition);
    if (resourceBar_ != nullptr) {
        // The bar is a child of the console's host but is anchored to the root, point 2 on point 2
        // with no offset.
        SetFramePoint(*resourceBar_, 2, root, 2, 0.0f, 0.0f, true);
        resourceBar_->Start();
    }
    menuBar_ = HostedPanel<MenuButtonBar>(consoleLayers_.Get(), game_ui_names::kMenuBarDefinition);
    if (menuBar_ != nullptr) {
        SetFramePoint(*menuBar_, 0, root, 0, 0.0f, 0.0f, true);
        menuBar_->SetReceiver(&root);
        // The first button opens the game menu, which a replay does not have.
        if (NetIsReplayRecordActive()) menuBar_->button(MenuButtonBar::kMenuButton)->SetEnabled(false);
    }
    unitList_ = HostedPanel<UnitListPanel>(consoleLayers_.Get(), game_ui_names::kUnitListDefinition);
    if (unitList_ != nullptr) SetFramePoint(*unitList_, 6, root, 6, kUnitListX, kUnitListY, true);
    BuildMinimap(root, console);
}

void GamePanels::BuildMinimap(GameUI& root, LayoutFrame& console) {
    // CreateInGameFrame hands out a Frame pointer as void*, so it has to be cast back through
    // Frame first; Adopt takes over the one reference the creator added.
    minimap_ = RefPtr<Minimap>::Adopt(
        static_cast<Minimap*>(static_cast<Frame*>(CreateInGameFrame<Minimap>(&console, 0, 0))));
    if (minimap_ == nullptr) return;
    SetFrameWidth(*minimap_, kMinimapSide);
    SetFrameHeight(*minimap_, kMinimapSide);
    SetFramePoint(*minimap_, 6, root, 6, kMinimapX, kMinimapY, true);
    minimap_->SetViews(root.view().cameraIfMade(), root.view().worldView());
    minimap_->SetButtons(kLeftMouseButton | kRightMouseButton, kLeftMouseButton);
    minimap_->RegisterHandler(kMinimapPressEvent, &root, 0);
    minimap_->RegisterHandler(kMinimapDragEvent, &root, 0);
}

}  // namespace tessera
