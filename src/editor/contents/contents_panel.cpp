/*
 * Holds back a tab panel's work until its tab is current. Changes of workspace and calls to
 * Refresh act at once on an active panel and otherwise set a flag, which SetActive later works
 * off.
 */
#include "editor/contents/contents_panel.h"

namespace tessera {

ContentsPanel::ContentsPanel(ContentsWindow* const owner, platform::toolkit::WidgetWindow& parent,
                             const int controlId)
    : owner_(owner), parent_(parent), controlId_(controlId) {}

void ContentsPanel::SetActive(const bool active) {
    if (active == active_) return;
    active_ = active;
    if (active_ && rebuildPending_) {
        Rebuild();
        rebuildPending_ = false;
    }
    // The rebuild goes first, so a pending update runs on the new content, and OnActiveChanged
    // comes after both.
    if (updatePending_) Refresh();
    OnActiveChanged();
}

void ContentsPanel::SetArea(const PanelArea& area) {
    if (area == area_) return;
    area_ = area;
    OnAreaChanged();
}

void ContentsPanel::SetWorkspace(EditorWorkspace* const workspace) {
    if (workspace == workspace_) return;
    workspace_ = workspace;
    if (active_) {
        Rebuild();
    } else {
        rebuildPending_ = true;
    }
}

void ContentsPanel::Refresh() {
    if (active_) {
        Update();
        updatePending_ = false;
    } else {
        updatePending_ = true;
    }
}

}  // namespace tessera
