/*
 * Drives AmbientEffectLayer with stub models whose sequence ends the tests announce by hand, so
 * phase changes come at chosen moments. EffectLoader puts itself in the loader port, the layer's
 * Spawn loads an EffectModel through it, and the model keeps the notice callback the layer binds.
 * Tests then call Advance for time and ended for a sequence's end, and read the playing index and
 * the slot's state.
 */
#include "world/placed/ambient_effect_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "world/placed/placed_test_support.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

// A model with a birth, two stands and a death, whose sequence ends the test announces.
class EffectModel final : public testing_support::SphereModel {
  public:
    bool GetSequence(const std::int32_t index, PlacedSequence& out) const override {
        static const char* const kNames[] = {"Birth", "Stand", "Stand 2", "Death"};
        if (index < 0 || index >= 4) return false;
        out = {kNames[index], 1.0f, index == 0 || index == 3 ? 1u : 0u};
        return true;
    }
    bool SwitchToSequence(const std::int32_t index) override {
        playing = index;
        return true;
    }
    // Kept rather than called: the callback holds the layer's pointer, so call ended only while
    // that layer lives.
    void BindNotifications(std::function<void(int)> notify) override { ended = std::move(notify); }

    std::int32_t playing = -1;
    std::function<void(int)> ended;
};

// Sits in the port for as long as it lives, and hands out a new EffectModel whatever name is
// asked, so its count of models is the count of loads.
class EffectLoader final : public PlacedModelLoader {
  public:
    EffectLoader() { PlacedModelLoaderPort::Set(this); }
    ~EffectLoader() override { PlacedModelLoaderPort::Set(nullptr); }
    platform::objects::RefPtr<PlacedModel> Load(const char* /*name*/, std::uint32_t /*options*/) override {
        models.push_back(new EffectModel);
        return platform::objects::RefPtr<PlacedModel>(models.back());
    }
    std::vector<EffectModel*> models;
};

class AmbientEffectLayerTest : public testing::TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        SetUpFlat(terrain_, 16, 16);
    }
    // The downcast holds because EffectLoader makes nothing but EffectModel.
    EffectModel& ModelOf(const AmbientEffectLayer& layer, const std::size_t slot) {
        return static_cast<EffectModel&>(*layer.At(slot).model);
    }

    // Declared before the terrain, so the port is filled before the terrain is built and cleared
    // after it is destroyed.
    EffectLoader loader_;
    Terrain terrain_;
};

constexpr std::int32_t kStandMs = 1000;

TEST_F(AmbientEffectLayerTest, AnEffectIsBornStandsItsTimeDiesAndFreesItsSlot) {
    AmbientEffectLayer layer(terrain_, "wisp", kStandMs);
    const Vector3 spot{100.0f, 100.0f, 0.0f};
    layer.Spawn(spot);
    ASSERT_EQ(layer.CountActive(), 1u);
    EffectModel& model = ModelOf(layer, 0);
    EXPECT_EQ(model.playing, 0) << "the birth";
    EXPECT_EQ(layer.At(0).phase, AmbientEffectLayer::kStanding);
    model.ended(0);
    EXPECT_TRUE(model.playing == 1 || model.playing == 2) << "a stand";
    layer.Advance(0.5f);
    model.ended(1);
    EXPECT_NE(model.playing, 3) << "still within its time";
    // 500 + 600 = 1100 ms is past the 1000 ms stand, so Advance itself starts the death without a
    // notice.
    layer.Advance(0.6f);
    EXPECT_EQ(model.playing, 3) << "its time out, it dies";
    EXPECT_EQ(layer.At(0).phase, AmbientEffectLayer::kDying);
    model.ended(3);
    EXPECT_EQ(layer.CountActive(), 0u);
    EXPECT_EQ(layer.FirstFreeSlot(), 0);
    // The next effect takes the free slot: no new model.
    layer.Spawn({300.0f, 300.0f, 0.0f});
    EXPECT_EQ(layer.SlotCount(), 1u);
    EXPECT_EQ(loader_.models.size(), 1u);
}

TEST_F(AmbientEffectLayerTest, ASpawnAtAStandingOrDyingEffectRefreshesItAndABusyLayerGrows) {
    AmbientEffectLayer layer(terrain_, "wisp", kStandMs);
    const Vector3 spot{100.0f, 100.0f, 0.0f};
    layer.Spawn(spot);
    layer.Advance(0.8f);
    // Half a unit off on both axes is within the tolerance of 1, so the effect is refreshed and
    // its 800 ms go back to 0.
    layer.Spawn({spot.x + 0.5f, spot.y - 0.5f, 0.0f});
    EXPECT_EQ(layer.SlotCount(), 1u) << "the same spot: no second effect";
    EXPECT_EQ(layer.At(0).elapsedMs, 0);
    EXPECT_EQ(layer.At(0).phase, AmbientEffectLayer::kStanding);

    // 1200 ms lies between the stand time and twice it, so the effect is dying but still holds its
    // slot.
    layer.Advance(1.2f);
    ASSERT_EQ(layer.At(0).phase, AmbientEffectLayer::kDying);
    layer.Spawn(spot);
    EXPECT_EQ(ModelOf(layer, 0).playing, 0) << "born again";
    EXPECT_EQ(layer.At(0).phase, AmbientEffectLayer::kStanding);

    // Every slot busy: a new spot adds one.
    layer.Spawn({500.0f, 500.0f, 0.0f});
    EXPECT_EQ(layer.SlotCount(), 2u);
    EXPECT_EQ(layer.FindActiveAt({500.0f, 500.0f, 0.0f}), 1);
    layer.Stop(spot);
    EXPECT_EQ(layer.CountActive(), 1u);
    EXPECT_EQ(layer.FindActiveAt(spot), -1);
}

TEST_F(AmbientEffectLayerTest, WithoutAModelOrAStandTimeNothingSpawns) {
    AmbientEffectLayer unnamed(terrain_, "", kStandMs);
    unnamed.Spawn({1.0f, 1.0f, 0.0f});
    EXPECT_EQ(unnamed.SlotCount(), 0u);
    // A stand time of 0 stops Spawn before it asks for a model.
    AmbientEffectLayer timeless(terrain_, "wisp", 0);
    timeless.Spawn({1.0f, 1.0f, 0.0f});
    EXPECT_EQ(timeless.SlotCount(), 0u);
}

}  // namespace
}  // namespace tessera
