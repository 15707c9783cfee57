#pragma once
// The model file: the loader's header and its twenty-one sections as one chunked little-endian
// binary file (model_file_format.md). The writer and the reader walk the same field lists, so a
// written loader reads back equal.
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

struct ModelLoader;
class ModelLoadLog;

inline constexpr std::uint32_t kModelFileVersion = 1;
// The extension of model files; agents may name their models without it.
inline constexpr const char* kModelFileExtension = ".model";
// The error-log code of a model file that exists but is refused (the game goes on with the
// placeholder, so the error log is where a damaged file shows).
inline constexpr std::uint32_t kModelFileRefusedError = 0x85300011u;

std::vector<std::uint8_t> WriteModelFile(const ModelLoader& loader);
// Fills a fresh loader from the bytes; false with the reason in error for anything it does not
// understand (another magic or version, a chunk out of order, a count or length past the file,
// bytes left over). On failure the loader is left empty.
bool ReadModelFile(const std::uint8_t* data, std::size_t size, ModelLoader& loader, std::string& error);
// The model file reader of the model build: reads the named file from the data archives. A
// missing or refused file adds a level-3 message with its name to the log; false then. A refused
// file also goes to the error log, once until the reported names are forgotten.
bool ReadModelFileByName(const char* name, ModelLoader& loader, ModelLoadLog& log);
// Clearing the model cache calls this, so a file refused again after it is reported again.
void ForgetReportedModelFiles();

}  // namespace tessera
