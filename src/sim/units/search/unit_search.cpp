/*
 * Finds units by a list of option words and offers them to a callback. FindUnits takes a query
 * record from a pool, resets it, reads the options into it, turns them into two lists of filters,
 * collects handles and then offers the units one by one. First-stage filters run while collecting;
 * second-stage filters run just before each callback, which can end the search by answering 0. The
 * nearest-unit options keep their best so far in the record, and FindUnits returns it.
 * ForEachUnitInCircleUnordered goes round all this and calls back straight from the grid query.
 */
#include "sim/units/search/unit_search.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "base/shared_constants.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/spatial_query.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/world_engine.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/search_circle.h"
#include "sim/units/search/search_pool.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

constexpr Real kLargestReal = std::numeric_limits<Real>::max();
constexpr std::uint32_t kDefaultPathLimit = 128;
// The sum of kFlagRefusing (0x100), kFlagCarried (0x10) and kFlagHiddenBit (0x8). Options clear
// single bits of it to let such units in.
constexpr std::uint32_t kDefaultForbiddenFlags = 0x118;
constexpr std::uint32_t kFlagHiddenBit = 0x8;
constexpr std::uint32_t kFlagCarried = 0x10;
constexpr std::uint32_t kFlagStructure = 0x10000;
constexpr std::uint32_t kFlagRefusing = 0x100;
constexpr std::uint32_t kAgentFlag8 = 0x8;
constexpr std::uint32_t kCreationFlagStructure = 0x40;
// Room reserved up front, not a limit: the vectors grow past it, and clearing them keeps the
// memory for the record's next search.
constexpr std::size_t kFilterCapacity = 32;
constexpr std::size_t kCandidateCapacity = 256;

struct UnitSearchQuery;
using UnitFilter = bool (*)(Unit& unit, UnitSearchQuery& query);

// The state of one search, reused through the pool. A player, race or second-stage value of -1
// means that nothing was asked, as does a category mask of 0; BuildFilters then adds no filter.
struct UnitSearchQuery {
    UnitSearchQuery() {
        firstStageFilters.reserve(kFilterCapacity);
        secondStageFilters.reserve(kFilterCapacity);
        candidates.reserve(kCandidateCapacity);
    }

    UnitSearchCallback matchCallback = nullptr;
    void* context = nullptr;
    std::int32_t owner = -1;
    std::int32_t secondStageValue = -1;
    std::int32_t relationAPlayer = -1;
    std::int32_t notRelationAPlayer = -1;
    std::int32_t relationCPlayer = -1;
    std::int32_t relationDPlayer = -1;
    std::int32_t relationDPlayer2 = -1;
    std::int32_t relationEPlayer = -1;
    std::int32_t playerRelationFPlayer = -1;
    std::int32_t playerRelationGPlayer = -1;
    std::uint32_t optionBits = 0;
    const Unit* excludedUnit = nullptr;
    // Left from the record's last use; read only when this search set them.
    Real pointX = kRealZero;
    Real pointY = kRealZero;
    ShapeList* pathTargetValue = nullptr;
    const MovingPointRef* pathOrigin = nullptr;
    TypeCode typeCode = 0;
    std::int32_t race = -1;
    std::uint32_t requiredFlags = 0;
    std::uint32_t forbiddenFlags = kDefaultForbiddenFlags;
    std::uint32_t targetMask = 0;
    const Unit* targetSource = nullptr;
    std::int32_t targetThird = -1;
    std::uint32_t categoryMask = 0;
    ObjectHandle bestUnit = kNoHandle;
    Real bestValue = kLargestReal;
    // Straight-line distance beyond which NearestByPath skips a unit without tracing. It starts at
    // the largest value, so nothing is skipped before a first path is found.
    Real pruneBound = kLargestReal;
    std::uint32_t pathLimit = kDefaultPathLimit;
    bool straightLinePrune = true;
    const Game* game = nullptr;

    SearchCircle circle;

    std::vector<UnitFilter> firstStageFilters;
    std::vector<UnitFilter> secondStageFilters;
    // Handles, so that a callback that removes a unit not yet offered leaves nothing dangling.
    std::vector<ObjectHandle> candidates;

    // Has to put back every field that is read without an option bit, or a search would inherit it
    // from the one before. A new field belongs here unless its use is guarded by Has.
    void Reset(UnitSearchCallback callback, void* userContext) {
        matchCallback = callback;
        context = userContext;
        owner = secondStageValue = -1;
        relationAPlayer = notRelationAPlayer = relationCPlayer = relationDPlayer = relationDPlayer2 = -1;
        relationEPlayer = playerRelationFPlayer = playerRelationGPlayer = -1;
        optionBits = 0;
        excludedUnit = nullptr;
        race = -1;
        requiredFlags = 0;
        forbiddenFlags = kDefaultForbiddenFlags;
        targetMask = 0;
        targetSource = nullptr;
        targetThird = -1;
        categoryMask = 0;
        bestUnit = kNoHandle;
        bestValue = kLargestReal;
        pruneBound = kLargestReal;
        pathLimit = kDefaultPathLimit;
        const TypeRegistry* const registry = GetTypeRegistry();
        // The straight-line shortcut of NearestByPath is used only while no markers are in use.
        straightLinePrune = registry == nullptr || registry->markersInUse == 0;
        game = GetGame();
        circle.Clear();
        firstStageFilters.clear();
        secondStageFilters.clear();
        candidates.clear();
    }
    // Option codes are bit numbers in a 32-bit word, so a code kept in optionBits must be below
    // 32.
    bool Has(const std::uint32_t option) const { return (optionBits & (1u << option)) != 0; }
};

std::int32_t AcceptEveryUnit(Unit& /*unit*/, void* /*context*/) {
    return 1;
}

// --- First-stage filters. ---

bool FlagTest(Unit& unit, UnitSearchQuery& q) {
    // Every required bit must be set and no forbidden one. A bit in both words lets nobody
    // through, as when kSearchStructureFlagOnly and kSearchNonStructuresOnly are given together.
    return (unit.unitFlags & q.requiredFlags) == q.requiredFlags && (unit.unitFlags & q.forbiddenFlags) == 0;
}
bool AgentFlag8Clear(Unit& unit, UnitSearchQuery& /*q*/) {
    return (unit.Flags() & kAgentFlag8) == 0;
}
bool NonStructure(Unit& unit, UnitSearchQuery& /*q*/) {
    return !IsUnitStructure(unit);
}
bool Structure(Unit& unit, UnitSearchQuery& /*q*/) {
    return IsUnitStructure(unit);
}
bool NonHero(Unit& unit, UnitSearchQuery& /*q*/) {
    return !IsUnitHero(unit);
}
bool Hero(Unit& unit, UnitSearchQuery& /*q*/) {
    return IsUnitHero(unit);
}
// The creation flags are the class bits the unit was made with.
bool CreationFlag(Unit& unit, UnitSearchQuery& /*q*/) {
    return (unit.classBits & kCreationFlagStructure) != 0;
}
bool NotExcluded(Unit& unit, UnitSearchQuery& q) {
    return &unit != q.excludedUnit;
}

// Makes one filter per relation, reading its player from the given member. The searching player is
// the first argument and the unit's owner the second. Without a game the filter refuses everyone,
// even where Wanted is false.
template <bool (*Relation)(const Game&, int, int), std::int32_t UnitSearchQuery::*Player, bool Wanted>
bool PlayerUnitRelation(Unit& unit, UnitSearchQuery& q) {
    return q.game != nullptr && Relation(*q.game, q.*Player, unit.OwnerPlayerIndex()) == Wanted;
}
// Not made from the template because the arguments are the other way round: the unit's owner comes
// first.
bool RelationG(Unit& unit, UnitSearchQuery& q) {
    return q.game != nullptr && PlayerRelationG(*q.game, unit.OwnerPlayerIndex(), q.playerRelationGPlayer);
}
bool OwnedBy(Unit& unit, UnitSearchQuery& q) {
    return unit.OwnerPlayerIndex() == q.owner;
}
bool RaceIs(Unit& unit, UnitSearchQuery& q) {
    return GetUnitTypeRace(unit.typeRecord) == q.race;
}
bool TypeIs(Unit& unit, UnitSearchQuery& q) {
    return unit.typeRecord == q.typeCode;
}
bool TargetAllowed(Unit& unit, UnitSearchQuery& q) {
    // 0 is the accepting status; any other number, whichever rule it names, leaves the unit out.
    return CheckTargetAllowed(unit, q.targetMask, q.targetSource, q.targetThird) == 0;
}
bool CategoryIn(Unit& unit, UnitSearchQuery& q) {
    return (static_cast<std::uint32_t>(GetUnitTypeUpgradeEffectBits(unit.typeRecord)) & q.categoryMask) != 0;
}

// --- Second-stage filters. ---

bool NearestToPoint(Unit& unit, UnitSearchQuery& q) {
    const Real d = unit.GetPositionRef()->GetDistanceToPoint(q.pointX, q.pointY);
    // Strictly less, so the first of two equally near units stays the winner; the order of the
    // candidates decides ties.
    if (d < q.bestValue) {
        q.bestValue = d;
        q.bestUnit = unit.Handle();
    }
    return true;
}

// Like NearestToPoint it lets each unit through, also one with no path; such a unit just cannot
// become the best. Every success tightens the limits, so later traces can be skipped or end
// sooner.
bool NearestByPath(Unit& unit, UnitSearchQuery& q) {
    const MovingPointRef& origin = *q.pathOrigin;
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const Real d = origin.GetDistanceToPoint(at.x, at.y);
    if (q.straightLinePrune && q.pruneBound < d) return true;
    const int length = origin.TraceLineFrom(at, static_cast<int>(q.pathLimit), unit.GetPositionRef(),
                                            unit.GetShapeList(), &origin, q.pathTargetValue, 1);
    // -1 means that no path was found within the limit.
    if (length == -1) return true;
    const Real value = static_cast<Real>(length);
    if (q.bestValue <= value) return true;
    q.bestUnit = unit.Handle();
    q.bestValue = value;
    if (const PathGrid* const grid = GetPathGrid()) {
        // Later traces get 32 more than this one's length and the limit never grows: from 128, a
        // trace length of 50 lowers it to 82, while 100 would give 132 and changes nothing.
        const std::uint32_t traced = grid->TraceLength() + 32;
        if (traced < q.pathLimit) q.pathLimit = traced;
    }
    q.pruneBound = q.bestValue * q.bestValue * 2;
    return true;
}

// Asked on the unit's turn and not while collecting, so it sees what earlier callbacks have
// changed.
bool SecondStageQuery(Unit& unit, UnitSearchQuery& q) {
    return unit.QueryWithValue(static_cast<std::uint32_t>(q.secondStageValue), 0, 4) != 0;
}

// Reads the options up to the end code. Each option reads its arguments; a list cut short in the
// middle of an option ends it there.
void ReadOptions(UnitSearchQuery& q, const std::span<const SearchWord> options) {
    std::size_t i = 0;
    // Asked before an option's arguments are read. On a short list the reader returns, and the
    // search runs with the options read so far.
    const auto has = [&](std::size_t count) { return i + count <= options.size(); };
    const auto next = [&]() { return options[i++]; };
    while (i < options.size()) {
        const std::uint32_t code = static_cast<std::uint32_t>(options[i++]);
        // A word above the end code is skipped by itself; the word after it is read as the next
        // option.
        if (code > kSearchEndOfOptions) continue;
        if (code == kSearchEndOfOptions) return;
        switch (code) {
            case kSearchHeroesOnly:
            case kSearchNonHeroesOnly:
            case kSearchStructuresOnly:
            case kSearchAgentFlag8Clear:
                q.optionBits |= 1u << code;
                break;
            case kSearchNonStructuresOnly:
                q.optionBits |= 1u << code;
                // Works twice: the flag test refuses units with this flag, and the option bit adds
                // the NonStructure filter.
                q.forbiddenFlags |= kFlagStructure;
                break;
            case kSearchStructureFlagOnly:
                q.optionBits |= 1u << code;
                q.requiredFlags |= kFlagStructure;
                break;
            case kSearchIncludeRefusing:
                q.forbiddenFlags &= ~kFlagRefusing;
                break;
            case kSearchRefusingOnly:
                q.requiredFlags |= kFlagRefusing;
                // The bit is forbidden by default, so without this line the required and forbidden
                // words would contradict each other and no unit could pass.
                q.forbiddenFlags &= ~kFlagRefusing;
                break;
            case kSearchIncludeFlags8And10:
                // From the default 0x118 this leaves 0x100.
                q.forbiddenFlags &= ~(kFlagHiddenBit | kFlagCarried);
                break;
            case kSearchIncludeFlag10:
                q.forbiddenFlags &= ~kFlagCarried;
                break;
            case kSearchWithinRadiusOfRef:
            case kSearchTouchingRef:
                // The circle reads its own arguments and moves i past them; false ends the
                // reading.
                if (!q.circle.ReadAroundRef(options, i, code == kSearchTouchingRef)) return;
                break;
            case kSearchWithinRadiusOfPoint:
            case kSearchTouchingPoint:
                if (!q.circle.ReadAroundPoint(options, i, code == kSearchTouchingPoint)) return;
                break;
            case kSearchNearestByPath: {
                if (!has(2)) return;
                q.pathOrigin = SearchWordPointer<const MovingPointRef>(next());
                q.pathTargetValue = SearchWordPointer<ShapeList>(next());
                // A null origin drops the option, since the bit stays unset. Both argument words
                // are already used up, so the next option is read from the right place.
                if (q.pathOrigin == nullptr) break;
                const Vector3 at = q.pathOrigin->GetPosition();
                q.pointX = at.x;
                q.pointY = at.y;
                q.optionBits |= 1u << code;
                break;
            }
            case kSearchPathLimit:
                if (!has(1)) return;
                // Only the starting limit, as NearestByPath lowers it while it runs.
                q.pathLimit = static_cast<std::uint32_t>(next());
                break;
            case kSearchNearestToPoint:
                if (!has(2)) return;
                q.pointX = SearchWordReal(next());
                q.pointY = SearchWordReal(next());
                q.optionBits |= 1u << code;
                break;
            case kSearchExcludeUnit:
                if (!has(1)) return;
                q.excludedUnit = SearchWordPointer<const Unit>(next());
                break;
            case kSearchTargetAllowed:
                if (!has(3)) return;
                q.targetMask = static_cast<std::uint32_t>(next());
                q.targetSource = SearchWordPointer<const Unit>(next());
                q.targetThird = SearchWordInt(next());
                q.optionBits |= 1u << code;
                break;
            case kSearchTypeIs:
                if (!has(1)) return;
                q.typeCode = static_cast<TypeCode>(next());
                q.optionBits |= 1u << code;
                break;
            case kSearchCategoryIn:
                if (!has(1)) return;
                q.categoryMask = static_cast<std::uint32_t>(next());
                break;
            default: {
                // The options of one player index or value each.
                if (!has(1)) return;
                // An argument of -1 equals the reset value and so switches the option off again.
                const std::int32_t value = SearchWordInt(next());
                switch (code) {
                    case kSearchRelationA:
                        q.relationAPlayer = value;
                        break;
                    case kSearchNotRelationA:
                        q.notRelationAPlayer = value;
                        break;
                    case kSearchRelationC:
                        q.relationCPlayer = value;
                        break;
                    case kSearchRelationE:
                        q.relationEPlayer = value;
                        break;
                    case kSearchRelationD:
                        q.relationDPlayer = value;
                        break;
                    // A second slot for the same relation, so that two players can be asked for at
                    // once; a unit must then pass for both.
                    case kSearchRelationDSecond:
                        q.relationDPlayer2 = value;
                        break;
                    case kSearchPlayerRelationF:
                        q.playerRelationFPlayer = value;
                        break;
                    case kSearchPlayerRelationG:
                        q.playerRelationGPlayer = value;
                        break;
                    case kSearchOwnedBy:
                        q.owner = value;
                        break;
                    case kSearchSecondStageQuery:
                        q.secondStageValue = value;
                        break;
                    case kSearchRaceIs:
                        q.race = value;
                        break;
                    default:
                        break;
                }
                break;
            }
        }
    }
}

// Cheap tests first, the game's relation tests after them.
void BuildFilters(UnitSearchQuery& q) {
    std::vector<UnitFilter>& first = q.firstStageFilters;
    // Skipped only when options have cleared every default forbidden bit and none is required.
    if (q.requiredFlags != 0 || q.forbiddenFlags != 0) first.push_back(&FlagTest);
    if (q.Has(kSearchAgentFlag8Clear)) first.push_back(&AgentFlag8Clear);
    if (q.Has(kSearchNonStructuresOnly)) {
        first.push_back(&NonStructure);
    } else if (q.Has(kSearchStructuresOnly)) {
        first.push_back(&Structure);
    }
    if (q.Has(kSearchNonHeroesOnly)) {
        first.push_back(&NonHero);
    } else if (q.Has(kSearchHeroesOnly)) {
        first.push_back(&Hero);
    }
    // Comes on top of the required flag 0x10000: the unit must have that flag and also the class
    // bit 0x40.
    if (q.Has(kSearchStructureFlagOnly)) first.push_back(&CreationFlag);
    if (q.excludedUnit != nullptr) first.push_back(&NotExcluded);
    using Q = UnitSearchQuery;
    if (q.relationAPlayer != -1)
        first.push_back(&PlayerUnitRelation<PlayerUnitRelationA, &Q::relationAPlayer, true>);
    if (q.notRelationAPlayer != -1) {
        first.push_back(&PlayerUnitRelation<PlayerUnitRelationA, &Q::notRelationAPlayer, false>);
    }
    if (q.relationCPlayer != -1)
        first.push_back(&PlayerUnitRelation<PlayerUnitRelationC, &Q::relationCPlayer, true>);
    if (q.relationDPlayer != -1)
        first.push_back(&PlayerUnitRelation<PlayerUnitRelationD, &Q::relationDPlayer, true>);
    if (q.relationDPlayer2 != -1) {
        first.push_back(&PlayerUnitRelation<PlayerUnitRelationD, &Q::relationDPlayer2, true>);
    }
    if (q.relationEPlayer != -1)
        first.push_back(&PlayerUnitRelation<PlayerUnitRelationE, &Q::relationEPlayer, true>);
    if (q.playerRelationFPlayer != -1) {
        first.push_back(&PlayerUnitRelation<PlayerRelationF, &Q::playerRelationFPlayer, true>);
    }
    if (q.playerRelationGPlayer != -1) first.push_back(&RelationG);
    if (q.owner != -1) first.push_back(&OwnedBy);
    if (q.race != -1) first.push_back(&RaceIs);
    if (q.Has(kSearchTypeIs)) first.push_back(&TypeIs);
    if (q.Has(kSearchTargetAllowed)) first.push_back(&TargetAllowed);
    if (q.categoryMask != 0) first.push_back(&CategoryIn);

    // Only one distance measure is used, and the path wins over the point. They share bestValue,
    // bestUnit and the point, so they cannot run together.
    if (q.Has(kSearchNearestByPath)) {
        q.secondStageFilters.push_back(&NearestByPath);
    } else if (q.Has(kSearchNearestToPoint)) {
        q.secondStageFilters.push_back(&NearestToPoint);
    }
    if (q.secondStageValue != -1) q.secondStageFilters.push_back(&SecondStageQuery);
}

// Runs the first-stage filters and keeps the handle of a unit that passes them all. The answer is
// 1 either way, so the walk goes on. The caller's callback is not run here, so nothing it does can
// disturb the walk.
int Collect(Agent* agent, void* data) {
    UnitSearchQuery& q = *static_cast<UnitSearchQuery*>(data);
    // The cast relies on both walks being limited to kUnitCode.
    Unit& unit = *static_cast<Unit*>(agent);
    for (const UnitFilter filter : q.firstStageFilters) {
        if (!filter(unit, q)) return 1;
    }
    q.candidates.push_back(unit.Handle());
    return 1;
}

// The whole-class walk leaves out, as the circle walks do, units whose body is hidden from
// searches or stands on the ghost layer.
int CollectVisible(Agent* agent, void* data) {
    const PathBody* const body = static_cast<Unit*>(agent)->GetPositionRef()->ResolveBody();
    // A unit with no body, or whose body has no occupant, cannot be marked and is collected.
    if (body != nullptr && body->occupant != nullptr &&
        (body->occupant->flags & (GridOccupant::kLeftOut | GridOccupant::kLayerBit)) != 0) {
        return 1;
    }
    return Collect(agent, data);
}

// Fills the candidate list, from the circle if one was given, else from all units. Only the
// circle's result needs sorting.
void Enumerate(UnitSearchQuery& q) {
    if (!q.circle.Given()) {
        ForEachAgentOfType(kUnitCode, &CollectVisible, &q, false);
        return;
    }
    constexpr int kWithoutHidden = 0;
    q.circle.ForEachAgent(&Collect, &q, kWithoutHidden, 0, kUnitCode, 0);
    // A circle meets units cell by cell, so a unit's place in it follows where it stands and how
    // far its radius reaches; offered in handle order, as the whole walk is, the first found of a
    // tie is the same unit whatever the cells.
    std::sort(q.candidates.begin(), q.candidates.end(), HandleOrder{});
}

// First-stage filters are not asked again, so a unit that an earlier callback changed is still
// offered as long as it exists and passes the second stage.
void Offer(UnitSearchQuery& q) {
    // Each unit is resolved on its turn: the callback may have removed it.
    for (std::size_t i = 0; i < q.candidates.size(); ++i) {
        Agent* const agent = ResolveHandle(q.candidates[i]);
        // A removed unit no longer resolves and is passed over; the type test guards the cast that
        // follows.
        if (agent == nullptr || !IsA(agent->GetTypeCode(), kUnitCode)) continue;
        Unit& unit = *static_cast<Unit*>(agent);
        bool passed = true;
        for (const UnitFilter filter : q.secondStageFilters) {
            if (!filter(unit, q)) {
                passed = false;
                break;
            }
        }
        // 0 also ends the measuring: units after this one are never compared, so the nearest is
        // the nearest of those reached.
        if (passed && q.matchCallback(unit, q.context) == 0) return;
    }
}

}  // namespace

// The steps depend on their order: Reset clears what the pooled record held, filters are built
// from finished options, and offering starts once collecting is done. The result is null unless a
// nearest option took effect, however many units were offered.
Unit* FindUnits(UnitSearchCallback callback, void* context, const std::span<const SearchWord> options) {
    SearchPool<UnitSearchQuery>& pool = GetSearchPool<UnitSearchQuery>();
    UnitSearchQuery& q = pool.Take();
    q.Reset(callback != nullptr ? callback : &AcceptEveryUnit, context);
    ReadOptions(q, options);
    BuildFilters(q);
    Enumerate(q);
    Offer(q);
    const bool nearest = q.Has(kSearchNearestByPath) || q.Has(kSearchNearestToPoint);
    // Resolved after the last callback, which may have removed the winner; the search then answers
    // null and does not fall back to the second nearest.
    Agent* const best = nearest ? ResolveHandle(q.bestUnit) : nullptr;
    q.candidates.clear();
    // Gives the record back, so q must not be used after this line.
    pool.Give();
    return best != nullptr && IsA(best->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(best) : nullptr;
}

// Visits units in the order the grid query meets them, with no pooled record and no sorting, for
// callers to whom the order does not matter. The callback's answer is ignored, so it cannot end
// the walk.
void ForEachUnitInCircleUnordered(const Real x, const Real y, const Real radius,
                                  const UnitSearchCallback callback, void* const context) {
    struct Visit {
        UnitSearchCallback callback;
        void* context;
    } visit{callback, context};
    // What the circle of a search offers: units of the class itself, neither hidden nor left out,
    // that the default flag test lets through.
    const auto offer = [](Agent* const agent, void* const data) {
        Unit& unit = *static_cast<Unit*>(agent);
        // Refuses a unit with any of the bits 0x8, 0x10 and 0x100, as a search without options
        // does.
        if ((unit.unitFlags & kDefaultForbiddenFlags) != 0) return 1;
        const Visit& v = *static_cast<const Visit*>(data);
        v.callback(unit, v.context);
        return 1;
    };
    const QueryFilter filter{kUnitCode, 0, offer, &visit};
    constexpr int kWithoutHidden = 0;
    QueryAgentsInCircleExact({x, y}, radius, 1, &filter, kWithoutHidden, 0);
}

std::uint32_t UnitSearchPoolSize() {
    return SearchPoolSize<UnitSearchQuery>();
}

// Goes back to 0 when each Take has had its Give; the search tests expect that after every test.
std::uint32_t UnitSearchPoolDepth() {
    return SearchPoolDepth<UnitSearchQuery>();
}

bool ReleaseUnitSearchPool() {
    return ReleaseSearchPool<UnitSearchQuery>();
}

}  // namespace tessera
