#pragma once
// The users of the chat's channel, one entry per name, with the service's people (users with any
// of the four low flags) standing first. Each row shows the name, and for a player of this
// program without flags the level before the name and the tag at the right.

#include <cstdint>
#include <string>

#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"
#include "ui/frontend/online/user_status.h"

namespace tessera {

namespace frontend {

class UserListEntry final : public ListEntry {
  public:
    explicit UserListEntry(const UserEntry& user) : user(user) {}
    UserEntry user;

  private:
    ~UserListEntry() override = default;
};

std::string UserName(const UserEntry& user);
// A user with any of the four low flags stands before the others.
bool IsFlaggedUser(std::uint32_t userFlags);
// What a row shows beside the name: the level (empty: none) and the tag (empty: none).
std::string ShownLevel(const UserEntry& user);
std::string ShownTag(const UserEntry& user);

// A user entry named `name` and holding the status text's fields (the defaults when the text is
// not readable) and the flags.
UserEntry MakeUserEntry(const std::string& name, const char* statusText, std::uint32_t userFlags);

}  // namespace frontend

class UserListRow final : public frontend::ListRowFrame {
  public:
    explicit UserListRow(Frame* parent) : ListRowFrame(parent) {}
    void BindEntry(frontend::ListEntry* entry) override;
    TextFrame* levelText() const { return level_; }
    TextFrame* tagText() const { return tag_; }

  protected:
    ~UserListRow() override = default;

  private:
    void BuildOwnChildren();
    TextFrame* level_ = nullptr;
    TextFrame* tag_ = nullptr;
};

class UserListFrame final : public frontend::ListBoxFrame {
  public:
    explicit UserListFrame(Frame* parent) : ListBoxFrame(parent) {}

    // Nothing for an empty name; a listed name is updated in place (moved when its flagged state
    // changed), a new one stands first when flagged, else last.
    void AddOrUpdate(const frontend::UserEntry& user);
    // Nothing for an empty or unknown name. The flags are always taken; with copyFields the
    // status fields too.
    void Update(const frontend::UserEntry& user, bool copyFields);
    void Remove(const std::string& name);
    // The item's index, -1 when not listed.
    std::int32_t Find(const std::string& name) const;
    const frontend::UserListEntry* EntryAt(std::int32_t index) const;
    // Empty without a selection.
    std::string GetSelectedName() const;

  protected:
    ~UserListFrame() override = default;
    frontend::ListRowFrame* CreateRow() override;
};

}  // namespace tessera
