#pragma once
// The tables the editor's menus and toolbars are built from.

#include <span>

#include "editor/app/menu_builder.h"

namespace tessera {

// The main window: its menu bar, submenus and toolbar, and the items that each edit mode adds to
// the end of the edit menu.
std::span<const MenuRow> MainMenuRows();
std::span<const MenuRow> MainSubmenuRows();
std::span<const ToolbarEntry> MainToolbarEntries();
std::span<const MenuEntry> EditModeMenuEntries(int editMode);

// Top menus of the main window with a part of their own.
inline constexpr int kFileMenu = 0;
inline constexpr int kEditMenu = 1;
inline constexpr int kWindowMenu = 7;
// The file menu's recent files stand from this item on.
inline constexpr int kRecentFilesIndex = 13;

// The window of kind 3.
std::span<const MenuRow> NotesWindowMenuRows();
// The trigger editor's menus (file, edit, trigger, module, window); its toolbar is the notes
// window's.
std::span<const MenuRow> TriggerEditorMenuRows();
std::span<const ToolbarEntry> NotesWindowToolbarEntries();
inline constexpr int kNotesWindowMapMenu = 3;

}  // namespace tessera
