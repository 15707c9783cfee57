/*
 * Holds a player's stats, type counts, alliances, result and heroes, and tells listeners when some
 * of them change. Stat changes all pass through SetStat, which clamps, raises the peaks and then
 * notifies, so listeners find the player already up to date. Type counts and upgrades share one
 * availability event. Heroes live in two parallel vectors, entries and states, which must be grown
 * and shrunk together at the same position.
 */
#include "game/player.h"

#include <algorithm>

#include "game/player_result_notice.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

// Gold and lumber are kept in tenths, while AddResource takes whole units: adding 50 gold raises
// the stat by 500.
constexpr std::int32_t kTenths = 10;

bool IsGoldOrLumber(const std::uint32_t stat) {
    return stat == kStatGold || stat == kStatLumber;
}

// Gives the code's place in the sorted counts, or the place to insert it; callers must compare the
// code before using the count. Being a template, it serves both const and mutable counts.
template <typename Counts>
auto FindCode(Counts& counts, const TypeCode code) {
    return std::lower_bound(
        counts.begin(), counts.end(), code,
        [](const std::pair<TypeCode, std::int32_t>& e, TypeCode c) { return e.first < c; });
}

// Nothing for another player out of 0..15.
void SetPlayerBit(std::uint16_t& mask, const int other, const bool on) {
    if (other < 0 || other >= kPlayerCount) return;
    const auto bit = static_cast<std::uint16_t>(1u << other);
    // For player 3 the bit is 0x0008: switching it on turns 0x0001 into 0x0009, switching it off
    // turns that back.
    mask = on ? static_cast<std::uint16_t>(mask | bit) : static_cast<std::uint16_t>(mask & ~bit);
}

}  // namespace

std::int32_t ClampPlayerStat(const std::uint32_t stat, const std::int32_t value) {
    // As unsigned, a negative value is larger than the maximum, so one comparison catches both
    // ends. Stats other than gold and lumber pass unchanged and may be negative.
    if (!IsGoldOrLumber(stat) ||
        static_cast<std::uint32_t>(value) <= static_cast<std::uint32_t>(kMaxGoldOrLumber)) {
        return value;
    }
    return value < 0 ? 0 : kMaxGoldOrLumber;
}

std::int32_t TypeCounts::Get(const TypeCode code) const {
    const auto it = FindCode(counts_, code);
    return it != counts_.end() && it->first == code ? it->second : 0;
}

bool TypeCounts::Add(const TypeCode code) {
    const auto it = FindCode(counts_, code);
    if (it != counts_.end() && it->first == code) {
        ++it->second;
        return true;
    }
    // The limit is on distinct codes; a code already listed is still counted when the list is
    // full.
    if (counts_.size() >= kMaxCodes) return false;
    counts_.insert(it, {code, 1});
    return true;
}

void TypeCounts::Remove(const TypeCode code) {
    const auto it = FindCode(counts_, code);
    if (it == counts_.end() || it->first != code) return;
    // A code that reaches zero leaves the list, so it no longer takes up one of the kMaxCodes
    // places.
    if (--it->second == 0) counts_.erase(it);
}

// An index that has no colour of its own takes colour 0.
Player::Player(const int index)
    : index_(index),
      colour_(static_cast<std::uint8_t>(index >= 0 && index <= kLastPlayerColour ? index : 0)) {}

// The first decision stands: later calls do nothing. The result is stored before the notice goes
// out, so a call back into here from the notice finds it decided and returns.
void Player::DecideResult(const GameOutcome result) {
    if (result_ != GameOutcome::kUndecided || result == GameOutcome::kUndecided) return;
    result_ = result;
    PlayerResultNoticePort::Get().ResultDecided(*this);
}

void Player::SetName(const std::string_view name) {
    // Without a zero byte, find gives npos and substr keeps the whole text. The limit then counts
    // bytes, not characters.
    const std::string_view text = name.substr(0, name.find('\0'));
    name_.assign(text.substr(0, kPlayerNameLimit));
}

void Player::AddTypeCount1(const TypeCode code) {
    // A refused code changes nothing, so nobody is told.
    if (typeCounts1_.Add(code)) NotifyAvailabilityChanged();
}

void Player::RemoveTypeCount1(const TypeCode code) {
    const std::int32_t before = typeCounts1_.Get(code);
    typeCounts1_.Remove(code);
    // Removing a code that is not listed leaves the count at 0 and raises no event.
    if (typeCounts1_.Get(code) != before) NotifyAvailabilityChanged();
}

void Player::AddUpgradeLevel(const TypeCode upgrade) {
    if (typeCounts2_.Add(upgrade)) NotifyAvailabilityChanged();
}

void Player::NotifyAvailabilityChanged() {
    platform::objects::Event event(kPlayerAvailabilityChanged);
    availabilityListeners_.Notify(kPlayerAvailabilityChanged, event);
}

void Player::SetStat(const std::uint32_t stat, const std::int32_t value) {
    if (stat >= kPlayerStatCount) return;
    const std::int32_t before = stats_[stat];
    stats_[stat] = ClampPlayerStat(stat, value);
    RaisePeak(stat);
    // The comparison uses the clamped value, so pushing a stat further past its bound is no
    // change.
    if (stats_[stat] != before && statListeners_.AcceptsCode(stat)) statListeners_.NotifyValueAsCode(stat);
}

void Player::AddResource(const std::uint32_t stat, const std::int32_t amount) {
    if (stat >= kPlayerStatCount) return;
    const std::int32_t scale = IsGoldOrLumber(stat) ? kTenths : 1;
    // Signed 32-bit wrap-around, as the rules count.
    const auto sum =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(stats_[stat]) +
                                  static_cast<std::uint32_t>(amount) * static_cast<std::uint32_t>(scale));
    SetStat(stat, sum);
}

// The mark is the largest value held, compared as signed: supply provided may go below zero,
// and a negative value is no new high.
void Player::RaisePeak(const std::uint32_t stat) {
    if (stat == kStatSupplyProvided) supplyProvidedPeak_ = std::max(supplyProvidedPeak_, stats_[stat]);
    if (stat == kStatSupplyUsed) supplyUsedPeak_ = std::max(supplyUsedPeak_, stats_[stat]);
}

std::int32_t Player::StatPeak(const std::uint32_t stat) const {
    if (stat == kStatSupplyProvided) return supplyProvidedPeak_;
    if (stat == kStatSupplyUsed) return supplyUsedPeak_;
    return 0;
}

bool Player::Grants(const Alliance kind, const int other) const {
    // The range test comes first, as shifting by a negative count is undefined.
    return other >= 0 && other < kPlayerCount && (AllianceMask(kind) & (1u << other)) != 0;
}

void Player::SetAlliance(const Alliance kind, const int other, const bool on) {
    SetPlayerBit(alliances_[static_cast<std::uint32_t>(kind)], other, on);
}

void Player::SetSource(const int other, const bool on) {
    SetPlayerBit(sourceMask_, other, on);
}

void Player::CountKill(const TypeCode type, const bool hero) {
    kills_.Add(type);
    // Counted even when the type list is full and refuses the type.
    if (hero) ++heroKills_;
}

bool Player::AddHero(const HeroEntry& hero) {
    for (std::size_t n = 0; n < heroes_.size(); ++n) {
        if (heroes_[n] != hero) continue;
        // A hero listed before is marked alive again in its old place, which works with a full
        // list too.
        heroStates_[n] = HeroState::kAlive;
        return true;
    }
    if (heroes_.size() >= kMaxHeroes) return false;
    heroes_.push_back(hero);
    heroStates_.push_back(HeroState::kAlive);
    return true;
}

// Report 0 marks the hero fallen, listing it first if need be; report 1 turns a fallen hero into a
// gone one. Report 1 for a living or unlisted hero has no effect, so the two must arrive in that
// order.
void Player::ReportDeadHero(const HeroEntry& hero, const std::int32_t report) {
    if (report != 0 && report != 1) return;
    auto found = std::find(heroes_.begin(), heroes_.end(), hero);
    if (found == heroes_.end()) {
        if (report != 0 || !AddHero(hero)) return;
        // The insertion may have moved the storage, so the iterator is taken anew; the new hero is
        // the last entry.
        found = heroes_.end() - 1;
    }
    HeroState& state = heroStates_[static_cast<std::size_t>(found - heroes_.begin())];
    if (report == 0) {
        state = HeroState::kFallen;
    } else if (state == HeroState::kFallen) {
        state = HeroState::kGone;
    }
}

bool Player::MoveHeroTo(const HeroEntry& hero, Player& other) {
    const auto found = std::find(heroes_.begin(), heroes_.end(), hero);
    // All refusals come before the erasures below, so a refused move leaves both players as they
    // were.
    if (found == heroes_.end() || &other == this || other.heroes_.size() >= kMaxHeroes) return false;
    const auto at = found - heroes_.begin();
    const HeroState state = heroStates_[static_cast<std::size_t>(at)];
    heroes_.erase(found);
    heroStates_.erase(heroStates_.begin() + at);
    if (!other.AddHero(hero)) return false;
    // AddHero has marked the hero alive; this restores the state it had with the former player, so
    // a fallen hero stays fallen.
    other.heroStates_[static_cast<std::size_t>(std::find(other.heroes_.begin(), other.heroes_.end(), hero) -
                                               other.heroes_.begin())] = state;
    return true;
}

bool Player::RemoveHero(const ObjectHandle hero) {
    for (std::size_t n = 0; n < heroes_.size(); ++n) {
        // Just index and serial are compared; the entry's first word plays no part, unlike in the
        // searches by whole entry.
        if (heroes_[n][1] != static_cast<std::uint32_t>(hero.index) ||
            heroes_[n][2] != static_cast<std::uint32_t>(hero.serial))
            continue;
        heroes_.erase(heroes_.begin() + static_cast<std::ptrdiff_t>(n));
        heroStates_.erase(heroStates_.begin() + static_cast<std::ptrdiff_t>(n));
        return true;
    }
    return false;
}

HeroState Player::StateOfHero(const HeroEntry& hero) const {
    const auto found = std::find(heroes_.begin(), heroes_.end(), hero);
    return found == heroes_.end() ? HeroState::kNotListed
                                  : heroStates_[static_cast<std::size_t>(found - heroes_.begin())];
}

}  // namespace tessera
