/*
 * Declares constants, plain parameter structs and abstract classes through which a renderer drives
 * a graphics runtime. Control starts at a RuntimeLoader, which yields a Direct3D object; that one
 * answers questions about modes, formats and capabilities and creates a Device. The Device creates
 * textures and buffers, which are filled between lock and unlock, bound by raw pointer, and drawn
 * from between BeginScene and EndScene before Present. Most calls report a Result and hand objects
 * back through an out parameter, so the code has to be checked before the object is used.
 */
#pragma once
// A Direct3D-8-shaped interface of our own: just the calls the Direct3D-8-shaped device makes, with
// the published numeric values of its constants so that recorded calls read as the device's
// documentation gives them. Two runtimes implement it: one that executes on OpenGL through the
// window layer (gfx/d3d8), and a recording one for tests (recording_d3d8.h).
//
// Objects a call creates are handed out as unique_ptr: releasing one is destroying it. A device
// must outlive nothing it created; resources of the default pool must be gone before Reset.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/app/windows.h"

namespace tessera::platform::d3d8 {

// 0 is success; the rest are failure codes.
using Result = std::uint32_t;
inline constexpr Result kOk = 0;
// Failure codes have the top bit set and share the prefix 0x8876, with the specific error in the
// low 16 bits: 0x0868 is 2152. As the type is unsigned, a test for a negative value would never
// catch them; compare with kOk.
inline constexpr Result kErrDeviceLost = 0x88760868u;
// Differs from kErrDeviceLost in what the caller can do: a lost device has to be waited for, while
// this one is ready for Reset.
inline constexpr Result kErrDeviceNotReset = 0x88760869u;
inline constexpr Result kErrNotAvailable = 0x8876086Au;
inline constexpr Result kErrInvalidCall = 0x8876086Cu;
inline constexpr Result kErrOutOfVideoMemory = 0x8876017Cu;

inline constexpr std::uint32_t kSdkVersion = 120;
inline constexpr int kDefaultAdapter = 0;
inline constexpr int kDeviceTypeHal = 1;

// Colour names list channels from the highest bits down. On a little-endian machine an A8R8G8B8
// pixel 0xFF102030 therefore lies in memory as 30 20 10 FF, that is blue, green, red, alpha. Depth
// and index formats share the numbering with colours, so one format parameter can carry any of
// them.
enum Format : std::uint32_t {
    kFormatUnknown = 0,
    kFormatA8R8G8B8 = 21,
    kFormatX8R8G8B8 = 22,
    kFormatR5G6B5 = 23,
    kFormatX1R5G5B5 = 24,
    kFormatA1R5G5B5 = 25,
    kFormatA4R4G4B4 = 26,
    kFormatD16 = 80,
    kFormatIndex16 = 101,
};

// Behaviour flags of CreateDevice.
inline constexpr std::uint32_t kCreateFpuPreserve = 0x02;
// Software and hardware vertex processing are alternatives, so a flag word holds one of the two.
// Hardware processing with kCreateFpuPreserve is 0x42.
inline constexpr std::uint32_t kCreateSoftwareVertexProcessing = 0x20;
inline constexpr std::uint32_t kCreateHardwareVertexProcessing = 0x40;

// These capability bits belong to different words of Caps (devCaps, caps2, rasterCaps,
// textureOpCaps), so a bit means something only when tested against its own word.
inline constexpr std::uint32_t kDevCapsNPatches = 0x1000000;
inline constexpr std::uint32_t kCaps2FullScreenGamma = 0x20000;
inline constexpr std::uint32_t kRasterCapsFogTable = 0x100;
// The bit for a texture operation is 1 << (operation - 1): kTopDisable is 1 and gives 0x1,
// kTopSelectArg2 is 3 and gives 0x4.
inline constexpr std::uint32_t kTexOpCapsDisable = 0x1;
inline constexpr std::uint32_t kTexOpCapsSelectArg2 = 0x4;
inline constexpr std::uint32_t kTexOpCapsModulate2x = 0x10;
inline constexpr std::uint32_t kTexOpCapsAdd = 0x40;

inline constexpr int kResourceTypeTexture = 3;
inline constexpr std::uint32_t kSwapEffectDiscard = 1;
inline constexpr std::uint32_t kPresentFlagLockableBackBuffer = 1;

// Lock flags.
inline constexpr std::uint32_t kLockReadOnly = 0x10;
inline constexpr std::uint32_t kLockNoSysLock = 0x800;
// A promise by the caller to leave data alone that earlier draws may still read. kLockDiscard
// instead gives up the old contents, so the whole buffer has to be written anew.
inline constexpr std::uint32_t kLockNoOverwrite = 0x1000;
inline constexpr std::uint32_t kLockDiscard = 0x2000;

// Usage and pools.
inline constexpr std::uint32_t kUsageWriteOnly = 0x8;
inline constexpr std::uint32_t kUsageSoftwareProcessing = 0x10;
inline constexpr std::uint32_t kUsageNPatches = 0x100;
inline constexpr std::uint32_t kUsageDynamic = 0x200;
// Managed resources survive Reset, whereas those of the default pool have to be released before it
// and created again after.
enum Pool : std::uint32_t { kPoolDefault = 0, kPoolManaged = 1 };

// Combinable bits: clearing colour and depth together is 3.
inline constexpr std::uint32_t kClearTarget = 1;
inline constexpr std::uint32_t kClearZBuffer = 2;
inline constexpr std::uint32_t kGammaNoCalibration = 0;
inline constexpr int kBackBufferTypeMono = 0;

// Flexible vertex format bits.
inline constexpr std::uint32_t kFvfXyz = 0x002;
inline constexpr std::uint32_t kFvfNormal = 0x010;
inline constexpr std::uint32_t kFvfDiffuse = 0x040;
// The texture count is a number in bits 8 to 11, not a set of flags: (fvf & kFvfTexCountMask) >> 8
// gives 1 or 2 here, and joining kFvfTex1 with kFvfTex2 would mean three sets. The bits also fix
// the vertex size: position, normal and one 2D texture set take 12 + 12 + 8 = 32 bytes.
inline constexpr std::uint32_t kFvfTex1 = 0x100;
inline constexpr std::uint32_t kFvfTex2 = 0x200;
inline constexpr std::uint32_t kFvfTexCountMask = 0xF00;

// Draw calls count primitives, not indices. Ten triangles need 30 indices as a list but 12 as a
// strip or fan, since each triangle after the first adds one.
enum PrimitiveType : std::uint32_t {
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};

enum TransformState : std::uint32_t {
    kTransformView = 2,
    kTransformProjection = 3,
    // Stages follow on from this value, so the matrix of stage 1 is kTransformTexture0 + 1 = 17.
    kTransformTexture0 = 16,
    kTransformWorld = 256,
};

enum RenderStateType : std::uint32_t {
    kRsZEnable = 7,
    kRsZWriteEnable = 14,
    kRsAlphaTestEnable = 15,
    kRsSrcBlend = 19,
    kRsDestBlend = 20,
    kRsCullMode = 22,
    kRsZFunc = 23,
    kRsAlphaRef = 24,
    kRsAlphaFunc = 25,
    kRsDitherEnable = 26,
    kRsAlphaBlendEnable = 27,
    kRsFogEnable = 28,
    kRsFogColor = 34,
    kRsFogTableMode = 35,
    // Fog start, end and density are floats passed through a 32-bit integer parameter as their bit
    // pattern: 1.0f goes in as 0x3F800000, and a numeric conversion to 1 would be wrong.
    kRsFogStart = 36,
    kRsFogEnd = 37,
    kRsFogDensity = 38,
    kRsZBias = 47,
    kRsLighting = 137,
    kRsFogVertexMode = 140,
    kRsLocalViewer = 142,
    kRsNormalizeNormals = 143,
    kRsDiffuseMaterialSource = 145,
    kRsAmbientMaterialSource = 147,
    kRsPatchSegments = 164,
};
// Exclusive bound for a table indexed by state number; the highest state listed above is 164.
inline constexpr int kRenderStateTypeLimit = 256;

enum TextureStageStateType : std::uint32_t {
    kTssColorOp = 1,
    kTssColorArg1 = 2,
    kTssColorArg2 = 3,
    kTssAlphaOp = 4,
    kTssAlphaArg1 = 5,
    kTssAlphaArg2 = 6,
    kTssTexCoordIndex = 11,
    kTssAddressU = 13,
    kTssAddressV = 14,
    kTssMagFilter = 16,
    kTssMinFilter = 17,
    kTssMipFilter = 18,
    // A float passed as its bit pattern, like the fog distances.
    kTssMipMapLodBias = 19,
    kTssTextureTransformFlags = 24,
};
// Exclusive bound for stage state numbers; the highest listed is 24.
inline constexpr int kTextureStageStateLimit = 32;

enum TextureOp : std::uint32_t {
    kTopDisable = 1,
    kTopSelectArg1 = 2,
    kTopSelectArg2 = 3,
    kTopModulate = 4,
    kTopBlendTextureAlpha = 13,
};
// kTaComplement is a modifier to be or-ed onto a source: kTaTexture | kTaComplement is 0x12 and
// reads one minus the texture's value.
enum TextureArg : std::uint32_t {
    kTaDiffuse = 0,
    kTaCurrent = 1,
    kTaTexture = 2,
    kTaComplement = 0x10,
};
// kFilterNone is meant for the mip filter, where it turns mipmapping off.
enum TextureFilter : std::uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };
enum TextureAddress : std::uint32_t { kAddressWrap = 1, kAddressClamp = 3 };
inline constexpr std::uint32_t kTextureTransformDisable = 0;
inline constexpr std::uint32_t kTextureTransformCount2 = 2;

// The incoming value stands on the left: as a depth test, kCmpLessEqual passes a pixel whose depth
// is at most the stored one.
enum Compare : std::uint32_t { kCmpLess = 2, kCmpLessEqual = 4, kCmpGreater = 5, kCmpGreaterEqual = 7, kCmpAlways = 8 };
// Names the winding that is thrown away, not the one that is kept.
enum Cull : std::uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
// Factors for source and destination. With kBlendSrcAlpha and kBlendInvSrcAlpha a source alpha of
// 0.25 gives 0.25 of the source plus 0.75 of what is there.
enum Blend : std::uint32_t {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
};
// Linear fog uses start and end, the exponential modes use density. With start 10 and end 50, a
// point at 20 keeps (50 - 20) / (50 - 10) = 0.75 of its own colour.
enum FogMode : std::uint32_t { kFogNone = 0, kFogExp = 1, kFogExp2 = 2, kFogLinear = 3 };
enum MaterialSource : std::uint32_t { kMaterialSourceMaterial = 0, kMaterialSourceColor1 = 1 };
enum LightType : std::uint32_t { kLightPoint = 1, kLightSpot = 2, kLightDirectional = 3 };

// The zero defaults claim no capability, so a runtime has to fill in whatever it supports.
struct Caps {
    std::uint32_t devCaps = 0;
    std::uint32_t caps2 = 0;
    std::uint32_t rasterCaps = 0;
    std::uint32_t textureOpCaps = 0;
    std::uint32_t maxTextureWidth = 0;
    std::uint32_t maxTextureHeight = 0;
    std::uint32_t maxSimultaneousTextures = 0;
    // Pixel centres at half-integer coordinates, as OpenGL rasterizes: texels map onto pixels
    // without the half-texel offsets that centres at integer coordinates need.
    bool halfPixelCentres = false;
};

struct AdapterMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t format = kFormatUnknown;
};

struct AdapterIdentifier {
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
};

struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    std::uint32_t backBufferFormat = kFormatUnknown;
    std::uint32_t backBufferCount = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t swapEffect = 0;
    app::WindowHandle deviceWindow = nullptr;
    // This and enableAutoDepthStencil are truth values held in 32-bit words.
    std::uint32_t windowed = 0;
    std::uint32_t enableAutoDepthStencil = 0;
    std::uint32_t autoDepthStencilFormat = kFormatUnknown;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRateInHz = 0;
    std::uint32_t fullScreenPresentationInterval = 0;
    // Defaulted, so a field added later joins the comparison by itself.
    friend bool operator==(const PresentParameters&, const PresentParameters&) = default;
};

struct Viewport {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// 16 floats, row-major, row vectors.
struct Matrix {
    // Element (row, column) is m[row * 4 + column], which puts a translation in m[12], m[13] and
    // m[14]. The default is all zeros, not the identity.
    float m[16] = {};
};

struct ColorValue {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// 26 words; its words are what the device's light cache sums.
struct Light {
    std::uint32_t type = kLightDirectional;
    ColorValue diffuse;
    ColorValue specular;
    ColorValue ambient;
    Vector3 position;
    Vector3 direction;
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
};
inline constexpr int kLightWords = 26;
// One type word, three colours of 4, two vectors of 3 and seven floats make 1 + 12 + 6 + 7 = 26.
// The check stops a new field or padding from slipping past code that walks the light word by
// word.
static_assert(sizeof(Light) == kLightWords * 4);

struct Material {
    // The order here is diffuse, ambient, specular, while Light has diffuse, specular, ambient;
    // values listed by position cannot be moved from one to the other.
    ColorValue diffuse;
    ColorValue ambient;
    ColorValue specular;
    ColorValue emissive;
    float power = 0.0f;
};

struct LockedRect {
    // Bytes from one row to the next, which may exceed width times bytes per pixel. Row y starts
    // at bits + y * pitch, so with a pitch of 1024 row 3 is at byte 3072.
    int pitch = 0;
    void* bits = nullptr;
};

struct SurfaceDesc {
    std::uint32_t format = kFormatUnknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

inline constexpr int kGammaEntries = 256;
// Maps each 8-bit level to a 16-bit output. An unchanged picture needs entry i to be i * 257, so
// that 255 gives 65535; the default zeros would turn everything black.
struct GammaRamp {
    std::array<std::uint16_t, kGammaEntries> red{};
    std::array<std::uint16_t, kGammaEntries> green{};
    std::array<std::uint16_t, kGammaEntries> blue{};
};

class Surface {
  public:
    // Virtual because objects are released by deleting them through a pointer to this base.
    virtual ~Surface() = default;
    virtual SurfaceDesc GetDesc() const = 0;
    // Takes no rectangle, so a lock covers the whole surface. The bits may be used until
    // UnlockRect.
    virtual Result LockRect(LockedRect* locked, std::uint32_t flags) = 0;
    virtual Result UnlockRect() = 0;
};

class Texture {
  public:
    virtual ~Texture() = default;
    virtual int GetLevelCount() const = 0;
    // The surface is a view of the level: it must not outlive the texture.
    virtual Result GetSurfaceLevel(int level, std::unique_ptr<Surface>* surface) = 0;
};

// Vertex and index buffers: a byte store locked by range.
class Buffer {
  public:
    virtual ~Buffer() = default;
    // Offset and size are in bytes, not in vertices or indices, and the data pointer holds until
    // Unlock.
    virtual Result Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) = 0;
    virtual Result Unlock() = 0;
};
// Separate types with no members of their own, so that the compiler rejects an index buffer given
// to SetStreamSource or a vertex buffer given to SetIndices.
class VertexBuffer : public Buffer {};
class IndexBuffer : public Buffer {};

class Device {
  public:
    virtual ~Device() = default;
    // Tells a caller how to recover: kOk to draw, kErrDeviceLost to wait and ask again,
    // kErrDeviceNotReset to release default-pool resources and call Reset.
    virtual Result TestCooperativeLevel() = 0;
    virtual Result Reset(const PresentParameters& parameters) = 0;
    virtual Result Present() = 0;
    // Clears the viewport.
    virtual Result Clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) = 0;
    virtual Result BeginScene() = 0;
    virtual Result EndScene() = 0;
    virtual Result SetViewport(const Viewport& viewport) = 0;
    virtual Result SetTransform(std::uint32_t state, const Matrix& matrix) = 0;
    virtual Result SetRenderState(std::uint32_t state, std::uint32_t value) = 0;
    virtual Result SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) = 0;
    // Takes a plain pointer, so ownership stays with whoever holds the unique_ptr from
    // CreateTexture.
    virtual Result SetTexture(std::uint32_t stage, Texture* texture) = 0;
    virtual Result SetLight(std::uint32_t index, const Light& light) = 0;
    virtual Result LightEnable(std::uint32_t index, bool enable) = 0;
    virtual Result SetMaterial(const Material& material) = 0;
    virtual void SetGammaRamp(std::uint32_t flags, const GammaRamp& ramp) = 0;
    virtual Result CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                                 std::uint32_t format, std::uint32_t pool, std::unique_ptr<Texture>* texture) = 0;
    virtual Result CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, std::uint32_t pool,
                                      std::unique_ptr<VertexBuffer>* buffer) = 0;
    virtual Result CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t format,
                                     std::uint32_t pool, std::unique_ptr<IndexBuffer>* buffer) = 0;
    // Takes a vertex format made of the kFvf bits, which has to agree with the layout and stride
    // given to SetStreamSource.
    virtual Result SetVertexShader(std::uint32_t fvf) = 0;
    virtual Result SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) = 0;
    // The base is added to each index when drawing: index 5 with base 100 fetches vertex 105.
    virtual Result SetIndices(IndexBuffer* buffer, std::uint32_t baseVertexIndex) = 0;
    // minIndex and vertexCount describe the range of vertices used, counted before the base is
    // added: 4 and 10 cover indices 4 to 13. startIndex is a position in the index buffer, counted
    // in indices.
    virtual Result DrawIndexedPrimitive(std::uint32_t type, std::uint32_t minIndex, std::uint32_t vertexCount,
                                        std::uint32_t startIndex, std::uint32_t primitiveCount) = 0;
    virtual Result GetBackBuffer(int index, int type, std::unique_ptr<Surface>* surface) = 0;
};

class Direct3D {
  public:
    virtual ~Direct3D() = default;
    // Gives the bound for EnumAdapterModes, whose mode numbers run from 0 to one below this count.
    virtual int GetAdapterModeCount(int adapter) = 0;
    virtual Result EnumAdapterModes(int adapter, int mode, AdapterMode* out) = 0;
    virtual Result GetAdapterDisplayMode(int adapter, AdapterMode* out) = 0;
    virtual Result GetDeviceCaps(int adapter, int deviceType, Caps* caps) = 0;
    virtual Result GetAdapterIdentifier(int adapter, std::uint32_t flags, AdapterIdentifier* out) = 0;
    virtual Result CheckDeviceFormat(int adapter, int deviceType, std::uint32_t adapterFormat, std::uint32_t usage,
                                     int resourceType, std::uint32_t format) = 0;
    // The parameters come by non-const pointer, which lets a runtime write back what it chose;
    // Reset takes them as const.
    virtual Result CreateDevice(int adapter, int deviceType, app::WindowHandle window, std::uint32_t behaviorFlags,
                                PresentParameters* parameters, std::unique_ptr<Device>* device) = 0;
};

// Loads the runtime and creates its object for an SDK version (kSdkVersion); null when there is
// no runtime or it refuses the version.
using RuntimeLoader = std::function<std::unique_ptr<Direct3D>(std::uint32_t sdkVersion)>;

// Bytes per pixel of a surface format; 0 for formats no surface here has.
int FormatBytes(std::uint32_t format);

}  // namespace tessera::platform::d3d8
