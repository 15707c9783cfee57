#pragma once
// Menu bars and toolbars made from static tables of text keys (of the game text's strings) and
// command ids; a command with a key binding shows its shortcut. The state of
// the items (enabled, checked, text) follows the owner's answers for each command.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "editor/app/editor_command_ids.h"

namespace tessera {

namespace platform::toolkit {
class WidgetMenu;
class WidgetToolbar;
}  // namespace platform::toolkit

class InputDispatcher;

// "-" makes a separator; a command of 0 a greyed item; kFirstSubmenuCommand + s submenu s.
struct MenuEntry {
    const char* text = nullptr;
    std::int32_t command = 0;
};
struct MenuRow {
    const char* title = nullptr;
    // A submenu's own command, whose shortcut its item shows (-1 none).
    std::int32_t command = -1;
    std::span<const MenuEntry> entries;
};
struct ToolbarEntry {
    const char* tip = nullptr;
    std::int32_t command = 0;
};

inline constexpr const char* kMenuSeparator = "-";

// The strings' text of the key; the key itself when it is missing.
std::string ResolveMenuText(const char* key);
// The shortcut's name ("Ctrl+Z"); empty when the command has no key.
std::string ShortcutText(const InputDispatcher& dispatcher, std::int32_t command);

// A menu bar: one submenu per row, with the rows' submenus inside.
std::unique_ptr<platform::toolkit::WidgetMenu> BuildMenuBar(const InputDispatcher& dispatcher,
                                                            std::span<const MenuRow> rows,
                                                            std::span<const MenuRow> submenus);
void AddMenuItem(platform::toolkit::WidgetMenu& menu, int index, const char* text, std::int32_t command,
                 const InputDispatcher& dispatcher);
void BuildToolbar(platform::toolkit::WidgetToolbar& toolbar, const InputDispatcher& dispatcher,
                  std::span<const ToolbarEntry> entries);

struct CommandState {
    bool enabled = true;
    bool checked = false;
    // False when the owner leaves the command to somebody else (the item keeps its state).
    bool known = true;
};
using CommandStateQuery = std::function<CommandState(std::int32_t command)>;
// Replaces the item's text when it gives one.
using CommandTextQuery = std::function<bool(std::int32_t command, std::string* text)>;
// Every item of the menu (submenus included) whose command lies in 1..278.
void UpdateMenuItems(platform::toolkit::WidgetMenu& menu, const CommandStateQuery& state,
                     const CommandTextQuery& text);
void UpdateToolbarButtons(platform::toolkit::WidgetToolbar& toolbar, const CommandStateQuery& state,
                          const CommandTextQuery& text);

}  // namespace tessera
