#pragma once
// What the cursor shows over the ground while an order is aimed: the indicator of the selected
// units' ability that runs the order, as its data row names it (a model, or a ground texture with
// a colour, drawn over the ability's area).

#include <cstdint>
#include <string>

#include "sim/units/orders/order_id.h"

namespace tessera {

class Ability;
class Selection;

struct TargetingIndicator {
    std::string model;
    std::string texture;
    float radius = 0.0f;
    std::uint32_t colour = 0xFFFFFFFFu;
};

// The data row's columns of the indicator.
namespace indicator_columns {
inline constexpr const char* kModel = "indicatorModel";
inline constexpr const char* kTexture = "indicatorTexture";
inline constexpr const char* kColour = "indicatorColour";
}  // namespace indicator_columns

// The target-flag bits of the indicator the ability's data names (0 for none).
std::uint32_t IndicatorTargetFlags(const Ability& ability);
// Of the active subgroup's live units, the ready abilities that run the order: with
// kIndicatorArea the one of the largest area, with kIndicatorModel the first. False when no
// ability qualifies or the flags ask for no indicator.
bool FindTargetingIndicator(const Selection& selection, OrderId order, std::uint32_t targetFlags,
                            TargetingIndicator& out);

}  // namespace tessera
