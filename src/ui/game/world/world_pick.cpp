/*
 * Finds what a ray through the world view meets and answers with an object, the ground or nothing.
 * The ground comes first, because its point is where aimed orders are checked and its distance is
 * later compared with the chosen object's. The model list's ray test then leaves hit flags and
 * distances in its entries, which are copied to a heap and popped in ray order. Each popped
 * candidate is given its traits and goes to one of three heaps: valid for the aimed order, other
 * widgets and ghosts, or trackables. The top of the first heap that has one is weighed against the
 * ground.
 */
#include "ui/game/world/world_pick.h"

#include <cmath>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game/player_relations.h"
#include "model/model_instance_list.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/pick_heap.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace pt = pick_traits;

constexpr TypeCode kTrackableCode = CodeFromString("+trk");
// The flag-byte bit of a widget that picking may answer.
constexpr std::uint32_t kWidgetPickable = 0x4;
// Every visible agent's model carries these bits (the model operations set them), so they name
// no kind of instance and a kind mask does not skip on them.
constexpr std::uint32_t kCommonModelBits = 0x7;
// The ray tests: shapes and triangles (28), exact only (8), and the triangle test after a
// missed shape for instances of kind 8.
constexpr std::uint32_t kPickTests = 28;
constexpr std::uint32_t kPickExactTests = 8;
constexpr std::uint32_t kPickKind8 = 8;
constexpr std::uint32_t kPickKind8Tests = 32;

// One row per trait, with what it adds to a candidate's score in sort mode 1 and in sort mode 2.
struct Weights {
    std::uint32_t trait;
    int mode1;
    int mode2;
};
// Within a column the weights are distinct powers of two, so a trait outweighs all lower ones
// together. In mode 1 an item (32) beats another player's unit (16 + 8 = 24); in mode 2 that unit
// (64 + 16 = 80) beats the item (4). A new row must keep the powers distinct. kLive has no row and
// adds nothing.
constexpr Weights kWeights[] = {
    {pt::kGhost, 128, 128}, {pt::kAlly, 64, 2},      {pt::kItem, 32, 4},   {pt::kUnit, 16, 64},
    {pt::kOther, 8, 16},    {pt::kAllyNotOwn, 4, 8}, {pt::kOwn, 2, 32},    {pt::kTrackable, 1, 1},
};

int ScoreOf(const std::uint32_t traits, const int sortMode) {
    int score = 0;
    for (const Weights& w : kWeights) {
        if ((traits & w.trait) != 0) score += sortMode == 1 ? w.mode1 : w.mode2;
    }
    return score;
}

// Ranks by the ray alone. The first loop lets a win on any of the bits 8, 4 and 2 that b lacks;
// only when there is none can an extra bit of b decide against a.
bool PrimaryRanksAbove(const PickCandidate& a, const PickCandidate& b) {
    for (const std::uint32_t flag : {8u, 4u, 2u}) {
        if ((a.hitFlags & flag) != 0 && (b.hitFlags & flag) == 0) return true;
    }
    for (const std::uint32_t flag : {8u, 4u, 2u}) {
        if ((b.hitFlags & flag) != 0 && (a.hitFlags & flag) == 0) return false;
    }
    // Past both loops a and b have the same three bits, so looking at a's is enough and the
    // compared distance is set in both. Only the first matching distance counts: with 8 and 2 set,
    // d3 is not read. A tie answers true.
    if ((a.hitFlags & 8) != 0) return a.d1 <= b.d1;
    if ((a.hitFlags & 4) != 0) return a.d2 <= b.d2;
    if ((a.hitFlags & 2) != 0) return a.d3 <= b.d3;
    return (a.hitFlags & kCandidateEmpty) == 0 && (b.hitFlags & kCandidateEmpty) != 0;
}

float Distance(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Ranked {
    int sortMode = 0;
    bool operator()(const PickCandidate& a, const PickCandidate& b) const {
        return ComparePickCandidates(a, b, sortMode);
    }
};

// Orders the raw hits, whose traits are not worked out yet, so only the ray's result can rank
// them.
struct RayHitOrder {
    bool operator()(const PickCandidate& a, const PickCandidate& b) const { return PrimaryRanksAbove(a, b); }
};

using ResultHeap = PickHeap<PickCandidate, Ranked>;

// Step 2: the ground point, and whether the ground counts as hit, with its distance.
bool PickGround(const Vector3& start, const Vector3& end, const bool groundFallback, const PickSource& source,
                PickRequest& request, float& t) {
    const float length = Distance(start, end);
    float distance = 0.0f;
    const auto groundTest = source.groundTest != nullptr ? source.groundTest : &WorldRayTest;
    // A ray of zero length skips the test, since its length is the divisor below.
    if (length > 0.0f && groundTest(start, end, &distance) != 0) {
        // The hit's distance becomes a fraction of the ray: 50 along a ray of length 200 gives
        // 0.25, a quarter of the way from start to end.
        const float f = distance / length;
        request.outPoint = {start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f,
                            start.z + (end.z - start.z) * f};
        t = distance;
        return true;
    }
    if (!groundFallback) {
        // t is left alone here, so it keeps the far value the caller started it with.
        request.outPoint = {kFarSentinel, kFarSentinel, kFarSentinel};
        return false;
    }
    const float dz = end.z - start.z;
    if (std::fabs(dz) < kPickEpsilon) return false;
    // Where the ray crosses the plane z = 0: from z 1000 to z -1000, dz is -2000 and f is 0.5. The
    // check above keeps a nearly level ray from dividing by almost zero.
    const float f = -start.z / dz;
    float bounds[4] = {};
    GetWorldBounds(bounds);
    Vector3 point{start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f, 0.0f};
    const auto clamp = [](const float v, const float low, const float high) {
        return v < low ? low : (v > high ? high : v);
    };
    // Entries 1 and 3 of the bounds limit x, entries 0 and 2 limit y. With bounds[1] at -4096 the
    // lowest x is -4032.
    point.x = clamp(point.x, bounds[1] + kPickBoundsMargin, bounds[3] - kPickBoundsMargin);
    point.y = clamp(point.y, bounds[0] + kPickBoundsMargin, bounds[2] - kPickBoundsMargin);
    // The height must be read after clamping, at the final x and y. The distance below is measured
    // to this point, which may lie off the ray.
    point.z = GetGroundHeight(-1, nullptr, point.x, point.y, 0);
    request.outPoint = point;
    t = Distance(start, point);
    return true;
}

// Step 5's check of the aimed order on a widget, by the local selection.
bool AimedOrderValid(const PickRequest& request, Widget& widget, const Vector3& point) {
    const Selection* const chosen = LocalSelection();
    if (chosen == nullptr) return false;
    const Selection& selection = *chosen;
    const std::int32_t player = LocalPlayerIndex();
    // The sort mode bits lie above the low 12 and are dropped: 0x20008 becomes 8, kAimUnit. The
    // whole remaining value is compared, so a combination without its own case is refused.
    const std::uint32_t kind = request.targetKind & 0xFFF;
    const OrderId order = request.orderId;
    switch (kind) {
        case kAimUnit:
        case kAimUnitOrPoint: {
            const OrderCheckStatus status = CheckSelectionUnit(selection, order, player, &widget, false);
            if (status == order_status::kAccepted) return true;
            // Only kNobody lets the order fall back to the point; any other refusal of the widget
            // is final.
            return kind == kAimUnitOrPoint && status == order_status::kNobody &&
                   CheckSelectionPoint(selection, order, player, point.x, point.y, false) == order_status::kAccepted;
        }
        case kAimPoint:
            return CheckSelectionPoint(selection, order, player, point.x, point.y, false) == order_status::kAccepted;
        case kAimItem:
            // Item forms ask the units about the order on the widget, then at the point.
            return CheckSelectionUnit(selection, order, player, &widget, false) == order_status::kAccepted ||
                   CheckSelectionPoint(selection, order, player, point.x, point.y, false) == order_status::kAccepted;
        default:
            return false;
    }
}

Vector3 WidgetPoint(Widget& widget) {
    if (const MovingPointRef* const at = widget.PositionPoint()) return at->GetPosition();
    return {};
}

}  // namespace

std::uint32_t PickTraitsOf(const Agent* const agent, const std::int32_t player) {
    if (agent == nullptr) return 0;
    const TypeCode code = agent->GetTypeCode();
    std::uint32_t traits = 0;
    // A ghost counts as live outright, while other agents need to be a Widget that is not dead.
    // Without kLive a candidate's score is ignored by ComparePickCandidates.
    if (IsA(code, kWidgetGhostCode)) traits |= pt::kGhost | pt::kLive;
    if (IsA(code, kTrackableCode)) traits |= pt::kTrackable;
    const auto* const widget = dynamic_cast<const Widget*>(agent);
    if (widget != nullptr && !widget->IsDead()) traits |= pt::kLive;
    if (IsA(code, kItemCode)) traits |= pt::kItem;
    if (const Unit* const unit = AsUnit(const_cast<Agent*>(agent))) {
        traits |= pt::kUnit;
        const Game* const game = GetGame();
        const bool own = unit->OwnerPlayerIndex() == player;
        // Without a game nobody counts as an ally, so a unit the player does not own becomes
        // kOther.
        const bool ally = game != nullptr && PlayerUnitRelationB(*game, player, unit->OwnerPlayerIndex());
        if (own) traits |= pt::kOwn;
        if (ally) traits |= pt::kAlly;
        // Keeps allies apart from the player's own units, which may carry kAlly too. In mode 2 an
        // ally's unit scores 64 + 2 + 8 = 74, below another player's 80 and an own unit's 96 or
        // more.
        if (ally && !own) traits |= pt::kAllyNotOwn;
        if (!own && !ally) traits |= pt::kOther;
    }
    return traits;
}

bool ComparePickCandidates(const PickCandidate& a, const PickCandidate& b, const int sortMode) {
    const bool primary = PrimaryRanksAbove(a, b);
    if (sortMode != 1 && sortMode != 2) return primary;
    // Scores count only when both candidates are live; a pair with one that is not falls back to
    // the ray's ranking, as does a tie in score.
    if ((a.traits & pt::kLive) == 0 || (b.traits & pt::kLive) == 0) return primary;
    const int scoreA = ScoreOf(a.traits, sortMode);
    const int scoreB = ScoreOf(b.traits, sortMode);
    if (scoreA != scoreB) return scoreA > scoreB;
    return primary;
}

int PickUnderCursor(const Vector3& start, const Vector3& end, PickRequest& request, const bool noAimedOrder,
                    const bool groundFallback, const PickSource& source) {
    const std::int32_t player = LocalPlayerIndex();
    const Selection* const selection = LocalSelection();
    // With no active unit there is nobody to check the aimed order for, and every pickable widget
    // goes to the plain widgets heap.
    const Unit* const active = selection != nullptr ? SelectionActiveUnit(*selection) : nullptr;

    float t = kFarSentinel;
    const bool groundHit = PickGround(start, end, groundFallback, source, request, t);

    PickHeap<PickCandidate, RayHitOrder> hits;
    bool anyHit = false;
    if ((request.wants & kPickWantsObjects) != 0 && source.list != nullptr) {
        // The option bits are not kinds and must not reach the skip mask. A kindMask of 0x4C loses
        // 0x40 as an option and 0x4 as a common bit, leaving 0x8 to skip, while 0x40 selects the
        // exact tests.
        std::uint32_t skip = request.kindMask & ~kPickOptionBits;
        if ((request.kindMask & kPickKeepKind1) == 0) skip &= ~1u;
        skip &= ~kCommonModelBits;
        const std::uint32_t tests = (request.kindMask & kPickExactOnly) != 0 ? kPickExactTests : kPickTests;
        ModelPickHeap unused;
        // The heap passed in is not read; the hits are taken from the list's entries below. anyHit
        // covers every instance hit, even one that names no agent.
        anyHit = source.list->PickAll(start, end, unused, skip, tests, kPickKind8, kPickKind8Tests, nullptr, nullptr,
                                      nullptr);
        const auto& entries = source.list->GetEntries();
            for (std::uint32_t i = 0; i < source.list->GetUsedCount() && i < entries.size(); ++i) {
            const ModelInstanceListEntry& entry = entries[i];
            // Skipped kinds are passed over here as well, whatever hit flags their entries hold.
            if (entry.instance == nullptr || (entry.instance->GetFlags() & skip) != 0) continue;
            const std::uint32_t kinds = entry.hitFlags & (kPickHitKind2 | kPickHitKind4 | kPickHitKind8);
            if (kinds == 0) continue;
            PickCandidate candidate;
            candidate.instance = entry.instance.Get();
            candidate.d1 = entry.distanceA;
            candidate.d2 = entry.distanceB;
            candidate.d3 = entry.distanceC;
            candidate.hitFlags = entry.hitFlags;
            // Value 3 names agents[2]. For 0 or a value past the end the candidate keeps an empty
            // handle.
            const auto index = static_cast<std::size_t>(entry.value);
            if (index >= 1 && index <= source.agents.size()) candidate.agent = source.agents[index - 1];
            hits.Push(candidate);
        }
    }

    int sortMode = 0;
    if ((request.targetKind & kPickSortMode1) != 0) sortMode = 1;
    // Tested second, so mode 2 wins when both bits are set.
    if ((request.targetKind & kPickSortMode2) != 0) sortMode = 2;
    ResultHeap valid(Ranked{sortMode});
    ResultHeap widgets(Ranked{sortMode});
    ResultHeap trackables(Ranked{sortMode});
    const bool replay = NetIsReplayRecordActive();
    while (!hits.Empty()) {
        PickCandidate candidate = hits.Pop();
        Agent* const agent = ResolveHandle(candidate.agent);
        if (agent == nullptr) continue;
        // The traits must be set before any push below, because the result heaps compare by them.
        candidate.traits = PickTraitsOf(agent, player);
        const TypeCode code = agent->GetTypeCode();
        // The order of these branches matters: an agent matching the trackable code goes here even
        // if it would match a later one. Agents matching none are dropped.
        if (IsA(code, kTrackableCode)) {
            trackables.Push(candidate);
        } else if (IsA(code, kWidgetGhostCode)) {
            // A watched replay shows no memories of buildings.
            if (!replay) widgets.Push(candidate);
        } else if (auto* const widget = dynamic_cast<Widget*>(agent); widget != nullptr && IsA(code, kWidgetCode)) {
            // Either bit is enough to keep the widget.
            if ((widget->Flags() & (kWidgetPickable | kAgentFlagSelectable)) == 0) continue;
            if (!noAimedOrder && active != nullptr && selection != nullptr) {
                // Without a ground hit the request may hold only the far sentinel, so the order is
                // checked at the widget's own position.
                const Vector3 point = groundHit ? request.outPoint : WidgetPoint(*widget);
                const auto check = source.aimedOrderValid != nullptr ? source.aimedOrderValid : &AimedOrderValid;
                (check(request, *widget, point) ? valid : widgets).Push(candidate);
            } else {
                widgets.Push(candidate);
            }
        }
    }

    PickCandidate chosen;
    // The heap decides before nearness does: a widget valid for the order at distance 300 is
    // chosen over one at 100 that failed the check.
    if (!noAimedOrder && !valid.Empty()) {
        chosen = valid.Top();
    } else if (!widgets.Empty()) {
        chosen = widgets.Top();
    } else if (!trackables.Empty()) {
        chosen = trackables.Top();
    }
    // Written on every pick, even when the answer turns out to be the ground.
    request.outAgent = chosen.agent;

    const bool noAgent = chosen.agent.IsNone();
    // The ground must be nearer than each of d1 and d2 whose flag is set: with t 480, d1 500 and
    // d2 450 the object wins. A candidate with only flag 2 has neither to compare, so any ground
    // hit is in front of it.
    const bool groundInFront =
        groundHit && (!anyHit || noAgent ||
                      (((chosen.hitFlags & 8) == 0 || t < chosen.d1) && ((chosen.hitFlags & 4) == 0 || t < chosen.d2)));
    const bool wantsObjects = (request.wants & kPickWantsObjects) != 0;
    const bool wantsGround = (request.wants & kPickWantsGround) != 0;
    int result = kPickNothing;
    if (wantsObjects && wantsGround) {
        if (!noAgent || groundHit) result = groundInFront ? kPickGround : kPickObject;
    } else if (wantsObjects) {
        // With neither an agent nor a ground hit this still answers kPickObject, so a caller has
        // to look at outAgent as well.
        result = groundInFront ? kPickNothing : kPickObject;
    } else if (wantsGround) {
        // No models were tested in this case, so the answer depends on the ground hit alone.
        result = groundInFront ? kPickGround : kPickNothing;
    }
    // For any other answer outInstance keeps what the caller had in it.
    if (result == kPickObject) request.outInstance = chosen.instance;
    return result;
}

}  // namespace tessera
