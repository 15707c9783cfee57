#pragma once
// How held keys, the command slot's target flags and the selection become the flags byte of an
// order command: Shift queues, Ctrl (or the button) sends to the whole selection, a selection of
// several movable units walks as a group (in formation when the user option says so, Alt
// inverting it), and two target-flag bits pass straight through.

#include <cstdint>

#include "object/command_payload.h"

namespace tessera {

class Selection;

namespace order_modifiers {
inline constexpr std::uint32_t kQueue = 1;
inline constexpr std::uint32_t kInstant = 2;
inline constexpr std::uint32_t kWholeSelection = 4;
inline constexpr std::uint32_t kGroupMove = 8;
inline constexpr std::uint32_t kFormation = 0x10;
}  // namespace order_modifiers

// Target flags of a command slot.
namespace target_flags {
inline constexpr std::uint32_t kImmediate = 0x1;
inline constexpr std::uint32_t kInstant = 0x2;
inline constexpr std::uint32_t kPoint = 0x4;
inline constexpr std::uint32_t kUnit = 0x8;
inline constexpr std::uint32_t kUnitOrPoint = 0xC;
inline constexpr std::uint32_t kPlacement = 0x30;
inline constexpr std::uint32_t kSubmenu = 0x40;
inline constexpr std::uint32_t kUnitArgument = 0x300;
inline constexpr std::uint32_t kItem = 0x400;
inline constexpr std::uint32_t kUnitArgumentInstant = 0x800;
inline constexpr std::uint32_t kOneUnit = 0x100000;
inline constexpr std::uint32_t kInterrupt = 0x200000;
// While aiming: the first ready ability's model follows the cursor, or the ground circle of the
// ready ability of the largest area.
inline constexpr std::uint32_t kIndicatorModel = 0x800000;
inline constexpr std::uint32_t kIndicatorArea = 0x1000000;
inline constexpr std::uint32_t kLowBits = 0xFFF;
}  // namespace target_flags

// The user option that walks groups in formation.
inline constexpr int kFormationOption = 35;

enum class OrderForm { kImmediate, kUnitArgument, kTargeted };

// The group-move and formation bits for the selection (none for one unit or when the active unit
// is a structure in play).
std::uint32_t GroupMoveModifiers(const Selection& selection);
// The command flags of the modifiers and target flags for an order of the form.
CommandFlags ToCommandFlags(std::uint32_t modifiers, std::uint32_t targetFlags, OrderForm form);

// The keys: 0 Shift, 1 Ctrl, 2 Alt.
bool ShiftHeld();
bool CtrlHeld();
bool AltHeld();

}  // namespace tessera
