#pragma once
// The input events the window layer posts to the library event table for the interface's input
// listener: mouse buttons, moves and the wheel with the point in interface units (0 to 0.8 from
// the left, 0 to 0.6 from the bottom), key presses with the interface's key codes, typed
// characters, the display change and the window's focus.

#include <cstdint>

namespace tessera::platform::app {

inline constexpr std::uint32_t kInputDisplayChanged = 0x40040064u;
// The window gained (data 1) or lost (data 0) the keyboard focus.
inline constexpr std::uint32_t kInputWindowActivation = 0x40040065u;
inline constexpr std::uint32_t kInputMouseDown = 0x400500C8u;
inline constexpr std::uint32_t kInputMouseUp = 0x400500C9u;
inline constexpr std::uint32_t kInputMouseMove = 0x400500CAu;
inline constexpr std::uint32_t kInputMouseWheel = 0x400500CDu;
inline constexpr std::uint32_t kInputKeyDown = 0x40060064u;
inline constexpr std::uint32_t kInputKeyRepeat = 0x40060065u;
inline constexpr std::uint32_t kInputKeyUp = 0x40060066u;
inline constexpr std::uint32_t kInputCharacter = 0x40060067u;

// The interface's key codes: the three modifiers, Tab, and a few named keys; a printable key is
// its upper-case character.
inline constexpr std::uint32_t kInterfaceKeyShift = 0;
inline constexpr std::uint32_t kInterfaceKeyControl = 1;
inline constexpr std::uint32_t kInterfaceKeyAlt = 2;
inline constexpr std::uint32_t kInterfaceKeyEscape = 0x200;
inline constexpr std::uint32_t kInterfaceKeyEnter = 0x201;
inline constexpr std::uint32_t kInterfaceKeyBackspace = 0x202;
inline constexpr std::uint32_t kInterfaceKeyTab = 0x203;
// The arrows, Insert, Delete, Home, End, Page Up and Page Down. This is the one table of named
// keys: the frame layer's names and the game's input read these codes.
inline constexpr std::uint32_t kInterfaceKeyLeft = 0x204;
inline constexpr std::uint32_t kInterfaceKeyUp = 0x205;
inline constexpr std::uint32_t kInterfaceKeyRight = 0x206;
inline constexpr std::uint32_t kInterfaceKeyDown = 0x207;
inline constexpr std::uint32_t kInterfaceKeyInsert = 0x208;
inline constexpr std::uint32_t kInterfaceKeyDelete = 0x209;
inline constexpr std::uint32_t kInterfaceKeyHome = 0x20A;
inline constexpr std::uint32_t kInterfaceKeyEnd = 0x20B;
inline constexpr std::uint32_t kInterfaceKeyPageUp = 0x20C;
inline constexpr std::uint32_t kInterfaceKeyPageDown = 0x20D;
// The Pause key (the game's pause).
inline constexpr std::uint32_t kInterfaceKeyPause = 0x20F;
// F1 to F12 are 0x300 to 0x30B: the game's menu keys name them by these codes (F10, 777, opens
// the game menu).
inline constexpr std::uint32_t kInterfaceKeyF1 = 0x300;
inline constexpr int kInterfaceFunctionKeys = 12;
// The numeric keypad's digits 0 to 9 are 0x330 to 0x339 (the item slots' keys).
inline constexpr std::uint32_t kInterfaceKeyKeypad0 = 0x330;

// Event words: a mouse event holds {button, held, x bits, y bits} and the wheel's movement in
// the data word; a key event {key code} and a character event {character}.
void PostMouseInput(std::uint32_t code, std::uint32_t button, std::uint32_t held, float x, float y,
                    std::int32_t wheel);
void PostKeyInput(std::uint32_t code, std::uint32_t key);
void PostDisplayChanged();

// The window message procedure's part: posts the input event of one window message; false when
// the message is no input.
bool PostInputOfMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace tessera::platform::app
