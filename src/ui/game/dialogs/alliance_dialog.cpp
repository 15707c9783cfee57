/*
 * Runs the alliance dialog from opening to sending. AllianceDialogMode creates the dialog on first
 * entry, refreshes it on every entry and has it send its commands on accept. AllianceDialog gives
 * each other taking-part player an AllianceRow and collects the visible rows' choices for
 * AllianceAcceptCommands. The rows share the dialog's totals_, so a gift promised in one lowers
 * what the others can still promise. Setting a box from code also fires its change event, so a
 * row's Refresh can run in the middle of SetPlayer.
 */
#include "ui/game/dialogs/alliance_dialog.h"

#include <string>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "game/alliance_commands.h"
#include "game/game.h"
#include "sound/sound_plays.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/game_ui.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

namespace names = alliance_names;

// The row's handler numbers.
constexpr std::int32_t kAlliedChanged = 0;
constexpr std::int32_t kButtonClicked = 1;
constexpr std::int32_t kButtonWheel = 2;
constexpr std::int32_t kVisionChanged = 3;
// Indexes into boxes_; the order must match boxNames in AllianceRow::LoadFromDefinition.
enum Box : int { kAllied = 0, kVision = 1, kControl = 2 };
// The dialog mode's handler numbers.
constexpr std::int32_t kAccepted = 0;
constexpr std::int32_t kCancelled = 1;

constexpr FramePoint kTopPoint = 1;
constexpr std::int32_t kDialogOrder = 650;
// Negative is downwards, since y grows towards the top of the screen.
constexpr float kDialogDrop = -0.02f;
// The big step's modifier: the row's click with Ctrl held.
constexpr std::uint32_t kBigStepModifier = kKeyModifier1;
constexpr std::uint32_t kClosingKeys[] = {kKeyEscape};

const Game* CurrentGame() {
    return GetGame();
}

// Without a game the settings read as 0, which lets AllianceGiftAllowed say yes; amounts still
// can't rise, because ChangeAmount then finds nothing available.
std::uint32_t Settings() {
    const Game* const game = CurrentGame();
    return game != nullptr ? game->Settings() : 0;
}

const Player* LocalPlayer() {
    const Game* const game = CurrentGame();
    return game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
}

// Empty slots, players who left and observers get no row.
bool TakesPart(const Player& player) {
    const PlayingState state = player.GetPlayingState();
    return state != PlayingState::kEmpty && state != PlayingState::kLeft && !IsObserverNumber(player.Index());
}

// As the game says, telling the box's listeners of the change.
void SetChecked(CheckBoxFrame* const box, const bool on) {
    // The early return for an unchanged box also spares its listeners a needless event, which for
    // the allied and vision boxes means a needless row Refresh.
    if (box == nullptr || box->IsChecked() == on) return;
    SetBoxChecked(box, on);
    box->FireCheckChanged();
}

bool IsChecked(const CheckBoxFrame* const box) {
    return box != nullptr && box->IsChecked();
}

void SetIcon(BackdropFrame* const icon, const char* const key) {
    const char* const texture = GetIniRegistry().Lookup(key);
    // A key without a texture leaves the icon as it was.
    if (icon != nullptr && texture != nullptr) icon->SetTextures(texture, 0, false, nullptr, true);
}

}  // namespace

AllianceRow::AllianceRow(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

AllianceRow::~AllianceRow() {
    // The row registered itself as handler of its boxes and buttons, so it has to leave the
    // subscription table before it is gone, or a later event could reach a destroyed row.
    platform::objects::GetSubscriptionTable().DropListener(this);
}

bool AllianceRow::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    smallStep_ = GetGameConstInt(names::kSection, names::kSmallStepKey);
    bigStep_ = GetGameConstInt(names::kSection, names::kBigStepKey);
    swatch_ = dynamic_cast<BackdropFrame*>(GetFrameByName(names::kSwatch, context));
    name_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kName, context));
    const char* const boxNames[] = {names::kAlliedBox, names::kVisionBox, names::kControlBox};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i] = dynamic_cast<CheckBoxFrame*>(GetFrameByName(boxNames[i], context));
    goldIcon_ = dynamic_cast<BackdropFrame*>(GetFrameByName(names::kGoldIcon, context));
    lumberIcon_ = dynamic_cast<BackdropFrame*>(GetFrameByName(names::kLumberIcon, context));
    goldButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kGoldButton, context));
    lumberButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kLumberButton, context));
    goldText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kGoldText, context));
    lumberText_ = dynamic_cast<TextFrame*>(GetFrameByName(names::kLumberText, context));
    // A definition lacking any of these frames, or giving one of another type, fails the load, and
    // the dialog then fails with it.
    if (swatch_ == nullptr || name_ == nullptr || goldIcon_ == nullptr || lumberIcon_ == nullptr ||
        goldButton_ == nullptr || lumberButton_ == nullptr || goldText_ == nullptr || lumberText_ == nullptr)
        return false;
    for (CheckBoxFrame* const box : boxes_) {
        if (box == nullptr) return false;
        box->SetBehaviourBits(kControlNeverFocus);
    }
    // Only these two boxes report changes. The control box needs no handler, as nothing else in
    // the row depends on it, and Refresh can clear it without being called again.
    boxes_[kAllied]->SetCheckHandler(this, kAlliedChanged, true);
    boxes_[kVision]->SetCheckHandler(this, kVisionChanged, true);
    for (ControlFrame* const button : {goldButton_, lumberButton_}) {
        button->SetBehaviourBits(kControlNeverFocus);
        button->SetHandler(kControlClickEvent, this, kButtonClicked, true);
        button->SetHandler(kControlForwardedMouseEvent, this, kButtonWheel, true);
    }
    // AddAmount skips a change of 0, so resetting an untouched row would never write its texts;
    // they are written once here.
    ShowAmount(true);
    ShowAmount(false);
    return true;
}

// Loads the row from what the local player grants this slot now, dropping any unsent edits. If the
// slot can't be shown, the row keeps its former player and values.
void AllianceRow::SetPlayer(const int slot) {
    const Game* const game = CurrentGame();
    const Player* const player = game != nullptr ? game->GetPlayer(slot) : nullptr;
    const Player* const local = LocalPlayer();
    if (player == nullptr || local == nullptr || !TakesPart(*player)) return;
    player_ = slot;
    if (swatch_ != nullptr) swatch_->SetSolidColor(GetPlayerColor(slot), true);
    if (name_ != nullptr) {
        std::string name = GetPlayerName(slot);
        if (name.empty()) name = FormatDefaultName(names::kDefaultName, slot);
        name_->SetText(name.c_str());
    }
    // The control box has to come last. Each change of the first two runs Refresh, which clears
    // control unless both are checked, so setting it earlier could lose it halfway.
    SetChecked(boxes_[kAllied], local->Grants(Alliance::kFriendly, slot));
    SetChecked(boxes_[kVision], local->Grants(Alliance::kSharedVision, slot));
    SetChecked(boxes_[kControl], local->Grants(Alliance::kSharedControl, slot));
    ResetAmounts();
    Refresh();
}

void AllianceRow::SetEnabled(const bool on) {
    if (on == rowEnabled_) return;
    rowEnabled_ = on;
    // Refresh comes first because it recomputes resourcesEnabled_, which the button loop below
    // reads.
    Refresh();
    for (CheckBoxFrame* const box : boxes_) {
        if (box != nullptr) box->SetEnabled(on);
    }
    for (ControlFrame* const button : {goldButton_, lumberButton_}) {
        if (button != nullptr) button->SetEnabled(on && resourcesEnabled_);
    }
}

void AllianceRow::SetResourcesEnabled(const bool on) {
    for (ControlFrame* const button : {goldButton_, lumberButton_}) {
        if (button != nullptr) button->SetEnabled(on);
    }
    resourcesEnabled_ = on;
    Refresh();
}

// The single place where amounts change, which keeps the shared total equal to the sum of the
// rows: the same delta goes to both.
void AllianceRow::AddAmount(const bool gold, const std::int32_t delta) {
    if (delta == 0) return;
    (gold ? goldAmount_ : lumberAmount_) += delta;
    if (totals_ != nullptr) (gold ? totals_->gold : totals_->lumber) += delta;
    ShowAmount(gold);
}

void AllianceRow::ShowAmount(const bool gold) {
    TextFrame* const text = gold ? goldText_ : lumberText_;
    if (text != nullptr) text->SetText(std::to_string(gold ? goldAmount_ : lumberAmount_).c_str());
}

// Goes through AddAmount with the negated amounts, so the row's share also leaves the shared
// totals and becomes free for other rows.
void AllianceRow::ResetAmounts() {
    AddAmount(true, -goldAmount_);
    AddAmount(false, -lumberAmount_);
}

void AllianceRow::ChangeAmount(const bool gold, const bool add, const bool big) {
    const std::int32_t step = big ? bigStep_ : smallStep_;
    const Player* const local = LocalPlayer();
    // The stat is divided by 10 to match the whole units of the amounts, so 1505 counts as 150. If
    // other rows already promise 100 of it, a step of 100 on an empty row adds only 50.
    const std::int32_t available = local != nullptr ? local->Stat(gold ? kStatGold : kStatLumber) / 10 : 0;
    const std::int32_t total = totals_ != nullptr ? (gold ? totals_->gold : totals_->lumber) : 0;
    const std::int32_t amount = gold ? goldAmount_ : lumberAmount_;
    AddAmount(gold, AllianceAmountChange(amount, add ? step : -step, available, total));
}

// Brings the row in line with its boxes: shared control can be chosen only while both allied and
// vision are checked, and is cleared otherwise. Runs after each change of those two boxes and at
// the end of SetPlayer.
void AllianceRow::Refresh() {
    if (IsChecked(boxes_[kAllied]) && IsChecked(boxes_[kVision])) {
        if (boxes_[kControl] != nullptr) boxes_[kControl]->SetEnabled(rowEnabled_);
    } else {
        SetChecked(boxes_[kControl], false);
        if (boxes_[kControl] != nullptr) boxes_[kControl]->SetEnabled(false);
    }
    const bool allowed = AllianceGiftAllowed(Settings(), IsChecked(boxes_[kAllied]));
    // When gifts to allies only are allowed, unchecking the allied box takes back what the row had
    // promised, so no amount stays behind disabled buttons.
    if (!allowed) ResetAmounts();
    SetIcon(goldIcon_, allowed ? names::kGoldIconKey : names::kGoldIconOffKey);
    SetIcon(lumberIcon_, allowed ? names::kLumberIconKey : names::kLumberIconOffKey);
    for (ControlFrame* const button : {goldButton_, lumberButton_}) {
        if (button != nullptr) button->SetEnabled(allowed && rowEnabled_);
    }
    resourcesEnabled_ = allowed;
}

AllianceRowChoice AllianceRow::Choice() const {
    return {player_,
            IsChecked(boxes_[kAllied]),
            IsChecked(boxes_[kVision]),
            IsChecked(boxes_[kControl]),
            goldAmount_,
            lumberAmount_};
}

// Box changes only refresh the row; clicks and wheel turns on the two resource buttons become one
// step up or down. Both kinds of event are needed because a click names its sender as a control
// and a wheel turn as a frame.
int AllianceRow::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (value == kAlliedChanged || value == kVisionChanged) {
        Refresh();
        return 1;
    }
    const auto* const control = dynamic_cast<const ControlEvent*>(event);
    const auto* const mouse = dynamic_cast<const FrameMouseEvent*>(event);
    const Frame* const sender = control != nullptr ? control->control
                                : mouse != nullptr ? mouse->frame
                                                   : nullptr;
    if ((value != kButtonClicked && value != kButtonWheel) || !resourcesEnabled_ || sender == nullptr)
        return 1;
    const bool gold = sender == goldButton_;
    if (!gold && sender != lumberButton_) return 1;
    bool add = true;
    // Button mask 1 raises the amount and any other mask lowers it; for the wheel, a positive turn
    // raises and the rest lowers.
    if (value == kButtonClicked && control != nullptr) add = control->buttonMask == 1;
    if (value == kButtonWheel && mouse != nullptr) add = mouse->wheel > 0;
    ChangeAmount(gold, add, IsModifierHeld(kBigStepModifier));
    return 1;
}

AllianceDialog::AllianceDialog(Frame* const parent) : DialogFrame(parent, 0, 0) {}

AllianceDialog::~AllianceDialog() = default;

bool AllianceDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    const float gap = GetGameConstFloat(names::kSection, names::kRowGapKey);
    const float top = GetGameConstFloat(names::kSection, names::kRowTopKey);
    for (int index = 0; index < kAllianceRows; ++index) {
        auto made = CreateFrameFromDefinition(names::kRowDefinition, this, 0, index);
        auto* const row = dynamic_cast<AllianceRow*>(made.Get());
        if (row == nullptr) {
            if (made != nullptr) made->Close(true);
            return false;
        }
        ClearFramePoints(*row, false);
        // Rows stack downwards from the dialog's top, hence the negated offset. With height 0.03,
        // gap 0.01 and top 0.05, row 2 starts 0.13 below the top.
        const float offset = (row->GetHeight() + gap) * static_cast<float>(index) + top;
        SetFramePoint(*row, kTopPoint, *this, kTopPoint, 0.0f, -offset, true);
        // The row keeps a pointer into this dialog, which is how each row sees what the others
        // have promised.
        row->SetTotals(&totals_);
        row->Hide();
        rows_[static_cast<std::size_t>(index)] = platform::objects::RefPtr<AllianceRow>(row);
    }
    optionBox_ = dynamic_cast<CheckBoxFrame*>(GetFrameByName(names::kOptionBox, context));
    auto* const accept = dynamic_cast<ControlFrame*>(GetFrameByName(names::kAcceptButton, context));
    auto* const cancel = dynamic_cast<ControlFrame*>(GetFrameByName(names::kCancelButton, context));
    if (optionBox_ == nullptr || accept == nullptr || cancel == nullptr) return false;
    for (ControlFrame* const control : {static_cast<ControlFrame*>(optionBox_), accept, cancel})
        control->SetBehaviourBits(kControlNeverFocus);
    SetAcceptButton(accept);
    SetCancelButton(cancel);
    Refresh();
    return true;
}

// Refills the dialog from the game's state, discarding unsent edits. Taking-part players other
// than the local one fill the rows in slot order without gaps; players beyond the last row are
// left out, and with no game or local player every row is hidden.
void AllianceDialog::Refresh() {
    const Game* const game = CurrentGame();
    const Player* const local = LocalPlayer();
    const std::uint32_t settings = Settings();
    std::size_t next = 0;
    for (int slot = 0; game != nullptr && local != nullptr && slot < kPlayingSlotCount; ++slot) {
        const Player* const player = game->GetPlayer(slot);
        if (slot == local->Index() || !TakesPart(*player) || next == rows_.size()) continue;
        AllianceRow& row = *rows_[next++];
        row.SetPlayer(slot);
        row.SetEnabled((settings & kSettingAlliancesLocked) == 0);
        row.SetResourcesEnabled(AllianceGiftAllowed(settings, local->Grants(Alliance::kFriendly, slot)));
        row.Show();
    }
    for (; next < rows_.size(); ++next) {
        if (rows_[next] != nullptr) rows_[next]->Hide();
    }
    SetChecked(optionBox_, local != nullptr && local->HasFlag(kPlayerFlagAllianceOption));
    if (optionBox_ != nullptr) optionBox_->SetEnabled((settings & kSettingAlliancesLocked) == 0);
    // Cleared last, after the reused rows have subtracted their old amounts. A row that was just
    // hidden may still hold an amount, and this keeps it from counting against the visible ones.
    totals_ = AllianceTotals{};
}

int AllianceDialog::AcceptChanges() {
    const Player* const local = LocalPlayer();
    if (local == nullptr) return 0;
    std::vector<AllianceRowChoice> choices;
    for (const auto& row : rows_) {
        // Hidden rows may still carry a former player's choices, so only visible ones count.
        if (row != nullptr && row->IsVisible()) choices.push_back(row->Choice());
    }
    int sent = 0;
    for (const CommandMessage& command :
         AllianceAcceptCommands(*local, IsChecked(optionBox_), Settings(), choices))
        sent += SendCommand(command) ? 1 : 0;
    return sent;
}

AllianceDialogMode::AllianceDialogMode(GameUI& root) : DialogMode(root, kClosingKeys, true) {}

AllianceDialogMode::~AllianceDialogMode() {
    if (dialog_ != nullptr) platform::objects::GetSubscriptionTable().DropListener(this);
}

// The dialog is built on first entry and kept, so its place and handlers are set up once, while
// its contents are refreshed before every showing. This is also why a cancelled edit doesn't come
// back. Returns false if the dialog can't be created; the next entry then tries again.
bool AllianceDialogMode::Enter() {
    if (dialog_ == nullptr) {
        dialog_ = CreateDialogFrame<AllianceDialog>(names::kDefinition, &root_, kDialogOrder, 0);
        if (dialog_ == nullptr) return false;
        ClearFramePoints(*dialog_, false);
        // Hangs from the world view's top when there is one, otherwise from the whole interface's.
        LayoutFrame& anchor = root_.view().worldView() != nullptr
                                  ? static_cast<LayoutFrame&>(*root_.view().worldView())
                                  : static_cast<LayoutFrame&>(root_);
        SetFramePoint(*dialog_, kTopPoint, anchor, kTopPoint, 0.0f, kDialogDrop, true);
        dialog_->RegisterHandler(kDialogAcceptEvent, this, kAccepted);
        dialog_->RegisterHandler(kDialogCancelEvent, this, kCancelled);
    }
    dialog_->Refresh();
    PlayInterfaceSoundA();
    dialog_->Show();
    return true;
}

void AllianceDialogMode::Leave() {
    if (dialog_ != nullptr) dialog_->Hide();
}

// Accept and cancel both close the dialog, but only accept sends anything. The choices are sent
// before Close, while the rows still count as visible for AcceptChanges. Other events return 0 and
// leave the dialog open.
int AllianceDialogMode::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    if (event->code == kDialogAcceptEvent && value == kAccepted && dialog_ != nullptr)
        dialog_->AcceptChanges();
    if (event->code != kDialogAcceptEvent && event->code != kDialogCancelEvent) return 0;
    Close();
    return 1;
}

}  // namespace tessera
