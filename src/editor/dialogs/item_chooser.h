#pragma once
// The choosers of the properties dialog's pages: the object type dialog beside the properties
// dialog, modeless (item types for the inventory and drop pages, the placeholder's kind for a
// random object's list), and the map's random group dialog of the random object page.

#include <cstdint>
#include <functional>
#include <memory>

#include "editor/dialogs/object_properties_dialog.h"

namespace tessera {

class MapDocument;
class ObjectTypeDialog;

namespace platform::toolkit {
class WidgetWindow;
}

// The properties dialog's one open chooser. It stands beside the dialog and leaves the dialog and
// the main window answering; its choice reaches done when it closes with OK, and it closes with
// the dialog that holds this.
class OpenChooser {
  public:
    OpenChooser() = default;
    ~OpenChooser();
    OpenChooser(const OpenChooser&) = delete;
    OpenChooser& operator=(const OpenChooser&) = delete;

    // With a weight: a drop entry's chance, the none choice greyed and random items offered;
    // without: a slot's item, none allowed. False (nothing opens) while one is open.
    bool OpenItems(platform::toolkit::WidgetWindow& beside, bool withWeight, const ItemChoice& preset,
                   ChoiceDone done);
    // An entry of a random placeholder's list: a type of the kind (0 units, 1 buildings, 2 items)
    // or a random type of a level, with its chance.
    bool OpenRandomEntry(platform::toolkit::WidgetWindow& beside, std::int32_t randomKind,
                         const ItemChoice& preset, ChoiceDone done);
    bool IsOpen() const { return dialog_ != nullptr; }
    ObjectTypeDialog* Dialog() const { return dialog_; }
    // Object types changed: the open chooser lists them again.
    void RefreshTypes();
    // Ends the open chooser as cancelled.
    void Close();

  private:
    void Show(ObjectTypeDialog* dialog, platform::toolkit::WidgetWindow& beside, bool withWeight,
              const ItemChoice& preset, ChoiceDone done);

    // Owns itself; cleared when it goes.
    ObjectTypeDialog* dialog_ = nullptr;
};

// The map's random group dialog: one per map. A dialog open for the map (the random group
// command's or an earlier call's) comes to the front; otherwise one opens with a copy of the
// map's groups. On OK the map takes the groups (its placed objects' references checked again) and
// every completion given meanwhile runs. A completion whose life has gone does not run.
void EditRandomGroups(MapDocument& document, std::function<void()> completion, std::weak_ptr<void> life);

}  // namespace tessera
