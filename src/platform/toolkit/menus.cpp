/*
 * Builds nested menus and toolbars, and turns a person's choice of a command into an event for the
 * window. Entries are placed by index or appended, and later found by command id: a menu searches
 * down through its submenus, a toolbar its flat row of buttons. Both send the same event, so a
 * handler sees no difference between a menu entry and a toolbar button. A menu reports only once
 * AttachTo has given it a window, while a toolbar belongs to one from construction.
 */
#include "platform/toolkit/menus.h"

#include <algorithm>

#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {
namespace {

template <typename Vector>
auto InsertAt(Vector& items, const int index) {
    // A negative index or one past the end appends: with three items, -1 and 9 both give 3.
    const std::size_t at = index < 0 ? items.size() : std::min(static_cast<std::size_t>(index), items.size());
    return items.emplace(items.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

void WidgetMenu::InsertItem(const int index, const std::string_view text, const std::int32_t command,
                            const std::string_view shortcut) {
    auto item = InsertAt(items_, index);
    item->text = text;
    item->command = command;
    item->enabled = command != 0;
    item->shortcut = shortcut;
}

void WidgetMenu::InsertSeparator(const int index) {
    // The new entry keeps its defaults. Its empty text without a submenu marks it as a separator,
    // and makes FindCommand pass over it although its command is 0.
    InsertAt(items_, index);
}

WidgetMenu* WidgetMenu::InsertSubmenu(const int index, const std::string_view text) {
    auto item = InsertAt(items_, index);
    item->text = text;
    item->submenu = std::make_unique<WidgetMenu>();
    // Passes on the window known so far; if that is still null, a later AttachTo on this menu
    // reaches the submenu too. The submenu sits behind a unique_ptr, so the returned pointer stays
    // good when items_ grows.
    item->submenu->AttachTo(window_);
    return item->submenu.get();
}

WidgetMenu::Item* WidgetMenu::FindCommand(const std::int32_t command) {
    for (Item& item : items_) {
        if (item.submenu) {
            if (Item* const found = item.submenu->FindCommand(command)) return found;
        } else if (item.command == command && !item.text.empty()) {
            return &item;
        }
    }
    return nullptr;
}

void WidgetMenu::SetEnabled(const std::int32_t command, const bool enabled) {
    if (Item* const item = FindCommand(command)) item->enabled = enabled;
}

void WidgetMenu::SetChecked(const std::int32_t command, const bool checked) {
    if (Item* const item = FindCommand(command)) item->checked = checked;
}

void WidgetMenu::UserChoose(const std::int32_t command) {
    const Item* const item = FindCommand(command);
    if (item == nullptr || !item->enabled || window_ == nullptr || !window_->IsShown()) return;
    window_->SendEvent({kMenuEventId, kEventClick, command});
}

void WidgetMenu::AttachTo(WidgetWindow* const window) {
    window_ = window;
    for (Item& item : items_) {
        if (item.submenu) item.submenu->AttachTo(window);
    }
}

void WidgetToolbar::AddButton(const std::int32_t command, const std::string_view text,
                              const std::string_view tip) {
    Button button;
    button.command = command;
    button.text = text;
    button.tip = tip;
    buttons_.push_back(std::move(button));
}

WidgetToolbar::Button* WidgetToolbar::FindCommand(const std::int32_t command) {
    // Gaps carry command 0, so without this check a search for 0 would return the first gap as if
    // it were a button.
    if (command == 0) return nullptr;
    for (Button& button : buttons_) {
        if (button.command == command) return &button;
    }
    return nullptr;
}

void WidgetToolbar::SetTip(const std::int32_t command, const std::string_view tip) {
    if (Button* const button = FindCommand(command)) button->tip = tip;
}

void WidgetToolbar::SetButtonEnabled(const std::int32_t command, const bool enabled) {
    if (Button* const button = FindCommand(command)) button->enabled = enabled;
}

void WidgetToolbar::SetButtonChecked(const std::int32_t command, const bool checked) {
    if (Button* const button = FindCommand(command)) button->checked = checked;
}

void WidgetToolbar::UserPress(const std::int32_t command) {
    const Button* const button = FindCommand(command);
    if (!AcceptsInput() || button == nullptr || !button->enabled) return;
    Window().SendEvent({kMenuEventId, kEventClick, command});
}

}  // namespace tessera::platform::toolkit
