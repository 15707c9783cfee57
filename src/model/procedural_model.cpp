#include "model/procedural_model.h"

#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/textures.h"

namespace tessera {

namespace {
// A triangle list.
constexpr int kTriangleList = 3;
}  // namespace

bool ProceduralModel::AddMesh(Mesh mesh) {
    if (meshes_.size() >= meshes_.capacity()) return false;
    for (const std::uint16_t index : mesh.indices) {
        if (index >= mesh.positions.size()) return false;
    }
    meshes_.push_back(std::move(mesh));
    return true;
}

std::size_t ProceduralModel::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const Mesh& mesh : meshes_) {
        bytes += sizeof(Mesh) + mesh.positions.size() * sizeof(Vector3) +
                 mesh.normals.size() * sizeof(Vector3) + mesh.texCoords.size() * sizeof(float) +
                 mesh.indices.size() * sizeof(std::uint16_t);
    }
    return bytes;
}

void ProceduralModel::Draw() const {
    for (const Mesh& mesh : meshes_) {
        if (mesh.indices.empty()) continue;
        const TextureRef texture = GetSolidColorTexture(mesh.color);
        BindTextureForDrawing(texture.Get(), 0, 2);
        SetVertexArrays(static_cast<int>(mesh.positions.size()), mesh.positions.data(), sizeof(Vector3),
                        mesh.normals.empty() ? nullptr : mesh.normals.data(), sizeof(Vector3), nullptr, 0,
                        nullptr, 0, mesh.texCoords.empty() ? nullptr : mesh.texCoords.data(),
                        2 * sizeof(float), nullptr, 0);
        DrawIndexedPrimitives(kTriangleList, static_cast<int>(mesh.indices.size()), mesh.indices.data());
        ReleaseVertexArrays();
    }
}

std::unique_ptr<ProceduralModel> CreateProceduralModel(const int meshCount) {
    return std::make_unique<ProceduralModel>(meshCount < 0 ? 0 : meshCount);
}

}  // namespace tessera
