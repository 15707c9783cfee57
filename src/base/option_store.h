#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/port.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// One factor maps the 0..100 sliders of the options (and other percentage values) to 0..1.
inline constexpr float kOptionScaleFactor = 0.01f;

// The user's 49 numbered options, cached in memory and kept in the settings file. Every read
// goes through the cache; a value never loaded falls back to its row's default. Writes change
// only the cache until Save.
class OptionStore {
  public:
    static constexpr int kOptionCount = 49;
    static constexpr int kNoOption = 49;    // Load/Save: nothing
    static constexpr int kAllOptions = 50;  // Load/Save: every option in order
    static constexpr std::size_t kMaxTextLength = 256;

    OptionStore();
    ~OptionStore();
    OptionStore(const OptionStore&) = delete;
    OptionStore& operator=(const OptionStore&) = delete;

    // 1 and the value; 0 (out unchanged) for an index outside 0..48.
    int GetNumber(int n, std::int32_t& out);
    // 1 and the text copied within `size`; 0 for an index outside 0..48.
    int GetString(int n, char* buffer, std::size_t size);
    int SetNumber(int n, std::int32_t value);
    // 0 for a null text; at most kMaxTextLength characters are kept.
    int SetString(int n, const char* text);

    // From the settings: 0..48 one option (0 when the value is missing), 49 nothing (0),
    // 50 every option (1).
    int Load(int n);
    // To the settings: 0..48 one option (an option never set is written with its default),
    // 49 nothing (0), 50 every option (1).
    int Save(int n);
    // Non-zero when the settings hold the option's value; the cache is not touched.
    int ReadRegistryValue(int n) const;
    // Pushes a number option's value into the subsystem it controls; 0 for text options.
    int Apply(int n);

    // Saved games carry option 6 (the data archive set) as one 32-bit value.
    void SaveDataSetOption(platform::objects::MemoryStream& stream);
    // Reads the value, stores it as option 6 and applies it; 0 when the stream ran out. A value
    // that is no set (0, 1 or 2) is read past and changes nothing.
    int LoadDataSetOption(platform::objects::MemoryStream& stream);

  private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// The store, created on first call.
OptionStore* GetOptionStore();
// Frees the store; safe when none exists.
void DestroyOptionStore();

// 1 when option `n` took `value`, 0 for options without effect here or refused values.
int ApplyOptionValue(int n, std::int32_t value);

// Where applied options go; the layers above install the real ones at start-up, and at the
// defaults each value goes nowhere.
class OptionApplyHooks {
  public:
    virtual ~OptionApplyHooks() = default;
    virtual void SetGamma(float /*gamma*/) const {}
    // 0 when the set's archive failed to open.
    virtual int SelectDataArchiveSet(int /*set*/) const { return 0; }
    // World display bits (0x100, 0x800, 0x1000, 0x2000, 0x4000).
    virtual void SetWorldDisplayBit(std::uint32_t /*bit*/, bool /*on*/) const {}
    virtual void SetWorldSecondDetailSwitch(bool /*on*/) const {}
    virtual void SetWorldDetailValue(int /*value*/) const {}
    virtual void SetTerrainDetailFactor(float /*factor*/) const {}
    virtual void SetWorldOptionSetting(int /*value*/) const {}
    virtual void SetTextureQuality(int /*value*/) const {}
    virtual bool IsTextureDepthHigh() const { return false; }
    virtual void SetTextureDepthOption(int /*value*/) const {}
    virtual void SetLightCount(int /*count*/) const {}
    virtual void SetSoundFeature(std::uint32_t /*feature*/, int /*value*/, int /*extra*/) const {}
    virtual void SetFirstSoundVolume(float /*volume*/) const {}
    virtual void SetSecondSoundVolume(float /*volume*/) const {}
    // Camera and interface values reach the in-game interface; each answers false when there is
    // no in-game interface to take the value.
    virtual bool SetCameraDistance(float /*value*/) const { return false; }
    virtual bool SetCameraWord(int /*value*/) const { return false; }
    virtual bool SetSecondCameraValue(float /*value*/) const { return false; }
    virtual bool SetInterfaceWord(int /*value*/) const { return false; }
};
using OptionApplyPort = Port<const OptionApplyHooks>;
const OptionApplyHooks& GetOptionApplyHooks();

}  // namespace tessera
