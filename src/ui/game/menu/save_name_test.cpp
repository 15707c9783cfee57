/*
 * Checks name cleaning and the trip from path back to listed name on plain strings, without
 * touching the saves folder.
 */
#include "ui/game/menu/save_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

TEST(SaveName, ATypedNameCleansToAFileNameOfTheSavesFolderOrToNothing) {
    // An empty clean text means the typed name is refused whole, so "a/b" must not come back as
    // "ab".
    const struct {
        const char* typed;
        const char* clean;
    } cases[] = {
        {"Evening game", "Evening game"},
        {"  spaced out  ", "spaced out"},
        {"", ""},
        {"   ", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"../up", ""},
        {"x..y", ""},
        {".hidden", ""},
        {"c:game", ""},
        {"tab\tin", ""},
        {"what?", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanSaveName(c.typed), c.clean) << c.typed;
    // At most 40 characters are kept, counted as characters: 45 two-byte letters keep 40 whole.
    EXPECT_EQ(CleanSaveName(std::string(45, 'n')), std::string(40, 'n'));
    std::string umlauts;
    for (int i = 0; i < 45; ++i) umlauts += "\xC3\xA4";
    // Forty letters of two bytes each are 80 bytes; a limit counted in bytes would keep only 20 of
    // them.
    EXPECT_EQ(CleanSaveName(umlauts), umlauts.substr(0, 80));
}

TEST(SaveName, TheListedNameDropsTheFolderAndTheExtension) {
    EXPECT_EQ(SaveNameOfPath("/data/Saves/Evening game.tsav"), "Evening game");
    EXPECT_EQ(SaveNameOfPath("Saves\\quick.tsav"), "quick");
    // With neither separator nor dot the text comes back unchanged.
    EXPECT_EQ(SaveNameOfPath("plain"), "plain");
}

}  // namespace
}  // namespace tessera
