#include "model/model_instance_stand_in.h"

#include "model/model_cache.h"

namespace tessera {

namespace po = platform::objects;

void StandInModelInstance::PlayAnimation(const std::uint32_t* tokens, std::int32_t count,
                                         std::uint32_t flagsAsked) {
    animationTokens.assign(tokens, tokens + (tokens != nullptr && count > 0 ? count : 0));
    animationFlags = flagsAsked;
}

po::RefPtr<ModelInstance> StandInModelServices::CreateModelInstance(std::int32_t kind) {
    return po::RefPtr<ModelInstance>(new StandInModelInstance(kind));
}

void StandInModelServices::LoadModelWithPlayerColour(ModelInstance& model, const char* path,
                                                     bool /*withAttachmentTags*/, std::uint32_t loadFlags,
                                                     std::int32_t colourPlayer) {
    auto& instance = static_cast<StandInModelInstance&>(model);
    instance.path = path != nullptr ? path : "";
    instance.loadFlags = loadFlags;
    // Instance models always build their collision shapes.
    const ModelLoadOptions options{loadFlags | kLoadCollisionShapes};
    instance.model = path != nullptr && path[0] != '\0' ? ModelCache::Load(path, &options, nullptr) : ModelRef();
    ApplyPlayerColour(model, static_cast<std::uint32_t>(colourPlayer), false);
}

void StandInModelServices::ApplyPlayerColour(ModelInstance& model, std::uint32_t value, bool isIndex) {
    static_cast<StandInModelInstance&>(model).playerColour =
        isIndex ? value : GetPlayerColourIndex(static_cast<std::int32_t>(value));
}

namespace {
StandInModelServices& Services() {
    static StandInModelServices services;
    return services;
}
}  // namespace

void InstallStandInModelServices() {
    SetVisibleModelServices(&Services());
}

void RemoveStandInModelServices() {
    SetVisibleModelServices(nullptr);
}

}  // namespace tessera
