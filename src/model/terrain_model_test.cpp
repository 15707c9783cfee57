/*
 * Checks both outcomes of LoadTerrainModel, the meshes of a readable file and the placeholder for
 * a damaged one, and how often a refused file is reported. The fixture writes its files into a
 * temporary folder and opens that folder as an archive, so the loader finds them by name. The
 * model cache is shared by the whole process and also decides whether a refusal is reported again,
 * so it is cleared before and after each test.
 */
#include "model/terrain_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_cache.h"
#include "model/model_file.h"
#include "model/model_load_log.h"
#include "model/model_loader.h"
#include "model/model_test_support.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

// A data folder with one good cliff model and the same file cut short.
class TerrainModelFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearModelCache();
        const std::vector<std::uint8_t> bytes = WriteModelFile(testing::QuadLoader("AshCliffAABB0"));
        const std::string whole(bytes.begin(), bytes.end());
        dir_.Write("AshCliff/AshCliffAABB0.mdl", whole);
        // Half the bytes leave a file that is found but does not read, which is the case that
        // leads to the placeholder.
        dir_.Write("AshCliff/AshCliffBBAA0.mdl", whole.substr(0, whole.size() / 2));
        ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_));
    }
    void TearDown() override {
        platform::support::CloseArchive(archive_);
        ClearModelCache();
    }
    platform::support::TestTempDir dir_;
    platform::support::ArchiveHandle archive_ = 0;
};

TEST_F(TerrainModelFiles, AModelFileGivesItsMeshesThroughTheCache) {
    std::vector<TerrainModelMesh> meshes;
    // The file was written with a forward slash and is asked for with a backslash; the lookup has
    // to treat them alike.
    ASSERT_TRUE(LoadTerrainModel("AshCliff\\AshCliffAABB0.mdl", meshes));
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].modelPositions.size(), 4u);
    ASSERT_EQ(meshes[0].batches.size(), 1u) << "the file's two triangle groups merged";
    EXPECT_EQ(meshes[0].batches[0].indices, (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));
    ASSERT_EQ(meshes[0].layers.size(), 1u);
    // The placeholder has the same four vertices and six indices, so it is this id, 1 and not
    // kCliffTextureId, and the cache size below that prove the file was used.
    EXPECT_EQ(meshes[0].layers[0].replaceableId, 1);
    EXPECT_EQ(ModelCache::Size(), 1u);
}

TEST_F(TerrainModelFiles, ADamagedFileIsRefusedByNameAndKeepsThePlaceholderPiece) {
    ModelLoader loader;
    ModelLoadLog log;
    EXPECT_FALSE(ReadModelFileByName("AshCliff\\AshCliffBBAA0.mdl", loader, log));
    ASSERT_FALSE(log.Empty());
    EXPECT_NE(log.Messages()[0].second.find("AshCliff\\AshCliffBBAA0.mdl"), std::string::npos);

    std::vector<TerrainModelMesh> meshes;
    ASSERT_TRUE(LoadTerrainModel("AshCliff\\AshCliffBBAA0.mdl", meshes)) << "the game goes on";
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].layers[0].replaceableId, kCliffTextureId) << "the placeholder, not the file's layer";
    // "BBAA": the two corners at y = 1 one level up.
    EXPECT_EQ(meshes[0].modelPositions[3].z, 128.0f) << "corner heights from the name";
    EXPECT_EQ(meshes[0].modelPositions[0].z, 0.0f);
    // A refused file adds no model to the cache.
    EXPECT_EQ(ModelCache::Size(), 0u);
}

// The listener is a plain function with no object to count in, so the count lives here and each
// test that uses it starts by setting it to 0.
int gRefusedModelReports = 0;
int CountRefusedModels(const std::uint32_t code, std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {
    if (code == kModelFileRefusedError) ++gRefusedModelReports;
    return 0;
}

TEST_F(TerrainModelFiles, ADamagedFileGoesToTheErrorLogOnceUntilTheCacheIsCleared) {
    gRefusedModelReports = 0;
    platform::support::AddErrorListener(CountRefusedModels);
    std::vector<TerrainModelMesh> meshes;
    LoadTerrainModel("AshCliff\\AshCliffBBAA0.mdl", meshes);
    LoadTerrainModel("AshCliff\\AshCliffBBAA0.mdl", meshes);
    // The checks here are EXPECTs, so a failed one still lets the test run on to
    // RemoveErrorListener.
    EXPECT_EQ(gRefusedModelReports, 1) << "every square of the piece asks again";
    ClearModelCache();
    LoadTerrainModel("AshCliff\\AshCliffBBAA0.mdl", meshes);
    EXPECT_EQ(gRefusedModelReports, 2);
    LoadTerrainModel("AshCliff\\AshCliffAABB0.mdl", meshes);
    EXPECT_EQ(gRefusedModelReports, 2) << "a good file reports nothing";
    platform::support::RemoveErrorListener(CountRefusedModels);
}

TEST_F(TerrainModelFiles, AMissingFileGoesToTheErrorLogOnceToo) {
    gRefusedModelReports = 0;
    platform::support::AddErrorListener(CountRefusedModels);
    for (int ask = 0; ask < 3; ++ask) {
        // A new loader and log on each round show that the memory of what was already reported
        // lies in neither of them.
        ModelLoader loader;
        ModelLoadLog log;
        EXPECT_FALSE(ReadModelFileByName("AshCliff\\AshCliffCCAA0.mdl", loader, log));
    }
    EXPECT_EQ(gRefusedModelReports, 1) << "named once however often it is asked for";
    platform::support::RemoveErrorListener(CountRefusedModels);
}

}  // namespace
}  // namespace tessera
