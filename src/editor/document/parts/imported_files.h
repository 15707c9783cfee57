#pragma once
// The files a map carries of its own (imported sounds and music). The document keeps their file
// names in import order; a newly imported file is copied at once into a numbered work folder of
// the document, so the map can use it before it is saved, and the save packs every imported file
// into the map under the imported folder prefix. The list is saved as its own part:
//
//   uint32 version 0 (read and ignored), int32 count, count zero-terminated file names.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// A file that the map save packs: its path inside the map, its bytes.
struct ImportedArchiveEntry {
    std::string path;
    std::string bytes;
    // 1 when the path ends with the secondary sound extension (any case).
    std::int32_t flag = 0;
};

class ImportedFiles {
  public:
    ImportedFiles() = default;
    // The work folder goes with the document.
    ~ImportedFiles();
    ImportedFiles(const ImportedFiles&) = delete;
    ImportedFiles& operator=(const ImportedFiles&) = delete;

    std::int32_t GetCount() const { return static_cast<std::int32_t>(names_.size()); }
    const std::string& GetName(std::int32_t index) const { return names_[static_cast<std::size_t>(index)]; }
    bool IsModified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    // True when the file was copied in and listed; false after one message: no such file, a
    // name longer than 128 characters, a name already imported, no work folder, a failed copy.
    bool Import(const char* sourcePath);
    // The entry whose name is the path's file name goes, with its copy in the work folder (and the
    // folder when that leaves it empty). Always true.
    bool Remove(const char* path);
    // The entry whose name equals the path's file name, letter case aside; -1 when none.
    std::int32_t Find(const char* path) const;
    // The path inside the map of the path's file name.
    static std::string GetInternalPath(const char* path);
    // Where the file of that name can be read now: the work folder's copy, else the internal
    // path when the open archives (the loaded map among them) hold it. Empty when neither.
    std::string Locate(const char* path) const;
    bool EnsureWorkFolder();
    bool RemoveWorkFolder();
    const std::string& WorkFolder() const { return workFolder_; }

    // Copies every listed file that the open archives hold (the map being loaded) into the work
    // folder, so the files outlive the map file's archive; false when one cannot be copied.
    bool ExtractFromArchives();
    // Every imported file that can be found, in list order, as the map save packs it.
    std::vector<ImportedArchiveEntry> CollectForSave() const;

    // No file for an empty list (and true).
    bool Save(const std::string& baseName);
    // The list emptied, then read; false when the file is missing or damaged (the list is then
    // as it was).
    bool Load(const char* baseName);
    void WriteStream(platform::objects::MemoryStream& stream) const;
    // All or nothing, with the reason in the error log.
    bool ReadStream(platform::objects::MemoryStream& stream);

  private:
    std::vector<std::string> names_;
    std::string workFolder_;
    bool modified_ = false;
};

}  // namespace tessera
