// Map files: arbitrary bytes opened in the editor's map document over the demo data's tables. A
// map that does not read leaves the document's new map as it was; one that reads saves parts that
// read back to the same saved bytes.
//
// The data folder is TESSERA_SOURCE_DIR's data/, else ./data. The files are written to a temporary
// folder of this process, removed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/editor_mode.h"
#include "base/message_log.h"
#include "demo_data_fuzz_support.h"
#include "editor/document/map_document.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"

namespace fuzz_map_document_load {

using namespace tessera;
namespace support = platform::support;
namespace fs = std::filesystem;

const support::TestTempDir& Folder() {
    static const support::TestTempDir folder;
    if (folder.path().empty()) std::abort();
    return folder;
}

// The saved parts of a document, by file name; the folder is emptied first.
std::map<std::string, std::string> SavedParts(MapDocument& document, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (!document.SaveParts((folder / "map").c_str())) std::abort();
    std::map<std::string, std::string> parts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        parts[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return parts;
}

constexpr std::int32_t kSideBefore = 32;

}  // namespace fuzz_map_document_load

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace fuzz_map_document_load;
    support::SetDebugLogLevel(support::LogLevel::kError);
    SetMessageLogEnabled(0);
    // The editor runs in editor mode: its layers keep every destructable a map holds.
    SetEditorModeFlag(1);
    Folder();
    static const fuzzing::DemoDataScope data("fuzz_map_document_load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_map_document_load;
    const std::string path = Folder().Write("fuzz.tmap", {reinterpret_cast<const char*>(data), size});
    MapCreationRecord record;
    record.width = kSideBefore;
    record.height = kSideBefore;
    MapDocument document(record);
    if (!document.Load(path.c_str())) {
        // The new map stays whole.
        if (document.GetTerrain().Grid().Width() != kSideBefore || document.Doodads().Count() != 0 ||
            document.Units().Count() != 0 || document.Info().players.size() != 1 || document.IsModified())
            std::abort();
    } else {
        if (document.IsModified()) std::abort();
        const fs::path first = fs::path(Folder().path()) / "first";
        const auto saved = SavedParts(document, first);
        MapDocument again;
        if (!again.Load((first / "map").c_str())) std::abort();
        if (SavedParts(again, fs::path(Folder().path()) / "second") != saved) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
