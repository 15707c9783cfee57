/*
 * Keeps the chat's user list in order and fills its rows. The name is the key: adding and updating
 * first look the user up by it, then either replace the item with a fresh entry or move it between
 * the flagged users in front and the rest behind. Binding a row reads the entry through the helper
 * functions, which decide whether a level and a tag are shown.
 */
#include "ui/frontend/online/user_list.h"

#include <cstring>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/screen_names.h"

namespace tessera {

namespace frontend {
namespace {

constexpr std::uint32_t kFlaggedBits = 0xF;

// A field filled to its last byte has no terminator, so strnlen stops the read at N.
template <std::size_t N>
std::string Text(const std::array<char, N>& field) {
    return std::string(field.data(), strnlen(field.data(), N));
}

}  // namespace

std::string UserName(const UserEntry& user) {
    return Text(user.name);
}

// Bits above the low four do not count: 0x20 & 0xF is 0, so such a user stands with the others,
// though ShownLevel still hides his level because it tests the whole value.
bool IsFlaggedUser(const std::uint32_t userFlags) {
    return (userFlags & kFlaggedBits) != 0;
}

std::string ShownLevel(const UserEntry& user) {
    if (user.userFlags != 0 || user.product != kProductCode || user.level == 0) return {};
    return std::to_string(user.level);
}

std::string ShownTag(const UserEntry& user) {
    return user.product == kProductCode ? Text(user.tag) : std::string();
}

UserEntry MakeUserEntry(const std::string& name, const char* const statusText,
                        const std::uint32_t userFlags) {
    UserEntry user;
    // An unreadable status still lists the user, with the defaults.
    ParseUserStatus(statusText, user);
    // Name and flags are written after the parse, so they hold whatever it did to the entry. At
    // most size - 1 bytes are copied; a longer name is cut, and the list then knows the user by
    // the cut form.
    std::strncpy(user.name.data(), name.c_str(), user.name.size() - 1);
    user.userFlags = userFlags;
    return user;
}

}  // namespace frontend

namespace {

namespace names = screen_names;
using platform::objects::RefPtr;

constexpr FramePoint kLeftPoint = 3;
constexpr FramePoint kRightPoint = 5;
// Room for the level before the name, and the tag's distance from the row's right edge.
constexpr float kNameLeft = 0.03f;
constexpr float kLevelRight = 0.026f;
constexpr float kTagRight = -0.009f;
constexpr std::uint32_t kShadowColour = 0xFF000000u;

// Makes a text tied to the same point of the row, shifted by x; a negative x moves it left from
// the right edge. The local reference ends on return, so the plain pointer relies on the row, the
// text's parent, to keep it alive.
TextFrame* SideText(UserListRow& row, const FramePoint point, const float x) {
    const auto text = RefPtr<TextFrame>::Adopt(TextFrame::Create(&row, 0, 1));
    SetFramePoint(*text, point, row, point == kRightPoint ? kRightPoint : kLeftPoint, x, 0.0f, false);
    const char* const font = GetIniRegistry().Lookup(names::kListFontKey, names::kIniSection);
    text->SetFont(font != nullptr ? font : "",
                  GetGameConstFloat(names::kConstSection, names::kListFontSizeKey), 0);
    text->SetShadow(kShadowColour, 0.001f, -0.001f);
    text->SetTextFlags(8);
    text->SetJustifyB(2);
    return text.Get();
}

}  // namespace

// Runs from the first bind; level_ marks that the work is done, so later binds add no second pair
// of texts. BuildChildren must come first because textFrame() is used right after it.
void UserListRow::BuildOwnChildren() {
    if (level_ != nullptr) return;
    BuildChildren();
    SetFramePoint(*textFrame(), kLeftPoint, *this, kLeftPoint, kNameLeft, -0.0003f, false);
    // The level's right edge stands before the name.
    level_ = SideText(*this, kRightPoint, 0.0f);
    // SideText tied the level to the row's right edge. That anchor is dropped and the level's
    // right edge set 0.026 from the row's left, which leaves 0.004 before the name at 0.03.
    ClearFramePoints(*level_, false);
    SetFramePoint(*level_, kRightPoint, *this, kLeftPoint, kLevelRight, 0.0f, false);
    tag_ = SideText(*this, kRightPoint, kTagRight);
}

// An entry that is null or of another type empties all three texts, so a reused row keeps nothing
// of its former user.
void UserListRow::BindEntry(frontend::ListEntry* const entry) {
    BuildOwnChildren();
    const auto* const user = dynamic_cast<const frontend::UserListEntry*>(entry);
    const std::string tag = user != nullptr ? frontend::ShownTag(user->user) : std::string();
    // The base row fits the name to its width: the tag's room is kept free of it.
    const auto shown = RefPtr<frontend::TextListEntry>(
        new frontend::TextListEntry(user != nullptr ? frontend::UserName(user->user).c_str() : ""));
    ListRowFrame::BindEntry(user != nullptr ? shown.Get() : nullptr);
    level_->SetText(user != nullptr ? frontend::ShownLevel(user->user).c_str() : "");
    tag_->SetText(tag.c_str());
}

void UserListFrame::AddOrUpdate(const frontend::UserEntry& user) {
    if (user.name[0] == '\0') return;
    if (Find(frontend::UserName(user)) >= 0) {
        Update(user, true);
        return;
    }
    const auto entry = RefPtr<frontend::UserListEntry>(new frontend::UserListEntry(user));
    // Index 0 puts a new flagged user before the earlier flagged ones; -1 appends.
    InsertItem(frontend::IsFlaggedUser(user.userFlags) ? 0 : -1, entry.Get(), nullptr);
}

void UserListFrame::Update(const frontend::UserEntry& user, const bool copyFields) {
    if (user.name[0] == '\0') return;
    const std::int32_t at = Find(frontend::UserName(user));
    if (at < 0) return;
    // Works on a copy, so the old values survive when the item is replaced or removed below.
    frontend::UserEntry changed = EntryAt(at)->user;
    if (copyFields) {
        changed.product = user.product;
        changed.level = user.level;
        changed.raceBits = user.raceBits;
        changed.count = user.count;
        changed.tag = user.tag;
    }
    // Must be read before the new flags overwrite the old ones.
    const bool wasFlagged = frontend::IsFlaggedUser(changed.userFlags);
    changed.userFlags = user.userFlags;
    const auto entry = RefPtr<frontend::UserListEntry>(new frontend::UserListEntry(changed));
    // The groups are compared, not the raw flags: a change from 0x2 to 0x4 stays in place, one
    // from 0 to 0x2 moves.
    if (wasFlagged == frontend::IsFlaggedUser(changed.userFlags)) {
        SetItem(at, entry.Get(), nullptr);
        return;
    }
    // A user who became flagged goes to the front, one who stopped to the end.
    RemoveItem(at);
    InsertItem(frontend::IsFlaggedUser(changed.userFlags) ? 0 : -1, entry.Get(), nullptr);
}

void UserListFrame::Remove(const std::string& name) {
    if (const std::int32_t at = Find(name); at >= 0) RemoveItem(at);
}

// Walks the list from the front and compares exact bytes, case included.
std::int32_t UserListFrame::Find(const std::string& name) const {
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        if (const auto* const entry = EntryAt(i); entry != nullptr && frontend::UserName(entry->user) == name)
            return i;
    return -1;
}

const frontend::UserListEntry* UserListFrame::EntryAt(const std::int32_t index) const {
    return dynamic_cast<const frontend::UserListEntry*>(GetItem(index));
}

std::string UserListFrame::GetSelectedName() const {
    const auto* const entry = EntryAt(GetSelectedIndex());
    return entry != nullptr ? frontend::UserName(entry->user) : std::string();
}

frontend::ListRowFrame* UserListFrame::CreateRow() {
    auto* const row = new UserListRow(this);
    // The right button opens the user menu.
    row->AddAcceptedButtons(4);
    return row;
}

}  // namespace tessera
