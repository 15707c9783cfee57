/*
 * Compares, searches, splits, names and edits C strings. Null input is usually mapped to an empty
 * text first, and results are built in local strings, so that fixed buffers are filled by one
 * size-limited copy at the end. The functions keep no state between calls and need no order among
 * themselves. MakeUniqueName also depends on the string table and on the answers of its caller's
 * callback.
 */
#include "base/text_utilities.h"

#include <cstring>
#include <string_view>

#include "base/game_text.h"
#include "platform/support/text.h"

namespace tessera {
namespace {

using platform::support::StrCompare;
using platform::support::StrCompareNoCase;
using platform::support::StrCopy;

// How far case-insensitive comparisons look.
constexpr std::size_t kFoldedCompareLength = 1024;
constexpr std::size_t kFoldedSearchLength = 260;
// Separator, word key and number format of MakeUniqueName's candidates.
constexpr const char* kUniqueNameSeparator = " ";
constexpr const char* kUniqueNameWordKey = "UNIQUE_NAME_WORD";
constexpr const char* kUniqueNameNumberFormat = " %d";
constexpr const char* kEllipsis = "...";
// Must stay the length of kEllipsis, because ShortenPathForDisplay subtracts it to keep within its
// limit.
constexpr std::size_t kEllipsisLength = 3;
// Enough to keep a drive such as "C:\" whole; "/home" gives "/ho".
constexpr std::size_t kPathPrefixLength = 3;

const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

int Sign(const int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 sequences,
// pass through unchanged.
char FoldCase(const char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string Folded(const char* text, const std::size_t limit) {
    // substr clamps the limit to the text's length, but text itself must not be null.
    std::string out(std::string_view(text).substr(0, limit));
    for (char& c : out) c = FoldCase(c);
    return out;
}

bool IsPathSeparator(const char c) {
    return c == '/' || c == '\\';
}

}  // namespace

int CompareTextEmptyLast(const char* a, const char* b, const bool caseSensitive) {
    a = OrEmpty(a);
    b = OrEmpty(b);
    const bool aEmpty = a[0] == '\0';
    const bool bEmpty = b[0] == '\0';
    // Decided before the byte comparison, which would put an empty text first instead of last.
    if (aEmpty || bEmpty) return aEmpty == bEmpty ? 0 : (aEmpty ? 1 : -1);
    // Comparing through the terminator puts the shorter of two texts with equal common parts first.
    if (caseSensitive) return Sign(StrCompare(a, b));
    return Sign(StrCompareNoCase(a, b, kFoldedCompareLength));
}

bool ContainsText(const char* text, const char* part, const bool caseSensitive) {
    text = OrEmpty(text);
    part = OrEmpty(part);
    if (caseSensitive) return std::strstr(text, part) != nullptr;
    return Folded(text, kFoldedSearchLength).find(Folded(part, kFoldedSearchLength)) != std::string::npos;
}

bool TextEquals(const char* a, const char* b, const bool caseSensitive) {
    // The pointers go on without OrEmpty, so the result for null rests on the two platform
    // comparisons.
    return caseSensitive ? StrCompare(a, b) == 0 : StrCompareNoCase(a, b) == 0;
}

void SplitCommaList(const char* text, std::vector<std::string>& list) {
    list.clear();
    // The marker counts only as the whole text: "_,a" is split into "_" and "a".
    if (text == nullptr || text[0] == '\0' || std::strcmp(text, kEmptyListMarker) == 0) return;
    std::string_view rest(text);
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        // Without a further comma, item is all that is left. For "a,,b," that is the empty text
        // after the last comma, which is dropped, while the empty item between "a" and "b" was
        // added below.
        if (comma == std::string_view::npos) {
            if (!item.empty()) list.emplace_back(item.substr(0, kMaxListItem));
            return;
        }
        list.emplace_back(item.substr(0, kMaxListItem));
        rest.remove_prefix(comma + 1);
    }
}

bool MakeUniqueName(const char* base, char* buffer, const std::size_t size, const NameTakenCallback isTaken,
                    void* context, const bool useWord) {
    if (buffer == nullptr || size == 0) return false;
    // Cleared first so that every later failure leaves an empty text. base must not point into
    // buffer, as it is copied only afterwards.
    buffer[0] = '\0';
    if (isTaken == nullptr) return false;
    const std::string baseName = OrEmpty(base);
    std::string stem = baseName;
    if (useWord) {
        char word[260];
        StringTable::GetString(kUniqueNameWordKey, word, sizeof word);
        stem += kUniqueNameSeparator;
        stem += word;
    }
    // The attempt index doubles as the number, so numbering starts at 2 and ends at 9999.
    for (int attempt = 0; attempt < kMaxUniqueNameCandidates; ++attempt) {
        std::string candidate;
        if (attempt == 0) {
            candidate = baseName;
        } else if (attempt == 1) {
            candidate = stem;
        } else {
            char number[32];
            platform::support::StrPrintF(number, sizeof number, kUniqueNameNumberFormat, attempt);
            candidate = stem + number;
        }
        // A candidate cut to the buffer is another name than the one asked about.
        if (candidate.size() >= size) return false;
        // The candidate fits with its terminator here, so the copy cannot cut it. Giving up on a
        // longer one loses nothing, since later candidates are never shorter.
        if (isTaken(candidate.c_str(), context) == 0) {
            StrCopy(buffer, candidate.c_str(), size);
            return true;
        }
    }
    return false;
}

std::string ShortenPathForDisplay(const char* path, const std::size_t limit) {
    const std::string_view full(OrEmpty(path));
    if (full.size() <= limit) return std::string(full);
    // Too short a limit for the prefix, an ellipsis and anything of the name.
    if (limit <= kPathPrefixLength + kEllipsisLength) return std::string(full.substr(0, limit));

    // The check above keeps this unsigned subtraction from wrapping. A limit of 25 leaves 19
    // characters for the tail.
    const std::size_t room = limit - kPathPrefixLength - kEllipsisLength;
    // Whole trailing components, each with its leading separator, as many as fit.
    std::size_t tailStart = full.size();
    // Stopping at the prefix length keeps the tail from overlapping the prefix. The first
    // separator whose tail is too long ends the search, as tails only grow towards the front.
    for (std::size_t i = full.size(); i > kPathPrefixLength; --i) {
        if (!IsPathSeparator(full[i - 1])) continue;
        if (full.size() - (i - 1) > room) break;
        tailStart = i - 1;
    }
    if (tailStart < full.size()) {
        return std::string(full.substr(0, kPathPrefixLength)) + kEllipsis +
               std::string(full.substr(tailStart));
    }
    // Not even the last component fits: its start between two ellipses, within the limit.
    std::size_t lastStart = full.size();
    while (lastStart > 0 && !IsPathSeparator(full[lastStart - 1])) --lastStart;
    // Steps back onto the separator so that it is shown too. A path without separators stays at 0
    // and is cut from its start.
    if (lastStart > 0) --lastStart;
    return std::string(kEllipsis) + std::string(full.substr(lastStart, limit - 2 * kEllipsisLength)) +
           kEllipsis;
}

void ReplaceAllText(const char* source, char* destination, const std::size_t size, const char* find,
                    const char* replacement) {
    if (destination == nullptr || size == 0) return;
    const std::string_view text(OrEmpty(source));
    const std::string_view pattern(OrEmpty(find));
    const std::string_view with(OrEmpty(replacement));
    std::string out;
    // An empty pattern would match without advancing from, and the loop below would never end.
    if (pattern.empty()) {
        out = text;
    } else {
        std::size_t from = 0;
        for (std::size_t at = text.find(pattern); at != std::string_view::npos;
             at = text.find(pattern, from)) {
            out.append(text.substr(from, at - from));
            out.append(with);
            // Searching resumes behind the match in the source, so inserted text is never searched
            // and replacing "a" with "aa" ends.
            from = at + pattern.size();
        }
        out.append(text.substr(from));
    }
    // destination is first written here, so it may be the same buffer as source.
    StrCopy(destination, out.c_str(), size);
}

std::size_t RemoveCharsOfSet(char* text) {
    if (text == nullptr) return 0;
    const std::size_t length = std::strlen(text);
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        // out never passes in, which makes the in-place edit work. The loop must stop before the
        // terminator, because strchr would find that in the set as well.
        if (std::strchr(kRemovedChars, *in) == nullptr) *out++ = *in;
    }
    *out = '\0';
    return length;
}

}  // namespace tessera
