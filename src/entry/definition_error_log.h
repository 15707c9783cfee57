#pragma once

#include "platform/app/object_services.h"
#include "platform/support/text_file.h"
#include "ui/frames/definition_error_sink.h"

namespace tessera {

// Takes the parse errors of the interface definitions during start-up into a text file.
class DefinitionErrorLog final : public platform::app::LibraryObject, public DefinitionErrorSink {
  public:
    // Opens (creates or truncates) the file; without it reports go nowhere.
    explicit DefinitionErrorLog(const char* fileName);
    ~DefinitionErrorLog() override;

    bool IsOpen() const { return file_ != 0; }
    // Formats into at most 511 characters and appends the text as a line.
    void Report(const char* format, ...) override __attribute__((format(printf, 2, 3)));

  private:
    platform::support::TextFileHandle file_ = 0;
};

}  // namespace tessera
