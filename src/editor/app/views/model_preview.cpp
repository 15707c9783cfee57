#include "editor/app/views/model_preview.h"

#include <algorithm>
#include <string>

#include "base/game_text.h"
#include "editor/app/palettes/palette_panel.h"
#include "editor/app/value_field.h"
#include "editor/app/views/model_preview_scene.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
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

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kFieldWidth = 30;
constexpr int kFieldRight = 68;
constexpr int kLabelHeight = 16;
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
    return variation >= 0 && variation < count ? variation : 0;
}

}  // namespace

bool GatherPreviewInfo(const TypeCode code, const bool unitSide, const std::int32_t player,
                       const std::int32_t variation, PreviewObjectInfo& info, const std::int32_t race) {
    info = PreviewObjectInfo{};
    char text[kGameTextSize] = {};
    if (!unitSide) {
        if (const DestructableDataTable* const table = GetDestructableDataTable();
            table != nullptr && table->HasCode(code, 0)) {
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
            const float scale = table->GetFloatField4(code);
            info.scale = scale > 0.0f ? scale : 1.0f;
            info.tint = table->GetVariationColor(code, VariationWithin(variation, info.variationCount));
            return true;
        }
        return false;
    }
    if (IsRandomPlaceholderCode(code) || code == kStartLocationCode) {
        // The unit layer's own names and models of these.
        const bool start = code == kStartLocationCode;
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
        return true;
    }
    if (const ItemDataTable* const items = GetItemDataTable();
        items != nullptr && items->HasType(code, true)) {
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

ModelPreview::ModelPreview(tk::WidgetWindow& window, const int baseId, const int randomId) : window_(window) {
    constexpr int kFlags = ValueField::kDisplayOnly | ValueField::kWideSpin;
    facingField_ = std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId, baseId + 1, kFlags);
    facingField_->SetMinimum(0.0f);
    facingField_->SetMaximum(static_cast<float>(kFullTurn));
    facingField_->SetStep(static_cast<float>(kFacingStep));
    facingField_->SetWrap(true);
    facingField_->SetCircular(true);
    facingField_->SetChangeCallback([this] {
        if (facingField_->GetIntValue() != facing_) SetFacing(facingField_->GetIntValue());
    });
    variationField_ =
        std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId + 8, baseId + 9, kFlags);
    variationField_->SetMinimum(0.0f);
    variationField_->SetWrap(true);
    variationField_->SetChangeCallback([this] {
        if (variationField_->GetIntValue() != variation_) SetVariation(variationField_->GetIntValue());
    });
    name_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    model_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    facingLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    facingLabel_->SetText(Text("PREVIEW_FACING"));
    variationLabel_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    random_ = window_.Create<tk::WidgetCheckBox>(randomId, 0u);
    random_->SetText(Text("PREVIEW_RANDOM_VARIATION"));
    random_->SetValue(tk::kChecked);
    scene_ = std::make_unique<ModelPreviewScene>();
    picture_ = window_.Create<tk::WidgetPicture>(tk::kNoControlId, 0u);
    picture_->SetColor(kBackdropArgb);
    picture_->SetSceneDrawing([this](const tk::ScenePictureArea& area) { scene_->Draw(area); });
    Clear();
    SetFacing(kDefaultFacing);
    Show(false);
}

ModelPreview::~ModelPreview() {
    facingField_.reset();
    variationField_.reset();
    for (tk::Control* const control :
         std::initializer_list<tk::Control*>{name_, model_, facingLabel_, variationLabel_, random_, picture_})
        window_.DestroyChild(control);
}

int ModelPreview::GetVariationChoice() const {
    return random_->GetValue() == tk::kChecked ? -1 : variation_;
}

std::int32_t ModelPreview::PlayerRace() const {
    const MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    return document != nullptr ? FindPlayerRace(document->GetPlayers(), player_) : 0;
}

void ModelPreview::SetControlArea(const PixelRect& area) {
    area_ = area;
    LayoutControls();
}

void ModelPreview::SetObject(const TypeCode code, const bool unitSide, const std::int32_t player) {
    if (code == code_ && player == player_ && unitSide == unitSide_) return;
    code_ = code;
    unitSide_ = unitSide;
    player_ = player;
    if (!GatherPreviewInfo(code, unitSide, player, variation_, info_, PlayerRace())) {
        Clear();
        return;
    }
    SetVariation(variation_);
    UpdateVariationControls();
}

void ModelPreview::SetVariation(const int variation) {
    variation_ = std::clamp(variation, 0, std::max(info_.variationCount - 1, 0));
    variationField_->SetValue(static_cast<float>(variation_));
    ShowVariation();
    variationLabel_->SetText(Text("PREVIEW_VARIATION") + " (" + std::to_string(info_.variationCount) + ")");
}

void ModelPreview::ShowVariation() {
    if (code_ != 0) GatherPreviewInfo(code_, unitSide_, player_, variation_, info_, PlayerRace());
    name_->SetText(info_.name);
    // An empty path or "_" names no model: the name stays, the model line is empty.
    const bool noModel = info_.modelPath.empty() || info_.modelPath == kNoModelPath;
    model_->SetText(noModel ? std::string() : info_.modelPath);
    if (noModel || code_ == 0) {
        scene_->Clear();
        return;
    }
    PreviewModelLook look;
    look.modelPath = info_.modelPath;
    look.playerColour = info_.playerColour;
    look.scale = info_.scale;
    look.tint = info_.tint;
    look.textureId = info_.textureId;
    look.texturePath = info_.texturePath;
    // The same look again (a facing or an unchanged variation) keeps the model and its animation.
    if (scene_->HasModel() && shownLook_ == look) return;
    shownLook_ = look;
    if (!scene_->Show(look)) shownLook_ = PreviewModelLook{};
    scene_->SetRotation(ModelRotation());
}

void ModelPreview::SetFacing(const int degrees) {
    facing_ = ((degrees % kFullTurn) + kFullTurn) % kFullTurn;
    facingField_->SetValue(static_cast<float>(facing_));
    scene_->SetRotation(ModelRotation());
}

void ModelPreview::ReloadIfShown(const TypeCode changed) {
    if (changed != code_ || code_ == 0) return;
    const TypeCode code = code_;
    code_ = 0;
    SetObject(code, unitSide_, player_);
}

void ModelPreview::UpdateVariationControls() {
    const bool several = code_ != 0 && info_.variationCount > 1;
    variationField_->SetMaximum(static_cast<float>(std::max(info_.variationCount - 1, 0)));
    variationField_->Show(shown_ && several);
    variationLabel_->SetVisible(shown_ && several);
    random_->SetVisible(shown_ && several);
    LayoutControls();
}

void ModelPreview::Clear() {
    info_ = PreviewObjectInfo{};
    code_ = 0;
    unitSide_ = false;
    player_ = 0;
    name_->SetText("");
    model_->SetText("");
    variationLabel_->SetText("");
    scene_->Clear();
    shownLook_ = PreviewModelLook{};
    UpdateVariationControls();
}

void ModelPreview::Show(const bool shown) {
    const bool was = shown_;
    shown_ = shown;
    // A hidden preview draws nothing and keeps no model; shown again, it loads the object's.
    if (!shown) {
        scene_->Clear();
        shownLook_ = PreviewModelLook{};
    } else if (!was && code_ != 0) {
        ShowVariation();
    }
    for (tk::Control* const control :
         std::initializer_list<tk::Control*>{name_, model_, facingLabel_, picture_})
        control->SetVisible(shown);
    facingField_->Show(shown);
    UpdateVariationControls();
}

void ModelPreview::LayoutControls() {
    const int width = std::max(0, area_.width);
    const int labelWidth = std::max(0, width - kFieldRight);
    int y = area_.y;
    name_->SetPosition(area_.x, y);
    name_->SetSize(width, kLabelHeight);
    y += kLabelHeight;
    model_->SetPosition(area_.x, y);
    model_->SetSize(width, kLabelHeight);
    y += kLabelHeight + 2;
    if (random_->IsVisible()) {
        random_->SetPosition(area_.x, y);
        random_->SetSize(width, kLabelHeight);
        y += 18;
    }
    variationLabel_->SetPosition(area_.x, y + 2);
    variationLabel_->SetSize(labelWidth, kLabelHeight);
    variationField_->SetPosition(area_.x + width - kFieldRight, y);
    if (variationLabel_->IsVisible()) y += 18;
    facingLabel_->SetPosition(area_.x, y + 2);
    facingLabel_->SetSize(labelWidth, kLabelHeight);
    facingField_->SetPosition(area_.x + width - kFieldRight, y);
    // The picture fills what the controls leave of the area.
    const int pictureTop = y + kPictureGap;
    picture_->SetPosition(area_.x, pictureTop);
    picture_->SetSize(width, std::max(0, area_.y + area_.height - pictureTop));
}

}  // namespace tessera
