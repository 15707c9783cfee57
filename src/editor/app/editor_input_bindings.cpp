// The editor's keys, buttons and wheel directions and the commands they send.
#include <array>

#include "editor/app/editor_command_ids.h"
#include "editor/app/input_dispatcher.h"

namespace tessera {
namespace {

// Key codes of the toolkit's keyboard (the window system's key codes).
constexpr std::int32_t kKeyTab = 9;
constexpr std::int32_t kKeyDelete = 127;
constexpr std::int32_t Letter(const char letter) {
    return letter;
}
constexpr std::int32_t FunctionKey(const int n) {
    return 0x40000039 + n;
}
constexpr std::int32_t kKeyRight = 0x4000004F;
constexpr std::int32_t kKeyLeft = 0x40000050;
constexpr std::int32_t kKeyDown = 0x40000051;
constexpr std::int32_t kKeyUp = 0x40000052;
constexpr std::int32_t kKeyHome = 0x4000004A;
constexpr std::int32_t kKeyPageUp = 0x4000004B;
constexpr std::int32_t kKeyPageDown = 0x4000004E;

using enum BindingKind;
using namespace command_ids;

// The pointer action repeats at most this often while the left button drags.
constexpr std::int32_t kToolRepeatMs = 50;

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
};

}  // namespace

std::span<const InputBinding> EditorInputBindings() {
    return kBindings;
}

}  // namespace tessera
