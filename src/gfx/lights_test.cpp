#include "gfx/lights.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/device_facade.h"
#include "gfx/null_render_device.h"

namespace tessera {
namespace {

// A device that counts the light calls it gets.
class LightCountingDevice : public NullRenderDevice {
  public:
    void SetLight(const int index, const LightRecord& light) override {
        ++sets;
        NullRenderDevice::SetLight(index, light);
    }
    void SetLightEnabled(const int index, const bool on) override {
        ++switches;
        NullRenderDevice::SetLightEnabled(index, on);
    }
    static inline int sets = 0;
    static inline int switches = 0;
};

class LightSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetLights();
        ResetDeviceFacade();
        static const RenderDeviceFactories devices{
            [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<LightCountingDevice>(); }};
        RenderDevicePort::Install(devices);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        SetLightAttenuation(0.0f, 0.01f);
        LightCountingDevice::sets = 0;
        LightCountingDevice::switches = 0;
    }
    void TearDown() override {
        ResetLights();
        ResetDeviceFacade();
    }

    // A switched-on light: positional at (x, y, 0) unless directional.
    static Light* AddLight(const bool directional, const float x, const float y, const float diffuse = 1.0f) {
        Light* const light = CreateLight();
        LightRecord* const record = LightAddRef(light);
        record->enabled = 1;
        record->kind = directional ? 0 : 1;
        record->x = x;
        record->y = y;
        record->z = directional ? -1.0f : 0.0f;
        record->diffuseIntensity = diffuse;
        LightRelease(light);
        return light;
    }

    static std::vector<Light*> Chosen(const float x, const float y) {
        Light* out[8] = {};
        const std::size_t n = GetCellLights(x, y, out, 8);
        return std::vector<Light*>(out, out + n);
    }
};

TEST_F(LightSelectionTest, DirectionalLightsAreAlwaysChosenFirst) {
    std::vector<Light*> positional;
    for (int i = 0; i < 9; ++i)
        positional.push_back(AddLight(false, 10.0f * static_cast<float>(i), 0.0f, 50.0f));
    std::vector<Light*> directional;
    for (int i = 0; i < 3; ++i) directional.push_back(AddLight(true, 0.0f, 0.0f, 0.1f));
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    const std::vector<Light*> chosen = Chosen(0.0f, 0.0f);
    ASSERT_EQ(chosen.size(), 8u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chosen[static_cast<std::size_t>(i)]->record.kind, 0) << i;
    // Then the positional ones, nearest (strongest) first.
    EXPECT_EQ(chosen[3], positional[0]);
    EXPECT_EQ(chosen[4], positional[1]);
    for (std::size_t i = 4; i + 1 < chosen.size(); ++i) EXPECT_GE(chosen[i]->score, chosen[i + 1]->score);
    // All eight device lights were set.
    EXPECT_EQ(LightCountingDevice::sets, 8);
    EXPECT_EQ(GetLight(0).enabled, 1);
}

TEST_F(LightSelectionTest, OffAndUnplacedLightsAreSkippedAndTheRestSwitchedOff) {
    Light* const off = AddLight(false, 5.0f, 5.0f);
    SetLightSwitch(off, 0);
    // A positional light still at the default position lights nothing.
    Light* const unplaced = CreateLight();
    LightRecord* const record = LightAddRef(unplaced);
    record->enabled = 1;
    record->kind = 1;
    LightRelease(unplaced);
    Light* const lit = AddLight(true, 0.0f, 0.0f);
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Chosen(0.0f, 0.0f), (std::vector<Light*>{lit}));
    EXPECT_EQ(LightCountingDevice::sets, 1);
    EXPECT_EQ(LightCountingDevice::switches, 7);
    // The limit and a maximum of 0.
    SetMaxLights(20);
    EXPECT_EQ(GetMaxLights(), 8);
    SetMaxLights(0);
    LightAddRef(lit);
    LightRelease(lit);
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Chosen(0.0f, 0.0f).empty());
}

TEST_F(LightSelectionTest, ACellsChoiceIsReusedUntilALightChanges) {
    Light* const light = AddLight(false, 100.0f, 0.0f);
    SelectLights(8, 10.0f, 10.0f, 0.0f);
    EXPECT_EQ(LightCountingDevice::sets, 1);
    // The same cell: no ranking, nothing sent.
    const float scored = light->score;
    light->score = -1.0f;
    SelectLights(8, 200.0f, -200.0f, 0.0f);
    EXPECT_EQ(light->score, -1.0f);
    EXPECT_EQ(LightCountingDevice::sets, 1);
    EXPECT_EQ(LightCellKey(10.0f, 10.0f), LightCellKey(255.0f, -255.0f));
    // Across the boundary: the next cell ranks and sends.
    EXPECT_NE(LightCellKey(255.0f, 0.0f), LightCellKey(257.0f, 0.0f));
    SelectLights(8, 257.0f, 0.0f, 0.0f);
    const float secondScore = light->score;
    EXPECT_NE(secondScore, -1.0f);
    EXPECT_NE(secondScore, scored);
    EXPECT_EQ(LightCountingDevice::sets, 2);
    EXPECT_EQ(GetLightCellCount(), 2u);
    // Back to the first cell, whose choice is still current: sent without ranking.
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(LightCountingDevice::sets, 3);
    EXPECT_EQ(light->score, secondScore);

    // Any touch of a light makes every cell rank again, and sends even in the same cell.
    GetLightSwitch(light);
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(light->score, scored);
    EXPECT_EQ(LightCountingDevice::sets, 4);
    InvalidateAppliedLights();
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(LightCountingDevice::sets, 5);
}

TEST_F(LightSelectionTest, EqualScoresPutTheLaterLightFirstAndTheLastDestroyEmptiesTheCells) {
    Light* const first = AddLight(false, 10.0f, 0.0f);
    Light* const second = AddLight(false, -10.0f, 0.0f);
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Chosen(0.0f, 0.0f), (std::vector<Light*>{second, first}));

    // A light the list does not hold is left alone.
    Light stranger;
    DestroyLight(&stranger);
    EXPECT_EQ(GetLightListSize(), 2u);
    DestroyLight(first);
    EXPECT_EQ(GetLightCellCount(), 1u);
    DestroyLight(second);
    EXPECT_EQ(GetLightCellCount(), 0u);
    const int sets = LightCountingDevice::sets;
    SelectLights(8, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(LightCountingDevice::sets, sets);
    EXPECT_EQ(GetLightCellCount(), 0u);
}

}  // namespace
}  // namespace tessera
