#pragma once
// The frame runtime's start and stop steps and the definition lookups start-up makes.

#include <cstddef>

#include "base/port.h"
#include "ui/frames/definitions/definition_factory.h"

namespace tessera {

class DefinitionErrorSink;

// Registers the start-up frame type aliases and loads the definition files of the list file into
// the definition registry; every error goes to the sink (the default sink when null). 1 when the
// last listed file was read.
int LoadFrameDefinitionFiles(DefinitionErrorSink* errors);
// The creator a start-up frame type alias makes its frames with (classes of higher layers); set
// before the definition files load. An alias without one makes its base type's frame.
void SetFrameTypeAliasCreator(const char* alias, FrameCreator creator);
// 1 and the text when the named definition string exists, else 0 (buffer emptied).
int GetDefinitionString(const char* name, char* buffer, std::size_t size);

struct LayerRect;
// The interface's screen layer callback: draws the frame tree.
void DrawUILayer(void* userData, const LayerRect& layer, const LayerRect& visible, float elapsedSeconds);
// Adds the interface's screen layer (the whole window, priority 1) and registers the input
// listener; the frames load their models through the model services again (ModelFrameLoadPort).
void StartFrameLayer();
// Closes what is left of the frame tree, removes the input listener and the screen layer, and
// frees the controls' animation name tables, the focus scopes and the message frames' storage.
void StopFrameLayer();
void ReleaseUIDefinitions();

// The program's frame creation by type name: a frame holding one reference for the caller, or
// null so the built-in creation runs (the defaults always answer null).
class FrameCreation {
  public:
    virtual ~FrameCreation() = default;
    virtual void* Create(const char* /*typeName*/, void* /*parent*/) { return nullptr; }
};
using FrameCreationPort = Port<FrameCreation>;

// Empties the frame registries.
void ClearNamedFrames();

class ConsoleFrame;
// The console frame, or null while it does not exist.
ConsoleFrame* GetConsoleFrame();

}  // namespace tessera
