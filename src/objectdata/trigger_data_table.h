#pragma once
// The vocabulary of the map editor's trigger language, read from game-text sections when the table
// is made: the categories that group trigger functions, the value types with their preset values,
// and four kinds of functions (0 events, 1 conditions, 2 actions, 3 calls) with their argument
// types, defaults and limits, names, descriptions and the phrase that shows a call with its
// arguments.
//
// A definition key that starts with "_" is no function (the keys of a function's optional values
// start with it). A preset of an unknown type is reported and dropped; a function whose phrase
// has another number of arguments than its definition is reported and kept. Texts longer than
// their field are cut to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/object_data_tables.h"

namespace tessera {

struct TriggerFunctionCategory {
    static constexpr std::size_t kNameSize = 50;
    static constexpr std::size_t kDisplayNameSize = 50;
    static constexpr std::size_t kTextSize = 260;
    std::string name;
    std::string displayName;
    std::string secondText;
    std::int32_t shownAsPrefix = 0;
};

struct TriggerPresetDef {
    static constexpr std::size_t kNameSize = 80;
    static constexpr std::size_t kFirstTextSize = 150;
    static constexpr std::size_t kSecondTextSize = 100;
    std::string name;
    std::string firstText;
    std::string secondText;
};

struct TriggerTypeDef {
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kDisplayNameSize = 100;
    static constexpr std::size_t kSecondTextSize = 100;
    static constexpr std::size_t kThirdTextSize = 40;
    std::string name;
    std::string displayName;
    std::string secondText;
    std::string thirdText;
    std::int32_t firstNumber = 0;
    std::int32_t secondNumber = 0;
    std::vector<TriggerPresetDef> presets;
};

struct TriggerArgDef {
    static constexpr std::size_t kTypeNameSize = 40;
    static constexpr std::size_t kDefaultSize = 100;
    std::string typeName;
    std::string defaultText;
    std::int32_t hasMinimum = 0;
    std::int32_t hasMaximum = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

struct TriggerPhrasePart {
    static constexpr std::size_t kTextSize = 100;
    std::int32_t isArgument = 0;
    std::string text;
};

struct TriggerFunctionDef {
    static constexpr std::size_t kNameSize = 60;
    static constexpr std::size_t kExtraTextSize = 60;
    static constexpr std::size_t kResultTypeSize = 40;
    static constexpr std::size_t kDisplayNameSize = 100;
    static constexpr std::size_t kDescriptionSize = 200;
    // The category's index; -1 for none.
    std::int32_t category = -1;
    std::string name;
    std::string extraText;
    // Calls only.
    std::string resultType;
    std::vector<TriggerArgDef> arguments;
    std::string displayName;
    std::string description;
    std::vector<TriggerPhrasePart> phrase;
    // Calls only.
    std::int32_t kindValue = 0;
};

class TriggerDataTable final : public ObjectDataTableInterface {
  public:
    static constexpr int kKindCount = 4;
    static constexpr int kCallKind = 3;

    // Reads everything, then checks every function's phrase against its arguments.
    TriggerDataTable();
    TriggerDataTable(const TriggerDataTable&) = delete;
    TriggerDataTable& operator=(const TriggerDataTable&) = delete;

    // Every function's phrase has as many argument parts as it has arguments; a message box for
    // each that does not.
    bool Validate() const;

    // Callers pass valid indices.
    int GetCategoryCount() const { return static_cast<int>(categories_.size()); }
    const TriggerFunctionCategory& GetCategory(int n) const {
        return categories_[static_cast<std::size_t>(n)];
    }
    const char* GetCategoryDisplayName(int n) const { return GetCategory(n).displayName.c_str(); }
    const char* GetCategoryText(int n) const { return GetCategory(n).secondText.c_str(); }
    bool IsCategoryPrefix(int n) const { return GetCategory(n).shownAsPrefix != 0; }
    // The first category of the name; -1 when none.
    int FindCategory(const char* name) const;
    // "" unless n is a category shown as a prefix; then its display name and the separator (the
    // separator only after a name). n may be -1.
    void GetCategoryPrefix(int n, char* out, std::size_t size) const;

    int GetTypeCount() const { return static_cast<int>(types_.size()); }
    const TriggerTypeDef& GetTypeEntry(int n) const { return types_[static_cast<std::size_t>(n)]; }
    const char* GetTypeText(int n) const { return GetTypeEntry(n).displayName.c_str(); }
    // Null when the type has no second text.
    const char* GetTypeSecondText(int n) const;
    std::int32_t GetTypeFirstNumber(int n) const { return GetTypeEntry(n).firstNumber; }
    std::int32_t GetTypeSecondNumber(int n) const { return GetTypeEntry(n).secondNumber; }
    bool HasTypeThirdText(int n) const { return !GetTypeEntry(n).thirdText.empty(); }
    const char* GetTypeThirdText(int n) const { return GetTypeEntry(n).thirdText.c_str(); }
    bool FindType(const char* name, int& index) const;

    int GetPresetCount(int type) const { return static_cast<int>(GetTypeEntry(type).presets.size()); }
    const char* GetPresetName(int type, int i) const { return Preset(type, i).name.c_str(); }
    const char* GetPresetFirstText(int type, int i) const { return Preset(type, i).firstText.c_str(); }
    const char* GetPresetSecondText(int type, int i) const { return Preset(type, i).secondText.c_str(); }
    bool FindPreset(int type, const char* name, int& index) const;

    // Functions of kind k (0 to 3); a kind outside that range has none.
    int GetFunctionCount(int k) const;
    // The function's category index (-1 for none).
    std::int32_t GetEntryWord(int k, int n) const { return Function(k, n).category; }
    const char* GetFunctionName(int k, int n) const { return Function(k, n).name.c_str(); }
    const char* GetFunctionExtraText(int k, int n) const { return Function(k, n).extraText.c_str(); }
    // Null and 0 unless k is the call kind.
    const char* GetFunctionResultType(int k, int n) const;
    std::int32_t GetFunctionKindValue(int k, int n) const;
    const char* GetFunctionDisplayName(int k, int n) const { return Function(k, n).displayName.c_str(); }
    const char* GetFunctionDescription(int k, int n) const { return Function(k, n).description.c_str(); }
    int GetArgumentCount(int k, int n) const { return static_cast<int>(Function(k, n).arguments.size()); }
    const char* GetArgumentType(int k, int n, int i) const { return Argument(k, n, i).typeName.c_str(); }
    const char* GetArgumentDefault(int k, int n, int i) const {
        return Argument(k, n, i).defaultText.c_str();
    }
    // True and the value when the limit is set.
    bool GetArgumentMinimum(int k, int n, int i, float& out) const;
    bool GetArgumentMaximum(int k, int n, int i, float& out) const;
    int GetPhrasePartCount(int k, int n) const { return static_cast<int>(Function(k, n).phrase.size()); }
    bool IsPhraseArgument(int k, int n, int i) const { return PhrasePart(k, n, i).isArgument != 0; }
    const char* GetPhrasePartText(int k, int n, int i) const { return PhrasePart(k, n, i).text.c_str(); }
    bool FindEntry(int k, const char* name, int& index) const;

    // Base's view: the vocabulary names no object types.
    bool GetCategoryText(TypeCode code, char* buffer, std::size_t size) const override;
    std::int32_t GetSortInteger(TypeCode code) const override;
    bool GetName(TypeCode code, char* buffer, std::size_t size) const override;

  private:
    static void AddCategory(const char* key, const char* value, void* user);
    static void AddType(const char* key, const char* value, void* user);
    static void AddPreset(const char* key, const char* value, void* user);
    static void AddFunction(const char* key, const char* value, void* user);
    void LoadFunction(int kind, const char* key);

    const TriggerPresetDef& Preset(int type, int i) const {
        return GetTypeEntry(type).presets[static_cast<std::size_t>(i)];
    }
    const TriggerFunctionDef& Function(int k, int n) const {
        return functions_[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)];
    }
    const TriggerArgDef& Argument(int k, int n, int i) const {
        return Function(k, n).arguments[static_cast<std::size_t>(i)];
    }
    const TriggerPhrasePart& PhrasePart(int k, int n, int i) const {
        return Function(k, n).phrase[static_cast<std::size_t>(i)];
    }

    std::vector<TriggerFunctionCategory> categories_;
    std::vector<TriggerTypeDef> types_;
    std::array<std::vector<TriggerFunctionDef>, kKindCount> functions_;
    // The kind whose definition section is being read.
    int loadingKind_ = 0;
};

}  // namespace tessera
