/*
 * Keeps the map's regions in a list of owned objects, in step with their ids, their draw order,
 * the trigger variables named after them and the waygate targets of units. A pasted region floats,
 * without a variable and left out of the file, until CommitFloating settles its name.
 * ConfirmDelete asks the questions and DeleteRegion asks none, so a caller that needs consent runs
 * the first before the second. Reading checks a whole file into plain records before it makes the
 * first region.
 */
#include "editor/document/parts/region_layer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "base/desktop_messages.h"
#include "base/editor_support/wait_panels.h"
#include "base/game_text.h"
#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/identifier_names.h"
#include "editor/document/parts/part_file_io.h"
#include "editor/document/placed_object_change.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace doc = document_names;
using platform::objects::MemoryStream;

namespace {

// The messages of a deletion that units refer to, and of a name that another region has.
constexpr const char* kWaygateQuestionKey = "EDITOR_REGION_WAYGATES";
constexpr const char* kWaygateQuestionEndKey = "EDITOR_REGION_WAYGATES_END";
constexpr const char* kNameTakenKey = "EDITOR_REGION_NAME_TAKEN";
constexpr const char* kWaygateSeparator = "\n\n";

// The smallest stored region: four words, an empty name.
constexpr std::uint32_t kSmallestRegionBytes = 17;
// Texts read from the file are taken up to this many bytes, then cut to the region's fields.
constexpr std::uint32_t kFileTextSize = 260;

// A region as the file holds it, before anything is made from it.
struct StoredRegion {
    // Tells which of grid and world was filled: grid for versions 0 and 1, world from version 2
    // on.
    bool gridRect = false;
    RegionGridRect grid;
    WorldRect world;
    std::string name;
    bool hasId = false;
    std::int32_t id = 0;
    TypeCode weather = 0;
    std::string sound;
    bool hasColour = false;
    std::uint32_t colour = 0;
};

// Fields were added by version: the id from 1, weather from 3, the sound name from 4 and the
// colour from 5. Their order here must match WriteStream. The number reads are not tested one by
// one; the stream's failed state is checked after each text and at the end.
bool ReadStoredRegion(MemoryStream& stream, const std::uint32_t version, StoredRegion& out) {
    out.gridRect = version < 2;
    if (out.gridRect) {
        out.grid.x0 = stream.ReadInt32();
        out.grid.y0 = stream.ReadInt32();
        out.grid.x1 = stream.ReadInt32();
        out.grid.y1 = stream.ReadInt32();
    } else {
        out.world.minX = stream.ReadFloat();
        out.world.minY = stream.ReadFloat();
        out.world.maxX = stream.ReadFloat();
        out.world.maxY = stream.ReadFloat();
    }
    if (!ReadBoundedText(stream, kFileTextSize, out.name)) return false;
    out.hasId = version >= 1;
    if (out.hasId) out.id = stream.ReadInt32();
    if (version >= 3) out.weather = stream.ReadUInt32();
    if (version >= 4 && !ReadBoundedText(stream, kFileTextSize, out.sound)) return false;
    out.hasColour = version >= 5;
    if (out.hasColour) out.colour = stream.ReadUInt32();
    return !stream.Failed();
}

}  // namespace

std::string FormatRegionVariableName(const std::string& name) {
    // The buffer leaves 32 bytes beyond the name's size for the prefixes, and snprintf cuts a
    // longer result and still terminates it.
    char text[kRegionNameSize + 32];
    std::snprintf(text, sizeof text, doc::kVariableNameFormat, doc::kGlobalNamePrefix,
                  doc::kRegionVariablePrefix, ToIdentifier(name, kRegionNameSize).c_str());
    return text;
}

RegionLayer::RegionLayer(const float originX, const float originY, DocumentTriggers* const triggers,
                         UnitLayer* const units)
    : originX_(originX), originY_(originY), triggers_(triggers), units_(units) {}

RegionLayer::~RegionLayer() = default;

// Ids 0, 1 and 3 give 2, and an empty layer gives 0, so ids of deleted regions are used again.
std::int32_t RegionLayer::LowestFreeId() const {
    std::set<std::int32_t> taken;
    for (const auto& region : regions_) taken.insert(region->Id());
    std::int32_t id = 0;
    while (taken.count(id) != 0) ++id;
    return id;
}

// The returned reference stays valid while the list grows, since the list holds pointers to the
// regions. It ends when the region is deleted.
Region& RegionLayer::CreateRegion(const bool createVariable) {
    auto region = std::make_unique<Region>(originX_, originY_);
    region->SetId(LowestFreeId());
    char name[kRegionNameSize];
    std::snprintf(name, sizeof name, doc::kDefaultRegionFormat, TextOfKey(doc::kDefaultRegionKey).c_str(),
                  region->Id());
    region->SetName(name);
    // Starts at the back so that BringToFront moves every other region down by one. With two
    // regions at 0 and 1, the new one enters at 2, they become 1 and 2, and it becomes 0.
    region->SetDrawOrder(static_cast<std::int32_t>(regions_.size()));
    regions_.push_back(std::move(region));
    const auto index = static_cast<std::int32_t>(regions_.size() - 1);
    BringToFront(index);
    // Left out by a caller that still has to set the final name, because the variable is named
    // after it.
    if (createVariable) CreateVariable(index);
    modified_ = true;
    RegionsChanged();
    shown_ = true;
    return *regions_.back();
}

Region* RegionLayer::GetRegion(const std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(regions_.size())) return nullptr;
    return regions_[static_cast<std::size_t>(index)].get();
}

const Region* RegionLayer::GetRegion(const std::int32_t index) const {
    return const_cast<RegionLayer*>(this)->GetRegion(index);
}

// WriteStream stores the count without floating regions, and it must equal the number of records
// that its loop writes.
std::int32_t RegionLayer::CountRegions(const bool includeFloating) const {
    std::int32_t count = 0;
    for (const auto& region : regions_) count += includeFloating || !region->IsFloating() ? 1 : 0;
    return count;
}

// Clones with the weather shown, even when the source is an undo copy that hides it. The new
// region goes to the front, and no variable is declared here.
Region& RegionLayer::AddRegionCopy(const Region& source) {
    std::unique_ptr<Region> region = source.Clone(false);
    const std::int32_t lowest = LowestFreeId();
    region->SetId(FindById(source.Id()) < 0 && source.Id() >= 0 && source.Id() < lowest ? source.Id()
                                                                                        : lowest);
    region->SetDrawOrder(static_cast<std::int32_t>(regions_.size()));
    regions_.push_back(std::move(region));
    BringToFront(static_cast<std::int32_t>(regions_.size() - 1));
    modified_ = true;
    RegionsChanged();
    shown_ = true;
    return *regions_.back();
}

Region& RegionLayer::PasteRegion(const Region& source) {
    Region& region = AddRegionCopy(source);
    // Set only after the copy is in the list, because a clone starts with fresh flags.
    region.SetFloating(true);
    floatingLimitsStale_ = true;
    return region;
}

void RegionLayer::CommitFloating(const std::int32_t index) {
    Region* const region = GetRegion(index);
    if (region == nullptr || !region->IsFloating()) return;
    // Cleared before the names are compared, since FindByVariableName skips floating regions.
    region->SetFloating(false);
    const std::string base = region->Name();
    std::string name = base;
    // Numbers start at 2: when an earlier region holds "Lake", the next try is "Lake 2". Finding
    // the region itself ends the search, as its own name is no clash.
    for (int n = 2; FindByName(name) != index && FindByName(name) >= 0; ++n)
        name = base + " " + std::to_string(n);
    region->SetName(name);
    // Follows the renaming, so that the variable gets the settled name.
    CreateVariable(index);
    modified_ = true;
    RegionsChanged();
}

// Asks up to two questions, first about a variable in use and then about units whose waygates lead
// here. A refusal of either gives false. A region that is not in the layer or still floats needs
// no question.
bool RegionLayer::ConfirmDelete(const Region& region) {
    const std::int32_t index = FindIndexOf(region);
    if (index < 0 || regions_[static_cast<std::size_t>(index)]->IsFloating()) return true;
    if (triggers_ != nullptr && !triggers_->ConfirmVariableRemoval(GetVariableName(index))) return false;
    if (units_ == nullptr) return true;
    // Collects one line per unit, its type code and id; when none is found, the second question is
    // not asked.
    std::string labels;
    for (std::int32_t i = 0; i < units_->Count(); ++i) {
        const PlacedObject& unit = units_->At(i);
        if (unit.key.code == 0 || unit.settings.waygateTarget != region.Id()) continue;
        char code[kTypeCodeTextSize];
        CodeToString(unit.key.code, code);
        labels += std::string(code) + " " + std::to_string(unit.id) + "\n";
    }
    if (labels.empty()) return true;
    const std::string question = TextOfKey(kWaygateQuestionKey) + kWaygateSeparator + labels + "\n" +
                                 TextOfKey(kWaygateQuestionEndKey) + "\n";
    return ShowMessageTextStyled(question.c_str(), nullptr, true) != 0;
}

// Finds the region by the target's id, so an undo copy serves as well as the layer's own object.
// Gives -1 when the id is unknown and 1 after a deletion.
std::int32_t RegionLayer::DeleteRegion(const Region& target, CompoundUndoAction* const undo) {
    const std::int32_t index = FindById(target.Id());
    if (index < 0) return -1;
    // Taken from the list because the target may be a copy with outdated values; it must not be
    // used after the erase below.
    const Region& region = *regions_[static_cast<std::size_t>(index)];
    if (!region.IsFloating() && triggers_ != nullptr)
        triggers_->RemoveVariable(GetVariableName(index), false, undo);
    if (units_ != nullptr) {
        for (std::int32_t i = 0; i < units_->Count(); ++i) {
            PlacedObject& unit = units_->At(i);
            if (unit.settings.waygateTarget != region.Id()) continue;
            // The units' targets are part of the deletion: its undo gives them back.
            std::unique_ptr<PlacedObjectChange> change =
                undo != nullptr ? std::make_unique<PlacedObjectChange>(*units_, &unit, nullptr) : nullptr;
            // Changed only after the record above has taken its before copy, or undo would restore
            // -1.
            unit.settings.waygateTarget = -1;
            units_->SetModified(true);
            if (change == nullptr) continue;
            change->SetAfter(unit);
            undo->Add(std::move(change));
        }
    }
    // Moving the region to the front and then lowering every order by one closes the gap. Deleting
    // the middle one of 0, 1, 2 gives 1, 0, 2, then 0, -1, 1, and the erase leaves 0 and 1.
    BringToFront(index);
    for (auto& other : regions_) other->SetDrawOrder(other->DrawOrder() - 1);
    regions_.erase(regions_.begin() + index);
    modified_ = true;
    RegionsChanged();
    return 1;
}

void RegionLayer::RenameRegion(const std::int32_t index, const std::string& name) {
    Region* const region = GetRegion(index);
    if (region == nullptr) return;
    // Read before the name changes, because the variable name is derived from it and the old one
    // would be lost.
    const std::string oldVariable = GetVariableName(index);
    region->SetName(name);
    modified_ = true;
    if (triggers_ != nullptr && !region->IsFloating())
        triggers_->RenameVariable(oldVariable, GetVariableName(index));
    RegionsChanged();
}

// The region's own name counts as available, so confirming an unchanged name raises no message.
bool RegionLayer::CheckNameAvailable(const std::int32_t index, const std::string& name) {
    const std::int32_t found = FindByName(name);
    if (found < 0 || found == index) return true;
    // The message box resolves string references, not keys: the text is looked up here.
    char text[512];
    StringTable::GetString(kNameTakenKey, text, sizeof text);
    ShowMessageText(text, nullptr);
    return false;
}

// Writes the copy's values into the region with the same id and keeps that region's place in the
// list and its draw order. An unknown id changes nothing.
void RegionLayer::ReplaceFromCopy(const Region& copy) {
    const std::int32_t index = FindById(copy.Id());
    if (index < 0) return;
    Region& region = *regions_[static_cast<std::size_t>(index)];
    region.SetRect(copy.GetRect());
    // Goes through RenameRegion so that the trigger variable follows the name.
    if (region.Name() != copy.Name()) RenameRegion(index, copy.Name());
    region.SetColour(copy.Colour());
    region.SetSoundName(copy.SoundName());
    // Undo copies hide their weather, so the flag is passed afresh rather than taken from the
    // copy.
    region.SetWeather(copy.Weather(), false);
    modified_ = true;
}

std::int32_t RegionLayer::FindIndexOf(const Region& region) const {
    return FindById(region.Id());
}

std::int32_t RegionLayer::FindById(const std::int32_t id) const {
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        if (regions_[i]->Id() == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Compares variable names, not the texts themselves, so two names that turn into the same
// identifier count as equal.
std::int32_t RegionLayer::FindByName(const std::string& name) const {
    return FindByVariableName(FormatRegionVariableName(name));
}

// Ignores case and returns the first match. Floating regions are passed over because they own no
// variable yet, but the result is still an index into the whole list.
std::int32_t RegionLayer::FindByVariableName(const std::string& text) const {
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        if (regions_[i]->IsFloating()) continue;
        if (platform::support::StrCompareNoCase(GetVariableName(static_cast<std::int32_t>(i)).c_str(),
                                                text.c_str()) == 0)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// An index outside the list gives an empty name.
std::string RegionLayer::GetVariableName(const std::int32_t index) const {
    const Region* const region = GetRegion(index);
    return region != nullptr ? FormatRegionVariableName(region->Name()) : std::string();
}

void RegionLayer::CreateVariable(const std::int32_t index) {
    if (triggers_ == nullptr || GetRegion(index) == nullptr) return;
    triggers_->DeclareGlobal(GetVariableName(index), doc::kRegionVariableType, true);
}

void RegionLayer::BringToFront(const std::int32_t index) {
    Region* const region = GetRegion(index);
    if (region == nullptr) return;
    const std::int32_t order = region->DrawOrder();
    // Only regions in front of this one step back, so the orders stay free of gaps and duplicates.
    // Orders 0, 1, 2 with the last brought forward become 1, 2, 0.
    for (auto& other : regions_) {
        if (other->DrawOrder() < order) other->SetDrawOrder(other->DrawOrder() + 1);
    }
    region->SetDrawOrder(0);
}

// Shifts each rectangle by the given grid units and cuts it to the new size. With a width of 64
// and no shift, columns 60 to 70 become 60 to 64, while 70 to 80 shrink to 64 to 64 and mark the
// region for deletion.
void RegionLayer::ShiftAndClamp(const std::int32_t columns, const std::int32_t rows, const float originX,
                                const float originY, const std::int32_t width, const std::int32_t height) {
    originX_ = originX;
    originY_ = originY;
    const auto hold = [](const std::int64_t value, const std::int32_t limit) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, limit));
    };
    std::vector<std::int32_t> outside;
    for (const auto& region : regions_) {
        const RegionGridRect& old = region->GetRect();
        // The sums are made in 64 bits, so a large shift cannot overflow before it is clamped.
        const RegionGridRect moved{
            hold(std::int64_t{old.y0} + rows, height), hold(std::int64_t{old.x0} + columns, width),
            hold(std::int64_t{old.y1} + rows, height), hold(std::int64_t{old.x1} + columns, width)};
        region->SetOrigin(originX, originY);
        // Caught here because SetRect would widen an empty rectangle to one unit and keep the
        // region alive.
        if (moved.x1 <= moved.x0 || moved.y1 <= moved.y0) {
            outside.push_back(region->Id());
            continue;
        }
        region->SetRect(moved);
    }
    // A region with nothing left on the map has nowhere to be: it goes, as a cut would take it.
    for (const std::int32_t id : outside) {
        // Looked up by id, since each deletion moves the later indexes. The deletions wait until
        // the loop above has ended, because erasing would invalidate its iterators.
        const std::int32_t index = FindById(id);
        if (index >= 0) DeleteRegion(*regions_[static_cast<std::size_t>(index)], nullptr);
    }
    modified_ = true;
}

void RegionLayer::RegionsChanged() {
    // The region palette and properties dialog are not built yet: nothing watches the list.
}

bool RegionLayer::Save(const std::string& baseName) {
    MemoryStream stream;
    WriteStream(stream);
    return SavePartStream(baseName, doc::kRegionFileSuffix, stream);
}

// False both when the part is absent and when it is damaged; only damage is reported.
bool RegionLayer::Load(const char* const baseName) {
    const std::optional<std::string> bytes = LoadPartBytes(baseName, doc::kRegionFileSuffix);
    if (!bytes) return false;
    MemoryStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
    return ReadStream(stream);
}

void RegionLayer::WriteStream(MemoryStream& stream) {
    stream.WriteUInt32(kRegionFileVersion);
    stream.WriteInt32(CountRegions(false));
    for (const auto& region : regions_) {
        if (region->IsFloating()) continue;
        const WorldRect world = region->GetWorldRect();
        // Stored x before y, as ReadStoredRegion expects. List position and draw order are not
        // written as fields.
        for (const float value : {world.minX, world.minY, world.maxX, world.maxY}) stream.WriteFloat(value);
        stream.WriteText(region->Name().c_str());
        stream.WriteInt32(region->Id());
        stream.WriteUInt32(region->Weather());
        stream.WriteText(region->SoundName().c_str());
        stream.WriteUInt32(region->Colour());
    }
    modified_ = false;
}

// Adds the file's regions to those already in the layer. Any refusal comes before the first
// CreateRegion call, so a damaged file leaves the list as it was.
bool RegionLayer::ReadStream(MemoryStream& stream) {
    const std::uint32_t version = stream.ReadUInt32();
    std::uint32_t count = 0;
    // Checked before the count sizes the vector of records.
    if (stream.Failed() || !ReadCount(stream, kSmallestRegionBytes, count)) {
        ReportDamagedPart(doc::kRegionFileSuffix, "its count does not fit the file");
        return false;
    }
    std::vector<StoredRegion> stored(count);
    // Starts with the ids already in the layer, so a clash with an existing region is refused like
    // one inside the file.
    std::set<std::int32_t> ids;
    for (const auto& region : regions_) ids.insert(region->Id());
    for (StoredRegion& region : stored) {
        if (!ReadStoredRegion(stream, version, region)) {
            ReportDamagedPart(doc::kRegionFileSuffix, "it ends inside a region");
            return false;
        }
        if (region.hasId && !ids.insert(region.id).second) {
            ReportDamagedPart(doc::kRegionFileSuffix, "two regions have one id");
            return false;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const StoredRegion& record = stored[i];
        // Brings its usual defaults: version 0 records keep the id assigned here, and records
        // before version 5 keep the standard colour. Each new region goes to the front, so the
        // last one in the file ends with order 0.
        Region& region = CreateRegion(false);
        if (record.gridRect)
            region.SetRect({record.grid.y0, record.grid.x0, record.grid.y1, record.grid.x1});
        else
            region.SetRectFromWorldRect(record.world);
        region.SetName(record.name);
        if (record.hasId) region.SetId(record.id);
        // Waits for SetName above; otherwise the variable would carry the default name.
        CreateVariable(static_cast<std::int32_t>(regions_.size() - 1));
        region.SetWeather(record.weather, false);
        region.SetSoundName(record.sound);
        if (record.hasColour) region.SetColour(record.colour);
        char detail[64];
        std::snprintf(detail, sizeof detail, doc::kRegionProgressFormat, static_cast<int>(i + 1),
                      static_cast<int>(count));
        // The widened index keeps the product from overflowing. The first of four regions reports
        // 25 and the last 100.
        LoadingProgress(nullptr, static_cast<int>(100 * (std::uint64_t{i} + 1) / count), detail);
    }
    // CreateRegion set the flag for every region, but a freshly read layer counts as unchanged.
    modified_ = false;
    return true;
}

}  // namespace tessera
