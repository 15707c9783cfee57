// The model operations of VisibleAgent (object/classes/game_agent.h) and the defaults of the model
// services (object/classes/visible_model.h).

#include "base/matrix4.h"
#include "base/option_store.h"
#include "object/classes/game_agent.h"
#include "object/classes/visible_model.h"

namespace tessera {

namespace po = platform::objects;

// Without a port implementation that makes instances, agents stay without a model, and the model
// operations below stop at their null tests.
po::RefPtr<ModelInstance> VisibleModelServices::CreateModelInstance(std::int32_t /*kind*/) {
    return nullptr;
}

void VisibleModelServices::LoadModelWithPlayerColour(ModelInstance& /*model*/, const char* /*path*/,
                                                     bool /*withAttachmentTags*/, std::uint32_t /*loadFlags*/,
                                                     std::int32_t /*colourPlayer*/) {}

// By default a player's number is also the colour index.
std::uint32_t VisibleModelServices::GetPlayerColourIndex(std::int32_t player) {
    return static_cast<std::uint32_t>(player);
}

void VisibleModelServices::ApplyPlayerColour(ModelInstance& /*model*/, std::uint32_t /*value*/,
                                             bool /*isIndex*/) {}

// InitModelFromSpec leaves out the scale call when the setup's value equals this one, so by
// default a scale of 0 means none was given.
float VisibleModelServices::DefaultScaleValue() {
    return 0;
}

VisibleModelServices& GetVisibleModelServices() {
    return VisibleModelPort::Get();
}

namespace {

// The flags every model load starts from: low detail unless user option 7 asks for more.
std::uint32_t BaseLoadFlags(std::int32_t& detailOption) {
    // Set first, so that callers see 0 when there is no option store.
    detailOption = 0;
    if (OptionStore* const options = GetOptionStore())
        options->GetNumber(VisibleAgent::kDetailOption, detailOption);
    // The unsigned compare takes in 0 and 1 only. A stored -1 becomes 0xFFFFFFFF and counts as
    // high detail, like 2.
    return static_cast<std::uint32_t>(detailOption) < 2 ? kModelLoadLowDetail : 0;
}

void ShowLoadedModel(ModelInstance& model) {
    model.SetHighFlags(VisibleAgent::kModelShownHighFlags, true);
    model.SetFlags(VisibleAgent::kModelFlags, true);
}

}  // namespace

VisibleAgent::VisibleAgent() = default;
VisibleAgent::~VisibleAgent() = default;

void VisibleAgent::ClearHidden() {
    // The flag is cleared even when there is no model to tell.
    flags &= ~kFlagHidden;
    if (model) model->SetHighFlags(kModelUnhiddenHighFlag, true);
}

// An empty or null path still makes the instance, but neither loads nor colours anything. An
// instance already present is loaded into again, not replaced.
void VisibleAgent::SetModelByPath(const char* path, std::int32_t colourPlayer) {
    VisibleModelServices& services = GetVisibleModelServices();
    if (!model) model = services.CreateModelInstance(kFullModelInstance);
    if (path == nullptr || path[0] == '\0' || !model) return;
    std::int32_t detail = 0;
    services.LoadModelWithPlayerColour(*model, path, false, BaseLoadFlags(detail), colourPlayer);
    // False marks the value as a player number, which is turned into a colour index before it is
    // stored and applied.
    SetPlayerColour(static_cast<std::uint32_t>(colourPlayer), false);
    ShowLoadedModel(*model);
    model->SetSharedAdvance(true);
    AnimationKindFirst(0, 0, 0);
    AnimationKindSecond(4, 0, 0);
}

void VisibleAgent::InitModelFromSpec(const ModelSpec& setup) {
    // The state bits replace the whole flag word, so bits set earlier are lost, the hidden one
    // included.
    flags = setup.stateBits;
    VisibleModelServices& services = GetVisibleModelServices();
    if (!model) model = services.CreateModelInstance(setup.instanceKind);
    // Returning here leaves the flags and perhaps a bare instance; position, colour and animation
    // are not touched.
    if (setup.modelPath == nullptr || setup.modelPath[0] == '\0' || !model) return;
    std::int32_t detail = 0;
    std::uint32_t loadFlags = BaseLoadFlags(detail);
    // The detail part needs both the setup's request and a nonzero option. Option 1 gives low
    // detail together with the detail part, option 2 the detail part alone.
    if (setup.detailFlag != 0 && detail != 0) loadFlags |= kModelLoadDetailPart;
    services.LoadModelWithPlayerColour(*model, setup.modelPath, true, loadFlags, setup.colourPlayer);
    SetPlayerColour(static_cast<std::uint32_t>(setup.colourPlayer), false);
    model->SetSharedAdvance(true);
    model->ApplyTaggedSequences(kSetUpSequenceTag);
    model->SetTimeScale(setup.timeScale);
    if (setup.scaleValue != services.DefaultScaleValue()) model->SetScaledSetting(setup.scaleValue);
    // All bits set means no colour is given, and the model keeps the one it has.
    if (setup.colour != 0xFFFFFFFFu) model->SetColor(setup.colour);
    ShowLoadedModel(*model);
    AnimationKindFirst(0, 0, 0);
    AnimationKindSecond(4, 0, 0);
    model->SetPosition(setup.position);
    Matrix4 rotation;
    // The facing is a turn about the z axis.
    MakeAxisRotation(rotation, Vector3{0, 0, 1}, setup.facing, true);
    model->SetRotation(rotation);
}

void VisibleAgent::ReplaceModel(const char* path, bool clear) {
    // A null path returns before the clear, so the running animations stay. With a path but no
    // model, the clear still happens.
    if (path == nullptr) return;
    if (clear) ClearAnimations();
    // The file goes into the instance the agent has; one without a model has nothing to load into.
    if (!model) return;
    std::int32_t detail = 0;
    std::uint32_t loadFlags = BaseLoadFlags(detail);
    // The instance itself is asked about its detail part, and this must come before the load puts
    // another file into it.
    if (model->HasDetailPart() && detail != 0) loadFlags |= kModelLoadDetailPart;
    GetVisibleModelServices().LoadModelWithPlayerColour(*model, path, true, loadFlags,
                                                        static_cast<std::int32_t>(colourIndex));
    AnimationKindFirst(4, 0, 0);
    model->ApplyTaggedSequences(kSetUpSequenceTag);
}

void VisibleAgent::RequestAnimation(const std::uint32_t* tokens, std::int32_t count,
                                    std::uint32_t animationFlags) {
    if (model) model->PlayAnimation(tokens, count, animationFlags);
}

void VisibleAgent::PlayAnimation(std::uint32_t token, std::uint32_t animationFlags, bool clear) {
    if (clear) ClearAnimations();
    // The token is passed as an array of one. Its address is that of the parameter, so the pointer
    // holds only for the length of this call.
    RequestAnimation(&token, 1, animationFlags);
}

void VisibleAgent::PlayAnimationFlagged(std::uint32_t token, std::uint32_t animationFlags, bool clear) {
    // Sets the lowest flag bit on top of the caller's flags: 0x10 goes on as 0x11.
    PlayAnimation(token, animationFlags | 1u, clear);
}

void VisibleAgent::ForwardModelValue(std::int32_t value) {
    if (model) model->SetSubValue(value);
}

void VisibleAgent::SetPlayerColour(std::uint32_t value, bool isIndex) {
    VisibleModelServices& services = GetVisibleModelServices();
    // Stored whether or not a model exists, so the colour can be applied to one made later.
    colourIndex = isIndex ? value : services.GetPlayerColourIndex(static_cast<std::int32_t>(value));
    // True, because colourIndex already went through the player lookup; false would ask for a
    // second one.
    if (model) services.ApplyPlayerColour(*model, colourIndex, true);
}

}  // namespace tessera
