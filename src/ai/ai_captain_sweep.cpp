// The attack captain's own search for a target: the candidates are looked at one every tenth of a
// time unit (one path trace each), the nearest of each of twelve kinds is kept, and when all have
// been looked at the kind first in the order of preference gives the goal target. An enemy
// structure is approached through the entry of its owner's area that the path region map gives.

#include <array>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_region_map.h"
#include "ai/ai_transport_search.h"
#include "ai/ai_unit_facts.h"
#include "base/real_math.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

constexpr Real kSweepStepDelay = 0.1f;
constexpr std::int32_t kSweepTraceLimit = 5000;
// A candidate is kept only when its length is strictly below its slot's value, so this starting
// value lets the first of a kind in.
constexpr std::uint32_t kSweepNoDistance = 999999;
constexpr std::uint32_t kAgentFlagHidden = 0x1;
constexpr std::uint32_t kAgentFlagLeftOut = 0x8;
constexpr std::uint32_t kClassificationHall = 0x40;

// Slots 0 to 2 are the sweep player's with a way to them, 3 to 5 the same without one, and 6 to 11
// repeat both for other owners. The crossing orders put the targets without a way first within
// each owner.
constexpr std::array<std::int32_t, 12> kRankedCrossing = {3, 4, 5, 0, 1, 2, 9, 10, 11, 6, 7, 8};
// The six-slot orders leave out 3 to 5 and 9 to 11, so a group that cannot cross gets no target it
// has no way to.
constexpr std::array<std::int32_t, 6> kRanked = {0, 1, 2, 6, 7, 8};
constexpr std::array<std::int32_t, 12> kUnitsFirstCrossing = {5, 3, 4, 2, 0, 1, 11, 9, 10, 8, 6, 7};
constexpr std::array<std::int32_t, 6> kUnitsFirst = {2, 0, 1, 8, 6, 7};

bool IsPassedOver(const Unit& unit, const std::int32_t player) {
    if (unit.IsDead()) return true;
    if ((unit.Flags() & (kAgentFlagHidden | kAgentFlagLeftOut)) != 0) return true;
    return !PlayerSeesUnit(unit, player, 1, kVisibilityKindSight);
}

}  // namespace

// A hall or mine goes before the structure test, and the three parts add up to a number from 0 to
// 11: another owner's structure without a way is 1 + 3 + 6 = 10.
std::int32_t AICaptain::SweepSlotOf(const bool ownedBySweepPlayer, const bool hallOrMine,
                                    const bool structure, const bool reachable) {
    std::int32_t slot = hallOrMine ? 0 : structure ? 1 : 2;
    if (!reachable) slot += 3;
    if (!ownedBySweepPlayer) slot += 6;
    return slot;
}

std::span<const std::int32_t> AICaptain::SweepSlotOrder(const bool rankPlayerFirst,
                                                        const bool mayCrossUnpathed) {
    if (rankPlayerFirst) return mayCrossUnpathed ? std::span<const std::int32_t>(kRankedCrossing) : kRanked;
    return mayCrossUnpathed ? std::span<const std::int32_t>(kUnitsFirstCrossing) : kUnitsFirst;
}

void AICaptain::StartSweep(const std::int32_t player, const bool rankPlayerFirst, const bool ownedOnly) {
    sweepPlayer = player;
    captainFlags =
        rankPlayerFirst ? captainFlags | kFlagSweepRankPlayer : captainFlags & ~kFlagSweepRankPlayer;
    captainFlags = ownedOnly ? captainFlags | kFlagSweepOwnedOnly : captainFlags & ~kFlagSweepOwnedOnly;
    for (std::int32_t slot = 0; slot < kSweepSlots; ++slot) {
        // Both halves are reset together: a distance left from an earlier sweep would shut out
        // every farther candidate of that kind.
        sweepBest[slot].Clear();
        sweepBestDistance[slot] = kSweepNoDistance;
    }
    const SearchWord owned[] = {kSearchOwnedBy, SearchInt(player), kSearchAgentFlag8Clear,
                                kSearchEndOfOptions};
    const SearchWord enemies[] = {kSearchNotRelationA, SearchInt(playerIndex), kSearchAgentFlag8Clear,
                                  kSearchEndOfOptions};
    for (Unit* const unit : FoundUnits(ownedOnly ? std::span<const SearchWord>(owned) : enemies))
        AddSweepCandidate(unit);
    sweepTimer.Start(kSweepStepDelay, kEventSweepStep, this, true, false);
}

// Entries go in at the front, so the last unit found is looked at first. Null or a non-unit still
// adds an entry, with no reference set, which SweepStep passes over.
void AICaptain::AddSweepCandidate(Agent* const unit) {
    AISavedReferenceList<1>::Entry entry;
    if (unit != nullptr && IsA(unit->GetTypeCode(), kUnitCode)) SetToLiveAgent(entry[0], unit);
    sweepCandidates.entries.insert(sweepCandidates.entries.begin(), entry);
}

void AICaptain::SweepStep() {
    std::vector<AISavedReferenceList<1>::Entry>& candidates = sweepCandidates.entries;
    while (!candidates.empty()) {
        Unit* const unit = ResolveAs<Unit>(candidates.front()[0]);
        // Taken off before the checks, so that each pass shortens the list; a candidate passed
        // over costs no trace and no step of its own.
        candidates.erase(candidates.begin());
        if (unit == nullptr || IsPassedOver(*unit, playerIndex)) continue;
        const Vector2 from = Position();
        const Vector2 to = UnitPoint(*unit);
        std::int32_t length = WayLength(from, to, kSweepTraceLimit);
        const bool reachable = length >= 0;
        // Without a way the length is a distance in world units instead of path cells: 640 units
        // straight ahead count 20 with a way and 640 without. The two are not compared, because
        // reachability puts them in different slots.
        if (!reachable) length = static_cast<std::int32_t>(RealSqrt(SquaredDistance(from, to)));
        const bool hallOrMine =
            (unit->interfaceBits & kClassificationHall) != 0 || UnitTypeOf(*unit) == kGoldMineTypeCode;
        const std::int32_t slot =
            SweepSlotOf(unit->ownerIndex == sweepPlayer, hallOrMine, IsUnitStructure(*unit), reachable);
        // On a tie the one looked at earlier stays.
        if (static_cast<std::uint32_t>(length) < sweepBestDistance[slot]) {
            SetToLiveAgent(sweepBest[slot], unit);
            sweepBestDistance[slot] = static_cast<std::uint32_t>(length);
        }
        break;
    }
    // The step that empties the list falls through and chooses at once, even when its last
    // candidates were all passed over.
    if (!candidates.empty()) return;
    sweepTimer.Cancel();
    const bool mayCross = (captainFlags & (kFlagAllMoveKind4 | kFlagFreeTransport)) != 0;
    Unit* chosen = nullptr;
    for (const std::int32_t slot : SweepSlotOrder((captainFlags & kFlagSweepRankPlayer) != 0, mayCross)) {
        Unit* const best = ResolveAs<Unit>(sweepBest[slot]);
        // The unit may have died since it was kept; the next kind is then tried, not the second
        // nearest of this one.
        if (best != nullptr && !best->IsDead()) {
            chosen = best;
            break;
        }
    }
    if (chosen == nullptr) return;
    mode = kModeSweepTarget;
    captainFlags &= ~kFlagGoStraight;
    SetToLiveAgent(goalTarget, chosen);
    Watch(*chosen, true);
    Vector2 point = UnitPoint(*chosen);
    // An approachX within 0.001 of -1 means that no approach point was set; -700 fails the second
    // test, as -1 + 700 is 699.
    if (approachX.Value() - -1.0f < 0.001f && -1.0f - approachX.Value() < 0.001f) {
        if (IsUnitStructure(*chosen)) FindApproachPoint(point.x, point.y, sweepPlayer);
    } else {
        point = {approachX.Value(), approachY.Value()};
    }
    if ((captainFlags & kFlagFreeTransport) != 0) BoardTransportsFor(point);
    HeadFor(point.x, point.y, true, kDefaultRadius, true);
}

void AICaptain::BoardTransportsFor(const Vector2 point) {
    // The members first: a boarding order may change who the captain counts.
    std::vector<Unit*> members;
    ForEachMember([&](Unit& member) {
        members.push_back(&member);
        return true;
    });
    for (Unit* const member : members) {
        const Vector3 goal{point.x, point.y, member->GroundHeightAt(point.x, point.y)};
        Unit* const transport = FindTransportFor(*member, goal);
        if (transport == nullptr || transport == member) continue;
        OrderTargetArgs args;
        args.target = transport;
        if (Order* const board = CreateTargetOrder(kOrderBoard, member->OwnerPlayerIndex(), args))
            QueueUnitOrder(*member, board, true, true);
    }
}

// On entry x and y hold the target's point, and they are overwritten only when the map chooses an
// entry, so otherwise the captain heads for the target itself.
void AICaptain::FindApproachPoint(Real& x, Real& y, const std::int32_t player) const {
    RegionMap map(RegionMapOfPathing());
    std::vector<Vector2> structures;
    const SearchWord options[] = {kSearchStructuresOnly, kSearchOwnedBy, SearchInt(player),
                                  kSearchEndOfOptions};
    for (Unit* const unit : FoundUnits(options)) structures.push_back(UnitPoint(*unit));
    map.MarkEnemyArea(structures);
    // The area has to be marked first; the entries are then sought from the node nearest the
    // captain.
    map.FindEntries(map.NearestNode(Position()), {x, y});
    Vector2 point;
    if (!map.ChooseEntry(point)) return;
    x = point.x;
    y = point.y;
}

}  // namespace tessera
