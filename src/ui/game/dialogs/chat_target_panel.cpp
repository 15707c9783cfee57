/*
 * Keeps the choice of who reads a typed line and turns it into a chat target code. The four mode
 * boxes act as radio buttons: a click comes to OnEvent, and SetMode stores the index of the box as
 * the mode and sets all four marks to match. RefreshPlayers fills the player list and, in step
 * with it, listSlots_, which leads from a list row back to a player slot; SelectRow turns a row
 * into chosenPlayer_ through it, and GetTarget reads that. Whether the local player observes is
 * asked anew at each use and overrides the stored mode.
 */
#include "ui/game/dialogs/chat_target_panel.h"

#include "game/game.h"
#include "game/player.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/list_box_frame.h"
#include "ui/frames/text_area_frame.h"
#include "ui/game/dialogs/dialog_texts.h"
#include "ui/game/input/chat_entry_box.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

namespace names = chat_target_names;

// The panel's handler numbers.
constexpr std::int32_t kModeChecked = 1;
constexpr std::int32_t kSendClicked = 2;
constexpr std::int32_t kRowSelected = 3;
constexpr std::int32_t kPanelOrder = 640;
constexpr FramePoint kCentre = 4;
constexpr float kPanelRaise = 0.05f;

// Answers false while there is no game, so callers then go on as for a playing user.
bool LocalObserves() {
    const Game* const game = GetGame();
    return game != nullptr && IsObserverNumber(static_cast<int>(game->LocalPlayerIndex()));
}

}  // namespace

// Sets mode_ directly, since the boxes are not bound yet; LoadFromDefinition shows the choice
// later through SetMode.
ChatTargetPanel::ChatTargetPanel(Frame* const parent) : LayoutFrame(parent, 0, 0) {
    // The member's own initialiser leaves zeros, which would name player slot 0 in each row; -1
    // means that the row has no player.
    listSlots_.fill(-1);
    const Game* const game = GetGame();
    if (LocalObserves()) {
        mode_ = kObservers;
        return;
    }
    const Player* const local = game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
    // What counts is what the local player grants, not what is granted to him, and one such player
    // is enough. Without a game or a local player the loop does not run and the mode stays at
    // everybody.
    for (int slot = 0; local != nullptr && slot < kPlayingSlotCount; ++slot) {
        if (slot != local->Index() && local->Grants(Alliance::kFriendly, slot)) {
            mode_ = kAllies;
            return;
        }
    }
}

// The subscription table must not keep a listener that is about to be destroyed.
ChatTargetPanel::~ChatTargetPanel() {
    platform::objects::GetSubscriptionTable().DropListener(this);
}

// Binds the named child frames and fails when one of them is missing or of another class, since
// dynamic_cast gives null for both. The order of the names in kModeBoxes must follow the Mode
// values, because a box's index is used as its mode.
bool ChatTargetPanel::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i] = dynamic_cast<CheckBoxFrame*>(GetFrameByName(names::kModeBoxes[i], context));
    playerList_ = dynamic_cast<ListBoxFrame*>(GetFrameByName(names::kPlayerList, context));
    textArea_ = dynamic_cast<TextAreaFrame*>(GetFrameByName(names::kTextArea, context));
    sendButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(names::kSendButton, context));
    if (playerList_ == nullptr || textArea_ == nullptr || sendButton_ == nullptr) return false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] == nullptr) return false;
        boxes_[i]->SetBehaviourBits(kControlNeverFocus);
        boxes_[i]->SetCheckHandler(this, kModeChecked, true);
    }
    for (ControlFrame* const control :
         {static_cast<ControlFrame*>(playerList_), static_cast<ControlFrame*>(textArea_), sendButton_})
        control->SetBehaviourBits(kControlNeverFocus);
    playerList_->SetHandler(kListSelectionChangedEvent, this, kRowSelected, true);
    sendButton_->SetHandler(kControlClickEvent, this, kSendClicked, true);
    // Puts the mode picked by the constructor on the boxes, which exist from here on.
    SetMode(mode_);
    return true;
}

// The value given with the owner stays behind, but OnEvent reads it only after finding an owner.
void ChatTargetPanel::Unregister() {
    owner_ = nullptr;
}

// A value outside the four modes changes nothing. Mode 1, for example, checks box 1 and unchecks
// 0, 2 and 3. It may run before the frames are bound, as null boxes and a null list are skipped.
void ChatTargetPanel::SetMode(const std::int32_t mode) {
    if (mode < kOnePlayer || mode > kEverybody) return;
    mode_ = mode;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        SetBoxChecked(boxes_[i], static_cast<std::int32_t>(i) == mode);
    if (playerList_ != nullptr) playerList_->SetEnabled(mode == kOnePlayer && !LocalObserves());
}

// A negative row, or one past the filled rows, keeps the player chosen before.
void ChatTargetPanel::SelectRow(const std::int32_t row) {
    if (row < 0 || row >= static_cast<std::int32_t>(listSlots_.size()) ||
        listSlots_[static_cast<std::size_t>(row)] < 0)
        return;
    chosenPlayer_ = listSlots_[static_cast<std::size_t>(row)];
}

// Rebuilds the list and listSlots_ together, so that row n of one is row n of the other. With the
// local player in slot 0 and slots 2 and 5 playing, listSlots_ starts 2, 5, -1; if slot 5 was
// chosen before, remembered becomes 1 and that row is selected again.
void ChatTargetPanel::RefreshPlayers() {
    listSlots_.fill(-1);
    if (playerList_ != nullptr) playerList_->ClearItems();
    const Game* const game = GetGame();
    const int local = game != nullptr ? game->LocalPlayerIndex() : -1;
    std::int32_t rows = 0;
    std::int32_t remembered = -1;
    for (int slot = 0; game != nullptr && slot < kPlayingSlotCount; ++slot) {
        const Player& player = *game->GetPlayer(slot);
        if (slot == local || IsObserverNumber(slot) || !player.IsPlaying()) continue;
        const std::string name = GetPlayerName(slot);
        if (playerList_ != nullptr) playerList_->AddItem(name.c_str(), kListItem);
        listSlots_[static_cast<std::size_t>(rows)] = slot;
        if (slot == chosenPlayer_) remembered = rows;
        ++rows;
    }
    if (rows > 0) {
        if (boxes_[kOnePlayer] != nullptr) boxes_[kOnePlayer]->SetEnabled(true);
        // The chosen player is no longer listed, or nobody was chosen yet, so the first row takes
        // his place.
        if (remembered < 0) {
            remembered = 0;
            chosenPlayer_ = listSlots_[0];
        }
        if (playerList_ != nullptr) {
            playerList_->SetEnabled(mode_ == kOnePlayer);
            playerList_->SelectItem(remembered, false);
        }
    } else {
        // The mode may still be one player here; GetTarget then falls back to everybody because
        // nobody is chosen.
        chosenPlayer_ = -1;
        if (boxes_[kOnePlayer] != nullptr) boxes_[kOnePlayer]->SetEnabled(false);
        if (playerList_ != nullptr) playerList_->SetEnabled(false);
    }
    // Must come after the steps above, which may have enabled the one-player box and the list.
    // SetMode disables the list again for an observer.
    if (LocalObserves()) {
        for (CheckBoxFrame* const box : boxes_) {
            if (box != nullptr) box->SetEnabled(false);
        }
        SetMode(kObservers);
    }
}

std::int32_t ChatTargetPanel::GetTarget() const {
    // Whatever was chosen before, an observer writes only to the observers.
    if (LocalObserves()) return kChatToObservers;
    switch (mode_) {
        case kOnePlayer:
            // Player codes follow one another by slot: slot 3 gives kChatToFirstPlayer + 3.
            return chosenPlayer_ >= 0 ? kChatToFirstPlayer + chosenPlayer_ : kChatToAll;
        case kAllies:
            return kChatToAllies;
        case kObservers:
            return kChatToObservers;
        default:
            return kChatToAll;
    }
}

// Puts the name into the format by text replacement, not by a printf call, so percent signs in a
// name or a message stay plain text. With the format "%s - ", the name "Red" and the text "hi",
// the line is "Red - hi". A negative sender marks a system line, which gets no name; a null text
// counts as empty.
std::string ChatTargetPanel::FormatLine(const int sender, const char* const text) const {
    const std::string body = text != nullptr ? text : "";
    if (sender < 0) return body;
    std::string name = GetPlayerName(sender);
    if (name.empty()) name = FormatDefaultName(names::kDefaultName, sender);
    char format[kChatTargetLineLimit] = {};
    GetDefinitionString(names::kLineFormat, format, sizeof format);
    std::string line = format;
    const std::size_t at = line.find("%s");
    if (at != std::string::npos) {
        line.replace(at, 2, name);
    } else {
        // A format without "%s", an empty one included, is dropped whole, so the sender still
        // shows.
        line = name + ": ";
    }
    return line + body;
}

void ChatTargetPanel::AppendLine(const int sender, const char* const text) {
    std::string line = FormatLine(sender, text);
    // The limit counts the terminator, so at most 335 characters stay, name and format included.
    if (line.size() >= kChatTargetLineLimit) line.resize(kChatTargetLineLimit - 1);
    if (textArea_ != nullptr) textArea_->AppendLine(line.c_str());
}

int ChatTargetPanel::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    switch (value) {
        case kModeChecked: {
            const auto* const control = dynamic_cast<const ControlEvent*>(event);
            // The box is found by its address and its index is the mode. SetMode also runs for the
            // box of the current mode, which puts the mark back if the click removed it.
            for (std::size_t i = 0; control != nullptr && i < boxes_.size(); ++i) {
                if (control->control == boxes_[i]) SetMode(static_cast<std::int32_t>(i));
            }
            return 1;
        }
        case kRowSelected:
            if (playerList_ != nullptr) SelectRow(playerList_->selectedIndex());
            return 1;
        case kSendClicked:
            if (owner_ != nullptr) {
                // The event lives on the stack, so the owner may use it only during the call.
                platform::objects::Event sent(kChatTargetSendEvent, ownerValue_);
                owner_->OnEvent(ownerValue_, &sent);
            }
            return 1;
        default:
            return 0;
    }
}

// The old points are cleared first, leaving the centre point, 0.05 off the root's centre, to place
// the panel.
platform::objects::RefPtr<ChatTargetPanel> CreateChatTargetPanel(LayoutFrame& root) {
    auto panel = CreateDialogFrame<ChatTargetPanel>(names::kDefinition, &root, kPanelOrder, 0);
    if (panel == nullptr) return nullptr;
    ClearFramePoints(*panel, false);
    SetFramePoint(*panel, kCentre, root, kCentre, 0.0f, kPanelRaise, true);
    panel->Hide();
    return panel;
}

// The order of the tests decides: with Ctrl and Shift both held the line goes to the allies.
std::int32_t ChooseChatTarget(const bool ctrlHeld, const bool shiftHeld, const ChatTargetPanel* const panel) {
    if (LocalObserves()) return kChatToObservers;
    if (ctrlHeld) return kChatToAllies;
    if (shiftHeld || panel == nullptr) return kChatToAll;
    return panel->GetTarget();
}

}  // namespace tessera
