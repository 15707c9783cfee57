// The placed-objects file of a layer: written at version 7 with unit-data sub-version 9; versions
// 1 to 7 (later ones like 7) and sub-versions 0 to 9 read.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/editor_mode.h"
#include "base/type_code.h"
#include "base/editor_support/wait_panels.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"
#include "world/placed/placed_object_layer.h"
#include "world/world_names.h"
#include "world/world_type_data.h"

namespace tessera {
namespace {

namespace names = world_names;
using platform::objects::MemoryStream;

constexpr std::uint32_t kMagicSize = 4;
// Bytes every record holds whatever its version: code, variation and seven floats.
constexpr std::uint32_t kRecordKeyBytes = 4 + 4 + 7 * 4;
// The unit data block's leading fields (owner, flags, two values), and what sub-version 0 adds.
constexpr std::uint32_t kUnitDataHeadBytes = 2 + 4 + 4 + 4;
// Sub-version 0 has this block in place of the lists and later fields.
constexpr std::uint32_t kOldUnitDataPadding = 42;
// One list entry on file: a 4-byte code and a 32-bit number. An ability entry has a second number.
constexpr std::uint32_t kPairBytes = 8;
constexpr std::uint32_t kAbilityBytes = 12;

// Returns false when the count is refused or the entries run past the end; the list may then be
// partly filled, so callers drop it.
bool ReadChoices(MemoryStream& stream, std::vector<RandomChoice>& list) {
    std::uint32_t count = 0;
    if (!ReadCount(stream, kPairBytes, count)) return false;
    list.resize(count);
    for (RandomChoice& choice : list) {
        choice.code = ReadCodeChars(stream);
        choice.chance = stream.ReadUInt32();
    }
    return !stream.Failed();
}

void WriteChoices(MemoryStream& stream, const std::vector<RandomChoice>& list) {
    stream.WriteInt32(static_cast<std::int32_t>(list.size()));
    for (const RandomChoice& choice : list) {
        WriteCodeChars(stream, choice.code);
        stream.WriteUInt32(choice.chance);
    }
}

// Writing when the flag is nonzero, reading otherwise. The user pointer must be the layer, as Save
// passes it.
int StreamCallback(MemoryStream& stream, const int writing, void* user) {
    auto* layer = static_cast<PlacedObjectLayer*>(user);
    return writing != 0 ? layer->WriteStream(stream) : layer->ReadStream(stream);
}

// The loading progress text: records done and the count.
void ProgressText(const std::uint32_t done, const std::uint32_t count, char* buffer, const std::size_t size) {
    platform::support::StrPrintF(buffer, size, names::kProgressFormat, done, count);
}

}  // namespace

// Reads one unit data block into a local and moves it out only after everything was read, so a
// failure returns 0 and leaves the caller's settings untouched. Fields must be read in the order
// WriteUnitData writes them, since nothing in the block marks where a field starts.
int PlacedObjectLayer::ReadUnitData(MemoryStream& stream, const std::int32_t subVersion,
                                    PlacedObjectSettings& settings) {
    PlacedObjectSettings read;
    const std::int32_t s = subVersion;
    read.owner = stream.ReadInt16();
    read.settingsFlags = stream.ReadUInt32();
    read.hitPoints = stream.ReadInt32();
    read.mana = stream.ReadInt32();
    // Both values are in the file at every sub-version and have to be read to keep the position
    // right, but before 4 they're replaced by -1.
    if (s < 4) {
        read.hitPoints = -1;
        read.mana = -1;
    }
    // Values for fields that older sub-versions lack; the reads below overwrite them where the
    // file has them.
    read.amount = GetDefaultResourceAmount();
    read.range = names::kDefaultUnitRange;
    read.level = 1;
    if (s == 0) {
        stream.ReadBytes(nullptr, kOldUnitDataPadding);
    } else {
        std::uint32_t sets = 0;
        // The smallest set is 4 bytes: an entry count of 0 and nothing more.
        if (!ReadCount(stream, 4, sets)) return 0;
        read.dropSets.resize(sets);
        for (ItemDropSet& set : read.dropSets) {
            std::uint32_t entries = 0;
            if (!ReadCount(stream, kPairBytes, entries)) return 0;
            set.resize(entries);
            for (ItemDropEntry& entry : set) {
                entry.item = ReadCodeChars(stream);
                entry.chance = stream.ReadUInt32();
            }
        }
        if (s >= 2) read.amount = stream.ReadUInt32();
        if (s >= 3) {
            read.range = stream.ReadFloat();
            // Sub-versions 3 to 5 keep only the default range as stored; another value becomes one
            // fixed replacement. From 6 on the stored range stands.
            if (s <= 5 && read.range != names::kDefaultUnitRange) read.range = names::kOldRangeReplacement;
        }
        if (s >= 5) {
            read.level = stream.ReadInt32();
            std::uint32_t items = 0;
            if (!ReadCount(stream, kPairBytes, items)) return 0;
            read.inventory.resize(items);
            for (InventoryItem& item : read.inventory) {
                item.slot = stream.ReadInt32();
                item.item = ReadCodeChars(stream);
            }
            std::uint32_t abilities = 0;
            if (!ReadCount(stream, kAbilityBytes, abilities)) return 0;
            read.abilities.resize(abilities);
            for (PlacedAbility& ability : read.abilities) {
                ability.code = ReadCodeChars(stream);
                ability.enabled = stream.ReadInt32();
                ability.level = stream.ReadInt32();
            }
        }
        // Only sub-version 7 stores the list without a kind before it, so the kind is derived: an
        // empty list means none.
        if (s == 7) {
            if (!ReadChoices(stream, read.randomList)) return 0;
            read.randomKind = read.randomList.empty() ? kRandomKindNone : kRandomKindList;
        }
        if (s >= 8) {
            // The kind decides which fields follow. For a kind not named here nothing more is
            // read, just as the writer adds nothing.
            read.randomKind = stream.ReadInt32();
            if (read.randomKind == kRandomKindLevel) {
                read.randomLevel = stream.ReadInt32();
            } else if (read.randomKind == kRandomKindGroup) {
                read.randomGroup = stream.ReadInt32();
                read.randomColumn = stream.ReadInt32();
            } else if (read.randomKind == kRandomKindList) {
                if (!ReadChoices(stream, read.randomList)) return 0;
            }
        }
        if (s >= 9) {
            read.colour = stream.ReadInt32();
            read.waygateTarget = stream.ReadInt32();
        }
    }
    // One check covers the plain reads above, because the stream remembers a failed read.
    if (stream.Failed()) return 0;
    settings = std::move(read);
    return 1;
}

// Mirrors ReadUnitData field by field: a change to the order or to a sub-version condition has to
// be made in both, or all that follows in the file is read from the wrong position.
int PlacedObjectLayer::WriteUnitData(MemoryStream& stream, const std::int32_t subVersion,
                                     const PlacedObjectSettings& settings) {
    const std::int32_t s = subVersion;
    stream.WriteInt16(settings.owner);
    stream.WriteUInt32(settings.settingsFlags);
    stream.WriteInt32(settings.hitPoints);
    stream.WriteInt32(settings.mana);
    // The reader skips exactly these 42 bytes, and nothing else follows at sub-version 0.
    if (s == 0) {
        const std::uint8_t padding[kOldUnitDataPadding] = {};
        stream.WriteBytes(padding, sizeof padding);
        return 1;
    }
    stream.WriteInt32(static_cast<std::int32_t>(settings.dropSets.size()));
    for (const ItemDropSet& set : settings.dropSets) {
        stream.WriteInt32(static_cast<std::int32_t>(set.size()));
        for (const ItemDropEntry& entry : set) {
            WriteCodeChars(stream, entry.item);
            stream.WriteUInt32(entry.chance);
        }
    }
    if (s >= 2) stream.WriteUInt32(settings.amount);
    if (s >= 3) stream.WriteFloat(settings.range);
    if (s >= 5) {
        stream.WriteInt32(settings.level);
        stream.WriteInt32(static_cast<std::int32_t>(settings.inventory.size()));
        for (const InventoryItem& item : settings.inventory) {
            stream.WriteInt32(item.slot);
            WriteCodeChars(stream, item.item);
        }
        stream.WriteInt32(static_cast<std::int32_t>(settings.abilities.size()));
        for (const PlacedAbility& ability : settings.abilities) {
            WriteCodeChars(stream, ability.code);
            stream.WriteInt32(ability.enabled);
            stream.WriteInt32(ability.level);
        }
    }
    // There is no kind field here, so a kind other than list is written as an empty list, which
    // reads back as none.
    if (s == 7)
        WriteChoices(stream, settings.randomKind == kRandomKindList ? settings.randomList
                                                                    : std::vector<RandomChoice>{});
    if (s >= 8) {
        stream.WriteInt32(settings.randomKind);
        if (settings.randomKind == kRandomKindLevel) {
            stream.WriteInt32(settings.randomLevel);
        } else if (settings.randomKind == kRandomKindGroup) {
            stream.WriteInt32(settings.randomGroup);
            stream.WriteInt32(settings.randomColumn);
        } else if (settings.randomKind == kRandomKindList) {
            WriteChoices(stream, settings.randomList);
        }
    }
    if (s >= 9) {
        stream.WriteInt32(settings.colour);
        stream.WriteInt32(settings.waygateTarget);
    }
    return 1;
}

// Turns a file record into a layer record, or returns null when the layer refuses it. The key is
// taken by value because its facing and height are adjusted here before AddObject sees it.
PlacedObject* PlacedObjectLayer::CreateFromFile(PlacementKey key, const LayerRecordData& data,
                                                const std::uint8_t fileFlags) {
    if (!AcceptFileRecord(data, key, fileFlags)) return nullptr;
    // Tested before the conversion below, because the replacement is in degrees and still has to
    // pass through it.
    if (key.facing == names::kFileFacingMarker) key.facing = names::kFileFacingMarkerDegrees;
    // Whole-number facings are degrees.
    if (std::floor(key.facing) == key.facing) key.facing *= names::kFileFacingFactor;
    std::uint32_t creationFlags = kCreateKeepId;
    if ((fileFlags & kFileExplicitHeight) != 0) {
        creationFlags |= kCreateExplicitHeight;
    } else if (terrain_ != nullptr) {
        // Without the explicit-height flag the stored z is replaced by the terrain's height at the
        // point, so the object follows terrain that changed since. A layer without a terrain keeps
        // the stored z.
        key.z = terrain_->GetCellHeight(key.x, key.y, names::kPlacementHeightParts);
    }
    PlacedObject* record = AddObject(key, nullptr, false, nullptr, creationFlags);
    if (record != nullptr) AfterFileRecord(*record);
    return record;
}

void PlacedObjectLayer::Progress(const std::uint32_t done, const std::uint32_t count) const {
    char text[64];
    ProgressText(done, count, text, sizeof text);
    // The product is formed in 64 bits: 50,000,000 records done times 100 is 5,000,000,000, too
    // large for 32. A count of 0 reports 100.
    const auto percent = static_cast<int>(count != 0 ? static_cast<std::uint64_t>(done) * 100 / count : 100);
    LoadingProgress(nullptr, percent, text);
    if (progressCallback_ != nullptr) progressCallback_(percent);
}

// Parses the whole layer file. With create false it reads the same bytes but adds nothing, which
// lets callers test a file first; both modes must therefore consume the stream identically.
int PlacedObjectLayer::ReadRecords(MemoryStream& stream, const bool create) {
    char magic[kMagicSize];
    stream.ReadBytes(magic, kMagicSize);
    if (stream.Failed() || std::memcmp(magic, names::kPlacedObjectsMagic, kMagicSize) != 0) return 0;
    std::uint32_t version = stream.ReadUInt32();
    if (stream.Failed() || version == 0) return 0;
    if (version > kPlacedObjectsVersion) version = kPlacedObjectsVersion;
    // The sub-version field exists from version 5 on; older files hold unit data in the form of
    // sub-version 0.
    const std::int32_t subVersion = version >= 5 ? stream.ReadInt32() : 0;
    if (subVersion < 0) return 0;
    // Whether unit data is present follows from the layer's kind and isn't stored, so a file has
    // to be read by a layer of the kind that wrote it.
    const bool unitData = version >= 2 && Kind() == kLayerKindUnits;

    const bool shown = IsShown();
    const std::uint32_t count = stream.ReadUInt32();
    // The least a record can take, to refuse a count the remaining bytes can't hold before memory
    // is reserved for it. A version 7 unit record needs at least 36 + 1 + 4 + 14 = 55 bytes, so
    // 1000 of them need 55,000.
    std::uint32_t minRecordBytes = kRecordKeyBytes + (version >= 6 ? 1 : 0) + (version >= 4 ? 4 : 0);
    if (unitData) minRecordBytes += kUnitDataHeadBytes;
    if (!CountFits(stream, count, minRecordBytes)) return 0;
    if (create && GetEditorModeFlag() != 0) objects_.reserve(objects_.size() + count);
    // Spaces out the progress calls: 250 records give a step of 10, so it's reported after records
    // 1, 10, 20 and so on.
    const std::uint32_t step = count < 100 ? 1 : (count < 1000 ? 10 : 100);

    for (std::uint32_t i = 0; i < count; ++i) {
        PlacementKey key;
        key.code = ReadCodeChars(stream);
        key.variation = static_cast<std::int32_t>(stream.ReadUInt32());
        key.x = stream.ReadFloat();
        key.y = stream.ReadFloat();
        key.z = stream.ReadFloat();
        key.facing = stream.ReadFloat();
        key.scaleX = stream.ReadFloat();
        key.scaleY = stream.ReadFloat();
        key.scaleZ = stream.ReadFloat();
        // Files before version 6 have no flags, and the 0 used instead lets the terrain set the
        // height.
        const std::uint8_t fileFlags = version >= 6 ? stream.ReadUInt8() : 0;
        LayerRecordData data;
        if (version >= 7 && !ReadRecordData(stream, version, data)) return 0;
        if (stream.Failed()) return 0;
        PlacedObject* record = create ? CreateFromFile(key, data, fileFlags) : nullptr;
        // The record may move when the next one is added: keep its index.
        const std::int32_t index = record != nullptr ? record->index : -1;
        if (record != nullptr && version >= 7) ApplyRecordData(*record, data);
        // Read even when no record was created, because the bytes have to be passed over to reach
        // the next record.
        if (unitData) {
            PlacedObjectSettings settings;
            if (ReadUnitData(stream, subVersion, settings) == 0) return 0;
            if (index >= 0) {
                At(index).settings = std::move(settings);
                SettingsChanged(At(index));
            }
        }
        if (version >= 4) {
            const std::int32_t id = stream.ReadInt32();
            // Replaces the id that AddObject gave with the saved one, so that ids held elsewhere
            // in the map still fit.
            if (index >= 0) At(index).id = id;
        }
        if (stream.Failed()) return 0;
        if (create && (i == 0 || (i + 1) % step == 0)) Progress(i + 1, count);
    }
    // Follows all the records and is present only for the doodad layer. The check pass parses it
    // too but drops the result.
    if (version >= 3 && Kind() == kLayerKindDoodads) {
        std::vector<ShapingDoodadEntry> list;
        if (ReadShapingDoodadList(stream, list) == 0) return 0;
        if (create) shapingDoodads_ = std::move(list);
    }
    if (create) {
        // Puts back the shown state noted before the records were added. Loading isn't an edit, so
        // the layer is left unmodified.
        SetShown(shown);
        modified_ = false;
    }
    return 1;
}

// Adds the stream's records to those already in the layer; Load is the one that clears first.
int PlacedObjectLayer::ReadStream(MemoryStream& stream) {
    // A first pass over the same bytes checks the whole file, so that a refused one adds nothing.
    MemoryStream check(stream.Data() + std::min(stream.Position(), stream.Length()), stream.Remaining());
    if (ReadRecords(check, false) == 0) return 0;
    return ReadRecords(stream, true);
}

// Returns 1 without reading when the layer may not load. Otherwise loading_ is set for the whole
// read, and AfterLoad runs whether or not the read succeeded.
int PlacedObjectLayer::Load(const char* baseName) {
    if (!MayLoad()) return 1;
    loading_ = true;
    const int result = LoadMapPart(
        baseName, FileExtension(),
        [](MemoryStream& stream, int, void* user) {
            PlacedObjectLayer& layer = *static_cast<PlacedObjectLayer*>(user);
            MemoryStream check(stream.Data(), stream.Length());
            if (layer.ReadRecords(check, false) == 0) return 0;
            // The old records go only after the check has passed, so a refused file leaves the
            // layer as it was.
            layer.RemoveAll();
            return layer.ReadRecords(stream, true);
        },
        this);
    loading_ = false;
    AfterLoad();
    return result;
}

int PlacedObjectLayer::Save(const char* baseName) {
    return SaveStreamToFile(baseName, FileExtension(), &StreamCallback, this);
}

namespace {

// Whole-number facings read as degrees (CreateFromFile): a facing of a whole number of radians
// other than none is written as the float just above it, so that it reads back as those radians
// and a map saved after its read saves the same again. Past 2^23 every float is whole.
float FileFacing(const float facing) {
    constexpr float kAllWhole = 8388608.0f;
    // 2.0 would read back as 2 degrees, so it's written as about 2.0000002, while 1.5 is written
    // unchanged. Zero needs no change, as it converts to itself.
    if (facing == 0.0f || std::floor(facing) != facing || std::fabs(facing) >= kAllWhole) return facing;
    return std::nextafter(facing, std::numeric_limits<float>::infinity());
}

}  // namespace

// Writes what ReadRecords parses, always at the newest version. The order of the fields is the
// format, so the two have to change together.
int PlacedObjectLayer::WriteStream(MemoryStream& stream) {
    stream.WriteBytes(names::kPlacedObjectsMagic, kMagicSize);
    stream.WriteUInt32(kPlacedObjectsVersion);
    stream.WriteInt32(kUnitDataSubVersion);
    // Leaves out temporary records and those with code 0. The count and the loop below share this
    // test, because the reader expects exactly as many records as the count says.
    auto saved = [](const PlacedObject& record) { return record.key.code != 0 && !record.IsTemporary(); };
    std::uint32_t count = 0;
    for (const PlacedObject& record : objects_) count += saved(record) ? 1 : 0;
    stream.WriteUInt32(count);
    const std::uint32_t slots = static_cast<std::uint32_t>(Count());
    // Progress here counts all slots, skipped ones included: 250 slots report at 1, 50, 100 and so
    // on up to 250.
    const std::uint32_t step = slots < 100 ? 5 : (slots < 1000 ? 50 : 500);
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& record = At(i);
        if (saved(record)) {
            const PlacementKey& key = record.key;
            WriteCodeChars(stream, key.code);
            // The cast keeps the bits, so a variation of -1 comes back as -1 when the reader casts
            // the other way.
            stream.WriteUInt32(static_cast<std::uint32_t>(key.variation));
            for (const float value :
                 {key.x, key.y, key.z, FileFacing(key.facing), key.scaleX, key.scaleY, key.scaleZ}) {
                stream.WriteFloat(value);
            }
            std::uint8_t fileFlags = 0;
            // Without a terrain there is no playable area to test against, and the bit stays
            // clear.
            if (terrain_ != nullptr && !terrain_->IsInsidePlayableArea(key.x, key.y))
                fileFlags |= kFileOutsidePlayable;
            if (RecordQuery(i) == 0) fileFlags |= kFileQueryZero;
            // Without this bit the reader would replace the saved z with the terrain's height.
            if ((record.flags & kPlacedExplicitHeight) != 0) fileFlags |= kFileExplicitHeight;
            stream.WriteUInt8(fileFlags);
            if (!WriteRecordData(stream, record)) return 0;
            if (Kind() == kLayerKindUnits) WriteUnitData(stream, kUnitDataSubVersion, record.settings);
            stream.WriteInt32(record.id);
        }
        const auto done = static_cast<std::uint32_t>(i + 1);
        if (done == 1 || done % step == 0) Progress(done, slots);
    }
    if (Kind() == kLayerKindDoodads && WriteShapingDoodadList(stream, shapingDoodads_) == 0) return 0;
    modified_ = false;
    return 1;
}

}  // namespace tessera
