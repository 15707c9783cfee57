/*
 * Compares the settings of placed objects and carries a list of object copies through paste, cut,
 * undo and redo. Records hold placements and settings by value, and objects are found again in the
 * layer by placement, not by pointer or index. A cut first removes the listed objects, which also
 * makes the list remember its workspace, and then clones the list into an undo action. Undo
 * recreates the objects from that clone and redo removes them again.
 */
#include "editor/document/object_clipboard.h"

#include <algorithm>
#include <cmath>

#include "editor/document/editor_workspace.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/placed_object_change.h"
#include "world/placed/placed_object_layer.h"

namespace tessera {

namespace {

// Settings ranges closer than this are the same.
constexpr float kRangeTolerance = 0.01f;

// Order-free comparison for lists whose keys are distinct: with equal sizes, finding each entry of
// one list in the other is enough. Slots {0, 1} against {1, 0} match, each looked up by slot and
// then compared by the rest. Since find_if stops at the first hit, a repeated key would be
// compared with that one entry alone.
template <typename Entry, typename Same>
bool SameByKey(const std::vector<Entry>& a, const std::vector<Entry>& b, Same same) {
    if (a.size() != b.size()) return false;
    for (const Entry& entry : a) {
        const auto match = std::find_if(
            b.begin(), b.end(), [&](const Entry& other) { return same.key(other) == same.key(entry); });
        if (match == b.end() || !same.rest(entry, *match)) return false;
    }
    return true;
}

// Compares just the fields that the kind puts to use, so a leftover level in a list placeholder
// makes no difference. A kind without a case here has nothing more to compare.
bool SameRandomInformation(const PlacedObjectSettings& a, const PlacedObjectSettings& b) {
    if (a.randomKind != b.randomKind) return false;
    switch (a.randomKind) {
        case kRandomKindLevel:
            return a.randomLevel == b.randomLevel;
        case kRandomKindGroup:
            return a.randomGroup == b.randomGroup && a.randomColumn == b.randomColumn;
        case kRandomKindList:
            // Given both end iterators, std::equal also rejects lists of different lengths; order
            // counts.
            return std::equal(a.randomList.begin(), a.randomList.end(), b.randomList.begin(),
                              b.randomList.end(), [](const RandomChoice& x, const RandomChoice& y) {
                                  return x.code == y.code && x.chance == y.chance;
                              });
        default:
            return true;
    }
}

}  // namespace

bool SettingsEqual(const PlacedObjectSettings& a, const PlacedObjectSettings& b) {
    if (a.owner != b.owner || a.settingsFlags != b.settingsFlags || a.hitPoints != b.hitPoints ||
        a.mana != b.mana || a.level != b.level || a.amount != b.amount || a.colour != b.colour ||
        a.waygateTarget != b.waygateTarget)
        return false;
    // Written as a negated "less than" so that a NaN range counts as different.
    if (!(std::fabs(a.range - b.range) < kRangeTolerance)) return false;
    const auto sameDrops = [](const ItemDropSet& x, const ItemDropSet& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const ItemDropEntry& p, const ItemDropEntry& q) {
                              return p.item == q.item && p.chance == q.chance;
                          });
    };
    // Sets are matched by position and so are the entries inside them; an additional empty set
    // already makes the settings differ.
    if (!std::equal(a.dropSets.begin(), a.dropSets.end(), b.dropSets.begin(), b.dropSets.end(), sameDrops))
        return false;
    struct InventoryRule {
        static std::int32_t key(const InventoryItem& e) { return e.slot; }
        static bool rest(const InventoryItem& x, const InventoryItem& y) { return x.item == y.item; }
    };
    struct AbilityRule {
        static TypeCode key(const PlacedAbility& e) { return e.code; }
        static bool rest(const PlacedAbility& x, const PlacedAbility& y) {
            return x.enabled == y.enabled && x.level == y.level;
        }
    };
    return SameByKey(a.inventory, b.inventory, InventoryRule{}) &&
           SameByKey(a.abilities, b.abilities, AbilityRule{}) && SameRandomInformation(a, b);
}

// --- PlacedObjectClipboard -------------------------------------------------------------------------

void PlacedObjectClipboard::AddRecord(const PlacementKey& placement, const PlacedObjectSettings& settings,
                                      const std::int32_t extra, const bool explicitHeight,
                                      const std::int32_t id) {
    // The braces fill PlacedObjectRecord in the order of its declaration, so a reordered or
    // inserted member there changes what lands where.
    records_.push_back({placement, settings, extra, explicitHeight, id});
}

// Moves the group so that its centre lands on the point, keeping the spacing: records at x 100 and
// 300 have centre 200, so a point at x 500 gives 400 and 600. Heights stay as copied. Floating
// objects already in the layer go first, so repeated calls replace the preview and don't pile up.
bool PlacedObjectClipboard::BeginPaste(EditorWorkspace& workspace, const Vector3& point) {
    PlacedObjectLayer* const layer = workspace.GetObjectLayer(layerKind_);
    if (layer == nullptr) return true;
    layer->DeleteTemporary();
    const Vector3 centre = GetCentre();
    for (const PlacedObjectRecord& record : records_) {
        PlacementKey placement = record.placement;
        placement.x += point.x - centre.x;
        placement.y += point.y - centre.y;
        layer->AddTemporary(placement, &record.settings, record.extra);
    }
    return true;
}

bool PlacedObjectClipboard::RemoveFromLayer(EditorWorkspace& workspace, CompoundUndoAction* const undo) {
    // Kept for Restore and RemoveAgain, which get no workspace of their own and do nothing until
    // this is set.
    workspace_ = &workspace;
    PlacedObjectLayer* const layer = workspace.GetObjectLayer(layerKind_);
    PlacedLayerEditor* const editor = workspace.GetLayerEditor(layerKind_);
    if (layer == nullptr) return true;
    // All or nothing: one object that refuses keeps every one in place.
    for (const PlacedObjectRecord& record : records_) {
        // A record whose object is no longer in the layer blocks nothing, and without an editor
        // there is no one to refuse.
        const std::int32_t index = layer->FindByKey(record.placement);
        if (index >= 0 && editor != nullptr && !editor->MayRemove(index)) return false;
    }
    // Starts after every record has passed the check above. Deleting by placement means no index
    // has to survive the earlier removals.
    for (const PlacedObjectRecord& record : records_)
        layer->DeleteObject(record.placement, undo, nullptr, false);
    return true;
}

// Puts back the objects of a cut with their recorded ids. The new object starts from defaults and
// gets just the key, settings, height flag and id; the extra value travels separately.
bool PlacedObjectClipboard::Restore(const bool placing) {
    if (placing || workspace_ == nullptr) return true;
    PlacedObjectLayer* const layer = workspace_->GetObjectLayer(layerKind_);
    if (layer == nullptr) return true;
    for (const PlacedObjectRecord& record : records_) {
        PlacedObject copy;
        copy.key = record.placement;
        copy.settings = record.settings;
        if (record.explicitHeight) copy.flags |= kPlacedExplicitHeight;
        copy.id = record.id;
        RecreateObject(*layer, copy, record.extra);
    }
    return true;
}

bool PlacedObjectClipboard::RemoveAgain(const bool placing) {
    if (placing || workspace_ == nullptr) return true;
    // No undo group is passed, because the action that calls this already is the record. An object
    // that refuses makes the redo return false.
    return RemoveFromLayer(*workspace_, nullptr);
}

std::int32_t PlacedObjectClipboard::GetKind(const bool placing) const {
    switch (layerKind_) {
        case kLayerDoodads:
            return placing ? 13 : 9;
        case kLayerUnits:
            return placing ? 12 : 8;
        default:
            return kNoUndoKind;
    }
}

std::unique_ptr<EditorRecordList> PlacedObjectClipboard::Clone() const {
    auto copy = std::make_unique<PlacedObjectClipboard>(layerKind_);
    copy->records_ = records_;
    // The clone needs the workspace as well, or undo through it would do nothing. The pointer is
    // not owned, so the workspace has to outlive the undo action.
    copy->workspace_ = workspace_;
    return copy;
}

Vector3 PlacedObjectClipboard::GetCentre() const {
    // Keeps the division below from running with a count of zero.
    if (records_.empty()) return {};
    Vector3 sum;
    for (const PlacedObjectRecord& record : records_) {
        sum.x += record.placement.x;
        sum.y += record.placement.y;
        sum.z += record.placement.z;
    }
    const float count = static_cast<float>(records_.size());
    return {sum.x / count, sum.y / count, sum.z / count};
}

std::size_t PlacedObjectClipboard::GetMemorySize() const {
    // Counts the fixed size of each record, not what the lists inside its settings allocate.
    return sizeof(PlacedObjectRecord) * records_.size() + sizeof(PlacedObjectClipboard);
}

// The removal has to come before the action is built: the action clones the list, and the clone
// carries the workspace that RemoveFromLayer has just stored. With a null undo group the objects
// go without a record.
bool CutRecords(EditorWorkspace& workspace, EditorRecordList& list, CompoundUndoAction* const undo) {
    // The list's own undo action puts the objects back: the layer records nothing of its own.
    if (!list.RemoveFromLayer(workspace, nullptr)) return false;
    if (undo != nullptr && list.NeedsUndoRecord(false)) {
        undo->Add(std::make_unique<ClipboardUndoAction>(list, false));
        undo->SetKind(list.GetKind(false));
    }
    return true;
}

}  // namespace tessera
