// The OpenGL runtime's device: the translation of the interface's states, transforms and draws
// into OpenGL 1.x calls on the context of the device window.
#include "gfx/d3d8/gl_runtime_device.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/app/window_system.h"

namespace tessera::d3d8 {
namespace {

namespace app = platform::app;
// OpenGL guarantees at least eight lights, GL_LIGHT0 to GL_LIGHT0 + 7, so these indices need no
// query of the context.
constexpr int kRuntimeLights = 8;
constexpr float kZBiasStep = 16.0f;
// Indexed by the interface's primitive type, which counts from 1; the first entry only fills slot
// 0. DrawIndexedPrimitive checks the type's range before it reads the table.
constexpr GLenum kPrimitiveModes[7] = {GL_POINTS, GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                       GL_TRIANGLE_FAN};

app::WindowSystem& Windows() {
    return app::GetWindowSystem();
}

void* LoadProc(const char* const name) {
    return Windows().GetGlProcAddress(name);
}

// Depths 24 and 32 share one format, so a full-screen request for X8R8G8B8 can be met by a display
// mode of either depth. A depth not listed here gives the unknown format.
std::uint32_t FormatOfDepth(const int bits) {
    if (bits == 32 || bits == 24) return api::kFormatX8R8G8B8;
    if (bits == 16) return api::kFormatR5G6B5;
    if (bits == 15) return api::kFormatX1R5G5B5;
    return api::kFormatUnknown;
}

GLenum CompareOf(const std::uint32_t value) {
    switch (value) {
        case api::kCmpLess:
            return GL_LESS;
        case api::kCmpLessEqual:
            return GL_LEQUAL;
        case api::kCmpGreater:
            return GL_GREATER;
        case api::kCmpGreaterEqual:
            return GL_GEQUAL;
        case api::kCmpAlways:
            return GL_ALWAYS;
        default:
            // Three comparisons are matched by their numbers: 1 never, 3 equal, 6 not equal. A
            // value outside the known ones, 0 included, lets everything pass.
            return value == 1 ? GL_NEVER : value == 3 ? GL_EQUAL : value == 6 ? GL_NOTEQUAL : GL_ALWAYS;
    }
}

// Values without a case, kBlendOne among them, become GL_ONE.
GLenum BlendOf(const std::uint32_t value) {
    switch (value) {
        case api::kBlendZero:
            return GL_ZERO;
        case api::kBlendSrcColor:
            return GL_SRC_COLOR;
        case api::kBlendInvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case api::kBlendSrcAlpha:
            return GL_SRC_ALPHA;
        case api::kBlendInvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return GL_ONE;
    }
}

// Render states are 32-bit words, and the fog distances and density travel in them as float bits.
// This reinterprets the bits and does not convert the number: 0x3F800000 is 1.0.
float AsFloat(const std::uint32_t word) {
    return std::bit_cast<float>(word);
}

// Splits a word with alpha in the top byte into OpenGL's order. 0x80FF0000 becomes red 1.0, green
// 0, blue 0 and alpha 128 / 255, about 0.502.
void ToRgba(const std::uint32_t argb, GLfloat out[4]) {
    out[0] = static_cast<float>(argb >> 16 & 0xFFu) / 255.0f;
    out[1] = static_cast<float>(argb >> 8 & 0xFFu) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFFu) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// OpenGL reads four floats from this address, so ColorValue must keep r, g, b and a adjacent and
// in that order.
const GLfloat* Floats(const api::ColorValue& color) {
    return &color.r;
}

// Row-vector matrices product a x b.
api::Matrix Multiply(const api::Matrix& a, const api::Matrix& b) {
    api::Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[r * 4 + k] * b.m[k * 4 + c];
            out.m[r * 4 + c] = sum;
        }
    }
    return out;
}

// Only the diagonal is written here; the other twelve elements rely on a new Matrix starting at
// zero.
api::Matrix Identity() {
    api::Matrix m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

// Byte offsets within one vertex. A colorAt of -1 means that the vertices carry no colour, which
// BindVertices tests for.
struct VertexLayoutOf {
    int stride = 0;
    int colorAt = -1;
    int texCoordSets = 0;
    int texCoordAt = 0;
};

// Position and normal, three floats each, are taken as the first 24 bytes whatever the code says
// about them. Then come an optional 4-byte colour and 8 bytes for each texture coordinate set.
// With a colour and two sets the colour is at 24, the coordinates start at 28 and the stride is
// 44.
VertexLayoutOf LayoutOfFormat(const std::uint32_t fvf) {
    VertexLayoutOf layout;
    layout.stride = 24;
    if ((fvf & api::kFvfDiffuse) != 0) {
        layout.colorAt = 24;
        layout.stride += 4;
    }
    layout.texCoordAt = layout.stride;
    layout.texCoordSets = static_cast<int>((fvf & api::kFvfTexCountMask) >> 8);
    layout.stride += layout.texCoordSets * 8;
    return layout;
}

// A read-only view of the back buffer: each lock copies the pixels out of OpenGL, and writes to
// the copy go nowhere. It refers to the function table inside the device's core without sharing
// ownership, so it is for use while the device lives.
class GlRuntimeBackBuffer : public api::Surface {
  public:
    GlRuntimeBackBuffer(gl::GlFunctions& gl, const api::SurfaceDesc desc) : gl_(gl), desc_(desc) {}
    api::SurfaceDesc GetDesc() const override { return desc_; }
    // Needs the device's context to be current. The returned pointer leads into pixels_, which the
    // next lock fills again, so it is good until then or until the surface goes away.
    api::Result LockRect(api::LockedRect* const locked, const std::uint32_t /*flags*/) override {
        const int bytes = api::FormatBytes(desc_.format);
        if (bytes == 0 || desc_.width == 0 || desc_.height == 0) return api::kErrInvalidCall;
        const std::size_t row = static_cast<std::size_t>(desc_.width) * static_cast<std::size_t>(bytes);
        pixels_.assign(row * desc_.height, 0);
        // Rows must be packed without padding to match the pitch. Three 16-bit pixels take 6
        // bytes; with an alignment of 4 OpenGL would write 8 for that row, skewing the image and
        // running past the buffer.
        gl_.PixelStorei(GL_PACK_ALIGNMENT, bytes == 2 ? 2 : 4);
        gl_.ReadBuffer(GL_BACK);
        if (bytes == 2) {
            // This packed type puts red in the high five bits and blue in the low five, the layout
            // of R5G6B5, so the words need no conversion.
            gl_.ReadPixels(0, 0, static_cast<GLsizei>(desc_.width), static_cast<GLsizei>(desc_.height), GL_RGB,
                           GL_UNSIGNED_SHORT_5_6_5, pixels_.data());
        } else {
            // Blue first in memory is how a little-endian X8R8G8B8 word lies there, so these
            // pixels need no swizzle either.
            gl_.ReadPixels(0, 0, static_cast<GLsizei>(desc_.width), static_cast<GLsizei>(desc_.height), GL_BGRA,
                           GL_UNSIGNED_BYTE, pixels_.data());
        }
        // Back to OpenGL's default alignment, so that the 16-bit case does not leak into later
        // reads.
        gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
        // OpenGL reads the bottom row first; a surface is top row first.
        std::vector<std::uint8_t> swap(row);
        // Rows are swapped in pairs from the outside in. With a height of 5, rows 0 and 4 and then
        // 1 and 3 change places, and row 2 stays where it is.
        for (std::uint32_t y = 0; y < desc_.height / 2; ++y) {
            std::uint8_t* const a = pixels_.data() + y * row;
            std::uint8_t* const b = pixels_.data() + (desc_.height - 1 - y) * row;
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
        locked->pitch = static_cast<int>(row);
        locked->bits = pixels_.data();
        return api::kOk;
    }
    api::Result UnlockRect() override { return api::kOk; }

  private:
    gl::GlFunctions& gl_;
    api::SurfaceDesc desc_;
    std::vector<std::uint8_t> pixels_;
};

struct StageState {
    std::array<std::uint32_t, api::kTextureStageStateLimit> values{};
};

// Most render states and the viewport go to OpenGL when they are set. Matrices, light parameters
// and texture stages are only stored and marked as changed, and DrawIndexedPrimitive sends them
// just before it draws. The OpenGL calls rely on the context being current, as it is when the
// device is made.
class GlRuntimeDevice : public api::Device {
  public:
    GlRuntimeDevice(app::WindowHandle window, app::GlContextHandle context, std::shared_ptr<GlRuntimeCore> core,
                    const api::PresentParameters& parameters)
        : window_(window), context_(context), core_(std::move(core)), parameters_(parameters) {
        using CullFaceFunction = void (*)(GLenum);
        cullFace_ = reinterpret_cast<CullFaceFunction>(LoadProc("glCullFace"));
        gl::FetchGlFunction(core_->gl.ActiveTextureARB, LoadProc, "glActiveTextureARB");
        gl::FetchGlFunction(core_->gl.ClientActiveTextureARB, LoadProc, "glClientActiveTextureARB");
        gl::FetchGlFunction(core_->gl.MultiTexCoord2fARB, LoadProc, "glMultiTexCoord2fARB");
        // Multitexturing counts as present only when all three entry points were found. Without it
        // the device uses stage 0 alone and calls none of them.
        multitexture_ = core_->gl.ActiveTextureARB != nullptr && core_->gl.ClientActiveTextureARB != nullptr &&
                        core_->gl.MultiTexCoord2fARB != nullptr;
        // Both calls come after the function lookups: SetDefaults applies each render state, and
        // the cull mode among them goes through cullFace_.
        ApplyDisplayMode();
        SetDefaults();
    }
    ~GlRuntimeDevice() override {
        // Posing as windowed makes ApplyDisplayMode ask for the desktop's own mode. If the display
        // was never switched, that call does nothing.
        parameters_.windowed = 1;
        ApplyDisplayMode();
        // The flag falls before the context goes, so whoever still shares the core can see that
        // OpenGL is no longer available.
        core_->contextAlive = false;
        Windows().MakeGlContextCurrent(window_, nullptr);
        Windows().DeleteGlContext(context_);
    }

    api::Result TestCooperativeLevel() override { return api::kOk; }
    api::Result Reset(const api::PresentParameters& parameters) override {
        // Resources in the default pool have to be released before a reset. The check comes first,
        // so a refused reset leaves parameters, display mode and states untouched.
        if (core_->liveDefaultPool > 0) return api::kErrInvalidCall;
        // The context and window are kept; only the display mode and the device state start over.
        parameters_ = parameters;
        ApplyDisplayMode();
        SetDefaults();
        return api::kOk;
    }
    api::Result Present() override {
        Windows().SwapGlBuffers(window_);
        return api::kOk;
    }
    api::Result Clear(const std::uint32_t flags, const std::uint32_t argb, const float /*z*/, const std::uint32_t /*stencil*/) override {
        GLfloat color[4];
        ToRgba(argb, color);
        gl().ClearColor(color[0], color[1], color[2], color[3]);
        // glClear obeys the depth mask, so with depth writes off the depth buffer would keep its
        // old contents. The mask is opened for the clear and afterwards set back from the stored
        // render state.
        gl().DepthMask(GL_TRUE);
        GLbitfield bits = 0;
        if ((flags & api::kClearTarget) != 0) bits |= GL_COLOR_BUFFER_BIT;
        if ((flags & api::kClearZBuffer) != 0) bits |= GL_DEPTH_BUFFER_BIT;
        gl().Clear(bits);
        gl().DepthMask(renderStates_[api::kRsZWriteEnable] != 0 ? GL_TRUE : GL_FALSE);
        return api::kOk;
    }
    api::Result BeginScene() override { return api::kOk; }
    api::Result EndScene() override { return api::kOk; }
    api::Result SetViewport(const api::Viewport& v) override {
        viewport_ = v;
        const int targetHeight = TargetHeight();
        // The interface measures y from the top, OpenGL from the bottom. In a client area 480
        // high, a viewport at y 10 with height 100 starts at 480 - 10 - 100 = 370. The height is
        // read at this call, so after the window changes size the viewport has to be set again.
        const auto y = static_cast<GLint>(targetHeight - static_cast<int>(v.y) - static_cast<int>(v.height));
        gl().Viewport(static_cast<GLint>(v.x), y, static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
        gl().DepthRange(v.minZ, v.maxZ);
        // glViewport does not limit glClear, but the scissor rectangle does. Keeping the two equal
        // confines Clear to the viewport.
        gl().Scissor(static_cast<GLint>(v.x), y, static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
        return api::kOk;
    }
    api::Result SetTransform(const std::uint32_t state, const api::Matrix& matrix) override {
        // Each goes to OpenGL before the next draw, and only when it was set.
        if (state == api::kTransformWorld) world_ = matrix, modelViewChanged_ = true;
        // OpenGL transforms a light's position by the model-view matrix at the moment it is given,
        // so a new view means sending the lights again as well.
        if (state == api::kTransformView) view_ = matrix, lightsChanged_ = true, modelViewChanged_ = true;
        if (state == api::kTransformProjection) projection_ = matrix, projectionChanged_ = true;
        // The texture matrices are loaded by ApplyStages and therefore mark the stages, not the
        // model-view. Transform states not handled here are accepted without effect.
        if (state == api::kTransformTexture0 || state == api::kTransformTexture0 + 1) {
            textureMatrices_[state - api::kTransformTexture0] = matrix;
            core_->stagesChanged = true;
        }
        return api::kOk;
    }
    api::Result SetRenderState(const std::uint32_t state, const std::uint32_t value) override {
        if (state >= static_cast<std::uint32_t>(api::kRenderStateTypeLimit)) return api::kErrInvalidCall;
        // Stored before it is applied, because ApplyRenderState reads the value from the array.
        // BindVertices and Clear consult the array later too.
        renderStates_[state] = value;
        ApplyRenderState(state);
        return api::kOk;
    }
    api::Result SetTextureStageState(const std::uint32_t stage, const std::uint32_t type, const std::uint32_t value) override {
        if (stage >= kRuntimeStages || type >= static_cast<std::uint32_t>(api::kTextureStageStateLimit))
            return api::kErrInvalidCall;
        stages_[stage].values[type] = value;
        core_->stagesChanged = true;
        return api::kOk;
    }
    api::Result SetTexture(const std::uint32_t stage, api::Texture* const texture) override {
        if (stage >= kRuntimeStages) return api::kErrInvalidCall;
        // Null, or a texture of another implementation, leaves the stage empty, and ApplyStages
        // then treats it as switched off.
        core_->stages[stage] = dynamic_cast<GlRuntimeTexture*>(texture);
        core_->stagesChanged = true;
        return api::kOk;
    }
    api::Result SetLight(const std::uint32_t index, const api::Light& light) override {
        if (index >= kRuntimeLights) return api::kErrInvalidCall;
        lights_[index] = light;
        // The parameters wait for the next draw, when the view matrix they are to be transformed
        // by is settled.
        lightsChanged_ = true;
        return api::kOk;
    }
    api::Result LightEnable(const std::uint32_t index, const bool enable) override {
        if (index >= kRuntimeLights) return api::kErrInvalidCall;
        // Switching a light on or off needs no resend, since ApplyTransformsAndLights sends the
        // parameters of disabled lights too.
        const GLenum name = GL_LIGHT0 + index;
        enable ? gl().Enable(name) : gl().Disable(name);
        return api::kOk;
    }
    api::Result SetMaterial(const api::Material& material) override {
        gl().Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, Floats(material.ambient));
        gl().Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Floats(material.diffuse));
        gl().Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, Floats(material.specular));
        gl().Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, Floats(material.emissive));
        return api::kOk;
    }
    void SetGammaRamp(const std::uint32_t /*flags*/, const api::GammaRamp& ramp) override {
        // One block of three runs: red at 0, green at 256, blue at 512. kGammaRampSize must
        // therefore cover 768 words.
        std::array<std::uint16_t, app::kGammaRampSize> words{};
        std::copy(ramp.red.begin(), ramp.red.end(), words.begin());
        std::copy(ramp.green.begin(), ramp.green.end(), words.begin() + 256);
        std::copy(ramp.blue.begin(), ramp.blue.end(), words.begin() + 512);
        Windows().SetGammaRamp(window_, words.data());
    }
    api::Result CreateTexture(const std::uint32_t width, const std::uint32_t height, const std::uint32_t levels,
                              const std::uint32_t /*usage*/, const std::uint32_t format, const std::uint32_t /*pool*/,
                              std::unique_ptr<api::Texture>* const texture) override {
        texture->reset();
        int chain = 1;
        // Counts the levels down to 1 x 1 along the longer side: 256 x 64 gives 256, 128, 64, 32,
        // 16, 8, 4, 2, 1, so 9. Asking for more levels is an error, and so is 0.
        for (std::uint32_t side = std::max(width, height); side > 1; side >>= 1) ++chain;
        if (!IsTextureFormat(format) || width == 0 || height == 0 || width > kRuntimeTextureSideLimit ||
            height > kRuntimeTextureSideLimit || levels == 0 || levels > static_cast<std::uint32_t>(chain))
            return api::kErrInvalidCall;
        *texture = std::make_unique<GlRuntimeTexture>(core_, width, height, static_cast<int>(levels), format);
        return api::kOk;
    }
    api::Result CreateVertexBuffer(const std::uint32_t length, const std::uint32_t /*usage*/, const std::uint32_t /*fvf*/,
                                   const std::uint32_t pool, std::unique_ptr<api::VertexBuffer>* const buffer) override {
        *buffer = std::make_unique<GlRuntimeVertexBuffer>(core_, length, pool);
        return api::kOk;
    }
    api::Result CreateIndexBuffer(const std::uint32_t length, const std::uint32_t /*usage*/, const std::uint32_t format,
                                  const std::uint32_t pool, std::unique_ptr<api::IndexBuffer>* const buffer) override {
        buffer->reset();
        // DrawIndexedPrimitive reads indices as 16-bit values, so no other width is accepted.
        if (format != api::kFormatIndex16) return api::kErrInvalidCall;
        *buffer = std::make_unique<GlRuntimeIndexBuffer>(core_, length, pool);
        return api::kOk;
    }
    api::Result SetVertexShader(const std::uint32_t fvf) override {
        // Taken as a vertex format code and not checked here; BindVertices compares its layout
        // with the stream's stride at each draw.
        vertexFormat_ = fvf;
        return api::kOk;
    }
    api::Result SetStreamSource(const std::uint32_t stream, api::VertexBuffer* const buffer, const std::uint32_t stride) override {
        if (stream != 0) return api::kErrInvalidCall;
        // A buffer of another implementation becomes null, and the next draw is then refused. The
        // same holds for the index buffer in SetIndices.
        stream_ = dynamic_cast<GlRuntimeVertexBuffer*>(buffer);
        streamStride_ = stride;
        return api::kOk;
    }
    api::Result SetIndices(api::IndexBuffer* const buffer, const std::uint32_t baseVertexIndex) override {
        indices_ = dynamic_cast<GlRuntimeIndexBuffer*>(buffer);
        baseVertex_ = baseVertexIndex;
        return api::kOk;
    }
    api::Result DrawIndexedPrimitive(std::uint32_t type, std::uint32_t minIndex, std::uint32_t vertexCount,
                                     std::uint32_t startIndex, std::uint32_t primitiveCount) override;
    api::Result GetBackBuffer(const int /*index*/, const int /*type*/, std::unique_ptr<api::Surface>* const surface) override {
        std::uint32_t format = parameters_.backBufferFormat;
        // Formats other than R5G6B5 are offered as X8R8G8B8, which keeps the surface to the two
        // layouts its LockRect reads.
        if (format != api::kFormatR5G6B5) format = api::kFormatX8R8G8B8;
        app::WindowRect client;
        if (!Windows().GetClientRect(window_, &client)) return api::kErrInvalidCall;
        *surface = std::make_unique<GlRuntimeBackBuffer>(
            gl(), api::SurfaceDesc{format, static_cast<std::uint32_t>(std::max(client.right - client.left, 0)),
                                   static_cast<std::uint32_t>(std::max(client.bottom - client.top, 0))});
        return api::kOk;
    }

  private:
    gl::GlFunctions& gl() { return core_->gl; }
    int TargetHeight() const {
        app::WindowRect client;
        return Windows().GetClientRect(window_, &client) ? client.bottom - client.top : 0;
    }
    void SetDefaults();
    // A full-screen device switches the display to its back buffer's mode; a windowed one, or its
    // end, gives the desktop its own mode back.
    void ApplyDisplayMode();
    void ApplyRenderState(std::uint32_t state);
    void ApplyTransformsAndLights();
    void ApplyStages();
    bool BindVertices(const std::uint8_t* base, int vertexCount);
    void LoadModelView(const api::Matrix& matrix);

    app::WindowHandle window_;
    // Owned by the device, which deletes it in its destructor; the window is only used.
    app::GlContextHandle context_;
    std::shared_ptr<GlRuntimeCore> core_;
    api::PresentParameters parameters_;
    void (*cullFace_)(GLenum) = nullptr;
    bool multitexture_ = false;
    std::array<std::uint32_t, api::kRenderStateTypeLimit> renderStates_{};
    std::array<StageState, kRuntimeStages> stages_{};
    std::array<api::Light, kRuntimeLights> lights_{};
    bool lightsChanged_ = true;
    // What changed since the last draw sent it: the draws of a batch of meshes mostly move only the
    // world matrix, as the OpenGL device draws them.
    bool projectionChanged_ = true;
    bool modelViewChanged_ = true;
    api::Matrix world_ = Identity();
    api::Matrix view_ = Identity();
    api::Matrix projection_ = Identity();
    std::array<api::Matrix, kRuntimeStages> textureMatrices_{Identity(), Identity()};
    api::Viewport viewport_;
    std::uint32_t vertexFormat_ = 0;
    // The stream and index buffers are borrowed, not owned: their bytes are read through these
    // pointers at each draw.
    GlRuntimeVertexBuffer* stream_ = nullptr;
    std::uint32_t streamStride_ = 0;
    GlRuntimeIndexBuffer* indices_ = nullptr;
    std::uint32_t baseVertex_ = 0;
    // Converted vertex colours. They are a member because OpenGL keeps only the pointer given to
    // glColorPointer and reads the data later, in glDrawElements.
    std::vector<std::uint32_t> colors_;
    // Index of the display mode this device switched to, or -1 while the desktop has its own.
    int switchedMode_ = -1;
};

// Searches for the first mode with the back buffer's size and format; a requested refresh rate of
// 0 takes any rate. A windowed device skips the search, and a full-screen one without a match also
// ends with -1, the desktop's mode.
void GlRuntimeDevice::ApplyDisplayMode() {
    int wanted = -1;
    app::DisplaySettings settings;
    for (int i = 0; parameters_.windowed == 0 && i < 4096 && Windows().GetDisplaySettings(0, i, &settings); ++i) {
        if (static_cast<std::uint32_t>(settings.width) == parameters_.backBufferWidth &&
            static_cast<std::uint32_t>(settings.height) == parameters_.backBufferHeight &&
            FormatOfDepth(settings.bitsPerPixel) == parameters_.backBufferFormat &&
            (parameters_.fullScreenRefreshRateInHz == 0 ||
             static_cast<std::uint32_t>(settings.refreshHz) == parameters_.fullScreenRefreshRateInHz)) {
            wanted = i;
            break;
        }
    }
    // An unchanged mode ends here, so a Reset to the same mode neither switches the display nor
    // moves the window.
    if (wanted == switchedMode_) return;
    Windows().ChangeDisplaySettings(window_, 0, wanted);
    switchedMode_ = wanted;
    if (wanted == -1) return;
    // Placed after the mode switch, so that the window is sized against the new display area and
    // covers it from its corner.
    Windows().SetWindowBounds(window_, 0, 0, static_cast<int>(parameters_.backBufferWidth),
                              static_cast<int>(parameters_.backBufferHeight));
    Windows().ShowWindow(window_, app::WindowShow::kMaximized);
}

// Runs for a new device and for each Reset. It therefore sends the zero states as well, since the
// context may still hold values from before the reset.
void GlRuntimeDevice::SetDefaults() {
    renderStates_.fill(0);
    renderStates_[api::kRsZEnable] = 1;
    renderStates_[api::kRsZWriteEnable] = 1;
    renderStates_[api::kRsSrcBlend] = api::kBlendOne;
    renderStates_[api::kRsDestBlend] = api::kBlendZero;
    renderStates_[api::kRsCullMode] = api::kCullCcw;
    renderStates_[api::kRsZFunc] = api::kCmpLessEqual;
    renderStates_[api::kRsAlphaFunc] = api::kCmpAlways;
    renderStates_[api::kRsLighting] = 1;
    // Float states are stored as their bits, the form AsFloat turns back.
    renderStates_[api::kRsFogEnd] = std::bit_cast<std::uint32_t>(1.0f);
    renderStates_[api::kRsFogDensity] = std::bit_cast<std::uint32_t>(1.0f);
    renderStates_[api::kRsDiffuseMaterialSource] = api::kMaterialSourceColor1;
    // Waits until the array is complete: alpha function and reference, like the two blend factors,
    // are sent as pairs, and an early send would combine a new value with an old one.
    for (std::uint32_t state = 0; state < static_cast<std::uint32_t>(api::kRenderStateTypeLimit); ++state)
        ApplyRenderState(state);
    for (std::uint32_t i = 0; i < kRuntimeStages; ++i) {
        stages_[i] = StageState{};
        // Stage 0 starts by multiplying texture and vertex colour. The next stage is disabled and
        // so ends the cascade that ApplyStages walks.
        stages_[i].values[api::kTssColorOp] = i == 0 ? api::kTopModulate : api::kTopDisable;
        stages_[i].values[api::kTssAlphaOp] = i == 0 ? api::kTopSelectArg1 : api::kTopDisable;
        stages_[i].values[api::kTssTexCoordIndex] = i;
        stages_[i].values[api::kTssAddressU] = stages_[i].values[api::kTssAddressV] = api::kAddressWrap;
        stages_[i].values[api::kTssMagFilter] = stages_[i].values[api::kTssMinFilter] = api::kFilterPoint;
        core_->stages[i] = nullptr;
    }
    for (std::uint32_t i = 0; i < kRuntimeLights; ++i) gl().Disable(GL_LIGHT0 + i);
    lights_.fill(api::Light{});
    lightsChanged_ = true;
    world_ = view_ = projection_ = Identity();
    textureMatrices_ = {Identity(), Identity()};
    projectionChanged_ = modelViewChanged_ = core_->stagesChanged = true;
    // OpenGL starts with a dim grey ambient light of 0.2 for the whole scene. Black removes it, so
    // ambient light comes only from the lights themselves.
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    gl().LightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    // Names the material colours that a vertex colour replaces. It takes effect only while
    // BindVertices has GL_COLOR_MATERIAL enabled.
    gl().ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // Stays on for good, with the rectangle that SetViewport keeps.
    gl().Enable(GL_SCISSOR_TEST);
    gl().EnableClientState(GL_VERTEX_ARRAY);
    api::Material white;
    white.diffuse = white.ambient = api::ColorValue{1.0f, 1.0f, 1.0f, 1.0f};
    SetMaterial(white);
    // A draw after a reset is refused until both buffers are set again.
    stream_ = nullptr;
    indices_ = nullptr;
}

// Sends one stored state to OpenGL. The value comes from the array so that states sharing one
// OpenGL call can fetch their partner from it.
void GlRuntimeDevice::ApplyRenderState(const std::uint32_t state) {
    const std::uint32_t value = renderStates_[state];
    const auto enable = [this](const GLenum cap, const bool on) { on ? gl().Enable(cap) : gl().Disable(cap); };
    switch (state) {
        case api::kRsZEnable:
            return enable(GL_DEPTH_TEST, value != 0);
        case api::kRsZWriteEnable:
            return gl().DepthMask(value != 0 ? GL_TRUE : GL_FALSE);
        case api::kRsZFunc:
            return gl().DepthFunc(CompareOf(value));
        case api::kRsAlphaTestEnable:
            return enable(GL_ALPHA_TEST, value != 0);
        case api::kRsAlphaFunc:
        case api::kRsAlphaRef:
            // OpenGL takes function and reference together, so a change of either resends both.
            // Only the low byte of the reference counts: 128 becomes about 0.502.
            return gl().AlphaFunc(CompareOf(renderStates_[api::kRsAlphaFunc]),
                                  static_cast<float>(renderStates_[api::kRsAlphaRef] & 0xFFu) / 255.0f);
        case api::kRsAlphaBlendEnable:
            return enable(GL_BLEND, value != 0);
        case api::kRsSrcBlend:
        case api::kRsDestBlend:
            return gl().BlendFunc(BlendOf(renderStates_[api::kRsSrcBlend]), BlendOf(renderStates_[api::kRsDestBlend]));
        case api::kRsCullMode:
            // The face is chosen even when culling is off; it has no effect until GL_CULL_FACE is
            // enabled again.
            enable(GL_CULL_FACE, value != api::kCullNone);
            // Clockwise on the screen is OpenGL's back face.
            if (cullFace_ != nullptr) cullFace_(value == api::kCullCcw ? GL_FRONT : GL_BACK);
            return;
        case api::kRsDitherEnable:
            return enable(GL_DITHER, value != 0);
        case api::kRsFogEnable:
            return enable(GL_FOG, value != 0);
        case api::kRsFogColor: {
            GLfloat color[4];
            ToRgba(value, color);
            return gl().Fogfv(GL_FOG_COLOR, color);
        }
        case api::kRsFogTableMode:
        case api::kRsFogVertexMode:
            // Table and vertex fog share OpenGL's single fog mode. Ignoring none keeps one of them
            // from undoing the mode the other has set; between two real modes the later one wins.
            if (value == api::kFogNone) return;
            return gl().Fogi(GL_FOG_MODE, value == api::kFogExp ? GL_EXP : value == api::kFogExp2 ? GL_EXP2 : GL_LINEAR);
        case api::kRsFogStart:
            return gl().Fogf(GL_FOG_START, AsFloat(value));
        case api::kRsFogEnd:
            return gl().Fogf(GL_FOG_END, AsFloat(value));
        case api::kRsFogDensity:
            return gl().Fogf(GL_FOG_DENSITY, AsFloat(value));
        case api::kRsZBias:
            // Zero turns the offset off. Other values are read as signed and divided by
            // kZBiasStep: 0xFFFFFFF8 is -8 and gives a factor of -0.5, while the constant part
            // stays at -1.
            if (value == 0) return gl().Disable(GL_POLYGON_OFFSET_FILL);
            gl().PolygonOffset(static_cast<float>(static_cast<std::int32_t>(value)) / kZBiasStep, -1.0f);
            return gl().Enable(GL_POLYGON_OFFSET_FILL);
        case api::kRsLighting:
            return enable(GL_LIGHTING, value != 0);
        case api::kRsNormalizeNormals:
            return enable(GL_NORMALIZE, value != 0);
        // States without an OpenGL counterpart here are only stored, which lets SetDefaults pass
        // each index through.
        default:
            return;
    }
}

// With the projection's z row negated this keeps the transform, while the eye space that OpenGL
// lights and fogs in looks down its negative z axis, as the OpenGL device's does.
void GlRuntimeDevice::LoadModelView(const api::Matrix& matrix) {
    api::Matrix m = matrix;
    // With row vectors the third column produces z, so these four elements flip its sign: a point
    // 5 units ahead lands at z = -5.
    m.m[2] = -m.m[2];
    m.m[6] = -m.m[6];
    m.m[10] = -m.m[10];
    m.m[14] = -m.m[14];
    gl().MatrixMode(GL_MODELVIEW);
    // No transpose is needed: a row-vector matrix stored by rows has the same memory layout as
    // OpenGL's column-vector matrix stored by columns.
    gl().LoadMatrixf(m.m);
}

// Sends what changed since the last draw. The lights go before the model-view because they borrow
// that matrix while they are sent.
void GlRuntimeDevice::ApplyTransformsAndLights() {
    if (projectionChanged_) {
        // Depth from the interface's [0, 1] back to OpenGL's [-1, 1], and the z row negated.
        api::Matrix p = projection_;
        // In each row z becomes 2z - w, which stretches the depth range: with w = 1, depth 0 goes
        // to -1, 0.5 to 0 and 1 to 1.
        for (int r = 0; r < 4; ++r) p.m[r * 4 + 2] = 2.0f * p.m[r * 4 + 2] - p.m[r * 4 + 3];
        // Elements 8 to 11 are the row multiplied by the incoming z. Negating it cancels the flip
        // made by LoadModelView, so the final position is unchanged.
        for (int i = 8; i < 12; ++i) p.m[i] = -p.m[i];
        gl().MatrixMode(GL_PROJECTION);
        gl().LoadMatrixf(p.m);
        projectionChanged_ = false;
    }
    if (lightsChanged_) {
        // Light positions are in world space: the view is the model-view while they go.
        LoadModelView(view_);
        for (std::uint32_t i = 0; i < kRuntimeLights; ++i) {
            const api::Light& light = lights_[i];
            const GLenum name = GL_LIGHT0 + i;
            const bool point = light.type != api::kLightDirectional;
            // OpenGL wants the vector towards the light, the interface gives the way the light
            // travels, hence the minus signs. A light shining down (0, -1, 0) becomes (0, 1, 0)
            // with w = 0, which marks it as infinitely far away. Types other than directional are
            // placed at their position with w = 1.
            const GLfloat position[4] = {point ? light.position.x : -light.direction.x,
                                         point ? light.position.y : -light.direction.y,
                                         point ? light.position.z : -light.direction.z, point ? 1.0f : 0.0f};
            gl().Lightfv(name, GL_POSITION, position);
            gl().Lightfv(name, GL_AMBIENT, Floats(light.ambient));
            gl().Lightfv(name, GL_DIFFUSE, Floats(light.diffuse));
            gl().Lightfv(name, GL_SPECULAR, Floats(light.specular));
            gl().Lightf(name, GL_CONSTANT_ATTENUATION, light.attenuation0);
            gl().Lightf(name, GL_LINEAR_ATTENUATION, light.attenuation1);
            gl().Lightf(name, GL_QUADRATIC_ATTENUATION, light.attenuation2);
        }
        lightsChanged_ = false;
        // The view alone now sits in the model-view matrix, so world times view must be loaded
        // again even if neither has changed.
        modelViewChanged_ = true;
    }
    if (!modelViewChanged_) return;
    // Row vectors meet the left matrix first: world, then view.
    LoadModelView(Multiply(world_, view_));
    modelViewChanged_ = false;
}

void GlRuntimeDevice::ApplyStages() {
    // A texture whose levels changed goes up again when it is next bound.
    bool upload = false;
    for (const GlRuntimeTexture* const texture : core_->stages)
        upload |= texture != nullptr && texture->NeedsUpload();
    // Most of the cost of a stage is skipped when neither its settings nor a bound texture's
    // contents have changed.
    if (!core_->stagesChanged && !upload) return;
    core_->stagesChanged = false;
    bool previousOn = true;
    for (std::uint32_t i = 0; i < kRuntimeStages; ++i) {
        // The enable, environment, binding and texture matrix calls below act on the active unit,
        // so the unit is selected first.
        if (multitexture_) gl().ActiveTextureARB(GL_TEXTURE0_ARB + i);
        if (i > 0 && !multitexture_) break;
        const auto& values = stages_[i].values;
        GlRuntimeTexture* const texture = core_->stages[i];
        // A disabled stage ends the cascade.
        const bool on = previousOn && values[api::kTssColorOp] != api::kTopDisable && texture != nullptr;
        previousOn = on;
        // A disabled unit hands the incoming colour on unchanged. A stage without a texture counts
        // as off too and takes the following stage with it.
        if (!on) {
            gl().Disable(GL_TEXTURE_2D);
            continue;
        }
        gl().Enable(GL_TEXTURE_2D);
        // Has to come before the filter and wrap settings, which OpenGL stores in the bound
        // texture and not in the unit.
        texture->Bind();
        const bool decal = values[api::kTssColorOp] == api::kTopBlendTextureAlpha;
        const bool replace = values[api::kTssColorOp] == api::kTopSelectArg1;
        // Decal mixes the texture over the incoming colour by the texture's alpha, replace shows
        // the texture itself, and modulate multiplies: 0.5 times 0.5 gives 0.25. Colour operations
        // other than the two tested also modulate.
        gl().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, decal ? GL_DECAL : replace ? GL_REPLACE : GL_MODULATE);
        const bool linear = values[api::kTssMinFilter] == api::kFilterLinear;
        const std::uint32_t mip = values[api::kTssMipFilter];
        // OpenGL folds the filter within a level and the choice between levels into one value.
        // Linear minification with a point mip filter gives GL_LINEAR_MIPMAP_NEAREST; with no mip
        // filter only the base level is used.
        const GLint minFilter = mip == api::kFilterNone    ? (linear ? GL_LINEAR : GL_NEAREST)
                                : mip == api::kFilterPoint ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                                                           : (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                           values[api::kTssMagFilter] == api::kFilterLinear ? GL_LINEAR : GL_NEAREST);
        const auto wrap = [](const std::uint32_t address) {
            // Address modes other than wrap clamp to the edge texels.
            return address == api::kAddressWrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        };
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(values[api::kTssAddressU]));
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(values[api::kTssAddressV]));
        // Two-component coordinates (u, v, 1) take the translation from the third row; OpenGL's
        // (s, t, 0, 1) from the fourth.
        api::Matrix m = Identity();
        if (values[api::kTssTextureTransformFlags] == api::kTextureTransformCount2) {
            const api::Matrix& t = textureMatrices_[i];
            // The first two rows are copied as they are, and the third row moves to the fourth. An
            // offset of 0.25 in t.m[8] lands in m.m[12] and is added to s. Without the flag the
            // identity is loaded, which clears an earlier matrix.
            std::memcpy(m.m, t.m, 8 * sizeof(float));
            std::memcpy(m.m + 12, t.m + 8, 3 * sizeof(float));
        }
        // The matrix mode stays at texture afterwards; the other matrix loads select their own
        // mode first.
        gl().MatrixMode(GL_TEXTURE);
        gl().LoadMatrixf(m.m);
    }
    // Leaves unit 0 active, so that texture calls made outside this loop act on the first unit.
    if (multitexture_) gl().ActiveTextureARB(GL_TEXTURE0_ARB);
}

// Points OpenGL at the vertices from base on; index 0 is the vertex at base. The arrays are read
// only in the draw call that follows, so the memory must stay in place until then.
bool GlRuntimeDevice::BindVertices(const std::uint8_t* const base, const int vertexCount) {
    const VertexLayoutOf layout = LayoutOfFormat(vertexFormat_);
    // The format must describe the stream's vertices exactly. A mismatch returns before any OpenGL
    // state is touched, and the draw is refused.
    if (static_cast<int>(streamStride_) != layout.stride) return false;
    const auto stride = static_cast<GLsizei>(layout.stride);
    gl().VertexPointer(3, GL_FLOAT, stride, base);
    // Normals serve the lighting alone: unlit batches leave them unfetched, as the OpenGL device
    // draws a batch without normals.
    if (renderStates_[api::kRsLighting] != 0) {
        gl().NormalPointer(GL_FLOAT, stride, base + 12);
        gl().EnableClientState(GL_NORMAL_ARRAY);
    } else {
        gl().DisableClientState(GL_NORMAL_ARRAY);
    }
    const bool colored = layout.colorAt >= 0;
    // Vertex colours stand in for the material only if the vertices have them and the diffuse
    // source asks for them; otherwise the lighting uses the material.
    const bool colorMaterial = colored && renderStates_[api::kRsDiffuseMaterialSource] == api::kMaterialSourceColor1;
    colorMaterial ? gl().Enable(GL_COLOR_MATERIAL) : gl().Disable(GL_COLOR_MATERIAL);
    if (colored) {
        // ARGB words to the bytes red, green, blue, alpha.
        colors_.resize(static_cast<std::size_t>(vertexCount));
        for (int v = 0; v < vertexCount; ++v) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, base + static_cast<std::ptrdiff_t>(v) * layout.stride + layout.colorAt, 4);
            // Red and blue trade places while green and alpha stay: 0x80112233 becomes 0x80332211,
            // which lies in little-endian memory as 11 22 33 80.
            colors_[static_cast<std::size_t>(v)] =
                (argb >> 16 & 0xFFu) | (argb & 0xFF00u) | (argb & 0xFFu) << 16 | (argb & 0xFF000000u);
        }
        // The converted colours are tightly packed and start at the same vertex as the other
        // arrays, so one index fits them all.
        gl().ColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
        gl().EnableClientState(GL_COLOR_ARRAY);
    } else {
        gl().DisableClientState(GL_COLOR_ARRAY);
        // Drawing with a colour array leaves the current colour undefined, so white is set again
        // for each batch without colours. Multiplied with a texture, white leaves it unchanged.
        gl().Color4ub(255, 255, 255, 255);
    }
    for (std::uint32_t i = 0; i < kRuntimeStages; ++i) {
        if (i > 0 && !multitexture_) break;
        if (multitexture_) gl().ClientActiveTextureARB(GL_TEXTURE0_ARB + i);
        // The stage may read a set other than its own number. With a vertex colour and two sets,
        // set 1 starts at 28 + 8 = 36; a set the vertices lack gives the constant coordinate (0,
        // 0).
        const int set = static_cast<int>(stages_[i].values[api::kTssTexCoordIndex]);
        if (set < layout.texCoordSets) {
            gl().TexCoordPointer(2, GL_FLOAT, stride, base + layout.texCoordAt + set * 8);
            gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            gl().DisableClientState(GL_TEXTURE_COORD_ARRAY);
            multitexture_ ? gl().MultiTexCoord2fARB(GL_TEXTURE0_ARB + i, 0.0f, 0.0f) : gl().TexCoord2f(0.0f, 0.0f);
        }
    }
    // Leaves unit 0 selected for client arrays as well.
    if (multitexture_) gl().ClientActiveTextureARB(GL_TEXTURE0_ARB);
    return true;
}

api::Result GlRuntimeDevice::DrawIndexedPrimitive(const std::uint32_t type, const std::uint32_t /*minIndex*/,
                                                  const std::uint32_t /*vertexCount*/, const std::uint32_t startIndex,
                                                  const std::uint32_t primitiveCount) {
    // The checks come before any OpenGL call. The type must be in range for kPrimitiveModes, and a
    // stride of 0 would divide by zero further down.
    if (stream_ == nullptr || indices_ == nullptr || type < api::kPointList || type > api::kTriangleFan ||
        streamStride_ == 0)
        return api::kErrInvalidCall;
    // Counted in 64 bits so that a large primitive count cannot wrap and slip past the size check.
    // Four triangles need 12 indices as a list and 6 as a strip or fan.
    std::uint64_t count = primitiveCount;
    if (type == api::kLineList) count = primitiveCount * 2ull;
    if (type == api::kLineStrip) count = primitiveCount + 1ull;
    if (type == api::kTriangleList) count = primitiveCount * 3ull;
    if (type == api::kTriangleStrip || type == api::kTriangleFan) count = primitiveCount + 2ull;
    const std::vector<std::uint8_t>& indexBytes = indices_->Bytes();
    // Indices take 2 bytes: starting at 6 and using 12 needs 36 bytes. A list of no primitives is
    // an error too.
    if ((startIndex + count) * 2 > indexBytes.size() || count == 0) return api::kErrInvalidCall;
    // The batch's indices are drawn from the buffer where they are.
    const std::uint8_t* const used = indexBytes.data() + static_cast<std::size_t>(startIndex) * 2;
    // Every index must name a vertex of the stream: nothing is read outside it.
    std::uint64_t highest = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint16_t index = 0;
        // Copied bytewise, because the buffer is a plain byte array.
        std::memcpy(&index, used + i * 2, 2);
        highest = std::max<std::uint64_t>(highest, index);
    }
    // The division drops an incomplete vertex at the end: 100 bytes at a stride of 32 hold 3
    // vertices.
    const std::uint64_t streamVertices = stream_->Bytes().size() / streamStride_;
    // With base vertex 10 and highest index 5 the stream must hold at least 16 vertices.
    if (baseVertex_ + highest >= streamVertices) return api::kErrInvalidCall;
    // glDrawElements takes no base vertex, so the arrays start at that vertex instead and the
    // indices are used unchanged.
    const std::uint8_t* const base = stream_->Bytes().data() + static_cast<std::size_t>(baseVertex_) * streamStride_;
    // The highest index plus one is the number of colours to convert, which covers each vertex the
    // batch can name.
    if (!BindVertices(base, static_cast<int>(highest) + 1)) return api::kErrInvalidCall;
    ApplyTransformsAndLights();
    ApplyStages();
    // OpenGL reads these arrays from system memory before the call returns, so the buffers and
    // colors_ may be changed for the next batch.
    gl().DrawElements(kPrimitiveModes[type], static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, used);
    return api::kOk;
}

}  // namespace

// Gives the adapter the same mapping that ApplyDisplayMode matches with, so a mode it lists is
// found again when a device asks for it in full screen.
std::uint32_t FormatOfDisplayDepth(const int bits) {
    return FormatOfDepth(bits);
}

void* LoadGlRuntimeProc(const char* const name) {
    return LoadProc(name);
}

// The context must already be current and core->gl loaded, because the constructor issues OpenGL
// calls at once. The device takes over the context and deletes it at its end.
std::unique_ptr<api::Device> MakeGlRuntimeDevice(const app::WindowHandle window, const app::GlContextHandle context,
                                                 std::shared_ptr<GlRuntimeCore> core,
                                                 const api::PresentParameters& parameters) {
    return std::make_unique<GlRuntimeDevice>(window, context, std::move(core), parameters);
}

}  // namespace tessera::d3d8
