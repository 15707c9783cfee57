/*
 * Keeps one built model per lower-cased file name and gives callers copies. Load tries Lookup
 * first; on a miss it reads the file into a loader, builds the model and stores a copy through
 * Insert, while Preload stores the built model itself. Both end in Keep, which records the light
 * switches and turns the lights off, and Lookup puts the recorded switches back on the copy it
 * returns.
 */
#include "model/model_cache.h"

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/lights.h"
#include "gfx/textures.h"
#include "model/model_file.h"
#include "model/model_load_log.h"

namespace tessera {
namespace {

// A null name gives the empty key, and "Tree.MDX" gives "tree.mdx". The cast to unsigned char is
// needed because tolower is undefined for negative char values.
std::string Key(const char* const name) {
    std::string key(name != nullptr ? name : "");
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

struct CacheState {
    std::unordered_map<std::string, ModelRef> entries;
    // The switches each entry's lights were built with: the entry itself is never drawn, so its
    // own lights stay off (else they would light the scene for as long as it is cached), and
    // every copy handed out starts as built.
    std::unordered_map<std::string, std::vector<int>> lightSwitches;
    std::vector<std::string> loading;
};

CacheState& State() {
    static CacheState state;
    return state;
}

void Keep(const std::string& key, ModelRef model) {
    std::vector<int>& switches = State().lightSwitches[key];
    switches.clear();
    for (Light* const light : model->lights) {
        // A null light still takes a place, so switches[i] keeps matching lights[i]. The switch
        // has to be read before it is zeroed, or the recorded value would be lost.
        switches.push_back(light != nullptr ? GetLightSwitch(light) : 0);
        if (light != nullptr) SetLightSwitch(light, 0);
    }
    State().entries[key] = std::move(model);
}

// Reads and builds; the name stays on the loading list meanwhile.
ModelRef ReadAndBuild(const char* name, const ModelLoadOptions* options, ModelLoadLog& log) {
    ModelLoader loader;
    if (!ModelFileReaderPort::Get().Read(name, loader, log)) return ModelRef();
    State().loading.push_back(Key(name));
    ModelRef model = BuildModelFromLoader(loader, options, log);
    // Nested builds have popped their own names by now, so the last one is ours.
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
    // On a hit, options and log go unused: the copy reflects the options its entry was built with.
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
    // The built model is moved in without a copy, since no caller takes one. A failed load stores
    // nothing, so the next request reads the file again.
    if (ModelRef model = ReadAndBuild(name, options, sink)) Keep(Key(name), std::move(model));
    if (log == nullptr) own.Flush();
}

ModelRef ModelCache::Lookup(const char* const name) {
    const std::string key = Key(name);
    const auto found = State().entries.find(key);
    if (found == State().entries.end()) return ModelRef();
    ModelRef copy = Model::Copy(found->second.Get());
    const std::vector<int>& switches = State().lightSwitches[key];
    // Switches go back by index: with {1, 0, 1} recorded, the copy's first and third lights get 1
    // again.
    for (std::size_t i = 0; i < copy->lights.size() && i < switches.size(); ++i) {
        if (copy->lights[i] != nullptr) SetLightSwitch(copy->lights[i], switches[i]);
    }
    return copy;
}

Model* ModelCache::Insert(const char* const name, const Model* const model) {
    const std::string key = Key(name);
    // Replaces an entry already under this name. The returned pointer is not an owning one: it
    // lasts until the name is replaced, evicted or cleared, unless another reference holds the
    // model.
    Keep(key, Model::Copy(model));
    return State().entries[key].Get();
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
    // found->first is the key stored inside the entry, so the entry itself must be erased last.
    State().lightSwitches.erase(found->first);
    State().entries.erase(found);
}

std::size_t ModelCache::Size() {
    return State().entries.size();
}

void ClearModelCache() {
    State().entries.clear();
    State().lightSwitches.clear();
    State().loading.clear();
    ForgetReportedModelFiles();
    ClearTextureCaches();
}

}  // namespace tessera
