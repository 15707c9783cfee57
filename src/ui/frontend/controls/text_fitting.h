#pragma once
// Texts made ready for the screens: markup taken out, a text cut to a width with an ellipsis,
// only the lines that fit a height kept, chat lines formatted by kind and edit-box text filtered.
// They keep no state.

#include <cstddef>
#include <functional>

namespace tessera {

class EditBoxFrame;
class Font;

// 1 when markup was removed; 0 otherwise, also for no output. A null text gives an empty output.
int StripTextMarkup(const char* text, std::size_t length, char* output, std::size_t size);

// How many characters of the first `bytes` bytes of the text fit (the font's answer).
using CharactersThatFit = std::function<int(const char* text, int bytes)>;
// The whole (markup-free) text when it fits, else its fitting part shortened by up to three
// characters and ended with the ellipsis; empty for an empty text or when nothing fits.
void FitTextWithEllipsis(const char* text, const CharactersThatFit& fits, char* output, std::size_t size);
void FitTextWithEllipsis(const char* text, Font* font, float width, float height, char* output, std::size_t size);

// Line starts of the wrapped text (at most `maxLines`), as the font breaks it.
using LineStarts = std::function<int(const char* text, int* offsets, int maxLines)>;
// The first lines of the text that fit the height, at most 32.
void KeepFittingLines(const char* text, const LineStarts& breaks, float height, float lineHeight, char* output,
                      std::size_t size);
void KeepFittingLines(const char* text, Font* font, float width, float height, float lineHeight, char* output,
                      std::size_t size);

// kind 4, 5 and 10: two labels around the sender; 23: one label, the sender and the message;
// any other: one label and the message. Labels and patterns are definition strings.
void FormatChatLine(char* output, std::size_t size, const char* sender, const char* message, int kind);

// What an edit box keeps: letters of either case, digits, blanks, minus and underscore.
bool IsEditBoxNameCharacter(char c);
void FilterEditBoxText(EditBoxFrame& box);

}  // namespace tessera
