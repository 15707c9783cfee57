#pragma once
// Places the editor's controls and windows from the layout entries of the game text, makes text
// labels, and puts every dialog's OK and Cancel buttons in their corner. A missing entry or value
// reads as 0: a zero size or place, never an error.

#include <string>

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

// "<key><suffix>".
std::string MakeLayoutKey(const char* key, const char* suffix);
int GetLayoutX(const char* section, const char* key);
int GetLayoutY(const char* section, const char* key);
int GetLayoutWidth(const char* section, const char* key);
int GetLayoutHeight(const char* section, const char* key);

// The window's client size from the key (null: the section's default window key), through the
// window's own resize with flag 1.
void SizeWindowFromLayout(platform::toolkit::WidgetWindow& window, const char* section, const char* key);
void SetControlSizeFromLayout(platform::toolkit::Control& control, const char* section, const char* key);
void SetControlPosFromLayout(platform::toolkit::Control& control, const char* section, const char* key);
// Size, then position.
void PlaceControlFromLayout(platform::toolkit::Control& control, const char* section, const char* key);
void SetControlPosFromLayoutOffset(platform::toolkit::Control& control, const char* section, const char* key,
                                   int dx, int dy);
// Size, then the position moved by (dx, dy): one entry repeated for rows or columns of controls.
void PlaceControlFromLayoutOffset(platform::toolkit::Control& control, const char* section, const char* key,
                                  int dx, int dy);

// Label flags.
enum LabelFlag : int {
    kLabelAppendSuffix = 1,
    kLabelSingleLine = 2,
    kLabelCentered = 4,
    kLabelRightAligned = 8,
};
// A new static (no id) on the parent at (x, y), the given width and the common label height. A
// text that is a string reference is replaced by its text; at most 259 characters are kept, then
// the label suffix is appended with kLabelAppendSuffix. Centred wins over right-aligned.
platform::toolkit::WidgetStatic* CreateLabel(platform::toolkit::WidgetWindow& parent, int x, int y, int width,
                                             const char* text, int flags);

// Both buttons get the common button size; with two, Cancel sits at the second offset from the
// bottom-right corner and OK at the first; a lone OK takes the second place (the far right). Null
// texts take the common OK and Cancel texts.
void LayoutDialogButtons(platform::toolkit::WidgetWindow& window, platform::toolkit::WidgetButton* ok,
                         platform::toolkit::WidgetButton* cancel, const char* okText, const char* cancelText);

// The common scroll-bar width.
int GetScrollBarWidth();

}  // namespace tessera
