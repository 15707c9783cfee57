#pragma once
// The model cache: one copy of every model loaded by name (names compare without regard to
// case); every load hands out a copy of its own. A load reads the file into a ModelLoader and
// builds the model from it (model_build.cpp).
#include <cstdint>
#include <functional>

#include "base/port.h"
#include "model/model.h"

namespace tessera {

class ModelLoadLog;

// Load flags.
inline constexpr std::uint32_t kLoadShowNormals = 0x1;
inline constexpr std::uint32_t kLoadComposite = 0x8;
inline constexpr std::uint32_t kLoadCollisionShapes = 0x10;
inline constexpr std::uint32_t kLoadMapCameraNames = 0x20;
inline constexpr std::uint32_t kLoadReplaceBlend2 = 0x40;
inline constexpr std::uint32_t kLoadNoAnimation = 0x80;
inline constexpr std::uint32_t kLoadNoLights = 0x100;

struct ModelLoadOptions {
    std::uint32_t flags = 0;
    // With kLoadMapCameraNames: camera j of the model is the one named names[j].
    const char* const* cameraNames = nullptr;
    std::int32_t cameraNameCount = 0;
};

// What reads a named file into a fresh loader; the defaults read our model files from the data
// archives. Tests install a reader of their own.
class ModelFileReader {
  public:
    virtual ~ModelFileReader() = default;
    virtual bool Read(const char* name, ModelLoader& loader, ModelLoadLog& log);
};
using ModelFileReaderPort = Port<ModelFileReader>;

class ModelCache {
  public:
    // The built model (the first load of a name) or a copy of the cached one; null when the file
    // does not read or the build fails (nothing is cached then). A null log writes the messages
    // to the message log.
    static ModelRef Load(const char* name, const ModelLoadOptions* options, ModelLoadLog* log);
    static void Preload(const char* name, const ModelLoadOptions* options, ModelLoadLog* log);
    static ModelRef Lookup(const char* name);
    // Stores a copy of model under the name and returns it (the cache's own).
    static Model* Insert(const char* name, const Model* model);
    static void Evict(const char* name, bool evictTextures);
    static std::size_t Size();
};
void ClearModelCache();

// Builds a model from a filled loader; null (messages in the log) when a step fails. name is the
// model's own file name, refused where a sub-model or model emitter names it again.
ModelRef BuildModelFromLoader(const ModelLoader& loader, const ModelLoadOptions* options, ModelLoadLog& log);

// The names whose builds are running now, innermost last (a load that names one of them would
// never end). Used by the build of sub-models.
bool IsModelLoading(const char* name);

}  // namespace tessera
