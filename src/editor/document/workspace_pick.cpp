/*
 * Reports the one selected object of the current edit mode as a picked kind plus its variable
 * name. The edit mode decides where the name comes from: the placed layer's object, the document's
 * regions or its cameras. Other modes, and a selection of none or several, give -1, and
 * variableName is empty whenever -1 is returned early.
 */
#include "editor/document/editor_workspace.h"

#include "editor/document/object_variable_names.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region_layer.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"

namespace tessera {

std::int32_t EditorWorkspace::DescribeSelection(std::string& variableName) const {
    variableName.clear();
    MapDocument* const document = GetDocument();
    const LayerSelection* const selection = CurrentSelection();
    if (document == nullptr || selection == nullptr || selection->CountSelected() != 1) return -1;
    const std::int32_t index = selection->FirstSelected();
    std::int32_t kind = -1;
    const std::int32_t mode = GetEditMode();
    switch (mode) {
        case kEditModeUnits:
        case kEditModeDoodads: {
            const PlacedLayerEditor* const editor = CurrentLayerEditor();
            if (editor == nullptr) return -1;
            const PlacedObjectLayer& layer = editor->Layer();
            if (index < 0 || index >= layer.Count()) return -1;
            const PlacedObject& object = layer.At(index);
            variableName = PlacedObjectVariableName(layer, object);
            if (mode == kEditModeDoodads) {
                kind = kPickedDestructable;
            } else {
                // Units and items are both picked in this edit mode, so only the type code tells
                // them apart.
                kind = GetPlacedCodeKind(object.key.code) == kPlacedItemKind ? kPickedItem : kPickedUnit;
            }
            break;
        }
        case kEditModeRegions:
            variableName = document->Regions().GetVariableName(index);
            kind = kPickedRegion;
            break;
        case kEditModeCameras:
            variableName = document->Cameras().GetVariableName(index);
            kind = kPickedCamera;
            break;
        default:
            return -1;
    }
    // An object without a variable name counts as not picked, so a kind comes back only together
    // with a name.
    if (variableName.empty()) return -1;
    return kind;
}

}  // namespace tessera
