/*
 * Keeps the list of files imported into a map and a work folder on disk that holds their copies.
 * Import copies a file into the folder and then lists it, while ExtractFromArchives fills the
 * folder from the open archives for names already listed. Lookups go by bare file name with letter
 * case ignored, and Locate prefers the work copy to the archived one, which is also where
 * CollectForSave gets its bytes. The list is written and read as a separate part, and a read
 * replaces it only once every name has passed.
 */
#include "editor/document/parts/imported_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/desktop_files.h"
#include "base/desktop_messages.h"
#include "editor/document/document_names.h"
#include "editor/document/parts/part_file_io.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/files.h"
#include "platform/support/text.h"
#include "world/map/map_part_files.h"

namespace tessera {

namespace doc = document_names;
namespace fs = std::filesystem;
using platform::objects::MemoryStream;

namespace {

constexpr std::uint32_t kImportListVersion = 0;
constexpr std::uint32_t kFileNameSize = 260;
constexpr const char* kMessageFormat = "%s\n%s";
// Folder numbers tried before the work folder is given up.
constexpr int kMaxWorkFolders = 1000;

// Cuts at the last slash of either kind. A null path, or one that ends in a separator, gives an
// empty name.
std::string FileNameOf(const char* const path) {
    const std::string text = path != nullptr ? path : "";
    const std::size_t separator = text.find_last_of("\\/");
    return separator == std::string::npos ? text : text.substr(separator + 1);
}

// The overload with an error code does not throw; a path that cannot be examined counts as no
// file.
bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Takes paths on disk as well as paths inside an archive. The loaded buffer is copied and must be
// given back through FreeFileData. Empty when the load fails.
std::string ReadBytes(const std::string& path) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(path.c_str(), &data, &size)) return {};
    std::string bytes(data, size);
    platform::support::FreeFileData(data);
    return bytes;
}

// The length test comes first, so the pointer below cannot start before the text. For "Horn.WAV"
// and ".wav" the comparison starts at offset 8 - 4 = 4.
bool EndsWithNoCase(const std::string& text, const char* const tail) {
    const std::size_t length = std::char_traits<char>::length(tail);
    return text.size() >= length &&
           platform::support::StrCompareNoCase(text.c_str() + text.size() - length, tail) == 0;
}

}  // namespace

ImportedFiles::~ImportedFiles() {
    RemoveWorkFolder();
}

bool ImportedFiles::Import(const char* const sourcePath) {
    const std::string source = sourcePath != nullptr ? sourcePath : "";
    if (source.empty() || !IsFile(source)) {
        ShowFormattedMessage(kMessageFormat, doc::kImportMissingKey, source.c_str());
        return false;
    }
    const std::string name = FileNameOf(source.c_str());
    if (name.empty() || name.size() > doc::kImportedNameMaxLength) {
        ShowFormattedMessage(kMessageFormat, doc::kImportNameTooLongKey, source.c_str());
        return false;
    }
    // A listed name whose file can no longer be found may be imported again; that brings the file
    // back under the existing entry.
    if (Find(name.c_str()) >= 0 && !Locate(name.c_str()).empty()) {
        ShowFormattedMessage(kMessageFormat, doc::kImportDuplicateKey, name.c_str());
        return false;
    }
    if (!EnsureWorkFolder()) {
        ShowMessageText(doc::kImportNoFolderText, nullptr);
        return false;
    }
    std::error_code error;
    // Replaces a copy that is still in the folder although its name has left the list, as can
    // happen after ReadStream has put in another list. The copy comes before the list is touched,
    // so a failure leaves the list and the modified flag alone.
    fs::copy_file(source, workFolder_ + "/" + name, fs::copy_options::overwrite_existing, error);
    if (error) {
        ShowFormattedMessage(kMessageFormat, doc::kImportCopyFailedKey, source.c_str());
        return false;
    }
    // Already listed when a file that had gone missing is imported again; a second entry would
    // pack it twice.
    if (Find(name.c_str()) < 0) names_.push_back(name);
    modified_ = true;
    return true;
}

bool ImportedFiles::Remove(const char* const path) {
    std::string name = FileNameOf(path);
    const std::int32_t index = Find(name.c_str());
    if (index >= 0) {
        // The copy carries the name as it was imported.
        name = names_[static_cast<std::size_t>(index)];
        names_.erase(names_.begin() + index);
        modified_ = true;
    }
    // Also runs for a name that is not listed, so a stray copy goes too. With an empty name the
    // path would be the work folder itself.
    if (!workFolder_.empty() && !name.empty()) {
        std::error_code error;
        fs::remove(workFolder_ + "/" + name, error);
        // is_empty sets the error code anew, so a failed removal just above does not count here.
        if (fs::is_empty(workFolder_, error) && !error) RemoveWorkFolder();
    }
    return true;
}

// Compares the bare file name with each entry in list order, ignoring case, so "sounds/horn.wav"
// finds "Horn.wav".
std::int32_t ImportedFiles::Find(const char* const path) const {
    const std::string name = FileNameOf(path);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (platform::support::StrCompareNoCase(names_[i].c_str(), name.c_str()) == 0)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::string ImportedFiles::GetInternalPath(const char* const path) {
    return std::string(doc::kImportedFolderPrefix) + FileNameOf(path);
}

// The work copy wins when both exist. The internal path is returned only if an open archive holds
// it, so a result that is not empty can be read at once.
std::string ImportedFiles::Locate(const char* const path) const {
    const std::string name = FileNameOf(path);
    if (name.empty()) return {};
    if (!workFolder_.empty() && IsFile(workFolder_ + "/" + name)) return workFolder_ + "/" + name;
    const std::string internal = GetInternalPath(name.c_str());
    return platform::support::ArchiveFileExists(internal.c_str()) ? internal : std::string();
}

bool ImportedFiles::EnsureWorkFolder() {
    std::error_code error;
    // A folder that has vanished from disk is forgotten, and a new one is looked for below.
    if (!workFolder_.empty() && fs::is_directory(workFolder_, error)) return true;
    workFolder_.clear();
    char work[kFileNameSize];
    if (GetWorkDirectory(work, sizeof work, true) == 0) return false;
    const std::string base = std::string(work) + "/" + doc::kImportWorkSubFolder;
    if (EnsureDirectory(base.c_str(), true) == 0) return false;
    // Takes the first number whose folder does not exist yet: with 0 and 1 present it creates 2.
    // Existing folders are passed over because they may belong to another open document. A folder
    // that cannot be created ends the search.
    for (int i = 0; i < kMaxWorkFolders; ++i) {
        char candidate[kFileNameSize + 32];
        std::snprintf(candidate, sizeof candidate, doc::kImportWorkFolderPattern, base.c_str(), i);
        if (fs::exists(candidate, error)) continue;
        if (EnsureDirectory(candidate, true) == 0) return false;
        workFolder_ = candidate;
        return true;
    }
    return false;
}

bool ImportedFiles::RemoveWorkFolder() {
    if (workFolder_.empty()) return true;
    std::error_code error;
    fs::remove_all(workFolder_, error);
    // The path is kept when the removal fails, so a later call can try again.
    if (error) return false;
    const fs::path base = fs::path(workFolder_).parent_path();
    workFolder_.clear();
    // The shared parent goes only when it is empty, since other numbered folders may still be in
    // it.
    if (fs::is_empty(base, error) && !error) fs::remove(base, error);
    return true;
}

bool ImportedFiles::ExtractFromArchives() {
    for (const std::string& name : names_) {
        const std::string internal = GetInternalPath(name.c_str());
        // Names that no archive holds are skipped and are not a failure. The work folder is made
        // only once there is something to copy.
        if (!platform::support::ArchiveFileExists(internal.c_str())) continue;
        if (!EnsureWorkFolder()) return false;
        const std::string bytes = ReadBytes(internal);
        if (!platform::support::WriteFileWhole((workFolder_ + "/" + name).c_str(), bytes.data(),
                                               bytes.size()))
            return false;
    }
    return true;
}

std::vector<ImportedArchiveEntry> ImportedFiles::CollectForSave() const {
    std::vector<ImportedArchiveEntry> entries;
    for (const std::string& name : names_) {
        const std::string found = Locate(name.c_str());
        // A file that cannot be found is left out of the save, but its name stays in the list.
        if (found.empty()) continue;
        ImportedArchiveEntry entry;
        entry.path = GetInternalPath(name.c_str());
        entry.bytes = ReadBytes(found);
        entry.flag = EndsWithNoCase(entry.path, doc::kSecondarySoundExtension) ? 1 : 0;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool ImportedFiles::Save(const std::string& baseName) {
    if (names_.empty()) return true;
    MemoryStream stream;
    WriteStream(stream);
    return SavePartStream(baseName, doc::kImportListSuffix, stream);
}

// The stream reads from bytes, which lives until the return. A missing part returns before the
// list is touched.
bool ImportedFiles::Load(const char* const baseName) {
    const std::optional<std::string> bytes = LoadPartBytes(baseName, doc::kImportListSuffix);
    if (!bytes) return false;
    MemoryStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
    return ReadStream(stream);
}

// Must keep the order in which ReadStream reads: version, count, then the names.
void ImportedFiles::WriteStream(MemoryStream& stream) const {
    stream.WriteUInt32(kImportListVersion);
    stream.WriteInt32(GetCount());
    for (const std::string& name : names_) stream.WriteText(name.c_str());
}

bool ImportedFiles::ReadStream(MemoryStream& stream) {
    stream.ReadUInt32();
    std::uint32_t count = 0;
    // The count is checked before it sizes the vector, so a damaged one is refused without a huge
    // allocation. One byte is the least a name can take, its terminating zero.
    if (stream.Failed() || !ReadCount(stream, 1, count)) {
        ReportDamagedPart(doc::kImportListSuffix, "its count does not fit the file");
        return false;
    }
    // Names are gathered here first, so an error in a later one leaves names_ as it was.
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        if (!ReadBoundedText(stream, kFileNameSize, name)) {
            ReportDamagedPart(doc::kImportListSuffix, "it ends inside a name");
            return false;
        }
        // A name with a folder in it would reach outside the imported folder when the map is
        // saved and its files are looked up.
        if (name.empty() || name.find_first_of("\\/") != std::string::npos || name == "." || name == "..") {
            ReportDamagedPart(doc::kImportListSuffix, "a name is no plain file name");
            return false;
        }
    }
    names_ = std::move(names);
    // The list now equals what was read, so there is nothing to save yet.
    modified_ = false;
    return true;
}

}  // namespace tessera
