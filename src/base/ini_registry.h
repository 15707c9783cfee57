#pragma once
// The INI registry: one process-wide, read-mostly set of named settings, sections of key -> text
// copied out of one key/value file. A lookup that its section cannot answer falls back to the
// default section. One section can be made current for lookups without a section name; five
// category sections answer lookups by category number 1 to 5.
//
// The file lists the sections to load as the values of kIniListKey in kIniIndexSection; each is
// copied (first value of every key only), then kIniDefaultSection last. Section and key names
// compare without regard to letter case.

#include <cstddef>
#include <memory>

namespace tessera {

inline constexpr const char kIniIndexSection[] = "Index";
inline constexpr const char kIniListKey[] = "Sections";
inline constexpr const char kIniDefaultSection[] = "Default";
inline constexpr int kIniCategoryCount = 5;
// Category n (1 to 5) is kIniCategorySections[n - 1].
inline constexpr const char* kIniCategorySections[kIniCategoryCount] = {"Category1", "Category2", "Category3",
                                                                        "Category4", "Category5"};

class IniSectionNode {
  public:
    virtual ~IniSectionNode();
    const char* Name() const;
    // The value of the key, or null.
    const char* Find(const char* key) const;
    std::size_t KeyCount() const;

  private:
    friend class IniRegistry;
    struct Keys;
    explicit IniSectionNode(const char* name);
    std::unique_ptr<Keys> keys_;
};

class IniRegistry {
  public:
    IniRegistry();
    ~IniRegistry();
    IniRegistry(const IniRegistry&) = delete;
    IniRegistry& operator=(const IniRegistry&) = delete;

    // Replaces the whole content with the sections the file lists. False, registry unchanged, when
    // the file cannot be read or lists no section.
    bool Load(const char* fileName);
    // The key in the named section (null: the current section), else in the default section; null
    // when neither holds it.
    const char* Lookup(const char* key, const char* section = nullptr) const;
    // Categories 1 to 5 look in their section first; any other asks only the default section.
    const char* LookupInCategory(const char* key, int category) const;
    // Lookup in the current section then the default, as a decimal integer; 0 when missing.
    int LookupInt(const char* key) const;
    const IniSectionNode* FindSection(const char* name) const;
    // The caller's text itself becomes current (it must outlive its use); false, and the current
    // section unchanged, when no section of that name is loaded.
    bool SetCurrentSection(const char* name);
    // The node of the current name, or null when none is current or it is not loaded.
    const IniSectionNode* GetCurrentSection() const;
    void RemoveAll();

    std::size_t SectionCount() const;

  private:
    struct Sections;
    std::unique_ptr<Sections> sections_;
    const char* current_ = nullptr;
};

// The process-wide registry, created empty on first use.
IniRegistry& GetIniRegistry();
// Destroys it (a second call does nothing); the next GetIniRegistry makes a new, empty one.
void DestroyIniRegistry();

}  // namespace tessera
