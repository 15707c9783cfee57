/*
 * Joins a spell's text and its right-button line, then cuts the result to the limit.
 */
#include "ui/game/command/autocast_tooltip.h"

namespace tessera {
namespace {

constexpr const char* kSeparator = "|n|n";

bool Given(const char* text) {
    return text != nullptr && *text != '\0';
}

}  // namespace

std::string AutocastTooltip(const char* const text, const char* const offTitle, const char* const onText,
                            const bool autocastOn) {
    std::string shown = Given(text) ? text : "";
    if (Given(text) && Given(offTitle) && Given(onText)) {
        shown += kSeparator;
        shown += autocastOn ? onText : offTitle;
    }
    // The cut comes after joining, so the right-button line goes first: 510 characters of text
    // plus the 4 of the separator already leave no room for it.
    if (shown.size() > kAutocastTooltipLimit) shown.resize(kAutocastTooltipLimit);
    return shown;
}

}  // namespace tessera
