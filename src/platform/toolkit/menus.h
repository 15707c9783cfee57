#pragma once
// Menus (a window's menu bar, a control's popup menu) and toolbars. Their entries carry command
// ids; choosing one reports {-2, kind 0, command} to the window's handler.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

class WidgetMenu {
  public:
    struct Item {
        // Empty with no submenu: a separator.
        std::string text;
        std::int32_t command = 0;
        bool enabled = true;
        bool checked = false;
        // The shortcut shown beside the text.
        std::string shortcut;
        std::unique_ptr<WidgetMenu> submenu;
    };
    // index -1 appends. A command of 0 makes a greyed entry.
    void InsertItem(int index, std::string_view text, std::int32_t command, std::string_view shortcut = {});
    void InsertSeparator(int index);
    // The new submenu, owned by this menu.
    WidgetMenu* InsertSubmenu(int index, std::string_view text);
    void RemoveAll() { items_.clear(); }
    const std::vector<Item>& Items() const { return items_; }
    // The first entry (at any depth) with the command, or null.
    Item* FindCommand(std::int32_t command);
    void SetEnabled(std::int32_t command, bool enabled);
    void SetChecked(std::int32_t command, bool checked);

    // The person chooses the command of an enabled entry: reported to the window the menu belongs
    // to (set when it is attached).
    void UserChoose(std::int32_t command);
    // The window that hears its selections (submenus included).
    void AttachTo(WidgetWindow* window);

  private:
    std::vector<Item> items_;
    WidgetWindow* window_ = nullptr;
};

// A row of buttons, each a command with a text (or picture) and a tip.
class WidgetToolbar final : public Control {
  public:
    struct Button {
        std::int32_t command = 0;
        std::string text;
        std::string tip;
        bool enabled = true;
        bool checked = false;
        std::shared_ptr<const ToolkitImage> image;
    };
    // command 0: a gap between groups.
    void AddButton(std::int32_t command, std::string_view text, std::string_view tip);
    void SetTip(std::int32_t command, std::string_view tip);
    void SetButtonEnabled(std::int32_t command, bool enabled);
    void SetButtonChecked(std::int32_t command, bool checked);
    const std::vector<Button>& Buttons() const { return buttons_; }
    Button* FindCommand(std::int32_t command);

    // Reported as a menu selection of the command.
    void UserPress(std::int32_t command);

  private:
    friend class WidgetWindow;
    WidgetToolbar(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kToolbar, id, style) {}
    std::vector<Button> buttons_;
};

}  // namespace tessera::platform::toolkit
