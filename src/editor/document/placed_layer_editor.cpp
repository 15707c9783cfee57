/*
 * Edits the placed objects of one layer for the selection tools and keeps a selected flag for each
 * object by index. A move, raise, turn or scale takes a copy of the object, works out a new key,
 * lets the layer change the key and then finds the object again by that key, since its index may
 * have shifted. The step ends in Record, which stores the states before and after for undo and
 * marks the layer as modified. The unit and doodad editors supply the snapping and the placement
 * rules that these shared steps call.
 */
#include "editor/document/placed_layer_editor.h"

#include <algorithm>
#include <cmath>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/document/object_clipboard.h"
#include "editor/document/placed_object_change.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/unit_layer.h"
#include "world/world_names.h"

namespace tessera {

namespace names = document_names;

namespace {

constexpr std::size_t kScriptNameSize = 260;
// A ray is followed this far into the scene.
constexpr float kPickDistance = 100000.0f;

// Strictly below the tolerance, so a difference of exactly the tolerance counts as a change. Moves
// and turns use it to drop steps that snapping has undone.
bool Near(const float a, const float b) {
    return std::fabs(a - b) < world_names::kPlacementTolerance;
}

}  // namespace

// Registers as the layer's client and starts with nothing selected. The layer is held by reference
// and used again in the destructor, so it must outlive this editor.
PlacedLayerEditor::PlacedLayerEditor(PlacedObjectLayer& layer) : layer_(layer) {
    layer_.SetClient(this);
    selected_.assign(static_cast<std::size_t>(layer_.Count()), 0);
}

PlacedLayerEditor::~PlacedLayerEditor() {
    // Another client may have taken over in the meantime, and its registration must stay.
    if (layer_.Client() == this) layer_.SetClient(nullptr);
}

std::int32_t PlacedLayerEditor::LayerKind() const {
    return layer_.GetLayerKind();
}

// --- selection -----------------------------------------------------------------------------------

std::int32_t PlacedLayerEditor::GetItemCount() const {
    return layer_.Count();
}

// An index outside the layer is ignored. The circle is touched only when the flag really changes,
// so repeated calls with the same state cost nothing.
void PlacedLayerEditor::SetItemSelected(const std::int32_t index, const bool on) {
    if (index < 0 || index >= layer_.Count()) return;
    // Objects may have been added since the last call; their flags start as not selected.
    if (selected_.size() < static_cast<std::size_t>(layer_.Count()))
        selected_.resize(static_cast<std::size_t>(layer_.Count()), 0);
    std::uint8_t& flag = selected_[static_cast<std::size_t>(index)];
    if ((flag != 0) == on) return;
    flag = on ? 1 : 0;
    layer_.ApplySelectionCircle(layer_.At(index), on);
}

// Checks the index against both the flags and the layer, because the two can differ in length:
// flags grow only when a selection is made, and may outnumber the objects after a removal.
bool PlacedLayerEditor::IsItemSelected(const std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < selected_.size() &&
           selected_[static_cast<std::size_t>(index)] != 0 && index < layer_.Count();
}

// The layer argument is not needed, as an editor serves just the one layer it was built with.
void PlacedLayerEditor::SelectObject(EditorLayer& /*layer*/, const std::int32_t index, const bool on) {
    SetItemSelected(index, on);
}

bool PlacedLayerEditor::IsObjectSelected(const EditorLayer& /*layer*/, const std::int32_t index) const {
    return IsItemSelected(index);
}

// Carries the flag along when an object changes its index. With flags 0, 0, 1 and a move from 2 to
// 1 they become 0, 1, 0, and are then cut or extended to the layer's count. A target that is
// negative or past the flags drops the selection of that object.
void PlacedLayerEditor::ObjectMoved(EditorLayer& /*layer*/, const std::int32_t from, const std::int32_t to) {
    if (from < 0 || static_cast<std::size_t>(from) >= selected_.size()) return;
    const std::uint8_t flag = selected_[static_cast<std::size_t>(from)];
    // Cleared before the target is written, so a move onto the same index keeps its flag.
    selected_[static_cast<std::size_t>(from)] = 0;
    if (to >= 0 && static_cast<std::size_t>(to) < selected_.size())
        selected_[static_cast<std::size_t>(to)] = flag;
    selected_.resize(static_cast<std::size_t>(layer_.Count()), 0);
}

// On a bad index the answer is false and the caller's position is left as it was.
bool PlacedLayerEditor::GetItemPosition(const std::int32_t index, Vector3& position) const {
    if (index < 0 || index >= layer_.Count()) return false;
    const PlacementKey& key = layer_.At(index).key;
    position = {key.x, key.y, key.z};
    return true;
}

bool PlacedLayerEditor::GetItemFacing(const std::int32_t index, float& facing) const {
    if (index < 0 || index >= layer_.Count()) return false;
    facing = layer_.At(index).key.facing;
    return true;
}

std::int32_t PlacedLayerEditor::GetItemId(const std::int32_t index) const {
    return index >= 0 && index < layer_.Count() ? layer_.At(index).id : -1;
}

std::int32_t PlacedLayerEditor::GetUndoKind(const std::int32_t operation) const {
    // Rows: move, turn, scale; columns: doodads, units, cameras.
    static constexpr std::int32_t kKinds[3][3] = {{21, 20, 19}, {23, 22, 19}, {24, -1, 19}};
    const std::int32_t kind = LayerKind();
    // Both checks guard the table: the operation is the row as it stands and the layer kind less
    // one is the column, so operation 1 on layer kind 2 gives 22.
    if (operation < kOperationMove || operation > kOperationScale) return kNoUndoKind;
    if (kind < kLayerDoodads || kind > kLayerCameras) return kNoUndoKind;
    return kKinds[operation][kind - 1];
}

// Gives null rather than an empty clipboard when nothing is selected. Records follow the layer's
// order, not the order in which the objects were selected.
std::unique_ptr<PlacedObjectClipboard> PlacedLayerEditor::CopySelection() const {
    if (CountSelected() == 0) return nullptr;
    auto list = std::make_unique<PlacedObjectClipboard>(LayerKind());
    for (std::int32_t i = 0; i < layer_.Count(); ++i) {
        if (!IsItemSelected(i)) continue;
        const PlacedObject& object = layer_.At(i);
        list->AddRecord(object.key, object.settings, LayerExtraOf(layer_, object),
                        (object.flags & kPlacedExplicitHeight) != 0, object.id);
    }
    return list;
}

// Asks only if a confirmation callback is set and ScriptName yields a name for the object; in all
// other cases the removal goes ahead without a question.
bool PlacedLayerEditor::MayRemove(const std::int32_t index) const {
    if (!confirmRemoval_) return true;
    char name[kScriptNameSize] = {};
    if (!ScriptName(index, name, sizeof name)) return true;
    return confirmRemoval_(name);
}

std::unique_ptr<UndoAction> PlacedLayerEditor::MakePlacedObjectUndo(PlacedObjectLayer& layer,
                                                                    const PlacedObject* const before,
                                                                    const PlacedObject* const after) {
    return std::make_unique<PlacedObjectChange>(layer, before, after);
}

// --- steps and picking ---------------------------------------------------------------------------

float PlacedLayerEditor::GetGridStep(const std::int32_t index, const bool forSnapping) const {
    // Objects with a footprint step by whole path cells, whether or not the step is for snapping,
    // so that the footprint keeps to the cell grid.
    if (index >= 0 && index < layer_.Count() && layer_.At(index).HasFootprint())
        return world_names::kPathCellSize;
    return LayerSelection::GetGridStep(index, forSnapping);
}

float PlacedLayerEditor::GetRotationStep(const std::int32_t index) const {
    if (index >= 0 && index < layer_.Count()) {
        const PlacedObject& object = layer_.At(index);
        // A footprint that is not uniform, or not square, fits the cells only in quarter turns: 4
        // by 2 cells become 2 by 4. A uniform one of 4 by 4 takes the general step instead.
        if (object.HasFootprint() &&
            (object.footprintUniform == 0 || object.footprintWidth != object.footprintHeight))
            return names::kQuarterTurn;
    }
    return LayerSelection::GetRotationStep(index);
}

// The ray becomes a segment whose length is the direction's length times kPickDistance. From
// height 500 with direction (0, 0, -1) it ends at -99500. The distance that the layer reports is
// not passed on.
bool PlacedLayerEditor::PickByRay(const Vector3& start, const Vector3& direction, std::int32_t& index,
                                  Vector3& point) {
    const Vector3 end{start.x + direction.x * kPickDistance, start.y + direction.y * kPickDistance,
                      start.z + direction.z * kPickDistance};
    float distance = 0.0f;
    return layer_.Pick(start, end, index, point, distance, false);
}

// --- per-object edits ----------------------------------------------------------------------------

bool PlacedLayerEditor::PlacementAllowed(PlacedObject& object, const Vector3& position,
                                         const std::uint32_t flags) {
    return layer_.CanPlaceAt(object, position.x, position.y, flags, nullptr) != 0;
}

// Tests a move without making it: the position is fitted on a copy, and the fitted spot, not the
// requested one, is what gets judged.
bool PlacedLayerEditor::CanPlaceItem(const std::int32_t index, const Vector3& position,
                                     const std::uint32_t flags) {
    if (index < 0 || index >= layer_.Count()) return false;
    PlacedObject& object = layer_.At(index);
    PlacedObject fitted = object;
    fitted.key.x = position.x;
    fitted.key.y = position.y;
    fitted.key.z = position.z;
    FitPlacement(fitted, false);
    // An object that would not move refuses: the whole move comes to nothing.
    if (Near(fitted.key.x, object.key.x) && Near(fitted.key.y, object.key.y)) return false;
    // The object's own footprint is lifted during the test, or it would block a short move onto
    // cells that it covers itself. It must be put back whatever the answer is, so do not return
    // between the two calls.
    layer_.ApplyFootprint(object, false);
    const bool allowed = PlacementAllowed(object, {fitted.key.x, fitted.key.y, fitted.key.z}, flags);
    layer_.ApplyFootprint(layer_.At(index), true);
    return allowed;
}

void PlacedLayerEditor::Record(const PlacedObject& before, const std::int32_t index,
                               CompoundUndoAction* const undo) {
    // A negative index means the object was not found under its new key; then neither an undo
    // entry nor the modified mark is made.
    if (index < 0) return;
    if (undo != nullptr) {
        // The state after is read from the layer at this moment, so callers must finish height and
        // transform updates before they call Record.
        auto change = std::make_unique<PlacedObjectChange>(layer_, &before, &layer_.At(index));
        undo->Add(std::move(change));
    }
    layer_.SetModified(true);
}

void PlacedLayerEditor::MoveItem(const std::int32_t index, const float dx, const float dy,
                                 CompoundUndoAction* const undo) {
    if (index < 0 || index >= layer_.Count()) return;
    // A copy, not a reference: the key change below may put the object elsewhere in the layer, and
    // undo needs the untouched state with its old flags.
    const PlacedObject before = layer_.At(index);
    PlacedObject copy = before;
    copy.key.x += dx;
    copy.key.y += dy;
    FitPlacement(copy, false);
    // Compared after fitting, so a small drag that snaps back to the old spot leaves no undo entry
    // and keeps an explicit height.
    if (Near(copy.key.x, before.key.x) && Near(copy.key.y, before.key.y)) return;
    // A moved object stands on the ground at its new spot.
    layer_.At(index).flags &= ~kPlacedExplicitHeight;
    layer_.ChangeKey(before.key, copy.key);
    // The old index is not used after the key change; the object is looked up by its new key.
    const std::int32_t moved = layer_.FindByKey(copy.key);
    if (moved >= 0) layer_.UpdateHeight(layer_.At(moved));
    Record(before, moved, undo);
}

// Unlike a move, this neither snaps nor skips small steps: even a dz of 0 sets the explicit height
// flag and is recorded.
void PlacedLayerEditor::RaiseItem(const std::int32_t index, const float dz, CompoundUndoAction* const undo) {
    if (index < 0 || index >= layer_.Count()) return;
    const PlacedObject before = layer_.At(index);
    PlacementKey raised = before.key;
    raised.z += dz;
    // Marks the height as the object's own instead of the ground's. The flag stays until MoveItem
    // clears it, and undo restores the earlier state from the copy.
    layer_.At(index).flags |= kPlacedExplicitHeight;
    layer_.ChangeKey(before.key, raised);
    const std::int32_t found = layer_.FindByKey(raised);
    if (found >= 0) layer_.UpdateTransform(layer_.At(found));
    Record(before, found, undo);
}

void PlacedLayerEditor::RotateItem(const std::int32_t index, const float angle,
                                   CompoundUndoAction* const undo) {
    if (index < 0 || index >= layer_.Count()) return;
    const PlacedObject before = layer_.At(index);
    PlacedObject copy = before;
    copy.key.facing = WrapFacing(copy.key.facing + angle);
    // Fitting may also shift the position, and that shift is part of the new key. If the facing
    // ends up as it was, the next line drops the shift as well.
    FitPlacement(copy, true);
    if (Near(copy.key.facing, before.key.facing)) return;
    layer_.ChangeKey(before.key, copy.key);
    Record(before, layer_.FindByKey(copy.key), undo);
}

// The amount is added to the scale, not multiplied. Nothing is recorded when the limits leave the
// scale as it was.
void PlacedLayerEditor::ScaleItem(const std::int32_t index, const float amount, const bool horizontal,
                                  const bool vertical, CompoundUndoAction* const undo) {
    if (index < 0 || index >= layer_.Count()) return;
    const PlacedObject before = layer_.At(index);
    // These values hold if the layer does not change them: a scale fixed at 1 with separate axes
    // allowed.
    float minimum = 1.0f;
    float maximum = 1.0f;
    bool perAxis = true;
    layer_.GetScaleLimits(before.key.code, minimum, maximum, perAxis);
    // A type that scales only as a whole refuses a change in just one direction; horizontal and
    // vertical together pass.
    if (horizontal != vertical && !perAxis) return;
    PlacementKey scaled = before.key;
    if (horizontal) {
        scaled.scaleX += amount;
        scaled.scaleY += amount;
    }
    if (vertical) scaled.scaleZ += amount;
    // All three axes are clamped, also one that was not asked to change. With a maximum of 1.2, a
    // scale of 1.0 plus 0.5 becomes 1.2. The minimum is applied last and wins should the limits
    // cross.
    for (float* const axis : {&scaled.scaleX, &scaled.scaleY, &scaled.scaleZ}) {
        *axis = std::max(std::min(*axis, maximum), minimum);
    }
    // Exact comparison works here: a second try at the limit clamps to the very same number, and
    // untouched axes are plain copies.
    if (scaled.scaleX == before.key.scaleX && scaled.scaleY == before.key.scaleY &&
        scaled.scaleZ == before.key.scaleZ)
        return;
    layer_.ChangeKey(before.key, scaled);
    Record(before, layer_.FindByKey(scaled), undo);
}

// --- units ---------------------------------------------------------------------------------------

UnitLayerEditing::UnitLayerEditing(UnitLayer& units) : PlacedLayerEditor(units) {
    // A second link from the layer to this object, next to the client link made by the base
    // constructor; the destructor has to undo it.
    units.SetEditor(this);
}

UnitLayerEditing::~UnitLayerEditing() {
    // The dialog ends first, while the unit layer still has its editor; the base destructor
    // removes the client link afterwards.
    EndPropertiesDialog();
    Units().SetEditor(nullptr);
}

UnitLayer& UnitLayerEditing::Units() const {
    // The cast holds because the constructor accepts nothing but a UnitLayer.
    return static_cast<UnitLayer&>(Layer());
}

// Checks the spacing between mines and drop-offs before anything is created and returns null if it
// fails. The flags are 0, so selected units count as neighbours too.
PlacedObject* UnitLayerEditing::Place(const TypeCode code, const int player, const Vector3& position,
                                      const float facing, CompoundUndoAction* const undo) {
    // Only the code is set, so a start location is recognised here by its code kind and not by its
    // flag. The candidate is not in the layer, so no unit is skipped as being the object itself.
    PlacedObject candidate;
    candidate.key.code = code;
    if (!SpacingAllows(candidate, position, 0)) return nullptr;
    return Units().AddUnit(code, player, position, 0, facing, undo);
}

void UnitLayerEditing::FitPlacement(PlacedObject& copy, const bool /*rotation*/) const {
    Units().SnapPosition(copy);
}

// A start location counts only while startLocationTest_ is on and is never looked up in the table.
// Without a table, no other unit counts.
bool UnitLayerEditing::IsDropOff(const PlacedObject& object) const {
    const UnitDataTable* const table = GetUnitDataTable();
    if ((object.flags & kPlacedStartLocation) != 0 ||
        GetPlacedCodeKind(object.key.code) == kPlacedStartLocationKind)
        return startLocationTest_;
    return table != nullptr && table->IsBuilding(object.key.code) && table->HasArglOrArgd(object.key.code);
}

// Keeps mines and drop-offs apart in both directions: a mine is measured against the drop-offs, a
// drop-off against the mines. Anything else passes without a look at the other units.
bool UnitLayerEditing::SpacingAllows(const PlacedObject& object, const Vector3& position,
                                     const std::uint32_t flags) const {
    const bool mine = IsGoldMineCode(object.key.code);
    const bool dropOff = IsDropOff(object);
    if (!mine && !dropOff) return true;
    const UnitLayer& units = Units();
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& other = units.At(i);
        // Bit 1 of the flags leaves out the selected units, whose present positions say nothing
        // about a move that takes them along.
        if (&other == &object || ((flags & 1u) != 0 && IsItemSelected(i))) continue;
        const bool counts = mine ? IsDropOff(other) : IsGoldMineCode(other.key.code);
        if (!counts) continue;
        const float dx = other.key.x - position.x;
        const float dy = other.key.y - position.y;
        // Compares squares and so needs no root. Units exactly the spacing apart are allowed, as
        // only a smaller distance fails.
        if (dx * dx + dy * dy < names::kMineSpacingSquared) return false;
    }
    return true;
}

bool UnitLayerEditing::PlacementAllowed(PlacedObject& object, const Vector3& position,
                                        const std::uint32_t flags) {
    const PlacedObjectTerrain* const terrain = Units().Terrain();
    // Both ends are exclusive, so a position right on the border is refused. Without a terrain
    // there is no border to check.
    if (terrain != nullptr && !(position.x > terrain->MinX() && position.x < terrain->MaxX() &&
                                position.y > terrain->MinY() && position.y < terrain->MaxY()))
        return false;
    const bool startLocation = (object.flags & kPlacedStartLocation) != 0;
    const bool result = SpacingAllows(object, position, flags) &&
                        PlacedLayerEditor::PlacementAllowed(object, position, flags);
    // With the start location test off, a start location may stand anywhere inside the borders,
    // whatever spacing and footprint say. The border check above still applies to it.
    return (startLocation && !startLocationTest_) || result;
}

bool UnitLayerEditing::AllowsPlacement(PlacedObject& record, const PlacementKey& key) {
    // Records that are not temporary pass unchecked; a temporary one goes through the border,
    // spacing and footprint rules, with selected units counted.
    if (!record.IsTemporary()) return true;
    return PlacementAllowed(record, {key.x, key.y, key.z}, 0);
}

// --- doodads -------------------------------------------------------------------------------------

DoodadLayerEditing::DoodadLayerEditing(DoodadLayer& doodads) : PlacedLayerEditor(doodads) {}

DoodadLayer& DoodadLayerEditing::Doodads() const {
    return static_cast<DoodadLayer&>(Layer());
}

PlacedObject* DoodadLayerEditing::Place(const PlacementKey& key, CompoundUndoAction* const undo,
                                        const bool dead) {
    // The layer's own record would hold the object before its life is set.
    PlacedObject* const placed = Doodads().PlaceObject(key, nullptr, dead);
    // The entry is made from the finished object, so it holds the dead state too. A missing state
    // before stands for a creation.
    if (placed != nullptr && undo != nullptr) {
        auto created = std::make_unique<PlacedObjectChange>(Layer(), nullptr, placed);
        // The compound takes the kind of its one entry, which must be read before the entry is
        // moved away on the next line.
        undo->SetKind(created->Kind());
        undo->Add(std::move(created));
    }
    return placed;
}

void DoodadLayerEditing::FitPlacement(PlacedObject& copy, const bool /*rotation*/) const {
    Doodads().SnapObject(copy, 0);
}

// Asks the doodad layer alone; the border and spacing rules of the unit editor have no counterpart
// here.
bool DoodadLayerEditing::PlacementAllowed(PlacedObject& object, const Vector3& position,
                                          const std::uint32_t flags) {
    return Doodads().CanPlaceAt(object, position.x, position.y, flags, nullptr) != 0;
}

// Supplies the name that MayRemove shows, which is how removing a doodad with a script name comes
// to need the user's consent.
bool DoodadLayerEditing::ScriptName(const std::int32_t index, char* const buffer,
                                    const std::size_t size) const {
    return Doodads().GetScriptName(index, buffer, size);
}

}  // namespace tessera
