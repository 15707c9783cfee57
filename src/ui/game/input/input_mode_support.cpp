/*
 * Gives the input modes shared reactions to minimap and panel button events, and reads the
 * formation option together with its inverting key. The handlers return 1 when they used the event
 * and 0 when the caller may still treat it otherwise.
 */
#include "ui/game/input/input_mode_support.h"

#include "base/option_store.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/minimap/minimap_frame.h"

namespace tessera {
namespace {

// Null for an event of another class, a handle that yields no unit, or a dead unit, so the callers
// need one test only.
Unit* ButtonUnit(const platform::objects::Event& event) {
    const auto* const button = dynamic_cast<const ButtonUnitEvent*>(&event);
    if (button == nullptr) return nullptr;
    Unit* const unit = AsUnit(ResolveHandle(button->unit));
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

}  // namespace

int HandleCommonInputEvent(GameUI& ui, const platform::objects::Event& event) {
    if (event.code == kMinimapDragEvent) {
        const auto* const drag = dynamic_cast<const MinimapClickEvent*>(&event);
        // The code alone does not prove the event's class, so a mismatch counts as unused.
        if (drag == nullptr) return 0;
        ui.view().camera().JumpTo(drag->worldX, drag->worldY);
        return 1;
    }
    if (event.code == kHeroButtonEvent) return CenterOnButtonUnit(ui, event);
    return 0;
}

int CenterOnButtonUnit(GameUI& ui, const platform::objects::Event& event) {
    const Unit* const unit = ButtonUnit(event);
    if (unit == nullptr) return 0;
    const Vector3 at = GetUnitViewPosition(*unit).point;
    ui.view().camera().JumpTo(at.x, at.y);
    return 1;
}

int SelectButtonUnit(GameUI& ui, const platform::objects::Event& event) {
    Unit* const unit = ButtonUnit(event);
    if (unit == nullptr) return 0;
    ui.input().selectionController().ClickSelect(*unit, false, false);
    return 1;
}

bool IsOptionInverted() {
    std::int32_t value = 0;
    // The value stays 0, which means off, when there is no option store.
    if (OptionStore* const options = GetOptionStore()) options->GetNumber(kFormationOption, value);
    // True when exactly one of "option off" and "Alt held" applies: value 0 without Alt gives
    // true, value 0 with Alt false, value 1 with Alt true. GroupMoveModifiers leaves out formation
    // on true.
    return (value == 0) != AltHeld();
}

}  // namespace tessera
