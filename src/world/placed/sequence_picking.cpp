/*
 * Chooses a model's sequence by name and switches the model to it. Each search asks the model for
 * sequences by index from 0 until it has no more, passing over those without a name. The exact
 * match takes the first hit, while the weighted one gathers candidates and draws among them; the
 * stand pickers only build a filter and hand it to the weighted draw. A failed weighted draw still
 * switches the model, to sequence 0.
 */
#include "world/placed/sequence_picking.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "base/weighted_list.h"
#include "world/placed/placed_model.h"

namespace tessera {

namespace {

std::string Folded(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](const unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool SameText(const std::string& a, const char* b) {
    return Folded(a) == Folded(b);
}

bool BeginsWith(const std::string& name, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return name.size() >= length && Folded(name.substr(0, length)) == Folded(prefix);
}

// A clear lowest flag bit means the sequence loops. Without a sequence the caller's looping value
// is left as it was.
void Play(PlacedModel& model, const std::int32_t index, const PlacedSequence* sequence, bool* const looping) {
    model.SwitchToSequence(index);
    if (looping != nullptr && sequence != nullptr) *looping = (sequence->flags & 1u) == 0;
}

}  // namespace

// Words match anywhere in the name, even inside a longer word: excluding "ready" turns away "Stand
// Ready - 2". Empty words are passed over, since an empty text is found in every name and as an
// excluded word would refuse them all.
bool FilterAccepts(const std::string& name, const SequenceFilter& filter) {
    const std::string folded = Folded(name);
    for (const std::string& word : filter.excluded) {
        if (!word.empty() && folded.find(Folded(word)) != std::string::npos) return false;
    }
    for (const std::string& word : filter.required) {
        if (!word.empty() && folded.find(Folded(word)) == std::string::npos) return false;
    }
    return true;
}

bool PlaySequenceExact(PlacedModel& model, const char* const name, bool* const looping) {
    if (name == nullptr) return false;
    PlacedSequence sequence;
    for (std::int32_t i = 0; model.GetSequence(i, sequence); ++i) {
        if (sequence.name.empty() || !SameText(sequence.name, name)) continue;
        Play(model, i, &sequence, looping);
        return true;
    }
    return false;
}

bool PlayWeightedSequence(PlacedModel& model, const char* const prefix, const SequenceFilter* const filter,
                          bool* const looping) {
    WeightedList candidates;
    std::vector<PlacedSequence> kept;
    PlacedSequence sequence;
    for (std::int32_t i = 0; model.GetSequence(i, sequence); ++i) {
        if (sequence.name.empty()) continue;
        if (prefix != nullptr && !BeginsWith(sequence.name, prefix)) continue;
        if (filter != nullptr && !FilterAccepts(sequence.name, *filter)) continue;
        // Weights are whole numbers: a rarity of 0.25 weighs 25, one under 0.01 is cut to 0, and a
        // negative one is raised to 0.
        const float weight = std::max(0.0f, sequence.rarity * sequence_words::kRarityFactor);
        // Codes are the sequence numbers plus one: 0 is the draw's "nothing".
        candidates.Append({static_cast<std::uint32_t>(i + 1), static_cast<std::int32_t>(weight)});
        kept.push_back(sequence);
    }
    if (candidates.Count() == 0) {
        Play(model, 0, nullptr, looping);
        return false;
    }
    // Undoes the shift by one, so a drawn 3 plays sequence 2. A draw of 0 falls back to sequence 0
    // and still answers true, because there were candidates.
    const std::uint32_t drawn = PickWeighted(candidates, 0);
    const std::int32_t index = drawn > 0 ? static_cast<std::int32_t>(drawn) - 1 : 0;
    PlacedSequence chosen;
    model.GetSequence(index, chosen);
    Play(model, index, &chosen, looping);
    return true;
}

// With the name "Stand Ready", tries that exact name, then names such as "Stand Ready - 2", then
// all that begin with "Stand". A miss in the second step has already switched the model to
// sequence 0, which the last step then replaces.
bool PlaySequenceByName(PlacedModel& model, const char* const name, bool* const looping) {
    if (name == nullptr) return false;
    if (PlaySequenceExact(model, name, looping)) return true;
    if (PlayWeightedSequence(model, name, nullptr, looping)) return true;
    std::string word = name;
    const std::size_t cut = word.find_first_of(" -");
    if (cut != std::string::npos) word.resize(cut);
    return PlayWeightedSequence(model, word.c_str(), nullptr, looping);
}

// All of the unit's words become required at once, so a sequence has to carry every one of them to
// be drawn.
bool PickUnitStandSequence(PlacedModel& model, const bool alternateForm,
                           const std::vector<std::string>& unitWords, const bool canRoot) {
    SequenceFilter filter;
    (alternateForm ? filter.required : filter.excluded).push_back(sequence_words::kAlternate);
    // Being able to root only lifts the ban on the special word; it does not make the word
    // required.
    bool special = canRoot;
    for (const std::string& word : unitWords) {
        filter.required.push_back(word);
        special |= SameText(word, sequence_words::kSpecial);
    }
    if (!special) filter.excluded.push_back(sequence_words::kSpecial);
    for (const char* const word : sequence_words::kExcluded) filter.excluded.push_back(word);
    // When no stand passes the filter, the second try goes by name alone, so the required and
    // excluded words no longer apply.
    if (PlayWeightedSequence(model, sequence_words::kStand, &filter)) return true;
    return PlaySequenceByName(model, sequence_words::kStand);
}

// With no second try: if no stand passes, sequence 0 is left playing and the answer is false.
bool PickStandSequence(PlacedModel& model) {
    SequenceFilter filter;
    filter.excluded.push_back(sequence_words::kPlainExcluded);
    return PlayWeightedSequence(model, sequence_words::kStand, &filter);
}

// Asks the same question as the exact match but leaves the model's current sequence alone.
bool HasSequenceNamed(const PlacedModel& model, const char* const name) {
    if (name == nullptr) return false;
    PlacedSequence sequence;
    for (std::int32_t i = 0; model.GetSequence(i, sequence); ++i) {
        if (!sequence.name.empty() && SameText(sequence.name, name)) return true;
    }
    return false;
}

}  // namespace tessera
