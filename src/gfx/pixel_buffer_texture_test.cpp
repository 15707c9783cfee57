/*
 * Runs PixelBufferTexture against a null render device and checks when the device sees the
 * caller's pixels. The fixture owns a pixel vector and a picture that fetches its address through
 * a callback, and the tests drive Ensure, MarkChanged and Release while looking at the device
 * texture's dirty flag, fill callback and user data. The device facade and null device are
 * process-wide state, so they are reset around each test.
 */
#include "gfx/pixel_buffer_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/null_render_device.h"
#include "gfx/render_device.h"

namespace tessera {
namespace {

class PixelBufferTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        // Static storage keeps the factory table alive beyond this call, for as long as the
        // installed port may refer to it.
        static const RenderDeviceFactories devices{
            [](int) -> std::unique_ptr<RenderDevice> { return std::make_unique<NullRenderDevice>(); }};
        RenderDevicePort::Install(devices);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetDeviceFacade();
        ResetNullDevice();
    }
    // A failed ASSERT returns from this helper alone, so the calling test still runs on to its own
    // checks.
    static void OpenDevice() { ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr); }

    // What the device reads when it loads the texture.
    static const void* PixelsTheDeviceReads(const DeviceTexture& texture, int& pitch) {
        const void* pixels = nullptr;
        texture.desc.fill(kFillLevel, texture.desc.width, texture.desc.height, 0, texture.desc.userData,
                          &pitch, &pixels);
        return pixels;
    }

    // Declared before picture_, so it is destroyed after the picture whose callback reads it.
    std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(8 * 4, 0u);
    PixelBufferTexture picture_{8, 4, 1, [this] { return static_cast<const void*>(pixels_.data()); }};
};

TEST_F(PixelBufferTextureTest, TheDeviceReadsThePixelsAsTheyAreWhenItLoads) {
    EXPECT_FALSE(picture_.Ensure()) << "no device, no texture";
    EXPECT_EQ(picture_.texture(), nullptr);

    OpenDevice();
    ASSERT_TRUE(picture_.Ensure());
    DeviceTexture* const texture = picture_.deviceTexture();
    ASSERT_NE(texture, nullptr);
    pixels_.assign(8 * 4, 7u);  // the owner may give its pixels a new home
    int pitch = 0;
    EXPECT_EQ(PixelsTheDeviceReads(*texture, pitch), pixels_.data());
    // The pitch is in bytes: 8 texels of 4 bytes make 32.
    EXPECT_EQ(pitch, 8 * 4);

    // Clearing the flag by hand stands in for an upload, so the next Ensure shows whether it would
    // request another.
    texture->dirty = false;
    ASSERT_TRUE(picture_.Ensure());
    EXPECT_FALSE(texture->dirty) << "nothing changed, nothing to upload";
    picture_.MarkChanged();
    ASSERT_TRUE(picture_.Ensure());
    EXPECT_TRUE(texture->dirty);
    EXPECT_EQ(picture_.deviceTexture(), texture);
}

TEST_F(PixelBufferTextureTest, ADeviceMadeAnewGetsATextureOfItsOwnAndAReleaseStopsTheReads) {
    OpenDevice();
    ASSERT_TRUE(picture_.Ensure());
    const std::uint32_t first = GetDeviceGeneration();
    DestroyRenderDevice();
    OpenDevice();
    ASSERT_NE(GetDeviceGeneration(), first);
    ASSERT_TRUE(picture_.Ensure());
    DeviceTexture* const texture = picture_.deviceTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->desc.fill, nullptr);

    // A holder may keep the texture past the release: the device must stop reading the pixels.
    const TextureRef kept = picture_.texture();
    // The kept reference holds the texture alive here, so the raw pointer can still be read
    // afterwards.
    picture_.Release();
    EXPECT_EQ(texture->desc.fill, nullptr);
    EXPECT_EQ(texture->desc.userData, nullptr);
    EXPECT_EQ(picture_.texture(), nullptr);
    EXPECT_NE(kept, nullptr);
}

}  // namespace
}  // namespace tessera
