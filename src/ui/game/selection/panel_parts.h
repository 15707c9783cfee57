#pragma once
// What the selection area's panels share while they bind and fill their parts: the part of a
// name inside a panel's own subtree (panels of one definition exist side by side, so a part is
// looked for under its panel, not by its global name), a named string, and a text written only
// when it changes.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "ui/frames/layout_frame.h"

namespace tessera {

class TextFrame;

// The first frame of the name under the root (depth first), of class T; null when none is.
LayoutFrame* FindPartByName(const Frame& root, const char* name);
template <typename T>
T* FindPart(const Frame& root, const char* name) {
    return dynamic_cast<T*>(FindPartByName(root, name));
}

// The first frame under the root whose name ends with the suffix, of class T: parts that repeat
// inside one panel (the fill of each bar) are told apart by what their names begin with.
LayoutFrame* FindPartBySuffix(const Frame& root, const char* suffix, bool (*fits)(const LayoutFrame&));
template <typename T>
T* FindPartEndingWith(const Frame& root, const char* suffix) {
    return static_cast<T*>(FindPartBySuffix(
        root, suffix, [](const LayoutFrame& frame) { return dynamic_cast<const T*>(&frame) != nullptr; }));
}

// A new frame holding one reference for the caller, as the frame creators answer.
template <typename T, typename... Args>
T* NewHeldFrame(Args&&... args) {
    T* const frame = new T(std::forward<Args>(args)...);
    frame->AddRef();
    return frame;
}

// The named string, or empty.
std::string PanelString(const char* name);
// The format with each %s or %d replaced by the next argument in turn ("%%" is one "%"). The
// formats come from data files, so they are never handed to printf: a placeholder without an
// argument shows nothing, and an argument without a placeholder is left out.
std::string FillFormat(const std::string& format, std::initializer_list<std::string> arguments);
// The named string filled as above; empty when the string is missing.
std::string FormatPanelString(const char* name, std::initializer_list<std::string> arguments);

// The text cut to at most `most` bytes, never inside a multi-byte letter; null is empty.
std::string CutText(const char* text, std::size_t most);

// A region that shows nothing gets a single blank.
void SetPartText(TextFrame* part, const std::string& text);

// A text tooltip beside the frame's right edge, shown while the pointer is on the frame; the
// frame keeps it.
TextFrame* AttachTextTooltip(LayoutFrame& frame);

}  // namespace tessera
