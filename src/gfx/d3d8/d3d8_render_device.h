#pragma once
// The Direct3D-8-shaped device (kind 1): owns its top-level window, creates its device on the
// default adapter (hardware vertex processing first, software second), finds and recovers from a
// lost device at the start of every frame, clears and presents, reads the back buffer for
// screenshots, and turns the base's state into the interface's calls through caches that drop
// every repeated value. Vertices stream into one dynamic buffer per layout.
//
// It knows its runtime only through the interface of platform/d3d8; the loader given at
// construction supplies it (the OpenGL-executed runtime in the game, a recording one in tests).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/d3d8/d3d8_state_caches.h"
#include "gfx/d3d8/d3d8_vertex_fill.h"
#include "gfx/render_device.h"
#include "platform/d3d8/d3d8_api.h"

namespace tessera::d3d8 {

namespace api = platform::d3d8;

inline constexpr int kLayoutCount = 6;
inline constexpr int kDynamicVertexLimit = 16384;
inline constexpr int kDynamicIndexLimit = 49152;

// Loads the runtime and makes its object (1), or unloads what was loaded and answers 0.
bool D3d8LoadRuntime(const api::RuntimeLoader& loader, std::unique_ptr<api::Direct3D>* direct3d);
void D3d8UnloadRuntime(std::unique_ptr<api::Direct3D>* direct3d);

// A retained vertex buffer: system copies of its vertices and indices, uploaded to its own pair of
// device buffers when they changed.
class D3d8VertexBuffer : public VertexBuffer {
  public:
    D3d8VertexBuffer(int layout, int vertexCount, int primitiveType, int indexCount);
    ~D3d8VertexBuffer() override;

  private:
    friend class D3d8RenderDevice;
    std::vector<std::uint8_t> vertexCopy_;
    std::vector<std::uint16_t> indexCopy_;
    std::unique_ptr<api::VertexBuffer> deviceVertices_;
    std::unique_ptr<api::IndexBuffer> deviceIndices_;
};

class D3d8RenderDevice : public RenderDevice {
  public:
    explicit D3d8RenderDevice(api::RuntimeLoader loader);
    ~D3d8RenderDevice() override;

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
    void SetProjectionMatrix(const Matrix4& matrix) override;
    void SetViewMatrix(const Matrix4& matrix) override;
    void SetWorldMatrix(const Matrix4& matrix) override;
    void SetTextureMatrix(int stage, const Matrix4& matrix) override;
    int SetVertexArrays(const VertexArrays& arrays) override;
    void BeginPrimitives(int type, int indexCount, const std::uint16_t* indices) override;
    void DrawPrimitives() override;
    void DrawUserPrimitives(int vertexCount, int type, int indexCount, void** vertices,
                            std::uint16_t** indices) override;
    void DrawInterleavedBatch() override;
    VertexBuffer* CreateVertexBuffer(int layout, int vertexCount, int primitiveType, int indexCount) override;
    void DrawVertexBuffer(VertexBuffer* buffer) override;
    void DestroyVertexBuffer(VertexBuffer* buffer) override;
    bool CreateDeviceTexture(const DeviceTextureDesc& desc, DeviceTexture** out) override;
    void DestroyDeviceTexture(DeviceTexture* texture) override;

    // The client rectangle: top, left, bottom, right (the windowed device's stored one).
    void GetClientRect(float rect[4]) const;
    api::Device* GetDirect3DDevice() const { return device_.get(); }
    api::Texture* GetDirect3DTexture(const DeviceTexture* texture) const;
    bool UsesHardwareVertexProcessing() const { return hardwareVertexProcessing_; }
    bool Accepts32BitTextures() const { return accepts32BitTextures_; }
    std::uint16_t GetVendorId() const { return vendorId_; }
    std::uint16_t GetAdapterDeviceId() const { return deviceId_; }
    // The Direct3D format chosen so far for a texture format 0 to 3 (0: none yet).
    std::uint32_t GetChosenTextureFormat(int textureFormat) const;

    static std::intptr_t D3d8WindowProc(platform::app::WindowHandle window, std::uint32_t message,
                                        std::uintptr_t wParam, std::intptr_t lParam);

  private:
    // Creation, window and frames.
    bool D3d8CreateDevice(bool allowHardware);
    bool D3d8TryCreateDevice(std::uint32_t behaviorFlags);
    void D3d8BuildPresentParameters(api::PresentParameters* parameters);
    void D3d8ReleaseDevice();
    void D3d8DestroyDevice();
    void D3d8ClearAndBeginScene();
    bool D3d8CreateWindow(bool windowed, bool keepHidden);
    void D3d8DestroyWindow();
    bool ResetDevice();
    void CaptureBackBuffer(bool keepPixels);
    std::intptr_t HandleMessage(platform::app::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam);
    std::intptr_t D3d8SubclassProc(platform::app::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam);
    float TargetWidth() const;
    float TargetHeight() const;
    void SendGammaRamp(float exponent);

    // State (d3d8_state.cpp).
    void D3d8ApplyState();
    void D3d8ApplyLights();
    void D3d8ApplyFog();
    void D3d8ApplyRenderFlags(bool always);
    void D3d8ApplyTextureStages();
    void D3d8RestoreDeviceState();
    void D3d8ReleaseResources(bool withTextures);
    void D3d8ReleaseAllTextures();
    api::Light BuildLight(const LightRecord& record) const;
    void SendFog(const FogSettings& fog);
    void ApplyRenderStateTable();

    // Vertex streams (d3d8_vertex_streams.cpp).
    bool D3d8EnsureBuffers(int layout, int vertexCount, std::unique_ptr<api::VertexBuffer>* vertexBuffer,
                           int indexCount, std::unique_ptr<api::IndexBuffer>* indexBuffer);
    std::uint8_t* D3d8LockVertices(int count);
    std::uint16_t* D3d8LockIndices(int count);
    std::uint32_t BufferUsage() const;
    void DrawCurrentBatch(int vertexCount);
    void SetStreamsForLayout();
    void ReleaseRetainedBuffers();
    bool CurrentLayoutValid() const { return vertexLayout_ >= 0 && vertexLayout_ < kLayoutCount; }
    // The layout batches stream in: one outside 0 to 5 gives position and normal only, as the
    // OpenGL device draws it.
    int StreamLayout() const { return CurrentLayoutValid() ? vertexLayout_ : 0; }

    api::RuntimeLoader loader_;
    platform::app::WindowHandle window_ = nullptr;
    platform::app::WindowProcedure application_ = nullptr;
    std::unique_ptr<api::Direct3D> direct3d_;
    std::unique_ptr<api::Device> device_;
    api::Caps deviceCaps_;
    std::uint16_t vendorId_ = 0;
    std::uint16_t deviceId_ = 0;
    bool hardwareVertexProcessing_ = false;

    // Dynamic streams.
    std::array<std::unique_ptr<api::VertexBuffer>, kLayoutCount> dynamicVertices_;
    std::unique_ptr<api::IndexBuffer> dynamicIndices_;
    std::array<int, kLayoutCount> batchFirstVertex_{};
    std::array<int, kLayoutCount> verticesUsed_{};
    int batchFirstIndex_ = 0;
    int indicesUsed_ = 0;
    int batchPrimitive_ = 6;
    int batchIndexCount_ = 0;
    int userVertexCount_ = 0;
    VertexSources sources_;
    std::vector<D3d8VertexBuffer*> retained_;

    // Top, left, bottom, right.
    std::array<float, 4> clientRect_{};
    bool sizeChanged_ = false;
    api::AdapterMode desktopMode_;
    bool accepts32BitTextures_ = false;
    D3d8StateCaches caches_;
    // The device textures by slot of the base's texture list.
    std::vector<std::unique_ptr<api::Texture>> textures_;
    std::array<std::uint32_t, 4> chosenFormats_{};
    // Set once the material of this apply went out.
    bool materialSent_ = false;
    // The vertex layout the stages were last applied for (-1: none yet).
    int appliedLayout_ = -1;
    bool subclassed_ = false;
    std::uint32_t focusState_ = 0;
    std::uint8_t clearCycle_ = 0;
};

}  // namespace tessera::d3d8
