#pragma once
// The scanner of the frame definition language: turns one zero-terminated text into tokens by
// longest match (a keyword wins a tie with an identifier). One token holds at most `capacity`
// characters, counting the character of look-ahead that tells where an identifier or a number
// ends; a longer one aborts the scan.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace tessera {

class DefinitionScanner {
  public:
    // The text must outlive the scanner. A scanner whose buffer cannot be allocated reports it on
    // the first Scan and answers -2.
    DefinitionScanner(const char* text, std::size_t capacity);
    virtual ~DefinitionScanner();
    DefinitionScanner(const DefinitionScanner&) = delete;
    DefinitionScanner& operator=(const DefinitionScanner&) = delete;

    // The next token: 0 at the end, -2 after a reported error, 1 to 255 a single character, 256
    // integer, 257 real, 258 string, 259 to 489 keywords, 490 identifier.
    int Scan();

    // The token's text until the next Scan (for a string: the opening quote and the value).
    const char* Text() const { return buffer_.get() != nullptr ? buffer_.get() : ""; }
    std::int32_t IntegerValue() const { return integer_; }
    float RealValue() const { return real_; }
    // The value of a 258 token: the text between the quotes (empty before any token).
    const char* StringValue() const {
        const char* const text = Text();
        return text[0] != '\0' ? text + 1 : text;
    }
    // The line the current token starts on (from 1).
    int Line() const { return tokenLine_; }
    // The line of the character read last.
    int CurrentLine() const { return line_; }
    bool HasFailed() const { return failed_; }
    void SetOutput(std::FILE* output) { output_ = output; }

    // A text for messages: below 256 the character, 256 to 490 the keyword or the class name,
    // above 490 the identifier class name, negative numbers the end text.
    static const char* TokenText(int token);
    // The token number of a keyword spelling, or 0.
    static int KeywordToken(const char* text, std::size_t length);

  protected:
    // Asked at the end of the input; non-zero stops (the base stops).
    virtual int AtEndOfInput() { return 1; }
    // printf-style; the base prints to standard error after the line number.
    virtual void ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A character that starts no token; the base writes it to the output stream.
    virtual void OutputChar(int character);
    // Reports and marks the scan failed.
    virtual void Fatal(const char* message);

  private:
    int Finish(std::size_t length, int token);
    int ScanNumber();
    int ScanIdentifier();
    int ScanString();
    bool SkipComment();

    const char* input_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::FILE* output_ = stdout;
    int line_ = 1;
    int tokenLine_ = 1;
    bool failed_ = false;
    bool abort_ = false;
    std::int32_t integer_ = 0;
    float real_ = 0.0f;
};

}  // namespace tessera
