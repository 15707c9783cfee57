#pragma once
// Text comparison, splitting and small edits shared by the game and the editor.

#include <cstddef>
#include <string>
#include <vector>

namespace tessera {

// −1, 0 or 1. An empty text sorts after every non-empty one (two empty texts are equal); otherwise
// the common length decides byte by byte (case-folded unless caseSensitive; only the first 1024
// characters take part then), and on equal common parts the shorter text comes first. A null
// text counts as empty.
int CompareTextEmptyLast(const char* a, const char* b, bool caseSensitive);

// True when part occurs in text (both case-folded within 260 characters unless caseSensitive).
bool ContainsText(const char* text, const char* part, bool caseSensitive);

// True when a equals b (ignoring case unless caseSensitive). Null equals only null or empty.
bool TextEquals(const char* a, const char* b, bool caseSensitive);

// The text that stands for "no list" in comma-list fields.
inline constexpr const char* kEmptyListMarker = "_";
// Longest item SplitCommaList keeps; longer items are cut to this many characters.
inline constexpr std::size_t kMaxListItem = 259;

// Empties list, then appends every comma-separated item of text (empty items included, except an
// empty last item). An empty or null text, or the marker, gives an empty list.
void SplitCommaList(const char* text, std::vector<std::string>& list);

// Answers non-zero when name is already in use.
using NameTakenCallback = int (*)(const char* name, void* context);
// Tries the base, then the base, a blank and the strings-section word (with useWord; else the base
// again), then that candidate followed by 2, 3, ... until isTaken answers 0, and copies the first
// free candidate into buffer. Gives up after kMaxUniqueNameCandidates tries: returns false and
// leaves buffer empty. False also for a null callback or an empty buffer.
inline constexpr int kMaxUniqueNameCandidates = 10000;
bool MakeUniqueName(const char* base, char* buffer, std::size_t size, NameTakenCallback isTaken,
                    void* context, bool useWord);

// A path shortened to at most limit characters for display: the first 3 characters, "...", then as
// many whole trailing components (each with its leading separator, '/' or '\\') as fit. When not
// even the last component fits: "...", the first (limit − 6) characters of that component (from
// its separator) and "..." again, exactly limit characters. A path that fits comes back unchanged;
// a limit of 6 or less just cuts the path.
std::string ShortenPathForDisplay(const char* path, std::size_t limit);

// Copies source to destination (at most size − 1 characters, always terminated) with every
// occurrence of find replaced. An empty find copies unchanged.
void ReplaceAllText(const char* source, char* destination, std::size_t size, const char* find,
                    const char* replacement);

// The characters RemoveCharsOfSet removes: those not allowed in a file name.
inline constexpr const char* kRemovedChars = "\\/:*?\"<>|";
// Removes in place every character of kRemovedChars; returns the length before.
std::size_t RemoveCharsOfSet(char* text);

// SetFrameTextIfChanged lives with the text frames (it needs the frame type).

}  // namespace tessera
