#pragma once
// The base of the contents window's ten tab panels. A panel that is not the current tab does no
// work: it only notes that an update (or, after a change of map, a rebuild) is due, and catches up
// when its tab becomes current.

#include <cstdint>

#include "platform/toolkit/widget_event.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}

class CompoundUndoAction;
class ContentsWindow;
class EditorWorkspace;

struct PanelArea {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const PanelArea&, const PanelArea&) = default;
};

class ContentsPanel {
  public:
    ContentsPanel(ContentsWindow* owner, platform::toolkit::WidgetWindow& parent, int controlId);
    virtual ~ContentsPanel() = default;
    ContentsPanel(const ContentsPanel&) = delete;
    ContentsPanel& operator=(const ContentsPanel&) = delete;

    // Every event the window hears while built, for the current tab's panel.
    virtual void HandleEvent(const platform::toolkit::WidgetEvent& /*event*/) {}
    virtual void Rebuild() {}
    virtual void Update() {}
    // The map may have changed.
    virtual void MarkChanged() {}
    virtual bool IsCommandEnabled(std::int32_t /*command*/) const { return false; }
    virtual void RunCommand(std::int32_t /*command*/, CompoundUndoAction* /*undo*/) {}
    // Another tab asks this one to show the entry.
    virtual bool SelectEntry(std::int32_t /*kind*/, std::int32_t /*id*/) { return false; }

    void SetActive(bool active);
    void SetArea(const PanelArea& area);
    void SetWorkspace(EditorWorkspace* workspace);
    // The current panel updates; any other notes that it is due.
    void Refresh();

    bool IsActive() const { return active_; }
    const PanelArea& Area() const { return area_; }
    EditorWorkspace* Workspace() const { return workspace_; }
    int ControlId() const { return controlId_; }
    bool UpdatePending() const { return updatePending_; }
    bool RebuildPending() const { return rebuildPending_; }

  protected:
    virtual void OnActiveChanged() {}
    virtual void OnAreaChanged() {}
    ContentsWindow* Owner() const { return owner_; }
    platform::toolkit::WidgetWindow& Parent() const { return parent_; }

  private:
    ContentsWindow* owner_;
    platform::toolkit::WidgetWindow& parent_;
    int controlId_;
    bool active_ = false;
    PanelArea area_;
    EditorWorkspace* workspace_ = nullptr;
    bool updatePending_ = false;
    bool rebuildPending_ = false;
};

}  // namespace tessera
