#pragma once
// The open/save file dialog with a remembered folder. The dialog itself belongs to the editor's
// widget toolkit, which installs a provider; without one every dialog is cancelled.

#include <cstddef>
#include <string>

#include "base/port.h"
#include "platform/app/windows.h"

namespace tessera {

struct FileDialogFilter {
    // May be a string reference.
    const char* description = nullptr;
    // With its leading dot, e.g. ".map".
    const char* extension = nullptr;
};

struct FileDialogRequest {
    bool save = false;
    const FileDialogFilter* filters = nullptr;
    int filterCount = 0;
    // Registry value (in the application's section) that remembers the folder; null: none.
    const char* registryValue = nullptr;
    const char* defaultFolder = nullptr;
    // Null: the main window.
    platform::app::WindowHandle owner = nullptr;
    // May be a string reference; null: the toolkit's own title.
    const char* title = nullptr;
    int flags = 0;
};

// What the toolkit's dialog is asked to show.
struct FileDialogQuery {
    bool save = false;
    std::string startFolder;
    // Description, NUL, "*" + extension, NUL for each filter, then a second NUL.
    std::string filterText;
    // The first filter's extension without its dot (empty without filters).
    std::string defaultExtension;
    std::string title;
    platform::app::WindowHandle owner = nullptr;
    int flags = 0;
};

// The editor's toolkit, installed where the editor starts; with the defaults every dialog is
// cancelled.
class FileDialogToolkit {
  public:
    virtual ~FileDialogToolkit() = default;
    // Shows the dialog; true and the chosen path when the user chose a file.
    virtual bool Show(const FileDialogQuery& /*query*/, std::string* /*chosenPath*/) const { return false; }
};
using FileDialogPort = Port<const FileDialogToolkit>;

// The filter text of the filters (see FileDialogQuery::filterText); descriptions are resolved.
std::string BuildFileDialogFilterText(const FileDialogFilter* filters, int count);

// Non-zero when the user chose a file, whose path is copied to buffer. A path that does not fit
// the buffer counts as no choice (a cut path would name another file). After a choice the folder
// (the path cut after its last '/' or '\\') is stored in the request's registry value.
int ShowFileDialog(const FileDialogRequest& request, char* buffer, std::size_t size);

}  // namespace tessera
