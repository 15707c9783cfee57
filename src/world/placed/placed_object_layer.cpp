/*
 * Keeps the placed records of one layer in a vector and carries them through creation, change,
 * model loading, brush use and deletion. A record's index is its slot; the grid, the selection and
 * the editor client refer to records by it. What a record leaves in the world (footprint, ground
 * texture, shadow, marks, grid entry) is taken off by its old state and put on again by the new
 * one, so the order of those calls matters. Deleting moves the last record into the gap, so
 * indices and pointers do not last, and group deletions work from copied keys.
 */
#include "world/placed/placed_object_layer.h"

#include <algorithm>
#include <cmath>

#include "base/debug_flags.h"
#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/real_math.h"
#include "base/sync_random.h"
#include "platform/support/text.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;

constexpr std::size_t kNameSize = 260;
constexpr float kFacingPeriod = 2.0f * names::kFacingHalfPeriod;

// Change flags of a key change.
constexpr std::uint32_t kChangedPosition = 0x1;
constexpr std::uint32_t kChangedFacing = 0x2;
constexpr std::uint32_t kChangedScale = 0x4;
constexpr std::uint32_t kChangedCode = 0x8;
constexpr std::uint32_t kChangedVariation = 0x10;

// Undo group kinds of a brush commit, by layer kind.
constexpr std::int32_t kCommitKindDoodads = 13;
constexpr std::int32_t kCommitKindUnits = 12;
constexpr std::int32_t kCommitKindThird = 15;
constexpr std::int32_t kCommitKindOther = 255;

// Written as a negated "less than", so that a NaN reaching the comparison counts as a difference
// instead of passing as equal.
bool Differs(const float a, const float b) {
    return !(RealAbs(a - b) < names::kPlacementTolerance);
}

// Code and variation are compared exactly, the numbers within a tolerance. A shift below the
// tolerance yields no bit, and ChangeAt then leaves the old key as it is.
std::uint32_t ChangeFlags(const PlacementKey& a, const PlacementKey& b) {
    std::uint32_t flags = 0;
    if (a.code != b.code) flags |= kChangedCode;
    if (a.variation != b.variation) flags |= kChangedVariation;
    if (Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z)) flags |= kChangedPosition;
    if (Differs(a.facing, b.facing)) flags |= kChangedFacing;
    if (Differs(a.scaleX, b.scaleX) || Differs(a.scaleY, b.scaleY) || Differs(a.scaleZ, b.scaleZ)) {
        flags |= kChangedScale;
    }
    return flags;
}

// Rounds to the nearest multiple of step, halves upwards: with step 32, 48 becomes 64 and -48
// becomes -32. A step of zero or less means no snapping.
float Snap(const float value, const float step) {
    return step > 0.0f ? step * std::floor(value / step + 0.5f) : value;
}

}  // namespace

namespace {

// value - period, again and again in 32-bit steps, while value is above limit: the facing is saved,
// so it must be the bits those steps give, not a remainder. Within one binade every step takes off
// the same amount exactly (the period rounded to the binade's step; no tie once the step is
// 2^-19 or coarser, and below that only a step or two remain), so many steps are taken at once.
// Where a step no longer changes the value (from 2^27 up) the steps would never end: the
// remainder stands in.
float SubtractPeriods(float value, const float limit) {
    while (value > limit) {
        const float next = value - kFacingPeriod;
        // The period is too small to change a value this large, so the loop would not end; fmod
        // gives the remainder in one go.
        if (next == value) return std::fmod(value, kFacingPeriod);
        // This is what the 32-bit subtraction really took off, which can differ from the period by
        // rounding. Doubles hold it exactly.
        const double step = static_cast<double>(value) - static_cast<double>(next);
        // The jump may not go below the power of two under value, where the rounding of a step
        // changes, nor below the limit.
        const double bottom = std::max(std::ldexp(1.0, std::ilogb(value)), static_cast<double>(limit));
        // One step is held back as a margin. If 12 steps fit above the bottom, 11 are taken at
        // once and the rest follow singly, so the crossing into the next binade is rounded as it
        // would be step by step.
        const double steps = std::floor((static_cast<double>(value) - bottom) / step) - 1.0;
        value = steps >= 2.0 ? static_cast<float>(static_cast<double>(value) - steps * step) : next;
    }
    return value;
}

}  // namespace

// Brings a facing into the range from 0 to one period, both ends included; a value that is not
// finite becomes 0. A facing equal to the period is left as it is.
float WrapFacing(float facing) {
    if (!std::isfinite(facing)) return 0.0f;
    if (facing > kFacingPeriod) facing = SubtractPeriods(facing, kFacingPeriod);
    // Adding the period to a negative value rounds as taking it off its magnitude does.
    if (facing < 0.0f) {
        // Left above 0 only where the steps stall: then the remainder of the magnitude.
        const float magnitude = SubtractPeriods(-facing, 0.0f);
        // Normally the magnitude has been taken down to zero or below, and its negation is the
        // answer: for -1 and a period P, 1 - P is left, which gives P - 1.
        facing = magnitude > 0.0f ? kFacingPeriod - magnitude : -magnitude;
    }
    // -0 and a sum that rounds up to the period stay within the range.
    if (!(facing <= kFacingPeriod)) facing = kFacingPeriod;
    // Adding +0 turns -0 into +0 and changes no other value, so a zero facing has a single bit
    // pattern.
    return facing + 0.0f;
}

PlacedObjectLayer::PlacedObjectLayer(PlacedObjectTerrain* terrain) : terrain_(terrain) {}

PlacedObjectLayer::~PlacedObjectLayer() {
    Clear();
}

// The text is used as a printf format, so it must have exactly one string slot, which takes the
// characters of the type code.
void PlacedObjectLayer::WarnTypeOnce(const char* format, const TypeCode code) const {
    char codeText[kTypeCodeTextSize];
    CodeToString(code, codeText);
    char line[kNameSize];
    support::StrPrintF(line, sizeof line, format, codeText);
    WarnOnce(line, 1);
}

void PlacedObjectLayer::TypeName(const TypeCode code, char* buffer, const std::size_t size) const {
    char codeText[kTypeCodeTextSize];
    CodeToString(code, codeText);
    support::StrCopy(buffer, codeText, size);
}

// A null before stands for a creation, a null after for a deletion. Without an editor client the
// result is null, so a caller has to check before it looks into the action.
std::unique_ptr<UndoAction> PlacedObjectLayer::MakeUndo(const PlacedObject* before,
                                                        const PlacedObject* after) {
    EditorLayerClient* const client = Client();
    return client != nullptr ? client->MakePlacedObjectUndo(*this, before, after) : nullptr;
}

std::unique_ptr<UndoAction> PlacedObjectLayer::UndoForDeletion(const std::int32_t index) {
    return MakeUndo(&At(index), nullptr);
}

// Recorded as a creation: the brush record has no earlier state to go back to, so undoing the
// commit means removing it.
std::unique_ptr<UndoAction> PlacedObjectLayer::UndoForCommit(const std::int32_t index) {
    return MakeUndo(nullptr, &At(index));
}

// --- creation ---------------------------------------------------------------------------------

void PlacedObjectLayer::ApplyTypeValues(PlacedObject& record) {
    const TypeCode code = record.key.code;
    record.modelScale = TypeModelScale(code);
    // A scale this small would make the model vanish, so the type is reported and the record gets
    // the scale 1.
    if (record.modelScale < names::kMinModelScale) {
        WarnTypeOnce(names::kSmallModelScaleFormat, code);
        record.modelScale = 1.0f;
    }
    record.selectionValue = TypeSelectionValue(code);
    LoadFootprint(record);
    // Needs the footprint loaded on the line before. A record with a footprint does not take the
    // type's radius, as its cells describe its extent.
    if (!record.HasFootprint()) record.radius = TypeRadius(code);
}

// Readies a record that belongs to no layer. With an unknown type it just loses its index and
// owner, and its other values stay as they came.
void PlacedObjectLayer::PrepareDetached(PlacedObject& record) {
    record.index = -1;
    record.ownerLayer = nullptr;
    if (!KnowsType(record.key.code)) return;
    ApplyTypeValues(record);
    AfterTypeValues(record);
}

// Turns a key into a full record without storing it. Markers in the key are replaced by draws from
// the synchronised random stream in a fixed order: variation, facing, then scale x, y and z.
// Moving, adding or dropping a draw would shift the values of those after it. An unknown type is
// reported but still built. The result is 0 just when the world check refuses the place; the draws
// are used up even then.
int PlacedObjectLayer::BuildObject(const LayerRecordData* /*data*/, const PlacementKey& key,
                                   PlacedObject& out, const bool addToWorld,
                                   const PlacedObjectSettings* settings, const std::uint32_t creationFlags) {
    const bool known = KnowsType(key.code);
    if (!known) WarnTypeOnce(names::kUnknownTypeFormat, key.code);

    PlacedObject record;
    record.key = key;
    record.index = Count();
    record.ownerLayer = this;
    PlacementKey& k = record.key;

    if (known) {
        // Both -1 and a variation past the type's last one are replaced by a random one. Code 0
        // takes variation 0 and draws nothing.
        const std::int32_t count = VariationCount(k.code);
        if (k.variation == -1 || k.variation >= count) {
            k.variation = k.code != 0 ? SyncRandomIntInRange(kPlacedObjectStream, 0, count) : 0;
        }
    }

    // The marker is matched by exact value, so this must come before the wrap, which could turn it
    // into an ordinary angle.
    if (k.facing == names::kRandomFacingMarker)
        k.facing = SyncRandomFloatInRange(kPlacedObjectStream, 0.0f, names::kRandomFacingRange);
    k.facing = WrapFacing(k.facing);

    // These stay in force for an unknown type, so the clamp further down sets its three scales to
    // 1.
    float minScale = 1.0f;
    float maxScale = 1.0f;
    bool perAxis = true;
    if (known) {
        minScale = MinScale(k.code);
        maxScale = MaxScale(k.code);
        perAxis = PerAxisScale(k.code);
    }
    // The same-scale marker makes the loop below copy scale x, so whatever the key held for y and
    // z is dropped.
    if (!perAxis) {
        k.scaleY = names::kSameScaleMarker;
        k.scaleZ = names::kSameScaleMarker;
    }
    // Scale x must be settled first, as y and z may copy it. If x is drawn as 1.2, an axis with
    // the same-scale marker also gets 1.2, while one with the random marker gets its own draw.
    if (k.scaleX == names::kRandomScaleMarker)
        k.scaleX = SyncRandomFloatInRange(kPlacedObjectStream, minScale, maxScale);
    for (float* scale : {&k.scaleY, &k.scaleZ}) {
        if (*scale == names::kRandomScaleMarker) {
            *scale = SyncRandomFloatInRange(kPlacedObjectStream, minScale, maxScale);
        } else if (*scale == names::kSameScaleMarker) {
            *scale = k.scaleX;
        }
    }
    // Fixed scales from the key are held to the type's limits too: with limits 0.8 and 1.2, a 3
    // becomes 1.2.
    for (float* scale : {&k.scaleX, &k.scaleY, &k.scaleZ}) {
        if (*scale >= maxScale) *scale = maxScale;
        if (*scale <= minScale) *scale = minScale;
    }

    record.layerValue = layerValue_;
    // With the keep flag no number is looked up here, and the record leaves with its default id.
    if ((creationFlags & kCreateKeepId) == 0) record.id = LowestFreeObjectId();
    if (settings != nullptr) record.settings = *settings;
    if ((creationFlags & kCreateExplicitHeight) != 0) record.flags |= kPlacedExplicitHeight;

    if (known) {
        ApplyTypeValues(record);
        AfterTypeValues(record);
    }

    // The height is set before the check, so the check sees the record at its final z. On refusal
    // the caller's record is not touched.
    if (addToWorld) {
        Prepare(record, 0);
        UpdateHeight(record);
        if (!PlacementCheck(record.key, record)) return 0;
    }
    out = std::move(record);
    return 1;
}

// Builds the record, puts its effects into the world and then moves it into the list. Returns null
// if the build is refused. The pointer is good until the list next grows or shrinks. A record with
// an equal key is not looked for, so duplicates are possible.
PlacedObject* PlacedObjectLayer::AddObject(const PlacementKey& key, CompoundUndoAction* undo,
                                           const bool addToWorld, const PlacedObjectSettings* settings,
                                           const std::uint32_t creationFlags) {
    PlacedObject record;
    if (BuildObject(nullptr, key, record, addToWorld, settings, creationFlags) == 0) return nullptr;
    SetTint(record);
    // The skip flags let AddTemporary hold these effects back until it has marked the record as
    // temporary.
    if ((creationFlags & kCreateNoFootprint) == 0) ApplyFootprint(record, true);
    if ((creationFlags & kCreateNoGroundTexture) == 0) ApplyGroundTexture(record, true);
    if ((creationFlags & kCreateNoShadow) == 0) ApplyShadow(record, true);
    ApplyHeightMark(record, true);
    UpdateTeamColour(record);
    UpdateTransform(record);
    record.index = Count();
    objects_.push_back(std::move(record));
    PlacedObject& added = objects_.back();
    GridInsert(added.index, added.key.x, added.key.y);
    if (undo != nullptr) {
        std::unique_ptr<UndoAction> action = MakeUndo(nullptr, &added);
        // Taken before ownership passes to the group, so this pointer is valid just as long as the
        // group keeps the action. It is null when there is no editor client.
        lastUndo_ = action.get();
        undo->Add(std::move(action));
    }
    modified_ = true;
    SetShown(true);
    Added(added);
    return &added;
}

// Builds and checks a record as for the world, then lets it go: the list stays as it was, but
// random draws and type warnings do happen. The result is 1 if the place was accepted.
int PlacedObjectLayer::AddObjectSimple(const PlacementKey& key, const PlacedObjectSettings* settings) {
    PlacedObject scratch;
    return BuildObject(nullptr, key, scratch, true, settings, 0);
}

// --- lookup -----------------------------------------------------------------------------------

std::int32_t PlacedObjectLayer::FindByKey(const PlacementKey& key) const {
    // With duplicate keys the lowest index wins; -1 means no match.
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (At(i).key.Matches(key)) return i;
    }
    return -1;
}

// Distances are measured to record positions, not to their edges, and must be strictly less than
// the radius. Without sorting the result is in index order.
void PlacedObjectLayer::FindInRange(const float x, const float y, const float radius,
                                    std::vector<std::int32_t>& out, const TypeCode code,
                                    const bool sort) const {
    out.clear();
    std::vector<float> distances;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacementKey& key = At(i).key;
        if (code != kAnyPlacedCode && key.code != code) continue;
        const float dx = key.x - x;
        const float dy = key.y - y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (!(distance < radius)) continue;
        out.push_back(i);
        distances.push_back(distance);
    }
    if (!sort) return;
    // Sorts positions rather than the result itself, to keep indices and distances paired.
    // Distances 30, 10 and 20 give the order 1, 2, 0; the stable sort leaves equal distances in
    // index order.
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::size_t a, const std::size_t b) { return distances[a] < distances[b]; });
    std::vector<std::int32_t> sorted;
    for (const std::size_t i : order) sorted.push_back(out[i]);
    out = std::move(sorted);
}

void PlacedObjectLayer::FindInRect(const WorldRect& rect, std::vector<std::int32_t>& out,
                                   const TypeCode code) const {
    out.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& record = At(i);
        if (code != kAnyPlacedCode && record.key.code != code) continue;
        // The record's own extent decides here through MeetsRect, unlike in FindInRange, which
        // looks at the position.
        if (MeetsRect(record, rect, false)) out.push_back(i);
    }
}

// --- change -----------------------------------------------------------------------------------

void PlacedObjectLayer::ChangeKey(const PlacementKey& key, const PlacementKey& newKey) {
    const std::int32_t index = FindByKey(key);
    if (index >= 0) ChangeAt(index, newKey);
}

// Applies a new key and redoes just what the change touches: a turn redoes the footprint, a move
// also the ground texture and the grid entry, a new type nearly everything. The removals must run
// while the record still holds the old key, since they find what to remove by it. Forced bits redo
// a part even when the key is equal; with no bits at all the call does nothing, and the layer is
// not marked as modified.
void PlacedObjectLayer::ChangeAt(const std::int32_t index, const PlacementKey& newKey,
                                 const std::uint32_t forced) {
    PlacedObject& record = At(index);
    // A copy, because the record's key is overwritten below while the hook and the client still
    // need the old one.
    const PlacementKey before = record.key;
    const std::uint32_t changed = ChangeFlags(before, newKey) | forced;
    if (changed == 0) return;
    const bool position = (changed & kChangedPosition) != 0;
    const bool code = (changed & kChangedCode) != 0;
    const bool facing = (changed & kChangedFacing) != 0;

    // The next draw loads the model of the new variation.
    if ((changed & kChangedVariation) != 0) ReleaseModel(record);
    if (position || code) {
        ApplyGroundTexture(record, false);
        GridRemove(index);
    }
    // Has to come before the type branch, where ReleaseModelState frees the very cells this call
    // needs to clear.
    if (position || code || facing) ApplyFootprint(record, false);
    if (code) {
        ApplySelectionCircle(record, false);
        ApplyShadow(record, false);
        ApplyHeightMark(record, false);
        ReleaseModelState(record);
    }

    // From here on the calls work with the new position, facing and type.
    record.key = newKey;

    if (code) {
        if (KnowsType(record.key.code)) {
            // The new type may have fewer variations than the old one; a number that no longer
            // fits is replaced by a random one.
            const std::int32_t count = VariationCount(record.key.code);
            if (record.key.variation >= count)
                record.key.variation = SyncRandomIntInRange(kPlacedObjectStream, 0, count);
            ApplyTypeValues(record);
        }
        AfterTypeValues(record);
        SetTint(record);
        ApplyShadow(record, true);
        ApplyHeightMark(record, true);
        UpdateTeamColour(record);
        // The selection circle was removed with the old type. Deselecting and selecting again
        // builds the selection anew for the new type.
        if (IsSelected(index)) {
            SelectObject(index, false);
            SelectObject(index, true);
            record.flags &= ~kPlacedTypeChangeClears;
        }
    }
    if (position || code) {
        ApplyGroundTexture(record, true);
        GridInsert(index, record.key.x, record.key.y);
    }
    if (position) {
        // Marks that exist are moved along instead of being made again, so their handles stay the
        // same.
        if (terrain_ != nullptr && record.selectionMark != kNoMark) {
            terrain_->MoveGroundMark(record.selectionMark, record.key.x, record.key.y);
        }
        if (terrain_ != nullptr && record.shadowMark != kNoMark) {
            terrain_->MoveGroundMark(record.shadowMark, record.key.x, record.key.y);
        }
        ApplyHeightMark(record, false);
        ApplyHeightMark(record, true);
        // A moved record no longer keeps a height set by hand, so the next UpdateHeight can put it
        // on the ground. A change of z alone counts as a move here too.
        record.flags &= ~kPlacedExplicitHeight;
    }
    // Cells are written once position, type and facing are final, as the three together decide
    // which cells are covered.
    if (position || code || facing) ApplyFootprint(record, true);
    if ((changed & kChangedScale) != 0 && terrain_ != nullptr && record.selectionMark != kNoMark) {
        const float size = SelectionCircleSize(record);
        terrain_->ResizeGroundMark(record.selectionMark, size, size);
    }
    UpdateTransform(record);
    if (position) PositionChanged(record, before);

    // Told last, when the record is complete again. The client receives the old key and can read
    // the new one from the record. A type or scale change by itself sends no notice.
    if (EditorLayerClient* const client = Client()) {
        if (position) client->ObjectChanged(*this, index, kNotifyPositionChanged, before);
        if (facing) client->ObjectChanged(*this, index, kNotifyFacingChanged, before);
        if ((changed & kChangedVariation) != 0)
            client->ObjectChanged(*this, index, kNotifyVariationChanged, before);
    }
    modified_ = true;
}

// Setting the type a record already has changes nothing; RefreshType is the way to take over new
// values of the same type.
void PlacedObjectLayer::SetType(const std::int32_t index, const TypeCode code) {
    PlacementKey key = At(index).key;
    key.code = code;
    ChangeAt(index, key);
}

// Takes over changed values of the record's own type by passing the same key with the code bit
// forced. An index out of range is ignored.
void PlacedObjectLayer::RefreshType(const std::int32_t index) {
    if (index < 0 || index >= Count()) return;
    PlacedObject& record = At(index);
    ReleaseModel(record);
    // The type may name another model now, one that loads where the old one failed.
    record.flags &= ~kPlacedModelFailed;
    const PlacementKey key = record.key;
    ChangeAt(index, key, kChangedCode);
}

void PlacedObjectLayer::ReplaceType(const TypeCode oldCode, const TypeCode newCode, const bool selectedOnly) {
    if (!KnowsType(newCode)) {
        WarnTypeOnce(names::kUnknownTypeFormat, newCode);
        return;
    }
    // Changing a type does not move records within the list, so walking it by index is fine here,
    // unlike in the deletions.
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (At(i).key.code != oldCode || (selectedOnly && !IsSelected(i))) continue;
        SetType(i, newCode);
    }
}

void PlacedObjectLayer::SetSettingsByKey(const PlacementKey& key, const PlacedObjectSettings& settings) {
    const std::int32_t index = FindByKey(key);
    if (index < 0) return;
    PlacedObject& record = At(index);
    // The settings are stored before the hook runs, so the hook finds the new ones in the record.
    record.settings = settings;
    SettingsChangedByKey(settings.waygateTarget, record);
    modified_ = true;
}

void PlacedObjectLayer::ApplyValueByKey(const PlacementKey& key, const std::int32_t value) {
    const std::int32_t index = FindByKey(key);
    if (index >= 0) ApplyValue(At(index), value);
}

// Scales the positions, not the sizes, and updates the transforms. Grid entries are not touched
// here; RebuildAll fills the grid from the new positions.
void PlacedObjectLayer::ScaleAll(const float factor) {
    for (PlacedObject& record : objects_) {
        record.key.x *= factor;
        record.key.y *= factor;
        record.key.z *= factor;
        UpdateTransform(record);
    }
    modified_ = true;
}

// --- deletion ---------------------------------------------------------------------------------

int PlacedObjectLayer::DeleteObject(const PlacementKey& key, CompoundUndoAction* undo,
                                    CompoundUndoAction* otherUndo, const bool askFirst) {
    // A key without a record returns 1, as there is nothing left to delete. The result is 0 just
    // when the caller wants to be asked and MayDelete refuses.
    const std::int32_t index = FindByKey(key);
    if (index < 0) return 1;
    if (askFirst) {
        const int allowed = MayDelete(At(index));
        if (allowed == 0) return allowed;
    }
    BeforeDelete(At(index), undo != nullptr ? undo : otherUndo);
    if (undo != nullptr) {
        // Made while the record still exists, since it reads the record. The action is null
        // without an editor client, hence the check before its kind is read.
        std::unique_ptr<UndoAction> action = UndoForDeletion(index);
        if (action != nullptr) undo->SetKind(action->Kind());
        undo->Add(std::move(action));
    }
    RemoveAt(index);
    modified_ = true;
    // By now this index may name another record, the one that was last and filled the gap.
    Removed(index);
    return 1;
}

// Undoes what the record put into the world, by its present key and footprint. It must therefore
// run before the footprint is freed or the slot is reused.
void PlacedObjectLayer::TakeOutOfWorld(PlacedObject& record, const std::int32_t index) {
    ApplyFootprint(record, false);
    ApplyGroundTexture(record, false);
    ApplyShadow(record, false);
    ApplyHeightMark(record, false);
    GridRemove(index);
}

// Frees the footprint as well as the model, so the cells must already be off the terrain. Unlike
// ReleaseModel it does not call the hook before dropping the model.
void PlacedObjectLayer::ReleaseModelState(PlacedObject& record) {
    ApplySelectionCircle(record, false);
    FreeFootprint(record);
    record.attachments.clear();
    record.model = nullptr;
}

// Fills the gap with the last record, which keeps deletion cheap but changes that record's index.
// Deleting 1 out of 5 moves record 4 to slot 1 and tells the client (4, 1); deleting record 4
// itself tells it (4, -1). A bad index or a refusal by MayRemove leaves the list alone.
void PlacedObjectLayer::RemoveAt(const std::int32_t index) {
    if (index < 0 || index >= Count() || !MayRemove(index)) return;
    PlacedObject& record = At(index);
    TakeOutOfWorld(record, index);
    ReleaseModelState(record);
    record.ReleaseModels();
    const std::int32_t last = Count() - 1;
    // The last record needs no move, and moving it onto itself could empty it.
    if (index != last) {
        objects_[static_cast<std::size_t>(index)] = std::move(objects_.back());
        At(index).index = index;
    }
    objects_.pop_back();
    // The removed record's entry is already gone, so the grid can now take the moved record over
    // under its new index.
    GridMoved(last, index);
    if (EditorLayerClient* const client = Client())
        client->ObjectMoved(*this, last, index == last ? -1 : index);
}

// Clears the terrain record by record first. Clear alone frees the records and the grid but does
// not lift footprints, textures or marks.
void PlacedObjectLayer::RemoveAll() {
    for (std::int32_t i = Count() - 1; i >= 0; --i) TakeOutOfWorld(At(i), i);
    Clear();
}

void PlacedObjectLayer::Clear() {
    for (PlacedObject& record : objects_) {
        ReleaseModelState(record);
        record.ReleaseModels();
    }
    objects_.clear();
    indexList_.clear();
    GridClear();
}

void PlacedObjectLayer::DeleteQueued() {
    // The list is taken over before the loop, so keys queued while deleting wait for the next call
    // instead of disturbing this one. A moved-from vector has no guaranteed content, hence the
    // explicit clear.
    std::vector<PlacementKey> keys = std::move(pendingKeys_);
    pendingKeys_.clear();
    for (const PlacementKey& key : keys) DeleteObject(key, nullptr, nullptr, true);
}

void PlacedObjectLayer::DeleteUnknownTypes() {
    // Keys are gathered first, since each deletion may move another record into the gap. Two equal
    // keys in the list remove two records, as each call takes the first match.
    std::vector<PlacementKey> keys;
    for (const PlacedObject& record : objects_) {
        if (!KnowsType(record.key.code)) keys.push_back(record.key);
    }
    for (const PlacementKey& key : keys) DeleteObject(key, nullptr, nullptr, false);
}

int PlacedObjectLayer::DeleteMarked(CompoundUndoAction* undo, const bool quiet) {
    std::vector<PlacementKey> keys;
    for (const PlacedObject& record : objects_) {
        if ((record.flags & kPlacedMarked) != 0) keys.push_back(record.key);
    }
    int result = 1;
    for (const PlacementKey& key : keys) {
        if (!quiet) {
            char text[kNameSize];
            StringTable::GetString(names::kDeletedMarkedKey, text, sizeof text);
            char type[kNameSize];
            TypeName(key.code, type, sizeof type);
            char line[kNameSize];
            support::StrPrintF(line, sizeof line, names::kDeletedMarkedFormat, text, type,
                               static_cast<double>(key.x), static_cast<double>(key.y));
            WarnOnce(line, 1);
        }
        if (DeleteObject(key, undo, nullptr, false) == 0) {
            result = 0;
            break;
        }
    }
    // Marks left on the remaining records are dropped, also when the loop stopped early.
    for (PlacedObject& record : objects_) record.flags &= ~kPlacedMarked;
    return result;
}

void PlacedObjectLayer::MoveCodelessTo(PlacedObjectLayer& other) {
    // Runs from the back: a deletion fills the gap with the last record, which has been looked at
    // already. With four records, deleting 2 brings in 3.
    for (std::int32_t i = Count() - 1; i >= 0; --i) {
        // A deletion can run hooks, so the list may have become shorter than i.
        if (i >= Count() || At(i).key.code != 0) continue;
        char name[kNameSize] = {};
        ModelName(At(i), name, sizeof name);
        const TypeCode code = other.FindTypeByModel(At(i), name);
        if (code == 0) continue;
        PlacementKey key = At(i).key;
        // The copy goes in under the new code, but the original can be found just by the key it
        // still has, with code 0.
        const PlacementKey here = key;
        key.code = code;
        const PlacedObjectSettings settings = At(i).settings;
        other.AddObject(key, nullptr, false, &settings, 0);
        DeleteObject(here, nullptr, nullptr, false);
    }
}

// --- models -----------------------------------------------------------------------------------

void PlacedObjectLayer::LoadModel(PlacedObject& record, const bool withExtras) {
    // Loads on demand, and does nothing if a model is there or no loader is set. A name that fails
    // marks the record, and later calls go straight to the fallback until RefreshType clears the
    // mark.
    if (record.model != nullptr) return;
    PlacedModelLoader* const loader = GetPlacedModelLoader();
    if (loader == nullptr) return;
    char name[kNameSize] = {};
    if ((record.flags & kPlacedModelFailed) != 0) {
        StringTable::GetString(names::kFallbackModelKey, name, sizeof name);
    } else {
        ModelName(record, name, sizeof name);
    }
    std::uint32_t options = 0;
    if (detailLevel_ < 2) options |= kPlacedModelLowDetail;
    if (modelOption_ == 0) options |= kPlacedModelOption;
    record.model = loader->Load(name, options);
    if (record.model == nullptr && (record.flags & kPlacedModelFailed) == 0) {
        record.flags |= kPlacedModelFailed;
        char line[kNameSize];
        support::StrPrintF(line, sizeof line, names::kModelFailedFormat, name);
        WarnOnce(line, 1);
        StringTable::GetString(names::kFallbackModelKey, name, sizeof name);
        record.model = loader->Load(name, options);
    }
    // If the fallback fails as well, the record stays without a model and the next call tries the
    // fallback again.
    if (record.model == nullptr) return;
    record.model->GetBounds(record.boundsA, record.boundsB);
    if (withExtras) {
        AlternateForm(record);
        SetupAnimation(record);
    }
    if (NeedsClickTarget(record)) AddClickTarget(record);
    ModelReady(record);
    if (IsSelected(record.index)) AfterModelLoaded(record);
}

// The hook runs while the model still exists, so it can read from it. LoadModel fetches a model
// again when one is needed.
void PlacedObjectLayer::ReleaseModel(PlacedObject& record) {
    if (record.model == nullptr) return;
    BeforeModelRelease(record);
    record.model = nullptr;
}

void PlacedObjectLayer::EvictModels(const int filter, const bool selectedOnly) {
    PlacedModelLoader* const loader = GetPlacedModelLoader();
    for (std::int32_t i = 0; i < Count(); ++i) {
        PlacedObject& record = At(i);
        if (record.model == nullptr || (selectedOnly && !IsSelected(i)) || !EvictModel(record, filter))
            continue;
        // The name is fetched before the release, and the loader is told to evict after the record
        // has let go of its model.
        char name[kNameSize] = {};
        ModelName(record, name, sizeof name);
        ReleaseModel(record);
        if (loader != nullptr) loader->Evict(name);
    }
}

void PlacedObjectLayer::LoadAllModels() {
    for (PlacedObject& record : objects_) LoadModel(record, true);
}

void PlacedObjectLayer::DrawObject(const std::int32_t index) {
    PlacedObject& record = At(index);
    LoadModel(record, true);
    if (record.model == nullptr) return;
    // The factor goes into this one draw call; the stored transform keeps its size.
    const float drawScale = (record.flags & kPlacedLargeDraw) != 0 ? 1.5f : 1.0f;
    record.model->Draw(record.transform, drawScale, drawParamsA_, drawParamsB_);
}

void PlacedObjectLayer::SetModelSwitch(const int value) {
    for (PlacedObject& record : objects_) {
        // Reaches models that are loaded now; one loaded later does not get the value from here.
        if (record.model != nullptr) record.model->SetSwitch(value);
    }
}

void PlacedObjectLayer::StartLayerAnimation(PlacedObject& record) {
    char name[kNameSize] = {};
    // Without a name from the layer, or with an empty one, the running animation goes on.
    if (!AnimationName(record, name, sizeof name) || name[0] == '\0' || record.model == nullptr) return;
    record.model->StartAnimation(name, (record.flags & kPlacedAlternateForm) != 0);
}

void PlacedObjectLayer::PlayAnimation(const std::int32_t index, const char* name, const bool alternate) {
    PlacedObject& record = At(index);
    LoadModel(record, true);
    if (record.model != nullptr) record.model->StartAnimation(name != nullptr ? name : "", alternate);
}

void PlacedObjectLayer::SetupAnimation(PlacedObject& record) {
    if (record.model == nullptr || !record.model->HasSequences()) return;
    constexpr int kFreezeAnimationsFlag = 3;
    if (GetDebugFlag(kFreezeAnimationsFlag) != 0) {
        record.model->FreezeFirstSequence();
        return;
    }
    // Records move when others are deleted: a notification finds its record by the model.
    const PlacedModel* const model = record.model.Get();
    // The pointer is captured just to compare it, and is not followed. The layer itself is
    // captured too, so it must outlive the binding. If no record holds the model any more, the
    // notice is dropped.
    record.model->BindNotifications([this, model](int) {
        for (PlacedObject& owner : objects_) {
            if (owner.model.Get() != model) continue;
            ++owner.notifyCount;
            SequenceEnded(owner);
            // Stops at once, because SequenceEnded may change the list that the loop is walking.
            return;
        }
    });
    // Started after the binding, so the end of the very first sequence is reported too.
    record.model->StartAnimation("", false);
}

void PlacedObjectLayer::RebuildAll() {
    // Emptied first, or records would be entered a second time. Progress is reported at 1, 101,
    // 201 and so on.
    GridClear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        PlacedObject& record = At(i);
        GridInsert(i, record.key.x, record.key.y);
        RefreshFootprint(record, false);
        if (i == 0 || i % 100 == 0)
            Progress(static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(Count()));
    }
}

// --- temporary records ------------------------------------------------------------------------

PlacedObject* PlacedObjectLayer::AddTemporary(const PlacementKey& key, const PlacedObjectSettings* settings,
                                              const std::int32_t value) {
    // A brush record is not yet part of the map, so the modified mark is put back at the end,
    // whatever the add did to it.
    const bool wasModified = modified_;
    PlacedObject* record = AddObject(key, nullptr, false, settings,
                                     kCreateNoFootprint | kCreateNoGroundTexture | kCreateNoShadow);
    if (record != nullptr) {
        record->flags |= kPlacedTemporary;
        if (value != 0) ApplyValue(*record, value);
        Prepare(*record, 1);
        // Held back until the flag is set, because temporary and ordinary records write to
        // different pathing values. Applied earlier, the cells would count as those of a finished
        // record.
        ApplyFootprint(*record, true);
        record->cellFlags.assign(static_cast<std::size_t>(std::max(record->footprintWidth, 0) *
                                                          std::max(record->footprintHeight, 0)),
                                 0);
        ComputeBrushOffsets();
    }
    modified_ = wasModified;
    return record;
}

// Stores each temporary record's offset from the common centre, so that the brush moves as a
// group. The largest snap step among them applies to the whole group. With records at x = 0 and 64
// and step 64, the mean 32 snaps to 64 and the offsets are -64 and 0.
void PlacedObjectLayer::ComputeBrushOffsets() {
    float step = 0.0f;
    float sumX = 0.0f;
    float sumY = 0.0f;
    float sumZ = 0.0f;
    int count = 0;
    for (const PlacedObject& record : objects_) {
        if (!record.IsTemporary()) continue;
        step = std::max(step, RecordSnapStep(record));
        sumX += record.key.x;
        sumY += record.key.y;
        sumZ += record.key.z;
        ++count;
    }
    snapStep_ = step;
    // Without temporary records there is no mean, and the division below would be by zero.
    if (count == 0) return;
    const float centreX = Snap(sumX / static_cast<float>(count), step);
    const float centreY = Snap(sumY / static_cast<float>(count), step);
    const float centreZ = sumZ / static_cast<float>(count);
    for (PlacedObject& record : objects_) {
        if (!record.IsTemporary()) continue;
        record.brushOffset = {record.key.x - centreX, record.key.y - centreY, record.key.z - centreZ};
    }
}

// Moves the brush in two passes, so that records are checked against the new places of the others
// and not against a half-moved group. With offsets -64 and 0 and step 64, a target of 130 snaps to
// 128 and gives 64 and 128.
void PlacedObjectLayer::MoveTemporary(float x, float y) {
    x = Snap(x, snapStep_);
    y = Snap(y, snapStep_);
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!At(i).IsTemporary()) continue;
        PlacementKey key = At(i).key;
        key.x = x + At(i).brushOffset.x;
        key.y = y + At(i).brushOffset.y;
        ChangeAt(i, key);
        // The key still holds the z of the old place, so the height is taken anew at the new one.
        UpdateHeight(At(i));
    }
    for (PlacedObject& record : objects_) {
        if (!record.IsTemporary()) continue;
        // The record's own cells come off during the check, or it would be blocked by itself.
        ApplyFootprint(record, false);
        if (PlacementCheck(record.key, record)) {
            record.flags &= ~kPlacedMarked;
        } else {
            record.flags |= kPlacedMarked;
        }
        ApplyFootprint(record, true);
    }
}

int PlacedObjectLayer::CommitTemporary(CompoundUndoAction* undo) {
    // All or nothing: one marked record refuses the whole commit before anything has been changed.
    // Without temporary records the commit succeeds.
    for (const PlacedObject& record : objects_) {
        if (record.IsTemporary() && (record.flags & kPlacedMarked) != 0) return 0;
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        PlacedObject& record = At(i);
        if (!record.IsTemporary()) continue;
        CommitTemporaryRecord(record, undo);
        // Comes off while the flag is still set and goes on again after it is cleared, so the
        // cells change from temporary to ordinary pathing.
        ApplyFootprint(record, false);
        record.flags &= ~kPlacedTemporary;
        UpdateHeight(record);
        ApplyFootprint(record, true);
        ApplyGroundTexture(record, true);
        ApplyShadow(record, true);
        ApplyHeightMark(record, true);
        record.cellFlags.clear();
        // Made last, so the undo action sees the record with its final height and flags.
        if (undo != nullptr) undo->Add(UndoForCommit(i));
        modified_ = true;
    }
    if (undo != nullptr) {
        switch (Kind()) {
            case kLayerKindDoodads:
                undo->SetKind(kCommitKindDoodads);
                break;
            case kLayerKindUnits:
                undo->SetKind(kCommitKindUnits);
                break;
            case kLayerKindThird:
                undo->SetKind(kCommitKindThird);
                break;
            default:
                undo->SetKind(kCommitKindOther);
                break;
        }
    }
    // Runs without an undo group too, so the hook has to accept null.
    AfterCommit(undo);
    return 1;
}

void PlacedObjectLayer::DeleteTemporary() {
    const bool wasModified = modified_;
    // Backwards, so the record moved into the gap is one already checked. RemoveAt is used
    // directly, so no undo action is made and MayDelete is not asked.
    for (std::int32_t i = Count() - 1; i >= 0; --i) {
        if (i < Count() && At(i).IsTemporary()) RemoveAt(i);
    }
    modified_ = wasModified;
}

void PlacedObjectLayer::SetTemporaryFootprintShown(const bool shown) {
    // The cells are lifted under the old setting and written under the new one. Switching between
    // the two passes keeps removal matched to what was written.
    for (PlacedObject& record : objects_) {
        if (record.IsTemporary()) ApplyFootprint(record, false);
    }
    tempFootprintShown_ = shown;
    for (PlacedObject& record : objects_) {
        if (record.IsTemporary()) ApplyFootprint(record, true);
    }
}

// Stops at the first temporary record and reports its index, or the record count if there is none.
bool PlacedObjectLayer::HasTemporary(std::int32_t* scannedTo) const {
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!At(i).IsTemporary()) continue;
        if (scannedTo != nullptr) *scannedTo = i;
        return true;
    }
    if (scannedTo != nullptr) *scannedTo = Count();
    return false;
}

}  // namespace tessera
