/*
 * Keeps one model for each live beam in step with the simulation. Every push collects the live
 * timed objects, keeps those that IsBeam accepts, drops entries whose beam is gone, then makes,
 * places or hides the model of each beam left. The list in Shown() is the state carried from one
 * frame to the next, and its entries are matched to beams by handle.
 */
#include "entry/beam_model_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/game.h"
#include "game/vision_grid.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/beam_missiles.h"
#include "sim/abilities/base/timed_world_object.h"
#include "sim/abilities/classes/effects/effect_memb_mana_burning_beam.h"
#include "sim/abilities/classes/effects/effect_mlit_beam_line.h"
#include "sim/abilities/classes/strikes/ability_anfd_direct_damage.h"
#include "ui/game/world/agent_visibility.h"
#include "ui/game/world/rally_display.h"
#include "ui/game/world/rally_order_marks.h"

namespace tessera {

namespace {

constexpr const char* kBeamModelKey = "BeamModel";
// The team colour the beams take: a pale blue.
constexpr std::int32_t kBeamColourPlayer = 9;

// The handle is kept instead of a pointer, so an entry can outlast its beam until the next push
// compares them. The model may be null.
struct ShownBeam {
    ObjectHandle beam;
    platform::objects::RefPtr<ModelInstance> model;
};

std::vector<ShownBeam>& Shown() {
    static std::vector<ShownBeam> shown;
    return shown;
}

// A SpellEffectObject counts only while its picture is shown, so its entry is dropped once that
// turns false. The other two count by type alone.
bool IsBeam(const Agent& agent) {
    if (const auto* const dart = dynamic_cast<const SpellEffectObject*>(&agent)) return dart->PictureShown();
    return dynamic_cast<const TimedChainObject*>(&agent) != nullptr ||
           dynamic_cast<const TimedObjectMEmb*>(&agent) != nullptr;
}

// Without a game every point counts as seen.
bool LocalPlayerSees(const Vector3& at) {
    const Game* const game = GetGame();
    return game == nullptr ||
           game->Vision().FogStateAtPoint(Real(at.x), Real(at.y), LocalVisionBits(*game)) == kFogVisible;
}

void Hide(ShownBeam& shown) {
    if (shown.model != nullptr) shown.model->SetHiddenSwitch(true);
}

}  // namespace

// Only the first row, the model's x axis, is scaled, so the beam grows longer but not thicker.
// From (0,0,0) to (30,0,40) the length is 50 and the stretch 0.5, which turns the direction
// (0.6,0,0.8) into (0.3,0,0.4).
Matrix4 BeamModelRotation(const Vector3& from, const Vector3& to) {
    const Vector3 offset{to.x - from.x, to.y - from.y, to.z - from.z};
    Matrix4 turn = RallyDisplay::LineRotationTowards(offset);
    const float stretch =
        std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z) / kBeamModelLength;
    for (int i = 0; i < 3; ++i) turn.m[i] *= stretch;
    return turn;
}

void PushBeamModels() {
    std::vector<ShownBeam>& shown = Shown();
    std::vector<TimedWorldObject*> live;
    // Without a type registry the list stays empty, and every shown beam is dropped below.
    if (GetTypeRegistry() != nullptr)
        live = CollectAgentsOfType<TimedWorldObject>(kTimedWorldObjectCode, true);
    std::erase_if(live, [](const TimedWorldObject* beam) { return !IsBeam(*beam); });
    std::erase_if(shown, [&](ShownBeam& entry) {
        const bool gone = std::none_of(live.begin(), live.end(), [&](const TimedWorldObject* beam) {
            return beam->Handle() == entry.beam;
        });
        // Erasing the entry gives up only this list's reference, so the model is hidden first.
        if (gone) Hide(entry);
        return gone;
    });
    for (TimedWorldObject* const beam : live) {
        auto found = std::find_if(shown.begin(), shown.end(),
                                  [&](const ShownBeam& entry) { return entry.beam == beam->Handle(); });
        if (found == shown.end()) {
            // A null model is stored as well, so a beam whose model could not be made is not tried
            // again each frame.
            shown.push_back({beam->Handle(), MakeOrderMarkModel(kBeamModelKey, kBeamColourPlayer)});
            found = shown.end() - 1;
        }
        BeamEnds ends;
        if (found->model == nullptr) continue;
        // One visible end is enough to draw the whole beam. A hidden beam keeps its entry and
        // model for when it can be drawn again.
        if (!BeamMissileEnds(*beam, ends) || (!LocalPlayerSees(ends.from) && !LocalPlayerSees(ends.to))) {
            Hide(*found);
            continue;
        }
        found->model->SetPosition(ends.from);
        found->model->SetRotation(BeamModelRotation(ends.from, ends.to));
        // Shown only after it is placed, so a beam coming back into view does not appear at its
        // old spot.
        found->model->SetHiddenSwitch(false);
    }
}

void ClearBeamModels() {
    for (ShownBeam& entry : Shown()) Hide(entry);
    Shown().clear();
}

}  // namespace tessera
