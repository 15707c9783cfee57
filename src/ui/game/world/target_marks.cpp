#include "ui/game/world/target_marks.h"

#include <cmath>

#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_ground_placement.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {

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
    Unit* const unit = AsUnit(ResolveHandle(agent));
    if (unit == nullptr || unit->IsDead()) return false;
    point = GetUnitViewPosition(*unit).point;
    return true;
}

TargetMarkRing::TargetMarkRing(TargetMarkDecals* const decals) : decals_(decals != nullptr ? decals : &ownDecals_) {}

void TargetMarkRing::SetDecals(TargetMarkDecals* const decals) {
    decals_ = decals != nullptr ? decals : &ownDecals_;
}

void TargetMarkRing::Free(TargetMark& record) {
    if (record.decal != -1) decals_->Remove(record.decal);
    record = TargetMark{};
}

void TargetMarkRing::Mark(const ObjectHandle& agent, const Vector3& point, const float size,
                          const std::uint32_t colour) {
    if (agent == kNoHandle) return;
    for (TargetMark& record : records_) {
        if (record.agent == agent && record.decal != -1) {
            record.age = 0.0f;
            return;
        }
    }
    cursor_ = (cursor_ + 1) % kSize;
    TargetMark& record = records_[cursor_];
    // A record taken again keeps its decal for the new agent: it is moved, resized and
    // recoloured below, so nothing of the old mark is left.
    if (record.decal == -1) record.decal = decals_->Create(size, point);
    record.agent = agent;
    record.age = 0.0f;
    if (record.decal == -1) return;
    decals_->SetColour(record.decal, colour);
    decals_->Place(record.decal, point);
    decals_->SetShown(record.decal, true);
}

void TargetMarkRing::Update(const float seconds) {
    if (seconds > kLifetime) return;
    for (TargetMark& record : records_) {
        if (record.decal == -1) continue;
        if (record.age >= kLifetime - seconds) {
            Free(record);
            continue;
        }
        record.age += seconds;
        Vector3 point;
        if (!decals_->AgentPoint(record.agent, point)) continue;
        const bool on = static_cast<std::int64_t>(std::floor(record.age / kBlinkPeriod)) % 2 == 0;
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
    for (TargetMark& record : records_) Free(record);
}

}  // namespace tessera
