#pragma once
// Where definition errors go when a caller names no sink: the debug log, as warnings.

#include "ui/frames/definition_error_sink.h"

namespace tessera {

DefinitionErrorSink& DefaultDefinitionErrorSink();

}  // namespace tessera
