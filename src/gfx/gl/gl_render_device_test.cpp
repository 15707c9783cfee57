/*
 * Drives an OpenGL render device on offscreen windows and checks both the pictures it draws and
 * the OpenGL calls it issues. Most tests share a fixture that installs a headless window system,
 * creates the device through the facade and undoes both afterwards; the last test does the same by
 * hand over SDL. A test sets state through the facade, draws a quad or a batch, then reads pixels
 * back from a screenshot or compares the text kept by the call log. The log can start only once
 * the device exists, and it counts only what follows its latest clear.
 */
#include "gfx/gl/gl_render_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_call_log.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/sdl_window_system.h"
#include "platform/app/window_messages.h"

namespace tessera::gl {
namespace {

namespace app = platform::app;

// The call text of a function and its arguments, as the call log writes it.
template <typename... A>
std::string Call(const char* const name, const A... arguments) {
    // Each argument passes through std::to_string, so Call("glViewport", 200, 0, 400, 300) gives
    // "glViewport(200, 0, 400, 300)". Enum arguments come out in decimal, which lets the
    // expectations name GL constants instead of spelling out their numbers.
    std::string text = std::string(name) + "(";
    bool first = true;
    ((text += (first ? "" : ", ") + std::to_string(arguments), first = false), ...);
    return text + ")";
}

// A vertex of the test quads: position, ARGB colour, texture coordinates.
struct QuadVertex {
    // Six 4-byte members make a 24-byte record, whose size is the stride of each array taken from
    // it. The tests initialise it by position, so the member order is part of their data.
    float x, y, z;
    std::uint32_t color;
    float u, v;
};
// The triangles 0-1-2 and 0-2-3 share the diagonal from corner 0 to corner 2, so the four corners
// must be listed in order around the quad.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A texture whose pixels the test keeps: 32-bit ARGB words, or 16-bit 4-4-4-4 ones.
struct TestTexture {
    TestTexture(const int w, const int h) : width(w), height(h) {}
    int width = 0;
    int height = 0;
    // A test fills one of the two vectors, and that choice sets the format: Fill serves pixels16
    // when it has entries and pixels otherwise.
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint16_t> pixels16;
    // (phase, width, height, level) of every fill call.
    std::vector<std::vector<int>> fills;

    // Passed to CreateDeviceTexture with the TestTexture itself as user data, which is how a
    // static function finds its object. Every phase is recorded, but only a level request sets the
    // pitch and the pixel pointer.
    static void Fill(const int phase, const int width, const int height, const int level,
                     void* const userData, int* const pitch, const void** const pixels) {
        auto* const self = static_cast<TestTexture*>(userData);
        self->fills.push_back({phase, width, height, level});
        // The pitch set below is the byte length of a full picture row, not of the requested
        // level: a 256-wide ARGB picture reports 1024 for its 128-wide level as well, which then
        // reads the left half of each row.
        if (phase != kFillLevel) return;
        // Every level reads the top-left corner of the full picture: enough for these tests.
        if (!self->pixels16.empty()) {
            *pitch = self->width * 2;
            *pixels = self->pixels16.data();
        } else {
            *pitch = self->width * 4;
            *pixels = self->pixels.data();
        }
    }
    // Keeps the level requests alone and drops the phase, so a recorded {kFillLevel, 128, 32, 1}
    // becomes {128, 32, 1}.
    std::vector<std::vector<int>> LevelFills() const {
        std::vector<std::vector<int>> levels;
        for (const auto& fill : fills) {
            if (fill[0] == kFillLevel) levels.push_back({fill[1], fill[2], fill[3]});
        }
        return levels;
    }
};

// Gives each test a fresh headless window system and a windowed OpenGL device on it. The facade
// and the window system are process-wide, so whatever a test changes in them has to be undone in
// TearDown.
class GlDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        // Taken before the move hands ownership away; the pointer stays usable until TearDown
        // resets the window system.
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        static const RenderDeviceFactories devices{CreatePlatformRenderDevice};
        RenderDevicePort::Install(devices);
        EnumerateDisplayModes(kDeviceOpenGl);
        // Mode -1 asks for a window instead of a full-screen mode. The cast yields null both when
        // no device was made and when it is of another class, so a single assertion covers the two
        // cases.
        device_ = dynamic_cast<GlRenderDevice*>(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0));
        ASSERT_NE(device_, nullptr);
        ASSERT_TRUE(device_->HasContext());
    }
    // GoogleTest calls this even when SetUp skipped or failed, and device_ may then be null;
    // logging_ guards its only use here. The log comes off while the device's function table still
    // exists, and the device goes before the window system that holds its window.
    void TearDown() override {
        if (logging_) GlCallLog::Uninstall(device_->GetGlFunctions());
        GlCallLog::Clear();
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }

    // Called in the middle of a test, after the calls that are of no interest. The clear after
    // installing makes the counts start at zero, and the flag tells TearDown to take the log off
    // again.
    void StartLog() {
        GlCallLog::Install(device_->GetGlFunctions());
        GlCallLog::Clear();
        logging_ = true;
    }

    // A new size starts with an undefined picture: a present clears it.
    void Resize(const int width, const int height) {
        system_->SetWindowBounds(device_->GetWindow(), 0, 0, width, height);
        PresentFrame(0);
    }

    // The request must precede the present that fulfils it. The screenshot is returned by value,
    // so an earlier picture stays as it was when a later one is captured and the two can be
    // compared.
    DeviceScreenshot Capture() {
        RequestScreenshot();
        PresentFrame(1);
        return *GetScreenshot();
    }

    // The unit square drawn in a 0..1 space, lighting off.
    void PrepareQuadSpace() {
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        Matrix4 projection;
        projection.SetIdentity();
        // Clip x and y become 2 * v - 1: 0 goes to -1, 0.125 to -0.75 and 1 to 1. Element 15 stays
        // 1, so LoadProjection does not shrink this matrix even in the diagnostic view.
        projection.m[0] = 2.0f;
        projection.m[5] = 2.0f;
        projection.m[12] = -1.0f;
        projection.m[13] = -1.0f;
        SetProjectionMatrix(projection);
        SetRenderFlag(kRenderFlagLighting, false);
        SetRenderFlag(kRenderFlagFog, false);
        SetRenderFlag(kRenderFlagCulling, false);
    }

    // The texture modulated by the vertex colours, opaque.
    static void UseTexture(DeviceTexture* const texture) {
        TextureBlendState blend;
        // ApplyGlTextureStages turns operation 1 into GL_MODULATE; another non-zero value would
        // select GL_DECAL and 0 would switch the stage off.
        blend.stage0Operation = 1;
        blend.stage0Texture = texture;
        SetTextureBlendState(&blend);
    }

    // Positions, colours and texture coordinates all point into the caller's array, so the draw
    // has to happen before the arrays are released and the quad goes out of scope. The layout
    // decides which of them count: the tests use 3 for textured quads and 1 for coloured ones.
    void DrawQuad(const QuadVertex (&quad)[4], const int layout = 3) {
        SetVertexLayout(layout);
        SetVertexArrays(4, &quad[0].x, sizeof(QuadVertex), nullptr, 0, &quad[0].color, sizeof(QuadVertex),
                        nullptr, 0, &quad[0].u, sizeof(QuadVertex), nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
        ReleaseVertexArrays();
    }

    // BGRA of a pixel, top row first.
    static std::vector<int> PixelAt(const DeviceScreenshot& shot, const int x, const int y) {
        // Four bytes per pixel without row padding: in a 64-wide picture, pixel (8, 6) starts at
        // byte (6 * 64 + 8) * 4 = 1568. Coordinates are not checked against the size.
        const std::uint8_t* const p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Not owned: the installed window system holds the object.
    app::HeadlessWindowSystem* system_ = nullptr;
    // Not owned and never deleted here. Resetting the facade ends its life, so a test that resets
    // must fetch the new device before using the pointer again.
    GlRenderDevice* device_ = nullptr;
    bool logging_ = false;
};

// Covers the whole path from texture upload to capture. At 64 x 48 the quad runs from 0.125 to
// 0.875, which is columns 8 to 55 and rows 6 to 41, so pixel (0, 0) is background and (8, 6) is
// the first pixel inside.
TEST_F(GlDeviceTest, ATexturedQuadMatchesItsGoldenImage) {
    Resize(64, 48);
    SetTextureDepthOption(1);
    SetBackgroundColor(0xFF202040u);
    // A 4 x 4 checker of white and mid grey, sampled without filtering.
    TestTexture checker(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) checker.pixels.push_back((x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF808080u);
    }
    DeviceTexture* texture = nullptr;
    ASSERT_TRUE(CreateDeviceTexture(4, 4, 0, 0, &checker, TestTexture::Fill, &texture));
    Capture();  // clears to the background colour

    PrepareQuadSpace();
    UseTexture(texture);
    const QuadVertex quad[4] = {{0.125f, 0.125f, 0.5f, 0xFFFF0000u, 0, 0},
                                {0.875f, 0.125f, 0.5f, 0xFF00FF00u, 1, 0},
                                {0.875f, 0.875f, 0.5f, 0xFF0000FFu, 1, 1},
                                {0.125f, 0.875f, 0.5f, 0xFFFFFFFFu, 0, 1}};
    DrawQuad(quad);
    const DeviceScreenshot shot = Capture();
    ASSERT_EQ(shot.width, 64);
    ASSERT_EQ(shot.height, 48);
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "gl_textured_quad", 3));
    // The background around the quad; inside, the white vertex's corner (the quad's top left, as
    // y grows upward) on a grey texel.
    EXPECT_EQ(PixelAt(shot, 0, 0), (std::vector<int>{0x40, 0x20, 0x20, 0xFF}));
    // The top left vertex has texture coordinates (0, 1), hence column 0 of row 3, where (0 + 3) %
    // 2 picks grey; white times 0x80 leaves 0x80. The tolerance allows for the pixel centre lying
    // slightly inside the corner, where the other vertex colours already mix in.
    const std::vector<int> corner = PixelAt(shot, 8, 6);
    EXPECT_NEAR(corner[0], 0x80, 8);
    EXPECT_NEAR(corner[1], 0x80, 8);
    EXPECT_NEAR(corner[2], 0x80, 8);
}

// Setters only record values; the draw compares them with what OpenGL already has and sends the
// differences. The vertex arrays are set before the log starts, so their calls stay out of the
// counts.
TEST_F(GlDeviceTest, UnchangedStateIssuesNoCallAtTheNextDraw) {
    PrepareQuadSpace();
    SetRenderStateColor(kRenderStateEmissiveColor, 0xFF102030u);
    LightRecord light;
    light.enabled = 1;
    SetLight(0, light);
    SetFog(1, 0.0f, 10.0f, 0.5f, 0xFF808080u);
    const QuadVertex quad[4] = {};
    SetVertexLayout(0);
    SetVertexArrays(4, &quad[0].x, sizeof(QuadVertex), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                    nullptr, 0);
    StartLog();
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
    EXPECT_GT(GlCallLog::Count(), 1u);
    // Only the emissive colour differs from the applied state, so one material call is due and the
    // ambient and diffuse one is not.
    EXPECT_EQ(GlCallLog::Count("glMaterialfv"), 1u);
    EXPECT_EQ(GlCallLog::Count("glFogf"), 2u);  // the start stays 0

    // The same values again: only the draw itself reaches OpenGL.
    GlCallLog::Clear();
    SetRenderStateColor(kRenderStateEmissiveColor, 0xFF102030u);
    SetLight(0, light);
    SetFog(1, 0.0f, 10.0f, 0.5f, 0xFF808080u);
    SetRenderFlag(kRenderFlagLighting, false);
    SetTextureBlendState(nullptr);
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
    // In OpenGL's numbering 4 is GL_TRIANGLES and 5123 is GL_UNSIGNED_SHORT; the 6 is the index
    // count. Comparing the full list, not just a count, proves that no state call slipped in
    // beside the draw.
    EXPECT_EQ(GlCallLog::Calls(), (std::vector<std::string>{"glDrawElements(4, 6, 5123, ptr)"}));

    // A changed view matrix sends the positions of the lights, and the model-view after them.
    GlCallLog::Clear();
    Matrix4 view = Matrix4::Identity();
    view.m[12] = 1.0f;
    SetViewMatrix(view);
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
    // One position for each of the eight lights and no colours, since the light records are
    // unchanged. The two matrix loads are the view alone, under which the positions go, and then
    // the world-view for the vertices.
    EXPECT_EQ(GlCallLog::Count("glLightfv"), 8u);
    EXPECT_EQ(GlCallLog::Count("glLoadMatrixf"), 2u);
    ReleaseVertexArrays();
}

// Projection and viewport are sent as they are set, so this test needs no draw. The second, equal
// matrix is dropped before it reaches OpenGL.
TEST_F(GlDeviceTest, TheSameProjectionTwiceLoadsOnceAndTheViewportIsInClientPixels) {
    StartLog();
    Matrix4 projection;
    projection.SetIdentity();
    projection.m[0] = 0.5f;
    SetProjectionMatrix(projection);
    SetProjectionMatrix(projection);
    EXPECT_EQ(GlCallLog::Count("glLoadMatrixf"), 1u);
    EXPECT_EQ(GlCallLog::CallsOf("glMatrixMode"),
              (std::vector<std::string>{Call("glMatrixMode", GL_PROJECTION)}));
    // The z column is negated for OpenGL's reversed eye space.
    EXPECT_EQ(GlCallLog::CallsOf("glLoadMatrixf")[0],
              "glLoadMatrixf([0.5 0 0 0 0 1 0 0 -0 -0 -1 -0 0 0 0 1])");

    GlCallLog::Clear();
    // On the 800 x 600 client area, x is 0.25 * 800 = 200, the width 0.75 * 800 - 200 = 400 and
    // the height 0.5 * 600 = 300. The scissor box has to match the viewport.
    SetViewport(0.25f, 0.75f, 0.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(GlCallLog::Calls(),
              (std::vector<std::string>{Call("glViewport", 200, 0, 400, 300), "glDepthRange(0, 1)",
                                        Call("glScissor", 200, 0, 400, 300)}));
}

// Changes one light and expects only its changed fields at the next draw, then checks how the
// blend record's mask and the lighting flag combine.
TEST_F(GlDeviceTest, LightsGoToOpenGlAsTheyTakeEffect) {
    StartLog();
    PrepareQuadSpace();
    // Lighting is on already: turning it back on sends nothing.
    SetRenderFlag(kRenderFlagLighting, true);
    LightRecord light;
    light.enabled = 1;
    light.z = 2.0f;  // a direction not of unit length
    light.diffuseColor = 0xFF808080u;
    SetLight(3, light);
    const QuadVertex quad[4] = {};
    SetVertexLayout(0);
    SetVertexArrays(4, &quad[0].x, sizeof(QuadVertex), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                    nullptr, 0);
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
    const GLenum name = GL_LIGHT0 + 3;
    const std::vector<std::string> lightCalls = GlCallLog::CallsOf("glLightfv");
    // The direction (0, 0, 2) is reversed and scaled by 1 / sqrt(4) to (0, 0, -1), with a fourth
    // component of 0 marking it as a direction. The diffuse value is 0x80 / 255 = 0.501961. No
    // ambient call appears because that colour did not change.
    EXPECT_EQ(lightCalls, (std::vector<std::string>{"glLightfv(" + std::to_string(name) + ", " +
                                                        std::to_string(GL_POSITION) + ", [-0 -0 -1 0])",
                                                    "glLightfv(" + std::to_string(name) + ", " +
                                                        std::to_string(GL_DIFFUSE) +
                                                        ", [0.501961 0.501961 0.501961 1])"}));
    EXPECT_EQ(GlCallLog::Occurrences(Call("glEnable", name)), 1u);

    // The blend record's mask keeps lighting off whatever the flag says.
    GlCallLog::Clear();
    TextureBlendState masked;
    masked.flagMask = 1u << kRenderFlagLighting;
    SetTextureBlendState(&masked);
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
    EXPECT_EQ(GlCallLog::Occurrences(Call("glDisable", GL_LIGHTING)), 1u);
    GlCallLog::Clear();
    SetRenderFlag(kRenderFlagLighting, false);
    // The flag ends where it began and the mask still stands, so ApplyGlFlags finds both words
    // equal to the applied ones and returns before any call.
    SetRenderFlag(kRenderFlagLighting, true);
    DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
    EXPECT_EQ(GlCallLog::Occurrences(Call("glEnable", GL_LIGHTING)), 0u);
    ReleaseVertexArrays();
}

// With quality 1 a 256 x 64 texture starts at its 128 x 32 level. Source levels 1 to 8 become
// OpenGL levels 0 to 7, because OpenGL's chain has to begin at level 0.
TEST_F(GlDeviceTest, UploadsSkipTheQualityLevelsOfAMipmappedTexture) {
    SetTextureDepthOption(1);
    SetTextureQuality(1);
    StartLog();
    TestTexture big(256, 64);
    big.pixels.assign(256 * 64, 0xFF336699u);
    DeviceTexture* texture = nullptr;
    ASSERT_TRUE(CreateDeviceTexture(256, 64, 0, 2, &big, TestTexture::Fill, &texture));
    const std::vector<std::string> images = GlCallLog::CallsOf("glTexImage2D");
    ASSERT_EQ(images.size(), 8u);
    int width = 128;
    int height = 32;
    for (int level = 0; level < 8; ++level) {
        const std::string expected =
            Call("glTexImage2D", GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE);
        // The log writes the pixel pointer as "ptr", which Call cannot produce from a number, so
        // the closing bracket is cut off and the last argument added by hand.
        EXPECT_EQ(images[static_cast<std::size_t>(level)], expected.substr(0, expected.size() - 1) + ", ptr)")
            << level;
        // Each side halves but stops at 1. The height gets there first, 32, 16, 8, 4, 2, 1, and
        // then stays while the width goes on to 1 at the eighth level.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    // The callback was asked for source levels 1 to 8.
    const std::vector<std::vector<int>> levels = big.LevelFills();
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels.front(), (std::vector<int>{128, 32, 1}));
    EXPECT_EQ(levels.back(), (std::vector<int>{1, 1, 8}));
    EXPECT_EQ(big.fills.front()[0], kFillBegin);
    EXPECT_EQ(big.fills.back()[0], kFillEnd);
    EXPECT_FALSE(texture->dirty);

    // A square texture, the flags and quality it is made with, and the single level request
    // expected from it.
    struct Case {
        int side;
        std::uint32_t flags;
        int quality;
        std::vector<int> level;  // width, height, source level
    };
    // Quality 20 on a side of 256 stops at the smallest level, 256 >> 8 = 1. Quality 2 on 64 gives
    // 64 >> 2 = 16. In the last case quality 5 has no effect and the full 64 x 64 picture is
    // requested.
    for (const Case& c :
         {Case{256, 3, 20, {1, 1, 8}}, Case{64, 0x10, 2, {16, 16, 2}}, Case{64, 1, 5, {64, 64, 0}}}) {
        SetTextureQuality(c.quality);
        TestTexture square(c.side, c.side);
        square.pixels.assign(static_cast<std::size_t>(c.side * c.side), 0xFFFFFFFFu);
        DeviceTexture* made = nullptr;
        ASSERT_TRUE(CreateDeviceTexture(c.side, c.side, 0, c.flags, &square, TestTexture::Fill, &made));
        EXPECT_EQ(square.LevelFills(), (std::vector<std::vector<int>>{c.level})) << c.side << " " << c.flags;
    }

    // A changed quality drops every texture; each is uploaded again when it is next used.
    SetTextureQuality(0);
    EXPECT_TRUE(texture->dirty);
    // glGenTextures never hands out the name 0, so 0 can stand for a texture without an OpenGL
    // object.
    EXPECT_EQ(texture->backEndHandle, 0u);
}

// Each nibble moves to the upper half of its byte and the lower half stays zero: 15 becomes 0xF0,
// not 0xFF. For 0xF842 that gives alpha F0, red 80, green 40 and blue 20, listed as BGRA in the
// check.
TEST_F(GlDeviceTest, SixteenBitSourcesWidenTheirNibbles) {
    Resize(8, 8);
    SetTextureDepthOption(1);
    TestTexture nibbles(2, 2);
    // Alpha 15, red 8, green 4, blue 2.
    nibbles.pixels16.assign(4, 0xF842u);
    DeviceTexture* texture = nullptr;
    ASSERT_TRUE(CreateDeviceTexture(2, 2, 0, kTextureSource16Bit, &nibbles, TestTexture::Fill, &texture));
    PrepareQuadSpace();
    UseTexture(texture);
    // White corners over the whole viewport leave the texel value unchanged, and as the four
    // texels are equal, filtering cannot alter the result either.
    const QuadVertex quad[4] = {{0, 0, 0.5f, 0xFFFFFFFFu, 0, 0},
                                {1, 0, 0.5f, 0xFFFFFFFFu, 1, 0},
                                {1, 1, 0.5f, 0xFFFFFFFFu, 1, 1},
                                {0, 1, 0.5f, 0xFFFFFFFFu, 0, 1}};
    DrawQuad(quad, 3);
    const DeviceScreenshot shot = Capture();
    EXPECT_EQ(PixelAt(shot, 4, 4), (std::vector<int>{0x20, 0x40, 0x80, 0xF0}));
}

// The unskinned picture is the reference: an identity bone must reproduce it byte for byte, and a
// translated bone must move the same square without changing its colour.
TEST_F(GlDeviceTest, IdentitySkinningChangesNothingAndABoneMovesItsVertices) {
    Resize(32, 32);
    PrepareQuadSpace();
    const QuadVertex quad[4] = {{0.25f, 0.25f, 0.5f, 0xFFFF8000u, 0, 0},
                                {0.5f, 0.25f, 0.5f, 0xFFFF8000u, 0, 0},
                                {0.5f, 0.5f, 0.5f, 0xFFFF8000u, 0, 0},
                                {0.25f, 0.5f, 0.5f, 0xFFFF8000u, 0, 0}};
    DrawQuad(quad, 1);
    const DeviceScreenshot plain = Capture();

    // One bone index per vertex, a byte each, all naming the only matrix in the palette.
    const std::uint8_t bones[4] = {0, 0, 0, 0};
    const auto drawSkinned = [&](const Matrix4* const palette) {
        SetVertexMode(1);
        SetBoneMatrices(1, palette);
        SetVertexLayout(1);
        SetVertexArrays(4, &quad[0].x, sizeof(QuadVertex), nullptr, 0, &quad[0].color, sizeof(QuadVertex),
                        bones, 1, nullptr, 0, nullptr, 0);
        DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
        ReleaseVertexArrays();
        // Skinning is a mode that outlasts the draw, so it is switched back before the capture and
        // before the next unskinned quad.
        SetVertexMode(0);
        return Capture();
    };
    const Matrix4 identity = Matrix4::Identity();
    EXPECT_EQ(drawSkinned(&identity).pixels, plain.pixels);
    Matrix4 moved = Matrix4::Identity();
    // Moves x by half the picture: the square's left edge goes from 0.25 * 32 = 8 to 0.75 * 32 =
    // 24. Column 24 is thus the first one covered after the move, and column 12 lies inside the
    // square before it.
    moved.m[12] = 0.5f;
    const DeviceScreenshot shifted = drawSkinned(&moved);
    EXPECT_NE(shifted.pixels, plain.pixels);
    // The orange square moved from the lower left quarter to the lower right one.
    EXPECT_EQ(PixelAt(shifted, 24, 20), PixelAt(plain, 12, 20));
}

// DrawUserPrimitives hands out vertex and index memory for the caller to fill, and
// DrawInterleavedBatch draws what was written there. The test checks both the buffer after the
// draw and the picture.
TEST_F(GlDeviceTest, TheInterleavedBatchSwapsRedAndBlueAndDrawsOnlyItsLayout) {
    Resize(16, 16);
    PrepareQuadSpace();
    SetVertexLayout(3);
    void* vertices = nullptr;
    std::uint16_t* indices = nullptr;
    DrawUserPrimitives(4, kPrimitiveTriangleList, 6, &vertices, &indices);
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(indices, nullptr);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto* const bytes = static_cast<std::uint8_t*>(vertices);
    for (int v = 0; v < 4; ++v) {
        // A vertex is nine 4-byte fields, 36 bytes. Field 6, at byte 24, is the colour: its zero
        // is a placeholder that the second copy overwrites with the packed integer.
        const float vertex[9] = {corners[v][0], corners[v][1], 0.5f, 0, 0, 1, 0, 0, 0};
        std::memcpy(bytes + v * 36, vertex, sizeof vertex);
        const std::uint32_t red = 0xFFFF0000u;
        std::memcpy(bytes + v * 36 + 24, &red, 4);
    }
    std::copy(std::begin(kQuadIndices), std::end(kQuadIndices), indices);
    DrawInterleavedBatch();
    // In the buffer the colour's bytes now read red, green, blue, alpha.
    EXPECT_EQ((std::vector<int>{bytes[24], bytes[25], bytes[26], bytes[27]}),
              (std::vector<int>{0xFF, 0, 0, 0xFF}));
    // The swap exists for OpenGL's byte order only; on screen the quad is still red, which the
    // BGRA screenshot shows as 00 00 FF FF.
    EXPECT_EQ(PixelAt(Capture(), 8, 8), (std::vector<int>{0, 0, 0xFF, 0xFF}));

    // Another layout draws nothing, though its colours are swapped all the same.
    SetVertexLayout(0);
    DrawUserPrimitives(4, kPrimitiveTriangleList, 6, &vertices, &indices);
    // The address in bytes comes from the first batch, so these writes count on the second batch
    // using the same buffer. Setting bytes 24 and 26 to different values makes the swap visible.
    bytes[24] = 0x11;
    bytes[26] = 0x33;
    StartLog();
    DrawInterleavedBatch();
    EXPECT_EQ(bytes[24], 0x33);
    EXPECT_EQ(GlCallLog::Count("glDrawElements"), 0u);
    // Indices past the vertices are refused.
    SetVertexLayout(3);
    DrawUserPrimitives(4, kPrimitiveTriangleList, 3, &vertices, &indices);
    indices[0] = 0;
    indices[1] = 1;
    // The batch has four vertices, so 3 is the highest valid index and 4 is the first one past the
    // end. The log has run since the previous step, so the zero below covers both refused batches.
    indices[2] = 4;
    DrawInterleavedBatch();
    EXPECT_EQ(GlCallLog::Count("glDrawElements"), 0u);
}

// Two rows are enough to tell the order apart: with y upward the upper quad fills row 0 of the
// screenshot and the lower quad row 1.
TEST_F(GlDeviceTest, ACapturedFrameIsTopRowFirstAndASingleBufferOnlyFlushes) {
    Resize(3, 2);
    PrepareQuadSpace();
    // Red over the upper half (y up), blue below.
    const QuadVertex upper[4] = {{0, 0.5f, 0.5f, 0xFFFF0000u, 0, 0},
                                 {1, 0.5f, 0.5f, 0xFFFF0000u, 0, 0},
                                 {1, 1, 0.5f, 0xFFFF0000u, 0, 0},
                                 {0, 1, 0.5f, 0xFFFF0000u, 0, 0}};
    const QuadVertex lower[4] = {{0, 0, 0.5f, 0xFF0000FFu, 0, 0},
                                 {1, 0, 0.5f, 0xFF0000FFu, 0, 0},
                                 {1, 0.5f, 0.5f, 0xFF0000FFu, 0, 0},
                                 {0, 0.5f, 0.5f, 0xFF0000FFu, 0, 0}};
    DrawQuad(upper, 1);
    DrawQuad(lower, 1);
    const DeviceScreenshot shot = Capture();
    ASSERT_EQ(shot.height, 2);
    EXPECT_EQ(PixelAt(shot, 1, 0), (std::vector<int>{0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(PixelAt(shot, 1, 1), (std::vector<int>{0xFF, 0, 0, 0xFF}));

    // The change reaches OpenGL with the next draw. The front buffer is visible at once, so that
    // draw also flushes; clearing the log afterwards lets the present be counted by itself.
    SetRenderFlag(kRenderFlagDoubleBuffer, false);
    StartLog();
    DrawQuad(upper, 1);
    EXPECT_EQ(GlCallLog::Occurrences(Call("glDrawBuffer", GL_FRONT)), 1u);
    EXPECT_EQ(GlCallLog::Count("glFlush"), 1u);
    GlCallLog::Clear();
    PresentFrame(0);
    EXPECT_EQ(GlCallLog::Count("glFlush"), 1u);
    EXPECT_EQ(GlCallLog::Count("glFinish"), 0u);
}

// The fixture's windowed device is replaced by one created in display mode 0, on the same headless
// window system. Mode number -1 stands for the desktop.
TEST_F(GlDeviceTest, FullScreenModesSwitchOnceAndFocusLossRestoresTheDesktop) {
    ResetDeviceFacade();
    static const RenderDeviceFactories devices{CreatePlatformRenderDevice};
    RenderDevicePort::Install(devices);
    EnumerateDisplayModes(kDeviceOpenGl);
    device_ = dynamic_cast<GlRenderDevice*>(CreateRenderDevice(kDeviceOpenGl, nullptr, 0, 0, 0));
    ASSERT_NE(device_, nullptr);
    EXPECT_EQ(system_->GetCurrentModeNumber(), 0);
    EXPECT_EQ(device_->GetClientWidth(), 800.0f);
    const app::WindowHandle window = device_->GetWindow();
    EXPECT_EQ(system_->GetShowState(window), app::WindowShow::kMaximized);

    // Full screen has a gamma ramp of its own.
    SetGamma(2.0f);
    EXPECT_EQ(device_->GetGamma(), 2.0f);
    // An unchanged ramp holds i * 257 at entry i, which spreads 0 to 255 over 0 to 65535. Any
    // other value in the middle shows that the gamma was applied.
    EXPECT_NE(system_->GetCurrentGammaRamp()[128], 128 * 257);

    // The mode already applied: no display change.
    system_->ClearCalls();
    EXPECT_TRUE(SetDisplayMode(0));
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix;
    // npos means the call is something other than a display change.
    for (const std::string& call : system_->Calls())
        EXPECT_EQ(call.rfind("ChangeDisplaySettings", 0), std::string::npos) << call;
    EXPECT_TRUE(device_->HasContext());

    // Losing the focus lets go of the context and the mode; while switching it is ignored.
    device_->SetSwitching(true);
    system_->SendMessage(window, app::kWindowKillFocus);
    EXPECT_TRUE(device_->HasContext());
    device_->SetSwitching(false);
    system_->SendMessage(window, app::kWindowKillFocus);
    EXPECT_FALSE(device_->HasContext());
    EXPECT_EQ(system_->GetCurrentModeNumber(), -1);
    EXPECT_EQ(system_->GetShowState(window), app::WindowShow::kMinimized);
    // Without a context no frame can begin. The result 0 tells the caller to skip drawing until
    // the focus returns, after which the same call gives 1.
    EXPECT_EQ(BeginFrame(), 0);
    system_->SendMessage(window, app::kWindowSetFocus);
    EXPECT_TRUE(device_->HasContext());
    EXPECT_EQ(system_->GetCurrentModeNumber(), 0);
    EXPECT_EQ(BeginFrame(), 1);

    // Back to a window: the desktop's mode, and gamma no longer changes.
    EXPECT_TRUE(SetDisplayMode(-1));
    EXPECT_EQ(system_->GetCurrentModeNumber(), -1);
    // In a window the request is ignored, so the value stored in full screen, 2.0, is still
    // reported.
    SetGamma(0.5f);
    EXPECT_EQ(device_->GetGamma(), 2.0f);
    // The screen saver is refused.
    EXPECT_EQ(system_->SendMessage(window, app::kWindowSysCommand, app::kSysCommandScreenSave), 0);
}

// A name matches when some token of the list starts with it, so "GL_EXT_texture" is found in
// "GL_EXT_texture3D", while a token shorter than the name does not count. An empty or null list
// contains nothing.
TEST_F(GlDeviceTest, ExtensionNamesMatchAsPrefixesOfTheirTokens) {
    EXPECT_TRUE(GlRenderDevice::ListsExtension("GL_A GL_ARB_multitexture GL_B", "GL_ARB_multitexture"));
    EXPECT_TRUE(GlRenderDevice::ListsExtension("GL_EXT_texture3D", "GL_EXT_texture"));
    EXPECT_FALSE(GlRenderDevice::ListsExtension("GL_EXT_tex", "GL_EXT_texture"));
    EXPECT_FALSE(GlRenderDevice::ListsExtension("", "GL_A"));
    EXPECT_FALSE(GlRenderDevice::ListsExtension(nullptr, "GL_A"));
    // The software rasterizer offers two texture units and edge clamping.
    EXPECT_GE(device_->GetTextureUnitCount(), 2);
    // The capability is what ApplyGlTextureStages loops over, so it is checked for exactly 2 even
    // where the driver offers more units.
    EXPECT_EQ(GetRenderDeviceCaps()[kCapTextureStages], 2u);
    EXPECT_EQ(GetTexelOffsetKind(), 0);
}

}  // namespace
}  // namespace tessera::gl

namespace tessera::gl {
namespace {

// The device as `make run` has it on a display: through the SDL window system (here on SDL's
// screenless driver, which draws through EGL as well).
TEST(GlDeviceOnSdlTest, DrawsAndCapturesThroughSdlWindows) {
    std::string why;
    if (!app::EglAvailable(&why)) GTEST_SKIP() << "no EGL device: " << why;
    // SDL reads the hint when its video subsystem starts, so it has to be set before the window
    // system opens. Override priority makes it win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    std::unique_ptr<app::WindowSystem> system = app::OpenSdlWindowSystem(true);
    if (!system) GTEST_SKIP() << "no SDL video driver";
    app::SetWindowSystem(std::move(system));
    ResetDeviceFacade();
    static const RenderDeviceFactories devices{CreatePlatformRenderDevice};
    RenderDevicePort::Install(devices);
    auto* const device = dynamic_cast<GlRenderDevice*>(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetClientWidth(), static_cast<float>(app::kDefaultWindowWidth));
    SetBackgroundColor(0xFF336699u);
    // The first present replaces the new window's undefined picture with the background colour, so
    // the captured frame has known contents.
    PresentFrame(0);
    RequestScreenshot();
    PresentFrame(1);
    const DeviceScreenshot* const shot = GetScreenshot();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width, app::kDefaultWindowWidth);
    // The middle pixel, column 400 of row 300. The literal 800 is the row width and has to agree
    // with the default window width asserted just above.
    const std::uint8_t* const centre = shot->pixels.data() + (300 * 800 + 400) * 4;
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{0x99, 0x66, 0x33}));
    ResetDeviceFacade();
    app::ResetWindowSystem();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
}

}  // namespace
}  // namespace tessera::gl
