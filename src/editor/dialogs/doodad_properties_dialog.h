#pragma once
// The properties dialog of placed doodads and destructables: variation, facing, scale and (for
// destructables) life of every selected object. With several objects a field whose values differ
// stays empty, and an empty field leaves that property of every object as it was.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/dialog_base.h"
#include "world/placed/doodad_layer.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetStatic;
}  // namespace platform::toolkit

class ValueField;

// Degrees shown for the stored radians; the scale is shown as stored.
inline constexpr float kScaleDisplayFactor = 1.0f;

class DoodadPropertiesWindow final : public DialogBase {
  public:
    static constexpr int kVariationId = 12;
    static constexpr int kAngleId = 13;
    static constexpr int kScaleXId = 15;
    static constexpr int kLifeId = 21;

    DoodadPropertiesWindow();
    ~DoodadPropertiesWindow() override;

    void LoadRecords(const std::vector<DoodadPropertiesRecord>& records);
    std::vector<DoodadPropertiesRecord> StoreRecords() const;
    void ShowValues();

    bool Snaps() const { return snap_; }
    platform::toolkit::WidgetComboBox& Variation() const { return *variation_; }
    ValueField& Angle() const { return *angle_; }
    ValueField& Scale(int axis) const { return *scale_[static_cast<std::size_t>(axis)]; }
    ValueField& Life() const { return *life_; }
    const platform::toolkit::WidgetStatic& NameLine() const { return *nameLine_; }
    bool LifeShown() const { return lifeShown_; }

  private:
    void MirrorScale();
    bool IsDestructable(TypeCode code) const;
    int VariationCount(TypeCode code) const;
    bool ScaleRangeOf(TypeCode code, float& low, float& high) const;

    std::vector<DoodadPropertiesRecord> records_;
    platform::toolkit::WidgetStatic* nameLine_ = nullptr;
    platform::toolkit::WidgetStatic* variationLabel_ = nullptr;
    platform::toolkit::WidgetComboBox* variation_ = nullptr;
    std::unique_ptr<ValueField> angle_;
    std::array<std::unique_ptr<ValueField>, 3> scale_;
    platform::toolkit::WidgetStatic* lifeLabel_ = nullptr;
    std::unique_ptr<ValueField> life_;
    platform::toolkit::WidgetStatic* lifeInfo_ = nullptr;
    bool snap_ = false;
    bool lifeShown_ = false;
};

// The layers' side of the dialog: the dialog owns itself and ends through its buttons; this hold
// forgets it once it is gone.
class DoodadPropertiesDialogHold final : public DoodadPropertiesDialog {
  public:
    DoodadPropertiesDialogHold();
    ~DoodadPropertiesDialogHold() override;
    void SetCloseCallback(CloseCallback callback, void* context) override;
    void SetRecords(const std::vector<DoodadPropertiesRecord>& records) override;
    void Show() override;
    void EndDialog() override;
    // Null once the dialog has closed.
    DoodadPropertiesWindow* Window() const { return window_; }

  private:
    DoodadPropertiesWindow* window_;
    CloseCallback callback_ = nullptr;
    void* context_ = nullptr;
};

// The maker the editor installs in DoodadPropertiesDialogPort; the last dialog made is kept for
// tests to drive.
const DoodadPropertiesDialogs& DoodadPropertiesDialogMaker();
DoodadPropertiesDialogHold* LastDoodadPropertiesDialog();

}  // namespace tessera
