/*
 * Lists the games hosted on the service and joins one. Listing events fill rows_, the model; at
 * the end of a round the visible list is rebuilt from it, and a change of selection goes back into
 * the model and fills the details. Join takes the selected row by its id, or has the service find
 * a typed name first and then joins the game found. The lobby follows once both the service and
 * the host have agreed, in either order. Meanwhile joining_ and the lock keep out a second attempt
 * or a change of screen.
 */
#include "ui/frontend/online/online_game_list_screen.h"

#include <algorithm>
#include <cstring>

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "net/session_message.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/game_detail_frames.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_game_names;
using platform::objects::Event;
using protocol::OnlineStatus;
using protocol::StatusCode;

// Indexes that CloseTo passes to ShowSubScreen; the saved game screen comes back to this list with
// 1.
constexpr int kChatSubScreen = 0;
constexpr int kCreateSubScreen = 2;
constexpr int kCreateSavedSubScreen = 3;
constexpr int kLiveRecord = 0;
constexpr std::uint32_t kLeaveRefusedJoin = 7;
constexpr std::size_t kMaxGameName = frontend::kGameNameBytes - 1;

std::string BoxText(const EditBoxFrame& box) {
    return std::string(box.GetText().data(), box.GetText().size());
}

// A game continued from a saved game is played from the joiner's own copy of that file: without
// it, or with another game under its name, the join could only fail at the start. The file's join
// value names the seat this player takes again.
const char* SavedGameJoinProblem(const frontend::GameDescription& description, std::uint32_t& joinValue) {
    // kStarted is the good result here: the check passed, and no game has been started.
    switch (frontend::CheckSavedGameJoin(description, joinValue)) {
        case SavedGameLoad::kStarted:
            return nullptr;
        case SavedGameLoad::kMapMismatch:
            return names::kMapDiffersString;
        case SavedGameLoad::kLoadFailed:
        case SavedGameLoad::kMapMissing:
            break;
    }
    return names::kMapMissingString;
}

// Why a listed game cannot be joined from here (null: it can): its entry does not read, or its
// saved game is missing or another here.
const char* EntryJoinProblem(const protocol::GameEntryBytes& bytes, std::uint32_t& joinValue) {
    frontend::GameEntry entry;
    // The parser takes a GameEntry, so the service's bytes are copied into one; entry.bytes must
    // be at least as long as the array received.
    std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
    frontend::GameDescription description;
    // Zeroed before the first return, so the caller has a defined value even when the entry does
    // not read.
    joinValue = 0;
    if (frontend::ParseGameDescription(description, entry) != 1) return names::kGameUnavailableString;
    return SavedGameJoinProblem(description, joinValue);
}

}  // namespace

const char* GameJoinRefusalString(const std::uint32_t status) {
    // A status without a case of its own gets the general join failure. That includes kOk, which
    // FoundByName passes when the service agreed but its answer holds no game.
    switch (static_cast<OnlineStatus>(status)) {
        case OnlineStatus::kGameNotFound:
            return names::kGameNotFoundString;
        case OnlineStatus::kNotConnected:
            return names::kNotConnectedString;
        case OnlineStatus::kWrongGamePassword:
            return names::kWrongGamePasswordString;
        case OnlineStatus::kGameStarted:
            return names::kGameStartedString;
        case OnlineStatus::kAlreadyInGame:
            return names::kAlreadyInGameString;
        case OnlineStatus::kGameFull:
        case OnlineStatus::kVersionRefused:
        case OnlineStatus::kPending:
            return names::kGameUnavailableString;
        default:
            return names::kJoinFailedString;
    }
}

OnlineGameListScreen::OnlineGameListScreen(Frame* const parent) : OnlineScreenFrame(parent, kTokenMainMenu) {}

OnlineGameListScreen::~OnlineGameListScreen() {
    // Stops the listing if it still runs, so that no listing event is sent to a destroyed screen.
    SetListing(false);
    // Only an unfinished join is undone. After a successful one joining_ is already false, and the
    // expected game start must outlive this screen for the lobby.
    if (joining_) {
        NetUnregisterHandler(online_event::kJoined, this, kLiveRecord);
        NetUnregisterHandler(online_event::kJoinedByName, this, kLiveRecord);
        frontend::ForgetServiceGameStart();
    }
    FrameRegistry::Unregister(this);
}

bool OnlineGameListScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    nameBox_ = FindNamedFrame<EditBoxFrame>(names::kListNameBox, context);
    list_ = CreateUnderArea<frontend::ListBoxFrame>(names::kListRowsDefinition, names::kListArea, context,
                                                    listFrame_);
    hostLabel_ = FindNamedFrame<TextFrame>(names::kListHostLabel, context);
    hostText_ = FindNamedFrame<TextFrame>(names::kListHostText, context);
    speedText_ = FindNamedFrame<TextFrame>(names::kListSpeedText, context);
    openText_ = FindNamedFrame<TextFrame>(names::kListOpenText, context);
    mapInfo_ =
        CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", names::kListMapArea, context, mapFrame_);
    settings_ = CreateUnderArea<GameSettingsSummary>("GameSettingsSummary", names::kListSettingsArea, context,
                                                     settingsFrame_);
    join_ = FindNamedFrame<ControlFrame>(names::kListJoinButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kListBackButton, context);
    create_ = FindNamedFrame<ControlFrame>(names::kListCreateButton, context);
    createSaved_ = FindNamedFrame<ControlFrame>(names::kListCreateSavedButton, context);
    // Every frame is checked before the first is used, as the code below and the later event
    // handlers use them without asking again.
    if (nameBox_ == nullptr || list_ == nullptr || hostLabel_ == nullptr || hostText_ == nullptr ||
        speedText_ == nullptr || openText_ == nullptr || mapInfo_ == nullptr || settings_ == nullptr ||
        join_ == nullptr || back_ == nullptr || create_ == nullptr || createSaved_ == nullptr)
        return false;
    for (const auto& [button, handler] :
         {std::pair{join_, kJoin}, std::pair{back_, kBack}, std::pair{create_, kCreate},
          std::pair{createSaved_, kCreateSaved}}) {
        button->SetHandler(kControlClickEvent, this, handler, true);
        button->SetEnabled(true);
    }
    nameBox_->SetMaxLength(static_cast<std::int32_t>(kMaxGameName));
    // Enter in the box and activating a list row share kJoin with the button, so Join itself has
    // to withstand repeated calls.
    nameBox_->SetHandler(kEditEnterEvent, this, kJoin, true);
    nameBox_->SetHandler(kEditEscapeEvent, this, kCancelKey, true);
    list_->SetSelectionChangeHandler(kSelectionChanged, this, true);
    list_->SetItemActivateHandler(kJoin, this, true);
    // Needs the text and panel frames, so it comes after the null check.
    ClearDetails();
    Enter();
    return true;
}

void OnlineGameListScreen::Activate() {
    TraceStep("OnlineGameListScreen::Shown");
    FrameRegistry::Register(this, kKeyEscape);
    // Does nothing without a connection; listing_ then stays false, and the next Activate tries
    // again.
    SetListing(true);
    SetFocus(nameBox_, true, 0, nullptr);
}

void OnlineGameListScreen::Deactivate() {
    FrameRegistry::Unregister(this);
    SetListing(false);
}

void OnlineGameListScreen::SetListing(const bool on) {
    // Makes repeated calls harmless: CloseTo, Deactivate and the destructor may each switch the
    // same listing off.
    if (on == listing_) return;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (!on) {
        listing_ = false;
        // The handlers go before the service is told to stop, so a late listing event cannot
        // refill rows_ after it is cleared.
        NetUnregisterHandler(online_event::kGameListed, this, kLiveRecord);
        NetUnregisterHandler(online_event::kListingEnded, this, kLiveRecord);
        if (online != nullptr) online->NetStopGameListing();
        rows_.Clear();
        // The list is still null when the screen is destroyed without having been loaded.
        if (list_ != nullptr) RebuildList();
        return;
    }
    if (online == nullptr) return;
    listing_ = true;
    // Registered before the listing is asked for, so the first games cannot be missed.
    NetRegisterHandler(online_event::kGameListed, kGameListed, this, kLiveRecord);
    NetRegisterHandler(online_event::kListingEnded, kListingEnded, this, kLiveRecord);
    online->NetStartGameListing(std::string());
}

void OnlineGameListScreen::RebuildList() {
    // The rows follow the model; the selection moves with its game without telling anyone.
    rebuilding_ = true;
    list_->Clear();
    for (const frontend::OnlineGameRow& row : rows_.rows())
        list_->AddTextItem(frontend::OnlineGameRowText(row).c_str());
    const std::optional<std::size_t> selected = rows_.selection();
    // The model's index is also the list's, as the rows were added in the same order; -1 selects
    // nothing.
    list_->SetSelectedIndex(selected ? static_cast<std::int32_t>(*selected) : -1, false);
    rebuilding_ = false;
}

void OnlineGameListScreen::ClearDetails() {
    GameDetailFrames{hostText_, speedText_, mapInfo_, settings_}.Clear();
    openText_->SetText("");
}

void OnlineGameListScreen::ShowDetails() {
    // Cleared first, so a missing selection or an unreadable entry leaves empty details and not
    // those of the previous game.
    ClearDetails();
    const frontend::OnlineGameRow* const row = rows_.Selected();
    if (row == nullptr) return;
    frontend::GameEntry entry;
    std::copy(row->entry.begin(), row->entry.end(), entry.bytes.begin());
    frontend::GameDescription description;
    if (frontend::ParseGameDescription(description, entry) != 1) return;
    // Join compares the box with this same text, so an unedited box means the selected row.
    nameBox_->SetText(frontend::OnlineGameRowText(*row).c_str(), false);
    GameDetailFrames{hostText_, speedText_, mapInfo_, settings_}.Show(description);
    // The data's format with its number put in (never handed to a formatting function).
    std::string open = ScreenText(names::kListOpenFormatString);
    // With 3 open places, "Open: %u" becomes "Open: 3"; a text without the mark, such as "open",
    // becomes "3 open".
    const std::size_t at = open.find("%u");
    const std::string count = std::to_string(row->openPlaces);
    open = at == std::string::npos ? count + " " + open : open.replace(at, 2, count);
    openText_->SetText(open.c_str());
}

void OnlineGameListScreen::Refuse(const char* const stringName) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), kMessageClosed, this, 0, 4, true);
}

void OnlineGameListScreen::SetBusy(const bool on) {
    if (on == lock_.locked()) return;
    if (on) {
        lock_.Lock({join_, back_, create_, createSaved_, list_, nameBox_});
    } else {
        lock_.Unlock();
    }
    SetScreenKeyInput(!on);
}

bool OnlineGameListScreen::Join() {
    // joining_ is tested as well as the lock, since it tells that an attempt is still waiting for
    // its answers.
    if (lock_.locked() || joining_ || leavingService()) return false;
    const std::string typed = BoxText(*nameBox_);
    if (typed.find_first_not_of(' ') == std::string::npos) {
        Refuse(names::kEnterGameNameString);
        return false;
    }
    // The selected game, unless another name was typed: that game is joined by its name.
    const frontend::OnlineGameRow* row = rows_.Selected();
    // The comparison is exact. With "Alpha" selected and "Beta" typed, the row is dropped and
    // "Beta" is looked up by name; even an added space has that effect.
    if (row != nullptr && frontend::OnlineGameRowText(*row) != typed) row = nullptr;
    std::uint32_t joinValue = 0;
    if (row != nullptr) {
        // Checked before anything is sent, so a refusal here has neither a lock nor a handler to
        // undo. joinValue comes back filled for JoinById.
        if (const char* const problem = EntryJoinProblem(row->entry, joinValue)) {
            ClearChoice();
            Refuse(problem);
            return false;
        }
    }
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // Both are set before the request, because a failed send goes through JoinEnded, which takes
    // them back.
    SetBusy(true);
    joining_ = true;
    if (row != nullptr) return JoinById(row->gameId, joinValue);
    // A typed name: the service names the game first, whose map is checked before it is joined.
    NetRegisterHandler(online_event::kJoinedByName, kFoundByName, this, kLiveRecord);
    // A failed send is reported as a missing connection, whether there was no connection object or
    // it returned 0.
    if (online == nullptr || online->NetJoinGameByName(typed, std::string()) == 0) {
        NetUnregisterHandler(online_event::kJoinedByName, this, kLiveRecord);
        JoinEnded(names::kNotConnectedString);
        return false;
    }
    TraceStep("OnlineGameListScreen::FindingByName");
    return true;
}

// Reached from Join and, for a typed name, from FoundByName; both come with the screen locked and
// joining_ set, and a failure here is undone and shown by JoinEnded.
bool OnlineGameListScreen::JoinById(const std::uint32_t gameId, const std::uint32_t joinValue) {
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // Announced before the request, so that a start following quickly on the answer is already
    // expected; JoinEnded forgets it when the join fails.
    frontend::ExpectServiceGameStart(false);
    NetRegisterHandler(online_event::kJoined, kJoinAnswered, this, kLiveRecord);
    // Left over from an earlier attempt, either flag could let this one through with a single
    // answer.
    serviceTook_ = false;
    hostTook_ = false;
    if (online == nullptr || online->JoinGame(gameId, std::string(), joinValue) == 0) {
        JoinEnded(names::kNotConnectedString);
        return false;
    }
    TraceStep("OnlineGameListScreen::Joining");
    return true;
}

void OnlineGameListScreen::FoundByName(Event* const event) {
    const OnlineEvent* const answer = OnlineEventOf(event);
    if (answer == nullptr) return;
    // One answer is enough for a lookup, so the handler goes at once, whatever the answer says.
    NetUnregisterHandler(online_event::kJoinedByName, this, kLiveRecord);
    if (!joining_) return;
    // Null both when the answer carries no message and when it carries one of another kind.
    const auto* const found =
        answer->message ? std::get_if<protocol::GameJoined>(&*answer->message) : nullptr;
    if (answer->status != StatusCode(OnlineStatus::kOk) || found == nullptr) {
        JoinEnded(GameJoinRefusalString(answer->status));
        return;
    }
    std::uint32_t joinValue = 0;
    // The same check that Join makes for a selected row; a game found by name can be tested only
    // now, when its entry is known.
    if (const char* const problem = EntryJoinProblem(found->entry, joinValue)) {
        ClearChoice();
        JoinEnded(problem);
        return;
    }
    JoinById(found->gameId, joinValue);
}

void OnlineGameListScreen::ClearChoice() {
    // The model is changed first, since RebuildList takes the selection from it.
    rows_.Select(std::nullopt);
    RebuildList();
    ClearDetails();
}

void OnlineGameListScreen::JoinEnded(const char* const failure) {
    NetUnregisterHandler(online_event::kJoined, this, kLiveRecord);
    NetUnregisterHandler(online_event::kJoinedByName, this, kLiveRecord);
    joining_ = false;
    // Null means success: the handlers and joining_ are gone, but the lock and the expected game
    // start stay, as the lobby comes next.
    if (failure == nullptr) return;
    frontend::ForgetServiceGameStart();
    SetBusy(false);
    Refuse(failure);
}

void OnlineGameListScreen::JoinAnswered(Event* const event) {
    // The service's answer and the host's word arrive under the same handler number and are told
    // apart by their type.
    if (const OnlineEvent* const answer = OnlineEventOf(event)) {
        if (answer->status != StatusCode(OnlineStatus::kOk)) {
            JoinEnded(GameJoinRefusalString(answer->status));
            return;
        }
        serviceTook_ = true;
    } else if (const auto* const message = dynamic_cast<const SessionMessage*>(event)) {
        if (message->value != 1) {
            // The service seated the player, but the host did not take it: the seat is given up.
            NetLeaveGame(kLeaveRefusedJoin, 0, kLiveRecord);
            if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineLeaveGame();
            JoinEnded(names::kJoinFailedString);
            return;
        }
        hostTook_ = true;
    }
    // If the host's 1 comes first, only hostTook_ is set and the wait goes on; the service's kOk
    // then sets the other flag and the join completes.
    if (!serviceTook_ || !hostTook_) return;
    // Ends the attempt before the screen is left, so the destructor does not take it for an
    // unfinished join and forget the game start.
    JoinEnded(nullptr);
    frontend::OnlineState& state = frontend::GetOnlineState();
    state.channelJoined = false;
    NetSetScreenBusy(true);
    TraceStep("OnlineGameListScreen::Joined");
    SetListing(false);
    FrameRegistry::Unregister(this);
    LeaveServiceTo(kLobbyRow);
}

void OnlineGameListScreen::CloseTo(const int subScreen) {
    if (leavingService() || joining_) return;
    // Stopping the listing also empties rows_, so the screen starts from a fresh list when it is
    // shown again.
    SetListing(false);
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(subScreen);
}

void OnlineGameListScreen::OnKeyDown(FrameKeyEvent& event) {
    // Tested before the sound, so Escape stays silent when it would lead nowhere.
    if (event.key != kKeyEscape || lock_.locked() || joining_) return;
    PlayInterfaceSoundA();
    CloseTo(kChatSubScreen);
}

int OnlineGameListScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kSelectionChanged: {
            // The change comes from RebuildList and not from the player; the model already holds
            // the right selection.
            if (rebuilding_) return 1;
            const std::int32_t index = list_->GetSelectedIndex();
            // A negative index means that no row is selected and becomes an empty optional; cast
            // directly it would turn into a huge index.
            rows_.Select(index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index))
                                    : std::nullopt);
            ShowDetails();
            return 1;
        }
        case kBack:
            CloseTo(kChatSubScreen);
            return 1;
        case kCreate:
            CloseTo(kCreateSubScreen);
            return 1;
        case kCreateSaved:
            CloseTo(kCreateSavedSubScreen);
            return 1;
        case kJoin:
            Join();
            return 1;
        case kCancelKey:
            if (lock_.locked() || joining_) return 1;
            PlayInterfaceSoundA();
            CloseTo(kChatSubScreen);
            return 1;
        case kMessageClosed:
            SetFocus(nameBox_, true, 0, nullptr);
            return 1;
        case kFoundByName:
            FoundByName(event);
            return 1;
        case kJoinAnswered:
            // An answer that comes after the attempt has ended must not open the lobby or show a
            // second message.
            if (joining_) JoinAnswered(event);
            return 1;
        case kGameListed: {
            const OnlineEvent* const online = OnlineEventOf(event);
            const auto* const listing = online != nullptr && online->message
                                            ? std::get_if<protocol::GameListing>(&*online->message)
                                            : nullptr;
            // Games only gather in the model here; the visible list is rebuilt when the round
            // ends, not for each answer.
            if (listing != nullptr)
                for (const protocol::ListedGame& game : listing->games) rows_.Listed(game);
            return 1;
        }
        case kListingEnded: {
            const OnlineEvent* const online = OnlineEventOf(event);
            if (online == nullptr) return 1;
            // A round that ends with the whole list, or with as many games as one answer holds.
            if (online->status == StatusCode(OnlineStatus::kListEnd) ||
                online->status == StatusCode(OnlineStatus::kOk)) {
                // EndRound tells whether the selected game has gone from the list; only then are
                // its details cleared, and otherwise they stay as shown.
                const bool selectionGone = rows_.EndRound();
                RebuildList();
                if (selectionGone) ClearDetails();
                return 1;
            }
            // With any other status the listing is over: its handlers are removed and the rows
            // emptied before the message shows.
            SetListing(false);
            // Unlike SetBusy, this leaves back_ out, so the button still leads to the chat;
            // CloseTo does not ask for the lock.
            lock_.Lock({join_, create_, createSaved_, list_, nameBox_});
            Refuse(names::kListingFailedString);
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera
