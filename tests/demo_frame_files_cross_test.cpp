// The demo's frame definitions, loaded as the start-up loads them: every file name their text pass
// collects (the pictures and backdrops of the interface) names a file of the demo data.
#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include <string>
#include <vector>

#include "platform/support/files.h"
#include "ui/frames/definition_error_sink.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"

namespace tessera {
namespace {

class Reports final : public DefinitionErrorSink {
  public:
    void Report(const char* /*format*/, ...) override { ++count; }
    int count = 0;
};

using DemoFrameFilesTest = testing::DemoMapTest;

TEST_F(DemoFrameFilesTest, EveryFileTheFrameDefinitionsNameIsInTheDemoData) {
    Reports reports;
    ASSERT_EQ(LoadFrameDefinitionFiles(&reports), 1);
    const std::vector<std::string> names = CollectDefinitionStringKeys();
    ASSERT_GT(names.size(), 50u) << "the backdrops and pictures of the interface";
    for (const std::string& name : names) {
        // A picture is named with its extension or by its base name.
        const bool found = platform::support::FileExists(name.c_str()) ||
                           platform::support::FileExists((name + ".tga").c_str()) ||
                           platform::support::FileExists((name + ".kvg").c_str());
        EXPECT_TRUE(found) << name;
    }
    ClearDefinitionRegistry();
}

}  // namespace
}  // namespace tessera
