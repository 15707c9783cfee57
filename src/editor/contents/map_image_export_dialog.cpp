/*
 * Lets the user choose how the map is written out as an image, and does the writing. The dialog
 * fills its controls from the stored preferences when it is built and stores them again when OK is
 * accepted. GetSettings turns the controls into a plain settings value, and ExportMapImage works
 * from that value and the document alone, without the dialog. Size and layers are tied to the
 * tables in the header by index, so the controls and those tables have to keep the same order.
 */
#include "editor/contents/map_image_export_dialog.h"

#include <algorithm>

#include "base/editor_support/editor_preferences.h"
#include "base/editor_support/file_dialog.h"
#include "base/game_text.h"
#include "base/text_utilities.h"
#include "base/tga_writer.h"
#include "editor/app/layout_profile.h"
#include "editor/contents/contents_tables.h"
#include "editor/document/map_document.h"
#include "editor/document/map_minimap.h"
#include "platform/app/message_box.h"
#include "platform/app/windows.h"
#include "platform/support/files.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 320;
constexpr int kHeight = 390;
constexpr std::size_t kShownPathLength = 40;
// The highest slider value, not the number of positions: the range 0 to 4 has five.
constexpr int kSliderSteps = 4;
constexpr int kLayerStep = 20;
// Parallel to kExportLayerMasks: the text at index k labels the box that sets mask k, so both
// lists must be changed together.
constexpr const char* kLayerKeys[9] = {
    "EXPORT_IMAGE_LAYER_1", "EXPORT_IMAGE_LAYER_2", "EXPORT_IMAGE_LAYER_3",
    "EXPORT_IMAGE_LAYER_4", "EXPORT_IMAGE_LAYER_5", "EXPORT_IMAGE_LAYER_6",
    "EXPORT_IMAGE_LAYER_7", "EXPORT_IMAGE_LAYER_8", "EXPORT_IMAGE_LAYER_9"};
// The exporter's two numbers, from the string table.
constexpr const char* kNumbersSection = "MapImageExport";

}  // namespace

std::string WithExportExtension(const std::string& chosen) {
    std::string path = chosen.substr(0, kExportPathSize - 1);
    const std::size_t folder = path.find_last_of("\\/");
    const std::size_t dot = path.find_last_of('.');
    // Only a dot after the last separator starts an extension: "maps/demo.png" loses ".png", while
    // "maps.old/demo" keeps its dot.
    if (dot != std::string::npos && (folder == std::string::npos || dot > folder)) path.erase(dot);
    // Room for the extension and the terminator: a path that has none is refused, never cut.
    if (path.size() + std::char_traits<char>::length(kExportImageExtension) + 1 > kExportPathSize) return {};
    // A stem of 255 characters just fits, as 255 + 4 + 1 = 260; one of 256 was refused above.
    return path + kExportImageExtension;
}

MapImageExportDialog::MapImageExportDialog() : DialogBase(Owner::kMainWindow) {
    Window().Resize(kWidth, kHeight, 1);
    Window().SetTitle(ContentsText("EXPORT_IMAGE_TITLE"));
    CreateButtons(true);
    browse_ = Window().Create<tk::WidgetButton>(kBrowseId, 0u);
    browse_->SetPosition(10, 10);
    browse_->SetSize(80, 22);
    browse_->SetText(ContentsText("EXPORT_IMAGE_BROWSE"));
    pathLabel_ = CreateLabel(Window(), 100, 14, 210, "", kLabelSingleLine);
    CreateLabel(Window(), 10, 44, 100, ContentsText("EXPORT_IMAGE_SIZE").c_str(),
                kLabelSingleLine | kLabelAppendSuffix);
    sizes_ = Window().Create<tk::WidgetComboBox>(kSizeListId, 0u);
    sizes_->SetPosition(120, 40);
    sizes_->SetSize(100, 22);
    // Added in table order, so the list's selected index is also the index into kExportImageSizes
    // when the settings are read or saved.
    for (const std::int32_t size : kExportImageSizes) sizes_->AddItem(std::to_string(size), size);
    CreateLabel(Window(), 10, 74, 100, ContentsText("EXPORT_IMAGE_DETAIL").c_str(),
                kLabelSingleLine | kLabelAppendSuffix);
    slider_ = Window().Create<tk::WidgetSlider>(kSliderId, 0u);
    slider_->SetPosition(120, 70);
    slider_->SetSize(180, 20);
    slider_->SetRange(0, kSliderSteps);
    CreateLabel(Window(), 10, 100, 200, ContentsText("EXPORT_IMAGE_LAYERS").c_str(),
                kLabelSingleLine | kLabelAppendSuffix);
    for (int k = 0; k < static_cast<int>(kExportLayerMasks.size()); ++k) {
        tk::WidgetCheckBox* const box = Window().Create<tk::WidgetCheckBox>(kFirstLayerBoxId + k, 0u);
        box->SetPosition(20, 120 + kLayerStep * k);
        box->SetSize(280, 18);
        box->SetText(ContentsText(kLayerKeys[k]));
        layers_.push_back(box);
    }
    // Has to come last, since it writes into the path label, the size list, the slider and the
    // layer boxes made above.
    LoadFromPrefs();
}

void MapImageExportDialog::SetPath(const std::string& path) {
    // One character less than the path buffer, which leaves room for the terminator when the path
    // goes through a fixed array. The label shows a shortened form; path_ keeps the text that is
    // stored and exported.
    path_ = path.substr(0, kExportPathSize - 1);
    pathLabel_->SetText(ShortenPathForDisplay(path_.c_str(), kShownPathLength));
}

const std::string& MapImageExportDialog::ShownPath() const {
    return pathLabel_->Text();
}

void MapImageExportDialog::LoadFromPrefs() {
    char path[kExportPathSize] = {};
    GetEditorPrefText(kExportPathPref, path, sizeof path, false);
    SetPath(path);
    const std::int32_t size = GetEditorPrefInt(kExportSizePref, false);
    // The preference holds the size in pixels, not the index: 512 is found at index 1, and 300 is
    // not found and falls back to 0.
    const auto found = std::find(kExportImageSizes.begin(), kExportImageSizes.end(), size);
    // A stored size the table does not have selects the first.
    sizes_->SetValue(found != kExportImageSizes.end() ? static_cast<int>(found - kExportImageSizes.begin())
                                                      : 0);
    slider_->SetValue(GetEditorPrefInt(kExportSliderPref, false));
    SetLayerFlags(static_cast<std::uint32_t>(GetEditorPrefInt(kExportLayersPref, false)));
}

void MapImageExportDialog::SaveToPrefs() const {
    SetEditorPrefText(kExportPathPref, path_.c_str());
    // A negative value, the list having no selection, counts as the first size, so the table is
    // never indexed below 0.
    const int selected = std::max(0, sizes_->GetValue());
    SetEditorPrefInt(kExportSizePref, kExportImageSizes[static_cast<std::size_t>(selected)]);
    SetEditorPrefInt(kExportSliderPref, slider_->GetValue());
    SetEditorPrefInt(kExportLayersPref, static_cast<int>(GetLayerFlags()));
}

// Flags 0x005 tick the first and third boxes and clear the rest. A bit outside the nine masks,
// such as 0x200, has no box and does not come back from GetLayerFlags.
void MapImageExportDialog::SetLayerFlags(const std::uint32_t flags) {
    for (std::size_t k = 0; k < layers_.size(); ++k)
        layers_[k]->SetValue((flags & kExportLayerMasks[k]) != 0 ? 1 : 0);
}

std::uint32_t MapImageExportDialog::GetLayerFlags() const {
    std::uint32_t flags = 0;
    for (std::size_t k = 0; k < layers_.size(); ++k)
        if (layers_[k]->GetValue() != 0) flags |= kExportLayerMasks[k];
    return flags;
}

MapImageExportSettings MapImageExportDialog::GetSettings() const {
    MapImageExportSettings settings;
    settings.path = path_;
    const int selected = std::max(0, sizes_->GetValue());
    settings.imageSize = kExportImageSizes[static_cast<std::size_t>(selected)];
    settings.slider = slider_->GetValue();
    // These two numbers have no control in the dialog; they are read from the string table at each
    // call.
    settings.first = StringTable::GetFloat(kNumbersSection, "First");
    settings.second = StringTable::GetFloat(kNumbersSection, "Second");
    settings.layerFlags = GetLayerFlags();
    return settings;
}

int MapImageExportDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kBrowseId && event.kind == tk::kEventClick) {
        const FileDialogFilter filters[] = {{"EXPORT_IMAGE_FILES", kExportImageExtension}};
        FileDialogRequest request;
        request.save = true;
        request.filters = filters;
        request.filterCount = 1;
        request.defaultFolder = path_.c_str();
        char chosen[kExportPathSize] = {};
        // A cancelled file dialog leaves the path as it was.
        if (ShowFileDialog(request, chosen, sizeof chosen) == 0) return 1;
        const std::string path = WithExportExtension(chosen);
        // Empty means that the path has no room for the extension. The user is told, and the
        // former path stays in place.
        if (path.empty()) {
            platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), 0,
                                          ContentsText("EXPORT_IMAGE_PATH_TOO_LONG").c_str(),
                                          Window().Title().c_str());
            return 1;
        }
        SetPath(path);
    }
    return DialogBase::OnControlEvent(event);
}

int MapImageExportDialog::OnOk() {
    if (path_.empty()) {
        platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), 0,
                                      ContentsText("EXPORT_IMAGE_NO_PATH").c_str(), Window().Title().c_str());
        return 0;
    }
    // Saved only once a path is there, so a refused OK leaves the stored preferences untouched.
    SaveToPrefs();
    return 1;
}

bool ExportMapImage(MapDocument& document, const MapImageExportSettings& settings) {
    if (settings.path.empty() || settings.imageSize <= 0) return false;
    MapMinimap& minimap = document.Minimap();
    // The minimap belongs to the document and is borrowed for the export, so its flags are
    // remembered and put back after rendering.
    const std::uint32_t before = minimap.Flags();
    // Everything is cleared first because setting the chosen bits alone would add them to the
    // layers already on.
    minimap.SetFlag(0xFFFFFFFFu, false);
    minimap.SetFlag(settings.layerFlags, true);
    const std::vector<std::uint32_t> source = minimap.Render();
    // Restored before the result is checked, so the early return below also leaves the minimap
    // with its former flags.
    minimap.SetFlag(0xFFFFFFFFu, false);
    minimap.SetFlag(before, true);
    const int side = MapMinimap::kSide;
    // The scaling loop reads up to index side * side - 1, so a shorter result cannot be used.
    if (source.size() < static_cast<std::size_t>(side) * side) return false;
    // The minimap scaled to the size, nearest pixel.
    const int size = settings.imageSize;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division rounds down, which keeps the source index in range: for size 512
            // the last column gives 511 * side / 512, always below side. When size is twice side,
            // each source pixel fills a 2 by 2 block.
            const std::uint32_t pixel = source[static_cast<std::size_t>(y * side / size) * side +
                                               static_cast<std::size_t>(x * side / size)];
            std::uint8_t* const out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = static_cast<std::uint8_t>(pixel);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel >> 16);
            // The image is always opaque; the top byte of the minimap's pixel is dropped.
            out[3] = 0xFF;
        }
    }
    const std::vector<std::uint8_t> file = EncodeTga32(size, size, pixels.data());
    return !file.empty() &&
           platform::support::WriteFileWhole(settings.path.c_str(), file.data(), file.size());
}

}  // namespace tessera
