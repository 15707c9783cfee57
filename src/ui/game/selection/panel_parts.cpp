/*
 * Finds parts in a frame's subtree by name and prepares the text written into them. Both searches
 * walk the children depth first and leave the root itself untested. Formatted text passes from
 * PanelString, which reads the named string, through FillFormat to SetPartText, which skips a
 * write that would change nothing.
 */
#include "ui/game/selection/panel_parts.h"

#include <cstring>

#include "platform/support/utf8.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"

namespace tessera {

LayoutFrame* FindPartByName(const Frame& root, const char* const name) {
    if (name == nullptr) return nullptr;
    for (const auto& child : root.children()) {
        auto* const layout = dynamic_cast<LayoutFrame*>(child.Get());
        // A child that is not a LayoutFrame is passed over together with everything below it.
        if (layout == nullptr) continue;
        if (layout->name() != nullptr && std::strcmp(layout->name(), name) == 0) return layout;
        if (LayoutFrame* const found = FindPartByName(*layout, name)) return found;
    }
    return nullptr;
}

LayoutFrame* FindPartBySuffix(const Frame& root, const char* const suffix, bool (*fits)(const LayoutFrame&)) {
    if (suffix == nullptr) return nullptr;
    const std::size_t length = std::strlen(suffix);
    for (const auto& child : root.children()) {
        auto* const layout = dynamic_cast<LayoutFrame*>(child.Get());
        if (layout == nullptr) continue;
        const char* const name = layout->name();
        const std::size_t nameLength = name != nullptr ? std::strlen(name) : 0;
        // The length test keeps the compared tail inside the name: for a 10-byte name and a 4-byte
        // suffix it starts at byte 6. A frame that matches by name but fails the type test does
        // not end the search, which goes on into its children.
        if (nameLength >= length && std::strcmp(name + nameLength - length, suffix) == 0 && fits(*layout))
            return layout;
        if (LayoutFrame* const found = FindPartBySuffix(*layout, suffix, fits)) return found;
    }
    return nullptr;
}

std::string PanelString(const char* const name) {
    char buffer[512];
    if (GetDefinitionString(name, buffer, sizeof buffer) == 0) return {};
    return buffer;
}

std::string FillFormat(const std::string& format, const std::initializer_list<std::string> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A "%" that ends the format has no kind after it and is copied as it stands.
        if (c != '%' || i + 1 >= format.size()) {
            out.push_back(c);
            continue;
        }
        const char kind = format[++i];
        if (kind == '%') {
            out.push_back('%');
        } else if (kind == 's' || kind == 'd') {
            // With the one argument "40", "%d%%" gives "40%" and "%s / %s" gives "40 / ".
            if (next != arguments.end()) out += *next++;
        } else {
            out.push_back('%');
            out.push_back(kind);
        }
    }
    return out;
}

std::string FormatPanelString(const char* const name, const std::initializer_list<std::string> arguments) {
    const std::string format = PanelString(name);
    return format.empty() ? std::string() : FillFormat(format, arguments);
}

std::string CutText(const char* const text, const std::size_t most) {
    std::string copy = text != nullptr ? text : "";
    if (copy.size() <= most) return copy;
    // Back off over continuation bytes so the last letter stays whole.
    copy.resize(platform::support::Utf8BoundaryAtOrBefore(copy, most));
    return copy;
}

void SetPartText(TextFrame* const part, const std::string& text) {
    if (part == nullptr) return;
    const std::string shown = text.empty() ? " " : text;
    // The blank is compared, not the empty text, so a part that is already blank is not written
    // again.
    if (part->GetText(false) == shown) return;
    part->SetText(shown.c_str());
}

TextFrame* AttachTextTooltip(LayoutFrame& frame) {
    // The tooltip stands this far to the right of its frame.
    constexpr float kTooltipGap = 0.004f;
    TextFrame* const tooltip = TextFrame::Create(&frame, 0, 0);
    frame.SetTooltip(tooltip);
    SetFramePoint(*tooltip, 3, frame, 5, kTooltipGap, 0.0f, true);
    // Gives up the creator's reference, which is only possible once SetTooltip has handed the
    // tooltip to the frame. The pointer returned is borrowed from the frame.
    tooltip->Release();
    return tooltip;
}

}  // namespace tessera
