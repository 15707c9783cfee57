#pragma once
// Reference-counted strings: copies share one immutable text; assigning makes a new one.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::objects {

class RefString {
  public:
    RefString() = default;
    explicit RefString(const char* text) { Assign(text); }
    RefString(const RefString& other);
    RefString(RefString&& other) noexcept;
    RefString& operator=(const RefString& other);
    RefString& operator=(RefString&& other) noexcept;
    ~RefString() { Release(); }

    // Holds a copy of text; a null text leaves the string with none. Returns false (and holds
    // none) when memory runs out.
    bool Assign(const char* text);
    bool Assign(const char* text, std::size_t length);
    // The text, or null when there is none.
    const char* Text() const;
    std::size_t Length() const;
    bool IsEmpty() const { return Length() == 0; }
    // Drops this holder's share; the string then has no text.
    void Release();

    // Number of holders sharing the text (0 when none): for tests and diagnostics.
    std::int32_t ShareCount() const;

  private:
    struct Rep;
    Rep* rep_ = nullptr;
};

// The name the object model's members use.
using StringMember = RefString;

}  // namespace tessera::platform::objects
