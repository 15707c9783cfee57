#include "model/model_instance_stand_in.h"

#include <algorithm>

#include "gfx/textures.h"
#include "model/model_cache.h"

namespace tessera {

namespace po = platform::objects;

namespace {
// Without a model this does nothing; the stored values wait in the instance until a load calls it
// again.
void ApplyLook(StandInModelInstance& instance) {
    Model* const model = instance.model.Get();
    if (model == nullptr) return;
    for (GeosetColor& c : model->colours) c.tint = instance.colour;
    // Alpha is a 32-bit value, so it is capped before scaling to 0..1: 300 becomes 255 and gives
    // 1.0, 51 gives 0.2.
    for (std::size_t i = 0; i < model->colours.size(); ++i)
        model->SetGeosetAlpha(i, static_cast<float>(std::min<std::uint32_t>(instance.alpha, 255)) / 255.0f);
    if (instance.replaceableTexture != nullptr) {
        model->SetReplaceableTexture(instance.replaceableTextureId,
                                     TextureRef(const_cast<po::RefObject*>(instance.replaceableTexture)), true);
    }
}
}  // namespace

StandInModelInstance::StandInModelInstance(const std::int32_t kind) : kind(kind) {}

StandInModelInstance::~StandInModelInstance() = default;

void StandInModelInstance::SetAlpha(const std::uint32_t value) {
    alpha = value;
    ApplyLook(*this);
}

void StandInModelInstance::SetColor(const std::uint32_t value) {
    colour = value;
    ApplyLook(*this);
}

void StandInModelInstance::SetReplaceableTexture(const po::RefObject* const texture, const std::int32_t id) {
    replaceableTexture = texture;
    replaceableTextureId = id;
    ApplyLook(*this);
}

void StandInModelInstance::PlayAnimation(const std::uint32_t* tokens, std::int32_t count,
                                         std::uint32_t flagsAsked) {
    // A null pointer or a count of zero or less makes an empty range, which clears the tokens of
    // the previous call.
    animationTokens.assign(tokens, tokens + (tokens != nullptr && count > 0 ? count : 0));
    animationFlags = flagsAsked;
}

po::RefPtr<ModelInstance> StandInModelServices::CreateModelInstance(std::int32_t kind) {
    return po::RefPtr<ModelInstance>(new StandInModelInstance(kind));
}

void StandInModelServices::LoadModelWithPlayerColour(ModelInstance& model, const char* path,
                                                     bool /*withAttachmentTags*/, std::uint32_t loadFlags,
                                                     std::int32_t colourPlayer) {
    // The cast is unchecked: the instance must be one that CreateModelInstance of this class made.
    auto& instance = static_cast<StandInModelInstance&>(model);
    instance.path = path != nullptr ? path : "";
    // Keeps the flags as the caller gave them; the collision bit goes only into the options for
    // the cache.
    instance.loadFlags = loadFlags;
    // Instance models always build their collision shapes.
    const ModelLoadOptions options{loadFlags | kLoadCollisionShapes};
    // A null or empty path skips the cache and drops any model held before.
    instance.model = path != nullptr && path[0] != '\0' ? ModelCache::Load(path, &options, nullptr) : ModelRef();
    ApplyLook(instance);
    ApplyPlayerColour(model, static_cast<std::uint32_t>(colourPlayer), false);
}

void StandInModelServices::ApplyPlayerColour(ModelInstance& model, std::uint32_t value, bool isIndex) {
    // An index is stored as it is; otherwise the value is a player number, cast back to signed
    // before the lookup, so a negative number survives the trip through unsigned.
    static_cast<StandInModelInstance&>(model).playerColour =
        isIndex ? value : GetPlayerColourIndex(static_cast<std::int32_t>(value));
}

namespace {
StandInModelServices& Services() {
    // Built on first use and kept until the program ends, so the pointer given to the port stays
    // valid between tests.
    static StandInModelServices services;
    return services;
}
}  // namespace

void InstallStandInModelServices() {
    VisibleModelPort::Set(&Services());
}

void RemoveStandInModelServices() {
    VisibleModelPort::Set(nullptr);
}

}  // namespace tessera
