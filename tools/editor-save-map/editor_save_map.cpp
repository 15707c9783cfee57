// Loads a map the way the editor opens it and saves it with the editor's save, unchanged: the
// data folder's constants, texts and object tables, the map's triggers and the script writer are
// set up as the editor program sets them up.
//
//   editor_save_map <data folder> <map file> <saved map file>
//
// The saved map's parts are written beside it first, so give it a folder of its own.
#include <cstdio>
#include <string>

#include "base/editor_mode.h"
#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "base/graphics_hooks.h"
#include "base/ini_registry.h"
#include "base/object_data_tables.h"
#include "base/standard_colors.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"
#include "gfx/graphics_services.h"
#include "objectdata/data_table_singletons.h"
#include "platform/app/message_box.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "world/map/map_caches.h"

namespace {

using namespace tessera;
namespace support = platform::support;

constexpr int kExitSaved = 0;
constexpr int kExitUsage = 2;
constexpr int kExitNoData = 3;
constexpr int kExitNotLoaded = 4;
constexpr int kExitNotSaved = 5;

// No one is there to answer: a message is shown on the error output and answered with its first
// button, and it fails the save, since an unchanged map's save asks nothing.
int AnswerMessage(void* const asked, int, const char* const text, const char*) {
    std::fprintf(stderr, "editor_save_map: the editor asked: %s\n", text != nullptr ? text : "");
    *static_cast<bool*>(asked) = true;
    return 0;
}

int Save(const char* const dataFolder, const char* const mapFile, const char* const savedFile) {
    support::ArchiveHandle data = 0;
    if (!support::OpenArchive((std::string(dataFolder) + "/base").c_str(), 0, 0, &data)) {
        std::fprintf(stderr, "editor_save_map: %s holds no base data\n", dataFolder);
        return kExitNoData;
    }
    CreateGameContext();
    // The player colours of the preview's markers are read from the interface settings' images.
    GraphicsServicePort::Install(GraphicsServices());
    GetIniRegistry().Load(fixed_names::kIniRegistryFile);
    // The trigger vocabulary and the editor's texts are among the files the editor reads.
    SetLoadAllStringFiles(1);
    LoadGameConstants();
    LoadStringTable();
    InstallObjectDataTables();
    SetEditorModeFlag(1);
    DocumentTriggersPort::Install(TriggerSetMaker());
    MapScriptMakerPort::Install(DocumentScriptWriter());

    bool asked = false;
    platform::app::SetMessageBoxResponder(&AnswerMessage, &asked);
    int status = kExitSaved;
    {
        EditorWorkspace workspace;
        if (!workspace.LoadMap(mapFile)) {
            std::fprintf(stderr, "editor_save_map: %s does not load\n", mapFile);
            status = kExitNotLoaded;
        } else if (!workspace.SaveMapAs(savedFile)) {
            std::fprintf(stderr, "editor_save_map: %s could not be saved\n", savedFile);
            status = kExitNotSaved;
        } else if (asked) {
            status = kExitNotSaved;
        }
    }
    platform::app::SetMessageBoxResponder(nullptr, nullptr);
    ResetScriptCheck();

    MapScriptMakerPort::TakeBack();
    ForgetLastMapScriptWrite();
    DocumentTriggersPort::TakeBack();
    SetEditorModeFlag(0);
    SetLoadAllStringFiles(0);
    ClearMapCaches();
    ReleaseObjectDataTables();
    ReleaseGameConstants();
    DestroyGameContext();
    ReleaseColorTextures();
    GetIniRegistry().RemoveAll();
    GraphicsServicePort::TakeBack();
    support::CloseArchive(data);
    return status;
}

}  // namespace

int main(const int argc, char** const argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: editor_save_map <data folder> <map file> <saved map file>\n");
        return kExitUsage;
    }
    support::SetDebugLogLevel(support::LogLevel::kError);
    return Save(argv[1], argv[2], argv[3]);
}
