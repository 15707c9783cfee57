#pragma once
// The mode the interface is in almost all the time. A left click selects, a left press on the
// ground starts a selection box, a right click gives the smart order on the unit or the ground,
// digit keys select and assign control groups, and command buttons and hot keys activate
// commands: sent at once, or aimed through the targeting mode. Every order leaves as a command;
// the mode changes no unit itself.

#include <cstdint>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"
#include "ui/game/input_mode.h"

namespace tessera {

class FrameKeyEvent;
class GameUI;
class WorldClickEvent;
class WorldGroundPressEvent;

class StandardInputMode final : public InputMode {
  public:
    // Two presses of one group key this close (seconds) centre the camera on the group.
    static constexpr float kGroupDoublePress = 0.5f;

    explicit StandardInputMode(GameUI& ui) : ui_(ui) {}

    int HandleEvent(platform::objects::Event& event) override;
    bool Enter() override;

    int OnWorldClick(const WorldClickEvent& event);
    int OnWorldPress(const WorldGroundPressEvent& event);
    int OnKeyDown(const FrameKeyEvent& event);
    int SmartOrder(const ObjectHandle& target, float x, float y);
    int GroundOrder(float x, float y);

    // --- Command activation. ---
    bool ActivateCommand(OrderId order, std::uint32_t targetFlags, const ObjectHandle& argument, bool fromInventory);
    bool IssueImmediateOrder(OrderId order, std::uint32_t targetFlags, bool whole);
    bool IssueUnitArgumentOrder(OrderId order, std::uint32_t targetFlags, const ObjectHandle& unit, bool whole);
    bool BeginTargeting(OrderId order, std::uint32_t targetFlags, const ObjectHandle& ability);
    // A structure's button: the placement mode takes over with the structure at the pointer.
    bool BeginPlacement(OrderId order, std::uint32_t targetFlags, const ObjectHandle& builder);
    bool OpenSubmenu(OrderId order);

    int lastGroupKey() const { return lastGroupKey_; }

  protected:
    ~StandardInputMode() override = default;

  private:
    // Ctrl + digit, Shift + digit.
    int AssignGroup(std::uint32_t group, bool addToGroup);

    GameUI& ui_;
    int lastGroupKey_ = -1;
    float lastGroupKeyTime_ = 0.0f;
};

// The control group of a digit key ('1' is group 0, '0' group 9); -1 for other keys.
int GroupOfKey(std::uint32_t key);

}  // namespace tessera
