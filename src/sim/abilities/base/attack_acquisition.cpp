// How the attack ability picks whom to attack on its own: the check of one candidate, the score
// that orders candidates, the periodic search around the owner, the ignore list and the answer to
// being attacked.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

namespace {

constexpr Real kSmallestRange = 32.0f;
constexpr Real kPendingReach = 2000.0f;
constexpr Real kNeutralLeash = 1500.0f;
constexpr Real kPeriodIdle = 0.5f;
constexpr Real kPeriodEngaged = 1.0f;
constexpr Real kFirstAcquireDelay = 0.01f;
constexpr Real kIgnoreSeconds = 10.0f;
constexpr Real kRangeTolerance = 0.001f;
constexpr std::int32_t kFirstNeutralPlayer = 12;
constexpr std::int32_t kArmorKindNone = 4;
// The target-class refusal of a kind the weapons do not take, and the second flag bit of a unit
// for which it refuses outright.
constexpr std::int32_t kStatusNotAllowedKind = 135;
constexpr std::uint32_t kSecondFlagRefusesKind = 0x400;

// Score bits.
constexpr std::uint32_t kScoreMiddlePriority = 15u << 23;
constexpr std::uint32_t kScoreInRange = 0x10;
constexpr std::uint32_t kScoreIsCurrent = 0x4;
constexpr std::uint32_t kScoreMoves = 0x80;
constexpr std::uint32_t kScoreArmored = 0x100;
constexpr std::uint32_t kScoreSlower = 0x8;
constexpr std::uint32_t kScorePlayerOwned = 0x20000000;
constexpr std::uint32_t kScoreLowLife = 0x2000;
constexpr std::uint32_t kScoreMidLife = 0x800;
constexpr std::uint32_t kScoreHighLife = 0x200;
constexpr std::uint32_t kScoreArmed = 0x400000;
constexpr std::uint32_t kScoreFightsBackAi = 0x10000;
constexpr std::uint32_t kScoreFightsBack = 0x20;
constexpr std::uint32_t kScoreUnarmed = 0x10200000;
constexpr std::uint32_t kScoreTargetsOwner = 0x10200003;
constexpr std::uint32_t kScoreTargetsFriend = 0x10200001;
constexpr std::uint32_t kScoreTargetsEnemy = 0x200000;
constexpr std::uint32_t kScoreEnemyRelation = 0x200000;

Vector3 PositionOf(const Unit& unit) { return unit.GetPositionRef()->GetPosition(); }

Real DistanceBetween(const Vector3& a, const Vector3& b) {
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsNeutral(const Unit& unit) { return unit.OwnerPlayerIndex() >= kFirstNeutralPlayer; }

AttackAbility* AttackOf(const Unit& unit) {
    Agent* const agent = UnitAttackAbility(unit);
    return agent != nullptr && IsA(agent->GetTypeCode(), AttackAbility::kTypeCode)
               ? static_cast<AttackAbility*>(agent)
               : nullptr;
}

bool CanMove(const Unit& unit) { return UnitCanMove(unit, true, false); }

// An air unit in flight: its height is not held down.
bool IsAirborne(const Unit& unit) {
    return (unit.unitFlags & kUnitFlagAir) != 0 && unit.heightLockCount <= 0;
}

}  // namespace

// Whether an attack may take the searching owner back depends, while the attack keeps no minimum
// range, only on its owner's player and its combined target mask (the owner and what sees it stay
// as they are through a search), so a search asks it once for each such pair.
struct AttackFightBackAnswers {
    struct Answer {
        std::int32_t player;
        std::uint32_t mask;
        bool allowed;
    };
    static constexpr std::size_t kCapacity = 32;
    std::array<Answer, kCapacity> answers{};
    std::size_t count = 0;

    const Answer* Find(const std::int32_t player, const std::uint32_t mask) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (answers[i].player == player && answers[i].mask == mask) return &answers[i];
        }
        return nullptr;
    }
    void Keep(const std::int32_t player, const std::uint32_t mask, const bool allowed) {
        if (count < kCapacity) answers[count++] = {player, mask, allowed};
    }
};

namespace {

// Whether the armed attack may take the owner, with the answers of the search when it has them.
bool MayAttackBack(const AttackAbility& armed, Unit& owner, AttackFightBackAnswers* const answers) {
    const Unit* const theirs = armed.OwnerUnitOfAbility();
    const bool askedBefore = answers != nullptr && theirs != nullptr && theirs != &owner &&
                             (armed.flags & AttackAbility::kFlagMinimumRange) == 0;
    if (!askedBefore) return armed.AttackCheckTarget(&owner, false) == 0;
    const std::int32_t player = theirs->OwnerPlayerIndex();
    const std::uint32_t mask = armed.AttackCombinedMask();
    if (const AttackFightBackAnswers::Answer* const known = answers->Find(player, mask))
        return known->allowed;
    const bool allowed = armed.AttackCheckTargetFrom(theirs, mask, &owner, false) == 0;
    answers->Keep(player, mask, allowed);
    return allowed;
}

// What a ceiling knows of the search: the attack's current target and the longest range any
// target could be given.
struct CeilingFacts {
    const Unit* current = nullptr;
    Real longestRange = 0;
    // Whether the owner's player is friendly to each player, asked once a search (-1: not yet).
    mutable std::array<std::int8_t, 32> allies = MakeUnknownAllies();

    static std::array<std::int8_t, 32> MakeUnknownAllies() {
        std::array<std::int8_t, 32> unknown{};
        unknown.fill(-1);
        return unknown;
    }
    bool Allied(const Unit& owner, const Unit& other) const {
        const std::int32_t player = other.OwnerPlayerIndex();
        if (player < 0 || player >= static_cast<std::int32_t>(allies.size()))
            return IsUnitAllyOf(owner, other);
        std::int8_t& known = allies[static_cast<std::size_t>(player)];
        if (known < 0) known = IsUnitAllyOf(owner, other) ? 1 : 0;
        return known != 0;
    }
};

// A candidate of the area walk, kept for the choice after it: the most its score can be and its
// place in the walk.
struct OfferedCandidate {
    Unit* unit;
    std::uint32_t ceiling;
    Real distance;
    std::uint32_t place;
};

// What one search carries to its callback.
struct SearchRecord {
    AttackAbility* attack = nullptr;
    Unit* owner = nullptr;
    Vector3 origin{};
    // The combined target mask of the attack's weapons.
    std::uint32_t mask = 0;
    Unit* best = nullptr;
    std::uint32_t bestScore = 0;
    // How far the best stands from the origin, once it has a score.
    Real bestDistance = 0;
    AttackFightBackAnswers fightBack{};
    bool firstOnly = false;
    bool skipTooClose = false;
    CeilingFacts facts{};
    // The candidates of the area walk that may still beat the best found before it, and whether
    // one of them stands at a distance that is no number.
    std::vector<OfferedCandidate> offered{};
    bool unordered = false;
};

}  // namespace

std::int32_t AttackAbility::AttackCheckTarget(Widget* const target, const bool acquiring) const {
    return AttackCheckTargetFrom(OwnerUnitOfAbility(), AttackCombinedMask(), target, acquiring);
}

std::int32_t AttackAbility::AttackCheckTargetFrom(const Unit* const owner, const std::uint32_t combinedMask,
                                                  Widget* const target, const bool acquiring) const {
    if (target == nullptr || target == owner || WidgetPlace(*target) == nullptr) return kStatusRefused;
    const Unit* const unit = AsUnit(target);
    // A unit out of the world (carried, hidden, held) cannot be targeted.
    if (unit != nullptr && (unit->Flags() & kAgentFlagOutOfWorld) != 0) return kStatusRefused;
    const std::int32_t c =
        combinedMask == 0 ? kStatusRefused : CheckTargetAllowed(*target, combinedMask, owner, -1);
    if (c == 130 || c == 131 || c == 133) return kStatusRefused;
    if (c == kStatusNotAllowedKind && unit != nullptr && (unit->extraFlags & kSecondFlagRefusesKind) != 0)
        return kStatusRefused;
    if (c != 0) return c;
    if (target->IsDead()) return kStatusDead;
    if (unit == nullptr) return TooCloseStatus(*target);
    // The owner's player must see the unit: what it found itself, or what it was ordered at.
    if (owner != nullptr && !GameRelationQuery(*owner, *unit, acquiring ? 0 : 1, kVisibilityKindSight))
        return kStatusRefused;
    // A unit in the air is never too near.
    if (IsAirborne(*unit)) return 0;
    return TooCloseStatus(*target);
}

std::int32_t AttackAbility::TooCloseStatus(const Widget& target) const {
    if ((flags & kFlagMinimumRange) == 0 ||
        AttackRangeOfTarget(target) - minimumRange.Value() < kRangeTolerance)
        return 0;
    const Widget* const origin = AttackOriginUnit();
    return origin != nullptr && DistanceBetweenUnits(*origin, target) < minimumRange.Value() ? kStatusTooClose
                                                                                             : 0;
}

const Widget* AttackAbility::AttackOriginUnit() const {
    if (const auto* const hosting = dynamic_cast<const Widget*>(ResolveHandle(host.Handle()))) return hosting;
    return OwnerUnitOfAbility();
}

bool AttackAbility::AttackCanAcquire(Unit& target, const bool checkIgnore) const {
    return AttackCanAcquireFrom(OwnerUnitOfAbility(), AttackCombinedMask(), target, checkIgnore);
}

bool AttackAbility::AttackCanAcquireFrom(const Unit* const owner, const std::uint32_t combinedMask,
                                         Unit& target, const bool checkIgnore) const {
    if (owner == nullptr) return false;
    if (checkIgnore && AttackIsIgnored(target) >= 0) return false;
    if (IsUnitAllyOf(*owner, target)) return false;
    if (AttackCheckTargetFrom(owner, combinedMask, &target, true) != 0) return false;
    if (IsNeutral(*owner) && target.IsInPlayStrict()) {
        const Vector3 at = PositionOf(target);
        const Real dx = at.x - homeX.Value();
        const Real dy = at.y - homeY.Value();
        if (dx * dx + dy * dy > kNeutralLeash * kNeutralLeash) return false;
    }
    return true;
}

std::uint32_t AttackAbility::EvaluateAttackTarget(Unit& target) const {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return 0;
    return ScoreAttackTarget(*owner, target, DistanceBetween(PositionOf(*owner), PositionOf(target)));
}

namespace {

// What a score asks of the target: all of it, or only what is cheap to know, taking every bit that
// the dearer questions (whether it moves, whether it is in range, whether it can strike back,
// whether it blocks) could add as set. The ceiling holds every bit of the exact score, so it is
// never below it: a candidate whose ceiling is below the best score found cannot win. A new dear
// question must set in the ceiling every bit it can add. The loose ceiling does not read the
// target's attack either, taking every bit its attack could add as set: it is never below the
// ceiling, and a candidate it rules out costs no read of the target's attack.
enum class ScoreReach { kExact, kCeiling, kLooseCeiling };

template <ScoreReach kReach>
std::uint32_t ScoreOf(const AttackAbility& attack, Unit& owner, Unit& target, const Real distance,
                      AttackFightBackAnswers* const answers, const CeilingFacts* const facts = nullptr) {
    constexpr bool kCeiling = kReach != ScoreReach::kExact;
    constexpr bool kLoose = kReach == ScoreReach::kLooseCeiling;
    std::uint32_t score = 0;
    const bool computer = (owner.unitFlags & Unit::kFlagComputerControlled) != 0;
    const bool moves = kCeiling || CanMove(target);
    if (moves) score |= kScoreMoves;
    if (kCeiling) {
        // A distance that is no number is taken as in range.
        if (!(distance > facts->longestRange)) {
            score |= kScoreInRange;
            if (&target == facts->current) score |= kScoreIsCurrent;
        }
    } else {
        const Real range = std::fmax(kSmallestRange, attack.AttackRangeOfTarget(target));
        if (distance <= range) {
            score |= kScoreInRange;
            if (&target == attack.CurrentTarget()) score |= kScoreIsCurrent;
        }
    }
    // The area survey that refines the priority needs area weapons; every other target keeps the
    // middle priority.
    score |= kScoreMiddlePriority;
    if (target.armorType != kArmorKindNone) score |= kScoreArmored;
    const bool neutralOwner = IsNeutral(owner);
    if (computer) {
        if (target.OwnerPlayerIndex() < kFirstNeutralPlayer) score |= kScorePlayerOwned;
        const Real life = target.GetLife();
        if (!neutralOwner) {
            if (life < 50.0f) {
                score |= kScoreLowLife;
            } else if (life < 150.0f) {
                score |= kScoreMidLife;
            } else if (life < 300.0f) {
                score |= kScoreHighLife;
            }
        }
        if (kCeiling || !moves) score |= kScoreSlower;
    }
    const std::uint32_t fightsBack = computer ? kScoreFightsBackAi : kScoreFightsBack;
    if constexpr (kLoose) {
        score |= kScoreArmed | fightsBack | kScoreTargetsOwner;
    } else if (AttackAbility* const theirs = AttackOf(target);
               theirs != nullptr && theirs->AttackIsUsable()) {
        score |= kScoreArmed;
        if (kCeiling || MayAttackBack(*theirs, owner, answers)) score |= fightsBack;
        Unit* const theirTarget = theirs->CurrentTarget();
        if (theirTarget == nullptr) {
            // The friend's bits hold the unarmed ones.
            score |= kCeiling || GetUnitServices().UnitHasBlockingAbility(target) ? kScoreTargetsFriend
                                                                                  : kScoreUnarmed;
        } else if (theirTarget == &owner) {
            score |= kScoreTargetsOwner;
        } else {
            // An enemy is whoever is no ally: one relation question tells the two apart.
            const bool allied =
                kCeiling ? facts->Allied(owner, *theirTarget) : IsUnitAllyOf(owner, *theirTarget);
            score |= allied ? kScoreTargetsFriend : kScoreTargetsEnemy;
        }
    } else {
        score |= kScoreUnarmed;
    }
    if (neutralOwner) score &= ~kScoreEnemyRelation;
    return score;
}

static_assert((kScoreTargetsFriend & kScoreUnarmed) == kScoreUnarmed);
// The loose ceiling's attack bits hold those of every answer the target's attack can give.
static_assert((kScoreTargetsOwner & kScoreTargetsFriend) == kScoreTargetsFriend);
static_assert((kScoreTargetsOwner & kScoreTargetsEnemy) == kScoreTargetsEnemy);
// Only the range question sets the range bits (CeilingAtDistance relies on it).
static_assert(((kScoreMiddlePriority | kScoreMoves | kScoreArmored | kScoreSlower | kScorePlayerOwned |
                kScoreLowLife | kScoreMidLife | kScoreHighLife | kScoreArmed | kScoreFightsBackAi |
                kScoreFightsBack | kScoreUnarmed | kScoreTargetsOwner | kScoreTargetsFriend |
                kScoreTargetsEnemy) &
               (kScoreInRange | kScoreIsCurrent)) == 0);

}  // namespace

std::uint32_t AttackAbility::ScoreAttackTarget(Unit& owner, Unit& target, const Real distance,
                                               AttackFightBackAnswers* const answers) const {
    return ScoreOf<ScoreReach::kExact>(*this, owner, target, distance, answers);
}

namespace {

// Higher scores win; of equal scores the nearer, and of equally near the one met first.
bool BetterTarget(const std::uint32_t score, const Real distance, const SearchRecord& search) {
    if (search.best == nullptr || search.bestScore < score) return true;
    if (score < search.bestScore) return false;
    return distance < search.bestDistance;
}

// Whether the search may take the candidate, `distance` from the origin.
bool Acquirable(SearchRecord& search, Unit& unit, const Real distance) {
    if (search.skipTooClose && search.attack->AttackCheckTargetFrom(search.owner, search.mask, &unit, true) ==
                                   AttackAbility::kStatusTooClose)
        return false;
    if (!search.attack->AttackCanAcquireFrom(search.owner, search.mask, unit, !search.firstOnly))
        return false;
    if (IsNeutral(unit) && CanMove(*search.owner)) {
        if (const AttackAbility* const theirs = AttackOf(unit)) {
            if (distance > theirs->acquireRange.Value()) return false;
        }
    }
    return true;
}

std::uint32_t ScoreCeiling(const SearchRecord& search, Unit& unit, const Real distance) {
    return ScoreOf<ScoreReach::kCeiling>(*search.attack, *search.owner, unit, distance, nullptr,
                                         &search.facts);
}

std::uint32_t LooseCeiling(const SearchRecord& search, Unit& unit, const Real distance) {
    return ScoreOf<ScoreReach::kLooseCeiling>(*search.attack, *search.owner, unit, distance, nullptr,
                                              &search.facts);
}

// The ceiling at a distance from the one taken as in range: the distance decides the range bits
// alone (ScoreOf sets them nowhere else).
std::uint32_t CeilingAtDistance(const std::uint32_t inRange, const Real distance, const CeilingFacts& facts) {
    return distance > facts.longestRange ? inRange & ~(kScoreInRange | kScoreIsCurrent) : inRange;
}

// One candidate after another, in the order met.
std::int32_t ConsiderCandidate(Unit& unit, void* context) {
    auto& search = *static_cast<SearchRecord*>(context);
    if (&unit == search.owner || &unit == search.best) return 1;
    const Real distance = DistanceBetween(PositionOf(unit), search.origin);
    if (!search.firstOnly && search.best != nullptr &&
        ScoreCeiling(search, unit, distance) < search.bestScore)
        return 1;
    if (!Acquirable(search, unit, distance)) return 1;
    if (search.firstOnly) {
        search.best = &unit;
        return 0;
    }
    const std::uint32_t score =
        search.attack->ScoreAttackTarget(*search.owner, unit, distance, &search.fightBack);
    if (score != 0 && BetterTarget(score, distance, search)) {
        search.best = &unit;
        search.bestScore = score;
        search.bestDistance = distance;
    }
    return 1;
}

// The area walk only notes the candidates that may beat the best found before it (nothing a
// candidate is asked changes the game, so the questions can wait for the walk's end).
std::int32_t NoteCandidate(Unit& unit, void* context) {
    auto& search = *static_cast<SearchRecord*>(context);
    if (&unit == search.owner || &unit == search.best) return 1;
    // Taken as in range, a candidate may already fall short: its distance is not needed then.
    constexpr Real kAnyDistance = std::numeric_limits<Real>::quiet_NaN();
    // Most candidates that fall short do so whatever their attack answers: the loose ceiling tells
    // them without reading it. It holds every bit of the ceiling, so it only ends the visit earlier.
    if (search.best != nullptr && LooseCeiling(search, unit, kAnyDistance) < search.bestScore) return 1;
    const std::uint32_t inRange = ScoreCeiling(search, unit, kAnyDistance);
    if (search.best != nullptr && inRange < search.bestScore) return 1;
    const Real distance = DistanceBetween(PositionOf(unit), search.origin);
    if (std::isnan(distance)) search.unordered = true;
    const std::uint32_t ceiling = CeilingAtDistance(inRange, distance, search.facts);
    if (search.best != nullptr && ceiling < search.bestScore) return 1;
    search.offered.push_back({&unit, ceiling, distance, static_cast<std::uint32_t>(search.offered.size())});
    return 1;
}

// The choice among the noted candidates that taking them one after another in the order met would
// make: the highest score, of equal scores the nearer, of equally near the one met first (the best
// found before the walk was met before all of them). Asked from the highest ceiling and the
// nearest down, the search stops at the first candidate that could at best tie with a nearer one.
// A distance that is no number orders nothing: then the candidates are taken in the order met.
void ChooseAmongOffered(SearchRecord& search) {
    std::vector<OfferedCandidate>& offered = search.offered;
    if (offered.empty()) return;
    if (search.unordered || (search.best != nullptr && std::isnan(search.bestDistance))) {
        for (const OfferedCandidate& candidate : offered) ConsiderCandidate(*candidate.unit, &search);
        return;
    }
    // A heap, not a sort: the search mostly ends after the first few.
    const auto later = [](const OfferedCandidate& a, const OfferedCandidate& b) {
        if (a.ceiling != b.ceiling) return a.ceiling < b.ceiling;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.place > b.place;
    };
    std::make_heap(offered.begin(), offered.end(), later);
    std::int64_t bestPlace = -1;
    for (auto end = offered.end(); end != offered.begin(); --end) {
        std::pop_heap(offered.begin(), end, later);
        const OfferedCandidate& candidate = *(end - 1);
        if (search.best != nullptr &&
            (candidate.ceiling < search.bestScore ||
             (candidate.ceiling == search.bestScore && candidate.distance > search.bestDistance)))
            break;
        if (!Acquirable(search, *candidate.unit, candidate.distance)) continue;
        const std::uint32_t score = search.attack->ScoreAttackTarget(*search.owner, *candidate.unit,
                                                                     candidate.distance, &search.fightBack);
        if (score == 0) continue;
        const bool better = search.best == nullptr || search.bestScore < score ||
                            (score == search.bestScore &&
                             (candidate.distance < search.bestDistance ||
                              (candidate.distance == search.bestDistance && candidate.place < bestPlace)));
        if (!better) continue;
        search.best = candidate.unit;
        search.bestScore = score;
        search.bestDistance = candidate.distance;
        bestPlace = candidate.place;
    }
}

// The longest range the attack gives any target: that of the enabled weapon it would choose.
Real LongestRangeOfTargets(const AttackAbility& attack) {
    const bool hosted = ResolveHandle(attack.host.Handle()) != nullptr;
    Real longest = kRealZero;
    for (std::int32_t w = 0; w < AttackAbility::kWeapons; ++w) {
        if (!attack.WeaponEnabled(w) || (hosted && !attack.AttackWeaponIsRanged(w))) continue;
        longest = std::fmax(longest, attack.AttackMaxRange(w));
    }
    return std::fmax(kSmallestRange, longest);
}

}  // namespace

Unit* AttackAbility::AttackFindTarget(const bool firstOnly) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    Unit* const current = CurrentTarget();
    SearchRecord search{.attack = this,
                        .owner = owner,
                        .origin = PositionOf(*owner),
                        .mask = AttackCombinedMask(),
                        .firstOnly = firstOnly,
                        .facts = {.current = current, .longestRange = LongestRangeOfTargets(*this)}};
    if (!firstOnly && current != nullptr) {
        search.best = current;
        search.bestDistance = DistanceBetween(PositionOf(*current), search.origin);
        search.bestScore = ScoreAttackTarget(*owner, *current, search.bestDistance, &search.fightBack);
    }
    if (Unit* const pending = AsUnit(ResolveHandle(pendingTarget.Handle()))) {
        if (DistanceBetween(PositionOf(*pending), search.origin) <= kPendingReach) ConsiderCandidate(*pending, &search);
    }
    if (firstOnly && search.best != nullptr) return search.best;
    Real radius = acquireRange.Value();
    const Real longest = AttackMaxRange(-1);
    if (!CanMove(*owner) && longest > radius) radius = longest;
    if (!firstOnly && current != nullptr) radius = std::fmax(radius / 2.0f, longest);
    search.skipTooClose = (flags & kFlagMinimumRange) != 0 &&
                          AttackMaxRange(currentWeapon) - minimumRange.Value() >= kRangeTolerance;
    UnitSearch area;
    area.radius = radius;
    area.x = search.origin.x;
    area.y = search.origin.y;
    area.owner = owner;
    if (firstOnly) {
        GetUnitServices().FindUnits(area, &ConsiderCandidate, &search);
        return search.best;
    }
    GetUnitServices().FindUnits(area, &NoteCandidate, &search);
    ChooseAmongOffered(search);
    if (search.bestScore == 0 || search.best == current) return nullptr;
    return search.best;
}

void AttackAbility::AttackScheduleAcquire() {
    flags |= kFlagAcquireScheduled;
    if ((flags & kFlagJustAttached) == 0) acquireTimer.Start(kFirstAcquireDelay, kEventAcquire, this, false, false);
}

void AttackAbility::AttackLookAgain() {
    if ((flags & kFlagAcquireScheduled) == 0 || (flags & kFlagAcquireHeld) != 0 || acquireSuspendCount > 0)
        return;
    AttackScheduleAcquire();
}

void AttackAbility::OnAcquireTimer() {
    if ((flags & kFlagJustAttached) != 0) {
        flags &= ~kFlagJustAttached;
        if ((flags & kFlagAcquireScheduled) == 0) return;
    }
    acquireTimer.Start(CurrentTarget() != nullptr ? kPeriodEngaged : kPeriodIdle, kEventAcquire, this, false, false);
    if ((flags & kFlagAcquireHeld) != 0 || acquireSuspendCount > 0 || disableCount > 0) return;
    Unit* const best = AttackFindTarget(false);
    if (best == nullptr) {
        AttackNeutralSeek();
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr && IsNeutral(*owner) && CurrentTarget() == nullptr) UnitAlertAllies(*owner, *best);
    AttackHoldMovement();
    if (owner != nullptr) PostUnitTargetAcquiredEvent(*owner, best);
    AttackEngage(*best);
}

namespace {

// A neutral unit with a short acquisition range looks this far for a unit to go after.
constexpr Real kNeutralSeekRadius = 1500.0f;
constexpr Real kNeutralSeekBelowRange = 300.0f;
constexpr std::uint32_t kUnitFlagNotSought = 0x400000;
constexpr std::uint32_t kUnitFlagSoughtAnyway = 0x2000000;
constexpr OrderId kOrderAttackMove = 0xD000F;

struct SeekRecord {
    AttackAbility* attack;
    Unit* owner;
    Unit* found;
};

std::int32_t ConsiderSought(Unit& unit, void* context) {
    auto& seek = *static_cast<SeekRecord*>(context);
    if (&unit == seek.owner || (unit.unitFlags & kUnitFlagNotSought) != 0) return 1;
    if (seek.attack->AttackCheckTarget(&unit, true) != 0) return 1;
    // A unit that could come for the seeker itself is left to do so.
    if ((unit.unitFlags & kUnitFlagSoughtAnyway) == 0) {
        if (AttackAbility* const theirs = AttackOf(unit);
            theirs != nullptr && theirs->CheckTargetOrderForm(kOrderAttackMove, seek.owner) == 0)
            return 1;
    }
    seek.found = &unit;
    return 0;
}

}  // namespace

void AttackAbility::AttackNeutralSeek() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || (owner->Flags() & 0x1) != 0 || owner->animationKind != 0 || !IsNeutral(*owner) ||
        !(acquireRange.Value() < kNeutralSeekBelowRange))
        return;
    SeekRecord seek{this, owner, nullptr};
    const Vector3 at = PositionOf(*owner);
    UnitSearch area;
    area.radius = kNeutralSeekRadius;
    area.x = at.x;
    area.y = at.y;
    area.owner = owner;
    GetUnitServices().FindUnits(area, &ConsiderSought, &seek);
    if (seek.found == nullptr) return;
    const Vector3 there = PositionOf(*seek.found);
    OrderTargetArgs args;
    args.x = there.x;
    args.y = there.y;
    QueueUnitOrder(*owner, CreateTargetOrder(kOrderAttackMove, owner->ownerIndex, args), true, true);
    IssueUnitOrderNow(*owner, CreateOrder(kOrderWake, owner->ownerIndex));
}

std::int32_t AttackAbility::AttackIsIgnored(const Unit& unit) const {
    for (std::int32_t i = 0; i < kIgnoreSlots; ++i) {
        const AgentHandleField& slot = ignoredTargets[i];
        if (!slot.IsEmpty() && ResolveHandle(slot.Handle()) == &unit) return i;
    }
    return -1;
}

void AttackAbility::AttackIgnoreTarget() {
    Unit* const target = CurrentTarget();
    if (target == nullptr || AttackCheckTarget(target, false) != 0) return;
    std::int32_t slot = AttackIsIgnored(*target);
    for (std::int32_t i = 0; slot < 0 && i < kIgnoreSlots; ++i) {
        if (ResolveHandle(ignoredTargets[i].Handle()) == nullptr) slot = i;
    }
    if (slot < 0) {
        slot = 0;
        for (std::int32_t i = 1; i < kIgnoreSlots; ++i) {
            if (ignoreTimers[i].GetRemaining() < ignoreTimers[slot].GetRemaining()) slot = i;
        }
    }
    SetToLiveAgent(ignoredTargets[slot], target);
    ignoreTimers[slot].Start(kIgnoreSeconds, kEventIgnoreEnd, this, false, false);
}

void AttackAbility::AttackRespondTo(Unit& attacker) {
    // A unit sent on a walk with its acquisition held keeps walking.
    if (&attacker == CurrentTarget() || disableCount > 0 || acquireSuspendCount > 0 ||
        (flags & kFlagAcquireHeld) != 0)
        return;
    if (!AttackCanAcquire(attacker, true)) return;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // A held, suspended or paused unit stands: the blow that holds it must not start a walk.
    if ((owner->unitFlags & (kUnitFlagSuspended | kUnitFlagPaused)) != 0 || owner->holdCounter > 0) return;
    const Real range = std::fmax(kSmallestRange, AttackRangeOfTarget(attacker));
    if (!CanMove(*owner) && DistanceBetween(PositionOf(*owner), PositionOf(attacker)) > range) return;
    if (IsNeutral(*owner) && CurrentTarget() == nullptr) UnitAlertAllies(*owner, attacker);
    AttackHoldMovement();
    const std::uint32_t score = EvaluateAttackTarget(attacker);
    if (score == 0) return;
    if (Unit* const current = CurrentTarget()) {
        const std::uint32_t currentScore = EvaluateAttackTarget(*current);
        const Vector3 at = PositionOf(*owner);
        if (currentScore > score ||
            (currentScore == score && !(DistanceBetween(PositionOf(attacker), at) < DistanceBetween(PositionOf(*current), at)))) {
            SetToLiveAgent(pendingTarget, &attacker);
            return;
        }
    }
    AttackEngage(attacker);
}

}  // namespace tessera
