#pragma once
// The popup menu of actions on one user of the online service, opened by the chat at the mouse
// over its user or contact list. Which actions it offers follows the user's flags and product,
// the player's own flags and the list it came from. A press on an action tells the listener the
// action with the user's name and product and closes the menu; a press anywhere else closes it.
// While it is open it holds the mouse, so that no press passes it by.

#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frontend/controls/list_box_frame.h"

namespace tessera {

class TextFrame;

namespace user_menu_names {
inline constexpr const char* kDefinition = "OnlineUserMenu";
inline constexpr const char* kTitle = "UserMenuTitle";
// The action texts: this prefix and the action's number.
inline constexpr const char* kActionPrefix = "UserMenuAction";
}  // namespace user_menu_names

namespace frontend {

// This program's product code: only its users have a profile.
inline constexpr TypeCode kOwnProduct = CodeFromString("QRLX");

enum UserMenuAction : std::int32_t {
    kMenuWhisper = 0,
    kMenuIgnore = 1,
    kMenuStopIgnoring = 2,
    kMenuProfile = 3,
    kMenuInvite = 4,
    kMenuAddContact = 5,
    kMenuRemoveContact = 6,
    kMenuContactUp = 7,
    kMenuContactDown = 8,
    kMenuKick = 9,
    kMenuBan = 10,
    kMenuUnban = 11,
    kMenuNever = 12,
    kMenuSeparator = 13,
};
inline constexpr std::uint32_t kUserIgnored = 0x20;
inline constexpr std::uint32_t kOwnOperator = 0x2;

// The actions offered, in their order.
std::vector<std::int32_t> UserMenuActions(const std::string& name, std::uint32_t userFlags, TypeCode product,
                                          std::uint32_t ownFlags, bool fromContacts);
// The chat command an action sends for the user; empty for the actions that send none (whisper,
// profile, the separator).
std::string UserMenuCommand(std::int32_t action, const std::string& name);

// Which corner of the menu stands at the point: its left corners while the menu ends left of the
// usable area's right edge, its top corners while it ends above the bottom.
struct UserMenuCorner {
    bool right = false;
    bool bottom = false;
};
inline constexpr float kUserMenuRightEdge = 0.8f;
UserMenuCorner PlaceUserMenu(float x, float y, float width, float height);

}  // namespace frontend

// What the menu tells its listener (event code 1): the user and the action.
class UserMenuChoice : public platform::objects::Event {
  public:
    static constexpr std::uint32_t kCode = 1;
    UserMenuChoice(std::string name, TypeCode product, std::int32_t action)
        : Event(kCode, action), name(std::move(name)), product(product), action(action) {}
    std::string name;
    TypeCode product;
    std::int32_t action;
};

// The chat's lists of names (users, contacts, channels): their rows take the right button too,
// which opens the user menu.
class OnlineNameList final : public frontend::ListBoxFrame {
  public:
    explicit OnlineNameList(Frame* parent) : ListBoxFrame(parent) {}

  protected:
    ~OnlineNameList() override = default;
    frontend::ListRowFrame* CreateRow() override;
};

// A row of the user menu: the list's row with a black shadow under its text, whose highlight
// shows only over an action, never over a row without text.
class UserMenuRow final : public frontend::ListRowFrame {
  public:
    static constexpr std::uint32_t kShadowColour = 0xff000000u;
    static constexpr float kShadowOffset = 0.001f;
    explicit UserMenuRow(Frame* parent) : ListRowFrame(parent) {}
    void BindEntry(frontend::ListEntry* entry) override;
    void OnMouseEnter() override;

  protected:
    ~UserMenuRow() override = default;
};

class UserMenuFrame final : public frontend::ListBoxFrame {
  public:
    static constexpr float kRowHeight = 0.016f;
    static constexpr float kTopMargin = 0.025f;
    static constexpr float kSideMargin = 0.008f;
    static constexpr float kBottomMargin = 0.01f;
    static constexpr float kMinWidth = 0.1f;
    static constexpr float kMaxWidth = 0.2f;
    static constexpr float kTitleMargin = 0.02f;
    static constexpr float kExtraHeight = 0.004f;

    explicit UserMenuFrame(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnMouseDown(FrameMouseEvent& event) override;

    // Builds the menu for the user, places it at the point (interface units), shows it and takes
    // the mouse.
    void Open(float x, float y, const std::string& name, std::uint32_t userFlags, TypeCode product,
              std::uint32_t ownFlags, bool fromContacts);
    void CloseMenu();
    bool open() const { return open_; }
    const std::string& userName() const { return name_; }
    const std::vector<std::int32_t>& actions() const { return actions_; }
    // The listener hears the choices with its handler number; null removes it.
    void SetChoiceHandler(std::int32_t handler, platform::objects::EventListener* listener);
    // Sends the action's choice as a press on its row does (an action of 12 or more sends nothing)
    // and closes the menu.
    void Choose(std::int32_t index);

  protected:
    ~UserMenuFrame() override;
    frontend::ListRowFrame* CreateRow() override;

  private:
    std::int32_t IndexAt(float x, float y) const;

    TextFrame* title_ = nullptr;
    std::string name_;
    TypeCode product_ = 0;
    std::vector<std::int32_t> actions_;
    platform::objects::EventListener* listener_ = nullptr;
    std::int32_t handler_ = 0;
    bool open_ = false;
};

}  // namespace tessera
