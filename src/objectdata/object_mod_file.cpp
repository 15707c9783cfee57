// The change file of a map: the object data change store read from and written to bytes.
#include <string>

#include "base/desktop_files.h"
#include "base/type_code.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_mod_store.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/files.h"

namespace tessera {

namespace names = object_data_names;
using platform::objects::MemoryStream;

namespace {

constexpr std::uint32_t kObjectHeaderBytes = 12;
// fieldCode and kind: a record of a kind the game does not know carries no value.
constexpr std::uint32_t kShortestRecordBytes = 8;

// A count that the bytes left cannot hold (each item at least minBytes) puts the stream into its
// overrun state, so nothing is allocated for it.
bool CountFits(MemoryStream& stream, const std::int32_t count, const std::uint32_t minBytes) {
    if (count >= 0 && static_cast<std::uint64_t>(count) * minBytes <= stream.Remaining()) return true;
    stream.MarkFailed();
    return false;
}

}  // namespace

bool ObjectModStore::ReadFieldMod(MemoryStream& stream, const std::int32_t version, FieldMod& record) {
    record.fieldCode = ReadCodeChars(stream);
    record.kind = stream.ReadInt32();
    switch (record.kind) {
        case 0:
            record.intValue = stream.ReadInt32();
            record.realValue = static_cast<Real>(record.intValue);
            break;
        case 1:
            record.floatValue = stream.ReadFloat();
            break;
        case 2:
            record.realValue = stream.ReadFloat();
            break;
        case 3: {
            // At most kFieldTextSize - 1 characters: a longer text is refused, never cut.
            std::size_t length = 0;
            for (;;) {
                const std::uint8_t c = stream.ReadUInt8();
                if (stream.Failed()) return false;
                if (c == 0) break;
                if (length + 1 >= sizeof record.text) {
                    stream.MarkFailed();
                    return false;
                }
                record.text[length++] = static_cast<char>(c);
            }
            record.text[length] = '\0';
            break;
        }
        default:
            // Kept as it stands, so a save writes it back as it came.
            break;
    }
    record.originCode = version != 0 ? ReadCodeChars(stream) : 0;
    return !stream.Failed();
}

bool ObjectModStore::ReadObject(MemoryStream& stream, const std::int32_t version, ModifiedObject& object) {
    object.baseCode = ReadCodeChars(stream);
    object.newCode = ReadCodeChars(stream);
    const std::int32_t count = stream.ReadInt32();
    const std::uint32_t minRecord = kShortestRecordBytes + (version != 0 ? 4 : 0);
    if (stream.Failed() || !CountFits(stream, count, minRecord)) return false;
    object.mods.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<FieldMod>();
        if (!ReadFieldMod(stream, version, *record)) return false;
        object.mods.push_back(std::move(record));
    }
    return true;
}

bool ObjectModStore::ReadStream(MemoryStream& stream) {
    const std::int32_t version = stream.ReadInt32();
    // Every version reads as the one written, version 0 without the origin codes: the counts and
    // kinds are taken as they stand, and only what the bytes cannot hold is refused.
    if (stream.Failed()) return false;
    std::vector<ModifiedObject> lists[2];
    for (int list = 0; list < 2; ++list) {
        const std::int32_t count = stream.ReadInt32();
        if (stream.Failed() || !CountFits(stream, count, kObjectHeaderBytes)) return false;
        lists[list].resize(static_cast<std::size_t>(count));
        for (ModifiedObject& object : lists[list]) {
            if (!ReadObject(stream, version, object)) return false;
        }
    }
    changed_ = std::move(lists[0]);
    custom_ = std::move(lists[1]);
    dirty_ = false;
    checksumStale_ = true;
    return true;
}

bool ObjectModStore::ReadFile(const std::uint8_t* data, const std::size_t size) {
    if (data == nullptr || size > UINT32_MAX) return false;
    MemoryStream stream(data, static_cast<std::uint32_t>(size));
    return ReadStream(stream);
}

int ObjectModStore::Load(const char* baseName) {
    if (baseName == nullptr) return 0;
    const std::string name = std::string(baseName) + names::kChangeFileExtension;
    char* data = nullptr;
    std::size_t size = 0;
    // The open archives first (a loaded map among them), then a plain path.
    if (!platform::support::LoadFile(name.c_str(), &data, &size)) return 0;
    const bool read = ReadFile(reinterpret_cast<const std::uint8_t*>(data), size);
    platform::support::FreeFileData(data);
    return read ? 1 : 0;
}

bool ObjectModStore::WriteStream(MemoryStream& stream) const {
    bool ok = stream.WriteInt32(names::kChangeFileVersion);
    for (const std::vector<ModifiedObject>* const objects : {&changed_, &custom_}) {
        ok = stream.WriteInt32(static_cast<std::int32_t>(objects->size())) && ok;
        for (const ModifiedObject& object : *objects) {
            ok = WriteCodeChars(stream, object.baseCode) && WriteCodeChars(stream, object.newCode) &&
                 stream.WriteInt32(static_cast<std::int32_t>(object.mods.size())) && ok;
            for (const std::unique_ptr<FieldMod>& record : object.mods) {
                ok = WriteCodeChars(stream, record->fieldCode) && stream.WriteInt32(record->kind) && ok;
                switch (record->kind) {
                    case 0:
                        ok = stream.WriteInt32(record->intValue) && ok;
                        break;
                    case 1:
                        ok = stream.WriteFloat(record->floatValue) && ok;
                        break;
                    case 2:
                        ok = stream.WriteFloat(record->realValue) && ok;
                        break;
                    case 3:
                        ok = stream.WriteText(record->text) && ok;
                        break;
                    default:
                        break;
                }
                ok = WriteCodeChars(stream, record->originCode) && ok;
            }
        }
    }
    return ok;
}

int ObjectModStore::Save(const char* baseName) {
    if (changed_.empty() && custom_.empty()) {
        dirty_ = false;
        return 1;
    }
    PruneDefaultMods();
    const auto write = [](MemoryStream& stream, int, void* user) {
        // Out of memory nothing is written: a cut file would lose the map's changes.
        return static_cast<const ObjectModStore*>(user)->WriteStream(stream) ? 1 : 0;
    };
    const int written = SaveStreamToFile(baseName, names::kChangeFileExtension, write, this);
    if (written != 0) dirty_ = false;
    return written;
}

}  // namespace tessera
