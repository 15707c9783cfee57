/*
 * Looks up the interface fonts in the game constants by numbered keys, resolves the player's
 * choice to a font file, and holds at most one font loaded ahead. The held font lives in a
 * function's static until it is released or replaced.
 */
#include "ui/frontend/interface_fonts.h"

#include <cstdio>
#include <cstring>

#include "base/game_constants.h"
#include "base/option_store.h"
#include "gfx/text/fonts.h"

namespace tessera {
namespace {

constexpr const char* kFontSection = "Font";
constexpr const char* kCountKey = "InterfaceFontCount";
constexpr const char* kLabelPrefix = "InterfaceFontLabel";
constexpr const char* kNamePrefix = "InterfaceFontName";
constexpr const char* kDefaultFontKey = "DefaultFont";
constexpr int kFontOption = 48;
constexpr float kPreloadHeight = 0.01f;
constexpr std::size_t kNameSize = 260;

FontRef& Preloaded() {
    static FontRef font;
    return font;
}

// Number 2 with the name prefix reads the key "InterfaceFontName2". The number is not checked
// against the font count; a key without an entry is what tells that there is no such font.
int NumberedText(const char* const prefix, const int number, char* const buffer, const std::size_t size) {
    char key[64];
    std::snprintf(key, sizeof key, "%s%d", prefix, number);
    return GetGameConstText(kFontSection, key, buffer, size);
}

}  // namespace

int GetInterfaceFontCount() {
    return GetGameConstInt(kFontSection, kCountKey);
}

int GetInterfaceFontLabel(const int number, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    return NumberedText(kLabelPrefix, number, buffer, size);
}

int GetInterfaceFontFile(const int number, char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    return NumberedText(kNamePrefix, number, buffer, size);
}

void GetInterfaceFontName(char* const buffer, const std::size_t size) {
    if (buffer == nullptr || size == 0) return;
    // Stays 0 when there is no option store, so font 0 is tried before the default font. An entry
    // with empty text also falls through to the default.
    std::int32_t chosen = 0;
    if (OptionStore* const options = GetOptionStore()) options->GetNumber(kFontOption, chosen);
    if (NumberedText(kNamePrefix, chosen, buffer, size) != 0 && buffer[0] != '\0') return;
    GetGameConstText(kFontSection, kDefaultFontKey, buffer, size);
}

void PreloadInterfaceFont(const char* const name) {
    // Runs before the checks, so an empty name or the default font leaves nothing held.
    ReleasePreloadedInterfaceFont();
    if (name == nullptr || name[0] == '\0') return;
    char standard[kNameSize];
    GetGameConstText(kFontSection, kDefaultFontKey, standard, sizeof standard);
    // The comparison is exact: the default font's file spelled in another case counts as a
    // different font and is loaded.
    if (std::strcmp(name, standard) == 0) return;
    Preloaded() = FontRef::Adopt(FontCache(name, 0, kPreloadHeight));
}

bool HasPreloadedInterfaceFont() {
    return Preloaded() != nullptr;
}

void ReleasePreloadedInterfaceFont() {
    Preloaded() = nullptr;
}

}  // namespace tessera
