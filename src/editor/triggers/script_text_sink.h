#pragma once
// Where the triggers write their part of the map script: lines begin with the indentation (four
// blanks a level), and the sink counts the lines it ended.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

class ScriptTextSink {
  public:
    // The text; with endLine a carriage return and a line feed follow it.
    void Write(std::string_view text, bool endLine);
    void IncreaseIndent() { ++indent_; }
    // Never below 0.
    void DecreaseIndent() {
        if (indent_ > 0) --indent_;
    }
    const std::string& Text() const { return text_; }
    std::size_t LineCount() const { return lines_; }

  private:
    std::string text_;
    int indent_ = 0;
    bool atLineStart_ = true;
    std::size_t lines_ = 0;
};

}  // namespace tessera
