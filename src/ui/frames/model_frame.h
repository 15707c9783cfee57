#pragma once
// A layout frame that shows model instances inside the interface: buttons, portraits, cursors and
// decorations are models placed in a frame's rectangle. Instance 0 is the frame's model; every
// instance is advanced and collected each pass and drawn at once in the frame's turn.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/port.h"
#include "model/model_instance_list.h"
#include "ui/frames/layout_frame.h"

namespace tessera {

class StringIntTable;

// Loads a named model into an instance, its sequence names read through animNames when given
// (a control class's own words), else the game's. The defaults ask the model services, which is
// what the program wants; tests install their own to count or refuse loads.
class ModelFrameLoading {
  public:
    virtual ~ModelFrameLoading() = default;
    virtual void Load(ModelInstance& instance, const char* fileName, const StringIntTable* animNames);
};
using ModelFrameLoadPort = Port<ModelFrameLoading>;
// Loads through the installed port.
void LoadFrameModel(ModelInstance& instance, const char* fileName, const StringIntTable* animNames);

inline constexpr int kNoModelCamera = -1;
inline constexpr std::int32_t kModelAlphaProperty = 6;
inline constexpr std::int32_t kModelScaleProperty = 2;

class ModelFrame : public LayoutFrame {
  public:
    // Holds one reference for the caller.
    static ModelFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    ModelFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // The clamped step advances and collects the instances.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    // Without a model the whole rectangle hits only with state bit 0x02; with one the models'
    // geometry decides.
    bool HitTest(const FrameMouseEvent& event) override;
    void Show() override;
    void Hide() override;
    void OnAlphaChanged() override;
    void Detach() override;
    // The given size, else the extent of instance 0's bounding box.
    float GetWidth() const override;
    float GetHeight() const override;
    void SetScale(float scale) override;

    virtual void OnModelChanged(ModelInstance* /*instance*/) {}
    // A new instance of the model file through the load hook.
    virtual void SetModelByName(const char* fileName, int cameraIndex);
    // The words the class's models name their sequences with; null: the game's.
    virtual const StringIntTable* GetAnimNameTable() { return nullptr; }

    // Instance 0 (or none); with a camera index the model's camera places the frame's models.
    void SetModel(ModelInstance* instance, int cameraIndex);
    std::size_t AddModelInstance(ModelInstance& instance);
    ModelInstance* GetModelFrameInstance() const;
    void SetModelScale(float scale);
    // False and no clamp for a step of about 0.
    bool SetMaxTimeStep(float step);
    void RequestLayout();

    std::size_t InstanceCount() const { return instances_.size(); }
    ModelInstanceList& instanceList() { return *list_; }

  protected:
    ~ModelFrame() override = default;
    // Draws the models through the frame's scene camera inside the frame's own rectangle: the
    // device's viewport is the rectangle for the draw (and given back after) and the camera
    // takes the rectangle's aspect. Without a camera or a rectangle, as Draw. clearDepth starts the
    // rectangle from a clear depth, for a frame drawn over a scene that left nearer depths there.
    void DrawInOwnRectangle(bool clearDepth = false);

  private:
    void ApplyModelScale(ModelInstance* instance) const;
    float BoxExtent(int axis) const;

    std::vector<platform::objects::RefPtr<ModelInstance>> instances_;
    std::unique_ptr<ModelInstanceList> list_ = std::make_unique<ModelInstanceList>(0);
    float modelScale_ = 1.0f;
    bool modelScaleSet_ = false;
    bool clampStep_ = false;
    float maxStep_ = 0.5f;
};

}  // namespace tessera
