#pragma once
// The world view of the editor's main window: the rectangle in which the current workspace's map
// is drawn through its view camera, optionally cut to a fixed aspect, the fractions of that
// rectangle that picking asks for, the scroll commands of a pointer near its edges, and the
// camera commands of the keys, drags and wheel, handed to the workspace's view camera.
//
// Rectangles are {bottom, left, top, right} in frame units: window pixels with y growing upward
// from the window's bottom edge. Pointer positions arrive in window units: pixels from the top-left.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/app/editor_command_ids.h"
#include "editor/app/input_dispatcher.h"
#include "editor/app/main_window_layout.h"
#include "editor/document/layer_selection.h"
#include "editor/document/tool_record.h"

namespace tessera {

class BackdropModel;
class EditorWorkspace;
class LightingModel;

struct ViewRect {
    float bottom = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

// Command ids of the edge scroll: toward the top, bottom, right and left edge of the view (the
// view camera carries them out).
inline constexpr std::int32_t kScrollTowardTop = command_ids::kCameraStepUp;
inline constexpr std::int32_t kScrollTowardBottom = command_ids::kCameraStepDown;
inline constexpr std::int32_t kScrollTowardRight = command_ids::kCameraStepRight;
inline constexpr std::int32_t kScrollTowardLeft = command_ids::kCameraStepLeft;

class EditorWorldView final : public DispatcherClient, public LayerView {
  public:
    // The view's shape that keep aspect holds, the shape of the relative rectangle, and the width of
    // the edge scroll bands (frame units).
    static constexpr float kViewAspect = 4.0f / 3.0f;
    static constexpr float kRelativeAspect = 4.0f / 3.0f;
    static constexpr float kEdgeMargin = 12.0f;

    explicit EditorWorldView(InputDispatcher& dispatcher);
    ~EditorWorldView() override;
    EditorWorldView(const EditorWorldView&) = delete;
    EditorWorldView& operator=(const EditorWorldView&) = delete;

    // Another workspace: its scene models are made again at the next draw.
    void SetWorkspace(EditorWorkspace* workspace);
    EditorWorkspace* Workspace() const { return workspace_; }
    void SetKeepAspect(bool on) { keepAspect_ = on; }
    bool KeepAspect() const { return keepAspect_; }

    // The layout resolved: the view's rectangle in the window's pixels, and the window's size.
    void SetBounds(const PixelRect& bounds, int windowWidth, int windowHeight);
    // Null while the view has no rectangle.
    ViewRect GetScreenRect() const;
    ViewRect GetRelativeRect() const;
    // Frame units of a pointer position in window units, and back.
    void WindowToFrame(float& x, float& y) const;
    // The point becomes fractions of the screen rectangle (u from the left, v from the bottom):
    // true only inside it, its edges included.
    bool ScreenToViewFraction(float& x, float& y) const;
    // A pointer inside the bands along the edges (the edges themselves excluded) scrolls.
    void CheckEdgeScroll(float x, float y) const;
    // The ray from the eye through a pointer position in window units (false outside the view or
    // without a camera), and the first point of the map's ground it meets.
    bool ScreenToRay(float x, float y, Vector3& start, Vector3& direction) const override;
    bool ScreenToGround(float x, float y, Vector3& ground) const override;

    // Once a frame, before the draw: the step the scene advances by is the smaller of the frame
    // step and the time since the last update, so a long pause does not jump the scene.
    void Update(float frameSeconds, std::uint32_t nowMs);
    // Draws the workspace's map with its camera into the screen rectangle (the device's viewport
    // set to it by the caller); nothing without a workspace, a document or a camera.
    void Draw();
    float LastStep() const { return step_; }
    // The map lit by its lighting models (command 140 and the light switch), and the backdrop's
    // model number (preference 24).
    void SetLighting(bool on) { lighting_ = on; }
    bool IsLighting() const { return lighting_; }
    void SetBackdropNumber(int number);
    // Made at the first draw with a workspace; null before.
    BackdropModel* Backdrop() const { return backdrop_.get(); }
    LightingModel* GroundLight() const { return groundLight_.get(); }
    LightingModel* ObjectLight() const { return objectLight_.get(); }
    // The scene models made and placed for the workspace's camera and time of day, as a draw does.
    void UpdateSceneModels(float step);

    // The camera commands: the drags' and wheel's movement handed to the workspace's view camera;
    // the pointer command's clicks and drags go to the workspace's tool application.
    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;
    // The palette's tool that clicks apply (none: clicks only select and put pasted objects down).
    void SetTool(const ToolRecord& tool) { tool_ = tool; }
    const ToolRecord& Tool() const { return tool_; }

  private:
    ViewRect AdjustViewRect(ViewRect rect, bool relative) const;
    int ApplyPointer(const InputRecord* record, std::unique_ptr<UndoAction>& undo);
    void MakeSceneModels();

    InputDispatcher& dispatcher_;
    EditorWorkspace* workspace_ = nullptr;
    bool keepAspect_ = false;
    ViewRect bounds_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool haveStamp_ = false;
    std::uint32_t stampMs_ = 0;
    float step_ = 0.0f;
    bool lighting_ = true;
    int backdropNumber_ = 0;
    ToolRecord tool_;
    std::unique_ptr<BackdropModel> backdrop_;
    std::unique_ptr<LightingModel> groundLight_;
    std::unique_ptr<LightingModel> objectLight_;
};

// The backdrop model of a number (the scene's backdrop section of the string table), and the two
// lighting models, the ground's and the placed objects'.
std::string BackdropModelFile(int number);
std::string LightingModelFile(bool objects);
// The models' clock for a time of day in hours.
float SceneModelTime(float hours);

}  // namespace tessera
