#include "ui/game/dialogs/dialog_texts.h"

#include "ui/frames/definitions/definition_registry.h"

namespace tessera {

std::string FormatDefaultName(const char* const formatName, const int slot) {
    char format[kDialogNameLimit] = {};
    GetDefinitionString(formatName, format, sizeof format);
    std::string text = format;
    const std::size_t at = text.find("%d");
    const std::string number = std::to_string(slot + 1);
    if (at != std::string::npos) {
        text.replace(at, 2, number);
    } else {
        text += number;
    }
    if (text.size() >= kDialogNameLimit) text.resize(kDialogNameLimit - 1);
    return text;
}

}  // namespace tessera
