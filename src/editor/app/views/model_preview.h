#pragma once
// The model preview of the object preview pane: what the palettes chose to place (a unit, item,
// start location or random placeholder on the unit side; a doodad or destructable otherwise), its
// name, model and variations read from the object data, with a facing field, a variation field and
// a box that asks for a random variation. The facing and variation picked here flow back into the
// doodad choice. A facing of a degrees turns the model by (a + 270) mod 360 about the vertical axis.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "editor/app/main_window_layout.h"
#include "editor/app/views/model_preview_scene.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetPicture;
class WidgetStatic;
class WidgetWindow;
}  // namespace platform::toolkit

class EditorWorkspace;
class ModelPreviewScene;
class ValueField;

// What the object data say of the object shown.
struct PreviewObjectInfo {
    std::string name;
    std::string modelPath;
    // -1: no player colours.
    std::int32_t playerColour = -1;
    std::int32_t variationCount = 1;
    float scale = 1.0f;
    std::uint32_t tint = 0xFFFFFFFFu;
    // The replaceable texture the data give the model (0: none) and its file.
    std::int32_t textureId = 0;
    std::string texturePath;
    // A cliff doodad: the replaceable texture is the map's first cliff texture.
    bool cliffTexture = false;
};

// Channel by channel, alpha included: a * b / 255, truncated.
std::uint32_t MultiplyColours(std::uint32_t a, std::uint32_t b);

// False when no table knows the code on that side. A start location shows the building of the
// player's race (1-based; 0 for none).
bool GatherPreviewInfo(TypeCode code, bool unitSide, std::int32_t player, std::int32_t variation,
                       PreviewObjectInfo& info, std::int32_t race = 0);

class ModelPreview {
  public:
    static constexpr int kDefaultFacing = 270;
    static constexpr int kDefaultDistance = 500;
    static constexpr int kNearestDistance = 50;
    static constexpr int kFarthestDistance = 2500;
    static constexpr int kDistanceStep = 50;
    // Noon; the times run 0..3.
    static constexpr int kDefaultTimeOfDay = 1;
    static constexpr int kLastTimeOfDay = 3;
    // The fields take ids in pairs from base: facing, distance, animation, time of day, variation;
    // the random box randomId.
    ModelPreview(platform::toolkit::WidgetWindow& window, int baseId, int randomId);
    ~ModelPreview();
    ModelPreview(const ModelPreview&) = delete;
    ModelPreview& operator=(const ModelPreview&) = delete;

    // The time of day is applied again with the workspace's day.
    void SetWorkspace(EditorWorkspace* workspace);
    void SetControlArea(const PixelRect& area);
    // Nothing when code and player are the ones shown; an object no table knows clears it.
    void SetObject(TypeCode code, bool unitSide, std::int32_t player);
    void SetFacing(int degrees);
    void SetVariation(int variation);
    void SetDistance(int distance);
    void SetTimeOfDay(int index);
    // Plays the offered animation at that position (limited to the list) and remembers its name;
    // with one or no animation offered the position becomes 0 and no name is remembered.
    void PlayAnimation(int position);
    void Clear();
    void Show(bool shown);
    // -1 while the random box is checked, else the variation.
    int GetVariationChoice() const;
    // The shown object's data again, when its code is among the changed ones.
    void ReloadIfShown(TypeCode changed);

    TypeCode Code() const { return code_; }
    std::int32_t Player() const { return player_; }
    bool UnitSide() const { return unitSide_; }
    int Facing() const { return facing_; }
    // The model's turn about the vertical axis, in degrees.
    int ModelRotation() const { return (facing_ + kDefaultFacing) % 360; }
    int Variation() const { return variation_; }
    int Distance() const { return distance_; }
    int TimeOfDay() const { return timeOfDay_; }
    // The position in Animations() playing; -1 with nothing shown.
    int AnimationPosition() const { return animationPosition_; }
    // The model's sequences offered, sorted by name.
    const std::vector<std::int32_t>& Animations() const { return animations_; }
    const std::string& KeptAnimationName() const { return animationName_; }
    int VariationCount() const { return info_.variationCount; }
    const PreviewObjectInfo& Info() const { return info_; }
    ValueField& FacingField() const { return *facingField_; }
    ValueField& VariationField() const { return *variationField_; }
    ValueField& DistanceField() const { return *distanceField_; }
    ValueField& AnimationField() const { return *animationField_; }
    ValueField& TimeOfDayField() const { return *timeField_; }
    platform::toolkit::WidgetStatic& AnimationNameLabel() const { return *animationLabel_; }
    platform::toolkit::WidgetStatic& TimeOfDayLabel() const { return *timeLabel_; }
    platform::toolkit::WidgetCheckBox& RandomBox() const { return *random_; }
    platform::toolkit::WidgetStatic& NameLabel() const { return *name_; }
    // Where the model is drawn, and what draws it.
    platform::toolkit::WidgetPicture& Picture() const { return *picture_; }
    ModelPreviewScene& Scene() const { return *scene_; }

  private:
    // The race of the shown player in the workspace's map; 0 without one.
    std::int32_t PlayerRace() const;
    // The texture of the map's first cliff type; none without a map.
    TextureRef CliffTexture() const;
    void ShowVariation(bool keepAnimation);
    void UpdateVariationControls();
    void UpdateAnimationControls();
    void LayoutControls();

    platform::toolkit::WidgetWindow& window_;
    EditorWorkspace* workspace_ = nullptr;
    PixelRect area_{-100, -100, 50, 50};
    TypeCode code_ = 0;
    bool unitSide_ = false;
    std::int32_t player_ = 0;
    int facing_ = kDefaultFacing;
    int variation_ = 0;
    int distance_ = kDefaultDistance;
    int timeOfDay_ = kDefaultTimeOfDay;
    int animationPosition_ = -1;
    std::vector<std::int32_t> animations_;
    std::string animationName_;
    bool shown_ = false;
    PreviewObjectInfo info_;
    PreviewModelLook shownLook_;
    std::unique_ptr<ValueField> facingField_;
    std::unique_ptr<ValueField> variationField_;
    std::unique_ptr<ValueField> distanceField_;
    std::unique_ptr<ValueField> animationField_;
    std::unique_ptr<ValueField> timeField_;
    platform::toolkit::WidgetStatic* name_ = nullptr;
    platform::toolkit::WidgetStatic* facingLabel_ = nullptr;
    platform::toolkit::WidgetStatic* variationLabel_ = nullptr;
    platform::toolkit::WidgetStatic* distanceLabel_ = nullptr;
    platform::toolkit::WidgetStatic* animationCaption_ = nullptr;
    platform::toolkit::WidgetStatic* animationLabel_ = nullptr;
    platform::toolkit::WidgetStatic* timeLabel_ = nullptr;
    platform::toolkit::WidgetCheckBox* random_ = nullptr;
    platform::toolkit::WidgetPicture* picture_ = nullptr;
    std::unique_ptr<ModelPreviewScene> scene_;
};

}  // namespace tessera
