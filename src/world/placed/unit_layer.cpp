/*
 * Adapts the general placed-object layer to units, buildings, items and start locations. The free
 * functions sort a type code into one of these kinds and give its name, icon and tooltip; the
 * layer's methods branch on that kind. Random placeholder codes need care throughout: ResolvedCode
 * gives the type chosen for one, or 0 while there is none. Creation runs from BuildUnitKey through
 * the base layer's AddObject to SetKindFlags, and later methods rely on the flags set there.
 * Tables, ground and editor may be null, so they are tested before use.
 */
#include "world/placed/unit_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/game_text.h"
#include "base/standard_colors.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/unit_data_table.h"
#include "world/editor_tool_names.h"
#include "world/world_type_data.h"

namespace tessera {

namespace names = world_names;

namespace {

// Unit table slots the layer reads.
constexpr int kSelectionScaleSlot = UnitDataTable::kSelectionScaleSlot;
constexpr int kModelScaleSlot = UnitDataTable::kModelScaleSlot;
constexpr int kFixedPlayerSlot = UnitDataTable::kTeamColorSlot;
constexpr int kUsesLastPlayerSlot = UnitDataTable::kCustomTeamColorSlot;
// A bit of settingsFlags. A building that carries it keeps its free position instead of snapping,
// and has no shadow, no ground texture and no applied footprint.
constexpr std::uint32_t kSettingsNoFootprint = 0x1;
constexpr TypeCode kRootAbility = CodeFromString("Aroo");
constexpr int kItemOwner = 15;
constexpr int kNeutralOwner = 15;
constexpr int kMoveKindSlot = UnitDataTable::kMoveKindSlot;
constexpr TypeCode kGoldMineAbility = CodeFromString("Agld");
// The start location models by race number (the editor's object lists).
constexpr const char* kStartLocationModelSection = "StartLocationModels";

// The game text of a key of the unit layer's section; a missing key warns once and gives the key.
void LayerText(const char* key, char* buffer, const std::size_t size) {
    // GetText answers nonzero when it found the key. The fallback prints the key through "%s", so
    // a percent sign in it is not taken for a format.
    if (StringTable::GetText(names::kUnitLayerTextSection, key, buffer, size) != 0) return;
    WarnOnce(key, 1);
    std::snprintf(buffer, size, "%s", key);
}

}  // namespace

void GetStartLocationModel(const std::int32_t race, char* const buffer, const std::size_t size) {
    if (size == 0) return;
    buffer[0] = '\0';
    // Three cases end at the general model below: a race of 0 or less, no entry for the race, and
    // an entry with empty text. Race 2 looks up the key "2".
    if (race > 0 &&
        StringTable::GetText(kStartLocationModelSection, std::to_string(race).c_str(), buffer, size) != 0 &&
        buffer[0] != '\0')
        return;
    LayerText(names::kStartLocationModelKey, buffer, size);
}

namespace {

// The text with its first "%d" replaced by the number; the text is data, never a format.
void FillNumber(const char* text, const int number, char* buffer, const std::size_t size) {
    std::string out = text;
    // Only the first place is filled: "Level %d" with 7 becomes "Level 7", and a text without "%d"
    // passes unchanged.
    const std::size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(number));
    std::snprintf(buffer, size, "%s", out.c_str());
}

char CodeChar(const TypeCode code, const int n) {
    // Character 0 is the top byte (shift 24) and character 3 the lowest (shift 0), so n must stay
    // within 0 to 3.
    return static_cast<char>((code >> (24 - 8 * n)) & 0xFF);
}

// Any kind other than building or item takes the unit's key.
const char* PlaceholderKey(const int kind, const char* const unitKey, const char* const buildingKey,
                           const char* const itemKey) {
    return kind == kPlacedBuilding ? buildingKey : kind == kPlacedItemKind ? itemKey : unitKey;
}

}  // namespace

bool IsRandomPlaceholderCode(const TypeCode code) {
    return code == kRandomUnitCode || code == kRandomBuildingCode || code == kRandomItemCode;
}

// Reads codes of the form YY, kind letter, level character. The level runs from '0' to ':', the
// character after '9', so that one character can hold 10: "YYU3" is a unit of level 3 and "YYI:"
// an item of level 10. On failure kind and level keep their old values.
bool ParseRandomLevelCode(const TypeCode code, int& kind, int& level) {
    if (CodeChar(code, 0) != 'Y' || CodeChar(code, 1) != 'Y') return false;
    const char k = CodeChar(code, 2);
    const char l = CodeChar(code, 3);
    if (l < '0' || l > ':') return false;
    if (k == 'U') {
        kind = kPlacedUnit;
    } else if (k == 'B') {
        kind = kPlacedBuilding;
    } else if (k == 'I') {
        kind = kPlacedItemKind;
    } else {
        return false;
    }
    level = l - '0';
    return true;
}

bool IsRandomLevelCode(const TypeCode code) {
    int kind = 0;
    int level = 0;
    return ParseRandomLevelCode(code, kind, level);
}

// The fixed codes are settled before the tables are asked. Items come before buildings, so a code
// in both tables is an item. Everything else counts as a unit, including unknown codes and any
// code while the tables are null; a result of kPlacedUnit is therefore no proof that the type
// exists.
int GetPlacedCodeKind(const TypeCode code) {
    if (code == kRandomUnitCode) return kPlacedUnit;
    if (code == kRandomBuildingCode) return kPlacedBuilding;
    if (code == kRandomItemCode) return kPlacedItemKind;
    if (code == kStartLocationCode) return kPlacedStartLocationKind;
    const ItemDataTable* const items = GetItemDataTable();
    if (items != nullptr && items->HasCode(code, 0)) return kPlacedItemKind;
    const UnitDataTable* const units = GetUnitDataTable();
    if (units != nullptr && units->IsBuilding(code)) return kPlacedBuilding;
    return kPlacedUnit;
}

void GetPlacedCodeName(const TypeCode code, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    int kind = 0;
    int level = 0;
    char text[kGameTextSize];
    // Level codes must be caught first, because GetPlacedCodeKind does not parse them and would
    // pass them on to the tables.
    if (ParseRandomLevelCode(code, kind, level)) {
        LayerText(PlaceholderKey(kind, names::kRandomUnitLevelKey, names::kRandomBuildingLevelKey,
                                 names::kRandomItemLevelKey),
                  text, sizeof text);
        FillNumber(text, level, buffer, size);
        return;
    }
    if (IsRandomPlaceholderCode(code)) {
        LayerText(PlaceholderKey(GetPlacedCodeKind(code), names::kRandomUnitNameKey,
                                 names::kRandomBuildingNameKey, names::kRandomItemNameKey),
                  buffer, size);
        return;
    }
    switch (GetPlacedCodeKind(code)) {
        case kPlacedItemKind:
            // With no table the buffer stays the empty string set at the top, so callers can print
            // it either way.
            if (const ItemDataTable* const items = GetItemDataTable()) items->GetName(code, buffer, size);
            return;
        case kPlacedStartLocationKind:
            LayerText(names::kStartLocationNameKey, buffer, size);
            return;
        default:
            if (const UnitDataTable* const units = GetUnitDataTable()) units->GetName(code, buffer, size);
            return;
    }
}

void GetPlacedCodeIcon(const TypeCode code, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    int kind = 0;
    int level = 0;
    if (ParseRandomLevelCode(code, kind, level) || IsRandomPlaceholderCode(code)) {
        // A level code has its kind from the parse. A plain placeholder fails the parse, which
        // leaves kind at 0, so it is looked up here.
        if (IsRandomPlaceholderCode(code)) kind = GetPlacedCodeKind(code);
        LayerText(PlaceholderKey(kind, names::kRandomUnitIconKey, names::kRandomBuildingIconKey,
                                 names::kRandomItemIconKey),
                  buffer, size);
        return;
    }
    switch (GetPlacedCodeKind(code)) {
        case kPlacedItemKind:
            if (const ItemDataTable* const items = GetItemDataTable()) items->GetIconPath(code, buffer, size);
            return;
        case kPlacedStartLocationKind:
            LayerText(names::kStartLocationIconKey, buffer, size);
            return;
        default:
            if (const UnitDataTable* const units = GetUnitDataTable()) units->GetIconPath(code, buffer, size);
            return;
    }
}

void GetPlacedCodeTooltip(const TypeCode code, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    if (IsRandomPlaceholderCode(code)) {
        LayerText(PlaceholderKey(GetPlacedCodeKind(code), names::kRandomUnitTipKey,
                                 names::kRandomBuildingTipKey, names::kRandomItemTipKey),
                  buffer, size);
        return;
    }
    const int kind = GetPlacedCodeKind(code);
    if (kind == kPlacedStartLocationKind) {
        LayerText(names::kStartLocationTipKey, buffer, size);
    } else if (kind != kPlacedItemKind) {
        if (const UnitDataTable* const units = GetUnitDataTable()) units->GetTooltip(code, buffer, size);
    }
}

void SnapToBuildGrid(const Terrain& terrain, const std::int32_t width, const std::int32_t height,
                     float& facing, float& x, float& y) {
    const float step = names::kBuildGridStep;
    // Sizes are halved to see where the centre belongs. An odd half puts it in the middle of a
    // grid step, an even half on a grid line, so that the edges meet the grid. For a point 2.6
    // steps past the minimum, size 6 (half 3) gives 2.5 steps and size 4 (half 2) gives 3 steps.
    // The grid is counted from the terrain's minimum corner, not from zero.
    const auto snap = [step](const float v, const float minimum, const std::int32_t s) {
        if ((s / 2) % 2 != 0) return step * std::floor((v - minimum) / step) + minimum + step / 2.0f;
        return step * std::floor((v - minimum) / step + 0.5f) + minimum;
    };
    x = snap(x, terrain.Grid().Bounds().minX, width);
    y = snap(y, terrain.Grid().Bounds().minY, height);
    // The facing passed in is overwritten, whatever it was: snapped objects share one direction.
    facing = names::kBuildingFacing;
}

// --- The layer ------------------------------------------------------------------------------------

UnitLayer::UnitLayer(::tessera::Terrain* const ground, PlacedObjectTerrain* const terrain)
    : PlacedObjectLayer(terrain), ground_(ground), units_(GetUnitDataTable()), items_(GetItemDataTable()) {
    // The terrain keeps a plain pointer back to this layer, which the destructor has to withdraw.
    if (ground_ != nullptr) ground_->SetUnitLayer(this);
}

UnitLayer::~UnitLayer() {
    // Cleared only while it still points here; if another layer has registered since, that
    // registration must survive this one's end.
    if (ground_ != nullptr && ground_->UnitLayer() == this) ground_->SetUnitLayer(nullptr);
}

const char* UnitLayer::FileExtension() const {
    return names::kUnitLayerExtension;
}

bool UnitLayer::KnowsType(const TypeCode code) const {
    // These codes are answered without the tables, so they are known even when both tables are
    // null.
    if (code == kStartLocationCode || IsRandomPlaceholderCode(code)) return true;
    // The map's custom types count while its changes are attached to the tables.
    return (units_ != nullptr && units_->HasType(code, true)) ||
           (items_ != nullptr && items_->HasType(code, true));
}

void UnitLayer::TypeName(const TypeCode code, char* const buffer, const std::size_t size) const {
    GetPlacedCodeName(code, buffer, size);
}

void UnitLayer::GetObjectLabel(const std::int32_t index, char* const buffer, const std::size_t size) const {
    // A bad index leaves the buffer as it was, so the caller must not count on an empty string
    // then.
    if (buffer == nullptr || size == 0 || index < 0 || index >= Count()) return;
    char name[kGameTextSize];
    TypeName(At(index).key.code, name, sizeof name);
    // A label longer than the buffer is cut, as every shown text is.
    if (std::snprintf(buffer, size, names::kUnitLabelFormat, name, At(index).id) < 0) buffer[0] = '\0';
}

// Walks the units and then the items, comparing paths exactly, case included. The first match
// wins, so a model shared by a unit and an item gives the unit. An item match also sets the item
// flag on the record, which is why the record is not const. 0 means no type uses the model.
TypeCode UnitLayer::FindCodeByModel(PlacedObject& record, const char* const modelName) const {
    if (modelName == nullptr) return 0;
    char path[kGameTextSize];
    if (units_ != nullptr) {
        for (int n = 0; n < units_->CountTypes(true); ++n) {
            const TypeCode code = units_->GetCodeAt(n);
            units_->GetModelPath(code, path, sizeof path);
            if (std::strcmp(path, modelName) == 0) return code;
        }
    }
    if (items_ != nullptr) {
        for (int n = 0; n < items_->CountTypes(true); ++n) {
            const TypeCode code = items_->GetCodeAt(n);
            items_->GetStringField0(code, path, sizeof path);
            if (std::strcmp(path, modelName) != 0) continue;
            record.flags |= kPlacedItem;
            return code;
        }
    }
    return 0;
}

TypeCode UnitLayer::FindTypeByModel(const PlacedObject& record, const char* const name) const {
    // The search may set the item flag, so it works on a copy and the caller's record stays as it
    // is.
    PlacedObject scratch = record;
    return FindCodeByModel(scratch, name);
}

TypeCode UnitLayer::ResolvedCode(const PlacedObject& record) const {
    if (!IsRandomPlaceholderCode(record.key.code)) return record.key.code;
    // layerWords[1] holds the type chosen for a placeholder, with 0 for none yet. Callers must be
    // ready for a result of 0 before they ask a table.
    return record.layerWords[1] > 0 ? static_cast<TypeCode>(record.layerWords[1]) : 0;
}

int UnitLayer::RecordKind(const PlacedObject& record) const {
    return GetPlacedCodeKind(record.key.code);
}

bool UnitLayer::IsUnitOrBuilding(const PlacedObject& record) const {
    const int kind = RecordKind(record);
    // Placeholders are left out even when they already have a chosen type, because callers go on
    // to read table fields of the record's own code.
    return (kind == kPlacedUnit || kind == kPlacedBuilding) && !IsRandomPlaceholderCode(record.key.code);
}

// --- Creation -------------------------------------------------------------------------------------

void UnitLayer::BuildUnitKey(const TypeCode code, const int player, const Vector3& position,
                             const float facing, const std::uint32_t options, PlacementKey& key,
                             PlacedObjectSettings& settings) const {
    // Both outputs are reset completely, so a key or settings object used before carries nothing
    // over.
    key = PlacementKey{};
    key.code = code;
    key.x = position.x;
    key.y = position.y;
    key.z = position.z;
    key.scaleX = key.scaleY = key.scaleZ = 1.0f;
    settings.Reset();
    switch (GetPlacedCodeKind(code)) {
        case kPlacedItemKind:
            // The player asked for is ignored: items get the same owner number as neutral objects.
            settings.owner = kItemOwner;
            break;
        case kPlacedStartLocationKind:
            settings.owner = static_cast<std::int16_t>(player);
            break;
        default:
            // Only units and buildings take the facing; items and start locations keep the key's
            // initial one.
            key.facing = facing;
            settings.owner = static_cast<std::int16_t>(player);
            settings.amount = GetDefaultResourceAmount();
            settings.range = names::kDefaultUnitRange;
            settings.hitPoints = -1;
            settings.mana = -1;
            settings.level = 1;
            // Bit 0 of options asks for the uprooted form. It is honoured only for a building with
            // the root ability, so the bit does no harm on other types.
            if ((options & 1u) != 0 && units_ != nullptr && units_->IsBuilding(code) &&
                units_->HasAbility(code, kRootAbility))
                settings.settingsFlags |= kSettingsNoFootprint;
            break;
    }
}

int UnitLayer::CreateUnit(const TypeCode code, const int player, const Vector3& position, const float facing,
                          const std::uint32_t options) {
    PlacementKey key;
    PlacedObjectSettings settings;
    BuildUnitKey(code, player, position, facing, options, key, settings);
    return AddObjectSimple(key, &settings);
}

int UnitLayer::CanPlaceStartLocation(const int player, const Vector3& position) {
    PlacementKey key;
    PlacedObjectSettings settings;
    BuildUnitKey(kStartLocationCode, player, position, 0.0f, 0, key, settings);
    // The editor's check mode must surround just this one call: left on, it would also affect
    // later placements.
    if (editor_ != nullptr) editor_->SetStartLocationCheck(true);
    const int allowed = AddObjectSimple(key, &settings);
    if (editor_ != nullptr) editor_->SetStartLocationCheck(false);
    // The answer is turned round: a 0 from AddObjectSimple becomes 1 here, and anything else
    // becomes 0.
    return allowed == 0 ? 1 : 0;
}

std::int32_t UnitLayer::FindStartLocation(const int player) const {
    for (std::int32_t i = 0; i < Count(); ++i) {
        // Temporary records are passed over, so a start location that is only being previewed does
        // not count as the player's. The flag tested here comes from SetKindFlags; a record that
        // has not been through it is not found.
        const PlacedObject& record = At(i);
        if (!record.IsTemporary() && (record.flags & kPlacedStartLocation) != 0 &&
            record.settings.owner == player)
            return i;
    }
    return -1;
}

void UnitLayer::RefreshStartLocation(const int player) {
    const std::int32_t index = FindStartLocation(player);
    if (index >= 0) RefreshType(index);
}

bool UnitLayer::GetStartLocationPosition(const int player, float& x, float& y) const {
    const std::int32_t index = FindStartLocation(player);
    // Without a start location x and y keep the caller's values.
    if (index < 0) return false;
    x = At(index).key.x;
    y = At(index).key.y;
    return true;
}

void UnitLayer::SetKindFlags(PlacedObject& record) {
    const int kind = GetPlacedCodeKind(record.key.code);
    // Both flags are cleared first, so a record whose code has changed keeps no flag of its old
    // kind.
    record.flags &= ~(kPlacedItem | kPlacedStartLocation);
    if (kind == kPlacedStartLocationKind) record.flags |= kPlacedStartLocation;
    // A random item does not get the item flag although its kind is item. Methods that test the
    // flag, such as SetOwner and Tint, therefore treat it as an owned object.
    if (kind == kPlacedItemKind && !IsRandomPlaceholderCode(record.key.code)) record.flags |= kPlacedItem;
}

PlacedObject* UnitLayer::AddUnit(const TypeCode code, const int player, const Vector3& position,
                                 const std::uint32_t options, const float facing,
                                 CompoundUndoAction* const undo) {
    const bool startLocation = GetPlacedCodeKind(code) == kPlacedStartLocationKind;
    // Searched before the new record is added, since afterwards the player would have two and the
    // search could return the new one. The key is copied because adding and deleting can move
    // records.
    const std::int32_t previous = startLocation ? FindStartLocation(player) : -1;
    const PlacementKey previousKey = previous >= 0 ? At(previous).key : PlacementKey{};
    PlacementKey key;
    PlacedObjectSettings settings;
    BuildUnitKey(code, player, position, facing, options, key, settings);
    // Adding comes before the old start location is deleted, so a refused placement returns with
    // the old one still in place. Both steps go into the same undo action.
    PlacedObject* record = AddObject(key, undo, true, &settings, 0);
    if (record == nullptr) return nullptr;
    // Must follow directly: FindStartLocation and the colour code below depend on these flags.
    SetKindFlags(*record);
    const PlacementKey added = record->key;
    if (startLocation && previous >= 0) {
        // The last record fills the gap of a deleted one: the new record is found again after.
        DeleteObject(previousKey, undo, nullptr, false);
        DeleteQueued();
        const std::int32_t index = FindByKey(added);
        record = index >= 0 ? &At(index) : nullptr;
        if (editor_ != nullptr) editor_->StartLocationsChanged();
    } else if (!startLocation && editor_ != nullptr) {
        editor_->SetUpPlacedUnit(*record);
    }
    if (record == nullptr) return nullptr;
    if (IsRandomPlaceholderCode(code)) {
        // A new placeholder starts without a chosen type, so ResolvedCode gives 0 for it. This
        // comes after the editor's set-up, which therefore cannot leave a choice behind.
        record->layerWords[1] = 0;
        record->layerWords[2] = 0;
    }
    SetTint(*record);
    return record;
}

PlacedObject* UnitLayer::AddUnitSimple(const TypeCode code, const Vector3& position,
                                       CompoundUndoAction* const undo) {
    return AddUnit(code, 0, position, 0, 0.0f, undo);
}

PlacedObject* UnitLayer::AddStartLocation(const int player, const Vector3& position,
                                          CompoundUndoAction* const undo) {
    return AddUnit(kStartLocationCode, player, position, 0, 0.0f, undo);
}

// --- Owners and colours ---------------------------------------------------------------------------

void UnitLayer::SetOwner(const std::int32_t index, const int player, CompoundUndoAction* const undo) {
    if (index < 0 || index >= Count()) return;
    // Items have no owner to change. An unchanged owner returns early too, so no empty undo step
    // is added and the map is not marked modified.
    if ((At(index).flags & kPlacedItem) != 0 || At(index).settings.owner == player) return;
    std::int32_t target = index;
    if ((At(index).flags & kPlacedStartLocation) != 0) {
        // A player keeps one start location: if the new owner already has one, that one is
        // deleted. The deletion can move records, so this record is found again by its key.
        const std::int32_t other = FindStartLocation(player);
        if (other >= 0 && other != index) {
            const PlacementKey mine = At(index).key;
            DeleteObject(At(other).key, undo, nullptr, false);
            target = FindByKey(mine);
            if (target < 0) return;
        }
        if (editor_ != nullptr) editor_->StartLocationsChanged();
    }
    PlacedObject& record = At(target);
    // A full copy is taken before the owner changes, because the undo action is built from the
    // state before and the state after.
    const PlacedObject before = record;
    record.settings.owner = static_cast<std::int16_t>(player);
    if (undo != nullptr && Client() != nullptr)
        undo->Add(Client()->MakePlacedObjectUndo(*this, &before, &record));
    SettingsChangedByKey(player, record);
    // The tint and the team colour are worked out from the owner, so both have to follow the
    // assignment.
    SetTint(record);
    ApplyPlayerColour(record);
    SetModified(true);
}

void UnitLayer::SetOwnerOfSelected(const int player, CompoundUndoAction* const undo) {
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (IsSelected(i)) SetOwner(i, player, undo);
    }
}

int UnitLayer::DisplayPlayer(const PlacedObject& record) const {
    // Gives the player whose colour the model wears, which need not be the owner. A colour stored
    // on the record wins if the type allows one (-1 means none stored), then a player fixed by the
    // type's data, and last the owner.
    const int kind = RecordKind(record);
    if (kind == kPlacedItemKind || kind == kPlacedStartLocationKind || units_ == nullptr)
        return record.settings.owner;
    const TypeCode code = ResolvedCode(record);
    if (units_->GetIntField(code, kUsesLastPlayerSlot) != 0 && record.settings.colour != -1)
        return record.settings.colour;
    const std::int32_t fixed = units_->GetIntField(code, kFixedPlayerSlot);
    // A missing field reads 0, which is a player: only a row that names one counts.
    if (units_->HasCode(code, 0) && fixed != -1 && fixed != 0) return fixed;
    return record.settings.owner;
}

std::uint32_t UnitLayer::Tint(const PlacedObject& record) {
    if ((record.flags & kPlacedItem) != 0) return GetStandardColor(8, kOpaqueAlphaLevel);
    // Owners past the colour slots share one standard colour, so GetPlayerColor is asked only for
    // numbers below the slot count.
    if (record.settings.owner >= kPlayerColorSlotCount) return GetStandardColor(6, kOpaqueAlphaLevel);
    return GetPlayerColor(record.settings.owner, kOpaqueAlphaLevel);
}

std::uint32_t UnitLayer::PlaceholderColour(const int player) {
    const std::uint32_t colour = GetPlayerColor(player, kOpaqueAlphaLevel);
    // Alpha is kept; only red, green and blue are recomputed.
    std::uint32_t out = colour & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const float c = static_cast<float>((colour >> shift) & 0xFFu);
        // A full channel of 255 gives exactly kPlaceholderBrightness, and each point below 255
        // takes kPlaceholderFade off. The result is clamped before the cast, because converting a
        // negative float to an unsigned integer is undefined and a value above 255 would spill
        // into the next channel.
        const float value = names::kPlaceholderBrightness - (255.0f - c) * names::kPlaceholderFade;
        out |= static_cast<std::uint32_t>(value < 0.0f ? 0.0f : value > 255.0f ? 255.0f : value) << shift;
    }
    return out;
}

std::uint32_t UnitLayer::RecordColour(const PlacedObject& record) const {
    // Only a placeholder without a chosen type gets the faded player colour.
    if (IsRandomPlaceholderCode(record.key.code) && ResolvedCode(record) == 0)
        return PlaceholderColour(record.settings.owner);
    // White with full alpha leaves the model's own colours unchanged.
    if (!IsUnitOrBuilding(record) || units_ == nullptr) return 0xFFFFFFFFu;
    std::uint32_t colour = units_->GetTintColor(ResolvedCode(record));
    // The extra tint marks units, not buildings, whose range setting is still the default, and
    // only while the switch is on.
    if (tintSwitch_ && RecordKind(record) == kPlacedUnit &&
        record.settings.range == names::kDefaultUnitRange) {
        const std::uint32_t modulate =
            StringTable::GetColor(names::kUnitLayerTextSection, names::kUnitTintColorKey);
        std::uint32_t out = colour & 0xFF000000u;
        for (const int shift : {16, 8, 0}) {
            // Channels are multiplied as fractions of 255: 128 with 128 gives 16384 / 255 = 64,
            // while 255 leaves the other factor unchanged. The alpha comes from the type's colour
            // alone.
            out |= (((colour >> shift) & 0xFFu) * ((modulate >> shift) & 0xFFu) / 255u) << shift;
        }
        colour = out;
    }
    return colour;
}

void UnitLayer::ApplyPlayerColour(PlacedObject& record) {
    // Items and owners above the neutral number keep their present colours. Past this test the
    // team colour is updated even when no model is loaded.
    if ((record.flags & kPlacedItem) != 0 || record.settings.owner > kNeutralOwner) return;
    if (record.model != nullptr) record.model->SetPlayerColour(DisplayPlayer(record));
    UpdateTeamColour(record);
}

void UnitLayer::SetTint(PlacedObject& record) {
    record.tint = Tint(record);
}

// --- Placement ------------------------------------------------------------------------------------

void UnitLayer::SnapPosition(PlacedObject& record) const {
    const int kind = RecordKind(record);
    // Start locations snap like buildings. Units are left exactly where they were put, and items
    // only have their facing fixed.
    if ((kind == kPlacedBuilding || kind == kPlacedStartLocationKind) &&
        (record.settings.settingsFlags & kSettingsNoFootprint) == 0) {
        if (ground_ != nullptr)
            SnapToBuildGrid(*ground_, record.footprintWidth, record.footprintHeight, record.key.facing,
                            record.key.x, record.key.y);
    } else if (kind == kPlacedItemKind) {
        record.key.facing = names::kItemFacing;
    }
}

float UnitLayer::SnapStep(const std::int32_t index) const {
    if (index < 0 || index >= Count()) return DefaultSnapStep();
    return RecordSnapStep(At(index));
}

float UnitLayer::RecordSnapStep(const PlacedObject& record) const {
    const int kind = RecordKind(record);
    // The same condition as in SnapPosition. The two must change together, or an object would move
    // by one step and then snap to another.
    if ((kind == kPlacedBuilding || kind == kPlacedStartLocationKind) &&
        (record.settings.settingsFlags & kSettingsNoFootprint) == 0)
        return names::kBuildGridStep;
    return DefaultSnapStep();
}

// --- Selection ------------------------------------------------------------------------------------

std::int32_t UnitLayer::LevelOf(const std::int32_t index) const {
    if (index < 0 || index >= Count()) return -1;
    const PlacedObject& record = At(index);
    const TypeCode code = record.key.code;
    const int kind = RecordKind(record);
    // A random item has no row of its own to read a level from, so it falls through to -1.
    if (kind == kPlacedItemKind && items_ != nullptr && !IsRandomPlaceholderCode(code))
        return items_->GetIntField2(code);
    if (!IsUnitOrBuilding(record) || units_ == nullptr) return -1;
    // A hero's level belongs to the placed record, while other units take theirs from the type.
    // Types of the playable races show none and give -1.
    if (IsHeroCode(code)) return record.settings.level;
    if (units_->GetRaceIndex(code) < 0 || units_->IsOtherRace(code)) return units_->GetLevel(code);
    return -1;
}

void UnitLayer::SelectionStatus(char* const buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    std::int32_t selected = 0;
    std::int32_t last = -1;
    // -2 means nothing seen yet, while -1 is a real answer: an item without owner or an object
    // without level.
    int owner = -2;
    bool ownerVaries = false;
    int level = -2;
    bool levelVaries = false;
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!IsSelected(i)) continue;
        ++selected;
        last = i;
        const int own = (At(i).flags & kPlacedItem) != 0 ? -1 : At(i).settings.owner;
        if (owner == -2) owner = own;
        // The first selected object sets the value and the others are compared with it. A unit of
        // owner 3 beside an item compares 3 with -1, so the owner varies.
        ownerVaries |= owner != own;
        const int lv = LevelOf(i);
        if (level == -2) level = lv;
        levelVaries |= level != lv;
    }
    if (selected == 0) return;
    std::string status;
    char text[kGameTextSize];
    // The label names one object, so it appears only for a selection of one; a larger selection
    // shows just the common owner and level.
    if (selected == 1) {
        GetObjectLabel(last, text, sizeof text);
        status = text;
    }
    char label[kGameTextSize];
    char varies[kGameTextSize];
    LayerText(names::kVariesKey, varies, sizeof varies);
    LayerText(names::kOwnerLabelKey, label, sizeof label);
    std::string ownerText = varies;
    if (!ownerVaries && owner >= 0) {
        // Owners are numbered from 0 inside and shown from 1, so owner 0 without a name of its own
        // is shown as number 1.
        if (editor_ == nullptr || !editor_->GetPlayerName(owner, text, sizeof text))
            std::snprintf(text, sizeof text, names::kDefaultPlayerNameFormat, owner + 1);
        ownerText = text;
        // A colour name is added only for owners 0 to 11.
        if (owner < 12) {
            char colour[kGameTextSize];
            GetPlayerColorName(owner, colour, sizeof colour);
            char withColour[2 * kGameTextSize];
            std::snprintf(withColour, sizeof withColour, names::kOwnerColourFormat, colour, owner + 1);
            ownerText += withColour;
        }
    }
    // Left out when all selected objects are items, whose common owner is -1. The separator goes
    // in only after earlier text, so the line never begins with one.
    if (ownerVaries || owner >= 0)
        status += (status.empty() ? "" : names::kStatusSeparator) + std::string(label) + " " + ownerText;
    if (levelVaries || level >= 0) {
        LayerText(names::kLevelLabelKey, label, sizeof label);
        status += (status.empty() ? "" : names::kStatusSeparator) + std::string(label) + " " +
                  (levelVaries ? std::string(varies) : std::to_string(level));
    }
    std::snprintf(buffer, size, "%s", status.c_str());
}

bool UnitLayer::ShowFilter(const PlacedObject& record, const std::uint32_t flags) const {
    // Bit 0x100 makes the answer depend on whether the layer is shown, and bit 0x10 is then not
    // looked at. With neither bit nothing passes.
    if ((flags & 0x100u) != 0) {
        if (!IsShown()) return false;
    } else if ((flags & 0x10u) == 0) {
        return false;
    }
    // Bit 0x40 asks for the stricter choice below. So 0x10 alone passes every record, while 0x50
    // drops start locations, gold mines and neutral buildings of no playable race.
    if ((flags & 0x40u) == 0) return true;
    if ((record.flags & kPlacedStartLocation) != 0) return false;
    const TypeCode code = ResolvedCode(record);
    // Units, items and placeholders without a chosen type pass here; only real buildings are
    // judged further.
    if (units_ == nullptr || RecordKind(record) != kPlacedBuilding || code == 0) return true;
    if (units_->HasAbility(code, kGoldMineAbility)) return false;
    const bool playable = units_->GetRaceIndex(code) >= 0 && !units_->IsOtherRace(code);
    return !(record.settings.owner == kNeutralOwner && !playable);
}

// Despite the name, the test is whether the type's move-kind text is present and not empty.
bool UnitLayer::IsHeroLike(const PlacedObject& record) const {
    if (RecordKind(record) != kPlacedUnit || IsRandomPlaceholderCode(record.key.code) || units_ == nullptr)
        return false;
    char text[kGameTextSize];
    return units_->GetStringField(ResolvedCode(record), kMoveKindSlot, text, sizeof text) != 0 &&
           text[0] != '\0';
}

// --- Per-record answers ---------------------------------------------------------------------------

bool UnitLayer::ModelName(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    const int kind = RecordKind(record);
    if (kind == kPlacedStartLocationKind) {
        // The model depends on the owner's race, so a start location's type has to be refreshed
        // when that race changes, as RefreshStartLocation does.
        GetStartLocationModel(PlayerRace(record.settings.owner), buffer, size);
        return true;
    }
    const TypeCode code = ResolvedCode(record);
    // Once a type has been chosen, the placeholder goes on below and shows that type's model.
    if (IsRandomPlaceholderCode(record.key.code) && code == 0) {
        LayerText(names::kPlaceholderModelKey, buffer, size);
        return true;
    }
    // The kind is tested beside the flag because a random item never carries the flag.
    if ((record.flags & kPlacedItem) != 0 || kind == kPlacedItemKind) {
        return items_ != nullptr && items_->GetStringField0(code, buffer, size) != 0 && buffer[0] != '\0';
    }
    if (units_ == nullptr) return false;
    units_->GetModelPath(code, buffer, size);
    return buffer[0] != '\0';
}

float UnitLayer::TypeModelScale(const TypeCode code) const {
    // Comes before the placeholder test, so a random item has scale 1 too; only random units and
    // buildings read the placeholder scale.
    if (GetPlacedCodeKind(code) == kPlacedItemKind) return 1.0f;
    if (IsRandomPlaceholderCode(code))
        return StringTable::GetFloat(names::kUnitLayerTextSection, names::kPlaceholderScaleKey);
    const float scale = units_ != nullptr ? units_->GetFloatField(code, kModelScaleSlot) : 0.0f;
    // A missing or zero field must not shrink the model to nothing, so anything not above 0 counts
    // as 1.
    return scale > 0.0f ? scale : 1.0f;
}

bool UnitLayer::ShadowName(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    const int kind = RecordKind(record);
    if (kind == kPlacedStartLocationKind) {
        LayerText(names::kStartLocationShadowKey, buffer, size);
        return true;
    }
    // Tested before IsUnitOrBuilding, which refuses every placeholder. Random units and random
    // items thus end without a shadow.
    if (record.key.code == kRandomBuildingCode) {
        LayerText(names::kRandomBuildingShadowKey, buffer, size);
        return true;
    }
    if (!IsUnitOrBuilding(record) || units_ == nullptr ||
        (record.settings.settingsFlags & kSettingsNoFootprint) != 0)
        return false;
    return units_->GetFile35(ResolvedCode(record), buffer, size);
}

bool UnitLayer::FootprintImage(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    const int kind = RecordKind(record);
    if (kind == kPlacedStartLocationKind || kind == kPlacedItemKind || units_ == nullptr) return false;
    const TypeCode code = ResolvedCode(record);
    // A placeholder without a chosen type has no row to take an image from.
    if (code == 0) return false;
    // A standing building covers what the game's pathing stamps for it; an uprooted one and a
    // unit cover no cells.
    if (units_->IsBuilding(code) && (record.settings.settingsFlags & kSettingsNoFootprint) == 0)
        return units_->GetPathTexture(code, buffer, size);
    return units_->GetFile22Or23(code, buffer, size, true);
}

bool UnitLayer::FootprintApplies(const PlacedObject& record) const {
    // Judged by the record's own code, so a random building counts as well.
    return RecordKind(record) == kPlacedBuilding &&
           (record.settings.settingsFlags & kSettingsNoFootprint) == 0;
}

bool UnitLayer::GroundTexture(const PlacedObject& record, char* const buffer, const std::size_t size,
                              bool& painted, float& markSize) const {
    const int kind = RecordKind(record);
    if (kind == kPlacedStartLocationKind || kind == kPlacedItemKind || units_ == nullptr) return false;
    if ((record.settings.settingsFlags & kSettingsNoFootprint) != 0) return false;
    const TypeCode code = ResolvedCode(record);
    // Returning false leaves painted and markSize unwritten; they hold something only after true.
    if (code == 0 || !units_->GetFile21(code, buffer, size)) return false;
    painted = kind == kPlacedBuilding;
    float width = 0.0f;
    float height = 0.0f;
    units_->GetFloatPair26(code, width, height);
    // The mark is square: the height is read because the call gives both, and then dropped.
    markSize = width;
    return true;
}

float UnitLayer::SelectionCircleSize(const PlacedObject& record) const {
    const int kind = RecordKind(record);
    const float scale = StringTable::GetFloat(names::kUnitLayerTextSection, names::kSelectionScaleKey);
    // Start locations and real items have no unit row to scale by, so they use the base size
    // unchanged.
    if (kind == kPlacedStartLocationKind ||
        (kind == kPlacedItemKind && !IsRandomPlaceholderCode(record.key.code)))
        return names::kBaseSelectionSize;
    const TypeCode code = ResolvedCode(record);
    if (units_ == nullptr || code == 0) return names::kBaseSelectionSize;
    // The type's value scales the base circle (the data's slot of that name).
    return units_->GetFloatField(code, kSelectionScaleSlot) * names::kBaseSelectionSize * scale;
}

void UnitLayer::TiltLimits(const PlacedObject& record, float& maxPitch, float& maxRoll,
                           float& sampleDistance) const {
    // Zeroed first, so every early return means an object that stays upright. The sample distance
    // remains 0 in all cases.
    maxPitch = 0.0f;
    maxRoll = 0.0f;
    sampleDistance = 0.0f;
    const int kind = RecordKind(record);
    const TypeCode code = ResolvedCode(record);
    if (kind == kPlacedStartLocationKind || (record.flags & kPlacedItem) != 0 || units_ == nullptr ||
        code == 0 || !units_->HasCode(code, 0))
        return;
    // The columns are in degrees and callers get radians: 45 becomes about 0.785.
    maxPitch = units_->GetFloatFieldByName(code, names::kUnitMaxPitchColumn, -1) * names::kDegreesToRadians;
    maxRoll = units_->GetFloatFieldByName(code, names::kUnitMaxRollColumn, -1) * names::kDegreesToRadians;
}

float UnitLayer::HeightSampleRadius(const PlacedObject& record) const {
    const int kind = RecordKind(record);
    if (kind == kPlacedStartLocationKind) return 0.0f;
    // Asked before the item test, so a random item takes the placeholder radius and not the item
    // one.
    if (IsRandomPlaceholderCode(record.key.code))
        return StringTable::GetFloat(names::kUnitLayerTextSection, names::kPlaceholderSampleRadiusKey);
    if (kind == kPlacedItemKind) return names::kItemSampleRadius;
    if (units_ == nullptr) return 0.0f;
    return units_->GetFloatFieldByName(record.key.code, names::kUnitSampleRadiusColumn, -1);
}

bool UnitLayer::NeedsClickTarget(const PlacedObject& record) const {
    return IsUnitOrBuilding(record) && units_ != nullptr &&
           units_->GetIntFieldByName(record.key.code, names::kUnitClickHelperColumn, -1) != 0;
}

bool UnitLayer::MayDraw(const PlacedObject& record) const {
    if (RecordKind(record) != kPlacedStartLocationKind) return true;
    // A temporary start location is drawn even while start locations are hidden, so the one being
    // placed stays visible.
    return record.IsTemporary() || startLocationsShown_;
}

void UnitLayer::ListedTexts(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return;
    buffer[0] = '\0';
    if (!IsUnitOrBuilding(record) || RecordKind(record) != kPlacedBuilding || units_ == nullptr) return;
    char list[kGameTextSize];
    if (units_->GetStringFieldByName(record.key.code, names::kUnitListedColumn, list, sizeof list, -1) == 0)
        return;
    std::string out;
    const std::string text = list;
    std::size_t start = 0;
    // Cuts the list at its commas; the end of the text closes the last entry. "a,b,,c" gives a and
    // b and stops at the empty entry. "a," has start equal to the size on its second turn, which
    // yields an empty entry and also stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, comma - start);
        // An empty entry ends the list; the none marker counts as empty.
        if (entry.empty() || entry == object_data_names::kNoneText) break;
        // The separator goes before each entry, so a result that is not empty starts with one and
        // can be appended directly to other text.
        out += names::kListedTextSeparator + entry;
        start = comma + 1;
    }
    std::snprintf(buffer, size, "%s", out.c_str());
}

bool UnitLayer::AnimationName(const PlacedObject& record, char* const buffer, const std::size_t size) const {
    if (buffer == nullptr || size == 0) return false;
    buffer[0] = '\0';
    // Only placeholders are animated by the layer; false tells the caller that no name is given
    // for the others.
    if (!IsRandomPlaceholderCode(record.key.code)) return false;
    const char* name = nullptr;
    // The alternate flag comes first, then the play-once request in layerWords[3], then the cycle.
    // SequenceEnded clears them in the same order, so the two must be kept in step.
    if ((record.flags & names::kPlaceholderAlternateFlag) != 0) {
        name = names::kPlaceholderAlternateAnimation;
    } else if (record.layerWords[3] > 0) {
        name = names::kPlaceholderOnceAnimation;
    } else {
        const std::int32_t state = record.layerWords[0];
        // A state outside 0 to 3 reads as 0, which keeps the index inside the array: a stored 7
        // plays entry 0.
        name = names::kPlaceholderCycle[state >= 1 && state <= 3 ? state : 0];
    }
    std::snprintf(buffer, size, "%s", name);
    return true;
}

void UnitLayer::SequenceEnded(PlacedObject& record) {
    if (!IsRandomPlaceholderCode(record.key.code)) return;
    if ((record.flags & names::kPlaceholderAlternateFlag) != 0) {
        // The cycle state is not touched when an alternate or a play-once sequence ends, so the
        // cycle resumes where it was interrupted.
        record.flags &= ~names::kPlaceholderAlternateFlag;
    } else if (record.layerWords[3] > 0) {
        record.layerWords[3] = 0;
    } else {
        const std::int32_t state =
            record.layerWords[0] >= 1 && record.layerWords[0] <= 3 ? record.layerWords[0] : 0;
        // Runs 0, 1, 2, 3 and back to 0, one step for each finished sequence. The cycle flag is
        // set in states 1 to 3 and cleared on the return to 0.
        record.layerWords[0] = (state + 1) % 4;
        if (record.layerWords[0] != 0) {
            record.flags |= names::kPlaceholderCycleFlag;
        } else {
            record.flags &= ~names::kPlaceholderCycleFlag;
        }
    }
    // Started last, because AnimationName picks the next sequence from the flags and words just
    // changed.
    StartLayerAnimation(record);
}

// --- Terrain --------------------------------------------------------------------------------------

void UnitLayer::RefreshObjectsAtPoint(const std::int32_t /*point*/) {}

void UnitLayer::PathingChanged(const WorldRect& area) {
    RefreshFootprintsIn(area);
}

int UnitLayer::RefreshArea(const WorldRect& area) {
    // The null first argument leaves the area as the only limit on which heights are refreshed.
    RefreshHeights(nullptr, &area);
    return 0;
}

void UnitLayer::DeleteMarkedObjects(CompoundUndoAction* const undo, const bool quiet) {
    DeleteMarked(undo, quiet);
}

}  // namespace tessera
