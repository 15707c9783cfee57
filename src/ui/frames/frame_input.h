#pragma once
// The routing of input events to frames: mouse events go to the mouse capture, else the pressed
// frame, else the frame under the mouse; key events to the key capture, a frame bound to the key,
// the focus frame, the modal frame or the root, after hot keys and Tab had their turn.

#include <cstdint>

#include "ui/frames/frame.h"

namespace tessera {

// Key codes the routing knows: the three modifier keys and Tab.
inline constexpr std::uint32_t kKeyModifier0 = 0;  // shift: Tab goes backward
inline constexpr std::uint32_t kKeyModifier1 = 1;  // control: mutes hot keys
inline constexpr std::uint32_t kKeyModifier2 = 2;  // alt: hot keys for frames that want plain keys
inline constexpr std::uint32_t kKeyTab = 0x203;

// Bits of the input enable word.
inline constexpr std::uint32_t kInputKeys = 0x01;
inline constexpr std::uint32_t kInputMouseButtons = 0x02;

// The listener's handler for the 13 input events; always 1.
int DispatchFrameEvent(FrameEvent& event);

void SetRootFrame(Frame* frame);
Frame* GetRootFrame();
void SetHoveredFrame(Frame* frame);
void SetPressedFrame(Frame* frame);
void SetModalFrame(Frame* frame);
void SetKeyCapture(Frame* frame);
void SetMouseCapture(Frame* frame);
// Clears the capture only when the frame holds it.
void ReleaseMouseCapture(Frame* frame);
void SetMouseEventOverride(Frame* frame);
void SetFocusLock(std::uint32_t value);
// Mouse capture, else pressed, else hovered.
Frame* GetMouseTarget();
// Key capture, else focus, else modal, else root.
Frame* GetKeyTarget();

void SetInputEnable(std::uint32_t bits);
std::uint32_t GetInputEnable();
// Whether modifier key 0, 1 or 2 is held (the routing follows their key events).
bool IsModifierHeld(std::uint32_t key);

// Moves the focus (take) or clears it; nothing while the focus lock is set.
void SetFocus(Frame* frame, bool take, int direction, Frame* source);
Frame* GetFocusFrame();
bool FocusNextTabStop(bool backward);
bool TriggerHotKey(const FrameKeyEvent& event);
// The frame under the event's point in the frame's subtree, or null.
Frame* FindFrameAt(Frame& frame, const FrameMouseEvent& event);

void GetMousePosition(float out[3]);
const FrameMouseEvent& GetLastMouseMove();
// The roles, the mouse, the modifiers and the enable word back to their start.
void ResetFrameInput();

}  // namespace tessera
