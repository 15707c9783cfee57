#pragma once
// Selection and order commands (actions 16 to 29). The interface never changes units or
// selections itself: it calls the senders, which queue a command on the outgoing turn
// (object/command_message.h). When the turn comes back, every machine hands each command, with
// its issuing player, to the handlers registered here, which change that player's selection or
// control groups or give orders to the units of that selection.
//
// An order command walks the player's selection (every unit with flag 0x40, else the active
// subgroup); each unit that the player may command and that accepts the order gets a new order of
// its own, handed over by the flags byte: replace the queue (the default), add at the tail (0x01),
// run outside the queue (0x02) or interrupt (0x20), tested in that order. With 0x04 only the
// cheapest accepting unit gets it; with 0x08 (point and target orders, not with 0x04) the units
// walk as one move group, 0x10 being the group's flag.
//
// Commands come from peers: a handler drops (and counts) a command of a player outside the game's
// range, a mode byte the action does not know, or a control-group number the game does not have.
// Handles that no longer resolve are skipped.

#include <cstdint>
#include <span>

#include "base/real.h"
#include "object/command_payload.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;
class CommandMessage;
class Order;
class Unit;
class Widget;
struct OrderTarget;

namespace command_flags {
inline constexpr CommandFlags kQueue = 0x01;
inline constexpr CommandFlags kOutsideQueue = 0x02;
inline constexpr CommandFlags kOneUnit = 0x04;
inline constexpr CommandFlags kGroupMove = 0x08;
inline constexpr CommandFlags kGroupFlag = 0x10;
inline constexpr CommandFlags kInterrupt = 0x20;
inline constexpr CommandFlags kWholeSelection = 0x40;
}  // namespace command_flags

// Modes of the selection commands.
namespace selection_mode {
inline constexpr std::uint8_t kAdd = 1;
inline constexpr std::uint8_t kRemove = 2;
inline constexpr std::uint8_t kReplace = 3;
}  // namespace selection_mode

// Kinds of the item selection command.
inline constexpr std::uint8_t kItemSelect = 4;
inline constexpr std::uint8_t kItemDeselect = 5;
// The subgroup byte of "the next subgroup".
inline constexpr std::uint8_t kNextSubgroup = 0xFF;

// --- Senders (false when nothing was queued). ---
bool SendImmediateOrder(OrderId orderId, CommandFlags flags);
bool SendPointOrder(OrderId orderId, Real x, Real y, CommandFlags flags);
// At the target's position; (0, 0) and no handle without a target.
bool SendTargetOrder(OrderId orderId, const Widget* target, CommandFlags flags);
bool SendTargetOrderAt(OrderId orderId, Real x, Real y, const Widget* target, CommandFlags flags);
bool SendTwoTargetOrder(OrderId orderId, Real x, Real y, const Widget* first, const Widget* second,
                        CommandFlags flags);
bool SendRecordOrder(OrderId orderId, Real x, Real y, const OrderTarget* record, CommandFlags flags);
// The record's point is the command's point too.
bool SendRecordOrderAtRecord(OrderId orderId, const OrderTarget& record, CommandFlags flags);
bool SendRecordTwoTargetOrder(OrderId orderId, Real x, Real y, const OrderTarget* record,
                              const Widget* second, CommandFlags flags);
// The first 12 units; one that is gone leaves a none entry.
bool SendSelectionChange(std::span<Unit* const> units, std::uint8_t mode);
bool SendSelectOneUnit(Unit& unit, std::uint8_t mode);
bool SendAssignGroup(std::span<Unit* const> units, std::uint8_t number);
bool SendSelectGroup(std::uint8_t number, bool add);
bool SendChooseSubgroup(std::uint8_t subgroup);
bool SendNextSubgroup();
bool SendUnitSelectedNotice(const Unit& unit, std::uint8_t kind);
bool SendItemSelection(const Agent& item, std::uint8_t kind);
bool SendUnitRefOrder(const Unit* unit);
bool SendValueOrder(std::uint8_t first, std::uint32_t second);

// --- Handlers. ---
// One command delivered for its issuing player. 1 when handled; 0 for action 26 naming no unit.
int HandleSelectionCommand(const CommandMessage& command);
// Hands the order to the unit by the flags (and sets or clears the unit's move group).
void IssueOrderByFlags(Unit& unit, Order& order, CommandFlags flags);
// The commands handlers dropped since the handlers were registered.
std::uint32_t DroppedSelectionCommands();

// The network session's registration, which the simulation cannot reach itself: the layer that
// starts a game passes the session's. The defaults register nothing.
class CommandHandlerRegistrar {
  public:
    virtual ~CommandHandlerRegistrar() = default;
    virtual void Register(std::uint8_t /*actionId*/, platform::objects::EventHandlerFn /*handler*/,
                          std::int32_t /*argument*/, int /*record*/) const {}
    virtual void Unregister(std::uint8_t /*actionId*/, platform::objects::EventHandlerFn /*handler*/,
                            int /*record*/) const {}
};
// Actions 22 to 27, 16 to 21, 28 and 29, in that order, then the alliance actions 80 and 81
// (game/alliance_commands.h), on the game record; the drop counts start again.
void RegisterSelectionHandlers(const CommandHandlerRegistrar& registrar);
void UnregisterSelectionHandlers(const CommandHandlerRegistrar& registrar);

}  // namespace tessera
