/*
 * Builds the menu for a user's name, places it by the pointer and reports the choice. Open fills
 * actions_ and adds one row per action, so a row's index is also its action's index; it then sizes
 * and anchors the frame and takes the mouse capture. A press goes through IndexAt to Choose, which
 * closes the menu and sends the listener a UserMenuChoice. The free functions pick the actions,
 * word the commands and choose the corner without touching a frame.
 */
#include "ui/frontend/online/user_menu.h"

#include <algorithm>
#include <cmath>

#include "sound/sound_plays.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {

namespace names = user_menu_names;
constexpr std::uint32_t kRightButton = 4;

namespace frontend {

// The order here is the order of the rows. An operator who opens the menu on an unignored channel
// user of kOwnProduct gets nine: whisper, invite, ignore, profile, add contact, separator, kick,
// ban, unban. From the contacts the ignore and operator actions are left out, and the two moves
// come before the removal. A name with '#' gets no profile.
std::vector<std::int32_t> UserMenuActions(const std::string& name, const std::uint32_t userFlags,
                                          const TypeCode product, const std::uint32_t ownFlags,
                                          const bool fromContacts) {
    std::vector<std::int32_t> actions = {kMenuWhisper, kMenuInvite};
    if (!fromContacts) actions.push_back((userFlags & kUserIgnored) != 0 ? kMenuStopIgnoring : kMenuIgnore);
    if (product == kOwnProduct && name.find('#') == std::string::npos) actions.push_back(kMenuProfile);
    if (fromContacts) {
        actions.push_back(kMenuContactUp);
        actions.push_back(kMenuContactDown);
    }
    actions.push_back(fromContacts ? kMenuRemoveContact : kMenuAddContact);
    if ((ownFlags & kOwnOperator) != 0 && !fromContacts)
        for (const std::int32_t action : {kMenuSeparator, kMenuKick, kMenuBan, kMenuUnban})
            actions.push_back(action);
    return actions;
}

// The action's value is the index into the table, so the table must keep the order of the action
// constants. Action 4 on "bob" gives "/invite bob"; an action with an empty word or outside the
// table gives an empty string.
std::string UserMenuCommand(const std::int32_t action, const std::string& name) {
    // The service's command words; a blank ends the name, so a name is sent as it stands.
    static constexpr const char* kFormats[] = {"",
                                               "/ignore ",
                                               "/unignore ",
                                               "",
                                               "/invite ",
                                               "/friends add ",
                                               "/friends remove ",
                                               "/friends promote ",
                                               "/friends demote ",
                                               "/kick ",
                                               "/ban ",
                                               "/unban "};
    if (action < 0 || action >= static_cast<std::int32_t>(std::size(kFormats)) || kFormats[action][0] == '\0')
        return {};
    return kFormats[action] + name;
}

// Tells which edges the menu would cross if it opened right and down from the point; y grows
// upwards from 0. At y 0.1 a menu 0.15 high would end at -0.05, so its bottom corner is pinned and
// it opens upwards.
UserMenuCorner PlaceUserMenu(const float x, const float y, const float width, const float height) {
    return {x + width >= kUserMenuRightEdge, y - height <= 0.0f};
}

}  // namespace frontend

frontend::ListRowFrame* OnlineNameList::CreateRow() {
    frontend::ListRowFrame* const row = ListBoxFrame::CreateRow();
    row->AddAcceptedButtons(kRightButton);
    return row;
}

void UserMenuRow::BindEntry(frontend::ListEntry* const entry) {
    ListRowFrame::BindEntry(entry);
    textFrame()->SetShadow(kShadowColour, kShadowOffset, -kShadowOffset);
}

// A separator's row has an empty text, so it gets no list row reaction under the pointer.
void UserMenuRow::OnMouseEnter() {
    // Over an empty row only the control's own state changes.
    if (textFrame() == nullptr || textFrame()->GetText(false).empty()) {
        ControlFrame::OnMouseEnter();
        return;
    }
    ListRowFrame::OnMouseEnter();
}

UserMenuFrame::UserMenuFrame(Frame* const parent) : ListBoxFrame(parent) {}

frontend::ListRowFrame* UserMenuFrame::CreateRow() {
    return new UserMenuRow(this);
}

// A menu destroyed while open would otherwise leave the capture on a dead frame.
UserMenuFrame::~UserMenuFrame() {
    if (open_) ReleaseMouseCapture(this);
}

bool UserMenuFrame::LoadFromDefinition(const std::int32_t context, const std::uint32_t creatorValue) {
    if (!ListBoxFrame::LoadFromDefinition(context, creatorValue)) return false;
    title_ = FindNamedFrame<TextFrame>(names::kTitle, context);
    // Open uses title_ unchecked, so a definition without the title must fail to load.
    if (title_ == nullptr) return false;
    SetRowHeight(kRowHeight, 0.0f);
    SetMargins(kTopMargin, kSideMargin, kBottomMargin, kSideMargin);
    Hide();
    return true;
}

void UserMenuFrame::SetChoiceHandler(const std::int32_t handler,
                                     platform::objects::EventListener* const listener) {
    handler_ = handler;
    listener_ = listener;
}

void UserMenuFrame::Open(const float x, const float y, const std::string& name, const std::uint32_t userFlags,
                         const TypeCode product, const std::uint32_t ownFlags, const bool fromContacts) {
    Clear();
    // The cut name is also the one the listener receives.
    name_ = name.substr(0, 47);
    product_ = product;
    title_->SetText(name_.c_str());
    actions_ = frontend::UserMenuActions(name_, userFlags, product, ownFlags, fromContacts);
    for (const std::int32_t action : actions_) {
        const std::string key = names::kActionPrefix + std::to_string(action);
        // The separator still gets a row, or the rows after it would no longer match actions_.
        AddTextItem(action == frontend::kMenuSeparator ? "" : ScreenText(key.c_str(), 128).c_str());
    }
    // The title alone sets the width; the action texts do not widen the menu.
    const float width = std::clamp(title_->GetWidth() + kTitleMargin, kMinWidth, kMaxWidth);
    const float height =
        static_cast<float>(actions_.size()) * kRowHeight + kTopMargin + kBottomMargin + kExtraHeight;
    SetFrameWidth(*this, width);
    SetFrameHeight(*this, height);
    const frontend::UserMenuCorner corner = frontend::PlaceUserMenu(x, y, width, height);
    // Anchored on the parent's bottom-left, which the point is measured from.
    UIRect area;
    if (auto* const holder = dynamic_cast<FrameLayout*>(parent());
        holder != nullptr && holder->GetRect(area)) {
        // Indexed by [right][bottom]: 0 and 2 are the top corners, 6 and 8 the bottom ones. Near
        // the right edge but not the bottom, point 2 is pinned and the menu opens to the left and
        // down.
        constexpr FramePoint kCorners[2][2] = {{0, 6}, {2, 8}};
        ClearFramePoints(*this, false);
        SetFramePoint(*this, kCorners[corner.right][corner.bottom], *holder, 6, x - area.left,
                      y - area.bottom, true);
    }
    Refresh();
    open_ = true;
    Show();
    SetMouseCapture(this);
}

// A second call does nothing. open_ is cleared first, so a call that comes back in while hiding
// returns at once.
void UserMenuFrame::CloseMenu() {
    if (!open_) return;
    open_ = false;
    Hide();
    ReleaseMouseCapture(this);
}

// Returns -2 outside the menu, -1 inside it but on no item, else the item's index. A point 2.5 row
// heights below the top margin is in row 2, and with item 1 first in view that is item 3.
std::int32_t UserMenuFrame::IndexAt(const float x, const float y) const {
    UIRect rect;
    if (!GetRect(rect) || x < rect.left || x > rect.right || y < rect.bottom || y > rect.top) return -2;
    const float below = rect.top - kTopMargin - y;
    if (below < 0.0f) return -1;
    const auto row = static_cast<std::int32_t>(std::floor(below / kRowHeight));
    const std::int32_t index = FirstVisibleIndex() + row;
    return index < ItemCount() ? index : -1;
}

void UserMenuFrame::Choose(const std::int32_t index) {
    const bool listed = index >= 0 && index < static_cast<std::int32_t>(actions_.size());
    // A press on a margin becomes kMenuNever, which closes the menu without sound or event.
    const std::int32_t action = listed ? actions_[static_cast<std::size_t>(index)] : frontend::kMenuNever;
    // The menu closes first: the listener may open it again or leave the screen.
    CloseMenu();
    if (action >= frontend::kMenuNever || listener_ == nullptr) return;
    PlayInterfaceSoundA();
    // The event lives for this call, so the listener must not keep its address.
    UserMenuChoice choice(name_, product_, action);
    listener_->OnEvent(handler_, &choice);
}

// The button is not looked at: a press of either one chooses.
void UserMenuFrame::OnMouseDown(FrameMouseEvent& event) {
    if (!open_) return;
    // Outside the menu (-2) a press only closes it; inside, the row under it is chosen.
    const std::int32_t index = IndexAt(event.x, event.y);
    if (index == -2) {
        CloseMenu();
        return;
    }
    Choose(index);
}

}  // namespace tessera
