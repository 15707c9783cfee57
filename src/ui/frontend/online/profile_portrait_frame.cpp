#include "ui/frontend/online/profile_portrait_frame.h"

#include <cstdint>

#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "sim/units/types/unit_names.h"

namespace tessera {
namespace {

// The animation words of a portrait: its own portrait stand where the model has one.
constexpr std::uint32_t kPortraitWord = 10;
constexpr std::uint32_t kStandWord = 4;
static_assert(unit_names::kAnimKindWords[4].value == kStandWord &&
              unit_names::kAnimKindWords[10].value == kPortraitWord);

}  // namespace

ProfilePortraitFrame::ProfilePortraitFrame(Frame* const parent) : ModelFrame(parent, 0, 0) {}

void ProfilePortraitFrame::ShowModel(const std::string& path) {
    if (path == model_ && GetModelFrameInstance() != nullptr) return;
    SetModel(nullptr, kNoModelCamera);
    SetCamera(nullptr);  // the next model brings its own camera, or none
    model_.clear();
    if (path.empty()) return;
    const auto instance = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    if (instance == nullptr) return;
    GetVisibleModelServices().LoadModelWithPlayerColour(*instance, path.c_str(), false, kModelLoadDetailPart,
                                                        0);
    auto* const scene = dynamic_cast<SceneModelInstance*>(instance.Get());
    const std::uint32_t word =
        scene != nullptr && scene->HasAnimation(&kPortraitWord, 1, 0) ? kPortraitWord : kStandWord;
    instance->PlayAnimation(&word, 1, 0);
    SetModel(instance.Get(), 0);
    model_ = path;
}

bool ProfilePortraitFrame::DrawsModel() const {
    return GetModelFrameInstance() != nullptr && GetCamera() != nullptr;
}

void ProfilePortraitFrame::Draw() {
    // The backdrop's scene has left its depths behind the screen: inside the rectangle the
    // portrait starts from a clear depth, or the nearer backdrop would hide it.
    if (DrawsModel()) DrawInOwnRectangle(true);
}

}  // namespace tessera
