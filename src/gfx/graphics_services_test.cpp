/*
 * Tests the base services (player colours, cached colour textures, the default light, counted
 * drawing) over the real graphics functions, reached through the port. The fixture installs the
 * hooks and resets the device and the lights, then releases the caches and takes the ports back
 * after the test. These caches, lists and ports are global, so whatever a test left in them would
 * reach the next one.
 */
#include "gfx/graphics_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/default_light.h"
#include "base/game_utilities.h"
#include "base/ini_registry.h"
#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "gfx/lights.h"
#include "gfx/null_render_device.h"
#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

// The base services over this layer's functions, as the running game has them.
class GraphicsServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphicsServicePort::Install(GraphicsServices());
        ResetDeviceFacade();
        ResetLights();
    }
    void TearDown() override {
        // The graphics port is taken back last, so that the releases before it can still reach the
        // graphics functions through it.
        ReleaseDefaultLightSet();
        ReleaseColorTextures();
        StopImages();
        ResetLights();
        ResetDeviceFacade();
        DestroyIniRegistry();
        ModelLightsPort::TakeBack();
        GraphicsServicePort::TakeBack();
    }

    // The player colour images live in <dir>/players/: "ColorNNTint.tga" and "GlowNNTint.tga".
    void LoadPlayerImageKeys() {
        // The keys hold only the start of a file name. The two-digit player number and "Tint" are
        // added by the code under test, so player 3 reads "players/Color03Tint".
        const std::string ini = dir_.Write("interface.ini",
                                           "[Index]\nSections=Players\n[Players]\n[Default]\n"
                                           "PlayerColorImage=" +
                                               (dir_ / "players/Color") + "\n" +
                                               "PlayerColorTexture=" + (dir_ / "players/Glow") + "\n");
        ASSERT_TRUE(GetIniRegistry().Load(ini.c_str()));
    }

    // A second call with the same name replaces the file, which lets a test tell a cached colour
    // from a fresh read.
    void WriteSwatch(const std::string& name, const std::uint32_t topLeft) {
        // The other pixels differ, so only the top-left one can give the colour.
        dir_.Write("players/" + name,
                   testing::MakeTga(2, 2, {topLeft, 0xFF000001u, 0xFF000002u, 0xFF000003u}));
    }

    // The test framework builds a new fixture object for each test, so swatches written by one
    // test are not found by another.
    platform::support::TestTempDir dir_;
};

TEST_F(GraphicsServicesTest, APlayerColourIsTheFirstPixelOfItsImageAndAFailedLoadIsTriedAgain) {
    LoadPlayerImageKeys();
    char name[260];
    GetPlayerColorImageName(3, name, sizeof name);
    EXPECT_EQ(std::string(name), dir_ / "players/Color03Tint");

    // No image yet: the colour part is 0 and nothing is cached.
    EXPECT_EQ(GetPlayerColor(3, 3), 0xFF000000u);
    // The failure must not count as loaded, or the file written below would never be looked for.
    EXPECT_FALSE(IsPlayerColorLoaded(3));
    EXPECT_EQ(GetCachedPlayerColorTexture(3, 3), nullptr);

    WriteSwatch("Color03Tint.tga", 0x7F2A6B9Cu);
    // The alpha comes from the level and not from the image: level 1 gives 0x80 although the file
    // holds 0x7F, while the colour part 2A6B9C is kept.
    EXPECT_EQ(GetPlayerColor(3, 1), 0x802A6B9Cu);
    EXPECT_TRUE(IsPlayerColorLoaded(3));
    // Read once: a changed file is not read again until the colours are released.
    WriteSwatch("Color03Tint.tga", 0xFF000000u);
    EXPECT_EQ(GetPlayerColor(3, 3), 0xFF2A6B9Cu);
    // Level 4 and player 16 are refused with a plain 0, unlike a failed load, which at level 3
    // gives 0xFF000000.
    EXPECT_EQ(GetPlayerColor(3, 4), 0u);
    EXPECT_EQ(GetPlayerColor(16, 3), 0u);

    platform::objects::RefObject* const solid = GetCachedPlayerColorTexture(3, 3);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(GetImagePixel(solid), 0xFF2A6B9Cu);
    EXPECT_EQ(GetCachedPlayerColorTexture(3, 3), solid);

    // Asked for before its file exists, the glow texture is null. That failure is not kept either,
    // so the same call succeeds once the file is written.
    EXPECT_EQ(GetPlayerColorTexture(3), nullptr);
    WriteSwatch("Glow03Tint.tga", 0xFF445566u);
    platform::objects::RefObject* const glow = GetPlayerColorTexture(3);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(GetImagePixel(glow), 0xFF445566u);
    EXPECT_EQ(GetPlayerColorTexture(3), glow);

    // Released (and out of the texture cache), the colour is read again.
    ReleaseColorTextures();
    ClearTextureCaches();
    // The file has held black since it was rewritten above, so 0xFF2A6B9C here would mean that one
    // of the caches had answered.
    EXPECT_EQ(GetPlayerColor(3, 3), 0xFF000000u);
}

TEST_F(GraphicsServicesTest, TheGameTextStopReleasesEveryCachedTexture) {
    LoadPlayerImageKeys();
    WriteSwatch("Color00Tint.tga", 0xFF123456u);
    WriteSwatch("Color15Tint.tga", 0xFF654321u);
    WriteSwatch("Glow07Tint.tga", 0xFFABCDEFu);
    StartGameText();
    ASSERT_NE(GetDefaultLight(), nullptr);
    // StartGameText makes the default light too, so exactly one light is listed.
    EXPECT_EQ(GetLightListSize(), 1u);

    // These references keep the textures alive through the stop, so that their counts can still be
    // read afterwards.
    std::vector<TextureRef> held;
    // Every seventh colour is sampled, at each alpha level, instead of the whole table.
    for (int index = 0; index < kStandardColorCount; index += 7) {
        for (int level = 0; level < kAlphaLevelCount; ++level)
            held.emplace_back(GetCachedColorTexture(index, level));
    }
    held.emplace_back(GetCachedPlayerColorTexture(0, 2));
    held.emplace_back(GetCachedPlayerColorTexture(15, 3));
    held.emplace_back(GetPlayerColorTexture(7));
    for (const TextureRef& texture : held) ASSERT_TRUE(texture);
    // The solid-colour textures are held by the device cache, the utilities' cache and the test;
    // the loaded one by the texture cache, the utilities and the test.
    EXPECT_EQ(held.front()->RefCount(), 3);
    EXPECT_EQ(held.back()->RefCount(), 3);

    StopGameText();
    // The one reference left is the test's own, so the caches have let go of theirs.
    for (const TextureRef& texture : held) EXPECT_EQ(texture->RefCount(), 1);
    EXPECT_EQ(GetSolidColorCacheSize(), 0u);
    EXPECT_EQ(GetDefaultLight(), nullptr);
    EXPECT_EQ(GetLightListSize(), 0u);
}

// Collects what the recording lights below receive. A local class cannot use the automatic
// variables of the function around it, so the list is a static behind a function. It outlives a
// run of the test, which therefore clears it first.
std::vector<int>& ModelLightCalls() {
    static std::vector<int> calls;
    return calls;
}

TEST_F(GraphicsServicesTest, TheDefaultLightStartsDarkAndSwitchesInverted) {
    CreateDefaultLightSet();
    Light* const light = GetDefaultLight();
    ASSERT_NE(light, nullptr);
    // A reference and not a copy, so the checks in the loop see the switches applied to the light
    // itself. It must not be read once the second CreateDefaultLightSet has replaced the light.
    const LightRecord& record = light->record;
    EXPECT_EQ(record.enabled, 0);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.x, 0.0f);
    EXPECT_EQ(record.y, 0.0f);
    EXPECT_EQ(record.z, 1.0f);
    EXPECT_EQ(record.ambientColor, 0xFFFFFFFFu);
    EXPECT_EQ(record.diffuseColor, 0xFFFFFFFFu);
    EXPECT_EQ(record.ambientIntensity, 1.0f);
    EXPECT_EQ(record.diffuseIntensity, 0.0f);
    // Every edit was closed again.
    EXPECT_EQ(light->referenceCount, 0);

    ModelLightCalls().clear();
    struct RecordedLights final : ModelLights {
        void Switch(ModelInstance*, const int on) const override { ModelLightCalls().push_back(on); }
    };
    // Static, so that it still exists when TearDown takes the port back after this body has
    // returned.
    static const RecordedLights lights;
    ModelLightsPort::Install(lights);
    struct Step {
        int on;
        int enabled;
        int settled;
    };
    // The switch is inverted: 1 clears the record's enabled field and settles the selection, 0
    // does the opposite. The first step asks for the state the light already has, and the change
    // count must rise even then.
    for (const Step step : {Step{1, 0, 1}, Step{0, 1, 0}, Step{1, 0, 1}}) {
        const std::uint32_t changes = GetLightChangeCount();
        SetDefaultLightSwitch(step.on);
        EXPECT_GT(GetLightChangeCount(), changes);
        EXPECT_EQ(record.enabled, step.enabled);
        EXPECT_EQ(RefreshLightSelection(), step.settled);
        EnableModelLightsIfSettled(nullptr, 7);
        EXPECT_EQ(light->referenceCount, 0);
    }
    // Three steps give two calls: after the middle one the selection is not settled, so nothing is
    // passed on. The 7 shows that the value arrives unchanged.
    EXPECT_EQ(ModelLightCalls(), (std::vector<int>{7, 7}));

    // A second set replaces the first.
    CreateDefaultLightSet();
    EXPECT_EQ(GetLightListSize(), 1u);
    ReleaseDefaultLightSet();
    EXPECT_EQ(GetLightListSize(), 0u);
    EXPECT_EQ(RefreshLightSelection(), 0);
    // Releasing when no set is left must do nothing, which TearDown relies on.
    ReleaseDefaultLightSet();
}

TEST_F(GraphicsServicesTest, DrawsReachTheDeviceAndTheWireColourBindsItsDeviceTexture) {
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    const RenderDevice& device = *GetRenderDevice();
    const std::uint16_t triangle[] = {4, 5, 6};
    ResetRenderStatistics();
    DrawPrimitivesCounted(kPrimitiveTriangleList, 3, triangle, 1, false, kNoWireColor);
    EXPECT_EQ(device.GetCurrentStats()[kStatDrawCalls], 1u);
    EXPECT_EQ(device.GetCurrentStats()[kStatPrimitives], 1u);
    EXPECT_EQ(GetDrawCallCount(1), 1u);

    // The wireframe is a line list of the triangle's three edges.
    DrawPrimitivesCounted(kPrimitiveTriangleList, 3, triangle, 1, true, 13);
    EXPECT_EQ(device.GetCurrentStats()[kStatDrawCalls], 2u);
    // The counts run on from the first draw: one triangle and three lines make 4 primitives in 2
    // calls.
    EXPECT_EQ(device.GetCurrentStats()[kStatPrimitives], 4u);
    const TextureBlendState& bound = device.GetTextureBlendState();
    EXPECT_NE(bound.stage0Texture, nullptr);
    // The wire colour reaches the device as the cached texture of colour 13, while the material
    // colour is plain white.
    EXPECT_EQ(bound.stage0Texture, GetTextureDeviceTexture(GetCachedOpaqueColorTexture(13)));
    EXPECT_EQ(bound.stage0Operation, 1);
    EXPECT_EQ(bound.blendMode, 2);
    EXPECT_EQ(device.GetRenderStateColor(kRenderStateMaterialColor), 0xFFFFFFFFu);
    ResetRenderStatistics();
}

TEST_F(GraphicsServicesTest, ATextureKeepsOneDeviceTexturePerDevice) {
    TextureRef red = GetSolidColorTexture(0xFFFF0000u);
    EXPECT_EQ(GetTextureDeviceTexture(red.Get()), nullptr);  // no device yet
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    DeviceTexture* const first = GetTextureDeviceTexture(red.Get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetTextureDeviceTexture(red.Get()), first);
    EXPECT_EQ(first->desc.width, kSolidTextureSize);

    // A new device makes its own; the old one went with its device.
    DestroyRenderDevice();
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    // The two pointers are not compared: the first texture is gone, and the new one may well get
    // the same address. The list size shows that the new device holds only its own.
    DeviceTexture* const second = GetTextureDeviceTexture(red.Get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetRenderDevice()->GetDeviceTextures().size(), 1u);

    // The released texture's device texture goes at the next present, without its pixels.
    StopImages();
    // StopImages has to come first because the solid-colour cache holds a reference as well. Only
    // then does clearing this one drop the last and queue the destroy.
    red = nullptr;
    ASSERT_EQ(GetRenderDevice()->GetQueuedDestroyCount(), 1u);
    // Still readable at this point, since the device texture is only queued until the present
    // below.
    EXPECT_EQ(second->desc.fill, nullptr);
    PresentFrame(0);
    EXPECT_EQ(GetRenderDevice()->GetQueuedDestroyCount(), 0u);
    // The destroyed texture's slot stays in the list as null.
    EXPECT_EQ(GetRenderDevice()->GetDeviceTextures()[0], nullptr);
}

TEST_F(GraphicsServicesTest, FramesAreDrawnOnlyWhileADeviceExists) {
    // Starting from 1 shows that the call itself writes 0xFFFF to both, even though it returns 0.
    std::uint16_t vendor = 1;
    std::uint16_t device = 1;
    EXPECT_EQ(graphics::GetGraphicsAdapterIds(kDeviceDirect3D8, &vendor, &device), 0);
    EXPECT_EQ(vendor, 0xFFFF);
    EXPECT_EQ(device, 0xFFFF);

    EXPECT_EQ(graphics::BeginFrame(), 0);
    ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
    EXPECT_EQ(graphics::BeginFrame(), 1);
    graphics::PresentFrame(1);
    // Creation presents twice, so both buffers start black.
    EXPECT_EQ(GetRenderDevice()->GetCurrentStats()[kStatFramesPresented], 3u);
    DestroyRenderDevice();
}

}  // namespace
}  // namespace tessera
