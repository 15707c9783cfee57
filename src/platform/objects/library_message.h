#pragma once
// A message the object support library hands to the message log: a text and its level.

#include <string>

namespace tessera::platform::objects {

class LibraryMessage {
  public:
    LibraryMessage() = default;
    LibraryMessage(std::string text, int level) : text_(std::move(text)), level_(level) {}

    // The three accessors the log uses.
    bool IsEmpty() const { return text_.empty(); }
    std::string CopyText() const { return text_; }
    int Level() const { return level_; }

  private:
    std::string text_;
    int level_ = 3;
};

}  // namespace tessera::platform::objects
