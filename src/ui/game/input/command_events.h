#pragma once
// The events of the panels' buttons that name an order: a command button (its order, target flags
// and the ability or item offering it, and the mouse button), the button of a unit loaded
// into a transport, an entry of the build queue, and the buttons that stand for a unit.

#include <cstdint>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"
#include "ui/frames/frame.h"

namespace tessera {

inline constexpr std::uint32_t kCommandButtonEvent = 0x30064u;
inline constexpr std::uint32_t kCargoButtonEvent = 0x5006Eu;
// A click on an entry of the build queue panel.
inline constexpr std::uint32_t kQueueEntryEvent = 0x5006Fu;
// A hero button, and a unit button of the selection panel.
inline constexpr std::uint32_t kHeroButtonEvent = 0x50064u;
inline constexpr std::uint32_t kSelectionButtonEvent = 0x50065u;
// The key that cancels aiming and boxes.
inline constexpr std::uint32_t kCancelKey = 0x200;

class CommandButtonEvent : public FrameEvent {
  public:
    CommandButtonEvent() : FrameEvent(kCommandButtonEvent) {}
    OrderId order = 0;
    std::uint32_t targetFlags = 0;
    ObjectHandle argument;
    std::uint32_t button = 1;
};

class CargoButtonEvent : public FrameEvent {
  public:
    CargoButtonEvent() : FrameEvent(kCargoButtonEvent) {}
    ObjectHandle unit;
    std::uint32_t button = 1;
};

// The entry of the unit's queue that was clicked: 0 the work in progress, 1 to 6 those waiting.
class QueueEntryEvent : public FrameEvent {
  public:
    QueueEntryEvent() : FrameEvent(kQueueEntryEvent) {}
    ObjectHandle unit;
    std::int32_t slot = 0;
    std::uint32_t button = 1;
};

// The click on a button that stands for a unit (a hero's, or one of the selection panel's).
class ButtonUnitEvent : public FrameEvent {
  public:
    explicit ButtonUnitEvent(std::uint32_t code) : FrameEvent(code) {}
    ObjectHandle unit;
    std::uint32_t button = 1;
};

// Orders the input modes name.
namespace interface_orders {
inline constexpr OrderId kSmart = 0xD0003;
inline constexpr OrderId kStop = 0xD0004;
inline constexpr OrderId kCancel = 0xD000B;
inline constexpr OrderId kAttack = 0xD000F;
inline constexpr OrderId kMove = 0xD0012;
inline constexpr OrderId kUnload = 0xD004F;
inline constexpr OrderId kNotSentToWhole = 0xD00C6;
inline constexpr OrderId kEmptySlot = 0xD0142;
}  // namespace interface_orders

}  // namespace tessera
