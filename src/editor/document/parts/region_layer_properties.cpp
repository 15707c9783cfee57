/*
 * Carries region properties between the layer and the dialog as plain records matched to list
 * indexes by position. Reading builds the records; applying first checks a single region's name,
 * then changes the regions in place and captures each one before and after for the undo step. The
 * name check comes before the first change, so a refusal has nothing to roll back.
 */
#include <memory>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "editor/document/parts/region_change.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/undo_list.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

constexpr const char* kNameBlankKey = "EDITOR_REGION_NAME_BLANK";

// An empty name counts as blank too, since nothing but spaces is looked for; a tab makes a name
// non-blank.
bool IsBlank(const std::string& name) {
    return name.find_first_not_of(' ') == std::string::npos;
}

void ShowKeyMessage(const char* key) {
    // The message box resolves string references, not keys: the text is looked up here.
    char text[512];
    StringTable::GetString(key, text, sizeof text);
    ShowMessageText(text, nullptr);
}

}  // namespace

// A skipped index closes up the result: for 0, 9, 1 in a layer of two, the second record belongs
// to region 1. Pass valid indexes where the records must line up with them again in
// ApplyProperties.
std::vector<RegionProperties> RegionLayer::ReadProperties(const std::vector<std::int32_t>& indexes) const {
    std::vector<RegionProperties> records;
    for (const std::int32_t index : indexes) {
        if (const Region* region = GetRegion(index)) records.push_back(ReadRegionProperties(*region));
    }
    return records;
}

bool RegionLayer::ApplyProperties(const std::vector<std::int32_t>& indexes,
                                  const std::vector<RegionProperties>& records, UndoList* const undo) {
    const bool single = indexes.size() == 1;
    if (single && !records.empty()) {
        if (IsBlank(records.front().name)) {
            ShowKeyMessage(kNameBlankKey);
            return false;
        }
        if (!CheckNameAvailable(indexes.front(), records.front().name)) return false;
    }
    auto compound = undo != nullptr ? std::make_unique<CompoundUndoAction>() : nullptr;
    for (std::size_t i = 0; i < indexes.size() && i < records.size(); ++i) {
        Region* const region = GetRegion(indexes[i]);
        if (region == nullptr) continue;
        const RegionProperties& record = records[i];
        std::unique_ptr<RegionChange> change;
        if (compound != nullptr) {
            // The clone holds the old state because the region itself is edited below. It also
            // stands in as the after state until SetAfter.
            const std::unique_ptr<Region> before = region->Clone(true);
            change = std::make_unique<RegionChange>(*this, before.get(), before.get());
        }
        // Runs before SetAfter so that the undo step records the new name as well.
        if (single && record.name != region->Name()) RenameRegion(indexes[i], record.name);
        // The rectangle takes y before x: bottom, left, top, right.
        region->SetRectFromWorldRect({record.bottom, record.left, record.top, record.right});
        region->SetWeather(record.weather, false);
        region->SetSoundName(record.sound);
        region->SetColour(record.colour);
        if (change != nullptr) {
            change->SetAfter(*region);
            compound->Add(std::move(change));
        }
    }
    modified_ = true;
    RegionsChanged();
    if (compound != nullptr) undo->Push(std::move(compound));
    return true;
}

}  // namespace tessera
