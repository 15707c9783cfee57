/*
 * Carries values from the world and the type data to a widget's model, and hits to its life. The
 * light and optional value functions return quietly when the widget has no model, so they may be
 * called before one is set. Both write straight to the model and keep nothing here, so the model
 * itself is the record of what was last shown.
 */
#include "sim/units/widgets/widget_model.h"

#include <cmath>
#include <cstdint>

#include "base/game_constants.h"
#include "object/classes/visible_model.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/widgets/widget.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {

Matrix4 RotationOfAxes(const Vector3& forward, const Vector3& left, const Vector3& up) {
    const Vector3 rows[3] = {forward, left, up};
    Matrix4 m = Matrix4::Identity();
    for (int r = 0; r < 3; ++r) {
        // Each axis fills the first three cells of its row, so a forward of (0, 1, 0) gives a top
        // row of 0, 1, 0, 0. The axes are copied as they come: one that is not of unit length also
        // scales.
        m.m[r * 4 + 0] = rows[r].x;
        m.m[r * 4 + 1] = rows[r].y;
        m.m[r * 4 + 2] = rows[r].z;
    }
    return m;
}
namespace {

// Optional values below this switch the value off.
constexpr float kOptionalValueTolerance = 0.001f;

// Replaces the top byte: colour 0x00112233 with alpha 0xFF gives 0xFF112233.
std::uint32_t WithAlpha(const std::uint32_t colour, const std::uint32_t alpha) {
    return (colour & 0x00FFFFFFu) | (alpha & 0xFFu) << 24;
}

}  // namespace

void UpdateWidgetModelLight(Widget& widget) {
    ModelInstance* const model = widget.GetModel();
    const MovingPointRef* const point = widget.PositionPoint();
    if (model == nullptr || point == nullptr) return;
    const Vector3 at = point->GetPosition();
    GroundMarkServices& marks = GetGroundMarkServices();
    std::uint32_t colour = marks.GetGroundLight(at.x, at.y);
    if (widget.heightMark >= 0) colour = marks.ShadeColorByHeightMark(widget.heightMark, colour);
    // The model keeps colour and alpha apart, so they are joined again before comparing with the
    // single ground value.
    if (WithAlpha(model->GetColor(), model->GetAlpha()) == colour) return;
    model->SetColor(colour);
    model->SetAlpha(colour >> 24);
}

void SetWidgetModelOptionalValue(Widget& widget, float value) {
    ModelInstance* const model = widget.GetModel();
    if (model == nullptr) return;
    if (value <= 0.0f) value = 0.0f;
    if (value >= 1.0f) value = 1.0f;
    // Tested after clamping, so negative values end here too. The early return leaves the model's
    // last value in place.
    if (std::fabs(value) < kOptionalValueTolerance) {
        model->SetOptionalValueEnabled(false);
        return;
    }
    model->SetOptionalValueEnabled(true);
    model->SetOptionalValue(value);
}

Real ApplyWidgetDamage(Widget& widget, const DamageInfo& damage) {
    // The sound is asked for before the life changes, so it still meets the widget as it was
    // before the hit.
    PlayWidgetSoundIfVisible(widget, &damage);
    return widget.AddLife(-damage.amount);
}

float GetWidgetSelectionSize(const Widget& widget) {
    const float scale =
        GetGameConstFloat(unit_names::kUnitMarksSection, unit_names::kSelectionCircleScaleKey);
    return TypeUI::GetScale(widget.typeRecord) * scale * 2.0f;
}

}  // namespace tessera
