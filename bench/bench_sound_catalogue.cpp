// The map editor's sound catalogue: made once when the editor first needs it (every listed file is
// tested for existence and remembered, names and paths are indexed), then searched by name and by
// file path, as the editor does for every sound definition of a map it loads. The catalogue is
// generated: 1000 sounds of 2 files each in 50 folders. The lookups are measured beside a hash map
// of the same names and paths (our letter-case rules).

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "base/game_text.h"
#include "base/object_data_tables.h"
#include "base/table_file.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/sound_data_table.h"
#include "peer_comparison.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr int kSounds = 1000;
constexpr int kFolders = 50;

std::string Folder(const int n) {
    return "sound\\folder" + std::to_string(n % kFolders) + "\\";
}
std::string File(const int n, const int i) {
    return "sound" + std::to_string(n) + "_" + std::to_string(i) + ".wav";
}

class Catalogue {
  public:
    Catalogue() {
        platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
        std::string text = std::string(kTableTextIdLine) + "\n";
        const char* const header[] = {names::kSoundNameColumn, names::kSoundFolderColumn,
                                      names::kSoundFilesColumn, "volume"};
        for (int x = 0; x < 4; ++x) text += "C;X" + std::to_string(x + 1) + ";Y1;K\"" + header[x] + "\"\n";
        for (int n = 0; n < kSounds; ++n) {
            const std::string y = ";Y" + std::to_string(n + 2) + ";K";
            text += "C;X1" + y + "\"Sound" + std::to_string(n) + "\"\n";
            text += "C;X2" + y + "\"" + Folder(n) + "\"\n";
            text += "C;X3" + y + "\"" + File(n, 0) + "," + File(n, 1) + "\"\n";
            text += "C;X4" + y + "100\n";
            for (int i = 0; i < 2; ++i) {
                std::string path = Folder(n) + File(n, i);
                for (char& c : path) c = c == '\\' ? '/' : c;
                dir_.Write(path, "RIFF");
            }
        }
        std::string table = names::kSoundTableFiles[0];
        for (char& c : table) c = c == '\\' ? '/' : c;
        dir_.Write(table + kTableTextExtension, text + "E\n");
        platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_);
        LoadStringTable();
        InstallObjectDataTables();
    }
    ~Catalogue() {
        ReleaseObjectDataTables();
        ObjectDataTablePort::TakeBack();
        ReleaseStringTable();
        platform::support::CloseArchive(archive_);
    }

  private:
    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

void BM_SoundCatalogueConstruction(benchmark::State& state) {
    const Catalogue catalogue;
    for (auto _ : state) {
        ReleaseObjectDataTables();
        benchmark::DoNotOptimize(GetSoundDataTable()->GetCount());
    }
}
BENCHMARK(BM_SoundCatalogueConstruction)->Unit(benchmark::kMillisecond);

// Every entry found by its name, then by the path of its second file.
void BM_SoundCatalogueLookups(benchmark::State& state) {
    const Catalogue catalogue;
    const SoundDataTable& sounds = *GetSoundDataTable();
    std::vector<std::string> queryNames;
    std::vector<std::string> queryPaths;
    std::unordered_map<std::string, int> byName;
    std::unordered_map<std::string, int, bench::NoCaseHash, bench::NoCaseEqual> byPath;
    for (int n = 0; n < sounds.GetCount(); ++n) {
        queryNames.push_back(sounds.GetEntry(n).name);
        queryPaths.push_back(std::string(sounds.GetFolder(n)) + sounds.GetFileName(n, 1));
        byName.emplace(queryNames.back(), n);
        for (int i = 0; i < sounds.GetFileCount(n); ++i)
            byPath.emplace(std::string(sounds.GetFolder(n)) + sounds.GetFileName(n, i), n);
    }
    bench::CompareWithPeer(
        state,
        [&] {
            std::int64_t sum = 0;
            for (const std::string& name : queryNames) sum += sounds.FindByName(name.c_str());
            for (const std::string& path : queryPaths) sum += sounds.FindByPath(path.c_str());
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            std::int64_t sum = 0;
            for (const std::string& name : queryNames) sum += byName.find(name)->second;
            for (const std::string& path : queryPaths) sum += byPath.find(path)->second;
            benchmark::DoNotOptimize(sum);
        });
}
BENCHMARK(BM_SoundCatalogueLookups)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
