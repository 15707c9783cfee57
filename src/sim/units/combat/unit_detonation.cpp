/*
 * Blows a unit up where it stands: art effects and a ground ripple first, then the unit's own
 * death, then, if asked, damage to the area around it. The position is copied at the start, so the
 * later steps do not depend on what the death does to the unit.
 */
#include "sim/units/combat/unit_detonation.h"

#include "base/shared_constants.h"
#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/game_agent.h"
#include "object/classes/visible_model.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/ref_object.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget_effects.h"
#include "world/terrain/deformation_kinds.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace names = unit_names;

// The ground every machine shares, without the view's deformations.
constexpr int kSharedGroundSelector = -2;

// A missing record, an empty list and a null entry all answer a valid string, so callers can pass
// the result on without a null check.
const char* FirstArt(const AbilityUIRecord* const record, const int list) {
    if (record == nullptr || record->textLists[list].empty()) return "";
    const char* const art = record->textLists[list].front();
    return art != nullptr ? art : "";
}

// The held form is made started with flags (1, 0), the others with (0, 1).
PointEffect* CreateArt(const Vector3& point, const char* const art, const bool held) {
    if (held) return CreatePointEffectAt(point.x, point.y, point.z, art, 0);
    return CreatePointEffectAtB(point.x, point.y, point.z, art, 0);
}

}  // namespace

void DetonateUnit(Unit& unit, const bool dealDamage) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    // The height comes from the shared ground, so the effects and the ripple start from the same
    // point on each machine.
    const Vector3 point{at.x, at.y, GetUnitHeightAt(unit, at.x, at.y, nullptr, kSharedGroundSelector, false)};
    const AbilityUIRecord* const record = GetAbilityUIRecord(CodeFromString(names::kDetonationArtType));
    // The record's art lists 1, 2 and 6 live in textLists[0], [1] and [5].
    const char* const art2 = FirstArt(record, 1);
    const char* const art6 = FirstArt(record, 5);
    const char* const art1 = FirstArt(record, 0);
    const float groundHeight = GetSharedGroundHeight(at.x, at.y);
    CreateArt(point, art2, false);
    CreateArt({at.x, at.y, groundHeight}, art6, false);
    CreateArt({at.x, at.y - names::kDetonationGroundOffset, groundHeight}, art6, false);
    // Held only while it is set up: it lives on through its own link.
    const platform::objects::RefPtr<Agent> held(CreateArt(point, art1, true));
    if (held != nullptr) {
        // The size is set before the effect is started below, so it already applies when the
        // effect begins. Either step is skipped if the object is not of the class it needs.
        if (const auto* const visible = dynamic_cast<const VisibleAgent*>(held.Get())) {
            if (ModelInstance* const model = visible->GetShownModel())
                model->SetFloatProperty(names::kDetonationSizeProperty, names::kDetonationSizeValue);
        }
        if (auto* const shown = dynamic_cast<EffectObject*>(held.Get())) shown->Start();
    }
    AddRippleDeformation(point, names::kDetonationRippleDuration, names::kDetonationRippleRadius,
                         names::kDetonationRippleAmplitude, names::kDetonationRippleCycles,
                         names::kDetonationRippleSpatial, names::kDetonationRippleTemporal,
                         names::kDetonationRippleStart);
    // Set before the life falls, because a watched unit dies inside SetLife and its death must
    // already find the flag.
    unit.unitFlags |= names::kDetonatedFlag;
    unit.SetLife(kRealZero);
    // Without damage the unit still dies and the effects still show.
    if (!dealDamage) return;
    const DamageBand bands[2] = {{names::kDetonationBands[0][0], names::kDetonationBands[0][1]},
                                 {names::kDetonationBands[1][0], names::kDetonationBands[1][1]}};
    // The source is the unit itself, whose life is already 0 here.
    DamageArea(at.x, at.y, bands, 2, names::kDetonationDamageKind, names::kDetonationDamageFlags,
               names::kDetonationAttackType, names::kDetonationTargets, &unit, -1);
}

}  // namespace tessera
