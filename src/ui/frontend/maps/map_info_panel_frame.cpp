/*
 * Fills the frames of the map information panel from one map's data. SetMapPath only hands a path
 * to the throttle; PreDraw asks the throttle before drawing and runs Load when a read is due, so
 * the map is opened on the way to a draw and not in the caller's call. Load and Clear both write
 * the texts through SetTexts and the picture through ShowMapPreview. They use the children that
 * LoadFromDefinition took, so that call has to succeed first.
 */
#include "ui/frontend/maps/map_info_panel_frame.h"

#include <cstdio>

#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/app/application.h"
#include "platform/support/debug_log.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/loading/loading_names.h"
#include "ui/frontend/maps/map_preview.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/screen_names.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

namespace names = loading_names;
constexpr std::size_t kTextSize = 260;

// An unknown name gives an empty string, so the unfilled buffer is not read.
std::string DefinitionText(const char* const name) {
    char text[kTextSize];
    return GetDefinitionString(name, text, sizeof text) != 0 ? text : "";
}

// Without a table, or with a letter the table does not know, the letter itself stands for the
// name: 'Q' then shows as "Q".
std::string TilesetName(const char letter) {
    const TileDataTable* const tiles = GetTileDataTable();
    const int index = tiles != nullptr ? tiles->GetTilesetIndex(letter) : -1;
    if (index < 0) return std::string(1, letter);
    char name[64];
    tiles->GetTilesetName(index, name, sizeof name);
    return name;
}

// Maps are looked for under the map folder when the path alone does not open one.
std::string OpenablePath(const std::string& path) {
    // With no outputs asked for, the call serves only as a test whether the path opens. The path
    // under the map folder is not tested here; Load finds out when it reads the information.
    if (GetCachedMapInfo(path.c_str(), nullptr, nullptr, nullptr, nullptr) != 0) return path;
    return std::string(screen_names::kMapFolder) + "\\" + path;
}

}  // namespace

MapInfoPanelFrame::MapInfoPanelFrame(Frame* const parent) : LayoutFrame(parent, 0, 0), clock_(platform::app::GetTimeMs) {}

bool MapInfoPanelFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // The index n is later read as a Child value, so kPanelChildren must keep the order of that
    // enum. The cast gives null for a missing child and for one that is no layout frame alike.
    for (std::size_t n = 0; n < kChildCount; ++n) {
        children_[n] = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kPanelChildren[n], context));
        if (children_[n] == nullptr) {
            platform::support::DebugLog(platform::support::LogLevel::kWarning, "%s lacks its child %s",
                                        name() != nullptr ? name() : "a frame", names::kPanelChildren[n]);
            return false;
        }
    }
    // Clear and Load cast this child statically and rely on this check, so it has to come before
    // the Clear below.
    if (dynamic_cast<ModelFrame*>(children_[kPreview]) == nullptr) return false;
    // The type of a map is not shown: every map of ours is of one kind.
    children_[kTypeIcon]->Hide();
    Clear();
    return true;
}

// Null when the child is not a text frame; SetTexts then leaves it out.
TextFrame* MapInfoPanelFrame::Text(const Child child) const {
    return dynamic_cast<TextFrame*>(children_[child]);
}

void MapInfoPanelFrame::SetMapPath(const char* const path) {
    if (path == nullptr) return;
    // A saved game's description names its file: the panel shows the map it was saved on.
    throttle_.SetMapPath(frontend::MapOfGamePath(path), clock_());
}

bool MapInfoPanelFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The load comes before the base call, so that call already works with the new texts and
    // picture.
    if (throttle_.TakeDue(clock_())) Load();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void MapInfoPanelFrame::SetTexts(const std::string& name, const std::string& count, const std::string& players,
                                 const std::string& size, const std::string& tileset,
                                 const std::string& description) {
    const std::pair<Child, const std::string*> texts[] = {{kName, &name},       {kPlayerCount, &count},
                                                          {kPlayers, &players}, {kSize, &size},
                                                          {kTileset, &tileset}, {kDescription, &description}};
    for (const auto& [child, text] : texts) {
        if (TextFrame* const frame = Text(child)) frame->SetText(text->c_str());
    }
}

void MapInfoPanelFrame::Clear() {
    // Without its name frame the panel does nothing, so a call before LoadFromDefinition is
    // harmless.
    if (children_[kName] == nullptr) return;
    children_[kTypeIcon]->Hide();
    children_[kNameBackdrop]->Show();
    SetTexts("", "", "", "", "", "");
    ShowMapPreview(*static_cast<ModelFrame*>(children_[kPreview]), nullptr, 0, 0);
}

void MapInfoPanelFrame::Load() {
    if (children_[kName] == nullptr) return;
    // Load is public and may be called before a path was given; the panel is then emptied.
    if (throttle_.Path().empty()) {
        Clear();
        return;
    }
    const std::string path = OpenablePath(throttle_.Path());
    MapInfo info;
    auto& preview = *static_cast<ModelFrame*>(children_[kPreview]);
    // For an unreadable map the file name takes the name's place, the message takes that of the
    // suggested players, and shown 0 brings the default picture.
    if (GetCachedMapInfo(path.c_str(), &info, nullptr, nullptr, nullptr) == 0) {
        const std::string unreadable = DefinitionText(names::kUnreadableString);
        SetTexts(frontend::MapFileNameOf(path), "", unreadable, "", "", "");
        ShowMapPreview(preview, path.c_str(), 0, 1);
        return;
    }
    const frontend::MapInfoSummary summary = frontend::SummarizeMapInfo(info, hidePreview_);
    char count[8];
    std::snprintf(count, sizeof count, "%u", summary.playerCount);
    // Two ints of at most 11 characters, the 3 between them and the end mark come to 26, so 32
    // holds every size.
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", info.playableWidth, info.playableHeight);
    SetTexts(summary.name, count, summary.suggestedPlayers, size, TilesetName(static_cast<char>(info.tilesetLetter)),
             summary.description);
    children_[kNameBackdrop]->Show();
    ShowMapPreview(preview, path.c_str(), 1, summary.hidePreview ? 1 : 0);
}

}  // namespace tessera
