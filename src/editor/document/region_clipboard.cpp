/*
 * Keeps copies of regions for the clipboard and uses them to paste, remove and restore regions in
 * the document's region layer. CopySelectedRegions fills a list, BeginPaste hands its copies to
 * the layer, and CutRegions removes the originals and records how to bring them back. The copies
 * keep the ids of their originals, and removal and restoring find regions by these ids.
 * RemoveFromLayer must run, or a clone be made after it, before Restore can act, because it stores
 * the workspace that Layer() needs.
 */
#include "editor/document/region_clipboard.h"

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "world/undo_action.h"

namespace tessera {

namespace {

// The memory one copied region counts for.
constexpr std::size_t kRegionRecordSize = 340;

}  // namespace

RegionClipboardList::RegionClipboardList() = default;

RegionClipboardList::~RegionClipboardList() = default;

void RegionClipboardList::AddCopy(const Region& region) {
    copies_.push_back(region.Clone(false));
}

// Null until a workspace is stored, and also while the workspace has no document. The document is
// asked for on each call, so no pointer to a closed one is held.
RegionLayer* RegionClipboardList::Layer() const {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    return document != nullptr ? &document->Regions() : nullptr;
}

// The point is not used, and having no document counts as success with nothing pasted.
bool RegionClipboardList::BeginPaste(EditorWorkspace& workspace, const Vector3& /*point*/) {
    MapDocument* const document = workspace.GetDocument();
    if (document == nullptr) return true;
    for (const auto& copy : copies_) document->Regions().PasteRegion(*copy);
    return true;
}

bool RegionClipboardList::RemoveFromLayer(EditorWorkspace& workspace, CompoundUndoAction* const undo) {
    workspace_ = &workspace;
    RegionLayer* const layer = Layer();
    if (layer == nullptr) return true;
    // All or nothing: a region the user keeps keeps every one.
    for (const auto& copy : copies_) {
        // Every question is asked before the first deletion. If the user refuses the third of
        // three regions, the first two are still in place. A region that is no longer in the layer
        // raises no question.
        const Region* const region = layer->GetRegion(layer->FindById(copy->Id()));
        if (region != nullptr && !layer->ConfirmDelete(*region)) return false;
    }
    for (const auto& copy : copies_) layer->DeleteRegion(*copy, undo);
    return true;
}

bool RegionClipboardList::Restore(const bool placing) {
    // For a paste there is nothing to put back, so placing leads to the early return.
    RegionLayer* const layer = placing ? nullptr : Layer();
    if (layer == nullptr) return true;
    for (const auto& copy : copies_) {
        // A region already back (or never gone) stays as it is.
        if (layer->FindById(copy->Id()) >= 0) continue;
        Region& region = layer->AddRegionCopy(*copy);
        // The id the triggers, units and a later redo know it by.
        region.SetId(copy->Id());
        // AddRegionCopy gives back the region itself, so its index has to be looked up for
        // CreateVariable.
        layer->CreateVariable(layer->FindIndexOf(region));
    }
    layer->SetModified(true);
    return true;
}

// Runs the same questions and deletions as the first removal, but with no undo action, so the
// variables' removal is not recorded a second time.
bool RegionClipboardList::RemoveAgain(const bool placing) {
    if (!placing && workspace_ != nullptr) RemoveFromLayer(*workspace_, nullptr);
    return true;
}

std::unique_ptr<EditorRecordList> RegionClipboardList::Clone() const {
    auto clone = std::make_unique<RegionClipboardList>();
    for (const auto& copy : copies_) clone->AddCopy(*copy);
    // Without the workspace the clone's Layer() would be null and its Restore would do nothing.
    clone->workspace_ = workspace_;
    return clone;
}

Vector3 RegionClipboardList::GetCentre() const {
    Vector3 centre;
    // An empty list returns here, before the division by the count. Centres (0, 0) and (100, 40)
    // give (50, 20).
    if (copies_.empty()) return centre;
    for (const auto& copy : copies_) {
        float x = 0.0f;
        float y = 0.0f;
        copy->GetWorldCentre(x, y);
        centre.x += x;
        centre.y += y;
    }
    const auto count = static_cast<float>(copies_.size());
    return {centre.x / count, centre.y / count, 0.0f};
}

std::size_t RegionClipboardList::GetMemorySize() const {
    return copies_.size() * kRegionRecordSize;
}

std::unique_ptr<RegionClipboardList> CopySelectedRegions(const RegionLayer& layer) {
    auto list = std::make_unique<RegionClipboardList>();
    for (std::int32_t i = 0; i < layer.CountRegions(true); ++i) {
        const Region* const region = layer.GetRegion(i);
        // Floating regions are left out even when highlighted, since they are still being pasted
        // and have not been put down.
        if (region != nullptr && region->IsHighlighted() && !region->IsFloating()) list->AddCopy(*region);
    }
    if (list->Count() == 0) return nullptr;
    return list;
}

bool CutRegions(EditorWorkspace& workspace, RegionClipboardList& list, CompoundUndoAction& undo) {
    // Collected apart from undo, so a refusal drops this action and leaves the caller's undo
    // untouched.
    auto removals = std::make_unique<CompoundUndoAction>();
    if (!list.RemoveFromLayer(workspace, removals.get())) return false;
    // Made after the removal, when the list already knows its workspace.
    undo.Add(std::make_unique<ClipboardUndoAction>(list, false));
    undo.SetKind(list.GetKind(false));
    if (!removals->IsEmpty()) undo.Add(std::move(removals));
    return true;
}

}  // namespace tessera
