#pragma once
// Which sequence a placed object's model plays: models name their sequences with free text (a
// word such as the stand word, then variants), and one animation may have several variants of
// different rarity. A sequence is chosen by its exact name, or among those that begin with a word
// and pass a filter of required and excluded words, drawn by rarity with the C run-time
// generator (never a simulation stream).

#include <string>
#include <vector>

namespace tessera {

class PlacedModel;

// Words compare without regard to letter case.
struct SequenceFilter {
    std::vector<std::string> required;
    std::vector<std::string> excluded;
};

namespace sequence_words {
inline constexpr const char* kStand = "stand";
inline constexpr const char* kAlternate = "alternate";
// Kept out of a unit's stand unless the unit asks for it (or can root itself).
inline constexpr const char* kSpecial = "work";
// Never a unit's idle stand.
inline constexpr const char* kExcluded[] = {"hit", "ready", "victory", "channel", "swim"};
// Never a marker's plain stand.
inline constexpr const char* kPlainExcluded = "alternate";
// A rarity of 1 counts this much in the draw.
inline constexpr float kRarityFactor = 100.0f;
}  // namespace sequence_words

// The name holds no excluded word and every required word.
bool FilterAccepts(const std::string& name, const SequenceFilter& filter);

// The first sequence whose name equals the name (any case) plays from its start; looping (when
// given) tells whether it starts again at its end.
bool PlaySequenceExact(PlacedModel& model, const char* name, bool* looping = nullptr);
// A sequence whose name begins with the prefix (any prefix when null) and that the filter (when
// given) accepts, drawn by rarity; without one, sequence 0 plays and the answer is false.
bool PlayWeightedSequence(PlacedModel& model, const char* prefix, const SequenceFilter* filter,
                          bool* looping = nullptr);
// The exact name; else the sequences that begin with it; else those that begin with its first
// word (the name cut at its first space or hyphen), whose answer is final.
bool PlaySequenceByName(PlacedModel& model, const char* name, bool* looping = nullptr);
// A unit's stand: in its alternate form only alternate stands, otherwise never one; never the
// excluded words; the special word only when the unit's animation words name it or it can root.
bool PickUnitStandSequence(PlacedModel& model, bool alternateForm, const std::vector<std::string>& unitWords,
                           bool canRoot);
// A marker's stand: any stand but an alternate one.
bool PickStandSequence(PlacedModel& model);
bool HasSequenceNamed(const PlacedModel& model, const char* name);

}  // namespace tessera
