// Map files: arbitrary bytes opened in the editor's map document over the demo data's tables. A
// map that does not read leaves the empty document as it was; one that reads saves parts that
// (in a fuzzing run, for one in four) read back to the same saved bytes.
//
// The data folder is TESSERA_SOURCE_DIR's data/, else ./data. The files are written to a temporary
// folder of this process, removed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "base/editor_mode.h"
#include "base/message_log.h"
#include "demo_data_fuzz_support.h"
#include "editor/document/map_document.h"
#include "fuzzer_defaults.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"
#include "sampled_checks.h"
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

// Saves a document's parts into the folder. A save that is read back goes into an emptied folder,
// so that no part of an earlier input's save is taken for one of its own.
void SaveParts(MapDocument& document, const fs::path& folder, const bool readBack) {
    if (readBack) fs::remove_all(folder);
    fs::create_directories(folder);
    if (!document.SaveParts((folder / "map").c_str())) std::abort();
}

// The saved parts in the folder, by file name.
std::map<std::string, std::string> ReadParts(const fs::path& folder) {
    std::map<std::string, std::string> parts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        parts[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
    }
    return parts;
}

// Each input opens into an empty document, as the editor's open does: made that way it costs
// nothing, where a new map of the smallest size spent half of an input's time on its ground's
// pathing. A map that does not read leaves the document empty (checked below), so the same one
// takes the next input; most inputs do not read, and making the document was a few per cent of
// each.
// The second load of what a loaded map saved doubles its time.
constexpr std::uint32_t kSecondLoadEvery = 4;

// TESSERA_FUZZ_SHOW_OUTCOMES=1 writes each input's outcome on the error output, for the check that
// compares a seed run alone with the same seed run after the others.
bool ShowsOutcomes() {
    static const bool show = std::getenv("TESSERA_FUZZ_SHOW_OUTCOMES") != nullptr;
    return show;
}

void ShowOutcome(MapDocument& document, const bool loaded, const std::map<std::string, std::string>& saved) {
    if (!ShowsOutcomes()) return;
    std::string parts;
    for (const auto& [name, bytes] : saved) {
        parts += name + ":" + std::to_string(std::hash<std::string>{}(bytes)) + ";";
    }
    const Terrain& ground = document.GetTerrain();
    std::fprintf(stderr, "outcome: loaded %d size %dx%d doodads %d units %d players %zu parts %s\n",
                 loaded ? 1 : 0, ground.Grid().Width(), ground.Grid().Height(),
                 static_cast<int>(document.Doodads().Count()), static_cast<int>(document.Units().Count()),
                 document.Info().players.size(), parts.empty() ? "-" : parts.c_str());
}

}  // namespace fuzz_map_document_load

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace fuzz_map_document_load;
    fuzzing::PutManyFeatureFuzzerFlags(argc, argv);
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
    static std::unique_ptr<MapDocument> empty;
    const std::string path = Folder().Write("fuzz.tmap", {reinterpret_cast<const char*>(data), size});
    std::unique_ptr<MapDocument> document =
        empty != nullptr ? std::move(empty) : std::make_unique<MapDocument>();
    std::map<std::string, std::string> saved;
    const bool loaded = document->Load(path.c_str());
    if (!loaded) {
        // The empty document stays as it was.
        if (document->GetTerrain().Grid().Width() != 0 || document->Doodads().Count() != 0 ||
            document->Units().Count() != 0 || document->Info().players.size() != 1 || document->IsModified())
            std::abort();
    } else {
        if (document->IsModified()) std::abort();
        const fs::path first = fs::path(Folder().path()) / "first";
        // The saved bytes are read back only for what compares or shows them.
        const bool again = fuzzing::TakesFullChecks({data, size}, kSecondLoadEvery);
        const bool readBack = again || ShowsOutcomes();
        SaveParts(*document, first, readBack);
        if (readBack) saved = ReadParts(first);
        if (again) {
            MapDocument reloaded;
            if (!reloaded.Load((first / "map").c_str())) std::abort();
            const fs::path second = fs::path(Folder().path()) / "second";
            SaveParts(reloaded, second, true);
            if (ReadParts(second) != saved) std::abort();
        }
    }
    ShowOutcome(*document, loaded, saved);
    if (!loaded) empty = std::move(document);
    // The next input's bytes go over this file.
    return 0;
}
