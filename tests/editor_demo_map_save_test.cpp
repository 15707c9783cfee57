// A map the editor wrote, opened in the editor's workspace (with its trigger set and script writer,
// as the editor program runs) and saved unchanged, gives its own file byte for byte, its save
// count included (the bundled maps are such maps, and so is that save); a change and a save then
// count once.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor_program_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

using testing_support::ReadWhole;
using testing_support::SourcePath;

class EditorDemoMapSaveTest : public testing_support::EditorProgramTest {
  protected:
    platform::support::TestTempDir folder_;
};

TEST_F(EditorDemoMapSaveTest, AMapSavedByTheEditorSavesUnchangedToTheSameBytes) {
    for (const char* const map : {"data/maps/demo.tmap", "tests/scenario/maps/demo_two_computers.tmap"}) {
        SCOPED_TRACE(map);
        // The editor's form of the bundled map, as tools/make-demo-map makes it with "savedByEditor".
        const std::string first = folder_.Write("first/map.tmap", "");
        {
            EditorWorkspace workspace;
            ASSERT_TRUE(workspace.LoadMap(SourcePath(map).c_str()));
            ASSERT_TRUE(workspace.SaveMapAs(first.c_str()));
        }
        const std::string edited = ReadWhole(first);
        EXPECT_TRUE(edited == ReadWhole(SourcePath(map)))
            << "the editor's unchanged save differs from the bundled map";
        EditorWorkspace workspace;
        ASSERT_TRUE(workspace.LoadMap(first.c_str()));
        const std::uint32_t count = workspace.GetDocument()->Info().saveCount;
        const std::string saved = folder_.Write("unchanged/map.tmap", "");
        ASSERT_TRUE(workspace.SaveMapAs(saved.c_str()));
        EXPECT_EQ(workspace.GetDocument()->Info().saveCount, count);
        EXPECT_TRUE(ReadWhole(saved) == edited) << "an unchanged save differs from the map it opened";

        // A changed map is a new version: its save counts once.
        workspace.MarkModified();
        const std::string changed = folder_.Write("changed/map.tmap", "");
        ASSERT_TRUE(workspace.SaveMapAs(changed.c_str()));
        EXPECT_EQ(workspace.GetDocument()->Info().saveCount, count + 1);
        EXPECT_FALSE(ReadWhole(changed) == edited);
    }
}

}  // namespace
}  // namespace tessera
