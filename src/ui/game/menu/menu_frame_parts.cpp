/*
 * Finds and binds the named children of a menu's definition, switches them on and off, and looks
 * up interface texts. The binding functions answer a missing child with null or false, so that a
 * menu can fail its load, while ShowMenuPart and EnableMenuControl pass over null.
 */
#include "ui/game/menu/menu_frame_parts.h"

#include <cstdio>

#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_keys.h"

namespace tessera {

ControlFrame* BindMenuButton(const char* const name, const std::int32_t context,
                             platform::objects::EventListener* const listener, const std::int32_t action) {
    ControlFrame* const button = FindMenuChild<ControlFrame>(name, context);
    if (button != nullptr) button->SetHandler(kControlClickEvent, listener, action, true);
    return button;
}

// Stops at the first missing button; those before it stay bound.
bool BindMenuButtons(const std::span<const MenuButtonAction> buttons, const std::int32_t context,
                     platform::objects::EventListener* const listener) {
    for (const MenuButtonAction& b : buttons) {
        if (BindMenuButton(b.name, context, listener, b.action) == nullptr) return false;
    }
    return true;
}

void ShowMenuPart(Frame* const frame, const bool shown) {
    if (frame == nullptr) return;
    frame->ShowOrHide(shown);
}

void EnableMenuControl(ControlFrame* const control, const bool enabled) {
    if (control != nullptr) control->SetEnabled(enabled);
}

std::string MenuString(const char* const name, const char* const argument) {
    char text[1024];
    if (GetDefinitionString(name, text, sizeof text) == 0) std::snprintf(text, sizeof text, "%s", name);
    if (argument == nullptr) return text;
    // The argument is joined in rather than passed to a printf call, so a percent sign in a save
    // name stays plain text. Only the first %s is filled: "Delete %s?" with "Castle" gives "Delete
    // Castle?".
    const std::string format = text;
    const std::size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + argument + format.substr(at + 2);
}

bool IsMenuLeaveKey(const std::uint32_t key) {
    // The menu key of the interface constants.
    constexpr std::uint32_t kMenuKey = 777;
    return key == kKeyEscape || key == kMenuKey;
}

}  // namespace tessera
