#pragma once
// One player of a game: its slot and controller, its statistics, its alliances, its per-code
// counts, its selection and the listeners of its unit events. Everything here is simulation
// state, saved with the game and equal on every machine.
//
// The 16 records are indexed 0 to 15: 0 to 11 are the playing slots, 12 is the hostile neutral
// player and 15 the passive neutral player; 13 and 14 own nothing.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "game/handle_listeners.h"
#include "game/selection.h"
#include "object/object_handle.h"

namespace tessera {

inline constexpr int kPlayerCount = 16;
inline constexpr int kPlayingSlotCount = 12;
inline constexpr int kHostileNeutralPlayer = 12;
inline constexpr int kPassiveNeutralPlayer = 15;

// Whether the slot takes part in the game.
enum class PlayingState : std::uint8_t { kEmpty = 0, kPlaying = 1, kLeft = 2 };
// Who plays the slot (the control word): rules treat the user (0) and the computer (1) apart
// from everything else.
enum class Controller : std::uint8_t { kUser = 0, kComputer = 1, kNeutral = 2, kRescuable = 3 };
inline constexpr std::uint8_t kLastController = 3;

// Statistics are signed 32-bit values by number.
inline constexpr std::uint32_t kPlayerStatCount = 16;
inline constexpr std::uint32_t kStatGold = 1;    // in tenths, 0 to kMaxGoldOrLumber
inline constexpr std::uint32_t kStatLumber = 2;  // in tenths, 0 to kMaxGoldOrLumber
inline constexpr std::uint32_t kStatSupplyProvided = 4;
inline constexpr std::uint32_t kStatSupplyUsed = 5;    // production refuses what would pass 90
inline constexpr std::uint32_t kStatBountySwitch = 7;  // nonzero: kills of the player's units pay a bounty
inline constexpr std::uint32_t kStatOutOfPlay = 11;    // the state word: nonzero once out of play
inline constexpr std::int32_t kMaxGoldOrLumber = 10'000'000;

// The value a statistic stores for value: gold and lumber above kMaxGoldOrLumber as unsigned
// become 0 when negative and kMaxGoldOrLumber otherwise; other statistics store any value.
std::int32_t ClampPlayerStat(std::uint32_t stat, std::int32_t value);

// What a player grants other players, one 16-bit mask each (bit i: player i). What the masks
// mean to the rules is said once, in game/player_relations.h.
enum class Alliance : std::uint8_t { kFriendly = 0, kSharedVision = 1, kSharedControl = 2 };
inline constexpr std::uint32_t kAllianceKinds = 3;

// Counts by code (unit types, upgrades), ascending by code; codes counted 0 are not kept.
class TypeCounts {
  public:
    // Codes one player may count; a load refuses more.
    static constexpr std::uint32_t kMaxCodes = 4096;

    std::int32_t Get(TypeCode code) const;
    // False (nothing changed) when a new code would pass kMaxCodes.
    bool Add(TypeCode code);
    // Nothing for a code counted 0: a count never goes below 0.
    void Remove(TypeCode code);
    const std::vector<std::pair<TypeCode, std::int32_t>>& Entries() const { return counts_; }

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    std::vector<std::pair<TypeCode, std::int32_t>> counts_;
};

// Player-side unit event codes, heard by the player's listeners (the unit side is
// kFirstUnitEventCode and up, on the unit).
inline constexpr std::uint32_t kFirstPlayerUnitEventCode = 0x80218;
inline constexpr std::uint32_t kLastPlayerUnitEventCode = 0x80233;
inline constexpr std::uint32_t kPlayerUnitSelected = 0x80218;
inline constexpr std::uint32_t kPlayerUnitDeselected = 0x80219;
inline constexpr std::uint32_t kPlayerUnitOrdered = 0x80226;
inline constexpr std::uint32_t kPlayerUnitPointOrdered = 0x80227;
inline constexpr std::uint32_t kPlayerUnitTargetOrdered = 0x80228;
inline constexpr std::uint32_t kPlayerUnitLoaded = 0x80233;
// Heard by the player's availability listeners when something an ability's requirements read
// changes: a finished unit counted or no longer counted, an upgrade level gained.
inline constexpr std::uint32_t kPlayerAvailabilityChanged = 0x80261;

// What the game setup gives a player: its team (kNoPlayerTeam: none, which an observer has), its
// race (1, 2, 4, 8, or 32 for random; 0 before any setup) and its name, at most kPlayerNameLimit
// bytes (a computer's is the definition strings' computer name, a human's the network name).
inline constexpr std::uint8_t kNoPlayerTeam = 12;
inline constexpr std::uint8_t kLastPlayerColour = 15;
inline constexpr std::uint8_t kLastPlayerRace = 32;
inline constexpr std::size_t kPlayerNameLimit = 32;

// Bits of the player's flag word that the rules read: the units of a player with
// kPlayerFlagShortSight see no farther than a little beyond the range they acquire targets in.
inline constexpr std::uint32_t kPlayerFlagShortSight = 0x2;
// A worked mine hands a player with kPlayerFlagSingleLoad one unit of gold a delivery, whatever
// its load.
inline constexpr std::uint32_t kPlayerFlagSingleLoad = 0x4;

// How the player's game ended: not yet, won (every opponent defeated) or lost (defeated, left,
// or its game ended). Once decided it stays.
enum class GameOutcome : std::uint8_t { kUndecided = 0, kWon = 1, kLost = 2 };

// A listed hero's state: alive, fallen (its first report) or gone (its body left the world).
enum class HeroState : std::uint8_t { kAlive = 0, kFallen = 1, kGone = 2, kNotListed = 3 };

class Player {
  public:
    explicit Player(int index = 0);

    int Index() const { return index_; }

    // --- slot (set up when the game starts) ---
    // The network slot of the player's participant; 0 when none.
    std::uint8_t SlotId() const { return slotId_; }
    void SetSlotId(std::uint8_t slot) { slotId_ = slot; }
    PlayingState GetPlayingState() const { return playingState_; }
    void SetPlayingState(PlayingState state) { playingState_ = state; }
    Controller GetController() const { return controller_; }
    void SetController(Controller controller) { controller_ = controller; }
    bool IsPlaying() const { return playingState_ == PlayingState::kPlaying; }
    // The state word (statistic 11).
    bool IsOutOfPlay() const { return Stat(kStatOutOfPlay) != 0; }
    // The in-play test: a playing player not out of play may send every command (pause
    // included); any other may send only the few commands of a player who has left.
    bool MayAct() const { return IsPlaying() && !IsOutOfPlay(); }

    // --- what the setup chose ---
    // A player not set up keeps its number's colour.
    std::uint8_t Colour() const { return colour_; }
    void SetColour(std::uint8_t colour) { colour_ = colour <= kLastPlayerColour ? colour : colour_; }
    std::uint8_t Race() const { return race_; }
    void SetRace(std::uint8_t race) { race_ = race <= kLastPlayerRace ? race : race_; }
    std::uint8_t Team() const { return team_; }
    void SetTeam(std::uint8_t team) { team_ = team < kNoPlayerTeam ? team : kNoPlayerTeam; }
    // An observer watches the game and plays no side.
    bool IsObserver() const { return observer_; }
    void SetObserver(bool observer) { observer_ = observer; }
    const std::string& Name() const { return name_; }
    // Cut at the first terminator and at kPlayerNameLimit bytes.
    void SetName(std::string_view name);

    // --- result (game/player_results.h decides it) ---
    GameOutcome Result() const { return result_; }
    // The first result word: 0 only for a player who won.
    std::uint32_t ResultWord() const { return result_ == GameOutcome::kWon ? 0u : 1u; }
    // Nothing once a result is decided.
    void DecideResult(GameOutcome result);
    // Whether the player has owned a living unit in this game: only then can losing its last
    // one defeat it.
    bool HasFielded() const { return fielded_; }
    void SetFielded() { fielded_ = true; }

    // --- statistics ---
    // 0 for a number out of range.
    std::int32_t Stat(std::uint32_t stat) const { return stat < kPlayerStatCount ? stats_[stat] : 0; }
    // Stores ClampPlayerStat(stat, value); nothing for a number out of range. Supply raises its
    // high-water mark.
    void SetStat(std::uint32_t stat, std::int32_t value);
    // Adds amount to the statistic: gold and lumber in tenths (an amount of 1 adds 10) and
    // clamped, others as given (signed 32-bit wrap-around).
    void AddResource(std::uint32_t stat, std::int32_t amount);
    // The largest value supply provided (4) or used (5) has held; 0 for other statistics.
    std::int32_t StatPeak(std::uint32_t stat) const;

    // --- alliances ---
    std::uint16_t AllianceMask(Alliance kind) const { return alliances_[static_cast<std::uint32_t>(kind)]; }
    bool Grants(Alliance kind, int other) const;
    // Nothing for another player out of 0..15.
    void SetAlliance(Alliance kind, int other, bool on);

    // --- counts by code ---
    // The first count: units of a type counted as finished. The second: units of a type not
    // finished yet, and the levels gained of an upgrade code. The third form of adding counts
    // a unit in the second count for creators that book it apart from production.
    void AddTypeCount1(TypeCode code);
    void AddTypeCount2(TypeCode code) { typeCounts2_.Add(code); }
    void AddTypeCount3(TypeCode code) { typeCounts2_.Add(code); }
    void RemoveTypeCount1(TypeCode code);
    void RemoveTypeCount2(TypeCode code) { typeCounts2_.Remove(code); }
    const TypeCounts& TypeCount1() const { return typeCounts1_; }
    const TypeCounts& TypeCount2() const { return typeCounts2_; }
    // An upgrade's levels are its second count: a new level raises it, and the upgrade may gain
    // one more while the count is below the highest level the upgrade has.
    void AddUpgradeLevel(TypeCode upgrade);
    std::int32_t UpgradeLevel(TypeCode upgrade) const { return typeCounts2_.Get(upgrade); }
    bool MayGainUpgradeLevel(TypeCode upgrade, std::int32_t maxLevel) const {
        return UpgradeLevel(upgrade) < maxLevel;
    }

    // The upgrades the player's structures research now, by code: a research raises its code's
    // count as it starts and lowers it as it ends, finished or not.
    void BeginResearch(TypeCode upgrade) { researching_.Add(upgrade); }
    void EndResearch(TypeCode upgrade) { researching_.Remove(upgrade); }
    std::int32_t ResearchCount(TypeCode upgrade) const { return researching_.Get(upgrade); }

    // --- what the units code reads and counts ---
    std::uint32_t FlagWord() const { return flagWord_; }
    void SetFlagWord(std::uint32_t word) { flagWord_ = word; }
    bool HasFlag(std::uint32_t bit) const { return (flagWord_ & bit) != 0; }
    bool TakesSingleLoads() const { return HasFlag(kPlayerFlagSingleLoad); }
    // A unit of the type killed by one of the player's units: counted by its type, and a hero
    // also as a hero kill.
    void CountKill(TypeCode type, bool hero);
    std::int32_t HeroKills() const { return heroKills_; }
    std::int32_t KillsOfType(TypeCode type) const { return kills_.Get(type); }
    // The players (bit i: player i) that this player opens its resource sources to: a new
    // source of a neutral player is marked as a source for each of them.
    std::uint16_t SourceMask() const { return sourceMask_; }
    void SetSource(int other, bool on);
    // What share of the experience they earn the player's heroes gain; all of it at first.
    Real ExperienceRate() const { return experienceRate_; }
    void SetExperienceRate(Real rate) { experienceRate_ = rate; }

    // --- heroes ---
    // The player's heroes in the order they were added, three words each (the hero's type code
    // and its handle's index and serial); the game's result record reports the first three.
    using HeroEntry = std::array<std::uint32_t, 3>;
    // A listed hero keeps its place: adding it again (a revived hero) marks it alive. False
    // (nothing listed) once kMaxHeroes are listed.
    static constexpr std::uint32_t kMaxHeroes = 1024;
    bool AddHero(const HeroEntry& hero);
    const std::vector<HeroEntry>& Heroes() const { return heroes_; }
    // A dead hero's reports: the first (0) when it falls, the second (1) when its body has left
    // the world. A hero not listed yet is listed by its first report; other report numbers and
    // a second report of a hero that never fell change nothing.
    void ReportDeadHero(const HeroEntry& hero, std::int32_t report);
    // A hero removed from the game leaves the list; false when it was not listed.
    bool RemoveHero(ObjectHandle hero);
    HeroState StateOfHero(const HeroEntry& hero) const;
    // A hero changing hands leaves this list for the other player's, keeping its state; false
    // (nothing changes) when it is not listed here or the other list is full.
    bool MoveHeroTo(const HeroEntry& hero, Player& other);
    // A unit of the player's left play: its selection lets go of it.
    void UnitLeaves(ObjectHandle unit) { selection_.Remove(unit); }

    Selection& GetSelection() { return selection_; }
    const Selection& GetSelection() const { return selection_; }

    // Listeners of the player-side unit event codes.
    HandleListeners& Listeners() { return listeners_; }
    const HandleListeners& Listeners() const { return listeners_; }
    // Listeners of a change of the food the player has (kStatSupplyProvided) or uses
    // (kStatSupplyUsed), by the statistic's number: each hears, as an event of that code, the
    // value it subscribed with. A queue short of food waits on them.
    HandleListeners& StatListeners() { return statListeners_; }
    const HandleListeners& StatListeners() const { return statListeners_; }
    // Listeners of kPlayerAvailabilityChanged: abilities waiting for their requirements.
    HandleListeners& AvailabilityListeners() { return availabilityListeners_; }
    const HandleListeners& AvailabilityListeners() const { return availabilityListeners_; }

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);
    // The values of the units code, saved after the players from game state version 4 on: the
    // flag word, the hero kills and the kills by type.
    template <typename Io, typename Self>
    static void TransferUnitValues(Io& io, Self& self);
    // Saved after the tracked destructables from game state version 5 on: the source mask and
    // the experience rate (its bits).
    template <typename Io, typename Self>
    static void TransferSourceAndExperience(Io& io, Self& self);
    // Saved after the heroes named by type from game state version 6 on: the hero list with
    // each hero's state.
    template <typename Io, typename Self>
    static void TransferHeroes(Io& io, Self& self);
    // Saved after the time of day from game state version 8 on: the name, colour, race, team and
    // observer flag.
    template <typename Io, typename Self>
    static void TransferSetup(Io& io, Self& self);
    // Saved after the setups from game state version 9 on: the result and whether the player has
    // fielded a unit.
    template <typename Io, typename Self>
    static void TransferResult(Io& io, Self& self);
    // Saved after the quests and dialogs from game state version 11 on: the food listeners.
    template <typename Io, typename Self>
    static void TransferStatListeners(Io& io, Self& self) {
        HandleListeners::Transfer(io, self.statListeners_);
    }
    // Saved after the food listeners from game state version 12 on.
    template <typename Io, typename Self>
    static void TransferAvailabilityListeners(Io& io, Self& self) {
        HandleListeners::Transfer(io, self.availabilityListeners_);
    }
    // Saved after the availability listeners from game state version 13 on.
    template <typename Io, typename Self>
    static void TransferResearchCounts(Io& io, Self& self) {
        TypeCounts::Transfer(io, self.researching_);
    }

  private:
    void RaisePeak(std::uint32_t stat);
    void NotifyAvailabilityChanged();

    int index_;
    std::uint8_t slotId_ = 0;
    PlayingState playingState_ = PlayingState::kEmpty;
    Controller controller_ = Controller::kUser;
    std::array<std::int32_t, kPlayerStatCount> stats_{};
    std::int32_t supplyProvidedPeak_ = 0;
    std::int32_t supplyUsedPeak_ = 0;
    std::array<std::uint16_t, kAllianceKinds> alliances_{};
    TypeCounts typeCounts1_;
    TypeCounts typeCounts2_;
    TypeCounts researching_;
    Selection selection_;
    HandleListeners listeners_{kFirstPlayerUnitEventCode, kLastPlayerUnitEventCode};
    HandleListeners statListeners_{kStatSupplyProvided, kStatSupplyUsed};
    HandleListeners availabilityListeners_{kPlayerAvailabilityChanged, kPlayerAvailabilityChanged};
    std::uint32_t flagWord_ = 0;
    std::int32_t heroKills_ = 0;
    TypeCounts kills_;
    std::vector<HeroEntry> heroes_;
    std::vector<HeroState> heroStates_;
    std::uint16_t sourceMask_ = 0;
    Real experienceRate_ = 1.0f;
    std::uint8_t colour_;
    std::uint8_t race_ = 0;
    std::uint8_t team_ = kNoPlayerTeam;
    bool observer_ = false;
    std::string name_;
    GameOutcome result_ = GameOutcome::kUndecided;
    bool fielded_ = false;
};

template <typename Io, typename Self>
void TypeCounts::Transfer(Io& io, Self& self) {
    auto count = static_cast<std::uint32_t>(self.counts_.size());
    io.Count(count, kMaxCodes, 8);
    if constexpr (Io::kLoading) self.counts_.resize(count);
    const std::pair<TypeCode, std::int32_t>* previous = nullptr;
    for (auto& entry : self.counts_) {
        io.U32(entry.first);
        io.I32(entry.second);
        io.Require(entry.second > 0 && (previous == nullptr || entry.first > previous->first));
        previous = &entry;
    }
}

// Saved form, in this order: slot id, playing state, controller, the statistics (count and
// values), the two supply peaks, the alliance masks (count and masks), the two count tables,
// the selection and the listeners. The index is the record's place, not saved.
template <typename Io, typename Self>
void Player::Transfer(Io& io, Self& self) {
    io.U8(self.slotId_);
    auto state = static_cast<std::uint8_t>(self.playingState_);
    io.U8(state);
    io.Require(state <= static_cast<std::uint8_t>(PlayingState::kLeft));
    auto controller = static_cast<std::uint8_t>(self.controller_);
    io.U8(controller);
    io.Require(controller <= kLastController);
    if constexpr (Io::kLoading) {
        self.playingState_ = static_cast<PlayingState>(state);
        self.controller_ = static_cast<Controller>(controller);
    }
    auto stats = kPlayerStatCount;
    io.Count(stats, kPlayerStatCount, 4);
    io.Require(stats == kPlayerStatCount);
    for (std::uint32_t n = 0; n < kPlayerStatCount; ++n) {
        io.I32(self.stats_[n]);
        io.Require(ClampPlayerStat(n, self.stats_[n]) == self.stats_[n]);
    }
    io.I32(self.supplyProvidedPeak_);
    io.I32(self.supplyUsedPeak_);
    auto kinds = kAllianceKinds;
    io.Count(kinds, kAllianceKinds, 2);
    io.Require(kinds == kAllianceKinds);
    for (auto& mask : self.alliances_) io.U16(mask);
    TypeCounts::Transfer(io, self.typeCounts1_);
    TypeCounts::Transfer(io, self.typeCounts2_);
    Selection::Transfer(io, self.selection_);
    HandleListeners::Transfer(io, self.listeners_);
}

template <typename Io, typename Self>
void Player::TransferUnitValues(Io& io, Self& self) {
    io.U32(self.flagWord_);
    io.I32(self.heroKills_);
    io.Require(self.heroKills_ >= 0);
    TypeCounts::Transfer(io, self.kills_);
}

template <typename Io, typename Self>
void Player::TransferSourceAndExperience(Io& io, Self& self) {
    io.U16(self.sourceMask_);
    auto rate = std::bit_cast<std::uint32_t>(self.experienceRate_);
    io.U32(rate);
    if constexpr (Io::kLoading) self.experienceRate_ = std::bit_cast<Real>(rate);
    // A rate the game could not have set: not a number.
    io.Require(self.experienceRate_ == self.experienceRate_);
}

template <typename Io, typename Self>
void Player::TransferHeroes(Io& io, Self& self) {
    auto count = static_cast<std::uint32_t>(self.heroes_.size());
    io.Count(count, kMaxHeroes, 13);
    if constexpr (Io::kLoading) {
        self.heroes_.resize(count);
        self.heroStates_.resize(count);
    }
    for (std::uint32_t n = 0; n < count && !io.Failed(); ++n) {
        for (auto& word : self.heroes_[n]) io.U32(word);
        auto state = static_cast<std::uint8_t>(self.heroStates_[n]);
        io.U8(state);
        io.Require(state <= static_cast<std::uint8_t>(HeroState::kGone));
        if constexpr (Io::kLoading) self.heroStates_[n] = static_cast<HeroState>(state);
    }
}

template <typename Io, typename Self>
void Player::TransferSetup(Io& io, Self& self) {
    auto length = static_cast<std::uint32_t>(self.name_.size());
    io.Count(length, kPlayerNameLimit, 1);
    if constexpr (Io::kLoading) self.name_.assign(length, ' ');
    for (auto& c : self.name_) {
        auto byte = static_cast<std::uint8_t>(c);
        io.U8(byte);
        io.Require(byte != 0);
        if constexpr (Io::kLoading) c = static_cast<char>(byte);
    }
    io.U8(self.colour_);
    io.Require(self.colour_ <= kLastPlayerColour);
    io.U8(self.race_);
    io.Require(self.race_ <= kLastPlayerRace);
    io.U8(self.team_);
    io.Require(self.team_ <= kNoPlayerTeam);
    io.Bool(self.observer_);
}

template <typename Io, typename Self>
void Player::TransferResult(Io& io, Self& self) {
    auto result = static_cast<std::uint8_t>(self.result_);
    io.U8(result);
    io.Require(result <= static_cast<std::uint8_t>(GameOutcome::kLost));
    if constexpr (Io::kLoading) self.result_ = static_cast<GameOutcome>(result);
    io.Bool(self.fielded_);
}

}  // namespace tessera
