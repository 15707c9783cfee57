/*
 * Shows one variation of a ground tile's texture along with the controls that pick it. SetTile
 * reads the whole texture into pixels_ and derives the variation count from its shape;
 * SetVariation clamps the number and has ShowVariation cut the matching rectangle out. Clear
 * returns to the state without a tile, and visibility changes end in UpdateVariationControls,
 * which lays the controls out anew because the picture moves up when the variation row is hidden.
 * GroundCellPicture shares the loading and cropping for callers that need just a tile's first
 * cell.
 */
#include "editor/app/views/tile_preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/game_text.h"
#include "editor/app/palettes/palette_panel.h"
#include "editor/app/value_field.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "gfx/images/image_names.h"
#include "gfx/textures.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kNameHeight = 18;
constexpr int kFieldWidth = 20;
// Distance of the value field's left edge from the right edge of the area; the label gets the
// width that remains.
constexpr int kFieldRight = 58;
// The cell size of a ground tile's texture when no map says otherwise.
constexpr int kDefaultCellPixels = -1;

// The texture by its path, else by the path with the other image extension (or, without one,
// with either).
bool LoadTilePixels(const char* path, std::uint32_t& width, std::uint32_t& height,
                    std::vector<std::uint32_t>& pixels) {
    // The path as given has priority; the other extension is tried only after it fails.
    if (LoadImageTopLevel(path, width, height, pixels)) return true;
    const int kind = GetImageKind(path);
    // Kind 0 stands for a path without a known image extension, so both are appended in turn and
    // the first that loads wins.
    if (kind == 0) {
        for (const char* const extension : {image_names::kKvgExtension, image_names::kTgaExtension}) {
            if (LoadImageTopLevel((std::string(path) + extension).c_str(), width, height, pixels))
                return true;
        }
        return false;
    }
    char other[kGameTextSize] = {};
    // A result of 0 means that no swapped name was made, and then nothing more is loaded.
    return SwapImageExtension(path, kind, other, sizeof other) != 0 &&
           LoadImageTopLevel(other, width, height, pixels);
}

// The rectangle of the texture's pixels as a picture; null when it is empty.
std::shared_ptr<tk::ToolkitImage> CropPicture(const std::vector<std::uint32_t>& pixels,
                                              const std::uint32_t width, const int left, const int top,
                                              const int right, const int bottom) {
    // The caller keeps the rectangle within the texture; only an empty or reversed one is caught
    // here.
    if (right <= left || bottom <= top) return nullptr;
    auto image = std::make_shared<tk::ToolkitImage>();
    image->width = right - left;
    image->height = bottom - top;
    image->pixels.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Rows lie one after another without padding: in a texture 256 wide, x 3 of row 2 is
            // entry 515.
            const std::uint32_t argb =
                pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
            // The picture takes red, green, blue and alpha bytes in memory order.
            image->pixels.push_back((argb >> 16 & 0xFFu) | (argb & 0xFF00FF00u) | (argb & 0xFFu) << 16);
        }
    }
    return image;
}

}  // namespace

std::shared_ptr<tk::ToolkitImage> GroundCellPicture(const char* const path) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
    if (path == nullptr || path[0] == '\0' || !LoadTilePixels(path, width, height, pixels)) return nullptr;
    // The cell is a quarter of the height, whether the texture is square or wide: 256 by 256 and
    // 512 by 256 both give 64. A height below 4 gives 0 and so no picture.
    const int cell = static_cast<int>(std::min(width, height / 4));
    return CropPicture(pixels, width, 0, 0, cell, cell);
}

TilePreview::TilePreview(tk::WidgetWindow& window, const int baseId) : window_(window) {
    field_ = std::make_unique<ValueField>(window_, 0, 0, kFieldWidth, baseId, baseId + 1,
                                          ValueField::kDisplayOnly | ValueField::kWideSpin);
    field_->SetWrap(true);
    field_->SetMinimum(0.0f);
    // The callback ignores a value equal to variation_. SetVariation stores the number before it
    // writes the field, so its own write cannot start another round.
    field_->SetChangeCallback([this] {
        const int value = field_->GetIntValue();
        if (value != variation_) SetVariation(value);
    });
    label_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    random_ = window_.Create<tk::WidgetCheckBox>(baseId + 2, 0u);
    random_->SetText(PaletteText("PREVIEW_RANDOM_VARIATION"));
    random_->SetValue(tk::kChecked);
    name_ = window_.Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    picture_ = window_.Create<tk::WidgetPicture>(tk::kNoControlId, 0u);
    // Clear and Show touch every control, so they have to come after all of them are created.
    Clear();
    Show(false);
}

TilePreview::~TilePreview() {
    // The value field is owned here and released first; the plain pointers came from the window's
    // Create and are given back to the window.
    field_.reset();
    for (tk::Control* const control : std::initializer_list<tk::Control*>{label_, random_, name_, picture_})
        window_.DestroyChild(control);
}

int TilePreview::GetVariationChoice() const {
    // Random is reported as -1, whatever variation is on show.
    return random_->GetValue() == tk::kChecked ? -1 : variation_;
}

void TilePreview::SetControlArea(const PixelRect& area) {
    area_ = area;
    LayoutControls();
}

void TilePreview::SetTile(const TypeCode code) {
    // The pane passes its tile on every refresh, so an unchanged code must not read the texture
    // again.
    if (code == code_) return;
    code_ = code;
    // The old pixels go before anything can fail, so a tile that does not load cannot show the
    // previous one's texture.
    pixels_.clear();
    width_ = height_ = 0;
    TileDataTable* const tiles = GetTileDataTable();
    char path[kGameTextSize] = {};
    if (tiles == nullptr || code == 0 || !tiles->HasCode(code, 0)) {
        Clear();
        return;
    }
    tiles->GetTexturePath(code, path, sizeof path);
    // A load that succeeds with a zero side is treated like a failed one; Clear then also sets
    // code_ back to 0, so the same code is tried again next time.
    if (!LoadTilePixels(path, width_, height_, pixels_) || width_ == 0 || height_ == 0) {
        Clear();
        return;
    }
    code_ = code;
    // A texture wider than high carries the extended variations.
    count_ = width_ > height_ ? kExtendedVariations : kPlainVariations;
    // Keeps the number from the tile before, cut to the new count: 17 on a tile with 18 variations
    // becomes 1 on one with 2.
    SetVariation(variation_);
    UpdateVariationControls();
}

void TilePreview::SetVariation(const int variation) {
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    variation_ = std::clamp(variation, 0, std::max(count_ - 1, 0));
    field_->SetValue(static_cast<float>(variation_));
    ShowVariation();
    label_->SetText(PaletteText("PREVIEW_VARIATION") + " (" + std::to_string(count_) + ")");
}

void TilePreview::ShowVariation() {
    if (pixels_.empty()) {
        picture_->SetImage(nullptr);
        return;
    }
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    // The rectangle comes from the document's terrain, so without a document there is no picture
    // even when the texture is loaded.
    if (document == nullptr) {
        picture_->SetImage(nullptr);
        return;
    }
    const Terrain& terrain = document->GetTerrain();
    // Top v, left u, bottom v, right u of the variation within the texture.
    const std::array<float, 4> rect =
        terrain.GetTileVariationRect(variation_, count_ == kExtendedVariations, kDefaultCellPixels);
    // Rounds a fraction to the nearest pixel edge, so 0.125 of 512 is 64. The clamp keeps the
    // edges within the texture, as CropPicture reads without checking them.
    const auto at = [](const float fraction, const std::uint32_t size) {
        return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(size))), 0,
                          static_cast<int>(size));
    };
    // The smaller coordinate becomes the left edge, so a rectangle given in reverse order is not
    // taken for an empty one.
    const int left = at(std::min(rect[1], rect[3]), width_);
    const int right = at(std::max(rect[1], rect[3]), width_);
    const int top = at(std::min(rect[0], rect[2]), height_);
    const int bottom = at(std::max(rect[0], rect[2]), height_);
    picture_->SetImage(CropPicture(pixels_, width_, left, top, right, bottom));
    char name[kGameTextSize] = {};
    if (const TileDataTable* const tiles = GetTileDataTable()) tiles->GetName(code_, name, sizeof name);
    name_->SetText(name);
}

void TilePreview::UpdateVariationControls() {
    const bool several = count_ > 1;
    // The field counts from 0, so its maximum is one less than the count.
    field_->SetMaximum(static_cast<float>(std::max(count_ - 1, 0)));
    field_->Show(shown_ && several);
    label_->SetVisible(shown_ && several);
    random_->SetVisible(shown_ && several);
    // Comes last, because the layout asks whether the label is visible.
    LayoutControls();
}

void TilePreview::Clear() {
    picture_->SetImage(nullptr);
    name_->SetText("");
    label_->SetText("");
    // One variation is the resting state and hides the field, the label and the random box.
    // variation_ is kept for the next tile.
    count_ = 1;
    code_ = 0;
    pixels_.clear();
    UpdateVariationControls();
}

void TilePreview::Show(const bool shown) {
    // Stored first, since UpdateVariationControls combines it with the variation count.
    shown_ = shown;
    name_->SetVisible(shown);
    picture_->SetVisible(shown);
    UpdateVariationControls();
}

void TilePreview::LayoutControls() {
    const int width = std::max(0, area_.width);
    name_->SetPosition(area_.x, area_.y);
    name_->SetSize(width, kNameHeight);
    random_->SetPosition(area_.x, area_.y + 18);
    random_->SetSize(width, kNameHeight);
    label_->SetPosition(area_.x, area_.y + 36);
    label_->SetSize(std::max(0, width - kFieldRight), 16);
    field_->SetPosition(area_.x + width - kFieldRight, area_.y + 34);
    // Without the variation row the picture moves up by 18 pixels. For an area at y 100, 150 wide
    // and 200 high, it starts at 157 with a side of 143 when the label shows, else at 139 with the
    // full 150.
    const int pictureTop = area_.y + (label_->IsVisible() ? 57 : 39);
    // A square as wide as the area, as far as the area reaches.
    const int side = std::max(0, std::min(width, area_.y + area_.height - pictureTop));
    picture_->SetPosition(area_.x, pictureTop);
    picture_->SetSize(side, side);
}

}  // namespace tessera
