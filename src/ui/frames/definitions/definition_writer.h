#pragma once
// Writes named strings and definitions back in the frame definition language, piece by piece into
// one text, each piece after one tab per nesting level. A piece is never cut, so every value reads
// back as it was written; numbers are written with enough digits to read back to the same bits.

#include <cstdint>
#include <string>

namespace tessera {

class DefinitionBase;
class DefinitionErrorSink;
class DefinitionStringTable;
class DefinitionTable;

class DefinitionWriter {
  public:
    void Reset();
    void Reserve(const std::size_t size) { text_.reserve(text_.size() + size); }
    void Indent() { ++level_; }
    void Outdent() { --level_; }
    int Level() const { return level_; }
    // Formats one piece and appends it after the indentation; an empty piece appends nothing.
    // Answers the new length.
    std::size_t AppendLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& Text() const { return text_; }

    void WriteFlag(int keyword);
    void WriteFloat(int keyword, float value);
    void WriteFloat2(int keyword, float a, float b);
    void WriteFloat3(int keyword, const float* values);
    void WriteFloat4(int keyword, float a, float b, float c, float d);
    // Four numbers separated by white space (a colour, insets).
    void WriteNumbers4(int keyword, const float* values);
    void WriteInteger(int keyword, std::int32_t value);
    void WriteString(int keyword, const char* text);
    // Red, green, blue and alpha as numbers 0 to 1 that read back to the same bytes.
    void WriteColour(int keyword, std::uint32_t packed);
    // A keyword followed by another keyword (a choice) and ",".
    void WriteChoice(int keyword, int choice);
    void OpenBlock(int keyword);
    void CloseBlock();

    // "Define "<type>" "<name>" {", the body, "}".
    void WriteDefinition(const DefinitionBase& definition);
    void WriteFileHeader(const char* fileName);
    void WriteStringBlock(const DefinitionStringTable& strings);
    void WriteDefinitions(const DefinitionTable& definitions);

    // A number as the scanner reads it back to the same float.
    static std::string FormatNumber(float value);

  private:
    std::string text_;
    int level_ = 0;
};

// Writes the file whole (a temporary file, then renamed): the header, the string block and every
// definition. Answers true when the file was written; every failure goes to the sink.
bool SaveDefinitionFile(const char* fileName, const DefinitionStringTable* strings,
                        const DefinitionTable* definitions, DefinitionErrorSink* sink);

}  // namespace tessera
