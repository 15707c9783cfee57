// The editor's keys, buttons and wheel directions and the commands they send.
#include <array>

#include "editor/app/editor_command_ids.h"
#include "editor/app/input_dispatcher.h"
#include "editor/document/layer_selection.h"

namespace tessera {
namespace {

// Key codes of the toolkit's keyboard (the window system's key codes).
constexpr std::int32_t kKeyTab = 9;
// Keys that stand for a control character or a space use that character's code, as Tab, Backspace,
// Return, Escape, Space and Delete do here. The other named keys, such as the arrows and Home,
// have 0x40000000 added to a small number, so the two groups cannot overlap.
constexpr std::int32_t kKeyDelete = 127;
// Widens the character to a key code without changing it, and is used for digits as well as
// letters. Pass lower case: Letter('z') is 122, while Letter('Z') would be 90, a different code.
// Shift belongs in the modifiers and not in the character.
constexpr std::int32_t Letter(const char letter) {
    return letter;
}
// Counts from 1, so FunctionKey(1) is 0x4000003A and FunctionKey(11) is 0x40000044. The argument
// is not checked: 16 would already give 0x40000049, which is kKeyInsert.
constexpr std::int32_t FunctionKey(const int n) {
    return 0x40000039 + n;
}
// The arrow codes run right, left, down, up, so a loop or an offset from one of them must follow
// that order.
constexpr std::int32_t kKeyRight = 0x4000004F;
constexpr std::int32_t kKeyLeft = 0x40000050;
constexpr std::int32_t kKeyDown = 0x40000051;
constexpr std::int32_t kKeyUp = 0x40000052;
// Home and Page Up are neighbours, but Page Down is not the next code after Page Up, so these are
// written out one by one and not computed.
constexpr std::int32_t kKeyHome = 0x4000004A;
constexpr std::int32_t kKeyPageUp = 0x4000004B;
constexpr std::int32_t kKeyPageDown = 0x4000004E;
constexpr std::int32_t kKeyInsert = 0x40000049;
constexpr std::int32_t kKeyBackspace = 8;
constexpr std::int32_t kKeyReturn = 13;
constexpr std::int32_t kKeyEscape = 27;
constexpr std::int32_t kKeySpace = 32;
// Multiply has the higher code of the two, although the table gives it the first scale command and
// divide the second.
constexpr std::int32_t kKeyPadMultiply = 0x40000055;
constexpr std::int32_t kKeyPadDivide = 0x40000054;
// The keypad's digits 1 to 9.
constexpr std::int32_t KeyPad(const int n) {
    // KeyPad(1) is 0x40000059 and KeyPad(9) is 0x40000061. These differ from the digits of the
    // main row, which go through Letter, so '6' and KeyPad(6) can carry separate commands. The
    // nudge commands take the digits in the order 6, 4, 8, 2, 9, 7, 3, 1, so a command's offset is
    // not its digit.
    return 0x40000058 + n;
}

using enum BindingKind;
using namespace command_ids;

// The pointer action repeats at most this often while the left button drags.
constexpr std::int32_t kToolRepeatMs = 50;
// Modifiers are bit masks joined with OR, and one binding holds one complete set. The table
// therefore lists the pointer action once for each set it is meant for: none, Shift, Ctrl, Alt,
// and Ctrl with Shift.
constexpr std::uint32_t kCtrlShift = kModControl | kModShift;
constexpr std::uint32_t kCtrlAlt = kModControl | kModAlt;

// Shortens a plain key entry: the command comes first and the key second, with no modifiers unless
// given. Flags and repeat time are both 0. Mouse, pointer and wheel entries need another kind and
// are written as a full InputBinding.
constexpr InputBinding Key(const std::int32_t command, const std::int32_t code,
                           const std::uint32_t modifiers = 0) {
    // The values are positional: command, kind, code, modifiers, flags, repeat time in
    // milliseconds. Command and code are both integers, so swapping them would still compile. In
    // Key('`', '-', kModControl) the first character is the command number 96 and the second is
    // the key code 45.
    return InputBinding{command, BindingKind::kKey, code, modifiers, 0, 0};
}
// A key that repeats its command while held, as one undo step.
constexpr InputBinding HeldKey(const std::int32_t command, const std::int32_t code,
                               const std::uint32_t modifiers = 0) {
    // Differs from Key only in the kBindingHoldsKey flag; the repeat time stays 0 here. It suits
    // commands that change the selection by a small step, such as nudging, raising, turning and
    // scaling. A command that should run once for a press belongs in Key.
    return InputBinding{command, BindingKind::kKey, code, modifiers, kBindingHoldsKey, 0};
}

// What the third value means depends on the kind: a key code for kKey, a button for kMouseButton
// and kPointer, and 1 or -1 for the two wheel directions. Neither commands nor keys are unique.
// Undo is sent by Ctrl+Z and by Alt+Backspace, while Ctrl+C stands for both kCommandCopy and 224,
// and Escape for both 74 and 162. Before giving a key to a new command, search the whole table for
// the same code and modifiers, because nothing here reports a repeated pair. The array takes its
// length from the entries.
constexpr std::array kBindings{
    InputBinding{kCommandPointerAction, kMouseButton, kMouseLeft, 0, kBindingStartsDrag, kToolRepeatMs},
    InputBinding{kCommandPointerAction, kMouseButton, kMouseLeft, kModShift, kBindingStartsDrag,
                 kToolRepeatMs},
    InputBinding{kCommandUndo, kKey, Letter('z'), kModControl, 0, 0},
    InputBinding{kCommandRedo, kKey, Letter('y'), kModControl, 0, 0},
    InputBinding{kCommandCopy, kKey, Letter('c'), kModControl, 0, 0},
    InputBinding{kCommandCut, kKey, Letter('x'), kModControl, 0, 0},
    InputBinding{kCommandPaste, kKey, Letter('v'), kModControl, 0, 0},
    InputBinding{kCommandDelete, kKey, kKeyDelete, 0, 0, 0},
    InputBinding{kCommandSelectAll, kKey, Letter('a'), kModControl, 0, 0},
    InputBinding{kCommandNewMap, kKey, Letter('n'), kModControl, 0, 0},
    InputBinding{kCommandOpenMap, kKey, Letter('o'), kModControl, 0, 0},
    InputBinding{kCommandSave, kKey, Letter('s'), kModControl, 0, 0},
    InputBinding{kCommandTestMap, kKey, FunctionKey(9), kModControl, 0, 0},
    InputBinding{kCommandNextMap, kKey, kKeyTab, kModControl, 0, 0},
    InputBinding{kCommandPreviousMap, kKey, kKeyTab, kModControl | kModShift, 0, 0},
    InputBinding{kCommandCloseMap, kKey, Letter('w'), kModControl, 0, 0},
    InputBinding{kCommandGridCycle, kKey, Letter('g'), 0, 0, 0},
    InputBinding{kCommandTerrainMode, kKey, Letter('t'), 0, 0, 0},
    InputBinding{kCommandUnitMode, kKey, Letter('u'), 0, 0, 0},
    InputBinding{kCommandDoodadMode, kKey, Letter('d'), 0, 0, 0},
    InputBinding{kCommandRegionMode, kKey, Letter('r'), 0, 0, 0},
    InputBinding{kCommandCameraMode, kKey, Letter('c'), 0, 0, 0},
    InputBinding{kCommandShowMainWindow, kKey, FunctionKey(3), 0, 0, 0},
    InputBinding{kCommandShowObjectEditor, kKey, FunctionKey(6), 0, 0, 0},
    InputBinding{kCommandShowTriggerEditor, kKey, FunctionKey(4), 0, 0, 0},
    InputBinding{kCommandShowSoundEditor, kKey, FunctionKey(5), 0, 0, 0},
    InputBinding{kCommandShowContents, kKey, FunctionKey(11), 0, 0, 0},
    InputBinding{kCommandModuleUndo, kKey, Letter('z'), kModControl | kModAlt, 0, 0},
    InputBinding{kCommandModuleRedo, kKey, Letter('y'), kModControl | kModAlt, 0, 0},
    InputBinding{kCommandQuit, kKey, Letter('q'), kModControl, 0, 0},
    // The view camera: the right button drags it (pan; with Ctrl turn and tilt; with Shift nearer
    // or further), the arrows move it (with Ctrl further), the wheel zooms, Page Up and Down turn it,
    // Home brings the default view back.
    InputBinding{kCameraPanDrag, kPointer, kMouseRight, 0, 0, 0},
    InputBinding{kCameraTurnDrag, kPointer, kMouseRight, kModControl, 0, 0},
    InputBinding{kCameraDistanceDrag, kPointer, kMouseRight, kModShift, 0, 0},
    InputBinding{kCameraStepUp, kKey, kKeyUp, 0, 0, 0},
    InputBinding{kCameraStepDown, kKey, kKeyDown, 0, 0, 0},
    InputBinding{kCameraStepRight, kKey, kKeyRight, 0, 0, 0},
    InputBinding{kCameraStepLeft, kKey, kKeyLeft, 0, 0, 0},
    InputBinding{kCameraJumpUp, kKey, kKeyUp, kModControl, 0, 0},
    InputBinding{kCameraJumpDown, kKey, kKeyDown, kModControl, 0, 0},
    InputBinding{kCameraJumpRight, kKey, kKeyRight, kModControl, 0, 0},
    InputBinding{kCameraJumpLeft, kKey, kKeyLeft, kModControl, 0, 0},
    InputBinding{kCameraTurnLeft, kKey, kKeyPageUp, 0, 0, 0},
    InputBinding{kCameraTurnRight, kKey, kKeyPageDown, 0, 0, 0},
    InputBinding{kCameraZoomIn, kWheel, 1, 0, 0, 0},
    InputBinding{kCameraZoomOut, kWheel, -1, 0, 0, 0},
    InputBinding{kCameraDefaultView, kKey, kKeyHome, 0, 0, 0},

    // Files, dialogs and the document's checks.
    Key(kCommandSaveAs, Letter('s'), kCtrlShift),
    Key(kCommandDebugLine, Letter('d'), kCtrlAlt),
    Key(kCommandPreferences, Letter('p'), kModControl),
    Key(33, Letter('s'), kCtrlAlt),
    Key(35, Letter('e'), kCtrlAlt),
    Key(36, Letter('i'), kCtrlAlt),
    Key(37, Letter('f'), kCtrlAlt),
    Key(34, Letter('7'), kCtrlAlt),
    // The other hand's undo, redo and clipboard keys.
    Key(kCommandUndo, kKeyBackspace, kModAlt),
    Key(kCommandRedo, Letter('z'), kCtrlShift),
    Key(kCommandCopy, kKeyInsert, kModControl),
    Key(kCommandCut, kKeyDelete, kModShift),
    Key(kCommandPaste, kKeyInsert, kModShift),
    Key(44, FunctionKey(5), kModControl),
    Key(kCommandDeselectAll, Letter('d'), kModControl),
    // The selected objects: to the pointer, nudged by the keypad, raised, turned and scaled.
    Key(kCommandMoveToCursor, Letter('m')),
    HeldKey(kCommandNudgeFirst + 0, KeyPad(6)),
    HeldKey(kCommandNudgeFirst + 1, KeyPad(4)),
    HeldKey(kCommandNudgeFirst + 2, KeyPad(8)),
    HeldKey(kCommandNudgeFirst + 3, KeyPad(2)),
    HeldKey(kCommandNudgeFirst + 4, KeyPad(9)),
    HeldKey(kCommandNudgeFirst + 5, KeyPad(7)),
    HeldKey(kCommandNudgeFirst + 6, KeyPad(3)),
    HeldKey(kCommandNudgeFirst + 7, KeyPad(1)),
    HeldKey(kCommandRaise, kKeyPageUp, kModControl),
    HeldKey(kCommandLower, kKeyPageDown, kModControl),
    Key(kCommandFaceCursor, Letter('f')),
    Key(kCommandRotateAroundCentre, Letter('r'), kCtrlShift),
    HeldKey(kCommandRotateBack, ','),
    HeldKey(kCommandRotateOn, '.'),
    HeldKey(kCommandScaleFirst + 0, kKeyPadMultiply),
    HeldKey(kCommandScaleFirst + 1, kKeyPadDivide),
    HeldKey(kCommandScaleFirst + 2, KeyPad(6), kModControl),
    HeldKey(kCommandScaleFirst + 3, KeyPad(4), kModControl),
    HeldKey(kCommandScaleFirst + 4, KeyPad(8), kModControl),
    HeldKey(kCommandScaleFirst + 5, KeyPad(2), kModControl),
    Key(kCommandLayerAction, kKeyReturn),
    // The terrain selection's mirrors and turns, the pick's end, the region and camera lists.
    Key(69, Letter('h'), kCtrlShift),
    Key(70, Letter('v'), kCtrlShift),
    Key(71, Letter('q'), kCtrlShift),
    Key(72, Letter('e'), kCtrlShift),
    Key(73, Letter('w'), kCtrlShift),
    Key(74, kKeyEscape),
    Key(75, kKeyUp, kModAlt),
    Key(76, kKeyDown, kModAlt),
    Key(77, kKeyPageUp, kModAlt),
    Key(78, kKeyPageDown, kModAlt),
    // More of the view camera: its reset, far plane, zoom keys, preset views, following the ground,
    // the middle button's pan and the wheel with a modifier.
    Key('R', kKeyHome, kModControl),
    InputBinding{'S', kPointer, kMouseRight, kModAlt, 0, 0},
    Key(kCameraZoomIn, '='),
    Key(kCameraZoomOut, '-'),
    Key('`', '-', kModControl),
    Key('a', '=', kModControl),
    Key('c', Letter('c'), kCtrlShift),
    Key('y', Letter('p')),
    Key('|', Letter('h')),
    InputBinding{kCameraPanDrag, kPointer, kMouseMiddle, 0, 0, 0},
    InputBinding{kCameraTurnLeft, kWheel, 1, kModControl, 0, 0},
    InputBinding{kCameraTurnRight, kWheel, -1, kModControl, 0, 0},
    InputBinding{'`', kWheel, 1, kModShift, 0, 0},
    InputBinding{'a', kWheel, -1, kModShift, 0, 0},
    // The tool with the selection's modifiers.
    InputBinding{kCommandPointerAction, kMouseButton, kMouseLeft, kModControl, kBindingStartsDrag,
                 kToolRepeatMs},
    InputBinding{kCommandPointerAction, kMouseButton, kMouseLeft, kModAlt, kBindingStartsDrag, kToolRepeatMs},
    InputBinding{kCommandPointerAction, kMouseButton, kMouseLeft, kCtrlShift, kBindingStartsDrag,
                 kToolRepeatMs},
    // The map's dialogs.
    Key(101, Letter('1'), kModAlt),
    Key(102, Letter('2'), kModAlt),
    Key(103, Letter('3'), kModAlt),
    Key(104, Letter('4'), kModAlt),
    Key(105, Letter('5'), kModAlt),
    Key(106, Letter('6'), kModAlt),
    Key(107, Letter('7'), kModAlt),
    Key(108, Letter('8'), kModAlt),
    Key(109, Letter('9'), kModAlt),
    Key(110, Letter('0'), kModAlt),
    Key(111, Letter('y'), kModAlt),
    Key(112, Letter('g'), kModAlt),
    Key(113, Letter('o'), kModAlt),
    Key(114, Letter('e'), kModAlt),
    Key(kCommandAbout, FunctionKey(1)),
    Key(kCommandHelp, FunctionKey(1), kModShift),
    Key(117, FunctionKey(1), kModControl),
    // What the view shows.
    Key(118, Letter('m'), kCtrlShift),
    Key(122, Letter('k'), kCtrlShift),
    Key(126, Letter('f'), kCtrlShift),
    Key(127, Letter('t'), kModShift),
    Key(128, Letter('1'), kModControl),
    Key(129, Letter('2'), kModControl),
    Key(130, Letter('3'), kModControl),
    Key(135, Letter('4'), kModControl),
    Key(142, Letter('5'), kModControl),
    Key(137, Letter('6'), kModControl),
    Key(138, Letter('7'), kModControl),
    Key(139, Letter('8'), kModControl),
    Key(131, Letter('d'), kModShift),
    Key(132, Letter('u'), kModShift),
    Key(133, Letter('r'), kModShift),
    Key(134, Letter('c'), kModShift),
    Key(136, Letter('o'), kCtrlShift),
    Key(140, Letter('l')),
    Key(141, Letter('u'), kCtrlShift),
    Key(143, Letter('x'), kCtrlShift),
    Key(kCommandShowMinimap, Letter('1'), kCtrlShift),
    Key(kCommandShowPreview, Letter('2'), kCtrlShift),
    Key(kCommandShowToolbar, Letter('3'), kCtrlShift),
    Key(kCommandShowPaletteTree, Letter('4'), kCtrlShift),
    // The brush: no choice, sizes 1 to 8, shapes and placement modes.
    Key(161, Letter('n')),
    Key(162, kKeyEscape),
    Key(163, Letter('1')),
    Key(164, Letter('2')),
    Key(165, Letter('3')),
    Key(166, Letter('4')),
    Key(167, Letter('5')),
    Key(168, Letter('6')),
    Key(169, Letter('7')),
    Key(170, Letter('8')),
    Key(171, Letter('q')),
    Key(172, Letter('e')),
    Key(173, kKeyTab),
    Key(174, Letter('o')),
    Key(175, Letter('1'), kModShift),
    Key(176, Letter('2'), kModShift),
    Key(177, Letter('3'), kModShift),
    Key(178, Letter('4'), kModShift),
    Key(179, Letter('5'), kModShift),
    Key(180, Letter('p'), kCtrlShift),
    Key(181, Letter('g'), kCtrlShift),
    // Edit modes, the palette set, the module windows.
    Key(kCommandTerrainMode, Letter('t'), kModAlt),
    Key(kCommandUnitMode, Letter('u'), kModAlt),
    Key(kCommandDoodadMode, Letter('d'), kModAlt),
    Key(kCommandRegionMode, Letter('r'), kModAlt),
    Key(kCommandCameraMode, Letter('c'), kModAlt),
    Key(kCommandTogglePalettes, kKeySpace),
    Key(kCommandShowKind3Window, FunctionKey(7)),
    Key(kCommandHideModuleWindow, FunctionKey(4), kModControl),
    // The trigger editor's commands (its window takes them only while it is the active one).
    Key(216, Letter('g'), kModControl),
    Key(217, Letter('t'), kModControl),
    Key(218, Letter('e'), kModControl),
    Key(219, Letter('f'), kModControl),
    Key(220, Letter('r'), kModControl),
    Key(221, FunctionKey(2)),
    Key(222, Letter('b'), kModControl),
    Key(224, Letter('c'), kModControl),
    Key(225, Letter('v'), kModControl),
    Key(226, Letter('x'), kModControl),
    Key(227, kKeyDelete),
    Key(228, Letter('a'), kModControl),
    Key(229, kKeyUp, kModAlt),
    Key(230, kKeyDown, kModAlt),
    Key(231, Letter('y'), kCtrlShift),
    Key(232, Letter('u'), kModControl),
    Key(233, Letter('b'), kCtrlShift),
    Key(234, Letter('i'), kModControl),
};
// Adding or removing an entry stops the build until kInputBindingCount is changed to match. Only
// the number is compared, so replacing one entry with another, or listing one twice in place of
// another, passes unnoticed.
static_assert(kBindings.size() == kInputBindingCount);

}  // namespace

// The span refers to the constant table itself and copies nothing. The table has static storage,
// so the span stays valid for the whole run of the program, and its elements are const, so callers
// cannot rebind a key through it. Entries come in the order written above.
std::span<const InputBinding> EditorInputBindings() {
    return kBindings;
}

}  // namespace tessera
