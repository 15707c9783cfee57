#pragma once
// Message boxes whose texts and captions may be string references.

#include <cstdio>

namespace tessera {

// Caption keys of the strings section, used when a message has no caption of its own.
inline constexpr const char* kMessageCaptionKey = "MESSAGE_CAPTION";
inline constexpr const char* kQuestionCaptionKey = "QUESTION_CAPTION";
// The format and text (a string reference) of OpenFileOrWarn's message; the path is the second text.
inline constexpr const char* kOpenFileFailedFormat = "%s\n%s";
inline constexpr const char* kOpenFileFailedKey = "STRINGREF_FILE_OPEN_FAILED";

// The button chosen: the text (up to 2047 characters) is resolved and its markup expanded; the
// caption (up to 59 characters) is resolved, or kMessageCaptionKey's text when null or empty.
int ShowMessageText(const char* text, const char* caption);
// 1 when the first button was chosen, else 0: a two-button box (style 1 with flag, 2 without)
// captioned kQuestionCaptionKey's text when caption is null or empty.
int ShowMessageTextStyled(const char* text, const char* caption, bool flag);
// Both texts resolved and formatted into 260 characters, shown with the default caption.
void ShowFormattedMessage(const char* format, const char* text1, const char* text2);
// The open file, or null after a message naming the path.
std::FILE* OpenFileOrWarn(const char* path, const char* mode);

}  // namespace tessera
