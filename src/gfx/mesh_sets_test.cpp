#include "gfx/mesh_sets.h"

#include <gtest/gtest.h>

#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

// Raised on entry to Read, before the failure branch, so failed reads count too. SetUp sets it
// back to zero for each test.
int gReads = 0;
std::string gTexturePath;

// A model of one geoset: a strip group, a list group and a fan group, and two layers (one named
// texture, one without a name).
class FakeReader : public ModelGeometryReader {
  public:
    // A path that contains "broken" in lower case reports an error and returns 0 without calling
    // convert; other paths give the same model.
    int Read(const char* path, ReportSink& sink, const std::function<int(const ModelGeometry&)>& convert) override {
        ++gReads;
        if (std::string(path).find("broken") != std::string::npos) {
            sink.Report(3, "cannot read");
            return 0;
        }
        ModelGeometry model;
        ModelGeometry::Geoset geoset;
        geoset.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        geoset.normals.assign(4, {0, 0, 1});
        geoset.coordinateSets = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        // Type and index count of each group. The groups take their indices from the shared list
        // one after another: 4, then 3, then 3, which uses up the ten values below.
        geoset.groups = {{5, 4}, {4, 3}, {7, 3}};
        geoset.indices = {0, 1, 2, 3, 0, 1, 2, 1, 2, 3};
        model.geosets = {geoset};
        // One material of two layers, each a texture index and a coordinate set index. Both layers
        // use coordinate set 0, the one set the geoset has.
        model.materials = {{{0, 0}, {1, 0}}};
        model.textures = {{7, gTexturePath}, {9, ""}};
        return convert(model);
    }
};

class MeshSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphicsServicePort::Install(GraphicsServices());
        struct FakeReading final : ModelGeometryReading {
            std::unique_ptr<ModelGeometryReader> MakeReader() const override {
                return std::make_unique<FakeReader>();
            }
        };
        // Static, so the object lives on after SetUp returns, while the test body still reads
        // through the port.
        static const FakeReading reading;
        ModelGeometryReaderPort::Install(reading);
        gReads = 0;
        gTexturePath = dir_.Write("rock.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFF808080u)));
    }
    void TearDown() override {
        // Empties the cache so the next test starts with no remembered path, while the graphics
        // services are still installed.
        ClearMeshCache();
        ModelGeometryReaderPort::TakeBack();
        StopImages();
        GraphicsServicePort::TakeBack();
    }
    platform::support::TestTempDir dir_;
};

TEST_F(MeshSetTest, APathIsReadOnceWhateverItsLetterCase) {
    MeshSet first;
    ASSERT_EQ(GetMeshSet("Doodads\\Rock.model", first), 1);
    MeshSet second;
    ASSERT_EQ(GetMeshSet("doodads\\ROCK.MODEL", second), 1);
    EXPECT_EQ(gReads, 1);
    ASSERT_EQ(first.meshes.size(), 1u);
    ASSERT_EQ(second.meshes.size(), 1u);
    // The two sets are separate copies, yet their layers refer to the same texture.
    EXPECT_EQ(first.meshes[0].layers[0].texture, second.meshes[0].layers[0].texture);
    // One set is cached at this point, so the total of the cache equals the size of that set.
    EXPECT_EQ(MeshCacheBytes(), MeshSetBytes(first));

    const MeshRecord& mesh = first.meshes[0];
    EXPECT_EQ(mesh.workingPositions, mesh.positions);
    ASSERT_EQ(mesh.groups.size(), 3u);
    EXPECT_EQ(mesh.groups[0].kind, 4);
    EXPECT_EQ(mesh.groups[1].kind, 3);
    EXPECT_EQ(mesh.groups[2].kind, 0) << "another type is kept, with its indices";
    EXPECT_EQ(mesh.groups[1].indices, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(mesh.groups[2].indices, (std::vector<std::uint16_t>{1, 2, 3}));
    // 40 + 96 + 12 x 12 + two layers of 4 pairs + groups of 4, 3 and 3 indices.
    EXPECT_EQ(MeshSetBytes(first), 40u + 96u + 144u + 2u * (24u + 32u) + 3u * 24u + 2u * 10u);

    ASSERT_EQ(mesh.layers.size(), 2u);
    EXPECT_EQ(mesh.layers[0].key, 7);
    EXPECT_EQ(GetImagePixel(mesh.layers[0].texture.Get()), 0xFF808080u);
    // No file name: a copy of the standard opaque colour texture.
    ASSERT_TRUE(mesh.layers[1].texture);
    EXPECT_EQ(dynamic_cast<const Texture*>(mesh.layers[1].texture.Get())->kind(), kTexturePlain);

    const TextureRef other = GetSolidColorTexture(0xFF0000FFu);
    // Key 9 belongs to the second layer, so the first one, with key 7, has to keep its own
    // texture.
    SetMeshLayerTexture(first, other, 9);
    EXPECT_EQ(first.meshes[0].layers[1].texture, other);
    EXPECT_NE(first.meshes[0].layers[0].texture, other);
}

TEST_F(MeshSetTest, AFailingPathGivesAnEmptySetAndIsNotReadAgain) {
    MeshSet set;
    EXPECT_EQ(GetMeshSet("broken.model", set), 0);
    EXPECT_TRUE(set.meshes.empty());
    // The failure is cached as an empty set. The first request returns the reader's 0, the second
    // finds the path in the cache and returns 1, with the counter still at one read.
    EXPECT_EQ(GetMeshSet("BROKEN.model", set), 1);
    EXPECT_EQ(gReads, 1);
    ModelGeometryReaderPort::TakeBack();
    // This path was not asked for before, so the cache cannot answer it, and no reader is
    // installed any more.
    EXPECT_EQ(GetMeshSet("none.model", set), 0);
}

}  // namespace
}  // namespace tessera
