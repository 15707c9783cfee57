#include "editor/document/map_save.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/debug_flags.h"
#include "base/editor_support/dialog_services.h"
#include "base/editor_support/wait_panels.h"
#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/imported_files.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_header.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
namespace support = platform::support;
using testing_support::ReadWhole;
using testing_support::WriteWhole;

std::uint32_t Word(const std::string& bytes, const std::size_t at) {
    std::uint32_t value = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The member names of a map file in their order in the archive: the local records after the
// header area, walked one by one.
std::vector<std::string> MemberOrder(const std::string& file) {
    std::vector<std::string> names;
    std::size_t at = world_names::kMapHeaderArea;
    while (at + 30 <= file.size() && Word(file, at) == 0x04034b50) {
        const std::uint32_t size = Word(file, at + 18);
        const std::uint32_t nameLength = Word(file, at + 26) & 0xffff;
        names.push_back(file.substr(at + 30, nameLength));
        at += 30 + nameLength + size;
    }
    return names;
}

// The members of a map file by name, read through the data archive reader.
std::map<std::string, std::string> Members(const std::string& mapFile) {
    std::map<std::string, std::string> members;
    support::ArchiveHandle handle = 0;
    if (!support::OpenArchive(mapFile.c_str(), world_names::kMapArchivePriority, 0, &handle)) return members;
    for (const char* const suffix : MapPartSuffixes()) {
        const std::string name = std::string(world_names::kMapPartBaseName) + suffix;
        char* data = nullptr;
        std::size_t size = 0;
        if (!support::LoadArchiveFile(name.c_str(), &data, &size)) continue;
        members[name] = std::string(data, size);
        support::FreeFileData(data);
    }
    support::CloseArchive(handle);
    return members;
}

bool AnyNameIsAReference(const MapInfo& info) {
    for (const MapPlayer& player : info.players)
        if (MapStrings::ParseReference(player.name) >= 0) return true;
    for (const MapForce& force : info.forces)
        if (MapStrings::ParseReference(force.name) >= 0) return true;
    return false;
}

class MapSaveTest : public testing_support::DemoDocumentTest {
  protected:
    void TearDown() override {
        ResetDebugFlags();
        DemoDocumentTest::TearDown();
    }
    static std::string Demo() { return testing_support::SourcePath("data/maps/demo.tmap"); }
    std::string Path(const std::string& relative) const {
        const fs::path path = fs::path(temp_.path()) / relative;
        fs::create_directories(path.parent_path());
        return path.string();
    }
    support::TestTempDir temp_;
};

TEST_F(MapSaveTest, TheSavedMapFileLoadsAndPlacesItsPartsInTheTableOrder) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const std::string saved = Path("first/demo.tmap");
    ASSERT_TRUE(document.Save(saved.c_str()));
    EXPECT_FALSE(document.IsModified());

    // Only the map file is left: the part files were packed and removed.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fs::path(saved).parent_path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"demo.tmap"});

    const std::string file = ReadWhole(saved);
    MapHeader header;
    ASSERT_EQ(MapHeader::ReadFromMap(saved.c_str(), header), 1);
    EXPECT_STREQ(header.name, "Twin Fords");
    std::vector<std::string> expected;
    for (const char* const suffix : MapPartSuffixes()) {
        const std::string name = std::string(world_names::kMapPartBaseName) + suffix;
        if (Members(saved).count(name) != 0) expected.push_back(name);
    }
    EXPECT_EQ(MemberOrder(file), expected);
    for (const char* part : {"map.info", "map.strings", "map.terrain", "map.doodads", "map.units",
                             "map.shadows", "map.pathmap", "map_preview.kvg", "map.icons", "map.tsl"})
        EXPECT_NE(std::find(expected.begin(), expected.end(), part), expected.end()) << part;
    // The tool's plain preview is drawn again by the save, not kept beside the new one.
    EXPECT_EQ(std::find(expected.begin(), expected.end(), "map_preview.tga"), expected.end());

    MapDocument again;
    ASSERT_TRUE(again.Load(saved.c_str()));
    EXPECT_EQ(again.Units().Count(), document.Units().Count());
    EXPECT_EQ(again.Doodads().Count(), document.Doodads().Count());
    EXPECT_EQ(again.KeptParts(), document.KeptParts());
}

// The wait panel's progress texts and the part files beside the map as each text shows: every
// step's files are written after its own text and before the next step's.
class PartsSeenByTheWaitPanel final : public DialogServiceHooks {
  public:
    struct Seen {
        std::string title;
        std::set<std::string> parts;
    };
    explicit PartsSeenByTheWaitPanel(fs::path folder) : folder_(std::move(folder)) {}
    std::unique_ptr<DialogPanelBase> CreatePanel(int) const override {
        return std::make_unique<Panel>(*this);
    }
    const std::vector<Seen>& seen() const { return seen_; }

  private:
    class Panel final : public DialogPanelBase {
      public:
        explicit Panel(const PartsSeenByTheWaitPanel& owner) : owner_(owner) {}
        void SetLine1(const char*) override {}
        void SetLine2(const char*) override {}
        void SetTitle(const char* text) override {
            Seen seen{text, {}};
            for (const auto& entry : fs::directory_iterator(owner_.folder_))
                if (entry.path().filename().string().rfind(world_names::kMapPartBaseName, 0) == 0)
                    seen.parts.insert(entry.path().filename().string());
            owner_.seen_.push_back(std::move(seen));
        }
        void SetProgressMode(bool) override {}
        void SetProgressPercent(int) override {}

      private:
        const PartsSeenByTheWaitPanel& owner_;
    };
    fs::path folder_;
    mutable std::vector<Seen> seen_;
};

TEST_F(MapSaveTest, ThePartsAreWrittenInTheirOrderEachAfterItsProgressText) {
    namespace doc = document_names;
    // Each progress text and the parts its step writes. The map strings come before the first text;
    // the script is kept in the document until the triggers are written.
    const std::vector<std::pair<const char*, std::vector<std::string>>> steps = {
        {doc::kSaveInfoKey, {"map.info"}},       {doc::kSaveTerrainKey, {"map.terrain", "map.shadows"}},
        {doc::kSavePathMapKey, {"map.pathmap"}}, {doc::kSavePreviewKey, {"map_preview.kvg", "map.icons"}},
        {doc::kSaveDoodadsKey, {"map.doodads"}}, {doc::kSaveUnitsKey, {"map.units"}},
        {doc::kSaveRegionsKey, {"map.regions"}}, {doc::kSaveCamerasKey, {"map.cameras"}},
        {doc::kSaveSoundsKey, {"map.sounds"}},   {doc::kSaveScriptKey, {}},
        {doc::kSaveTriggersKey, {"map.tsl"}},    {doc::kSaveMapFileKey, {}},
    };
    std::string texts = "[Strings]\n";
    for (const auto& [key, parts] : steps) texts += std::string(key) + "=the text of " + key + "\n";
    Strings(texts);
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const std::string mapFile = Path("ordered/demo.tmap");
    const PartsSeenByTheWaitPanel hooks(fs::path(mapFile).parent_path());
    DialogServicePort::Install(hooks);
    EnableWaitPanels(1);
    ASSERT_TRUE(document.Save(mapFile.c_str()));

    const std::vector<PartsSeenByTheWaitPanel::Seen>& seen = hooks.seen();
    ASSERT_EQ(seen.size(), steps.size());
    std::set<std::string> written = {"map.strings"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].first);
        // The editor's text, not its key.
        EXPECT_EQ(seen[i].title, std::string("the text of ") + steps[i].first);
        // Every part written before this text, and none of this step's or a later one's.
        for (const std::string& part : written) EXPECT_EQ(seen[i].parts.count(part), 1u) << part;
        for (std::size_t later = i; later < steps.size(); ++later)
            for (const std::string& part : steps[later].second)
                EXPECT_EQ(seen[i].parts.count(part), 0u) << part;
        written.insert(steps[i].second.begin(), steps[i].second.end());
    }
    DialogServicePort::TakeBack();
}

// The save count numbers the map's versions: an unchanged map saves to the same bytes, a changed
// one counts once.
TEST_F(MapSaveTest, AnUnchangedMapSavesToTheSameBytesAndOnlyAChangedOneCounts) {
    MapDocument original;
    ASSERT_TRUE(original.Load(Demo().c_str()));
    const std::uint32_t demoCount = original.Info().saveCount;
    const std::string first = Path("first/demo.tmap");
    ASSERT_TRUE(original.Save(first.c_str()));
    EXPECT_EQ(original.Info().saveCount, demoCount);

    // Two documents loaded from the same file and saved unchanged give that file again.
    for (int k = 0; k < 2; ++k) {
        MapDocument loaded;
        ASSERT_TRUE(loaded.Load(first.c_str()));
        EXPECT_EQ(loaded.Info().saveCount, demoCount);
        EXPECT_EQ(loaded.Info().editorBuild, 4482u);
        const std::string path = Path("again" + std::to_string(k) + "/demo.tmap");
        ASSERT_TRUE(loaded.Save(path.c_str()));
        EXPECT_TRUE(ReadWhole(path) == ReadWhole(first)) << k;
    }

    // A changed map: against the unchanged save only the information's save count differs.
    MapDocument changed;
    ASSERT_TRUE(changed.Load(first.c_str()));
    changed.SetModified(true);
    ASSERT_TRUE(changed.Save(Path("changed/demo.tmap").c_str()));
    EXPECT_EQ(changed.Info().saveCount, demoCount + 1);
    const auto before = Members(first);
    const auto after = Members(Path("changed/demo.tmap"));
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [name, bytes] : before) {
        ASSERT_EQ(after.count(name), 1u) << name;
        if (name != "map.info") {
            EXPECT_TRUE(after.at(name) == bytes) << name;
            continue;
        }
        EXPECT_EQ(Word(after.at(name), 4), Word(bytes, 4) + 1);
        std::string counted = after.at(name);
        std::memcpy(counted.data() + 4, bytes.data() + 4, 4);
        EXPECT_TRUE(counted == bytes);
    }
}

TEST_F(MapSaveTest, RegionsCamerasSoundsAndImportedFilesTravelThroughTheMapFile) {
    // Imported files wait in a work folder under the base path: one of the test's own.
    const std::string savedBase = support::GetBasePath();
    support::SetBasePath(Path("base/").c_str());
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    // After the demo's own region and sound.
    const std::int32_t fordIndex = document.Regions().CountRegions(true);
    const std::int32_t riverIndex = document.Sounds().GetCount();
    Region& ford = document.Regions().CreateRegion(true);
    ford.SetRect({40, 40, 48, 56});
    ford.SetSoundName("gg_snd_River");
    document.Regions().RenameRegion(fordIndex, "Ford");
    CameraLayer& cameras = document.Cameras();
    const std::int32_t camera = cameras.AddCamera(true);
    cameras.SetValue(camera, kCameraTargetX, 512.0f, true);
    cameras.PasteRecord(cameras.GetRecord(camera));
    const std::string source = Path("sources/river.wav");
    testing_support::WriteWhole(source, "RIFF river");
    ASSERT_TRUE(document.Imports().Import(source.c_str()));
    SoundDefinition river;
    river.name = "gg_snd_River";
    river.file = ImportedFiles::GetInternalPath(source.c_str());
    river.flags = kSoundImported | kSoundPositional;
    // The standard file's table values are stored unset and come back.
    SoundDefinition horn;
    horn.name = "gg_snd_Horn";
    horn.file = "sound\\ambient\\wind_loop.wav";
    const SoundDataTable* const table = GetSoundDataTable();
    ASSERT_NE(table, nullptr);
    const int entry = table->FindByPath(horn.file.c_str());
    ASSERT_GE(entry, 0);
    table->CopySettings(entry, horn.settings);
    horn.settings.volume = 50;
    ASSERT_EQ(document.Sounds().Add(river), riverIndex);
    ASSERT_EQ(document.Sounds().Add(horn), riverIndex + 1);
    EXPECT_TRUE(document.IsModified());

    const std::string first = Path("first/demo.tmap");
    ASSERT_TRUE(document.Save(first.c_str()));
    EXPECT_FALSE(document.IsModified());
    const auto members = Members(first);
    for (const char* const part : {"map.regions", "map.cameras", "map.sounds", "map.imports"})
        EXPECT_EQ(members.count(part), 1u) << part;

    MapDocument loaded;
    ASSERT_TRUE(loaded.Load(first.c_str()));
    ASSERT_EQ(loaded.Regions().CountRegions(true), fordIndex + 1);
    EXPECT_TRUE(loaded.Regions().GetRegion(fordIndex)->Equals(ford));
    // The floating camera stayed out.
    ASSERT_EQ(loaded.Cameras().CameraCount(), 1);
    EXPECT_EQ(loaded.Cameras().GetRecord(0).values, cameras.GetRecord(camera).values);
    ASSERT_EQ(loaded.Sounds().GetCount(), riverIndex + 2);
    EXPECT_TRUE(IsEqual(loaded.Sounds().Get(riverIndex + 1), horn));
    ASSERT_EQ(loaded.Imports().GetCount(), 1);
    // The imported file came out of the map file, and the next save packs it again.
    const std::string located = loaded.Imports().Locate("river.wav");
    ASSERT_FALSE(located.empty());
    EXPECT_EQ(ReadWhole(located), "RIFF river");

    const std::string second = Path("second/demo.tmap");
    ASSERT_TRUE(loaded.Save(second.c_str()));
    const auto again = Members(second);
    for (const char* const part : {"map.regions", "map.cameras", "map.sounds", "map.imports"}) {
        ASSERT_EQ(again.count(part), 1u) << part;
        EXPECT_TRUE(again.at(part) == members.at(part)) << part;
    }
    support::ArchiveHandle handle = 0;
    ASSERT_TRUE(support::OpenArchive(second.c_str(), world_names::kMapArchivePriority, 0, &handle));
    char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(support::LoadArchiveFile("imported\\river.wav", &data, &size));
    EXPECT_EQ(std::string(data, size), "RIFF river");
    support::FreeFileData(data);
    support::CloseArchive(handle);
    support::SetBasePath(savedBase.c_str());
}

// Each of these parts, damaged (a count of nine records with none behind it), refuses the map by
// its name and leaves the open document as it was.
TEST_F(MapSaveTest, ADamagedRegionCameraSoundOrImportPartRefusesTheMapAndLeavesTheDocumentAsItWas) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    document.Regions().CreateRegion(false);
    document.Cameras().AddCamera(false);
    const std::string parts = Path("loose/map");
    ASSERT_TRUE(document.SaveParts(parts.c_str()));
    const std::string good = Path("good/map");
    ASSERT_TRUE(document.SaveParts(good.c_str()));
    struct Case {
        const char* suffix;
        std::uint32_t version;
    };
    for (const Case& c :
         {Case{".regions", 5}, Case{".cameras", 0}, Case{".sounds", 1}, Case{".imports", 0}}) {
        SCOPED_TRACE(c.suffix);
        // The other parts as they were saved, this one damaged.
        for (const auto& entry : fs::directory_iterator(fs::path(good).parent_path()))
            fs::copy_file(entry.path(), fs::path(parts).parent_path() / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        std::string damaged(8, '\0');
        std::memcpy(damaged.data(), &c.version, 4);
        damaged[4] = 9;
        WriteWhole(parts + c.suffix, damaged);

        MapDocument kept;
        ASSERT_TRUE(kept.Load(Demo().c_str()));
        kept.Cameras().AddCamera(false);
        const std::int32_t regions = kept.Regions().CountRegions(true);
        const std::int32_t sounds = kept.Sounds().GetCount();
        EXPECT_FALSE(kept.Load(parts.c_str()));
        EXPECT_EQ(LastRefusedMapPart().part, std::string(world_names::kMapPartBaseName) + c.suffix);
        EXPECT_EQ(kept.Cameras().CameraCount(), 1);
        EXPECT_EQ(kept.Regions().CountRegions(true), regions);
        EXPECT_EQ(kept.Sounds().GetCount(), sounds);
        EXPECT_EQ(kept.Imports().GetCount(), 0);
    }
    // The same parts undamaged load.
    MapDocument loaded;
    ASSERT_TRUE(loaded.Load(good.c_str()));
    EXPECT_EQ(loaded.Cameras().CameraCount(), 1);
    EXPECT_EQ(loaded.Regions().CountRegions(true), document.Regions().CountRegions(true));
}

TEST_F(MapSaveTest, NamesArePlainTextAfterEverySaveAndReferencesInTheFile) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    ASSERT_FALSE(document.Info().players.empty());
    const std::string firstName = document.Info().players[0].name;

    const std::string saved = Path("ok/demo.tmap");
    ASSERT_TRUE(document.Save(saved.c_str()));
    EXPECT_FALSE(AnyNameIsAReference(document.Info()));
    EXPECT_EQ(document.Info().players[0].name, firstName);

    std::vector<MapSaveStep> failing = StandardMapSaveSteps();
    failing.insert(failing.begin() + 2,
                   {"failing", nullptr, [](MapDocument&, const std::string&) { return false; }, true});
    EXPECT_FALSE(SaveMapFile(document, Path("failed/demo.tmap").c_str(), failing));
    EXPECT_FALSE(AnyNameIsAReference(document.Info()));

    // In the file the names are map strings, which the strings part holds.
    support::ArchiveHandle handle = 0;
    ASSERT_TRUE(support::OpenArchive(saved.c_str(), world_names::kMapArchivePriority, 0, &handle));
    MapInfo stored;
    ASSERT_EQ(MapInfo::Load(world_names::kMapPartBaseName, stored, 2, true), 1);
    MapStrings strings;
    ASSERT_EQ(strings.Load(world_names::kMapPartBaseName), 1);
    support::CloseArchive(handle);
    ASSERT_FALSE(stored.players.empty());
    const std::int32_t id = MapStrings::ParseReference(stored.players[0].name);
    ASSERT_GE(id, 0);
    EXPECT_STREQ(strings.GetText(id), firstName.c_str());
    EXPECT_GE(MapStrings::ParseReference(stored.forces[0].name), 0);
}

// A save that fails part way (the trigger file's step, or the map file itself) puts the counters
// back, leaves the document modified and the previous map file as it was.
TEST_F(MapSaveTest, AFailedSaveKeepsThePreviousMapFileAndTheCounters) {
    struct Case {
        const char* what;
        bool triggersFail;
        bool mapFileIsAFolder;
    };
    for (const Case& c :
         {Case{"the trigger file fails", true, false}, Case{"the map file cannot be written", false, true}}) {
        SCOPED_TRACE(c.what);
        MapDocument document;
        ASSERT_TRUE(document.Load(Demo().c_str()));
        // A changed map, whose save raises the count before it fails.
        document.SetModified(true);
        const std::uint32_t count = document.Info().saveCount;
        const std::uint32_t build = document.Info().editorBuild;
        const std::string mapFile = Path(std::string(c.what) + "/demo.tmap");
        if (c.mapFileIsAFolder) {
            fs::create_directories(mapFile);
        } else {
            WriteWhole(mapFile, "the previous map");
        }
        std::vector<MapSaveStep> steps = StandardMapSaveSteps();
        if (c.triggersFail) {
            // The trigger file comes after the units part; this one fails after the parts before it
            // were written.
            steps.push_back(
                {"triggers", nullptr, [](MapDocument&, const std::string&) { return false; }, true});
        }
        EXPECT_FALSE(SaveMapFile(document, mapFile.c_str(), steps));
        EXPECT_EQ(document.Info().saveCount, count);
        EXPECT_EQ(document.Info().editorBuild, build);
        EXPECT_TRUE(document.IsModified());
        if (c.mapFileIsAFolder) {
            EXPECT_TRUE(fs::is_directory(mapFile));
        } else {
            EXPECT_EQ(ReadWhole(mapFile), "the previous map");
        }
    }
}

// A save killed while it writes the map file leaves the previous map file whole, and the next
// save over it succeeds. The process is stopped by the file size limit, part way through the
// map file's bytes, after every part file was written.
// The game makes a destructable of the placed ones only when the file hands it over (flag 0x2):
// the editor's save keeps each record's file flags as the demo map's tool set them.
TEST_F(MapSaveTest, TheSavedDestructablesAreHandedToTheGameAsTheMapHadThem) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const std::string saved = Path("flags/demo.tmap");
    ASSERT_TRUE(document.Save(saved.c_str()));
    // Per doodad record: code, variation, seven floats, the file flags, the life byte and the id.
    constexpr std::size_t kHeader = 16;
    constexpr std::size_t kRecord = 4 + 4 + 28 + 1 + 1 + 4;
    const auto flags = [&](const std::string& part) {
        std::vector<std::pair<std::string, int>> records;
        const std::uint32_t count = Word(part, 12);
        for (std::size_t i = 0, at = kHeader; i < count && at + kRecord <= part.size(); ++i, at += kRecord)
            records.emplace_back(part.substr(at, 4), static_cast<unsigned char>(part[at + 36]));
        return records;
    };
    const auto before = flags(Members(Demo()).at("map.doodads"));
    ASSERT_NE(std::count_if(before.begin(), before.end(), [](const auto& r) { return r.second == 0x2; }), 0);
    EXPECT_EQ(flags(Members(saved).at("map.doodads")), before);
}

// The temporaries of whole-file writes of the map file found beside it, by name.
std::vector<std::string> Temporaries(const std::string& mapFile) {
    std::vector<std::string> names;
    const std::string prefix = fs::path(mapFile).filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(fs::path(mapFile).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(MapSaveTest, ASaveKilledWhileWritingTheMapFileLeavesThePreviousOne) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const std::string mapFile = Path("killed/demo.tmap");
    ASSERT_TRUE(document.Save(mapFile.c_str()));
    const std::string previous = ReadWhole(mapFile);
    std::size_t largestPart = 0;
    for (const auto& [name, bytes] : Members(mapFile)) largestPart = std::max(largestPart, bytes.size());
    ASSERT_LT(largestPart + 1024, previous.size());
    // Every part file fits under the limit; the map file, holding all of them, does not.
    const rlim_t limit = static_cast<rlim_t>(largestPart + (previous.size() - largestPart) / 2);

    document.SetModified(true);
    const auto saveUnderTheLimit = [&] {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        document.Save(mapFile.c_str());
        std::_Exit(0);
    };
    EXPECT_EXIT(saveUnderTheLimit(), testing::KilledBySignal(SIGXFSZ), "");
    const std::vector<std::string> killed = Temporaries(mapFile);
    ASSERT_EQ(killed.size(), 1u) << "the killed save's unfinished map file";

    EXPECT_TRUE(ReadWhole(mapFile) == previous);
    MapDocument reloaded;
    ASSERT_TRUE(reloaded.Load(mapFile.c_str()));
    EXPECT_EQ(reloaded.Units().Count(), document.Units().Count());
    EXPECT_TRUE(Temporaries(mapFile).empty()) << "the load removes what the killed save left";
    // What the killed save left beside the map (its part files, the unfinished map file) does not
    // stop the next save, nor end up inside the map; the save removes such a temporary too, but
    // not that of a save still running in a live process.
    const std::string live = mapFile + ".tmp" + std::to_string(::getppid()) + ".0";
    WriteWhole(fs::path(mapFile).parent_path() / killed[0], "unfinished");
    WriteWhole(live, "still being written");
    ASSERT_TRUE(document.Save(mapFile.c_str()));
    EXPECT_EQ(Temporaries(mapFile), std::vector<std::string>{fs::path(live).filename().string()});
    fs::remove(live);
    MapDocument again;
    ASSERT_TRUE(again.Load(mapFile.c_str()));
    EXPECT_EQ(again.Units().Count(), document.Units().Count());
    EXPECT_EQ(MemberOrder(ReadWhole(mapFile)), MemberOrder(previous));
}

// The script makes the placed objects in the game: once they changed it is out of date.
TEST_F(MapSaveTest, TheScriptIsKeptUntilThePlacedObjectsChange) {
    struct Case {
        const char* what;
        bool unitsChanged;
        bool doodadsChanged;
        bool scriptKept;
    };
    Strings("[Strings]\nEDITOR_SCRIPT_LEFT_OUT=the script is left out\n");
    for (const Case& c :
         {Case{"nothing changed", false, false, true}, Case{"a unit changed", true, false, false},
          Case{"a doodad changed", false, true, false}}) {
        testing_support::MessageAnswers answers(true);
        MapDocument document;
        ASSERT_TRUE(document.Load(Demo().c_str()));
        document.Units().SetModified(c.unitsChanged);
        document.Doodads().SetModified(c.doodadsChanged);
        const std::string mapFile = Path(std::string(c.what) + "/demo.tmap");
        ASSERT_TRUE(document.Save(mapFile.c_str())) << c.what;
        EXPECT_FALSE(document.IsModified()) << c.what;
        EXPECT_EQ(Members(mapFile).count("map.tsl"), c.scriptKept ? 1u : 0u) << c.what;
        EXPECT_EQ(document.KeptParts().count(".tsl"), c.scriptKept ? 1u : 0u) << c.what;
        // The user is told, in words.
        EXPECT_EQ(answers.Count(), c.scriptKept ? 0 : 1) << c.what;
        if (!c.scriptKept) {
            EXPECT_EQ(answers.Last(), "the script is left out") << c.what;
        }
    }
}

TEST_F(MapSaveTest, AStepWhoseAnswerDoesNotCountNeverStopsTheSave) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    std::vector<MapSaveStep> steps = StandardMapSaveSteps();
    steps.insert(steps.begin() + 1,
                 {"optional", nullptr, [](MapDocument&, const std::string&) { return false; }, false});
    const std::string mapFile = Path("optional/demo.tmap");
    EXPECT_TRUE(SaveMapFile(document, mapFile.c_str(), steps));
    EXPECT_EQ(Members(mapFile).count("map.units"), 1u);
}

TEST_F(MapSaveTest, PackingWithoutAnyPartWritesNothing) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    const std::string mapFile = Path("empty/demo.tmap");
    EXPECT_FALSE(BuildMapArchive(document, mapFile.c_str(), true));
    EXPECT_FALSE(fs::exists(mapFile));
}

TEST_F(MapSaveTest, DebugFlagZeroKeepsThePartFilesBesideTheMap) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    ToggleDebugFlag(0);
    const std::string mapFile = Path("kept/demo.tmap");
    ASSERT_TRUE(document.Save(mapFile.c_str()));
    const fs::path folder = fs::path(mapFile).parent_path();
    for (const char* part : {"map.info", "map.terrain", "map.units", "map.tsl"})
        EXPECT_TRUE(fs::exists(folder / part)) << part;
    // The loose parts load as a map themselves.
    MapDocument loose;
    EXPECT_TRUE(loose.Load((folder / "map").string().c_str()));
    EXPECT_EQ(loose.Units().Count(), document.Units().Count());
}

TEST_F(MapSaveTest, ATestCopyKeepsTheModifiedState) {
    for (const bool changed : {false, true}) {
        MapDocument document;
        ASSERT_TRUE(document.Load(Demo().c_str()));
        document.SetModified(changed);
        ASSERT_TRUE(document.SaveKeepingState(Path("copy" + std::to_string(changed) + "/test.tmap").c_str()));
        EXPECT_EQ(document.IsModified(), changed);
    }
}

TEST_F(MapSaveTest, OnlyMapFilesAndLoosePartsLoad) {
    const std::string loose = Path("loose/x");
    {
        MapDocument source;
        ASSERT_TRUE(source.Load(Demo().c_str()));
        ASSERT_TRUE(source.SaveParts((fs::path(loose).parent_path() / "map").string().c_str()));
    }
    struct Case {
        std::string name;
        bool loads;
    };
    const std::vector<Case> cases = {
        {Demo(), true},
        {(fs::path(loose).parent_path() / "map").string(), true},
        {fs::path(loose).parent_path().string(), false},
        {(fs::path(loose).parent_path() / "map.info").string(), false},
        {testing_support::SourcePath("data/maps/demo.json"), false},
    };
    for (const Case& c : cases) {
        MapDocument document;
        EXPECT_EQ(document.Load(c.name.c_str()), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(document.GetTerrain().Grid().Width(), 0) << c.name;
        }
    }
}

}  // namespace
}  // namespace tessera
