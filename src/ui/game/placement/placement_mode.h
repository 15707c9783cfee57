#pragma once
// The input mode of placing a structure: the standard mode enters it from a structure's button
// (target flags 0x10 or 0x20). The preview follows the pointer; a left click on the ground sends
// the build order and ends the mode (with Shift held it goes on placing another); a right click,
// the cancel key or the cancel button ends it without an order, closing one level of the command
// card's menus.

#include <cstdint>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"
#include "ui/game/input_mode.h"
#include "ui/game/placement/placement_preview.h"

namespace tessera {

class GameUI;

class PlacementMode final : public InputMode {
  public:
    explicit PlacementMode(GameUI& ui) : ui_(ui), preview_(ui) {}

    // The order to place and the unit that builds (the selection's lead unit when none is given).
    void Init(OrderId order, std::uint32_t targetFlags, const ObjectHandle& builder);
    OrderId order() const { return order_; }

    bool Enter() override;
    void Leave() override;
    int HandleEvent(platform::objects::Event& event) override;

    // The preview follows the pointer each frame, also while the camera moves under it.
    void Update() { preview_.UpdateAtCursor(); }
    void DrawFootprint() { preview_.DrawFootprint(); }
    PlacementPreview& preview() { return preview_; }

  protected:
    ~PlacementMode() override = default;

  private:
    int Place();
    // Ends the placement without an order: one menu level closes and the mode leaves.
    int Cancel();

    GameUI& ui_;
    PlacementPreview preview_;
    OrderId order_ = 0;
    std::uint32_t targetFlags_ = 0;
    ObjectHandle builder_;
};

}  // namespace tessera
