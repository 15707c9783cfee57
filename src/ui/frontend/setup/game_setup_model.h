#pragma once
// The setup slots of one connection record before a game starts. The host seats joining players,
// applies changes and publishes the list after every change; participants receive it and ask the
// host for team, colour and race changes with player messages 17, 18 and 19.
//
// Colours stay unique: the colour owner table names, for each colour, the one slot whose record
// holds it (12 free), and every change goes through TakeColour and ReleaseColour.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/frontend/frontend_names.h"
#include "ui/frontend/setup/setup_session.h"
#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera::frontend {

// What the map says of its player p.
struct MapPlayer {
    std::uint8_t controller = 0;
    std::uint8_t team = 0;
    std::uint8_t colour = 0;
    std::uint8_t race = kRandomRace;
};
struct MapPlayers {
    std::array<MapPlayer, kMaxSetupSlots> players{};
    std::uint32_t playerLimit = kMaxSetupSlots;
};

// The map players a list seats: those with controller 0 or 1 up to the limit (count), then with
// observer places those with controller 5 (total). Unused entries of the table are 12.
void GetOpenPlayerSlots(const MapPlayers& map, bool withObservers, std::array<std::uint32_t, kMaxSetupSlots>& table,
                        std::uint32_t& count, std::uint32_t& total);

struct SetupChangeRecord {
    std::uint32_t kind = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

enum SetupChange : std::uint32_t {
    kSetupListChanged = 0,
    kSetupPlayerSeated = 1,
    kSetupSlotCleared = 2,
    kSetupMapStatus = 4,
    kSetupLaunchState = 5,
    kSetupPendingDownloads = 6,
    kSetupMapKind = 7,
    kSetupSlotState = 8,
    kSetupTeam = 9,
    kSetupPlayerMoved = 10,
    kSetupColour = 11,
    kSetupRace = 12,
};

// Control kinds of CanEditSlot.
enum SetupControl : int { kControlState = 0, kControlRace = 1, kControlColour = 2, kControlTeam = 3 };

class GameSetupModel {
  public:
    GameSetupModel(SetupSession& session, int record);
    ~GameSetupModel();
    GameSetupModel(const GameSetupModel&) = delete;
    GameSetupModel& operator=(const GameSetupModel&) = delete;

    std::uint32_t Mode() const { return mode_; }
    void SetMode(std::uint32_t mode);
    bool IsSavedGame() const { return mode_ == kModeSavedGame; }
    bool ListPresent() const { return listPresent_; }
    const SetupSlotList& List() const { return list_; }
    std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(list_.records.size()); }
    std::uint32_t TeamCount() const { return teamCount_; }
    int Record() const { return record_; }
    void SetRecord(int record) { record_ = record; }
    bool JoinsAccepted() const { return joinsAccepted_; }
    void SetJoinsAccepted(bool on) { joinsAccepted_ = on; }
    bool SlotsOpen() const { return slotsOpen_; }
    void SetSlotsOpen(bool on) { slotsOpen_ = on; }
    bool TeamChangesAllowed() const { return teamChanges_; }
    void SetTeamChangesAllowed(bool on) { teamChanges_ = on; }
    std::uint32_t LaunchState() const { return launchState_; }
    std::uint32_t PendingDownloads() const { return pendingDownloads_; }
    bool MapReady() const { return mapReady_; }
    std::uint32_t MapKind() const { return mapKind_; }
    bool TeamsFixed() const { return (list_.flags & kListTeamsFixed) != 0; }
    bool SettingsFixed() const { return (list_.flags & kListSettingsFixed) != 0; }
    bool RacesFixed() const { return (list_.flags & kListRacesFixed) != 0; }
    const std::array<std::uint32_t, kMaxSetupSlots>& ColourOwners() const { return colourOwner_; }

    // The game's map players; the defaults and InitSlots read them.
    void SetMapPlayers(const MapPlayers& map) { map_ = map; }
    void SetListener(std::function<void(const SetupChangeRecord&)> listener) { listener_ = std::move(listener); }

    // Host operations: false when this side does not host the record; true otherwise, also when
    // the request breaks a rule and changes nothing.
    bool InitSlots(bool observerPlaces, bool seatLocalPlayer, bool racesFixed, std::uint32_t gameSettings);
    // A saved game's setup: the humans' seats open again. The names are those of the players who
    // held the seats when the game was saved, by slot (none, or an empty one, where unknown).
    bool LoadSetup(const SetupSlotList& list, std::vector<std::string> savedNames = {});
    bool SetSlotState(std::uint32_t slot, std::uint8_t state, std::uint8_t controller);
    bool SetTeam(std::uint32_t slot, std::uint8_t team);
    bool SetColour(std::uint32_t slot, std::uint8_t colour);
    bool SetRace(std::uint32_t slot, std::uint8_t race);
    bool SetSlotMapStatus(std::uint32_t slot, std::uint8_t status);
    // Seats a player; false when no slot takes it. In a saved game its session info must name an
    // open seat or a seat of a player from another machine; it then takes the open such seat
    // whose saved player had its name, or else the seat named, or when another joiner took that,
    // the next open such seat.
    bool AssignJoiningPlayer(std::uint8_t playerId, std::span<const std::uint8_t> sessionInfo = {});
    bool RemovePlayerById(std::uint8_t playerId);
    void Publish();
    // The map of a finished transfer or of the host's choice: the game takes it, and a host
    // outside a saved game builds the slots afresh for it and sits down. False (the game is left)
    // when the map cannot be taken.
    bool ApplyMapPath(const char* path);

    // The session events of the record (handlers 0 to 5) and player messages 17 to 19 (6 to 8);
    // registered once, and again only after UnregisterHandlers.
    void RegisterHandlers();
    void UnregisterHandlers();
    // Delivers a session event or player message under its handler number.
    int HandleEvent(std::int32_t handler, const platform::objects::Event* event);

    // Participant requests to the host.
    void RequestTeam(std::uint8_t team);
    void RequestColour(std::uint8_t colour);
    void RequestRace(std::uint8_t race);

    bool CanEditSlot(int control, std::uint32_t slot, bool isHost, bool isOwn) const;

    // Slot indexes answer the slot count when none.
    std::uint32_t FindSlotById(std::uint8_t playerId) const;
    std::uint32_t FindFirstOpenSlot() const;
    std::uint32_t FindOpenSlotOfTeam(std::uint8_t team, std::uint32_t start) const;
    std::uint8_t FindFreeColour() const;
    std::uint8_t NextFreeColour(std::uint8_t colour, bool upward) const;
    bool IsColourFree(std::uint8_t colour) const;
    bool IsSlotUnavailable(std::uint32_t slot) const;
    std::uint32_t CountTeams() const;
    std::uint8_t DefaultController(std::uint32_t slot) const;
    std::uint8_t DefaultTeam(std::uint32_t slot) const;
    std::uint8_t DefaultColour(std::uint32_t slot) const;
    std::uint8_t DefaultRace(std::uint32_t slot) const;

    // Session handlers.
    void OnSlotsReceived(std::span<const std::uint8_t> bytes);
    void OnPlayerJoined(std::uint8_t playerId, std::span<const std::uint8_t> sessionInfo = {});
    void OnPlayerLeft(std::uint8_t playerId);
    void OnLaunchState(std::uint32_t value);
    // (player id, status) pairs, applied from the last to the first.
    void OnMapProgress(std::span<const std::pair<std::uint8_t, std::uint8_t>> statuses);
    void OnPlayerMessage(std::uint8_t messageId, std::uint8_t senderId, std::uint8_t value);
    // The session's word that the map is ready (value 1) or cannot be had (any other value).
    void OnMapReady(std::uint32_t value, const char* path);

  private:

    bool IsHost() const;
    // The seat a joiner of a saved game by the name takes for the seat its session info names;
    // the slot count when none.
    std::uint32_t SavedSeatOf(std::uint32_t named, const std::string& name) const;
    // The slot's map player, or nullptr.
    const MapPlayer* MapPlayerOf(std::uint32_t slot) const;
    bool IsFixedByMap(std::uint32_t slot) const;
    bool OccupySlot(std::uint32_t slot, std::uint8_t playerId, std::uint8_t controller);
    bool ClearSlot(std::uint32_t slot);
    void MoveSlot(std::uint32_t from, std::uint32_t to);
    void ReleaseColour(std::uint32_t slot);
    // Gives the slot the colour, or the first free one when another slot holds it.
    void TakeColour(std::uint32_t slot, std::uint8_t colour);
    void ReownColours();
    // Pending downloads are the occupied player slots whose map status is below 100; a change is
    // told (notification 6).
    void RecountPending();
    void Notify(std::uint32_t kind, std::uint32_t first = 0, std::uint32_t second = 0);

    SetupSession& session_;
    int record_;
    std::uint32_t mode_ = kModeNone;
    bool listPresent_ = false;
    bool listOwned_ = false;
    SetupSlotList list_;
    // In a saved game, the seats its players from other machines held (not the host's).
    std::vector<bool> savedGuestSeats_;
    // The names of the players who held those seats, by slot.
    std::vector<std::string> savedGuestNames_;
    bool joinsAccepted_ = true;
    bool slotsOpen_ = true;
    bool teamChanges_ = true;
    std::uint32_t teamCount_ = 0;
    std::array<std::uint32_t, kMaxSetupSlots> slotToMap_;
    std::array<std::uint32_t, kMaxSetupSlots> colourOwner_;
    std::uint32_t launchState_ = 1;
    std::uint32_t pendingDownloads_ = 0;
    bool mapReady_ = false;
    std::uint32_t mapKind_ = 0;
    std::uint32_t gameFlags_ = 0;
    bool registered_ = false;
    ModelSessionListener<GameSetupModel> sessionListener_{*this};
    MapPlayers map_;
    std::function<void(const SetupChangeRecord&)> listener_;
};

}  // namespace tessera::frontend
