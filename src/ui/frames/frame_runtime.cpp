/*
 * Starts and stops the interface's frame system and ties it to the screen layers. StartFrameLayer
 * brings up the tree and the input listener, then adds a layer whose callback, DrawUILayer, passes
 * the elapsed time to UpdateFrames. Creators set by SetFrameTypeAliasCreator wait in a table that
 * LoadFrameDefinitionFiles copies into the alias records, so one set later misses that
 * registration.
 */
#include "ui/frames/frame_runtime.h"

#include <array>
#include <cstring>
#include <iterator>

#include "base/step_trace.h"
#include "gfx/screen_layers.h"
#include "ui/frames/anim_name_tables.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input_listener.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/model_frame.h"

namespace tessera {
namespace {

constexpr float kInterfaceLayerPriority = 1.0f;

// Runs parallel to kStartupFrameAliases: creator i belongs to alias i. The slots start out empty.
std::array<FrameCreator, std::size(definition_names::kStartupFrameAliases)>& AliasCreators() {
    static std::array<FrameCreator, std::size(definition_names::kStartupFrameAliases)> creators{};
    return creators;
}
// Held from StartFrameLayer until StopFrameLayer sets it to null.
ScreenLayerRef gInterfaceLayer;

}  // namespace

void DrawUILayer(void* /*userData*/, const LayerRect& /*layer*/, const LayerRect& /*visible*/,
                 const float elapsedSeconds) {
    UpdateFrames(elapsedSeconds);
}

int LoadFrameDefinitionFiles(DefinitionErrorSink* const errors) {
    TraceStep("LoadFrameDefinitionFiles");
    TypeAliasRecord aliases[std::size(definition_names::kStartupFrameAliases)] = {};
    for (std::size_t i = 0; i < std::size(aliases); ++i) {
        aliases[i].alias = definition_names::kStartupFrameAliases[i].alias;
        aliases[i].baseType = definition_names::kStartupFrameAliases[i].baseType;
        aliases[i].creator = AliasCreators()[i];
    }
    // The aliases are registered ahead of the files so that they are in place while the
    // definitions are read.
    RegisterFrameTypeAliases(aliases, static_cast<int>(std::size(aliases)), errors);
    return LoadDefinitionFiles(definition_names::kDefinitionListFile, errors) ? 1 : 0;
}

// The match is exact, including case. An alias that is not in the start-up table is ignored, and a
// second call for the same alias replaces its creator.
void SetFrameTypeAliasCreator(const char* const alias, const FrameCreator creator) {
    if (alias == nullptr) return;
    for (std::size_t i = 0; i < std::size(definition_names::kStartupFrameAliases); ++i)
        if (std::strcmp(definition_names::kStartupFrameAliases[i].alias, alias) == 0) AliasCreators()[i] = creator;
}

void StartFrameLayer() {
    TraceStep("StartFrameLayer");
    StartFrameTree();
    StartFrameInputListener();
    ModelFrameLoadPort::TakeBack();
    gInterfaceLayer =
        AddScreenLayer(nullptr, kLayerFullWindowViewport, kInterfaceLayerPriority, nullptr, DrawUILayer);
}
void StopFrameLayer() {
    TraceStep("StopFrameLayer");
    // The tree stops first, so frames that close here still find the name tables, focus scopes and
    // message pool that are freed below.
    StopFrameTree();
    StopFrameInputListener();
    gInterfaceLayer = nullptr;
    ReleaseAnimNameTables();
    ClearFocusScopes();
    MessageFrame::FreeMessagePool();
}
void ReleaseUIDefinitions() {
    TraceStep("ReleaseUIDefinitions");
    ClearDefinitionRegistry();
}

ConsoleFrame* GetConsoleFrame() {
    return nullptr;
}

}  // namespace tessera
