#pragma once
// The subtitles of a movie: a text file of lines "HH:MM:SS:CC  HH:MM:SS:CC  text" (start and end
// as hours, minutes, seconds and hundredths, one separator character between the pairs, blanks or
// tabs between the fields), where "[n]" inside the text breaks the line. Each line of text becomes
// one entry with the two times; the track says which entries show at a point of the movie.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::movie {

inline constexpr const char* kSubtitleLineBreak = "[n]";
// Characters of one time field.
inline constexpr std::size_t kSubtitleTimeLength = 11;
// A file may hold no more entries than this; the rest are dropped.
inline constexpr std::size_t kMaxSubtitleEntries = 4096;

struct SubtitleEntry {
    float start = 0.0f;
    float end = 0.0f;
    // Unicode code points of the line.
    std::u32string text;
    // Copied with the entry, read by nobody.
    std::uint32_t extra[2] = {};
};

// Seconds of an 11-character time, or a negative value when a digit pair is not two digits.
float ParseSubtitleTime(std::string_view time);
// The entries of a subtitle file in file order; lines that do not hold two times are skipped.
std::vector<SubtitleEntry> ParseSubtitles(std::string_view text);

// Which entries show: walking in order while an entry's start is not after the position, those
// whose end is after it. Update says when the picture must be drawn again.
class SubtitleTrack {
  public:
    explicit SubtitleTrack(std::vector<SubtitleEntry> entries = {});

    // True when the first shown entry changed, or when entries showed before and none does now.
    bool Update(double position);
    // The shown entries, earliest first.
    const std::vector<const SubtitleEntry*>& Shown() const { return shown_; }
    // Index of the first shown entry, -1 for none.
    int FirstShown() const { return firstShown_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<SubtitleEntry> entries_;
    std::vector<const SubtitleEntry*> shown_;
    int firstShown_ = -1;
};

}  // namespace tessera::movie
