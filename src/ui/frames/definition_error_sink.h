#pragma once

namespace tessera {

// Where the frame definition loaders report parse errors.
class DefinitionErrorSink {
  public:
    virtual void Report(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;

  protected:
    ~DefinitionErrorSink() = default;
};

}  // namespace tessera
