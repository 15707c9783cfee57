#pragma once
// Collects the options of a whole-map terrain operation: a main check box, a second one that
// depends on it and two sliders. The dependents show only while the main box is checked, and keep
// their values while hidden.

#include <cstdint>

#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetSlider;
class WidgetStatic;
}  // namespace platform::toolkit

class MapDocument;

struct TerrainOperationOptions {
    std::int32_t mainSwitch = 1;
    std::int32_t secondSwitch = 0;
    std::int32_t firstSlider = 50;
    std::int32_t secondSlider = 4;
    friend bool operator==(const TerrainOperationOptions&, const TerrainOperationOptions&) = default;
};

inline constexpr int kTerrainOperationFirstRange = 100;
inline constexpr int kTerrainOperationSecondRange = 8;

class TerrainOperationDialog final : public DialogBase {
  public:
    static constexpr int kMainBoxId = 12;
    static constexpr int kSecondBoxId = 13;
    static constexpr int kFirstSliderId = 14;
    static constexpr int kSecondSliderId = 15;

    TerrainOperationDialog();
    void SetOptions(const TerrainOperationOptions& options);
    TerrainOperationOptions GetOptions() const;
    bool DependentsShown() const;
    // Whether the user agreed, on OK, to run the operation over the whole map.
    bool Confirmed() const { return confirmed_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    // Asks whether to go on; a no closes the dialog without running the operation.
    int OnOk() override;

  private:
    void UpdateDependents();

    platform::toolkit::WidgetCheckBox* main_ = nullptr;
    platform::toolkit::WidgetCheckBox* second_ = nullptr;
    platform::toolkit::WidgetSlider* first_ = nullptr;
    platform::toolkit::WidgetStatic* firstLabel_ = nullptr;
    platform::toolkit::WidgetSlider* secondSlider_ = nullptr;
    platform::toolkit::WidgetStatic* secondLabel_ = nullptr;
    bool confirmed_ = false;
};

// The operation over the whole map: with the main switch on, every cell's tile variation is drawn
// again; the other options only travel with the record so far.
void ApplyTerrainOperation(MapDocument& document, const TerrainOperationOptions& options);

}  // namespace tessera
