// The tree panels' commands on the selected entry: where it is on the map (and its properties),
// its deletion and its rename, each through the part of the map that owns it.
#include <string>

#include "editor/app/editor_main_window.h"
#include "editor/app/sound_editor/sound_editor_window.h"
#include "editor/app/trigger_editor/trigger_editor_window.h"
#include "editor/contents/contents_tree_panel.h"
#include "editor/contents/contents_window.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/triggers/trigger_set.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

// Module window kinds, which must fit the window classes that Locate casts to. Kind 0 is the one
// it shows for entries placed on the map.
constexpr int kTriggerEditorKind = 2;
constexpr int kSoundEditorKind = 4;

// Turns an object's id into its index in the layer, which the layer and its editor work with.
// Slots with a zero code are passed over even if their id matches, and -1 means that the object is
// no longer there.
std::int32_t FindObject(const PlacedObjectLayer& layer, const std::int32_t id) {
    for (std::int32_t i = 0; i < layer.Count(); ++i)
        if (layer.At(i).key.code != 0 && layer.At(i).id == id) return i;
    return -1;
}

// The layer kind and edit mode of an entry on a placed-object layer; 0 for other entries.
int LayerOfEntry(const std::int32_t kind, std::int32_t* mode) {
    switch (kind) {
        // Drop items belong here because the unit that drops them is what gets located.
        case kEntryPlacedUnit:
        case kEntryPlacedItem:
        case kEntryDropItem:
            *mode = kEditModeUnits;
            return kLayerUnits;
        case kEntryPlacedDestructable:
            *mode = kEditModeDoodads;
            return kLayerDoodads;
        case kEntryCamera:
            *mode = kEditModeCameras;
            return kLayerCameras;
        default:
            // Callers take 0 as "not on a placed-object layer", and the mode is left as it was.
            return 0;
    }
}

void ViewAt(EditorWorkspace& workspace, const Vector3& point) {
    // A workspace without a view camera is accepted: the view stays put and the caller goes on to
    // select the entry.
    if (ViewCamera* const camera = workspace.GetViewCamera()) camera->SetTarget(point);
}

}  // namespace

// Placed objects and cameras take the layer path at the top, and the switch below handles regions,
// triggers, variables and sounds. The workspace must not be null. An owner or main window may be
// missing: map entries are then still selected, but triggers, variables and sounds do nothing.
// Asking to edit opens properties only for entries on the unit layer and for sounds.
void ContentsTreePanel::Locate(const ContentsEntry& entry, const bool edit) {
    EditorWorkspace* const workspace = Workspace();
    MapDocument* const document = workspace->GetDocument();
    EditorMainWindow* const main = Owner() != nullptr ? Owner()->MainWindow() : nullptr;
    if (document == nullptr) return;
    std::int32_t mode = kEditModeNone;
    if (const int layerKind = LayerOfEntry(entry.kind, &mode)) {
        PlacedObjectLayer& layer = *document->GetObjectLayer(layerKind);
        // A drop item stands for the unit that drops it.
        const std::int32_t id = entry.kind == kEntryDropItem ? entry.extra[0] : entry.id;
        // The lookup comes before any window or mode changes, so an entry whose object is gone
        // leaves the editor as it was.
        const std::int32_t index = FindObject(layer, id);
        if (index < 0) return;
        if (main != nullptr) main->ShowModuleWindow(0, true);
        workspace->SetEditMode(mode, true);
        const PlacementKey& key = layer.At(index).key;
        ViewAt(*workspace, Vector3{key.x, key.y, key.z});
        if (PlacedLayerEditor* const editor = workspace->GetLayerEditor(layerKind)) {
            // The old selection is dropped first, so that the located object ends up selected
            // alone.
            editor->DeselectAll(false);
            editor->SelectItem(index, false, true);
        }
        // For a drop item the index is that of the dropping unit, so it is the unit's properties
        // that open.
        if (edit && layerKind == kLayerUnits && workspace->UnitEditor() != nullptr)
            workspace->UnitEditor()->OpenPropertiesFor(index);
        return;
    }
    switch (entry.kind) {
        case kEntryRegion: {
            RegionLayer& regions = document->Regions();
            const std::int32_t index = regions.FindById(entry.id);
            const Region* const region = regions.GetRegion(index);
            if (region == nullptr) return;
            if (main != nullptr) main->ShowModuleWindow(0, true);
            workspace->SetEditMode(kEditModeRegions, true);
            float x = 0.0f;
            float y = 0.0f;
            region->GetWorldCentre(x, y);
            // A region yields only a centre in x and y, so the view's height is set to 0.
            ViewAt(*workspace, Vector3{x, y, 0.0f});
            // Regions are selected on their layer itself, not through a layer editor as placed
            // objects are.
            regions.DeselectAll();
            regions.SetSelected(index, true);
            break;
        }
        case kEntryTrigger:
        case kEntryVariable:
            if (main != nullptr) {
                main->ShowModuleWindow(kTriggerEditorKind, true);
                auto* const editor =
                    dynamic_cast<TriggerEditorWindow*>(main->GetModuleWindow(kTriggerEditorKind, false));
                // A variable only brings the trigger editor to the front; a trigger is selected in
                // it too, its entry id being the trigger's index.
                if (editor != nullptr && entry.kind == kEntryTrigger) editor->SelectTriggerByIndex(entry.id);
            }
            break;
        case kEntrySound:
            if (main != nullptr) {
                main->ShowModuleWindow(kSoundEditorKind, true);
                auto* const editor =
                    dynamic_cast<SoundEditorWindow*>(main->GetModuleWindow(kSoundEditorKind, false));
                if (editor != nullptr && edit) editor->OpenProperties(entry.id);
            }
            break;
        default:
            break;
    }
}

// Removes the entry through its owning part, passing the undo action on where that part's call
// takes one; drop items and sounds are removed without it. The workspace must not be null. Ids of
// placed objects, regions and cameras are looked up first, while those of triggers, variables and
// sounds are indices and are range-checked.
void ContentsTreePanel::Delete(const ContentsEntry& entry, CompoundUndoAction* const undo) {
    MapDocument* const document = Workspace()->GetDocument();
    if (document == nullptr) return;
    TriggerSet* const triggers = GetTriggerSet(document->Triggers());
    switch (entry.kind) {
        case kEntryPlacedUnit:
        case kEntryPlacedItem:
        case kEntryPlacedDestructable: {
            PlacedObjectLayer& layer = entry.kind == kEntryPlacedDestructable
                                           ? static_cast<PlacedObjectLayer&>(document->Doodads())
                                           : static_cast<PlacedObjectLayer&>(document->Units());
            const std::int32_t index = FindObject(layer, entry.id);
            if (index >= 0) layer.DeleteObject(layer.At(index).key, undo, nullptr, true);
            break;
        }
        case kEntryDropItem: {
            const std::int32_t index = FindObject(document->Units(), entry.extra[0]);
            if (index < 0) break;
            std::vector<ItemDropSet>& sets = document->Units().At(index).settings.dropSets;
            // A drop item is addressed by unit id, set index and item index: extra values 57, 1, 0
            // mean the first item in the second set of unit 57. A negative index turns into a huge
            // unsigned value and fails the range check below.
            const auto set = static_cast<std::size_t>(entry.extra[1]);
            const auto item = static_cast<std::size_t>(entry.extra[2]);
            if (set < sets.size() && item < sets[set].size()) {
                // Only the item goes. Its set stays even when emptied, so the later sets keep
                // their indices, while later items in this set move down by one.
                sets[set].erase(sets[set].begin() + static_cast<std::ptrdiff_t>(item));
                document->Units().SetModified(true);
            }
            break;
        }
        case kEntryRegion: {
            RegionLayer& regions = document->Regions();
            const Region* const region = regions.GetRegion(regions.FindById(entry.id));
            // The layer's confirmation can refuse, and the region then stays.
            if (region != nullptr && regions.ConfirmDelete(*region)) regions.DeleteRegion(*region, undo);
            break;
        }
        case kEntryCamera: {
            const std::int32_t index = document->Cameras().FindById(entry.id);
            if (index >= 0) document->Cameras().DeleteCamera(index, undo, nullptr, true);
            break;
        }
        case kEntryTrigger:
            if (triggers != nullptr && entry.id >= 0 && entry.id < triggers->TriggerCount())
                triggers->DeleteTrigger(triggers->TriggerAt(entry.id), true, undo);
            break;
        case kEntryVariable:
            if (triggers != nullptr && entry.id >= 0 && entry.id < triggers->Variables().GetCount()) {
                // Removal goes by name, and the local copy stays valid while the variable is taken
                // out.
                const std::string name = triggers->Variables().GetName(entry.id);
                triggers->RemoveVariable(name, true, undo);
            }
            break;
        case kEntrySound:
            if (entry.id >= 0 && entry.id < document->Sounds().GetCount())
                document->Sounds().Remove(entry.id);
            break;
        default:
            // Kinds that cannot be deleted leave here, before the document is marked as modified.
            return;
    }
    document->SetModified(true);
}

// Returns false, without marking the document as modified, if there is no document, the text is
// empty, the entry is missing or of a kind that has no rename, or the name is refused. Unlike
// Locate and Delete, it accepts a null workspace.
bool ContentsTreePanel::Rename(const ContentsEntry& entry, const std::string& text) {
    MapDocument* const document = Workspace() != nullptr ? Workspace()->GetDocument() : nullptr;
    if (document == nullptr || text.empty()) return false;
    TriggerSet* const triggers = GetTriggerSet(document->Triggers());
    // The cut to 259 characters comes before the name checks, so they test the very name that
    // would be stored.
    const std::string name = text.substr(0, 259);
    switch (entry.kind) {
        case kEntryRegion: {
            RegionLayer& regions = document->Regions();
            const std::int32_t index = regions.FindById(entry.id);
            if (index < 0 || !regions.CheckNameAvailable(index, name)) return false;
            regions.RenameRegion(index, name);
            break;
        }
        case kEntryCamera: {
            const std::int32_t index = document->Cameras().FindById(entry.id);
            if (index < 0) return false;
            document->Cameras().RenameCamera(index, name, true);
            break;
        }
        case kEntryTrigger:
            // No range check is made on the index here; the trigger set's own result decides.
            if (triggers == nullptr || !triggers->RenameTrigger(entry.id, name, nullptr)) return false;
            break;
        case kEntryVariable: {
            if (triggers == nullptr || entry.id < 0 || entry.id >= triggers->Variables().GetCount())
                return false;
            // Another variable's name is not taken over.
            if (triggers->Variables().Find(name) >= 0) return false;
            // The rename needs both names, so the old one is copied before the change.
            const std::string old = triggers->Variables().GetName(entry.id);
            triggers->RenameVariable(old, name, true);
            break;
        }
        case kEntrySound: {
            SoundDefinitions& sounds = document->Sounds();
            // The sound's own present name counts as taken too, so renaming it to the same name
            // returns false.
            if (entry.id < 0 || entry.id >= sounds.GetCount() || sounds.FindByName(name) >= 0) return false;
            // Update takes a whole definition, so the change is made on a copy that carries all
            // the other settings over.
            SoundDefinition renamed = sounds.Get(entry.id);
            renamed.name = name;
            if (!sounds.Update(entry.id, renamed)) return false;
            break;
        }
        default:
            return false;
    }
    // Every refused rename has returned by now, so the document is marked only for entries that
    // passed their checks.
    document->SetModified(true);
    return true;
}

}  // namespace tessera
