#include "editor/app/menu_builder.h"

#include <cstring>

#include "base/game_text.h"
#include "editor/app/input_dispatcher.h"
#include "platform/toolkit/menus.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace command_ids;

bool IsCommand(const std::int32_t command) {
    return command >= kCommandFirst && command <= kCommandLast;
}

struct NamedKey {
    std::int32_t code;
    const char* name;
};

// The window system's codes of the keys that have a name rather than a character.
constexpr NamedKey kNamedKeys[] = {
    {8, "Backspace"},     {9, "Tab"},           {13, "Enter"},        {27, "Esc"},
    {32, "Space"},        {127, "Del"},         {0x40000049, "Ins"},  {0x4000004A, "Home"},
    {0x4000004B, "PgUp"}, {0x4000004D, "End"},  {0x4000004E, "PgDn"}, {0x4000004F, "Right"},
    {0x40000050, "Left"}, {0x40000051, "Down"}, {0x40000052, "Up"},
};

std::string KeyName(const std::int32_t code) {
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code) return key.name;
    }
    // The window system's function keys F1..F12.
    if (code >= 0x4000003A && code <= 0x40000045) return "F" + std::to_string(code - 0x40000039);
    if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    return "#" + std::to_string(code);
}

void FillMenu(tk::WidgetMenu& menu, const InputDispatcher& dispatcher, const MenuRow& row,
              const std::span<const MenuRow> submenus) {
    int index = 0;
    for (const MenuEntry& entry : row.entries) {
        if (entry.text == nullptr) break;
        if (entry.command >= kFirstSubmenuCommand) {
            const std::size_t s = static_cast<std::size_t>(entry.command - kFirstSubmenuCommand);
            if (s >= submenus.size()) continue;
            std::string text = ResolveMenuText(entry.text);
            const std::string shortcut = ShortcutText(dispatcher, submenus[s].command);
            if (!shortcut.empty()) text += "  " + shortcut;
            tk::WidgetMenu* const submenu = menu.InsertSubmenu(index, text);
            FillMenu(*submenu, dispatcher, submenus[s], {});
        } else {
            AddMenuItem(menu, index, entry.text, entry.command, dispatcher);
        }
        ++index;
    }
}

void UpdateItems(tk::WidgetMenu& menu, const CommandStateQuery& state, const CommandTextQuery& text) {
    for (const tk::WidgetMenu::Item& item : menu.Items()) {
        if (item.submenu != nullptr) {
            UpdateItems(*item.submenu, state, text);
            continue;
        }
        if (!IsCommand(item.command)) continue;
        auto& mutableItem = const_cast<tk::WidgetMenu::Item&>(item);
        const CommandState answer = state(item.command);
        if (answer.known) {
            mutableItem.enabled = answer.enabled;
            mutableItem.checked = answer.checked;
        }
        std::string label;
        if (text && text(item.command, &label)) mutableItem.text = label;
    }
}

}  // namespace

std::string ResolveMenuText(const char* const text) {
    if (text == nullptr) return {};
    // A missing key shows the key itself, after one warning.
    char buffer[kGameTextSize] = {};
    StringTable::GetString(text, buffer, sizeof buffer);
    return buffer;
}

std::string ShortcutText(const InputDispatcher& dispatcher, const std::int32_t command) {
    std::int32_t code = 0;
    std::uint32_t modifiers = 0;
    if (command < 0 || !dispatcher.FindKeyForCommand(command, &code, &modifiers)) return {};
    std::string text;
    if ((modifiers & kModControl) != 0) text += "Ctrl+";
    if ((modifiers & kModAlt) != 0) text += "Alt+";
    if ((modifiers & kModShift) != 0) text += "Shift+";
    return text + KeyName(code);
}

void AddMenuItem(tk::WidgetMenu& menu, const int index, const char* const text, const std::int32_t command,
                 const InputDispatcher& dispatcher) {
    if (text != nullptr && std::strcmp(text, kMenuSeparator) == 0) {
        menu.InsertSeparator(index);
        return;
    }
    menu.InsertItem(index, ResolveMenuText(text), command, ShortcutText(dispatcher, command));
}

std::unique_ptr<tk::WidgetMenu> BuildMenuBar(const InputDispatcher& dispatcher,
                                             const std::span<const MenuRow> rows,
                                             const std::span<const MenuRow> submenus) {
    auto bar = std::make_unique<tk::WidgetMenu>();
    for (const MenuRow& row : rows) {
        tk::WidgetMenu* const menu = bar->InsertSubmenu(-1, ResolveMenuText(row.title));
        FillMenu(*menu, dispatcher, row, submenus);
    }
    return bar;
}

void BuildToolbar(tk::WidgetToolbar& toolbar, const InputDispatcher& dispatcher,
                  const std::span<const ToolbarEntry> entries) {
    for (const ToolbarEntry& entry : entries) {
        if (entry.tip != nullptr && std::strcmp(entry.tip, kMenuSeparator) == 0) {
            toolbar.AddButton(0, "", "");
            continue;
        }
        const std::string text = ResolveMenuText(entry.tip);
        const std::string shortcut = ShortcutText(dispatcher, entry.command);
        toolbar.AddButton(entry.command, text, shortcut.empty() ? text : text + " (" + shortcut + ")");
    }
}

void UpdateMenuItems(tk::WidgetMenu& menu, const CommandStateQuery& state, const CommandTextQuery& text) {
    UpdateItems(menu, state, text);
}

void UpdateToolbarButtons(tk::WidgetToolbar& toolbar, const CommandStateQuery& state,
                          const CommandTextQuery& text) {
    for (const tk::WidgetToolbar::Button& button : toolbar.Buttons()) {
        if (!IsCommand(button.command)) continue;
        const CommandState answer = state(button.command);
        if (answer.known) {
            toolbar.SetButtonEnabled(button.command, answer.enabled);
            toolbar.SetButtonChecked(button.command, answer.checked);
        }
        std::string tip;
        if (text && text(button.command, &tip)) toolbar.SetTip(button.command, tip);
    }
}

}  // namespace tessera
