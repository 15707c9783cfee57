#pragma once
// For the tests of ghosts and of the effects' view passes: ghost view services that record what
// they are asked, with stand-in copies of the models they copy.

#include <cstddef>
#include <string>
#include <vector>

#include "model/model_instance_stand_in.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera::testing {

// Ghost view services that record what they are asked, with stand-in copies of models.
class RecordingGhostView final : public UnitView {
  public:
    platform::objects::RefPtr<ModelInstance> CopyModel(const ModelInstance& model) override {
        const auto* const source = dynamic_cast<const StandInModelInstance*>(&model);
        auto* const copy = new StandInModelInstance(source != nullptr ? source->kind : 0);
        if (source != nullptr) copy->path = source->path;
        copies.emplace_back(copy);
        log.push_back("copy " + copy->path);
        return copies.back();
    }
    void PlayAnimationKind(ModelInstance& model, std::int32_t kind) override {
        log.push_back("play " + std::to_string(kind) + " on copy " + std::to_string(CopyIndex(model)));
    }
    void StopAnimation(ModelInstance& model) override {
        log.push_back("stop copy " + std::to_string(CopyIndex(model)));
    }
    void AttachModelToPoint(ModelInstance& parent, const std::uint32_t*, std::int32_t count,
                            ModelInstance&) override {
        log.push_back("attach to copy " + std::to_string(CopyIndex(parent)) + " with " +
                      std::to_string(count));
    }
    void SetDestructableGroundMark(TypeCode, std::int32_t classValue, const Vector3&, bool on) override {
        log.push_back(std::string(on ? "lay" : "lift") + " class " + std::to_string(classValue));
    }
    void GhostAdded(WidgetGhost& ghost) override {
        log.push_back("added " + std::to_string(ghost.playerMask));
    }
    void GhostRemoved(WidgetGhost& ghost) override {
        log.push_back("removed " + std::to_string(ghost.playerMask));
    }

    // The copy's number, or -1 for another model.
    int CopyIndex(const ModelInstance& model) const {
        for (std::size_t i = 0; i < copies.size(); ++i) {
            if (copies[i].Get() == &model) return static_cast<int>(i);
        }
        return -1;
    }
    StandInModelInstance& Copy(std::size_t i) { return static_cast<StandInModelInstance&>(*copies.at(i)); }

    std::vector<platform::objects::RefPtr<ModelInstance>> copies;
    std::vector<std::string> log;
};

}  // namespace tessera::testing
