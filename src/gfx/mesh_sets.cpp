#include "gfx/mesh_sets.h"

#include <cctype>
#include <map>

#include "base/message_log.h"
#include "base/standard_colors.h"
#include "gfx/textures_by_name.h"

namespace tessera {
namespace {

constexpr int kOpaqueColourIndex = 2;
constexpr int kLogLevel = 3;

struct MeshState {
    std::map<std::string, MeshSet> cache;
};

MeshState& State() {
    static MeshState state;
    return state;
}

std::string PathKey(const char* const path) {
    std::string key(path);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Collects the reader's message for the log.
class CollectingSink : public ReportSink {
  public:
    void Report(int /*level*/, const char* const text) override {
        if (text != nullptr) message += text;
    }
    std::string message;
};

std::int32_t GroupKind(const std::int32_t type) {
    return type == 4 ? 3 : type == 5 ? 4 : 0;
}

TextureRef LayerTexture(const ModelGeometry::Texture* const texture) {
    if (texture != nullptr && !texture->fileName.empty()) {
        if (TextureRef loaded = LoadTextureByBaseName(texture->fileName.c_str(), nullptr, 0)) return loaded;
    }
    return CloneTexture(GetCachedOpaqueColorTexture(kOpaqueColourIndex));
}

int Convert(const ModelGeometry& model, MeshSet& out) {
    out.meshes.clear();
    out.meshes.resize(model.geosets.size());
    for (std::size_t j = 0; j < model.geosets.size(); ++j) {
        const ModelGeometry::Geoset& geoset = model.geosets[j];
        MeshRecord& mesh = out.meshes[j];
        mesh.positions = geoset.positions;
        mesh.workingPositions = geoset.positions;
        mesh.normals = geoset.normals;
        // Groups take consecutive runs of the index list; a run past its end is cut there.
        std::size_t at = 0;
        for (const ModelGeometry::Group& group : geoset.groups) {
            MeshPrimitiveGroup converted;
            converted.kind = GroupKind(group.type);
            const std::size_t count = group.indexCount > 0 ? static_cast<std::size_t>(group.indexCount) : 0;
            const std::size_t end = std::min(geoset.indices.size(), at + count);
            converted.indices.assign(geoset.indices.begin() + static_cast<std::ptrdiff_t>(at),
                                     geoset.indices.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
            mesh.groups.push_back(std::move(converted));
        }
        if (geoset.material < 0 || static_cast<std::size_t>(geoset.material) >= model.materials.size()) continue;
        for (const ModelGeometry::Layer& layer : model.materials[static_cast<std::size_t>(geoset.material)]) {
            const bool named = layer.texture >= 0 && static_cast<std::size_t>(layer.texture) < model.textures.size();
            const ModelGeometry::Texture* const texture =
                named ? &model.textures[static_cast<std::size_t>(layer.texture)] : nullptr;
            MeshLayer converted;
            converted.texture = LayerTexture(texture);
            converted.key = texture != nullptr ? texture->key : 0;
            if (layer.coordinateSet >= 0 && static_cast<std::size_t>(layer.coordinateSet) < geoset.coordinateSets.size())
                converted.coordinates = geoset.coordinateSets[static_cast<std::size_t>(layer.coordinateSet)];
            mesh.layers.push_back(std::move(converted));
        }
    }
    return 1;
}

}  // namespace

int GetMeshSet(const char* const path, MeshSet& out) {
    if (path == nullptr) return 0;
    const std::string key = PathKey(path);
    const auto found = State().cache.find(key);
    if (found != State().cache.end()) {
        out = found->second;
        return 1;
    }
    out = MeshSet{};
    int result = 0;
    if (std::unique_ptr<ModelGeometryReader> reader = ModelGeometryReaderPort::Get().MakeReader()) {
        CollectingSink sink;
        result = reader->Read(path, sink, [&out](const ModelGeometry& model) { return Convert(model, out); });
        if (!sink.message.empty()) LogMessageF(kLogLevel, "%s: %s", path, sink.message.c_str());
    }
    // Kept even when the read failed, so a failing path is not read again.
    State().cache[key] = out;
    return result;
}

void SetMeshLayerTexture(MeshSet& set, const TextureRef& texture, const std::int32_t key) {
    for (MeshRecord& mesh : set.meshes) {
        for (MeshLayer& layer : mesh.layers) {
            if (layer.key == key) layer.texture = texture;
        }
    }
}

std::uint64_t MeshSetBytes(const MeshSet& set) {
    std::uint64_t bytes = 40;
    for (const MeshRecord& mesh : set.meshes) {
        bytes += 96 + 12 * (mesh.positions.size() + mesh.workingPositions.size() + mesh.normals.size()) +
                 8 * mesh.spareCount;
        for (const MeshLayer& layer : mesh.layers) bytes += 24 + 8 * layer.coordinates.size();
        for (const MeshPrimitiveGroup& group : mesh.groups) bytes += 24 + 2 * group.indices.size();
    }
    return bytes;
}

std::uint64_t MeshCacheBytes() {
    std::uint64_t bytes = 0;
    for (const auto& [path, set] : State().cache) bytes += MeshSetBytes(set);
    return bytes;
}

void ClearMeshCache() {
    State().cache.clear();
}

}  // namespace tessera
