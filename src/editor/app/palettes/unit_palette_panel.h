#pragma once
// The unit page: the owner (a player, the two neutral owners, or the items) and the type to place,
// from the object type list filtered by the owner's race. Its choice is a unit record: type code,
// owner, variation.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/app/palettes/object_type_list.h"
#include "editor/app/palettes/palette_panel.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
}

inline constexpr std::int32_t kOwnerNeutralHostile = 12;
inline constexpr std::int32_t kOwnerNeutralPassive = 15;
inline constexpr std::int32_t kOwnerItems = -2;

class UnitPalettePanel final : public PalettePanel {
  public:
    UnitPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~UnitPalettePanel() override;

    void GetChoice(ChoiceRecord& record) const override;
    void ApplyChoice(const ChoiceRecord& record, std::int32_t flag) override;
    void ResetChoice() override;
    void ClearChoice(bool notify) override;
    std::int32_t IsNoChoice() const override;
    void Resize(int width, int height) override;
    void OnPreferencesChanged() override;
    void OnObjectTypesChanged() override;
    void SetActive(bool active) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;

    void RebuildOwners();
    void OnOwnerChanged(bool force);
    // A player number of the selector that is not selected yet becomes the owner.
    void SetPlayer(std::int32_t player);
    // -1 without a selected entry.
    std::int32_t CurrentOwner() const;
    const std::vector<std::int32_t>& OwnerValues() const { return owners_; }
    ObjectTypeList& Types() const { return *types_; }
    platform::toolkit::WidgetComboBox& OwnerSelector() const { return *owner_; }

  private:
    std::unique_ptr<ObjectTypeList> types_;
    platform::toolkit::WidgetComboBox* owner_ = nullptr;
    std::vector<std::int32_t> owners_;
    bool active_ = true;
};

}  // namespace tessera
