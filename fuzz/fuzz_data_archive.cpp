// Data archives: the bytes as a zip file (or, with a trailer, a signed file) opened as an archive,
// then the seeds' entry names, and names that are not in it, loaded whole and read in chunks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"

namespace {

namespace support = tessera::platform::support;

// One folder per fuzzing process, removed with it.
const std::string& Folder() {
    static const support::TestTempDir folder;
    if (folder.path().empty()) std::abort();
    return folder.path();
}

bool WriteBytes(const std::string& path, const std::uint8_t* data, const std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

void ReadWhole(const char* name) {
    char* bytes = nullptr;
    std::size_t length = 0;
    if (support::LoadFile(name, &bytes, &length)) {
        // Terminated, and the size is what was read.
        if (bytes[length] != '\0') std::abort();
        support::FreeFileData(bytes);
    } else if (bytes != nullptr || length != 0) {
        std::abort();
    }
    support::ArchiveFileHandle file = 0;
    if (support::OpenArchiveFile(name, &file)) {
        char chunk[64];
        std::uint64_t total = 0;
        for (std::size_t n; (n = support::ReadArchiveFile(file, chunk, sizeof chunk)) > 0;) total += n;
        if (total > support::GetArchiveFileSize(file)) std::abort();
        support::CloseArchiveFile(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every damaged archive is a warning: the log would cost more than the archive.
    support::SetDebugLogLevel(support::LogLevel::kError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/base.zip";
    if (!WriteBytes(path, data, size)) return 0;
    support::SetBasePath(Folder().c_str());
    support::ArchiveHandle archive = 0;
    if (support::OpenArchive("base.zip", 0, 2, &archive)) {
        // The seeds' entries (stored and compressed), in the forms data files ask for them, and
        // names a damaged directory may answer for.
        for (const char* name : {"a.txt", "A\\B.TXT", "dir/c.txt", "dir", "../a.txt", "", "base.zip"}) {
            ReadWhole(name);
        }
        support::CloseArchive(archive);
    }
    support::CloseAllArchives();
    return 0;
}
