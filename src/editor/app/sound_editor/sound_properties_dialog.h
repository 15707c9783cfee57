#pragma once
// The dialog that edits one of the map's sounds: its script name (shown without the sound
// prefixes, stored with them), its three option flags, the two integer settings, the volume, the
// pitch, the three distances and the effect preset. A music sound shows only its name: OK then changes the
// name and nothing else of the record. The name must be a valid script name at OK.

#include <array>
#include <memory>
#include <string>

#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetEdit;
class WidgetStatic;
}  // namespace platform::toolkit

struct SoundDefinition;
class ValueField;

inline constexpr int kSoundNameEditId = 12;
inline constexpr int kSoundOptionFirstId = 13;
inline constexpr int kSoundSettingMaximum = 100;
inline constexpr int kSoundEffectSelectorId = 20;

class SoundPropertiesDialog final : public DialogBase {
  public:
    explicit SoundPropertiesDialog(platform::toolkit::WidgetWindow& owner);
    ~SoundPropertiesDialog() override;

    void Fill(const SoundDefinition& sound);
    void Apply(SoundDefinition& sound) const;
    // The name's text selected and the keyboard focus on it.
    void FocusName();

    platform::toolkit::WidgetEdit& NameEdit() const { return *name_; }
    platform::toolkit::WidgetCheckBox& Option(int n) const { return *options_[static_cast<std::size_t>(n)]; }
    ValueField& RangeField(int n) const { return *ranges_[static_cast<std::size_t>(n)]; }
    // One entry per sound preset, in the preset list's order.
    platform::toolkit::WidgetComboBox& EffectSelector() const { return *effect_; }
    bool IsMusic() const { return music_; }
    // The sound file's format and playing time, one line.
    const std::string& FileInfoText() const;

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;

  private:
    void ShowSettings(bool shown);
    void UpdateOptionControls();

    platform::toolkit::WidgetEdit* name_ = nullptr;
    platform::toolkit::WidgetStatic* info_ = nullptr;
    std::array<platform::toolkit::WidgetCheckBox*, 3> options_{};
    std::unique_ptr<ValueField> first_;
    std::unique_ptr<ValueField> second_;
    std::unique_ptr<ValueField> level_;
    std::unique_ptr<ValueField> rate_;
    std::array<std::unique_ptr<ValueField>, 3> ranges_;
    platform::toolkit::WidgetStatic* effectLabel_ = nullptr;
    platform::toolkit::WidgetComboBox* effect_ = nullptr;
    // A preset key the list does not know is kept unless another preset is chosen.
    std::string unlistedPreset_;
    bool music_ = false;
};

}  // namespace tessera
