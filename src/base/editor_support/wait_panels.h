#pragma once
// The editor's wait panel: a small panel with two text lines (or a progress display) and the wait
// cursor, shown between BeginWaitPanel and the matching EndWaitPanel. Calls nest; the panel goes
// away at the outermost EndWaitPanel. Every call does nothing while wait panels are disabled
// (start-up disables them) or before BeginWaitPanel. Texts may be string references: they are
// resolved before they are shown. Main thread only.

namespace tessera {

// Wait panels are shown only while enabled; start-up switches them off.
void EnableWaitPanels(int flag);
bool AreWaitPanelsEnabled();

// Creates the panel on first use (with the style) and switches to the wait cursor; counts the
// nesting.
void BeginWaitPanel(int style);
// Ends one nesting level; at 0 the panel is destroyed and the cursor restored.
void EndWaitPanel();
// The panel's first and second text lines.
void SetWaitPanelText(const char* text);
void SetWaitPanelDetail(const char* text);
// Progress mode: the resolved title, percent and the resolved detail. A null title keeps the
// title shown; an empty detail text leaves the detail as it is; a null detail shows an empty one.
void LoadingProgress(const char* title, int percent, const char* detail);

// Whether the panel's abort button was pressed (false without a panel).
bool IsWaitPanelAborted();

// The nesting count (0: no panel).
int GetWaitPanelDepth();
// Tests and restarts: destroys any panel, restores the cursor, enables panels again.
void ResetWaitPanels();

}  // namespace tessera
