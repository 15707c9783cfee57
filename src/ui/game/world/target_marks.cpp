/*
 * Keeps a fixed ring of blinking marks on order targets, each either a ground decal or a tint of
 * the target's model. Mark and Tint fill records through Take, which moves the cursor on and
 * cleans up what the record held. Update ages the records, moves and blinks them and frees those
 * whose time is over. All effects on the world go through the TargetMarkDecals object, which looks
 * agents up by handle on each call, so a record never holds a pointer to a widget.
 */
#include "ui/game/world/target_marks.h"

#include <cmath>

#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {
namespace {

// A dead widget counts as gone, just like a handle that resolves to nothing or to another kind of
// object. The four agent methods below rely on this.
Widget* LiveWidget(const ObjectHandle& agent) {
    auto* const widget = dynamic_cast<Widget*>(ResolveHandle(agent));
    return widget != nullptr && !widget->IsDead() ? widget : nullptr;
}

// Even periods are on and odd ones off: age 0.01 falls in period 0 (on), 0.16 in 1 (off), 0.32 in
// 2 (on). A life of 0.89 seconds stops inside period 5, before a fourth flash could begin.
bool IsBlinkOn(const float age) {
    return static_cast<std::int64_t>(std::floor(age / TargetMarkRing::kBlinkPeriod)) % 2 == 0;
}

}  // namespace

std::int32_t TargetMarkDecals::Create(const float size, const Vector3& position) {
    return WorldAddMarkDecal(size, size, position);
}

void TargetMarkDecals::Remove(const std::int32_t decal) {
    WorldRemoveDecal(decal);
}

void TargetMarkDecals::Place(const std::int32_t decal, const Vector3& position) {
    WorldSetDecalPosition(decal, position);
}

void TargetMarkDecals::SetColour(const std::int32_t decal, const std::uint32_t colour) {
    WorldSetDecalColor(decal, colour);
}

void TargetMarkDecals::SetShown(const std::int32_t decal, const bool shown) {
    WorldSetDecalShown(decal, shown ? 1 : 0);
}

bool TargetMarkDecals::AgentPoint(const ObjectHandle& agent, Vector3& point) const {
    Widget* const widget = LiveWidget(agent);
    if (widget == nullptr) return false;
    if (Unit* const unit = AsUnit(widget)) {
        point = GetUnitViewPosition(*unit).point;
    } else if (const MovingPointRef* const at = widget->PositionPoint()) {
        point = at->GetPosition();
    } else {
        return false;
    }
    return true;
}

bool TargetMarkDecals::ModelColour(const ObjectHandle& agent, std::uint32_t& colour) const {
    const Widget* const widget = LiveWidget(agent);
    const ModelInstance* const model = widget != nullptr ? widget->GetShownModel() : nullptr;
    if (model == nullptr) return false;
    colour = model->GetColor();
    return true;
}

void TargetMarkDecals::Tint(const ObjectHandle& agent, const std::uint32_t colour) {
    Widget* const widget = LiveWidget(agent);
    ModelInstance* const model = widget != nullptr ? widget->GetShownModel() : nullptr;
    if (model == nullptr) return;
    model->SetColor(colour);
    // Set after the colour, so the full alpha is what remains.
    if (dynamic_cast<Destructable*>(widget) != nullptr) model->SetAlpha(0xFF);
}

void TargetMarkDecals::RestoreColour(const ObjectHandle& agent) {
    // The colour comes from the widget's own UpdateTint, not from a value the ring hands over.
    if (Widget* const widget = LiveWidget(agent)) widget->UpdateTint();
}

TargetMarkRing::TargetMarkRing(TargetMarkDecals* const decals) : decals_(decals != nullptr ? decals : &ownDecals_) {}

// Decal numbers belong to the object that created them, and records are not converted here, so the
// ring should hold no decals when the object is switched.
void TargetMarkRing::SetDecals(TargetMarkDecals* const decals) {
    decals_ = decals != nullptr ? decals : &ownDecals_;
}

// Does not take a tint off: Update does that before it calls this, because the agent is forgotten
// once the record is reset.
void TargetMarkRing::Free(TargetMark& record) {
    if (record.decal != -1) decals_->Remove(record.decal);
    record = TargetMark{};
}

TargetMark& TargetMarkRing::Take(const bool keepDecal) {
    // The cursor moves before use, so the first mark goes into record 1 and the eighth into record
    // 0. It does not look for a free record.
    cursor_ = (cursor_ + 1) % kSize;
    TargetMark& record = records_[cursor_];
    // The old agent would otherwise keep the mark's colour until something else recolours it.
    if (record.isTint && record.agent != kNoHandle && record.tintColour != 0)
        decals_->RestoreColour(record.agent);
    // Saved before the reset, which would lose the number and leave the decal in the world with no
    // owner.
    const std::int32_t decal = record.decal;
    record = TargetMark{};
    if (keepDecal) {
        record.decal = decal;
    } else if (decal != -1) {
        decals_->Remove(decal);
    }
    return record;
}

void TargetMarkRing::Mark(const ObjectHandle& agent, const Vector3& point, const float size,
                          const std::uint32_t colour) {
    if (agent == kNoHandle) return;
    for (TargetMark& record : records_) {
        // Tint marks and records whose decal could not be made do not match, so they never block a
        // new decal. A renewal only restarts the age; the decal keeps its colour and follows the
        // agent in Update.
        if (!record.isTint && record.agent == agent && record.decal != -1) {
            record.age = 0.0f;
            return;
        }
    }
    // A record taken again keeps its decal for the new agent: it is moved, resized and
    // recoloured below, so nothing of the old mark is left.
    TargetMark& record = Take(true);
    if (record.decal == -1) record.decal = decals_->Create(size, point);
    record.agent = agent;
    // The record now names the agent but still counts as free, so Update passes over it.
    if (record.decal == -1) return;
    decals_->SetColour(record.decal, colour);
    decals_->Place(record.decal, point);
    // A decal taken over from an older mark may have been hidden in its off period.
    decals_->SetShown(record.decal, true);
}

void TargetMarkRing::Tint(const ObjectHandle& agent, const std::uint32_t colour) {
    if (agent == kNoHandle) return;
    // Taken before the colour is read: if this record was already tinting the same agent, that
    // tint is off again by then.
    TargetMark& record = Take(false);
    record.agent = agent;
    record.isTint = true;
    record.tintColour = colour;
    if (!decals_->ModelColour(agent, record.savedColour)) record.savedColour = kNoModelColour;
    decals_->Tint(agent, colour);
}

void TargetMarkRing::Update(const float seconds) {
    if (seconds > kLifetime) return;
    for (TargetMark& record : records_) {
        if (record.IsFree()) continue;
        // Ends the mark on the frame that would reach the lifetime, so a stored age stays below
        // 0.89. With 0.1 second frames a mark reaches 0.8 and goes on the ninth.
        if (record.age >= kLifetime - seconds) {
            if (record.isTint && record.agent != kNoHandle && record.tintColour != 0) {
                decals_->RestoreColour(record.agent);
            }
            Free(record);
            continue;
        }
        record.age += seconds;
        const bool on = IsBlinkOn(record.age);
        if (record.isTint) {
            if (record.agent == kNoHandle) continue;
            // Applied on every frame of the on period, not just when it starts, so a recolouring
            // from elsewhere in between is covered again.
            if (on) {
                decals_->Tint(record.agent, record.tintColour);
            } else {
                decals_->RestoreColour(record.agent);
            }
            continue;
        }
        Vector3 point;
        // Without a point the decal stays where it was, shown or hidden as it was, until its age
        // ends it.
        if (!decals_->AgentPoint(record.agent, point)) continue;
        decals_->Place(record.decal, point);
        decals_->SetShown(record.decal, on);
    }
}

void TargetMarkRing::Remove(const ObjectHandle& agent) {
    for (TargetMark& record : records_) {
        if (record.agent == agent) Free(record);
    }
}

void TargetMarkRing::Clear() {
    // The cursor stays where it is, so the next mark takes the record after the last one used.
    for (TargetMark& record : records_) Free(record);
}

}  // namespace tessera
