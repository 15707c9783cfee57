/*
 * Shows message boxes whose text and caption first go through the string table. Both public
 * message calls meet in ShowResolved, which fills fixed stack buffers and passes them to the
 * platform box. The formatted message and the file warning build on ShowMessageText, so their
 * finished text goes through resolving and markup expansion there too.
 */
#include "base/desktop_messages.h"

#include "base/game_text.h"
#include "platform/app/message_box.h"

namespace tessera {
namespace {

constexpr std::size_t kMessageTextSize = 2048;
constexpr std::size_t kCaptionSize = 60;
constexpr std::size_t kFormattedSize = 260;

void ResolveCaption(const char* caption, const char* fallbackKey, char* buffer, const std::size_t size) {
    if (caption != nullptr && caption[0] != '\0') {
        ResolveStringReference(caption, buffer, size);
        return;
    }
    StringTable::GetString(fallbackKey, buffer, size);
}

int ShowResolved(const char* text, const char* caption, const char* fallbackKey, const int style) {
    char resolved[kMessageTextSize];
    ResolveStringReference(text != nullptr ? text : "", resolved, sizeof resolved);
    char expanded[kMessageTextSize];
    // Markup is expanded after resolving because the looked-up string can carry markup itself.
    ExpandTextMarkup(resolved, expanded, sizeof expanded);
    char title[kCaptionSize];
    ResolveCaption(caption, fallbackKey, title, sizeof title);
    return platform::app::ShowMessageBox(platform::app::GetAppWindow(platform::app::kMessageBoxOwner), style,
                                         expanded, title);
}

}  // namespace

int ShowMessageText(const char* text, const char* caption) {
    return ShowResolved(text, caption, kMessageCaptionKey, 0);
}

int ShowMessageTextStyled(const char* text, const char* caption, const bool flag) {
    // The box answers 0 for the first button, so the test turns button 0 into 1 and other answers
    // into 0.
    return ShowResolved(text, caption, kQuestionCaptionKey, flag ? 1 : 2) == 0 ? 1 : 0;
}

void ShowFormattedMessage(const char* format, const char* text1, const char* text2) {
    char message[kFormattedSize];
    FormatResolvedText(format, text1, text2, message, sizeof message);
    ShowMessageText(message, nullptr);
}

std::FILE* OpenFileOrWarn(const char* path, const char* mode) {
    // A null path or mode skips fopen, which must not get one, and ends in the same warning as a
    // failed open.
    std::FILE* file = (path != nullptr && mode != nullptr) ? std::fopen(path, mode) : nullptr;
    if (file == nullptr)
        ShowFormattedMessage(kOpenFileFailedFormat, kOpenFileFailedKey, path != nullptr ? path : "");
    return file;
}

}  // namespace tessera
