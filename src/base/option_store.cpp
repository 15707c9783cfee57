/*
 * Holds the user's options as cached numbers and texts, moves them to and from the registry, and
 * turns a number into calls on the installed hooks. One row per option gives its registry name,
 * section, type and default, and the option number is the index into these rows. Load and the
 * setters only fill the cache; an effect needs a separate Apply, and storage a separate Save. The
 * methods return 1 for done and 0 for an unknown option or a refused or missing value. One shared
 * store is made on first use and lives until it is destroyed.
 */
#include "base/option_store.h"

#include <array>
#include <optional>
#include <string>

#include "base/fixed_names.h"
#include "platform/app/object_services.h"
#include "platform/support/debug_log.h"
#include "platform/support/registry.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

namespace support = platform::support;

enum class OptionType { kNumber, kText };

// Settings sections below the product's location.
constexpr const char* kSectionNames[] = {"Video", "Sound", "Gameplay", "Interface", "Misc"};
// These values index kSectionNames, so both lists must keep the same order.
enum SectionIndex { kVideo, kSound, kGameplay, kInterface, kMisc };

// The default is text for both types; a number's default is parsed when GetNumber first needs it.
struct OptionRow {
    const char* valueName;
    int section;
    OptionType type;
    const char* defaultText;
};

constexpr OptionType N = OptionType::kNumber;
constexpr OptionType T = OptionType::kText;

// A row's position is its option number, which the switches and the sound table below use as bare
// literals, so a row inserted in the middle would shift the meaning of those after it. One row too
// many fails to build, but one too few would leave a last row with null names.
constexpr std::array<OptionRow, OptionStore::kOptionCount> kOptionRows = {{
    {"DisplayWidth", kVideo, N, "800"},              // 0
    {"DisplayHeight", kVideo, N, "600"},             // 1
    {"DisplayBits", kVideo, N, "32"},                // 2
    {"DisplayAdapter", kVideo, N, "0"},              // 3
    {"RefreshRate", kVideo, N, "60"},                // 4
    {"Gamma", kVideo, N, "30"},                      // 5
    {"DataSet", kMisc, N, "2"},                      // 6: 2 = no set archive
    {"PerformanceLevel", kVideo, N, "1"},            // 7
    {"WorldDetailSwitch", kVideo, N, "1"},           // 8
    {"TextureQuality", kVideo, N, "0"},              // 9
    {"TextureBits", kVideo, N, "32"},                // 10
    {"WorldDetail", kVideo, N, "2"},                 // 11
    {"LightDetail", kVideo, N, "2"},                 // 12
    {"ScreenLayers", kVideo, N, "0"},                // 13
    {"WorldDecorations", kVideo, N, "1"},            // 14
    {"WorldSetting", kVideo, N, "1"},                // 15
    {"SoundOutput", kSound, N, "0"},                 // 16
    {"SoundEffects", kSound, N, "1"},                // 17
    {"MusicTracks", kSound, N, "1"},                 // 18
    {"Music", kSound, N, "1"},                       // 19
    {"MusicVolume", kSound, N, "100"},               // 20
    {"Sound", kSound, N, "1"},                       // 21
    {"SoundVolume", kSound, N, "80"},                // 22
    {"StreamedSounds", kSound, N, "1"},              // 23
    {"InterfaceSounds", kSound, N, "0"},             // 24
    {"UnitSounds", kSound, N, "1"},                  // 25
    {"Subtitles", kInterface, N, "1"},               // 26
    {"SoundProvider", kSound, N, "0"},               // 27
    {"SoundChannels", kSound, N, "16"},              // 28
    {"FrontEndAnimation", kInterface, N, "1"},       // 29
    {"Unused30", kMisc, N, "0"},                     // 30
    {"CameraDistance", kGameplay, N, "100"},         // 31
    {"CameraMode", kGameplay, N, "0"},               // 32
    {"CameraSpeed", kGameplay, N, "50"},             // 33
    {"HealthBars", kInterface, N, "0"},              // 34
    {"FormationMove", kGameplay, N, "1"},            // 35
    {"SubgroupOrder", kInterface, N, "1"},           // 36
    {"FrontEndScreen", kInterface, N, "0"},          // 37
    {"GameplayNotes", kGameplay, N, "0"},            // 38
    {"ChatSetting", kInterface, N, "0"},             // 39
    {"PlayerName", kInterface, T, "Player"},         // 40
    {"GameName", kInterface, T, ""},                 // 41
    {"LastMap", kInterface, T, ""},                  // 42
    {"NetworkPlayerName", kInterface, T, "Player"},  // 43: the name shown in network games
    {"IntroShown", kMisc, N, "0"},                   // 44
    {"Unused45", kMisc, N, "0"},                     // 45
    {"GameSpeed", kGameplay, N, "1"},                // 46
    {"Difficulty", kGameplay, N, "1"},               // 47
    {"RaceChoice", kGameplay, N, "0"},               // 48
}};

constexpr float kGammaOffset = 0.3f;
// Indexed by the value of option 11; values outside 0 to 2 use 1.0 instead.
constexpr float kTerrainDetailFactors[3] = {0.5f, 0.75f, 1.0f};
constexpr int kDataSetOption = 6;
// Sets 0 and 1 have an archive, 2 is none.
bool IsDataSet(const std::uint32_t value) {
    // The unsigned parameter refuses negative options as well: -1 arrives as 4294967295.
    return value <= 2;
}

bool IsOption(int n) {
    return n >= 0 && n < OptionStore::kOptionCount;
}

// What the display options can take. The device choice measures distances from these values, so
// a stored value outside them is refused when the settings are read, and the row default serves.
constexpr std::int32_t kMaxDisplaySize = 65535;
constexpr std::int32_t kMaxRefreshHz = 1000;
// Load is the one caller, so SetNumber and ApplyOptionValue take values that would be refused
// here. The row defaults of these options must pass this check themselves.
bool IsAcceptedNumber(const int n, const std::int32_t value) {
    switch (n) {
        case 0:  // width
        case 1:  // height
            return value >= 1 && value <= kMaxDisplaySize;
        case 2:  // bits per pixel
            return value == 15 || value == 16 || value == 32;
        case 3:  // adapter index
            return value >= 0;
        case 4:  // refresh rate, 0 for none
            return value >= 0 && value <= kMaxRefreshHz;
        default:
            return true;
    }
}

std::string RegistrySection(const OptionRow& row) {
    std::string section = fixed_names::kRegistryProductSection;
    section += '\\';
    section += kSectionNames[row.section];
    // The location is a bounded path of the settings.
    if (section.size() > 259) section.resize(259);
    return section;
}

// The text must not be null. Cutting here keeps cached texts within the kMaxTextLength + 1 buffers
// that Load and Save use.
std::string CutText(const char* text) {
    std::string value = text;
    if (value.size() > OptionStore::kMaxTextLength) value.resize(OptionStore::kMaxTextLength);
    return value;
}

// The port is asked on each use and nothing is kept, so hooks installed later take effect at the
// next call.
const OptionApplyHooks& Hooks() {
    return OptionApplyPort::Get();
}

std::unique_ptr<OptionStore>& StoreSlot() {
    static std::unique_ptr<OptionStore> store;
    return store;
}

void SetWorldBit(std::uint32_t bit, bool on) {
    Hooks().SetWorldDisplayBit(bit, on);
}

// The options that switch one sound feature each, and the feature's bit.
struct SoundFeatureOption {
    int option;
    std::uint32_t feature;
};
constexpr SoundFeatureOption kSoundFeatureOptions[] = {
    {17, 1}, {18, 2}, {19, 0x200}, {21, 8}, {23, 0x400}, {24, 0x10}, {25, 0x20},
};

// The feature bit an option switches, or 0 when it is not a sound-feature option.
std::uint32_t SoundFeatureOfOption(const int n) {
    // 0 can stand for no match because each listed feature has a bit set.
    for (const SoundFeatureOption& entry : kSoundFeatureOptions) {
        if (entry.option == n) return entry.feature;
    }
    return 0;
}

void SetSoundFeature(std::uint32_t feature, int value) {
    Hooks().SetSoundFeature(feature, value, 0);
}

// Some hooks report whether they took the value; this turns their answer into the 1 or 0 that
// Apply returns.
int Taken(const bool taken) {
    return taken ? 1 : 0;
}

}  // namespace

// Both caches hold only what was read, loaded or set; everything else comes from the row.
struct OptionStore::Cache {
    // Each option has a slot in both arrays whatever its type, and the two are not linked: after
    // SetNumber(0, 1024), GetString(0) still gives the default "800".
    std::array<std::optional<std::int32_t>, kOptionCount> numbers;
    std::array<std::optional<std::string>, kOptionCount> texts;
};

OptionStore::OptionStore() : cache_(std::make_unique<Cache>()) {}

// Defined here, where Cache is complete, because the unique_ptr needs the full type to delete it.
OptionStore::~OptionStore() = default;

// An unknown option leaves out untouched. The call can fill the cache, so it changes the store
// even though it only reads a value.
int OptionStore::GetNumber(int n, std::int32_t& out) {
    if (!IsOption(n)) return 0;
    std::optional<std::int32_t>& cached = cache_->numbers[n];
    // The default is taken once: from then on the cached value answers.
    if (!cached) cached = support::TextToInt(kOptionRows[n].defaultText);
    out = *cached;
    return 1;
}

int OptionStore::GetString(int n, char* buffer, std::size_t size) {
    if (!IsOption(n)) return 0;
    std::optional<std::string>& cached = cache_->texts[n];
    if (!cached) cached = CutText(kOptionRows[n].defaultText);
    support::StrCopy(buffer, cached->c_str(), size);
    return 1;
}

// Changes the cache alone, without a range check; the caller decides whether to Apply or Save.
int OptionStore::SetNumber(int n, std::int32_t value) {
    if (!IsOption(n)) return 0;
    cache_->numbers[n] = value;
    return 1;
}

int OptionStore::SetString(int n, const char* text) {
    // The null check must come first, since CutText builds a std::string from the pointer.
    if (text == nullptr || !IsOption(n)) return 0;
    cache_->texts[n] = CutText(text);
    return 1;
}

// For a single option, 1 means that a stored value was taken. On 0 the cache stays as it was, so a
// value set earlier still answers, and otherwise the default does. Loading all options returns 1
// even when none was stored.
int OptionStore::Load(int n) {
    if (n == kAllOptions) {
        int stored = 0;
        // Each call returns 1 or 0, so the sum is the number of options found, used only for the
        // log line.
        for (int i = 0; i < kOptionCount; ++i) stored += Load(i);
        const std::string path = support::RegistryFilePath();
        if (path.empty()) {
            support::DebugLog(support::LogLevel::kInfo,
                              "options: no settings folder; all %d at their defaults", kOptionCount);
        } else {
            support::DebugLog(support::LogLevel::kInfo,
                              "options: %d of %d from %s, the rest at their defaults", stored, kOptionCount,
                              path.c_str());
        }
        return 1;
    }
    if (!IsOption(n)) return 0;
    const OptionRow& row = kOptionRows[n];
    const std::string section = RegistrySection(row);
    if (row.type == OptionType::kNumber) {
        std::int32_t value = 0;
        if (!support::RegistryGetNumber(section.c_str(), row.valueName, &value)) return 0;
        if (!IsAcceptedNumber(n, value)) {
            support::DebugLog(support::LogLevel::kWarning,
                              "options: %s=%d in [%s] is not a value this option takes; using %s",
                              row.valueName, value, section.c_str(), row.defaultText);
            return 0;
        }
        cache_->numbers[n] = value;
        return 1;
    }
    char text[kMaxTextLength + 1] = {};
    if (!support::RegistryGetText(section.c_str(), row.valueName, text, sizeof text)) return 0;
    cache_->texts[n] = text;
    return 1;
}

// Values are read through the getters, so an option that was never set is written with its default
// and is found as a stored value by later loads. Saving all returns 1 whatever the single saves
// return.
int OptionStore::Save(int n) {
    if (n == kAllOptions) {
        // The batch is a named object so that it lives until after the loop; an unnamed temporary
        // would end before the first Save.
        const support::RegistryBatch oneWrite;
        for (int i = 0; i < kOptionCount; ++i) Save(i);
        return 1;
    }
    if (!IsOption(n)) return 0;
    const OptionRow& row = kOptionRows[n];
    const std::string section = RegistrySection(row);
    if (row.type == OptionType::kNumber) {
        std::int32_t value = 0;
        GetNumber(n, value);
        return support::RegistrySetNumber(section.c_str(), row.valueName, value) ? 1 : 0;
    }
    char text[kMaxTextLength + 1] = {};
    GetString(n, text, sizeof text);
    return support::RegistrySetText(section.c_str(), row.valueName, text) ? 1 : 0;
}

// Tells only whether a value of the row's type can be read, and leaves the cache alone. Unlike
// Load it does not check the range, so a stored width of 0 gives 1 here and 0 there.
int OptionStore::ReadRegistryValue(int n) const {
    if (!IsOption(n)) return 0;
    const OptionRow& row = kOptionRows[n];
    const std::string section = RegistrySection(row);
    if (row.type == OptionType::kNumber) {
        return support::RegistryGetNumber(section.c_str(), row.valueName, nullptr) ? 1 : 0;
    }
    char text[kMaxTextLength + 1] = {};
    return support::RegistryGetText(section.c_str(), row.valueName, text, sizeof text) ? 1 : 0;
}

int OptionStore::Apply(int n) {
    if (!IsOption(n)) return 0;
    if (kOptionRows[n].type != OptionType::kNumber) return 0;  // no text option has an effect
    std::int32_t value = 0;
    GetNumber(n, value);
    return ApplyOptionValue(n, value);
}

void OptionStore::SaveDataSetOption(platform::objects::MemoryStream& stream) {
    std::int32_t value = 0;
    GetNumber(kDataSetOption, value);
    platform::app::StreamWriteUInt32(stream, static_cast<std::uint32_t>(value));
}

// Returns 0 only when the stream ends early. An unknown set still gives 1, because its four bytes
// were consumed and the reader can go on with what follows.
int OptionStore::LoadDataSetOption(platform::objects::MemoryStream& stream) {
    std::uint32_t value = 0;
    // A saved game cut short must not change the archives.
    if (!platform::app::StreamReadUInt32(stream, &value)) return 0;
    // A damaged file's value would stay the user's option and be saved with the settings.
    if (!IsDataSet(value)) {
        support::DebugLog(support::LogLevel::kWarning,
                          "options: data set %u of a saved game is not a set; the current set stays", value);
        return 1;
    }
    // The value must be cached first, because Apply takes it from the cache and not as an
    // argument.
    SetNumber(kDataSetOption, static_cast<std::int32_t>(value));
    Apply(kDataSetOption);
    return 1;
}

// The pointer is owned by the slot and is valid until DestroyOptionStore. A call after that makes
// a new store with an empty cache, so values that were not saved are gone.
OptionStore* GetOptionStore() {
    std::unique_ptr<OptionStore>& store = StoreSlot();
    if (!store) store = std::make_unique<OptionStore>();
    return store.get();
}

void DestroyOptionStore() {
    StoreSlot().reset();
}

// Puts a value into effect without storing it, so the cached option may differ from what was
// applied. Returns 0 when the option has no effect here, the value is refused, or the hook does
// not take it.
int ApplyOptionValue(int n, std::int32_t value) {
    const OptionApplyHooks& hooks = Hooks();
    // Sound features are settled before the switch, which therefore has no cases for them.
    if (const std::uint32_t feature = SoundFeatureOfOption(n); feature != 0) {
        SetSoundFeature(feature, value);
        return 1;
    }
    switch (n) {
        case 5:
            // The scale runs backwards: the default 30 gives 70 * kOptionScaleFactor + 0.3, and
            // 100 leaves only the offset.
            hooks.SetGamma(static_cast<float>(100 - value) * kOptionScaleFactor + kGammaOffset);
            return 1;
        case 6:
            if (!IsDataSet(static_cast<std::uint32_t>(value))) return 0;
            hooks.SelectDataArchiveSet(value);
            return 1;
        // Nothing to call, but the option counts as applied, unlike those that reach the default
        // case; option 38 is treated the same way.
        case 7:
            return 1;
        case 8:
            SetWorldBit(0x4000, value != 0);
            // This switch has the opposite sense to the bit above: value 1 sets the bit and passes
            // false here.
            hooks.SetWorldSecondDetailSwitch(value == 0);
            return 1;
        case 9:
            hooks.SetTextureQuality(value);
            return 1;
        case 10: {
            if (value != 16 && value != 32) return 0;
            // The hook is called only when the depth really changes, so applying 32 while it is
            // already high does nothing.
            const bool high = hooks.IsTextureDepthHigh();
            if (value == 16 && high) hooks.SetTextureDepthOption(0);
            if (value == 32 && !high) hooks.SetTextureDepthOption(1);
            return 1;
        }
        case 11: {
            // Value 0 gives factor 0.5 and clears all three bits, 1 gives 0.75 with 0x2000 and
            // 0x1000 set, and 2 gives 1.0 with 0x800 set too. A value of 3 or more acts like 2,
            // except that the last hook receives it unchanged.
            const float factor = value >= 0 && value <= 2 ? kTerrainDetailFactors[value] : 1.0f;
            hooks.SetTerrainDetailFactor(factor);
            SetWorldBit(0x800, value > 1);
            SetWorldBit(0x2000, value != 0);
            SetWorldBit(0x1000, value != 0);
            hooks.SetWorldDetailValue(value);
            return 1;
        }
        case 12:
            // Values other than 0 and 1, negative ones included, give 8 lights.
            hooks.SetLightCount(value == 0 ? 1 : value == 1 ? 4 : 8);
            return 1;
        case 14:
            SetWorldBit(0x100, value != 0);
            return 1;
        case 15:
            hooks.SetWorldOptionSetting(value);
            return 1;
        case 20:
            hooks.SetFirstSoundVolume(static_cast<float>(value) * kOptionScaleFactor);
            return 1;
        case 22:
            hooks.SetSecondSoundVolume(static_cast<float>(value) * kOptionScaleFactor);
            return 1;
        case 31:
            return Taken(hooks.SetCameraDistance(static_cast<float>(value) * kOptionScaleFactor));
        case 32:
            return Taken(hooks.SetCameraWord(static_cast<int>(value)));
        case 33:
            return Taken(hooks.SetSecondCameraValue(static_cast<float>(value) * kOptionScaleFactor));
        case 34:
            return Taken(hooks.SetInterfaceWord(static_cast<int>(value)));
        case 38:
            return 1;
        // The display options 0 to 4 end here, so changing them through Apply has no effect and
        // returns 0.
        default:
            return 0;
    }
}

const OptionApplyHooks& GetOptionApplyHooks() {
    return Hooks();
}

}  // namespace tessera
