// A computer player's towns: the site of a hall, a mine or a point, and the site it expands to.

#include <limits>

#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_facts.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

constexpr Real kTownTimerDelay = 10.0f;
// Gold must exceed this: a mine with exactly 600 does not count.
constexpr std::int32_t kMinimumGold = 600;
// A squared distance, compared with SquaredDistance: 20000 * 20000 = 400000000, so sites up to
// 20000 away are considered.
constexpr Real kFarthestSite = 400000000.0f;
constexpr Real kOwnHallReach = 1200.0f;
constexpr Real kContestedReach = 1500.0f;
constexpr std::int32_t kChoiceTraceLimit = 5000;
constexpr std::int32_t kPlayerSlots = 12;

// A player is its own friend even without a game; without one, two different players are not
// friends.
bool Friendly(const std::int32_t a, const std::int32_t b) {
    if (a == b) return true;
    const Game* const game = GetGame();
    return game != nullptr && PlayersFriendly(*game, a, b);
}

// Carries the asking player into a search callback and its answer out. Nothing sets found back to
// false, so each search needs a fresh query.
struct AreaQuery {
    std::int32_t player = 0;
    bool found = false;
};

// Whether a unit within the radius of the point passes the test.
bool AnyUnitNear(const Vector2& at, const Real radius, AreaQuery& query, const UnitSearchCallback test) {
    const SearchWord options[] = {kSearchWithinRadiusOfPoint, SearchReal(radius), SearchReal(at.x),
                                  SearchReal(at.y), kSearchEndOfOptions};
    FindUnits(test, &query, options);
    return query.found;
}

// A town of the player's side stands there: an allied hall or mine building.
std::int32_t FindOwnTown(Unit& unit, void* const context) {
    auto& query = *static_cast<AreaQuery*>(context);
    if (!IsUnitStructure(unit) || !Friendly(query.player, unit.ownerIndex)) return 1;
    if (!IsHallLikeUnit(unit) && UnitTypeOf(unit) != kGoldMineTypeCode) return 1;
    query.found = true;
    return 0;
}

// A player's unit (not the neutral ones) that is not the player's ally stands there.
std::int32_t FindRival(Unit& unit, void* const context) {
    auto& query = *static_cast<AreaQuery*>(context);
    if (unit.ownerIndex >= kPlayerSlots || Friendly(query.player, unit.ownerIndex)) return 1;
    query.found = true;
    return 0;
}

// No mine counts as no gold, so a site's missing second mine can simply be added.
std::int32_t GoldOf(const Unit* const mine) {
    return mine != nullptr ? GetUnitMineAmount(*mine) : 0;
}

// The player's own towns count as well as those of allied computer players. Allies without an
// AIPlayer record no town indices; their halls are caught by FindOwnTown instead.
bool IsTownSiteTaken(const AIPlayer& player, const std::int32_t index) {
    for (std::int32_t other = 0; other < kPlayerSlots; ++other) {
        if (!Friendly(player.playerIndex, other)) continue;
        const AIPlayer* const ai = ComputerPlayerOf(other);
        if (ai == nullptr) continue;
        for (std::int32_t slot = 0; slot < AIPlayer::kTownSlots; ++slot)
            if (ai->townIndex[slot] == index) return true;
    }
    return false;
}

}  // namespace

AITownSite* AIPlayer::FindTownSiteFor(Unit& unit, const bool withFallback) {
    return GetAITownSite(FindTownSiteNear(unit, true, withFallback));
}

// Reuses a known site before making one, so the same place does not get two. With a hall the site
// is tied to it; with null the point x, y decides.
void AIPlayer::SiteForUnit(Unit* const hall, const Real x, const Real y) {
    std::int32_t index = FindTownSiteByMine(hall, x, y);
    if (index < 0) {
        const AITownSite* const made =
            hall != nullptr ? CreateTownSiteFor(false, *hall) : CreateTownSite(x, y);
        if (made == nullptr) return;
        index = made->index;
    } else if (hall != nullptr) {
        // A site that was already there must be told of its new hall, whereas a new one is made
        // from the hall itself.
        if (AITownSite* const site = GetAITownSite(index)) site->SetTownHall(hall);
    }
    AddTownIndex(index);
}

// Looks up a site by the unit and, unlike SiteForUnit, makes none.
void AIPlayer::TownFromUnit(Unit& unit) {
    AddTownIndex(FindTownSiteByMine(&unit, kRealZero, kRealZero));
}

// The first live unit found near the site's mine whose owner is not friendly, not necessarily the
// nearest. Unlike FindRival it does not leave out owners from 12 up. With -1 it asks for the
// current choice, which may start a new one.
Unit* AIPlayer::CurrentTownBlocker(const std::int32_t siteIndex) {
    constexpr Real kBlockerReach = 1500.0f;
    const AITownSite* const site = GetAITownSite(siteIndex == -1 ? CurrentTownIndex() : siteIndex);
    const Unit* const mine = site != nullptr ? site->FirstMine() : nullptr;
    if (mine == nullptr) return nullptr;
    const Vector2 at = UnitPoint(*mine);
    const SearchWord options[] = {kSearchWithinRadiusOfPoint, SearchReal(kBlockerReach), SearchReal(at.x),
                                  SearchReal(at.y),           kSearchAgentFlag8Clear,    kSearchEndOfOptions};
    for (Unit* const unit : FoundUnits(options))
        if (unit != mine && !unit->IsDead() && !Friendly(playerIndex, unit->ownerIndex)) return unit;
    return nullptr;
}

// Chooses the site to expand to and keeps the answer while the timer of 10 runs, because the
// choice needs area searches and a way trace for many sites.
std::int32_t AIPlayer::CurrentTownIndex() {
    if (currentTownTimer.IsScheduled()) {
        // Having found no site is remembered too, so a fruitless search is not repeated at each
        // call.
        if (currentTownCache == -1) return currentTownCache;
        const AITownSite* const cached = GetAITownSite(currentTownCache);
        // A remembered site is given up early once its first mine is down to 600 or less.
        if (cached != nullptr && GoldOf(cached->FirstMine()) > kMinimumGold) return currentTownCache;
        currentTownTimer.Cancel();
    }
    currentTownTimer.Start(kTownTimerDelay, ai_names::kEventTownTimer, this, false, false);
    const Vector2 home{pointX.Value(), pointY.Value()};
    std::int32_t freeChoice = -1;
    std::int32_t freeWay = 0;
    std::int32_t contestedChoice = -1;
    std::int32_t contestedWay = 0;
    std::int32_t unreachableChoice = -1;
    Real unreachableDistance = std::numeric_limits<Real>::max();
    for (std::int32_t i = 0; i < AITownSiteCount(); ++i) {
        const AITownSite* const site = GetAITownSite(i);
        const Unit* const mine = site != nullptr ? site->FirstMine() : nullptr;
        if (mine == nullptr) continue;
        const std::int32_t gold = GoldOf(mine);
        // Two poor mines can do together: 400 and 300 make 700 and pass, while 600 with no second
        // mine fails.
        if (gold <= kMinimumGold && gold + GoldOf(site->SecondMine()) <= kMinimumGold) continue;
        // The tests run from cheap to costly, with the area search and the trace last.
        if (IsTownSiteTaken(*this, i)) continue;
        const Vector2 at = UnitPoint(*mine);
        if (SquaredDistance(home, at) > kFarthestSite) continue;
        AreaQuery own{playerIndex};
        if (AnyUnitNear(at, kOwnHallReach, own, &FindOwnTown)) continue;
        const std::int32_t way = WayLength(home, at, kChoiceTraceLimit);
        // Sites without a way are compared by straight distance and kept as a last resort; whether
        // a rival stands there is not asked.
        if (way < 0) {
            const Real distance = SquaredDistance(home, at);
            if (distance < unreachableDistance) {
                unreachableDistance = distance;
                unreachableChoice = i;
            }
            continue;
        }
        AreaQuery rival{playerIndex};
        const bool contested = AnyUnitNear(at, kContestedReach, rival, &FindRival);
        // The references pick which pair is updated, so free and contested sites each keep their
        // own nearest.
        std::int32_t& choice = contested ? contestedChoice : freeChoice;
        std::int32_t& best = contested ? contestedWay : freeWay;
        // The test for an empty choice is needed because best starts at 0, which no way could
        // undercut.
        if (choice < 0 || way < best) {
            choice = i;
            best = way;
        }
    }
    // A free site wins over a contested one however long its way: free at 4000 beats contested at
    // 1000. If all three are empty the result is -1.
    currentTownCache = freeChoice >= 0        ? freeChoice
                       : contestedChoice >= 0 ? contestedChoice
                                              : unreachableChoice;
    return currentTownCache;
}

}  // namespace tessera
