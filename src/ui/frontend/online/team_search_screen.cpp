/*
 * Runs the team search from the invitations to the found game as a chain of states, each step
 * started by a button, a popup's answer or a network event that comes in through OnScreenEvent.
 * Showing the screen requests the map pool; when it arrives, a leader gets the invitation dialog
 * while a member goes straight to the ready team. The leader's search and the member's answer to
 * it both go through SendPart, and the search's events then lead to GameReady or back to the ready
 * state. Network handlers are registered only for as long as a step needs them, and Unwatch drops
 * those that belong to single steps. The team itself lives in the shared OnlineState, so whichever
 * path ends it must clear it there as well.
 */
#include "ui/frontend/online/team_search_screen.h"

#include <algorithm>

#include "base/step_trace.h"
#include "net/net_session.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/dialog_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/menu_frame.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/online/arranged_search_screen.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/team_invite_dialog.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_table.h"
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
constexpr FramePoint kCentrePoint = 4;
constexpr const char* kEntryMenu = "TeamEntryMenu";
constexpr const char* kRaceMenu = "TeamRaceMenu";
constexpr const char* kMapListArea = "TeamMapListArea";
constexpr const char* kMapInfoArea = "TeamMapInfoArea";
constexpr const char* kStatusText = "TeamStatusText";
constexpr const char* kLeaderHint = "TeamLeaderHint";
// The order is the row order: ShowMembers puts member i of the team into text i.
constexpr const char* kMemberTexts[TeamSearchScreen::kMostPlayers] = {"TeamMember0", "TeamMember1",
                                                                      "TeamMember2", "TeamMember3"};
constexpr const char* kSearchButton = "TeamSearchButton";
constexpr const char* kBackButton = "TeamBackButton";
constexpr const char* kShade = "TeamShade";
constexpr const char* kInvitingString = "TeamInviting";
constexpr const char* kFormingString = "TeamForming";
constexpr const char* kReadyString = "TeamReady";
constexpr const char* kWaitingString = "TeamWaitingForLeader";
constexpr const char* kTeamSizeString = "TeamSizeWrong";
constexpr const char* kTeamFailedString = "TeamFailed";
constexpr const char* kTeamEndedString = "TeamEnded";
constexpr const char* kTeamMapFileString = "TeamMapFileMissing";
// Indexed by the problemKind the service sends, so the order matters. The first entry doubles as
// the text for a kind beyond the table.
constexpr const char* kProblemStrings[6] = {"TeamFailed",          "TeamProblemNotOnline",
                                            "TeamProblemDeclined", "TeamProblemLapsed",
                                            "TeamProblemLeft",     "TeamProblemBusy"};
constexpr const char* kConnectionLostString = "ChatNotConnected";
constexpr const char* kOpenPlace = "TeamOpenPlace";

bool IsOk(const std::uint32_t status) {
    return status == StatusCode(OnlineStatus::kOk);
}

// Puts the value in place of the first "%s" only. The pattern is searched, not passed to a printf
// function, so a percent sign in a player's name stays plain text; a pattern without "%s" comes
// back unchanged.
std::string Formatted(const std::string& pattern, const std::string& value) {
    std::string text = pattern;
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

std::uint32_t KindSlotOfTeamSize(const std::size_t size) {
    // Sizes 2, 3 and 4 give slots 1, 2 and 3. Size 0, which GameTypePosition passes while there is
    // no team, and size 1, a leader who ticked nobody, both give kKindSlotCount, which callers
    // test for.
    return size >= 2 && size <= TeamSearchScreen::kMostPlayers ? static_cast<std::uint32_t>(size - 1)
                                                               : frontend::kKindSlotCount;
}

std::string TeamEndMessage(const std::uint8_t problemKind, const std::string& problemName) {
    const std::string ended = ScreenText(kTeamEndedString);
    // Without a name there is nobody to blame, so the kind is ignored and only the general text is
    // shown.
    if (problemName.empty()) return ended;
    const char* const problem =
        problemKind < std::size(kProblemStrings) ? kProblemStrings[problemKind] : kProblemStrings[0];
    return Formatted(ScreenText(problem), problemName) + "\n" + ended;
}

TeamSearchScreen::TeamSearchScreen(Frame* const parent) : OnlineScreenFrame(parent, kTokenMainMenu) {}

TeamSearchScreen::~TeamSearchScreen() {
    // Unwatch covers the handlers of single steps; the three after it are registered in
    // LoadFromDefinition and outlast a Deactivate, so they have to be dropped here by name. The
    // handlers point at this screen and must not outlive it.
    Unwatch();
    NetUnregisterHandler(online_event::kGroupFormed, this, 0);
    NetUnregisterHandler(online_event::kTeamSearchAsked, this, 0);
    NetUnregisterHandler(online_event::kConnectionLost, this, 0);
    CloseInvitations();
    FrameRegistry::Unregister(this);
}

// Finds or creates every frame first and returns false if one is missing, before any handler is
// registered with the network. The rest of the class therefore uses these pointers without checks,
// apart from the few methods that can also run after a failed load.
bool TeamSearchScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    entryMenu_ = FindNamedFrame<PopupMenuFrame>(kEntryMenu, context);
    raceMenu_ = FindNamedFrame<PopupMenuFrame>(kRaceMenu, context);
    mapList_ = CreateUnderArea<MapCheckList>("MapCheckList", kMapListArea, context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", kMapInfoArea, context, mapFrame_);
    statusText_ = FindNamedFrame<TextFrame>(kStatusText, context);
    hintText_ = FindNamedFrame<TextFrame>(kLeaderHint, context);
    search_ = FindNamedFrame<ControlFrame>(kSearchButton, context);
    back_ = FindNamedFrame<ControlFrame>(kBackButton, context);
    shade_ = GetFrameByName(kShade, context);
    for (std::size_t i = 0; i < kMostPlayers; ++i) {
        memberTexts_[i] = FindNamedFrame<TextFrame>(kMemberTexts[i], context);
        if (memberTexts_[i] == nullptr) return false;
    }
    if (entryMenu_ == nullptr || raceMenu_ == nullptr || mapList_ == nullptr || mapInfo_ == nullptr ||
        statusText_ == nullptr || hintText_ == nullptr || search_ == nullptr || back_ == nullptr ||
        shade_ == nullptr)
        return false;
    search_->SetHandler(kControlClickEvent, this, kSearch, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    entryMenu_->SetHandler(kPopupChoiceChangedEvent, this, kEntryChosen, true);
    mapList_->SetSelectionChangeHandler(kMapSelected, this, true);
    // Each race's item value equals its position, and SendPart turns the selected index into race
    // bits, so the items must stay in the order of kRaceStrings.
    MenuFrame* const races = raceMenu_->GetMenuPart();
    races->ClearItems();
    for (std::int32_t i = 0; i < 5; ++i)
        races->AddItem(ScreenText(setup_slot_names::kRaceStrings[i]).c_str(), i);
    raceMenu_->SelectItem(0, false);
    back_->SetEnabled(true);
    entryMenu_->SetEnabled(false);
    search_->SetEnabled(false);
    shade_->Hide();
    // A player the service put in a team arrives as its member; anyone else leads a new one.
    const frontend::OnlineState& online = frontend::GetOnlineState();
    // With the members Ann and Bob, Ann's screen leads and Bob's does not, because the first name
    // is taken as the leader's. The empty test has to stand before front(), which needs at least
    // one element.
    leader_ = online.teamId == 0 || online.teamMembers.empty() ||
              online.teamMembers.front() == online.AccountName();
    // A member starts in kReady because his team already exists. GameTypePosition can then use the
    // team's size at once, Back leaves the group, and a later GroupFormed matters to him only when
    // it reports a failure. The map list is locked since the ticks are the leader's to set.
    if (!leader_) {
        state_ = State::kReady;
        mapList_->SetLocked(true);
        hintText_->Hide();
        NetRegisterHandler(online_event::kTeamSearchAsked, kTeamSearchAsked, this, 0);
    }
    NetRegisterHandler(online_event::kGroupFormed, kGroupFormed, this, 0);
    NetRegisterHandler(online_event::kConnectionLost, kDisconnected, this, 0);
    // Reads state_ to decide which rows are taken, so it has to follow the choice of leader or
    // member above.
    ShowMembers();
    Enter();
    return true;
}

void TeamSearchScreen::Activate() {
    TraceStep("TeamSearchScreen::Shown");
    FrameRegistry::Register(this, kKeyEscape);
    if (serviceFrame() != nullptr) serviceFrame()->SetNotices(false);
    RequestPool();
}

// Undoes Activate and drops whatever step is waiting. The team stays in OnlineState, and the
// handlers from LoadFromDefinition stay registered.
void TeamSearchScreen::Deactivate() {
    FrameRegistry::Unregister(this);
    Unwatch();
    CloseInvitations();
    if (serviceFrame() != nullptr) serviceFrame()->SetNotices(true);
}

std::uint32_t TeamSearchScreen::GameTypePosition() const {
    // Until the leader's team is ready the size counts as 0, so the names OnlineState may still
    // hold from elsewhere cannot choose a game type. The comparison relies on the order of the
    // State values: those before kReady are the ones without a team.
    const std::size_t size =
        leader_ && state_ < State::kReady ? 0 : frontend::GetOnlineState().teamMembers.size();
    const std::uint32_t slot = KindSlotOfTeamSize(size);
    return slot < frontend::kKindSlotCount ? frontend::GetOnlineState().GetGameTypeIndex(slot)
                                           : frontend::kNoGameType;
}

// Called from several places without knowing which step was waiting, so it unregisters all of
// them. Clearing poolPending_ also makes PoolArrived ignore an answer that still comes through.
void TeamSearchScreen::Unwatch() {
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    poolPending_ = false;
    for (const std::uint32_t code : {online_event::kSearchStarted, online_event::kSearchEnded})
        NetUnregisterHandler(code, this, 0);
    NetUnregisterHandler(online_event::kGameCreated, this, 0);
    UnwatchFoundGame(this);
    // Set only between a found game and its lobby. GameReady clears it beforehand, so that leaving
    // for the lobby does not make this method forget the very start the player is heading into.
    if (gameStartExpected_) {
        gameStartExpected_ = false;
        frontend::ForgetServiceGameStart();
    }
}

void TeamSearchScreen::SetStatus(const char* const stringName) {
    statusText_->SetText(stringName != nullptr ? ScreenText(stringName).c_str() : "");
}

// An answer of 0 shows a popup that reports to nobody and leaves the screen as it is. Any other
// value is a Handler that comes back to OnScreenEvent once the popup is answered: kEndAnswered
// closes to the chat, kBack does what the Back button does.
void TeamSearchScreen::Message(const std::string& text, const std::int32_t answer) {
    ShowMessagePopup(kPopupLayoutOk, text.c_str(), answer, answer != 0 ? this : nullptr, 0, 4, true);
}

std::string TeamSearchScreen::MemberShown(const std::size_t row) const {
    return row < kMostPlayers && memberTexts_[row] != nullptr ? memberTexts_[row]->GetText(false) : "";
}

void TeamSearchScreen::ShowMembers() {
    const frontend::OnlineState& online = frontend::GetOnlineState();
    const std::vector<std::string>& members = online.teamMembers;
    for (std::size_t i = 0; i < kMostPlayers; ++i) {
        // The state is tested as well as the list, so names in OnlineState are shown only once the
        // team stands. Before that, row 0 shows this player and the others show an open place; a
        // ready team of two fills rows 0 and 1 and leaves 2 and 3 open.
        const bool taken = state_ >= State::kReady && i < members.size();
        if (taken) {
            memberTexts_[i]->SetText(members[i].c_str());
        } else if (i == 0) {
            memberTexts_[i]->SetText(online.AccountName().c_str());
        } else {
            memberTexts_[i]->SetText(ScreenText(kOpenPlace).c_str());
        }
    }
}

void TeamSearchScreen::RequestPool() {
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::uint32_t number =
        online == nullptr
            ? 0
            : online->OnlineFetchFile(static_cast<std::uint8_t>(protocol::OnlineFileKind::kMapPool), "");
    // Request number 0 stands for both no connection and a request that could not be sent. Without
    // the pool there is nothing to choose from, so the team ends here.
    if (number == 0) {
        EndTeam(ScreenText(kConnectionLostString));
        return;
    }
    SetStatus(names::kPoolLoadingString);
    poolRequest_ = number;
    poolPending_ = true;
    NetRegisterHandler(online_event::kFileDownloaded, kPoolArrived, this, 0);
}

void TeamSearchScreen::PoolArrived(const OnlineEvent& event) {
    // Only the answer to the latest request counts; the handler hears every downloaded file,
    // including ones other requests asked for.
    if (!poolPending_ || event.requestNumber != poolRequest_) return;
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    poolPending_ = false;
    const auto* const file = event.message ? std::get_if<protocol::FileReply>(&*event.message) : nullptr;
    // The order of the tests matters: the pool is loaded only from a reply that succeeded and
    // really carries a file. The message below tells the two failures apart, a failed download and
    // a file that arrived but could not be used. Its answer is 0, so the player stays and leaves
    // with Back.
    if (!IsOk(event.status) || file == nullptr || !frontend::GetOnlineState().LoadMapPool(file->bytes)) {
        search_->SetEnabled(false);
        SetStatus(nullptr);
        Message(ScreenText(IsOk(event.status) ? names::kPoolBadString : names::kPoolFailedString), 0);
        return;
    }
    if (leader_) {
        OpenInvitations();
        return;
    }
    TeamReady();
}

void TeamSearchScreen::OpenInvitations() {
    // The dialog is created, placed and connected once; a further call while it exists only shows
    // it again.
    if (dialog_ == nullptr) {
        dialogHolder_ = CreateFrameFromDefinition(team_invite_names::kDefinition, this, 0, 0);
        // dialogHolder_ keeps the frame alive and dialog_ is the same frame under its own type, so
        // the two are set and cleared together. A frame of another type is closed before its
        // holder is dropped.
        dialog_ = dynamic_cast<TeamInviteDialog*>(dialogHolder_.Get());
        if (dialog_ == nullptr) {
            if (dialogHolder_ != nullptr) dialogHolder_->Close(true);
            dialogHolder_ = nullptr;
            Message(ScreenText(kTeamFailedString), kEndAnswered);
            return;
        }
        ClearFramePoints(*dialog_, false);
        SetFramePoint(*dialog_, kCentrePoint, *this, kCentrePoint, 0.0f, 0.0f, true);
        dialog_->RegisterHandler(kDialogAcceptEvent, this, kInviteAccepted);
        dialog_->RegisterHandler(kDialogCancelEvent, this, kInviteCancelled);
    }
    shade_->Show();
    dialog_->Show();
    // While this state lasts and the dialog exists, OnKeyDown leaves Escape alone, and FormTeam
    // accepts an invitation only in it.
    state_ = State::kInviting;
    SetStatus(kInvitingString);
    TraceStep("TeamSearchScreen::Inviting");
}

void TeamSearchScreen::CloseInvitations() {
    // The shade is tested because the destructor also comes here, possibly after a load that
    // failed before finding it. A repeated call finds no holder and stops there.
    if (shade_ != nullptr) shade_->Hide();
    if (dialogHolder_ == nullptr) return;
    dialogHolder_->Close(true);
    dialogHolder_ = nullptr;
    dialog_ = nullptr;
}

void TeamSearchScreen::FormTeam() {
    if (state_ != State::kInviting || dialog_ == nullptr) return;
    // The names are copied out of the dialog because it is closed further down, before the method
    // ends.
    const std::vector<std::string> invited = dialog_->CollectTicked();
    // The leader is not in the list, hence the added one: no tick gives size 1, which is refused,
    // and three ticks give 4, the largest team.
    const std::size_t size = invited.size() + 1;
    if (KindSlotOfTeamSize(size) >= frontend::kKindSlotCount) {
        // The dialog stays open for another choice.
        Message(ScreenText(kTeamSizeString), 0);
        return;
    }
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::uint32_t number = online != nullptr ? online->OnlineCreateGroup(invited) : 0;
    // Nothing has changed yet at this point: the state is still kInviting and the dialog is open,
    // so the leader can accept again.
    if (number == 0) {
        Message(ScreenText(kConnectionLostString), 0);
        return;
    }
    groupRequest_ = number;
    NetRegisterHandler(online_event::kGameCreated, kGroupAnswered, this, 0);
    state_ = State::kForming;
    CloseInvitations();
    SetStatus(kFormingString);
    TraceStep("TeamSearchScreen::Forming");
}

void TeamSearchScreen::GroupAnswered(const OnlineEvent& event) {
    if (event.requestNumber != groupRequest_) return;
    NetUnregisterHandler(online_event::kGameCreated, this, 0);
    // Success only means that the service took the request. The team exists once GroupFormed
    // arrives, so nothing moves forward here.
    if (!IsOk(event.status)) EndTeam(ScreenText(kTeamFailedString));
}

void TeamSearchScreen::GroupFormed(const OnlineEvent& event) {
    const auto* const formed = event.message ? std::get_if<protocol::GroupFormed>(&*event.message) : nullptr;
    // In these two states the player is in no team on this screen, so news of a group does not
    // concern him.
    if (formed == nullptr || state_ == State::kIdle || state_ == State::kInviting) return;
    frontend::OnlineState& online = frontend::GetOnlineState();
    if (!IsOk(event.status)) {
        // Any player's failure or leaving ends the team for all of them.
        EndTeam(TeamEndMessage(formed->problemKind, formed->problemName));
        return;
    }
    // A success matters only to the leader who is waiting for it. A member is past kForming from
    // the start and already has the team in OnlineState.
    if (state_ != State::kForming) return;
    // The team is written before TeamReady, which reads the names for the rows and their count for
    // the game type.
    online.teamId = formed->group;
    online.teamMembers.clear();
    for (const protocol::TeamMember& member : formed->members) online.teamMembers.push_back(member.name);
    TeamReady();
}

void TeamSearchScreen::TeamReady() {
    // Must come first: both ShowMembers and, through GameTypePosition, FillEntries treat the
    // leader as having no team in any earlier state.
    state_ = State::kReady;
    ShowMembers();
    FillEntries();
    SetStatus(leader_ ? kReadyString : kWaitingString);
    TraceStep("TeamSearchScreen::Ready");
}

void TeamSearchScreen::FillEntries() {
    MenuFrame* const menu = entryMenu_->GetMenuPart();
    menu->ClearItems();
    mapList_->Clear();
    mapInfo_->Clear();
    // The list has just been emptied. Were the old entry still noted here, ShowEntry would store
    // the empty list's ticks as the leader's choice for it.
    shownEntry_ = -1;
    frontend::OnlineState& online = frontend::GetOnlineState();
    const std::uint32_t position = GameTypePosition();
    if (position >= online.Pool().gameTypes.size()) {
        search_->SetEnabled(false);
        return;
    }
    const auto& maps = online.Pool().gameTypes[position].maps;
    for (std::size_t i = 0; i < maps.size(); ++i)
        menu->AddItem(maps[i].name.c_str(), static_cast<std::int32_t>(i));
    // A member's menu is filled but nothing is chosen; his entry is picked when the leader's
    // search names it.
    if (!leader_ || maps.empty()) return;
    std::uint32_t chosen = online.GetSelectedMap(position);
    // The remembered choice may come from a longer pool: a stored 5 with three entries falls back
    // to entry 0.
    if (chosen >= maps.size()) chosen = 0;
    entryMenu_->SelectItem(static_cast<std::int32_t>(chosen), false);
    entryMenu_->SetEnabled(true);
    ShowEntry(static_cast<std::int32_t>(chosen));
}

bool TeamSearchScreen::ShowEntry(const std::int32_t entry) {
    frontend::OnlineState& online = frontend::GetOnlineState();
    const std::uint32_t position = GameTypePosition();
    if (position >= online.Pool().gameTypes.size()) return false;
    const auto& maps = online.Pool().gameTypes[position].maps;
    if (entry < 0 || static_cast<std::size_t>(entry) >= maps.size()) return false;
    // Saves the ticks of the entry being left before the list is cleared, so that the leader finds
    // them again when he returns to it. A member's ticks are not his own choice and are not
    // stored.
    if (leader_ && shownEntry_ >= 0)
        online.SetMapChoiceMask(position, static_cast<std::uint32_t>(shownEntry_),
                                static_cast<std::int32_t>(mapList_->GetTickedMask()));
    mapList_->Clear();
    mapInfo_->Clear();
    shownEntry_ = entry;
    const frontend::MapPoolMap& map = maps[static_cast<std::size_t>(entry)];
    // A member sees the leader's entry with every file ticked: the leader's choice counts.
    const std::uint32_t stored =
        leader_
            ? static_cast<std::uint32_t>(online.GetMapChoiceMask(position, static_cast<std::uint32_t>(entry)))
            : ~0u;
    // An entry without files counts as unread, since there would be nothing to play.
    bool allRead = !map.files.empty();
    // AddMap stands before allRead so that it runs for every file: the other way round, the first
    // unreadable one would keep the rest out of the list. Bit i ticks file i, so a mask of 5 ticks
    // files 0 and 2; files from 32 on have no bit and stay unticked.
    for (std::size_t i = 0; i < map.files.size(); ++i)
        allRead = mapList_->AddMap(map.files[i].path, i < 32 && (stored & (1u << i)) != 0) && allRead;
    if (!map.files.empty()) mapList_->SetSelectedIndex(0, true);
    if (leader_) search_->SetEnabled(allRead && state_ == State::kReady);
    // The popup's answer is kBack, so in a ready team confirming it leaves the group.
    if (!allRead) Message(ScreenText(kTeamMapFileString), kBack);
    return allRead;
}

bool TeamSearchScreen::SendPart(const std::uint8_t entryId, const std::uint32_t mapChoice) {
    frontend::OnlineState& online = frontend::GetOnlineState();
    const std::uint32_t position = GameTypePosition();
    if (position >= online.Pool().gameTypes.size()) return false;
    const frontend::MapPoolGameType& type = online.Pool().gameTypes[position];
    // The entry is found by its id, which is what the leader's search carries to the members, and
    // not by its place in the menu.
    const auto entry = std::find_if(type.maps.begin(), type.maps.end(),
                                    [&](const frontend::MapPoolMap& m) { return m.id == entryId; });
    std::vector<ArrangedMap> offered;
    if (entry == type.maps.end() || !OfferedArrangedMaps(*entry, online.AccountName(), offered)) {
        Message(ScreenText(names::kMapMissingString), 0);
        return false;
    }
    protocol::SearchGame request =
        MakeSearchRequest(online.Pool().version, type.kind, *entry, mapChoice, SearchStartTimeMs(),
                          RaceBitsOfChoice(raceMenu_->selectedIndex()));
    // Ties this request to the team; leader and members each send their own request with the same
    // group.
    request.group = online.teamId;
    NetOnlineConnection* const connection = NetGetOnlineConnection();
    const std::uint32_t number = connection != nullptr ? connection->OnlineSearchGame(request, offered) : 0;
    // Returns before anything is locked, so the controls still work and the state remains kReady.
    if (number == 0) {
        Message(ScreenText(kConnectionLostString), 0);
        return false;
    }
    NetRegisterHandler(online_event::kSearchStarted, kSearchStarted, this, 0);
    // From here the choices must match what was sent, so they are locked until SearchStarted
    // releases them after a failure.
    entryMenu_->SetEnabled(false);
    search_->SetEnabled(false);
    raceMenu_->SetEnabled(false);
    mapList_->SetLocked(true);
    state_ = State::kSearching;
    SetStatus(names::kSearchingString);
    return true;
}

bool TeamSearchScreen::Search() {
    if (!leader_ || state_ != State::kReady || shownEntry_ < 0) return false;
    frontend::OnlineState& online = frontend::GetOnlineState();
    const std::uint32_t position = GameTypePosition();
    if (position >= online.Pool().gameTypes.size()) return false;
    const frontend::MapPoolMap& entry =
        online.Pool().gameTypes[position].maps[static_cast<std::size_t>(shownEntry_)];
    // The entry and its ticks are stored before sending, so they are remembered even when the
    // request fails.
    online.SetSelectedMap(position, static_cast<std::uint8_t>(shownEntry_));
    online.SetMapChoiceMask(position, static_cast<std::uint32_t>(shownEntry_),
                            static_cast<std::int32_t>(mapList_->GetTickedMask()));
    TraceStep("TeamSearchScreen::SearchAsked");
    return SendPart(entry.id, mapList_->GetTickedMask());
}

// Also serves SearchEnded when a search ends without a game, since both cases need the same
// release of what SendPart locked. The entry menu, the map list and the search button are given
// back to the leader only; a member regains just his race.
void TeamSearchScreen::SearchStarted(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kSearchStarted, this, 0);
    if (IsOk(status)) {
        NetRegisterHandler(online_event::kSearchEnded, kSearchEnded, this, 0);
        TraceStep("TeamSearchScreen::Searching");
        return;
    }
    state_ = State::kReady;
    raceMenu_->SetEnabled(true);
    if (leader_) {
        entryMenu_->SetEnabled(true);
        mapList_->SetLocked(false);
        search_->SetEnabled(true);
    }
    SetStatus(leader_ ? kReadyString : kWaitingString);
    if (const char* const text = SearchEndString(status)) Message(ScreenText(text), 0);
}

void TeamSearchScreen::SearchEnded(const OnlineEvent& event) {
    NetUnregisterHandler(online_event::kSearchEnded, this, 0);
    const auto* const result = event.message ? std::get_if<protocol::SearchResult>(&*event.message) : nullptr;
    if (IsOk(event.status) && result != nullptr) {
        PlayInterfaceSoundC();
        state_ = State::kFound;
        // A found game can no longer be left from here: Back does nothing in kFound either, which
        // also covers Escape.
        back_->SetEnabled(false);
        SetStatus(names::kSearchFoundString);
        WatchFoundGame(result->slot == kHostSlot, this, kJoined, kGameMade);
        // Tells Unwatch that a game start is pending and has to be forgotten if the screen closes
        // before the lobby.
        gameStartExpected_ = true;
        TraceStep("TeamSearchScreen::Found");
        return;
    }
    SearchStarted(event.status);
}

void TeamSearchScreen::GameReady() {
    UnwatchFoundGame(this);
    // Cleared before leaving, because Deactivate calls Unwatch, which would otherwise forget the
    // start.
    gameStartExpected_ = false;
    state_ = State::kJoined;
    // The game took the player out of the channel; the chat joins it again after the game.
    frontend::GetOnlineState().channelJoined = false;
    NetSetScreenBusy(true);
    TraceStep("TeamSearchScreen::GameReady");
    FrameRegistry::Unregister(this);
    LeaveServiceTo(kLobbyRow);
}

void TeamSearchScreen::EndTeam(const std::string& text) {
    // A failing team can be reported more than once, for example by GroupFormed and then by a lost
    // connection. The first report wins; later ones neither repeat the clean-up nor replace its
    // message.
    if (ending_) return;
    ending_ = true;
    Unwatch();
    CloseInvitations();
    NetUnregisterHandler(online_event::kGroupFormed, this, 0);
    NetUnregisterHandler(online_event::kTeamSearchAsked, this, 0);
    frontend::OnlineState& online = frontend::GetOnlineState();
    online.teamId = 0;
    online.teamMembers.clear();
    state_ = State::kIdle;
    ShowMembers();
    SetStatus(nullptr);
    TraceStep("TeamSearchScreen::Ended");
    Message(text, kEndAnswered);
}

void TeamSearchScreen::Back() {
    switch (state_) {
        case State::kIdle:
        case State::kInviting:
            CloseToChat();
            return;
        case State::kForming:
        case State::kReady: {
            // Leaving ends the team for the others; this player needs no message about it.
            ending_ = true;
            // With ending_ already set, the service's news of the broken group is ignored, and an
            // EndTeam call returns at once.
            if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineLeaveGroup();
            frontend::OnlineState& state = frontend::GetOnlineState();
            state.teamId = 0;
            state.teamMembers.clear();
            CloseToChat();
            return;
        }
        case State::kSearching:
            // The state stays kSearching until the service answers. If a game was found before the
            // cancel took effect, SearchEnded still goes on to it.
            SetStatus(names::kSearchCancellingString);
            back_->SetEnabled(false);
            if (NetOnlineConnection* const online = NetGetOnlineConnection()) online->OnlineCancelSearch();
            return;
        case State::kFound:
        case State::kJoined:
            return;
    }
}

void TeamSearchScreen::CloseToChat() {
    if (leavingService()) return;
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(kChatSubScreen);
}

void TeamSearchScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || (dialog_ != nullptr && state_ == State::kInviting)) return;
    PlayInterfaceSoundA();
    Back();
}

int TeamSearchScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    // Null for events that do not come from the online service, so each network case tests it
    // before use.
    const OnlineEvent* const online = OnlineEventOf(event);
    switch (value) {
        case kSearch:
            Search();
            return 1;
        case kBack:
            Back();
            return 1;
        case kEntryChosen:
            if (leader_ && state_ == State::kReady) ShowEntry(entryMenu_->selectedIndex());
            return 1;
        case kMapSelected: {
            mapInfo_->Clear();
            const std::string path = mapList_->GetSelectedPath();
            if (!path.empty()) mapInfo_->SetMapPath(path.c_str());
            return 1;
        }
        case kInviteAccepted:
            FormTeam();
            return 1;
        case kInviteCancelled:
            CloseInvitations();
            // The state leaves kInviting as the dialog closes, so the screen no longer counts as
            // waiting for an invitation.
            state_ = State::kIdle;
            CloseToChat();
            return 1;
        case kEndAnswered:
            CloseToChat();
            return 1;
        case kPoolArrived:
            if (online != nullptr) PoolArrived(*online);
            return 1;
        case kGroupAnswered:
            if (online != nullptr) GroupAnswered(*online);
            return 1;
        case kGroupFormed:
            if (online != nullptr && !ending_) GroupFormed(*online);
            return 1;
        case kTeamSearchAsked:
            // The leader began the team's search: this player's part follows on his entry.
            if (online != nullptr && !leader_ && state_ == State::kReady && online->message)
                if (const auto* const asked = std::get_if<protocol::SearchResult>(&*online->message)) {
                    // The leader's entry is looked up by id among the game types of this team's
                    // size, then selected and shown, which also fills the map list whose count is
                    // used below.
                    const std::uint32_t position = GameTypePosition();
                    const auto& types = frontend::GetOnlineState().Pool().gameTypes;
                    bool usable = true;
                    if (position < types.size())
                        for (std::size_t i = 0; i < types[position].maps.size(); ++i)
                            if (types[position].maps[i].id == asked->entryId) {
                                entryMenu_->SelectItem(static_cast<std::int32_t>(i), false);
                                usable = ShowEntry(static_cast<std::int32_t>(i));
                            }
                    // A map file that does not read was told, with an answer that leaves: a
                    // second message would replace that one.
                    if (!usable) return 1;
                    // A member offers every map of the entry: three items give 7, binary 111. With
                    // 32 or more the mask is written out, because shifting a 32-bit value by 32 is
                    // undefined.
                    SendPart(asked->entryId,
                             mapList_->ItemCount() >= 32 ? ~0u : (1u << mapList_->ItemCount()) - 1);
                }
            return 1;
        case kSearchStarted:
            if (online != nullptr) SearchStarted(online->status);
            return 1;
        case kSearchEnded:
            if (online != nullptr) SearchEnded(*online);
            return 1;
        case kJoined:
        case kGameMade:
            // Steps of a found game count only while one is awaited; events arriving after
            // GameReady or EndTeam change nothing.
            if (state_ != State::kFound) return 1;
            switch (NextFoundGameStep(event)) {
                case FoundGameStep::kLobby:
                    GameReady();
                    return 1;
                case FoundGameStep::kFail:
                    // The found game is left first, then the whole team ends, since its search
                    // cannot be resumed from this state.
                    if (NetOnlineConnection* const connection = NetGetOnlineConnection())
                        connection->OnlineLeaveGame();
                    EndTeam(ScreenText(names::kSearchFailedString));
                    return 1;
                case FoundGameStep::kWait:
                    return 1;
            }
            return 1;
        case kDisconnected:
            EndTeam(ScreenText(kConnectionLostString));
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
