/*
 * Writes saved game files and reads their headers back. The writer lays the fields out in a memory
 * stream and puts the game's body last; the reader takes them in the same order, so the two must
 * change together. SavedGameFile first checks marker, format and build, then reads the fields, and
 * sets valid_ only once the setup, slots and map path have passed; Body and the setup texts depend
 * on that flag. A file list can ask for the first 12 bytes alone, without loading the file. The
 * map functions at the end compare a map file with the value stored in a save.
 */
#include "ui/frontend/saves/saved_game_file.h"

#include <filesystem>
#include <system_error>

#include "base/crc32.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera::frontend {

namespace {

namespace names = saved_game_names;
namespace support = platform::support;
using platform::objects::MemoryStream;

// The loaded buffer is copied and freed here, so the caller owns nothing but the vector; on
// failure the vector is left as it was.
bool LoadWholeFile(const char* const path, std::vector<std::uint8_t>& out) {
    char* data = nullptr;
    std::size_t size = 0;
    if (path == nullptr || !support::LoadFile(path, &data, &size)) return false;
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(data);
    out.assign(bytes, bytes + size);
    support::FreeFileData(data);
    return true;
}

// One header text: consumed whole, kept only when not empty.
void ReadHeaderText(MemoryStream& in, std::string& member) {
    char text[names::kMaxHeaderText] = {};
    if (!in.ReadText(text, sizeof text)) return;
    if (text[0] != '\0') member = text;
}

// The slot count and bytes; a count above 128 fails the stream before any byte is read.
void ReadSetupSlotBytes(MemoryStream& in, std::vector<std::uint8_t>& out) {
    const std::uint16_t count = in.ReadUInt16();
    out.clear();
    if (count > names::kMaxSlotBytes) {
        // Failing the stream instead of returning a result lets ReadHeader's single Failed() test
        // catch this too.
        in.MarkFailed();
        return;
    }
    out.resize(count);
    if (!in.ReadBytes(out.data(), count)) out.clear();
}

// The slot bytes hold the setup list, then zero bytes up to the count.
bool ReadPaddedSlotList(const std::span<const std::uint8_t> bytes, SetupSlotList& out) {
    if (bytes.empty()) return false;
    // Count byte, 7 bytes a record, then the seed word, the flags and the map player count.
    const std::size_t length = 1 + 7 * std::size_t{bytes[0]} + 6;
    // Two records need 1 + 14 + 6 = 21 bytes, so in a block of 128 the last 107 must be zero. A
    // count byte of 255 would need 1792 bytes and is refused here.
    if (length > bytes.size()) return false;
    for (std::size_t i = length; i < bytes.size(); ++i) {
        if (bytes[i] != 0) return false;
    }
    // The list parser gets exactly the list's own bytes, without the padding.
    return ReadSetupSlotList(bytes.first(length), out);
}

void WriteHeaderText(MemoryStream& out, const std::string& text) {
    // Cut to leave the terminator within the reader's limit.
    out.WriteText(text.substr(0, names::kMaxHeaderText - 1).c_str());
}

}  // namespace

bool ReadSavedGameInfo(const std::span<const std::uint8_t> bytes, SavedGameInfo& out) {
    MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint32_t marker = in.ReadUInt32();
    SavedGameInfo info;
    info.build = in.ReadUInt32();
    info.format = in.ReadUInt32();
    // With kSavedGameFormat at 1, format 1 alone passes. The build is not judged here; callers
    // compare it with their own limit. The output is written only on success.
    if (in.Failed() || marker != kSavedGameMarker || info.format == 0 || info.format > kSavedGameFormat)
        return false;
    out = info;
    return true;
}

bool ReadSavedGameInfo(const char* const path, SavedGameInfo& out) {
    // The marker, build and format words: a file list asks this of every saved game it shows.
    constexpr std::size_t kInfoBytes = 12;
    std::vector<std::uint8_t> bytes;
    return path != nullptr && support::ReadFileStart(path, kInfoBytes, bytes) &&
           ReadSavedGameInfo(bytes, out);
}

bool HasSavedGameBuild(const char* const path, const std::uint32_t maxBuild) {
    SavedGameInfo info;
    return ReadSavedGameInfo(path, info) && info.build <= maxBuild;
}

std::vector<std::uint8_t> WriteSavedGameBytes(const SavedGameHeader& header,
                                              const std::span<const std::uint8_t> body,
                                              const std::uint32_t build) {
    MemoryStream out;
    out.WriteUInt32(kSavedGameMarker);
    out.WriteUInt32(build);
    out.WriteUInt32(kSavedGameFormat);
    WriteHeaderText(out, header.mapPath);
    out.WriteBytes(header.setupRecord.bytes.data(),
                   static_cast<std::uint32_t>(header.setupRecord.bytes.size()));
    // The count written and the bytes after it use the same limited number, so the count stays
    // within what the reader accepts and matches what follows.
    const std::size_t slotCount = std::min<std::size_t>(header.slotBytes.size(), names::kMaxSlotBytes);
    out.WriteUInt16(static_cast<std::uint16_t>(slotCount));
    out.WriteBytes(header.slotBytes.data(), static_cast<std::uint32_t>(slotCount));
    for (const std::uint32_t value :
         {header.gameTime, header.mapCheckValue, header.networkStartValue, header.unusedValue})
        out.WriteUInt32(value);
    WriteHeaderText(out, header.description);
    // No length is stored for the body: it runs to the end of the file, so nothing may be written
    // after it.
    out.WriteBytes(body.data(), static_cast<std::uint32_t>(body.size()));
    return {out.Data(), out.Data() + out.Length()};
}

bool WriteSavedGameFile(const char* const path, const SavedGameHeader& header,
                        const std::span<const std::uint8_t> body) {
    if (path == nullptr || *path == '\0') return false;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A folder that already exists is no error, and a bare file name has no parent folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) return false;
    // The build written is the highest one ReadHeader accepts, so the file can be read back.
    const std::vector<std::uint8_t> bytes = WriteSavedGameBytes(header, body, names::kMaxReadableBuild);
    return support::WriteFileWhole(path, bytes.data(), bytes.size());
}

int SavedGameFile::ReadHeader(const char* const path) {
    // Cleared here as well, because a failed load returns before the other overload is reached.
    valid_ = false;
    std::vector<std::uint8_t> bytes;
    if (!LoadWholeFile(path, bytes)) return 0;
    return ReadHeader(bytes);
}

int SavedGameFile::ReadHeader(const std::span<const std::uint8_t> bytes) {
    valid_ = false;
    // The build is checked before anything of the header is read.
    if (!ReadSavedGameInfo(bytes, info_) || info_.build > names::kMaxReadableBuild) return 0;
    // Body() later returns a view into this copy; the caller's bytes may be gone by then, as the
    // path overload's local vector is.
    bytes_.assign(bytes.begin(), bytes.end());
    MemoryStream in(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
    // Steps over the marker, build and format words, which ReadSavedGameInfo has already taken.
    in.ReadBytes(nullptr, 12);
    ReadHeaderText(in, mapPath_);
    GameEntry record;
    in.ReadBytes(record.bytes.data(), static_cast<std::uint32_t>(record.bytes.size()));
    std::vector<std::uint8_t> slotBytes;
    ReadSetupSlotBytes(in, slotBytes);
    gameTime_ = in.ReadUInt32();
    mapCheckValue_ = in.ReadUInt32();
    networkStartValue_ = in.ReadUInt32();
    unusedValue_ = in.ReadUInt32();
    ReadHeaderText(in, description_);
    // The reads above are not tested one by one; this test stands for all of them and comes before
    // any value is interpreted.
    if (in.Failed()) return 0;
    // Both checks run; either failing refuses the file. The file is this machine's own, but
    // the map path it names must still stay inside the data or map roots.
    GameDescription setup;
    const bool setupGood = ParseGameDescription(setup, record, PathOrigin::kLocal) == 1;
    SetupSlotList slots;
    // A list that reads well but holds no record is refused too.
    const bool slotsGood = ReadPaddedSlotList(slotBytes, slots) && !slots.records.empty();
    if (!setupGood || !slotsGood) return 0;
    // An empty map path is let through; the path test applies only to a path that is given.
    if (!mapPath_.empty() && !IsAcceptedRelativePath(mapPath_.c_str())) return 0;
    setup_ = setup;
    setupRecord_ = record;
    slots_ = slots;
    slotBytes_ = slotBytes;
    // The description was the last header field, so the stream now stands at the first byte of the
    // body.
    bodyOffset_ = in.Position();
    valid_ = true;
    return 1;
}

std::span<const std::uint8_t> SavedGameFile::Body() const {
    if (!valid_) return {};
    // Valid means no header read ran past the end, so the offset lies within the bytes; a file
    // without a body gives an empty span.
    return std::span<const std::uint8_t>(bytes_).subspan(bodyOffset_);
}

std::string SavedGameFile::GetSetupGameName() const {
    return valid_ ? std::string(setup_.name.data()) : std::string();
}

std::string SavedGameFile::GetSetupSecondText() const {
    return valid_ ? std::string(setup_.password.data()) : std::string();
}

std::string SavedGameFile::GetSetupLastText() const {
    return valid_ ? std::string(setup_.hostName.data()) : std::string();
}

// The whole map file is read and summed on every call, as no result is kept, so the cost grows
// with the map's size.
std::uint32_t ComputeMapCheckValue(const char* const mapPath) {
    std::vector<std::uint8_t> bytes;
    if (mapPath == nullptr || !LoadWholeFile(support::ResolveAgainstBasePath(mapPath).c_str(), bytes))
        return 0;
    std::uint32_t crc = 0;
    TableCrc32(bytes.data(), bytes.size(), crc);
    return crc;
}

bool CheckSavedGameMap(const char* const mapPath, const std::uint32_t checkValue) {
    return mapPath != nullptr && ComputeMapCheckValue(mapPath) == checkValue;
}

}  // namespace tessera::frontend
