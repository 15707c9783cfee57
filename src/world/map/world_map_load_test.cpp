/*
 * Builds small map files in memory, writes them to a temporary folder and loads them as a game or
 * the editor would, then checks the terrain, doodad layer, archives, caches, log and sound
 * requests left behind. A load takes two calls in order, WorldLoadMap and then
 * WorldLoadPlacedObjects, and WorldUnloadMap ends it. The world record, the caches, the ports and
 * the lists that record hooks and errors outlive a single call, so the fixture and the tests clear
 * or take them back around each use.
 */
#include "world/map/world_map_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/textures.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_services.h"
#include "objectdata/object_mod_store.h"
#include "pathing/path_grid.h"
#include "pathing/path_map_reader.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/test_signing.h"
#include "platform/support/test_temp_dir.h"
#include "sound/agent_sounds.h"
#include "world/map/map_caches.h"
#include "world/map/object_data_map_strings.h"
#include "world/map/test_map_builder.h"
#include "world/map/world_state_blocks.h"
#include "world/placed/doodad_layer.h"
#include "world/terrain/terrain_test_support.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_facade.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

namespace support = platform::support;
using platform::objects::MemoryStream;
using testing_support::PlacedRecordSpec;

// The list is a function's static because the installed hook and the test body both need it. It
// outlives a test, so SetUp empties it.
std::vector<DestructableHookRecord>& Hooked() {
    static std::vector<DestructableHookRecord> records;
    return records;
}
void KeepHooked(const DestructableHookRecord& record) {
    Hooked().push_back(record);
}

// Maps of tileset A in a folder of their own: a small flat terrain, a doodad table of one tree
// with an ambient sound, a destructable table of one crate.
class MapLoadTest : public testing::TerrainTest {
  protected:
    // The base fixture is set up first and torn down last; everything between rests on it.
    void SetUp() override {
        TerrainTest::SetUp();
        namespace names = object_data_names;
        // The first row names the columns and the second is the one doodad. Its ambientSound,
        // BirdLoop, is the name the sound checks look for once the tree is placed.
        WriteTable(names::kDoodadFile, {{"doodadId", "category", "modelDir", "modelFile", "displayName",
                                         "variations", "ambientSound", "fixedFacing"},
                                        {"DTre", "T", "doodads", "tree", "Tree", "1", "BirdLoop", "-1"}});
        WriteTable(names::kDestructableFile,
                   {{"destructableId", "category", "modelDir", "modelFile", "displayName", "variations"},
                    {"BCrt", "B", "destructables", "crate", "Crate", "1"}});
        // Tileset archives are looked up from the base path, so a test can supply one by writing a
        // tileset folder into maps_. The old path is kept for TearDown.
        savedBase_ = support::GetBasePath();
        support::SetBasePath(maps_.path().c_str());
        Hooked().clear();
        ClearSoundRequests();
        // The world's sounds reach the sound manager, as the program installs them.
        WorldSoundPort::Install(WorldAgentSounds());
    }
    // The world is unloaded while maps_ still exists, since that closes the archives opened from
    // its folder; the folder goes with the fixture, after TearDown. The caches are emptied so that
    // no map name of one test answers in the next.
    void TearDown() override {
        WorldSoundPort::TakeBack();
        WorldUnloadMap();
        ClearMapCaches();
        support::SetBasePath(savedBase_.c_str());
        TerrainTest::TearDown();
    }

    // Writes a map with the three parts a full load needs and returns its path. The tileset letter
    // goes into both the information and the terrain. Writing a name again replaces the file,
    // which the header cache test relies on.
    std::string WriteMap(const std::string& name, const std::vector<PlacedRecordSpec>& records,
                         std::vector<std::pair<std::string, std::string>> extra = {}, char tileset = 'A') {
        std::vector<std::pair<std::string, std::string>> parts = {
            {"map.info", testing_support::InfoBytes(tileset, 0, "Test Map")},
            {"map.terrain", testing_support::FlatTerrainBytes(32, 32, tileset)},
            {"map.doodads", testing_support::PlacedObjectsBytes(records)}};
        // Extra parts are added beside the standard three and do not take the place of one with
        // the same name, so the test of missing and damaged parts builds its own lists.
        parts.insert(parts.end(), extra.begin(), extra.end());
        return maps_.Write(name, testing_support::MapFileBytes("Test Map", parts));
    }

    support::TestTempDir maps_;
    std::string savedBase_;
};

// The scan runs backwards and stops at whichever comes first, a dot or a backslash. In
// "maps.old\demo" it meets the backslash at index 8 before the dot at 4, so the text stays whole
// and 8 is returned. In "maps\demo.v2.tmap" it cuts at the last dot, index 12, and keeps the
// earlier one. A leading dot is cut at 0, which leaves an empty string.
TEST(StripExtension, CutsAtTheLastDotAfterTheLastBackslash) {
    struct Case {
        const char* in;
        const char* out;
        std::int32_t index;
    } const cases[] = {
        {"map.info", "map", 3},
        {"maps\\demo.v2.tmap", "maps\\demo.v2", 12},
        {"maps.old\\demo", "maps.old\\demo", 8},
        {"plain", "plain", -1},
        {".hidden", "", 0},
        {"", "", -1},
    };
    for (const Case& c : cases) {
        char text[64];
        // StripExtension writes into its argument, so the literal is copied to a buffer first.
        support::StrCopy(text, c.in, sizeof text);
        EXPECT_EQ(StripExtension(text), c.index) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST_F(MapLoadTest, TheOpenArchiveIsKeptForItsNameAndClosedByNullOrEmpty) {
    const std::string path = WriteMap("a.tmap", {});
    ASSERT_EQ(OpenMapArchive(path.c_str()), 1);
    const std::uintptr_t first = GetWorldRecord().mapArchive;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(OpenMapArchive(path.c_str()), 1);
    // An equal handle shows that the call returned early at the name comparison, without closing
    // and opening the archive.
    EXPECT_EQ(GetWorldRecord().mapArchive, first) << "the same name is not opened again";
    EXPECT_TRUE(support::ArchiveFileExists("map.info"));
    // Null and the empty string both mean close without opening another, and both report success.
    // The cast gives the two list elements one type.
    for (const char* close : {static_cast<const char*>(nullptr), ""}) {
        // The pass before closed the archive, so each pass opens it again to have something to
        // close.
        ASSERT_EQ(OpenMapArchive(path.c_str()), 1);
        EXPECT_EQ(OpenMapArchive(close), 1);
        EXPECT_EQ(GetWorldRecord().mapArchive, 0u);
        EXPECT_FALSE(support::ArchiveFileExists("map.info"));
    }
    EXPECT_EQ(OpenMapArchive((maps_ / "missing.tmap").c_str()), 0);
}

TEST_F(MapLoadTest, AMapThatCannotBeOpenedChangesNothing) {
    Terrain* const world = GetWorld();
    // The ground is 64 wide while the maps from WriteMap are 32, so the width tells whether a load
    // replaced it.
    SetUpFlat(*world, 64, 64);
    EXPECT_EQ(WorldLoadMap((maps_ / "missing.tmap").c_str(), 0, 0, 0), 0);
    // The archive is opened before the doodad layer is asked for, so this failure comes before
    // anything in the world is touched.
    EXPECT_EQ(WorldLoadPlacedObjects((maps_ / "missing.tmap").c_str(), 0, 0, 0), 0);
    EXPECT_EQ(GetWorld()->Grid().Width(), 64);
}

std::vector<std::string>& LoggedErrors() {
    static std::vector<std::string> lines;
    return lines;
}
// Keeps the reports of one error code and passes over the rest, so the count checked later is the
// number of refused parts. The text is copied into the list, which is read after the listener has
// returned.
int KeepLoggedError(const std::uint32_t code, const std::uintptr_t text, std::uintptr_t, std::uintptr_t,
                    std::uintptr_t) {
    if (code == world_names::kMapPartDamagedError) LoggedErrors().emplace_back(reinterpret_cast<const char*>(text));
    return 1;
}

// A map whose needed part is missing or damaged is refused: the log names the map and the part,
// and the world keeps what it had (a game is never started on an empty world).
TEST_F(MapLoadTest, AMapWithAMissingOrDamagedPartIsRefusedAndLogged) {
    const std::string terrain = testing_support::FlatTerrainBytes(32, 32, 'A');
    std::string hugeCount = testing_support::PlacedObjectsBytes({{"DTre", 100, 100, 0, 0, 0, 100, 0}});
    // The record count starts at byte 12, after the four magic bytes and two 32-bit words. With
    // three of its bytes at 0xFF it claims more than 16 million records while the file holds one.
    hugeCount[12] = hugeCount[13] = hugeCount[14] = static_cast<char>(0xFF);
    const std::string info = testing_support::InfoBytes('A', 0, "Broken");
    const std::string doodads = testing_support::PlacedObjectsBytes({});
    // Each case spoils or leaves out the part whose extension stands in its last field. Some lists
    // also lack the doodads, but there the load has already ended at the terrain, so that absence
    // adds no second report.
    const struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> parts;
        std::int32_t readPathMap;
        const char* part;
    } cases[] = {
        {"half_terrain.tmap",
         {{"map.info", info}, {"map.terrain", terrain.substr(0, terrain.size() / 2)}},
         0,
         ".terrain"},
        {"no_terrain.tmap", {{"map.info", info}, {"map.doodads", doodads}}, 0, ".terrain"},
        // The shadows beside a refused terrain are not read: they would go over the world's own.
        {"half_terrain_with_shadows.tmap",
         {{"map.info", info},
          {"map.terrain", terrain.substr(0, terrain.size() / 3)},
          {"map.shadows", std::string(32 * 32 * 16, '\1')}},
         0,
         ".terrain"},
        {"bad_path_map.tmap",
         {{"map.info", info}, {"map.terrain", terrain}, {"map.doodads", doodads}, {"map.pathmap", "Q5PM"}},
         1,
         ".pathmap"},
        {"huge_count.tmap",
         {{"map.info", info}, {"map.terrain", terrain}, {"map.doodads", hugeCount}},
         0,
         ".doodads"},
        {"no_doodads.tmap", {{"map.info", info}, {"map.terrain", terrain}}, 0, ".doodads"},
        {"half_info.tmap",
         {{"map.info", info.substr(0, info.size() / 2)}, {"map.terrain", terrain}, {"map.doodads", doodads}},
         0,
         ".info"},
        {"no_info.tmap", {{"map.terrain", terrain}, {"map.doodads", doodads}}, 0, ".info"},
    };
    CreateTypeRegistry();
    support::AddErrorListener(&KeepLoggedError);
    for (const Case& c : cases) {
        LoggedErrors().clear();
        // Unloading drops the terrain and doodad layer of the case before, so GetWorld gives a new
        // terrain to lay the 64 by 64 ground on.
        WorldUnloadMap();
        SetUpFlat(*GetWorld(), 64, 64);
        // Some of the world's shadows baked: a refused map leaves them as they are.
        TerrainShadows& shadows = GetWorld()->Shadows();
        std::vector<std::uint8_t> baked(shadows.ShadowMap().size());
        // Every third byte is set, so the pattern would show both a clearing of the shadows and an
        // overwrite by the all-ones shadow part that one case carries.
        for (std::size_t i = 0; i < baked.size(); i += 3) baked[i] = 1;
        ASSERT_EQ(shadows.ReadFlagBytes(baked.data(), baked.size()), 1);
        const std::vector<std::uint8_t> shadowsBefore = shadows.ShadowMap();
        const std::string path = maps_.Write(c.name, testing_support::MapFileBytes("Broken", c.parts));
        std::int32_t loaded = WorldLoadMap(path.c_str(), 1, 1, c.readPathMap);
        // The second step runs only when the first succeeded, as at a real game start. That is how
        // the doodad cases get to their refusal, and why a map refused by WorldLoadMap is reported
        // once.
        if (loaded != 0) loaded = WorldLoadPlacedObjects(path.c_str(), 1, 1, 1);
        EXPECT_EQ(loaded, 0) << c.name;
        ASSERT_EQ(LoggedErrors().size(), 1u) << c.name;
        EXPECT_NE(LoggedErrors()[0].find(c.name), std::string::npos) << LoggedErrors()[0];
        EXPECT_NE(LoggedErrors()[0].find(std::string("map") + c.part), std::string::npos) << LoggedErrors()[0];
        // The kept name is the whole path given to the load, not just the file's name.
        EXPECT_EQ(LastRefusedMapPart().map, path) << c.name;
        EXPECT_EQ(LastRefusedMapPart().part, std::string("map") + c.part) << c.name;
        // The information is checked before the terrain is read, so a refusal at either leaves the
        // old ground, 64 wide. The path map and the doodads come after the terrain has been
        // replaced, so those refusals leave the new ground, 32 wide.
        const bool groundRefused = std::string(c.part) == ".terrain" || std::string(c.part) == ".info";
        EXPECT_EQ(GetWorld()->Grid().Width(), groundRefused ? 64 : 32) << c.name;
        if (groundRefused) {
            EXPECT_TRUE(GetWorld()->Shadows().ShadowMap() == shadowsBefore)
                << c.name << ": the shadows changed";
        }
        // Here the layer is made by WorldLoadPlacedObjects, which just the two doodad cases reach.
        // A new layer that refuses its file must still be empty; in the other cases there is no
        // layer to count.
        if (FindWorldDoodadLayer() != nullptr) {
            EXPECT_EQ(FindWorldDoodadLayer()->Count(), 0) << c.name;
        }
    }
    support::RemoveErrorListener(&KeepLoggedError);
    DestroyTypeRegistry();
}

TEST_F(MapLoadTest, InTheGameDestructablesStayOnlyWhenMarkedAndGoToTheMakerAtAGamesStart) {
    // The three crates differ in their flags, the sixth value. The one with 0x1 stays in the
    // layer, the one with 0x2 and 0x4 goes to the maker, and the one with 0 does neither. Their
    // positions and life values differ too, so the checks can tell which crate arrived where.
    const std::string path = WriteMap("objects.tmap", {{"DTre", 100, 100, 0, 0, 0, 100, 0},
                                                       {"BCrt", 200, 200, 1.5f, 0, 0x0, 100, 1},
                                                       {"BCrt", 300, 300, 1.5f, 0, 0x2 | 0x4, 60, 2},
                                                       {"BCrt", 400, 400, 1.5f, 0, 0x1, 30, 3}});
    ASSERT_EQ(WorldLoadMap(path.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(GetWorld()->Grid().Width(), 32);
    const WorldSounds& sounds = WorldSoundPort::Get();
    // The port's default sounds do nothing, so the requests checked below depend on the sounds
    // SetUp installed.
    ASSERT_FALSE(WorldSoundPort::IsDefault());
    // The loop argument picks the path: 1 adds a looping sound and 0 plays the sound once. The
    // numbers 1 to 4 are x, y, width and height, so values[3] of the second request is the height,
    // 4.
    sounds.WeatherSound("RainLoop", 1, 1, 2, 3, 4);
    sounds.WeatherSound("Thunder", 0, 1, 2, 3, 4);
    // SetUp emptied the list, and loading the map without its objects asks for no sound, so these
    // two calls account for all of it.
    ASSERT_EQ(GetSoundRequests().size(), 2u);
    EXPECT_EQ(GetSoundRequests()[0].kind, SoundRequest::kLooping);
    EXPECT_EQ(GetSoundRequests()[0].flags, world_names::kWeatherSoundFlags);
    EXPECT_EQ(GetSoundRequests()[1].kind, SoundRequest::kOnce);
    EXPECT_FLOAT_EQ(GetSoundRequests()[1].values[3], 4.0f);
    // Make is const, so it stores the record in the shared list and not in the object.
    struct Keeping final : PlacedDestructableMaking {
        void Make(const DestructableHookRecord& record) const override { KeepHooked(record); }
    };
    static const Keeping kKeeping;
    PlacedDestructablePort::Install(kKeeping);
    // Only a game's start makes the file's destructables: a saved game brings its own.
    ASSERT_EQ(WorldLoadPlacedObjects(path.c_str(), 0, 0, 0), 1);
    EXPECT_TRUE(Hooked().empty()) << "a load that starts no game makes none";
    // The map's archive is still open and is used again. This load replaces the objects of the one
    // before, which is why the layer holds 2 objects below and not 4.
    ASSERT_EQ(WorldLoadPlacedObjects(path.c_str(), 1, 0, 0), 1);
    // The port is given back before the checks below, because a failed ASSERT leaves the test at
    // once.
    PlacedDestructablePort::TakeBack();
    const DoodadLayer* const layer = FindWorldDoodadLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->Count(), 2) << "the tree and the marked crate";
    // Index 1 is the second object kept, after the tree. A life of 30 identifies it as the crate
    // at 400, 400.
    EXPECT_EQ(layer->GetLife(1), 30);
    ASSERT_EQ(Hooked().size(), 1u);
    EXPECT_EQ(Hooked()[0].code, CodeFromString("BCrt"));
    EXPECT_FLOAT_EQ(Hooked()[0].x, 300.0f);
    // The file holds the facing in radians and the maker receives degrees: 1.5 * 180 / pi is about
    // 85.94.
    EXPECT_NEAR(Hooked()[0].facing, 85.94f, 0.01f);
    EXPECT_EQ(Hooked()[0].placement, 1);
    ASSERT_FALSE(GetSoundRequests().empty());
    EXPECT_EQ(GetSoundRequests().back().name, "BirdLoop");
    EXPECT_EQ(GetSoundRequests().back().flags, world_names::kPlacedObjectSoundFlags);
    // Switching off goes through the removal call, so the number of requests must stay as it was.
    const std::size_t requests = GetSoundRequests().size();
    sounds.PlacedObjectSound("BirdLoop", 0, 100, 100);
    EXPECT_EQ(GetSoundRequests().size(), requests) << "an ambient loop switched off plays nothing";

    // The editor keeps every object.
    WorldUnloadMap();
    // The mode is changed while no map is loaded, because WorldLoadMap already depends on it: in
    // the editor it does not read the map's object data changes.
    SetEditorModeFlag(1);
    ASSERT_EQ(WorldLoadMap(path.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(WorldLoadPlacedObjects(path.c_str(), 0, 0, 0), 1);
    // All four records stay, whatever their flags: the tree and three crates.
    EXPECT_EQ(FindWorldDoodadLayer()->Count(), 4);
}

TEST_F(MapLoadTest, TheGameReadsTheMapsObjectDataChangesWithTheMap) {
    ObjectDataServiceParts services;
    // LoadMapChanges works through these services, so they are installed before the first map is
    // loaded.
    FillWorldObjectDataServices(services);
    ObjectDataPort::Install(services);
    ObjectModStore changes;
    MemoryStream file;
    // A store without changes still writes a valid file. The check on GetStore therefore tells
    // whether the map had the part, not whether anything in it was changed.
    ASSERT_TRUE(changes.WriteStream(file));
    const std::string with =
        WriteMap("changes.tmap", {}, {{"map.changes", testing_support::StreamText(file)}});
    const std::string without = WriteMap("plain.tmap", {});
    ASSERT_EQ(WorldLoadMap(with.c_str(), 0, 0, 0), 1);
    EXPECT_NE(GetMapObjectData()->GetStore(), nullptr);
    ASSERT_EQ(WorldLoadMap(without.c_str(), 0, 0, 0), 1);
    EXPECT_EQ(GetMapObjectData()->GetStore(), nullptr) << "the next map's load clears the changes";
    // The object data goes first, while the services it was loaded through are still installed.
    DestroyMapObjectData();
    ObjectDataPort::TakeBack();
}

TEST_F(MapLoadTest, WithoutAPathMapTheImageOfTheSameNameIsRead) {
    CreateTypeRegistry();
    // A 1 x 1 true-colour image: its red pixel marks cell (0, 0).
    std::string image(18, '\0');
    // These bytes fill the 18-byte TGA header: type 2 is uncompressed true colour, bytes 12 and 14
    // are the low bytes of width and height, and byte 16 is the bits per pixel.
    image[2] = 2;
    image[12] = 1;
    image[14] = 1;
    image[16] = 24;
    // A TGA pixel is stored as blue, green, red, so the last byte is the red one. The length is
    // given because the literal starts with zero bytes and would otherwise end up as an empty
    // string.
    image += std::string("\0\0\x01", 3);
    const std::string path = WriteMap("image.tmap", {}, {{"map.tga", image}});
    // The map has no part with the path map's own extension, so the load tries the image extension
    // and finds map.tga.
    ASSERT_EQ(WorldLoadMap(path.c_str(), 0, 0, 1), 1);
    ASSERT_NE(GetPathGrid(), nullptr);
    // The grid takes its size from the world's bounds, four path cells to a terrain cell, and not
    // from the image: 32 * 4 is 128 columns although the image has one pixel.
    EXPECT_EQ(GetPathGrid()->Width(), 32 * 4);
    EXPECT_EQ(GetPathGrid()->CellWordAt(0, 0), kPathMapRed);
    DestroyTypeRegistry();
}

// The path grid caps every speed by the scale the map load hands it; that cap must sit above the
// fastest speed a unit may have (400), or every fast unit of a loaded map would crawl.
TEST_F(MapLoadTest, ALoadedMapLetsTheFastestUnitsRunAtTheirSpeed) {
    CreateTypeRegistry();
    // This map has no path map, yet with readPathMap set the load still calls ReadPathMap with a
    // null path, and the scale is handed over in that call.
    const std::string path = WriteMap("speed.tmap", {}, {});
    ASSERT_EQ(WorldLoadMap(path.c_str(), 0, 0, 1), 1);
    ASSERT_NE(GetTypeRegistry(), nullptr);
    // The scale is read back from the type registry, which therefore has to exist before the load.
    EXPECT_GE(GetTypeRegistry()->derivedPathScale, 400.0f);
    DestroyTypeRegistry();
}

TEST_F(MapLoadTest, ALoadClosesTheTilesetArchiveOfTheMapBefore) {
    // A plain folder serves as the tileset archive. The file inside has a different name for each
    // tileset, so finding it shows which archive is open.
    maps_.Write("tileset_A/only_in_a.txt", "a");
    maps_.Write("tileset_B/only_in_b.txt", "b");
    const std::string a = WriteMap("a.tmap", {}, {}, 'A');
    const std::string b = WriteMap("b.tmap", {}, {}, 'B');
    ASSERT_EQ(WorldLoadMap(a.c_str(), 0, 0, 0), 1);
    EXPECT_TRUE(support::ArchiveFileExists("only_in_a.txt"));
    ASSERT_EQ(WorldLoadMap(b.c_str(), 0, 0, 0), 1);
    EXPECT_TRUE(support::ArchiveFileExists("only_in_b.txt"));
    // Without the close at the start of the next load, tileset A would stay open and its files
    // would still be found beside those of B.
    EXPECT_FALSE(support::ArchiveFileExists("only_in_a.txt"));
    WorldUnloadMap();
    EXPECT_FALSE(support::ArchiveFileExists("only_in_b.txt"));
    // FindWorld is asked because GetWorld gives a terrain again after an unload, as the refusal
    // test uses it.
    EXPECT_EQ(FindWorld(), nullptr);
}

TEST_F(MapLoadTest, TheWorldStateSavesAndLoadsToTheSameBytes) {
    const std::string path = WriteMap(
        "state.tmap", {{"DTre", 100, 100, 0, 0, 0, 100, 0}, {"BCrt", 400, 400, 1.5f, 0, 0x1, 30, 1}});
    ASSERT_EQ(WorldLoadMap(path.c_str(), 0, 0, 0), 1);
    ASSERT_EQ(WorldLoadPlacedObjects(path.c_str(), 0, 0, 0), 1);
    // The animation and the enabled weather record differ from what the map file alone produces,
    // so the checks after the load can pass only if the saved state was applied.
    GetWorldDoodadLayer()->SetCustomAnimation(0, "stand work", true, false);
    const std::int32_t rain =
        GetWorld()->GetWeatherGrid().AddRecord({0.0f, 0.0f, 300.0f, 300.0f}, CodeFromString("RAhr"));
    GetWorld()->GetWeatherGrid().SetRecordEnabled(rain, true);
    MemoryStream first;
    ASSERT_EQ(WorldSaveState(first), 1);
    WorldUnloadMap();

    MemoryStream in(first.Data(), first.Length());
    // No map is loaded at this point: WorldLoadState loads the map and its objects itself before
    // it reads the stream.
    ASSERT_EQ(WorldLoadState(in, path.c_str()), 1);
    // Reaching the end exactly shows that the readers took as many bytes as the writers wrote,
    // block after block.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(GetWorldDoodadLayer()->At(0).animationState, kAnimCustomLoop);
    ASSERT_EQ(GetWorld()->GetWeatherGrid().Records().size(), 1u);
    EXPECT_TRUE(GetWorld()->GetWeatherGrid().Records()[0].enabled);
    MemoryStream second;
    ASSERT_EQ(WorldSaveState(second), 1);
    // Comparing the bytes of a second save also covers state that the checks above do not look at
    // one by one.
    EXPECT_EQ(testing_support::StreamText(second), testing_support::StreamText(first));

    // A first word of 0 says no doodad block follows: the terrain's blocks come right after the
    // blight part.
    MemoryStream without;
    // WorldSaveState writes 1 as its first word, so this form is put together by hand. The blocks
    // must follow in the order the load reads them: blight, deformations, weather.
    without.WriteUInt32(0);
    GetWorld()->Blight().WriteBlightPart(without);
    GetWorld()->GetWeatherGrid().RemoveRecord(rain);
    SaveDeformationState(without);
    SaveWeatherState(without);
    MemoryStream read(without.Data(), without.Length());
    EXPECT_EQ(WorldLoadState(read, path.c_str()), 1);
    EXPECT_TRUE(read.AtEnd());
    // A block cut inside the doodad state fails.
    MemoryStream cut(first.Data(), first.Length() - 1);
    EXPECT_EQ(WorldLoadState(cut, path.c_str()), 0);
}

TEST_F(MapLoadTest, MapInformationIsReadOncePerNameWhateverItsCase) {
    const std::string path = WriteMap("Cased.tmap", {});
    std::string upper = path;
    // The last ten characters are "Cased.tmap", so the replacement covers exactly the five letters
    // of the name and leaves the folder and the extension alone.
    upper.replace(upper.size() - 10, 5, "CASED");
    MapInfo info;
    // The starting value is neither 0 nor 1, so the 0 expected below must have been written by the
    // call.
    std::int32_t isSigned = 7;
    ASSERT_EQ(GetCachedMapInfo(path.c_str(), &info, nullptr, nullptr, &isSigned), 1);
    EXPECT_STREQ(info.name, "Test Map");
    EXPECT_EQ(info.tilesetLetter, 'A');
    EXPECT_EQ(isSigned, 0) << "an unsigned map";
    EXPECT_EQ(GetCachedMapInfo(upper.c_str(), nullptr, nullptr, nullptr, nullptr), 1)
        << "a cached name answers without its file";
    // Both spellings share one entry; a cache that told them apart would hold 2 here.
    EXPECT_EQ(MapInfoCacheCount(), 1u);

    // A map without its information part is cached as the reader leaves the record.
    const std::string bare =
        maps_.Write("bare.tmap", testing_support::MapFileBytes("Bare", {{"map.x", "x"}}));
    // The call succeeds although the information part is absent. This is why WorldLoadMap reads
    // that part again itself before it accepts a map.
    EXPECT_EQ(GetCachedMapInfo(bare.c_str(), nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(MapInfoCacheCount(), 2u);
    EXPECT_EQ(GetCachedMapInfo((maps_ / "none.tmap").c_str(), nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(MapLoadTest, ASignedMapIsMarkedSignedAndStillLoads) {
    namespace keys = support::testing_keys;
    const keys::Key key = keys::LoadKey("signing_key.pem");
    const keys::Key other = keys::LoadKey("other_key.pem");
    // A key that did not load tests false, and the test stops here before signing with it.
    ASSERT_TRUE(key && other);
    const std::string bytes = testing_support::MapFileBytes(
        "Signed", {{"map.info", testing_support::InfoBytes('A', 0, "Signed")},
                   {"map.terrain", testing_support::FlatTerrainBytes(32, 32, 'A')}});
    const struct {
        const char* name;
        // The pointer is borrowed from key or other, which both live until the test ends.
        EVP_PKEY* signer;
        std::int32_t isSigned;
    } cases[] = {{"ours.tmap", key.get(), 1}, {"theirs.tmap", other.get(), 0}};
    // The same map bytes are signed with either key. A signature by the other key reads as 0, like
    // no signature at all, and the map still loads.
    for (const auto& c : cases) {
        const keys::Bytes file = keys::Sign(c.signer, bytes);
        const std::string path = maps_.Write(c.name, std::string(file.begin(), file.end()));
        std::int32_t isSigned = -1;
        ASSERT_EQ(GetCachedMapInfo(path.c_str(), nullptr, nullptr, nullptr, &isSigned), 1) << c.name;
        EXPECT_EQ(isSigned, c.isSigned) << c.name;
        EXPECT_EQ(WorldLoadMap(path.c_str(), 0, 0, 0), 1) << "a signature only informs: " << c.name;
        EXPECT_EQ(GetWorld()->Grid().Width(), 32);
        // The next case starts without a world, so its width check cannot be met by the terrain of
        // this one.
        WorldUnloadMap();
    }
}

TEST_F(MapLoadTest, AFailedHeaderReadIsNotCached) {
    // The text is far too short to hold a map header, so the read fails.
    const std::string broken = maps_.Write("broken.tmap", "not a map");
    MapHeader header;
    EXPECT_EQ(GetCachedMapHeader(broken.c_str(), &header), 0);
    EXPECT_EQ(MapHeaderCacheCount(), 0u);
    // A good map now replaces the file under the same name. Had the failure been cached, the next
    // call would still answer 0.
    WriteMap("broken.tmap", {});
    ASSERT_EQ(GetCachedMapHeader(broken.c_str(), &header), 1) << "the next call reads the file again";
    EXPECT_STREQ(header.name, "Test Map");
    EXPECT_EQ(MapHeaderCacheCount(), 1u);
    EXPECT_EQ(GetCachedMapHeader("", &header), 0);
}

TEST_F(MapLoadTest, ThePreviewIsTheAlternativeOneWhenAskedAndPresent) {
    // 1 x 1 true-colour images: red and blue.
    auto image = [](const char blue, const char red) {
        // The header is the one of the path map image above, and the pixel again runs blue, green,
        // red.
        std::string bytes(18, '\0');
        bytes[2] = 2;
        bytes[12] = 1;
        bytes[14] = 1;
        bytes[16] = 24;
        // The braces make a string of exactly three characters, so the zero bytes are kept.
        return bytes + std::string{blue, '\0', red};
    };
    const std::string plain = WriteMap("plain.tmap", {}, {{"map_preview.tga", image(0, 9)}});
    const std::string both =
        WriteMap("both.tmap", {}, {{"map_preview.tga", image(0, 9)}, {"map_preview_alt.tga", image(7, 0)}});
    platform::objects::RefPtr<platform::objects::RefObject> texture;
    ASSERT_EQ(LoadMapPreview(plain.c_str(), 1, &texture), 1) << "no alternative: the preview itself";
    // The mask drops the top byte, which is not part of the colour. The red value 9 lands in bits
    // 16 to 23, giving 0x090000, and the blue 7 of the alternative image in the lowest byte,
    // giving 0x000007.
    EXPECT_EQ(GetImagePixel(texture.Get()) & 0x00FFFFFFu, 0x090000u);
    ASSERT_EQ(LoadMapPreview(both.c_str(), 1, &texture), 1);
    EXPECT_EQ(GetImagePixel(texture.Get()) & 0x00FFFFFFu, 0x000007u);
    // With neither preview in the map there is nothing to fall back on, and the call returns 0.
    EXPECT_EQ(LoadMapPreview(WriteMap("none.tmap", {}).c_str(), 0, &texture), 0);
    EXPECT_EQ(LoadMapPreview("", 0, &texture), 0);
}

TEST_F(MapLoadTest, TheCompanionFileIsFoundBesideTheMapOrInsideIt) {
    const std::string path = WriteMap("comp.tmap", {});
    char found[260];
    ASSERT_EQ(FindMapCompanionFile(path.c_str(), found, sizeof found), 1);
    // With no file beside the map the answer is a name inside the archive. This map was written
    // without such a part, so the name alone does not show that the part is there.
    EXPECT_STREQ(found, "map.companion");
    // The file beside the map has the map's own name with another extension. Once it exists it is
    // preferred, and its full path is returned.
    const std::string beside = maps_.Write("comp.companion", "c");
    ASSERT_EQ(FindMapCompanionFile(path.c_str(), found, sizeof found), 1);
    EXPECT_EQ(std::string(found), beside);
    // The map itself must exist; otherwise not even the inside name is offered.
    EXPECT_EQ(FindMapCompanionFile((maps_ / "none.tmap").c_str(), found, sizeof found), 0);
}

}  // namespace
}  // namespace tessera
