// The widget an order-target record names at its point, found through the widget search.
#include <vector>

#include "sim/units/orders/order.h"
#include "sim/units/search/search_options.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"
#include "sim/units/search/widget_search.h"

namespace tessera {

namespace {

// How far from the record's point its widget may stand.
constexpr Real kTargetSearchRadius = 100.0f;
// Classification bits of a destructable target, and of a target that must keep its owner.
constexpr std::uint32_t kDestructableBits = 0x3C0;
constexpr std::uint32_t kOwnedBits = 0x1E;
// Agent flag: the agent is leaving the world.
constexpr std::uint32_t kAgentFlagLeaving = 0x1;

struct PointSearch {
    const OrderTarget* record;
    Widget* found = nullptr;
};

std::int32_t TakeFirstMatch(Widget& widget, void* data) {
    auto& search = *static_cast<PointSearch*>(data);
    // A circle walk goes on after a refusal: only the first match counts.
    if (search.found != nullptr) return 0;
    if ((widget.Flags() & kAgentFlagLeaving) != 0) return 1;
    if ((search.record->bits & kOwnedBits) != 0 && widget.OwnerPlayerIndex() != search.record->owner)
        return 1;
    search.found = &widget;
    return 0;
}

}  // namespace

Widget* OrderTarget::FindWidgetAtPoint() const {
    std::vector<SearchWord> options{kWidgetWithinRadiusOfPoint, SearchReal(kTargetSearchRadius),
                                    SearchReal(x.Value()), SearchReal(y.Value())};
    if ((bits & kDestructableBits) != 0) {
        options.insert(options.end(), {kWidgetOfClass, kDestructableCode, kWidgetIncludeDead});
    } else {
        options.insert(options.end(), {kWidgetOfClass, kUnitCode});
    }
    options.insert(options.end(), {kWidgetTypeIs, id, kWidgetEndOfOptions});
    PointSearch search{this};
    FindWidgets(TakeFirstMatch, &search, options);
    return search.found;
}

}  // namespace tessera
