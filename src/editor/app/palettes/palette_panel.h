#pragma once
// One page of a tool palette: the base links the page with the open map's workspace and the shared
// brush state, and carries the protocol by which the page's choice travels (reported after every
// change of the user's, cleared and given back when the user switches to choosing nothing). The
// update lock keeps the page's own programmatic changes from echoing back as user choices.

#include <cstdint>
#include <functional>
#include <string>

#include "editor/app/palettes/palette_choice.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}
class BrushState;
class EditorWorkspace;

class PalettePanel {
  public:
    PalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    virtual ~PalettePanel() = default;
    PalettePanel(const PalettePanel&) = delete;
    PalettePanel& operator=(const PalettePanel&) = delete;

    void SetWorkspace(EditorWorkspace* workspace);
    EditorWorkspace* Workspace() const { return workspace_; }
    void SetBrushState(BrushState* brush);
    BrushState* Brush() const { return brush_; }
    // Heard after every reported change of the choice (the palette set's way to the world view).
    void SetChoiceListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // Icons by preference 23: 0, 1, 2 pick a size from the palette's layout section, else 32.
    void ApplyIconSizePreference();
    int IconSize() const { return iconSize_; }

    void NotifyChoiceChanged(bool refreshRemembered);
    void SetNoChoice(bool noChoice, bool notify);
    // release false takes the lock, true gives it back (never below 0).
    void ChangeUpdateLock(bool release);
    bool IsUpdateUnlocked() const { return lockCount_ == 0; }
    const ChoiceRecord& RememberedChoice() const { return remembered_; }

    virtual void GetChoice(ChoiceRecord& /*record*/) const {}
    virtual void ApplyChoice(const ChoiceRecord& /*record*/, std::int32_t /*flag*/) {}
    virtual void DestroyControls() {}
    virtual void ResetChoice() {}
    virtual void SelectEntry(std::int32_t /*index*/) {}
    virtual void SetPlacementOptions(bool /*toggle*/, std::int32_t /*mode*/) {}
    virtual void SetBrushSize(std::int32_t /*size*/) {}
    virtual void SetBrushShape(std::int32_t /*shape*/) {}
    virtual void ClearChoice(bool /*notify*/) {}
    // -1: the page has no notion of it.
    virtual std::int32_t IsNoChoice() const { return -1; }
    virtual std::int32_t GetIndexChoice() const { return -1; }
    virtual std::int32_t GetBrushSize() const { return -1; }
    virtual std::int32_t GetBrushShape() const { return 0; }
    virtual int OnBrushStateChanged() { return 0; }
    virtual void Resize(int /*width*/, int /*height*/) {}
    virtual void OnPaletteClosing() {}
    virtual void OnPreferencesChanged() {}
    virtual void OnIconSizeChanged() {}
    virtual void OnObjectTypesChanged() {}
    virtual void SetActive(bool /*active*/) {}
    virtual void OnWorkspaceChanged(EditorWorkspace* /*previous*/) {}
    // Once a frame, for pages that follow what changes outside them.
    virtual void Poll() {}
    // A menu entry of one of the panel's controls was chosen; 1 when the panel took it.
    virtual int OnMenuCommand(std::int32_t /*command*/) { return 0; }

  protected:
    platform::toolkit::WidgetWindow& Parent() const { return parent_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }

  private:
    platform::toolkit::WidgetWindow& parent_;
    int originX_;
    int originY_;
    EditorWorkspace* workspace_ = nullptr;
    BrushState* brush_ = nullptr;
    int iconSize_ = 32;
    ChoiceRecord remembered_;
    int lockCount_ = 0;
    std::function<void()> listener_;
};

// The section of the palettes' sizes and texts.
inline constexpr const char* kToolPaletteLayout = "ToolPalette";
// A text of the palettes; a missing key shows as itself.
std::string PaletteText(const char* key);

}  // namespace tessera
