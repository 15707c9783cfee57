// The saved record of a model instance.
#include <algorithm>

#include "model/scene_model_instance.h"

namespace tessera {

namespace po = platform::objects;

namespace {
constexpr std::uint32_t kSavedNameLimit = 1024;
}

void SceneModelInstance::Save(const SceneModelInstance* const instance, po::MemoryStream& stream) {
    if (instance == nullptr || instance->modelName_.empty()) {
        stream.WriteText("");
        return;
    }
    const Model* const model = instance->model_.Get();
    stream.WriteText(instance->modelName_.c_str());
    stream.WriteUInt32(instance->flags_);
    stream.WriteInt16(instance->currentSequence_);
    stream.WriteUInt8(static_cast<std::uint8_t>(instance->GetAlpha()));
    stream.WriteUInt32(instance->GetColor());
    stream.WriteFloat(instance->GetScale());
    stream.WriteFloat(instance->GetAnimationSpeed());
    stream.WriteInt32(instance->GetAnimationToken());
    stream.WriteInt32(model != nullptr ? model->GetSequenceTime() : 0);
    stream.WriteUInt32(model != nullptr ? static_cast<std::uint32_t>(model->GetTransitionTime()) : 0);
    stream.WriteUInt8(model != nullptr && model->IsTransitionEnabled() ? 1 : 0);
    instance->queue_.Write(stream);
}

po::RefPtr<SceneModelInstance> SceneModelInstance::Load(po::MemoryStream& stream,
                                                        const StringIntTable* const sequenceNames,
                                                        const StringIntTable* const attachmentNames,
                                                        const StringIntTable* const nodeNames) {
    char name[kSavedNameLimit] = {};
    if (!stream.ReadText(name, kSavedNameLimit) || name[0] == '\0') return {};
    const std::uint32_t flags = stream.ReadUInt32();
    const std::int16_t sequence = stream.ReadInt16();
    const std::uint8_t alpha = stream.ReadUInt8();
    const std::uint32_t colour = stream.ReadUInt32();
    const float scale = stream.ReadFloat();
    const float speed = stream.ReadFloat();
    const std::int32_t token = stream.ReadInt32();
    const std::int32_t time = stream.ReadInt32();
    const std::uint32_t transitionTime = stream.ReadUInt32();
    const std::uint8_t transitionOn = stream.ReadUInt8();
    if (stream.Failed()) return {};

    auto instance = Create((flags & kInstanceFullForm) != 0);
    instance->SetModel(name, sequenceNames, attachmentNames, nodeNames, 0);
    // A damaged queue leaves the instance with an empty one (and the stream failed for the
    // caller): the model and its look are still the saved ones.
    instance->queue_.Read(stream);
    // The form is the one the instance was made as; the other bits are the saved ones.
    instance->flags_ = (flags & ~(kInstanceFullForm | kInstancePlainForm)) |
                       (instance->flags_ & (kInstanceFullForm | kInstancePlainForm));
    instance->currentSequence_ = sequence;
    instance->SetAlpha(alpha);
    instance->SetColor(colour);
    instance->SetScale(scale);
    instance->SetAnimationSpeed(speed);
    instance->SetAnimationToken(token);
    if (Model* const model = instance->model_.Get()) {
        std::int32_t shown = sequence < 0 ? 0 : sequence;
        if (shown >= model->GetSequenceCount()) {
            shown = 0;
            instance->currentSequence_ = kSequenceChooseAgain;
        }
        model->SetSequence(shown, 0);
        model->SetAnimationTime(shown, time);
        // A time past the animation object's range counts as none, and so leaves the transition off.
        if (transitionTime != 0) model->SetTransitionTime(static_cast<std::int32_t>(transitionTime));
        model->SetTransitionEnabled(transitionOn != 0 && transitionTime != 0 &&
                                    model->GetTransitionTime() > 0);
    }
    return instance;
}

}  // namespace tessera
