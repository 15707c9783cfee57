#pragma once
// The main window's overview of the current map: the document's minimap picture in the side
// column, the part of the ground the world view sees outlined on it, and the view camera's target
// moved where the user presses or drags on it. The map keeps its proportions: its longer side
// fills the picture and the shorter one is centred, so a press in the margin beside a narrow map
// does nothing while a drag that leaves the map follows its edge.
//
// Fractions of the picture run from its lower-left corner (u to the right, v upward); pointer
// positions arrive in window pixels from the window's top-left corner.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"
#include "editor/app/main_window_layout.h"
#include "world/world_rect.h"

namespace tessera {

namespace platform::toolkit {
struct ToolkitImage;
}

class EditorWorkspace;
class EditorWorldView;
class UndoList;

// Whether a handled command may have changed the map: the undo list took, undid or redid an edit,
// the map became modified without one, or another map (or list) is current. Commands that only
// move the view or change settings leave it unchanged; the minimap's own refresh each interval
// catches anything else.
class MinimapChangeWatch {
  public:
    // True (and the state kept) when the state differs from the last one asked about.
    bool Changed(const EditorWorkspace* workspace, const UndoList* undo);

  private:
    struct State {
        const EditorWorkspace* workspace = nullptr;
        const UndoList* undo = nullptr;
        std::size_t count = 0;
        std::int32_t current = -1;
        const void* action = nullptr;
        bool modified = false;
        friend bool operator==(const State&, const State&) = default;
    };
    State last_;
    bool asked_ = false;
};

// Map fraction to picture fraction: p = map * scale + shift, per axis.
struct MinimapMatrix {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};

class EditorMinimap {
  public:
    static constexpr std::uint32_t kRefreshIntervalMs = 1000;
    // Half the arms of the target's cross, in picture fractions.
    static constexpr float kCrossHalf = 0.003f;
    // Outline mode 1 outlines the seen ground; 0 marks the camera's target.
    static constexpr int kOutlineGround = 1;
    static constexpr int kOutlineTarget = 0;

    EditorMinimap();
    ~EditorMinimap();
    EditorMinimap(const EditorMinimap&) = delete;
    EditorMinimap& operator=(const EditorMinimap&) = delete;

    // Another workspace: the matrices follow its map and the picture is made at once.
    void SetWorkspace(EditorWorkspace* workspace, std::uint32_t nowMs);
    void SetWorldView(const EditorWorldView* view) { worldView_ = view; }
    // Where the picture lies in the window (pixels from the top-left).
    void SetBounds(const PixelRect& bounds) { bounds_ = bounds; }
    const PixelRect& Bounds() const { return bounds_; }

    // The document's minimap options: its markers drawn in, and the playable area alone (the
    // matrices then cover only that); the picture is made again at once.
    void ApplyOptions(bool markers, bool playableOnly, std::uint32_t nowMs);
    void BuildMatrices();
    const MinimapMatrix& Matrix() const { return matrix_; }
    // A picture fraction to a world point; outside the map it is clamped to its edge, which fails
    // (false) unless clamping is allowed.
    bool MinimapToWorld(float u, float v, Vector3& world, bool clampAllowed) const;
    // A world point to a picture fraction; true when no clamping was needed (false at once when it
    // was and clamping is not allowed).
    bool WorldToMinimap(const Vector3& world, float& u, float& v, bool clampAllowed) const;
    // The window point as a picture fraction.
    void WindowToFraction(float x, float y, float& u, float& v) const;
    bool Contains(float x, float y) const;

    // The pointer in window pixels. A press of the left button jumps (true when it did), a move while
    // it is held jumps with clamping, its release ends the drag; other buttons are not the
    // minimap's.
    bool OnMouseDown(int button, float x, float y);
    bool OnMouseMove(float x, float y);
    bool OnMouseUp(int button);
    bool IsDragging() const { return dragging_; }

    // Makes the picture again from the document's minimap; without force at most once per
    // interval (a refresh asked for too early waits for the next update after it).
    void Refresh(bool force, std::uint32_t nowMs);
    bool RefreshPending() const { return refreshPending_; }
    int RefreshCount() const { return refreshes_; }
    // Once a frame: a due refresh, then the outline over the picture.
    void Update(std::uint32_t nowMs);
    void SetOutlineMode(int mode) { outlineMode_ = mode; }
    int OutlineMode() const { return outlineMode_; }
    // The outline's segments, pairs of picture fractions (x, y; z 0).
    const std::array<Vector3, 8>& OutlineVertices() const { return outline_; }
    int OutlineVertexCount() const { return outlineCount_; }
    std::uint32_t OutlineColour() const { return outlineColour_; }
    // The ground under the world view's corners, kept from the last time each met the ground.
    const std::array<Vector3, 4>& GroundCorners() const { return groundCorners_; }

    // The picture shown: the map's pixels with the outline drawn over them (RGBA, top row first).
    const std::shared_ptr<platform::toolkit::ToolkitImage>& Image() const { return image_; }

  private:
    bool PlayableOnly() const;
    WorldRect MapWorldRect() const;
    bool Jump(float x, float y, bool clampAllowed);
    void UpdateOutline();
    void ComposeImage();

    EditorWorkspace* workspace_ = nullptr;
    const EditorWorldView* worldView_ = nullptr;
    PixelRect bounds_;
    MinimapMatrix matrix_;
    std::int32_t mapWidth_ = 0;
    std::int32_t mapHeight_ = 0;
    bool dragging_ = false;
    bool refreshPending_ = false;
    bool refreshedOnce_ = false;
    std::uint32_t lastRefreshMs_ = 0;
    int refreshes_ = 0;
    int outlineMode_ = kOutlineGround;
    std::array<Vector3, 4> groundCorners_{};
    std::array<Vector3, 8> outline_{};
    int outlineCount_ = 0;
    std::uint32_t outlineColour_ = 0;
    std::vector<std::uint32_t> mapPixels_;
    std::shared_ptr<platform::toolkit::ToolkitImage> image_;
};

}  // namespace tessera
