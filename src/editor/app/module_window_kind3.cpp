#include "editor/app/module_window_kind3.h"

#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_menu_tables.h"

namespace tessera {

ModuleWindowKind3::ModuleWindowKind3(InputDispatcher& dispatcher)
    : FramedModuleWindow(dispatcher,
                         ModuleFrameSpec{"NOTES_WINDOW_TITLE", "NOTES_WINDOW_TEXT", NotesWindowMenuRows(),
                                         NotesWindowToolbarEntries(), 3, kNotesWindowMapMenu,
                                         kKind3PlacementSlot, command_ids::kCommandShowKind3Window}) {}

}  // namespace tessera
