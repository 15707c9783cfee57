/*
 * Runs a widget search in three steps: the option words are read into a query record, the record's
 * options become a short list of filter functions, and the candidates are walked and passed
 * through those filters to the callback. Without a circle the candidates come straight from a walk
 * over a class; with one they are first gathered as handles, sorted, and then visited. The record
 * comes from a pool and must be given back after the search, and since a callback may search
 * again, all state of a running search lives in its own record and none in globals.
 */
#include "sim/units/search/widget_search.h"

#include <algorithm>
#include <vector>

#include "base/shared_constants.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/search/search_circle.h"
#include "sim/units/search/search_pool.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// BuildFilters adds at most five filters (exclusion, type, one of dead or alive, target, value),
// so the list never outgrows this reservation.
constexpr std::size_t kFilterCapacity = 8;
constexpr std::size_t kPreparedRecords = 8;
constexpr std::uint32_t kBitIncludeDead = 0x1;
constexpr std::uint32_t kBitDeadOnly = 0x2;
constexpr std::uint32_t kBitTypeIs = 0x1000;
constexpr std::uint32_t kBitTargetAllowed = 0x2000;

struct WidgetSearchQuery;
using WidgetFilter = bool (*)(const Widget& widget, const WidgetSearchQuery& query);

// Stands in for a null callback and also answers for widgets that a filter refuses. The nonzero
// answer keeps a class walk going.
std::int32_t AcceptEveryWidget(Widget& /*widget*/, void* /*context*/) {
    return 1;
}

// One pooled search record. It carries the contents of its last use until Reset runs, so Reset
// must come before the options are read.
struct WidgetSearchQuery {
    WidgetSearchQuery() { filters.reserve(kFilterCapacity); }

    WidgetSearchCallback matchCallback = nullptr;
    // Its answer for a refused widget becomes the answer of the visit, so a 0 from here would cut
    // the walk short.
    WidgetSearchCallback rejectAnswer = &AcceptEveryWidget;
    void* context = nullptr;
    // -1 means that no value query was given; an option that passes -1 therefore adds no filter.
    std::int32_t queryValue = -1;
    std::uint32_t optionBits = 0;
    const Widget* excludedWidget = nullptr;
    // Left from the record's last use; read only when this search set it.
    TypeCode typeCode = 0;
    std::uint32_t targetMask = 0;
    const Unit* targetSource = nullptr;
    std::int32_t targetThird = -1;

    // By default every widget class is walked. kWidgetOfClass replaces the code and also turns
    // subclasses off, so it matches that exact class only.
    TypeCode classCode = kWidgetCode;
    bool withSubclasses = true;
    bool ghostLayer = false;
    SearchCircle circle;
    std::vector<WidgetFilter> filters;
    // The widgets a circle holds, by handle.
    std::vector<ObjectHandle> inCircle;
    bool inClassWalk = false;
    bool stopped = false;

    // Clearing the filters keeps their memory, so a reused record does not allocate for them.
    // inCircle is not touched here; Enumerate empties it before it gathers.
    void Reset(WidgetSearchCallback callback, void* userContext) {
        matchCallback = callback;
        rejectAnswer = &AcceptEveryWidget;
        context = userContext;
        queryValue = -1;
        optionBits = 0;
        excludedWidget = nullptr;
        targetMask = 0;
        targetSource = nullptr;
        targetThird = -1;
        classCode = kWidgetCode;
        withSubclasses = true;
        ghostLayer = false;
        circle.Clear();
        filters.clear();
        inClassWalk = false;
        stopped = false;
    }
};

bool NotExcluded(const Widget& widget, const WidgetSearchQuery& q) {
    return &widget != q.excludedWidget;
}
bool TypeIs(const Widget& widget, const WidgetSearchQuery& q) {
    return widget.typeRecord == q.typeCode;
}
bool Dead(const Widget& widget, const WidgetSearchQuery& /*q*/) {
    return WidgetStateTest(widget);
}
bool Alive(const Widget& widget, const WidgetSearchQuery& /*q*/) {
    return !WidgetStateTest(widget);
}
// CheckTargetAllowed answers 0 when the target is allowed, hence the comparison with 0.
bool TargetAllowed(const Widget& widget, const WidgetSearchQuery& q) {
    return CheckTargetAllowed(widget, q.targetMask, q.targetSource, q.targetThird) == 0;
}
bool ValueQuery(const Widget& widget, const WidgetSearchQuery& q) {
    return widget.QueryWithValue(static_cast<std::uint32_t>(q.queryValue), 0, 4) != 0;
}

// Reads the options; false when a code ends the search before the end code.
bool ReadOptions(WidgetSearchQuery& q, const std::span<const SearchWord> options) {
    std::size_t i = 0;
    // Tells whether enough words are left for an option's operands. A list cut off in the middle
    // of an option counts as ended there, and the search runs with what was read before it.
    const auto has = [&](std::size_t count) { return i + count <= options.size(); };
    const auto next = [&]() { return options[i++]; };
    while (i < options.size()) {
        const std::uint32_t code = static_cast<std::uint32_t>(options[i++]);
        switch (code) {
            case kWidgetEndOfOptions:
                return true;
            case kWidgetIncludeDead:
                q.optionBits |= kBitIncludeDead;
                break;
            case kWidgetDeadOnly:
                q.optionBits |= kBitDeadOnly;
                break;
            case kWidgetWithinRadiusOfRef:
            case kWidgetTouchingRef:
                if (!q.circle.ReadAroundRef(options, i, code == kWidgetTouchingRef)) return true;
                break;
            case kWidgetWithinRadiusOfPoint:
            case kWidgetTouchingPoint:
                if (!q.circle.ReadAroundPoint(options, i, code == kWidgetTouchingPoint)) return true;
                break;
            case kWidgetExclude:
                if (!has(1)) return true;
                q.excludedWidget = SearchWordPointer<const Widget>(next());
                break;
            case kWidgetQueryWithValue:
                if (!has(1)) return true;
                q.queryValue = SearchWordInt(next());
                break;
            case kWidgetOfClass:
                if (!has(1)) return true;
                q.classCode = static_cast<TypeCode>(next());
                q.withSubclasses = false;
                break;
            case kWidgetTypeIs:
                if (!has(1)) return true;
                q.typeCode = static_cast<TypeCode>(next());
                // This bit is what makes typeCode valid; without it the field may still hold the
                // value of an earlier search.
                q.optionBits |= kBitTypeIs;
                break;
            case kWidgetTargetAllowed:
                // The three operands are checked together, so a shortened option leaves none of
                // them half set.
                if (!has(3)) return true;
                q.targetMask = static_cast<std::uint32_t>(next());
                q.targetSource = SearchWordPointer<const Unit>(next());
                q.targetThird = SearchWordInt(next());
                q.optionBits |= kBitTargetAllowed;
                break;
            case kWidgetGhostLayer:
                q.ghostLayer = true;
                break;
            default:
                // 40 to 42 and every code outside the widget options.
                return false;
        }
    }
    return true;
}

// Filters run in the order they are added and the first refusal ends the checks, so the costlier
// target and value questions are asked only about widgets that passed the simple comparisons. The
// ghost layer takes no filters at all: exclusion, type, dead or alive, target and value options
// are then without effect.
void BuildFilters(WidgetSearchQuery& q) {
    if (q.ghostLayer) return;
    if (q.excludedWidget != nullptr) q.filters.push_back(&NotExcluded);
    if ((q.optionBits & kBitTypeIs) != 0) q.filters.push_back(&TypeIs);
    // Dead-only wins when both bits are set, and with neither set only living widgets pass.
    if ((q.optionBits & kBitDeadOnly) != 0) {
        q.filters.push_back(&Dead);
    } else if ((q.optionBits & kBitIncludeDead) == 0) {
        q.filters.push_back(&Alive);
    }
    if ((q.optionBits & kBitTargetAllowed) != 0) q.filters.push_back(&TargetAllowed);
    if (q.queryValue != -1) q.filters.push_back(&ValueQuery);
}

// Handles one candidate for both kinds of walk. The result matters only in a class walk, where 0
// ends the current subclass.
int Visit(Agent* agent, void* data) {
    WidgetSearchQuery& q = *static_cast<WidgetSearchQuery*>(data);
    // The class walk ends only the subclass in which a visit answers 0; the search ends all.
    if (q.stopped) return 0;
    // A named class need not be a widget at all.
    if (!IsA(agent->GetTypeCode(), kWidgetCode)) return 1;
    // The cast is valid only because of the IsA check before it.
    Widget& widget = *static_cast<Widget*>(agent);
    for (const WidgetFilter filter : q.filters) {
        if (!filter(widget, q)) return q.rejectAnswer(widget, q.context);
    }
    const std::int32_t answer = q.matchCallback(widget, q.context);
    // Remembers the stop beyond the current subclass. If the callback answers 0 in the first of
    // two subclasses, the walk still enters the second, and its first visit returns 0 at once.
    if (answer == 0 && q.inClassWalk) q.stopped = true;
    return answer;
}

// Keeps handles and not pointers, because a callback may remove a widget that is still waiting for
// its turn.
int Gather(Agent* agent, void* data) {
    static_cast<WidgetSearchQuery*>(data)->inCircle.push_back(agent->Handle());
    return 1;
}

void Enumerate(WidgetSearchQuery& q) {
    if (!q.circle.Given()) {
        q.inClassWalk = true;
        ForEachAgentOfType(q.classCode, &Visit, &q, q.withSubclasses);
        return;
    }
    constexpr int kWithHidden = 1;
    q.inCircle.clear();
    // The ghost layer is passed on only here; in a class walk that option does no more than switch
    // the filters off.
    q.circle.ForEachAgent(&Gather, &q, kWithHidden, q.ghostLayer ? 1 : 0, q.classCode,
                          q.withSubclasses ? 1 : 0);
    // The widgets of a circle are visited in handle order, as a whole class is, not in the order
    // of the cells they stand in; the callbacks' answers do not end a circle walk.
    std::sort(q.inCircle.begin(), q.inCircle.end());
    for (std::size_t i = 0; i < q.inCircle.size(); ++i) {
        // A handle that no longer resolves is skipped, so widgets removed earlier in this search
        // are not offered.
        if (Agent* const agent = ResolveHandle(q.inCircle[i])) Visit(agent, &q);
    }
}

}  // namespace

void FindWidgets(WidgetSearchCallback callback, void* context, const std::span<const SearchWord> options) {
    SearchPool<WidgetSearchQuery>& pool = GetSearchPool<WidgetSearchQuery>();
    // The reference is held while callbacks may take further records, so the pool must not move
    // records that are in use.
    WidgetSearchQuery& q = pool.Take();
    q.Reset(callback != nullptr ? callback : &AcceptEveryWidget, context);
    if (ReadOptions(q, options)) {
        BuildFilters(q);
        Enumerate(q);
    }
    // Runs also when the options were refused and nothing was offered; every Take needs its Give,
    // or the depth would stay raised.
    pool.Give();
}

// Makes eight records ahead of use, enough for searches nested eight deep.
void PrepareWidgetSearchPool() {
    GetSearchPool<WidgetSearchQuery>().Reserve(kPreparedRecords);
}

std::uint32_t WidgetSearchPoolSize() {
    return SearchPoolSize<WidgetSearchQuery>();
}

std::uint32_t WidgetSearchPoolDepth() {
    return SearchPoolDepth<WidgetSearchQuery>();
}

bool ReleaseWidgetSearchPool() {
    return ReleaseSearchPool<WidgetSearchQuery>();
}

}  // namespace tessera
