/*
 * Turns a contact's raw state into what its list row shows: a name, a colour and a tooltip.
 * ContactListEntry::Update reduces the incoming values to a few fields, from which ContactColour
 * and ContactTooltip choose. ContactRow builds its tooltip when an entry is bound, so a changed
 * entry has to be bound again before the row shows it. The row also remembers whether its tooltip
 * is up, to refresh or hide it in time.
 */
#include "ui/frontend/online/contact_list.h"

#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/screen_tooltip.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {

namespace names = contact_names;

namespace frontend {

// Position and name are set here and Update leaves them alone; the name keeps at most 47
// characters.
ContactListEntry::ContactListEntry(const std::uint8_t position, const std::string& name,
                                   const TypeCode product, const std::uint32_t locationKind,
                                   const std::uint32_t statusFlags, const std::string& location)
    : position(position), name(name.substr(0, 47)) {
    Update(product, locationKind, statusFlags, location);
}

void ContactListEntry::Update(const TypeCode newProduct, const std::uint32_t newKind,
                              const std::uint32_t statusFlags, const std::string& newLocation) {
    product = newProduct;
    // Kinds outside 1 to 5 become 0, which the colour and the tooltip treat as offline. This also
    // keeps the index into the where-texts within range.
    locationKind = newKind >= 1 && newKind <= 5 ? newKind : 0;
    unmarked = (statusFlags & 1) == 0 ? 1 : 0;
    // Holds the masked bit, not 1, so test it against zero. Flags of 5 give unmarked 0, statusBit1
    // 0 and statusBit2 4.
    statusBit1 = statusFlags & 2;
    statusBit2 = statusFlags & 4;
    location = newLocation.substr(0, 127);
}

// Kind 0 wins over the status bits, so an offline contact never gets the status colour.
std::uint32_t ContactColour(const ContactListEntry& entry) {
    if (entry.locationKind == 0) return kContactNowhereColour;
    return entry.statusBit1 != 0 || entry.statusBit2 != 0 ? kContactStatusColour : kContactLocatedColour;
}

ContactTipWords ContactTipWordsFromStrings() {
    ContactTipWords words{ScreenText(names::kTipPrefix),
                          ScreenText(names::kTipSeparator),
                          ScreenText(names::kTipOffline),
                          ScreenText(names::kTipLocated),
                          ScreenText(names::kTipStatus1),
                          ScreenText(names::kTipStatus2),
                          ScreenText(names::kTipUnmarked),
                          {},
                          {}};
    for (int kind = 2; kind <= 5; ++kind) {
        // Kind 3 reads the keys ending in "3Named" and "3" into index 1. Kind 1 has no where-text,
        // hence the start at 2.
        const std::string key = names::kTipWhereFormat + std::to_string(kind);
        words.whereNamed[kind - 2] = ScreenText((key + "Named").c_str());
        words.whereUnnamed[kind - 2] = ScreenText(key.c_str());
    }
    return words;
}

// Offline contacts get only name and offline text. Otherwise the status follows, with statusBit2
// ahead of statusBit1, then the unmarked text and, from kind 2 on, the place. The whole is cut to
// 255 characters.
std::string ContactTooltip(const ContactListEntry& entry, const ContactTipWords& words) {
    std::string tip = words.prefix + entry.name;
    if (entry.locationKind == 0) return (tip + words.separator + words.offline).substr(0, 255);
    tip += words.separator;
    tip += entry.statusBit2 != 0 ? words.status2 : entry.statusBit1 != 0 ? words.status1 : words.located;
    if (entry.unmarked == 1) tip += words.separator + words.unmarked;
    if (entry.locationKind >= 2) {
        const std::size_t at = entry.locationKind - 2;
        std::string line = entry.location.empty() ? words.whereUnnamed[at] : words.whereNamed[at];
        // The location is put in as plain text and not used as a format, so percent signs in it do
        // no harm.
        if (const std::size_t mark = line.find("%s"); mark != std::string::npos && !entry.location.empty())
            line.replace(mark, 2, entry.location.substr(0, 63));
        tip += words.separator + line.substr(0, 63);
    }
    return tip.substr(0, 255);
}

void MoveListItem(ListBoxFrame& list, const std::int32_t from, const std::int32_t to) {
    if (from == to || from < 0 || to < 0 || from >= list.ItemCount() || to >= list.ItemCount()) return;
    // Both references are held across RemoveItem, so that entry and user object outlive their
    // removal from the list.
    const platform::objects::RefPtr<ListEntry> entry(list.GetItem(from));
    const platform::objects::RefPtr<platform::objects::RefObject> user(list.GetUserObject(from));
    list.RemoveItem(from);
    // The count is now one lower. In a list of four, moving to 3 finds three items left and
    // appends with -1; moving A from 0 to 2 in A B C D gives B C A D.
    list.InsertItem(to < list.ItemCount() ? to : -1, entry.Get(), user.Get());
}

}  // namespace frontend

ContactRow::~ContactRow() {
    // A row can go while the mouse is on it, and its tooltip must not outlast it.
    if (tipShown_) HideScreenTooltip(this);
}

void ContactRow::BindEntry(frontend::ListEntry* const entry) {
    entry_ = platform::objects::RefPtr<frontend::ContactListEntry>(
        dynamic_cast<frontend::ContactListEntry*>(entry));
    // The base row shows text entries: a contact shows its name.
    const auto shown = platform::objects::RefPtr<frontend::TextListEntry>(
        new frontend::TextListEntry(entry_ != nullptr ? entry_->name.c_str() : ""));
    ListRowFrame::BindEntry(entry_ != nullptr ? shown.Get() : nullptr);
    tooltip_ =
        entry_ != nullptr ? frontend::ContactTooltip(*entry_, frontend::ContactTipWordsFromStrings()) : "";
    // The mouse may rest on the row while its entry changes, so a tooltip already up is shown
    // again with the new text.
    if (tipShown_) ShowScreenTooltip(tooltip_.c_str(), this);
    Colour();
}

void ContactRow::SetSelected(const bool selected, const bool focused) {
    ListRowFrame::SetSelected(selected, focused);
    // The contact's colour is put back after the base row has run, except on the selected row with
    // focus, which keeps what the base gave it.
    if (!(selected && focused)) Colour();
}

void ContactRow::Colour() {
    // A disabled row is left with the colour it has.
    if (entry_ != nullptr && textFrame() != nullptr && IsEnabled())
        textFrame()->SetColor(frontend::ContactColour(*entry_));
}

void ContactRow::OnMouseEnter() {
    ListRowFrame::OnMouseEnter();
    if (entry_ == nullptr) return;
    tipShown_ = true;
    ShowScreenTooltip(tooltip_.c_str(), this);
}

void ContactRow::OnMouseLeave() {
    ListRowFrame::OnMouseLeave();
    if (!tipShown_) return;
    tipShown_ = false;
    HideScreenTooltip(this);
}

frontend::ListRowFrame* ContactListBox::CreateRow() {
    auto* const row = new ContactRow(this);
    row->AddAcceptedButtons(4);
    return row;
}

}  // namespace tessera
