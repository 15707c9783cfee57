/*
 * Turns named entries of the string table into sizes and places for controls. A getter joins the
 * key with a position or size suffix and reads one number by index: 0 for x or width, 1 for y or
 * height. The setters and placers are built from these getters and read the table anew on each
 * call. Labels and dialog buttons take their common measures and texts from the same table, and
 * the buttons' places are worked out from the window's client size at that moment.
 */
#include "editor/app/layout_profile.h"

#include "base/game_text.h"
#include "editor/app/editor_layout_names.h"

namespace tessera {

using platform::toolkit::Control;
using platform::toolkit::WidgetButton;
using platform::toolkit::WidgetStatic;
using platform::toolkit::WidgetWindow;

namespace {

int LayoutValue(const char* section, const char* key, const char* suffix, const int index) {
    return StringTable::GetInt(section, MakeLayoutKey(key, suffix).c_str(), index);
}

std::string StringText(const char* key) {
    char text[kGameTextSize];
    StringTable::GetString(key, text, sizeof text);
    return text;
}

}  // namespace

// Null parts count as empty, since a std::string cannot be built from null. A null key thus looks
// up the bare suffix.
std::string MakeLayoutKey(const char* key, const char* suffix) {
    std::string name = key != nullptr ? key : "";
    name += suffix != nullptr ? suffix : "";
    return name;
}

int GetLayoutX(const char* section, const char* key) {
    return LayoutValue(section, key, editor_layout::kPositionSuffix, 0);
}

int GetLayoutY(const char* section, const char* key) {
    return LayoutValue(section, key, editor_layout::kPositionSuffix, 1);
}

int GetLayoutWidth(const char* section, const char* key) {
    return LayoutValue(section, key, editor_layout::kSizeSuffix, 0);
}

int GetLayoutHeight(const char* section, const char* key) {
    return LayoutValue(section, key, editor_layout::kSizeSuffix, 1);
}

// A null key is replaced before the lookups, which the control functions below do not do.
void SizeWindowFromLayout(WidgetWindow& window, const char* section, const char* key) {
    const char* const windowKey = key != nullptr ? key : editor_layout::kDefaultWindowKey;
    window.Resize(GetLayoutWidth(section, windowKey), GetLayoutHeight(section, windowKey), 1);
}

void SetControlSizeFromLayout(Control& control, const char* section, const char* key) {
    control.SetSize(GetLayoutWidth(section, key), GetLayoutHeight(section, key));
}

void SetControlPosFromLayout(Control& control, const char* section, const char* key) {
    control.SetPosition(GetLayoutX(section, key), GetLayoutY(section, key));
}

void PlaceControlFromLayout(Control& control, const char* section, const char* key) {
    SetControlSizeFromLayout(control, section, key);
    SetControlPosFromLayout(control, section, key);
}

// The offset is added after the lookup, so a missing entry puts the control at (dx, dy). With an
// entry of 12,30 and an offset of 5,18 it lands at 17,48.
void SetControlPosFromLayoutOffset(Control& control, const char* section, const char* key, const int dx,
                                   const int dy) {
    control.SetPosition(GetLayoutX(section, key) + dx, GetLayoutY(section, key) + dy);
}

void PlaceControlFromLayoutOffset(Control& control, const char* section, const char* key, const int dx,
                                  const int dy) {
    SetControlSizeFromLayout(control, section, key);
    SetControlPosFromLayoutOffset(control, section, key, dx, dy);
}

WidgetStatic* CreateLabel(WidgetWindow& parent, const int x, const int y, const int width, const char* text,
                          const int flags) {
    WidgetStatic* const label = parent.Create<WidgetStatic>(platform::toolkit::kNoControlId, 0u);
    label->SetPosition(x, y);
    label->SetSize(width, StringTable::GetInt(editor_layout::kCommonSection, editor_layout::kLabelHeightKey));
    if ((flags & kLabelSingleLine) != 0) label->SetOption(0);
    if ((flags & kLabelCentered) != 0) {
        label->SetAlignment(1);
    } else if ((flags & kLabelRightAligned) != 0) {
        label->SetAlignment(2);
    }
    // Resolved into the label's 260-character buffer: 259 characters at most.
    char resolved[kGameTextSize];
    // Null becomes empty text, so with the suffix flag the label shows the suffix alone.
    ResolveStringReference(text != nullptr ? text : "", resolved, sizeof resolved);
    std::string shown = resolved;
    // Added after resolving, so the reference is looked up by its plain name and the suffix is not
    // cut off with a long text.
    if ((flags & kLabelAppendSuffix) != 0) shown += StringText(editor_layout::kLabelSuffixKey);
    label->SetText(shown);
    return label;
}

void LayoutDialogButtons(WidgetWindow& window, WidgetButton* const ok, WidgetButton* const cancel,
                         const char* const okText, const char* const cancelText) {
    using namespace editor_layout;
    const int width = GetLayoutWidth(kButtonSection, kButtonKey);
    const int height = GetLayoutHeight(kButtonSection, kButtonKey);
    const int clientWidth = window.ClientWidth();
    const int clientHeight = window.ClientHeight();
    const int x1 = GetLayoutX(kButtonSection, kFirstButtonKey);
    const int y1 = GetLayoutY(kButtonSection, kFirstButtonKey);
    const int x2 = GetLayoutX(kButtonSection, kSecondButtonKey);
    const int y2 = GetLayoutY(kButtonSection, kSecondButtonKey);
    if (cancel != nullptr) {
        cancel->SetSize(width, height);
        // The offsets run from the bottom-right corner to the button's top left, so they include
        // the button's own size. In a client 400 wide an offset of 85 gives x 315. Nothing is
        // clamped: a client 50 wide gives -35.
        cancel->SetPosition(clientWidth - x2, clientHeight - y2);
        // A given text goes to SetText as it is, not through ResolveStringReference as in
        // CreateLabel.
        cancel->SetText(cancelText != nullptr ? std::string(cancelText) : StringText(kCancelTextKey));
    }
    if (ok != nullptr) {
        ok->SetSize(width, height);
        if (cancel != nullptr) {
            ok->SetPosition(clientWidth - x1, clientHeight - y1);
        } else {
            ok->SetPosition(clientWidth - x2, clientHeight - y2);
        }
        ok->SetText(okText != nullptr ? std::string(okText) : StringText(kOkTextKey));
    }
}

int GetScrollBarWidth() {
    return StringTable::GetInt(editor_layout::kCommonSection, editor_layout::kScrollBarWidthKey);
}

}  // namespace tessera
