/*
 * Takes textured rectangles to the screen by two routes that share one corner order.
 * DrawFrameQuads adds the frame's rectangle to each quad itself and issues an indexed draw per
 * quad at once. BuildFrameQuadModel instead leaves the quads in frame coordinates as meshes of a
 * model, and FrameQuadPlacement gives the matrix that moves such coordinates to the frame's
 * corner. LoadFrameTexture turns a data name into a texture and reports the name when nothing
 * loads.
 */
#include "ui/frames/frame_quads.h"

#include <array>

#include "base/render_statistics.h"
#include "base/vector3.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "gfx/textures.h"
#include "gfx/textures_by_name.h"
#include "model/procedural_model.h"
#include "ui/frames/layout_frame.h"

namespace tessera {
namespace {

// Indices into corners ordered bottom-left, bottom-right, top-right, top-left: triangles 0-1-2 and
// 0-2-3 share the diagonal between bottom-left and top-right.
constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Bottom-left, bottom-right, top-left, top-right: both strip triangles wind the same way.
constexpr std::uint16_t kQuadStrip[4] = {0, 1, 3, 2};
// Unshaded, and neither tested against nor written to the depth buffer: interface quads lie in
// one plane and draw in frame order.
constexpr std::uint32_t kQuadLayerFlags = kLayerUnshaded | 0x4 | 0x8;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Hands one quad to the procedural model as a four-vertex strip. The array struct only points at
// the locals below, so those pointers are good for the length of the AddMesh call.
bool AddQuadMesh(Model& model, const FrameQuad& q, const float z, const TextureRef& texture,
                 const std::int32_t blendMode) {
    const float positions[12] = {q.left,  q.bottom, z, q.right, q.bottom, z,
                                 q.right, q.top,    z, q.left,  q.top,    z};
    const float normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float texCoords[8] = {q.u[0], q.v[0], q.u[1], q.v[1], q.u[2], q.v[2], q.u[3], q.v[3]};
    ProceduralMeshArrays arrays;
    arrays.vertexCount = 4;
    arrays.positions = positions;
    arrays.normals = normals;
    arrays.texCoords = texCoords;
    arrays.primitiveKind = kPrimitiveTriangleStrip;
    arrays.indices = kQuadStrip;
    arrays.indexCount = 4;
    return ProceduralModel::AddMesh(model, arrays, texture, blendMode, kQuadLayerFlags, kOpaqueWhite, 0);
}

}  // namespace

void DrawFrameQuads(LayoutFrame& frame, const std::vector<FrameQuadMesh>& meshes, const std::uint8_t alpha) {
    UIRect rect;
    // The tests run in this order so that an empty list or a frame without a rectangle leaves the
    // projection and the render state untouched.
    if (meshes.empty() || !frame.GetRect(rect) || !frame.ApplyDefaultProjection()) return;
    SetFrameQuadRenderState();
    // The alpha fills the top byte over white, so 128 gives 0x80FFFFFF.
    const std::uint32_t colour = static_cast<std::uint32_t>(alpha) << 24 | 0x00FFFFFFu;
    for (const FrameQuadMesh& mesh : meshes) {
        if (mesh.texture == nullptr || mesh.quads.empty()) continue;
        BindTextureForDrawing(mesh.texture.Get(), 0, mesh.blendMode);
        for (const FrameQuad& quad : mesh.quads) {
            // Quad coordinates are offsets from the frame's bottom-left corner: with rect.left 0.1
            // and quad.left 0.02, x0 is 0.12.
            const float x0 = rect.left + quad.left;
            const float x1 = rect.left + quad.right;
            const float y0 = rect.bottom + quad.bottom;
            const float y1 = rect.bottom + quad.top;
            const Vector3 corners[4] = {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}};
            const float texCoords[8] = {quad.u[0], quad.v[0], quad.u[1], quad.v[1],
                                        quad.u[2], quad.v[2], quad.u[3], quad.v[3]};
            // The colour is a single value passed with stride 0, so the four vertices share it;
            // the texture coordinates advance 8 bytes, two floats, per vertex.
            SetVertexArrays(4, corners, sizeof(Vector3), nullptr, 0, &colour, 0, nullptr, 0, texCoords, 8, nullptr,
                            0);
            DrawIndexedPrimitives(kPrimitiveTriangleList, 6, kQuadIndices);
            ReleaseVertexArrays();
        }
    }
}

ModelRef BuildFrameQuadModel(const std::vector<FrameQuadMesh>& meshes, const float z,
                             const std::uint8_t alpha) {
    // Counting first gives the model its size and lets a list without drawable quads return before
    // a model is created. A textured mesh of 9 quads beside an untextured one of 4 counts 9.
    std::size_t quads = 0;
    for (const FrameQuadMesh& mesh : meshes) quads += mesh.texture != nullptr ? mesh.quads.size() : 0;
    if (quads == 0) return nullptr;
    ModelRef model = CreateProceduralModel(static_cast<std::int32_t>(quads));
    for (const FrameQuadMesh& mesh : meshes) {
        if (mesh.texture == nullptr) continue;
        for (const FrameQuad& quad : mesh.quads) AddQuadMesh(*model, quad, z, mesh.texture, mesh.blendMode);
    }
    // AddMesh can add nothing, so the geosets themselves are checked, not the count made above.
    if (model->geosets.empty()) return nullptr;
    // The meshes went in as opaque white; the caller's alpha is applied to the finished model.
    model->SetGeosetAlpha(alpha, true);
    return model;
}

void SetFrameQuadRenderState() {
    SetRenderFlag(kRenderFlagLighting, false);
    SetRenderFlag(kRenderFlagFog, false);
    SetRenderFlag(kRenderFlagCulling, false);
}

// For a frame whose rectangle starts at left 0.2, bottom 0.1, the quad point (0, 0) lands at (0.2,
// 0.1). The zero z offset keeps the depth the model was built with.
Matrix4 FrameQuadPlacement(const LayoutFrame& frame) {
    Matrix4 world = Matrix4::Identity();
    UIRect rect;
    if (frame.GetRect(rect)) PreTranslateMatrix4(world, Vector3{rect.left, rect.bottom, 0.0f});
    return world;
}

TextureRef LoadFrameTexture(const char* const name, const std::uint32_t flags) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    // The data names icons by base name; the file is whichever image kind exists.
    if (CutImageExtension(name) == name) {
        TextureRef texture = LoadTextureByBaseName(name, &flags, 0);
        if (!texture) ReportTextureNotLoaded(name);
        return texture;
    }
    // The kind of the name as given tells SwapImageExtension which extension to replace; a result
    // of 0 skips the second load. The failure report uses the caller's name, not the swapped one.
    const int kind = GetImageKind(name);
    if (TextureRef texture = LoadTextureByName(name, nullptr, flags, 0, 0)) return texture;
    std::array<char, 260> other{};
    TextureRef texture;
    if (SwapImageExtension(name, kind, other.data(), other.size()) != 0)
        texture = LoadTextureByName(other.data(), nullptr, flags, 0, 0);
    if (!texture) ReportTextureNotLoaded(name);
    return texture;
}

}  // namespace tessera
