/*
 * Runs map documents through creation, loading, saving, editing and undo, and judges most results
 * by the bytes of the saved parts. Small cases build a document from a creation record or empty;
 * the others load bundled maps and write their parts into numbered folders, which can be compared
 * or loaded again. Edits are described as table entries made of functions, and one test runs each
 * entry on each bundled map. That test takes the bytes before and after a gesture and expects undo
 * and redo to switch exactly between the two.
 */
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/object_clipboard.h"
#include "editor/document/parts/camera_clipboard.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_change.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/placed_layer_editor.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"
#include "world/map/world_map_load.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_blight.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_cliffs.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_tile_list.h"
#include "world/terrain/terrain_water.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using Files = testing_support::SavedFiles;
using testing_support::Differences;
using testing_support::ReadFolder;
using testing_support::ReadWhole;
using testing_support::WriteWhole;

class MapDocumentTest : public testing_support::DocumentTest {};

TEST_F(MapDocumentTest, ANewMapIsRoundedUpToWholeChunksAndNotModified) {
    MapCreationRecord record;
    record.width = 100;
    record.height = 70;
    record.tileset = CodeFromString("Ashe");
    record.cliffLevel = 2;
    // The const document shows that IsModified can be asked through a const reference; the cast
    // gives the same object to the accessors that need a mutable one.
    const MapDocument document(record);
    MapDocument& editable = const_cast<MapDocument&>(document);
    // Sizes go up to the next multiple of 32 cells: 100 becomes 4 * 32 = 128 and 70 becomes 3 * 32
    // = 96.
    EXPECT_EQ(editable.GetTerrain().Grid().Width(), 128);
    EXPECT_EQ(editable.GetTerrain().Grid().Height(), 96);
    EXPECT_EQ(editable.Info().tilesetLetter, 'A');
    EXPECT_FALSE(document.IsModified());
}

TEST_F(MapDocumentTest, AnEmptyDocumentHasOneDefaultPlayerAndNoGroups) {
    MapDocument document;
    EXPECT_EQ(document.Info().players.size(), 1u);
    EXPECT_TRUE(document.Info().randomGroups.empty());
    EXPECT_EQ(document.GetTerrain().Grid().Width(), 0);
    EXPECT_FALSE(document.IsModified());
    document.SetModified(true);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(MapDocumentTest, EachLayerKindNamesItsLayer) {
    MapDocument document;
    EXPECT_EQ(document.GetObjectLayer(kLayerDoodads), &document.Doodads());
    EXPECT_EQ(document.GetObjectLayer(kLayerUnits), &document.Units());
    EXPECT_EQ(document.GetObjectLayer(kLayerCameras), &document.Cameras());
    // Kinds that name no placed object layer give null, negative ones included, so a caller has to
    // check the result before using it.
    for (const std::int32_t kind : {0, 4, -1}) EXPECT_EQ(document.GetObjectLayer(kind), nullptr) << kind;
}

TEST_F(MapDocumentTest, AFileThatIsNoMapLeavesTheDocumentAsItWas) {
    MapCreationRecord record;
    record.width = 32;
    record.height = 32;
    MapDocument document(record);
    platform::support::TestTempDir folder;
    const std::string notAMap = folder / "noise.tmap";
    WriteWhole(notAMap, std::string(700, '\x5a'));
    // Three ways to fail: a file with the wrong content, a path where no file exists, and an empty
    // name. The width stays 32 after each, so a failed load hasn't replaced the terrain.
    for (const std::string& name : {notAMap, std::string(folder / "missing.tmap"), std::string()}) {
        EXPECT_FALSE(document.Load(name.c_str())) << name;
        EXPECT_EQ(document.GetTerrain().Grid().Width(), 32) << name;
    }
    EXPECT_FALSE(document.SaveParts(""));
    EXPECT_FALSE(document.Save(""));
}

// The demo map and the campaign maps, read through the world's readers.
class DemoMapDocumentTest : public testing_support::DemoDocumentTest {
  protected:
    static std::vector<std::string> Maps() {
        return {testing_support::SourcePath("data/maps/demo.tmap"),
                testing_support::SourcePath("data/campaign/ashen_crossing.tmap"),
                testing_support::SourcePath("data/campaign/ridge_of_cinders.tmap")};
    }
    // The parts the document saves, by file name.
    Files Saved(MapDocument& document) {
        // Each call writes to a fresh folder, save0, save1 and so on, so no file from an earlier
        // save can slip into the result. Because the counter goes up here, tests find the latest
        // folder as saves_ - 1.
        const fs::path folder = fs::path(temp_.path()) / ("save" + std::to_string(saves_++));
        fs::create_directories(folder);
        // The path ends in a bare "map", to which the part names are added, giving files such as
        // map.info and map.terrain. Loading the folder again takes this same path.
        EXPECT_TRUE(document.SaveParts((folder / "map").c_str()));
        return ReadFolder(folder);
    }
    platform::support::TestTempDir temp_;
    int saves_ = 0;
};

TEST_F(DemoMapDocumentTest, EveryBundledMapLoadsAndItsSavedPartsLoadAgainAsTheyWere) {
    for (const std::string& map : Maps()) {
        MapDocument document;
        ASSERT_TRUE(document.Load(map.c_str())) << map;
        EXPECT_FALSE(document.IsModified()) << map;
        EXPECT_GT(document.GetTerrain().Grid().Width(), 0) << map;
        EXPECT_GT(document.Doodads().Count() + document.Units().Count(), 0) << map;
        const Files first = Saved(document);
        for (const char* part : {"map.info", "map.terrain", "map.doodads", "map.units"})
            EXPECT_EQ(first.count(part), 1u) << map << " " << part;

        // A folder of parts is a map archive too: what was saved reads back to the same bytes.
        const fs::path folder = fs::path(temp_.path()) / ("save" + std::to_string(saves_ - 1));
        // A second document does the reading, so nothing the first one still holds in memory can
        // hide a value that was lost in the files.
        MapDocument again;
        ASSERT_TRUE(again.Load((folder / "map").c_str())) << map;
        EXPECT_EQ(Differences(Saved(again), first), std::vector<std::string>{}) << map;
    }
}

// The pathing a bundled map's load builds, kind by kind, and the path map file made of it: the
// same bytes as the load made when it built the pathing twice and tested each kind on its own.
// A second whole build, and a build cell by cell, change nothing.
TEST_F(DemoMapDocumentTest, EachBundledMapBuildsTheSamePathingAsBefore) {
    // One step of 32-bit FNV-1a: xor the byte in, then multiply by the prime. The product is
    // unsigned and wraps, which the hash relies on.
    const auto fnv = [](std::uint32_t hash, const std::uint8_t byte) { return (hash ^ byte) * 16777619u; };
    // Seven hashes per map: entries 0 to 5 cover one pathing flag bit each, and entry 6 covers the
    // bytes of the path map file. A change in how pathing is built shows which kind it touched by
    // the position that differs.
    const std::map<std::string, std::array<std::uint32_t, 7>> expected = {
        {"demo.tmap",
         {2026897893u, 1355192773u, 2361467989u, 1582341573u, 4039598597u, 2026897893u, 1654766836u}},
        {"ashen_crossing.tmap",
         {2892855749u, 2892855749u, 3055508933u, 946445765u, 1131021621u, 2892855749u, 3456428164u}},
        {"ridge_of_cinders.tmap",
         {2892855749u, 2892855749u, 2968731905u, 946445765u, 3914194373u, 2892855749u, 567265604u}},
    };
    for (const std::string& map : Maps()) {
        const std::string name = fs::path(map).filename().string();
        MapDocument document;
        ASSERT_TRUE(document.Load(map.c_str())) << map;
        TerrainPathing& pathing = document.GetTerrain().Pathing();
        const auto hashes = [&pathing, &fnv] {
            std::array<std::uint32_t, 7> result{};
            // The FNV offset basis. Each of the seven hashes needs this start value before its
            // first byte, as the zeros from the initialiser would give other results.
            result.fill(2166136261u);
            for (std::int32_t row = 0; row < pathing.PathingHeight(); ++row) {
                for (std::int32_t col = 0; col < pathing.PathingWidth(); ++col) {
                    // The hash depends on the order of the cells, so rows must stay the outer
                    // loop. One byte goes in per bit: flags of 5 feed 1 to kinds 0 and 2, and 0 to
                    // the other four.
                    const std::uint8_t flags = pathing.GetPathingFlags(col, row, 1);
                    for (int kind = 0; kind < 6; ++kind)
                        result[kind] = fnv(result[kind], (flags >> kind) & 1);
                }
            }
            platform::objects::MemoryStream file;
            pathing.WritePathMap(file);
            for (std::size_t i = 0; i < file.Length(); ++i) result[6] = fnv(result[6], file.Data()[i]);
            return result;
        };
        const std::array<std::uint32_t, 7> loaded = hashes();
        // Spelled the way the table above writes its numbers, so that a failure message shows the
        // whole row of actual values at once.
        std::string shown;
        for (const std::uint32_t hash : loaded) shown += std::to_string(hash) + "u, ";
        // The lookup is by file name, and at() throws for a name the table lacks, so a map added
        // to Maps() needs a row here too.
        EXPECT_EQ(loaded, expected.at(name)) << name << ": " << shown;
        pathing.UpdateAllPathing();
        EXPECT_EQ(hashes(), loaded) << name;
        // UpdatePathingCell reports whether it changed a cell. After a whole build the count must
        // stay 0, which means that the cell by cell path agrees with the full one.
        int changed = 0;
        for (std::int32_t row = 0; row < pathing.PathingHeight(); ++row) {
            for (std::int32_t col = 0; col < pathing.PathingWidth(); ++col)
                changed += pathing.UpdatePathingCell(col, row) ? 1 : 0;
        }
        EXPECT_EQ(changed, 0) << name;
    }
}

TEST_F(DemoMapDocumentTest, TheMapInformationGivesTheTerrainItsCameraBounds) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::array<std::int32_t, 4> margins;  // bottom, left, top, right
        float cornerX;                        // of the first corner; 0 with the others makes all zero
        WorldRect box;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The terrain's own box lies one cell inside the edge. A cell is 128 units, so 64 cells reach
    // from -4096 to 4096, and 4096 - 128 = 3968.
    const WorldRect own{-3968.0f, -3968.0f, 3968.0f, 3968.0f};
    // The demo map's corners lie four cells inside its 64-cell square; the margins of a record that
    // says they are valid win over its corners (each side one camera margin further in); without
    // either, or with bounds that do not fit the terrain, the terrain keeps its own.
    for (const Case& c :
         {Case{"corners", 0, {6, 5, 4, 3}, -3584.0f, {-3584.0f, -3584.0f, 3584.0f, 3584.0f}},
          Case{"margins",
               kMapInfoMarginBoundsFlag,
               {6, 5, 4, 3},
               -3584.0f,
               {-3200.0f, -3328.0f, 3456.0f, 3584.0f}},
          Case{"no corners", 0, {6, 5, 4, 3}, 0.0f, own},
          Case{"margins wider than the map", kMapInfoMarginBoundsFlag, {40, 5, 30, 3}, -3584.0f, own},
          Case{"a negative margin", kMapInfoMarginBoundsFlag, {6, -5, 4, 3}, -3584.0f, own},
          Case{"a corner that is no number", 0, {6, 5, 4, 3}, kNaN, own},
          Case{"a corner off the map", 0, {6, 5, 4, 3}, -9000.0f, own}}) {
        // Worked through for the margins case: the bottom margin of 6 cells gives -4096 + 6 * 128
        // = -3328, and one more cell inwards gives -3200. The left margin of 5 gives -3328, the
        // top margin of 4 gives 3456 and the right margin of 3 gives 3584. The case that is too
        // wide has 40 + 30 = 70 cells of margin in a height of 64.
        SCOPED_TRACE(c.name);
        MapDocument source;
        ASSERT_TRUE(source.Load(Maps()[0].c_str()));
        MapInfo& info = source.Info();
        info.flags = c.flags;
        info.marginBottom = c.margins[0];
        info.marginLeft = c.margins[1];
        info.marginTop = c.margins[2];
        info.marginRight = c.margins[3];
        // Zero is a marker here and clears all the corners, not just one. NaN compares unequal to
        // zero, so the case with no number takes the other branch and reaches the first corner as
        // intended.
        if (c.cornerX == 0.0f) {
            for (CameraPoint& point : info.cameraBounds) point = {};
        } else {
            info.cameraBounds[0].x = c.cornerX;
        }
        // Only the files matter here, so the returned bytes are dropped; the load below finds the
        // folder through the counter.
        Saved(source);
        MapDocument document;
        ASSERT_TRUE(
            document.Load((fs::path(temp_.path()) / ("save" + std::to_string(saves_ - 1)) / "map").c_str()));
        const WorldRect box = document.GetTerrain().CameraBounds().GetCameraBoundsBox();
        EXPECT_EQ(box.minY, c.box.minY);
        EXPECT_EQ(box.minX, c.box.minX);
        EXPECT_EQ(box.maxY, c.box.maxY);
        EXPECT_EQ(box.maxX, c.box.maxX);
    }
}

TEST_F(DemoMapDocumentTest, ADamagedPartIsRefusedByNameAndTheDocumentStaysAsItWas) {
    MapDocument source;
    ASSERT_TRUE(source.Load(Maps()[0].c_str()));
    const Files parts = Saved(source);
    // The save just above was this test's first, so its folder is save0. An extra save before it
    // would make this path point at other parts.
    const fs::path good = fs::path(temp_.path()) / "save0";

    MapDocument document;
    // The document holds a different map from the one the damaged parts come from. If a refused
    // load had taken over even one of the parts, the comparison with the earlier bytes would show
    // it.
    ASSERT_TRUE(document.Load(Maps()[1].c_str()));
    const Files before = Saved(document);
    for (const char* part : {"map.info", "map.terrain", "map.doodads", "map.units"}) {
        // Each folder holds a whole set of parts with just one cut to half its length, so the
        // refusal can only come from that part, and its name must be the one reported.
        const fs::path damaged = fs::path(temp_.path()) / (std::string("damaged_") + part);
        fs::create_directories(damaged);
        for (const auto& [name, bytes] : parts) WriteWhole(damaged / name, bytes);
        const std::string& whole = parts.at(part);
        WriteWhole(damaged / part, whole.substr(0, whole.size() / 2));

        EXPECT_FALSE(document.Load((damaged / "map").c_str())) << part;
        EXPECT_EQ(LastRefusedMapPart().part, part);
        EXPECT_TRUE(Differences(Saved(document), before).empty()) << part;
    }
    // A map file cut short: its archive does not open.
    const std::string cut = (fs::path(temp_.path()) / "cut.tmap").string();
    const std::string whole = ReadWhole(Maps()[0]);
    WriteWhole(cut, whole.substr(0, whole.size() / 3));
    EXPECT_FALSE(document.Load(cut.c_str()));
    EXPECT_EQ(Differences(Saved(document), before), std::vector<std::string>{});
    // The good parts still read.
    EXPECT_TRUE(document.Load((good / "map").c_str()));
}

// One kind of change, made as one gesture on the document.
struct ChangeCase {
    // An entry fills either apply or edit. The test runs apply when it is set and calls edit
    // otherwise, so an entry with neither would call an empty function.
    const char* name;
    std::function<void(MapDocument&, CompoundUndoAction&)> apply;
    // Edits of placed objects go through the workspace's layer editors, as the editor's input does.
    std::function<void(EditorWorkspace&, CompoundUndoAction&)> edit = nullptr;
    // What the map holds before the change, made without undo; the saved bytes are taken after it.
    std::function<void(EditorWorkspace&)> prepare = nullptr;
};

// Offsets are in world units, where a cell is 128 wide, so 320 is two and a half cells. The cases
// use different offsets to reach different parts of the map.
Vector3 Centre(MapDocument& document, const float dx = 0.0f, const float dy = 0.0f) {
    Vector3 centre = document.GetTerrain().Grid().GetCentre();
    centre.x += dx;
    centre.y += dy;
    centre.z = 0.0f;
    return centre;
}

// What the tool application does after a height stroke: what stands on the ground is placed again,
// the doodads' moves recorded in the stroke.
void SettleObjects(MapDocument& document, CompoundUndoAction& stroke) {
    const TerrainGrid& grid = document.GetTerrain().Grid();
    // The rectangle is given as rows before columns, hence height before width. The cells are
    // refreshed first because the doodads are then set on the new ground, and their moves join the
    // same stroke, so one undo takes back both.
    document.GetTerrain().RefreshCellsInRect({0, 0, grid.Height(), grid.Width()});
    document.Doodads().RefreshHeights(&stroke, nullptr);
}

// Gives 0 when the terrain has no cliff types, so callers pass on a zero code in that case.
TypeCode FirstCliff(MapDocument& document) {
    const auto& cliffs = document.GetTerrain().Cliffs().Types();
    return cliffs.empty() ? 0 : cliffs.front().code;
}

// Selects every object of the mode's layer that passes the test, with selection editing on.
PlacedLayerEditor& SelectWhere(EditorWorkspace& w, const std::int32_t mode,
                               const std::function<bool(const PlacedObject&)>& test) {
    // The mode has to be set first, because it decides which editor is current. Each item's
    // selection is then set to the test's answer, on or off, so a selection left from before is
    // replaced and not added to.
    w.SetEditMode(mode, true);
    PlacedLayerEditor& editor = *w.CurrentLayerEditor();
    for (std::int32_t i = 0; i < editor.Layer().Count(); ++i)
        editor.SetItemSelected(i, test(editor.Layer().At(i)));
    return editor;
}

// Keeps the nudge to objects whose code is of the unit kind, and leaves out the placeholder codes
// that stand for a random choice.
bool IsPlainUnit(const PlacedObject& o) {
    return GetPlacedCodeKind(o.key.code) == kPlacedUnit && !IsRandomPlaceholderCode(o.key.code);
}

void PlaceAtCentre(EditorWorkspace& w, const std::int32_t kind, CompoundUndoAction& g) {
    MapDocument& d = *w.GetDocument();
    PlacedObjectLayer& layer = *d.GetObjectLayer(kind);
    // The new object borrows the key of the first one in the layer, which guarantees a type the
    // map already uses but needs a layer that isn't empty. Its spot is 320 units off the centre on
    // both axes.
    PlacementKey key = layer.At(0).key;
    const Vector3 spot = Centre(d, 320.0f, -320.0f);
    key.x = spot.x;
    key.y = spot.y;
    if (kind == kLayerDoodads) {
        w.DoodadEditor()->Place(key, &g);
    } else {
        // Only the code is taken from the key here; the spot goes in as its own argument. The
        // doodad branch passes the whole key, which is why its position was overwritten above.
        w.UnitEditor()->Place(key.code, 2, spot, 0.5f, &g);
    }
}

std::vector<ChangeCase> PlacedObjectChangeKinds() {
    const auto all = [](const PlacedObject&) { return true; };
    return {
        {"place a unit", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) { PlaceAtCentre(w, kLayerUnits, g); }},
        {"place a doodad", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) { PlaceAtCentre(w, kLayerDoodads, g); }},
        {"nudge the units", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) {
             SelectWhere(w, kEditModeUnits, IsPlainUnit).RunCommand(kCommandNudgeFirst + 2, {}, &g);
         }},
        {"turn the doodads a step", nullptr,
         [all](EditorWorkspace& w, CompoundUndoAction& g) {
             SelectWhere(w, kEditModeDoodads, all).RunCommand(kCommandRotateOn, {}, &g);
         }},
        {"raise the doodads", nullptr,
         [all](EditorWorkspace& w, CompoundUndoAction& g) {
             SelectWhere(w, kEditModeDoodads, all).RunCommand(kCommandRaise, {}, &g);
         }},
        {"scale the doodads up", nullptr,
         [all](EditorWorkspace& w, CompoundUndoAction& g) {
             SelectWhere(w, kEditModeDoodads, all).RunCommand(kCommandScaleFirst, {}, &g);
         }},
        {"start location of a player placed again", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) {
             w.GetDocument()->Units().AddStartLocation(0, Centre(*w.GetDocument(), -640.0f, 640.0f), &g);
         }},
        {"cut the last unit", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) {
             // The test that always answers false clears the selection while still switching to
             // unit mode, so that the last unit is the only one copied and cut.
             const std::int32_t last = w.GetDocument()->Units().Count() - 1;
             PlacedLayerEditor& units =
                 SelectWhere(w, kEditModeUnits, [](const PlacedObject&) { return false; });
             units.SetItemSelected(last, true);
             CutRecords(w, *units.CopySelection(), &g);
         }},
    };
}

// A camera over the map's centre, pasted and then placed for good: recorded when undo is given.
void PlaceCamera(EditorWorkspace& w, CompoundUndoAction* g) {
    CameraLayer& cameras = w.GetDocument()->Cameras();
    // A record of the default view, taken from a camera made and removed again.
    MapCameraRecord record = cameras.GetRecord(cameras.AddCamera(false));
    cameras.DeleteCamera(cameras.CameraCount() - 1, nullptr, nullptr, false);
    const Vector3 spot = Centre(*w.GetDocument(), 128.0f, 256.0f);
    record.values[kCameraTargetX] = spot.x;
    record.values[kCameraTargetY] = spot.y;
    record.name = "Ford view";
    // A pasted camera is only temporary until it is committed. The commit is the step that
    // receives the undo, so with null the camera becomes part of the map without a record.
    cameras.PasteRecord(record);
    cameras.CommitTemporary(g);
}

// Needs at least one region. The undo test makes sure of that by creating one on maps that have
// none.
Region& FirstRegion(EditorWorkspace& w) {
    return *w.GetDocument()->Regions().GetRegion(0);
}

std::vector<ChangeCase> RegionAndCameraChangeKinds() {
    return {
        {"move and rename the region", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) {
             RegionLayer& regions = w.GetDocument()->Regions();
             Region& region = FirstRegion(w);
             // The change takes the region's state before the edit, so it must be built before the
             // rectangle and the name are touched; SetAfter adds the new state once both are done.
             // Both x edges move by 2, which keeps the width.
             auto change = std::make_unique<RegionChange>(regions, &region, nullptr);
             RegionGridRect rect = region.GetRect();
             rect.x0 += 2;
             rect.x1 += 2;
             region.SetRect(rect);
             regions.RenameRegion(0, "Moved ford");
             change->SetAfter(region);
             g.Add(std::move(change));
         }},
        {"delete the region a unit leads to", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) {
             RegionLayer& regions = w.GetDocument()->Regions();
             Region& region = FirstRegion(w);
             // Built while the region still exists, since the reference can't be used after the
             // deletion. With no state set for afterwards, the change stands for a removal, the
             // reverse of the one recorded for a new region.
             auto change = std::make_unique<RegionChange>(regions, &region, nullptr);
             ASSERT_EQ(regions.DeleteRegion(region, &g), 1);
             g.Add(std::move(change));
         },
         [](EditorWorkspace& w) {
             // Points a unit at the region before the first bytes are taken, so undo has to bring
             // back this link as well as the region itself.
             w.GetDocument()->Units().At(0).settings.waygateTarget = FirstRegion(w).Id();
         }},
        {"paste and place a camera", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) { PlaceCamera(w, &g); }},
        {"cut a camera", nullptr,
         [](EditorWorkspace& w, CompoundUndoAction& g) {
             // The last camera is the one that prepare has just placed, so the case also works on
             // a map that has no cameras of its own.
             CameraLayer& cameras = w.GetDocument()->Cameras();
             CameraClipboard cut;
             cut.AddRecord(cameras.GetRecord(cameras.CameraCount() - 1));
             ASSERT_TRUE(CutRecords(w, cut, &g));
         },
         [](EditorWorkspace& w) { PlaceCamera(w, nullptr); }},
    };
}

std::vector<ChangeCase> ChangeKinds() {
    return {
        {"raise the ground",
         [](MapDocument& d, CompoundUndoAction& g) {
             d.GetTerrain().ApplyHeightBrush(0, 3, false, false, Centre(d), false, &g);
             SettleObjects(d, g);
         }},
        {"ground noise and smoothing over two events",
         [](MapDocument& d, CompoundUndoAction& g) {
             // Two brush calls share one compound action and the objects are settled once at the
             // end, as in a stroke of several pointer events. A single undo must take back both.
             d.GetTerrain().ApplyHeightBrush(3, 4, true, false, Centre(d, 256.0f), false, &g);
             d.GetTerrain().ApplyHeightBrush(4, 4, true, false, Centre(d, 256.0f), false, &g);
             SettleObjects(d, g);
         }},
        {"raise a cliff level",
         [](MapDocument& d, CompoundUndoAction& g) {
             d.GetTerrain().Cliffs().ApplyBrush(d.GetTerrain(), 3, FirstCliff(d), 1, false, true,
                                                Centre(d, -512.0f), &g);
         }},
        {"paint a tile",
         [](MapDocument& d, CompoundUndoAction& g) {
             std::vector<TypeCode> codes;
             // The last code in the list is painted, and back() needs the list to hold at least
             // one.
             d.GetTerrain().TileList().GetTileCodes(codes);
             d.GetTerrain().TileList().PaintTiles(codes.back(), 0, 3, true, Centre(d, 0.0f, 384.0f), &g,
                                                  false);
         }},
        {"paint blight",
         [](MapDocument& d, CompoundUndoAction& g) {
             d.GetTerrain().Blight().PaintBlight(true, 3, true, Centre(d, 0.0f, -384.0f), &g);
         }},
        {"paint water",
         [](MapDocument& d, CompoundUndoAction& g) {
             d.GetTerrain().Water().PaintWater(5, FirstCliff(d), 2, false, true, Centre(d, 512.0f, 512.0f),
                                               &g);
         }},
        {"reorder the tile list",
         [](MapDocument& d, CompoundUndoAction& g) {
             std::vector<TypeCode> codes;
             d.GetTerrain().TileList().GetTileCodes(codes);
             // Reversing changes something only if the list holds at least two different codes;
             // otherwise the check that the saved bytes differ would fail.
             std::reverse(codes.begin(), codes.end());
             d.GetTerrain().TileList().SetTileList(codes, &g);
         }},
    };
}

TEST_F(DemoMapDocumentTest, UndoAndRedoOfEveryKindOfChangeGiveBackTheSavedBytes) {
    for (const std::string& map : Maps()) {
        std::vector<ChangeCase> changes = ChangeKinds();
        for (ChangeCase& placed : PlacedObjectChangeKinds()) changes.push_back(std::move(placed));
        for (ChangeCase& other : RegionAndCameraChangeKinds()) changes.push_back(std::move(other));
        for (const ChangeCase& change : changes) {
            SCOPED_TRACE(map + ": " + change.name);
            // A new workspace for each case gives an empty undo list and an unedited map, so the
            // count of one below can only come from this change.
            EditorWorkspace workspace;
            ASSERT_TRUE(workspace.LoadMap(map.c_str()));
            MapDocument& document = *workspace.GetDocument();
            // A map without a region gets one, so that every map has each kind of change.
            if (document.Regions().CountRegions(false) == 0) document.Regions().CreateRegion(true);
            if (change.prepare) change.prepare(workspace);
            const Files before = Saved(document);
            // The document passed in is the workspace's own, so entries that go through the layer
            // editors change the same map and record into the same compound action.
            ASSERT_TRUE(workspace.RunEdit(kWorldViewSlot, 0, [&](MapDocument& d, CompoundUndoAction& g) {
                if (change.apply) {
                    change.apply(d, g);
                } else {
                    change.edit(workspace, g);
                }
            }));
            UndoList& list = *workspace.GetUndoList(kWorldViewSlot);
            // Exactly one entry: the whole gesture has to be a single undo step, however many
            // parts it recorded.
            ASSERT_EQ(list.Count(), 1u) << "the change recorded nothing";
            EXPECT_TRUE(document.IsModified());
            const Files after = Saved(document);
            // Without this check a change that did nothing would pass all the comparisons below,
            // as the bytes before and after would be equal.
            ASSERT_FALSE(Differences(after, before).empty()) << "the change changed nothing";

            list.Undo();
            EXPECT_EQ(Differences(Saved(document), before), std::vector<std::string>{});
            list.Redo();
            EXPECT_EQ(Differences(Saved(document), after), std::vector<std::string>{});
            // The second undo checks that redo left the action able to be undone again, which a
            // single round wouldn't show.
            list.Undo();
            EXPECT_EQ(Differences(Saved(document), before), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace tessera
