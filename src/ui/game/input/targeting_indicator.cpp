/*
 * Reads the indicator columns of an ability's data row and, for an order being aimed, finds the
 * selected ability whose row supplies the picture. IndicatorTargetFlags turns a row into one flag
 * bit, a model winning over a texture. FindTargetingIndicator takes such a bit back, walks the
 * selection to keep one ability, then fills the caller's struct from that ability's row.
 */
#include "ui/game/input/targeting_indicator.h"

#include "game/selection.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "ui/game/input/order_modifiers.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// The level value slot of an ability's area.
constexpr std::int32_t kAreaSlot = 7;

bool HasText(const char* text) {
    return text != nullptr && text[0] != '\0';
}

// A disabled or blocked ability never counts, even when its id matches. Some abilities answer to
// more orders than their main one, hence the second test.
bool RunsOrder(Ability& ability, const OrderId order) {
    if (ability.disableCount > 0 || ability.blockCount > 0) return false;
    return ability.GetOrderId() == order || ability.IsOwnOrderId(order) != 0;
}

}  // namespace

std::uint32_t IndicatorTargetFlags(const Ability& ability) {
    const AbilityDataRow row(ability.code);
    if (HasText(row.GetString(indicator_columns::kModel))) return tf::kIndicatorModel;
    if (HasText(row.GetString(indicator_columns::kTexture))) return tf::kIndicatorArea;
    return 0;
}

// The struct is filled before the last test, so its fields mean something only when the result is
// true.
bool FindTargetingIndicator(const Selection& selection, const OrderId order, const std::uint32_t targetFlags,
                            TargetingIndicator& out) {
    const bool first = (targetFlags & tf::kIndicatorModel) != 0;
    if (!first && (targetFlags & tf::kIndicatorArea) == 0) return false;
    Ability* kept = nullptr;
    // Starting below zero lets an ability with area 0 be kept. Equal areas keep the earlier one:
    // 0, 200, 200 ends on the second ability.
    float keptRadius = -1.0f;
    selection.ForEachUnit(false, [&](const ObjectHandle handle) {
        const Unit* const unit = AsUnit(ResolveHandle(handle));
        if (unit == nullptr || unit->IsDead()) return true;
        bool stop = false;
        ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            auto* const ability = dynamic_cast<Ability*>(&agent);
            if (ability == nullptr || !RunsOrder(*ability, order)) return true;
            const float radius = ability->LevelValue(kAreaSlot);
            if (first) {
                kept = ability;
                stop = true;
            } else if (radius > keptRadius) {
                kept = ability;
                keptRadius = radius;
            }
            return !stop;
        });
        // Carries the stop out of the inner walk; without it the next unit would replace the first
        // match.
        return !stop;
    });
    if (kept == nullptr) return false;
    const AbilityDataRow row(kept->code);
    const char* const model = row.GetString(indicator_columns::kModel);
    const char* const texture = row.GetString(indicator_columns::kTexture);
    out.model = HasText(model) ? model : "";
    out.texture = HasText(texture) ? texture : "";
    out.radius = kept->LevelValue(kAreaSlot);
    if (const std::int32_t colour = row.GetInt(indicator_columns::kColour); colour != 0)
        out.colour = static_cast<std::uint32_t>(colour);
    return first ? !out.model.empty() : !out.texture.empty();
}

}  // namespace tessera
