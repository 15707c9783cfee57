/*
 * Keeps a list of scoreboard items and shows the first of them in row frames made from a
 * definition. LoadFromDefinition finds the fixed parts and makes all the row frames up front;
 * after that a change to the items, the title or the row count goes through ShowRows, which
 * refills the rows and sets the frame's height. A row frame is not tied to an item: it shows
 * whichever item has its position at the moment, so sorting or removing touches only the list.
 * Items added before the rows exist are kept and appear when loading ends.
 */
#include "ui/game/panels/leaderboard_frame.h"

#include <algorithm>

#include "platform/objects/ref_object.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/panel_parts.h"

namespace tessera {
namespace {

namespace names = leaderboard_names;
using platform::objects::RefPtr;

// The rows' parts share names; each row lives in a context of its own.
constexpr std::int32_t kRowContextBase = 0x5E1F40;

void ShowIf(Frame& frame, const bool shown) {
    if (shown) {
        frame.Show();
    } else {
        frame.Hide();
    }
}

// The top byte of the colour: 0x80FF0000 gives 0x80, or 128.
std::uint8_t AlphaOf(const std::uint32_t colour) {
    return static_cast<std::uint8_t>(colour >> 24);
}

}  // namespace

// --- LeaderboardRow -----------------------------------------------------------------------------

LeaderboardRow* LeaderboardRow::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<LeaderboardRow>(parent, creationValue, orderValue);
}

// The void* holds a Frame pointer, as with CreateInGameFrame; whoever takes it has to cast back to
// Frame first.
void* LeaderboardRow::Make(void* const parent, const std::int32_t creationValue,
                           const std::int32_t orderValue) {
    return static_cast<Frame*>(Create(static_cast<Frame*>(parent), creationValue, orderValue));
}

bool LeaderboardRow::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    label_ = FindPart<TextFrame>(*this, names::kRowLabel);
    value_ = FindPart<TextFrame>(*this, names::kRowValue);
    marker_ = FindPart<FileFrame>(*this, names::kRowMarker);
    // ShowItem uses the three parts without checking them, so a row that lacks one reports failure
    // here.
    return label_ != nullptr && value_ != nullptr && marker_ != nullptr;
}

void LeaderboardRow::ShowItem(const LeaderboardItem& item) {
    // Parts the item hides are not refreshed: they keep their last text and colour until an item
    // shows them again.
    if (item.iconShown) marker_->SetColor(GetPlayerColor(item.player));
    ShowIf(*marker_, item.iconShown);
    if (item.valueShown) {
        SetPartText(value_, std::to_string(item.value));
        value_->SetColor(item.valueColour);
        value_->SetAlpha(AlphaOf(item.valueColour), true);
    }
    ShowIf(*value_, item.valueShown);
    if (item.labelShown) {
        SetPartText(label_, item.label);
        label_->SetColor(item.labelColour);
        label_->SetAlpha(AlphaOf(item.labelColour), true);
    }
    ShowIf(*label_, item.labelShown);
}

// --- LeaderboardFrame ---------------------------------------------------------------------------

LeaderboardFrame::LeaderboardFrame(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

bool LeaderboardFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    backdrop_ = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kBackdrop, context));
    title_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTitle, context));
    listArea_ = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kListArea, context));
    // A missing name and a frame of another class both end up null here, since dynamic_cast passes
    // null through.
    if (backdrop_ == nullptr || title_ == nullptr || listArea_ == nullptr) return false;
    for (int i = 0; i < kMaxRows; ++i) {
        const RefPtr<LayoutFrame> made =
            CreateFrameFromDefinition(names::kRow, listArea_, 0, kRowContextBase + i);
        auto* const row = dynamic_cast<LeaderboardRow*>(made.Get());
        if (row == nullptr) return false;
        // Each row hangs one kRowStep lower than the one before: row 2 gets an offset of -0.026.
        SetFramePoint(*row, 0, *listArea_, 0, 0.0f, -kRowStep * static_cast<float>(i), true);
        row->Hide();
        // A plain pointer: the local reference ends with this pass, so the row lives on through
        // its other holders, not through rows_.
        rows_[static_cast<std::size_t>(i)] = row;
    }
    ShowRows();
    return true;
}

void LeaderboardFrame::SetTitle(const char* const text) {
    if (title_ == nullptr) return;
    title_->SetText(text);
    ShowIf(*title_, text != nullptr && text[0] != '\0');
    // Needed even though no item changed: the height depends on whether the title shows.
    ShowRows();
}

std::string LeaderboardFrame::GetTitle() const {
    return title_ != nullptr ? title_->GetText(false) : std::string();
}

void LeaderboardFrame::AddItem(const std::string& label, const std::int32_t value,
                               const std::uint16_t player) {
    LeaderboardItem item;
    item.label = CutText(label.c_str(), LeaderboardItem::kMaxLabelLength);
    item.value = value;
    item.labelShown = labelsShown_;
    item.valueShown = valuesShown_;
    item.iconShown = false;
    item.player = player;
    item.labelColour = item.valueColour = GetPlayerColor(player);
    AddRawItem(item);
}

// Takes the item as it is; unlike AddItem it neither cuts the label nor applies the shown
// defaults.
void LeaderboardFrame::AddRawItem(const LeaderboardItem& item) {
    items_.push_back(item);
    ShowRows();
}

void LeaderboardFrame::RemoveItem(const int index) {
    if (GetItem(index) == nullptr) return;
    items_.erase(items_.begin() + index);
    ShowRows();
}

const LeaderboardItem* LeaderboardFrame::GetItem(const int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

int LeaderboardFrame::IndexOfPlayer(const std::uint16_t player) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)].player == player) return i;
    }
    return -1;
}

void LeaderboardFrame::RemovePlayer(const std::uint16_t player) {
    // For a player without a row the index is -1, which RemoveItem ignores. A player with several
    // rows loses only the first.
    RemoveItem(IndexOfPlayer(player));
}

void LeaderboardFrame::SetItemLabel(const int index, const std::string& label) {
    if (GetItem(index) == nullptr) return;
    items_[static_cast<std::size_t>(index)].label = CutText(label.c_str(), LeaderboardItem::kMaxLabelLength);
    ShowRows();
}

void LeaderboardFrame::SetItemValue(const int index, const std::int32_t value) {
    if (GetItem(index) == nullptr) return;
    items_[static_cast<std::size_t>(index)].value = value;
    ShowRows();
}

void LeaderboardFrame::SetItemShown(const int index, const bool label, const bool value, const bool icon) {
    if (GetItem(index) == nullptr) return;
    LeaderboardItem& item = items_[static_cast<std::size_t>(index)];
    item.labelShown = label;
    item.valueShown = value;
    item.iconShown = icon;
    ShowRows();
}

void LeaderboardFrame::SetItemColours(const int index, const std::uint32_t label, const std::uint32_t value) {
    if (GetItem(index) == nullptr) return;
    items_[static_cast<std::size_t>(index)].labelColour = label;
    items_[static_cast<std::size_t>(index)].valueColour = value;
    ShowRows();
}

void LeaderboardFrame::SetLabelsShown(const bool shown) {
    labelsShown_ = shown;
    for (LeaderboardItem& item : items_) item.labelShown = shown;
    ShowRows();
}

void LeaderboardFrame::SetValuesShown(const bool shown) {
    valuesShown_ = shown;
    for (LeaderboardItem& item : items_) item.valueShown = shown;
    ShowRows();
}

void LeaderboardFrame::SetIconsShown(const bool shown) {
    iconsShown_ = shown;
    for (LeaderboardItem& item : items_) item.iconShown = shown;
    ShowRows();
}

void LeaderboardFrame::Sort(const SortKey key, const bool ascending) {
    const auto before = [key](const LeaderboardItem& a, const LeaderboardItem& b) {
        switch (key) {
            case SortKey::kValue:
                return a.value < b.value;
            case SortKey::kPlayer:
                return a.player < b.player;
            case SortKey::kLabel:
                return a.label < b.label;
        }
        // Reached only by a value outside the enum's names; then no item comes before another and
        // the order stays.
        return false;
    };
    // A stable sort of a strict order: equal rows keep the order the map gave them.
    if (ascending) {
        std::stable_sort(items_.begin(), items_.end(), before);
    } else {
        // Swapping the arguments rather than negating the result keeps the order strict, as
        // stable_sort requires: a negated "less" would call two equal items each before the other.
        std::stable_sort(
            items_.begin(), items_.end(),
            [&before](const LeaderboardItem& a, const LeaderboardItem& b) { return before(b, a); });
    }
    ShowRows();
}

void LeaderboardFrame::SetRowCount(const int rows) {
    // 30 becomes 24 and -2 becomes 0; ShowRows multiplies this count into the height, so it must
    // not be negative.
    rowCount_ = std::clamp(rows, 0, kMaxRows);
    ShowRows();
}

void LeaderboardFrame::Save(std::vector<std::uint8_t>& out) const {
    // Only the items are saved; the title, the row count and the shown defaults are not passed on.
    SaveLeaderboard(items_, out);
}

bool LeaderboardFrame::Load(const std::span<const std::uint8_t> bytes) {
    if (LoadLeaderboard(bytes, items_) == 0) return false;
    ShowRows();
    return true;
}

void LeaderboardFrame::ShowRows() {
    // The rows are not made yet; LoadFromDefinition calls this again once they are.
    if (rows_[0] == nullptr) return;
    // A row count of 5 with 3 items fills rows 0 to 2 and hides the other 21.
    const int shown = std::min({rowCount_, GetItemCount(), kMaxRows});
    for (int i = 0; i < kMaxRows; ++i) {
        LeaderboardRow& row = *rows_[static_cast<std::size_t>(i)];
        if (i < shown) {
            row.ShowItem(items_[static_cast<std::size_t>(i)]);
            row.Show();
        } else {
            row.Hide();
        }
    }
    const bool titled = title_ != nullptr && (title_->flags() & kFrameHidden) == 0;
    // The height follows the row count, not the number of items: a count of 5 gives 0.065 + 0.043
    // = 0.108 with a title and 0.065 + 0.035 = 0.1 without, even when only 3 items show.
    SetFrameHeight(*this, kRowStep * static_cast<float>(std::min(rowCount_, kMaxRows)) +
                              (titled ? kHeightWithTitle : kHeightWithoutTitle));
}

}  // namespace tessera
