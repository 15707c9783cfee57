// The script a map carries, checked as the game will compile it: the demo map's own script passes
// (so saving it shows no errors), and a new map has none to check.
#include "editor/triggers/map_script_check.h"

#include <gtest/gtest.h>

#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/triggers/script_check.h"

namespace tessera {
namespace {

class MapScriptCheckTest : public testing_support::DemoDocumentTest {
  protected:
    void TearDown() override {
        ResetScriptCheck();
        DemoDocumentTest::TearDown();
    }
};

TEST_F(MapScriptCheckTest, TheDemoMapsScriptCompilesAndANewMapHasNone) {
    MapDocument demo;
    ASSERT_TRUE(demo.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    EXPECT_EQ(CheckMapDocumentScript(demo, "demo.tmap"), MapScriptCheck::kCompiles)
        << (ScriptErrorList().empty() ? std::string()
                                      : std::to_string(ScriptErrorList()[0].line) + " " +
                                            std::to_string(ScriptErrorList()[0].code));
    EXPECT_EQ(GetCheckedScriptName(), "demo.tmap");
    const MapDocument blank;
    EXPECT_EQ(CheckMapDocumentScript(blank, "new.tmap"), MapScriptCheck::kNoScript);
    EXPECT_EQ(GetCheckedScriptName(), "demo.tmap");
}

}  // namespace
}  // namespace tessera
