/*
 * Keeps the parts of a unit's look that follow from its type or from the unit it rides. An
 * attachment is a link, an offset and a listener on the ridden unit: AttachedPositionProvider
 * turns the first two into a position, and OnAttachedUnitEvent undoes all three. Animation tags
 * share one fixed array in which slot 0 is the main tag and the type's extra tags follow.
 * ApplyTypeVisuals adds those tags, then plays the stand animations, creates the ground splat and
 * stores the blend word, the middle two on request.
 */
#include "sim/units/visuals/unit_visuals.h"

#include "object/typed_ref.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/search/target_classification.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {
namespace {

// The stand animation a unit plays when it shows its type: kind 0 with these flags, then kind 4.
constexpr std::int32_t kStandKindFirst = 0;
constexpr std::int32_t kStandFlagsFirst = 512;
constexpr std::int32_t kStandKindSecond = 4;
// The play flag that queues an animation behind the one playing.
constexpr std::uint32_t kQueuedPlayFlag = 0x1;
// While any of these agent flags is set a removed splat plays out its fade.
constexpr std::uint32_t kSplatPlaysOutFlags = 0xFFFF;

// Clamps the stored count to 0 up to the capacity, so that loops and writes based on it stay
// inside animTags.
std::int32_t TagCount(const Unit& unit) {
    const std::int32_t count = unit.animTagCount;
    return count < 0 ? 0 : (count > Unit::kAnimTagCapacity ? Unit::kAnimTagCapacity : count);
}

// Points into the type's record, not to a copy; null when the type has no record.
const std::vector<TypeCode>* TypeTags(const Unit& unit) {
    const TypeUIRecord* const ui = GetTypeUIRecord(static_cast<TypeCode>(unit.typeRecord));
    return ui != nullptr ? &ui->extraTags : nullptr;
}

}  // namespace

namespace {

// The rider hears the notices of the unit it rides (its death, its leaving the world), through
// which OnAttachedUnitEvent lets go of it.
void ListenToRiddenUnit(Unit& rider, const bool on) {
    // A link that is empty or holds an agent other than a Unit is passed over, so such a target
    // sends the rider no notices.
    if (auto* const target = rider.linkedUnit.As<Unit>()) ListenForWidgetGone(*target, &rider, on);
}

}  // namespace

void AttachUnitToUnit(Unit& unit, Agent* target, const Real x, const Real y, const Real z) {
    // Must run before Assign: the helper finds the unit through linkedUnit, and once that changes
    // the old target could no longer be told to stop.
    ListenToRiddenUnit(unit, false);
    unit.linkedUnit.Assign(target);
    // With no target the offset goes back to zero, so an empty link carries no stale values.
    unit.attachOffset = unit.linkedUnit ? std::array<float, 3>{x, y, z} : std::array<float, 3>{};
    ListenToRiddenUnit(unit, true);
}

void DetachUnit(Unit& unit) {
    // Before Release, while the link still names the unit to stop listening to.
    ListenToRiddenUnit(unit, false);
    unit.linkedUnit.Release();
    unit.attachOffset = {};
}

void OnAttachedUnitEvent(Unit& unit, const Agent* const subject) {
    const auto* const target = unit.linkedUnit.As<Unit>();
    if (target == nullptr || subject != target) return;
    // Other notices from the ridden unit leave the rider attached.
    if (target->IsDead() || (target->Flags() & kAgentFlagOutOfWorld) != 0) DetachUnit(unit);
}

// Writes point only when there is a ridden unit and both are alive, so the caller must fill it
// beforehand. The offset is added along the world axes and does not turn with the target: (100,
// 200, 0) with offset (0, 0, 50) gives (100, 200, 50).
void AttachedPositionProvider(const Unit& unit, Vector3& point) {
    const auto* const target = unit.linkedUnit.As<Unit>();
    if (target == nullptr || !IsHeldAgentAlive(&unit) || !IsHeldAgentAlive(target)) return;
    const Vector3 at = target->GetPositionRef()->GetPosition();
    point = Vector3{at.x + unit.attachOffset[0], at.y + unit.attachOffset[1], at.z + unit.attachOffset[2]};
}

bool AddUnitAnimTag(Unit& unit, const std::uint32_t tag) {
    const std::int32_t count = TagCount(unit);
    // The whole list first: a tag already there is refused even when the list is full.
    if (HasUnitAnimTag(unit, tag) || count >= Unit::kAnimTagCapacity) return false;
    unit.animTags[static_cast<std::size_t>(count)] = tag;
    unit.animTagCount = count + 1;
    return true;
}

bool RemoveUnitAnimTag(Unit& unit, const std::uint32_t tag) {
    const std::int32_t count = TagCount(unit);
    // Starts at 1, so the main tag in slot 0 is never removed, even when it matches.
    for (std::int32_t i = 1; i < count; ++i) {
        if (unit.animTags[static_cast<std::size_t>(i)] != tag) continue;
        // The last tag fills the gap, so the order is not kept: removing A from main, A, B, C
        // leaves main, C, B. If the match is the last tag, it is copied onto itself and the count
        // drops.
        unit.animTags[static_cast<std::size_t>(i)] = unit.animTags[static_cast<std::size_t>(count - 1)];
        unit.animTagCount = count - 1;
        return true;
    }
    return false;
}

// Looks at slot 0 too, so AddUnitAnimTag refuses a tag that is already the main one.
bool HasUnitAnimTag(const Unit& unit, const std::uint32_t tag) {
    const std::int32_t count = TagCount(unit);
    for (std::int32_t i = 0; i < count; ++i) {
        if (unit.animTags[static_cast<std::size_t>(i)] == tag) return true;
    }
    return false;
}

std::uint32_t GetUnitMainAnimTag(const Unit& unit) {
    return TagCount(unit) > 0 ? unit.animTags[0] : 0;
}

Real Unit::AnimationKindFirst(const std::int32_t kind, const std::int32_t a, const std::int32_t b) {
    return UnitDeathModelPort::Get().PlayAnimation(*this, kind, a, b);
}

Real Unit::AnimationKindSecond(const std::int32_t kind, const std::int32_t a, const std::int32_t b) {
    // The flag is joined by a bitwise or, so callers may pass it already set. This bit is the only
    // difference from AnimationKindFirst.
    return UnitDeathModelPort::Get().PlayAnimation(*this, kind,
                                                   a | static_cast<std::int32_t>(kQueuedPlayFlag), b);
}

void SetUnitMainAnimation(Unit& unit, const std::uint32_t tag, const std::uint32_t playFlags,
                          const bool stopFirst) {
    if (stopFirst) unit.ClearAnimations();
    unit.animTags[0] = tag;
    // The tag was written even if the list was empty, so the count must cover it. A longer list
    // keeps its other tags, and the request below passes them all.
    if (unit.animTagCount < 1) unit.animTagCount = 1;
    unit.RequestAnimation(unit.animTags.data(), TagCount(unit), playFlags);
}

void SetUnitMainAnimationQueued(Unit& unit, const std::uint32_t tag, const std::uint32_t playFlags,
                                const bool stopFirst) {
    SetUnitMainAnimation(unit, tag, playFlags | kQueuedPlayFlag, stopFirst);
}

void AddTypeAnimTags(Unit& unit) {
    const std::vector<TypeCode>* const tags = TypeTags(unit);
    if (tags == nullptr) return;
    // Goes from the last tag to the first, so when the array fills up the tags at the front of the
    // type's list are left out. Slot 0 should already hold the main tag: in an empty list a type
    // tag would land there, where RemoveUnitAnimTag does not look.
    for (auto it = tags->rbegin(); it != tags->rend(); ++it) AddUnitAnimTag(unit, *it);
}

void RemoveTypeAnimTags(Unit& unit) {
    const std::vector<TypeCode>* const tags = TypeTags(unit);
    if (tags == nullptr) return;
    // Tags are not counted by source: one that was already present before the type added it is
    // removed as well.
    for (auto it = tags->rbegin(); it != tags->rend(); ++it) RemoveUnitAnimTag(unit, *it);
}

void ApplyTypeVisuals(Unit& unit, const bool playStand, const bool createSplat) {
    AddTypeAnimTags(unit);
    if (playStand) {
        unit.AnimationKindFirst(kStandKindFirst, kStandFlagsFirst, 1);
        // Adds the queue flag to the 0 passed here, so kind 4 waits behind kind 0. This is why it
        // has to come second.
        unit.AnimationKindSecond(kStandKindSecond, 0, 1);
    }
    if (createSplat) CreateTypeSplat(unit);
    // The interface table's blend word, kept by the type's record.
    const TypeUIRecord* const ui = GetTypeUIRecord(static_cast<TypeCode>(unit.typeRecord));
    // -1 marks a type without a record.
    unit.typeInterfaceWord = ui != nullptr ? static_cast<std::int32_t>(ui->blendMode) : -1;
}

void CreateTypeSplat(Unit& unit) {
    // Before the early return, so that a type without a splat still drops the old one. Otherwise
    // the new index would overwrite the old, and nothing could remove that splat.
    RemoveTypeSplat(unit);
    const TypeUIRecord* const ui = GetTypeUIRecord(static_cast<TypeCode>(unit.typeRecord));
    if (ui == nullptr || ui->splat.empty()) return;
    unit.typeSplat =
        GetGroundMarkServices().CreateSplat(GetUnitViewPosition(unit).point, ui->splat.c_str(), 1);
}

void RemoveTypeSplat(Unit& unit) {
    if (unit.typeSplat < 0) return;
    GroundMarkServices& marks = GetGroundMarkServices();
    if ((unit.Flags() & kSplatPlaysOutFlags) == 0) {
        marks.DestroySplat(unit.typeSplat);
    } else {
        marks.FadeOutSplat(unit.typeSplat);
    }
    // A negative index means no splat, so a second call does nothing.
    unit.typeSplat = -1;
}

Matrix4 UnitModelMatrix(const Unit& unit) {
    const UnitOrientation axes = GetUnitViewOrientation(unit);
    Matrix4 m = Matrix4::Identity();
    for (std::size_t row = 0; row < 3; ++row) {
        // Copies nine values stored row by row into the upper left of a 4 by 4 matrix: row 1,
        // column 2 goes from axes[5] to m[6]. The fourth row and column stay as in the identity,
        // so the matrix holds no position.
        for (std::size_t column = 0; column < 3; ++column) m.m[row * 4 + column] = axes[row * 3 + column];
    }
    return m;
}

}  // namespace tessera
