/*
 * Answers questions about doodads and destructables for the generic placed-object layer and keeps
 * their life, animation, loop sound and replaceable texture in step. Questions about a type go to
 * one of two data tables, and the destructable table has first claim on a code. Life changes go
 * through SetLife, which lifts the object's stamps, moves its animation state, reloads the
 * footprint and stamps it again. StepAnimation plays that state once a model exists, and
 * ModelReady calls it for models that arrive later. The file and saved-game methods at the end
 * feed stored values back through the same setters.
 */
#include "world/placed/doodad_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/editor_mode.h"
#include "gfx/textures.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"
#include "world/world_names.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;
using platform::objects::MemoryStream;

// The colour key joins a model path and a texture file in a single buffer of this size.
constexpr std::size_t kPathSize = 260;
// A saved animation record holds at least its index, flag, an empty name and the ended word.
constexpr std::uint32_t kMinAnimationRecordBytes = 4 + 4 + 1 + 4;
// Written for an object whose loop is playing; when read back, any nonzero byte counts as on.
constexpr std::uint8_t kSoundOnByte = 255;
// File flag bits of a destructable record that the game looks at: kept as a placed object (it
// lies outside the playable area), and handed to the game's hook.
constexpr std::uint8_t kFileKeepAsObject = kFileOutsidePlayable;
constexpr std::uint8_t kFileToHook = kFileQueryZero;
// A bit number, not a mask: AcceptFileRecord shifts the flags right by it, so flags of 4 give 1
// and flags of 3 give 0.
constexpr std::uint8_t kFileExplicitHeightBit = 2;

bool InEditor() {
    return GetEditorModeFlag() != 0;
}

// Ignores case and compares no more than length characters, so the caller has to pass the prefix's
// own length; text that goes on after the prefix still matches.
bool StartsWith(const char* text, const char* prefix, const std::size_t length) {
    return support::StrCompareNoCase(text, prefix, length) == 0;
}

}  // namespace

// Both tables are looked up once and kept as plain pointers. Either may be null, which is why the
// doodad branches below test theirs and fall back to a neutral value.
DoodadLayer::DoodadLayer(PlacedObjectTerrain* const terrain)
    : PlacedObjectLayer(terrain),
      doodads_(GetDoodadDataTable()),
      destructables_(GetDestructableDataTable()) {}

// Clearing here, not in the base destructor, means virtual calls made meanwhile still reach this
// class, and members such as animations_ still exist.
DoodadLayer::~DoodadLayer() {
    // The objects go before the tables' answers they were built from.
    Clear();
}

// --- types --------------------------------------------------------------------------------------

bool DoodadLayer::IsDestructableType(const TypeCode code) const {
    // A true answer also proves that the table pointer is not null, and callers rely on that when
    // they go on to use destructables_ without a test.
    return destructables_ != nullptr && destructables_->HasCode(code, 0);
}

bool DoodadLayer::IsKnownType(const TypeCode code) const {
    return IsDestructableType(code) || (doodads_ != nullptr && doodads_->HasCode(code, 0));
}

const char* DoodadLayer::FileExtension() const {
    return names::kDoodadLayerExtension;
}

// A destructable code without a name goes straight to the base class's text; the doodad table is
// not asked as a second choice.
void DoodadLayer::TypeName(const TypeCode code, char* const buffer, const std::size_t size) const {
    const bool found = IsDestructableType(code)
                           ? destructables_->GetName(code, buffer, size)
                           : doodads_ != nullptr && doodads_->GetName(code, buffer, size);
    if (!found) PlacedObjectLayer::TypeName(code, buffer, size);
}

// The answer is at least 1, so a loop over variations, as in FindTypeByModelPath, still tries
// variation 0 for a type whose table says 0.
std::int32_t DoodadLayer::VariationCount(const TypeCode code) const {
    const std::int32_t count = IsDestructableType(code) ? destructables_->GetIntField5(code)
                               : doodads_ != nullptr    ? doodads_->GetVariationCount(code)
                                                        : 1;
    return std::max(count, 1);
}

// The buffer is emptied first, so a record that no table can answer for ends with an empty path,
// which ModelName reports as having no model. For a destructable the last argument is true only
// when it is dead and the game, not the editor, is running.
void DoodadLayer::GetModelPath(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    if (size > 0) buffer[0] = '\0';
    const TypeCode code = record.key.code;
    if (IsDestructable(record)) {
        destructables_->GetVariationModelPath(code, buffer, size, record.key.variation, InEditor(),
                                              record.life == 0 && !InEditor());
    } else if (doodads_ != nullptr) {
        doodads_->GetVariationModelPath(code, buffer, size, record.key.variation);
    }
}

bool DoodadLayer::ModelName(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    GetModelPath(record, buffer, size);
    return size > 0 && buffer[0] != '\0';
}

// For a destructable the question includes whether its life is 0, so the answer can change when
// SetLife runs.
bool DoodadLayer::ShadowName(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    const TypeCode code = record.key.code;
    if (IsDestructable(record)) return destructables_->HasSpecialPath(code, record.life == 0, buffer, size);
    return doodads_ != nullptr && doodads_->HasSpecialField10(code, buffer, size);
}

float DoodadLayer::SelectionCircleSize(const PlacedObject& record) const {
    const TypeCode code = record.key.code;
    const float size = IsDestructable(record) ? destructables_->GetFloatField13(code)
                       : doodads_ != nullptr  ? doodads_->GetFloatField7(code)
                                              : 0.0f;
    if (size > 0.0f) return size;
    // Without a positive size in the table the circle takes the mean of the two sides of the
    // bounds: 100 by 60 gives 80. The absolute values make the order of the corners irrelevant.
    return (std::fabs(record.boundsB.x - record.boundsA.x) + std::fabs(record.boundsB.y - record.boundsA.y)) *
           0.5f;
}

// Zero, a negative value or a missing table all come out as 0, which means no lower bound.
float DoodadLayer::MinScale(const TypeCode code) const {
    const float value = IsDestructableType(code) ? destructables_->GetFloatField14(code)
                        : doodads_ != nullptr    ? doodads_->GetFloatField5(code)
                                                 : 0.0f;
    return value > 0.0f ? value : 0.0f;
}

float DoodadLayer::MaxScale(const TypeCode code) const {
    const float value = IsDestructableType(code) ? destructables_->GetFloatField15(code)
                        : doodads_ != nullptr    ? doodads_->GetFloatField6(code)
                                                 : 0.0f;
    // A type without an upper bound takes any scale.
    constexpr float kUnbounded = 1.0e6f;
    // The upper bound is raised to the lower one when the table has them crossed: a minimum of 0.8
    // with a maximum of 0.5 gives 0.8, so the range is not empty.
    return value > 0.0f ? std::max(value, MinScale(code)) : kUnbounded;
}

// Rebuilds the type-dependent flags from the code and leaves the other bits alone. The defaults
// are slot 13 on and slots 8, 11, 12 and 14 off; they stand for a destructable or when there is no
// doodad table, while a doodad has all five set from its own fields.
void DoodadLayer::ApplyTypeFlags(PlacedObject& record) const {
    const TypeCode code = record.key.code;
    std::uint32_t flags = record.flags;
    flags = IsDestructableType(code) ? flags | kPlacedDestructable : flags & ~kPlacedDestructable;
    flags &= ~(kPlacedTypeSlot8 | kPlacedTypeSlot11 | kPlacedTypeSlot14 | kPlacedTypeSlot12);
    flags |= kPlacedTypeSlot13;
    if ((flags & kPlacedDestructable) == 0 && doodads_ != nullptr) {
        const struct {
            std::int32_t value;
            std::uint32_t bit;
        } slots[] = {{doodads_->GetIntField8(code), kPlacedTypeSlot8},
                     {doodads_->GetIntField11(code), kPlacedTypeSlot11},
                     {doodads_->GetIntField12(code), kPlacedTypeSlot12},
                     {doodads_->GetIntField13(code), kPlacedTypeSlot13},
                     {doodads_->GetIntField14(code), kPlacedTypeSlot14}};
        // A zero field has to clear its bit as well as a nonzero one set it, because slot 13
        // arrives here already on.
        for (const auto& slot : slots) flags = slot.value != 0 ? flags | slot.bit : flags & ~slot.bit;
    }
    record.flags = flags;
}

// Compares paths without extension and without regard to case, trying each variation of each type.
// A match writes the variation and the destructable flag into the record, but the code is only
// returned, so the caller has to store it. With no match the result is 0 and the record is
// unchanged.
TypeCode DoodadLayer::FindTypeByModelPath(PlacedObject& record, const char* const path) const {
    if (path == nullptr) return 0;
    const std::string wanted = RemoveExtension(path);
    auto search = [&](const ObjectDataTable& table, const bool destructable) -> TypeCode {
        for (int row = 0; row < table.GetRowCount(); ++row) {
            const TypeCode code = table.GetCodeAt(row);
            PlacedObject probe;
            probe.key.code = code;
            // Full life makes GetModelPath give the living model, so a path is matched against
            // that and not against the dead one.
            probe.life = kFullLife;
            // The probe does not pass through ApplyTypeFlags, so the flag that steers GetModelPath
            // to the right table is set by hand.
            if (destructable) probe.flags |= kPlacedDestructable;
            const std::int32_t variations = VariationCount(code);
            for (std::int32_t variation = 0; variation < variations; ++variation) {
                probe.key.variation = variation;
                char model[kPathSize];
                GetModelPath(probe, model, sizeof model);
                if (support::StrCompareNoCase(RemoveExtension(model).c_str(), wanted.c_str()) != 0) continue;
                record.key.variation = variation;
                record.flags =
                    destructable ? record.flags | kPlacedDestructable : record.flags & ~kPlacedDestructable;
                return code;
            }
        }
        return 0;
    };
    if (doodads_ != nullptr) {
        // Code 0 stands for not found and lets the search go on to the destructables; a model used
        // by both tables therefore resolves to the doodad.
        if (const TypeCode code = search(*doodads_, false)) return code;
    }
    return destructables_ != nullptr ? search(*destructables_, true) : 0;
}

// --- placing ------------------------------------------------------------------------------------

PlacedObject* DoodadLayer::PlaceObject(const PlacementKey& key, CompoundUndoAction* const undo,
                                       const bool dead) {
    PlacedObject* const added = AddObject(key, undo, true, nullptr, 0);
    if (added == nullptr) return nullptr;
    const std::int32_t index = added->index;
    // SetLife returns at once for a doodad, and also for a destructable already at the wanted
    // life, so the birth state set here survives for the next StepAnimation. A destructable that
    // goes from living to dead has it replaced by the dead pose.
    At(index).animationState = kAnimBirth;
    SetLife(At(index), dead ? 0 : kFullLife, false, false);
    return &At(index);
}

// A negative value means the type may face any way, while 0 is a real fixed facing. The value is
// written to degrees in both cases, so the caller must look at the result before using it.
bool DoodadLayer::FixedFacing(const TypeCode code, float& degrees) const {
    degrees = IsDestructableType(code) ? destructables_->GetFloatField12(code)
              : doodads_ != nullptr    ? doodads_->GetFloatField26(code)
                                       : -1.0f;
    return degrees >= 0.0f;
}

// Sizes are in terrain cells and facing is in radians. Facing is settled first, because the
// quarter turn found there decides which side of the footprint lies along which axis when the
// position is snapped. A footprint flagged square with equal sides keeps its free facing, since
// turning it does not swap its sides.
void DoodadLayer::SnapPlacement(const std::int32_t width, const std::int32_t height, const bool square,
                                const TypeCode code, const bool shift, float& facing, float& x,
                                float& y) const {
    std::int32_t quarter = 0;
    if (width >= 1 && height >= 1 && (!square || width != height)) {
        // An infinite negative facing would keep the loop below running for ever, and a value that
        // is not finite cannot be converted to an integer, so such a facing becomes 0.
        if (std::isfinite(facing)) {
            while (facing < 0.0f) facing += names::kFullTurn;
            quarter =
                static_cast<std::int32_t>(facing / names::kQuarterTurn + names::kSnapRoundingOffset) % 4;
            facing = static_cast<float>(quarter * 90) * names::kDegreesToRadians;
        } else {
            facing = 0.0f;
        }
    }
    float fixed = 0.0f;
    // The type's own facing overrides both the caller's and the rounded one, even for an object
    // without a footprint.
    if (FixedFacing(code, fixed)) facing = fixed * names::kDegreesToRadians;
    // Without a footprint there is no side to line up with the grid, so x and y stay as they came.
    if (width == 0 || height == 0) return;

    const std::int32_t step =
        doodads_ != nullptr && doodads_->IsInGroupC(code) ? names::kSnapStepGroupC : names::kSnapStep;
    const float s = static_cast<float>(step) * names::kTerrainCellSize;
    const bool even = quarter % 2 == 0;
    // At an even quarter the height lies along x and the width along y; at an odd quarter they
    // swap. With a step of 1, a width of 2 and a height of 3, quarter 0 makes x odd and y even,
    // and quarter 1 the reverse.
    const bool oddX = ((even ? height : width) / step) % 2 != 0;
    const bool oddY = ((even ? width : height) / step) % 2 != 0;
    const PlacedObjectTerrain* const terrain = Terrain();
    const float minX = terrain != nullptr ? terrain->MinX() : 0.0f;
    const float minY = terrain != nullptr ? terrain->MinY() : 0.0f;
    auto snap = [s](const float value, const float minimum, const bool odd) {
        const float d = value - minimum;
        // An odd side is centred in the middle of a step and an even side on a grid line. With s
        // at 128 and a minimum of 0, a value of 200 becomes 192 when odd and 256 when even.
        return odd ? std::floor(d / s) * s + minimum + s * 0.5f : std::floor(d / s + 0.5f) * s + minimum;
    };
    x = snap(x, minX, oddX);
    y = snap(y, minY, oddY);
    // Shift acts only when exactly one side is odd, and moves that axis back a whole step, so the
    // 192 of the example above becomes 64.
    if (shift && oddX != oddY) {
        if (oddX)
            x -= s;
        else
            y -= s;
    }
}

// The footprint is loaded first because its size drives the snapping. The record's facing, x and y
// are passed by reference and change in place.
void DoodadLayer::SnapObject(PlacedObject& record, const std::uint32_t flags) {
    LoadFootprint(record);
    // Footprints count pathing cells; the snap grid counts terrain cells.
    const std::int32_t width = record.footprintWidth / names::kPathingCellsPerCell;
    // The division drops any remainder, so a side shorter than one terrain cell counts as 0 and
    // the position is then left unsnapped.
    const std::int32_t height = record.footprintHeight / names::kPathingCellsPerCell;
    SnapPlacement(width, height, record.footprintUniform != 0, record.key.code, (flags & 1) != 0,
                  record.key.facing, record.key.x, record.key.y);
}

// Returns 1 when the spot is free and 0 otherwise, testing the map bounds, then the base layer's
// rules, then the pathing under the footprint. Only the last test fills conflicts; a refusal by
// the first two leaves the vector as the caller passed it.
int DoodadLayer::CanPlaceAt(PlacedObject& record, const float x, const float y, const std::uint32_t mode,
                            std::vector<std::uint8_t>* const conflicts) {
    const PlacedObjectTerrain* const terrain = Terrain();
    // The bounds are strict, so a point exactly on the edge is refused. Negating the inside test
    // also refuses a NaN coordinate, which fails each comparison.
    if (terrain != nullptr &&
        !(x > terrain->MinX() && x < terrain->MaxX() && y > terrain->MinY() && y < terrain->MaxY())) {
        return 0;
    }
    if (PlacedObjectLayer::CanPlaceAt(record, x, y, mode, nullptr) == 0) return 0;
    const TypeCode code = record.key.code;
    const bool destructable = IsDestructable(record);
    const bool allowedA = destructable ? destructables_->GetIntField30(code) != 0
                                       : doodads_ != nullptr && doodads_->GetIntField27(code) != 0;
    const bool allowedB = destructable ? destructables_->GetIntField31(code) != 0
                                       : doodads_ != nullptr && doodads_->GetIntField28(code) != 0;
    // Each permission lifts one of the two pathing checks, so the footprint is worked out only if
    // at least one check remains.
    if ((!allowedA || !allowedB) && terrain != nullptr) {
        // The footprint is computed from a copy at the tested position, so asking does not move
        // the record itself.
        PlacedObject moved = record;
        moved.key.x = x;
        moved.key.y = y;
        PathingCellBox cells;
        std::vector<std::uint32_t> footprint;
        FootprintCells(moved, cells, &footprint);
        // Holds one byte per footprint cell, row by row: 0 for no conflict and 255 for a blocked
        // cell.
        if (conflicts != nullptr) conflicts->assign(footprint.size(), 0);
        bool conflict = false;
        const std::int32_t width = cells.Width();
        for (std::size_t i = 0; i < footprint.size(); ++i) {
            if (footprint[i] == 0) continue;
            // The list index is split into column and row: with a width of 4, index 6 lies 2 cells
            // right of minX and 1 cell above minY.
            const std::int32_t cx = cells.minX + static_cast<std::int32_t>(i) % width;
            const std::int32_t cy = cells.minY + static_cast<std::int32_t>(i) / width;
            const bool blocked = (!allowedA && terrain->GetPathingFlags(cx, cy, 1) != 0) ||
                                 (!allowedB && terrain->GetPathingFlags(cx, cy, 2) != 0);
            if (!blocked) continue;
            conflict = true;
            // One blocked cell settles the answer, but a caller that wants the list needs the
            // whole footprint examined.
            if (conflicts == nullptr) break;
            (*conflicts)[i] = 255;
        }
        if (conflict) return 0;
    }
    return 1;
}

int DoodadLayer::CanRevive(const std::int32_t index) {
    if (index < 0 || index >= Count()) return 0;
    PlacedObject& record = At(index);
    // Its own footprint is lifted while the living object is tested where it lies.
    ApplyFootprint(record, false);
    // The flag is set before the copy is made, so the probe carries it too. Life is raised only on
    // the probe, and the record's flag and footprint are put back whatever the result.
    record.flags |= kPlacedUpdating;
    PlacedObject probe = record;
    probe.life = kFullLife;
    const int result = CanPlaceAt(probe, record.key.x, record.key.y, 0, nullptr);
    record.flags &= ~kPlacedUpdating;
    ApplyFootprint(record, true);
    return result;
}

// --- life, animation and sound ------------------------------------------------------------------

void DoodadLayer::ApplyStamps(PlacedObject& record, const bool on) {
    // Only a record that stands in the layer at its own index is stamped. The address test turns
    // away copies, whose index may be valid although they are not the stored object.
    if (record.index < 0 || record.index >= Count() || &At(record.index) != &record) return;
    ApplyFootprint(record, on);
    ApplyShadow(record, on);
}

// Life is clamped to 0 through kFullLife before it is compared, so asking for -5 on a dead object
// counts as no change. Force runs the whole sequence even then. A change between two living values
// only stores the number and renews the stamps, while dying or coming back also moves the
// animation and reloads the footprint. Animate chooses between playing the transition and going
// straight to its end.
void DoodadLayer::SetLife(PlacedObject& record, std::int32_t life, const bool animate, const bool force) {
    if (!IsDestructable(record)) return;
    life = std::min(life, kFullLife);
    if (life <= 0) life = 0;
    if (life == record.life && !force) return;
    // The stamps have to come off while the record still has its old life and footprint, or the
    // marks removed could differ from the ones that were laid.
    ApplyStamps(record, false);
    const bool wasDead = record.life == 0;
    record.life = life;
    SetModified(true);
    if (life > 0 && (wasDead || force)) {
        record.animationState = animate ? kAnimBirth : kAnimStand;
        StepAnimation(record);
        LoadFootprint(record);
    } else if (life == 0) {
        record.animationState = animate ? kAnimDying : kAnimDeadPose;
        StepAnimation(record);
        LoadFootprint(record);
        char sound[kPathSize] = {};
        // Only an animated death makes a sound; adding an object and reading its life from a file
        // both pass animate as false and stay silent.
        if (animate && Client() != nullptr &&
            destructables_->HasField28(record.key.code, sound, sizeof sound))
            Client()->PreviewSound(sound);
    }
    ApplyStamps(record, true);
}

// A doodad has no life of its own and reports full life. An index out of range gives 0, the same
// answer as a dead destructable.
std::int32_t DoodadLayer::GetLife(const std::int32_t index) const {
    if (index < 0 || index >= Count()) return 0;
    const PlacedObject& record = At(index);
    return IsDestructable(record) ? record.life : kFullLife;
}

// Plays what the current state asks for and moves the state on. From dying, the first call plays
// the death sequence, the second plays it again as the dead pose, and a third does nothing because
// kAnimDead has no case. Without a model the state is left waiting for ModelReady.
void DoodadLayer::StepAnimation(PlacedObject& record) {
    if (record.model == nullptr) return;
    PlacedModel& model = *record.model;
    auto playCustom = [&] {
        const std::int32_t entry = record.animationEntry;
        if (entry < 0 || static_cast<std::size_t>(entry) >= animations_.size()) return;
        const DoodadAnimEntry& animation = animations_[static_cast<std::size_t>(entry)];
        const bool played = animation.random != 0 ? model.PlayRandomSequence(animation.name)
                                                  : model.PlaySequence(animation.name, false);
        // A sequence that cannot be played falls back to the same call as the standing state.
        if (!played) model.StartAnimation("", false);
    };
    switch (record.animationState) {
        case kAnimBirth:
            if (model.HasSequence(names::kBirthSequence)) {
                model.PlaySequence(names::kBirthSequence, false);
                model.SetTimeFactor(names::kBirthTimeFactor);
            } else {
                model.SetTimeFactor(1.0f);
                model.StartAnimation("", false);
            }
            record.animationState = kAnimStand;
            break;
        case kAnimStand:
            // Birth may have left its own time factor on the model, and standing would run at that
            // rate if it were not put back to 1.
            model.SetTimeFactor(1.0f);
            model.StartAnimation("", false);
            break;
        case kAnimDying:
            model.SetTimeFactor(1.0f);
            model.PlaySequence(names::kDeathSequence, false);
            record.animationState = kAnimDeadPose;
            break;
        case kAnimDeadPose:
            model.PlaySequence(names::kDeathSequence, true);
            record.animationState = kAnimDead;
            break;
        case kAnimCustomLoop:
            playCustom();
            // A sequence that does not loop is marked ended so that later steps do not replay it;
            // a looping one keeps its state and is started again at each step.
            if (!model.CurrentSequenceLoops()) record.animationState = kAnimCustomEnded;
            break;
        case kAnimCustomOnce:
            record.animationState = kAnimCustomEnded;
            playCustom();
            break;
        default:
            break;
    }
}

// The two sound keywords only switch the loop and leave the animation as it is. Any other name is
// stored in an entry of animations_, reusing the record's own entry, then a free one, then a new
// one at the end. Without a model the animation waits in the record's state.
void DoodadLayer::SetCustomAnimation(const std::int32_t index, const char* const name, const bool random,
                                     const bool once) {
    if (index < 0 || index >= Count() || name == nullptr) return;
    PlacedObject& record = At(index);
    if (support::StrCompareNoCase(name, names::kSoundOnKeyword) == 0) {
        SetSoundPlaying(record, true);
        return;
    }
    if (support::StrCompareNoCase(name, names::kSoundOffKeyword) == 0) {
        SetSoundPlaying(record, false);
        return;
    }
    std::int32_t entry = record.animationEntry;
    if (entry < 0 || static_cast<std::size_t>(entry) >= animations_.size()) {
        const auto free = std::find_if(animations_.begin(), animations_.end(),
                                       [](const DoodadAnimEntry& candidate) { return candidate.inUse == 0; });
        if (free != animations_.end()) {
            entry = static_cast<std::int32_t>(free - animations_.begin());
        } else {
            entry = static_cast<std::int32_t>(animations_.size());
            animations_.emplace_back();
        }
    }
    // The reference is taken only after the vector may have grown, since growing can move the
    // entries.
    DoodadAnimEntry& animation = animations_[static_cast<std::size_t>(entry)];
    animation.inUse = 1;
    animation.random = random ? 1 : 0;
    support::StrCopy(animation.name, name, sizeof animation.name);
    record.animationState = once ? kAnimCustomOnce : kAnimCustomLoop;
    record.animationEntry = entry;
    if (record.model != nullptr) StepAnimation(record);
    // Names that begin with the death sequence stop the object's loop, and other names start it.
    SetSoundPlaying(record, !StartsWith(name, names::kDeathSequence, names::kDeathPrefixLength));
}

void DoodadLayer::SetSoundPlaying(PlacedObject& record, const bool on) {
    // Without the sounds installed no loop counts as playing.
    if (WorldSoundPort::IsDefault() || IsDestructable(record) || doodads_ == nullptr) return;
    // The flag remembers what the sound port was last told, so repeating a request does not start
    // or stop the loop twice. It changes only after the port is called, so a type without a sound
    // name does not get marked as playing.
    if (((record.flags & kPlacedSoundPlaying) != 0) == on) return;
    char name[kPathSize] = {};
    if (!doodads_->HasField20(record.key.code, name, sizeof name) || name[0] == '\0') return;
    WorldSoundPort::Get().PlacedObjectSound(name, on ? 1 : 0, record.key.x, record.key.y);
    record.flags = on ? record.flags | kPlacedSoundPlaying : record.flags & ~kPlacedSoundPlaying;
}

void DoodadLayer::Added(PlacedObject& record) {
    SetSoundPlaying(record, true);
    // Life is set to the value it already has, and force makes SetLife build the pose, footprint
    // and stamps all the same.
    if (IsDestructable(record)) SetLife(record, record.life, false, true);
    if (HiddenWord() == 0) NotifyDocument();
}

void DoodadLayer::PositionChanged(PlacedObject& record, const PlacementKey& before) {
    const PlacedObjectTerrain* const terrain = Terrain();
    // The texture depends on blight, so it is renewed only when the old and new positions differ
    // in that respect; the document hears of the move in either case.
    if (IsDestructable(record) && record.model != nullptr && terrain != nullptr &&
        terrain->IsBlighted(before.x, before.y) != terrain->IsBlighted(record.key.x, record.key.y)) {
        ApplyReplaceableTexture(record);
    }
    NotifyDocument();
}

void DoodadLayer::NotifyDocument() {
    if (EditorLayerClient* const client = Client()) client->PlacedPathingChanged(*this);
}

void DoodadLayer::BeforeDelete(PlacedObject& record, CompoundUndoAction* /*undo*/) {
    if (dialog_ != nullptr) dialog_->EndDialog();
    // The loop is stopped while the record still has the code and position that SetSoundPlaying
    // needs to find it.
    SetSoundPlaying(record, false);
}

void DoodadLayer::ModelReady(PlacedObject& record) {
    // A new model does not carry the texture set on an earlier one. With the old variant still
    // noted, ApplyReplaceableTexture would take the work as done and return.
    record.textureVariant = 0;
    ApplyReplaceableTexture(record);
    StepAnimation(record);
}

// --- replaceable textures and colour ------------------------------------------------------------

bool DoodadLayer::ReplaceableTexture(const TypeCode code, std::int32_t& id, char* const file,
                                     const std::size_t size) const {
    if (!IsDestructableType(code)) return false;
    id = destructables_->GetTextureId(code);
    destructables_->GetTextureFile(code, file, size);
    // Id 0, an empty file name and a name that starts with an underscore all mean the type has no
    // replaceable texture. For a doodad neither output is written, so callers set both beforehand.
    return id != 0 && file[0] != '\0' && file[0] != '_';
}

void DoodadLayer::ApplyReplaceableTexture(PlacedObject& record) {
    if (!IsDestructable(record)) return;
    // A dead object has run through its steps, so StepAnimation alone would do nothing for it.
    // Going back one state replays the dead pose and ends at kAnimDead again, which gives a newly
    // loaded model its pose. This comes before the texture tests so that it also serves types
    // without a texture.
    if (record.animationState == kAnimDead) {
        record.animationState = kAnimDeadPose;
        StepAnimation(record);
    }
    std::int32_t id = 0;
    char file[kPathSize] = {};
    if (!ReplaceableTexture(record.key.code, id, file, sizeof file) || record.model == nullptr) return;
    const PlacedObjectTerrain* const terrain = Terrain();
    // Variant 1 is the normal texture, 2 the blighted one, and 0 in the record means none is set
    // yet. Without a terrain the normal one is used.
    const std::int32_t variant =
        terrain != nullptr && terrain->IsBlighted(record.key.x, record.key.y) ? 2 : 1;
    if (record.textureVariant == variant) return;
    if (variant == 2) {
        // The extension comes off first so that the suffix joins the base name: a file called
        // oak.tga turns into oak plus the suffix.
        support::StrCopy(file, RemoveExtension(file).c_str(), sizeof file);
        support::StrAppend(file, names::kBlightTextureSuffix, sizeof file);
    }
    // The special mode of id kSpecialTextureId loads like the others until textures have modes.
    const TextureRef texture = LoadTextureByBaseName(file);
    record.model->SetReplaceableTexture(id, texture.Get());
    record.textureVariant = variant;
}

void DoodadLayer::RefreshTexturesInRect(const std::int32_t firstRow, const std::int32_t firstColumn,
                                        const std::int32_t lastRow, const std::int32_t lastColumn) {
    const PlacedObjectTerrain* const terrain = Terrain();
    if (terrain == nullptr || Count() == 0) return;
    const float cell = names::kTerrainCellSize;
    // The area is widened by one cell on each side. Columns 3 to 5 reach from 2 cells to 7 cells
    // past MinX, since the far edge of column 5 is at 6. The corners are then clamped to the
    // terrain before they are turned into grid cells.
    const float minX = terrain->MinX() + static_cast<float>(firstColumn - 1) * cell;
    const float minY = terrain->MinY() + static_cast<float>(firstRow - 1) * cell;
    const float maxX = terrain->MinX() + static_cast<float>(lastColumn + 2) * cell;
    const float maxY = terrain->MinY() + static_cast<float>(lastRow + 2) * cell;
    const auto [column0, row0] = GridCellOf(std::max(minX, terrain->MinX()), std::max(minY, terrain->MinY()));
    const auto [column1, row1] = GridCellOf(std::min(maxX, terrain->MaxX()), std::min(maxY, terrain->MaxY()));
    for (std::int32_t column = column0; column <= column1; ++column) {
        for (std::int32_t row = row0; row <= row1; ++row) {
            const std::vector<std::int32_t>* const list = GridCellList(column, row);
            if (list == nullptr) continue;
            for (const std::int32_t index : *list) {
                PlacedObject& record = At(index);
                if (IsDestructable(record) && record.model != nullptr) ApplyReplaceableTexture(record);
            }
        }
    }
}

void DoodadLayer::RefreshTexturesAt(const std::int32_t column, const std::int32_t row) {
    // The two methods take row and column in opposite order, hence the swap.
    RefreshTexturesInRect(row, column, row, column);
}

// The texture file is part of the key because one model can average to different colours under
// different textures.
void DoodadLayer::BuildColourKey(const PlacedObject& record, char* const key, const std::size_t size) const {
    GetModelPath(record, key, size);
    std::int32_t id = 0;
    char file[kPathSize] = {};
    if (ReplaceableTexture(record.key.code, id, file, sizeof file)) support::StrAppend(key, file, size);
}

// A tint from the table wins and bypasses the cache. Otherwise the colour is averaged from the
// model's textures and kept under its key, so other objects with the same key need no model loaded
// for it.
void DoodadLayer::ComputeObjectColor(PlacedObject& record) {
    std::uint32_t colour = 0;
    const TypeCode code = record.key.code;
    const int tinted = IsDestructable(record) ? destructables_->GetTint(code, colour)
                       : doodads_ != nullptr  ? doodads_->GetTint(code, colour)
                                              : 0;
    if (tinted != 0) {
        record.tint = colour;
        return;
    }
    char key[kPathSize] = {};
    BuildColourKey(record, key, sizeof key);
    if (const auto* const node = colourCache_.Find(key)) {
        record.tint = node->value;
        return;
    }
    LoadModel(record, false);
    if (record.model != nullptr) {
        // The top byte is forced on, so an average of 0x00336699 becomes 0xFF336699; a model that
        // yields no average gets opaque white.
        colour = record.model->AverageTextureColour(colour) ? colour | 0xFF000000u : 0xFFFFFFFFu;
    } else {
        colour = names::kFailedModelColour;
    }
    // The colour of a model that failed to load is cached too, so the load is not tried again for
    // that key until the entry is removed.
    colourCache_.Insert(key, colour);
    record.tint = colour;
}

void DoodadLayer::RefreshAfterTypeChange(const TypeCode code) {
    EvictModels(0, false);
    for (std::int32_t i = 0; i < Count(); ++i) {
        PlacedObject& record = At(i);
        if (record.key.code != code) continue;
        char key[kPathSize] = {};
        BuildColourKey(record, key, sizeof key);
        // The cached colour goes before SetType runs, so a colour asked for from then on under
        // this key is worked out anew.
        colourCache_.DeleteNode(colourCache_.Find(key));
        SetType(i, code);
    }
}

// --- the placed-objects file --------------------------------------------------------------------

bool DoodadLayer::AcceptFileRecord(const LayerRecordData& /*data*/, const PlacementKey& key,
                                   const std::uint8_t fileFlags) {
    // True keeps the record as a placed object of this layer: doodads, anything in the editor, and
    // destructables flagged to stay. Other destructables are turned away in the game, and are
    // passed to the port on the way only if their flag asks for it and a new game is loading.
    if (!IsDestructableType(key.code) || InEditor() || (fileFlags & kFileKeepAsObject) != 0) return true;
    if ((fileFlags & kFileToHook) != 0 && loadingNewGame_) {
        DestructableHookRecord record;
        record.code = key.code;
        record.x = key.x;
        record.y = key.y;
        // The key holds radians, while the port's record takes degrees.
        record.facing = Real{key.facing} * Real{names::kRadiansToDegrees};
        record.scaleA = key.scaleX;
        record.variation = key.variation;
        record.scaleB = key.scaleZ;
        record.placement = (fileFlags >> kFileExplicitHeightBit) & 1;
        record.z = key.z;
        PlacedDestructablePort::Get().Make(record);
    }
    return false;
}

// Only a destructable inside the playable area gives 0; without a terrain the answer is 1 for any
// object.
int DoodadLayer::RecordQuery(const std::int32_t index) const {
    const PlacedObject& record = At(index);
    if (!IsDestructableType(record.key.code)) return 1;
    return Terrain() != nullptr && Terrain()->IsInsidePlayableArea(record.key.x, record.key.y) ? 0 : 1;
}

int DoodadLayer::LoadForNewGame(const char* const baseName) {
    // AcceptFileRecord reads this flag during Load, so a plain Load passes nothing to the port.
    loadingNewGame_ = true;
    const int loaded = Load(baseName);
    loadingNewGame_ = false;
    return loaded;
}

bool DoodadLayer::WriteRecordData(MemoryStream& stream, const PlacedObject& record) {
    return stream.WriteUInt8(static_cast<std::uint8_t>(IsDestructable(record) ? record.life : kFullLife));
}

bool DoodadLayer::ReadRecordData(MemoryStream& stream, const std::uint32_t version, LayerRecordData& data) {
    // Version 6 and older carry no life byte. The word then keeps the value it came with, and
    // ApplyRecordData passes over a negative one.
    if (version > 6) data.words[0] = stream.ReadUInt8();
    return !stream.Failed();
}

void DoodadLayer::ApplyRecordData(PlacedObject& record, const LayerRecordData& data) {
    if (data.words[0] >= 0) SetLife(record, data.words[0], false, false);
}

// --- counts and the saved-game block ------------------------------------------------------------

void DoodadLayer::CountSavedObjects(std::int32_t out[3]) const {
    // Slot 0 is left to the caller. Slot 1 counts destructables inside the playable area and slot
    // 2 the remaining objects, with temporary ones in neither. Without a terrain every position
    // counts as playable.
    out[1] = 0;
    out[2] = 0;
    const PlacedObjectTerrain* const terrain = Terrain();
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& record = At(i);
        if (record.IsTemporary()) continue;
        const bool playable = terrain == nullptr || terrain->IsInsidePlayableArea(record.key.x, record.key.y);
        ++out[IsDestructable(record) && playable ? 1 : 2];
    }
}

int DoodadLayer::SaveState(MemoryStream& stream) const {
    // The same test is used for counting and for writing, so the count ahead of the records
    // matches their number.
    auto recorded = [this](const PlacedObject& record) {
        const std::int32_t entry = record.animationEntry;
        // A one-shot that has not played yet (its model not loaded) is kept as one to play once.
        const std::int32_t state = record.animationState;
        return (state == kAnimCustomLoop || state == kAnimCustomEnded || state == kAnimCustomOnce) &&
               entry >= 0 && static_cast<std::size_t>(entry) < animations_.size() &&
               animations_[static_cast<std::size_t>(entry)].inUse != 0;
    };
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < Count(); ++i) count += recorded(At(i)) ? 1 : 0;
    stream.WriteUInt32(names::kDoodadStateVersion);
    stream.WriteInt32(count);
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& record = At(i);
        if (!recorded(record)) continue;
        const DoodadAnimEntry& animation = animations_[static_cast<std::size_t>(record.animationEntry)];
        // Objects are identified by their index alone, so the state fits only a layer holding the
        // same objects in the same order.
        stream.WriteInt32(i);
        stream.WriteInt32(animation.random);
        stream.WriteText(animation.name);
        // Only an animation still looping writes 0. An ended one is stored like a one-shot, and
        // since LoadState passes the word on as once, it plays one more time after loading.
        stream.WriteInt32(record.animationState != kAnimCustomLoop ? 1 : 0);
    }
    stream.WriteInt32(Count());
    for (std::int32_t i = 0; i < Count(); ++i) {
        stream.WriteUInt8((At(i).flags & kPlacedSoundPlaying) != 0 ? kSoundOnByte : 0);
    }
    return 1;
}

int DoodadLayer::LoadState(MemoryStream& stream) {
    struct Record {
        std::int32_t index = 0;
        std::int32_t random = 0;
        char name[names::kDoodadAnimationNameSize] = {};
        std::int32_t ended = 0;
    };
    // The block is read whole before anything changes, so a damaged one leaves the layer alone.
    const std::uint32_t version = stream.ReadUInt32();
    if (stream.Failed() || version > names::kDoodadStateVersion) return 0;
    std::uint32_t count = 0;
    if (!ReadCount(stream, kMinAnimationRecordBytes, count)) return 0;
    std::vector<Record> records(count);
    for (Record& record : records) {
        record.index = stream.ReadInt32();
        record.random = stream.ReadInt32();
        stream.ReadText(record.name, sizeof record.name);
        record.ended = stream.ReadInt32();
        if (stream.Failed()) return 0;
    }
    std::vector<std::uint8_t> sounds;
    // A version 0 block has no sound bytes, so the list stays empty and the loops remain as the
    // animations leave them.
    if (version >= 1) {
        std::uint32_t objects = 0;
        if (!ReadCount(stream, 1, objects)) return 0;
        sounds.resize(objects);
        if (objects > 0 && !stream.ReadBytes(sounds.data(), objects)) return 0;
    }
    for (const Record& record : records) {
        // A record for an index the layer does not have is passed over, and the rest still apply.
        if (record.index < 0 || record.index >= Count()) continue;
        SetCustomAnimation(record.index, record.name, record.random != 0, record.ended != 0);
    }
    const std::size_t applied = std::min(sounds.size(), static_cast<std::size_t>(Count()));
    // The sounds come after the animations because SetCustomAnimation switches the loop itself.
    // For an object saved with a looping animation but its sound off, the first step may turn the
    // loop on and the 0 byte here turns it off again.
    for (std::size_t i = 0; i < applied; ++i)
        SetSoundPlaying(At(static_cast<std::int32_t>(i)), sounds[i] != 0);
    return 1;
}

// --- the terrain's notices ----------------------------------------------------------------------

void DoodadLayer::RefreshObjectsAtPoint(const std::int32_t point) {
    const PlacedObjectTerrain* const terrain = Terrain();
    // The class name needs its full qualification here because the inherited Terrain() method
    // hides it inside the class.
    const ::tessera::Terrain* const ground = ground_;
    if (terrain == nullptr || ground == nullptr || point < 0) return;
    // Points are numbered row by row: with 65 points per row, point 132 is column 2 of row 2.
    const std::int32_t columns = ground->Grid().PointsPerRow();
    const float cell = names::kTerrainCellSize;
    const float x = terrain->MinX() + static_cast<float>(point % columns) * cell;
    const float y = terrain->MinY() + static_cast<float>(point / columns) * cell;
    // The fields go y before x. One cell each way covers the four cells that meet at the point,
    // whose ground changes with its height.
    const WorldRect area{y - cell, x - cell, y + cell, x + cell};
    RefreshHeights(nullptr, &area);
}

void DoodadLayer::PathingChanged(const WorldRect& /*area*/) {
    NotifyDocument();
}

int DoodadLayer::RefreshArea(const WorldRect& area) {
    RefreshHeights(nullptr, &area);
    return 0;
}

}  // namespace tessera
