#pragma once
// A frame that owns whole models (not instances) in its own space; subclasses may generate a
// model from their settings whenever the layout or the settings change. The backdrop frame is
// one; front-end screens use plain ones for decorations.

#include <cstdint>
#include <vector>

#include "base/matrix4.h"
#include "model/model.h"
#include "model/model_cache.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class ModelListFrame : public LayoutFrame {
  public:
    static ModelListFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ModelListFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Loads a model through the model cache and adds it; an empty name or one that does not load
    // adds nothing (the model cache logs why).
    void AddModelByName(const char* fileName, const ModelLoadOptions* options = nullptr);
    // The model takes the frame's alpha, and follows it from then on.
    void AddModel(Model& model);
    Model* GetFirstModel() const { return models_.empty() ? nullptr : models_.front().Get(); }
    std::size_t ModelCount() const { return models_.size(); }
    void RemoveAllModels();

    // Runs after every layout resolution; the base has nothing to build.
    virtual void RebuildContent() {}
    // Drops the models (subclasses also what they generated).
    virtual void ClearContent() { RemoveAllModels(); }

    bool HitTest(const FrameMouseEvent& event) override;
    // Advances and poses every model in the frame's space, seen from the frame's camera.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    void Detach() override;
    void OnAlphaChanged() override;
    void OnRectChanging(const UIRect& newRect) override;

  protected:
    ~ModelListFrame() override = default;
    // The world matrix every model is posed with.
    virtual Matrix4 ModelPlacement() const { return Matrix4::Identity(); }
    // The rectangle of the last layout resolution, null before the first.
    const UIRect* contentRect() const { return rectValid_ ? &rect_ : nullptr; }

  private:
    UIRect rect_;
    bool rectValid_ = false;
    std::vector<ModelRef> models_;
};

}  // namespace tessera
