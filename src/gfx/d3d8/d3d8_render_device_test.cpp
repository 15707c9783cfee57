/*
 * Drives D3d8RenderDevice against a recording Direct3D runtime and a headless window system, and
 * judges it by the calls it makes. The fixture hands the device a loader tied to script_, and that
 * one object carries both the failures a test asks for and the text log of what the device called.
 * A test sets script fields, calls the device, then searches the log with Count and Contains.
 * Since counts run over the whole log, tests clear it between steps when only the next step
 * matters. Helpers start the device, draw a small batch and make textures, and the parameterised
 * suites reuse the same fixture for creation failures and back buffer formats.
 */
#include "gfx/d3d8/d3d8_render_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/app/headless_window_system.h"
#include "platform/app/window_messages.h"
#include "platform/d3d8/recording_d3d8.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::d3d8 {
namespace {

namespace app = platform::app;
using platform::d3d8::RecordingScript;

// Formats an expected call just as the recorder does, so an expectation compares the name and all
// arguments. Where only some arguments matter, the tests pass partial text such as
// "CreateDevice(66," instead.
template <typename... A>
std::string Call(const char* const name, const A... arguments) {
    return platform::d3d8::FormatCall(name, arguments...);
}

// A texture whose 32-bit pixels the test keeps; every level reads the picture's top-left corner.
struct TestPixels {
    // In pixels; Fill turns it into a pitch of four bytes per pixel.
    int width = 0;
    std::vector<std::uint32_t> pixels;
    // Ignores the level and its size and gives the same pointer and full-width pitch each time, so
    // a smaller level takes its pixels from the start of the picture. The 1-pixel level of a 3 x 1
    // texture therefore gets pixel 0.
    static void Fill(const int phase, int, int, int, void* const userData, int* const pitch, const void** const pixels) {
        auto* const self = static_cast<TestPixels*>(userData);
        // Other phases ask for no pixels, so the outputs stay untouched.
        if (phase != kFillLevel) return;
        *pitch = self->width * 4;
        *pixels = self->pixels.data();
    }
};

// Gives each test a fresh script, window system and device. Only construction happens in SetUp;
// the test calls Start or StartWindowed itself, so it can script failures first.
class D3d8DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto system = std::make_unique<app::HeadlessWindowSystem>();
        // The raw pointer is taken before the move below gives up ownership; it serves only to
        // send messages and inspect windows.
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        device_ = std::make_unique<D3d8RenderDevice>(platform::d3d8::MakeRecordingLoader(&script_));
    }
    void TearDown() override {
        // The device owns a window made through the installed system, so it has to go before that
        // system is replaced.
        device_.reset();
        app::ResetWindowSystem();
    }

    // A null mode starts windowed, a given one full screen. allowHardware arrives in the parameter
    // Initialize calls keptWord.
    bool Start(const DisplayMode* const mode = nullptr, const int allowHardware = 1) {
        return device_->Initialize(nullptr, mode, allowHardware, false);
    }
    void StartWindowed() {
        ASSERT_TRUE(Start());
        // Drops the calls made by creation, so that later counts begin at zero.
        script_.log.clear();
    }

    // Draws a batch of `count` vertices of layout 2 and three indices.
    void DrawBatch(const int count) {
        // The values don't matter, only the count does, which must be at least 3 for the indices
        // below.
        std::vector<float> positions(static_cast<std::size_t>(count) * 3, 0.5f);
        const std::uint16_t indices[3] = {0, 1, 2};
        // The layout comes before the arrays because SetVertexArrays writes the vertices in the
        // current layout. Layout 2 takes 32 bytes per vertex.
        device_->SetVertexLayout(2);
        VertexArrays arrays;
        arrays.count = count;
        arrays.positions = positions.data();
        arrays.positionStride = 12;
        ASSERT_EQ(device_->SetVertexArrays(arrays), 1);
        device_->BeginPrimitives(kPrimitiveTriangleList, 3, indices);
        device_->DrawPrimitives();
    }

    // The texture keeps the address of pixels as its fill callback's user data, so the object must
    // outlive every upload. That link also lets a test change the pixels later, invalidate the
    // texture and upload again.
    DeviceTexture* MakeTexture(TestPixels& pixels, const int width, const int height, const int format,
                               const std::uint32_t flags) {
        pixels.width = width;
        pixels.pixels.assign(static_cast<std::size_t>(width) * height, 0xFF336699u);
        DeviceTexture* texture = nullptr;
        EXPECT_TRUE(device_->CreateDeviceTexture(
            DeviceTextureDesc{width, height, format, flags, &pixels, TestPixels::Fill}, &texture));
        return texture;
    }

    // Declared before device_ so that it outlives the device, whose runtime writes into it.
    RecordingScript script_;
    app::HeadlessWindowSystem* system_ = nullptr;
    std::unique_ptr<D3d8RenderDevice> device_;
};

struct CreationFailure {
    const char* name;
    // A plain function pointer is enough because the table's lambdas capture nothing.
    void (*script)(RecordingScript&);
};

class D3d8CreationFailureTest : public D3d8DeviceTest, public ::testing::WithParamInterface<CreationFailure> {};

TEST_P(D3d8CreationFailureTest, FailsWithNoWindowLeft) {
    // SetUp has already constructed the device, so this takes effect only because the runtime is
    // loaded during Initialize and not in the constructor.
    GetParam().script(script_);
    EXPECT_FALSE(Start());
    // Whatever step failed, Initialize must undo the earlier ones: neither a window nor a device
    // may remain.
    EXPECT_EQ(system_->WindowCount(), 0u);
    EXPECT_EQ(device_->GetWindow(), nullptr);
    EXPECT_EQ(device_->GetDirect3DDevice(), nullptr);
}

// Each row breaks one step of creation. The last refuses both behaviours, 0x42 with hardware and
// 0x22 with software vertex processing, so the fallback fails too. The row names become test names
// and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, D3d8CreationFailureTest,
    ::testing::Values(CreationFailure{"no_runtime", [](RecordingScript& s) { s.runtimeMissing = true; }},
                      CreationFailure{"no_caps", [](RecordingScript& s) { s.capsFail = true; }},
                      CreationFailure{"no_desktop_mode", [](RecordingScript& s) { s.displayModeFails = true; }},
                      CreationFailure{"both_creations_refused",
                                      [](RecordingScript& s) { s.refusedBehaviors = {0x42, 0x22}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The log prints behaviour flags in decimal: 66 is 0x42, the hardware attempt, and 34 is 0x22, the
// software one.
TEST_F(D3d8DeviceTest, RefusedHardwareFallsBackToSoftwareAndLaterSwitchesTrySoftwareOnly) {
    script_.refusedBehaviors = {0x42};
    ASSERT_TRUE(Start());
    EXPECT_FALSE(device_->UsesHardwareVertexProcessing());
    EXPECT_EQ(script_.Count("CreateDevice(66,"), 1);
    EXPECT_EQ(script_.Count("CreateDevice(34,"), 1);
    EXPECT_EQ(script_.log.front(), Call("LoadRuntime", 120));
    EXPECT_EQ(device_->GetVendorId(), 0x10DE);

    const DisplayMode mode{0, 1, 800, 600, 32, 60};
    ASSERT_TRUE(device_->SetDisplayMode(&mode));
    // The count is still 1 after the switch made a new device, so the first refusal was remembered
    // and hardware was not tried again.
    EXPECT_EQ(script_.Count("CreateDevice(66,"), 1);
    // Full screen: the mode's size and format from the adapter's list.
    EXPECT_TRUE(script_.Contains(Call("CreateDevice", 34, 0, 800, 600, 22)));
    // The window stays through the switch.
    EXPECT_EQ(system_->WindowCount(), 1u);

    // The capability words of the device's caps.
    const RenderCaps& caps = device_->GetRenderDeviceCaps();
    EXPECT_EQ((std::vector<std::uint32_t>(caps.begin(), caps.end())),
              (std::vector<std::uint32_t>{2, 0, 1, 512, 0, 0x20000, 1, 1, 1, 1}));
}

// Walks through the three answers a frame can meet: lost, where it waits; ready for a reset, where
// it resets and restores; and a reset that fails, where it retries.
TEST_F(D3d8DeviceTest, ALostDeviceDrawsNothingUntilItCanBeResetThenRestoresItsState) {
    StartWindowed();
    // Makes a dynamic vertex buffer, so that the reset below has something to release.
    DrawBatch(3);
    script_.log.clear();
    script_.cooperativeLevel = platform::d3d8::kErrDeviceLost;
    EXPECT_EQ(device_->BeginFrame(), 0);
    EXPECT_EQ(device_->BeginFrame(), 0);
    EXPECT_EQ(script_.Count("Reset"), 0);

    // The dynamic buffers are released before the reset (the runtime refuses one while they live),
    // and the caches start empty: every state goes again.
    script_.cooperativeLevel = platform::d3d8::kErrDeviceNotReset;
    EXPECT_EQ(device_->BeginFrame(), 1);
    EXPECT_EQ(script_.Count("Reset"), 1);
    EXPECT_EQ(script_.liveDefaultPoolResources, 0);
    EXPECT_TRUE(script_.Contains(Call("SetRenderState", 7, 1)));
    EXPECT_GE(script_.Count("SetLight("), kDeviceLightCount);
    EXPECT_EQ(script_.log.back(), "BeginScene()");
    // After a successful reset the frame goes on normally, without a second one.
    EXPECT_EQ(device_->BeginFrame(), 1);
    EXPECT_EQ(script_.Count("Reset"), 1);

    // A failed reset is tried again at the next frame.
    script_.cooperativeLevel = platform::d3d8::kErrDeviceNotReset;
    script_.resetFails = true;
    EXPECT_EQ(device_->BeginFrame(), 0);
    script_.resetFails = false;
    EXPECT_EQ(device_->BeginFrame(), 1);
    // One reset from the first recovery, one that failed and one that succeeded.
    EXPECT_EQ(script_.Count("Reset"), 3);
    DrawBatch(3);
    // The log was cleared after the first batch, so this one creation is the buffer being remade
    // on demand after the resets.
    EXPECT_EQ(script_.Count("CreateVertexBuffer"), 1);
}

TEST_F(D3d8DeviceTest, AResizeGivesExactlyOneResetAndAMinimisedWindowSkipsFrames) {
    StartWindowed();
    EXPECT_EQ(device_->BeginFrame(), 1);
    // Creating the window must not count as a resize, or the first frame would reset for nothing.
    EXPECT_EQ(script_.Count("Reset"), 0);
    system_->SetWindowBounds(device_->GetWindow(), 0, 0, 320, 200);
    EXPECT_EQ(device_->BeginFrame(), 1);
    EXPECT_EQ(device_->BeginFrame(), 1);
    // The first frame after the resize uses up the size change; the second finds nothing to do.
    EXPECT_EQ(script_.Count("Reset"), 1);
    float rect[4];
    device_->GetClientRect(rect);
    // The order is top, left, bottom, right, so the height 200 comes before the width 320.
    EXPECT_EQ((std::vector<float>(rect, rect + 4)), (std::vector<float>{0, 0, 200, 320}));

    // An empty client area can't hold a back buffer, so frames are skipped without a reset until
    // the window has a size again. Coming back costs one reset even though the size equals the
    // earlier one.
    system_->SetWindowBounds(device_->GetWindow(), 0, 0, 0, 0);
    EXPECT_EQ(device_->BeginFrame(), 0);
    EXPECT_EQ(device_->BeginFrame(), 0);
    EXPECT_EQ(script_.Count("Reset"), 1);
    system_->SetWindowBounds(device_->GetWindow(), 0, 0, 320, 200);
    EXPECT_EQ(device_->BeginFrame(), 1);
    EXPECT_EQ(script_.Count("Reset"), 2);
}

TEST_F(D3d8DeviceTest, AFullScreenDeviceThatLostTheFocusComesBackOnTop) {
    const DisplayMode mode{0, 1, 800, 600, 32, 60};
    ASSERT_TRUE(Start(&mode));
    system_->SendMessage(device_->GetWindow(), app::kWindowKillFocus);
    system_->ClearCalls();
    EXPECT_EQ(device_->BeginFrame(), 1);
    ASSERT_FALSE(system_->Calls().empty());
    // rfind at position 0 tests for a prefix, so the call's arguments are left out. Raising has to
    // be the first window call of the frame.
    EXPECT_EQ(system_->Calls().front().rfind("RaiseWindow", 0), 0u);
    // Lost in full screen: nothing until it can be reset.
    script_.cooperativeLevel = platform::d3d8::kErrDeviceLost;
    EXPECT_EQ(device_->BeginFrame(), 0);
}

TEST_F(D3d8DeviceTest, RepeatedStatesAreSentOnceAndEverythingAgainAfterAReset) {
    StartWindowed();
    DrawBatch(3);
    // The first draw may already have sent this state, so the test measures from here: two draws
    // after the change may add exactly one call.
    const int lighting = script_.Count(Call("SetRenderState", 137, 0));
    device_->SetRenderFlag(kRenderFlagLighting, false);
    DrawBatch(3);
    DrawBatch(3);
    EXPECT_EQ(script_.Count(Call("SetRenderState", 137, 0)), lighting + 1);
    // The blend-off states of every draw reach the device once.
    EXPECT_EQ(script_.Count(Call("SetRenderState", 27, 0)), 1);

    script_.log.clear();
    script_.cooperativeLevel = platform::d3d8::kErrDeviceNotReset;
    ASSERT_EQ(device_->BeginFrame(), 1);
    // Taken before drawing, so that any call the draws add would show.
    const int restored = script_.Count(Call("SetRenderState", 137, 0));
    EXPECT_GE(restored, 1);
    DrawBatch(3);
    DrawBatch(3);
    // Sent by the restore, the draws find it cached; the blend states go with the first draw.
    EXPECT_EQ(script_.Count(Call("SetRenderState", 137, 0)), restored);
    EXPECT_EQ(script_.Count(Call("SetRenderState", 27, 0)), 1);
}

// The cache has to compare the enabled flag apart from the rest of the light, or switching a light
// off would resend all its data.
TEST_F(D3d8DeviceTest, AChangeOfTheEnabledFlagAloneSendsOnlyLightEnable) {
    StartWindowed();
    LightRecord light;
    light.enabled = 1;
    light.x = 0.0f;
    light.y = 3.0f;
    light.z = 4.0f;
    device_->SetLight(2, light);
    DrawBatch(3);
    EXPECT_EQ(script_.Count("SetLight(2,"), 1);
    EXPECT_EQ(script_.Count(Call("LightEnable", 2, 1)), 1);

    script_.log.clear();
    device_->SetLightEnabled(2, false);
    DrawBatch(3);
    EXPECT_EQ(script_.Count("SetLight("), 0);
    // Counts every light, so the unchanged ones must stay silent too.
    EXPECT_EQ(script_.Count("LightEnable("), 1);
    EXPECT_TRUE(script_.Contains(Call("LightEnable", 2, 0)));
}

// The log names the transform only: 3 is the projection, 2 the view and 256 the world matrix. The
// first two are cached, while the world matrix is passed on each time.
TEST_F(D3d8DeviceTest, TheSameProjectionOrViewTwiceMakesOneCallAndTheWorldGoesEveryTime) {
    StartWindowed();
    Matrix4 m = Matrix4::Identity();
    // Moves the matrix off the identity, so the first call can't be taken for a repeat of an
    // identity matrix.
    m.m[12] = 2.0f;
    for (int i = 0; i < 2; ++i) {
        device_->SetProjectionMatrix(m);
        device_->SetViewMatrix(m);
        device_->SetWorldMatrix(m);
    }
    EXPECT_EQ(script_.Count(Call("SetTransform", 3)), 1);
    EXPECT_EQ(script_.Count(Call("SetTransform", 2)), 1);
    EXPECT_EQ(script_.Count(Call("SetTransform", 256)), 2);
}

TEST_F(D3d8DeviceTest, TheFormatFallBackIsRememberedAndQualitySkipsTopLevels) {
    StartWindowed();
    // Format 1 is the four-bit alpha kind (the glyph pages'); refused, it falls back to one bit.
    script_.refusedFormats = {platform::d3d8::kFormatA4R4G4B4};
    TestPixels first;
    TestPixels second;
    MakeTexture(first, 4, 4, 1, 0);
    EXPECT_TRUE(script_.Contains(Call("CreateTexture", 4, 4, 1, 0, 26, 1)));
    EXPECT_TRUE(script_.Contains(Call("CreateTexture", 4, 4, 1, 0, 25, 1)));
    script_.log.clear();
    MakeTexture(second, 8, 8, 1, 0);
    // The first texture tried format 26 and then 25; the second goes straight to 25, so the
    // refused format is not asked for again.
    EXPECT_EQ(script_.Count("CreateTexture"), 1);
    EXPECT_TRUE(script_.Contains(Call("CreateTexture", 8, 8, 1, 0, 25, 1)));
    EXPECT_EQ(device_->GetChosenTextureFormat(1), platform::d3d8::kFormatA1R5G5B5);

    script_.refusedFormats.clear();
    // Skipping three levels divides each side by 8: 256 x 64 becomes 32 x 8. The chain 32, 16, 8,
    // 4, 2, 1 then has 6 levels.
    device_->SetTextureQuality(3);
    TestPixels mipmapped;
    TestPixels single;
    MakeTexture(mipmapped, 256, 64, 3, 3);
    EXPECT_TRUE(script_.Contains(Call("CreateTexture", 32, 8, 6, 0, 23, 1)));
    // Two levels skipped give 256 / 4 = 64. The quality setting applies to a single-level texture
    // as well, which still gets just one level.
    device_->SetTextureQuality(2);
    MakeTexture(single, 256, 256, 2, kTextureSingleLevel);
    EXPECT_TRUE(script_.Contains(Call("CreateTexture", 64, 64, 1, 0, 25, 1)));
}

TEST_F(D3d8DeviceTest, UploadsConvertToTheTextureFormatAndAOnePixelLevelAlone) {
    StartWindowed();
    TestPixels pixels;
    // 3 x 1 with mip levels: levels of 3, then 1 pixel.
    DeviceTexture* const texture = MakeTexture(pixels, 3, 1, 3, 2);
    // Changed after creation, so the texture must be invalidated before the upload will read the
    // new pixels.
    pixels.pixels = {0xFFFF0000u, 0xFF00FF00u, 0x800000FFu};
    device_->InvalidateTextureRect(texture, 0, 0, 0, 0);
    device_->UploadDeviceTexture(texture);
    auto* const held = dynamic_cast<platform::d3d8::RecordingTexture*>(device_->GetDirect3DTexture(texture));
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->GetLevelCount(), 2);
    const std::vector<std::uint8_t>& top = held->LevelBytes(0);
    // Little-endian 5-6-5 words: red is 0xF800, stored as 00 F8, green 0x07E0 and blue 0x001F. The
    // third pixel's alpha of 0x80 is lost, as the format has none.
    EXPECT_EQ((std::vector<int>(top.begin(), top.end())), (std::vector<int>{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}));
    const std::vector<std::uint8_t>& bottom = held->LevelBytes(1);
    EXPECT_EQ((std::vector<int>(bottom.begin(), bottom.end())), (std::vector<int>{0x00, 0xF8}));
    EXPECT_FALSE(texture->dirty);

    // The 32-bit option releases every texture; a 16-bit kind keeps its storage, as on the OpenGL
    // device, and a 32-bit source is kept as it is.
    device_->SetTextureDepthOption(1);
    EXPECT_EQ(device_->GetDirect3DTexture(texture), nullptr);
    EXPECT_TRUE(texture->dirty);
    device_->UploadDeviceTexture(texture);
    auto* const again = dynamic_cast<platform::d3d8::RecordingTexture*>(device_->GetDirect3DTexture(texture));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Format(), platform::d3d8::kFormatR5G6B5);
    TestPixels wide;
    DeviceTexture* const full = MakeTexture(wide, 3, 1, 0, 0);
    wide.pixels = {0xFFFF0000u, 0xFF00FF00u, 0x800000FFu};
    device_->InvalidateTextureRect(full, 0, 0, 0, 0);
    device_->UploadDeviceTexture(full);
    auto* const kept = dynamic_cast<platform::d3d8::RecordingTexture*>(device_->GetDirect3DTexture(full));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Format(), platform::d3d8::kFormatA8R8G8B8);
    // Byte 11 is the alpha of the third pixel, stored as blue, green, red, alpha. It shows that a
    // 32-bit texture keeps the value 0x80.
    EXPECT_EQ(kept->LevelBytes(0)[11], 0x80);
}

TEST_F(D3d8DeviceTest, ADestroyedStageTextureLeavesNoStageNamingIt) {
    StartWindowed();
    TestPixels pixels;
    DeviceTexture* const texture = MakeTexture(pixels, 4, 4, 0, 0);
    TextureBlendState blend;
    blend.stage0Operation = 1;
    blend.stage0Texture = texture;
    device_->SetTextureBlendState(&blend);
    DrawBatch(3);
    EXPECT_EQ(script_.Count(Call("SetTexture", 0, 1)), 1);
    script_.log.clear();
    // No draw follows, so the unbinding must not wait for the next time state is applied;
    // destroying the texture has to clear the stage.
    device_->SetTextureBlendState(nullptr);
    device_->DestroyDeviceTexture(texture);
    EXPECT_TRUE(script_.Contains(Call("SetTexture", 0, 0)));
}

// 16000 + 384 is exactly kDynamicVertexLimit, so the second batch still fits. The lock flags show
// the choice: 0x1800 appends without overwriting, 0x2800 discards the buffer and starts at 0.
TEST_F(D3d8DeviceTest, ABatchEndingAtTheLastVertexAppendsAndTheNextOneDiscards) {
    StartWindowed();
    DrawBatch(16000);
    script_.log.clear();
    DrawBatch(384);
    EXPECT_TRUE(script_.Contains(Call("VB.Lock", 16000 * 32, 384 * 32, 0x1800)));
    // The base vertex is 16000, so the batch's own indices can stay 0 to 2.
    EXPECT_TRUE(script_.Contains(Call("SetIndices", 1, 16000)));
    // The start index is 3 because the first batch used index entries 0 to 2; three indices make
    // one triangle.
    EXPECT_TRUE(script_.Contains(Call("DrawIndexedPrimitive", 4, 0, 384, 3, 1)));
    script_.log.clear();
    DrawBatch(3);
    EXPECT_TRUE(script_.Contains(Call("VB.Lock", 0, 3 * 32, 0x2800)));
    EXPECT_TRUE(script_.Contains(Call("SetIndices", 1, 0)));
    // A batch beyond the buffer is refused rather than written past it.
    VertexArrays arrays;
    std::vector<float> positions(3 * 16385, 0.0f);
    // One more than the limit, so not even an emptied buffer could hold it.
    arrays.count = 16385;
    arrays.positions = positions.data();
    arrays.positionStride = 12;
    EXPECT_EQ(device_->SetVertexArrays(arrays), 0);
}

// Nothing is drawn: SetVertexArrays itself writes the vertices and binds the stream. Vertex format
// 0x52 is position, normal and diffuse colour, 12 + 12 + 4 = 28 bytes.
TEST_F(D3d8DeviceTest, MissingSourcesGiveUpwardNormalsAndOpaqueWhite) {
    StartWindowed();
    const float positions[6] = {1, 2, 3, 4, 5, 6};
    device_->SetVertexLayout(1);
    VertexArrays arrays;
    arrays.count = 2;
    arrays.positions = positions;
    arrays.positionStride = 12;
    ASSERT_EQ(device_->SetVertexArrays(arrays), 1);
    EXPECT_TRUE(script_.Contains(Call("SetVertexShader", 0x52)));
    EXPECT_TRUE(script_.Contains(Call("SetStreamSource", 0, 1, 28)));
    ASSERT_NE(script_.lastVertexBuffer, nullptr);
    const std::vector<std::uint8_t>& bytes = script_.lastVertexBuffer->Bytes();
    for (int v = 0; v < 2; ++v) {
        float vertex[6];
        std::uint32_t color = 0;
        // Six floats fill bytes 0 to 23 of each vertex and the packed colour follows at 24.
        std::memcpy(vertex, bytes.data() + v * 28, sizeof vertex);
        std::memcpy(&color, bytes.data() + v * 28 + 24, 4);
        EXPECT_EQ((std::vector<float>(vertex, vertex + 6)),
                  (std::vector<float>{positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2], 0, 1, 0}));
        EXPECT_EQ(color, 0xFFFFFFFFu);
    }
}

TEST_F(D3d8DeviceTest, ARetainedBufferIsRemadeAndFilledAgainAfterAReset) {
    StartWindowed();
    VertexBuffer* const buffer = device_->CreateVertexBuffer(0, 3, kPrimitiveTriangleList, 3);
    ASSERT_NE(buffer, nullptr);
    // Only the indices are written, which is enough to follow the uploads; the vertices keep what
    // the buffer was created with.
    auto* const indices = buffer->LockIndices();
    indices[0] = 0, indices[1] = 1, indices[2] = 2;
    buffer->UnlockIndices();
    device_->DrawVertexBuffer(buffer);
    // Three vertices of 24 bytes make 72, and 10240 is 0x2800, a discarding lock.
    EXPECT_EQ(script_.Count("VB.Lock(0, 72, 10240)"), 1);
    device_->DrawVertexBuffer(buffer);
    EXPECT_EQ(script_.Count("VB.Lock"), 1);
    script_.cooperativeLevel = platform::d3d8::kErrDeviceNotReset;
    ASSERT_EQ(device_->BeginFrame(), 1);
    device_->DrawVertexBuffer(buffer);
    // The reset took the device buffers, so this draw refills new ones from the system copies. The
    // owner doesn't have to lock and write the data again.
    EXPECT_EQ(script_.Count("VB.Lock"), 2);
    EXPECT_EQ(script_.Count("IB.Lock(0, 6, 8192)"), 2);
    EXPECT_EQ(script_.Count("DrawIndexedPrimitive(4, 0, 3, 0, 1)"), 3);
    device_->DestroyVertexBuffer(buffer);
    EXPECT_EQ(script_.liveDefaultPoolResources, 0);
}

struct ShotCase {
    const char* name;
    std::uint32_t format;
    // Raw bytes of a single pixel as they lie in memory, low byte first for the 16-bit formats.
    std::vector<std::uint8_t> backBuffer;
    std::vector<int> expected;
};

class D3d8ScreenshotTest : public D3d8DeviceTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(D3d8ScreenshotTest, TheBackBufferBecomesBlueGreenRedAlpha) {
    StartWindowed();
    script_.backBufferFormat = GetParam().format;
    script_.backBufferWidth = 1;
    script_.backBufferHeight = 1;
    script_.backBuffer = GetParam().backBuffer;
    // Only asks for the picture; PresentFrame takes it.
    device_->RequestScreenshot();
    device_->PresentFrame(0);
    const DeviceScreenshot& shot = device_->GetScreenshot();
    ASSERT_EQ(shot.width, 1);
    EXPECT_EQ((std::vector<int>(shot.pixels.begin(), shot.pixels.end())), GetParam().expected);
    // 0x810 combines a read-only lock with no system lock.
    EXPECT_TRUE(script_.Contains(Call("LockRect", 0x810)));
    EXPECT_EQ(script_.Count("Present()"), 1);
}

// Five-bit channels are shifted up, not stretched: 31 becomes 0xF8, not 0xFF. Bytes 1F F8 form
// 0xF81F, full red and blue, giving F8 00 F8. The 16-bit rows always give alpha 0xFF, even for
// a1r5g5b5 with its alpha bit clear. The 32-bit row is copied as it is, fourth byte included.
INSTANTIATE_TEST_SUITE_P(
    Table, D3d8ScreenshotTest,
    ::testing::Values(ShotCase{"r5g6b5", 23, {0x1F, 0xF8}, {0xF8, 0x00, 0xF8, 0xFF}},
                      ShotCase{"x1r5g5b5", 24, {0xE0, 0x83}, {0x00, 0xF8, 0x00, 0xFF}},
                      ShotCase{"a1r5g5b5", 25, {0x1F, 0x7C}, {0xF8, 0x00, 0xF8, 0xFF}},
                      ShotCase{"x8r8g8b8_undefined_alpha_kept", 22, {1, 2, 3, 4}, {1, 2, 3, 4}},
                      ShotCase{"unknown_is_white", 80, {0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(D3d8DeviceTest, AFailedBackBufferLockSkipsTheScreenshotButPresents) {
    StartWindowed();
    script_.backBufferLockFails = true;
    device_->RequestScreenshot();
    device_->PresentFrame(0);
    EXPECT_EQ(device_->GetScreenshot().width, 0);
    EXPECT_EQ(script_.Count("Present()"), 1);
    // A lock that failed must not be unlocked.
    EXPECT_EQ(script_.Count("UnlockRect"), 0);
}

TEST_F(D3d8DeviceTest, TheGammaRampGoesOnlyToAFullScreenDeviceThatHasOne) {
    StartWindowed();
    // Even a forced change sends nothing while windowed.
    device_->SetGamma(1.5f, true);
    EXPECT_EQ(script_.Count("SetGammaRamp"), 0);
    const DisplayMode mode{0, 1, 800, 600, 32, 60};
    ASSERT_TRUE(device_->SetDisplayMode(&mode));
    script_.log.clear();
    device_->SetGamma(1.0f, false);
    EXPECT_EQ(script_.Count("SetGammaRamp(0, 65535)"), 1);
    // The same value without force is dropped, so the count stays at 1.
    device_->SetGamma(1.0f, false);
    EXPECT_EQ(script_.Count("SetGammaRamp"), 1);
}

// Global because the event handler is a plain function with no user data; the test sets it to zero
// before use.
int gSwitchedAwayNotices = 0;
int CountSwitchedAway(std::int32_t, platform::objects::Event*) {
    ++gSwitchedAwayNotices;
    return 0;
}

TEST_F(D3d8DeviceTest, TabbingAwayFromAFocusedFullScreenDeviceGivesANeutralRampAndPostsTheNotice) {
    const DisplayMode mode{0, 1, 800, 600, 32, 60};
    ASSERT_TRUE(Start(&mode));
    gSwitchedAwayNotices = 0;
    platform::objects::RegisterLibraryEventHandler(kDeviceSwitchedAwayEvent, CountSwitchedAway);
    device_->SetGamma(1.5f, true);
    const app::WindowHandle window = device_->GetWindow();
    // Tab with the system key bit, which is how the window system reports Alt+Tab.
    constexpr std::uintptr_t kTab = 9 | app::kKeySystemCodeBit;
    // Without the focus first, a Tab changes nothing.
    script_.log.clear();
    system_->SendMessage(window, app::kWindowKeyUp, kTab);
    EXPECT_EQ(script_.Count("SetGammaRamp"), 0);
    EXPECT_EQ(gSwitchedAwayNotices, 0);
    system_->SendMessage(window, app::kWindowSetFocus);
    system_->SendMessage(window, app::kWindowKeyUp, kTab);
    EXPECT_TRUE(script_.Contains(Call("SetGammaRamp", 0, 65535)));
    EXPECT_EQ(gSwitchedAwayNotices, 1);
    // The neutral ramp goes to the device only; the stored gamma stays, so the chosen value isn't
    // lost by switching away.
    EXPECT_FLOAT_EQ(device_->GetGamma(), 1.5f);
    // The screen saver is refused while the device's window lives.
    EXPECT_EQ(system_->SendMessage(window, app::kWindowSysCommand, app::kSysCommandScreenSave), 0);
    // The registration isn't tied to the device, so it would otherwise last into later tests.
    platform::objects::UnregisterLibraryEventHandler(kDeviceSwitchedAwayEvent, CountSwitchedAway);
}

}  // namespace
}  // namespace tessera::d3d8
