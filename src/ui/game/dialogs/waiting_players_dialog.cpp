/*
 * Lists the awaited players in a fixed set of rows that are made once and then shown or hidden. A
 * row's own hidden flag is the record of whether it is in use, so there is no separate count.
 * Adding and removing rely on the used rows forming an unbroken run from the first, and removal
 * restores that run by copying players upwards. Row pointers can be null until LoadFromDefinition
 * has succeeded, so the methods check for that.
 */
#include "ui/game/dialogs/waiting_players_dialog.h"

#include <algorithm>
#include <cstdio>

#include "base/game_constants.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

namespace names = waiting_dialog_names;

constexpr FramePoint kTopPoint = 1;
constexpr std::size_t kTextLimit = 64;

}  // namespace

WaitingPlayerRow::WaitingPlayerRow(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

bool WaitingPlayerRow::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    swatch_ = dynamic_cast<BackdropFrame*>(GetFrameByName(names::kRowSwatch, context));
    nameText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kRowName, context));
    if (swatch_ == nullptr || nameText_ == nullptr) return false;
    nameText_->SetBehaviourBits(kControlNeverFocus);
    return true;
}

void WaitingPlayerRow::SetPlayer(const int player) {
    if (swatch_ != nullptr) {
        if (IsObserverNumber(player)) {
            swatch_->SetTextures(names::kObserverTexture, 0, false, nullptr, true);
        } else {
            swatch_->SetSolidColor(GetPlayerColor(player), true);
        }
    }
    if (nameText_ != nullptr) {
        std::string name = GetPlayerName(player);
        if (name.empty()) name = FormatDefaultName(names::kDefaultNameFormat, player);
        // Text of 64 characters or more is cut to 63, which leaves room for a terminator within
        // kTextLimit.
        if (name.size() >= kTextLimit) name.resize(kTextLimit - 1);
        nameText_->SetText(name.c_str());
    }
    // RemovePlayer finds and copies rows by this number, so it must match the name and colour just
    // set.
    player_ = player;
}

WaitingPlayersDialog::WaitingPlayersDialog(Frame* const parent) : DialogFrame(parent, 0, 0) {}

WaitingPlayersDialog::~WaitingPlayersDialog() = default;

bool WaitingPlayersDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    const float spacing = GetGameConstFloat(names::kSection, names::kRowSpacingKey);
    const float margin = GetGameConstFloat(names::kSection, names::kRowTopMarginKey);
    for (int index = 0; index < kWaitingRows; ++index) {
        auto made = CreateFrameFromDefinition(names::kRowDefinition, this, 0, index + 1);
        auto* const row = dynamic_cast<WaitingPlayerRow*>(made.Get());
        if (row == nullptr) {
            // A frame of another type was still created under this dialog, so it is closed before
            // the load fails.
            if (made != nullptr) made->Close(true);
            return false;
        }
        ClearFramePoints(*row, false);
        // With a height of 0.02, spacing of 0.005 and margin of 0.03, the row at index 2 lies
        // 0.025 * 2 + 0.03 = 0.08 below the dialog's top. The offset is negated because y grows
        // upwards.
        const float offset = (row->GetHeight() + spacing) * static_cast<float>(index) + margin;
        SetFramePoint(*row, kTopPoint, *this, kTopPoint, 0.0f, -offset, true);
        // Hidden means free, so every row must start hidden for AddPlayer to find it.
        row->Hide();
        rows_[static_cast<std::size_t>(index)] = platform::objects::RefPtr<WaitingPlayerRow>(row);
    }
    titleText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kTitleText, context));
    countdownText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kCountdownText, context));
    dropButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kDropButton, context));
    if (titleText_ == nullptr || countdownText_ == nullptr || dropButton_ == nullptr) return false;
    dropButton_->SetBehaviourBits(kControlNeverFocus);
    SetAcceptButton(dropButton_);
    return true;
}

WaitingPlayerRow* WaitingPlayersDialog::row(const int index) const {
    return index >= 0 && index < kWaitingRows ? rows_[static_cast<std::size_t>(index)].Get() : nullptr;
}

void WaitingPlayersDialog::SetTitle(const char* const text) {
    if (titleText_ != nullptr) titleText_->SetText(text != nullptr ? text : "");
}

void WaitingPlayersDialog::SetSeconds(const std::uint32_t seconds) {
    if (countdownText_ == nullptr) return;
    char text[kTextLimit] = {};
    // 125 seconds give "2:05". Minutes do not roll over into hours: 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    countdownText_->SetText(text);
}

void WaitingPlayersDialog::EnableDropButton(const bool enable) {
    if (dropButton_ != nullptr) dropButton_->SetEnabled(enable);
}

void WaitingPlayersDialog::AddPlayer(const int player) {
    // The rows are not searched for the player, so adding one twice fills two rows.
    for (const auto& row : rows_) {
        if (row == nullptr) return;
        if (!row->IsFree()) continue;
        row->SetPlayer(player);
        row->Show();
        return;
    }
}

void WaitingPlayersDialog::RemovePlayer(const int player) {
    std::size_t at = 0;
    // The free test comes before the number test because a hidden row keeps its last player.
    // Reaching a free row means the player is not listed.
    while (at < rows_.size() && rows_[at] != nullptr && !rows_[at]->IsFree() && rows_[at]->player() != player)
        ++at;
    if (at == rows_.size() || rows_[at] == nullptr || rows_[at]->IsFree()) return;
    std::size_t last = at;
    while (last + 1 < rows_.size() && rows_[last + 1] != nullptr && !rows_[last + 1]->IsFree()) {
        // With players 3, 5, 7 and 9 shown, removing 5 copies 7 and 9 up one row each. The fourth
        // row, still holding 9, is then hidden, and the order of the rest is kept.
        rows_[last]->SetPlayer(rows_[last + 1]->player());
        ++last;
    }
    rows_[last]->Hide();
}

void WaitingPlayersDialog::HideAllRows() {
    for (const auto& row : rows_) {
        if (row != nullptr) row->Hide();
    }
}

}  // namespace tessera
