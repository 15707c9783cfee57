#pragma once
// The area that describes what the local player has selected. It holds the sub-panels and shows
// exactly one: the card of a single unit, the cargo of a transport, the build queue of a unit at
// work, or the group of a
// multiple selection; with none of them it shows its decoration. Beside them stand the buffs of a
// single unit and the items of the unit shown. During a replay the unit the
// interface observes stands in for the selection. It follows the selection by
// itself: each frame it looks whether the selection changed, and it fills the shown panel again
// four times a second.

#include <array>
#include <cstdint>
#include <vector>

#include "object/object_handle.h"
#include "platform/objects/ref_object.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class BuffBar;
class BuildQueuePanel;
class CargoInfoCard;
class GameUI;
class GroupPanel;
class InventoryPanel;
class LayeredObject;
class ObjectInfoCard;
class Selection;
class UnitInfoCard;

class QueuePanel final : public LayoutFrame {
  public:
    enum PanelIndex : std::int32_t {
        kCurrent = 0,
        kUnit = 1,
        kQueue = 2,
        kCargo = 3,
        kGroup = 4,
        kItem = 5,
        kNone = 6
    };
    static constexpr float kRefreshInterval = 0.25f;

    static QueuePanel* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    QueuePanel(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Makes the sub-panels and the decoration from their definitions; false when a sub-panel is
    // missing.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // Chooses and fills the sub-panel for the selection.
    void Refresh(const Selection& selection);
    void ShowPanel(std::int32_t index);
    void HideAll();
    std::int32_t GetPanelIndex() const { return current_; }
    // 0 is the current one; 1 to 5 their panels; others none.
    LayoutFrame* GetPanel(std::int32_t index) const;

    UnitInfoCard* unitCard() const { return unitCard_; }
    BuildQueuePanel* queuePanel() const { return queuePanel_; }
    GroupPanel* groupPanel() const { return groupPanel_; }
    BuffBar* buffBar() const { return buffBar_; }
    InventoryPanel* inventory() const { return inventory_; }
    CargoInfoCard* cargoCard() const { return cargoCard_; }
    ObjectInfoCard* itemCard() const { return itemCard_; }
    LayeredObject* decoration() const { return decoration_.Get(); }

  private:
    ~QueuePanel() override = default;
    // What the selection holds now, to see whether it changed.
    std::vector<ObjectHandle> SelectionKey(const Selection& selection) const;

    std::int32_t current_ = kNone;
    UnitInfoCard* unitCard_ = nullptr;
    BuildQueuePanel* queuePanel_ = nullptr;
    GroupPanel* groupPanel_ = nullptr;
    BuffBar* buffBar_ = nullptr;
    InventoryPanel* inventory_ = nullptr;
    CargoInfoCard* cargoCard_ = nullptr;
    ObjectInfoCard* itemCard_ = nullptr;
    platform::objects::RefPtr<LayeredObject> decoration_;
    std::vector<ObjectHandle> shownKey_;
    float countdown_ = 0.0f;
};

// The panel of a single selected unit: its cargo when it carries units, else the build queue
// while it works on something, else its card; only the card for a unit whose details are hidden.
QueuePanel::PanelIndex PanelForUnit(bool seesDetails, bool hasCargo, bool hasProduction);

// What the selection area shows: the local selection, or during a replay a selection of the
// observed unit, kept in observed; null without a local selection.
const Selection* ShownSelection(Selection& observed);

// Registers the creators of the selection area's frame classes by their definition names.
void RegisterSelectionCreators();
// The selection area, the portrait, the time-of-day indicator, the unit tip and the hero bar under the
// interface root's console: made from their definitions (a missing one is logged and the game goes on without
// it).
void AttachSelectionArea(GameUI& root, Frame& console);

}  // namespace tessera
