// The word tables of model parts and animations: tags and kinds by word, their fallbacks, letter
// case, and a release after which the tables are made again with the same answers.
#include "sim/units/visuals/model_tag_words.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessera {
namespace {

constexpr std::int32_t Tag(const char* text) {
    return static_cast<std::int32_t>(CodeFromString(text));
}

struct Case {
    const char* table;
    std::function<std::int32_t(const char*)> lookup;
    const char* word;
    std::int32_t expected;
};

std::vector<Case> Cases() {
    const auto attach = [](const char* w) { return static_cast<std::int32_t>(LookupAttachTag(w)); };
    const auto extended = [](const char* w) { return static_cast<std::int32_t>(LookupExtendedTag(w)); };
    return {
        {"attach", attach, "chest", Tag("ches")},
        {"attach", attach, "RIGHT", Tag("righ")},
        {"attach", attach, "origin", Tag("head")},     // not an attachment point
        {"attach", attach, "left hand", Tag("head")},  // words are whole, never split
        {"attach", attach, nullptr, Tag("head")},
        {"extended", extended, "Overhead", Tag("over")},
        {"extended", extended, "eattree", Tag("eatt")},
        {"extended", extended, "mount", Tag("moun")},
        {"extended", extended, "nowhere", Tag("orig")},
        // The kinds of the units' animation operation and the tags of the units code.
        {"anim", LookupAnimKind, "birth", 0},
        {"anim", LookupAnimKind, "Death", 1},
        {"anim", LookupAnimKind, "stand", 4},
        {"anim", LookupAnimKind, "walk", 5},
        {"anim", LookupAnimKind, "attack", 6},
        {"anim", LookupAnimKind, "fast", 17},
        {"anim", LookupAnimKind, "flesh", 27},
        {"anim", LookupAnimKind, "Alternate", 11},
        {"anim", LookupAnimKind, "eattree", 56},
        {"anim", LookupAnimKind, "large", 51},
        {"anim", LookupAnimKind, "off", static_cast<std::int32_t>(0x80000000u)},
        {"anim", LookupAnimKind, "unknown", 4},
        {"class", LookupTypeClassName, "bridge", 3},
        {"class", LookupTypeClassName, "Bridge", 0},  // compared with case
        {"class", LookupTypeClassName, "", 0},
        {"class", LookupTypeClassName, nullptr, 0},
    };
}

TEST(ModelTagWords, WordsGiveTheirTagsAndKindsAndUnknownWordsTheFallbacks) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(c.lookup(c.word), c.expected) << c.table << " " << (c.word ? c.word : "(null)");
    }
}

TEST(ModelTagWords, AfterAReleaseTheTablesAreMadeAgainWithTheSameAnswers) {
    EXPECT_NE(GetAttachTagNameTable(), nullptr);
    ReleaseAttachTagNameTable();
    ReleaseExtendedTagNameTable();
    ReleaseAnimSequenceNameTable();
    for (const Case& c : Cases()) EXPECT_EQ(c.lookup(c.word), c.expected) << c.table;
    EXPECT_FALSE(GetAnimSequenceNameTable()->IsEmpty());
}

}  // namespace
}  // namespace tessera
