/*
 * Prepares text for triggers: cuts it to a field size, escapes it for script literals and builds
 * message boxes, where the result of TriggerText passes through FillArguments and then FieldText
 * before it is shown.
 */
#include "editor/triggers/trigger_text.h"

#include "base/desktop_messages.h"
#include "base/game_text.h"

namespace tessera {

namespace {

constexpr std::size_t kMessageTextSize = 2048;

}  // namespace

std::string FieldText(const std::string_view text, const std::size_t size) {
    if (size == 0) return {};
    return std::string(text.substr(0, size - 1));
}

std::string EscapeScriptText(const std::string_view text) {
    std::string out;
    // Each character can need a backslash, so twice the length is the most the result can reach.
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

std::string TriggerText(const char* const key) {
    char text[kMessageTextSize];
    StringTable::GetString(key, text, sizeof text);
    return text;
}

std::string FillArguments(const std::string_view text,
                          const std::initializer_list<std::string_view> arguments) {
    std::string filled;
    const std::string_view* next = arguments.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            // Inserted text is not scanned again, so a "%s" inside an argument stays as it is:
            // "%s-%s" with "%s" and "b" gives "%s-b".
            if (next != arguments.end()) filled += *next++;
            ++i;
            continue;
        }
        filled += text[i];
    }
    return filled;
}

void ShowTriggerMessage(const char* const key, const std::initializer_list<std::string_view> arguments) {
    const std::string message = FillArguments(TriggerText(key), arguments);
    ShowMessageText(FieldText(message, kMessageTextSize).c_str(), nullptr);
}

}  // namespace tessera
