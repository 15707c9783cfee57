/*
 * Writes each report as one line of a text file that stays open from construction to destruction;
 * handle 0 stands for no file and makes Report return at once.
 */
#include "entry/definition_error_log.h"

#include <cstdarg>
#include <cstdio>

namespace tessera {
namespace {
constexpr std::size_t kReportSize = 512;
}

DefinitionErrorLog::DefinitionErrorLog(const char* const fileName) {
    if (!platform::support::OpenTextFileForWriting(fileName, 0, &file_)) file_ = 0;
}

DefinitionErrorLog::~DefinitionErrorLog() {
    if (file_ != 0) platform::support::CloseTextFile(file_);
}

void DefinitionErrorLog::Report(const char* const format, ...) {
    if (file_ == 0 || format == nullptr) return;
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text is passed through "%s", so a percent sign inside it is not taken for a
    // format again.
    platform::support::WriteTextFileLine(file_, "%s", text);
}

}  // namespace tessera
