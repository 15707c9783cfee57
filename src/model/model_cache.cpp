#include "model/model_cache.h"

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/textures.h"
#include "model/model_file.h"
#include "model/model_load_log.h"

namespace tessera {
namespace {

std::string Key(const char* const name) {
    std::string key(name != nullptr ? name : "");
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

struct CacheState {
    std::unordered_map<std::string, ModelRef> entries;
    std::vector<std::string> loading;
};

CacheState& State() {
    static CacheState state;
    return state;
}

// Reads and builds; the name stays on the loading list meanwhile.
ModelRef ReadAndBuild(const char* name, const ModelLoadOptions* options, ModelLoadLog& log) {
    ModelLoader loader;
    if (!ModelFileReaderPort::Get().Read(name, loader, log)) return ModelRef();
    State().loading.push_back(Key(name));
    ModelRef model = BuildModelFromLoader(loader, options, log);
    State().loading.pop_back();
    return model;
}

}  // namespace

bool ModelFileReader::Read(const char* const name, ModelLoader& loader, ModelLoadLog& log) {
    return ReadModelFileByName(name, loader, log);
}

bool IsModelLoading(const char* const name) {
    const std::string key = Key(name);
    for (const std::string& loading : State().loading) {
        if (loading == key) return true;
    }
    return false;
}

ModelRef ModelCache::Load(const char* const name, const ModelLoadOptions* const options, ModelLoadLog* const log) {
    if (ModelRef hit = Lookup(name)) return hit;
    ModelLoadLog own;
    ModelLoadLog& sink = log != nullptr ? *log : own;
    ModelRef model = ReadAndBuild(name, options, sink);
    if (model) Insert(name, model.Get());
    if (log == nullptr) own.Flush();
    return model;
}

void ModelCache::Preload(const char* const name, const ModelLoadOptions* const options, ModelLoadLog* const log) {
    if (State().entries.count(Key(name)) != 0) return;
    ModelLoadLog own;
    ModelLoadLog& sink = log != nullptr ? *log : own;
    if (ModelRef model = ReadAndBuild(name, options, sink)) State().entries[Key(name)] = std::move(model);
    if (log == nullptr) own.Flush();
}

ModelRef ModelCache::Lookup(const char* const name) {
    const auto found = State().entries.find(Key(name));
    return found == State().entries.end() ? ModelRef() : Model::Copy(found->second.Get());
}

Model* ModelCache::Insert(const char* const name, const Model* const model) {
    ModelRef& entry = State().entries[Key(name)];
    entry = Model::Copy(model);
    return entry.Get();
}

void ModelCache::Evict(const char* const name, const bool evictTextures) {
    const auto found = State().entries.find(Key(name));
    if (found == State().entries.end()) return;
    if (evictTextures && found->second) {
        const Model& model = *found->second;
        model.ForEachMaterialTextures(
            [](std::size_t, const std::vector<MaterialTextureRecord>& layers, void*) {
                for (const MaterialTextureRecord& layer : layers) {
                    for (const TextureRef& texture : layer.textures) {
                        if (texture) EvictTexture(texture.Get());
                    }
                }
                return 1;
            },
            nullptr);
        for (const ParticleEmitterSettings& particle : model.particleEmitters) {
            if (particle.texture) EvictTexture(particle.texture.Get());
        }
    }
    State().entries.erase(found);
}

std::size_t ModelCache::Size() {
    return State().entries.size();
}

void ClearModelCache() {
    State().entries.clear();
    State().loading.clear();
    ForgetReportedModelFiles();
    ClearTextureCaches();
}

}  // namespace tessera
