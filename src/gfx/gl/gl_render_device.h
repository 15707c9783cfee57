#pragma once
// The OpenGL device (kind 0): owns its top-level window and context, switches the display into
// full-screen modes, turns the stored state into OpenGL 1.x calls just before each draw (only what
// differs from what it applied last), uploads textures from their owners' fill callbacks, draws
// vertex arrays with software skinning, presents and reads frames back for screenshots.
//
// Windows, modes, gamma ramps and contexts come from the window system (SDL on a display, EGL
// off-screen without one); the OpenGL entry points are fetched from the context.

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/gl/gl_functions.h"
#include "gfx/render_device.h"
#include "platform/app/window_system.h"

namespace tessera::gl {

class GlRenderDevice : public RenderDevice {
  public:
    GlRenderDevice();
    ~GlRenderDevice() override;

    void UploadDeviceTexture(DeviceTexture* texture) override;
    void ApplyRenderState(int entry) override;
    bool Initialize(platform::app::WindowProcedure procedure, const DisplayMode* mode, int keptWord,
                    bool hidden) override;
    void Shutdown() override;
    bool SetDisplayMode(const DisplayMode* mode) override;
    void SetTextureQuality(int levelsToSkip) override;
    void SetGamma(float gamma, bool force) override;
    void SetTextureDepthOption(int option) override;
    platform::app::WindowHandle GetWindow() const override { return window_; }
    void GetClientScreenRect(float rect[4]) const override;
    int BeginFrame() override;
    void ClearTarget(bool color, bool depth) override;
    void PresentFrame(int finish) override;
    void SetViewport(const DeviceViewport& viewport) override;
    void BeginNestedDrawing() override;
    void EndNestedDrawing() override;
    void SetProjectionMatrix(const Matrix4& matrix) override;
    void SetViewMatrix(const Matrix4& matrix) override;
    void SetWorldMatrix(const Matrix4& matrix) override;
    void SetTextureMatrix(int stage, const Matrix4& matrix) override;
    int SetVertexArrays(const VertexArrays& arrays) override;
    void BeginPrimitives(int type, int indexCount, const std::uint16_t* indices) override;
    void DrawPrimitives() override;
    void ReleaseVertexArrays() override;
    void DrawUserPrimitives(int vertexCount, int type, int indexCount, void** vertices,
                            std::uint16_t** indices) override;
    void DrawInterleavedBatch() override;
    bool CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** out) override;
    void DestroyDeviceTexture(DeviceTexture* texture) override;

    // The table every OpenGL call goes through (tests put a recording one in front).
    GlFunctions& GetGlFunctions() { return gl_; }
    bool HasContext() const { return context_ != nullptr; }
    // The client area as 0, 0, height, width (kept from the window's size messages).
    float GetClientWidth() const { return clientArea_[3]; }
    float GetClientHeight() const { return clientArea_[2]; }
    int GetTextureUnitCount() const { return textureUnits_; }
    bool HasEdgeClamp() const { return hasEdgeClamp_; }
    const DisplayMode& GetAppliedFullScreenMode() const { return appliedFullScreen_; }
    // Set while the device changes its window or mode: focus messages are then ignored.
    bool IsSwitching() const { return switching_; }
    void SetSwitching(bool switching) { switching_ = switching; }

    // The window procedure of the device's window; the device is the window's user data.
    static std::intptr_t WindowProcedure(platform::app::WindowHandle window, std::uint32_t message,
                                         std::uintptr_t wParam, std::intptr_t lParam);
    // Whether a space-separated extension list names the extension (a token matches when it
    // begins with the whole name).
    static bool ListsExtension(const char* list, const char* name);

  private:
    std::intptr_t HandleMessage(platform::app::WindowHandle window, std::uint32_t message,
                                std::uintptr_t wParam, std::intptr_t lParam);
    bool CreateGlWindow(const DisplayMode* mode);
    void ApplyFullScreenMode(const DisplayMode* mode);
    bool CreateGlContext();
    void ReleaseGlContext();
    bool LoadGlExtensions();
    void ClearWholeWindow();
    void CaptureScreenshot();
    int DisplayBitsPerPixel() const;

    // State application.
    void InitGlState();
    void ApplyGlState();
    void ApplyGlLights();
    void ApplyGlFog();
    void ApplyGlFlags();
    void ApplyGlTextureStages();
    void LoadModelView(const Matrix4& matrix);
    void LoadWorldView();
    void LoadProjection();
    void SendLightPosition(int index, const LightRecord& light);
    void SendLight(int index, const LightRecord& light);
    void SelectTextureUnit(int unit);

    // Textures and vertex arrays.
    void ReleaseGlTextures();
    void ApplyGlVertexArrays();
    void SetDefaultTexCoord(int unit, const float* coordinates);
    bool IndicesFit(const std::uint16_t* indices, int count, int vertexCount) const;

    platform::app::WindowHandle window_ = nullptr;
    platform::app::GlContextHandle context_ = nullptr;
    platform::app::WindowProcedure forward_ = nullptr;
    std::array<std::uint16_t, platform::app::kGammaRampSize> savedGamma_{};
    bool gammaSaved_ = false;
    bool gammaChanged_ = false;
    bool depthMask_ = true;
    bool nestedDepthMask_ = true;
    // 0, 0, height, width.
    std::array<float, 4> clientArea_{};
    bool modelViewDirty_ = false;
    DisplayMode appliedFullScreen_;
    bool switching_ = false;
    bool hasCompiledArrays_ = false;
    bool arraysLocked_ = false;
    bool hasMultitexture_ = false;
    bool hasEdgeClamp_ = false;
    int textureUnits_ = 1;
    // True while ApplyGlTextureStages binds the stages' textures.
    bool bindingStages_ = false;

    // Scratch storage that only grows.
    std::vector<std::uint8_t> conversion_;
    std::vector<float> skinnedPositions_;
    std::vector<float> skinnedNormals_;
    std::vector<std::uint32_t> convertedColors_;
    std::vector<std::uint8_t> interleaved_;
    std::vector<std::uint16_t> userIndices_;
    int userVertexCount_ = 0;
    int userType_ = 6;
    int userIndexCount_ = 0;
    const std::uint16_t* batchIndices_ = nullptr;
    VertexArrays arrays_;

    GlFunctions gl_;
};

}  // namespace tessera::gl
