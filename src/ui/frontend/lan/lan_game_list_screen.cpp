/*
 * Keeps the list of announced network games up to date and joins the selected one. PreDraw drives
 * the browser, whose news goes into rows_; RebuildList then copies rows_ to the list box and
 * ShowDetails describes the selected row. Join turns that row into a request, locks the controls,
 * stops listening and waits for one of two session events, which return through OnScreenEvent and
 * end in the lobby or in JoinFailed. rows_ owns the selection, and the list box only mirrors it.
 * The free functions read and store the port and player name in the option store.
 */
#include "ui/frontend/lan/lan_game_list_screen.h"

#include <algorithm>

#include "base/option_store.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "platform/app/application.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/game_detail_frames.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/lan/lobby_rules.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = lan_names;
using platform::objects::Event;

constexpr int kDiscoveryPortOption = 37;
constexpr int kPlayerNameOption = 43;
// The name box, the stored option and the join request are all held to this length, so a name does
// not change between them.
constexpr std::size_t kMaxNameLength = 15;
constexpr std::uint32_t kEventConnectFailed = 0x40090064;
constexpr std::uint32_t kEventGameJoined = 0x40090078;
// Registering and unregistering the join handlers pass this same value; keep the two sides equal.
constexpr int kLiveRecord = 0;
constexpr std::uint32_t kLeaveFailedJoin = 7;

}  // namespace

void RegisterLanFrames() {
    static const CreatorRecord records[] = {
        {names::kListDefinition, CreateScreenFrame<frontend::ListBoxFrame>, 0},
    };
    RegisterFrameCreators(records, static_cast<int>(std::size(records)));
}

// The option is read into 32 bits so that the range can be checked before narrowing: 70000 would
// otherwise wrap to port 4464. A missing store, a failed read, zero or a negative number gives the
// default.
std::uint16_t LanDiscoveryPort() {
    std::int32_t port = 0;
    OptionStore* const options = GetOptionStore();
    if (options != nullptr && options->GetNumber(kDiscoveryPortOption, port) == 1 && port > 0 &&
        port <= 65535)
        return static_cast<std::uint16_t>(port);
    return kDefaultLanDiscoveryPort;
}

// Empty when there is no option store or the option does not read; callers take that as having no
// name.
std::string LanPlayerName() {
    char name[OptionStore::kMaxTextLength + 1] = {};
    OptionStore* const options = GetOptionStore();
    if (options == nullptr || options->GetString(kPlayerNameOption, name, sizeof name) != 1) return {};
    return std::string(name).substr(0, kMaxNameLength);
}

void SetLanPlayerName(const std::string& name) {
    if (OptionStore* const options = GetOptionStore())
        options->SetString(kPlayerNameOption, name.substr(0, kMaxNameLength).c_str());
}

LanGameListScreen::LanGameListScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

// The session's handlers are given this screen's pointer, so a join still waiting is unhooked
// here. The key registration is dropped again for a screen destroyed without passing through
// Leave.
LanGameListScreen::~LanGameListScreen() {
    StopJoinWatch();
    FrameRegistry::Unregister(this);
}

// Finds and creates all frames first and gives up before any handler, listening or key
// registration is set, so a definition with a missing frame leaves nothing half started.
bool LanGameListScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    nameBox_ = FindNamedFrame<EditBoxFrame>(names::kListScreenNameBox, context);
    list_ = CreateUnderArea<frontend::ListBoxFrame>(names::kListDefinition, names::kListArea, context,
                                                    listFrame_);
    hostText_ = FindNamedFrame<TextFrame>(names::kListHostText, context);
    speedText_ = FindNamedFrame<TextFrame>(names::kListSpeedText, context);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>(names::kMapInfoDefinition, names::kListMapArea, context,
                                                  mapFrame_);
    settings_ = CreateUnderArea<GameSettingsSummary>(names::kSummaryDefinition, names::kListSettingsArea,
                                                     context, settingsFrame_);
    // The position here is the index used later: 0 create, 1 load, 2 join, 3 back.
    const char* const buttonNames[4] = {names::kListCreateButton, names::kListLoadButton,
                                        names::kListJoinButton, names::kListBackButton};
    for (int i = 0; i < 4; ++i) buttons_[i] = FindNamedFrame<ControlFrame>(buttonNames[i], context);
    if (nameBox_ == nullptr || list_ == nullptr || hostText_ == nullptr || speedText_ == nullptr ||
        mapInfo_ == nullptr || settings_ == nullptr ||
        std::any_of(std::begin(buttons_), std::end(buttons_), [](ControlFrame* b) { return b == nullptr; }))
        return false;
    // Create, load, join and back, in the order of the handlers.
    for (int i = 0; i < 4; ++i) {
        // Relies on the first four Handler values being consecutive in the order of buttonNames: i
        // = 2 gives kJoin.
        buttons_[i]->SetHandler(kControlClickEvent, this, kCreate + i, true);
        buttons_[i]->SetEnabled(true);
    }
    // Load Game leads nowhere while no screen hosts a saved game.
    buttons_[1]->SetEnabled(GetScreenTableRow(kSavedGameHostRow).creator != nullptr);
    list_->SetSelectionChangeHandler(kSelectionChanged, this, true);
    // Activating a row raises the same value as the join button, so both pass the same checks.
    list_->SetItemActivateHandler(kJoin, this, true);
    nameBox_->SetMaxLength(static_cast<std::int32_t>(kMaxNameLength));
    nameBox_->SetText(LanPlayerName().c_str(), false);
    ClearDetails();
    NetResetProvider();
    SetListing(true);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    // Without a stored name the player must type one first, so the name box gets the focus;
    // otherwise the create button does. The cast gives both branches one type.
    SetFocus(nameBox_->GetText().empty() ? static_cast<Frame*>(nameBox_) : buttons_[0], true, 0, nullptr);
    return true;
}

// The typed name as it may travel: markup taken out.
std::string LanGameListScreen::TypedName() const {
    // Text made only of markup comes out empty, so the empty-name checks test this result and not
    // the raw box.
    return frontend::MakeLobbyChatText(nameBox_->GetText().data(), nameBox_->GetText().size());
}

// Does nothing when the browser is already in the wanted state. Turning it off also empties the
// rows, since without news they could no longer change or disappear.
void LanGameListScreen::SetListing(const bool on) {
    if (on == browser_.running()) return;
    if (!on) {
        browser_.Stop();
        rows_.Clear();
        RebuildList();
        ClearDetails();
        return;
    }
    // Another program on this machine may hold the port; the list then stays empty.
    browser_.Start(LanDiscoveryPort());
}

// The browser advances only as this screen is drawn; there is no timer of its own here.
bool LanGameListScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    browser_.Update(platform::app::GetTimeMs());
    return FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
}

// The new row goes to the end, so a selected index still means the same game and the details need
// no refresh.
void LanGameListScreen::OnGameAnnounced(const LanListedGame& game) {
    rows_.Add(game);
    RebuildList();
}

// News of an id without a row changes nothing. Otherwise the details are shown again too, as the
// changed row may be the selected one.
void LanGameListScreen::OnGameChanged(const LanListedGame& game) {
    if (!rows_.Change(game)) return;
    RebuildList();
    ShowDetails();
}

// Removal may clear the selection or shift it down, so the list is rebuilt from the model before
// the details are read from it.
void LanGameListScreen::OnGameGone(const LanListedGame& game) {
    rows_.Remove(game.advert.gameId);
    RebuildList();
    ShowDetails();
}

void LanGameListScreen::RebuildList() {
    // The rows' texts follow the model; the selection moves with it without telling anyone.
    rebuilding_ = true;
    list_->Clear();
    for (const frontend::LanGameRow& row : rows_.rows())
        list_->AddTextItem(frontend::LanGameRowText(row).c_str());
    const std::optional<std::size_t> selected = rows_.selection();
    // -1 stands for no selection. While rebuilding_ is set, OnScreenEvent drops selection changes,
    // so emptying the box cannot overwrite the selection kept in rows_.
    list_->SetSelectedIndex(selected ? static_cast<std::int32_t>(*selected) : -1, false);
    rebuilding_ = false;
}

void LanGameListScreen::ClearDetails() {
    GameDetailFrames{hostText_, speedText_, mapInfo_, settings_}.Clear();
}

// Clearing first means that no selection, or a description that does not parse, leaves empty
// details and not those of the game shown before.
void LanGameListScreen::ShowDetails() {
    ClearDetails();
    const frontend::LanGameRow* const row = rows_.Selected();
    frontend::GameDescription description;
    if (row == nullptr || frontend::ParseGameDescription(description, row->entry) != 1) return;
    GameDetailFrames{hostText_, speedText_, mapInfo_, settings_}.Show(description);
}

void LanGameListScreen::Refuse(const char* const stringName) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

// The lock itself is the busy state. The early return keeps locking and key input paired when the
// same state is asked for twice, as when Leave runs on a busy screen.
void LanGameListScreen::SetBusy(const bool on) {
    if (on == lock_.locked()) return;
    if (on) {
        lock_.Lock({buttons_[0], buttons_[1], buttons_[2], buttons_[3], list_});
    } else {
        lock_.Unlock();
    }
    SetScreenKeyInput(!on);
}

// True means only that the join is under way; the result comes later as kJoinAnswered or
// kConnectFailed. The checks up to the request leave the controls unlocked and the listing
// running.
bool LanGameListScreen::Join() {
    if (lock_.locked() || leaving()) return false;
    const std::string name = TypedName();
    if (name.empty()) {
        Refuse(names::kEnterNameString);
        SetFocus(nameBox_, true, 0, nullptr);
        return false;
    }
    const frontend::LanGameRow* const row = rows_.Selected();
    if (row == nullptr) {
        Refuse(names::kNoGameString);
        return false;
    }
    if (row->Full()) {
        Refuse(names::kGameFullString);
        return false;
    }
    frontend::GameDescription description;
    if (frontend::ParseGameDescription(description, row->entry) != 1) {
        Refuse(names::kJoinFailedString);
        // The model drops the selection first, as RebuildList takes the list box's selection from
        // it.
        rows_.Select(std::nullopt);
        RebuildList();
        ClearDetails();
        return false;
    }
    // A saved game is continued from this player's own copy, which names the seat to take again.
    std::uint32_t joinValue = 0;
    // kStarted here means the check passed, not that a game began. The other results stop the join
    // before anything is locked.
    switch (frontend::CheckSavedGameJoin(description, joinValue)) {
        case SavedGameLoad::kStarted:
            break;
        case SavedGameLoad::kMapMismatch:
            Refuse(names::kSavedGameDiffersString);
            return false;
        case SavedGameLoad::kLoadFailed:
        case SavedGameLoad::kMapMissing:
            Refuse(names::kSavedGameMissingString);
            return false;
    }
    SetLanPlayerName(name);
    frontend::JoinedGameRequest request;
    request.joinValue = joinValue;
    request.playerName = name.substr(0, kMaxNameLength);
    // row points into rows_, which SetListing(false) empties below, so everything needed from it
    // is copied now.
    request.address = row->address;
    request.port = row->port;
    SetBusy(true);
    SetListing(false);
    // On a refusal the handlers are not registered yet and joining_ is still false, so the
    // StopJoinWatch inside JoinFailed has nothing to undo.
    if (!frontend::JoinGame(net_names::kProviderTcp, request)) {
        JoinFailed();
        return false;
    }
    joining_ = true;
    NetRegisterHandler(kEventGameJoined, kJoinAnswered, this, kLiveRecord);
    NetRegisterHandler(kEventConnectFailed, kConnectFailed, this, kLiveRecord);
    return true;
}

// joining_ records whether the two handlers are registered, so this can be called from the answer,
// the failure path and the destructor without unregistering twice.
void LanGameListScreen::StopJoinWatch() {
    if (!joining_) return;
    joining_ = false;
    NetUnregisterHandler(kEventGameJoined, this, kLiveRecord);
    NetUnregisterHandler(kEventConnectFailed, this, kLiveRecord);
}

// Undoes Join: handlers first, then the started game and provider, then the controls. Listening
// restarts with an empty list because Join cleared the rows, so the player must select a game
// again.
void LanGameListScreen::JoinFailed() {
    StopJoinWatch();
    frontend::ResetProviderGameStart();
    NetResetProvider();
    SetBusy(false);
    SetListing(true);
    Refuse(names::kJoinFailedString);
}

// Stores the typed name before going, which is how the next screen can read it with LanPlayerName.
// A second call while leaving is ignored.
void LanGameListScreen::Leave(const int row) {
    if (leaving()) return;
    SetLanPlayerName(TypedName());
    SetListing(false);
    FrameRegistry::Unregister(this);
    SetBusy(true);
    LeaveToRow(row);
}

void LanGameListScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || lock_.locked() || leaving()) return;
    PlayInterfaceSoundA();
    Leave(kFirstScreenRow);
}

int LanGameListScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kCreate:
        case kLoad:
            if (lock_.locked()) return 1;
            // The screens these buttons lead to host under the stored name, so an empty one is
            // refused here.
            if (TypedName().empty()) {
                Refuse(names::kEnterNameString);
                SetFocus(nameBox_, true, 0, nullptr);
                return 1;
            }
            Leave(value == kCreate ? kLanCreateRow : kSavedGameHostRow);
            return 1;
        case kJoin:
            Join();
            return 1;
        case kBack:
            if (!lock_.locked()) Leave(kFirstScreenRow);
            return 1;
        case kSelectionChanged: {
            // The box is being refilled from rows_, so its selection must not be written back.
            if (rebuilding_) return 1;
            const std::int32_t index = list_->GetSelectedIndex();
            rows_.Select(index >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index))
                                    : std::nullopt);
            ShowDetails();
            return 1;
        }
        case kJoinAnswered: {
            // The cast gives null for a missing event or one of another type, and both count as a
            // refused join.
            const auto* const message = dynamic_cast<const SessionMessage*>(event);
            StopJoinWatch();
            if (message == nullptr || message->value != 1) {
                // The session answered, so the game is left before JoinFailed resets the provider;
                // a failed connection below skips this step.
                NetLeaveGame(kLeaveFailedJoin, 0, kLiveRecord);
                JoinFailed();
                return 1;
            }
            // Set before leaving for the lobby, so that the front end comes back to this list
            // after the game.
            SetReturnScreenRow(kLanListRow);
            SetBusy(false);
            Leave(kLobbyRow);
            return 1;
        }
        case kConnectFailed:
            JoinFailed();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
