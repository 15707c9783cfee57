#pragma once
// Writes indented text lines (the editor's script and report exports) onto a memory stream, which
// the caller then writes whole to its file.

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

// Four characters per level.
inline constexpr const char* kIndentText = "    ";

void ResetLineCount();
int GetLineCount();
void Indent();
// Never below level 0.
void Unindent();
int GetIndentLevel();
// At the start of a line writes the indentation, then the text; with endLine, "\r\n", counts the
// line and marks the start of the next. Writes no terminating zero.
void WriteIndentedText(platform::objects::MemoryStream& stream, const char* text, bool endLine);
// Tests: line count 0, level 0, at the start of a line.
void ResetIndentedWriter();

}  // namespace tessera
