/*
 * Loads the four constant files into one key/value store and answers typed reads from it by
 * section, key and value index. The store hangs off the game context, so LoadGameConstants needs
 * an existing context, and ReleaseGameConstants must run while that context still exists, since it
 * reaches the store only through it. The fog, colour, vector and selection-texture getters are
 * built on the basic int, float and text getters and so share their zero or empty result for
 * missing data. The level functions use fixed tables and need no store.
 */
#include "base/game_constants.h"

#include "base/fixed_names.h"
#include "base/game_context.h"
#include "base/key_value_file.h"
#include "platform/support/debug_log.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

constexpr const char* kFogSection = "Fog";
constexpr const char* kFogModeKey = "Mode";
constexpr const char* kFogStartKey = "Start";
constexpr const char* kFogEndKey = "End";
constexpr const char* kFogDensityKey = "Density";
constexpr const char* kFogColorKey = "Color";

constexpr std::int32_t kLevelThresholds[3] = {25, 75, 150};

// The store is read through the game context. Outside its lifetime, or before the constants are
// loaded, there is no store and every read gives the zero value.
const KeyValueStore* Store() {
    // The context is looked up on each read instead of being kept, so a released or replaced store
    // takes effect at the very next call.
    const GameContext* const context = GetGameContext();
    return context != nullptr ? context->constants : nullptr;
}

// Callback for ForEachSection: the section name is ignored and `user` must point to the int that
// counts.
void CountSection(const char*, void* user) {
    ++*static_cast<int*>(user);
}

}  // namespace

int LoadGameConstants() {
    GameContext* const context = GetGameContext();
    if (context == nullptr) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "game constants: no game context");
        return 0;
    }
    // Gives up the old store's reference before the pointer is overwritten below. If creating the
    // new store then fails, the context has none and reads give zero.
    ReleaseGameConstants();
    platform::objects::RefPtr<KeyValueStore> store = CreateKeyValueStore();
    if (!store) return 0;
    int loaded = 0;
    for (const char* const file : fixed_names::kGameConstantFiles) {
        // All files load into the same store, so a section may be spread over several of them.
        if (store->Load(file)) {
            ++loaded;
        } else {
            platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                        "game constants: cannot read %s", file);
        }
    }
    int sections = 0;
    store->ForEachSection(CountSection, &sections);
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "game constants: %d sections from %d files", sections, loaded);
    // The context holds the store's one reference until ReleaseGameConstants.
    context->constants = store.Detach();
    // A result of 0 can still leave an empty store installed; the number counts files that loaded.
    return loaded;
}

void ReleaseGameConstants() {
    GameContext* const context = GetGameContext();
    if (context == nullptr || context->constants == nullptr) return;
    context->constants->Release();
    // Clearing the pointer lets a second call return early and keeps readers off a store whose
    // reference is gone.
    context->constants = nullptr;
}

std::int32_t GetGameConstInt(const char* section, const char* key, const int index) {
    std::int32_t value = 0;
    // The lookup's result is dropped, so a caller cannot tell a missing value from a stored 0.
    if (const KeyValueStore* const store = Store()) store->GetInt(section, key, value, index);
    return value;
}

std::int32_t GetGameConstIntAlt(const char* section, const char* key, const int index) {
    return GetGameConstInt(section, key, index);
}

float GetGameConstFloat(const char* section, const char* key, const int index) {
    float value = 0.0f;
    if (const KeyValueStore* const store = Store()) store->GetFloat(section, key, value, index);
    return value;
}

float GetGameConstReal(const char* section, const char* key, const int index) {
    float value = 0.0f;
    if (const KeyValueStore* const store = Store()) store->GetReal(section, key, value, index);
    return value;
}

int GetGameConstText(const char* section, const char* key, char* buffer, const std::size_t size,
                     const int index) {
    // Emptied before the store is looked up, so the caller's old text does not survive even when
    // no store is loaded.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    const KeyValueStore* const store = Store();
    if (store == nullptr || buffer == nullptr) return 0;
    return store->GetText(section, key, buffer, size, index) ? 1 : 0;
}

std::uint32_t GetGameConstColor(const char* section, const char* key, const int index) {
    // Here `index` counts single values, so index 1 starts at the second integer. Each part is
    // read on its own and a missing one packs as 0.
    return PackColor(GetGameConstInt(section, key, index), GetGameConstInt(section, key, index + 1),
                     GetGameConstInt(section, key, index + 2), GetGameConstInt(section, key, index + 3));
}

ConstVector GetGameConstVector(const char* section, const char* key, const int index) {
    // Here `index` counts whole vectors: index 2 reads values 6, 7 and 8.
    return ConstVector{GetGameConstFloat(section, key, 3 * index),
                       GetGameConstFloat(section, key, 3 * index + 1),
                       GetGameConstFloat(section, key, 3 * index + 2)};
}

std::int32_t GetFogMode() {
    return GetGameConstInt(kFogSection, kFogModeKey);
}
float GetFogStart() {
    return GetGameConstFloat(kFogSection, kFogStartKey);
}
float GetFogEnd() {
    return GetGameConstFloat(kFogSection, kFogEndKey);
}
float GetFogDensity() {
    return GetGameConstFloat(kFogSection, kFogDensityKey);
}
std::uint32_t GetFogColor() {
    return GetGameConstColor(kFogSection, kFogColorKey);
}

int GetSelectionTextureForSize(const float width, const float height, char* buffer, const std::size_t size,
                               const int alternative) {
    const float larger = width > height ? width : height;
    const int count = GetGameConstInt(fixed_names::kSelectionSection, fixed_names::kSelectionClassCountKey);
    // Preset to the last class for sizes no threshold exceeds. With a count of 0 or less the loop
    // does not run and class 0 is tried.
    int sizeClass = count > 0 ? count - 1 : 0;
    for (int n = 0; n < count; ++n) {
        // The longest key, "SizeThreshold" with ten digits and the terminator, takes 24 bytes.
        char key[32];
        platform::support::StrPrintF(key, sizeof key, fixed_names::kSelectionThresholdKeyFormat, n);
        // The first match wins, so thresholds should rise with the class number. With 64, 128 and
        // 256, a size of 64 fails 64 > 64, passes 128 > 64 and gets class 1. A missing threshold
        // reads as 0 and is passed over for any size of zero or more.
        if (GetGameConstFloat(fixed_names::kSelectionSection, key) > larger) {
            sizeClass = n;
            break;
        }
    }
    char key[32];
    platform::support::StrPrintF(
        key, sizeof key, fixed_names::kSelectionTextureKeyFormats[alternative != 0 ? 1 : 0], sizeClass);
    // A class without an alternative texture gives 0 and an empty buffer; there is no second try
    // under the normal key.
    return GetGameConstText(fixed_names::kSelectionSection, key, buffer, size);
}

std::int32_t GetLevelThreshold(const int level) {
    if (level < 0 || level > 2) return kLevelThresholds[0];
    return kLevelThresholds[level];
}

float GetLevelFactor(const int level) {
    // Built once by division, as every build must give the same bits.
    static const float kFactors[3] = {0.0f, 3.0f / 10.0f, 6.0f / 10.0f};
    if (level < 0 || level > 2) return 0.0f;
    return kFactors[level];
}

}  // namespace tessera
