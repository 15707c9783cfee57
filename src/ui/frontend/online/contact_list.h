#pragma once
// The player's contacts as the chat shows them: one entry per contact with where it is (not
// logged on, logged on, in a channel or a game, and the channel's or game's name) and its status
// flags; a row draws the name in the colour of that state and shows a tooltip that tells it.

#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/list_row_frame.h"

namespace tessera {

namespace contact_names {
inline constexpr const char* kTipPrefix = "ContactTipPrefix";
inline constexpr const char* kTipSeparator = "ContactTipSeparator";
inline constexpr const char* kTipOffline = "ContactTipOffline";
inline constexpr const char* kTipLocated = "ContactTipLocated";
inline constexpr const char* kTipStatus1 = "ContactTipAway";
inline constexpr const char* kTipStatus2 = "ContactTipBusy";
inline constexpr const char* kTipUnmarked = "ContactTipUnmarked";
// The location line of kinds 2 to 5, with the location's name ("…Named", its "%s") and without.
inline constexpr const char* kTipWhereFormat = "ContactTipWhere";
}  // namespace contact_names

namespace frontend {

inline constexpr std::uint32_t kContactLocatedColour = 0xFFFFFFFFu;
inline constexpr std::uint32_t kContactStatusColour = 0xFFAAAAAAu;
inline constexpr std::uint32_t kContactNowhereColour = 0xFF777777u;

class ContactListEntry final : public ListEntry {
  public:
    // Location kinds 1 to 5 are kept, any other is 0 (no location); the name and location are cut
    // to 47 and 127 characters.
    ContactListEntry(std::uint8_t position, const std::string& name, TypeCode product,
                     std::uint32_t locationKind, std::uint32_t statusFlags, const std::string& location);
    // Another state for the contact; its name and position stay.
    void Update(TypeCode product, std::uint32_t locationKind, std::uint32_t statusFlags,
                const std::string& location);

    std::uint8_t position = 0;
    std::string name;
    TypeCode product = 0;
    std::uint32_t locationKind = 0;
    std::uint32_t unmarked = 0;
    std::uint32_t statusBit1 = 0;
    std::uint32_t statusBit2 = 0;
    std::string location;

  private:
    ~ContactListEntry() override = default;
};

std::uint32_t ContactColour(const ContactListEntry& entry);

// The tooltip's words (definition strings); the where formats index kinds 2 to 5, with and
// without a location name.
struct ContactTipWords {
    std::string prefix, separator, offline, located, status1, status2, unmarked;
    std::string whereNamed[4], whereUnnamed[4];
};
ContactTipWords ContactTipWordsFromStrings();
std::string ContactTooltip(const ContactListEntry& entry, const ContactTipWords& words);

// Moves the item at one position to another (counted in the list without it; appended when the
// shortened list has no such position); nothing when they are equal or either is not below the
// item count.
void MoveListItem(ListBoxFrame& list, std::int32_t from, std::int32_t to);

}  // namespace frontend

// A contact's row: the name in the colour of the contact's state, and its tooltip while the
// mouse is over it.
class ContactRow final : public frontend::ListRowFrame {
  public:
    explicit ContactRow(Frame* parent) : ListRowFrame(parent) {}
    void BindEntry(frontend::ListEntry* entry) override;
    void SetSelected(bool selected, bool focused) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    const std::string& tooltip() const { return tooltip_; }

  protected:
    ~ContactRow() override;

  private:
    void Colour();
    platform::objects::RefPtr<frontend::ContactListEntry> entry_;
    std::string tooltip_;
    bool tipShown_ = false;
};

// The chat's contact list: its rows are contact rows that take the right button too.
class ContactListBox final : public frontend::ListBoxFrame {
  public:
    explicit ContactListBox(Frame* parent) : ListBoxFrame(parent) {}

  protected:
    ~ContactListBox() override = default;
    frontend::ListRowFrame* CreateRow() override;
};

}  // namespace tessera
