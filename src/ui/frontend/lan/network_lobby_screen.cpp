/*
 * Runs the lobby of a network game on top of the session and the shared setup model. Loading finds
 * the frames, attaches the slot panel to the model and then registers for session events and
 * direct messages, which all arrive in OnScreenEvent. Chat and the countdown go out to the other
 * players only, so the sender applies each of them locally as well. PreDraw drives the countdown
 * by the clock, and at its end the host asks the session to start. Leaving unregisters first, then
 * detaches the panel and leaves the session's game.
 */
#include "ui/frontend/lan/network_lobby_screen.h"

#include <cstdio>
#include <cstring>

#include "net/net_session.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "platform/app/application.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_session.h"
#include "ui/frontend/setup/setup_slot_panel.h"
#include "ui/frontend/start/game_start_objects.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = lan_names;
using platform::objects::Event;

constexpr std::uint32_t kEventPlayerJoined = 0x40090079;
constexpr std::uint32_t kEventPlayerLeft = 0x4009007a;
constexpr std::uint32_t kEventSetupBlob = 0x4009007c;
constexpr std::uint32_t kLeaveByChoice = 7;
constexpr std::size_t kLineBytes = 336;

std::string Text(const char* const name) {
    return DefinitionTextOr(name, name, kLineBytes);
}

void ShowPopup(const char* const stringName) {
    ShowMessagePopup(kPopupLayoutOk, Text(stringName).c_str(), 0, nullptr, 0, 4, false);
}

// The definition string's pattern with its one text in place of "%s" (the data's patterns are
// not handed to a formatter).
std::string Fill(const char* const stringName, const std::string& value) {
    std::string pattern = Text(stringName);
    const std::size_t at = pattern.find("%s");
    // Just the first "%s" is replaced and the inserted value is not scanned again, so a player
    // named "%s" appears as typed. A pattern without the marker comes back unchanged.
    if (at != std::string::npos) pattern.replace(at, 2, value);
    return pattern;
}

bool IsHostHere(const int record) {
    frontend::NetSetupSession session;
    return session.IsHost(record);
}

}  // namespace

NetworkLobbyScreen::NetworkLobbyScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

NetworkLobbyScreen::~NetworkLobbyScreen() {
    // Does nothing if Leave has already unregistered, or if loading failed before anything was
    // registered.
    Register(false);
    FrameRegistry::Unregister(this);
    // The panel listens to the session's model only while that model lives.
    if (slotPanel_ != nullptr && slotPanel_->model() != nullptr &&
        slotPanel_->model() == frontend::GetSetupModel())
        slotPanel_->Attach(nullptr);
}

// Any missing frame makes this return false before a handler is set or a registration made. The
// later methods rely on that and use the frame pointers without null checks.
bool NetworkLobbyScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    record_ = NetGetActiveRecord();
    slotPanel_ = CreateUnderArea<SetupSlotPanel>(names::kSlotPanelDefinition, names::kLobbySlotArea, context,
                                                 slotFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>(names::kMapInfoDefinition, names::kLobbyMapArea, context,
                                                  mapFrame_);
    settings_ = CreateUnderArea<GameSettingsSummary>(names::kSummaryDefinition, names::kLobbySettingsArea,
                                                     context, settingsFrame_);
    chat_ = FindNamedFrame<TextAreaFrame>(names::kLobbyChatArea, context);
    entry_ = FindNamedFrame<EditBoxFrame>(names::kLobbyChatEntry, context);
    gameName_ = FindNamedFrame<TextFrame>(names::kLobbyGameName, context);
    hostFrame_ = FindNamedFrame<LayoutFrame>(names::kLobbyHostFrame, context);
    start_ = FindNamedFrame<ControlFrame>(names::kLobbyStartButton, context);
    leave_ = FindNamedFrame<ControlFrame>(names::kLobbyLeaveButton, context);
    if (slotPanel_ == nullptr || mapInfo_ == nullptr || settings_ == nullptr || chat_ == nullptr ||
        entry_ == nullptr || gameName_ == nullptr || hostFrame_ == nullptr || start_ == nullptr ||
        leave_ == nullptr)
        return false;
    // One less than the 255 characters MakeLobbyChatText keeps, so a typed line is never cut when
    // it is sent.
    entry_->SetMaxLength(254);
    entry_->SetHandler(kEditEnterEvent, this, kSendChat, true);
    entry_->SetHandler(kEditEscapeEvent, this, kEscape, true);
    start_->SetHandler(kControlClickEvent, this, kStart, true);
    leave_->SetHandler(kControlClickEvent, this, kLeave, true);
    start_->SetEnabled(true);
    leave_->SetEnabled(true);
    const bool host = IsHostHere(record_);
    SetFrameShown(hostFrame_, host);
    frontend::GameDescription description;
    const bool described = frontend::GetCurrentGameDescription(description);
    gameName_->SetText(described ? description.name.data() : "");
    if (frontend::GameSetupModel* const model = frontend::GetSetupModel()) {
        const std::uint8_t local = NetGetLocalPlayer(record_);
        // The local slot, the name lookup and the observer choice are set before Attach and
        // Refresh, so the first refresh already runs with them. The lookup captures this screen
        // and asks the session at each call, so it follows players who come and go.
        slotPanel_->SetLocalPlayer(host, NetGetSlotOfPlayer(local, record_));
        slotPanel_->SetSlotNames(
            [this](const std::uint8_t slot) { return PlayerName(NetGetPlayerOfSlot(slot, record_)); });
        slotPanel_->SetObserverChoice(described && (description.settings & 0x10) != 0);
        slotPanel_->Attach(model);
        slotPanel_->Refresh();
    }
    RefreshPanels();
    // Comes after the panels are filled, because the handlers use them as soon as an event
    // arrives.
    Register(true);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    SetFocus(entry_, true, 0, nullptr);
    return true;
}

void NetworkLobbyScreen::Register(const bool on) {
    // The flag makes repeated calls harmless: loading turns this on, and both Leave and the
    // destructor turn it off. Each registration below needs its counterpart in the second half,
    // with the same record.
    if (on == registered_) return;
    registered_ = on;
    if (on) {
        NetRegisterHandler(kEventPlayerJoined, kPlayerJoined, this, record_);
        NetRegisterHandler(kEventPlayerLeft, kPlayerLeft, this, record_);
        NetRegisterHandler(kEventSetupBlob, kSetupChanged, this, record_);
        RegisterMessageListener(kChatMessage, kChatReceived, this, record_);
        RegisterMessageListener(kCountdownMessage, kCountdownBegun, this, record_);
        return;
    }
    NetUnregisterHandler(kEventPlayerJoined, this, record_);
    NetUnregisterHandler(kEventPlayerLeft, this, record_);
    NetUnregisterHandler(kEventSetupBlob, this, record_);
    UnregisterMessageListener(kChatMessage, this, record_);
    UnregisterMessageListener(kCountdownMessage, this, record_);
}

std::string NetworkLobbyScreen::PlayerName(const std::uint8_t player) const {
    // A peer chose its name: it is shown without markup, as its chat is.
    const char* const name = NetGetPlayerName(player, record_);
    const std::string plain =
        name != nullptr ? frontend::MakeLobbyChatText(name, strnlen(name, kPlayerNameBytes)) : "";
    // A name that is missing, empty or nothing but markup, such as "|r", gets the unknown-player
    // text, so a chat line or notice never starts with a blank name.
    return !plain.empty() ? plain : Text(names::kUnknownPlayerString);
}

void NetworkLobbyScreen::RefreshPanels() {
    frontend::GameDescription description;
    // Without a current description the map and settings keep what they last showed.
    if (!frontend::GetCurrentGameDescription(description)) return;
    mapInfo_->SetMapPath(description.mapPath.data());
    settings_->Show(description.settings);
}

bool NetworkLobbyScreen::RequestStart() {
    frontend::GameSetupModel* const model = frontend::GetSetupModel();
    // These refusals are silent; popups are kept for slots that do not allow a start. The
    // counting_ test stops a second request from sending the message again.
    if (!IsHostHere(record_) || model == nullptr || counting_ || leaving()) return false;
    switch (frontend::CheckLobbyStart(model->List(), model->Mode())) {
        case frontend::LobbyStartCheck::kOnlyOnePlayer:
            ShowPopup(names::kOnlyOnePlayerString);
            return false;
        case frontend::LobbyStartCheck::kOneTeam:
            ShowPopup(names::kOneTeamString);
            return false;
        case frontend::LobbyStartCheck::kTooFewPlaying:
            ShowPopup(names::kTooFewPlayingString);
            return false;
        case frontend::LobbyStartCheck::kStart:
            break;
    }
    start_->SetEnabled(false);
    DirectMessage begun(kCountdownMessage);
    const std::uint8_t others[1] = {kEveryOtherPlayer};
    // The message goes to the others and not back to the host, so the host begins its own
    // countdown directly below.
    SendDirectMessage(others, begun, record_);
    BeginCountdown();
    return true;
}

void NetworkLobbyScreen::BeginCountdown() {
    // A repeated message during the countdown is ignored; it would otherwise set the time back to
    // the full five seconds.
    if (counting_) return;
    counting_ = true;
    countdown_.Reset();
    // Editing stops at once, while the rows themselves are disabled only at the later lockSlots
    // step.
    slotPanel_->SetEditsAllowed(false);
    nextStepMs_ = platform::app::GetTimeMs() + frontend::LobbyCountdown::kStepMs;
}

void NetworkLobbyScreen::StepCountdown() {
    if (!counting_) return;
    // Five calls make a whole countdown: lines with 4, 3, 2 and 1, then the ended step, which adds
    // no line and on the host asks the session to start.
    const frontend::LobbyCountdown::Step step = countdown_.Advance();
    if (step.ended) {
        counting_ = false;
        // The host's session starts the game for everyone; the game start takes over from here.
        if (IsHostHere(record_)) NetStartActiveRecordRequest(record_);
        return;
    }
    // Escape reaches the screen both through the edit box and through the key registry, so both
    // are cut off along with the button. leaveLocked_ is not cleared when the countdown ends, so
    // Leave keeps refusing while the game starts.
    if (step.lockLeaving) {
        leaveLocked_ = true;
        entry_->SetHandler(kEditEscapeEvent, this, kEscape, false);
        FrameRegistry::Unregister(this);
        leave_->SetEnabled(false);
    }
    if (step.lockSlots) slotPanel_->EnableAllRows(false);
    AppendLine(Fill(names::kCountdownString, std::to_string(step.secondsLeft)));
    PlaySoundByName(names::kCountdownSound);
    // Counted from the previous deadline and not from now, so late frames add no drift: a step due
    // at 10000 and drawn at 10030 is followed by one at 11000.
    nextStepMs_ += frontend::LobbyCountdown::kStepMs;
}

bool NetworkLobbyScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The signed difference survives the 32-bit clock wrapping: with a deadline of 0xFFFFFFFB and
    // a time of 5 it is 10, so the step is due, where a plain comparison would wait. At most one
    // step runs per draw.
    if (counting_ && static_cast<std::int32_t>(platform::app::GetTimeMs() - nextStepMs_) >= 0)
        StepCountdown();
    return FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
}

void NetworkLobbyScreen::AppendLine(const std::string& line) {
    lastLine_ = line;
    chat_->AppendLine(line.c_str());
}

bool NetworkLobbyScreen::SendChat(const std::string& line) {
    const std::string text = frontend::MakeLobbyChatText(line.data(), line.size());
    // False tells the caller that nothing was sent, and OnScreenEvent then leaves the typed text
    // in the box.
    if (text.empty()) return false;
    DirectMessage message(kChatMessage);
    message.SetText(text.data(), static_cast<std::uint32_t>(text.size()));
    const std::uint8_t others[1] = {kEveryOtherPlayer};
    SendDirectMessage(others, message, record_);
    AppendLine(PlayerName(NetGetLocalPlayer(record_)) + ": " + text);
    return true;
}

void NetworkLobbyScreen::OnChat(Event* const event) {
    const DirectMessage* const message = AsDirectMessage(event);
    if (message == nullptr) return;
    // Stripped again on arrival, since the text comes from a peer and its own stripping cannot be
    // relied on.
    const std::string text = frontend::MakeLobbyChatText(message->text.text.data(), message->text.length);
    if (text.empty()) return;
    AppendLine(PlayerName(message->player) + ": " + text);
}

void NetworkLobbyScreen::OnPlayerNotice(Event* const event, const bool joined) {
    const auto* const message = dynamic_cast<const SessionMessage*>(event);
    if (message == nullptr) return;
    // A join takes the name from the message itself. A leave gives only a slot, which is looked up
    // in the session, with the unknown-player text if no name is found.
    const std::string name = joined
                                 ? frontend::MakeLobbyChatText(message->player.name.data(), kPlayerNameBytes)
                                 : PlayerName(NetGetPlayerOfSlot(message->slot, record_));
    AppendLine(Fill(joined ? names::kJoinedString : names::kLeftString, name));
}

void NetworkLobbyScreen::Leave() {
    if (leaveLocked_ || leaving()) return;
    // Stops PreDraw from stepping on, so a host who leaves before the lock does not start the game
    // afterwards. Unregistering next keeps session news from reaching a screen on its way out.
    counting_ = false;
    Register(false);
    FrameRegistry::Unregister(this);
    start_->SetEnabled(false);
    leave_->SetEnabled(false);
    LeaveToRow(kNoScreenRow);
}

// The row is ignored because Leave passes kNoScreenRow; the target comes from GetReturnScreenRow
// instead. The panel must let go of the model before NetLeaveGame, whose left event releases it.
void NetworkLobbyScreen::FinishLeaving(const int /*row*/) {
    // The session's left event releases the model and restores the row the opening screen chose.
    slotPanel_->Attach(nullptr);
    NetLeaveGame(kLeaveByChoice, 0, record_);
    // A game not yet opened brings nothing back by its end: the lobby goes back itself.
    if (!frontend::IsProviderGameRunning() && !frontend::IsProviderGameLoading())
        FrontEndScreen::FinishLeaving(GetReturnScreenRow());
}

void NetworkLobbyScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || leaving()) return;
    PlayInterfaceSoundA();
    Leave();
}

int NetworkLobbyScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kStart:
            RequestStart();
            return 1;
        case kLeave:
            Leave();
            return 1;
        case kEscape:
            PlayInterfaceSoundA();
            Leave();
            return 1;
        case kSendChat:
            // The box is cleared only after a successful send.
            if (SendChat(entry_->GetText())) entry_->SetText("", false);
            return 1;
        case kChatReceived:
            OnChat(event);
            return 1;
        case kCountdownBegun: {
            // Only the host's word starts the countdown.
            const DirectMessage* const message = AsDirectMessage(event);
            if (message != nullptr && message->player == NetGetPlayerOfSlot(kHostSlot, record_))
                BeginCountdown();
            return 1;
        }
        case kPlayerJoined:
            OnPlayerNotice(event, true);
            return 1;
        case kPlayerLeft:
            OnPlayerNotice(event, false);
            return 1;
        case kSetupChanged:
            // The panel has no model if none existed at loading, but the map and settings are
            // refreshed either way.
            if (slotPanel_->model() != nullptr) slotPanel_->Refresh();
            RefreshPanels();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
