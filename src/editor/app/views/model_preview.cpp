/*
 * Looks up a palette choice in the object data tables and shows its name, model, variations and
 * animations in a side pane. SetObject stores the choice, GatherPreviewInfo fills info_ from the
 * tables, and ShowVariation turns info_ into a look for the scene, which the picture control draws
 * through a callback. The value fields call back into the setters, which limit the value, store
 * it, write it to the field and then tell the scene or label. The two Update methods set which
 * rows are visible and then call LayoutControls, so the picture takes the room that hidden rows
 * leave.
 */
#include "editor/app/views/model_preview.h"

#include <algorithm>
#include <string>

#include "base/game_text.h"
#include "editor/app/palettes/palette_panel.h"
#include "editor/app/value_field.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/views/model_preview_animations.h"
#include "editor/app/views/model_preview_scene.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "model/terrain_model.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/item_data_table.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"
#include "world/editor_tool_names.h"
#include "world/map/map_info.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kFieldWidth = 30;
constexpr int kVariationFieldWidth = 20;
// Measured from the area's right edge to the field's left edge: in an area 200 wide, the field
// starts at 132, which is also where the labels end.
constexpr int kFieldRight = 68;
constexpr int kVariationFieldRight = 58;
constexpr int kLabelHeight = 16;
constexpr int kRowHeight = 18;
// Rough width of a caption letter, for the animation name beside its caption.
constexpr int kCaptionLetterWidth = 8;
// What the three bottom rows leave below the picture.
constexpr int kBottomRows = 59;
constexpr std::int32_t kLastPlayer = 15;
constexpr int kFacingStep = 45;
constexpr int kFullTurn = 360;
namespace names = world_names;
// A model path naming no model.
constexpr const char* kNoModelPath = "_";
// The backdrop the model turns on, and the gap between the controls and the picture.
constexpr std::uint32_t kBackdropArgb = 0xFF505050u;
constexpr int kPictureGap = 22;

std::string Text(const char* const key) {
    return PaletteText(key);
}

// A variation not below the count is the first.
std::int32_t VariationWithin(const std::int32_t variation, const std::int32_t count) {
    // A negative variation also becomes 0. Callers pass a count of at least 1, so the result is a
    // valid index.
    return variation >= 0 && variation < count ? variation : 0;
}

}  // namespace

std::uint32_t MultiplyColours(const std::uint32_t a, const std::uint32_t b) {
    std::uint32_t product = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // 0x80 times 0x80 gives 128 * 128 / 255 = 64, and 0xFF leaves the other factor as it was,
        // so opaque white changes nothing. The product is at most 65025 before the division, so it
        // cannot spill into the next channel.
        const std::uint32_t channel = ((a >> shift) & 0xFFu) * ((b >> shift) & 0xFFu) / 255u;
        product |= channel << shift;
    }
    return product;
}

// The tables are asked in a fixed order and the first that knows the code wins: destructables
// before doodads on one side; placeholders and the start location, then items, then units on the
// other. A null table is passed over.
bool GatherPreviewInfo(const TypeCode code, const bool unitSide, const std::int32_t player,
                       const std::int32_t variation, PreviewObjectInfo& info, const std::int32_t race) {
    // Reset first, so fields a branch does not set keep their defaults (an item stays at scale 1
    // with no player colour), and a false return leaves nothing of the previous object.
    info = PreviewObjectInfo{};
    // One buffer serves each lookup in turn, so its text must be copied into info before the next
    // call overwrites it.
    char text[kGameTextSize] = {};
    if (!unitSide) {
        if (const DestructableDataTable* const table = GetDestructableDataTable();
            table != nullptr && table->HasCode(code, 0)) {
            // At least 1 even if the data say 0, so there is a first variation to fall back on and
            // the highest index, count - 1, is not negative.
            info.variationCount = std::max(1, table->GetIntField5(code));
            table->GetName(code, text, sizeof text);
            info.name = text;
            table->GetVariationModelPath(code, text, sizeof text,
                                         VariationWithin(variation, info.variationCount), true, false);
            info.modelPath = text;
            info.textureId = table->GetTextureId(code);
            table->GetTextureFile(code, text, sizeof text);
            // A file beginning with "_" names none.
            if (info.textureId != 0 && text[0] != '\0' && text[0] != '_') {
                info.texturePath = text;
            } else {
                // The id and the file go together: without a usable file the id is dropped too, so
                // an id left set here has a path beside it.
                info.textureId = 0;
            }
            return true;
        }
        if (const DoodadDataTable* const table = GetDoodadDataTable();
            table != nullptr && table->HasCode(code, 0)) {
            info.variationCount = std::max(1, table->GetVariationCount(code));
            table->GetName(code, text, sizeof text);
            info.name = text;
            table->GetVariationModelPath(code, text, sizeof text,
                                         VariationWithin(variation, info.variationCount));
            info.modelPath = text;
            // The type's default scale (field 4 of this data is its size on the ground, 64 for a
            // rock: shown at that scale a doodad filled the picture from inside).
            const float scale = table->GetFloatField7(code);
            // A scale of zero or less would make the model vanish or turn inside out, so it counts
            // as 1.
            info.scale = scale > 0.0f ? scale : 1.0f;
            info.tint = table->GetVariationColor(code, VariationWithin(variation, info.variationCount));
            if (table->IsInGroupC(code)) {
                // No path is given here, because the texture comes from the open map:
                // ShowVariation sees the flag and asks CliffTexture for it.
                info.textureId = kCliffTextureId;
                info.cliffTexture = true;
            }
            return true;
        }
        return false;
    }
    if (IsRandomPlaceholderCode(code) || code == kStartLocationCode) {
        // The unit layer's own names and models of these.
        const bool start = code == kStartLocationCode;
        // The default for a placeholder code that matches none of the cases below.
        const char* name = names::kRandomUnitNameKey;
        if (start) {
            name = names::kStartLocationNameKey;
        } else if (code == kRandomBuildingCode) {
            name = names::kRandomBuildingNameKey;
        } else if (code == kRandomItemCode) {
            name = names::kRandomItemNameKey;
        }
        StringTable::GetText(names::kUnitLayerTextSection, name, text, sizeof text);
        info.name = text;
        if (start)
            GetStartLocationModel(race, text, sizeof text);
        else
            StringTable::GetText(names::kUnitLayerTextSection, names::kPlaceholderModelKey, text,
                                 sizeof text);
        info.modelPath = text;
        info.playerColour = player;
        // A placeholder wears its owner's tint, as on the map, over the data's colour.
        if (!start && player >= 0 && player <= kLastPlayer)
            info.tint = MultiplyColours(info.tint, UnitLayer::PlaceholderColour(player));
        return true;
    }
    if (const ItemDataTable* const items = GetItemDataTable();
        items != nullptr && items->HasType(code, true)) {
        // Items carry no player colour, scale or tint here, so the player passed in has no effect
        // on their look.
        items->GetName(code, text, sizeof text);
        info.name = text;
        items->GetStringField0(code, text, sizeof text);
        info.modelPath = text;
        return true;
    }
    if (const UnitDataTable* const units = GetUnitDataTable();
        units != nullptr && units->HasType(code, true)) {
        units->GetName(code, text, sizeof text);
        info.name = text;
        units->GetModelPath(code, text, sizeof text);
        info.modelPath = text;
        info.playerColour = player;
        const float scale = units->GetFloatField(code, UnitDataTable::kModelScaleSlot);
        info.scale = scale > 0.0f ? scale : 1.0f;
        info.tint = units->GetTintColor(code);
        return true;
    }
    return false;
}

// The controls and the scene must all exist before the closing calls, since Clear and the setters
// write to them. The fields take the ten ids from baseId to baseId + 9, and their callbacks hold
// this object's address.
ModelPreview::ModelPreview(tk::WidgetWindow& window, const int baseId, const int randomId) : window_(window) {
    constexpr int kDisplay = ValueField::kDisplayOnly | ValueField::kWideSpin;
    constexpr int kSpin = kDisplay | ValueField::kSpinOnly;
    facingField_ = std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId, baseId + 1, kDisplay);
    facingField_->SetMinimum(0.0f);
    facingField_->SetMaximum(static_cast<float>(kFullTurn));
    facingField_->SetStep(static_cast<float>(kFacingStep));
    facingField_->SetWrap(true);
    facingField_->SetCircular(true);
    facingField_->SetChangeCallback([this] {
        // The setters store their member before writing the field, so a callback caused by that
        // write finds equal values and stops here instead of calling the setter again. The other
        // four fields work the same way.
        if (facingField_->GetIntValue() != facing_) SetFacing(facingField_->GetIntValue());
    });
    distanceField_ =
        std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId + 2, baseId + 3, kDisplay);
    distanceField_->SetMinimum(static_cast<float>(kNearestDistance));
    distanceField_->SetMaximum(static_cast<float>(kFarthestDistance));
    distanceField_->SetStep(static_cast<float>(kDistanceStep));
    distanceField_->SetChangeCallback([this] {
        if (distanceField_->GetIntValue() != distance_) SetDistance(distanceField_->GetIntValue());
    });
    animationField_ = std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId + 4, baseId + 5, kSpin);
    // The maximum depends on the model, so UpdateAnimationControls sets it; the variation field
    // gets its own in UpdateVariationControls.
    animationField_->SetMinimum(0.0f);
    animationField_->SetWrap(true);
    animationField_->SetChangeCallback([this] {
        if (animationField_->GetIntValue() != animationPosition_)
            PlayAnimation(animationField_->GetIntValue());
    });
    timeField_ = std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId + 6, baseId + 7, kSpin);
    timeField_->SetMinimum(0.0f);
    timeField_->SetMaximum(static_cast<float>(kLastTimeOfDay));
    timeField_->SetWrap(true);
    timeField_->SetChangeCallback([this] {
        if (timeField_->GetIntValue() != timeOfDay_) SetTimeOfDay(timeField_->GetIntValue());
    });
    variationField_ =
        std::make_unique<ValueField>(window_, 0, 0, kVariationFieldWidth, baseId + 8, baseId + 9, kDisplay);
    variationField_->SetMinimum(0.0f);
    variationField_->SetWrap(true);
    variationField_->SetChangeCallback([this] {
        if (variationField_->GetIntValue() != variation_) SetVariation(variationField_->GetIntValue());
    });
    name_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    facingLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    facingLabel_->SetText(Text("PREVIEW_FACING"));
    distanceLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    distanceLabel_->SetText(Text("PREVIEW_DISTANCE"));
    animationCaption_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    animationCaption_->SetText(Text("PREVIEW_ANIMATION") + ":");
    animationLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    timeLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    variationLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    random_ = window_.Create<tk::WidgetCheckBox>(randomId, 0u);
    random_->SetText(Text("PREVIEW_RANDOM_VARIATION"));
    // Checked from the start, so GetVariationChoice gives -1 until the user clears the box.
    random_->SetValue(tk::kChecked);
    scene_ = std::make_unique<ModelPreviewScene>();
    picture_ = window_.Create<tk::WidgetPicture>(tk::kNoControlId, 0u);
    picture_->SetColor(kBackdropArgb);
    // The callback reads scene_ at drawing time, so the picture must not draw after the scene is
    // gone; the destructor gives up the picture in its body, before the members are destroyed.
    picture_->SetSceneDrawing([this](const tk::ScenePictureArea& area) { scene_->Draw(area); });
    Clear();
    SetTimeOfDay(kDefaultTimeOfDay);
    SetFacing(kDefaultFacing);
    SetDistance(kDefaultDistance);
    Show(false);
}

// The window must still be alive here: the fields were built on it, and the labels, box and
// picture are raw pointers to its children, which are handed back one by one.
ModelPreview::~ModelPreview() {
    facingField_.reset();
    distanceField_.reset();
    animationField_.reset();
    timeField_.reset();
    variationField_.reset();
    for (tk::Control* const control :
         std::initializer_list<tk::Control*>{name_, facingLabel_, distanceLabel_, animationCaption_,
                                             animationLabel_, timeLabel_, variationLabel_, random_, picture_})
        window_.DestroyChild(control);
}

// The pointer is kept but not owned, so pass null before the workspace goes away. Only the light
// is renewed here; the player's race and the cliff texture are read from the map when an object or
// variation is next shown.
void ModelPreview::SetWorkspace(EditorWorkspace* const workspace) {
    workspace_ = workspace;
    SetTimeOfDay(timeOfDay_);
}

int ModelPreview::GetVariationChoice() const {
    // The box is read even while hidden, so an object with a single variation also gives -1 as
    // long as the box is checked.
    return random_->GetValue() == tk::kChecked ? -1 : variation_;
}

std::int32_t ModelPreview::PlayerRace() const {
    const MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    return document != nullptr ? FindPlayerRace(document->GetPlayers(), player_) : 0;
}

TextureRef ModelPreview::CliffTexture() const {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    return document != nullptr ? document->GetTerrain().Cliffs().Texture(0) : TextureRef{};
}

// The area is remembered because rows that appear or vanish later lay the controls out again
// within it.
void ModelPreview::SetControlArea(const PixelRect& area) {
    area_ = area;
    LayoutControls();
}

void ModelPreview::SetObject(const TypeCode code, const bool unitSide, const std::int32_t player) {
    if (code == code_ && player == player_ && unitSide == unitSide_) return;
    // Stored before the lookup because PlayerRace reads player_, and a start location's model
    // depends on that race.
    code_ = code;
    unitSide_ = unitSide;
    player_ = player;
    // On failure Clear sets code_ back to 0, so asking for the same unknown code later looks it up
    // again instead of returning early above.
    if (!GatherPreviewInfo(code, unitSide, player, variation_, info_, PlayerRace())) {
        Clear();
        return;
    }
    // The variation carries over from the last object. With 7 kept and only 3 variations here, the
    // lookup above used variation 0; the clamp gives 2, and ShowVariation gathers again for 2.
    variation_ = std::clamp(variation_, 0, std::max(info_.variationCount - 1, 0));
    // False, because the old position means nothing in another model's list; the animation is
    // chosen by name below, once ShowVariation has brought animations_ up to date.
    ShowVariation(false);
    UpdateVariationControls();
    // The animation of the last object, by its name, where this one has it.
    PlayAnimation(KeptAnimationPosition(animations_, scene_->SequenceNames(), animationName_,
                                        PreviewDefaultAnimation()));
}

void ModelPreview::SetVariation(const int variation) {
    variation_ = std::clamp(variation, 0, std::max(info_.variationCount - 1, 0));
    ShowVariation(true);
}

void ModelPreview::ShowVariation(const bool keepAnimation) {
    variationField_->SetValue(static_cast<float>(variation_));
    variationLabel_->SetText(Text("PREVIEW_VARIATION") + " (" + std::to_string(info_.variationCount) + ")");
    // Gathered again for this variation, since the model path and a doodad's tint can differ
    // between variations. With no object, info_ stays as Clear left it.
    if (code_ != 0) GatherPreviewInfo(code_, unitSide_, player_, variation_, info_, PlayerRace());
    name_->SetText(info_.name);
    // An empty path or "_" names no model: the name stays.
    const bool noModel = info_.modelPath.empty() || info_.modelPath == kNoModelPath;
    if (noModel || code_ == 0) {
        scene_->Clear();
        shownLook_ = PreviewModelLook{};
        UpdateAnimationControls();
        return;
    }
    PreviewModelLook look;
    look.modelPath = info_.modelPath;
    look.playerColour = info_.playerColour;
    look.scale = info_.scale;
    look.tint = info_.tint;
    look.textureId = info_.textureId;
    look.texturePath = info_.texturePath;
    if (info_.cliffTexture) look.texture = CliffTexture();
    // The same look again (an unchanged variation) keeps the model and its animation.
    if (scene_->HasModel() && shownLook_ == look) return;
    shownLook_ = look;
    // A failed load must not be remembered as shown, or the stored look would name a model the
    // scene does not have.
    if (!scene_->Show(look)) shownLook_ = PreviewModelLook{};
    scene_->SetRotation(ModelRotation());
    UpdateAnimationControls();
    // The list may have changed length with the model, so PlayAnimation limits the old position to
    // it.
    if (keepAnimation) PlayAnimation(animationPosition_);
}

void ModelPreview::PlayAnimation(const int position) {
    // With at most one animation there is nothing to choose, so no sequence is started from here
    // and the remembered name is dropped.
    if (!scene_->HasModel() || animations_.size() <= 1) {
        animationPosition_ = 0;
        animationName_.clear();
        return;
    }
    animationPosition_ = std::clamp(position, 0, static_cast<int>(animations_.size()) - 1);
    animationField_->SetValue(static_cast<float>(animationPosition_));
    // The position counts within the offered list, while its entry is the model's own sequence
    // index. If the list is {4, 1, 6}, position 2 plays sequence 6, and its name is entry 6 of
    // SequenceNames.
    const std::int32_t sequence = animations_[static_cast<std::size_t>(animationPosition_)];
    scene_->PlaySequence(sequence);
    const std::vector<std::string> names = scene_->SequenceNames();
    animationName_ = static_cast<std::size_t>(sequence) < names.size()
                         ? names[static_cast<std::size_t>(sequence)]
                         : std::string();
    animationLabel_->SetText(animationName_);
}

void ModelPreview::UpdateAnimationControls() {
    // Built from the scene's current model, so this must run after the scene has been shown or
    // cleared.
    animations_ = OfferedAnimations(scene_->SequenceNames(), PreviewAnimationPrefixes());
    const bool several = scene_->HasModel() && animations_.size() > 1;
    animationField_->SetMaximum(static_cast<float>(several ? animations_.size() - 1 : 0));
    animationField_->Show(shown_ && several);
    animationCaption_->SetVisible(shown_ && several);
    animationLabel_->SetVisible(shown_ && several);
    // Comes last because the layout reads the visibility just set.
    LayoutControls();
}

void ModelPreview::SetFacing(const int degrees) {
    // The remainder of a negative number is negative in C++, so a full turn is added before the
    // second remainder: -45 becomes 315, 405 becomes 45, and the field's top value 360 becomes 0.
    facing_ = ((degrees % kFullTurn) + kFullTurn) % kFullTurn;
    facingField_->SetValue(static_cast<float>(facing_));
    scene_->SetRotation(ModelRotation());
}

void ModelPreview::SetDistance(const int distance) {
    // The limits hold for callers as well as for the field: 30 becomes 50 and 3000 becomes 2500.
    distance_ = std::clamp(distance, kNearestDistance, kFarthestDistance);
    distanceField_->SetValue(static_cast<float>(distance_));
    scene_->SetDistance(static_cast<float>(distance_));
}

void ModelPreview::SetTimeOfDay(const int index) {
    timeOfDay_ = std::clamp(index, 0, kLastTimeOfDay);
    timeField_->SetValue(static_cast<float>(timeOfDay_));
    // Without a workspace the hour is 0 whatever the index; SetWorkspace calls this method again
    // to put the right light in place.
    const float hours = workspace_ != nullptr ? workspace_->TimeOfDayValue(timeOfDay_) : 0.0f;
    scene_->SetLightTime(SceneModelTime(hours));
    // The clamped index forms the key, so just PREVIEW_TIME_0 to PREVIEW_TIME_3 are asked for.
    const std::string key = "PREVIEW_TIME_" + std::to_string(timeOfDay_);
    timeLabel_->SetText(Text("PREVIEW_TIME_OF_DAY") + ": " + Text(key.c_str()));
}

void ModelPreview::ReloadIfShown(const TypeCode changed) {
    if (changed != code_ || code_ == 0) return;
    const TypeCode code = code_;
    // SetObject returns at once when code, side and player are unchanged; zeroing the code gets
    // past that test. The variation and the animation's name survive, so the object comes back as
    // it was where the new data allow.
    code_ = 0;
    SetObject(code, unitSide_, player_);
}

void ModelPreview::UpdateVariationControls() {
    const bool several = code_ != 0 && info_.variationCount > 1;
    // Variations count from 0, so five of them give a field running from 0 to 4.
    variationField_->SetMaximum(static_cast<float>(std::max(info_.variationCount - 1, 0)));
    variationField_->Show(shown_ && several);
    variationLabel_->SetVisible(shown_ && several);
    random_->SetVisible(shown_ && several);
    LayoutControls();
}

// Facing, distance, time of day, the variation and the animation's name are kept for the next
// object. The scene is emptied before the Update calls because the animation list is read from it.
void ModelPreview::Clear() {
    info_ = PreviewObjectInfo{};
    code_ = 0;
    unitSide_ = false;
    player_ = 0;
    animationPosition_ = -1;
    name_->SetText("");
    animationLabel_->SetText("");
    variationLabel_->SetText("");
    scene_->Clear();
    shownLook_ = PreviewModelLook{};
    UpdateAnimationControls();
    UpdateVariationControls();
}

void ModelPreview::Show(const bool shown) {
    const bool was = shown_;
    // Set before the Update calls below, which show their rows only while shown_ is true.
    shown_ = shown;
    // A hidden preview draws nothing and keeps no model; shown again, it loads the object's.
    if (!shown) {
        scene_->Clear();
        shownLook_ = PreviewModelLook{};
    } else if (!was && code_ != 0) {
        // Only a change from hidden to shown reloads, because hiding threw the model away. True
        // restarts the animation at the position held before.
        ShowVariation(true);
    }
    for (tk::Control* const control :
         std::initializer_list<tk::Control*>{name_, facingLabel_, distanceLabel_, timeLabel_, picture_})
        control->SetVisible(shown);
    facingField_->Show(shown);
    distanceField_->Show(shown);
    timeField_->Show(shown);
    UpdateAnimationControls();
    UpdateVariationControls();
}

// Works down from the top to the picture, then places three rows up from the bottom; the picture
// gets what is left between. Hidden controls are placed too, but only visible rows move y. Sizes
// stop at 0, so an area that is too small gives no negative width or height.
void ModelPreview::LayoutControls() {
    const int width = std::max(0, area_.width);
    const int left = area_.x;
    const int top = area_.y;
    const int right = left + width;
    const int bottom = top + area_.height;
    const int labelWidth = std::max(0, width - kFieldRight);
    name_->SetPosition(left, top);
    name_->SetSize(width, kLabelHeight);
    int y = top + kLabelHeight;
    if (random_->IsVisible()) {
        random_->SetPosition(left, top + kRowHeight);
        random_->SetSize(width, kLabelHeight);
        // With the box shown, y is 34 below the top instead of 16, and the variation row starts
        // there.
        y = top + 2 * kLabelHeight + 2;
    }
    variationLabel_->SetPosition(left, y + 2);
    variationLabel_->SetSize(labelWidth, kLabelHeight);
    variationField_->SetPosition(right - kVariationFieldRight, y);
    // From 34 a visible variation row moves the animation row to 52.
    if (variationLabel_->IsVisible()) y += kRowHeight;
    // The animation's name follows its caption on the same row.
    const int captionWidth =
        std::min(labelWidth, static_cast<int>(animationCaption_->Text().size()) * kCaptionLetterWidth + 1);
    animationCaption_->SetPosition(left, y + 2);
    animationCaption_->SetSize(captionWidth, kLabelHeight);
    animationField_->SetPosition(right - kFieldRight, y);
    const int nameX = left + captionWidth + 4;
    animationLabel_->SetPosition(nameX, y + 1);
    animationLabel_->SetSize(std::max(0, right - nameX - 28), kLabelHeight);
    // With the animation row at 52 the picture starts at 74, or at 56 when that row is hidden.
    // With neither variations nor animations it starts at 20, just under the name.
    const int pictureTop = y + kPictureGap - (animationLabel_->IsVisible() ? 0 : kRowHeight);
    // From the bottom: time of day, facing, distance.
    timeLabel_->SetPosition(left, bottom - kLabelHeight);
    // Wider than the two labels above it by one field width, as its text holds the chosen time as
    // well as the caption and its field is made with kSpinOnly.
    timeLabel_->SetSize(labelWidth + kFieldWidth, kLabelHeight);
    timeField_->SetPosition(right - kFieldRight, bottom - kRowHeight);
    facingLabel_->SetPosition(left, bottom - kLabelHeight - kRowHeight);
    facingLabel_->SetSize(labelWidth, kLabelHeight);
    facingField_->SetPosition(right - kFieldRight, bottom - 2 * kRowHeight);
    distanceLabel_->SetPosition(left, bottom - kLabelHeight - 2 * kRowHeight);
    distanceLabel_->SetSize(labelWidth, kLabelHeight);
    distanceField_->SetPosition(right - kFieldRight, bottom - 3 * kRowHeight);
    picture_->SetPosition(left, pictureTop);
    // In an area 300 high with the picture starting at 74, the height is 300 - (74 + 59) = 167.
    // The topmost bottom row starts 54 above the bottom, which leaves a gap of 5.
    picture_->SetSize(width, std::max(0, bottom - (pictureTop + kBottomRows)));
}

}  // namespace tessera
