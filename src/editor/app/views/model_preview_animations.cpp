/*
 * Picks a model's sequences by name prefix, sorts them, and finds which one to resume when the
 * model changes. The texts from PreviewAnimationPrefixes feed OfferedAnimations, whose result
 * holds indexes into the sequence names. KeptAnimationPosition returns a position in that list,
 * not a sequence index, so a caller has to look the index up there before playing it. No state is
 * held between calls; the kept name comes in as an argument.
 */
#include "editor/app/views/model_preview_animations.h"

#include <algorithm>
#include <cctype>

#include "base/game_text.h"
#include "base/text_utilities.h"
#include "editor/app/palettes/palette_panel.h"

namespace tessera {

namespace {

constexpr int kAnimationNameCount = 9;
constexpr std::size_t kNameSize = 260;
// Where the editor keeps its captions.
constexpr const char* kStringsSection = "Strings";

bool BeginsWith(const std::string& text, const std::string& prefix) {
    // An empty prefix matches nothing, so an empty default name cannot select the first entry by
    // accident. The size test also keeps std::equal from reading past the end of text.
    if (prefix.empty() || prefix.size() > text.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](const char a, const char b) {
        // tolower is undefined for negative values other than EOF, hence the casts for bytes above
        // 127.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The first offered position whose name begins with the prefix; -1 for none.
std::int32_t FirstBeginningWith(const std::vector<std::int32_t>& offered,
                                const std::vector<std::string>& names, const std::string& prefix) {
    for (std::size_t i = 0; i < offered.size(); ++i) {
        // A negative index becomes a huge unsigned value and fails the bounds test like one that
        // is too large.
        const auto index = static_cast<std::size_t>(offered[i]);
        if (index < names.size() && BeginsWith(names[index], prefix)) return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace

std::vector<std::string> PreviewAnimationPrefixes() {
    std::vector<std::string> prefixes;
    for (int i = 1; i <= kAnimationNameCount; ++i) {
        const std::string key = "PREVIEW_ANIMATION_NAME_" + std::to_string(i);
        char text[kNameSize] = {};
        // A key without text is skipped, so the result can be shorter than the key range and its
        // positions need not match the key numbers.
        if (StringTable::GetText(kStringsSection, key.c_str(), text, sizeof text) != 0 && text[0] != '\0')
            prefixes.emplace_back(text);
    }
    return prefixes;
}

std::string PreviewDefaultAnimation() {
    return PaletteText("PREVIEW_DEFAULT_ANIMATION");
}

std::vector<std::int32_t> OfferedAnimations(const std::vector<std::string>& sequenceNames,
                                            const std::vector<std::string>& prefixes) {
    std::vector<std::int32_t> offered;
    for (std::size_t i = 0; i < sequenceNames.size(); ++i) {
        const std::string& name = sequenceNames[i];
        // One match is enough, so a name that fits several prefixes is still listed once.
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&name](const std::string& prefix) { return BeginsWith(name, prefix); }))
            offered.push_back(static_cast<std::int32_t>(i));
    }
    std::stable_sort(
        offered.begin(), offered.end(), [&sequenceNames](const std::int32_t a, const std::int32_t b) {
            return CompareTextEmptyLast(sequenceNames[static_cast<std::size_t>(a)].c_str(),
                                        sequenceNames[static_cast<std::size_t>(b)].c_str(), false) < 0;
        });
    return offered;
}

std::int32_t KeptAnimationPosition(const std::vector<std::int32_t>& offered,
                                   const std::vector<std::string>& sequenceNames, const std::string& kept,
                                   const std::string& defaultName) {
    if (!kept.empty()) {
        if (const std::int32_t whole = FirstBeginningWith(offered, sequenceNames, kept); whole >= 0)
            return whole;
        // Without a space, find gives npos and substr returns the whole name. A kept "Walk Slow"
        // is retried as "Walk" and can land on "Walk Fast".
        const std::string firstWord = kept.substr(0, kept.find(' '));
        if (const std::int32_t word = FirstBeginningWith(offered, sequenceNames, firstWord); word >= 0)
            return word;
    }
    const std::int32_t fallback = FirstBeginningWith(offered, sequenceNames, defaultName);
    // An empty list also yields 0, so the caller must check for that before indexing.
    return fallback >= 0 ? fallback : 0;
}

}  // namespace tessera
