/*
 * Stateless helpers that put a number into a definition text, set a check box and log a dialog
 * definition that could not be used.
 */
#include "ui/game/dialogs/dialog_texts.h"

#include <vector>

#include "platform/support/debug_log.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/definitions/definition_registry.h"

namespace tessera {

std::string FormatNumberText(const char* const formatName, const std::int64_t number,
                             const std::size_t limit) {
    // Holds at least one zero byte, so reading it as a string works with a limit of 0 too. The
    // limit also bounds the format itself.
    std::vector<char> format(limit > 0 ? limit : 1, '\0');
    GetDefinitionString(formatName, format.data(), format.size());
    std::string text = format.data();
    const std::size_t at = text.find("%d");
    const std::string digits = std::to_string(number);
    if (at != std::string::npos) {
        // Only the first "%d" is replaced: "Player %d" with 4 gives "Player 4".
        text.replace(at, 2, digits);
    } else {
        text += digits;
    }
    // A limit of 0 leaves the result uncut.
    if (limit > 0 && text.size() >= limit) text.resize(limit - 1);
    return text;
}

void SetBoxChecked(CheckBoxFrame* const box, const bool on) {
    if (box == nullptr || box->IsChecked() == on) return;
    if (on) {
        box->SetStateBits(kControlChecked);
    } else {
        box->ClearStateBits(kControlChecked);
    }
}

void LogMissingDialog(const char* const definition) {
    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                "in-game interface: no frame definition %s of its class", definition);
}

}  // namespace tessera
