/*
 * Writes a short nested text through the shared writer and compares the stream byte for byte, then
 * checks the line count and its reset. The writer's state outlives the test, so it is reset at
 * both ends.
 */
#include "base/indented_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

std::string Written(const platform::objects::MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Length());
}

TEST(IndentedWriterTest, IndentsAtLineStartsAndCountsEndedLines) {
    ResetIndentedWriter();
    platform::objects::MemoryStream stream;
    WriteIndentedText(stream, "function Main", true);
    Indent();
    WriteIndentedText(stream, "call ", false);
    WriteIndentedText(stream, "Run()", true);  // continues the line: no second indentation
    Indent();
    WriteIndentedText(stream, "x", true);
    Unindent();
    Unindent();
    Unindent();  // stays at 0
    EXPECT_EQ(GetIndentLevel(), 0);
    WriteIndentedText(stream, "end", true);
    WriteIndentedText(stream, "tail", false);

    EXPECT_EQ(Written(stream), "function Main\r\n    call Run()\r\n        x\r\nend\r\ntail");
    // Four lines were ended; tail has no line end and is not counted.
    EXPECT_EQ(GetLineCount(), 4);
    ResetLineCount();
    EXPECT_EQ(GetLineCount(), 0);
    ResetIndentedWriter();
}

}  // namespace
}  // namespace tessera
