/*
 * Turns subtitle text into timed entries and works out which of them show at a given position.
 * ParseSubtitles splits the text at newlines, reads two times from each line with
 * ParseSubtitleTime and leaves the rest of the line to AddLines, which may add several entries.
 * SubtitleTrack then owns the entries and hands out pointers into its own list.
 */
#include "gfx/movie/movie_subtitles.h"

#include <cstring>

#include "platform/support/utf8.h"

namespace tessera::movie {
namespace {

bool IsBlank(const char c) {
    return c == ' ' || c == '\t';
}

// The caller must make sure that at + 1 lies inside the text. ParseSubtitleTime does so by its
// length check: its last pair sits at 9 and 10 of 11 characters.
int DigitPair(const std::string_view text, const std::size_t at) {
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
    return (high - '0') * 10 + (low - '0');
}

void AddLines(const std::string_view text, const float start, const float end, std::vector<SubtitleEntry>& entries) {
    std::string line;
    const auto flush = [&] {
        // Empty pieces add nothing, so a line ending in "\r\n" gives no extra entry. The limit is
        // tested here too, because one line of text can yield many entries.
        if (!line.empty() && entries.size() < kMaxSubtitleEntries) {
            SubtitleEntry entry;
            entry.start = start;
            entry.end = end;
            entry.text = platform::support::DecodeUtf8Text(line);
            entries.push_back(std::move(entry));
        }
        line.clear();
    };
    const std::size_t breakLength = std::strlen(kSubtitleLineBreak);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, breakLength, kSubtitleLineBreak) == 0) {
            flush();
            i += breakLength;
            while (i < text.size() && IsBlank(text[i])) ++i;
            continue;
        }
        if (text[i] == '\r') {
            flush();
            ++i;
            continue;
        }
        // Bytes are gathered undecoded and decoded in flush, so a character of several UTF-8 bytes
        // stays whole.
        line.push_back(text[i]);
        ++i;
    }
    flush();
}

}  // namespace

float ParseSubtitleTime(const std::string_view time) {
    if (time.size() < kSubtitleTimeLength) return -1.0f;
    // The pairs start at 0, 3, 6 and 9; the characters at 2, 5 and 8 are not looked at.
    // "01-02-03.04" gives 3600 + 120 + 3 + 0.04 = 3723.04.
    const int hours = DigitPair(time, 0);
    const int minutes = DigitPair(time, 3);
    const int seconds = DigitPair(time, 6);
    const int hundredths = DigitPair(time, 9);
    if (hours < 0 || minutes < 0 || seconds < 0 || hundredths < 0) return -1.0f;
    return static_cast<float>(hours * 3600 + minutes * 60 + seconds) + static_cast<float>(hundredths) * 0.01f;
}

std::vector<SubtitleEntry> ParseSubtitles(const std::string_view text) {
    std::vector<SubtitleEntry> entries;
    std::size_t lineStart = 0;
    while (lineStart < text.size() && entries.size() < kMaxSubtitleEntries) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // For a last line without a newline this is one past the size, which ends the loop.
        lineStart = lineEnd + 1;
        const float start = ParseSubtitleTime(line);
        if (start < 0.0f) continue;
        std::size_t at = kSubtitleTimeLength;
        while (at < line.size() && IsBlank(line[at])) ++at;
        const float end = at < line.size() ? ParseSubtitleTime(line.substr(at)) : -1.0f;
        if (end < 0.0f) continue;
        at += kSubtitleTimeLength;
        while (at < line.size() && IsBlank(line[at])) ++at;
        AddLines(line.substr(at < line.size() ? at : line.size()), start, end, entries);
    }
    return entries;
}

SubtitleTrack::SubtitleTrack(std::vector<SubtitleEntry> entries) : entries_(std::move(entries)) {}

bool SubtitleTrack::Update(const double position) {
    const bool showedBefore = !shown_.empty();
    shown_.clear();
    int first = -1;
    // The walk stops at the first entry that starts later, so an entry behind it in the file is
    // not reached even if its own start has passed.
    for (std::size_t i = 0; i < entries_.size() && entries_[i].start <= position; ++i) {
        if (position < entries_[i].end) {
            if (first < 0) first = static_cast<int>(i);
            shown_.push_back(&entries_[i]);
        }
    }
    const bool changed = first != firstShown_ || (showedBefore && shown_.empty());
    firstShown_ = first;
    return changed;
}

}  // namespace tessera::movie
