#pragma once
// The mode that aims an order: the standard mode stores the order here and makes it current; a
// left click on a valid target (or ground point) sends it and pops the mode, a refused target
// keeps the mode and shows the refusal, and a right click or the cancel key pops it without
// sending anything.

#include <cstddef>
#include <cstdint>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input_mode.h"

namespace tessera {

class GameUI;
class Selection;
class Widget;
class WidgetGhost;

class TargetingMode final : public InputMode {
  public:
    explicit TargetingMode(GameUI& ui) : ui_(ui) {}

    void Init(OrderId order, std::uint32_t targetFlags, const ObjectHandle& item);
    OrderId order() const { return order_; }
    std::uint32_t targetFlags() const { return targetFlags_; }
    const ObjectHandle& item() const { return item_; }

    int HandleEvent(platform::objects::Event& event) override;
    bool IsModal() const override { return false; }
    // The targeting cursor, the indicator of the ability that runs the order and the hint line;
    // leaving removes the indicator and the hint.
    bool Enter() override;
    void Leave() override;
    // The targeting cursor's state.
    static constexpr std::int32_t kTargetingCursorState = 4;
    // The interface string shown as the hint while aiming, cut to its size, in its colour.
    static constexpr const char* kHintString = "TargetingHint";
    static constexpr std::size_t kHintSize = 64;
    static constexpr std::uint32_t kHintColour = 0xFFFED312u;
    // Pops when the selection can no longer run the order.
    void Revalidate();

    int Apply(const ObjectHandle& agent, std::uint32_t button, float x, float y, bool withPoint);
    int OnGroundClick(std::uint32_t button, float x, float y);

  protected:
    ~TargetingMode() override = default;

  private:
    // Whether the aimed order, for units alone, takes the clicked corpse as its target.
    bool TakesCorpse(const Selection& selection, Widget& corpse) const;
    // Shift, the group move and the whole selection (Ctrl, or the order's button says so).
    std::uint32_t AimModifiers(const Selection& selection, bool& whole) const;
    // The point forms (4 and 12); 1 when sent.
    int SendAtPoint(float x, float y, std::uint32_t modifiers, bool whole);
    // A click on a remembered building: the order on its record, or at its point for a point order.
    int ApplyOnGhost(const Selection& selection, const WidgetGhost& ghost);
    // The item forms: the order with the mode's item on the target (a unit or a remembered
    // building's record), else at the point; 1 when handled.
    int SendWithItem(Widget* target, const WidgetGhost* ghost, float x, float y, std::uint32_t modifiers,
                     bool whole);

    GameUI& ui_;
    OrderId order_ = interface_orders::kEmptySlot;
    std::uint32_t targetFlags_ = 0;
    ObjectHandle item_;
};

// The selection box: the release selects what the box holds and returns to the mode before.
class DragSelectMode final : public InputMode {
  public:
    explicit DragSelectMode(GameUI& ui) : ui_(ui) {}
    int HandleEvent(platform::objects::Event& event) override;
    void Leave() override;

  protected:
    ~DragSelectMode() override = default;

  private:
    GameUI& ui_;
};

}  // namespace tessera
