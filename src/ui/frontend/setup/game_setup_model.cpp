/*
 * Keeps the slot list of a game being set up: who sits where, with which team, colour and race.
 * Session events enter through HandleEvent. On the host they and the setters change the records,
 * tell the listener through Notify and store the whole list with Publish; other machines take that
 * stored list in OnSlotsReceived and send their own wishes as requests, which reach the host's
 * setters through OnPlayerMessage. The colour of a record and colourOwner_ describe the same fact
 * and must change together. The map has to be known before InitSlots, which builds the slots from
 * it.
 */
#include "ui/frontend/setup/game_setup_model.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "net/session_message.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/setup_session.h"

namespace tessera::frontend {

namespace {

constexpr std::uint32_t kNone = kMaxSetupSlots;

// The position is the handler number that HandleEvent switches on: 0 to 5 here, then 6 to 8 for
// the messages below. A new event must go in at the same place in both.
constexpr std::uint32_t kModelEvents[] = {kEventRecordDataChanged, kEventPlayerJoined, kEventPlayerLeft,
                                          kEventLaunchState,       kEventMapProgress,  kEventMapReady};
constexpr std::uint8_t kModelMessages[] = {kMessageTeam, kMessageColour, kMessageRace};
constexpr SessionSubscription kModelSubscription{kModelEvents, kModelMessages};
constexpr std::int32_t kFirstMessageHandler = static_cast<std::int32_t>(std::size(kModelEvents));

// A launch state a peer sent as text: decimal digits only, else none.
bool ReadLaunchState(const std::vector<std::string>& texts, std::size_t index, std::uint32_t& out) {
    if (index >= texts.size() || texts[index].empty()) return false;
    const std::string& text = texts[index];
    // from_chars takes no sign or space for an unsigned number and reports overflow; the test of
    // end refuses trailing text. For "12x" out already holds 12 although the result is false.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Lists map player indices with the playing ones first and observer places behind them; count
// covers the first group, total both. A map with human, observer place, computer and a limit of 2
// gives 0, 2, 1 with count 2 and total 3 when observers are wanted.
void GetOpenPlayerSlots(const MapPlayers& map, bool withObservers, std::array<std::uint32_t, kMaxSetupSlots>& table,
                        std::uint32_t& count, std::uint32_t& total) {
    table.fill(kNone);
    count = 0;
    const std::uint32_t limit = std::min<std::uint32_t>(map.playerLimit, kMaxSetupSlots);
    for (std::uint32_t p = 0; p < kMaxSetupSlots && count < limit; ++p) {
        const std::uint8_t controller = map.players[p].controller;
        if (controller == kControllerHuman || controller == kControllerComputer) table[count++] = p;
    }
    total = count;
    if (!withObservers) return;
    for (std::uint32_t p = 0; p < kMaxSetupSlots && total < kMaxSetupSlots; ++p) {
        if (map.players[p].controller == kControllerObserverPlace) table[total++] = p;
    }
}

GameSetupModel::GameSetupModel(SetupSession& session, int record) : session_(session), record_(record) {
    slotToMap_.fill(kNone);
    colourOwner_.fill(kNone);
}

GameSetupModel::~GameSetupModel() {
    UnregisterHandlers();
}

void GameSetupModel::RegisterHandlers() {
    if (registered_) return;
    registered_ = true;
    session_.Subscribe(sessionListener_, kModelSubscription, record_);
}

void GameSetupModel::UnregisterHandlers() {
    if (!registered_) return;
    registered_ = false;
    session_.Unsubscribe(sessionListener_, kModelSubscription, record_);
}

int GameSetupModel::HandleEvent(const std::int32_t handler, const platform::objects::Event* const event) {
    if (handler >= kFirstMessageHandler) {
        std::uint8_t player = 0;
        std::uint8_t value = 0;
        if (!ReadSetupMessageByte(event, player, value)) return 0;
        const std::uint8_t sender = session_.SlotOfPlayer(player, record_);
        OnPlayerMessage(kModelMessages[std::min<std::size_t>(handler - kFirstMessageHandler, 2)], sender, value);
        return 1;
    }
    const auto* const message = dynamic_cast<const SessionMessage*>(event);
    if (message == nullptr) return 0;
    switch (handler) {
        case 0:
            OnSlotsReceived(message->bytes);
            break;
        case 1:
            OnPlayerJoined(message->slot, std::span<const std::uint8_t>(
                                              reinterpret_cast<const std::uint8_t*>(message->player.text.data()),
                                              message->player.textLength));
            break;
        case 2:
            OnPlayerLeft(message->slot);
            break;
        case 3: {
            std::uint32_t value = 0;
            if (ReadLaunchState(message->texts, 0, value)) OnLaunchState(value);
            break;
        }
        case 4: {
            std::vector<std::pair<std::uint8_t, std::uint8_t>> statuses;
            // Capped before the cast, so 256 becomes 255 and not 0.
            for (const SlotValue& entry : message->list)
                statuses.emplace_back(entry.slot, static_cast<std::uint8_t>(std::min<std::uint32_t>(entry.value, 255)));
            OnMapProgress(statuses);
            break;
        }
        case 5: {
            // Map path, then the launch state.
            std::uint32_t value = 0;
            // A missing or malformed state counts as 0, which OnMapReady treats as a failure.
            if (!ReadLaunchState(message->texts, 1, value)) value = 0;
            OnMapReady(value, message->texts.empty() ? "" : message->texts[0].c_str());
            break;
        }
        default:
            return 0;
    }
    return 1;
}

void GameSetupModel::SetMode(std::uint32_t mode) {
    mode_ = mode;
    if (mode == kModeSavedGame) return;
    list_.records.clear();
    list_.seed = 0;
    list_.mapPlayerCount = 0;
    colourOwner_.fill(kNone);
    RecountPending();
}

bool GameSetupModel::IsHost() const {
    return session_.IsHost(record_);
}

void GameSetupModel::Notify(std::uint32_t kind, std::uint32_t first, std::uint32_t second) {
    if (listener_) listener_({kind, first, second});
}

const MapPlayer* GameSetupModel::MapPlayerOf(std::uint32_t slot) const {
    // The second test catches slots that InitSlots has not mapped. For those the defaults below
    // fall back to a human seat with a random race.
    if (slot >= kMaxSetupSlots || slotToMap_[slot] >= kMaxSetupSlots) return nullptr;
    return &map_.players[slotToMap_[slot]];
}

bool GameSetupModel::IsFixedByMap(std::uint32_t slot) const {
    // With fixed settings a slot the map gives to a computer stays as it is; its human slots can
    // still be filled and cleared.
    return SettingsFixed() && DefaultController(slot) != kControllerHuman;
}

// --- colours ---

void GameSetupModel::ReleaseColour(std::uint32_t slot) {
    std::uint8_t& colour = list_.records[slot].colour;
    // A colour is given back by its owner alone, so a record whose colour another slot owns cannot
    // free it. The range test comes first because kNoColour is past the last colour.
    if (colour < kNoColour && colourOwner_[colour] == slot) colourOwner_[colour] = kNone;
    colour = kNoColour;
}

void GameSetupModel::TakeColour(std::uint32_t slot, std::uint8_t colour) {
    // Released first, so the slot's present colour counts as free too. If another slot holds the
    // wanted colour the lowest free one is taken, and with none left the slot stays without.
    ReleaseColour(slot);
    if (colour >= kNoColour) return;
    if (colourOwner_[colour] != kNone) colour = FindFreeColour();
    if (colour >= kNoColour) return;
    colourOwner_[colour] = slot;
    list_.records[slot].colour = colour;
}

// Rebuilds the owners from the records in slot order and settles duplicates on the way. Colours 1,
// 1, 0 become 1, 0, 2: the second slot gets the lowest free colour, and the third then finds 0
// taken.
void GameSetupModel::ReownColours() {
    colourOwner_.fill(kNone);
    for (std::uint32_t s = 0; s < SlotCount(); ++s) {
        const std::uint8_t colour = list_.records[s].colour;
        list_.records[s].colour = kNoColour;
        TakeColour(s, colour);
    }
}

std::uint8_t GameSetupModel::FindFreeColour() const {
    for (std::uint8_t c = 0; c < kNoColour; ++c) {
        if (colourOwner_[c] == kNone) return c;
    }
    return kNoColour;
}

// Steps round the colours and returns the starting one when no other is free. Adding kNoColour
// before the downward step keeps colour 0 from going negative; it wraps to kNoColour - 1.
std::uint8_t GameSetupModel::NextFreeColour(std::uint8_t colour, bool upward) const {
    if (colour >= kNoColour) return FindFreeColour();
    std::uint8_t c = colour;
    do {
        c = upward ? static_cast<std::uint8_t>((c + 1) % kNoColour)
                   : static_cast<std::uint8_t>((c + kNoColour - 1) % kNoColour);
    } while (c != colour && colourOwner_[c] != kNone);
    return c;
}

bool GameSetupModel::IsColourFree(std::uint8_t colour) const {
    return colour < kNoColour && colourOwner_[colour] == kNone;
}

// --- defaults and searches ---

std::uint8_t GameSetupModel::DefaultController(std::uint32_t slot) const {
    const MapPlayer* const p = MapPlayerOf(slot);
    return p == nullptr || p->controller == kControllerObserverPlace ? kControllerHuman : p->controller;
}

std::uint8_t GameSetupModel::DefaultTeam(std::uint32_t slot) const {
    if (list_.records.empty()) return kNoTeam;
    const MapPlayer* const p = MapPlayerOf(slot);
    if (p == nullptr) return 0;
    if (p->controller == kControllerObserverPlace) return TeamsFixed() ? kNoTeam : 0;
    // Capped by the slot count: team 5 in a list of 4 slots becomes 3. The test for an empty list
    // above keeps the subtraction from wrapping round.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(p->team, SlotCount() - 1));
}

std::uint8_t GameSetupModel::DefaultColour(std::uint32_t slot) const {
    const MapPlayer* const p = MapPlayerOf(slot);
    if (p == nullptr) return 0;
    return p->controller == kControllerObserverPlace ? kNoColour : p->colour;
}

std::uint8_t GameSetupModel::DefaultRace(std::uint32_t slot) const {
    const MapPlayer* const p = MapPlayerOf(slot);
    return p == nullptr || p->controller == kControllerObserverPlace || !IsRaceBits(p->race) ? kRandomRace
                                                                                             : p->race;
}

// Id 0 marks a seat without a player, such as a computer's, so it matches nothing. SlotCount()
// means not found here and in the searches below.
std::uint32_t GameSetupModel::FindSlotById(std::uint8_t playerId) const {
    for (std::uint32_t s = 0; s < SlotCount(); ++s) {
        const SetupSlotRecord& r = list_.records[s];
        if (playerId != 0 && r.state == kSlotOccupied && r.playerId == playerId) return s;
    }
    return SlotCount();
}

std::uint32_t GameSetupModel::FindFirstOpenSlot() const {
    // When the list has no slots beyond the map's playing ones, a slot marked as an observer place
    // is not offered to a joining player.
    const bool skipObserverPlaces = list_.mapPlayerCount == SlotCount();
    for (std::uint32_t s = 0; s < SlotCount(); ++s) {
        const SetupSlotRecord& r = list_.records[s];
        if (r.state != kSlotOpen) continue;
        if (skipObserverPlaces && r.controller == kControllerObserverPlace) continue;
        return s;
    }
    return SlotCount();
}

// Searches from the slot after start and wraps, leaving out start itself: with 4 slots and start 2
// it looks at 3, 0, 1.
std::uint32_t GameSetupModel::FindOpenSlotOfTeam(std::uint8_t team, std::uint32_t start) const {
    const std::uint32_t count = SlotCount();
    if (count == 0 || start >= count) return count;
    for (std::uint32_t step = 1; step < count; ++step) {
        const std::uint32_t s = (start + step) % count;
        if (list_.records[s].state == kSlotOpen && list_.records[s].team == team) return s;
    }
    return count;
}

// Tells whether the slot cannot be used for playing. With free teams it counts the other occupied
// slots that have a team: on a map for 2 players a third slot is unavailable once two others play.
// The slot itself is left out, so a seated player does not block himself.
bool GameSetupModel::IsSlotUnavailable(std::uint32_t slot) const {
    const MapPlayer* const p = MapPlayerOf(slot);
    if (p == nullptr) return true;
    if (TeamsFixed()) return p->controller == kControllerObserverPlace;
    std::uint32_t seated = 0;
    for (std::uint32_t s = 0; s < SlotCount(); ++s) {
        const SetupSlotRecord& r = list_.records[s];
        if (s != slot && r.state == kSlotOccupied && r.team != kNoTeam) ++seated;
    }
    return seated >= list_.mapPlayerCount;
}

std::uint32_t GameSetupModel::CountTeams() const {
    // Free teams allow as many teams as there are playing slots; fixed ones are counted by
    // distinct number, so teams 0, 0, 1 give 2.
    if (!TeamsFixed()) return list_.mapPlayerCount;
    std::array<bool, kNoTeam> seen{};
    std::uint32_t teams = 0;
    for (const SetupSlotRecord& r : list_.records) {
        if (r.team < kNoTeam && !seen[r.team]) {
            seen[r.team] = true;
            ++teams;
        }
    }
    return teams;
}

// --- seats ---

void GameSetupModel::RecountPending() {
    std::uint32_t pending = 0;
    for (const SetupSlotRecord& r : list_.records) {
        if (r.state == kSlotOccupied && r.playerId != 0 && r.mapStatus < kMapStatusDone) ++pending;
    }
    if (pending == pendingDownloads_) return;
    pendingDownloads_ = pending;
    Notify(kSetupPendingDownloads, pending);
}

bool GameSetupModel::OccupySlot(std::uint32_t slot, std::uint8_t playerId, std::uint8_t controller) {
    if (slot >= SlotCount() || IsFixedByMap(slot)) return false;
    SetupSlotRecord& r = list_.records[slot];
    const std::uint8_t status = mode_ == kModeLocalLobby ? kMapStatusDone : kNoMapStatus;
    if (!SettingsFixed()) {
        // A slot that cannot play becomes an observer: no team, no colour. With fixed settings
        // this block is skipped and the values InitSlots took from the map stay.
        if (IsSlotUnavailable(slot)) {
            ReleaseColour(slot);
            r.team = kNoTeam;
        } else {
            r.team = DefaultTeam(slot);
            TakeColour(slot, FindFreeColour());
        }
        r.race = kRandomRace;
    }
    r.playerId = playerId;
    r.state = kSlotOccupied;
    r.controller = controller;
    r.mapStatus = status;
    RecountPending();
    return true;
}

bool GameSetupModel::ClearSlot(std::uint32_t slot) {
    if (slot >= SlotCount() || IsFixedByMap(slot)) return false;
    SetupSlotRecord& r = list_.records[slot];
    r.playerId = 0;
    r.mapStatus = kNoMapStatus;
    r.state = kSlotOpen;
    r.controller = kControllerHuman;
    // What belongs to the seat and not to the player is kept: the save's or the map's settings,
    // and a fixed team, by which FindOpenSlotOfTeam finds the slot again.
    if (!SettingsFixed() && !IsSavedGame()) {
        ReleaseColour(slot);
        r.race = kRandomRace;
        if (!TeamsFixed()) r.team = kNoTeam;
    }
    RecountPending();
    return true;
}

// Expects two different valid slots, the first occupied and the second open, as SetTeam ensures.
// The team is not copied, since it belongs to the slot and changing it is the reason for the move.
void GameSetupModel::MoveSlot(std::uint32_t from, std::uint32_t to) {
    SetupSlotRecord& source = list_.records[from];
    SetupSlotRecord& target = list_.records[to];
    target.playerId = source.playerId;
    target.mapStatus = source.mapStatus;
    target.controller = source.controller;
    target.state = kSlotOccupied;
    if (!SettingsFixed() && !IsSavedGame()) {
        // Read before the release, which clears it in the record. The release also makes the
        // colour free again, so that TakeColour can give the same one to the new slot.
        std::uint8_t colour = source.colour;
        ReleaseColour(from);
        target.race = source.race;
        source.race = kRandomRace;
        if (target.team == kNoTeam) {
            colour = kNoColour;
            target.race = kRandomRace;
        } else if (colour == kNoColour) {
            colour = FindFreeColour();
        }
        TakeColour(to, colour);
    }
    source.playerId = 0;
    source.mapStatus = kNoMapStatus;
    source.state = kSlotOpen;
    source.controller = kControllerHuman;
}

bool GameSetupModel::AssignJoiningPlayer(std::uint8_t playerId, std::span<const std::uint8_t> sessionInfo) {
    // Id 0 is no player, and one player sits in one slot only.
    if (!IsHost() || playerId == 0 || FindSlotById(playerId) != SlotCount()) return false;
    std::uint32_t slot = SlotCount();
    if (IsSavedGame()) {
        // A joining player's session info is one byte that names his seat; other lengths count as
        // seat 0.
        slot =
            SavedSeatOf(sessionInfo.size() == 1 ? sessionInfo[0] : 0, session_.NameOfSlot(playerId, record_));
        if (slot == SlotCount()) return false;
        SetupSlotRecord& r = list_.records[slot];
        r.playerId = playerId;
        r.state = kSlotOccupied;
        r.controller = kControllerHuman;
        RecountPending();
    } else {
        slot = FindFirstOpenSlot();
        if (slot == SlotCount() || !OccupySlot(slot, playerId, kControllerHuman)) return false;
    }
    Notify(kSetupPlayerSeated, slot);
    Publish();
    return true;
}

// Tries the player's name, then the named seat, then the first open guest seat. With guest seats 1
// and 2 and two players who both name 1, a player whose name was saved for seat 2 gets 2; with
// unknown names the first gets 1 and the second 2.
std::uint32_t GameSetupModel::SavedSeatOf(const std::uint32_t named, const std::string& name) const {
    if (named >= SlotCount()) return SlotCount();
    // While the host seats itself in LoadSetup the guest lists are empty, so it gets exactly the
    // seat it names or none.
    const bool guestSeat = named < savedGuestSeats_.size() && savedGuestSeats_[named];
    if (!guestSeat && list_.records[named].state != kSlotOpen) return SlotCount();
    const auto openGuestSeat = [this](const std::uint32_t k) {
        return savedGuestSeats_[k] && list_.records[k].state == kSlotOpen;
    };
    // Every copy of a save names the seat of its first player from another machine, so the
    // player's name tells which of those seats was his.
    if (!name.empty()) {
        for (std::uint32_t k = 0; k < savedGuestSeats_.size() && k < savedGuestNames_.size(); ++k) {
            if (openGuestSeat(k) && savedGuestNames_[k] == name) return k;
        }
    }
    // A name the save does not know (or whose seat is taken) sits in the order of joining.
    if (list_.records[named].state == kSlotOpen) return named;
    for (std::uint32_t k = 0; k < savedGuestSeats_.size(); ++k) {
        if (openGuestSeat(k)) return k;
    }
    return SlotCount();
}

bool GameSetupModel::RemovePlayerById(std::uint8_t playerId) {
    if (!IsHost()) return false;
    const std::uint32_t slot = FindSlotById(playerId);
    if (slot == SlotCount() || !ClearSlot(slot)) return true;
    Notify(kSetupSlotCleared, slot);
    Publish();
    return true;
}

// --- the list ---

bool GameSetupModel::InitSlots(bool observerPlaces, bool seatLocalPlayer, bool racesFixed, std::uint32_t gameSettings) {
    if (!IsHost()) return false;
    listOwned_ = true;
    std::uint32_t count = 0;
    std::uint32_t total = 0;
    // Must come first: the defaults read the map through slotToMap_, and DefaultTeam needs the
    // list at its full length.
    GetOpenPlayerSlots(map_, observerPlaces, slotToMap_, count, total);
    list_.records.assign(total, SetupSlotRecord{});
    savedGuestSeats_.clear();
    savedGuestNames_.clear();
    list_.mapPlayerCount = static_cast<std::uint8_t>(count);
    list_.flags = static_cast<std::uint8_t>(((gameSettings & kSettingTeamsFixed) ? kListTeamsFixed : 0) |
                                            ((gameSettings & kSettingPlayersFixed) ? kListSettingsFixed : 0) |
                                            (racesFixed ? kListRacesFixed : 0));
    colourOwner_.fill(kNone);
    for (std::uint32_t s = 0; s < total; ++s) {
        SetupSlotRecord& r = list_.records[s];
        if (SettingsFixed()) {
            r.controller = DefaultController(s);
            r.team = DefaultTeam(s);
            r.race = DefaultRace(s);
            TakeColour(s, DefaultColour(s));
            // Set directly because OccupySlot refuses slots that the map fixes.
            if (r.controller == kControllerComputer) r.state = kSlotOccupied;
        } else {
            r.team = DefaultTeam(s);
        }
    }
    listPresent_ = true;
    teamCount_ = CountTeams();
    RecountPending();
    if (seatLocalPlayer) AssignJoiningPlayer(session_.LocalSlot(record_));
    // Slot 0 is left for the local player, also when the caller seats him afterwards as
    // ApplyMapPath does.
    if (mode_ == kModeLocalLobby && !SettingsFixed() && count >= 2) OccupySlot(1, 0, kControllerComputer);
    Publish();
    return true;
}

bool GameSetupModel::LoadSetup(const SetupSlotList& list, std::vector<std::string> savedNames) {
    if (!IsHost()) return false;
    if (!IsValidSetupSlotList(list)) return true;
    launchState_ = 1;
    list_ = list;
    ReownColours();
    listPresent_ = true;
    listOwned_ = true;
    teamCount_ = CountTeams();
    RecountPending();
    Notify(kSetupListChanged);
    savedGuestSeats_.clear();
    savedGuestNames_.clear();
    if (IsSavedGame()) {
        // Human seats are opened so that players can claim them again; computers stay seated.
        std::vector<bool> humanSeats(list_.records.size(), false);
        for (std::size_t k = 0; k < list_.records.size(); ++k) {
            SetupSlotRecord& r = list_.records[k];
            if (r.state == kSlotOccupied && r.controller == kControllerHuman) {
                r.state = kSlotOpen;
                humanSeats[k] = true;
            }
            // Ids from the saved session mean nothing in this one.
            r.playerId = 0;
        }
        RecountPending();
        // The host takes its seat by its own session info, as every joining player does.
        if (!AssignJoiningPlayer(session_.LocalSlot(record_), session_.LocalSessionInfo(record_)))
            session_.ReportSetupError(kKickSlotChanged);
        // The host's seat is struck from the guest seats, so nobody else is led to it. If the host
        // found none, the index equals the size and the test skips it.
        const std::uint32_t hostSeat = FindSlotById(session_.LocalSlot(record_));
        if (hostSeat < humanSeats.size()) humanSeats[hostSeat] = false;
        savedGuestSeats_ = std::move(humanSeats);
        savedNames.resize(savedGuestSeats_.size());
        savedGuestNames_ = std::move(savedNames);
    }
    Publish();
    return true;
}

void GameSetupModel::Publish() {
    // Until InitSlots or LoadSetup has built a list here, nothing is stored.
    if (!IsHost() || !listOwned_) return;
    std::uint32_t open = 0;
    for (const SetupSlotRecord& r : list_.records) {
        if (r.state == kSlotOpen) ++open;
    }
    list_.seed = session_.TickCount();
    session_.StoreGameData(WriteSetupSlotList(list_), record_);
    session_.SetGroupSize(open);
}

// --- host changes ---

bool GameSetupModel::SetSlotState(std::uint32_t slot, std::uint8_t state, std::uint8_t controller) {
    // The setters share one convention: false means that this machine is not the host, while a
    // request that is refused or changes nothing returns true.
    if (!IsHost()) return false;
    if (!joinsAccepted_ || slot >= SlotCount() || IsFixedByMap(slot) || state > kSlotOccupied ||
        controller > kControllerObserverPlace)
        return true;
    SetupSlotRecord& r = list_.records[slot];
    if (r.state == state && r.controller == controller) return true;
    // Only a joining player makes a human seat.
    if (state == kSlotOccupied && controller == kControllerHuman) return true;
    const bool computer = state == kSlotOccupied;
    if (computer && IsSlotUnavailable(slot)) return true;
    if (r.state == kSlotOccupied) {
        // The player is told to go before ClearSlot wipes the id. His later leave event then finds
        // no slot and changes nothing.
        if (r.playerId != 0) session_.KickPlayer(r.playerId, kKickSlotChanged);
        ClearSlot(slot);
    }
    if (computer) {
        OccupySlot(slot, 0, controller);
    } else {
        r.state = state;
        r.controller = controller;
    }
    Notify(kSetupSlotState, slot);
    Publish();
    return true;
}

bool GameSetupModel::SetTeam(std::uint32_t slot, std::uint8_t team) {
    if (!IsHost()) return false;
    if (!joinsAccepted_ || !teamChanges_ || slot >= SlotCount() || IsSavedGame() || team > kNoTeam) return true;
    SetupSlotRecord& r = list_.records[slot];
    if (team == kNoTeam && r.state == kSlotOccupied && r.controller != kControllerHuman) return true;
    if (TeamsFixed()) {
        if (r.state != kSlotOccupied) return true;
        // With fixed teams the player moves to an open slot of the wanted team, if there is one,
        // rather than the slot changing its team.
        const std::uint32_t to = FindOpenSlotOfTeam(team, slot);
        if (to == SlotCount()) return true;
        MoveSlot(slot, to);
        Notify(kSetupPlayerMoved, slot, to);
        Publish();
        return true;
    }
    if (team == r.team) return true;
    if (team != kNoTeam && (team >= teamCount_ || IsSlotUnavailable(slot))) return true;
    if (team == kNoTeam) {
        // An observer holds neither colour nor race, so both are reset; coming into play again
        // gives a free colour.
        ReleaseColour(slot);
        r.race = kRandomRace;
    } else if (r.team == kNoTeam && !SettingsFixed()) {
        TakeColour(slot, FindFreeColour());
    }
    r.team = team;
    Notify(kSetupTeam, slot, team);
    Publish();
    return true;
}

bool GameSetupModel::SetColour(std::uint32_t slot, std::uint8_t colour) {
    if (!IsHost()) return false;
    // A colour that is taken, the slot's own included, is refused here, so TakeColour gives
    // exactly the one asked for.
    if (!joinsAccepted_ || slot >= SlotCount() || !IsColourFree(colour) || SettingsFixed() || IsSavedGame())
        return true;
    TakeColour(slot, colour);
    Notify(kSetupColour, slot, colour);
    Publish();
    return true;
}

bool GameSetupModel::SetRace(std::uint32_t slot, std::uint8_t race) {
    if (!IsHost()) return false;
    if (!joinsAccepted_ || slot >= SlotCount() || SettingsFixed() || RacesFixed() || IsSavedGame() ||
        !IsRaceBits(race) || list_.records[slot].race == race)
        return true;
    list_.records[slot].race = race;
    Notify(kSetupRace, slot, race);
    Publish();
    return true;
}

bool GameSetupModel::SetSlotMapStatus(std::uint32_t slot, std::uint8_t status) {
    if (!IsHost()) return false;
    if (slot >= SlotCount() || list_.records[slot].mapStatus == status) return true;
    SetupSlotRecord& r = list_.records[slot];
    r.mapStatus = status;
    Notify(kSetupMapStatus, slot, status);
    Publish();
    // The failed status is published before the player is sent away; the seat is cleared when the
    // leave event arrives.
    if (status == kMapStatusFailed && r.playerId != 0) session_.KickPlayer(r.playerId, kKickMapFailed);
    RecountPending();
    return true;
}

// --- requests ---

void GameSetupModel::RequestTeam(std::uint8_t team) {
    session_.SendToHost(kMessageTeam, team, record_);
}

void GameSetupModel::RequestColour(std::uint8_t colour) {
    session_.SendToHost(kMessageColour, colour, record_);
}

void GameSetupModel::RequestRace(std::uint8_t race) {
    session_.SendToHost(kMessageRace, race, record_);
}

// Tells whether a control of the slot is open to the viewer: a player edits his own row, and the
// host also the rows of computers.
bool GameSetupModel::CanEditSlot(int control, std::uint32_t slot, bool isHost, bool isOwn) const {
    if (!joinsAccepted_ || slot >= SlotCount()) return false;
    const SetupSlotRecord& r = list_.records[slot];
    const bool hostOnComputer = isHost && r.state == kSlotOccupied && r.controller != kControllerHuman;
    switch (control) {
        case kControlState:
            return isHost && !isOwn && !IsFixedByMap(slot) && !IsSavedGame();
        case kControlRace:
            return !SettingsFixed() && (isOwn || hostOnComputer) && r.team != kNoTeam && !RacesFixed() &&
                   !IsSavedGame();
        case kControlColour:
            return !IsSavedGame() && (isOwn || (!SettingsFixed() && hostOnComputer));
        case kControlTeam:
            return !SettingsFixed() && (isOwn || hostOnComputer) && r.team != kNoTeam && !IsSavedGame();
        default:
            return false;
    }
}

// --- handlers ---

void GameSetupModel::OnSlotsReceived(std::span<const std::uint8_t> bytes) {
    // The host's list is the source; taking its stored copy back could undo newer edits.
    if (IsHost()) return;
    SetupSlotList received;
    // Read into a local list, so malformed bytes leave the present one untouched.
    if (!ReadSetupSlotList(bytes, received)) return;
    list_ = std::move(received);
    ReownColours();
    listPresent_ = true;
    if (teamCount_ == 0) teamCount_ = CountTeams();
    RecountPending();
    Notify(kSetupListChanged);
}

void GameSetupModel::OnPlayerJoined(std::uint8_t playerId, std::span<const std::uint8_t> sessionInfo) {
    if (!IsHost()) {
        if (FindSlotById(playerId) != SlotCount()) Notify(kSetupListChanged);
        return;
    }
    const bool seatable = IsSavedGame() || (joinsAccepted_ && slotsOpen_);
    if (!seatable || !AssignJoiningPlayer(playerId, sessionInfo)) session_.RefusePlayer(playerId, kRefuseNoSlot);
}

void GameSetupModel::OnPlayerLeft(std::uint8_t playerId) {
    RemovePlayerById(playerId);
}

void GameSetupModel::OnLaunchState(std::uint32_t value) {
    // State 1 is left to OnMapReady, which also applies the map.
    if (value != 1) launchState_ = value;
    Notify(kSetupLaunchState);
}

void GameSetupModel::OnMapProgress(std::span<const std::pair<std::uint8_t, std::uint8_t>> statuses) {
    // Runs backwards, so with two entries for one player the first in the list is applied last and
    // stays.
    for (auto it = statuses.rbegin(); it != statuses.rend(); ++it) SetSlotMapStatus(FindSlotById(it->first), it->second);
}

bool GameSetupModel::ApplyMapPath(const char* const path) {
    GameDescription description;
    MapPlayers players;
    if (!session_.ApplyMapPath(path, record_, description, players)) {
        session_.LeaveGame(kLeaveFailed, record_);
        return false;
    }
    map_ = players;
    gameFlags_ = description.gameFlags;
    // Guests take their slots from the host's list, and a saved game has its own from LoadSetup.
    if (!IsHost() || IsSavedGame()) return true;
    // The local player is not seated here but after the notice below, so the listener knows the
    // new list before it hears of a seat in it.
    InitSlots((description.settings & kSettingObservers) != 0, false,
              (description.settings & kSettingRacesFixed) != 0, description.settings);
    Notify(kSetupListChanged);
    AssignJoiningPlayer(session_.LocalSlot(record_));
    Publish();
    return true;
}

void GameSetupModel::OnMapReady(const std::uint32_t value, const char* const path) {
    launchState_ = value;
    std::uint8_t ownStatus = kMapStatusFailed;
    if (value == 1) {
        if (!ApplyMapPath(path)) return;
        mapKind_ = session_.MapKind(path);
        if (mapKind_ == 0 && (gameFlags_ & kGameFlagBuiltInMap) != 0) mapKind_ = kMapKindBuiltIn;
        mapReady_ = true;
        ownStatus = kMapStatusDone;
    }
    SetSlotMapStatus(FindSlotById(session_.LocalSlot(record_)), ownStatus);
    Notify(kSetupLaunchState);
    if (launchState_ == 1) Notify(kSetupMapKind, mapKind_);
}

void GameSetupModel::OnPlayerMessage(std::uint8_t messageId, std::uint8_t senderId, std::uint8_t value) {
    const std::uint32_t slot = FindSlotById(senderId);
    // The slot comes from the sender and not from the message, so a player can change his own seat
    // and no other.
    if (slot == SlotCount()) return;
    if (messageId == kMessageTeam) SetTeam(slot, value);
    if (messageId == kMessageColour) SetColour(slot, value);
    if (messageId == kMessageRace) SetRace(slot, value);
}

}  // namespace tessera::frontend
