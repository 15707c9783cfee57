/*
 * Prepares text for limited space: it strips markup, shortens a line with an ellipsis, keeps the
 * lines that fit a height, builds chat lines and filters typed names. Each fitting function has a
 * version with the logic, which takes a measuring callback, and a font version that wraps a font
 * call in a lambda and forwards to it. FitTextWithEllipsis and FormatChatLine strip markup first,
 * so codes are neither measured nor put into a chat pattern. Results go to caller buffers, cut to
 * size - 1 bytes and terminated; a null or zero-sized buffer is left alone.
 */
#include "ui/frontend/controls/text_fitting.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "gfx/text/fonts.h"
#include "gfx/text/text_tokens.h"
#include "platform/support/utf8.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frontend/screen_names.h"

namespace tessera {
namespace {

using platform::support::PreviousCharacterStart;
using platform::support::Utf8PrefixBytes;

constexpr std::size_t kWorkSize = 1024;
constexpr std::size_t kFitSize = 512;
constexpr int kFitLimit = 2048;
constexpr int kMaxLines = 32;
constexpr std::size_t kLineSize = 512;
constexpr std::size_t kChatPartSize = 256;
constexpr std::size_t kLabelSize = 16;
constexpr std::size_t kPatternSize = 256;
constexpr int kEllipsisBackSteps = 3;

// Needs a size of at least 1, because 0 - 1 would wrap to a huge count. The public functions
// return early on a zero size to keep this rule.
void Copy(const char* const text, const std::size_t length, char* const output, const std::size_t size) {
    const std::size_t n = std::min(length, size - 1);
    std::memcpy(output, text, n);
    output[n] = '\0';
}

}  // namespace

// Returns 1 if at least one code was removed and 0 otherwise, also for a null text, which leaves
// the output empty.
int StripTextMarkup(const char* const text, const std::size_t length, char* const output, const std::size_t size) {
    if (output == nullptr || size == 0) return 0;
    output[0] = '\0';
    if (text == nullptr) return 0;
    constexpr std::uint32_t kRemove = text::kTextStripCodes | text::kTextStripLineBreaks;
    // Reading stops at the terminator or after length bytes, whichever comes first, so a longer
    // text is simply cut there.
    std::string work(text, strnlen(text, length));
    bool removedAny = false;
    // Removing one code may join the text around it into another: filter until nothing goes.
    for (;;) {
        char filtered[kWorkSize];
        int removed = 0;
        const char* const result = text::FilterTextCodes(work.c_str(), work.size(), kRemove, filtered, sizeof filtered, &removed);
        // Copied into a string because the filtered buffer lasts for one pass only.
        const std::string next = result != nullptr ? result : "";
        // A pass that removes nothing ends the loop, but its result is still the one kept.
        if (removed == 0) {
            work = next;
            break;
        }
        removedAny = true;
        work = next;
    }
    Copy(work.c_str(), work.size(), output, size);
    return removedAny ? 1 : 0;
}

void FitTextWithEllipsis(const char* const text, const CharactersThatFit& fits, char* const output,
                         const std::size_t size) {
    if (output == nullptr || size == 0) return;
    output[0] = '\0';
    if (text == nullptr || text[0] == '\0') return;
    char stripped[kFitSize];
    StripTextMarkup(text, std::strlen(text), stripped, sizeof stripped);
    const int length = static_cast<int>(std::strlen(stripped));
    const int count = fits(stripped, std::min(length, kFitLimit));
    // If nothing fits, the output stays empty and gets no ellipsis either.
    if (count <= 0) return;
    const std::string_view whole(stripped, static_cast<std::size_t>(length));
    int cut = static_cast<int>(Utf8PrefixBytes(whole, static_cast<std::size_t>(count)));
    if (cut >= length) {
        Copy(stripped, static_cast<std::size_t>(length), output, size);
        return;
    }
    // The cut is also bound by the buffer: a size of 16 holds it to 15, however much would fit on
    // screen.
    cut = std::min(cut, static_cast<int>(size) - 1);
    // Room for the ellipsis: up to three characters go, but at least two bytes of the text stay.
    if (cut >= 2) {
        // With one-byte characters a cut of 10 goes to 9, 8 and 7. A cut of 4 goes to 3 and 2,
        // then stops, since 1 would leave too little text.
        for (int step = 0; step < kEllipsisBackSteps; ++step) {
            const int back = static_cast<int>(PreviousCharacterStart(whole, static_cast<std::size_t>(cut)));
            if (back < 2) break;
            cut = back;
        }
    }
    std::string shown(stripped, static_cast<std::size_t>(cut));
    shown += screen_names::kEllipsis;
    // The ellipsis may have pushed the string past the buffer again, so this copy applies the size
    // limit once more.
    Copy(shown.c_str(), shown.size(), output, size);
}

void FitTextWithEllipsis(const char* const text, Font* const font, const float width, const float height,
                         char* const output, const std::size_t size) {
    FitTextWithEllipsis(
        text,
        [font, width, height](const char* fitted, const int bytes) {
            return FitTextWithFont(font, fitted, height, width, bytes, nullptr, 0.0f, 0);
        },
        output, size);
}

void KeepFittingLines(const char* const text, const LineStarts& breaks, const float height, const float lineHeight,
                      char* const output, const std::size_t size) {
    if (output == nullptr || size == 0) return;
    output[0] = '\0';
    if (text == nullptr) return;
    int starts[kMaxLines] = {};
    // The count is clamped because it indexes starts, which has room for 32 entries; a negative
    // count is treated as no lines.
    const int lines = std::clamp(breaks(text, starts, kMaxLines), 0, kMaxLines);
    const std::size_t length = std::strlen(text);
    if (lines == 0) return;
    // A single line is copied whole, even when the height is less than one line.
    if (lines == 1) {
        Copy(text, length, output, size);
        return;
    }
    // The cast drops the fraction: a height of 0.05 with lines of 0.02 gives 2. A line height of
    // zero or less gives 0, and the next step still keeps one line.
    const int fitting = lineHeight > 0.0f ? static_cast<int>(height / lineHeight) : 0;
    const int kept = std::max(1, std::min(lines, fitting));
    const auto lineEnd = [&](const int n) {
        return n + 1 < lines ? static_cast<std::size_t>(starts[n + 1]) : length;
    };
    std::string shown;
    for (int n = 0; n < kept; ++n) {
        const std::size_t from = std::min(static_cast<std::size_t>(starts[n]), length);
        // Keeping the end at or after the start turns offsets that run backwards into an empty
        // line; otherwise the unsigned difference would wrap.
        const std::size_t to = std::max(from, std::min(lineEnd(n), length));
        shown.append(text + from, std::min(to - from, kLineSize));
    }
    Copy(shown.c_str(), shown.size(), output, size);
}

void KeepFittingLines(const char* const text, Font* const font, const float width, const float height,
                      const float lineHeight, char* const output, const std::size_t size) {
    KeepFittingLines(
        text,
        [font, width, lineHeight](const char* broken, int* offsets, const int maxLines) {
            return BreakTextWithFont(font, broken, lineHeight, width, offsets, maxLines, 0.0f, 0);
        },
        height, lineHeight, output, size);
}

void FormatChatLine(char* const output, const std::size_t size, const char* const sender, const char* const message,
                    const int kind) {
    if (output == nullptr || size == 0) return;
    char from[kChatPartSize];
    char said[kChatPartSize];
    // A null sender or message counts as empty. At most 256 bytes of each are read and 255 kept.
    StripTextMarkup(sender != nullptr ? sender : "", kChatPartSize, from, sizeof from);
    StripTextMarkup(message != nullptr ? message : "", kChatPartSize, said, sizeof said);
    // Tries the string for this kind first and the shared one if that lookup returns 0: kind 4
    // with Label asks for ChatKind4Label, then ChatKindOtherLabel.
    const auto text = [kind](const char* part, char* out, const std::size_t room) {
        char key[64];
        std::snprintf(key, sizeof key, "ChatKind%d%s", kind, part);
        if (GetDefinitionString(key, out, room) == 0) {
            std::snprintf(key, sizeof key, "ChatKindOther%s", part);
            GetDefinitionString(key, out, room);
        }
    };
    // Zeroed so that these read as empty strings if neither lookup writes to them.
    char first[kLabelSize] = {};
    char second[kLabelSize] = {};
    char pattern[kPatternSize] = {};
    text("Label", first, sizeof first);
    text("Pattern", pattern, sizeof pattern);
    // Each pattern holds only %s, as many as its kind's arguments.
    std::string shown;
    // Replaces each %s in order and copies other characters as they are. The pattern "%s %s: %s"
    // with A, B and hi gives "A B: hi". A %s with no argument left disappears, and a %s inside an
    // argument stays literal, because only the pattern is scanned.
    const auto put = [&shown, &pattern](std::initializer_list<const char*> arguments) {
        auto next = arguments.begin();
        for (const char* at = pattern; *at != '\0'; ++at) {
            if (at[0] == '%' && at[1] == 's') {
                if (next != arguments.end()) shown += *next++;
                ++at;
                continue;
            }
            shown += *at;
        }
    };
    // The argument order must match the %s order in the kind's pattern. The sender is used for
    // kinds 4, 5, 10 and 23 only; the default passes just the label and the message.
    switch (kind) {
        case 4:
        case 5:
        case 10:
            text("SecondLabel", second, sizeof second);
            put({first, from, second, said});
            break;
        case 23:
            put({first, from, said});
            break;
        default:
            put({first, said});
            break;
    }
    Copy(shown.c_str(), shown.size(), output, size);
}

bool IsEditBoxNameCharacter(const char c) {
    // The cast matters: toupper is undefined for negative values other than EOF, and a plain char
    // above 127 can be negative.
    const int upper = std::toupper(static_cast<unsigned char>(c));
    return (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') || c == ' ' || c == '-' || c == '_';
}

void FilterEditBoxText(EditBoxFrame& box) {
    std::string text = box.GetText();
    const std::size_t before = text.size();
    text.erase(std::remove_if(text.begin(), text.end(), [](const char c) { return !IsEditBoxNameCharacter(c); }),
               text.end());
    // Filtering can only shorten the text, so an equal size means nothing was removed and the box
    // is not rewritten. "Bob!_1" becomes "Bob_1" and is set again.
    if (text.size() != before) box.SetText(text.c_str(), true);
}

}  // namespace tessera
