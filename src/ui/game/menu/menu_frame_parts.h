#pragma once
// The small steps every in-game menu frame takes with the children of its definition: finding a
// named child of a kind, binding a button's click to an action number, showing or hiding a part,
// and filling an interface string.

#include <cstdint>
#include <span>
#include <string>

#include "platform/objects/event_dispatch.h"

namespace tessera {

class ControlFrame;
class Frame;
class LayoutFrame;

// The named child as the kind; null when it is missing or of another kind.
template <typename T>
T* FindMenuChild(const char* name, std::int32_t context);

// The named button with its click bound to the listener as the action; null when missing.
ControlFrame* BindMenuButton(const char* name, std::int32_t context,
                             platform::objects::EventListener* listener, std::int32_t action);
// A menu's buttons by name with their actions; false when one is missing.
struct MenuButtonAction {
    const char* name;
    std::int32_t action;
};
bool BindMenuButtons(std::span<const MenuButtonAction> buttons, std::int32_t context,
                     platform::objects::EventListener* listener);
void ShowMenuPart(Frame* frame, bool shown);
void EnableMenuControl(ControlFrame* control, bool enabled);
// The interface string of the name, its %s filled with the argument when one is given; the
// name itself when no such string exists.
std::string MenuString(const char* name, const char* argument = nullptr);
// Escape and the menu key: each page goes back or out on them, and takes them either way, so
// that the controller does not close the menu under a page that is busy.
bool IsMenuLeaveKey(std::uint32_t key);

}  // namespace tessera

#include "ui/frames/frame_registry.h"

template <typename T>
T* tessera::FindMenuChild(const char* const name, const std::int32_t context) {
    return dynamic_cast<T*>(GetFrameByName(name, context));
}
