/*
 * Keeps two kinds of tickable lists in step with the tick boxes in their rows. The ticks live in
 * the entries; a row copies its entry's state into its box when bound, and passes a player's flip
 * back through RowTicked. Enter takes the same way without the box. The list then decides through
 * MayFlip, stores the tick and rebinds the shown rows, so that ticks and greying follow. Map
 * entries are barred by their status, names by a TickLimit count.
 */
#include "ui/frontend/online/check_lists.h"

#include "ui/frames/button_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"

namespace tessera {

namespace frontend {

// The last backslash decides, and a slash counts only when there is no backslash. The fixed text
// is cut to 95 characters, so that after the blank at least 95 of the 191 remain for the file
// name.
std::string UnusableMapName(const std::string& path, const std::string& fixedText) {
    std::size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos) cut = path.find_last_of('/');
    const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
    constexpr std::size_t kMaxDisplayName = 191;
    return (fixedText.substr(0, 95) + " " + file).substr(0, kMaxDisplayName);
}

// With a limit of 3, the third tick makes `ticked` 3, clears allowMore and returns true. The next
// untick finds the count full beforehand, drops it to 2, sets allowMore and returns true again. A
// tick that leaves allowMore alone returns false, so callers can skip redrawing.
bool TickLimit::Count(const bool tick) {
    // Must be read before the count changes, since an untick reopens the list only when it leaves
    // the full state.
    const bool fullBefore = limit != 0 && ticked == limit;
    if (tick) {
        ++ticked;
    } else if (ticked > 0) {
        // Guarded against zero because the unsigned count would wrap round to a huge number.
        --ticked;
    }
    const bool before = allowMore;
    if (limit != 0 && ticked >= limit) {
        allowMore = false;
    } else if (fullBefore && ticked < limit) {
        allowMore = true;
    }
    return before != allowMore;
}

void TickedListBase::OnKeyDown(FrameKeyEvent& event) {
    if (IsEnabled() && event.key == kKeyEnter) {
        // A missing entry, or one that may not be flipped, leaves the ticks alone; the key still
        // reaches the base list below.
        if (ListEntry* const entry = GetItem(GetSelectedIndex()); entry != nullptr && MayFlip(*entry))
            RowTicked(*entry, !IsTicked(*entry));
    }
    ListBoxFrame::OnKeyDown(event);
}

void TickedListBase::OnStateBitsChanged(const std::uint32_t changed) {
    ListBoxFrame::OnStateBitsChanged(changed);
    // Rows work out whether their box is enabled in BindEntry, so only a change of the enabled bit
    // calls for rebinding.
    if ((changed & kControlEnabled) == 0) return;
    const std::int32_t first = FirstVisibleIndex();
    for (std::int32_t i = 0; i < RowCount(); ++i)
        if (first + i < ItemCount()) GetRow(i)->BindEntry(GetItem(first + i));
}

bool TickedListBase::LoadFromDefinition(const std::int32_t context, const std::uint32_t creatorValue) {
    if (!ListBoxFrame::LoadFromDefinition(context, creatorValue)) return false;
    // Comes after the base has loaded, so that the height of the concrete list is the one set
    // last.
    SetRowHeight(RowHeight(), 0.0f);
    return true;
}

}  // namespace frontend

namespace {

using platform::objects::RefPtr;

// The number under which a row's box reports a flip to TickListRow::OnEvent.
constexpr std::int32_t kBoxFlipped = 1;
constexpr const char* kTickBoxDefinition = "OnlineTickBox";
constexpr FramePoint kLeftPoint = 3;
constexpr float kBoxLeft = 0.003f;
constexpr float kTextLeft = 0.024f;

}  // namespace

// Runs at each bind but builds once: a box that exists ends it at once. It is called from
// BindEntry, so box_ is set before any line there uses it.
void TickListRow::BuildOwnChildren() {
    if (box_ != nullptr) return;
    BuildChildren();
    LayoutFramePtr made = CreateFrameFromDefinition(kTickBoxDefinition, this, 0, 0);
    // The cast gives null both when nothing was made and when the definition made some other kind
    // of frame; the latter is closed before the plain box takes its place.
    box_ = dynamic_cast<CheckBoxFrame*>(made.Get());
    if (box_ == nullptr) {
        if (made != nullptr) made->Close(true);
        // Without the data's look the box still works, unseen.
        box_ = CheckBoxFrame::Create(this, 0, 1);
    }
    ClearFramePoints(*box_, false);
    SetFramePoint(*box_, kLeftPoint, *this, kLeftPoint, kBoxLeft, 0.0f, false);
    SetFramePoint(*textFrame(), kLeftPoint, *this, kLeftPoint, kTextLeft, -0.0003f, false);
    box_->SetCheckHandler(this, kBoxFlipped, true);
}

// Shows an entry, or an empty unticked row with a disabled box for null. It may be called again
// for the same entry, which is how the lists refresh ticks and greying.
void TickListRow::BindEntry(frontend::ListEntry* const entry) {
    BuildOwnChildren();
    entry_ = RefPtr<frontend::ListEntry>(entry);
    const auto shown = RefPtr<frontend::TextListEntry>(
        new frontend::TextListEntry(entry != nullptr ? TextOf(*entry).c_str() : ""));
    // The base row is given a throwaway text entry, while entry_ keeps hold of the real one for
    // later flips.
    ListRowFrame::BindEntry(shown.Get());
    const bool ticked = entry != nullptr && TickedOf(*entry);
    // While this is set OnEvent ignores the box, so a tick put there by the code is not taken for
    // the player's flip.
    binding_ = true;
    if (ticked) {
        box_->SetStateBits(kControlChecked);
    } else {
        box_->ClearStateBits(kControlChecked);
    }
    // Needs list_->MayFlip, so the greying is only as fresh as the last bind; whatever changes the
    // answer has to rebind the rows.
    box_->SetEnabled(entry != nullptr && IsEnabled() && list_->MayFlip(*entry));
    binding_ = false;
}

// Handles the box's report and leaves other numbers to the base row. The box has already changed
// by now, so a refused flip must be undone by binding the entry again.
int TickListRow::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (value != kBoxFlipped) return ListRowFrame::OnEvent(value, event);
    if (binding_ || entry_ == nullptr) return 1;
    if (!list_->IsEnabled() || !list_->MayFlip(*entry_)) {
        // Not the player's to flip: the box shows the entry again.
        BindEntry(entry_.Get());
        return 1;
    }
    // The list stores the new state and rebinds its rows, this one included; binding_ keeps that
    // from coming back here as another flip.
    list_->RowTicked(*entry_, box_->IsChecked());
    return 1;
}

// An entry of another kind yields an empty text here and no tick in TickedOf, rather than a failed
// cast.
std::string ToggleListRow::TextOf(const frontend::ListEntry& entry) const {
    const auto* const map = dynamic_cast<const frontend::MapCheckEntry*>(&entry);
    return map != nullptr ? map->displayName : std::string();
}

bool ToggleListRow::TickedOf(const frontend::ListEntry& entry) const {
    const auto* const map = dynamic_cast<const frontend::MapCheckEntry*>(&entry);
    return map != nullptr && map->ticked;
}

std::string CheckListRow::TextOf(const frontend::ListEntry& entry) const {
    const auto* const name = dynamic_cast<const frontend::NameCheckEntry*>(&entry);
    return name != nullptr ? name->name : std::string();
}

bool CheckListRow::TickedOf(const frontend::ListEntry& entry) const {
    const auto* const name = dynamic_cast<const frontend::NameCheckEntry*>(&entry);
    return name != nullptr && name->ticked;
}

namespace {

constexpr const char* kUnreadableMapString = "MapCheckUnreadable";

// Rebinds the shown rows, so that they show the entries' ticks and greying.
void RebindRows(frontend::ListBoxFrame& list) {
    const std::int32_t first = list.FirstVisibleIndex();
    for (std::int32_t i = 0; i < list.RowCount(); ++i)
        if (first + i < list.ItemCount()) list.GetRow(i)->BindEntry(list.GetItem(first + i));
}

}  // namespace

// An unusable map is still appended, so the entry's index, and with it its bit in the mask, stays
// in line with the non-empty paths added.
bool MapCheckList::AddMap(const std::string& path, const bool ticked) {
    if (path.empty()) return false;
    MapInfo info;
    const bool usable = GetCachedMapInfo(path.c_str(), &info, nullptr, nullptr, nullptr) != 0;
    const auto entry = RefPtr<frontend::MapCheckEntry>(new frontend::MapCheckEntry());
    if (usable) {
        entry->path = path;
        entry->displayName = info.name;
        entry->playerCount = static_cast<std::int32_t>(info.players.size());
        // The tick is kept even in a locked list; locking bars only the player's flips.
        entry->ticked = ticked;
        entry->status = locked_ ? frontend::MapCheckStatus::kLocked : frontend::MapCheckStatus::kNormal;
    } else {
        entry->displayName = frontend::UnusableMapName(path, ScreenText(kUnreadableMapString));
        // The path stays empty and the tick false whatever the caller asked for.
        entry->status = frontend::MapCheckStatus::kUnusable;
    }
    InsertItem(-1, entry.Get(), nullptr);
    return usable;
}

const frontend::MapCheckEntry* MapCheckList::EntryAt(const std::int32_t index) const {
    return dynamic_cast<const frontend::MapCheckEntry*>(GetItem(index));
}

// Bit i stands for entry i, so entries 0 and 2 ticked give 0x5. Entries from index 32 on have no
// bit and are left out.
std::uint32_t MapCheckList::GetTickedMask() const {
    std::uint32_t mask = 0;
    for (std::int32_t i = 0; i < ItemCount() && i < 32; ++i)
        if (const auto* const entry = EntryAt(i); entry != nullptr && entry->ticked) mask |= 1u << i;
    return mask;
}

// Sets every map entry anew, locked ones too, and does not tell the tick listener. Unusable
// entries and those from index 32 on end up unticked; the test of i comes before the shift, which
// is undefined for 32 or more.
void MapCheckList::SetTickedMask(const std::uint32_t mask) {
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        if (auto* const entry = dynamic_cast<frontend::MapCheckEntry*>(GetItem(i)))
            entry->ticked =
                i < 32 && entry->status != frontend::MapCheckStatus::kUnusable && (mask & (1u << i)) != 0;
    RebindRows(*this);
}

void MapCheckList::SetLocked(const bool locked) {
    // Remembered so that maps added later start with the same status.
    locked_ = locked;
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        if (auto* const entry = dynamic_cast<frontend::MapCheckEntry*>(GetItem(i));
            entry != nullptr && entry->status != frontend::MapCheckStatus::kUnusable)
            entry->status = locked ? frontend::MapCheckStatus::kLocked : frontend::MapCheckStatus::kNormal;
    RebindRows(*this);
}

// Also empty when an unusable map is selected, since such an entry has no path.
std::string MapCheckList::GetSelectedPath() const {
    const auto* const entry = EntryAt(GetSelectedIndex());
    return entry != nullptr ? entry->path : std::string();
}

// Holds one listener, and a later call replaces it. The pointer is not owned, so the listener must
// be switched off before it goes away.
void MapCheckList::SetTickHandler(const std::int32_t number, platform::objects::EventListener* const listener,
                                  const bool on) {
    tickNumber_ = on ? number : 0;
    tickListener_ = on ? listener : nullptr;
}

bool MapCheckList::MayFlip(const frontend::ListEntry& entry) const {
    const auto* const map = dynamic_cast<const frontend::MapCheckEntry*>(&entry);
    return map != nullptr && map->status == frontend::MapCheckStatus::kNormal;
}

bool MapCheckList::IsTicked(const frontend::ListEntry& entry) const {
    const auto* const map = dynamic_cast<const frontend::MapCheckEntry*>(&entry);
    return map != nullptr && map->ticked;
}

// Stores the flip and redraws before telling the listener, so a handler that reads GetTickedMask
// already sees the new tick.
void MapCheckList::RowTicked(frontend::ListEntry& entry, const bool ticked) {
    auto* const map = dynamic_cast<frontend::MapCheckEntry*>(&entry);
    if (map == nullptr || !MayFlip(entry)) return;
    map->ticked = ticked;
    RebindRows(*this);
    if (tickListener_ == nullptr) return;
    // The event carries an index but only the entry is known here, so it is looked up by address.
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        if (GetItem(i) == &entry) index = i;
    frontend::ListEvent event(kTickChanged, this, index, 1, this);
    tickListener_->OnEvent(tickNumber_, &event);
}

frontend::ListRowFrame* MapCheckList::CreateRow() {
    return new ToggleListRow(this);
}

void NameCheckList::AddName(const std::string& name, const bool ticked) {
    if (name.empty()) return;
    const auto entry = RefPtr<frontend::NameCheckEntry>(new frontend::NameCheckEntry());
    entry->name = name.substr(0, frontend::NameCheckEntry::kMaxName);
    entry->ticked = ticked;
    InsertItem(-1, entry.Get(), nullptr);
    // Only a ticked name is counted. When it fills the limit, the rows bound earlier must be
    // greyed as well.
    if (ticked && count_.Count(true)) RebindRows(*this);
}

std::vector<std::string> NameCheckList::CollectTicked() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        if (const auto* const entry = EntryAt(i); entry != nullptr && entry->ticked)
            names.push_back(entry->name);
    return names;
}

// Set it before adding ticked names: allowMore is not worked out here, only at the next Count.
void NameCheckList::SetLimit(const std::uint32_t limit) {
    count_.limit = limit;
}

// Count and allowMore start afresh along with the list, while the limit stays in force.
void NameCheckList::ClearNames() {
    count_.ticked = 0;
    count_.allowMore = true;
    Clear();
}

const frontend::NameCheckEntry* NameCheckList::EntryAt(const std::int32_t index) const {
    return dynamic_cast<const frontend::NameCheckEntry*>(GetItem(index));
}

bool NameCheckList::MayFlip(const frontend::ListEntry& entry) const {
    const auto* const name = dynamic_cast<const frontend::NameCheckEntry*>(&entry);
    // A ticked name may be flipped even at the limit; otherwise a full list could never be
    // changed.
    return name != nullptr && (count_.allowMore || name->ticked);
}

bool NameCheckList::IsTicked(const frontend::ListEntry& entry) const {
    const auto* const name = dynamic_cast<const frontend::NameCheckEntry*>(&entry);
    return name != nullptr && name->ticked;
}

void NameCheckList::RowTicked(frontend::ListEntry& entry, const bool ticked) {
    auto* const name = dynamic_cast<frontend::NameCheckEntry*>(&entry);
    // A repeated report of the same state must stop here, or one name would be counted twice.
    if (name == nullptr || name->ticked == ticked || !MayFlip(entry)) return;
    name->ticked = ticked;
    count_.Count(ticked);
    RebindRows(*this);
}

frontend::ListRowFrame* NameCheckList::CreateRow() {
    return new CheckListRow(this);
}

}  // namespace tessera
