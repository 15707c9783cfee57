#pragma once
// The editor's message boxes and file dialogs. The base layer's message boxes and file dialog ask
// the toolkit's desktop services once the bridges are installed, so whatever answers the toolkit
// (a test's script, or the dialogs below) answers them too. ToolkitDesktop shows both as toolkit
// dialogs, run modally; when no input can come they end unanswered (the first button, no file).

#include <string>
#include <string_view>

#include "platform/toolkit/toolkit.h"

namespace tessera {

class FileDialogToolkit;

// The bridges that route the base layer's file dialogs (FileDialogPort) and message boxes (a
// message-box responder) to the toolkit's desktop services; the editor installs both.
const FileDialogToolkit& ToolkitFileDialogs();
int AnswerMessageBoxWithToolkit(void* context, int style, const char* text, const char* caption);

class ToolkitDesktop final : public platform::toolkit::DesktopServices {
  public:
    int ShowMessageBox(int style, std::string_view text, std::string_view caption) override;
    bool ShowFileDialog(const platform::toolkit::FileDialogAsk& ask, std::string* chosenPath) override;
};

// The file dialog's ids: the folder, its entries, the file name and the filter.
inline constexpr int kFileFolderId = 12;
inline constexpr int kFileEntriesId = 13;
inline constexpr int kFileNameId = 14;
inline constexpr int kFileFilterId = 15;
// A message box's buttons from the first (answer 0).
inline constexpr int kMessageFirstButtonId = 12;

}  // namespace tessera
