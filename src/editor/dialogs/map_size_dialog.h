#pragma once
// The map's size: four spinners move the map's sides (and, with its box, the playable area's) in
// steps; OK refuses a size the rules do not accept, with a message, and applies nothing then.

#include <array>
#include <cstdint>

#include "editor/app/dialog_base.h"
#include "editor/dialogs/map_size_rules.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetSpin;
class WidgetStatic;
}  // namespace platform::toolkit

class MapDocument;
class EditorWorkspace;

class MapSizeDialog final : public DialogBase {
  public:
    static constexpr int kBaseId = 114;
    static constexpr int kMapBoxId = kBaseId + 5;
    static constexpr int kPlayableBoxId = kBaseId + 6;
    static constexpr int SpinnerId(MapSide side) { return kBaseId + 1 + static_cast<int>(side); }

    explicit MapSizeDialog(const MapDocument& document);
    ~MapSizeDialog() override;

    const MapSizeRules& Rules() const { return rules_; }
    platform::toolkit::WidgetSpin& Spinner(MapSide side) const {
        return *spinners_[static_cast<std::size_t>(side)];
    }
    platform::toolkit::WidgetCheckBox& MapBox() const { return *mapBox_; }
    platform::toolkit::WidgetCheckBox& PlayableBox() const { return *playableBox_; }
    const platform::toolkit::WidgetStatic& SizeLabel() const { return *sizeLabel_; }
    // The map takes the edited size (the terrain resizes); false when it already had it.
    bool Apply(MapDocument& document) const;

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;

  private:
    void Refresh();
    void UpdateSpinners();

    MapSizeRules rules_;
    CellBounds loaded_;
    std::array<platform::toolkit::WidgetSpin*, 4> spinners_{};
    std::array<platform::toolkit::WidgetStatic*, 4> edges_{};
    platform::toolkit::WidgetCheckBox* mapBox_ = nullptr;
    platform::toolkit::WidgetCheckBox* playableBox_ = nullptr;
    platform::toolkit::WidgetStatic* sizeLabel_ = nullptr;
    bool moving_ = false;
};

}  // namespace tessera
