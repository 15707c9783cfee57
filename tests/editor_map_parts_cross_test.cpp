// A map made in the editor's workspace with a region, a camera and a sound is saved as a map file
// (with the editor's script writer and trigger set) and opened again: the three come back with
// their trigger variables, the map's script makes them, and saving the opened map gives the
// same part files.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/document/document_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"
#include "platform/support/archives.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace support = platform::support;

// Gives each test the document script writer, so that saving a map also writes its script, and a
// way to read a saved map's parts back as raw bytes without going through a document.
class EditorMapPartsCrossTest : public testing_support::ScriptWriterTest {
  protected:
    void SetUp() override {
        ScriptWriterTest::SetUp();
        MapScriptMakerPort::Install(DocumentScriptWriter());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the port and the record of the last script write are reached
        // through no object of the fixture, so they would outlast this test if left.
        MapScriptMakerPort::TakeBack();
        ForgetLastMapScriptWrite();
        ScriptWriterTest::TearDown();
    }
    // The named members of a map file.
    static std::map<std::string, std::string> Parts(const std::string& mapFile) {
        std::map<std::string, std::string> parts;
        support::ArchiveHandle handle = 0;
        // A file that can't be opened gives an empty map, which the size checks in the test turn
        // into a failure.
        if (!support::OpenArchive(mapFile.c_str(), world_names::kMapArchivePriority, 0, &handle))
            return parts;
        for (const char* const name : {"map.regions", "map.cameras", "map.sounds", "map.tsl"}) {
            char* data = nullptr;
            std::size_t size = 0;
            // A part the archive lacks gets no entry, so a result of size 4 means that all four
            // names were found.
            if (!support::LoadArchiveFile(name, &data, &size)) continue;
            // Copied by size, so zero bytes inside a binary part are kept; the loaded buffer can
            // then be freed.
            parts[name] = std::string(data, size);
            support::FreeFileData(data);
        }
        // LoadArchiveFile is given a name but no handle, so an archive left open here could answer
        // for the next file read.
        support::CloseArchive(handle);
        return parts;
    }

    support::TestTempDir folder_;
};

// The demo map's own region (the wolves' den) and sound (the quest chime).
constexpr std::int32_t kDemoRegions = 1;
// These counts also serve as zero-based positions: with one region at 0, the added one is at 1.
constexpr std::int32_t kDemoSounds = 1;

TEST_F(EditorMapPartsCrossTest, ARegionACameraAndASoundSurviveASaveAndALoad) {
    // Both files have the same name in separate folders, so a difference in file name can't affect
    // the byte comparison at the end.
    const std::string first = folder_.path() + "/first/parts.tmap";
    const std::string second = folder_.path() + "/second/parts.tmap";
    std::filesystem::create_directories(folder_.path() + "/first");
    std::filesystem::create_directories(folder_.path() + "/second");
    {
        // This workspace ends with the block, before the saved file is opened in a fresh one.
        EditorWorkspace workspace;
        ASSERT_TRUE(workspace.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        MapDocument& document = *workspace.GetDocument();
        // The editor writes the script from what it holds.
        document.DropKeptPart(document_names::kScriptSuffix);
        // After the demo's own region and sound.
        ASSERT_EQ(document.Regions().CountRegions(true), kDemoRegions);
        ASSERT_EQ(document.Sounds().GetCount(), kDemoSounds);
        Region& ford = document.Regions().CreateRegion(true);
        ford.SetRect({30, 30, 38, 46});
        document.Regions().RenameRegion(kDemoRegions, "Ford");
        CameraLayer& cameras = document.Cameras();
        const std::int32_t camera = cameras.AddCamera(true);
        cameras.SetValue(camera, kCameraTargetX, 384.0f, true);
        // The name holds spaces; its script variable is expected as gg_cam_Over_the_ford, while
        // the plain name must come back after loading.
        cameras.RenameCamera(camera, "Over the ford", true);
        SoundDefinition river;
        river.name = "gg_snd_River";
        river.file = "sound\\ambient\\wind_loop.wav";
        ASSERT_EQ(document.Sounds().Add(river), kDemoSounds);
        // The region refers to its sound by variable name, so the sound carries its gg_snd_ prefix
        // from the start.
        ford.SetSoundName(river.name);
        ASSERT_TRUE(workspace.SaveMapAs(first.c_str()));
    }

    const auto saved = Parts(first);
    ASSERT_EQ(saved.size(), 4u);
    const std::string& script = saved.at("map.tsl");
    for (const char* const name :
         {"gg_rct_Ford", "gg_cam_Over_the_ford", "gg_snd_River", "gg_rct_Wolf_Den", "gg_snd_QuestChime"})
        EXPECT_NE(script.find(name), std::string::npos) << name;
    // Finding the names shows only that they occur; this check also needs the whole script to
    // pass, with 1 as the passing result.
    EXPECT_EQ(ScriptCheck(script, "parts"), 1) << FirstError();

    EditorWorkspace workspace;
    ASSERT_TRUE(workspace.LoadMap(first.c_str()));
    MapDocument& document = *workspace.GetDocument();
    ASSERT_EQ(document.Regions().CountRegions(true), kDemoRegions + 1);
    EXPECT_EQ(document.Regions().GetRegion(kDemoRegions)->Name(), "Ford");
    EXPECT_EQ(document.Regions().GetRegion(kDemoRegions)->SoundName(), "gg_snd_River");
    // The demo map brings no camera of its own, so the added one is alone at 0.
    ASSERT_EQ(document.Cameras().CameraCount(), 1);
    EXPECT_EQ(document.Cameras().GetRecord(0).name, "Over the ford");
    EXPECT_FLOAT_EQ(document.Cameras().GetValue(0, kCameraTargetX), 384.0f);
    ASSERT_EQ(document.Sounds().GetCount(), kDemoSounds + 1);
    const TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    // The test never adds these variables itself; a result below 0 from Find would mean that one
    // is missing.
    for (const char* const name : {"gg_rct_Ford", "gg_cam_Over_the_ford", "gg_snd_River"})
        EXPECT_GE(set->Variables().Find(name), 0) << name;
    // Loading, including setting up the trigger variables, must not count as an edit.
    EXPECT_FALSE(document.IsModified());

    ASSERT_TRUE(workspace.SaveMapAs(second.c_str()));
    const auto again = Parts(second);
    ASSERT_EQ(again.size(), 4u);
    // Comparing inside EXPECT_TRUE prints just the part's name on failure, not its bytes; at finds
    // each name because both maps hold all four.
    for (const auto& [name, bytes] : saved) EXPECT_TRUE(again.at(name) == bytes) << name;
}

}  // namespace
}  // namespace tessera
