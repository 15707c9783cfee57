/*
 * Takes the player from a map pool entry to the lobby of an arranged game. Showing the screen
 * fetches the pool, its arrival fills the entry menu, and the chosen entry fills the map list with
 * its stored ticks. A search passes through three stages: the controls are locked while the
 * service is asked, searching_ is set while it looks, and found_ once it has a game, after which
 * Cancel, Back and Escape do nothing. Network answers come back through OnScreenEvent. Ticks and
 * the chosen entry are kept in the online state, so they outlast the screen.
 */
#include "ui/frontend/online/arranged_search_screen.h"

#include <chrono>

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/menu_frame.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/online/info_popup.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/setup/setup_slot_names.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_game_names;
using platform::objects::Event;
using protocol::OnlineStatus;
using protocol::StatusCode;

constexpr int kChatSubScreen = 0;
// The handlers for a found game are registered for each of these records and have to be removed
// for each.
constexpr int kRecords[] = {0, 1};
constexpr std::uint32_t kSoloSlot = 0;
// Indexed by the race menu's choice. The bits do not rise with the choice (3 gives 8, 4 gives 4),
// so they cannot be computed by shifting.
constexpr std::uint32_t kRaceBits[5] = {32, 1, 2, 8, 4};
// What an arranged game this machine hosts is set up with: normal speed and the default settings.
constexpr std::uint8_t kArrangedSpeed = 1;
constexpr std::uint32_t kArrangedSettings = 1608;
constexpr const char* kArrangedGameName = "Arranged game";

bool IsOk(const std::uint32_t status) {
    return status == StatusCode(OnlineStatus::kOk);
}

}  // namespace

// A choice outside 0 to 4, such as -1, gives the same bit as choice 0.
std::uint32_t RaceBitsOfChoice(const std::int32_t choice) {
    return choice >= 0 && choice < 5 ? kRaceBits[choice] : kRaceBits[0];
}

// Null means there is nothing to tell, because the search was cancelled. Callers have to test for
// it before they show a message; any status not listed gives the general failure.
const char* SearchEndString(const std::uint32_t status) {
    switch (static_cast<OnlineStatus>(status)) {
        case OnlineStatus::kSearchCancelled:
            return nullptr;
        case OnlineStatus::kNotConnected:
            return names::kNotConnectedString;
        case OnlineStatus::kGameNotFound:
            return names::kSearchNoGameString;
        case OnlineStatus::kBadRequest:
            return names::kSearchBadRequestString;
        case OnlineStatus::kUnavailable:
            return names::kSearchUnavailableString;
        case OnlineStatus::kSearchRefused:
            return names::kSearchRefusedString;
        case OnlineStatus::kSearchTimedOut:
            return names::kSearchTimedOutString;
        case OnlineStatus::kMapPoolChanged:
            return names::kSearchPoolChangedString;
        case OnlineStatus::kGameFull:
            return names::kSearchGameFullString;
        default:
            return names::kSearchFailedString;
    }
}

std::uint32_t SearchStartTimeMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

protocol::SearchGame MakeSearchRequest(const std::uint32_t poolVersion, const std::uint8_t kind,
                                       const frontend::MapPoolMap& entry, const std::uint32_t mapChoice,
                                       const std::uint32_t timeMs, const std::uint32_t raceBits) {
    protocol::SearchGame request;
    request.poolVersion = poolVersion;
    request.kind = kind;
    request.entryId = entry.id;
    request.mapChoice = mapChoice;
    request.time = timeMs;
    request.race = raceBits;
    return request;
}

// Describes each file of the entry as a game this machine could host, whether it is ticked or not;
// the ticks travel separately in the request. One file that cannot be described fails the whole
// call, and out may then hold the maps before it. An entry without files gives true and an empty
// list.
bool OfferedArrangedMaps(const frontend::MapPoolMap& entry, const std::string& account,
                         std::vector<ArrangedMap>& out) {
    out.clear();
    for (const frontend::MapPoolFile& file : entry.files) {
        frontend::HostedGameRequest request;
        ArrangedMap map;
        map.mapPath = file.path;
        if (!MakeLanGameRequest(file.path.c_str(), account.c_str(), kArrangedSpeed, kArrangedSettings,
                                request))
            return false;
        // Set after the request has been filled in and before the description is built from it, so
        // the description carries these values.
        request.name = kArrangedGameName;
        request.discoveryPort = 0;
        if (!frontend::BuildHostedGameDescription(request, map.entry)) return false;
        out.push_back(map);
    }
    return true;
}

// Listens for both the service's word on the seat and the session's word on the game. The start
// expected here is separate from the handlers: UnwatchFoundGame leaves it standing, and giving it
// up takes ForgetServiceGameStart.
void WatchFoundGame(const bool host, platform::objects::EventListener* const listener,
                    const std::int32_t joinedHandler, const std::int32_t madeHandler) {
    frontend::ExpectServiceGameStart(host);
    for (const int record : kRecords) {
        NetRegisterHandler(online_event::kJoined, joinedHandler, listener, record);
        NetRegisterHandler(online_event::kGameCreated, madeHandler, listener, record);
    }
}

void UnwatchFoundGame(platform::objects::EventListener* const listener) {
    for (const std::uint32_t code : {online_event::kJoined, online_event::kGameCreated})
        for (const int record : kRecords) NetUnregisterHandler(code, listener, record);
}

// Two kinds of event arrive here. A service event fails the game only when it is a refused seat,
// and otherwise means waiting. A session message decides: value 1 leads to the lobby, any other
// value fails. Anything else is ignored by waiting.
FoundGameStep NextFoundGameStep(const Event* const event) {
    // The service's word on the seat: only a refusal counts; the session's word ends the wait.
    if (const OnlineEvent* const online = OnlineEventOf(event))
        return online->code == online_event::kJoined && !IsOk(online->status) ? FoundGameStep::kFail
                                                                              : FoundGameStep::kWait;
    if (const auto* const message = dynamic_cast<const SessionMessage*>(event))
        return message->value == 1 ? FoundGameStep::kLobby : FoundGameStep::kFail;
    // Also reached when the event is null.
    return FoundGameStep::kWait;
}

ArrangedSearchScreen::ArrangedSearchScreen(Frame* const parent) : OnlineScreenFrame(parent, kTokenMainMenu) {}

ArrangedSearchScreen::~ArrangedSearchScreen() {
    // Repeats what Deactivate does, for a screen destroyed without it; removing handlers a second
    // time is part of the normal course here.
    Unwatch();
    FrameRegistry::Unregister(this);
}

// A definition that lacks one of the parts is refused before any handler is set, so the other
// methods can use the parts without testing them. The popup is the exception, as it is also
// touched on the way out.
bool ArrangedSearchScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    entryMenu_ = FindNamedFrame<PopupMenuFrame>(names::kSearchEntryMenu, context);
    raceMenu_ = FindNamedFrame<PopupMenuFrame>(names::kSearchRaceMenu, context);
    mapList_ = CreateUnderArea<MapCheckList>("MapCheckList", names::kSearchMapListArea, context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", names::kSearchMapInfoArea, context,
                                                  mapFrame_);
    statusText_ = FindNamedFrame<TextFrame>(names::kSearchStatusText, context);
    search_ = FindNamedFrame<ControlFrame>(names::kSearchButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kSearchBackButton, context);
    popup_ = FindNamedFrame<InfoPopup>(names::kSearchPopup, context);
    if (entryMenu_ == nullptr || raceMenu_ == nullptr || mapList_ == nullptr || mapInfo_ == nullptr ||
        statusText_ == nullptr || search_ == nullptr || back_ == nullptr || popup_ == nullptr)
        return false;
    search_->SetHandler(kControlClickEvent, this, kSearch, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    popup_->SetAcceptHandler(kCancel, this);
    entryMenu_->SetHandler(kPopupChoiceChangedEvent, this, kEntryChosen, true);
    mapList_->SetSelectionChangeHandler(kMapSelected, this, true);
    MenuFrame* const races = raceMenu_->GetMenuPart();
    // Cleared first because the selected index is later used as the race choice: item i has to
    // stand at position i.
    races->ClearItems();
    for (std::int32_t i = 0; i < 5; ++i)
        races->AddItem(ScreenText(setup_slot_names::kRaceStrings[i]).c_str(), i);
    raceMenu_->SelectItem(0, false);
    back_->SetEnabled(true);
    popup_->Hide();
    Enter();
    return true;
}

// The pool is fetched anew each time the screen is shown, so entries and ticks are rebuilt from
// the online state.
void ArrangedSearchScreen::Activate() {
    TraceStep("ArrangedSearchScreen::Shown");
    FrameRegistry::Register(this, kKeyEscape);
    SetFocus(search_, true, 0, nullptr);
    RequestPool();
}

void ArrangedSearchScreen::Deactivate() {
    FrameRegistry::Unregister(this);
    // The handlers go before the search is cancelled, so the answer to the cancel does not reach a
    // screen that is no longer shown.
    Unwatch();
    if (searching_)
        if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineCancelSearch();
    searching_ = false;
    ClosePopup();
}

std::uint32_t ArrangedSearchScreen::GameTypePosition() const {
    return frontend::GetOnlineState().GetGameTypeIndex(kSoloSlot);
}

// Removes each handler this screen can have registered, without asking which stage it is in, so it
// can be called at any point and more than once.
void ArrangedSearchScreen::Unwatch() {
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    for (const std::uint32_t code :
         {online_event::kSearchStarted, online_event::kSearchEnded, online_event::kJoined,
          online_event::kGameReady, online_event::kGameCreated})
        for (const int record : kRecords) NetUnregisterHandler(code, this, record);
    if (poolPending_) poolPending_ = false;
    // True only between a found game and its handover to the lobby. In that span leaving the
    // screen also gives up the expected start.
    if (gameStartExpected_) {
        gameStartExpected_ = false;
        frontend::ForgetServiceGameStart();
    }
}

void ArrangedSearchScreen::RequestPool() {
    entryMenu_->GetMenuPart()->ClearItems();
    entryMenu_->SelectItem(-1, false);
    mapList_->Clear();
    mapInfo_->Clear();
    // No entry is shown now that the list is empty. Left at its old value, the next ShowEntry
    // would store the empty list's ticks over that entry's choice.
    shownEntry_ = -1;
    // Both stay disabled until the pool is here: PoolArrived enables the menu, and ShowEntry
    // decides about the search button.
    entryMenu_->SetEnabled(false);
    search_->SetEnabled(false);
    statusText_->SetText(ScreenText(names::kPoolLoadingString).c_str());
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::uint32_t number =
        online == nullptr
            ? 0
            : online->OnlineFetchFile(static_cast<std::uint8_t>(protocol::OnlineFileKind::kMapPool), "");
    // No connection and a request that could not be made both end as 0 and are told in the same
    // way.
    if (number == 0) {
        statusText_->SetText("");
        Fail(names::kNotConnectedString);
        return;
    }
    // Kept so that PoolArrived can tell this answer from one to an earlier request.
    poolRequest_ = number;
    poolPending_ = true;
    NetRegisterHandler(online_event::kFileDownloaded, kPoolArrived, this, 0);
}

void ArrangedSearchScreen::PoolArrived(const OnlineEvent& event) {
    // Drops a file that nobody waits for or that answers another request; the handler then stays
    // for the right one.
    if (!poolPending_ || event.requestNumber != poolRequest_) return;
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    poolPending_ = false;
    const auto* const file = event.message ? std::get_if<protocol::FileReply>(&*event.message) : nullptr;
    const char* failure = nullptr;
    frontend::OnlineState& state = frontend::GetOnlineState();
    // The order matters: the pool is loaded only after the status and the message type have been
    // accepted, so a failed download leaves the stored pool alone. The game type is checked after
    // loading because it has to exist in the new pool.
    if (event.status == StatusCode(OnlineStatus::kNotConnected)) {
        failure = names::kNotConnectedString;
    } else if (!IsOk(event.status) || file == nullptr) {
        failure = names::kPoolFailedString;
    } else if (!state.LoadMapPool(file->bytes) || GameTypePosition() >= state.Pool().gameTypes.size()) {
        failure = names::kPoolBadString;
    }
    if (failure != nullptr) {
        statusText_->SetText("");
        search_->SetEnabled(false);
        Fail(failure);
        return;
    }
    TraceStep("ArrangedSearchScreen::PoolLoaded");
    const auto& maps = state.Pool().gameTypes[GameTypePosition()].maps;
    MenuFrame* const menu = entryMenu_->GetMenuPart();
    for (std::size_t i = 0; i < maps.size(); ++i)
        menu->AddItem(maps[i].name.c_str(), static_cast<std::int32_t>(i));
    // A game type without maps is no error: no message appears, and the menu and the search button
    // stay disabled.
    if (maps.empty()) {
        statusText_->SetText("");
        return;
    }
    std::uint32_t chosen = state.GetSelectedMap(GameTypePosition());
    // The stored choice may lie past the end of this pool: with three maps, a stored 5 falls back
    // to entry 0.
    if (chosen >= maps.size()) chosen = 0;
    entryMenu_->SelectItem(static_cast<std::int32_t>(chosen), false);
    entryMenu_->SetEnabled(true);
    ShowEntry(static_cast<std::int32_t>(chosen));
}

void ArrangedSearchScreen::StoreChoices() {
    // Without a shown entry there are no ticks to store, as while the pool is still loading.
    if (shownEntry_ < 0) return;
    frontend::OnlineState& state = frontend::GetOnlineState();
    state.SetSelectedMap(GameTypePosition(), static_cast<std::uint8_t>(shownEntry_));
    state.SetMapChoiceMask(GameTypePosition(), static_cast<std::uint32_t>(shownEntry_),
                           static_cast<std::int32_t>(mapList_->GetTickedMask()));
}

// Switches the map list from one entry to another and carries the ticks through the online state.
// An entry outside the pool changes nothing.
void ArrangedSearchScreen::ShowEntry(const std::int32_t entry) {
    frontend::OnlineState& state = frontend::GetOnlineState();
    const std::uint32_t position = GameTypePosition();
    if (position >= state.Pool().gameTypes.size()) return;
    const auto& maps = state.Pool().gameTypes[position].maps;
    if (entry < 0 || static_cast<std::size_t>(entry) >= maps.size()) return;
    const frontend::MapPoolMap& map = maps[static_cast<std::size_t>(entry)];
    statusText_->SetText(map.description.c_str());
    // The ticks on screen belong to the entry shown so far, so they are stored before the list is
    // cleared and before shownEntry_ moves on. Showing the same entry again therefore keeps its
    // ticks.
    if (shownEntry_ >= 0)
        state.SetMapChoiceMask(position, static_cast<std::uint32_t>(shownEntry_),
                               static_cast<std::int32_t>(mapList_->GetTickedMask()));
    mapList_->Clear();
    mapInfo_->Clear();
    shownEntry_ = entry;
    const auto stored =
        static_cast<std::uint32_t>(state.GetMapChoiceMask(position, static_cast<std::uint32_t>(entry)));
    bool allRead = true;
    // AddMap stands left of the && so that the remaining files are still listed after one could
    // not be read. Bit i is the tick of file i: a mask of 5 ticks files 0 and 2. From file 32 on
    // nothing is ticked, since the mask has no bit for it and the shift would be undefined.
    for (std::size_t i = 0; i < map.files.size(); ++i)
        allRead = mapList_->AddMap(map.files[i].path, i < 32 && (stored & (1u << i)) != 0) && allRead;
    // One unreadable map is enough to block the search, because the search offers all files of the
    // entry.
    search_->SetEnabled(!map.files.empty() && allRead);
    if (!map.files.empty()) mapList_->SetSelectedIndex(0, true);
}

// True only once the service has been asked. A search that is running, a game already found,
// locked controls, leaving the service or no shown entry make it return false without a message; a
// missing map or connection is told to the player.
bool ArrangedSearchScreen::Search() {
    if (searching_ || found_ || lock_.locked() || leavingService() || shownEntry_ < 0) return false;
    frontend::OnlineState& state = frontend::GetOnlineState();
    const std::uint32_t position = GameTypePosition();
    if (position >= state.Pool().gameTypes.size()) return false;
    const frontend::MapPoolGameType& type = state.Pool().gameTypes[position];
    const frontend::MapPoolMap& entry = type.maps[static_cast<std::size_t>(shownEntry_)];
    // Stored before anything can fail, so the choices are kept even when the search does not
    // start.
    StoreChoices();
    std::vector<ArrangedMap> offered;
    // This machine may turn out to be the host, so the maps have to be ready here before the
    // service is asked.
    if (!OfferedArrangedMaps(entry, state.AccountName(), offered)) {
        Fail(names::kMapMissingString);
        return false;
    }
    const protocol::SearchGame request = MakeSearchRequest(
        type.maps.empty() ? 0 : state.Pool().version, type.kind, entry, mapList_->GetTickedMask(),
        SearchStartTimeMs(), RaceBitsOfChoice(raceMenu_->selectedIndex()));
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::uint32_t number = online == nullptr ? 0 : online->OnlineSearchGame(request, offered);
    if (number == 0) {
        Fail(names::kNotConnectedString);
        return false;
    }
    // Locked only after the request has gone out; the failures above leave the controls usable.
    SetBusy(true);
    NetRegisterHandler(online_event::kSearchStarted, kSearchStarted, this, 0);
    TraceStep("ArrangedSearchScreen::SearchAsked");
    return true;
}

// Answers the request only, not the search: on success the outcome follows through a second
// handler, and the controls stay locked until then.
void ArrangedSearchScreen::SearchStarted(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kSearchStarted, this, 0);
    if (IsOk(status)) {
        searching_ = true;
        ShowPopup(names::kSearchingString, true);
        NetRegisterHandler(online_event::kSearchEnded, kSearchEnded, this, 0);
        TraceStep("ArrangedSearchScreen::Searching");
        return;
    }
    // Unlocked even when the search was refused, because the lock taken next leaves out the back
    // button and SetBusy's lock includes it.
    SetBusy(false);
    if (status == StatusCode(OnlineStatus::kSearchRefused)) {
        // Only leaving is left to the player.
        lock_.Lock({search_, entryMenu_, raceMenu_, mapList_});
    }
    if (status == StatusCode(OnlineStatus::kMapPoolChanged)) {
        // Answering this message sends kPoolRetry, which fetches the pool again, so the next
        // search carries its new version.
        Fail(names::kSearchPoolChangedString, kPoolRetry);
        return;
    }
    if (const char* const text = SearchEndString(status)) Fail(text);
}

// Ends in one of two ways: with a game, where the controls stay locked and the popup stays up, or
// without one, where the screen is given back with a message. A success without a search result is
// handled as the latter and shown as a general failure.
void ArrangedSearchScreen::SearchEnded(const OnlineEvent& event) {
    NetUnregisterHandler(online_event::kSearchEnded, this, 0);
    searching_ = false;
    const auto* const result = event.message ? std::get_if<protocol::SearchResult>(&*event.message) : nullptr;
    if (IsOk(event.status) && result != nullptr) {
        PlayInterfaceSoundC();
        found_ = true;
        // The popup's button is disabled from here on, since a found game can no longer be
        // cancelled.
        ShowPopup(names::kSearchFoundString, false);
        // The seat given by the service decides whether this machine hosts the game or joins it.
        WatchFoundGame(result->slot == kHostSlot, this, kJoined, kGameReady);
        gameStartExpected_ = true;
        TraceStep("ArrangedSearchScreen::Found");
        return;
    }
    ClosePopup();
    SetBusy(false);
    const std::uint32_t status = event.status;
    if (status == StatusCode(OnlineStatus::kSearchRefused)) {
        // The same lock as for a refused start: Search sees it and returns, while the back button
        // still works.
        lock_.Lock({search_, entryMenu_, raceMenu_, mapList_});
    } else if (status == StatusCode(OnlineStatus::kMapPoolChanged)) {
        Fail(names::kSearchPoolChangedString, kPoolRetry);
        return;
    }
    TraceStep("ArrangedSearchScreen::SearchEnded");
    if (const char* const text = SearchEndString(status)) Fail(text);
}

// A success only changes the popup's text, and the session's word is still awaited. A failure
// undoes the found game: handlers and expected start are dropped, the service is told, and the
// controls are unlocked for another search.
void ArrangedSearchScreen::Joined(const std::uint32_t status) {
    if (IsOk(status)) {
        frontend::GetOnlineState().channelJoined = false;
        ShowPopup(names::kSearchJoiningString, false);
        return;
    }
    // The seat the service gave could not be taken.
    Unwatch();
    if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineLeaveGame();
    // Cleared so that Back and Escape work again and late messages about this game are ignored.
    found_ = false;
    ClosePopup();
    SetBusy(false);
    Fail(status == StatusCode(OnlineStatus::kGameFull) ? names::kSearchGameFullString
                                                       : names::kSearchFailedString);
}

void ArrangedSearchScreen::GameReady() {
    // Removes only the handlers; the full Unwatch would also give up the game start that the lobby
    // is about to need.
    UnwatchFoundGame(this);
    // Cleared without forgetting the start, so that Unwatch, called again when the screen is left,
    // does not withdraw it.
    gameStartExpected_ = false;
    ClosePopup();
    NetSetScreenBusy(true);
    TraceStep("ArrangedSearchScreen::GameReady");
    FrameRegistry::Unregister(this);
    LeaveServiceTo(kLobbyRow);
}

// Only asks for the end. searching_ stays set and the controls stay locked until the service
// reports the search as ended; a cancelled status has no text, so the popup then closes without a
// message.
void ArrangedSearchScreen::Cancel() {
    if (!searching_) return;
    ShowPopup(names::kSearchCancellingString, false);
    if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineCancelSearch();
    TraceStep("ArrangedSearchScreen::Cancelling");
}

TextFrame* ArrangedSearchScreen::popupText() const {
    return popup_ != nullptr ? popup_->textFrame() : nullptr;
}

bool ArrangedSearchScreen::popupShown() const {
    return popup_ != nullptr && popup_->IsVisible();
}

void ArrangedSearchScreen::ShowPopup(const char* const stringName, const bool cancelEnabled) {
    popup_->SetText(ScreenText(stringName).c_str());
    popup_->EnableButton(cancelEnabled);
    popup_->Show();
}

void ArrangedSearchScreen::ClosePopup() {
    // Can be null, because a screen whose definition was incomplete may still be taken down.
    if (popup_ != nullptr) popup_->Hide();
}

void ArrangedSearchScreen::SetBusy(const bool on) {
    // Keeps the calls paired: a second lock or an unlock without one does nothing.
    if (on == lock_.locked()) return;
    if (on) {
        lock_.Lock({search_, back_, entryMenu_, raceMenu_, mapList_});
    } else {
        lock_.Unlock();
    }
}

// A nonzero answer is sent back to this screen when the popup is answered; with 0 the message has
// no listener and is only read.
void ArrangedSearchScreen::Fail(const char* const stringName, const std::int32_t answer) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), answer, answer != 0 ? this : nullptr, 0,
                     4, true);
}

void ArrangedSearchScreen::Back() {
    // Escape comes here as well as the button, so the button's own state is tested: it also holds
    // Escape back while the controls are locked.
    if (leavingService() || searching_ || found_ || !back_->IsEnabled()) return;
    StoreChoices();
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(kChatSubScreen);
}

void ArrangedSearchScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape) return;
    // Escape while searching stops the search; after a game was found it does nothing.
    if (searching_) {
        Cancel();
        return;
    }
    if (found_) return;
    PlayInterfaceSoundA();
    Back();
}

int ArrangedSearchScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    // Null when the event is not one from the service; the cases that need its contents then do
    // nothing.
    const OnlineEvent* const online = OnlineEventOf(event);
    switch (value) {
        case kSearch:
            Search();
            return 1;
        case kBack:
            Back();
            return 1;
        case kEntryChosen:
            // The shown entry and its ticks belong to the running search, so a changed menu is
            // ignored until it is over.
            if (!searching_ && !found_) ShowEntry(entryMenu_->selectedIndex());
            return 1;
        case kMapSelected: {
            // Cleared first, so that no old map stays on the panel when the selection has no path.
            mapInfo_->Clear();
            const std::string path = mapList_->GetSelectedPath();
            if (!path.empty()) mapInfo_->SetMapPath(path.c_str());
            return 1;
        }
        case kPoolRetry:
            RequestPool();
            return 1;
        case kCancel:
            Cancel();
            return 1;
        case kPoolArrived:
            if (online != nullptr) PoolArrived(*online);
            return 1;
        case kSearchStarted:
            if (online != nullptr) SearchStarted(online->status);
            return 1;
        case kSearchEnded:
            if (online != nullptr) SearchEnded(*online);
            return 1;
        case kJoined:
        case kGameReady:
            // Both handlers share one path because NextFoundGameStep judges the event itself.
            // After a failure found_ is false, and a late word about that game is dropped.
            if (!found_) return 1;
            switch (NextFoundGameStep(event)) {
                case FoundGameStep::kLobby:
                    GameReady();
                    return 1;
                case FoundGameStep::kFail:
                    // A failure told by the session has no service status, so the general one is
                    // used and the player sees the general search failure.
                    Joined(online != nullptr ? online->status : StatusCode(OnlineStatus::kFailed));
                    return 1;
                case FoundGameStep::kWait:
                    // A refused seat has already been taken as a failure, so the status is a
                    // success here and only the popup's text changes.
                    if (online != nullptr && value == kJoined) Joined(online->status);
                    return 1;
            }
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
